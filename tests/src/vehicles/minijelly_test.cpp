// The mini jelly: unharmed by every hit, meeting only the head until
// batted, its skewed course, the cast of its shock on the head and on
// enemies, the push that bats it, its glow, its leaving off screen and the
// boss variant's turn on the enemies; and the jelly's burst.

#include "src/vehicles/minijelly.h"

#include "appframework/image.h"
#include "src/contact.h"
#include "src/objectfactory.h"
#include "src/vehicles/jellyexplosion.h"
#include "src/vehicles/jellyshock.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::JellyShock;
using AppLib::MiniJelly;

constexpr float kPi = static_cast<float>(M_PI);
constexpr int kZap = 71;
// The head's stun in seconds: 200 / 60 ≈ 3.33.
constexpr float kHeadStun = 200.0f / 60.0f;

class JellyTest : public BoardTest {
protected:
    JellyTest()
    {
        // A 40 × 40 all-white picture that every frame of the test anims draws, centred by the -20
        // offsets.
        const std::vector<uint32_t> pixels(40 * 40, 0xFFFFFFFF);
        picture.SetBits(pixels.data(), 40, 40, false);
        // "swim" loops over frames 0 and 1, "puff" plays frames 2 and 3 once.
        std::vector<AnimLib::AnimFrame> jelly(4, AnimLib::AnimFrame { ImageRecord(&picture, -20, -20) });
        // The end records close each label's last frame.
        jelly[1].push_back(EndRecord());
        jelly[3].push_back(EndRecord());
        world.AddAnim("images/vehicles/mech_jellyfish.m5k",
            MakeBakedTemplate(std::move(jelly), { { "swim", { 0, 2 } }, { "puff", { 2, 2 } } }));
        world.AddAnim("images/vehicles/generic_shock.m5k",
            MakeBakedTemplate({ AnimLib::AnimFrame { ImageRecord(&picture, -20, -20) } }));
        std::vector<AnimLib::AnimFrame> burst(3, AnimLib::AnimFrame { ImageRecord(&picture, -20, -20) });
        // Three burst frames ending on an end record, so the burst plays once and can finish.
        burst[2].push_back(EndRecord());
        world.AddAnim("images/vehicles/mech_jellyfish_explode.m5k", MakeBakedTemplate(std::move(burst)));
        world.resources->AddLoadedSound("SOUND_ZAP1", kZap);
        // With the camera at (512, 384), the head at (500, 400) is near the middle of the view and
        // x -3000 is far outside it.
        board.mCameraPos = { 512, 384 };
        // A head as the board meets it: the player's type bit, meeting
        // enemies, shockable, of a head's size.
        head = AddTestPlayer(board, 500, 400);
        head->AddFlags(GameObject::FLAG_LIMB | GameObject::FLAG_SHOCKABLE);
        head->mCollideFlags = GameObject::FLAG_ENEMY;
        // Radius 55 sets the head's reach, so a jelly placed at (500, 400) overlaps it at once.
        head->SetRadius(55);
    }

    // A jelly at the point on the board; at its target speed already unless
    // asked to start from standing still.
    MiniJelly* AddJelly(float x, float y, bool atSpeed = true)
    {
        auto* jelly = dynamic_cast<MiniJelly*>(
            AppLib::GetObjectFactory().CreateObjectByName("MiniJelly", true, false));
        EXPECT_NE(jelly, nullptr);
        jelly->SetPosXY(x, y);
        // Starting at its target speed makes the jelly count as up to speed, so pushes take
        // effect; without this it first accelerates and ignores pushes.
        if (atSpeed)
            jelly->mSpeed = jelly->mTargetSpeed;
        board.AddObject(jelly, true);
        return jelly;
    }
    // A shockable enemy on the board.
    TestEnemy* AddEnemy(float x, float y)
    {
        auto* enemy = new TestEnemy();
        enemy->SetPosXY(x, y);
        board.AddObject(enemy, true);
        return enemy;
    }
    static void Touch(MiniJelly& jelly, GameObject& other)
    {
        // A contact with only the other object set, handed straight to OnCollide, bypassing the
        // board's collision pass.
        AppLib::Contact contact;
        contact.other = &other;
        jelly.OnCollide(contact);
    }
    static JellyShock* ShockOn(GameObject& victim)
    {
        // The shock is handed over as a child of the victim, so the victim's children are searched
        // for it.
        for (GameObject* child : victim.mChildren) {
            if (auto* shock = dynamic_cast<JellyShock*>(child))
                return shock;
        }
        return nullptr;
    }
    int Bursts() { return static_cast<int>(IdsOnBoard<AppLib::JellyExplosion>(board).size()); }

