// The piranhas: the weave about the player's direction, frozen and shocked;
// the lunge (brake, aim, charge); the weave without a player; the air
// form's floor.

#include "src/vehicles/piranhasub.h"

#include "src/objectfactory.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::PiranhaSub;

// kDegree turns degrees into radians; Aside divides by it to report headings in degrees, and the
// per-update turn limits below are written with it.
constexpr float kPi = static_cast<float>(M_PI);
constexpr float kDegree = kPi / 180.0f;

// Each test runs on an underwater board with a two-frame anim registered for both piranha images,
// so either kind can be created by name; the plane test switches the board to land itself.
class PiranhaTest : public BoardTest {
protected:
    PiranhaTest()
    {
        board.underwater = true;
        world.AddAnim("images/vehicles/mech_piranha.m5k", MakeBakedTemplate(NumberedFrames(2)));
        world.AddAnim("images/vehicles/city_piranhaplane.m5k", MakeBakedTemplate(NumberedFrames(2)));
    }

    // Making the player board.mPlayer is what the weave and the lunge aim about; clearing mPlayer
    // later exercises the path without a player.
    TestPlayer* AddPlayer(float x, float y)
    {
        auto* player = new TestPlayer();
        player->SetPosXY(x, y);
        board.AddObject(player, true);
        board.mPlayer = player;
        return player;
    }
    // A piranha of the kind joined at the point, neither lunging nor
    // turning as a vehicle does, and standing still when asked.
    PiranhaSub* AddPiranha(float x, float y, bool still = true, const char* kind = "PiranhaSub")
    {
        // Creating by name lets the same helper return a PiranhaPlane, which the plane test casts
        // back to its own class.
        auto* piranha
            = dynamic_cast<PiranhaSub*>(AppLib::GetObjectFactory().CreateObjectByName(kind, true, false));
        EXPECT_NE(piranha, nullptr);
        piranha->SetPosXY(x, y);
        board.AddObject(piranha, true);
        // These fields are set after joining, so they override whatever joining set: no lunges, no
        // vehicle turning, and a target speed equal to the speed so it neither brakes nor speeds
        // up.
        piranha->mLunges = false;
        piranha->mTurnSpeed = 0;
        piranha->mSpeed = still ? 0.0f : piranha->mBaseSpeed;
        piranha->mTargetSpeed = piranha->mSpeed;
        return piranha;
    }
    // The piranha's heading about the direction to the player, in degrees.
    static float Aside(PiranhaSub& piranha, GameObject* player)
    {
        // 0 means it faces the player; the weave holds it near +85 or -85 once it has turned.
        return AppLib::AngleDiff(piranha.AngleTo(player), piranha.mAngle) / kDegree;
    }
};

TEST_F(PiranhaTest, ItWeaves85DegreesEitherSideOfThePlayerSwitchingEvery125SecondsAtMost5DegreesAnUpdate)
{
    TestPlayer* player = AddPlayer(800, 400);
    PiranhaSub* piranha = AddPiranha(200, 400);
    // With the player to its right the weave timer starts at 0; a piranha to the player's right
    // starts at 1.25, half the 2.5 s period, so its first weave goes the other way.
    EXPECT_EQ(piranha->mWeaveTimer, 0.0f) << "the player is to its right";
    EXPECT_EQ(piranha->mWeavePeriod, 2.5f);
    // The switches of the weave's side, and the heading about the player
    // after each update (from update 1 on).
    std::vector<int> switches;
    // The leading 0 makes aside[n] the heading after update n.
    std::vector<float> aside { 0.0f };
    float offset = 0;
    float previous = piranha->mAngle;
    for (int update = 1; update <= 400; ++update) {
        world.Update();
        // The small epsilon allows for float rounding on a full 5-degree step.
        EXPECT_LE(std::fabs(AppLib::AngleDiff(previous, piranha->mAngle)), 5.0f * kDegree + 1e-5f) << update;
        previous = piranha->mAngle;
        aside.push_back(Aside(*piranha, player));
        // offset starts at 0, so the first nonzero weave offset, set on update 1, counts as the
        // first switch.
        if (piranha->mWeaveOffset != offset) {
            offset = piranha->mWeaveOffset;
            switches.push_back(update);
        }
    }
    // At 100 updates a second, switches at 1, 126, 251 and 376 are the four that fit in 400
    // updates.
    ASSERT_EQ(switches.size(), 4u);
    EXPECT_EQ(switches[0], 1);
    for (size_t i = 1; i < switches.size(); ++i)
        EXPECT_NEAR(switches[i] - switches[i - 1], 125, 1) << i;
    // 17 updates of 5 degrees turn it up to the player's side, 34 down to
    // the other.
    EXPECT_NEAR(aside[16], 80.0f, 1e-3f);
    // 17 updates of 5 degrees reach 85; crossing from +85 to -85 is 170 degrees, 34 updates
    // counting the switch update, so the -85 lands at switches[1] + 33.
    EXPECT_NEAR(aside[17], 85.0f, 1e-3f);
    EXPECT_NEAR(aside[static_cast<size_t>(switches[1] + 32)], -80.0f, 1e-3f);
    EXPECT_NEAR(aside[static_cast<size_t>(switches[1] + 33)], -85.0f, 1e-3f);

    PiranhaSub* right = AddPiranha(900, 400);
    EXPECT_FLOAT_EQ(right->mWeaveTimer, 1.25f) << "the player is to its left: the first weave goes down";
}

