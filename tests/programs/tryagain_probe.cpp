// Runs the game as its program does, on the data archive of the working
// folder, and plays the run of a player who lost a run and tried again, by
// keys alone (see TryAgainProbe), saving its pictures in the folder given
// as the only argument.
//
// Exit status: the game's own (0 after a normal end), or 1 when the run did
// not come through in time, the lab kept the player in or a screenshot was
// not written, with the reason on standard error.
#include "appframework/textutil.h"
#include "probe_app.h"
#include "screen_passing.h"
#include "src/deathscreen.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/basegame.h"
#include "src/games/firsttutorial.h"
#include "src/krelhead.h"
#include "src/legpanel.h"
#include "src/mousetrap.h"
#include "src/playerprofile.h"

#include <cstdio>
#include <string>

namespace {

// Updates the run may take after the loading.
constexpr int kRunDeadline = 12000;
// The coins the run after the game over picks up before its one death:
// enough for a third limb, not for a fourth.
constexpr int kPickedUpCoins = 300;
// Continues left when the field after the game over is lost once.
constexpr int kContinuesLeft = 2;
// Updates the lab is given to answer Enter.
constexpr int kLabAnswerUpdates = 120;

// The run of a player who lost and tried again, every key sent through the
// window as a player types it: Enter on the title's start button; on the
// first playing field the run is lost at the console (no continues, the
// head struck down); the game over is answered by Enter (TRY AGAIN) and the
// shell shop is left by Enter on its Done button. On the next field the
// head picks up coins (the level's escrow, which a death pays) and dies
// once with continues left. The lab that follows must find the run one
// that the title screen can continue; there ("again-lab1.png") Enter goes
// to the focused button, as often as the lab needs: on the
// add-a-limb button it must grow a limb ("again-labbought1.png"), on Done
// it leaves; the lab's state goes to standard error as it changes. The run
// ends on the next playing field ("again-next.png"). Other screens are
// passed by Space or Enter.
class TryAgainProbe : public ScreenPassingProbe {
public:
    void Update() override
    {
        GameApp::Update();
        if (!RunOn(kRunDeadline, [&] { return "the run after a game over did not end in time: " + mStage; }))
            return;
        if (LabShows())
            WatchLab();
        if (SettledAgain())
            Step();
    }

private:
    const char* ProbeName() const override { return "tryagain_probe"; }

    void Step()
    {
        if (mTitleScreen && mWidgetManager->HasWidget(mTitleScreen)) {
            if (!mStarted) {
                mStarted = true;
                PressReturn();
            }
            return;
        }
        if (mBoard && mWidgetManager->HasWidget(mBoard)) {
            OnBoard();
            return;
        }
        if (mDeathScreen && mWidgetManager->HasWidget(mDeathScreen)) {
            mStage = "trying again";
            mTriedAgain = true;
            PressReturn();
            return;
        }
        if (ShellShopShows()) {
            mStage = "leaving the shell shop";
            if (ShellShopSettled())
                PressReturn();
            return;
        }
        if (LabShows()) {
            OnLab();
            return;
        }
        if (AwardUnwrapping())
            return;
        if (AppLib::Widget* screen = ShownScreen()) {
            mStage = "passing a screen";
            PassScreenByKeys(screen);
        }
    }

    void OnBoard()
    {
        auto* tutorial = dynamic_cast<AppLib::FirstTutorialGame*>(mBoard);
        if (tutorial && tutorial->mRunning)
            return;
        AppLib::GameObject* head = mBoard->mPlayer;
        if (!head || head->IsKilled() || mBoard->mFreezeTime > 0)
            return;
        if (mTriedAgain && mLabVisits >= 1) {
            Shoot("again-next.png");
            return;
        }
        // Struck again while the head still stands.
        PlayerProfile& profile = *mProfile;
        if (!mTriedAgain) {
            mStage = "losing the first run";
            profile.SetContinues(0);
        } else {
            mStage = "dying once after trying again";
            profile.SetEscrowMoney(kPickedUpCoins);
            profile.SetContinues(kContinuesLeft);
        }
        RunConsoleLine(u"damage " + StringToWString(std::to_string(head->mId)) + u" 100000");
    }

