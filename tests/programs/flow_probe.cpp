// Runs the game as its program does, on the data archive of the working
// folder, and plays the screen flow of a new game: once the title screen
// shows uncovered, it saves "title.png" in the folder given as the only
// argument and starts a new game with Enter; every screen that then
// shows uncovered (the level map, left by a key, and the other screens in
// their least form) is saved as "screen<n>.png" and clicked, and so is each award
// screen once its done button shows (the won sublevel's award, then the
// award its script adds, unwrapped from a present first), except that
// Enter ends it; the lab, once its slot machine has shown the fresh
// offer (a creature of two limbs first grows the hinted third by Enter),
// is saved as "labslots.png" and left by Enter on its Done button. The
// first playing field first plays a new player's introduction, saved as
// "tutorial.png" once its bars are in and its submarine has come; once it
// has ended (under water, once the head has swum to the middle), a submarine is placed on it ahead of the
// player's head, heading towards it, and the field is saved as "game.png";
// then the Right arrow key is pressed through the window, held for a while
// and released, and the field is saved again as "rolled.png": the player's
// head rolled to the right (under water it turns in place while the
// submarine comes to it) into the submarine, which it struck down (its
// debris, smoke and the pickups it dropped show); a status message
// ("LEVELS UPDATED") plays its entrance over both. Through the console the
// debug views are switched on and, with the cheat keys, Tab selects the
// field's diagnostics page; the pointer rests on the head and the field is
// saved as "debug.png" (the objects' collision shapes, the head's panel, the
// ground line and the diagnostics box show); the views are switched off
// again. With the cheat keys the slot keys then swap every limb kind into
// the head's ring, which attacks a while before the field is saved as
// "limbs.png" (eggs, bees, sparkling shots and quills fly). Once the shot prompt the sublevel
// may have put up has gone, the pointer clicks its pause button, and the pause menu that opens is saved as
// "paused.png"; its advanced button shows the advanced page ("advanced.png"), whose statistics button shows
// the statistics view once its values have come in ("stats.png"); Escape hides the view and the back button
// returns to the main page, whose main-menu button asks for confirmation, the dialog is saved as
// "confirm.png" once open and answered "no" with Enter, and the menu, saved again as "declined.png" once the
// dialog has gone, is closed by its back-to-game button;
// closed; the probe then destroys the level's bosses as a player would: it brings the award carrier on at the
// console ("spawn DNASub") ahead of the head, which strikes it once it can be hit; the field is saved once
// the carrier shows with the award ball in its dome ("carrier.png"), then, the level won, while the DNA
// explosion's ring grows ("burst.png") and while the award ball flies in ("won.png"); the probe goes on
// through the screens that follow. When the playing field of the next sublevel shows it is saved
// ("game2.png"); retaliation is bought at the console ("set
// retaliationlevel 1"), the armed and the nuclear vehicles are put on it,
// left to shoot and a nuclear sub to go off, and the field is saved again
// ("armed.png"). Once the head can be hurt, a submarine comes on at the
// console right on it: the field is saved while the red hit overlay shows
// and the game stands frozen ("hurt.png"), and once the head roars, its
// hit flash over and its retaliation blast going off ("roar.png"). Then
// the pause button opens the pause menu again, its main-menu button asks
// for confirmation, and "yes" quits to the title screen ("back.png"). There
// the compendium button (shown by the profile's "showcompendium") is
// clicked, and on the compendium's desk the creature folder's button; once
// the folder has opened, the focus is given to the stamp of an unlocked
// limb and the folder is saved ("compendium.png"), then to the stamp of the
// helmet a new run may buy ("compendiumhelmet.png"), then to the goldfish's
// (unlocked by the probe for its page, "compendiumgoldfish.png"). Escape
// closes it, the
// Right key moves the focus from its folder button to the enemies
// folder's, and Enter opens that folder; once open, its next-page button
// is clicked, the focus is given to the stamp of a submarine met on the
// way on the second page, and the folder is saved ("enemies.png"), then
// with the tank's card ("enemytank.png"); the previous-page button turns
// back to the first page, where the nuclear sub's card is saved
// ("enemynuclear.png"). The run ends there, quitting as the title screen's
// quit button does.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when the flow
// did not settle in time, a screenshot was not written or the submarine
// was not struck down, with the reason on standard error.
#include "appframework/textutil.h"
#include "lab_offer_check.h"
#include "probe_app.h"
#include "screen_passing.h"
#include "src/compendium.h"
#include "src/deathscreen.h"
#include "src/flyingbutton.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/basegame.h"
#include "src/games/firsttutorial.h"
#include "src/games/oceangame.h"
#include "src/krelhead.h"
#include "src/legs/krelleg.h"
#include "src/mydialog.h"
#include "src/objectfactory.h"
#include "src/pausemenu.h"
#include "src/playerprofile.h"
#include "src/shellstorebutton.h"
#include "src/statsscreen.h"
#include "src/titlescreen.h"
#include "src/vehicles/nuclearsub.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Updates after the loading before the flow must have ended: the logo
// plays a few seconds, each fade takes 20 updates each way, and a won
// level ends 3 seconds after its win.
constexpr int kDeadline = 9000;
// The introduction's submarine is in view below the top bar once it is
// this far down the field.
constexpr float kTutorialSubInView = 0.3f;
// More screens than any flow of a new game through its first sublevel
// passes.
constexpr int kMaxScreens = 16;
// Updates the Right arrow key is held on the playing field.
constexpr int kRollUpdates = 100;
// How far ahead of the head's centre the submarine is placed: under water
// the head only turns in place, so the submarine comes close enough to
// reach it while the head rolls.
constexpr float kSubAhead = 260.0f;
constexpr float kSubAheadUnderwater = 150.0f;
// The key that selects the next diagnostics page.
constexpr int kTabKey = 9;
// Updates a key sent through the window may take to reach the widgets.
constexpr int kKeyWaitUpdates = 100;
// Updates the swapped-in limbs attack before the field is saved.
constexpr int kLimbUpdates = 60;
// The limb kinds the slot keys swap in, one a slot from the first on.
const char* const kSwappedLimbs[] = { "chickenleg", "superchickenleg", "beeleg", "queenbeeleg", "fireflyleg",
    "penguinleg", "porcupineleg" };