TEST_F(PiranhaTest, FrozenItWeavesAtAQuarterOfThePaceShockedItKeepsItsSideAndDoesNotLunge)
{
    AddPlayer(800, 400);
    PiranhaSub* piranha = AddPiranha(200, 400);
    world.Update();
    const float timer = piranha->mWeaveTimer;
    // A 0.01 s update normally takes 0.01 off the timer; four frozen updates taking 0.01 in all
    // means 0.0025 each, a quarter of the pace.
    piranha->Freeze(5.0f);
    world.Update(4);
    EXPECT_NEAR(piranha->mWeaveTimer, timer - 0.01f, 1e-5f);

    PiranhaSub* shocked = AddPiranha(300, 400);
    world.Update(10);
    const float shockedTimer = shocked->mWeaveTimer;
    const float side = shocked->mWeaveOffset;
    // The 0.5 s shock lasts 50 updates, so all 40 updates fall inside it; even with lunging on and
    // a range of 1000 the state stays approaching.
    shocked->Shock(0.5f, 0);
    shocked->mLunges = true;
    shocked->mLungeRange = 1000;
    world.Update(40);
    EXPECT_EQ(shocked->mWeaveTimer, shockedTimer);
    EXPECT_EQ(shocked->mWeaveOffset, side);
    EXPECT_EQ(shocked->mLungeState, PiranhaSub::LUNGE_APPROACHING);
}

TEST_F(PiranhaTest, ALungerInRangeBrakesAimsForASecondTurningAFullTurnASecondThenCharges)
{
    TestPlayer* player = AddPlayer(700, 400);
    // Moving at base speed, so the braking phase lasts long enough to count.
    PiranhaSub* piranha = AddPiranha(300, 400, false);
    piranha->mLunges = true;
    piranha->mLungeRange = 300;
    // Facing away (angle pi) from the player to its right leaves a half turn for the aim.
    piranha->SetAngle(kPi);
    world.Update();
    // At 400 away it is out of the 300 range; moved to exactly 300 away, it starts aiming, so a
    // distance equal to the range is enough.
    EXPECT_EQ(piranha->mLungeState, PiranhaSub::LUNGE_APPROACHING) << "400 away";
    piranha->SetPosXY(400, 400);
    world.Update();
    ASSERT_EQ(piranha->mLungeState, PiranhaSub::LUNGE_AIMING);
    // The anim plays at half speed while aiming and at double speed while charging.
    EXPECT_EQ(piranha->GetAnim()->mSpeed, 0.5f);
    EXPECT_FLOAT_EQ(piranha->mLungeTimer, 1.0f);

    // Braking: the aim waits for the piranha to stand.
    int braking = 0;
    // The cap of 200 ends the loop if it never stands; more than 50 updates shows the speed falls
    // gradually toward the zero target.
    while (piranha->GetSpeed() >= 0.01f && braking < 200) {
        world.Update();
        ++braking;
    }
    EXPECT_GT(braking, 50);
    EXPECT_EQ(piranha->GetTargetSpeed(), 0.0f);
    const float heading = piranha->mAngle;
    const float timer = piranha->mLungeTimer;
    world.Update();
    // Once standing, one update takes 0.01 off the aim timer and turns 2*pi*0.01, a full turn a
    // second.
    EXPECT_NEAR(timer - piranha->mLungeTimer, 0.01f, 1e-6f);
    EXPECT_NEAR(std::fabs(AppLib::AngleDiff(heading, piranha->mAngle)), 2 * kPi * 0.01f, 1e-5f);

    // aiming starts at 1 for the update just checked; mLungeAimed must be true exactly when it
    // faces the player.
    int aiming = 1;
    while (piranha->mLungeState == PiranhaSub::LUNGE_AIMING && aiming < 300) {
        EXPECT_EQ(piranha->mLungeAimed, std::fabs(Aside(*piranha, player)) < 1e-3f);
        world.Update();
        ++aiming;
    }
    EXPECT_NEAR(aiming, 100, 1) << "the full second, though facing the player after half of it";
    ASSERT_EQ(piranha->mLungeState, PiranhaSub::LUNGE_CHARGING);
    EXPECT_EQ(piranha->GetAnim()->mSpeed, 2.0f);
    world.Update();
    // The charge sets both speed and target to twice the base speed and keeps it pointed at the
    // player.
    EXPECT_FLOAT_EQ(piranha->GetSpeed(), 2.0f * piranha->mBaseSpeed);
    EXPECT_FLOAT_EQ(piranha->GetTargetSpeed(), 2.0f * piranha->mBaseSpeed);
    EXPECT_NEAR(Aside(*piranha, player), 0.0f, 1e-3f);
}

