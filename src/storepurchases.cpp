// The lab's button handler: an extra limb, the buddy and the helmet of the
// slots, an extra life, a refresh of the offer, a helmet repair, the enemy
// panel and Done. Purchases change the in-memory profile only; the screen
// flow saves it. A purchase whose price the money does not cover buys
// nothing, whatever state its button was left in.

#include "src/store.h"

#include "appframework/animlib/anim.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"
#include "src/krelhead.h"
#include "src/krelhelmet.h"
#include "src/enemyinfopanel.h"
#include "src/legpanel.h"
#include "src/legpanelbutton.h"
#include "src/livesui.h"
#include "src/playerprofile.h"
#include "src/storeui.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr const char* kUpgradeSound = "SOUND_UPGRADE";
// With fewer limbs than this, an extra limb grows at slot 0 at once; with
// more, the player chooses its slot on the ring.
constexpr int kPlacedLimbCount = 4;
// Seconds the hinted first limb is watched growing before the shop.
constexpr float kHintedLimbPause = 1.5f;
constexpr float kTwoPi = 6.28318530718f;

} // namespace

void Store::ButtonClick(int id)
{
    if (mState == STORE_STATE_INTRO || mDone || mZooming)
        return;
    if (id >= kFirstSlotId && id <= kLastSlotId) {
        BeginDrag(id);
        return;
    }
    switch (id) {
    case kAddLegButtonId:
        BuyExtraLimb();
        break;
    case kBuddySlotId:
        BuyBuddy();
        break;
    case kHelmetSlotId:
        BuyHelmet();
        break;
    case kCatchAllId:
        CloseEnemyPanel();
        break;
    case kDoneButtonId:
        LeaveLab();
        break;
    case kEnemyPreviewButtonId:
        OpenEnemyPanel();
        break;
    case kExtraLifeButtonId:
        BuyExtraLife();
        break;
    case kRefreshButtonId:
        BuyRefresh();
        break;
    case kHelmetRepairButtonId:
        RepairHelmet();
        break;
    default:
        break;
    }
}

bool Store::Charge(int price)
{
    PlayerProfile& profile = *mApp->mProfile;
    if (price < 0 || profile.GetMoney() < price)
        return false;
    profile.SetMoney(profile.GetMoney() - price);
    return true;
}

void Store::PlayUpgradeSound(const char* sound)
{
    mApp->PlaySound(sound, 1.0f, false, true, false);
}

void Store::ShowPricePaid(AnimButtonWidget* button)
{
    button->mCaptionColor = Color(255, 255, 255, 255);
}

void Store::MarkSoldOut(AnimButtonWidget* button, const std::string& name)
{
    button->mSoldOut = true;
    ShowPricePaid(button);
    mApp->mProfile->AddToList("soldoutitems", true, name);
    if (!IsSoldOut(name))
        mSoldOutItems.push_back(name);
}

// ---------------------------------------------------------------------------
// The extra limb

void Store::BuyExtraLimb()
{
    const int limbs = LimbCount();
    if (!mKrelhead || limbs >= mApp->mProfile->GetMaxLegs())
        return;
    const int price = GetAddLegPrice(limbs);
    if (mApp->mProfile->GetMoney() < price)
        return;
    // The price the limb's placement charges.
    mAddLegButton->mPrice = price;
    if (mAddLegButton->mPulsing) {
        // The hinted limb: watched growing, then the shop.
        mPurchaseCooldown = kHintedLimbPause;
        mAddLegButton->SetPulsing(false);
        mAddLegButton->SetDisabled(true);
    }
    if (limbs < kPlacedLimbCount) {
        mDropLimbIndex = 0;
        InsertNewLeg();
        FinishAddLeg();
        RefreshButtons();
        return;
    }
    StartLimbPlacement(limbs);
}

void Store::StartLimbPlacement(int limbs)
{
    mState = STORE_STATE_PLACING_LIMB;
    mDropLimbIndex = -1;
    mPrevDropLimbIndex = -1;
    mLimbAngles.clear();
    for (int slot = 0; slot <= limbs; ++slot) {
        float angle = mKrelhead->GetLimbAngle(slot, limbs + 1);
        if (angle < 0.0f)
            angle += kTwoPi;
        mLimbAngles.push_back(angle);
    }
    mAddLegButton->SetVisible(false);
    mLegPanel->SetVisible(false);
    if (DrivenByKeys()) {
        // The pad and the keys start with a slot chosen.
        const Vec2 head = mKrelhead->GetPos();
        MovePointer(static_cast<int>(head.x), static_cast<int>(head.y));
    }
    RefreshButtons();
}

// ---------------------------------------------------------------------------
// The slots' buddy and helmet

void Store::BuyBuddy()
{
    LegPanelButton* button = GetBuddyButton();
    if (!button || button->mSoldOut || !Charge(button->mPrice))
        return;
    mApp->mProfile->AddOwnedBuddy(button->mItemName);
    PlayUpgradeSound(kUpgradeSound);
    if (mKrelhead) {
        mKrelhead->SyncLimbsWithProfile(false, false, true);
        mKrelhead->SetSoundMuted(true, true);
        mKrelhead->Update();
    }
    UpdateGlassJars();
    RefreshButtons();
    MarkSoldOut(button, "buddy");
}

