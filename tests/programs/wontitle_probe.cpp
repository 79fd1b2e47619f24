// Runs the game as its program does, on the data archive of the working
// folder, wins it (see game_winning.h), skips the credits by Escape and
// Enter, and shows the title screen the won game comes back to, saving a
// picture of each step in the folder given as the only argument:
//
//   "wontitle.png"  the title screen once it shows uncovered and its
//                   buttons have popped in: the won game has opened the
//                   hard and endless games (the mode choice shows), and the
//                   compendium button shows.
//   "movies.png"    then the movies page opens over it as the compendium's
//                   movies button opens it: only the credits (seen) can be
//                   replayed. Enter on them replays the credits over the
//                   page; Escape and Enter skip them, the page comes back
//                   with the focus on the credits' entry and the title
//                   still shown, Escape closes the page, and the run ends.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time, a screenshot was not written or a screen did not
// behave, with the reason on standard error.
#include "game_winning.h"
#include "src/animbuttonwidget.h"
#include "src/credits.h"
#include "src/cutscenesmenu.h"
#include "src/flyingbutton.h"

#include <string>

namespace {

// Updates after the loading before the run must have ended: the logo plays
// a few seconds, the last sublevel loads and is won (its end takes three
// seconds), the laugh four, and the fades between.
constexpr int kDeadline = 6000;
// The credits' entry on the movies page, and the updates a replay runs
// before it is skipped.
constexpr int kCreditsEntry = 6;
constexpr int kReplayUpdates = 60;

class WonTitleProbe : public GameWinningProbe {
public:
    WonTitleProbe()
        : GameWinningProbe(kDeadline, "the title after the won game did not come in time", "to the credits")
    {
    }

private:
    const char* ProbeName() const override { return "wontitle_probe"; }

    void UpdateWonStep() override
    {
        if (mStep == "won title")
            SaveShotOnceShownFor(TitleReady(), kWonTitleButtonsShownUpdates, "wontitle.png");
        else if (mStep == "movies" && mStepUpdates >= kSettledUpdates)
            SaveShot("movies.png");
        else if (mStep == "replay" && mStepUpdates >= kReplayUpdates)
            SkipCredits(dynamic_cast<AppLib::CreditsScreen*>(mMovies->mCutscene), "replay skipped");
        else if (mStep == "replay skipped")
            CloseMovies();
    }

    void ShotSaved(const std::string& shot) override
    {
        if (shot == "wontitle.png")
            CheckWonTitleAndOpenMovies();
        else if (shot == "movies.png")
            ReplayCredits();
    }

    // The won game opened the other game modes: the title offers its mode
    // choice, and its compendium.
    void CheckWonTitleAndOpenMovies()
    {
        const AppLib::Widget* const modes[]
            = { mTitleScreen->mNormalModeButton, mTitleScreen->mHardModeButton, mTitleScreen->mEndlessModeButton };
        for (const AppLib::Widget* mode : modes) {
            if (!mode || !mode->mVisible)
                Fail("the won game did not open the mode choice on the title");
        }
        if (!mTitleScreen->mCompendiumButton || !mTitleScreen->mCompendiumButton->mVisible)
            Fail("the title shows no compendium button");
        OpenMovies();
    }

    // The movies page over the title, as the compendium opens it.
    void OpenMovies()
    {
        mMovies = new AppLib::CutscenesMenu(this);
        mMovies->SetZOrder(20);
        mTitleScreen->AddWidget(mMovies);
        mWidgetManager->SetFocus(mMovies);
        GoTo("movies");
        for (AppLib::AnimButtonWidget* entry : mMovies->mButtons) {
            if (entry->mDisabled != (entry->mId != kCreditsEntry))
                Fail("the movies page does not offer exactly the credits, seen");
        }
    }

    void ReplayCredits()
    {
        AppLib::AnimButtonWidget* credits = mMovies->mButtons.at(kCreditsEntry - 1);
        mWidgetManager->SetFocus(credits);
        if (!PressEnterOn(credits, "the credits' entry"))
            return;
        if (!dynamic_cast<AppLib::CreditsScreen*>(mMovies->mCutscene))
            Fail("the credits' entry did not replay the credits");
        GoTo("replay");
    }

    // The replay ends in the page, the focus on its entry, the title
    // still shown; Escape closes the page, which the probe then removes
    // as the compendium does.
    void CloseMovies()
    {
        if (mMovies->mCutscene)
            return;
        if (mWidgetManager->mFocusWidget != mMovies->mButtons.at(kCreditsEntry - 1))
            Fail("the focus did not come back to the credits' entry");
        if (!mWidgetManager->HasWidget(mTitleScreen) || !mFadeFX->IsIdle())
            Fail("the replay went to the screen flow");
        mWidgetManager->KeyChar(u'\x1b');
        if (mMovies->mVisible) {
            Fail("Escape did not close the movies page");
            return;
        }
        mTitleScreen->RemoveWidget(mMovies);
        DeferDeleteWidget(mMovies);
        mMovies = nullptr;
        mWidgetManager->SetFocus(mTitleScreen);
        Finish();
    }

    AppLib::CutscenesMenu* mMovies = nullptr;
};

} // namespace

int WonTitleProbeMain(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "wontitle_probe <folder>", []() -> AppLib::AppBase* { return new WonTitleProbe(); });
}
