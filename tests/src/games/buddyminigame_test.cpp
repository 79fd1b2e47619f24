// The buddy minigame mix-in: its hazard and pickup timers, its wave
// lengths, the buddy it makes, its shell patterns and the level end after
// the buddy's death.

#include "minigame_fixture.h"
#include "src/iteminfo.h"
#include "src/legs/eelbuddy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace TEST_FILE_SCOPE {

using AppLib::BaseGame;
using AppLib::GameObject;
using AppLib::ShellMine;

// Time one UpdateMiniGame takes off the wave timer in these tests, which is why the pickup-timer
// checks allow for one step past the re-arm.
constexpr float kStep = 0.01f;

// Each test gets a freshly installed mix-in game through the fixture's constructor, and every test
// drives it only through the game pointer.
class BuddyMiniGameTest : public MinigameTest {
protected:
    BuddyMiniGameTest() { game = InstallMiniGame(); }

    // One step of the mix-in alone, with the hazard timer held off.
    void StepPickupsOnly()
    {
        // 100 seconds is far beyond one step of kStep, so the hazard branch cannot fire and only
        // the pickup logic acts in this update.
        game->mHazardTimer = 100.0f;
        game->UpdateMiniGame();
    }

    // The items the application knows: a limb and the puffer.
    void AddItems()
    {
        AppLib::ItemInfo limb;
        limb.mName = "tentacle";
        limb.mType = AppLib::ItemInfo::TYPE_LIMB;
        AppLib::ItemInfo puffer;
        puffer.mName = "PufferBuddy";
        puffer.mType = AppLib::ItemInfo::TYPE_BUDDY;
        // The order matters: the limb is the first item, so a fallback to the first item makes no
        // buddy unless a test renames it.
        world.app->mItems = { limb, puffer };
    }

    TestMiniGame* game = nullptr;
};

TEST_F(BuddyMiniGameTest, IsBuiltWithItsFirstDelaysAndTheScreenEffectsOff)
{
    EXPECT_FALSE(game->mScreenEffectsEnabled);
    EXPECT_FLOAT_EQ(game->mHazardDelayMin, 0.05f);
    EXPECT_FLOAT_EQ(game->mHazardDelayMax, 0.25f);
    // Unlike later re-arms, which divide the bounds by 60, the first timers lie directly between
    // 0.05 and 0.25.
    EXPECT_GE(game->mHazardTimer, 0.05f);
    EXPECT_LE(game->mHazardTimer, 0.25f);
    EXPECT_GE(game->mPickupTimer, 0.05f);
    EXPECT_LE(game->mPickupTimer, 0.25f);
    EXPECT_TRUE(game->mPickupsEnabled);
    EXPECT_EQ(game->mFiveShellOddsPct, 100);
    EXPECT_EQ(game->BuddyMiniGame::mHeartUI, nullptr);
}

TEST_F(BuddyMiniGameTest, TheHazardDelayShrinksWithTheWave)
{
    // Only the re-armed bounds and the spawn count matter here; the count at the end still rises
    // with this flag off.
    game->spawnHazards = false;
    struct Row {
        int wave;
        float min;
        float max;
    };
    // The rows fit min = 10 - wave and max = 50 - 3 x wave, so wave 5 gives 5 and 35. A negative
    // wave gets wave 0's bounds.
    for (const Row& row : { Row { 0, 10, 50 }, Row { 5, 5, 35 }, Row { 10, 0, 20 }, Row { -3, 10, 50 } }) {
        SCOPED_TRACE(row.wave);
        world.Profile().SetWaveNum(row.wave);
        // A timer at 0 makes this update re-arm it from the new bounds.
        game->mHazardTimer = 0;
        game->UpdateMiniGame();
        EXPECT_FLOAT_EQ(game->mHazardDelayMin, row.min);
        EXPECT_FLOAT_EQ(game->mHazardDelayMax, row.max);
        // The re-armed timer is in seconds, the bounds divided by 60; wave 5 gives 5/60 to 35/60.
        EXPECT_GE(game->mHazardTimer, row.min / 60.0f);
        EXPECT_LE(game->mHazardTimer, row.max / 60.0f);
    }
    // From wave 17 on both bounds are at most 0: a spawn every step.
    world.Profile().SetWaveNum(17);
    game->mHazardTimer = 0;
    const int before = game->hazardSpawns;
    for (int step = 0; step < 5; ++step)
        game->UpdateMiniGame();
    EXPECT_EQ(game->hazardSpawns - before, 5);
}

