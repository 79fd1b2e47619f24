// Runs the game as its program does, on the data archive of the working
// folder, and shows the screens between levels one step after another,
// saving a picture of each in the folder given as the only argument:
//
//   "win.png"           once the title screen shows uncovered, a new game
//                       is chosen (Enter on the screens in their least form
//                       before the first playing field) and the console
//                       jumps to the last sublevel (the city level's last), whose
//                       award carrier is brought on at the console once
//                       the head has swum in; the head strikes it, and the
//                       game is won.
//                       Saved while the creature laughs under the confetti;
//                       when the laugh ends the credits come (Enter ends
//                       any award screen the jump queued first).
//   "credits.png"       the credits' sea battle under way, the curtain of
//                       bubbles rising.
//   "sea.png"           a submarine blown up by a swing of the arm on its
//                       side (the mouse button of that arm), before it
//                       reached the viewer.
//   "land.png"          the first building of the land battle, risen and
//                       cracked by blows of both arms in turn; then Escape
//                       and Enter skip the credits, and the title comes.
//   "wontitle.png"      the title screen once it shows uncovered again and
//                       its buttons have popped in: the won game has
//                       opened the hard and endless games (the mode
//                       choice shows), and the compendium button shows.
//   "movies.png"        then the movies page opens over it as the
//                       compendium's movies button opens it: only the
//                       credits (seen) can be replayed. Enter on them
//                       replays the credits over the
//                       page; Escape and Enter skip them, the page comes
//                       back with the focus on the credits' entry and the
//                       title still shown, and Escape closes the page.
//   "medals.png"        then two
//                       medals are achieved at the console ("unlock
//                       medal_bees", "unlock medal_reveals"), and the
//                       medals button that popped in after the win is
//                       reached by keys (Up to quit, Down to the medals)
//                       and pressed with Enter: the medals screen, then
//                       the title again. Saved once the screen has
//                       settled, the two medals ready.
//   "collect.png"       the second medal collected by keyboard (Down and
//                       Right, then Enter) with its shells in the air; then
//                       Enter on the done button leads back to the title.
//   "flyingbutton.png"  once the title screen shows uncovered again, a
//                       flying button glides in over it and pops in with
//                       its chime; saved in its burst of sparkles.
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
//                       done button ends the screen. The profile then says
//                       the first sublevel was played and the second comes,
//                       and the level map shows as the screen flow shows it.
//   "map.png"           the level map once the creature has walked to the
//                       second sublevel's node and its flag has risen; a key
//                       goes on (through the lab when a visit is due, left
//                       by Enter on its Done button) to that sublevel, where
//                       "set continues 0" at the console and hits on the
//                       head end the run.
//   "death.png"         the death screen once its ghost has faded in, its
//                       line naming the sublevel reached with its number
//                       filled in (a field left unfilled fails); Enter
//                       on its focused spend button goes on to the shell
//                       shop (still in its least form) of a new run, and
//                       the probe quits when it shows.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time, a screenshot was not written or a screen did not
// behave, with the reason on standard error.
#include "appframework/textutil.h"
#include "probe_app.h"
#include "src/animbuttonwidget.h"
#include "src/awardscreen.h"
#include "src/buddyawardscreen.h"
#include "src/credits.h"
#include "src/creditsbuilding.h"
#include "src/creditssub.h"
#include "src/cutscenesmenu.h"
#include "src/deathscreen.h"
#include "src/flyingbutton.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/games/oceangame.h"
#include "src/levelmap.h"
#include "src/medalsscreen.h"
#include "src/placeholderscreen.h"
#include "src/playerprofile.h"
#include "src/shellawardscreen.h"
#include "src/shellstore.h"
#include "src/store.h"
#include "src/titlescreen.h"

#include <algorithm>
#include <string>

