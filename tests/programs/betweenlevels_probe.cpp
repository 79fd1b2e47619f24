// Runs the game as its program does, on the data archive of the working
// folder, and shows over the title screen a flying button, then the screens
// between levels one after another (the award screens a won sublevel
// shows, the level map, and the death screen at the end of a run), saving
// a picture of each in the folder given as the only argument:
//
//   "flyingbutton.png"  once the title screen shows uncovered, a flying
//                       button glides in over it and pops in with its
//                       chime; saved in its burst of sparkles.
//   "award.png"         the extra limb's award as a won sublevel shows it
//                       (no present), once its white has cleared.
//   "present.png"       the heart's award, wrapped: the present in its
//                       second shake.
//   "opened.png"        the heart once the present has burst and the white
//                       has cleared.
//   "buddy.png"         the puffer's award as a won sublevel shows it: the
//                       egg has hatched, the puffer bobs over its glow and
//                       the done button shows.
//   "shells.png"        the shell award as the screen queue shows it, five
//                       shells won ("set shellswon gsgsg"), some of them in
//                       the air; once they have all landed, Enter on the
//                       done button ends the screen, which has credited
//                       them.
//   "map.png"           the profile then says the first sublevel was played
//                       and the second comes, and the level map shows as
//                       the screen flow shows it; saved once the creature
//                       has walked to the second sublevel's node and its
//                       flag has risen. A key goes on (through the lab when
//                       a visit is due, left by Enter on its Done button)
//                       to that sublevel, where "set continues 0" at the
//                       console and hits on the head end the run.
//   "death.png"         the death screen once its ghost has faded in, its
//                       line naming the sublevel reached with its number
//                       filled in (a field left unfilled fails); Enter on
//                       its focused spend button goes on to the shell shop
//                       (still in its least form) of a new run, and the run
//                       ends when it shows.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time, a screenshot was not written or a screen did not
// behave, with the reason on standard error.
#include "step_probe.h"
#include "src/animbuttonwidget.h"
#include "src/awardscreen.h"
#include "src/buddyawardscreen.h"
#include "src/deathscreen.h"
#include "src/flyingbutton.h"
#include "src/games/oceangame.h"
#include "src/levelmap.h"
#include "src/playerprofile.h"
#include "src/shellawardscreen.h"

#include <algorithm>
#include <string>

namespace {

// Updates after the loading before the run must have ended: the logo plays
// a few seconds, the present about seven, the second sublevel's shot prompt
// about ten, the death, and the fades between.
constexpr int kDeadline = 8000;
// Shells won on the shell award screen; the picture once this many are in
// the air, one of them falling.
constexpr const char* kShellsWon = "gsgsg";
constexpr size_t kShellsInFlight = 2;
// What they are worth: three gold shells of 5, two silver of 1.
constexpr int kShellsValue = 17;
// The flying button: from off the left edge to its place over the title,
// popping in after the delay; the picture a little after the pop.
constexpr float kAppearDelay = 0.3f;
constexpr int kBurstUpdates = 25;
constexpr int kFlyingButtonId = 90;
// Updates the plain award shows before its picture: its white has gone
// and its helix has grown.
constexpr int kAwardUpdates = 150;
// The shakes left during the present's picture: the second shake runs.
constexpr int kShakesLeftInPicture = 2;
// The ghost's fade-in is complete: it lies over the screen at full
// strength.
constexpr float kGhostShown = 1.0f;

class BetweenLevelsProbe : public StepProbe {
public:
    BetweenLevelsProbe()
        : StepProbe(kDeadline, "the screens between levels did not come in time", "title")
    {
    }

private:
    const char* ProbeName() const override { return "betweenlevels_probe"; }