TEST_F(PiranhaTest, AimedOnlyOnceFacingThePlayerItChargesThenEvenAfterTheSecond)
{
    TestPlayer* player = AddPlayer(700, 400);
    PiranhaSub* piranha = AddPiranha(400, 400);
    piranha->mLunges = true;
    piranha->mLungeRange = 400;
    piranha->SetAngle(kPi);
    world.Update();
    ASSERT_EQ(piranha->mLungeState, PiranhaSub::LUNGE_AIMING);
    // With 0.05 s left the timer runs out mid-turn; the charge waits until the half turn at
    // 0.02*pi an update ends, about 50 updates.
    piranha->mLungeTimer = 0.05f;
    int updates = 0;
    while (piranha->mLungeState == PiranhaSub::LUNGE_AIMING && updates < 300) {
        world.Update();
        ++updates;
    }
    EXPECT_NEAR(updates, 50, 1) << "half a turn at a turn a second";
    EXPECT_NEAR(Aside(*piranha, player), 0.0f, 1e-3f);
}

TEST_F(PiranhaTest, WithoutAPlayerItWeavesAboutHeadingZeroAndNeverLunges)
{
    // It moves at base speed and lunges are on with a huge range, so only the missing player keeps
    // it from lunging.
    PiranhaSub* piranha = AddPiranha(200, 400, false);
    piranha->mLunges = true;
    piranha->mLungeRange = 5000;
    std::set<float> offsets;
    for (int update = 0; update < 300; ++update) {
        world.Update();
        offsets.insert(piranha->mWeaveOffset);
        EXPECT_LE(std::fabs(AppLib::AngleDiff(0.0f, piranha->mAngle)), 85.0f * kDegree + 1e-4f);
        EXPECT_EQ(piranha->mLungeState, PiranhaSub::LUNGE_APPROACHING);
    }
    // 300 updates span two 125-update switches, so exactly the two weave offsets appear.
    EXPECT_EQ(offsets.size(), 2u);
}

TEST_F(PiranhaTest, ThePlaneIsPutOnItsFloorOnLandWhenItJoinsOrWrapsBelowItAndWeavesUpBelowIt)
{
    // The ground line lies at 590: the floor is a fifth of 768 above it.
    const float floor = 590.0f - 0.2f * 768.0f;
    // On land the plane joining at y 700, below the floor 590 - 153.6 = 436.4, is lifted onto it
    // with x kept.
    board.underwater = false;
    TestPlayer* player = AddPlayer(500, 300);
    auto* plane = dynamic_cast<PiranhaPlane*>(AddPiranha(300, 700, true, "PiranhaPlane"));
    ASSERT_NE(plane, nullptr);
    EXPECT_FLOAT_EQ(plane->mFloorY, floor);
    EXPECT_FLOAT_EQ(plane->mPos.y, floor);
    EXPECT_EQ(plane->mPos.x, 300.0f);
    plane->SetPosXY(plane->mPos.x, 650);
    // Wrapping from below the floor puts it at 1.2 * 1024 = 1228.8 on the floor.
    plane->WrapAhead();
    EXPECT_FLOAT_EQ(plane->mPos.y, floor);
    EXPECT_FLOAT_EQ(plane->mPos.x, 1.2f * 1024);

    // Below its floor the weave turns it upward: down the player's right,
    // up its left.
    for (const auto& [x, timer] : { std::pair<float, float> { 800, 1.25f }, { 200, 2.5f } }) {
        plane->SetPosXY(x, 600);
        plane->mWeaveTimer = 0.7f;
        world.Update();
        EXPECT_FLOAT_EQ(plane->mWeaveTimer, timer) << x;
    }
    // Without a player the timer counts down the plain 0.01 from 0.7.
    board.mPlayer = nullptr;
    plane->mWeaveTimer = 0.7f;
    world.Update();
    EXPECT_NEAR(plane->mWeaveTimer, 0.69f, 1e-5f) << "without a player it keeps its timer";
    board.mPlayer = player;

    board.underwater = true;
    // Underwater, the same kind joins at 700 and is not moved to a floor.
    PiranhaSub* swimming = AddPiranha(300, 700, true, "PiranhaPlane");
    EXPECT_EQ(swimming->mPos.y, 700.0f) << "in the sea it keeps its height";
}

} // namespace
