// Runs the game as its program does, on the data archive of the working
// folder, and shows the screens between levels one step after another,
// saving a picture of each in the folder given as the only argument:
//
//   "flyingbutton.png"  once the title screen shows uncovered, a flying
//                       button glides in over it and pops in with its
//                       chime; saved in its burst of sparkles.
//   "award.png"         the extra limb's award as a won sublevel shows it
//                       (no present), once its white has cleared.
//   "present.png"       the heart's award, wrapped: the present in its
//                       second shake.
//   "opened.png"        the heart once the present has burst and the white
//                       has cleared; Enter on the done button then ends the
//                       screen, and the probe quits once the fade starts.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time, a screenshot was not written or a screen did not
// behave, with the reason on standard error.
#include "probe_app.h"
#include "src/animbuttonwidget.h"
#include "src/awardscreen.h"
#include "src/flyingbutton.h"
#include "src/gameapp.h"
#include "src/titlescreen.h"

#include <string>

namespace {

// Updates after the loading before every step must be done: the logo
// plays a few seconds and the present takes about seven.
constexpr int kDeadline = 3000;
// Updates the title shows uncovered before the flying button comes.
constexpr int kSettledUpdates = 30;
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

enum class Step { Title, FlyingButton, Award, Present, Opened, Leaving };

class ScreensProbe : public ProbeApp {
public:
    void Update() override
    {
        GameApp::Update();
        if (!mLoadingTakenOver || mDone)
            return;
        if (++mUpdatesLoaded > kDeadline) {
            Fail("the screens did not come in time (step " + std::to_string(static_cast<int>(mStep)) + ")");
            return;
        }
        if (ShotPending())
            return;
        ++mStepUpdates;
        switch (mStep) {
        case Step::Title:
            if (!TitleUncovered())
                mStepUpdates = 0;
            else if (mStepUpdates >= kSettledUpdates)
                ShowFlyingButton();
            break;
        case Step::FlyingButton:
            if (mFlyingButton->mVisible && mStepUpdates >= Seconds(kAppearDelay) + kBurstUpdates)
                SaveShot("flyingbutton.png");
            break;
        case Step::Award:
            if (mStepUpdates >= kAwardUpdates)
                SaveShot("award.png");
            break;
        case Step::Present:
            if (mAwardScreen->mShakesLeft == kShakesLeftInPicture && mAwardScreen->mShakeTime > 0.2f)
                SaveShot("present.png");
            break;
        case Step::Opened:
            if (!mAwardScreen->mPresentActive && mAwardScreen->mFlash <= 0.0f)
                SaveShot("opened.png");
            break;
        case Step::Leaving:
            if (!mFadeFX->IsIdle())
                Finish();
            break;
        }
    }

private:
    const char* ProbeName() const override { return "screens_probe"; }

    void Saved(const std::string& shot) override
    {
        if (shot == "flyingbutton.png")
            ShowAward();
        else if (shot == "award.png")
            ShowPresent();
        else if (shot == "present.png")
            NextStep(Step::Opened);
        else if (shot == "opened.png")
            LeaveAward();
    }

    void NextStep(Step step)
    {
        mStep = step;
        mStepUpdates = 0;
    }

    int Seconds(float seconds) { return static_cast<int>(seconds / GetSystem().GetUpdateInterval()); }

    bool TitleUncovered()
    {
        return mTitleScreen && mWidgetManager->HasWidget(mTitleScreen) && !mTitleScreen->mLoading
            && mFadeFX->IsIdle();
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
        mFlyingButton->AppearAfter(kAppearDelay);
        NextStep(Step::FlyingButton);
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
        NextStep(Step::Award);
    }

    // The heart, as the award script queues it: in a present.
    void ShowPresent()
    {
        ShowAwardScreen(true, "heart", "");
        if (!mAwardScreen || !mAwardScreen->mPresentActive) {
            Fail("the heart's award came without a present");
            return;
        }
        NextStep(Step::Present);
    }

    // Enter on the focused done button ends the screen.
    void LeaveAward()
    {
        if (!mAwardScreen->mDoneButton || !mAwardScreen->mDoneButton->mVisible) {
            Fail("the opened present shows no done button");
            return;
        }
        mWidgetManager->KeyChar(u'\r');
        if (!mAwardScreen->mDone)
            Fail("Enter did not end the award screen");
        NextStep(Step::Leaving);
    }

    Step mStep = Step::Title;
    int mUpdatesLoaded = 0;
    int mStepUpdates = 0;
    FlyingButtonWidget* mFlyingButton = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "screens_probe <folder>", []() -> AppLib::AppBase* { return new ScreensProbe(); });
}