// The seconds of the level's end left when the award ball has flown in.
constexpr float kBallInCountdown = 1.0f;
// Updates the armed vehicles act before "armed.png".
constexpr int kArmedUpdates = 200;
// How strong the hit overlay is in "hurt.png".
constexpr float kHurtOverlayLevel = 0.9f;
// The seconds of the level's end left once the DNA explosion's ring has
// grown for a tenth of a second.
constexpr float kBurstCountdown = 2.9f;

// A compendium entry is the item's or enemy's of the name.
struct NamedEntry {
    const char* name;
    bool operator()(const AppLib::CompendiumEntry& entry) const { return entry.mName == name; }
};

class FlowProbe : public ScreenPassingProbe {
public:
    void Update() override
    {
        GameApp::Update();
        if (!RunOn(kDeadline, [&] { return "the flow did not end in time"; }))
            return;
        if (mArmedUpdatesLeft > 0)
            --mArmedUpdatesLeft;
        if (mRamWanted && mBoard) {
            RamHeadOnceHittable();
            return;
        }
        if (mRammed && mBoard && !mQuitWanted) {
            WatchHurtHead();
            return;
        }
        if (mRollUpdatesLeft > 0 && --mRollUpdatesLeft == 0)
            SendKey(Platform::Msg::KeyUp, Platform::KeyRight);
        if (mLimbUpdatesLeft > 0)
            --mLimbUpdatesLeft;
        // The shot prompt takes the controls, the pause button too, until
        // it has gone.
        if (mPauseWanted && !ShotPromptUp()) {
            mPauseWanted = false;
            ClickPauseButton();
        }
        if (!mFadeFX->IsIdle() || ShotPending() || mRollUpdatesLeft > 0 || mLimbUpdatesLeft > 0
            || mPauseWanted) {
            mSettled = 0;
            return;
        }
        if (TutorialRunning()) {
            SaveTutorialOnce();
            mSettled = 0;
            return;
        }
        if (mBoard && mSubId == 0) {
            if (!HeadInPlace()) {
                mSettled = 0;
                return;
            }
            PlaceSub();
            mBoard->ShowStatusMessage(u"LEVELS UPDATED");
            mSettled = 0;
            return;
        }
        // Nothing to save yet (the level's end runs, a dialog moves): look
        // again on the next update.
        if (++mSettled >= kSettledUpdates) {
            const std::string shot = NextShot();
            if (!shot.empty()) {
                SaveShot(shot);
                mSettled = 0;
            }
        }
    }

private:
    const char* ProbeName() const override { return "flow_probe"; }

