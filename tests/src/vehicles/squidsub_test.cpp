// The squid sub and its ink: the entry at either edge of the view, in a
// lane of the sea or above the player on land (the upper lane without
// one), the leaving half a view width past the far side, the flap's burst,
// the one ink of its life, and the ink's splat, linger and fade, touching
// nothing.

#include "src/vehicles/squidsub.h"

#include "appframework/mtrandom.h"
#include "src/objectfactory.h"
#include "src/vehicles/squidink.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::SquidInk;
using AppLib::SquidSub;

constexpr float kPi = static_cast<float>(M_PI);
// Registered as "SOUND_SHOT" so the ink's squirt can be counted.
constexpr int kShotSound = 403;

class SquidSubTest : public BoardTest {
protected:
    SquidSubTest()
    {
        // A swim of four frames, the third of which flaps.
        std::vector<AnimLib::AnimFrame> swim(4);
        // The flap event sits on frame 2 and the end record on frame 3, closing the four-frame
        // swim.
        swim[2].push_back(EventRecord("flap"));
        swim[3].push_back(EndRecord());
        world.AddAnim("images/vehicles/mech_squid.m5k", MakeBakedTemplate(std::move(swim), { { "swim", { 0, 4 } } }));
        // The ink's three labels of three frames each.
        std::vector<AnimLib::AnimFrame> frames(9);
        // Frames 2, 5 and 8 close the SPLAT, IDLE and FADE labels of three frames each.
        for (const int last : { 2, 5, 8 })
            frames[last].push_back(EndRecord());
        world.AddAnim("images/vehicles/mech_squid_ink.m5k",
            MakeBakedTemplate(std::move(frames), { { "SPLAT", { 0, 3 } }, { "IDLE", { 3, 3 } }, { "FADE", { 6, 3 } } }));
        world.resources->AddLoadedSound("SOUND_SHOT", kShotSound);
        SeedRandom(131);
    }

    // Placed at no position of its own: where it appears is what joining the board chooses.
    SquidSub* AddSquid()
    {
        auto* squid
            = dynamic_cast<SquidSub*>(AppLib::GetObjectFactory().CreateObjectByName("SquidSub", true, false));
        EXPECT_NE(squid, nullptr);
        board.AddObject(squid, true);
        return squid;
    }
    // Collects the board's inks in board order.
    std::vector<SquidInk*> Inks()
    {
        std::vector<SquidInk*> inks;
        for (GameObject* object : board.mObjects) {
            if (auto* ink = dynamic_cast<SquidInk*>(object))
                inks.push_back(ink);
        }
        return inks;
    }
    // The view's left edge is the camera's x minus half the board width, never below 0; a camera
    // at 2000 with width 1024 gives 1488.
    static float View(SquidSub& squid) { return std::max(0.0f, squid.mBoard->mCameraPos.x - squid.mBoard->mWidth / 2.0f); }
};

TEST_F(SquidSubTest, ItEntersBeyondEitherEdgeAndLeavesHalfAViewWidthPastTheOther)
{
    board.underwater = true;
    board.mCameraPos.x = 2000;
    const float w = static_cast<float>(board.mWidth);
    const float left = 2000 - w / 2;
    std::set<bool> sides;
    // Twelve seeds, so both entry sides turn up.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SeedRandom(seed);
        SquidSub* squid = AddSquid();
        ASSERT_EQ(View(*squid), left);
        // Heading 0 means it came in from the left.
        const bool fromLeft = squid->mAngle == 0;
        sides.insert(fromLeft);
        // It starts 50/1024 of the width beyond the edge, 50 units when the width is 1024.
        EXPECT_FLOAT_EQ(squid->GetPos().x, fromLeft ? left - w * 50 / 1024 : left + w + w * 50 / 1024);
        EXPECT_FLOAT_EQ(squid->mAngle, fromLeft ? 0 : kPi);
        EXPECT_FLOAT_EQ(squid->GetSpeed(), squid->GetTargetSpeed());
        // Just short of its removal line, then over it.
        const float line = fromLeft ? left + 1.5f * w : left - 0.5f * w;
        const float step = fromLeft ? 1 : -1;
        // Three units short at speed 2.4: one update doesn't cross the line, the second does.
        squid->SetPosXY(line - step * 3, squid->GetPos().y);
        squid->SetSpeed(2.4f);
        squid->Update();
        EXPECT_FALSE(squid->IsDead());
        squid->Update();
        EXPECT_TRUE(squid->IsDead());
        // Lets the board remove the dead squid before the next seed.
        world.Update(2);
    }
    EXPECT_EQ(sides.size(), 2u);
}

