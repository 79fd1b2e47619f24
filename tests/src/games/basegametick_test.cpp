// The playing field's game step: pausing, the game speed, slow motion, the
// hit freeze, the level end and the player's death.

#include "src/games/basegame.h"

#include "appframework/widgetmanager.h"
#include "src/colorfade.h"
#include "src/legs/heartui.h"
#include "src/livesui.h"
#include "src/moneybag.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "src/shellbank.h"
#include "support/board_fixture.h"
#include "support/recording_music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

// Matches whole console lines, so the expected text must include its closing newline.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class BoardTickTest : public BoardTest {
protected:
    // A probe on the board, counting its updates.
    ProbeObject& AddProbe()
    {
        // The probe goes onto the board, so the board's step drives its update count.
        auto* probe = new ProbeObject();
        board.AddObject(probe, true);
        return *probe;
    }
};

TEST_F(BoardTickTest, APausedBoardRunsNoStepAndAnUnfocusedOnePausesItself)
{
    AppLib::WidgetManager& widgets = *world.app->mWidgetManager;
    ASSERT_EQ(widgets.mFocusWidget, &board) << "joining the widgets focuses the board";
    // One update of the world runs exactly one step of the focused board.
    world.Update();
    EXPECT_EQ(board.ticks, 1);

    board.SetPaused(true);
    // While paused, three updates run no step.
    world.Update(3);
    EXPECT_EQ(board.ticks, 1);
    board.SetPaused(false);

    // Another widget takes the focus: the next update pauses and runs no
    // step.
    auto* menu = new AppLib::Widget;
    widgets.AddWidget(menu);
    widgets.SetFocus(menu);
    // Losing the focus does not pause at once.
    EXPECT_FALSE(board.IsPaused()) << "only the next update pauses";
    world.Update();
    EXPECT_TRUE(board.IsPaused());
    EXPECT_EQ(board.ticks, 1);

    // Getting the focus back resumes the game.
    widgets.SetFocus(&board);
    // Unlike losing it, getting the focus back resumes at once.
    EXPECT_FALSE(board.IsPaused());
    world.Update();
    EXPECT_EQ(board.ticks, 2);
    // The menu leaves the widgets before it is deleted, so the manager holds no pointer to freed
    // memory.
    widgets.RemoveWidget(menu);
    delete menu;

    const std::vector<std::string> lines = world.ConsoleLines();
    EXPECT_TRUE(Contains(lines, "Board:: LostFocus\n"));
    EXPECT_TRUE(Contains(lines, "Board:: GotFocus\n"));
    EXPECT_TRUE(Contains(lines, "Pause = ON\n"));
    EXPECT_TRUE(Contains(lines, "Pause = OFF\n"));
}

TEST_F(BoardTickTest, PausingPausesTheMusicAndTheSoundsOnlyWhenItChanges)
{
    RecordingMusic music;
    // The recorder stands in for the music player, so each pause or resume call is recorded.
    world.fakes.system.SetMusicInterface(&music);
    const size_t linesBefore = world.ConsoleLines().size();

    // The board is not paused yet, so this call changes nothing and reaches neither the music nor
    // the console.
    board.SetPaused(false);
    EXPECT_TRUE(music.calls.empty());
    EXPECT_EQ(world.ConsoleLines().size(), linesBefore) << "nothing printed for the current value";

    board.SetPaused(true);
    // The second call repeats the current value, so there is only one pause call.
    board.SetPaused(true);
    EXPECT_EQ(music.CallsOf("PauseAllMusic").size(), 1u);
    board.SetPaused(false);
    EXPECT_EQ(music.CallsOf("ResumeAllMusic").size(), 1u);
    // The system's pointer to this local recorder is cleared before the recorder goes out of
    // scope.
    world.fakes.system.SetMusicInterface(nullptr);
}

TEST_F(BoardTickTest, TheGameSpeedRunsThatManyStepsUntilAStepEndsTheScreen)
{
    ParmEntry* speed = world.Parms().FindParm("Game", "Game speed");
    ASSERT_NE(speed, nullptr) << "the board adds its parameters";
    // The text value only reaches the board once its parameters are loaded again.
    speed->SetValueFromText("3", false);
    board.LoadParms();
    ASSERT_EQ(board.mGameSpeed, 3);
    // A game speed of 3 makes one world update run three board steps.
    world.Update();
    EXPECT_EQ(board.ticks, 3);

    // The first step takes the board out of the widgets: the others do not
    // run.
    board.ticks = 0;
    // The first step removes the board from the widgets, and the board runs no further step of
    // that update.
    board.onTick = [&](TestBoard& ticking) { world.app->mWidgetManager->RemoveWidget(&ticking); };
    board.Update();
    EXPECT_EQ(board.ticks, 1);
    // The board is put back so the later updates reach it.
    world.app->mWidgetManager->AddWidget(&board);

    // No step at all for a speed of 0 or less.
    board.onTick = nullptr;
    board.ticks = 0;
    // Both a speed of 0 and a negative one run no step at all.
    for (const int noSteps : { 0, -2 }) {
        board.mGameSpeed = noSteps;
        world.Update();
    }
    EXPECT_EQ(board.ticks, 0);
}