    void Saved(const std::string& shot) override
    {
        mSettled = 0;
        Act(shot);
    }

    // The name of the screenshot of what shows now.
    std::string NextShot()
    {
        if (mBoard && mPauseMenu && mWidgetManager->HasWidget(mPauseMenu))
            return PauseMenuShot();
        if (mBoard) {
            if (!mPauseClicked)
                return mLimbsSwapped ? "limbs.png"
                    : mDebugShown    ? "debug.png"
                    : mRolled        ? "rolled.png"
                                     : "game.png";
            // The first sublevel's playing field while its end runs: saved
            // once, with the award ball flying in, then waited on.
            const bool sameSublevel
                = mBoard->mLevelNum == mFirstLevel && mBoard->mSublevelNum == mFirstSublevel;
            if (!sameSublevel)
                return SecondFieldShot();
            const bool finished = mBoard->IsLevelFinished();
            if (!finished && !mCarrierSaved && CarrierShows())
                return "carrier.png";
            if (finished && !mBurstSaved && mBoard->mLevelEndCountdown <= kBurstCountdown)
                return "burst.png";
            const bool ballIn = finished && mBoard->mLevelEndCountdown <= kBallInCountdown;
            return mWonSaved || !ballIn ? std::string() : "won.png";
        }
        if (mTitleScreen && mWidgetManager->HasWidget(mTitleScreen))
            return mNewGameChosen ? "back.png" : "title.png";
        if (mCompendium && mWidgetManager->HasWidget(mCompendium))
            return CompendiumShot();
        // Before the title screen, the start-up logo plays.
        if (!mNewGameChosen)
            return std::string();
        if (AwardUnwrapping())
            return std::string();
        if (LabShows())
            return LabShowsOffer() ? "labslots.png" : std::string();
        if (ShownScreen())
            return "screen" + std::to_string(++mScreens) + ".png";
        Fail("nothing to act on shows");
        return std::string();
    }

    // The next sublevel's field, then the armed vehicles acting.
    std::string SecondFieldShot()
    {
        if (!mArmedPlaced)
            return "game2.png";
        return mArmedUpdatesLeft > 0 ? std::string() : "armed.png";
    }

    // The head was rammed: the field is saved while the red hit overlay
    // shows strongly and the game stands frozen ("hurt.png"), then once
    // the head roars, its white hit flash over ("roar.png"); neither waits
    // for the field to settle.
    void WatchHurtHead()
    {
        if (ShotPending())
            return;
        if (!mHurtSaved && mBoard->mHitOverlayLevel >= kHurtOverlayLevel)
            SaveShot("hurt.png");
        else if (mHurtSaved && HeadRoars() && mBoard->mPlayer->mHitFlashTime <= 0)
            SaveShot("roar.png");
    }

    bool HeadRoars()
    {
        auto* head = dynamic_cast<AppLib::Krelhead*>(mBoard->mPlayer);
        return head && head->GetAnim() && head->GetAnim()->GetCurrentLabel().rfind("roar", 0) == 0;
    }

