// The pickups' journey: the kinds with their looks and values, the launch,
// rest and flight to the counter, the collection, the sparkles, and coins
// without a board.

#include "appframework/animlib/anim.h"
#include "src/coin.h"
#include "src/legs/heartui.h"
#include "src/livesui.h"
#include "src/moneybag.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "src/shellbank.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Coin;
using AppLib::CoinKind;

// The sparkle picture's path; CoinContent serves it as a blank 8 by 8 PNG.
constexpr const char* kSparkle = "images/vehicles/particle_sparkle";

// Sets the board parameter, adding it when missing.
void SetGameParm(ParmStore& parms, const std::string& name, int value)
{
    int stored = value;
    // Reading with a default adds the parameter when it is absent, so FindParm then finds it and
    // the value is written even if one was already stored.
    parms.GetIntParm("Game", name, &stored);
    parms.FindParm("Game", name)->mIntValue = value;
}

std::map<std::string, std::string> CoinContent()
{
    std::map<std::string, std::string> content = BoardWorld::BoardContent();
    content[std::string(kSparkle) + ".png"] = BlankPng(8, 8);
    return content;
}

// A board world with the sparkle picture; the ground line is at 590.
class CoinTest : public ::testing::Test {
protected:
    // A coin of the board, in flight at the point towards the target.
    Coin* FlyingCoin(CoinKind kind, Vec2 at, Vec2 target)
    {
        // The coin is not joined to the board and is owned by coins. Setting STATE_FLIGHT skips
        // the launch and the rest.
        auto* coin = new Coin(&board, kind);
        coin->SetPosXY(at.x, at.y);
        coin->mTarget = target;
        coin->mState = Coin::STATE_FLIGHT;
        coins.emplace_back(coin);
        return coin;
    }
    float Distance(Coin& coin)
    {
        return std::hypot(coin.mTarget.x - coin.GetPos().x, coin.mTarget.y - coin.GetPos().y);
    }

    // world is declared first, so board and profile bind to a world already built.
    BoardWorld world { CoinContent() };
    TestBoard& board = *world.board;
    PlayerProfile& profile = world.Profile();
    std::vector<std::unique_ptr<Coin>> coins;
};

