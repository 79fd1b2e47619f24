// The boss base, shown on a boss of the tests: its defaults, its loot,
// its death (kept on the board), the death overlay and the death blast
// with the level bookkeeping, the end of its own anim, its removal, and
// the removal of stray wave enemies.

#include "src/bosses/boss.h"

#include "boss_fixture.h"

#include "appframework/mtrandom.h"
#include "src/bosses/megasplosion.h"
#include "src/explosions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::BasicExplosion;
using AppLib::DaddyExplosion;
using AppLib::GameObject;
using AppLib::Megasplosion;

// The particle layer and the depth of explosions.
constexpr int kExplosionLayer = 33;
// The loot list's entries.
constexpr int kLootRolled = 1;
constexpr int kLootGold = 2;

// The first seed after which RandomInt(100) answers the roll.
uint32_t SeedRolling(int roll)
{
    // Tries seeds from 1 upward, with no limit, until RandomInt(100) gives the roll. Each try
    // reseeds the global generator and uses up a draw, so the caller reseeds with the returned
    // seed before the draw it means to fix.
    for (uint32_t seed = 1;; ++seed) {
        SeedRandom(seed);
        if (static_cast<int>(RandomInt(100)) == roll)
            return seed;
    }
}

class BossBaseTest : public BossTest {
protected:
    // An attacker that may hit enemies.
    ProbeObject* Attacker()
    {
        // Damage flags of FLAG_ENEMY let its hits land on the boss.
        attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
        return &attacker;
    }
    // An enemy of the tests on the board at the point with the game flags.
    TestEnemy* AddEnemy(float x, float y, uint32_t gameFlags = 0)
    {
        // The game flags given here let the tests tell apart the enemies that the blast and
        // RemoveAllEnemies handle differently: wave members, level members and enemies with
        // neither.
        auto* enemy = new TestEnemy();
        enemy->SetPosXY(x, y);
        enemy->SetGameFlags(gameFlags);
        board.AddObject(enemy, true);
        return enemy;
    }
    // The boss's overlay started over the middle of its rectangle,
    // (100, 50) from the boss at (400, 300).
    Megasplosion* StartOverlay(SampleBoss& boss)
    {
        // The rectangle is x, y, width and height, so its middle is (400 + 200 / 2, 300 + 100 / 2)
        // = (500, 350).
        boss.mScreenRect = { 400, 300, 200, 100 };
        // Read before the start so the caller keeps the overlay even after the death blast hands
        // it to the board and clears the boss's pointer.
        Megasplosion* overlay = boss.mMegasplosion;
        boss.StartMegasplosion();
        return overlay;
    }
    bool Played(const SampleBoss& boss, const std::string& name)
    {
        return std::any_of(boss.sounds.begin(), boss.sounds.end(),
            [&](const PlayedSound& sound) { return sound.name == name; });
    }
    int CoinsFrom(const GameObject& source)
    {
        // The listener records each coin as a pair whose first element is the id of the object
        // that dropped it.
        return static_cast<int>(std::count_if(coins.coins.begin(), coins.coins.end(),
            [&](const std::pair<int, int>& coin) { return coin.first == source.mId; }));
    }

    ProbeObject attacker;
    // A fixture member: a test must push it onto the board's listeners to hear coins and takes it
    // off again before the test ends.
    BoardListener coins;
};

TEST_F(BossBaseTest, ABossIsLargeShockableUnmovedAndFightsTheLimbsAndShots)
{
    SampleBoss* boss = AddBoss(400, 300);
    EXPECT_EQ(boss->GetHitPoints(), 1600);
    EXPECT_EQ(boss->mMaxHitPoints, 1600);
    EXPECT_EQ(boss->mFlags, 0xc400081u);
    EXPECT_EQ(boss->mCollideFlags, 6u);
    EXPECT_EQ(boss->mDamageFlags, 6u);
    EXPECT_EQ(boss->GetZOrder(), 30) << "a large enemy keeps its depth on the board";
    EXPECT_FLOAT_EQ(boss->mHitFlashStrength, 0.4f);
    EXPECT_EQ(boss->mSmokeTrails, 5);
    EXPECT_EQ(boss->mPlayerContactDamage, 20);
    EXPECT_EQ(boss->GetCompendiumCategory(), 6);
    EXPECT_TRUE(boss->AlwaysDropsLoot());
    EXPECT_TRUE(boss->mRemoveWhenDone);
    EXPECT_FALSE(boss->mSlowMotionOnDeath);
    EXPECT_FALSE(boss->mOrbiting);
    EXPECT_FALSE(boss->mHard);
    ASSERT_NE(boss->mMegasplosion, nullptr);
    EXPECT_EQ(boss->mMegasplosion->GetAnim()->mListener, boss) << "the overlay's events reach the boss";

    // A boss ignores each of these calls: freezing, pushing, spinning and shaking all leave their
    // values at 0.
    boss->Freeze(2.0f);
    boss->Push(3, 4, false);
    boss->SetSpin(1.0f, false);
    boss->Shake(1, 2, 0.1f, 1.0f);
    EXPECT_EQ(boss->GetFreezeTime(), 0.0f);
    EXPECT_EQ(boss->mPushVelocity.x, 0.0f);
    EXPECT_EQ(boss->GetSpin(), 0.0f);
    EXPECT_EQ(boss->mShakeDuration, 0.0f);
}