    // Declared before head and so built first, which lets the constructor body use it for the
    // anims.
    Image picture { world.fakes.system.GetGraphicsDevice() };
    TestPlayer* head = nullptr;
};

TEST_F(JellyTest, HitsOfEveryKindLeaveItUnharmed)
{
    MiniJelly* jelly = AddJelly(300, 300);
    ProbeObject limb;
    limb.AddFlags(GameObject::FLAG_LIMB);
    limb.SetDamageFlags(GameObject::FLAG_ENEMY);
    for (GameObject* attacker : { static_cast<GameObject*>(&limb), static_cast<GameObject*>(head),
             static_cast<GameObject*>(nullptr) }) {
        // 1000 damage from a limb, from the head and from no object at all: the 10 hit points
        // stay, and there is no flash.
        jelly->TakeHit(attacker, 1000, 300, 300);
        EXPECT_EQ(jelly->GetHitPoints(), 10);
        EXPECT_EQ(jelly->mHitFlashTime, 0.0f);
        EXPECT_FALSE(jelly->IsDead());
    }
    EXPECT_TRUE(world.Sounds().empty()) << "no hit sound";
}

TEST_F(JellyTest, BeforeBattingItMeetsOnlyTheHeadAndTheElephantsBubble)
{
    // A class registered under the name ElephantBubble stands in for the bubble, so the factory
    // can make one.
    StandInClass bubbleClass("ElephantBubble", 0);
    GameObject* bubble = AppLib::GetObjectFactory().CreateObjectByName("ElephantBubble", false, false);
    ASSERT_NE(bubble, nullptr);
    bubble->SetFlags(GameObject::FLAG_PLAYER_SHOT);
    board.AddObject(bubble, true);
    auto* limb = new ProbeObject();
    limb->SetFlags(GameObject::FLAG_LIMB);
    limb->mCollideFlags = GameObject::FLAG_ENEMY;
    board.AddObject(limb, true);
    auto* shot = new ProbeObject();
    shot->SetFlags(GameObject::FLAG_PLAYER_SHOT);
    shot->mCollideFlags = GameObject::FLAG_ENEMY;
    board.AddObject(shot, true);
    TestEnemy* enemy = AddEnemy(700, 300);

    MiniJelly* jelly = AddJelly(300, 300);
    struct Case {
        const char* what;
        GameObject* other;
        bool before;
        bool after;
    };
    const Case cases[] = {
        { "the head", head, true, false },
        { "a limb", limb, false, false },
        { "a player shot", shot, false, false },
        { "the elephant's bubble", bubble, true, true },
        { "an enemy", enemy, false, true },
    };
    // Before batting, only the head and the bubble meet it; once it is batted the head drops out
    // and enemies come in, while limbs and player shots never meet it.
    for (const Case& c : cases)
        EXPECT_EQ(jelly->CanCollideWith(c.other, 0), c.before) << c.what << " before batting";
    // A push of (4, 0) bats it.
    jelly->Push(4, 0, false);
    for (const Case& c : cases)
        EXPECT_EQ(jelly->CanCollideWith(c.other, 0), c.after) << c.what << " once batted";
}

