// Runs the game as its program does, on the data archive of the working
// folder, and plays a new player's run by keys alone (see KeyFlowProbe),
// saving its pictures in the folder given as the only argument.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when the run did
// not come through in time or a screenshot was not written, with the reason
// on standard error.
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
#include "src/nextitembutton.h"
#include "src/parmsscreen.h"
#include "src/pausemenu.h"
#include "src/playerprofile.h"
#include "src/shellstorebutton.h"
#include "src/titlescreen.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Updates the keyboard-only run may take after the loading.
constexpr int kKeyRunDeadline = 12000;
// The lab's buttons are reached by at most this many arrow presses.
constexpr int kMaxFocusSteps = 12;
// Money the run is given in the shell shop, enough for three limbs.
constexpr int kLabMoney = 2000;
// Money the lab is left with after the placed limb: too little for the
// slots' offers, which turn grey.
constexpr int kGreyLabMoney = 10;
// The creature's limbs from which an extra one waits for its slot.
constexpr int kPlacedLimbs = 4;
// The typed character of Escape.
constexpr char16_t kEscapeCharacter = 27;
// Seconds left of the game over's ghost's way to its highest waypoint when
// it is pictured.
constexpr float kGhostRisen = 0.5f;

// A new player's run by keys alone, every key sent through the window as a
// player types it: Enter on the title's start button; once the first
// playing field shows the head ("keys-game.png"), Escape opens the pause
// menu, where the arrows and Enter open the advanced page
// ("keys-advanced.png") and its tuning page, Escape closes the tuning page,
// the arrows must move the focus again and reach Back, Enter goes back and
// Escape closes the menu. Then the run is lost at the console (no
// continues, the head struck down); the death screen's game over
// ("keys-gameover.png", once its ghost has risen high on the right) is
// answered by Enter. In the shell shop, its shells taken at the console,
// the arrows reach an offer greyed for want of them, where Enter must buy
// nothing and leave nothing; back on its Done button
// ("keys-shellshop.png"), given money at the console, the shop is left by
// Enter. In the lab that follows (where a creature of two limbs first grows
// its hinted third by Enter) the mouse is left resting on Done, as a player
// of the keys leaves it; Tab goes round the lab's buttons from Done
// ("keys-labtab.png" on the first slot it reaches) and back, passing the
// add-a-limb button and every slot shown. Tab reaches the add-a-limb
// button, and Enter grows limbs until one waits for its slot, chosen from
// the start, which the Right key moves ("keys-labplacing.png") and Enter
// places ("keys-labplaced.png"). Its coins taken down at the console to
// fewer than any slot costs, Tab reaches a grey slot, where Enter must buy
// nothing and leave nothing ("keys-labgrey.png", the lab still showing);
// the arrows reach Done and Enter leaves. The run ends on the next playing
// field ("keys-next.png"). Other screens are passed by Space or Enter.
class KeyFlowProbe : public ScreenPassingProbe {
public:
    void Update() override
    {
        GameApp::Update();
        if (!RunOn(kKeyRunDeadline, [&] { return "the keyboard-only run did not end in time: " + mStage; }))
            return;
        if (SettledAgain())
            Step();
    }

private:
    const char* ProbeName() const override { return "keyflow_probe"; }

