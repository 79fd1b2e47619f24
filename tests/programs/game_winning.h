#pragma once

// The base of the probes that win the game before the screens they show:
// once the title screen shows uncovered, a new game is chosen (Enter on the
// screens in their least form before the first playing field) and the
// console jumps to the last sublevel (the city level's last), whose award
// carrier is brought on at the console once the head has swum in; the head
// strikes it, and the game is won. The probe's own steps take over from
// there, at the step it names.
//
// It also holds the steps from the end of the game to the title: the
// credits reached (Enter ends any award screen the jump queued first),
// skipped by Escape and Enter, and the title that follows, where the probe
// takes over again at the step "won title".

#include "step_probe.h"
#include "src/credits.h"
#include "src/gameobject.h"
#include "src/levelmap.h"
#include "src/placeholderscreen.h"
#include "src/playerprofile.h"

#include <string>
#include <utility>

// Updates the title shows uncovered after the won game before its buttons
// have all popped in.
inline constexpr int kWonTitleButtonsShownUpdates = 150;

class GameWinningProbe : public StepProbe {
public:
    // The run goes on at the step `afterWin` once the last sublevel is won.
    GameWinningProbe(int deadline, std::string late, std::string afterWin)
        : StepProbe(deadline, std::move(late), "title")
        , mAfterWin(std::move(afterWin))
    {
    }

protected:
    // Runs the probe's own current step for one update.
    virtual void UpdateWonStep() = 0;

    // The end of the game's award screen shows uncovered.
    bool EndOfGameShows()
    {
        return mAwardScreen && mAwardScreen->mEndOfGame && mWidgetManager->HasWidget(mAwardScreen)
            && mFadeFX->IsIdle();
    }

    // The laugh ends the end of the game; the credits follow (an award the
    // jump queued may come first, and Enter ends it). True once the credits
    // show uncovered.
    bool CreditsReached()
    {
        if (!mFadeFX->IsIdle())
            return false;
        if (mCreditsScreen && mWidgetManager->HasWidget(mCreditsScreen)) {
            mCreditsSeen = true;
            return true;
        }
        if (mAwardScreen && mWidgetManager->HasWidget(mAwardScreen) && !mAwardScreen->mEndOfGame
            && mAwardScreen->mDoneButton && mAwardScreen->mDoneButton->mVisible)
            mWidgetManager->KeyChar(u'\r');
        return false;
    }

    // Escape shows the skip button with the focus, and Enter on it ends
    // the credits; then the step `next`.
    void SkipCredits(AppLib::CreditsScreen* credits, const std::string& next)
    {
        if (!credits) {
            Fail("no credits to skip");
            return;
        }
        if (!credits->mSkipButton->mVisible) {
            mWidgetManager->KeyChar(u'\x1b');
            return;
        }
        if (PressEnterOn(credits->mSkipButton, "the credits' skip button"))
            GoTo(next);
    }

private:
    void UpdateStep() final
    {
        if (mStep == "title")
            StartNewGameOnceTitleSettles();
        else if (mStep == "first field")
            GoToFirstField();
        else if (mStep == "last stand")
            WinLastSublevel();
        else if (mStep == "to the credits")
            SkipCreditsOnceReached();
        else if (mStep == "skipping credits")
            SkipCredits(mCreditsScreen, "leaving credits");
        else if (mStep == "leaving credits")
            LeaveForTheTitle();
        else
            UpdateWonStep();
    }

    // A new game, chosen on the title screen once it has settled.
    void StartNewGameOnceTitleSettles()
    {
        if (!ShownFor(TitleReady(), kSettledUpdates))
            return;
        mTitleScreen->ButtonClick(AppLib::TitleScreen::kStartButtonId);
        GoTo("first field");
    }

    // Enter on each screen in its least form that the new game passes, up
    // to the first playing field; from there the console jumps on.
    void GoToFirstField()
    {
        if (!mFadeFX->IsIdle())
            return;
        if (mBoard)
            JumpToLastSublevel();
        else if (dynamic_cast<AppLib::LevelMap*>(mWidgetManager->mFocusWidget))
            PressKey(Platform::KeySpace);
        else if (dynamic_cast<AppLib::PlaceholderScreen*>(mWidgetManager->mFocusWidget))
            PressKey(Platform::KeyReturn);
    }

    // The console jumps to the last sublevel, as a developer does; the
    // field waits, paused, until it has the focus again, as when the
    // console closes.
    void JumpToLastSublevel()
    {
        const int lastSublevel = GetSublevelCount(1) - 1;
        const std::string line = "level 2-" + std::string(1, static_cast<char>('a' + lastSublevel));
        RunConsoleLine(WidenString(line));
        if (!mBoard || mBoard->mLevelNum != 1 || mBoard->mSublevelNum != lastSublevel) {
            Fail("\"" + line + "\" did not start the last sublevel");
            return;
        }
        // The jump ran the award scripts of the sublevels it passed over, and
        // Open Water's queued the heart's award screen. A queue that holds
        // anything keeps the screen flow from choosing the credits after the
        // end of the game, as it does in play: the probe drops it.
        mScreenQueue.clear();
        FocusBoard();
        GoTo("last stand");
    }

    // Once the head has swum in, the award carrier comes on at the console
    // ahead of it; the head strikes it once it can be hit, and that wins
    // the level, and the game.
    void WinLastSublevel()
    {
        if (!mBoard || !mFadeFX->IsIdle() || !mBoard->mPlayer)
            return;
        if (mBoard->IsLevelFinished()) {
            GoTo(mAfterWin);
            return;
        }
        AppLib::GameObject* head = mBoard->mPlayer;
        if (mCarrierSent || head->GetPos().x != static_cast<float>(mBoard->mWidth / 2))
            return;
        mCarrierSent = true;
        const Vec2 place = head->GetWorldPos();
        RunConsoleLine(
            StringToWString("spawn DNASub at " + std::to_string(static_cast<int>(place.x + kCarrierAhead))
                + "," + std::to_string(static_cast<int>(place.y))));
    }

    void SkipCreditsOnceReached()
    {
        if (CreditsReached())
            GoTo("skipping credits");
    }

    // The credits end in the title, the win counted once.
    void LeaveForTheTitle()
    {
        if (!mFadeFX->IsIdle() || !mTitleScreen || !mWidgetManager->HasWidget(mTitleScreen))
            return;
        if (!mCreditsSeen)
            Fail("the title came back without the credits");
        if (mProfile->GetInt("wins", 0) != 1)
            Fail("the win was not counted once");
        GoTo("won title");
    }

    // How far ahead of the head the award carrier comes on.
    static constexpr float kCarrierAhead = 260.0f;

    std::string mAfterWin;
    // The award carrier was brought on.
    bool mCarrierSent = false;
    bool mCreditsSeen = false;
};