TEST_F(BossBaseTest, AHardBossKeepsTheGameTypeItWasMadeIn)
{
    // The game type is read when the boss is made: one made under "hard" keeps mHard after the
    // type changes back, and one made under "normal" never gets it.
    world.app->mGameType = "hard";
    SampleBoss hard;
    world.app->mGameType = "normal";
    EXPECT_TRUE(hard.mHard);
    SampleBoss normal;
    EXPECT_FALSE(normal.mHard);
}

TEST_F(BossBaseTest, ALargeBossCarriesFiveOneOrTenGoldCoinsBySixtyTwentyAndTwenty)
{
    const struct {
        int roll;
        size_t coins;
    } cases[] = { { 59, 5 }, { 60, 1 }, { 79, 1 }, { 80, 10 } };
    // Each case fixes the roll with a found seed before AddObject, where the roll is made. Rolls
    // below 60 give five gold coins, 60 to 79 give one and 80 and up give ten; 59/60 and 79/80 sit
    // on the edges.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        auto* boss = new SampleBoss();
        SeedRandom(SeedRolling(c.roll));
        board.AddObject(boss, true);
        EXPECT_EQ(boss->mLootKinds, std::vector<int>(c.coins, kLootGold));
        // Each boss is removed and deleted before the next case, so the board holds only one at a
        // time.
        board.RemoveObject(boss);
        delete boss;
    }

    auto* small = new SampleBoss();
    // Without FLAG_LARGE the boss gets a single rolled loot entry and the depth 34 instead of the
    // large enemy's 30.
    small->ClearFlags(GameObject::FLAG_LARGE);
    board.AddObject(small, true);
    EXPECT_EQ(small->mLootKinds, std::vector<int>({ kLootRolled }));
    EXPECT_EQ(small->GetZOrder(), 34);
}

TEST_F(BossBaseTest, AKilledBossStaysOnTheBoardForItsDeathSequence)
{
    SampleBoss* boss = AddBoss(400, 300);
    // A hit of 50 against 10 hit points leaves −1, not −40. The boss dies once but is not marked
    // dead, so it stays on the board with no kill delay and stops colliding.
    boss->mHitPoints = 10;
    boss->TakeHit(Attacker(), 50, 0, 0);
    EXPECT_EQ(boss->deaths, 1);
    EXPECT_EQ(boss->GetHitPoints(), -1);
    EXPECT_FALSE(boss->IsDead());
    EXPECT_EQ(boss->GetKillDelay(), 0.0f);
    EXPECT_FALSE(boss->mCollidable);
}