TEST_F(BuddyMiniGameTest, BeforeTheFirstHazardAPickupReArmUsesTheFirstBounds)
{
    world.Profile().SetWaveNum(0);
    // -2 is the value a pickup wave takes after its pattern is spent (see the shell-pattern test),
    // so no pattern should come from this step.
    game->mPickupWave = -2;
    game->mPickupTimer = 0;
    StepPickupsOnly();
    EXPECT_GE(game->mPickupTimer, 0.05f / 60.0f);
    EXPECT_LE(game->mPickupTimer, 0.25f / 60.0f);
    EXPECT_TRUE(Queued<ShellMine>(*game).empty());
}

TEST_F(BuddyMiniGameTest, AWaveLastsByTheProfilesWaveNumber)
{
    // std::map visits the waves in key order (-1, 0, 1, 2, 5). Wave 1 lasts 17.5, later waves 33,
    // and wave 0 or below lasts 0.
    for (const auto& [wave, length] : std::map<int, float> { { 2, 33.0f }, { 5, 33.0f }, { 1, 17.5f }, { 0, 0.0f },
             { -1, 0.0f } }) {
        SCOPED_TRACE(wave);
        world.Profile().SetWaveNum(wave);
        // The qualified call runs the mix-in's own StartWave without virtual dispatch.
        game->BuddyMiniGame::StartWave();
        EXPECT_FLOAT_EQ(game->mWaveTimer, length);
        EXPECT_FLOAT_EQ(game->mWaveTimerStart, length);
    }
}

TEST_F(BuddyMiniGameTest, TheWaveTimerRunsOnlyWhileSpawning)
{
    game->mWaveTimer = 1.0f;
    game->spawnHazards = false;
    game->UpdateMiniGame();
    // While spawning, each update takes one kStep off the wave timer; once mStopSpawning is set it
    // stays put.
    EXPECT_FLOAT_EQ(game->mWaveTimer, 1.0f - kStep);
    game->mStopSpawning = true;
    game->UpdateMiniGame();
    EXPECT_FLOAT_EQ(game->mWaveTimer, 1.0f - kStep);
}

TEST_F(BuddyMiniGameTest, TheNewBuddyIsMadeSetUpAndPlacedAtTheEdgeItSwimsInFrom)
{
    // The UI goes into the base's member, while the checks below read the mix-in's same-named
    // member, which starts null.
    game->BaseGame::mHeartUI = game->CreateHeartUI();
    world.Profile().SetString("newbuddy", "EelBuddy");
    for (const float speedScale : { 1.0f, 0.0f }) {
        SCOPED_TRACE(speedScale);
        game->mSpeedScale = speedScale;
        const int oldPlayer = game->mPlayer->mId;
        game->CreatePlayer();
        auto* eel = dynamic_cast<AppLib::EelBuddy*>(game->mPlayer);
        ASSERT_NE(eel, nullptr);
        EXPECT_EQ(GameObject::FindLiveObject(oldPlayer), nullptr) << "the old player is deleted";
        // A positive speed scale puts the buddy left of the 1366-pixel board at -136.6, and a zero
        // scale puts it right of it at 1502.6.
        EXPECT_FLOAT_EQ(eel->GetPos().x, speedScale > 0 ? -0.1f * 1366 : 1.1f * 1366);
        EXPECT_FLOAT_EQ(eel->GetPos().y, 550.0f);
        // 60 of 100 hit points at 20 per heart is three of five hearts.
        EXPECT_EQ(eel->GetHitPoints(), 60);
        EXPECT_EQ(eel->mMaxHitPoints, 100);
        EXPECT_EQ(eel->mHitPointsPerHeart, 20);
        EXPECT_FALSE(eel->IsInvulnerable());
        EXPECT_TRUE(eel->mFlags & GameObject::FLAG_LIMB);
        EXPECT_TRUE(eel->mCollideFlags & GameObject::FLAG_ENEMY);
        EXPECT_TRUE(eel->mDamageFlags & GameObject::FLAG_ENEMY);
        EXPECT_FLOAT_EQ(eel->mTurnAnimSpeedScale, 3.0f);
        EXPECT_FLOAT_EQ(eel->mSleepSpeedScale, 1.0f);
        EXPECT_FALSE(eel->mShockOnScreenOnly) << "it shocks what is still above the screen";
        ASSERT_NE(eel->GetIconImage().Get(), nullptr);
        EXPECT_EQ(game->mProgressHeadImage.Get(), eel->GetIconImage().Get());
        EXPECT_EQ(game->BuddyMiniGame::mHeartUI->mBuddyIcon.Get(), eel->GetIconImage().Get());
        EXPECT_EQ(game->BuddyMiniGame::mHeartUI->mMaxHitPoints, 100);
        EXPECT_TRUE(std::find(game->mObjects.begin(), game->mObjects.end(), eel) != game->mObjects.end());
    }
}