    // The pause menu, its confirmation dialog once open, then the menu
    // again once the dialog has gone; nothing while the dialog moves.
    std::string PauseMenuShot()
    {
        AppLib::MyDialog* dialog = mPauseMenu->mDialog;
        if (mQuitWanted) {
            QuitThroughConfirmation(dialog);
            return std::string();
        }
        if (!mPausedSaved)
            return "paused.png";
        if (!mAdvancedSaved)
            return mPauseMenu->mPage == 1 ? "advanced.png" : std::string();
        if (!mQuitAsked) {
            const AppLib::StatsScreen* stats = mPauseMenu->mStatsScreen;
            return stats->mVisible && stats->mState == AppLib::STATS_READY ? "stats.png" : std::string();
        }
        if (!mQuitDeclined)
            return dialog && dialog->mState == AppLib::MyDialog::kOpen ? "confirm.png" : std::string();
        return dialog ? std::string() : "declined.png";
    }

    // Whether the award carrier has come out of hiding.
    bool CarrierShows()
    {
        return std::any_of(mBoard->mObjects.begin(), mBoard->mObjects.end(),
            [](AppLib::GameObject* object) { return object->mClassName == "dnasub" && object->mVisible; });
    }

    // The award carrier comes on through the console ahead of the head, at
    // its height, and heads for it; the head strikes it once it can be hit,
    // and that wins the level.
    void WinLevel()
    {
        if (!mBoard->mPlayer) {
            Fail("no player's head to bring the award carrier to");
            return;
        }
        const Vec2 head = mBoard->mPlayer->GetWorldPos();
        const std::string place = std::to_string(static_cast<int>(head.x + kSubAhead)) + ","
            + std::to_string(static_cast<int>(head.y));
        RunConsoleLine(StringToWString("spawn DNASub at " + place));
    }

    // Whether an ocean board's shot prompt is up.
    bool ShotPromptUp()
    {
        auto* ocean = dynamic_cast<AppLib::OceanGame*>(mBoard);
        return ocean && ocean->mShotTutorial;
    }

    // An under-water board brings the head in from the side: it is in place
    // once it has reached the middle of the field.
    // A new player's first field plays its introduction before anything
    // else happens on it.
    bool TutorialRunning()
    {
        auto* tutorial = dynamic_cast<AppLib::FirstTutorialGame*>(mBoard);
        return tutorial && tutorial->mRunning;
    }

    // The introduction is saved once, with its bars in and its submarine
    // come down into view.
    void SaveTutorialOnce()
    {
        auto* tutorial = static_cast<AppLib::FirstTutorialGame*>(mBoard);
        AppLib::GameObject* sub = tutorial->GetObjectById(tutorial->mDemoSubId);
        if (!mTutorialSaved && tutorial->mFade >= 1.0f && sub
            && sub->GetPos().y > kTutorialSubInView * static_cast<float>(mBoard->mHeight))
            SaveShot("tutorial.png");
    }

    bool HeadInPlace()
    {
        AppLib::GameObject* head = mBoard->mPlayer;
        return !head || !mBoard->IsUnderwater() || head->GetPos().x == static_cast<float>(mBoard->mWidth / 2);
    }