TEST_F(SquidSubTest, ItTakesALaneUnderWaterAndFliesAboveThePlayerOnLand)
{
    const float h = static_cast<float>(board.mHeight);
    const struct {
        bool underwater;
        bool player;
    } cases[] = { { true, false }, { false, true }, { false, false } };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::to_string(entry.underwater) + std::to_string(entry.player));
        board.underwater = entry.underwater;
        // A player of radius 40 at y 600 puts the squid between 2.5 and 3 radii above it, y 480 to
        // 500.
        TestPlayer* player = entry.player ? AddTestPlayer(board, 500, 600) : nullptr;
        if (player)
            player->SetRadius(40);
        std::set<bool> lanes;
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SeedRandom(seed);
            SquidSub* squid = AddSquid();
            const float y = squid->GetPos().y;
            if (player) {
                EXPECT_GE(y, 600 - 3.0f * 40 - 1e-3f);
                EXPECT_LE(y, 600 - 2.5f * 40 + 1e-3f);
            } else {
                // At height 768 the upper lane is y 200 to 260 and the lower 500 to 560, both
                // scaled by the board height.
                const bool upper = y <= h * 260 / 768;
                lanes.insert(upper);
                EXPECT_GE(y, upper ? h * 200 / 768 - 1e-3f : h * 500 / 768 - 1e-3f);
                EXPECT_LE(y, upper ? h * 260 / 768 + 1e-3f : h * 560 / 768 + 1e-3f);
            }
            squid->SetDead(true);
            world.Update(2);
        }
        if (!player) {
            // Under water both lanes appear over the seeds; on land without a player only one
            // does.
            EXPECT_EQ(lanes.size(), entry.underwater ? 2u : 1u);
        }
        if (player) {
            player->SetDead(true);
            // The board's player is cleared as well, so the next case has none.
            board.mPlayer = nullptr;
            world.Update(2);
        }
    }
}

TEST_F(SquidSubTest, AFlapKicksTheSpeedTo2Point5TimesTheCruisingSpeedAndNoMore)
{
    SquidSub* squid = AddSquid();
    EXPECT_FALSE(squid->mTurnToTarget);
    EXPECT_FALSE(squid->mFlags & AppLib::EnemyVehicle::FLAG_WRAP_AHEAD);
    EXPECT_EQ(squid->GetHitPoints(), 60);
    EXPECT_EQ(squid->mDifficulty, 65);
    // A flap sets the target to the cruising 2.4 and the speed to 2.5 times that, 6.0.
    squid->SetTargetSpeed(1.0f);
    squid->AnimEvent(squid->GetAnim(), "flap");
    EXPECT_FLOAT_EQ(squid->GetTargetSpeed(), 2.4f);
    EXPECT_FLOAT_EQ(squid->GetSpeed(), 6.0f);
    squid->Update();
    // After a flap the speed eases down from 6.0.
    const float slowing = squid->GetSpeed();
    EXPECT_LT(slowing, 6.0f);
    squid->AnimEvent(squid->GetAnim(), "flap");
    // A second flap resets the speed to 6.0; bursts don't stack.
    EXPECT_FLOAT_EQ(squid->GetSpeed(), 6.0f) << "again, not more";
    // A "fire" event leaves the speed alone.
    squid->AnimEvent(squid->GetAnim(), "fire");
    EXPECT_FLOAT_EQ(squid->GetSpeed(), 6.0f);

    // A "Speed" of 0 leaves the flap's cruising speed at 2.4.
    world.SetParm("squidsub", "Speed", "0");
    SquidSub* still = AddSquid();
    // Even with "Speed" 0 the flap's cruising speed is 2.4.
    EXPECT_FLOAT_EQ(still->mFlapSpeed, 2.4f);
    still->SetTargetSpeed(0);
    still->AnimEvent(still->GetAnim(), "flap");
    EXPECT_FLOAT_EQ(still->GetTargetSpeed(), 2.4f);
}

TEST_F(SquidSubTest, ItsAnimsFlapReachesIt)
{
    SquidSub* squid = AddSquid();
    squid->SetTargetSpeed(1.0f);
    squid->SetSpeed(1.0f);
    // Ten updates are enough for the swim to reach its flapping frame.
    for (int i = 0; i < 10; ++i)
        squid->Update();
    EXPECT_FLOAT_EQ(squid->GetTargetSpeed(), 2.4f) << "a flap came from the anim";
}