TEST_F(BuddyMiniGameTest, WithoutAGoodNewBuddyAnUnlockedBuddyOrTheFirstItemIsMade)
{
    AddItems();
    struct Row {
        const char* what;
        const char* newBuddy;
        std::vector<std::string> unlocked;
    };
    const Row rows[] = {
        { "an unlocked buddy", "", { "tentacle", "PufferBuddy" } },
        { "the first item", "", {} },
        { "a vehicle named", "Sub", { "PufferBuddy" } },
        { "an unknown name", "NoSuchBuddy", { "PufferBuddy" } },
    };
    // With the first item renamed to a buddy, each fallback row, including the empty unlocked
    // list, must yield the puffer.
    world.app->mItems.front().mName = "PufferBuddy";
    world.app->mItems.front().mType = AppLib::ItemInfo::TYPE_BUDDY;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        world.Profile().SetString("newbuddy", row.newBuddy);
        world.Profile().SetList("unlockeditems", row.unlocked);
        const int oldPlayer = game->mPlayer->mId;
        game->CreatePlayer();
        EXPECT_NE(dynamic_cast<AppLib::PufferBuddy*>(game->mPlayer), nullptr);
        // A new id each time shows that a new player was made, not that the old one was kept.
        EXPECT_NE(game->mPlayer->mId, oldPlayer);
    }
}

TEST_F(BuddyMiniGameTest, ANameThatMakesNoPlayerLeavesTheBoardItsPlayer)
{
    // With no items, no unlocked list and a vehicle name, nothing can be made, so the old player
    // object must survive.
    world.app->mItems.clear();
    world.Profile().SetString("newbuddy", "Sub");
    world.Profile().SetList("unlockeditems", {});
    GameObject* player = game->mPlayer;
    game->CreatePlayer();
    EXPECT_EQ(game->mPlayer, player);
}

// The shell patterns, each kind found by its shape over a run of seeds.
TEST_F(BuddyMiniGameTest, ThePickupWaveBringsOneShellPatternOfEachKindsShape)
{
    world.Profile().SetWaveNum(2);
    // The fall speed is (1.5 + wave) x 0.6, here 3.5 x 0.6 = 2.1.
    const float fall = (1.5f + 2.0f) * 0.6f;
    // The pause depends on the pattern kind: 1 is a column, 2 rises to the right and 3 rises to
    // the left.
    const std::map<int, float> pauses = { { 1, 150.0f }, { 2, 100.0f }, { 3, 150.0f } };
    std::set<int> kinds;
    for (uint32_t seed = 1; seed < 60 && kinds.size() < 6; ++seed) {
        SeedRandom(seed);
        // Shells queued by the previous seed are removed and deleted so that Queued sees only this
        // step's pattern.
        for (ShellMine* shell : Queued<ShellMine>(*game)) {
            game->mPendingObjects.erase(
                std::remove(game->mPendingObjects.begin(), game->mPendingObjects.end(), shell),
                game->mPendingObjects.end());
            delete shell;
        }
        // Even seeds force the three-shell pattern and odd seeds force five.
        const bool three = seed % 2 == 0;
        game->mFiveShellOddsPct = three ? 0 : 100;
        game->mPickupWave = 2;
        game->mPickupTimer = 0;
        StepPickupsOnly();
        EXPECT_EQ(game->mPickupWave, -2);
        const std::vector<ShellMine*> shells = Queued<ShellMine>(*game);
        ASSERT_EQ(shells.size(), three ? 3u : 5u);
        const Vec2 first = shells.front()->GetPos();
        const Vec2 second = shells[1]->GetPos();
        const int kind = second.x == first.x ? 1 : second.x > first.x ? 2 : 3;
        // A kind of 2 with three shells is stored as 23, so the six keys cover three shapes at two
        // sizes.
        kinds.insert(kind * 10 + (three ? 3 : 5));
        const float rise = kind == 1 ? 100.0f : 71.0f;
        for (size_t i = 0; i < shells.size(); ++i) {
            // A three-shell pattern takes every second of the five places (0, 2, 4), so its third
            // shell of kind 2 sits at y -50 - 71 x 5 = -405 and 284 right of the first.
            const int place = three ? static_cast<int>(i) * 2 : static_cast<int>(i);
            const Vec2 at = shells[i]->GetPos();
            EXPECT_FLOAT_EQ(at.y, -50.0f - rise * static_cast<float>(place + 1));
            if (kind == 1) {
                EXPECT_FLOAT_EQ(at.x, first.x);
                EXPECT_FLOAT_EQ(at.x, std::trunc(at.x));
            } else {
                const float direction = kind == 2 ? 1.0f : -1.0f;
                EXPECT_FLOAT_EQ(at.x - first.x, direction * 71.0f * static_cast<float>(place));
            }
            EXPECT_FLOAT_EQ(shells[i]->GetSpeed(), fall);
            EXPECT_FLOAT_EQ(shells[i]->GetTargetSpeed(), fall);
            EXPECT_TRUE(shells[i]->HasGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER));
            ASSERT_EQ(shells[i]->mLootKinds.size(), 1u);
            EXPECT_GE(shells[i]->mLootKinds[0], 7);
            EXPECT_LE(shells[i]->mLootKinds[0], 9);
        }
        // The pause is halved by pickup wave 2 and then loses one step: kind 2 gives 100/2/60 -
        // 0.01, about 0.823.
        EXPECT_NEAR(game->mPickupTimer, -kStep + pauses.at(kind) / 2.0f / 60.0f, 1e-5f);
    }
    EXPECT_EQ(kinds.size(), 6u) << "every kind, of three and of five";
}

