// The loot of the playing field: what a destroyed object's loot list drops
// and how often, the sounds of a drop, where pickups appear, and the
// making of one pickup with its booking, its target and its listeners.

#include "src/coin.h"
#include "src/krelhead.h"
#include "src/legs/heartui.h"
#include "src/livesui.h"
#include "src/moneybag.h"
#include "src/playerprofile.h"
#include "src/shellbank.h"
#include "support/board_fixture.h"
#include "support/fake_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Coin;
using AppLib::CoinKind;

// An enemy's loot carrier: a plain object of a difficulty and a loot list,
// which may drop its loot whatever the wave.
class LootObject : public ProbeObject {
public:
    // Lets each test choose whether the object drops its loot outside a wave; it is off by
    // default.
    bool AlwaysDropsLoot() override { return alwaysDrops; }
    bool alwaysDrops = false;
};

// A board world that plays sounds: the world notes them by name.
class LootWorld : public BoardWorld {
public:
    // Installs the fake sound manager and loads five sounds under the ids 1 to 5, remembering each
    // id's name so that SoundNames can turn the calls back into names.
    LootWorld()
    {
        fakes.system.soundManager = &sound;
        int id = 1;
        for (const char* name :
            { "SOUND_POINTS", "SOUND_HAPPY", "SOUND_EXTRALIFE", "sounds/shell", "sounds/blueshell" }) {
            resources->AddLoadedSound(name, id);
            names[id++] = name;
        }
    }
    // The board is deleted while the fake sound manager is still installed, and only then is the
    // manager detached.
    ~LootWorld()
    {
        DeleteBoard();
        fakes.system.soundManager = nullptr;
    }

    // The names of the sounds played, oldest first.
    std::vector<std::string> SoundNames() const
    {
        // names.at throws for an id that was not loaded here, so an unexpected sound fails the
        // test instead of reading as an empty name.
        std::vector<std::string> played;
        for (const SoundCall& call : Sounds())
            played.push_back(names.at(call.id));
        return played;
    }

    FakeSoundManager sound;
    // Maps each sound id to the name it was loaded under.
    std::map<int, std::string> names;
};

class LootTest : public ::testing::Test {
protected:
    // The pickups queued on the pickup layer, oldest first.
    std::vector<Coin*> Pickups()
    {
        std::vector<Coin*> coins;
        for (AppLib::Particle* particle : board.mPickupLayer.mPending) {
            if (Coin* coin = particle->AsCoin())
                coins.push_back(coin);
        }
        return coins;
    }
    // The kinds of the pickups queued, oldest first.
    std::vector<int> PickupKinds()
    {
        std::vector<int> kinds;
        for (Coin* coin : Pickups())
            kinds.push_back(coin->mKind);
        return kinds;
    }
    void ClearPickups() { board.mPickupLayer.Clear(); }

    // The world is declared first, so it exists before board and profile are bound to its members.
    LootWorld world;
    TestBoard& board = *world.board;
    PlayerProfile& profile = world.Profile();
    LootObject object;
};

// Each loot code maps to one pickup kind, and codes 4 and 12 drop nothing. Either way DropLoot
// empties the list, so a second call on the same object finds nothing to drop.
TEST_F(LootTest, EachLootCodeDropsItsPickupAndTheListEmpties)
{
    const struct {
        int code;
        int kind;
    } cases[] = {
        { 2, AppLib::COIN_GOLD },
        { 3, AppLib::COIN_SILVER },
        { 4, -1 },
        { 5, AppLib::COIN_HALF_HEART },
        { 6, AppLib::COIN_DIAMOND },
        { 7, AppLib::COIN_SILVER_SHELL },
        { 8, AppLib::COIN_GOLD_SHELL },
        { 9, AppLib::COIN_BLUE_SHELL },
        { 10, AppLib::COIN_FULL_HEART },
        { 11, AppLib::COIN_EXTRA_LIFE },
        { 12, -1 },
    };
    for (const auto& c : cases) {
        object.mLootKinds = { c.code };
        board.DropLoot(&object);
        // A negative kind in the table stands for no pickup, so the expectation is an empty list.
        EXPECT_EQ(PickupKinds(), c.kind < 0 ? std::vector<int> {} : std::vector<int> { c.kind }) << c.code;
        EXPECT_TRUE(object.mLootKinds.empty()) << c.code;
        board.DropLoot(&object);
        EXPECT_EQ(Pickups().size(), c.kind < 0 ? 0u : 1u) << "a second call drops nothing";
        ClearPickups();
    }
}