TEST_F(JellyTest, ItHeadsAtThePlayerSkewedMoreCloseByAndNeverTurnsBySelf)
{
    // 250 pixels off: skewed 15 degrees; 100 off, 18.
    for (const float distance : { 250.0f, 100.0f }) {
        MiniJelly* jelly = AddJelly(500 - distance, 400, false);
        // The skew in degrees is 20 - 10 · d / 500, which gives 15 at 250 pixels and 18 at 100,
        // then converted to radians; fabs because the side of the skew is not fixed.
        const float skew = (20.0f - 10.0f * distance / 500.0f) * kPi / 180.0f;
        EXPECT_NEAR(std::fabs(jelly->mAngle), skew, 1e-5f) << distance;
        EXPECT_FALSE(jelly->mTurnToTarget);
        EXPECT_TRUE(jelly->mAccelerating);
        // Starting from rest, it accelerates at 2.5 times its base rate.
        EXPECT_FLOAT_EQ(jelly->mAcceleration, jelly->mBaseAcceleration * 2.5f);
        const float heading = jelly->mAngle;
        world.Update(20);
        // Twenty updates later the heading is the same: it does not turn toward its target.
        EXPECT_FLOAT_EQ(jelly->mAngle, heading);
        jelly->SetDead(true);
        world.Update();
    }
}

TEST_F(JellyTest, TouchingTheHeadItHangsItsShockOnItStunsItAndBursts)
{
    // Placed on the head itself.
    MiniJelly* jelly = AddJelly(500, 400);
    JellyShock* shock = jelly->mShock;
    ASSERT_NE(shock, nullptr);
    const int jellyId = jelly->mId;
    // The board's own collision pass finds the touch.
    world.Update();
    // The collision pass finds the touch and the jelly bursts within this one update.
    EXPECT_TRUE(jelly->IsDead()) << "the jelly burst";
    world.Update();
    // It is removed one update later.
    EXPECT_EQ(board.GetObjectById(jellyId), nullptr);
    EXPECT_NEAR(head->GetShockTime(), kHeadStun, 0.02f);
    // The jelly's own shock now hangs on the head, jolting and visible, and lasts as long as the
    // stun.
    EXPECT_EQ(ShockOn(*head), shock);
    EXPECT_TRUE(shock->mJolting);
    EXPECT_NEAR(shock->mDuration, kHeadStun, 0.02f);
    EXPECT_TRUE(shock->mVisible);
    EXPECT_EQ(Bursts(), 1);
    // One zap for the touch.
    EXPECT_EQ(world.PlayedCount(kZap), 1);
}