    void Step()
    {
        if (mGreyPressed && !mGreyChecked) {
            mGreyChecked = true;
            if (!ShellShopShows()) {
                Fail("Enter on a grey offer left the shell shop");
                return;
            }
        }
        if (mLabGreyPressed && !mLabGreyChecked) {
            mLabGreyChecked = true;
            if (!LabShows()) {
                Fail("Enter on a grey offer left the lab");
                return;
            }
            if (mProfile->GetMoney() != kGreyLabMoney) {
                Fail("Enter on a grey offer changed the lab's coins");
                return;
            }
        }
        if (mPauseMenu && mWidgetManager->HasWidget(mPauseMenu)) {
            OnPauseMenu();
            return;
        }
        if (mTitleScreen && mWidgetManager->HasWidget(mTitleScreen)) {
            if (!mStarted)
                Shoot("keys-title.png");
            return;
        }
        if (mBoard && mWidgetManager->HasWidget(mBoard)) {
            OnBoard();
            return;
        }
        if (mDeathScreen && mWidgetManager->HasWidget(mDeathScreen)) {
            // Once the ghost has risen towards its highest waypoint.
            if (mDeathScreen->mWaypoints.empty() && mDeathScreen->mRetargetTimer < kGhostRisen)
                Shoot("keys-gameover.png");
            return;
        }
        if (ShellShopShows()) {
            OnShellShop();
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
        if (mLabLeft) {
            Shoot("keys-next.png");
        } else if (!mRunLost && !mMenuLeft) {
            Shoot("keys-game.png");
        } else if (!mRunLost) {
            LoseRun();
        } else {
            // The head still stands: strike it again.
            LoseRun();
        }
    }

    // No continue left, and the head struck down.
    void LoseRun()
    {
        mStage = "losing the run";
        mRunLost = true;
        RunConsoleLine(u"set continues 0");
        RunConsoleLine(u"damage " + StringToWString(std::to_string(mBoard->mPlayer->mId)) + u" 100000");
    }

    // The pause menu by keys: the advanced page, its tuning page opened and
    // closed, the keys working on the menu again, back and out.
    void OnPauseMenu()
    {
        PauseMenu& menu = *mPauseMenu;
        const bool tuningShows = mParmsScreen && mWidgetManager->HasWidget(mParmsScreen);
        if (tuningShows) {
            mStage = "closing the tuning page";
            mTuningClosed = true;
            TypeKey(Platform::KeyEscape, kEscapeCharacter);
        } else if (menu.mPage == 0 && !mTuningClosed) {
            mStage = "reaching the pause menu's advanced button";
            if (FocusBy(menu.mAdvancedButton, Platform::KeyUp))
                PressReturn();
        } else if (menu.mPage == 1 && !mTuningClosed) {
            mStage = "reaching the tuning button";
            if (!mAdvancedSaved)
                Shoot("keys-advanced.png");
            else if (FocusBy(menu.mTuningButton, Platform::KeyUp))
                PressReturn();
        } else if (menu.mPage == 1) {
            mStage = "the pause menu after the tuning page";
            AppLib::Widget* focus = mWidgetManager->mFocusWidget;
            if (!focus || !focus->mVisible || !menu.HasWidget(focus))
                Fail("after the tuning page no shown button of the pause menu has the focus");
            else if (FocusBy(menu.mBackButton, Platform::KeyDown))
                PressReturn();
        } else {
            mStage = "leaving the pause menu";
            mMenuLeft = true;
            TypeKey(Platform::KeyEscape, kEscapeCharacter);
        }
    }

    // Shells taken, the arrows go to a grey offer, where Enter must leave
    // nothing (the next step looks); then back to Done.
    void OnShellShop()
    {
        if (!ShellShopSettled())
            return;
        AppLib::ShellStore& shop = *mShellStore;
        if (!mGreyPressed) {
            mStage = "reaching a grey offer in the shell shop";
            if (mProfile->GetShells() > 0) {
                RunConsoleLine(u"set shells 0");
                return;
            }
            AppLib::Widget* focus = mWidgetManager->mFocusWidget;
            if (focus != shop.mDoneButton && focus && focus->mDisabled && focus->mVisible) {
                mGreyPressed = true;
                mFocusSteps = 0;
                PressReturn();
            } else if (++mFocusSteps > kMaxFocusSteps) {
                Fail("the arrows did not reach a grey offer in the shell shop");
            } else {
                PressKey(Platform::KeyUp);
            }
            return;
        }
        mStage = "leaving the shell shop";
        if (FocusBy(shop.mDoneButton, Platform::KeyDown))
            Shoot("keys-shellshop.png");
    }

    void OnLab()
    {
        AppLib::Store& lab = *mStore;
        const int limbs = lab.mKrelhead ? lab.mKrelhead->GetNumLegs() : 0;
        if (lab.mState == AppLib::STORE_STATE_LIMB_HINT && lab.mPurchaseCooldown <= 0.0f) {
            mStage = "the lab's first-limb hint";
            BuyHintedLimb();
            return;
        }
        if (lab.mState == AppLib::STORE_STATE_PLACING_LIMB) {
            mStage = "placing a limb";
            if (!mSlotMoved) {
                if (lab.mDropLimbIndex < 0) {
                    Fail("the placement starts with no slot chosen");
                    return;
                }
                mSlotMoved = true;
                mLimbsBefore = limbs;
                PressKey(Platform::KeyRight);
                return;
            }
            Shoot("keys-labplacing.png");
            return;
        }
        if (lab.mState != AppLib::STORE_STATE_SHOPPING || lab.mZooming || !lab.mDoneButton->mVisible)
            return;
        if (mPlaced && !mPlacedSaved) {
            Shoot("keys-labplaced.png");
            return;
        }
        if (!mTabRingWalked && mRunLost) {
            mStage = "going round the lab's Tab ring";
            WalkTabRing();
            return;
        }
        if (!mPlaced && mRunLost) {
            mStage = "reaching the add-a-limb button by Tab";
            if (TabTo(lab.mAddLegButton))
                PressReturn();
            return;
        }
        if (mRunLost && !mLabGreyPressed) {
            mStage = "reaching a grey offer in the lab";
            PressEnterOnGreySlot();
            return;
        }
        if (mRunLost && !mLabGreySaved) {
            Shoot("keys-labgrey.png");
            return;
        }
        mStage = "reaching the lab's Done button";
        if (FocusBy(lab.mDoneButton, Platform::KeyDown)) {
            mLabLeft = mRunLost;
            PressReturn();
        }
    }

    // Enter on the hinted add-a-limb button, which has the focus.
    void BuyHintedLimb()
    {
        if (mWidgetManager->mFocusWidget != mStore->mAddLegButton)
            Fail("the hinted add-a-limb button does not have the focus");
        PressReturn();
    }

    // The coins taken down, then one Tab a step until a grey slot has the
    // focus, where Enter must do nothing (the next step looks).
    void PressEnterOnGreySlot()
    {
        if (mProfile->GetMoney() != kGreyLabMoney) {
            RunConsoleLine(u"set money " + StringToWString(std::to_string(kGreyLabMoney)));
            return;
        }
        if (TabUntil([this](AppLib::Widget* focus) { return IsSlot(focus) && focus->mDisabled; })) {
            mLabGreyPressed = true;
            PressReturn();
        }
    }

    // One Tab a step from Done round the lab's ring and back to Done, the
    // mouse resting on Done all the while; the ring must pass the add-a-limb
    // button and every slot shown.
    void WalkTabRing()
    {
        AppLib::Store& lab = *mStore;
        AppLib::Widget* focus = mWidgetManager->mFocusWidget;
        if (mTabPresses == 0) {
            if (focus != lab.mDoneButton) {
                Fail("the lab's Done button does not have the focus");
                return;
            }
            RestMouseOn(lab.mDoneButton);
        } else if (focus == lab.mDoneButton) {
            mTabRingWalked = true;
            CheckTabRing();
            return;
        } else {
            if (!mTabShot && IsSlot(focus)) {
                mTabShot = true;
                Shoot("keys-labtab.png");
                return;
            }
            mTabVisited.push_back(focus);
        }
        if (++mTabPresses > 2 * kMaxFocusSteps) {
            Fail("Tab did not come back to the lab's Done button");
            return;
        }
        TypeKey(Platform::KeyTab, u'\t');
    }

    // The mouse moved onto the widget's middle and left there, as the
    // window's input delivers it.
    void RestMouseOn(AppLib::Widget* widget)
    {
        const Point corner = widget->GetAbsPos();
        mWidgetManager->MouseMove(corner.x + widget->mWidth / 2, corner.y + widget->mHeight / 2);
    }

    bool IsSlot(AppLib::Widget* widget) const
    {
        const AppLib::LegPanel& panel = *mStore->mLegPanel;
        return widget != panel.mNextItemButton
            && std::find(panel.mButtons.begin(), panel.mButtons.end(), widget) != panel.mButtons.end();
    }

    void CheckTabRing()
    {
        const auto visited = [&](AppLib::Widget* widget) {
            return std::find(mTabVisited.begin(), mTabVisited.end(), widget) != mTabVisited.end();
        };
        if (!visited(mStore->mAddLegButton))
            Fail("Tab round the lab passed the add-a-limb button by");
        for (AppLib::AnimButtonWidget* slot : mStore->mLegPanel->mButtons) {
            if (IsSlot(slot) && !visited(slot))
                Fail("Tab round the lab passed a slot by");
        }
        if (!mTabShot)
            Fail("Tab round the lab reached no slot");
    }

    // Whether the button has the focus; otherwise one Tab press.
    bool TabTo(AppLib::Widget* button)
    {
        return TabUntil([button](AppLib::Widget* focus) { return focus == button; });
    }

    // Whether the focused widget is one sought; otherwise one Tab press.
    bool TabUntil(const std::function<bool(AppLib::Widget*)>& sought)
    {
        if (sought(mWidgetManager->mFocusWidget)) {
            mFocusSteps = 0;
            return true;
        }
        if (++mFocusSteps > 2 * kMaxFocusSteps) {
            Fail("Tab did not reach the lab's button: " + mStage);
            return false;
        }
        TypeKey(Platform::KeyTab, u'\t');
        return false;
    }

    // Whether the button has the focus; otherwise one press of the arrow
    // towards it.
    bool FocusBy(AppLib::Widget* button, int arrow)
    {
        AppLib::Widget* focus = mWidgetManager->mFocusWidget;
        if (focus == button) {
            mFocusSteps = 0;
            return true;
        }
        if (++mFocusSteps > kMaxFocusSteps) {
            Fail("the arrows did not reach the button: " + mStage);
            return false;
        }
        PressKey(arrow);
        return false;
    }

    void Saved(const std::string& shot) override
    {
        if (shot == "keys-title.png") {
            // Enter on the title's focused button starts the new game.
            mStarted = true;
            PressReturn();
        } else if (shot == "keys-game.png") {
            mStage = "opening the pause menu";
            TypeKey(Platform::KeyEscape, kEscapeCharacter);
        } else if (shot == "keys-advanced.png") {
            mAdvancedSaved = true;
        } else if (shot == "keys-gameover.png") {
            mStage = "leaving the game over";
            PressReturn();
        } else if (shot == "keys-shellshop.png") {
            RunConsoleLine(u"set money " + StringToWString(std::to_string(kLabMoney)));
            PressReturn();
        } else if (shot == "keys-labplacing.png") {
            if (mStore->mDropLimbIndex < 0)
                Fail("the placement has no slot chosen");
            mPlaced = true;
            PressReturn();
        } else if (shot == "keys-labgrey.png") {
            mLabGreySaved = true;
        } else if (shot == "keys-labplaced.png") {
            mPlacedSaved = true;
            if (mStore->mKrelhead->GetNumLegs() != mLimbsBefore
                || mStore->mKrelhead->GetNumLegs() < kPlacedLimbs + 1)
                Fail("Enter did not place the limb");
        } else if (shot == "keys-next.png") {
            Finish();
        }
    }

    void Shoot(const std::string& shot)
    {
        if (!ShotPending())
            SaveShot(shot);
    }

    // What the run is doing, for a failure's message.
    std::string mStage = "starting";
    bool mStarted = false;
    bool mRunLost = false;
    bool mAdvancedSaved = false;
    bool mTuningClosed = false;
    bool mMenuLeft = false;
    bool mGreyPressed = false;
    bool mGreyChecked = false;
    bool mTabRingWalked = false;
    bool mTabShot = false;
    int mTabPresses = 0;
    std::vector<AppLib::Widget*> mTabVisited;
    bool mSlotMoved = false;
    bool mPlaced = false;
    bool mPlacedSaved = false;
    bool mLabGreyPressed = false;
    bool mLabGreyChecked = false;
    bool mLabGreySaved = false;
    bool mLabLeft = false;
    int mLimbsBefore = 0;
    int mFocusSteps = 0;
};

} // namespace

int KeyFlowProbeMain(int argc, char** argv)
{
    return RunProbe(argc, argv, "keyflow_probe <screenshot folder>",
        []() -> AppLib::AppBase* { return new KeyFlowProbe(); });
}