TEST_F(BoardTickTest, SlowMotionWorksEverySecondStepWhileGameTimeRunsOnEveryOne)
{
    ProbeObject& probe = AddProbe();
    board.SetSlowMotionTime(1.0f);
    world.Update(10);
    EXPECT_EQ(board.ticks, 10);
    // In slow motion, objects, input and the counters only work on every second step: 5 of 10.
    EXPECT_EQ(probe.updates, 5);
    EXPECT_EQ(board.inputs, 5);
    EXPECT_EQ(board.mMoneyBag->mUpdateCount, 5) << "the counters too";
    // Game time still adds one interval for each of the 10 steps.
    EXPECT_FLOAT_EQ(board.mGameTimeAccumulator, 10 * world.Step());
}

TEST_F(BoardTickTest, AHitFreezeStopsInputAndObjectsButNotTheCountersAndShakesTheScreen)
{
    ProbeObject& probe = AddProbe();
    board.SetFreezeTime(0.1f);
    // 0.1 less eleven float steps of 0.01 is the first value at or below 0.
    for (int tick = 1; tick <= 11; ++tick) {
        SCOPED_TRACE(tick);
        world.Update();
        EXPECT_EQ(probe.updates, 0);
        EXPECT_EQ(board.inputs, 0);
        // The money bag, shell bank and lives counters go on updating on every step of the freeze.
        EXPECT_EQ(board.mMoneyBag->mUpdateCount, tick);
        EXPECT_EQ(board.mShellBank->mUpdateCount, tick);
        EXPECT_EQ(board.mLivesUI->mUpdateCount, tick);
        // The shake was stretched to the freeze left; the step's own shake
        // step then took one interval off.
        EXPECT_GE(board.mShakeTime, board.mFreezeTime - world.Step());
    }
    // After the eleventh step the freeze is over, and the next step updates the probe and reads
    // input again.
    EXPECT_LE(board.mFreezeTime, 0.0f);
    world.Update();
    EXPECT_EQ(probe.updates, 1);
    EXPECT_EQ(board.inputs, 1);
}

TEST_F(BoardTickTest, AShortShakeLastsAsLongAsTheFreeze)
{
    // On its own a 0.02 s shake would be over after two steps; the freeze of 0.1 s stretches it.
    board.ShakeScreen(8.0f, 0.02f);
    board.SetFreezeTime(0.1f);
    for (int tick = 1; tick <= 9; ++tick) {
        world.Update();
        EXPECT_GT(board.mShakeTime, 0.0f) << tick;
        // The shake keeps its full offset of 8 in x for all nine steps.
        EXPECT_EQ(std::abs(board.mShakeOffset.x), 8.0f) << tick;
    }
}

TEST_F(BoardTickTest, GameTimeIsCountedInWholeSecondsIntoTheProfile)
{
    // The profile already holds 7 whole seconds, to which the board adds.
    world.Profile().SetInt("gametime", 7);
    world.Update(100);
    EXPECT_EQ(world.Profile().GetInt("gametime", 0), 7) << "100 float steps sum to just below 1";
    // Two more steps carry the sum past one second, which adds exactly one.
    world.Update(2);
    EXPECT_EQ(world.Profile().GetInt("gametime", 0), 8);
}

TEST_F(BoardTickTest, TheHeartMeterNeverShowsMoreThanTheHeadHas)
{
    // Setting up the level makes the head and the heart meter.
    ASSERT_TRUE(board.InitLevel(0, 0));
    ASSERT_NE(board.mHeartUI, nullptr);
    board.mPlayer->SetHitPoints(40);
    const struct {
        int shown;
        int target;
        int shownAfter;
        int targetAfter;
    } cases[] = {
        { 60, 70, 40, 40 }, // more than the head has: both drop at once
        { 20, 30, 30, 30 }, // less: counted up, half a heart a step
        { 40, 40, 40, 40 },
    };
    for (const auto& c : cases) {
        // The shown value and the fill target are set by hand for each case; the head stays at 40.
        board.mHeartUI->mDisplayedHitPoints = c.shown;
        board.mHeartUI->mFillTarget = c.target;
        world.Update();
        EXPECT_EQ(board.mHeartUI->mDisplayedHitPoints, c.shownAfter) << c.shown;
        EXPECT_EQ(board.mHeartUI->mFillTarget, c.targetAfter) << c.shown;
    }
}