    void UpdateStep() override
    {
        if (mStep == "title" && ShownFor(TitleReady(), kSettledUpdates))
            ShowFlyingButton();
        else if (mStep == "flying button" && mFlyingButton->mVisible
            && mStepUpdates >= Seconds(kAppearDelay) + kBurstUpdates)
            SaveShot("flyingbutton.png");
        else if (mStep == "award" && mStepUpdates >= kAwardUpdates)
            SaveShot("award.png");
        else if (mStep == "present" && mAwardScreen->mShakesLeft == kShakesLeftInPicture
            && mAwardScreen->mShakeTime > 0.2f)
            SaveShot("present.png");
        else if (mStep == "opened" && !mAwardScreen->mPresentActive && mAwardScreen->mFlash <= 0.0f)
            SaveShot("opened.png");
        else if (mStep == "buddy" && mAwardScreen->mDoneButton->mVisible)
            SaveShot("buddy.png");
        else if (mStep == "shells" && ShellsInFlight())
            SaveShot("shells.png");
        else if (mStep == "shells landing" && mAwardScreen->mDoneButton->mVisible)
            LeaveShells();
        else if (mStep == "leaving" && mFadeFX->IsIdle())
            ShowMap();
        else if (mStep == "map" && mFadeFX->IsIdle() && mLevelMap && mLevelMap->mWalkT >= 1.0f)
            SaveShot("map.png");
        else if (mStep == "doomed")
            StrikeHead();
        else if (mStep == "death" && mFadeFX->IsIdle() && mDeathScreen && mDeathScreen->mGhostFade >= kGhostShown)
            ShowDeath();
        else if (mStep == "shell shop" && ShellShopShows() && mFadeFX->IsIdle())
            Finish();
    }

    void ShotSaved(const std::string& shot) override
    {
        if (shot == "flyingbutton.png")
            ShowAward();
        else if (shot == "award.png")
            ShowPresent();
        else if (shot == "present.png")
            GoTo("opened");
        else if (shot == "opened.png")
            ShowBuddy();
        else if (shot == "buddy.png")
            ShowShells();
        else if (shot == "shells.png")
            GoTo("shells landing");
        else if (shot == "map.png")
            LeaveMap();
        else if (shot == "death.png")
            SpendShells();
    }

    // A flying button over the title: from off the left edge to the top
    // middle, hidden until it pops in.
    void ShowFlyingButton()
    {
        mFlyingButton = new FlyingButtonWidget(kFlyingButtonId, nullptr);
        mFlyingButton->LoadAnim("images/lab/button_done.m5k");
        mFlyingButton->SetFont(GetFont("FONT_BUTTON_LAB_BIG"));
        mFlyingButton->mLabel = u"NEW!";
        mTitleScreen->AddWidget(mFlyingButton);
        const float width = static_cast<float>(GetSystem().GetScreenWidth());
        const float targetX = (width - static_cast<float>(mFlyingButton->mWidth)) / 2;
        mFlyingButton->SetFlight(-static_cast<float>(mFlyingButton->mWidth), 170.0f, targetX, 170.0f);
        mFlyingButton->ShowAfterDelay(kAppearDelay);
        GoTo("flying button");
    }

    // The won sublevel's award, shown at once as the playing field shows
    // it; the flying button goes.
    void ShowAward()
    {
        if (mFlyingButton->mParticles.mParticles.empty())
            Fail("the flying button popped in without sparkles");
        mTitleScreen->RemoveWidget(mFlyingButton);
        DeferDeleteWidget(mFlyingButton);
        mFlyingButton = nullptr;
        ShowAwardScreen(false, "tentacle", "");
        if (!mAwardScreen || mAwardScreen->mPresentActive) {
            Fail("the extra limb's award did not show plainly");
            return;
        }
        GoTo("award");
    }

    // The heart, as the award script queues it: in a present.
    void ShowPresent()
    {
        ShowAwardScreen(true, "heart", "");
        if (!mAwardScreen || !mAwardScreen->mPresentActive) {
            Fail("the heart's award came without a present");
            return;
        }
        GoTo("present");
    }

    // The Tokyo waters' buddy, shown at once as the playing field shows it.
    void ShowBuddy()
    {
        if (!mAwardScreen->mDoneButton || !mAwardScreen->mDoneButton->mVisible) {
            Fail("the opened present shows no done button");
            return;
        }
        ShowAwardScreen(false, "PufferBuddy", "");
        if (!dynamic_cast<AppLib::BuddyAwardScreen*>(mAwardScreen)) {
            Fail("the puffer's award is not the buddy's screen");
            return;
        }
        GoTo("buddy");
    }

    // Shells, as the screen queue shows an award: no present for them.
    void ShowShells()
    {
        RunConsoleLine(StringToWString(std::string("set shellswon ") + kShellsWon));
        mShellsBefore = mProfile->GetShells();
        ShowAwardScreen(true, "shells", "");
        if (!ShellsScreen() || mAwardScreen->mPresentActive) {
            Fail("the shells' award is not the shell screen, or comes in a present");
            return;
        }
        GoTo("shells");
    }