namespace {

// Updates after the loading before every step must be done: the logo
// plays a few seconds, the last sublevel loads and is won (its end takes
// three seconds), the laugh four, the present about seven, the second
// sublevel's shot prompt about ten, and the fades between.
constexpr int kDeadline = 19000;
// How far ahead of the head the award carrier comes on.
constexpr float kCarrierAhead = 260.0f;
// Updates the end of the game shows before its picture: its white has
// gone and the confetti has spread down the screen.
constexpr int kWinUpdates = 330;
// Shells won on the shell award screen; the picture once this many are in
// the air, one of them falling.
constexpr const char* kShellsWon = "gsgsg";
constexpr size_t kShellsInFlight = 2;
// What they are worth: three gold shells of 5, two silver of 1.
constexpr int kShellsValue = 17;
// The medal collected on the medals screen, what it pays, and the shells
// in the air in its picture.
constexpr const char* kCollectedMedal = "medal_reveals";
constexpr int kCollectedMedalAward = 50;
constexpr size_t kMedalShellsInFlight = 3;
// Updates the title shows uncovered before the flying button comes.
constexpr int kSettledUpdates = 30;
// Updates the title shows uncovered before its picture after the won
// game: its buttons have popped in.
constexpr int kButtonsShownUpdates = 150;
// The flying button: from off the left edge to its place over the title,
// popping in after the delay; the picture a little after the pop.
constexpr float kAppearDelay = 0.3f;
constexpr int kBurstUpdates = 25;
constexpr int kFlyingButtonId = 90;
// Updates of the credits' sea battle before its picture: the curtain of
// bubbles is on its way up.
constexpr int kSeaBattleUpdates = 80;
// A submarine this big is in reach of its side's arm.
constexpr float kSubInReach = 0.6f;
// Updates after the blow before the sea picture: the blast has grown.
constexpr int kBlastUpdates = 12;
// Updates between blows on a building (the arms take turns).
constexpr int kBlowInterval = 30;
// Updates after a building cracked before the land picture.
constexpr int kCrackUpdates = 25;
// The credits' entry on the movies page, and the updates a replay runs
// before it is skipped.
constexpr int kCreditsEntry = 6;
constexpr int kReplayUpdates = 60;
// Updates the plain award shows before its picture: its white has gone
// and its helix has grown.
constexpr int kAwardUpdates = 150;
// The shakes left during the present's picture: the second shake runs.
constexpr int kShakesLeftInPicture = 2;
// The ghost's fade-in is complete: it lies over the screen at full
// strength.
constexpr float kGhostShown = 1.0f;

enum class Step {
    Title,
    FirstField,
    LastStand,
    EndOfGame,
    Credits,
    SeaBattle,
    LandBattle,
    SkipCredits,
    LeavingCredits,
    TitleAgain,
    Movies,
    Replay,
    ReplaySkipped,
    MedalsButton,
    Medals,
    MedalChosen,
    MedalShells,
    TitleAfterMedals,
    FlyingButton,
    Award,
    Present,
    Opened,
    Buddy,
    Shells,
    ShellsLanding,
    Leaving,
    Map,
    Doomed,
    Death,
    ShellShop,
};

class ScreensProbe : public ProbeApp {
public:
    void Update() override
    {
        GameApp::Update();
        if (!RunOn(kDeadline, [&] {
                return "the screens did not come in time (step " + std::to_string(static_cast<int>(mStep))
                    + ")";
            }))
            return;
        if (ShotPending())
            return;
        ++mStepUpdates;
        switch (mStep) {
        case Step::Title:
            if (!TitleUncovered())
                mStepUpdates = 0;
            else if (mStepUpdates >= kSettledUpdates)
                StartNewGame();
            break;
        case Step::FirstField:
            GoToFirstField();
            break;
        case Step::LastStand:
            WinLastSublevel();
            break;
        case Step::EndOfGame:
            if (!EndOfGameShows())
                mStepUpdates = 0;
            else if (mStepUpdates >= kWinUpdates)
                SaveShot("win.png");
            break;
        case Step::Credits:
            WatchCreditsBegin();
            break;
        case Step::SeaBattle:
            StrikeSub();
            break;
        case Step::LandBattle:
            StrikeBuilding();
            break;
        case Step::SkipCredits:
            SkipCredits(mCreditsScreen, Step::LeavingCredits);
            break;
        case Step::LeavingCredits:
            LeaveForTheTitle();
            break;
        case Step::TitleAgain:
            if (!TitleUncovered())
                mStepUpdates = 0;
            else if (mStepUpdates >= kButtonsShownUpdates)
                SaveShot("wontitle.png");
            break;
        case Step::Movies:
            if (mStepUpdates >= kSettledUpdates)
                SaveShot("movies.png");
            break;
        case Step::Replay:
            if (mStepUpdates >= kReplayUpdates)
                SkipCredits(dynamic_cast<AppLib::CreditsScreen*>(mMovies->mCutscene), Step::ReplaySkipped);
            break;
        case Step::ReplaySkipped:
            CloseMovies();
            break;
        case Step::MedalsButton:
            if (mWidgetManager->mFocusWidget == mTitleScreen->mMedalsButton)
                PressMedalsButton();
            else if (mStepUpdates >= kSettledUpdates)
                Fail("Up and Down did not lead to the title's medals button");
            break;
        case Step::Medals:
            if (!MedalsUncovered())
                mStepUpdates = 0;
            else if (mStepUpdates >= kSettledUpdates)
                SaveShot("medals.png");
            break;
        case Step::MedalChosen:
            if (mWidgetManager->mFocusWidget == mMedalsScreen->mMedals.at(1)->mCollectButton)
                CollectMedal();
            else if (mStepUpdates >= kSettledUpdates)
                Fail("Down and Right did not lead to the second medal's collect button");
            break;
        case Step::MedalShells:
            if (mMedalsScreen->mFlyingShells.size() >= kMedalShellsInFlight)
                SaveShot("collect.png");
            break;
        case Step::TitleAfterMedals:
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
        case Step::Buddy:
            if (mAwardScreen->mDoneButton->mVisible)
                SaveShot("buddy.png");
            break;
        case Step::Shells:
            if (ShellsInFlight())
                SaveShot("shells.png");
            break;
        case Step::ShellsLanding:
            if (mAwardScreen->mDoneButton->mVisible)
                LeaveShells();
            break;
        case Step::Leaving:
            if (mFadeFX->IsIdle())
                ShowMap();
            break;
        case Step::Map:
            if (mFadeFX->IsIdle() && mLevelMap && mLevelMap->mWalkT >= 1.0f)
                SaveShot("map.png");
            break;
        case Step::Doomed:
            StrikeHead();
            break;
        case Step::Death:
            if (mFadeFX->IsIdle() && mDeathScreen && mDeathScreen->mGhostFade >= kGhostShown)
                ShowDeath();
            break;
        case Step::ShellShop:
            if (mShellStore && mWidgetManager->HasWidget(mShellStore) && mFadeFX->IsIdle())
                Finish();
            break;
        }
    }

private:
    const char* ProbeName() const override { return "screens_probe"; }