    // The lab's state, on standard error whenever it changes.
    void WatchLab()
    {
        AppLib::Store& lab = *mStore;
        AppLib::Widget* focus = mWidgetManager->mFocusWidget;
        const char* focusName = focus == lab.mAddLegButton ? "add-a-limb"
            : focus == lab.mDoneButton                     ? "done"
            : focus == &lab                                ? "lab"
            : focus                                        ? "other"
                                                           : "none";
        char line[400];
        std::snprintf(line, sizeof line,
            "lab: state %d zooming %d cooldown %.2f focus %s addleg shown %d disabled %d pulsing %d price %d; "
            "done shown %d; panel shown %d; trap shown %d; money %d limbs %d; level %d-%d highest %d-%d last %d",
            lab.mState, lab.mZooming, static_cast<double>(lab.mPurchaseCooldown), focusName,
            lab.mAddLegButton->mVisible, lab.mAddLegButton->mDisabled, lab.mAddLegButton->mPulsing,
            lab.mAddLegButton->mPrice, lab.mDoneButton->mVisible, lab.mLegPanel->mVisible, lab.mMouseTrap->mVisible,
            mProfile->GetMoney(), lab.mKrelhead ? lab.mKrelhead->GetNumLegs() : -1, mProfile->GetLevelNum(),
            mProfile->GetSublevelNum(), mProfile->GetHighestLevelNum(), mProfile->GetHighestSublevelNum(),
            mProfile->GetLastLevelPlayed());
        if (line != mLastLabLine && lab.mPurchaseCooldown <= 0.0f) {
            mLastLabLine = line;
            std::fprintf(stderr, "%s\n", line);
        }
    }

    void OnLab()
    {
        AppLib::Store& lab = *mStore;
        const int limbs = lab.mKrelhead ? lab.mKrelhead->GetNumLegs() : 0;
        if (&lab != mLastLab) {
            mLastLab = &lab;
            mLabShot = mBoughtShot = false;
            mEnterPressedAt = -1;
            mLabPresses = 0;
            mWaited = 0;
            ++mLabVisits;
            // A run tried again is a run the title screen can continue.
            if (!mProfile->GetContinueGame()) {
                Fail("the run tried again is no run to continue");
                return;
            }
        }
        if (lab.mState == AppLib::STORE_STATE_INTRO || lab.mZooming || lab.mPurchaseCooldown > 0.0f)
            return;
        if (!mLabShot) {
            mLabShot = true;
            Shoot("again-lab" + std::to_string(mLabVisits) + ".png");
            return;
        }
        if (mEnterPressedAt >= 0) {
            if (++mWaited < kLabAnswerUpdates / kSettledUpdates)
                return;
            mWaited = 0;
            mEnterPressedAt = -1;
            if (mEnterOnAddLeg && limbs == mLimbsBefore) {
                Fail("Enter on the lab's add-a-limb button bought nothing: " + mLastLabLine);
                return;
            }
            if (mEnterOnAddLeg && !mBoughtShot) {
                mBoughtShot = true;
                Shoot("again-labbought" + std::to_string(mLabVisits) + ".png");
            }
            return;
        }
        if (++mLabPresses > 4) {
            Fail("the lab kept the player in: " + mLastLabLine);
            return;
        }
        mStage = "answering the lab by Enter";
        mLimbsBefore = limbs;
        mEnterOnAddLeg = mWidgetManager->mFocusWidget == lab.mAddLegButton;
        mEnterPressedAt = mUpdatesLoaded;
        PressReturn();
    }

    void Saved(const std::string& shot) override
    {
        if (shot == "again-next.png")
            Finish();
    }

    void Shoot(const std::string& shot)
    {
        if (!ShotPending())
            SaveShot(shot);
    }

    std::string mStage = "starting";
    std::string mLastLabLine;
    bool mStarted = false;
    bool mTriedAgain = false;
    bool mLabShot = false;
    bool mBoughtShot = false;
    bool mEnterOnAddLeg = false;
    int mEnterPressedAt = -1;
    int mWaited = 0;
    int mLabPresses = 0;
    int mLimbsBefore = 0;
    int mLabVisits = 0;
    AppLib::Store* mLastLab = nullptr;
};

} // namespace

int TryAgainProbeMain(int argc, char** argv)
{
    return RunProbe(argc, argv, "tryagain_probe <screenshot folder>",
        []() -> AppLib::AppBase* { return new TryAgainProbe(); });
}
