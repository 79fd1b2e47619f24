// The eel buddy: its screen-wide shock (who is shocked, for how long, who
// is left alone, which shots die), the flash, the zap and the shake, its
// falling asleep at the end of the shock anim, and its rules as a buddy
// minigame's player.

#include "src/legs/eelbuddy.h"

#include "buddy_fixture.h"
#include "src/vehicles/jellyshock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::EelBuddy;
using AppLib::GameObject;
using AppLib::JellyShock;
using AppLib::PlayerBuddy;

// Sound id registered as "SOUND_ZAP1" in the fixture. The tests count its plays to tell whether an
// attack went off: one after a full attack, still one after the sleepy head shake, none after a
// refused attack.
constexpr int kZapSound = 601;
constexpr const char* kEelAnim = "images/krel/buddies/EelBuddy.m5k";

// An enemy whose shock shows at its own point and size.
class ShockPointEnemy : public TestEnemy {
public:
    // The offset and scale are set here so the attack test can compare each shock's position and
    // scale against these overrides, and not against whatever a plain TestEnemy returns.
    Vec2 GetShockOffset() override { return { 12, -20 }; }
    float GetShockScale() override { return 1.5f; }
};

// Fixture for every eel test: it loads the eel's anims and zap sound, and gives helpers to make an
// eel and to put enemies on the board.
class EelBuddyTest : public BuddyTest {
protected:
    EelBuddyTest()
    {
        // Every label the eel may switch to is present on both sides, so Label() can report shock,
        // sleep, shake and turn labels whichever way the eel faces.
        world.AddAnim(kEelAnim,
            BuddyTemplate({ "swimleft", "swimright", "sleepleft", "sleepright", "turnleft", "turnright",
                "sleep_turnleft", "sleep_turnright", "shockleft", "shockright", "shakeleft", "shakeright",
                "death_left", "death_right" }));
        // Baked templates for the two shock anims, so the eel's shock anim and the jelly shocks it
        // puts on enemies have frames to load; MakeEel's result is checked for a non-null
        // mShockAnim.
        world.AddAnim("images/krel/buddies/eelbuddy_shock.m5k", MakeBakedTemplate(NumberedFrames(4)));
        world.AddAnim("images/vehicles/generic_shock.m5k", MakeBakedTemplate(NumberedFrames(2)));
        // Registered under the name the eel plays on attack, so world.PlayedCount(kZapSound) can
        // see each zap.
        world.resources->AddLoadedSound("SOUND_ZAP1", kZapSound);
    }

    // Made through the factory by class name; the result may be null, which is why tests assert on
    // it before use.
    EelBuddy* MakeEel() { return MakeBuddy<EelBuddy>("EelBuddy"); }

    // An enemy with 100 hit points on the board, seen on screen.
    TestEnemy* AddEnemy(TestEnemy* enemy = new TestEnemy())
    {
        // Hit points are set before joining the board, and mOnScreen after joining; rows that need
        // an off-screen enemy clear mOnScreen again once this returns.
        enemy->SetHitPoints(100);
        board.AddObject(enemy, true);
        enemy->mOnScreen = true;
        return enemy;
    }
};

// Pins the eel's constructed state: flags, collision and damage masks, depth, cooldown, start
// label, the shock anim and jelly-shock keeper, and its anim size.
TEST_F(EelBuddyTest, IsMadeByItsClassNameAsAnUntouchableSwimmer)
{
    EelBuddy* eel = Attached(MakeEel());
    ASSERT_NE(eel, nullptr);
    EXPECT_EQ(eel->GetInfoGroup(), "eelbuddy");
    // The flag words are compared as raw numbers, so any change to the masks the constructor sets
    // shows up here.
    EXPECT_EQ(eel->mFlags, 0x8010002u);
    EXPECT_EQ(eel->mCollideFlags, 0x41u);
    EXPECT_EQ(eel->mDamageFlags, 0x41u);
    EXPECT_FALSE(eel->mCollidable);
    EXPECT_TRUE(eel->IsInvulnerable());
    EXPECT_EQ(eel->GetZOrder(), 34);
    // A 30-unit cooldown and the "swimright" start label are the defaults a fresh eel must have.
    EXPECT_FLOAT_EQ(eel->mAttackCooldown, 30.0f);
    EXPECT_EQ(Label(*eel), "swimright");
    EXPECT_NE(eel->mShockAnim, nullptr);
    EXPECT_NE(eel->mJellyShockKeeper, nullptr);
    EXPECT_FLOAT_EQ(eel->mShockOpacity, 0.0f) << "no shock effect before the first attack";
    EXPECT_EQ(eel->GetAnimSize(), std::make_pair(75, 80));
}