TEST_F(JellyTest, EachVictimIsStunnedAsLongAsItsKindSays)
{
    StandInClass bossClass("OceanBoss1", 0);
    struct Case {
        const char* what;
        float minStun;
        float maxStun;
        bool showsShock;
    };
    // A head already stunned for 9 s keeps 9, because a shorter stun does not cut a longer one
    // short; the ocean boss is stunned 5 to 7 s but shows no shock, and so does an enemy that is
    // already stunned but lacks the shockable flag.
    const Case cases[] = {
        { "the head", kHeadStun, kHeadStun, true },
        { "the head stunned longer already", 9.0f, 9.0f, true },
        { "an enemy", 5.0f, 7.0f, true },
        { "the ocean boss", 5.0f, 7.0f, false },
        { "a stunned enemy that cannot show a shock", 5.0f, 7.0f, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string what = c.what;
        GameObject* victim = head;
        if (what == "the ocean boss") {
            victim = AppLib::GetObjectFactory().CreateObjectByName("OceanBoss1", false, false);
            victim->SetFlags(GameObject::FLAG_ENEMY | GameObject::FLAG_SHOCKABLE);
            board.AddObject(victim, true);
        } else if (what == "an enemy") {
            victim = AddEnemy(700, 300);
        } else if (what == "a stunned enemy that cannot show a shock") {
            victim = AddEnemy(700, 300);
            victim->ClearFlags(GameObject::FLAG_SHOCKABLE);
            victim->ShockFor(1.0f);
        } else if (what == "the head stunned longer already") {
            head->ShockFor(9.0f);
        } else {
            // Clears the head's stun from earlier cases, so the new stun is measured from zero.
            head->ShockFor(0);
        }
        MiniJelly* jelly = AddJelly(100, 100);
        const int bursts = Bursts();
        // Enemy victims are given a batted jelly, the state in which it meets enemies.
        if (victim->mFlags & GameObject::FLAG_ENEMY)
            jelly->Push(3, 0, false);
        Touch(*jelly, *victim);
        EXPECT_GE(victim->GetShockTime(), c.minStun - 1e-5f);
        EXPECT_LE(victim->GetShockTime(), c.maxStun + 1e-5f);
        JellyShock* shock = ShockOn(*victim);
        EXPECT_EQ(shock != nullptr, c.showsShock);
        if (shock && victim != head) {
            // A shock on an enemy lasts at least 5 s.
            EXPECT_GE(shock->mDuration, 5.0f);
        }
        // Having passed its shock on, the jelly holds none and has burst.
        EXPECT_EQ(jelly->mShock, nullptr);
        EXPECT_TRUE(jelly->IsDead());
        world.Update();
        EXPECT_EQ(Bursts(), bursts + 1);
        // The shock and any enemy victim are killed, so the next case starts without them.
        if (shock)
            shock->SetDead(true);
        if (victim != head)
            victim->SetDead(true);
        world.Update();
    }
}

TEST_F(JellyTest, GivenAnOwnerWhileHoldingItsShockItShocksTheOwnerAndBursts)
{
    MiniJelly* jelly = AddJelly(100, 100);
    TestEnemy* owner = AddEnemy(700, 300);
    // Taking an owner while it holds its shock stuns the owner for 5 s or more, hangs the shock on
    // it and bursts the jelly, which keeps no owner.
    jelly->SetOwner(owner);
    EXPECT_EQ(jelly->mOwner, nullptr) << "it keeps no owner";
    EXPECT_GE(owner->GetShockTime(), 5.0f);
    EXPECT_NE(ShockOn(*owner), nullptr);
    EXPECT_TRUE(jelly->IsDead());

    // Without its shock, an owner changes nothing.
    MiniJelly* spent = AddJelly(120, 100);
    // The shock is deleted by hand to make a jelly without one.
    delete spent->mShock;
    spent->mShock = nullptr;
    TestEnemy* other = AddEnemy(700, 500);
    spent->SetOwner(other);
    Touch(*spent, *head);
    EXPECT_FALSE(other->IsShocked());
    EXPECT_FALSE(head->IsShocked());
    // Without a shock, touching the head does nothing either: no stun and no burst.
    EXPECT_FALSE(spent->IsDead());
}

TEST_F(JellyTest, ItNeverTouchesAnotherJellyNorAVictimThatCannotBeShocked)
{
    MiniJelly* jelly = AddJelly(100, 100);
    MiniJelly* other = AddJelly(140, 100);
    // The other jelly is made shockable and still is not touched: jellies do not shock each other.
    other->AddFlags(GameObject::FLAG_SHOCKABLE);
    Touch(*jelly, *other);
    TestEnemy* plain = AddEnemy(700, 300);
    plain->ClearFlags(GameObject::FLAG_SHOCKABLE);
    Touch(*jelly, *plain);
    EXPECT_FALSE(jelly->IsDead());
    // Neither touch used up its shock.
    EXPECT_NE(jelly->mShock, nullptr);
}

TEST_F(JellyTest, APushIsIgnoredWhileItAccelerates)
{
    MiniJelly* jelly = AddJelly(100, 100, false);
    ASSERT_TRUE(jelly->mAccelerating);
    // The flags are saved to show that the ignored push changed nothing.
    const uint32_t flags = jelly->mFlags;
    jelly->Push(5, 0, false);
    EXPECT_FALSE(jelly->mBatted);
    EXPECT_EQ(jelly->mFlags, flags);
    // Up to speed, it takes pushes.
    for (int i = 0; i < 100 && jelly->mAccelerating; ++i)
        world.Update();
    // Up to 100 updates until it stops accelerating, by which time it is within 0.01 of its target
    // speed.
    EXPECT_NEAR(jelly->mSpeed, jelly->mTargetSpeed, 0.01f);
    jelly->Push(5, 0, false);
    EXPECT_TRUE(jelly->mBatted);
}

TEST_F(JellyTest, APushBatsItAwayAsAPlayerShotPuffingOnce)
{
    MiniJelly* jelly = AddJelly(100, 100);
    // Drawn upright, at a quarter turn, while it swims.
    EXPECT_FLOAT_EQ(jelly->GetAngle(), 0.5f * kPi) << "upright before";
    const float speed = jelly->mSpeed;
    jelly->Push(3, -4, false);
    // The push (3, -4) becomes the heading atan2(4, 3) ≈ 0.927, so the push's y is flipped in the
    // heading.
    EXPECT_FLOAT_EQ(jelly->mAngle, std::atan2(4.0f, 3.0f));
    EXPECT_FLOAT_EQ(jelly->GetAngle(), jelly->mAngle) << "along its heading after";
    // Its speed grows by the length of the push, √(3² + 4²) = 5.
    EXPECT_FLOAT_EQ(jelly->mSpeed, speed + 5.0f);
    // Its acceleration drops to half its base rate.
    EXPECT_FLOAT_EQ(jelly->mAcceleration, 0.5f * jelly->mBaseAcceleration);
    EXPECT_EQ(jelly->mCollideFlags, 0x7u);
    EXPECT_EQ(jelly->mDamageFlags, 0x7u);
    // The low 16 bits of its flags become the player-shot bit alone, so it now flies as a player
    // shot.
    EXPECT_EQ(jelly->mFlags & 0xFFFF, static_cast<uint32_t>(GameObject::FLAG_PLAYER_SHOT));
    EXPECT_TRUE(jelly->mPuffing);
    EXPECT_EQ(jelly->GetAnim()->mCurLabel, "puff");

    // A push while the puff plays does not start it again; once it is over
    // the jelly swims, and the next push puffs again.
    world.Update();
    // The frame the puff has reached after one update; a push during the puff must leave it there.
    const float frame = jelly->GetAnim()->mCurFrame;
    jelly->Push(3, 0, false);
    EXPECT_EQ(jelly->GetAnim()->mCurFrame, frame);
    // Up to 100 updates until the puff ends.
    for (int i = 0; i < 100 && jelly->mPuffing; ++i)
        world.Update();
    EXPECT_EQ(jelly->GetAnim()->mCurLabel, "swim");
    jelly->Push(3, 0, false);
    EXPECT_TRUE(jelly->mPuffing);
    EXPECT_EQ(jelly->GetAnim()->mCurLabel, "puff");
}

TEST_F(JellyTest, OffScreenForMoreThanFiveSecondsItIsGoneWithoutABurstOrLoot)
{
    MiniJelly* jelly = AddJelly(-3000, 400);
    // Loot kinds are given so the test can show that leaving drops none.
    jelly->mLootKinds = { 0, 1 };
    const int id = jelly->mId;
    // At 0.01 s an update, 480 updates are 4.8 s and it is still on the board; 40 more make 5.2 s
    // and it is gone.
    world.Update(480);
    ASSERT_NE(board.GetObjectById(id), nullptr);
    world.Update(40);
    EXPECT_EQ(board.GetObjectById(id), nullptr);
    // It goes without a burst, and the pickup layer stays empty, both pending and live.
    EXPECT_EQ(Bursts(), 0);
    EXPECT_TRUE(board.mPickupLayer.mParticles.empty());
    EXPECT_TRUE(board.mPickupLayer.mPending.empty());
}

TEST_F(JellyTest, ItsGlowPulsesOverFiftyUpdatesAndIsNotDrawnFrozen)
{
    MiniJelly* jelly = AddJelly(300, 300);
    RecordingGraphicsDevice& device = *world.device;
    for (const int ticks : { 0, 30, 49, 50, 80 }) {
        device.ClearLog();
        // The glow is driven by mUpdateTicks, which is set directly here.
        jelly->mUpdateTicks = ticks;
        jelly->Draw(&device);
        ASSERT_EQ(device.draws.size(), 2u) << ticks;
        EXPECT_EQ(device.draws[0].drawMode, 0);
        // The first draw is fully opaque, in mode 0.
        EXPECT_EQ(device.draws[0].color >> 24, 255u);
        EXPECT_EQ(device.draws[1].drawMode, 1);
        // The second draw, in mode 1, has an alpha of 64 · (ticks mod 50) / 50 in integer
        // division: 0 gives 0, 30 gives 38, 49 gives 62, 50 gives 0 and 80 gives 38.
        EXPECT_EQ(device.draws[1].color >> 24, static_cast<uint32_t>(64 * (ticks % 50) / 50)) << ticks;
    }
    // Once frozen, only one draw remains.
    jelly->Freeze(1.0f);
    device.ClearLog();
    jelly->Draw(&device);
    EXPECT_EQ(device.draws.size(), 1u);
}

TEST_F(JellyTest, TheBossVariantTurnsOnTheEnemiesOnceItMovesAwayFromThePlayer)
{
    MiniJelly* closing = AddJelly(200, 400);
    MiniJelly* leaving = AddJelly(800, 400);
    for (MiniJelly* jelly : { closing, leaving })
        jelly->mTurnsOnPassing = true;
    // Both head right: the one at x 200 moves toward the head at 500, the one at x 800 away from
    // it.
    closing->SetAngle(0);
    leaving->SetAngle(0);
    world.Update();
    EXPECT_EQ(closing->mCollideFlags & GameObject::FLAG_ENEMY, 0u);
    // The one moving away gains the enemy bit in both its collide and damage flags and becomes a
    // player shot.
    EXPECT_EQ(leaving->mCollideFlags & GameObject::FLAG_ENEMY, static_cast<uint32_t>(GameObject::FLAG_ENEMY));
    EXPECT_EQ(leaving->mDamageFlags & GameObject::FLAG_ENEMY, static_cast<uint32_t>(GameObject::FLAG_ENEMY));
    EXPECT_TRUE(leaving->mFlags & GameObject::FLAG_PLAYER_SHOT);
    EXPECT_TRUE(leaving->mFlags & GameObject::FLAG_ENEMY) << "still an enemy too";
}

TEST_F(JellyTest, ItNeverCountsAsALiveWaveMember)
{
    MiniJelly* jelly = AddJelly(300, 300);
    jelly->AddGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER | GameObject::GAMEFLAG_LEVEL_MEMBER);
    EXPECT_FALSE(jelly->HasGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER));
    EXPECT_TRUE(jelly->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
}