TEST_F(CoinTest, EachKindHasItsValueAndLook)
{
    // Gold takes the parameter's 7, while every other kind keeps its default. Only shells start
    // with a shimmer timer of 1.
    SetGameParm(world.Parms(), "Coin - GOLD", 7);
    const struct {
        CoinKind kind;
        int value;
        float shimmer;
    } cases[] = {
        { AppLib::COIN_SILVER, 25, 0.0f },
        { AppLib::COIN_GOLD, 7, 0.0f },
        { AppLib::COIN_DIAMOND, 1000, 0.0f },
        { AppLib::COIN_FULL_HEART, 20, 0.0f },
        { AppLib::COIN_HALF_HEART, 10, 0.0f },
        { AppLib::COIN_SILVER_SHELL, 1, 1.0f },
        { AppLib::COIN_GOLD_SHELL, 5, 1.0f },
        { AppLib::COIN_BLUE_SHELL, 500, 1.0f },
        { AppLib::COIN_EXTRA_LIFE, 0, 0.0f },
        { AppLib::COIN_DNA, 0, 0.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Coin coin(&board, c.kind);
        EXPECT_EQ(coin.mValue, c.value);
        EXPECT_EQ(coin.mShimmerTimer, c.shimmer);
        EXPECT_EQ(coin.mClassName, "coin");
        EXPECT_EQ(coin.mZOrder, 39);
        EXPECT_FALSE(coin.mCollidable);
        EXPECT_FLOAT_EQ(coin.mSpeed, 0.1f);
        // This world has no coin anims, so the radius stays 0.
        EXPECT_EQ(coin.GetRadius(), 0.0f) << "no animation";
        EXPECT_EQ(coin.AsCoin(), &coin);
        EXPECT_EQ(coin.mState, Coin::STATE_LAUNCH);
        // The launch velocity is random, with x from -3 to 3 and y from -11 to -7; a negative y
        // moves the coin up the screen.
        EXPECT_GE(coin.mVelocity.x, -3.0f);
        EXPECT_LE(coin.mVelocity.x, 3.0f);
        EXPECT_GE(coin.mVelocity.y, -11.0f);
        EXPECT_LE(coin.mVelocity.y, -7.0f);
    }
    int silver = 0;
    // Making the silver coin stored its default of 25.
    EXPECT_TRUE(world.Parms().GetIntParm("Game", "Coin - SILVER", &silver)) << "the default is stored";
    EXPECT_EQ(silver, 25);
}

TEST_F(CoinTest, CoinsStartOutOfStepAndHeartsShowTheirHalf)
{
    // Sixteen-frame anims for gold, heart and diamond, where both labels span every frame.
    std::map<std::string, AnimLib::AnimLabelRange> labels = { { "idle", { 0, 16 } }, { "spin", { 0, 16 } } };
    for (const char* name : { "images/ui/goldcoin.m5k", "images/ui/heart.m5k", "images/ui/diamond.m5k" })
        world.AddAnim(name, MakeBakedTemplate(NumberedFrames(16), labels));
    std::vector<int> frames;
    std::vector<float> speeds;
    // Eight gold coins give at least three different start frames and speeds spread by more than
    // 0.01 within 0.9 to 1.1.
    for (int i = 0; i < 8; ++i) {
        Coin coin(&board, AppLib::COIN_GOLD);
        ASSERT_NE(coin.GetAnim(), nullptr);
        frames.push_back(coin.GetAnim()->GetFrame());
        speeds.push_back(coin.GetAnim()->mSpeed);
        EXPECT_GE(coin.GetAnim()->mSpeed, 0.9f);
        EXPECT_LE(coin.GetAnim()->mSpeed, 1.1f);
    }
    std::sort(frames.begin(), frames.end());
    EXPECT_GT(std::unique(frames.begin(), frames.end()) - frames.begin(), 2);
    std::sort(speeds.begin(), speeds.end());
    EXPECT_GT(speeds.back() - speeds.front(), 0.01f);

    // A heart plays "spin" and hides the part name of the other half; the diamond plays "idle".
    for (const CoinKind kind : { AppLib::COIN_FULL_HEART, AppLib::COIN_HALF_HEART }) {
        Coin heart(&board, kind);
        ASSERT_NE(heart.GetAnim(), nullptr);
        EXPECT_EQ(heart.GetAnim()->GetCurrentLabel(), "spin");
        const std::vector<std::string> hidden = heart.GetAnim()->mHiddenNames;
        const char* shown = kind == AppLib::COIN_FULL_HEART ? "full" : "half";
        const char* other = kind == AppLib::COIN_FULL_HEART ? "half" : "full";
        EXPECT_NE(std::find(hidden.begin(), hidden.end(), other), hidden.end()) << shown;
        EXPECT_EQ(std::find(hidden.begin(), hidden.end(), shown), hidden.end()) << shown;
    }
    Coin diamond(&board, AppLib::COIN_DIAMOND);
    EXPECT_EQ(diamond.GetAnim()->GetCurrentLabel(), "idle");
}

TEST_F(CoinTest, ACoinRisesFallsRestsOnItsLandingLineThenFlies)
{
    Coin* coin = board.SpawnCoin(AppLib::COIN_GOLD, nullptr, false, 300, 390);
    ASSERT_NE(coin, nullptr);
    // The landing line lies within 5 pixels of the ground line at 590.
    EXPECT_GE(coin->mLandingY, 585.0f);
    EXPECT_LE(coin->mLandingY, 595.0f);
    float highest = coin->GetPos().y;
    int updates = 0;
    // The cap of 1000 updates ends the loop if the coin never leaves the launch.
    while (coin->mState == Coin::STATE_LAUNCH && updates < 1000) {
        coin->Update();
        highest = std::min(highest, coin->GetPos().y);
        ++updates;
    }
    EXPECT_LT(highest, 390.0f) << "it rose first";
    EXPECT_EQ(coin->mState, Coin::STATE_REST);
    // The fall stops exactly on mLandingY, not past it. The coin then rests 51 updates without
    // moving and moves on the next.
    EXPECT_EQ(coin->GetPos().y, coin->mLandingY) << "exactly on its line";
    const Vec2 rested = coin->GetPos();
    int rest = 0;
    while (coin->mState == Coin::STATE_REST) {
        coin->Update();
        ++rest;
        EXPECT_EQ(coin->GetPos().x, rested.x);
        EXPECT_EQ(coin->GetPos().y, rested.y);
    }
    EXPECT_EQ(rest, 51);
    coin->Update();
    EXPECT_NE(coin->GetPos().y, rested.y) << "on its way";
}

TEST_F(CoinTest, AFlightEndsOnTheTargetAndCollectsOnceWithoutMovingPastIt)
{
    board.mLevelStartMoney = 1000;
    // The path is 359 pixels long. After 58 updates 11 are left; update 59 lands on the target
    // without collecting, and update 60 collects with no further move. The gold value of 100 takes
    // 1000 to 1100.
    Coin* coin = FlyingCoin(AppLib::COIN_GOLD, { 100, 200 }, { 459, 200 });
    for (int i = 0; i < 58; ++i)
        coin->Update();
    EXPECT_NEAR(Distance(*coin), 11.0f, 1e-3f);
    coin->Update();
    EXPECT_FLOAT_EQ(coin->GetPos().x, 459.0f) << "update 59 ends on the target";
    EXPECT_FALSE(coin->IsDead()) << "11 pixels were left: not yet within reach";
    EXPECT_EQ(board.mLevelStartMoney, 1000);
    coin->Update();
    EXPECT_TRUE(coin->IsDead());
    EXPECT_FLOAT_EQ(coin->GetPos().x, 459.0f) << "no move at the target";
    EXPECT_FLOAT_EQ(coin->GetPos().y, 200.0f);
    EXPECT_EQ(board.mLevelStartMoney, 1100);
    coin->Update();
    // A dead coin credits nothing more, and the money bag is left opening.
    EXPECT_EQ(board.mLevelStartMoney, 1100) << "credited once";
    EXPECT_EQ(board.mMoneyBag->mState, MoneyBag::STATE_OPENING);
}

TEST_F(CoinTest, CollectionBringsTheDisplayUpToDate)
{
    board.mHeartUI = new AppLib::HeartUI(&board);
    // Gold shells are worth 0 and diamonds -5 here.
    SetGameParm(world.Parms(), "Shell - GOLD", 0);
    SetGameParm(world.Parms(), "Coin - DIAMOND", -5);
    const struct {
        CoinKind kind;
        int money;
        int shells;
        int fillTarget;
        int continues;
        bool livesPulse;
        int shownShells;
    } cases[] = {
        { AppLib::COIN_SILVER, 125, 10, 0, 2, false, 0 },
        { AppLib::COIN_GOLD, 200, 10, 0, 2, false, 0 },
        { AppLib::COIN_DIAMOND, 100, 10, 0, 2, false, 0 },
        { AppLib::COIN_FULL_HEART, 100, 10, 50, 2, false, 0 },
        { AppLib::COIN_HALF_HEART, 100, 10, 40, 2, false, 0 },
        { AppLib::COIN_SILVER_SHELL, 100, 11, 0, 2, false, 11 },
        { AppLib::COIN_GOLD_SHELL, 100, 10, 0, 2, false, 0 },
        { AppLib::COIN_BLUE_SHELL, 100, 510, 0, 2, false, 510 },
        { AppLib::COIN_EXTRA_LIFE, 100, 10, 0, 3, true, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        board.mLevelStartMoney = 100;
        board.mLevelStartShells = 10;
        board.mShellBank->mShellCount = 0;
        board.mHeartUI->mDisplayedHitPoints = 30;
        board.mHeartUI->mFillTarget = 0;
        board.mLivesUI->mPulsing = false;
        board.mLivesUI->mPulsePhase = 1.0f;
        profile.SetContinues(2);
        // The target is the coin's own point, so the first update collects it.
        Coin* coin = FlyingCoin(c.kind, { 50, 50 }, { 50, 50 });
        coin->Update();
        EXPECT_TRUE(coin->IsDead());
        EXPECT_EQ(board.mLevelStartMoney, c.money);
        EXPECT_EQ(board.mLevelStartShells, c.shells);
        EXPECT_EQ(board.mShellBank->mShellCount, c.shownShells);
        EXPECT_EQ(board.mHeartUI->mFillTarget, c.fillTarget);
        EXPECT_EQ(profile.GetContinues(), c.continues);
        EXPECT_EQ(board.mLivesUI->mPulsing, c.livesPulse);
        EXPECT_EQ(board.mLivesUI->mPulsePhase, c.livesPulse ? 0.0f : 1.0f);
    }
}

TEST_F(CoinTest, AFlyingPickupKeepsItsCounterOpen)
{
    const struct {
        CoinKind kind;
        bool chest;
        bool bank;
        bool lives;
    } cases[] = {
        { AppLib::COIN_SILVER, true, false, false },
        { AppLib::COIN_DIAMOND, true, false, false },
        { AppLib::COIN_HALF_HEART, false, false, false },
        { AppLib::COIN_BLUE_SHELL, false, true, false },
        { AppLib::COIN_EXTRA_LIFE, false, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        board.mMoneyBag->mState = MoneyBag::STATE_IDLE;
        board.mShellBank->mState = ShellBank::STATE_IDLE;
        board.mLivesUI->mState = LivesUI::STATE_HIDDEN;
        Coin* coin = FlyingCoin(c.kind, { 50, 50 }, { 900, 50 });
        coin->Update();
        EXPECT_EQ(board.mMoneyBag->mState != MoneyBag::STATE_IDLE, c.chest);
        EXPECT_EQ(board.mShellBank->mState != ShellBank::STATE_IDLE, c.bank);
        EXPECT_EQ(board.mLivesUI->mState != LivesUI::STATE_HIDDEN, c.lives);
    }
}

TEST_F(CoinTest, ACoinThatDoesNotHomeStaysInFlightForever)
{
    board.mLevelStartMoney = 0;
    Coin* coin = FlyingCoin(AppLib::COIN_SILVER, { 50, 50 }, { 50, 50 });
    // Without homing, the coin never collects at its own target, even after 300 updates, yet it
    // still opens the bag.
    coin->SetHoming(false);
    for (int i = 0; i < 300; ++i)
        coin->Update();
    EXPECT_FALSE(coin->IsDead());
    EXPECT_EQ(board.mLevelStartMoney, 0);
    EXPECT_EQ(board.mMoneyBag->mState, MoneyBag::STATE_OPENING);
}

TEST_F(CoinTest, AnExtraLifeInFlightWhenTheBoardClearsStillCounts)
{
    const struct {
        const char* name;
        bool collect;
        bool homing;
        int continues;
    } cases[] = {
        { "in flight", false, true, 1 },
        { "collected", true, true, 1 },
        { "not homing", false, false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardWorld fresh;
        fresh.Profile().SetContinues(0);
        Coin* life = fresh.board->SpawnCoin(AppLib::COIN_EXTRA_LIFE, nullptr, true, 100, 100);
        ASSERT_NE(life, nullptr);
        life->SetHoming(c.homing);
        if (c.collect) {
            life->mState = Coin::STATE_FLIGHT;
            life->mTarget = life->GetPos();
            life->Update();
        }
        fresh.board->ClearBoard();
        EXPECT_EQ(fresh.Profile().GetContinues(), c.continues);
    }
}

TEST_F(CoinTest, ABoardCoinThrowsSparklesOnThePickupLayer)
{
    Coin* coin = board.SpawnCoin(AppLib::COIN_SILVER, nullptr, false, 300, 300);
    ASSERT_NE(coin, nullptr);
    // One update queues one or two sparkles on the pickup layer, behind the coin itself.
    coin->Update();
    std::vector<AppLib::Particle*> sparkles;
    for (AppLib::Particle* particle : board.mPickupLayer.mPending) {
        if (particle != coin)
            sparkles.push_back(particle);
    }
    // One or two sparkles, each followed by its core.
    ASSERT_TRUE(sparkles.size() == 2u || sparkles.size() == 4u) << sparkles.size();
    for (size_t i = 0; i < sparkles.size(); i += 2) {
        AppLib::Particle& sparkle = *sparkles[i];
        AppLib::Particle& core = *sparkles[i + 1];
        EXPECT_NE(sparkle.GetAnim(), nullptr);
        EXPECT_TRUE(sparkle.mAdditive);
        // Each sparkle starts within 20 pixels of the coin, with a scale of 0.45 to 0.55, an alpha
        // rate of -0.04 to -0.05 and a speed of 0.5. Its core has half the scale and copies its x,
        // alpha rate and x velocity.
        EXPECT_LE(
            std::hypot(sparkle.GetPos().x - coin->GetPos().x, sparkle.GetPos().y - coin->GetPos().y), 20.0f);
        EXPECT_GE(sparkle.mScale.x, 0.45f);
        EXPECT_LE(sparkle.mScale.x, 0.55f);
        EXPECT_LE(sparkle.mAlphaRate, -0.04f);
        EXPECT_GE(sparkle.mAlphaRate, -0.05f);
        EXPECT_EQ(sparkle.mLifetime, 0.0f) << "it dies by fading";
        EXPECT_FLOAT_EQ(std::hypot(sparkle.mVelocity.x, sparkle.mVelocity.y), 0.5f);
        EXPECT_FLOAT_EQ(core.mScale.x, sparkle.mScale.x * 0.5f);
        EXPECT_EQ(core.GetPos().x, sparkle.GetPos().x);
        EXPECT_EQ(core.mAlphaRate, sparkle.mAlphaRate);
        EXPECT_EQ(core.mVelocity.x, sparkle.mVelocity.x);
        EXPECT_TRUE(core.mAdditive);
    }
    // The next burst comes some 0.04 s later.
    const size_t queued = board.mPickupLayer.mPending.size();
    // Three more updates queue nothing; by the fifth update a new burst has come.
    for (int i = 0; i < 3; ++i)
        coin->Update();
    EXPECT_EQ(board.mPickupLayer.mPending.size(), queued);
    coin->Update();
    coin->Update();
    EXPECT_GT(board.mPickupLayer.mPending.size(), queued);
}

TEST_F(CoinTest, ACoinWithoutABoardOpensCreditsAndSparklesNothing)
{
    for (const CoinKind kind : { AppLib::COIN_GOLD, AppLib::COIN_FULL_HEART, AppLib::COIN_BLUE_SHELL }) {
        Coin coin(nullptr, kind);
        coin.SetPosXY(10, 20);
        // Without a board the landing line is the coin's own y, and the coin flies to (0, 0) and
        // dies within 400 updates, leaving the board's pickup layer empty.
        EXPECT_EQ(coin.mLandingY, 20.0f) << "no ground line without a board";
        for (int i = 0; i < 400 && !coin.IsDead(); ++i)
            coin.Update();
        EXPECT_TRUE(coin.IsDead()) << "it flew to (0, 0)";
    }
    EXPECT_TRUE(board.mPickupLayer.mPending.empty());
}

TEST_F(CoinTest, ACoinUpdatesDrawsAndDeletesItsOwnSparkles)
{
    Coin coin(nullptr, AppLib::COIN_SILVER);
    auto* fading = new AppLib::Particle();
    // At an alpha rate of -0.6, this sparkle survives one UpdateSparkles call and is deleted on
    // the second, while the other two remain.
    fading->mAlphaRate = -0.6f;
    coin.mSparkles = { fading, new AppLib::Particle(), new AppLib::Particle() };
    coin.UpdateSparkles();
    EXPECT_EQ(coin.mSparkles.size(), 3u);
    coin.UpdateSparkles();
    EXPECT_EQ(coin.mSparkles.size(), 2u) << "the faded one is deleted";

    RecordingGraphicsDevice& device = *world.device;
    // Draw leaves the device origin at the (4, 9) it was given.
    device.mOriginX = 4;
    device.mOriginY = 9;
    device.ClearLog();
    coin.Draw(&device);
    EXPECT_EQ(device.mOriginX, 4);
    EXPECT_EQ(device.mOriginY, 9);
    // The rest go with the coin.
}

} // namespace