// A board whose level progress a test sets.
class ProgressBoard : public TestBoard {
public:
    using TestBoard::TestBoard;
    // The progress is whatever the test sets, so only the board's easing of the shown value is
    // exercised.
    float GetLevelProgress() override { return progress; }
    float progress = 0.0f;
};

TEST(BoardProgressTest, TheShownProgressEasesUpwardsOnlyAndStandsWhileFrozen)
{
    // No fixture and no widgets here: the board's step is called directly.
    GameWorld world;
    ProgressBoard board(world.app.get());
    board.progress = 0.5f;
    // One step from 0 towards 0.5 moves the shown value only part of the way, to 0.005.
    board.Tick();
    EXPECT_FLOAT_EQ(board.GetDisplayedProgress(), 0.005f);
    board.SetDisplayedProgress(0.8f);
    board.Tick();
    EXPECT_FLOAT_EQ(board.GetDisplayedProgress(), 0.8f) << "never shrinks here";
    board.SetDisplayedProgress(0.2f);
    // While frozen the shown value stands even below the real progress.
    board.SetProgressFrozen(true);
    board.Tick();
    EXPECT_FLOAT_EQ(board.GetDisplayedProgress(), 0.2f);
}

TEST_F(BoardTickTest, TheBossDisplayFollowsTheBossAndSlidesItsTitleOutAfterIt)
{
    auto* boss = new ProbeObject();
    board.AddObject(boss, true);
    // The board follows the boss by its object id.
    board.mBossId = boss->mId;
    // Three seconds of steps, enough for the panel and the progress bar to slide all the way.
    world.Update(300);
    EXPECT_TRUE(board.mBossTitleShown);
    EXPECT_EQ(board.mBossTitleTimer, 2.0f - world.Step()) << "restarted every step, then counted";
    EXPECT_EQ(board.mBossTitleOffset.x, -300.0f);
    EXPECT_EQ(board.mProgressBarOffsetY, 300.0f) << "the progress bar slid down out of the panel's way";

    board.ClearBoss();
    // The timer of two seconds runs down over these 200 steps; the title is still shown.
    world.Update(200);
    EXPECT_TRUE(board.mBossTitleShown) << "two seconds before it slides back";
    // The next 100 steps slide the panel and the bar back, and the title goes.
    world.Update(100);
    EXPECT_FALSE(board.mBossTitleShown);
    EXPECT_EQ(board.mBossTitleOffset.x, 0.0f);
    EXPECT_EQ(board.mProgressBarOffsetY, 0.0f) << "and back";

    // An id no object has shows an empty bar.
    board.mBossHealthFraction = 0.5f;
    // Id 1 matches no object on this board.
    board.mBossId = 1;
    world.Update();
    EXPECT_EQ(board.mBossHealthFraction, 0.0f);
}

TEST_F(BoardTickTest, AHeldTitleStillComesInButNeitherTimesOutNorGoesUntilReleased)
{
    // A boss whose fight starts under its warning banner.
    board.SetBossTitleHeld(true);
    auto* boss = new ProbeObject();
    board.AddObject(boss, true);
    board.SetBoss(boss->mId);
    // While held, the title still slides in fully.
    world.Update(100);
    EXPECT_TRUE(board.mBossTitleShown);
    EXPECT_EQ(board.mBossTitleOffset.x, -300.0f) << "its panel in view";

    board.ClearBoss();
    world.Update(400);
    // The held timer stands at its full two seconds however long the boss has been gone.
    EXPECT_EQ(board.mBossTitleTimer, 2.0f) << "held";
    EXPECT_EQ(board.mBossTitleOffset.x, -300.0f);

    board.SetBossTitleHeld(false);
    // Once released the timer runs its two seconds, then the next 100 steps take the title away.
    world.Update(200);
    EXPECT_TRUE(board.mBossTitleShown) << "two seconds once released";
    world.Update(100);
    EXPECT_FALSE(board.mBossTitleShown);

    // A title that had gone stays gone while held.
    board.SetBossTitleHeld(true);
    // Holding does not bring a gone title back; its panel stays out of view.
    world.Update(100);
    EXPECT_FALSE(board.mBossTitleShown);
    EXPECT_EQ(board.mBossTitleOffset.x, 0.0f);
}