    void Saved(const std::string& shot) override
    {
        if (shot == "win.png")
            NextStep(Step::Credits);
        else if (shot == "credits.png")
            NextStep(Step::SeaBattle);
        else if (shot == "sea.png")
            NextStep(Step::LandBattle);
        else if (shot == "land.png")
            NextStep(Step::SkipCredits);
        else if (shot == "wontitle.png")
            CheckWonTitleAndOpenMovies();
        else if (shot == "movies.png")
            ReplayCredits();
        else if (shot == "medals.png")
            ChooseMedal();
        else if (shot == "collect.png")
            LeaveMedals();
        else if (shot == "flyingbutton.png")
            ShowAward();
        else if (shot == "award.png")
            ShowPresent();
        else if (shot == "present.png")
            NextStep(Step::Opened);
        else if (shot == "opened.png")
            ShowBuddy();
        else if (shot == "buddy.png")
            ShowShells();
        else if (shot == "shells.png")
            NextStep(Step::ShellsLanding);
        else if (shot == "map.png")
            LeaveMap();
        else if (shot == "death.png")
            SpendShells();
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

    // A new game, chosen on the title screen.
    void StartNewGame()
    {
        mTitleScreen->ButtonClick(AppLib::TitleScreen::kStartButtonId);
        NextStep(Step::FirstField);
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
        mWidgetManager->SetFocus(nullptr);
        mWidgetManager->SetFocus(mBoard);
        NextStep(Step::LastStand);
    }

    // Once the head has swum in, the award carrier comes on at the console
    // ahead of it; the head strikes it once it can be hit, and that wins
    // the level, and the game.
    void WinLastSublevel()
    {
        if (!mBoard || !mFadeFX->IsIdle() || !mBoard->mPlayer)
            return;
        if (mBoard->IsLevelFinished()) {
            NextStep(Step::EndOfGame);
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

    bool EndOfGameShows()
    {
        return mAwardScreen && mAwardScreen->mEndOfGame && mWidgetManager->HasWidget(mAwardScreen)
            && mFadeFX->IsIdle();
    }

    // The laugh ends the screen; the credits follow (an award the jump
    // queued may come first, and Enter ends it). The picture once the sea
    // battle is under way.
    void WatchCreditsBegin()
    {
        if (!mFadeFX->IsIdle())
            return;
        if (mCreditsScreen && mWidgetManager->HasWidget(mCreditsScreen)) {
            mCreditsSeen = true;
            if (mCreditsScreen->mState != AppLib::CREDITS_SEA_BATTLE)
                mStepUpdates = 0;
            else if (mStepUpdates >= kSeaBattleUpdates)
                SaveShot("credits.png");
        } else if (mAwardScreen && mWidgetManager->HasWidget(mAwardScreen) && !mAwardScreen->mEndOfGame
            && mAwardScreen->mDoneButton && mAwardScreen->mDoneButton->mVisible) {
            mWidgetManager->KeyChar(u'\r');
        }
    }

    // A mouse button pressed on the credits for one update: the arm of its
    // side swings.
    void SwingArm(int arm)
    {
        const int button = arm == 0 ? kMouseLeft : kMouseRight;
        mCreditsScreen->MouseDown(0, 0, button, 1);
        mHeldButton = button;
    }
    void ReleaseArm()
    {
        if (mHeldButton != 0)
            mCreditsScreen->MouseUp(0, 0, mHeldButton);
        mHeldButton = 0;
    }

    // The first submarine big enough is struck by the arm on its side; the
    // picture once the blow has landed and the blast has grown.
    void StrikeSub()
    {
        ReleaseArm();
        if (mCreditsScreen->mHitOverlayAlpha > 0.0f) {
            Fail("a submarine reached the viewer before the swing");
            return;
        }
        if (mStruckArm >= 0) {
            if (!mCreditsScreen->mArmHitDone[mStruckArm])
                return;
            if (++mSinceStrike < kBlastUpdates)
                return;
            if (AppLib::GameObject::FindLiveObject(mStruckSub))
                Fail("the swing did not blow the submarine up");
            SaveShot("sea.png");
            return;
        }
        if (mCreditsScreen->mState != AppLib::CREDITS_SEA_BATTLE) {
            Fail("the sea battle ended before a submarine came in reach");
            return;
        }
        for (AppLib::GameObject* object : mCreditsScreen->mObjects) {
            if (!dynamic_cast<AppLib::CreditsSub*>(object) || object->GetScale().x < kSubInReach)
                continue;
            mStruckArm = object->GetPos().x < static_cast<float>(mCreditsScreen->mWidth / 2) ? 0 : 1;
            mStruckSub = object->mId;
            SwingArm(mStruckArm);
            return;
        }
    }

    // Once the first building has risen, the arms take turns at it; the
    // picture once it has cracked.
    void StrikeBuilding()
    {
        ReleaseArm();
        if (mCreditsScreen->mState != AppLib::CREDITS_LAND_BATTLE || mCreditsScreen->mBuildingRise < 1.0f) {
            mStepUpdates = 0;
            return;
        }
        const AppLib::CreditsBuilding* building = mCreditsScreen->mBuildings.front();
        if (building->CreditsDamageLevel() >= 1) {
            if (++mSinceStrike >= kCrackUpdates)
                SaveShot("land.png");
            return;
        }
        mSinceStrike = 0;
        if (mStepUpdates % kBlowInterval == 0)
            SwingArm((mStepUpdates / kBlowInterval) % 2);
    }

    // Escape shows the skip button with the focus, and Enter on it ends
    // the credits.
    void SkipCredits(AppLib::CreditsScreen* credits, Step next)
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
            NextStep(next);
    }

    // The credits end in the title.
    void LeaveForTheTitle()
    {
        if (!mFadeFX->IsIdle() || !mTitleScreen || !mWidgetManager->HasWidget(mTitleScreen))
            return;
        if (!mCreditsSeen)
            Fail("the title came back without the credits");
        if (mProfile->GetInt("wins", 0) != 1)
            Fail("the win was not counted once");
        NextStep(Step::TitleAgain);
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
        NextStep(Step::Movies);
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
        NextStep(Step::Replay);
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
        OpenMedals();
    }

    // Two medals achieved at the console; the medals button, which popped
    // in after the win, is reached by keys: Up from the start button to
    // quit, Down to the medals.
    void OpenMedals()
    {
        RunConsoleLine(u"unlock medal_bees");
        RunConsoleLine(u"unlock medal_reveals");
        if (!mTitleScreen->mMedalsButton->mVisible) {
            Fail("the medals button did not show after the win");
            return;
        }
        PressKey(Platform::KeyUp);
        PressKey(Platform::KeyDown);
        NextStep(Step::MedalsButton);
    }

    // Enter on the medals button: the medals screen, then the title again.
    void PressMedalsButton()
    {
        if (!PressEnterOn(mTitleScreen->mMedalsButton, "the title's medals button"))
            return;
        NextStep(Step::Medals);
    }

    bool MedalsUncovered()
    {
        return mMedalsScreen && mWidgetManager->HasWidget(mMedalsScreen) && mFadeFX->IsIdle();
    }

    // From the done button down to the first ready medal and right to the
    // second; the window's queued keys reach the focus in a later pass.
    void ChooseMedal()
    {
        AppLib::MedalsScreen::MedalWidget* second = mMedalsScreen->mMedals.at(1);
        if (second->mName != kCollectedMedal || !second->IsReady()) {
            Fail(std::string(kCollectedMedal) + " is not the second medal, ready");
            return;
        }
        PressKey(Platform::KeyDown);
        PressKey(Platform::KeyRight);
        NextStep(Step::MedalChosen);
    }

    // Enter on the chosen collect button: the medal pays at once.
    void CollectMedal()
    {
        AppLib::MedalsScreen::MedalWidget* second = mMedalsScreen->mMedals.at(1);
        const int shellsBefore = mProfile->GetShells();
        if (!PressEnterOn(second->mCollectButton, "the second medal's collect button"))
            return;
        if (!second->mCollected || mProfile->GetShells() != shellsBefore + kCollectedMedalAward)
            Fail("the medal was not collected, or did not pay its shells");
        NextStep(Step::MedalShells);
    }

    // Collecting gave the done button the focus: Enter on it goes back to
    // the title.
    void LeaveMedals()
    {
        if (!PressEnterOn(mMedalsScreen->mDoneButton, "the medals' done button"))
            return;
        if (mFadeFX->IsIdle())
            Fail("the medals' done button did not end the screen");
        NextStep(Step::TitleAfterMedals);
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
        NextStep(Step::Buddy);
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
        NextStep(Step::Shells);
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
        NextStep(Step::Leaving);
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
        NextStep(Step::Map);
    }

    // A key, as the player leaves the map; the run is made the last one.
    void LeaveMap()
    {
        PressKey(Platform::KeySpace);
        RunConsoleLine(u"set continues 0");
        NextStep(Step::Doomed);
    }

    bool BoardShown() { return mBoard && mBoard->mPlayer && mFadeFX->IsIdle(); }

    // Hits on the head of the second sublevel's field until it dies.
    void StrikeHead()
    {
        if (mDeathScreen) {
            NextStep(Step::Death);
            return;
        }
        // A lab visit may come first: Done leaves it.
        if (mStore && mWidgetManager->HasWidget(mStore) && !mStore->mDone && mFadeFX->IsIdle()) {
            PressEnterOn(mStore->mDoneButton, "the lab's Done button");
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

    // Enter on the focused spend button: a new run behind the shell shop.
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

    void SpendShells()
    {
        if (!PressEnterOn(mDeathScreen->mSpendButton, "the death screen's spend button"))
            return;
        if (mScreenQueue.empty() || mScreenQueue.front() != AppLib::SCREEN_SHELLSTORE || !mGameInProgress)
            Fail("spending the shells did not set a new run up behind the shell shop");
        NextStep(Step::ShellShop);
    }

    Step mStep = Step::Title;
    int mStepUpdates = 0;
    // The award carrier was brought on.
    bool mCarrierSent = false;
    bool mCreditsSeen = false;
    // The mouse button held on the credits for a swing, or 0.
    int mHeldButton = 0;
    // The arm that struck at the submarine (-1 before), and the
    // submarine's id.
    int mStruckArm = -1;
    int mStruckSub = 0;
    int mSinceStrike = 0;
    AppLib::CutscenesMenu* mMovies = nullptr;
    int mShellsBefore = 0;
    FlyingButtonWidget* mFlyingButton = nullptr;
};

} // namespace

int ScreensProbeMain(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "screens_probe <folder>", []() -> AppLib::AppBase* { return new ScreensProbe(); });
}