TEST_F(BuddyMiniGameTest, TheFiveShellOddsComeFromTheSublevel)
{
    LevelsManager::Sublevel* sublevel = game->GetSublevel();
    ASSERT_NE(sublevel, nullptr);
    game->InitMiniGame();
    // With the attribute absent, the odds default to 100; the pickup wave is drawn from 1 to 3.
    EXPECT_EQ(game->mFiveShellOddsPct, 100) << "missing: always five";
    EXPECT_GE(game->mPickupWave, 1);
    EXPECT_LT(game->mPickupWave, 4);
    sublevel->mAttributes["fiveshelloddspct"] = "0";
    game->InitMiniGame();
    EXPECT_EQ(game->mFiveShellOddsPct, 0);
}

// A pickup wave of 0 (a sublevel starting at wave 0) pauses as wave 1.
TEST_F(BuddyMiniGameTest, AShellPatternInWaveZeroStillPauses)
{
    world.Profile().SetWaveNum(0);
    game->mPickupWave = 0;
    game->mPickupTimer = 0;
    StepPickupsOnly();
    EXPECT_FALSE(Queued<ShellMine>(*game).empty());
    // The smallest pause, 100 at wave 1, less one step, is the lower bound; it must also be
    // finite.
    EXPECT_GE(game->mPickupTimer, 100.0f / 60.0f - kStep - 1e-5f);
    EXPECT_TRUE(std::isfinite(game->mPickupTimer));
}

TEST_F(BuddyMiniGameTest, TheBuddysDeathStopsSpawningAndWinsOnceTheMembersAreGone)
{
    game->mPlayer->SetHitPoints(-1);
    game->mActiveWaveMemberCount = 2;
    game->mDeathCountdown = 3.0f;
    // After one update following death, spawning stops and the countdown is zeroed, but play goes
    // on while two wave members remain.
    game->UpdateMiniGame();
    EXPECT_TRUE(game->mStopSpawning);
    EXPECT_FLOAT_EQ(game->mDeathCountdown, 0.0f);
    EXPECT_EQ(game->GetGameState(), BaseGame::STATE_PLAYING);
    const int spawns = game->hazardSpawns;
    game->mActiveWaveMemberCount = 0;
    game->mActiveLevelMemberCount = 1;
    // The level members must be gone too; one left still keeps the state at playing.
    game->UpdateMiniGame();
    EXPECT_EQ(game->GetGameState(), BaseGame::STATE_PLAYING);
    game->mActiveLevelMemberCount = 0;
    game->UpdateMiniGame();
    EXPECT_EQ(game->GetGameState(), BaseGame::STATE_FINISHED);
    // No hazard has spawned since the death.
    EXPECT_EQ(game->hazardSpawns, spawns);
}

} // namespace
