// The board's heads-up counters with the pickups that fly into them: a
// shell keeps the bank open and sets its count on arrival, an extra life
// keeps the lives counter shown and pulses it; counters without their font
// or anim keep the board running.

#include "src/coin.h"
#include "src/games/basegame.h"
#include "src/livesui.h"
#include "src/moneybag.h"
#include "src/shellbank.h"

#include "support/board_fixture.h"
#include "support/fixed_font.h"
#include "support/hud_counter_anims.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Coin;

// Runs the board until the coin has been collected; the number of updates
// it flew, or -1 when it never arrived. Checks run after every update of
// its flight.
int FlyHome(BoardWorld& world, Coin* coin, const std::function<void()>& inFlight)
{
    int flying = 0;
    for (int n = 0; n < 3000; ++n) {
        const bool wasFlying = coin->mState == Coin::STATE_FLIGHT;
        world.Update();
        if (coin->IsDead())
            return flying;
        if (wasFlying && coin->mState == Coin::STATE_FLIGHT) {
            ++flying;
            inFlight();
        }
    }
    return -1;
}

class BoardCountersTest : public BoardTest { };

TEST_F(BoardCountersTest, AFlyingShellKeepsTheBankOpenAndSetsItsCountOnArrival)
{
    board.mLevelStartShells = 40;
    board.mShellBank->mShellCount = 40;
    board.mShellBank->SetPosXY(486, 722);
    Coin* shell = board.SpawnCoin(AppLib::COIN_SILVER_SHELL, nullptr, false, 300, 300);
    ASSERT_NE(shell, nullptr);
    const int value = shell->mValue;
    ASSERT_GT(value, 0);

    const int flown = FlyHome(world, shell, [&] {
        ASSERT_NE(board.mShellBank->mState, ShellBank::STATE_IDLE);
        ASSERT_EQ(board.mShellBank->mOpenTimer, 3.0f) << "opened again on every update of the flight";
        ASSERT_EQ(board.mShellBank->mShellCount, 40) << "counted on arrival only";
    });
    EXPECT_GT(flown, 0);
    EXPECT_EQ(board.mLevelStartShells, 40 + value);
    EXPECT_EQ(board.mShellBank->mShellCount, 40 + value) << "the board's total, copied";
    EXPECT_EQ(board.mMoneyBag->mState, MoneyBag::STATE_IDLE) << "a shell leaves the chest shut";

    // It stays open three seconds after the last shell, then closes.
    world.Update(301);
    EXPECT_EQ(board.mShellBank->mState, ShellBank::STATE_CLOSING);
}

TEST_F(BoardCountersTest, AnExtraLifeKeepsTheCounterShownAndPulsesItOnArrival)
{
    world.Profile().SetContinues(2);
    board.mLivesUI->mShownPos = { 35, 83 };
    board.mLivesUI->mHiddenPos = { -165, 83 };
    Coin* life = board.SpawnCoin(AppLib::COIN_EXTRA_LIFE, nullptr, false, 500, 400);
    ASSERT_NE(life, nullptr);

    const int flown = FlyHome(world, life, [&] {
        ASSERT_TRUE(board.mLivesUI->mState == LivesUI::STATE_SLIDING_IN
            || board.mLivesUI->mState == LivesUI::STATE_SHOWN);
        ASSERT_EQ(board.mLivesUI->mHoldTimer, 3.0f);
        ASSERT_FALSE(board.mLivesUI->mPulsing);
    });
    EXPECT_GT(flown, 0);
    EXPECT_EQ(world.Profile().GetContinues(), 3);
    EXPECT_TRUE(board.mLivesUI->mPulsing);
    EXPECT_EQ(board.mLivesUI->mPulsePhase, 0.0f) << "the pulse starts at the arrival";
    world.Update(34);
    EXPECT_FALSE(board.mLivesUI->mPulsing) << "the board's steps run the pulse";
}

// A board whose content lacks the score font and the chest's anim.
class BoardWithoutCounterContentTest : public ::testing::Test {
protected:
    BoardWorld world { BoardWorld::BoardContent(),
        [](GameWorld& made) { HudCounterAnims::RemoveFrom(made, HudCounterAnims::kChest); } };
    TestBoard& board = *world.board;
};

TEST_F(BoardWithoutCounterContentTest, TheBoardRunsAndDrawsItsCounters)
{
    EXPECT_EQ(board.mMoneyBag->GetAnim(), nullptr);
    EXPECT_EQ(world.Messages(),
        std::vector<std::string> { "GameAnim::GameAnim() Unable to find image 'images/ui/moneychest.m5k'" });
    EXPECT_NE(board.mShellBank->GetAnim(), nullptr);

    board.SpawnCoin(AppLib::COIN_GOLD, nullptr, false, 300, 300);
    board.SpawnCoin(AppLib::COIN_SILVER_SHELL, nullptr, false, 320, 300);
    for (int n = 0; n < 600; ++n) {
        world.Update();
        for (AppLib::GameObject* counter :
            std::vector<AppLib::GameObject*> { board.mMoneyBag, board.mShellBank, board.mLivesUI })
            counter->Draw(world.device);
    }
    EXPECT_EQ(board.mMoneyBag->mState, MoneyBag::STATE_CLOSING) << "its states followed the timer";
    EXPECT_TRUE(world.device->CallsOf("DrawString").empty()) << "no score font, no texts";
}

} // namespace