TEST_F(BoardTickTest, TheFlashStepsTowardsItsEndAndStops)
{
    board.mScreenFlash = 1.0f;
    board.mScreenFlashStep = -0.3f;
    // Steps of -0.3 from 1: 0.7, 0.4, 0.1, then 0 instead of -0.2, and it stays there.
    const float expected[] = { 0.7f, 0.4f, 0.1f, 0.0f, 0.0f };
    for (const float level : expected) {
        world.Update();
        EXPECT_NEAR(board.mScreenFlash, level, 1e-6f);
    }
    // Reaching its end also zeroes the step, so the flash stops.
    EXPECT_EQ(board.mScreenFlashStep, 0.0f);
}

TEST_F(BoardTickTest, AKilledHeadIsCheckedOnceAndItsDeathIsLeftToTheScreenFlow)
{
    // The profile's hit points are set before the level is set up.
    world.Profile().SetHitPoints(40);
    ASSERT_TRUE(board.InitLevel(0, 0));
    ASSERT_NE(board.mPlayer, nullptr);
    const int deathsBefore = world.Profile().GetInt("totaldeaths", 0);
    const int levelDeathsBefore = world.Profile().GetInt("curleveldeaths", 0);
    // Killing the head by its hit points alone.
    board.mPlayer->SetHitPoints(0);

    // In 400 steps the death is checked only once.
    world.Update(400);
    EXPECT_EQ(board.deathChecks, 1);
    // The death counters in the profile stay untouched.
    EXPECT_EQ(world.Profile().GetInt("totaldeaths", 0), deathsBefore);
    EXPECT_EQ(world.Profile().GetInt("curleveldeaths", 0), levelDeathsBefore);
    EXPECT_EQ(board.mDeathFade, 1.0f) << "greyed out fully while the countdown ran";

    // A level set up again watches its new head.
    ASSERT_TRUE(board.InitLevel(0, 0));
    board.mPlayer->SetHitPoints(0);
    // 160 steps are enough for the new head's death to be checked.
    world.Update(160);
    EXPECT_EQ(board.deathChecks, 2);
}

// The application's fade, which the screen flow starts when the board is
// done.
void AddFade(GameWorld& world)
{
    auto* fade = new AppLib::ColorFade(world.fakes.system);
    // The application listens to the fade, which lets the screen flow go on when it ends.
    fade->mListener = world.app.get();
    world.app->mWidgetManager->AddWidget(fade);
    world.app->mFadeFX = fade;
}

TEST_F(BoardTickTest, TheLevelEndRecordsTheLevelAndHandsTheBoardToTheScreenFlow)
{
    AddFade(world);
    // 0.05 s runs out on the fifth step of 0.01.
    board.mLevelEndCountdown = 0.05f;
    world.Update(4);
    EXPECT_EQ(board.levelsRecorded, 0);
    world.Update();
    EXPECT_EQ(board.levelsRecorded, 1);
    EXPECT_TRUE(world.Profile().GetShowStore());
    // The fade the screen flow starts is opaque white.
    EXPECT_EQ(world.app->mFadeColor.ToInt(), Color(255, 255, 255, 255).ToInt());
    EXPECT_FALSE(world.app->mFadeFX->IsIdle());
    // Twenty more steps do not record the level again.
    world.Update(20);
    EXPECT_EQ(board.levelsRecorded, 1) << "once";
}

TEST(BoardAwardEndTest, TheLevelRecordedAfterTheAwardScreenTookTheBoardIsSaved)
{
    BoardWorld world;
    AddFade(world);
    // The data folder has to exist for the game to be saved there and loaded back.
    std::filesystem::create_directories(world.fakes.system.dataFolder);
    TestBoard& board = *world.board;
    board.mShowAwardScreen = true;
    board.mAwardName = "pearl";
    int recorded = 0;
    // Recording the level marks the profile, so the saved game can show whether the record was
    // kept.
    board.onRecordLevelComplete = [&] {
        world.Profile().SetInt("recordedlevels", 1);
        ++recorded;
    };
    // The countdown runs out in the first step.
    board.mLevelEndCountdown = 0.01f;
    // The board is deleted with the widgets waiting for deletion at the end
    // of this update.
    world.Update();
    ASSERT_EQ(recorded, 1);
    EXPECT_NE(world.app->mAwardScreen, nullptr);
    EXPECT_EQ(world.app->mBoard, nullptr) << "the award screen took the board away";

    // What the save holds: the recorded level.
    ASSERT_TRUE(world.app->LoadGame());
    EXPECT_EQ(world.Profile().GetInt("recordedlevels", 0), 1);
}

} // namespace
