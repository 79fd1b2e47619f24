// The upkeep of the lab's buttons: after every change (and on every update
// outside the purchase cooldown) each button's price, caption, visibility,
// enabled state and focus links are recomputed from the state, the profile
// and the creature; and the scene's panel of the state is shown.

#include "src/store.h"

#include "appframework/animlib/anim.h"
#include "appframework/focuslinks.h"
#include "appframework/language.h"
#include "appframework/numparse.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/krelhead.h"
#include "src/enemyinfopanel.h"
#include "src/legpanel.h"
#include "src/legpanelbutton.h"
#include "src/legs/krelleg.h"
#include "src/levelsmanager.h"
#include "src/nextitembutton.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <climits>

namespace AppLib {

namespace {

// The creature needs this many limbs before an extra one waits for a slot
// to be chosen; fewer, and it grows at once (the first extra limb is
// hinted at with the creature at two).
constexpr int kHintedLimbCount = 2;

Widget* LastSlot(LegPanel* panel)
{
    for (auto it = panel->mButtons.rbegin(); it != panel->mButtons.rend(); ++it) {
        if (*it != panel->mNextItemButton)
            return *it;
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Every button

void Store::RefreshButtons()
{
    const int limbs = LimbCount();
    ShowLabButtons();
    if (limbs >= mApp->mProfile->GetMaxLegs() || mDragButton) {
        mAddLegButton->SetAvailable(false);
    } else {
        UpdateAddLegButton();
        if (HintsFirstLimb(limbs))
            mState = STORE_STATE_LIMB_HINT;
        mDoneButton->SetVisible(mState == STORE_STATE_SHOPPING);
        mLegPanel->SetVisible(mState == STORE_STATE_SHOPPING || mState == STORE_STATE_SLOT_MACHINE);
        mAddLegButton->SetPulsing(
            !mDoneButton->mVisible && mState != STORE_STATE_ENEMY_PANEL && mPurchaseCooldown <= 0.0f);
    }
    if (mKrelhead) {
        const float headX = mKrelhead->GetPos().x;
        mAddLegButton->Resize(static_cast<int>(headX - static_cast<float>(mAddLegButton->mWidth / 2)),
            mAddLegButton->mY, mAddLegButton->mWidth, mAddLegButton->mHeight);
    }
    if (!mLegPanel->mButtons.empty())
        mAddLegButton->mFocusRight = mLegPanel->mButtons.front();
    UpdateSlotButtonsEnabled();
    if (mState == STORE_STATE_LAB_VIEW && mEnemyInfoPanel)
        mEnemyInfoPanel->SetVisible(false);
    mExtraLifeButton->SetDisabled(mExtraLifeButton->mPrice > mApp->mProfile->GetMoney());
    UpdateRefreshButton();
    LinkButtonFocus();
}

int Store::LimbCount()
{
    return mKrelhead ? mKrelhead->GetNumLegs() : mApp->mProfile->GetLegTypeCount();
}

void Store::ShowLabButtons()
{
    const bool inLab = mState == STORE_STATE_LAB_VIEW || mState == STORE_STATE_SHOPPING;
    mExtraLifeButton->SetVisible(inLab);
    mRefreshButton->SetVisible(inLab);
    mEnemyPreviewButton->SetVisible(inLab && IsEnemyPreviewEnabled());
    mHelmetRepairButton->SetVisible(inLab && mHelmetRepairButton->mAvailable);
    if (mState == STORE_STATE_LAB_VIEW)
        mHelmetRepairButton->SetDisabled(mHelmetRepairButton->mPrice > mApp->mProfile->GetMoney());
}

bool Store::HintsFirstLimb(int limbCount)
{
    // A new creature of two limbs is shown how to grow a third, once the
    // player can pay for it.
    const PlayerProfile& profile = *mApp->mProfile;
    return limbCount == kHintedLimbCount && profile.GetMaxLapsCompleted() <= 0
        && !profile.HasReachedLevel(profile.GetLevelNum(), profile.GetSublevelNum())
        && profile.GetLastLevelPlayed() <= 0 && profile.GetMoney() >= mAddLegButton->mPrice;
}

void Store::UpdateSlotButtonsEnabled()
{
    const int money = mApp->mProfile->GetMoney();
    for (AnimButtonWidget* button : mLegPanel->mButtons) {
        // An item that every limb already is cannot be bought.
        const std::string item = StringToLower(button->mItemName);
        bool differs = false;
        if (mKrelhead) {
            differs = std::any_of(mKrelhead->mLimbs.begin(), mKrelhead->mLimbs.end(),
                [&](Krelleg* limb) { return limb && StringToLower(limb->GetInfoGroup()) != item; });
        }
        button->SetDisabled(money < button->mPrice || button->mSoldOut || !differs);
    }
}

void Store::LinkButtonFocus()
{
    // With no slot to lead to, up from the lower buttons is the add-a-limb
    // button, which the keys could not reach otherwise.
    Widget* lastSlot = LastSlot(mLegPanel);
    mEnemyPreviewButton->mFocusUp = lastSlot ? lastSlot : mAddLegButton;
    if (mDoneButton->mFocusUp)
        mDoneButton->mFocusUp->mFocusDown = mDoneButton;
    mAddLegButton->mFocusLeft = mExtraLifeButton;
    mAddLegButton->mFocusDown = mEnemyPreviewButton;
    mEnemyPreviewButton->mFocusDown = mDoneButton;
    mDoneButton->mFocusUp = mEnemyPreviewButton;
    mExtraLifeButton->mFocusRight = mAddLegButton;
    mExtraLifeButton->mFocusDown = mEnemyPreviewButton;
    LinkTabRing();
}

void Store::LinkTabRing()
{
    // In reading order: the extra life and the add-a-limb button at the
    // top left, the slots while their panel shows, the refresh and repair
    // buttons below, the enemy preview and Done at the right. Tab passes
    // over the buttons not shown and those not in the lab.
    std::vector<Widget*> order { mExtraLifeButton, mAddLegButton };
    if (mLegPanel->mVisible) {
        for (AnimButtonWidget* slot : mLegPanel->mButtons) {
            if (slot != mLegPanel->mNextItemButton)
                order.push_back(slot);
        }
    }
    order.insert(order.end(), { mRefreshButton, mHelmetRepairButton, mEnemyPreviewButton, mDoneButton });
    LinkTabOrder(order);
}

// ---------------------------------------------------------------------------
// The panels of the states

void Store::UpdatePanelLayout()
{
    AnimLib::Anim* scene = mBGAnim->GetAnim();
    if (scene) {
        for (const char* outline : { "panel_enemies", "panel_9", "panel_6" })
            scene->HideObject(outline);
    }
    if (mState == STORE_STATE_SLOT_MACHINE || mState == STORE_STATE_SHOPPING) {
        // The tall outline once the slots fill more than two rows.
        if (scene)
            scene->ShowObject(mLegPanel->mButtonPanel->mWidgets.size() > 6 ? "panel_9" : "panel_6");
        mLegPanel->SetVisible(true);
        if (mEnemyInfoPanel)
            mEnemyInfoPanel->SetVisible(false);
        mDoneButton->SetVisible(true);
    } else if (mState == STORE_STATE_ENEMY_PANEL) {
        if (scene)
            scene->ShowObject(mEnemyPanelFilled ? "panel_enemies" : "panel_9");
        mLegPanel->SetVisible(false);
        if (mEnemyInfoPanel) {
            mEnemyInfoPanel->SetVisible(true);
            if (mWidgetManager)
                mWidgetManager->SetFocus(mEnemyInfoPanel->mBottomButton);
        }
        mDoneButton->SetVisible(false);
    }
}

// ---------------------------------------------------------------------------
// One button each

int Store::GetAddLegPrice(int limbCount)
{
    const int index = limbCount - 2;
    if (index < 0 || index >= static_cast<int>(mAddLegPrices.size()))
        return 0;
    return mAddLegPrices[static_cast<size_t>(index)];
}

void Store::UpdateAddLegButton()
{
    if (mState == STORE_STATE_PLACING_LIMB)
        return;
    const int price = GetAddLegPrice(LimbCount());
    mAddLegButton->mLabel = GetLocalizedString("addalimb");
    mAddLegButton->mCaption = FormatPrice(price, true);
    mAddLegButton->mPrice = price;
    mAddLegButton->SetVisible(mState != STORE_STATE_ENEMY_PANEL && mState != STORE_STATE_SLOT_MACHINE);
    mAddLegButton->SetDisabled(mApp->mProfile->GetMoney() < price || mZooming || mPurchaseCooldown > 0.0f);
    mAddLegButton->mIconScale = GetTuningFloat(0, TUNING_KEY, 1.0f);
}

void Store::UpdateHelmetButton()
{
    LegPanelButton* button = GetHelmetButton();
    if (!button)
        return;
    button->mLabel = GetLocalizedString("addahelmet");
    button->mCaption = FormatPrice(button->mPrice, true);
    button->SetDisabled(
        mApp->mProfile->GetMoney() < button->mPrice || mApp->mProfile->GetHelmetType() == button->mItemName);
}

void Store::UpdateHelmetRepairButton()
{
    const std::string helmet = mKrelhead ? mKrelhead->GetHelmetName() : std::string();
    mHelmetRepairButton->SetItem(helmet, true);
    mHelmetRepairButton->mIconScale = GetTuningFloat(0, TUNING_KEY, 0.75f);
    const int price = mApp->GetItemPrice(helmet) / 2;
    mHelmetRepairButton->mPrice = price;
    mHelmetRepairButton->SetDisabled(price > mApp->mProfile->GetMoney());
    mHelmetRepairButton->mCaption = FormatPrice(price, true);
}

void Store::UpdateRefreshButton()
{
    // Each refresh bought doubles the next one's price.
    const int bought = mApp->mProfile->GetInt("refreshespurchased", 0);
    int64_t price = GetTuningInt(0, TUNING_KEY, 50);
    for (int i = 0; i < bought && price < INT_MAX; ++i)
        price *= 2;
    mRefreshButton->mPrice = static_cast<int>(std::min<int64_t>(price, INT_MAX));
    mRefreshButton->SetDisabled(mRefreshButton->mPrice > mApp->mProfile->GetMoney());
    mRefreshButton->mCaption = FormatPrice(mRefreshButton->mPrice, true);
}

void Store::UpdateExtraLifeButton()
{
    int price = 0;
    if (IsEndlessGame()) {
        // Three quarters of the money, in steps of 25, at least 25.
        const float share = static_cast<float>(mApp->mProfile->GetMoney()) * GetTuningFloat(0, TUNING_KEY, 0.75f);
        price = std::max(25, static_cast<int>(share + 24.0f) / 25 * 25);
    } else if (!FindExtraLifePrice(&price)) {
        // No sublevel of the run prices a continue: none is sold.
        mExtraLifeButton->mSoldOut = true;
    }
    mExtraLifeButton->mPrice = price;
    mExtraLifeButton->mCaption = FormatPrice(price, true);
}

bool Store::FindExtraLifePrice(int* price)
{
    const PlayerProfile& profile = *mApp->mProfile;
    int level = profile.GetInt("levelstarted", 0);
    int sublevel = profile.GetInt("sublevelstarted", 0);
    LevelsManager& levels = *mApp->mLevelsManager;
    // From the run's starting sublevel back to the first that prices it.
    while (level >= 0) {
        if (sublevel < 0) {
            // The step back from a level's first sublevel goes to the last
            // of the level before.
            if (--level >= 0)
                sublevel = levels.GetSublevelCount(level) - 1;
            continue;
        }
        const LevelsManager::Sublevel* found = levels.GetSublevel(level, sublevel);
        const std::string base = found ? found->GetParam("extralifebasecost") : std::string();
        if (!base.empty()) {
            *price = StringToInt(base) + mContinuesPurchased * StringToInt(found->GetParam("extralifecostinc"));
            return true;
        }
        --sublevel;
    }
    return false;
}

LegPanelButton* Store::GetHelmetButton()
{
    for (Widget* child : mLegPanel->mButtonPanel->mWidgets) {
        if (child->mId == kHelmetSlotId)
            return dynamic_cast<LegPanelButton*>(child);
    }
    return nullptr;
}

LegPanelButton* Store::GetBuddyButton()
{
    for (Widget* child : mLegPanel->mButtonPanel->mWidgets) {
        if (child->mId == kBuddySlotId)
            return dynamic_cast<LegPanelButton*>(child);
    }
    return nullptr;
}

} // namespace AppLib