TEST_F(SquidSubTest, ItSquirtsOneInkInItsLifeWhereItIs)
{
    // A fixed cooldown of 0.2 s, about 20 updates.
    world.SetParm("squidsub", "Attack cooldown", "0.2");
    world.SetParm("squidsub", "Attack cooldown max", "0.2");
    world.SetParm("squidsub", "Shot life", "0.5");
    board.underwater = true;
    SquidSub* squid = AddSquid();
    squid->SetPosXY(500, 300);
    const int soundsBefore = world.PlayedCount(kShotSound);
    int updates = 0;
    // The cap of 50 updates ends the loop if no ink ever comes.
    while (Inks().empty() && updates < 50) {
        world.Update();
        ++updates;
    }
    ASSERT_EQ(Inks().size(), 1u);
    EXPECT_NEAR(updates, 20, 1);
    SquidInk* ink = Inks().front();
    // Within three units, since the squid moves after squirting.
    EXPECT_NEAR(ink->GetPos().x, squid->GetPos().x, 3.0f);
    // With a shot life of 0.5, at most a few updates have passed since the ink was made.
    EXPECT_LE(ink->mTimeLeft, 0.5f);
    EXPECT_GT(ink->mTimeLeft, 0.45f);
    EXPECT_EQ(ink->mZOrder, 33);
    EXPECT_EQ(squid->mInkCount, 1);
    EXPECT_EQ(world.PlayedCount(kShotSound) - soundsBefore, 1);
    // The timer fires again: nothing more.
    world.Update(25);
    EXPECT_EQ(squid->mInkCount, 1);
    EXPECT_EQ(Inks().size(), 1u);
    // Calling FireProjectile directly adds no ink either.
    EXPECT_EQ(squid->FireProjectile(), nullptr);
    EXPECT_EQ(Inks().size(), 1u);
}

TEST_F(SquidSubTest, AnInkOfNoLifeSplatsLingersOnceFadesAndGoesTouchingNothing)
{
    world.SetParm("squidsub", "Shot life", "0");
    SquidSub* squid = AddSquid();
    squid->SetPosXY(500, 300);
    squid->FireProjectile();
    ASSERT_EQ(Inks().size(), 1u);
    SquidInk* ink = Inks().front();
    // No flags, and no contact either way with the player or with the squid that squirted it.
    EXPECT_EQ(ink->mFlags, 0u);
    TestPlayer* player = AddTestPlayer(board, 500, 300);
    EXPECT_FALSE(ink->CanCollideWith(player, 0));
    EXPECT_FALSE(player->CanCollideWith(ink, 0));
    EXPECT_FALSE(ink->CanCollideWith(squid, 0));

    const int id = ink->mId;
    std::vector<std::string> labels { ink->GetAnim()->GetCurrentLabel() };
    // Runs until the ink leaves the board, capped at 100 updates.
    for (int i = 0; i < 100 && board.GetObjectById(id); ++i) {
        const std::string label = ink->GetAnim()->GetCurrentLabel();
        // A label is recorded when it changes, and again whenever IDLE is on its first frame;
        // adjacent repeats are collapsed below, so only the order is compared.
        if (label != labels.back() || (label == "IDLE" && ink->GetAnim()->mCurFrame == 3))
            labels.push_back(label);
        world.Update();
    }
    EXPECT_EQ(board.GetObjectById(id), nullptr) << "the fade's end removes it";
    std::vector<std::string> distinct;
    for (const std::string& label : labels) {
        if (distinct.empty() || distinct.back() != label)
            distinct.push_back(label);
    }
    EXPECT_EQ(distinct, (std::vector<std::string> { "SPLAT", "IDLE", "FADE" }));
}

TEST_F(SquidSubTest, AnInkWithALongerLifeLingersUntilItRunsOut)
{
    // A shot life of 0.3 keeps the ink idling longer, removed after between 30 and 60 updates.
    world.SetParm("squidsub", "Shot life", "0.3");
    SquidSub* squid = AddSquid();
    squid->FireProjectile();
    SquidInk* ink = Inks().front();
    const int id = ink->mId;
    int updates = 0;
    while (board.GetObjectById(id) && updates < 200) {
        // The fade only starts once the ink's time has run out.
        if (ink->mState == SquidInk::STATE_FADE) {
            EXPECT_LE(ink->mTimeLeft, 0.0f);
        }
        world.Update();
        ++updates;
    }
    EXPECT_GT(updates, 30);
    EXPECT_LT(updates, 60);
}

TEST_F(SquidSubTest, AnInkWhoseAnimLacksALabelLeavesRatherThanStaying)
{
    // Replaces the ink's anim with one holding only SPLAT.
    world.AddAnim("images/vehicles/mech_squid_ink.m5k",
        MakeBakedTemplate({ { EndRecord() } }, { { "SPLAT", { 0, 1 } } }));
    SquidSub* squid = AddSquid();
    squid->FireProjectile();
    const int id = Inks().front()->mId;
    // Within 20 updates the ink is off the board rather than stuck.
    world.Update(20);
    EXPECT_EQ(board.GetObjectById(id), nullptr);
}

} // namespace