void Store::BuyHelmet()
{
    LegPanelButton* button = GetHelmetButton();
    if (!button || button->mSoldOut || !Charge(button->mPrice))
        return;
    PlayerProfile& profile = *mApp->mProfile;
    const bool hadHelmet = !profile.GetHelmetType().empty();
    profile.SetHelmetType(button->mItemName);
    profile.AddPurchase(button->mItemName);
    GameApp::IncrementStat("stat_store_purchase_" + button->mItemName, 1);
    KrelHelmet* helmet = nullptr;
    if (mKrelhead) {
        mKrelhead->SyncLimbsWithProfile(false, false, false);
        helmet = dynamic_cast<KrelHelmet*>(mKrelhead->mHelmet);
        if (helmet) {
            helmet->SetHitPoints(helmet->mMaxHitPoints);
            profile.SetHelmetHitPoints(helmet->GetHitPoints());
            helmet->mDamageLevel = helmet->GetDamageLevel();
            helmet->UpdateDamageAnim();
        }
        mKrelhead->SetSoundMuted(true, true);
        mKrelhead->Update();
    }
    MarkSoldOut(button, "helmet");
    if (!hadHelmet && helmet)
        helmet->PlayAnim("appear", false);
    PlayUpgradeSound(kUpgradeSound);
    RefreshButtons();
    // A new helmet is whole: nothing to repair.
    mHelmetRepairButton->SetAvailable(false);
    mHelmetRepairButton->SetVisible(false);
}

// ---------------------------------------------------------------------------
// The lab's own buttons

void Store::BuyExtraLife()
{
    if (mExtraLifeButton->mSoldOut || !Charge(mExtraLifeButton->mPrice))
        return;
    PlayUpgradeSound(kUpgradeSound);
    PlayerProfile& profile = *mApp->mProfile;
    profile.SetContinuesPurchased(++mContinuesPurchased);
    GameApp::IncrementStat("stat_store_purchase_continue", 1);
    profile.SetContinues(profile.GetContinues() + 1);
    ShowPricePaid(mExtraLifeButton);
    // An endless game sells one per visit.
    if (IsEndlessGame())
        mExtraLifeButton->mSoldOut = true;
    else
        UpdateExtraLifeButton();
    if (mStoreUI && mStoreUI->mLivesUI) {
        mStoreUI->mLivesUI->mPulsePhase = 0.0f;
        mStoreUI->mLivesUI->mPulsing = true;
    }
}

void Store::BuyRefresh()
{
    if (!Charge(mRefreshButton->mPrice))
        return;
    PlayUpgradeSound(kUpgradeSound);
    RollLabItems(false);
    RefreshSlotButtons();
    mApp->mProfile->AddInt("refreshespurchased", 1);
    UpdateRefreshButton();
    ShowPricePaid(mRefreshButton);
}

void Store::RepairHelmet()
{
    KrelHelmet* helmet = mKrelhead ? dynamic_cast<KrelHelmet*>(mKrelhead->mHelmet) : nullptr;
    if (!helmet || !Charge(mHelmetRepairButton->mPrice))
        return;
    PlayUpgradeSound(kUpgradeSound);
    mHelmetRepairButton->SetDisabled(true);
    mHelmetRepairButton->SetAvailable(false);
    mHelmetRepairButton->SetVisible(false);
    GameApp::IncrementStat("stat_store_purchase_helmetrepair", 1);
    helmet->Restore();
    helmet->PlayAnim("appear", false);
    mApp->mProfile->SetHelmetHitPoints(helmet->GetHitPoints());
    ShowPricePaid(mHelmetRepairButton);
}

// ---------------------------------------------------------------------------
// The enemy panel and Done

void Store::OpenEnemyPanel()
{
    mState = STORE_STATE_ENEMY_PANEL;
    UpdatePanelLayout();
    if (mEnemyInfoPanel)
        mEnemyInfoPanel->SetVisible(true);
    if (AnimLib::Anim* glow = mDecorationAnims[0])
        glow->GotoFrame(0, true);
    mLegPanel->SetVisible(false);
    mApp->mProfile->SetBool("firststorepreviewpanel", false);
    mEnemyPreviewButton->SetPulsing(false);
    UpdatePanelLayout();
    mCatchAll->SetVisible(true);
    RefreshButtons();
    ShowPricePaid(mEnemyPreviewButton);
    if (mEnemyInfoPanel && mWidgetManager)
        mWidgetManager->SetFocus(mEnemyInfoPanel->mBottomButton);
}

void Store::CloseEnemyPanel()
{
    if (!mCatchAll->mVisible)
        return;
    if (mEnemyInfoPanel)
        mEnemyInfoPanel->SetVisible(false);
    mCatchAll->SetVisible(false);
    mLegPanel->SetVisible(true);
    mDoneButton->SetVisible(true);
    mState = STORE_STATE_SHOPPING;
    mEnemyPreviewButton->SetVisible(true);
    if (mWidgetManager)
        mWidgetManager->SetFocus(mEnemyPreviewButton);
    UpdatePanelLayout();
}

void Store::LeaveLab()
{
    mDone = true;
    // The offer was seen; the screen flow may dispose of the lab.
    for (AnimButtonWidget* button : mLegPanel->mButtons)
        mApp->mProfile->RemoveNewItem(button->mItemName);
    mApp->ScreenDone(this);
}

} // namespace AppLib