    void Act(const std::string& shot)
    {
        if (shot == "title.png") {
            // Enter on the start button, which has the focus on a fresh
            // profile.
            mNewGameChosen = PressEnterOn(mTitleScreen->mStartButton, "the start button");
        } else if (shot == "game.png") {
            mRolled = true;
            mRollUpdatesLeft = kRollUpdates;
            SendKey(Platform::Msg::KeyDown, Platform::KeyRight);
        } else if (shot == "rolled.png") {
            CheckSubStruck();
            ShowDebugViews();
        } else if (shot == "debug.png") {
            HideDebugViews();
            SwapInEveryLimb();
        } else if (shot == "limbs.png") {
            mPauseWanted = true;
        } else if (shot == "paused.png") {
            mPausedSaved = true;
            Click(mPauseMenu->mAdvancedButton);
        } else if (shot == "advanced.png") {
            mAdvancedSaved = true;
            Click(mPauseMenu->mViewStatsButton);
        } else if (shot == "stats.png") {
            mWidgetManager->KeyChar(27);
            Click(mPauseMenu->mBackButton);
            mQuitAsked = true;
            Click(mPauseMenu->mMainMenuButton);
            if (!mPauseMenu->mDialog)
                Fail("the main-menu button asked nothing");
        } else if (shot == "confirm.png") {
            mQuitDeclined = true;
            mWidgetManager->KeyChar(u'\r');
        } else if (shot == "declined.png") {
            if (mWidgetManager->mFocusWidget != mPauseMenu->mMainMenuButton)
                Fail("answering no did not go back to the main-menu button");
            Click(mPauseMenu->mBackToGameButton);
            WinLevel();
        } else if (shot == "tutorial.png") {
            mTutorialSaved = true;
        } else if (shot == "carrier.png") {
            mCarrierSaved = true;
        } else if (shot == "burst.png") {
            mBurstSaved = true;
        } else if (shot == "won.png") {
            mWonSaved = true;
        } else if (shot == "game2.png") {
            // Bought retaliation answers the vehicles' hits.
            RunConsoleLine(u"set retaliationlevel 1");
            PlaceArmedVehicles();
        } else if (shot == "armed.png") {
            mRamWanted = true;
        } else if (shot == "hurt.png") {
            mHurtSaved = true;
        } else if (shot == "labslots.png") {
            CheckLabSlots();
            LeaveLab();
        } else if (shot == "roar.png") {
            mQuitWanted = true;
            ClickPauseButton();
        } else if (shot == "back.png") {
            OpenCompendium();
        } else if (shot == "compendium.png") {
            mLimbSaved = true;
        } else if (shot == "compendiumhelmet.png") {
            mHelmetSaved = true;
        } else if (shot == "compendiumgoldfish.png") {
            mCreaturesSaved = true;
            mWidgetManager->KeyChar(27);
        } else if (shot == "enemies.png") {
            mSubCardSaved = true;
        } else if (shot == "enemytank.png") {
            Click(mCompendium->mEnemiesPanel->mPrevPageButton);
        } else if (shot == "enemynuclear.png") {
            Finish();
        } else if (mScreens > kMaxScreens) {
            Fail("the flow goes round in circles");
        } else {
            PassScreen(ShownScreen());
        }
    }

    // The won sublevel asked for a fresh offer, which the lab rolled, kept
    // and shows in its slots.
    void CheckLabSlots()
    {
        if (const std::string fault = LabOfferFault(*mStore, *mProfile); !fault.empty())
            Fail(fault);
    }

    // A submarine by name, ahead of the player's head at its height, heading
    // left towards it.
    void PlaceSub()
    {
        AppLib::GameObject* sub = AppLib::GetObjectFactory().CreateObjectByName("Sub", true, false);
        if (!sub || !mBoard->mPlayer) {
            delete sub;
            Fail("no submarine, or no player's head to place it before");
            return;
        }
        const Vec2 head = mBoard->mPlayer->GetWorldPos();
        sub->SetPosXY(head.x + (mBoard->IsUnderwater() ? kSubAheadUnderwater : kSubAhead), head.y);
        sub->SetAngle(static_cast<float>(M_PI));
        // A sure drop, so that its pickups show: a gold coin, a diamond, a
        // blue shell and a heart.
        sub->mLootKinds = { 2, 6, 9, 10 };
        mBoard->AddObject(sub, true);
        mSubId = sub->mId;
    }

