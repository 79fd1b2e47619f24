// Runs the game as its program does, on the data archive of the working
// folder, and starts an endless run from the title screen: once the title
// screen shows uncovered, hard mode is unlocked at the console ("set
// hardmodeunlocked 1"), which shows the title screen's mode buttons; the
// pointer clicks the endless mode and the start button (answering "yes"
// when asked whether to abandon a saved run), and the screens on the way
// are passed as a player does (the shell shop by its done button, the lab
// by Enter on its Done button, the others in their least form). Once the
// endless field has announced its first wave and its wave counter has
// faded in, with the Tokyo sea floor's lava vents behind, the field is
// saved as "endless.png" in the folder given as the only argument, and the
// run ends, quitting as the title screen's quit button does.
//
// Exit status: the game's own (0 after a normal end), or 1 when the run did
// not reach the endless field in time, the field is not the endless one
// the sample content gives, or the picture was not written, with the
// reason on standard error.
#include "probe_app.h"
#include "screen_passing.h"

#include "src/games/endlessgame.h"
#include "src/games/lavahole.h"
#include "src/flyingbutton.h"
#include "src/mydialog.h"
#include "src/titlescreen.h"

#include <algorithm>
#include <string>
#include <typeinfo>

namespace {

// Updates after the loading before the endless field must have been saved.
constexpr int kDeadline = 4000;

class EndlessProbe : public ScreenPassingProbe {
public:
    void Update() override
    {
        GameApp::Update();
        if (!RunOn(kDeadline, [] { return "the endless field was not reached in time"; }))
            return;
        if (!mFadeFX->IsIdle() || ShotPending()) {
            mSettled = 0;
            return;
        }
        if (mBoard) {
            WatchEndlessField();
            return;
        }
        if (++mSettled < kSettledUpdates)
            return;
        mSettled = 0;
        ActOnScreen();
    }

private:
    const char* ProbeName() const override { return "endless_probe"; }

    void Saved(const std::string& /*shot*/) override
    {
        CheckEndlessField();
        Finish();
    }

    // Each screen on the way to the endless field, once it has settled.
    void ActOnScreen()
    {
        if (mTitleScreen && mWidgetManager->HasWidget(mTitleScreen))
            ChooseEndlessOnTitle();
        else if (ShellShopShows())
            LeaveShellShop();
        else if (LabShows())
            PassLab();
        else if (AppLib::Widget* screen = ShownScreen())
            PassScreen(screen);
        else if (!AwardUnwrapping())
            Fail(std::string("nothing on the way to the endless run to act on shows; focus: ")
                + (mWidgetManager->mFocusWidget ? typeid(*mWidgetManager->mFocusWidget).name() : "none"));
    }

    // Hard mode unlocked, the endless mode, then the start button; the
    // question whether to abandon a saved run is answered "yes".
    void ChooseEndlessOnTitle()
    {
        AppLib::TitleScreen& title = *mTitleScreen;
        AppLib::MyDialog* dialog = title.mConfirmDialog;
        if (dialog && mWidgetManager->HasWidget(dialog)) {
            if (dialog->mState == AppLib::MyDialog::kOpen)
                Click(dialog->mYesButton);
            return;
        }
        if (mEndlessChosen) {
            Fail("the start button started no endless run");
            return;
        }
        RunConsoleLine(u"set hardmodeunlocked 1");
        title.LayoutButtons();
        if (!title.mEndlessModeButton->mVisible) {
            Fail("the title screen offers no endless mode once hard mode is unlocked");
            return;
        }
        Click(title.mEndlessModeButton);
        if (title.mSelectedGameType != AppLib::GAMETYPE_ENDLESS) {
            Fail("clicking the endless mode did not choose it");
            return;
        }
        mEndlessChosen = true;
        Click(title.mStartButton);
    }

    // The lab, by Enter on its Done button once it shows its offer.
    void PassLab()
    {
        if (LabShowsOffer())
            LeaveLab();
    }

    // The field is saved once its wave counter has faded in while the
    // banner of the wave stands at its size.
    void WatchEndlessField()
    {
        auto* endless = dynamic_cast<AppLib::EndlessGame*>(mBoard);
        if (!endless) {
            Fail("the endless game type plays no endless mode");
            return;
        }
        const bool announced = std::any_of(
            endless->mBanners.begin(), endless->mBanners.end(), [](const AppLib::BannerMessage& banner) {
                return banner.mText.rfind(u"WAVE", 0) == 0 && banner.mScale <= 1.0f && banner.mAlpha >= 0.9f;
            });
        if (endless->GetWaveNum() >= 1 && endless->mProgressBarTextColor.a == 255 && announced)
            SaveShot("endless.png");
    }

    // The run plays Tokyo Bay, whose sea floor carries lava vents.
    void CheckEndlessField()
    {
        const LevelsManager::Sublevel* background = mBoard->GetSublevel();
        if (!background || background->mName != u"Tokyo Bay")
            Fail("the endless run does not play Tokyo Bay");
        for (const LayerState& layer : mBoard->mLayerStates) {
            for (AppLib::GameObject* item : layer.mObjects) {
                for (AppLib::GameObject* child : item->mChildren) {
                    if (dynamic_cast<AppLib::LavaHole*>(child))
                        return;
                }
            }
        }
        Fail("no lava vent on the endless field");
    }

    int mSettled = 0;
    // The endless mode and the start button were clicked.
    bool mEndlessChosen = false;
};

} // namespace

int EndlessProbeMain(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "endless_probe <screenshot folder>", []() -> AppLib::AppBase* { return new EndlessProbe(); });
}