// When no wave is active the object keeps its loot unless it always drops. Then both entries drop
// in list order: gold for 2, then silver for 3.
TEST_F(LootTest, OutsideAWaveOnlyObjectsThatAlwaysDropDrop)
{
    board.waveActive = [] { return false; };
    object.mLootKinds = { 2, 3 };
    board.DropLoot(&object);
    EXPECT_TRUE(Pickups().empty());
    EXPECT_EQ(object.mLootKinds, (std::vector<int> { 2, 3 })) << "the list is kept";

    object.alwaysDrops = true;
    board.DropLoot(&object);
    EXPECT_EQ(PickupKinds(), (std::vector<int> { AppLib::COIN_GOLD, AppLib::COIN_SILVER }));
    EXPECT_TRUE(object.mLootKinds.empty());
}

// Code 1 rolls for its pickup, and a coin chance multiplier of 1e6 makes every roll drop. The
// kinds are tried in order. A blue shell needs shell loot, blue odds and at least 50 shells
// spawned so far; 49 falls through. A gold shell comes next. With shell loot off or no shell odds,
// a difficulty of 400 yields a gold coin.
TEST_F(LootTest, ARollTakesTheFirstKindThatWins)
{
    const struct {
        const char* name;
        bool shells;
        int totalShells;
        float blue;
        float gold;
        int difficulty;
        int kind;
    } cases[] = {
        { "blue shell", true, 50, 1e6f, 1e6f, 80, AppLib::COIN_BLUE_SHELL },
        { "too few shells for blue", true, 49, 1e6f, 1e6f, 80, AppLib::COIN_GOLD_SHELL },
        { "gold shell", true, 50, 0.0f, 1e6f, 80, AppLib::COIN_GOLD_SHELL },
        { "shells off: gold coin", false, 50, 1e6f, 1e6f, 400, AppLib::COIN_GOLD },
        { "no shell odds: gold coin", true, 50, 0.0f, 0.0f, 400, AppLib::COIN_GOLD },
    };
    board.mCoinChanceMult = 1e6f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board.SetShellLoot(c.shells);
        board.blueShellChanceMult = c.blue;
        board.goldShellChanceMult = c.gold;
        object.mDifficulty = c.difficulty;
        for (int i = 0; i < 20; ++i) {
            // Every shell spawned counts towards the total.
            profile.SetInt("totalshells", c.totalShells);
            object.mLootKinds = { 1 };
            board.DropLoot(&object);
        }
        // All 20 rolls of a row give the same kind, which shows that the odds in each row leave
        // only one outcome.
        EXPECT_EQ(PickupKinds(), std::vector<int>(20, c.kind));
        ClearPickups();
    }
}

// Every roll drops here and there are no blue or gold shell odds. At difficulty 1, 2000 rolls give
// about 5 gold coins (1 in 400, at most 15 allowed). With shell loot, about 100 are silver shells
// (1 in 20) and about 1900 silver coins; without it there are no shells and at least 1985 silver
// coins.
TEST_F(LootTest, WithoutShellOddsARollIsMostlySilverAndOneInTwentyASilverShell)
{
    board.mCoinChanceMult = 1e6f;
    board.blueShellChanceMult = 0.0f;
    board.goldShellChanceMult = 0.0f;
    object.mDifficulty = 1;
    std::map<int, int> counts;
    for (const bool shells : { false, true }) {
        board.SetShellLoot(shells);
        counts.clear();
        for (int i = 0; i < 2000; ++i) {
            object.mLootKinds = { 1 };
            board.DropLoot(&object);
        }
        for (const int kind : PickupKinds())
            ++counts[kind];
        ClearPickups();
        // A gold coin comes in 1 of 400 at this difficulty.
        EXPECT_LE(counts[AppLib::COIN_GOLD], 15) << shells;
        if (shells) {
            EXPECT_NEAR(counts[AppLib::COIN_SILVER_SHELL], 100, 30);
            EXPECT_NEAR(counts[AppLib::COIN_SILVER], 1900, 35);
        } else {
            EXPECT_EQ(counts[AppLib::COIN_SILVER_SHELL], 0);
            EXPECT_GE(counts[AppLib::COIN_SILVER], 1985);
        }
    }
}