    // The shooter subs and tanks with their shot timers nearly out, the
    // nuclear tanker, and a nuclear sub primed to go off a little before
    // the picture; the next picture waits for them.
    void PlaceArmedVehicles()
    {
        mArmedPlaced = true;
        mArmedUpdatesLeft = kArmedUpdates;
        const Rect view = mBoard->GetViewRect();
        const auto left = static_cast<float>(view.x);
        const auto ground = static_cast<float>(mBoard->GetGroundY());
        const struct {
            const char* name;
            float x;
            float y;
            float heading;
            float shotTimer;
        } vehicles[] = {
            { "ShooterSub", 250, 200, 0, 0.5f },
            { "DoubleShooterSub", 820, 150, static_cast<float>(M_PI), 0.8f },
            { "Tank", 150, ground, 0, 0.5f },
            { "MissileTank", 420, ground, 0, 0.6f },
            { "NuclearTanker", 760, ground, static_cast<float>(M_PI), 0 },
            { "NuclearSub", 560, 320, static_cast<float>(M_PI), 0 },
        };
        for (const auto& placed : vehicles) {
            AppLib::GameObject* vehicle
                = AppLib::GetObjectFactory().CreateObjectByName(placed.name, true, false);
            if (!vehicle || !vehicle->AsEnemy()) {
                delete vehicle;
                Fail(std::string("no ") + placed.name + " could be made");
                return;
            }
            vehicle->SetPosXY(left + placed.x, placed.y);
            vehicle->SetAngle(placed.heading);
            vehicle->AsEnemy()->mShotTimer = placed.shotTimer;
            if (auto* nuclear = dynamic_cast<AppLib::NuclearSub*>(vehicle))
                nuclear->mDetonateCountdown = 1.75f;
            mBoard->AddObject(vehicle, true);
        }
    }

    // Once a hit can hurt the head (no roar or hit flash from the armed
    // vehicles' shots runs, the game is not frozen), a submarine comes on through the console right
    // on it.
    void RamHeadOnceHittable()
    {
        auto* head = dynamic_cast<AppLib::Krelhead*>(mBoard->mPlayer);
        if (!head) {
            Fail("no player's head to hurt");
            return;
        }
        if (head->mHitImmunityTime > 0 || head->mHitFlashTime > 0 || head->mHurtVoiceDelay > 0
            || mBoard->mFreezeTime > 0)
            return;
        mRamWanted = false;
        mRammed = true;
        const Vec2 place = head->GetWorldPos();
        RunConsoleLine(StringToWString("spawn Sub at " + std::to_string(static_cast<int>(place.x)) + ","
            + std::to_string(static_cast<int>(place.y))));
    }

    // The head rolled into the submarine: it was struck down, and has left
    // the field.
    void CheckSubStruck()
    {
        AppLib::GameObject* sub = mBoard->GetObjectById(mSubId);
        if (sub)
            Fail("the rolling head did not strike the submarine down");
    }

    // The developer's views, as a developer turns them on at the console.
    void ShowDebugViews()
    {
        mDebugShown = true;
        RunConsoleLine(u"cheatkeys on");
        RunConsoleLine(u"drawdebug on");
        const auto page = std::find(mDiagnosticsScreens.begin(), mDiagnosticsScreens.end(),
            static_cast<AppLib::DiagnosticsScreen*>(mBoard));
        if (page == mDiagnosticsScreens.end()) {
            Fail("the playing field offers no diagnostics page");
            return;
        }
        while (mSelectedDiagnostics != page - mDiagnosticsScreens.begin())
            HandleDebugKey(kTabKey);
        if (!mBoard->mPlayer)
            return;
        const Vec2 head = mBoard->mPlayer->GetWorldPos();
        mWidgetManager->MouseMove(
            static_cast<int>(head.x - mBoard->GetViewOrigin().x), static_cast<int>(head.y));
    }

    // The slot keys, as a developer presses them with the cheat keys on:
    // slot 8 makes a ring of eight tentacles, then each slot's key moves
    // that slot along the hand-out order to its kind, one kind a press.
    void SwapInEveryLimb()
    {
        mLimbsSwapped = true;
        mLimbUpdatesLeft = kLimbUpdates;
        RunConsoleLine(u"cheatkeys on");
        mBoard->KeyDown('8');
        const std::vector<std::string>& order = mLegTypeOrder;
        for (int slot = 0; slot < static_cast<int>(std::size(kSwappedLimbs)); ++slot) {
            const auto kind = std::find(order.begin(), order.end(), kSwappedLimbs[slot]);
            for (auto press = order.begin(); kind != order.end() && press != kind; ++press)
                mBoard->KeyDown('1' + slot);
        }
        RunConsoleLine(u"cheatkeys off");
        auto* head = dynamic_cast<AppLib::Krelhead*>(mBoard->mPlayer);
        if (!head) {
            Fail("no head to swap limbs on");
            return;
        }
        for (const char* kind : kSwappedLimbs) {
            const bool grown = std::any_of(head->mLimbs.begin(), head->mLimbs.end(),
                [kind](AppLib::Krelleg* limb) { return limb && limb->GetInfoGroup() == kind; });
            if (!grown)
                Fail(std::string("the slot keys did not swap in the limb ") + kind);
        }
    }