TEST_F(JellyTest, AJellyRemovedWhileHoldingItsShockDeletesIt)
{
    MiniJelly* jelly = AddJelly(300, 300);
    const int shockId = jelly->mShock->mId;
    jelly->SetDead(true);
    // Three updates for its removal; the shock it still held must not outlive it.
    world.Update(3);
    EXPECT_EQ(GameObject::FindLiveObject(shockId), nullptr);
}

TEST_F(JellyTest, TheBurstPlaysItsAnimOnceAtTwiceItsSizeAndGoes)
{
    MiniJelly* jelly = AddJelly(300, 320);
    // Dying with no killer spawns the burst at the jelly's position.
    jelly->Die(nullptr);
    world.Update();
    const std::set<int> bursts = IdsOnBoard<AppLib::JellyExplosion>(board);
    ASSERT_EQ(bursts.size(), 1u);
    GameObject* burst = board.GetObjectById(*bursts.begin());
    EXPECT_EQ(burst->GetPos().x, 300.0f);
    EXPECT_FLOAT_EQ(burst->GetScale().x, 2.0f);
    // The burst never collides.
    EXPECT_FALSE(burst->CanCollide(true));
    // Within 200 updates the burst's three frames have played once and it has left the board.
    world.Update(200);
    EXPECT_EQ(Bursts(), 0);

    // One without an anim has nothing to wait for.
    board.AddObject(new AppLib::JellyExplosion(), true);
    world.Update();
    // It is gone after a single update.
    EXPECT_EQ(Bursts(), 0);
}

} // namespace