// At its default chance, a roll at difficulty 1 drops once in 80, so 80000 rolls give about 1000
// pickups, within 100.
TEST_F(LootTest, AtDifficultyOneARollDropsOnceInEighty)
{
    object.mDifficulty = 1;
    for (int i = 0; i < 80000; ++i) {
        object.mLootKinds = { 1 };
        board.DropLoot(&object);
    }
    EXPECT_NEAR(static_cast<int>(Pickups().size()), 1000, 100);
}

// At difficulty 0 a roll drops nothing, except that it drops half the time on wave 2 with money
// below 50, a head as the player and exactly two limbs: about 500 of 1000 rolls, within 60. Each
// other row changes one of these conditions and gets no drops.
TEST_F(LootTest, ThePoorSecondWaveWithTwoLimbsIsRescuedOneTimeInTwo)
{
    const struct {
        const char* name;
        int wave;
        int money;
        int limbs;
        bool head;
        bool rescued;
    } cases[] = {
        { "rescued", 2, 49, 2, true, true },
        { "money 50", 2, 50, 2, true, false },
        { "three limbs", 2, 49, 3, true, false },
        { "wave 3", 3, 49, 2, true, false },
        { "no head", 2, 49, 2, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LootWorld fresh;
        TestBoard& rescueBoard = *fresh.board;
        fresh.Profile().SetWaveNum(c.wave);
        fresh.Profile().SetMoney(c.money);
        auto* head = new AppLib::Krelhead();
        // The limb list is filled with null entries only to give it the row's length.
        head->mLimbs.assign(static_cast<size_t>(c.limbs), nullptr);
        // Another player object (no head) has no limb ring.
        AppLib::GameObject* player = head;
        if (!c.head)
            player = new TestPlayer();
        rescueBoard.mPlayer = player;
        LootObject carrier;
        carrier.mDifficulty = 0;
        int drops = 0;
        for (int i = 0; i < 1000; ++i) {
            carrier.mLootKinds = { 1 };
            rescueBoard.DropLoot(&carrier);
            // Pending pickups are counted and cleared after each roll, so every roll adds at most
            // its own drop.
            drops += static_cast<int>(rescueBoard.mPickupLayer.mPending.size());
            rescueBoard.mPickupLayer.Clear();
        }
        if (c.rescued)
            EXPECT_NEAR(drops, 500, 60);
        else
            EXPECT_EQ(drops, 0);
        // The head is deleted here only when it was not handed to the board as the player; its
        // limb list is emptied first.
        head->mLimbs.clear();
        if (!c.head)
            delete head;
    }
}

// Only the first loot entry's kind picks the sounds. A 4 first silences the drop even though a 2
// follows. Hearts add SOUND_HAPPY to SOUND_POINTS, shells play their own sound, and an extra life
// plays SOUND_EXTRALIFE before SOUND_POINTS. Every sound is centered, at full volume and without
// looping.
TEST_F(LootTest, OnlyTheFirstEntrysPickupSounds)
{
    const struct {
        std::vector<int> loot;
        std::vector<std::string> sounds;
    } cases[] = {
        { { 4, 2 }, {} },
        { { 2, 3 }, { "SOUND_POINTS" } },
        { { 5 }, { "SOUND_POINTS", "SOUND_HAPPY" } },
        { { 10, 5 }, { "SOUND_POINTS", "SOUND_HAPPY" } },
        { { 7 }, { "sounds/shell" } },
        { { 9 }, { "sounds/blueshell" } },
        { { 11 }, { "SOUND_EXTRALIFE", "SOUND_POINTS" } },
    };
    for (const auto& c : cases) {
        LootWorld fresh;
        LootObject carrier;
        carrier.mLootKinds = c.loot;
        fresh.board->DropLoot(&carrier);
        EXPECT_EQ(fresh.SoundNames(), c.sounds) << c.loot[0];
        for (const SoundCall& call : fresh.Sounds()) {
            EXPECT_EQ(call.pan, 0.0f);
            EXPECT_EQ(call.volume, 1.0f);
            EXPECT_FALSE(call.loop);
            EXPECT_TRUE(call.autoRelease);
            EXPECT_FALSE(call.force);
        }
        if (!fresh.Sounds().empty()) {
            // For an extra life the pickup's sound is the second one, after SOUND_EXTRALIFE; its
            // pitch stays within 3 either way.
            const SoundCall& first = fresh.Sounds()[c.loot[0] == 11 ? 1 : 0];
            EXPECT_GE(first.pitch, -3.0f);
            EXPECT_LE(first.pitch, 3.0f);
        }
    }
}

// A blue shell sets the shell bank opening and adds nothing to infiniteLivesLoot. A gold coin and
// a diamond add 1100, the same 100 and 1000 they add to the escrow in SpawnCoin's table.
TEST_F(LootTest, AShellDropOpensTheBankAndOtherDropsCountTowardsEndlessLives)
{
    object.mLootKinds = { 9 };
    board.DropLoot(&object);
    EXPECT_EQ(board.mShellBank->mState, ShellBank::STATE_OPENING);
    EXPECT_EQ(profile.GetInt("infiniteLivesLoot", 0), 0);

    object.mLootKinds = { 2, 6 };
    board.DropLoot(&object);
    EXPECT_EQ(profile.GetInt("infiniteLivesLoot", 0), 1100);
}

// Pickups are placed in screen coordinates. With the camera at 1200, an object at x 1500 appears
// at 1500 - 1200 + 512 = 812, and a y of 900 is held at 768, the board's bottom.
TEST_F(LootTest, PickupsAppearWhereTheObjectWasOnTheScreen)
{
    object.SetPosXY(1500, 300);
    board.mCameraPos.x = 1200;
    object.mLootKinds = { 2 };
    board.DropLoot(&object);
    object.SetPosXY(1500, 900);
    object.mLootKinds = { 2 };
    board.DropLoot(&object);
    const std::vector<Coin*> coins = Pickups();
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0]->GetPos().x, 812.0f);
    EXPECT_EQ(coins[0]->GetPos().y, 300.0f);
    EXPECT_EQ(coins[1]->GetPos().y, 768.0f) << "held on the board";

    // A larger object spreads them over half its radius.
    ClearPickups();
    // With radius 40 the coins spread within 20 either side of 812, from 792 to 832, and 50 of
    // them must cover more than 20 of that width.
    object.SetRadius(40);
    for (int i = 0; i < 50; ++i) {
        object.mLootKinds = { 3 };
        board.DropLoot(&object);
    }
    float left = 812.0f;
    float right = 812.0f;
    for (Coin* coin : Pickups()) {
        left = std::min(left, coin->GetPos().x);
        right = std::max(right, coin->GetPos().x);
        EXPECT_EQ(coin->GetPos().y, 768.0f);
    }
    EXPECT_GE(left, 792.0f);
    EXPECT_LE(right, 832.0f);
    EXPECT_GT(right - left, 20.0f) << "spread out";
}