TEST_F(BossBaseTest, TheDeathBlastClustersAtTheOverlayAndEndsTheFightWhileThePlayerLives)
{
    AddPlayer(100, 300);
    SampleBoss* boss = AddBoss(400, 300);
    // Each object tests one rule of the blast: a wave member holding gold, a plain test shot, a
    // second level member and a large enemy.
    TestEnemy* vehicle = AddEnemy(700, 300, GameObject::GAMEFLAG_WAVE_MEMBER);
    vehicle->mLootKinds = { kLootGold };
    auto* shot = new TestShot();
    board.AddObject(shot, true);
    TestEnemy* otherBoss = AddEnemy(700, 200, GameObject::GAMEFLAG_LEVEL_MEMBER);
    TestEnemy* large = AddEnemy(700, 100);
    large->AddFlags(GameObject::FLAG_LARGE);
    board.mListeners.push_back(&coins);
    // The loot count is read first because the blast pays out the boss's loot and empties the
    // list.
    const size_t loot = boss->mLootKinds.size();
    Megasplosion* overlay = StartOverlay(*boss);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetZOrder(), 37);
    EXPECT_TRUE(IsAt(overlay->GetPos(), 500, 350));

    // Sending the overlay's "explode" event to the boss by hand runs the blast without stepping
    // the world.
    boss->AnimEvent(overlay->GetAnim(), "explode");

    EXPECT_EQ(boss->blasts, 1);
    EXPECT_EQ(boss->mMegasplosion, nullptr) << "handed to the board";
    EXPECT_EQ(overlay->GetAnim()->mListener, nullptr);
    EXPECT_TRUE(Played(*boss, "SOUND_EXPLOSION_BIG1"));
    const std::vector<DaddyExplosion*> daddies = ParticlesOf<DaddyExplosion>(kExplosionLayer);
    const std::vector<BasicExplosion*> basic = ParticlesOf<BasicExplosion>(kExplosionLayer);
    ASSERT_EQ(daddies.size(), 5u);
    EXPECT_EQ(basic.size(), 5u);
    // Moved by the overlay's offset from the boss.
    for (BasicExplosion* explosion : basic)
        EXPECT_TRUE(IsAt(explosion->GetPos(), 500, 350));
    for (DaddyExplosion* explosion : daddies)
        EXPECT_TRUE(IsAt(explosion->GetPos(), 500, 350));
    // The first two daddy explosions get sound kind 1 and speed 1; the other three get sound kind
    // 0, half the speed and a stage timer between 0.05 and 0.25.
    for (size_t i = 0; i < daddies.size(); ++i) {
        SCOPED_TRACE(i);
        const bool delayed = i >= 2;
        EXPECT_EQ(daddies[i]->mSoundKind, delayed ? 0 : 1);
        EXPECT_FLOAT_EQ(daddies[i]->GetSpeed(), delayed ? 0.5f : 1.0f);
        if (delayed) {
            EXPECT_GE(daddies[i]->mStageTimer, 0.05f);
            EXPECT_LE(daddies[i]->mStageTimer, 0.25f);
        }
    }
    // The shake is 0.005 of the board's height of 768, which is 3.84.
    EXPECT_FLOAT_EQ(board.mShakeMagnitude, 0.005f * 768);
    EXPECT_FLOAT_EQ(board.mShakeTime, 1.5f);
    EXPECT_EQ(board.mScreenFlash, 1.0f);
    EXPECT_FLOAT_EQ(board.mScreenFlashStep, -0.01f);
    EXPECT_EQ(board.mSlowMotionTime, 0.0f);

    // The wave member is killed through Die yet drops no coins, while the level member, the large
    // enemy and the boss live on.
    EXPECT_EQ(vehicle->deaths, 1);
    EXPECT_TRUE(vehicle->IsDead());
    EXPECT_EQ(CoinsFrom(*vehicle), 0) << "ordinary enemies go without loot";
    EXPECT_TRUE(shot->IsDead());
    EXPECT_FALSE(otherBoss->IsDead());
    EXPECT_FALSE(large->IsDead());
    EXPECT_FALSE(boss->IsDead());
    EXPECT_TRUE(IsAt(board.mWinPoint, 400, 300));
    // All the boss's loot becomes coins from the boss, the list empties and the boss loses its
    // level member flag.
    EXPECT_EQ(CoinsFrom(*boss), static_cast<int>(loot));
    EXPECT_TRUE(boss->mLootKinds.empty());
    EXPECT_FALSE(boss->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
    board.RemoveListener(&coins);
}