    void HideDebugViews()
    {
        RunConsoleLine(u"drawdebug off");
        RunConsoleLine(u"cheatkeys off");
        mSelectedDiagnostics = -1;
    }

    // The main-menu button asks, and once the question is open it is
    // answered "yes" by a click.
    void QuitThroughConfirmation(AppLib::MyDialog* dialog)
    {
        if (!dialog && !mQuitConfirmed) {
            Click(mPauseMenu->mMainMenuButton);
            if (!mPauseMenu->mDialog)
                Fail("the main-menu button asked nothing");
        } else if (dialog && dialog->mState == AppLib::MyDialog::kOpen && !mQuitConfirmed) {
            mQuitConfirmed = true;
            Click(dialog->mYesButton);
        }
    }

    // The title screen's compendium button, shown for the picture, clicked.
    void OpenCompendium()
    {
        mProfile->SetBool("showcompendium", true);
        // A limb a run may win, for its page.
        mProfile->AddUnlockedItem("goldfishleg");
        mTitleScreen->LayoutButtons();
        if (!mTitleScreen->mCompendiumButton || !mTitleScreen->mCompendiumButton->mVisible) {
            Fail("the title screen shows no compendium button");
            return;
        }
        Click(mTitleScreen->mCompendiumButton);
    }

    // The compendium's desk: the creature folder opened by a click and
    // saved with an unlocked limb in focus, again with the unlocked helmet
    // in focus and with the goldfish in focus, then the enemies folder
    // opened by the keyboard and saved on its second page with a submarine
    // met in focus and with the tank in focus, and on its first with the
    // nuclear sub in focus; nothing while a folder moves.
    std::string CompendiumShot()
    {
        AppLib::Compendium::KrelPanel* creatures = mCompendium->mKrelPanel;
        AppLib::Compendium::EnemiesPanel* enemies = mCompendium->mEnemiesPanel;
        if (!mCreaturesSaved) {
            if (!creatures->mVisible) {
                Click(mCompendium->mKrelFolderButton);
                return std::string();
            }
            if (mHelmetSaved)
                return FocusedStampShot(creatures, "compendiumgoldfish.png", NamedEntry { "goldfishleg" });
            const int kind = mLimbSaved ? AppLib::ItemInfo::TYPE_HELMET : AppLib::ItemInfo::TYPE_LIMB;
            const auto ofKind = [this, kind](const AppLib::CompendiumEntry& entry) {
                return GetItemType(entry.mName) == kind;
            };
            return FocusedStampShot(
                creatures, mLimbSaved ? "compendiumhelmet.png" : "compendium.png", ofKind);
        }
        if (!enemies->mVisible) {
            if (creatures->mVisible)
                return std::string();
            if (mWidgetManager->mFocusWidget == mCompendium->mEnemiesFolderButton) {
                PressEnterOn(mCompendium->mEnemiesFolderButton, "the enemies folder's button");
            } else if (!mRightPressed) {
                mRightPressed = true;
                PressKey(Platform::KeyRight);
            } else if (++mRightKeyWait > kKeyWaitUpdates) {
                // The key reaches the widgets with the next window messages.
                Fail("the Right key did not move the focus to the enemies folder's button");
            }
            return std::string();
        }
        if (enemies->mAnimState != AppLib::Compendium::Panel::ANIM_OPEN)
            return std::string();
        if (mSubCardSaved && enemies->mPage == 0)
            return FocusedStampShot(enemies, "enemynuclear.png", NamedEntry { "nuclearsub" });
        if (enemies->mPage == 0) {
            Click(enemies->mNextPageButton);
            if (enemies->mPage != 1)
                Fail("the next-page button turned no page");
            return std::string();
        }
        if (mSubCardSaved)
            return FocusedStampShot(enemies, "enemytank.png", NamedEntry { "tank" });
        return FocusedStampShot(enemies, "enemies.png", [](const AppLib::CompendiumEntry& entry) {
            return entry.mName.find("sub") != std::string::npos;
        });
    }