// Underwater, a spawned coin is flagged proof against ground crush and ends its launch at the y
// where it was spawned, 250.
TEST_F(LootTest, UnderWaterAPickupRestsWhereItWasSpawned)
{
    board.underwater = true;
    Coin* coin = board.SpawnCoin(AppLib::COIN_GOLD, nullptr, false, 400, 250);
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->mFlags & AppLib::GameObject::FLAG_GROUND_CRUSH_PROOF);
    while (coin->mState == Coin::STATE_LAUNCH)
        coin->Update();
    EXPECT_EQ(coin->GetPos().y, 250.0f);
}

// SpawnCoin books each pickup at once. Money kinds add 25, 100 or 1000 to the escrow. Shells add
// 1, 5 or 500 to both the escrow shells and totalshells. Hearts heal 20 or 10 up to the 60
// maximum, so 55 plus 20 gives 60. Each coin is aimed at its counter: the money bag, the shell
// bank, a heart of the row, or 300 to the right of the lives display for an extra life.
TEST_F(LootTest, SpawnCoinBooksThePickupAndPointsItAtItsCounter)
{
    board.mMoneyBag->SetPosXY(100, 700);
    board.mShellBank->SetPosXY(900, 30);
    board.mLivesUI->SetPosXY(35, 83);
    board.mHeartUI = new AppLib::HeartUI(&board);
    profile.SetInt("heartcount", 3);
    profile.SetInt("maxhearts", 3);
    // The row places its hearts when it first lays them out.
    board.mHeartUI->Update();
    auto* player = new TestPlayer();
    player->mMaxHitPoints = 60;
    board.mPlayer = player;
    const struct {
        CoinKind kind;
        int hitPoints;
        int escrowMoney;
        int escrowShells;
        int hitPointsAfter;
        Vec2 target;
    } cases[] = {
        { AppLib::COIN_SILVER, 30, 25, 0, 30, { 100, 700 } },
        { AppLib::COIN_GOLD, 30, 100, 0, 30, { 100, 700 } },
        { AppLib::COIN_DIAMOND, 30, 1000, 0, 30, { 100, 700 } },
        // One full heart of three: the pickup flies to the third.
        { AppLib::COIN_FULL_HEART, 30, 0, 0, 50, { 140, 50 } },
        { AppLib::COIN_HALF_HEART, 30, 0, 0, 40, { 140, 50 } },
        { AppLib::COIN_FULL_HEART, 55, 0, 0, 60, { 140, 50 } },
        { AppLib::COIN_HALF_HEART, 10, 0, 0, 20, { 95, 50 } },
        { AppLib::COIN_SILVER_SHELL, 30, 0, 1, 30, { 900, 30 } },
        { AppLib::COIN_GOLD_SHELL, 30, 0, 5, 30, { 900, 30 } },
        { AppLib::COIN_BLUE_SHELL, 30, 0, 500, 30, { 900, 30 } },
        { AppLib::COIN_EXTRA_LIFE, 30, 0, 0, 30, { 335, 83 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        profile.SetEscrowMoney(0);
        profile.SetEscrowShells(0);
        // Reset so that each shell row's total rises from 10 by exactly its own shells.
        profile.SetInt("totalshells", 10);
        player->SetHitPoints(c.hitPoints);
        Coin* coin = board.SpawnCoin(c.kind, nullptr, false, 200, 100);
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->mKind, c.kind);
        EXPECT_EQ(board.mPickupLayer.mPending.back(), coin);
        EXPECT_EQ(coin->mBoard, &board);
        EXPECT_EQ(profile.GetEscrowMoney(), c.escrowMoney);
        EXPECT_EQ(profile.GetEscrowShells(), c.escrowShells);
        EXPECT_EQ(profile.GetInt("totalshells", 0), 10 + c.escrowShells);
        EXPECT_EQ(player->GetHitPoints(), c.hitPointsAfter);
        EXPECT_EQ(coin->mTarget.x, c.target.x);
        EXPECT_EQ(coin->mTarget.y, c.target.y);
    }
    // Of all these spawns, only the extra life plays a sound.
    EXPECT_EQ(world.SoundNames(), std::vector<std::string> { "SOUND_EXTRALIFE" });
    ClearPickups();
}

// With no player and no heart row, a heart pickup aims at (0, 0).
TEST_F(LootTest, HeartsWithoutAHeadOrAMeterChangeNothingAndFlyToTheCorner)
{
    Coin* coin = board.SpawnCoin(AppLib::COIN_FULL_HEART, nullptr, false, 200, 100);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->mTarget.x, 0.0f);
    EXPECT_EQ(coin->mTarget.y, 0.0f);
}

