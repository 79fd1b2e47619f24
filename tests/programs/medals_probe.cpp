// Runs the game as its program does, on the data archive of the working
// folder, wins it (see game_winning.h) and skips the credits by Escape and
// Enter; on the title the won game comes back to, once its buttons have
// popped in, two medals are achieved at the console ("unlock medal_bees",
// "unlock medal_reveals"), and the medals button that popped in after the
// win is reached by keys (Up to quit, Down to the medals) and pressed with
// Enter. The pictures go to the folder given as the only argument:
//
//   "medals.png"   the medals screen once it has settled, the two medals
//                  ready.
//   "collect.png"  the second medal collected by keyboard (Down and Right,
//                  then Enter) with its shells in the air; then Enter on
//                  the done button leads back to the title, and the run
//                  ends once it shows uncovered.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time, a screenshot was not written or a screen did not
// behave, with the reason on standard error.
#include "game_winning.h"
#include "src/animbuttonwidget.h"
#include "src/flyingbutton.h"
#include "src/medalsscreen.h"

#include <string>

namespace {

// Updates after the loading before the run must have ended: the logo plays
// a few seconds, the last sublevel loads and is won (its end takes three
// seconds), the laugh four, the medals, and the fades between.
constexpr int kDeadline = 6000;
// The medal collected on the medals screen, what it pays, and the shells
// in the air in its picture.
constexpr const char* kCollectedMedal = "medal_reveals";
constexpr int kCollectedMedalAward = 50;
constexpr size_t kMedalShellsInFlight = 3;

class MedalsProbe : public GameWinningProbe {
public:
    MedalsProbe()
        : GameWinningProbe(kDeadline, "the medals screen did not come and go in time", "to the credits")
    {
    }

private:
    const char* ProbeName() const override { return "medals_probe"; }

    void UpdateWonStep() override
    {
        if (mStep == "won title")
            OpenMedalsOnceButtonsShow();
        else if (mStep == "medals button")
            PressOnceFocused(mTitleScreen->mMedalsButton, &MedalsProbe::PressMedalsButton,
                "Up and Down did not lead to the title's medals button");
        else if (mStep == "medals")
            SaveShotOnceShownFor(MedalsUncovered(), kSettledUpdates, "medals.png");
        else if (mStep == "medal chosen")
            PressOnceFocused(SecondMedal()->mCollectButton, &MedalsProbe::CollectMedal,
                "Down and Right did not lead to the second medal's collect button");
        else if (mStep == "medal shells" && mMedalsScreen->mFlyingShells.size() >= kMedalShellsInFlight)
            SaveShot("collect.png");
        else if (mStep == "title after medals" && TitleReady())
            Finish();
    }

    void ShotSaved(const std::string& shot) override
    {
        if (shot == "medals.png")
            ChooseMedal();
        else if (shot == "collect.png")
            LeaveMedals();
    }

    // The window's queued keys reach the focus in a later pass: `press`
    // runs once the button has the focus, and the run fails with `failure`
    // when it has not come to it after a while.
    void PressOnceFocused(AppLib::Widget* button, void (MedalsProbe::*press)(), const std::string& failure)
    {
        if (mWidgetManager->mFocusWidget == button)
            (this->*press)();
        else if (mStepUpdates >= kSettledUpdates)
            Fail(failure);
    }

    // Two medals achieved at the console; the medals button, which popped
    // in after the win, is reached by keys: Up from the start button to
    // quit, Down to the medals.
    void OpenMedalsOnceButtonsShow()
    {
        if (!ShownFor(TitleReady(), kWonTitleButtonsShownUpdates))
            return;
        RunConsoleLine(u"unlock medal_bees");
        RunConsoleLine(u"unlock medal_reveals");
        if (!mTitleScreen->mMedalsButton->mVisible) {
            Fail("the medals button did not show after the win");
            return;
        }
        PressKey(Platform::KeyUp);
        PressKey(Platform::KeyDown);
        GoTo("medals button");
    }

    // Enter on the medals button: the medals screen, then the title again.
    void PressMedalsButton()
    {
        if (PressEnterOn(mTitleScreen->mMedalsButton, "the title's medals button"))
            GoTo("medals");
    }

    bool MedalsUncovered()
    {
        return mMedalsScreen && mWidgetManager->HasWidget(mMedalsScreen) && mFadeFX->IsIdle();
    }

    AppLib::MedalsScreen::MedalWidget* SecondMedal() { return mMedalsScreen->mMedals.at(1); }

    // From the done button down to the first ready medal and right to the
    // second.
    void ChooseMedal()
    {
        AppLib::MedalsScreen::MedalWidget* second = SecondMedal();
        if (second->mName != kCollectedMedal || !second->IsReady()) {
            Fail(std::string(kCollectedMedal) + " is not the second medal, ready");
            return;
        }
        PressKey(Platform::KeyDown);
        PressKey(Platform::KeyRight);
        GoTo("medal chosen");
    }

    // Enter on the chosen collect button: the medal pays at once.
    void CollectMedal()
    {
        AppLib::MedalsScreen::MedalWidget* second = SecondMedal();
        const int shellsBefore = mProfile->GetShells();
        if (!PressEnterOn(second->mCollectButton, "the second medal's collect button"))
            return;
        if (!second->mCollected || mProfile->GetShells() != shellsBefore + kCollectedMedalAward)
            Fail("the medal was not collected, or did not pay its shells");
        GoTo("medal shells");
    }

    // Collecting gave the done button the focus: Enter on it goes back to
    // the title.
    void LeaveMedals()
    {
        if (!PressEnterOn(mMedalsScreen->mDoneButton, "the medals' done button"))
            return;
        if (mFadeFX->IsIdle())
            Fail("the medals' done button did not end the screen");
        GoTo("title after medals");
    }
};

} // namespace

int MedalsProbeMain(int argc, char** argv)
{
    return RunProbe(argc, argv, "medals_probe <folder>", []() -> AppLib::AppBase* { return new MedalsProbe(); });
}