// One attack over a board of every kind of object: who is shocked, for
// how long, and who is left alone.
TEST_F(EelBuddyTest, AnAttackShocksEveryVisibleShockableEnemyOnScreenForOneShockTime)
{
    EelBuddy* eel = Attached(MakeEel());
    // One row per board object: a label for failure messages, the enemy, and whether the attack
    // must put a jelly shock on it.
    struct Row {
        const char* what;
        TestEnemy* enemy;
        bool shocked;
    };
    // The only row made as a ShockPointEnemy, so its shock's position and scale prove they come
    // from the enemy's own overrides.
    TestEnemy* plain = AddEnemy(new ShockPointEnemy());
    // Already shocked for 9 s before the attack. It still gets a jelly shock, but its shock time
    // must stay 9 s because the attack's 5–7 s would be shorter.
    TestEnemy* longShocked = AddEnemy();
    longShocked->Shock(9.0f, nullptr);
    // A cloaked enemy is still shocked, and the shock makes it start to decloak (checked at the
    // end).
    TestEnemy* cloaked = AddEnemy();
    cloaked->mFlags |= GameObject::FLAG_CLOAKED;
    TestEnemy* offScreen = AddEnemy();
    offScreen->mOnScreen = false;
    TestEnemy* invisible = AddEnemy();
    invisible->SetVisible(false);
    // The wall and clearable rows are labelled by raw flag value; both must be skipped by the
    // attack.
    TestEnemy* wall = AddEnemy();
    wall->mFlags |= GameObject::FLAG_WALL;
    TestEnemy* clearable = AddEnemy();
    clearable->mFlags |= GameObject::FLAG_CLEARABLE;
    // Clearing FLAG_ENEMY alone, with the object still shockable and on screen, shows that the
    // attack requires the enemy flag.
    TestEnemy* notEnemy = AddEnemy();
    notEnemy->mFlags &= ~static_cast<uint32_t>(GameObject::FLAG_ENEMY);
    TestEnemy* dead = AddEnemy();
    dead->SetDead(true);
    TestEnemy* unshockable = AddEnemy();
    unshockable->mFlags &= ~static_cast<uint32_t>(GameObject::FLAG_SHOCKABLE);
    // Expected outcome for each case; only the first three rows are shocked.
    const Row rows[] = {
        { "plain", plain, true },
        { "shocked for 9 s", longShocked, true },
        { "cloaked", cloaked, true },
        { "off screen", offScreen, false },
        { "invisible", invisible, false },
        { "flag 0x8", wall, false },
        { "flag 0x10", clearable, false },
        { "no enemy", notEnemy, false },
        { "dead", dead, false },
        { "not shockable", unshockable, false },
    };

    // The attack must leave the eel attacking, and the shock time is read from the plain enemy's
    // shock because it is only bounded to 5..7 s here. Every other shocked row must then match it
    // exactly: one draw of the duration serves the whole attack.
    eel->Attack();
    ASSERT_EQ(eel->mState, PlayerBuddy::STATE_ATTACKING);
    const std::vector<JellyShock*> first = ShocksOn(*plain);
    ASSERT_EQ(first.size(), 1u);
    const float seconds = first[0]->mDuration;
    EXPECT_GE(seconds, 5.0f);
    EXPECT_LE(seconds, 7.0f);
    for (const Row& row : rows) {
        const std::vector<JellyShock*> shocks = ShocksOn(*row.enemy);
        // ASSERT with the row label, so a wrong shock count names the case and stops before
        // shocks[0] is read.
        ASSERT_EQ(shocks.size(), row.shocked ? 1u : 0u) << row.what;
        if (!row.shocked) {
            EXPECT_EQ(row.enemy->GetShockTime(), row.enemy == longShocked ? 9.0f : 0.0f) << row.what;
            continue;
        }
        JellyShock& shock = *shocks[0];
        // Each shock must be jolting and visible at once, not waiting for a later update.
        EXPECT_TRUE(shock.mJolting) << row.what;
        EXPECT_TRUE(shock.mVisible) << row.what;
        EXPECT_FLOAT_EQ(shock.mDuration, seconds) << row.what << ": one shock time for all";
        EXPECT_FLOAT_EQ(shock.GetPos().x, row.enemy->GetShockOffset().x) << row.what;
        EXPECT_FLOAT_EQ(shock.GetPos().y, row.enemy->GetShockOffset().y) << row.what;
        EXPECT_FLOAT_EQ(shock.GetScale().x, row.enemy->GetShockScale()) << row.what;
    }
    EXPECT_FLOAT_EQ(plain->GetShockTime(), seconds);
    // Shocked for 9 s before the attack: the max of 9 and the attack's 5..7 s leaves 9.
    EXPECT_FLOAT_EQ(longShocked->GetShockTime(), 9.0f) << "a longer shock is never shortened";
    // Cloaked and shocked: decloaking starts. The off-screen enemy is the control, untouched by
    // the attack.
    EXPECT_TRUE(cloaked->IsDecloaking());
    EXPECT_FALSE(offScreen->IsDecloaking());
}