// The listener records the gold from DropLoot with the object's id, and the DNA award kind with
// -1. SpawnCoin with the DNA kind and true returns no pickup, and the silver spawned directly does
// not reach the listener's record.
TEST_F(LootTest, ListenersHearOfEveryPickupAndOfTheAwardKind)
{
    BoardListener listener;
    board.mListeners.push_back(&listener);
    object.mLootKinds = { 2 };
    board.DropLoot(&object);
    EXPECT_EQ(board.SpawnCoin(AppLib::COIN_DNA, nullptr, true, 0, 0), nullptr);
    EXPECT_NE(board.SpawnCoin(AppLib::COIN_SILVER, &object, false, 0, 0), nullptr);
    EXPECT_EQ(listener.coins,
        (std::vector<std::pair<int, int>> { { object.mId, AppLib::COIN_GOLD }, { -1, AppLib::COIN_DNA } }));
    EXPECT_EQ(Pickups().size(), 2u) << "the award kind makes no pickup";
    // The board holds the listener's address, so the listener is removed before it goes out of
    // scope.
    board.RemoveListener(&listener);
}

// AddPlayerShot sets z order 33 and only queues the shot, so the board cannot find it until the
// next UpdateObjects moves it in.
TEST_F(LootTest, APlayerShotJoinsAfterTheNextObjectPassInThePlayersLayer)
{
    auto* shot = new ProbeObject();
    board.AddPlayerShot(shot);
    EXPECT_EQ(shot->mZOrder, 33);
    EXPECT_EQ(board.FindObject(shot), nullptr);
    EXPECT_EQ(board.mPendingObjects.back(), shot);
    board.UpdateObjects();
    EXPECT_EQ(board.FindObject(shot), shot);
}

} // namespace