    // The open folder once a shown discovered stamp whose entry fits is
    // chosen; the focus is given to the first such stamp.
    template <typename Fits>
    std::string FocusedStampShot(AppLib::Compendium::Panel* folder, const char* shot, Fits fits)
    {
        if (folder->mAnimState != AppLib::Compendium::Panel::ANIM_OPEN)
            return std::string();
        const auto chosen = folder->mEntries.find(folder->mSelectedEntry);
        if (chosen != folder->mEntries.end() && fits(chosen->second))
            return shot;
        for (AppLib::Compendium::Panel::ItemStamp* stamp : folder->mStamps) {
            if (stamp->mVisible && stamp->mEntry && stamp->mEntry->mDiscovered && fits(*stamp->mEntry)) {
                mWidgetManager->SetFocus(stamp);
                return std::string();
            }
        }
        Fail(std::string("no stamp to focus for ") + shot);
        return std::string();
    }

    // A click with the pointer at the middle of the playing field's pause
    // button, through the widget manager as the window's input arrives.
    void ClickPauseButton()
    {
        mPauseClicked = true;
        mFirstLevel = mBoard->mLevelNum;
        mFirstSublevel = mBoard->mSublevelNum;
        AppLib::AnimButtonWidget* button = mBoard->mPauseButton;
        if (!button || button->mWidth == 0) {
            Fail("the playing field has no pause button to click");
            return;
        }
        Click(button);
        if (!mPauseMenu)
            Fail("clicking the pause button opened no pause menu");
    }

    int mSettled = 0;
    int mScreens = 0;
    bool mNewGameChosen = false;
    // The Right key has been pressed on the playing field, and the updates
    // it stays held.
    bool mRolled = false;
    int mRollUpdatesLeft = 0;
    bool mPauseClicked = false;
    // The pause menu's main-menu button was clicked, and its question
    // answered "no".
    bool mQuitAsked = false;
    bool mQuitDeclined = false;
    // The pause menu and its advanced page were saved.
    bool mPausedSaved = false;
    bool mAdvancedSaved = false;
    // The debug views were switched on after the roll.
    bool mDebugShown = false;
    // Every limb kind was swapped in, and the updates it attacks before the
    // field is saved.
    bool mLimbsSwapped = false;
    int mLimbUpdatesLeft = 0;
    // The pause button is to be clicked once the shot prompt has gone.
    bool mPauseWanted = false;
    bool mCarrierSaved = false;
    bool mBurstSaved = false;
    bool mWonSaved = false;
    bool mRamWanted = false;
    bool mRammed = false;
    // After the head roared, the run is quit through the pause menu's
    // confirmation, answered "yes".
    bool mQuitWanted = false;
    bool mQuitConfirmed = false;
    // The compendium's creature folder was saved, and the Right key pressed
    // on its folder button.
    bool mLimbSaved = false;
    bool mHelmetSaved = false;
    bool mCreaturesSaved = false;
    // The enemies folder was saved with a submarine's card.
    bool mSubCardSaved = false;
    bool mRightPressed = false;
    int mRightKeyWait = 0;
    bool mHurtSaved = false;
    // The armed vehicles were put on the second field, and the updates they
    // act before the picture.
    bool mArmedPlaced = false;
    int mArmedUpdatesLeft = 0;
    int mSubId = 0;
    bool mTutorialSaved = false;
    // The sublevel the first playing field played.
    int mFirstLevel = -1;
    int mFirstSublevel = -1;
};

} // namespace

int FlowProbeMain(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "flow_probe <screenshot folder>", []() -> AppLib::AppBase* { return new FlowProbe(); });
}