TEST_F(EelBuddyTest, AnAttackDestroysEnemyShotsOnScreenOnly)
{
    EelBuddy* eel = Attached(MakeEel());
    // The flags are replaced outright by a single shot flag, so a shot is neither an enemy nor
    // shockable. That is why the on-screen enemy shot dies without a jelly shock.
    auto addShot = [&](bool onScreen, bool enemyShot) {
        auto* shot = new TestEnemy();
        shot->mFlags = enemyShot ? GameObject::FLAG_ENEMY_SHOT : GameObject::FLAG_PLAYER_SHOT;
        board.AddObject(shot, true);
        shot->mOnScreen = onScreen;
        return shot;
    };
    TestEnemy* onScreen = addShot(true, true);
    TestEnemy* offScreen = addShot(false, true);
    TestEnemy* ownShot = addShot(true, false);
    eel->Attack();
    // Exactly one death, credited to the eel. Off-screen enemy shots and player shots survive.
    ASSERT_EQ(onScreen->deaths, 1);
    EXPECT_EQ(onScreen->killers[0], eel);
    EXPECT_TRUE(ShocksOn(*onScreen).empty()) << "a shot is no enemy to shock";
    EXPECT_EQ(offScreen->deaths, 0);
    EXPECT_EQ(ownShot->deaths, 0);
}

// The attack's effects in order: shock label, full screen flash with a -0.03 step, one zap, the
// shock effect shown, and a ±4 shake. These run until the shock anim ends and the eel sleeps and
// recharges.
TEST_F(EelBuddyTest, AnAttackFlashesZapsAndShakesUntilItsAnimEndsInSleep)
{
    EelBuddy* eel = Attached(MakeEel());
    eel->Attack();
    EXPECT_EQ(Label(*eel), "shockright");
    EXPECT_FLOAT_EQ(board.mScreenFlash, 1.0f);
    EXPECT_FLOAT_EQ(board.mScreenFlashStep, -0.03f);
    EXPECT_EQ(world.PlayedCount(kZapSound), 1);
    EXPECT_FLOAT_EQ(eel->mShockOpacity, 1.0f);
    EXPECT_FLOAT_EQ(eel->mJitterAmplitude, 4.0f);

    // The first attacking update flips the shake; it flips again 0.08 s on.
    eel->Update();
    // The shake's sign flips each time the 0.08 s timer runs out. After the first attacking update
    // it is -4, and the offset stays within ±4.
    EXPECT_FLOAT_EQ(eel->mJitterAmplitude, -4.0f);
    EXPECT_GE(eel->mJitterOffset, -4.0f);
    EXPECT_LE(eel->mJitterOffset, 4.0f);
    EXPECT_FLOAT_EQ(eel->mJitterTimer, 0.08f);

    // UpdateUntil returns how many updates it took, so a result of 0 or less means the eel never
    // left the attacking state.
    const int updates = UpdateUntil(*eel, [&] { return eel->mState != PlayerBuddy::STATE_ATTACKING; });
    ASSERT_GT(updates, 0);
    EXPECT_EQ(eel->mState, PlayerBuddy::STATE_RECHARGING);
    EXPECT_EQ(Label(*eel), "sleepright");
    // Falling asleep stops the shake: both the amplitude and the current offset go back to 0.
    EXPECT_FLOAT_EQ(eel->mJitterAmplitude, 0.0f);
    EXPECT_FLOAT_EQ(eel->mJitterOffset, 0.0f);
    EXPECT_FLOAT_EQ(eel->mShockOpacity, 1.0f) << "the effect stays once shown";
    EXPECT_FALSE(eel->mCollidable);

    // Facing left the shock and the sleep are the left-hand ones.
    EelBuddy* left = Attached(MakeEel());
    // Set before Attack, so the shock and sleep labels are chosen from the left-hand side.
    left->mSwimDir = PlayerBuddy::SWIM_LEFT;
    left->Attack();
    EXPECT_EQ(Label(*left), "shockleft");
    ASSERT_GT(UpdateUntil(*left, [&] { return left->mState == PlayerBuddy::STATE_RECHARGING; }), 0);
    EXPECT_EQ(Label(*left), "sleepleft");
}

