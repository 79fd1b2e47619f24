#pragma once

// A probe that passes the screens between the title screen and a playing
// field as a player does: the award screen by Enter once its present has
// unwrapped, the level map by Space, a cutscene by its skip button, the lab
// by Enter on its Done button once it shows its offer, the shell shop by its
// done button once its effects are over, any other screen in its least form
// by a click.

#include "probe_app.h"
#include "src/animbuttonwidget.h"
#include "src/awardscreen.h"
#include "src/cutscene.h"
#include "src/enemychooserscreen.h"
#include "src/levelmap.h"
#include "src/livesscreen.h"
#include "src/placeholderscreen.h"
#include "src/shellstore.h"
#include "src/shellstorebutton.h"
#include "src/store.h"

// Updates a screen shows uncovered before a probe saves it or acts on it.
constexpr int kSettledUpdates = 30;

class ScreenPassingProbe : public ProbeApp {
protected:
    // The award screen once its done button shows, or the focused level
    // map or screen in its least form.
    AppLib::Widget* ShownScreen()
    {
        if (mAwardScreen && mWidgetManager->HasWidget(mAwardScreen))
            return AwardUnwrapping() ? nullptr : mAwardScreen;
        if (auto* map = dynamic_cast<AppLib::LevelMap*>(mWidgetManager->mFocusWidget))
            return map;
        // A cutscene's skip button takes the focus from it.
        if (mCutsceneScreen && mWidgetManager->HasWidget(mCutsceneScreen))
            return mCutsceneScreen;
        AppLib::Widget* focus = mWidgetManager->mFocusWidget;
        if (focus && (focus == mLivesScreen || focus == mEnemyChooserScreen))
            return focus;
        return dynamic_cast<AppLib::PlaceholderScreen*>(focus);
    }

    // An award screen shows without its done button: its present unwraps.
    bool AwardUnwrapping()
    {
        return mAwardScreen && mWidgetManager->HasWidget(mAwardScreen)
            && !(mAwardScreen->mDoneButton && mAwardScreen->mDoneButton->mVisible);
    }

    // Whether the screens have stood still (no fade, no picture pending)
    // for kSettledUpdates updates in a row since this last answered true.
    bool SettledAgain()
    {
        if (!mFadeFX->IsIdle() || ShotPending()) {
            mSettledUpdates = 0;
            return false;
        }
        if (++mSettledUpdates < kSettledUpdates)
            return false;
        mSettledUpdates = 0;
        return true;
    }

    // Enter as the window delivers it: the key, the character it types,
    // the release.
    void PressReturn() { TypeKey(Platform::KeyReturn, u'\r'); }

    // The screen by keys as a player passes it: Space first on the level
    // map and a cutscene (whose skip button it calls up), then Enter.
    void PassScreenByKeys(AppLib::Widget* screen)
    {
        if (dynamic_cast<AppLib::LevelMap*>(screen) || screen == mCutsceneScreen)
            PressKey(Platform::KeySpace);
        PressReturn();
    }

    // The award screen by Enter, the level map by Space, a cutscene by its
    // skip button, any other screen by a click.
    void PassScreen(AppLib::Widget* screen)
    {
        if (mAwardScreen && screen == mAwardScreen) {
            mWidgetManager->KeyChar(u'\r');
        } else if (dynamic_cast<AppLib::LevelMap*>(screen)) {
            PressKey(Platform::KeySpace);
        } else if (screen == mCutsceneScreen) {
            // A key calls the skip button up, Enter skips.
            mWidgetManager->KeyChar(u' ');
            mWidgetManager->KeyChar(u'\r');
        } else {
            screen->MouseDown(1, 1, 0, 1);
        }
    }

    bool LabShows() { return mStore && mWidgetManager->HasWidget(mStore) && !mStore->mDone; }

    // Whether the lab's slot machine has shown the fresh offer, in the shop
    // with Done shown; a creature still of two limbs first grows the hinted
    // third by Enter.
    bool LabShowsOffer()
    {
        if (mStore->mState == AppLib::STORE_STATE_LIMB_HINT && mStore->mPurchaseCooldown <= 0.0f) {
            PressEnterOn(mStore->mAddLegButton, "the lab's add-a-limb button");
            return false;
        }
        return mStore->mState == AppLib::STORE_STATE_SHOPPING && !mStore->mZooming && mStore->mDoneButton->mVisible;
    }

    // Enter, as a player leaves the lab by its focused Done button.
    void LeaveLab()
    {
        if (PressEnterOn(mStore->mDoneButton, "the lab's Done button") && !mStore->mDone)
            Fail("Enter did not leave the lab");
    }

    bool ShellShopShows() { return mShellStore && mWidgetManager->HasWidget(mShellStore); }

    // The shell shop's effects are over and its Done button shows.
    bool ShellShopSettled()
    {
        const AppLib::ShellStore& shop = *mShellStore;
        return shop.mEffectKind == AppLib::SHELLSHOP_EFFECT_NONE && shop.mEffectQueue.empty() && shop.mDoneButton
            && shop.mDoneButton->mVisible;
    }

    // Done, once the shop's effects are over.
    void LeaveShellShop()
    {
        if (ShellShopSettled())
            Click(mShellStore->mDoneButton);
    }

private:
    int mSettledUpdates = 0;
};