TEST_F(BossBaseTest, WithThePlayerDeadTheBlastIsOnlyItsEffectsClusteredAtTheBossBeforeTheOverlay)
{
    // The player's object with 0 hit points counts as dead for the blast.
    AddPlayer(100, 300, 0);
    SampleBoss* boss = AddBoss(400, 300);
    TestEnemy* vehicle = AddEnemy(700, 300, GameObject::GAMEFLAG_WAVE_MEMBER);
    const std::vector<int> loot = boss->mLootKinds;
    const Vec2 winPoint = board.mWinPoint;
    // Slow motion only comes when asked for: with this flag set, the blast adds 3 s of it even
    // without a living player.
    boss->mSlowMotionOnDeath = true;
    boss->DeathBlast();

    EXPECT_EQ(ParticlesOf<DaddyExplosion>(kExplosionLayer).size(), 5u);
    const std::vector<BasicExplosion*> basic = ParticlesOf<BasicExplosion>(kExplosionLayer);
    ASSERT_EQ(basic.size(), 5u);
    EXPECT_TRUE(IsAt(basic[0]->GetPos(), 400, 300)) << "the overlay never started: at the boss";
    EXPECT_EQ(boss->mMegasplosion, nullptr) << "let go";
    EXPECT_EQ(board.mScreenFlash, 1.0f);
    EXPECT_FLOAT_EQ(board.mShakeTime, 1.5f);
    EXPECT_FLOAT_EQ(board.mSlowMotionTime, 3.0f) << "asked for";
    // With the player dead the blast keeps only its effects: no enemy is killed, no loot is paid,
    // and the win point and the level member flag stay as they were.
    EXPECT_FALSE(vehicle->IsDead());
    EXPECT_EQ(boss->mLootKinds, loot) << "not paid";
    EXPECT_TRUE(IsAt(board.mWinPoint, winPoint.x, winPoint.y));
    EXPECT_TRUE(boss->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
}

TEST_F(BossBaseTest, TheOverlaysExplodeEventRunsTheBlastAndTheOverlayLeavesAtItsEnd)
{
    AddPlayer(100, 300);
    SampleBoss* boss = AddBoss(400, 300);
    Megasplosion* overlay = StartOverlay(*boss);
    const int overlayId = overlay->mId;
    // 0.6 frames a step: the third frame comes with the fourth step.
    world.Update(3);
    EXPECT_EQ(boss->blasts, 0);
    world.Update();
    EXPECT_EQ(boss->blasts, 1);
    // The overlay's 10 frames run out about 16.7 steps after its start, well within the 24 steps
    // taken, and it then leaves the board while the living boss stays.
    world.Update(20);
    EXPECT_EQ(GameObject::FindLiveObject(overlayId), nullptr) << "gone when its anim ended";
    EXPECT_EQ(board.FindObject(boss), boss) << "a living boss stays";
}

TEST_F(BossBaseTest, AnExplodeEventOfTheBossesOwnAnimRunsTheBlastToo)
{
    AddPlayer(100, 300);
    // The boss's own anim has "explode" on its second frame; two steps reach 1.2 frames, past it.
    std::vector<AnimLib::AnimFrame> frames(4);
    frames[1].push_back(EventRecord("explode"));
    frames.back().push_back(EndRecord());
    world.AddAnim("test/boss", MakeBakedTemplate(std::move(frames)));
    SampleBoss* boss = AddBoss(400, 300);
    boss->SetAnimByName("test/boss");
    world.Update(2);
    EXPECT_EQ(boss->blasts, 1);
    EXPECT_FALSE(boss->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
}

TEST_F(BossBaseTest, TheEndOfItsOwnAnimEndsAKilledBossesLevelFight)
{
    SampleBoss* boss = AddBoss(400, 300);
    AnimLib::Anim* overlayAnim = boss->mMegasplosion->GetAnim();
    // AnimDone with the overlay's anim is ignored whether the boss is alive or killed; only the
    // end of its own anim counts.
    boss->AnimDone(overlayAnim);
    boss->mHitPoints = -1;
    boss->AnimDone(overlayAnim);
    EXPECT_TRUE(boss->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER))
        << "the overlay's end is not the boss's";

    world.AddAnim("test/boss", MakeBakedTemplate({ { EndRecord() } }));
    boss->SetAnimByName("test/boss");
    boss->mHitPoints = 5;
    boss->AnimDone(boss->GetAnim());
    EXPECT_TRUE(boss->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER)) << "alive";
    boss->mHitPoints = -1;
    // Once the boss is killed, the end of its own anim clears the level member flag and puts the
    // win point at the boss.
    boss->AnimDone(boss->GetAnim());
    EXPECT_FALSE(boss->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
    EXPECT_TRUE(IsAt(board.mWinPoint, 400, 300));
}

TEST_F(BossBaseTest, AnOverlayEndingWithoutExplodeLeavesNoPointerAndTheKilledBossGoes)
{
    // The overlay anim in the cache is replaced by one without "explode", so no blast ever runs.
    world.AddAnim(kOverlayAnim, MakeBakedTemplate(OverlayFrames(false)));
    AddPlayer(100, 300);
    std::vector<int> deleted;
    SampleBoss* boss = AddBoss(400, 300, &deleted);
    const int bossId = boss->mId;
    boss->mHitPoints = -1;
    StartOverlay(*boss);
    // Ten steps reach 6 of the 10 frames, so the overlay is still playing.
    world.Update(10);
    EXPECT_EQ(boss->blasts, 0);
    EXPECT_NE(boss->mMegasplosion, nullptr) << "still playing";
    // By 30 steps the overlay has passed its 10 frames and is gone; the killed boss is then
    // deleted and noted once in the list.
    world.Update(20);
    EXPECT_EQ(deleted, std::vector<int>({ bossId })) << "removed once its overlay was gone";
}

TEST_F(BossBaseTest, ABossRemovedWhileHoldingItsOverlayLetsItGo)
{
    // Off the board the boss deletes it (a second load the first one); on
    // it the board does.
    auto* loaded = new SampleBoss();
    // Loading twice replaces the first overlay, which is deleted rather than left behind; deleting
    // the boss off the board then deletes the second.
    loaded->Load();
    const int firstId = loaded->mMegasplosion->mId;
    loaded->Load();
    EXPECT_EQ(GameObject::FindLiveObject(firstId), nullptr);
    ASSERT_NE(loaded->mMegasplosion, nullptr);
    const int secondId = loaded->mMegasplosion->mId;
    delete loaded;
    EXPECT_EQ(GameObject::FindLiveObject(secondId), nullptr);

    SampleBoss* boss = AddBoss(400, 300);
    const int overlayId = StartOverlay(*boss)->mId;
    // On the board, marking the boss dead while its overlay runs makes the board remove the
    // overlay within three steps.
    boss->SetDead(true);
    world.Update(3);
    EXPECT_EQ(GameObject::FindLiveObject(overlayId), nullptr);
}

TEST_F(BossBaseTest, StartingTheOverlayTwiceRestartsItOnce)
{
    SampleBoss* boss = AddBoss(400, 300);
    Megasplosion* overlay = StartOverlay(*boss);
    // A second start restarts the same overlay at frame 0 without adding it to the board again.
    boss->StartMegasplosion();
    EXPECT_EQ(std::count(board.mObjects.begin(), board.mObjects.end(), overlay), 1);
    EXPECT_EQ(overlay->GetAnim()->GetFrame(), 0);

    // After the blast the boss holds no overlay, so a later start has nothing to restart.
    boss->DeathBlast();
    boss->StartMegasplosion();
    EXPECT_EQ(boss->mMegasplosion, nullptr) << "nothing to start once handed over";
}

TEST_F(BossBaseTest, TheOverlayDrawsAdditivelyAndLeavesNormalBlending)
{
    // A 4 × 4 image gives the overlay's anim exactly one image to draw.
    Image picture(world.device);
    const std::vector<uint32_t> pixels(16, 0xFFFFFFFF);
    picture.SetBits(pixels.data(), 4, 4, false);
    world.AddAnim(kOverlayAnim, MakeBakedTemplate({ { ImageRecord(&picture, 0, 0) } }));
    // Whichever mode was set before, the overlay draws its image in mode 1 and leaves the device
    // in mode 0.
    for (const int before : { 0, 1 }) {
        SCOPED_TRACE(before);
        Megasplosion overlay;
        overlay.Load();
        world.device->ClearLog();
        world.device->SetDrawMode(before);
        overlay.Draw(world.device);
        const std::vector<DeviceCall> draws = world.device->CallsOf("DrawImageMatrixAt");
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].drawMode, 1);
        EXPECT_EQ(world.device->GetDrawMode(), 0);
    }
}

TEST_F(BossBaseTest, RemovingStrayEnemiesTakesOnlyWaveMembersOffScreenForAWhile)
{
    SampleBoss* boss = AddBoss(400, 300);
    TestEnemy* stray = AddEnemy(-500, 300, GameObject::GAMEFLAG_WAVE_MEMBER);
    // Only a wave member that has been off screen for a while is taken: 0.5 s is enough, 0 s is
    // not, and an enemy outside the wave stays even after 2 s.
    stray->mOffScreenTime = 0.5f;
    TestEnemy* justLeft = AddEnemy(-500, 300, GameObject::GAMEFLAG_WAVE_MEMBER);
    justLeft->mOffScreenTime = 0;
    TestEnemy* notInWave = AddEnemy(-500, 300);
    notInWave->mOffScreenTime = 2.0f;
    boss->RemoveAllEnemies();
    // The stray is marked dead without Die being called, so it drops no loot.
    EXPECT_TRUE(stray->IsDead());
    EXPECT_EQ(stray->deaths, 0) << "no death, no loot";
    EXPECT_FALSE(justLeft->IsDead());
    EXPECT_FALSE(notInWave->IsDead());
    EXPECT_FALSE(boss->IsDead());
}

} // namespace