// An eel never attached has no board. The attack still switches state, label and sound, but there
// are no enemies to shock and no board flash to set.
TEST_F(EelBuddyTest, AnEelOnNoBoardPlaysItsAttackAndShocksNothing)
{
    EelBuddy* eel = MakeEel();
    ASSERT_NE(eel, nullptr);
    eel->Attack();
    EXPECT_EQ(eel->mState, PlayerBuddy::STATE_ATTACKING);
    EXPECT_EQ(Label(*eel), "shockright");
    EXPECT_EQ(world.PlayedCount(kZapSound), 1);
    // The fixture's board flash stays 0, because the eel is not on it.
    EXPECT_FLOAT_EQ(board.mScreenFlash, 0.0f);
    // Not attached, so nothing else owns the eel; the test deletes it.
    delete eel;
}

// A second Attack while asleep plays the shake label and sets mShaking, but puts no shock on a
// newly added enemy and plays no second zap.
TEST_F(EelBuddyTest, AsleepAnAttackOnlyShakesItsHeadOnce)
{
    EelBuddy* eel = Attached(MakeEel());
    eel->Attack();
    // Brings the eel to recharging, the state in which the next Attack only shakes its head.
    ASSERT_GT(UpdateUntil(*eel, [&] { return eel->mState == PlayerBuddy::STATE_RECHARGING; }), 0);
    TestEnemy* enemy = AddEnemy();
    eel->Attack();
    EXPECT_EQ(Label(*eel), "shakeright");
    EXPECT_TRUE(eel->mShaking);
    EXPECT_TRUE(ShocksOn(*enemy).empty());
    EXPECT_EQ(world.PlayedCount(kZapSound), 1);
}

TEST_F(EelBuddyTest, AsTheBoardsPlayerItStopsSpawningAndIgnoresHitsOnlyWhileAttacking)
{
    // As the board's player, the eel stops spawning while attacking and ignores hits. It starts at
    // 60 hit points, so one 20-point hit after recharging leaves 60 - 20 = 40.
    EelBuddy* eel = AsPlayer(MakeEel());
    ProbeObject attacker;
    EXPECT_TRUE(eel->AllowsSpawning());
    eel->Attack();
    EXPECT_FALSE(eel->AllowsSpawning());
    eel->TakeHit(&attacker, 20, 0, 0);
    EXPECT_EQ(eel->GetHitPoints(), 60) << "hits are ignored while attacking";

    ASSERT_GT(UpdateUntil(*eel, [&] { return eel->mState == PlayerBuddy::STATE_RECHARGING; }), 0);
    EXPECT_TRUE(eel->AllowsSpawning());
    eel->TakeHit(&attacker, 20, 0, 0);
    EXPECT_EQ(eel->GetHitPoints(), 40);
}

// A shocked eel answers "no" to "attackready". The "attack" command still returns "ok" but does
// nothing: the state stays awake, with no shocks and no zap.
TEST_F(EelBuddyTest, AShockedEelIsNotReadyAndIgnoresTheAttack)
{
    EelBuddy* eel = Attached(MakeEel());
    TestEnemy* enemy = AddEnemy();
    EXPECT_EQ(eel->DoCommand("attackready"), "ok");
    eel->Shock(2.0f, nullptr);
    EXPECT_EQ(eel->DoCommand("attackready"), "no");
    EXPECT_EQ(eel->DoCommand("attack"), "ok");
    EXPECT_EQ(eel->mState, PlayerBuddy::STATE_AWAKE);
    EXPECT_TRUE(ShocksOn(*enemy).empty());
    EXPECT_EQ(world.PlayedCount(kZapSound), 0);
}

} // namespace