    AppLib::ShellAwardScreen* ShellsScreen() { return dynamic_cast<AppLib::ShellAwardScreen*>(mAwardScreen); }

    // Shells in the air, one of them already falling.
    bool ShellsInFlight()
    {
        const std::vector<AppLib::ShellAwardScreen::Shell*>& flying = ShellsScreen()->mFlyingShells;
        return flying.size() >= kShellsInFlight
            && std::any_of(flying.begin(), flying.end(),
                [](const AppLib::ShellAwardScreen::Shell* shell) { return !shell->mRising; });
    }

    // Every shell has landed: Enter on the focused done button ends the
    // screen, which has credited them all.
    void LeaveShells()
    {
        mWidgetManager->KeyChar(u'\r');
        if (!mAwardScreen->mDone)
            Fail("Enter did not end the shell award screen");
        if (mProfile->GetShells() != mShellsBefore + kShellsValue
            || !mProfile->GetString("shellswon", "").empty())
            Fail("the shells won were not credited, or are still to be won");
        GoTo("leaving");
    }

    // The first sublevel was played and the second comes: the map between
    // them, as the screen flow shows it.
    void ShowMap()
    {
        mProfile->SetLastLevelPlayed(0);
        mProfile->SetInt("lastsublevelplayed", 0);
        mProfile->SetLevelNum(0);
        mProfile->SetSublevelNum(1);
        ShowLevelMap();
        if (!mLevelMap || mLevelMap->mWalkT >= 1.0f) {
            Fail("the level map did not walk the creature on to the second sublevel");
            return;
        }
        GoTo("map");
    }

    // A key, as the player leaves the map; the run is made the last one.
    void LeaveMap()
    {
        PressKey(Platform::KeySpace);
        RunConsoleLine(u"set continues 0");
        GoTo("doomed");
    }

    bool BoardShown() { return mBoard && mBoard->mPlayer && mFadeFX->IsIdle(); }

    // Hits on the head of the second sublevel's field until it dies.
    void StrikeHead()
    {
        if (mDeathScreen) {
            GoTo("death");
            return;
        }
        // A lab visit may come first: Done leaves it.
        if (LabShows() && mFadeFX->IsIdle()) {
            if (LabShowsOffer())
                LeaveLab();
            return;
        }
        // The map goes once the fade has covered it; the field after it,
        // where the shot prompt takes the controls until it has gone.
        if (mLevelMap || !BoardShown() || ShotPromptUp() || mBoard->mPlayer->IsKilled())
            return;
        // Each blow waits for the last one's freeze and flash to run out: a
        // blow that does not land still freezes the field again, and a
        // frozen field never runs the flash out.
        if (mBoard->mFreezeTime > 0 || mBoard->mPlayer->mHitFlashTime > 0)
            return;
        RunConsoleLine(u"damage " + StringToWString(std::to_string(mBoard->mPlayer->mId)) + u" 1000");
    }

    bool ShotPromptUp()
    {
        auto* ocean = dynamic_cast<AppLib::OceanGame*>(mBoard);
        return ocean && ocean->mShotTutorial;
    }

    // The line naming the sublevel reached reads as the progress bar does:
    // no field of its text is left unfilled.
    void ShowDeath()
    {
        if (mDeathScreen->mLine1.find(u'%') != std::u16string::npos) {
            Fail("the death screen shows \"" + WStringToUtf8(mDeathScreen->mLine1) + "\"");
            return;
        }
        SaveShot("death.png");
    }

    // Enter on the focused spend button: a new run behind the shell shop.
    void SpendShells()
    {
        if (!PressEnterOn(mDeathScreen->mSpendButton, "the death screen's spend button"))
            return;
        if (mScreenQueue.empty() || mScreenQueue.front() != AppLib::SCREEN_SHELLSTORE || !mGameInProgress)
            Fail("spending the shells did not set a new run up behind the shell shop");
        GoTo("shell shop");
    }

    FlyingButtonWidget* mFlyingButton = nullptr;
    int mShellsBefore = 0;
};

} // namespace

int BetweenLevelsProbeMain(int argc, char** argv)
{
    return RunProbe(argc, argv, "betweenlevels_probe <folder>", []() -> AppLib::AppBase* { return new BetweenLevelsProbe(); });
}
