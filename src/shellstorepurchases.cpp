// The shell shop's purchases: what each button sells and writes to the
// profile, the bookkeeping after every purchase with the heart the shop
// gives away at growing purchase counts, the effects played one after the
// other (award screen, the keeper's heart speech, the heart refill), and
// the questions the screen flow asks of a shop.

#include "src/shellstore.h"

#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/awardscreen.h"
#include "src/buddyawardscreen.h"
#include "src/dna.h"
#include "src/gameapp.h"
#include "src/iteminfo.h"
#include "src/mousetrap.h"
#include "src/playerprofile.h"
#include "src/shellstorebutton.h"

#include <algorithm>

namespace AppLib {

namespace {

// Carries out what each shop button sells and what follows from it. A click is refused while an
// effect plays. List buttons unlock an item and queue the award screen, and upgrade buttons write
// their change to the profile. Both charge the price and go through RecordPurchase, which counts
// the purchase and may give a heart. A heart queues the keeper's speech and then the heart refill
// behind any queued award. StartEffect runs one queued kind at a time and dims the buttons, and
// EndAwardEffect restores them and clears the running kind.
constexpr const char* kUpgradeSound = "SOUND_UPGRADE";
constexpr const char* kElevenLimbsSound = "sounds/goesto11";
constexpr const char* kAwardSound = "SOUND_DNA_AWARD";
// The most limbs a creature can have; reaching it has its own sound.
constexpr int kMostLimbs = 11;

// Ids in the list-button range, from the first to the last list item inclusive.
bool IsListId(int id)
{
    return id >= SHELLSHOP_FIRSTLISTITEM && id <= SHELLSHOP_LASTLISTITEM;
}

bool IsUpgradeId(int id)
{
    // Upgrades are recognised by one id range, from starting limbs to the extra limb, so each
    // upgrade's id must lie between those two.
    return id >= SHELLSHOP_STARTINGLEGS && id <= SHELLSHOP_EXTRALIMB;
}

void PlayShopSound(const char* name)
{
    gGameApp->PlaySound(name, 1.0f, false, true, false);
}

} // namespace

// ---------------------------------------------------------------------------
// Clicks and keys

// Enter on a grey offer comes here from the offer, which passes on what it
// does not use: it does what a click on the offer does, nothing.
bool ShellStore::KeyChar(char16_t character)
{
    // Every character is consumed; only Enter does anything, and only while the done button is
    // visible and the focused button lets Enter through.
    const bool doneShows = mDoneButton && mDoneButton->mVisible;
    if (character == u'\r' && doneShows && !FocusedButtonRefusesEnter(mWidgetManager))
        ButtonClick(SHELLSHOP_DONE);
    return true;
}

void ShellStore::ButtonClick(int id)
{
    // While an effect plays every click is dropped, so no purchase can start over an award screen
    // or a heart speech.
    if (mEffectKind != SHELLSHOP_EFFECT_NONE)
        return;
    if (IsListId(id)) {
        // A list purchase refreshes its own button and returns before UpdatePrices.
        BuyListItem(id);
        return;
    }
    if (IsUpgradeId(id)) {
        // Its update disables a button the shells cannot pay, but a second
        // click may come before it: the shells are checked here again.
        ShellStoreButton* button = UpgradeButton(id);
        // A button not made in this visit is refused along with sold-out and unaffordable ones.
        if (!button || button->mSoldOut || button->mPrice > mApp->mProfile->GetShells())
            return;
        BuyUpgrade(button);
    } else if (id == SHELLSHOP_DONE) {
        // Done leaves the screen; UpdatePrices below still runs, as it does for any id that
        // matches nothing.
        mApp->ScreenDone(this);
    }
    UpdatePrices();
}

ShellStoreButton* ShellStore::UpgradeButton(int id)
{
    switch (id) {
    case SHELLSHOP_STARTINGLEGS:
        return mStartingLegsButton;
    case SHELLSHOP_WHIRLPOOL:
        return mWhirlpoolButton;
    case SHELLSHOP_RETALIATION:
        return mRetaliationButton;
    case SHELLSHOP_ENEMYPREVIEW:
        return mEnemyPreviewButton;
    case SHELLSHOP_STARTINGCASH:
        return mStartingCashButton;
    case SHELLSHOP_LABSLOTS:
        return mLabSlotsButton;
    case SHELLSHOP_REFRESHER:
        return mRefresherButton;
    case SHELLSHOP_STARTINGLIVES:
        return mStartLivesButton;
    case SHELLSHOP_EXTRALIMB:
        return mExtraLimbButton;
    default:
        return nullptr;
    }
}

void ShellStore::Pay(ShellStoreButton* button)
{
    PlayerProfile& profile = *mApp->mProfile;
    // Nothing here checks the shells; each caller tests the price against them first.
    profile.SetShells(profile.GetShells() - button->mPrice);
}

// ---------------------------------------------------------------------------
// Purchases

void ShellStore::BuyListItem(int id)
{
    const auto found = std::find_if(
        mButtons.begin(), mButtons.end(), [id](ShellStoreButton* button) { return button->mId == id; });
    if (found == mButtons.end())
        return;
    ShellStoreButton* button = *found;
    PlayerProfile& profile = *mApp->mProfile;
    // A random list's button sold out by the click before is not yet
    // disabled; neither it nor a price above the shells buys anything.
    if (button->mSoldOut || button->mPrice > profile.GetShells())
        return;
    // The name is copied before the refresh below can set another item on the button, so the award
    // shows the item bought.
    const std::string item = button->mItemName;
    Pay(button);
    // The item is unlocked before the refresh, which picks only locked items.
    profile.AddUnlockedItem(item);
    GameApp::IncrementStat("stat_shellshop_" + item, 1);
    // The award is queued before RecordPurchase, so any heart effects it queues play after it.
    mEffectQueue.push_back(SHELLSHOP_EFFECT_AWARD);
    if (button->IsDnaButton())
        profile.AddInt("shellstorednabuys", -1);
    RecordPurchase();
    mAwardItem = item;
    // A random list's button sells its set number of times and is then sold out without
    // restocking; a sequential list's button moves on to its next locked item.
    if (button->mRandomSalesLeft > 0) {
        if (--button->mRandomSalesLeft == 0)
            button->mSoldOut = true;
        return;
    }
    RefreshListButton(button->mShopKey);
}

void ShellStore::BuyUpgrade(ShellStoreButton* button)
{
    PlayerProfile& profile = *mApp->mProfile;
    switch (button->mId) {
    case SHELLSHOP_STARTINGLEGS:
        // Each case makes its profile change, charges the price and may refresh its button; both
        // happen before RecordPurchase counts the sale.
        profile.SetStartingLegCount(profile.GetStartingLegCount() + 1);
        Pay(button);
        UpdateStartingLegsButton();
        GameApp::IncrementStat("stat_shellshop_startinglegs", 1);
        break;
    case SHELLSHOP_WHIRLPOOL:
        Pay(button);
        profile.SetBool("whirlpoolpurchased", true);
        button->mSoldOut = true;
        break;
    case SHELLSHOP_RETALIATION:
        profile.SetRetaliationLevel(profile.GetRetaliationLevel() + 1);
        Pay(button);
        UpdateRetaliationButton();
        GameApp::IncrementStat("stat_shellshop_retaliation", 1);
        break;
    case SHELLSHOP_ENEMYPREVIEW:
        Pay(button);
        profile.SetBool("storepreviewpanel", true);
        profile.SetBool("firststorepreviewpanel", true);
        GameApp::IncrementStat("stat_shellshop_enemypreview", 1);
        UpdateEnemyPreviewButton();
        break;
    case SHELLSHOP_STARTINGCASH:
        Pay(button);
        profile.SetInt("startingcash", mNextStartingCash);
        UpdateStartingCashButton();
        GameApp::IncrementStat("stat_shellshop_startingcash", 1);
        break;
    case SHELLSHOP_LABSLOTS:
        Pay(button);
        profile.SetLegChoiceCount(profile.GetLegChoiceCount(false) + 1);
        GameApp::IncrementStat("stat_shellshop_labslots", 1);
        UpdateLabSlotsButton();
        break;
    case SHELLSHOP_REFRESHER:
        Pay(button);
        profile.SetBool("refresherbought", true);
        button->mSoldOut = true;
        break;
    case SHELLSHOP_STARTINGLIVES:
        Pay(button);
        profile.AddInt("startlives", 1);
        profile.AddInt("startlivesbought", 1);
        GameApp::IncrementStat("stat_shellshop_startinglives", 1);
        break;
    case SHELLSHOP_EXTRALIMB:
        Pay(button);
        profile.SetMaxLegs(profile.GetMaxLegs() + 1);
        // The extra sound plays only on the purchase that lands exactly on eleven.
        if (profile.GetMaxLegs() == kMostLimbs)
            PlayShopSound(kElevenLimbsSound);
        GameApp::IncrementStat("stat_shellshop_extralimb", 1);
        break;
    default:
        // An id without a case buys nothing and is not counted.
        return;
    }
    RecordPurchase();
    // These two refresh after the purchase is recorded.
    if (button->mId == SHELLSHOP_STARTINGLIVES)
        UpdateStartLivesButton();
    else if (button->mId == SHELLSHOP_EXTRALIMB)
        UpdateExtraLimbButton();
}

// ---------------------------------------------------------------------------
// The bookkeeping of every purchase

void ShellStore::SetPurchaseCount(int count)
{
    mApp->mProfile->SetInt("shellshoppurchases", count);
}

bool ShellStore::CanEarnHeart()
{
    // Hearts are given only while the heart count is below the app parm maxstorehearts.
    return mApp->mProfile->GetHeartCount() < mApp->GetAppParmInt("maxstorehearts");
}

void ShellStore::RecordPurchase()
{
    PlayShopSound(kUpgradeSound);
    if (mKeeperAnim)
        mKeeperAnim->PlayLabel(false, "register");
    // The count is stored before the heart check; a heart needs room below the ceiling and a count
    // at or past the threshold, which GiveHeart then moves on.
    const int purchases = GetPurchaseCount() + 1;
    SetPurchaseCount(purchases);
    if (CanEarnHeart() && purchases >= mNextHeartAt)
        GiveHeart();
}

void ShellStore::GiveHeart()
{
    std::vector<std::u16string> speeches;
    // Speeches are read as heartspeech0, heartspeech1 and so on until the first empty text, so a
    // gap in the numbering hides every later speech.
    for (int i = 0;; ++i) {
        std::u16string text = GetLocalizedString(StrFormat("heartspeech%d", i));
        if (text.empty())
            break;
        speeches.push_back(std::move(text));
    }
    // Without any speech the effect ends at once; the heart is given all
    // the same.
    mSpeechTextTrapped.clear();
    if (!speeches.empty())
        mSpeechTextTrapped = speeches[RandomInt(static_cast<uint32_t>(speeches.size()))];

    PlayerProfile& profile = *mApp->mProfile;
    const int perHeart = PlayerProfile::GetHitPointsPerHeart();
    profile.SetStartHearts(profile.GetStartHearts() + 1);
    // The heart count is capped at the maximum hearts, and hit points gain one heart's worth
    // capped at a full set: with 4 points per heart, 4 hearts and 10 points, the points become
    // min(16, 14) = 14.
    profile.SetHeartCount(std::min(profile.GetHeartCount() + 1, profile.GetMaxHearts()));
    profile.SetHitPoints(std::min(profile.GetHeartCount() * perHeart, profile.GetHitPoints() + perHeart));
    profile.AddInt("heartupgrades", 1);
    // The next threshold is recomputed from the count RecordPurchase already raised.
    UpdateNextHeartAt();
    mEffectQueue.push_back(SHELLSHOP_EFFECT_HEARTSPEECH);
    mEffectQueue.push_back(SHELLSHOP_EFFECT_HEARTREFILL);
}

// ---------------------------------------------------------------------------
// The effects

void ShellStore::StartEffect(int kind)
{
    // The kind is set first, so ButtonClick refuses clicks for as long as it is not NONE.
    mEffectKind = kind;
    switch (kind) {
    case SHELLSHOP_EFFECT_AWARD:
        StartAwardEffect();
        break;
    case SHELLSHOP_EFFECT_HEARTSPEECH:
        DimButtons();
        // The mouse trap, hidden since set-up, is shown for the speech.
        if (mMouseTrap)
            mMouseTrap->SetVisible(true);
        if (!mSpeechTextTrapped.empty())
            Say(mSpeechTextTrapped);
        break;
    case SHELLSHOP_EFFECT_HEARTREFILL:
        // The refill aims at full start hearts: 5 start hearts at 4 points each give 20.
        mHeartUI->mFillTarget = mApp->mProfile->GetStartHearts() * PlayerProfile::GetHitPointsPerHeart();
        PlayShopSound("SOUND_HAPPY");
        PlayShopSound("SOUND_POINTS");
        break;
    default:
        break;
    }
}

void ShellStore::StartAwardEffect()
{
    // A screen left from an earlier award is removed and deleted before the new one is made.
    if (mAwardScreen) {
        mApp->mWidgetManager->RemoveWidget(mAwardScreen);
        delete mAwardScreen;
    }
    if (mApp->GetItemType(mAwardItem) == ItemInfo::TYPE_BUDDY)
        mAwardScreen = new BuddyAwardScreen(mApp);
    else
        mAwardScreen = new AwardScreen(mApp);
    mAwardScreen->mIsScreen = false;
    mApp->StopMusic(GetTuningFloat(0, TUNING_KEY, 0.5f));
    SystemManager& system = mApp->GetSystem();
    mAwardScreen->Resize(0, 0, system.GetScreenWidth(), system.GetScreenHeight());
    // The item is unlocked by now: the screen shows it as new all the same.
    mAwardScreen->SetupAward(mAwardItem, true);
    // The award ball is stopped and given its own position as target, so with homing off it stays
    // at the set spot.
    if (DNA* ball = mAwardScreen->mAwardBall) {
        ball->SetActive(false);
        ball->SetHoming(false);
        ball->mVisibleFraction = GetTuningFloat(0, TUNING_KEY, 0.3f);
        const float x = GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(mWidth);
        const float y = GetTuningFloat(0, TUNING_KEY, 293.0f) * ScreenScale();
        ball->SetPosXY(x, y);
        ball->mTarget = { x, y };
    }
    PlayShopSound(kAwardSound);
    mApp->mWidgetManager->AddWidget(mAwardScreen);
    DimButtons();
}

void ShellStore::EndAwardEffect()
{
    mApp->mWidgetManager->RemoveWidget(mAwardScreen);
    mApp->DeferDeleteWidget(mAwardScreen);
    // The pointer is cleared so the next award does not remove or delete this screen again.
    mAwardScreen = nullptr;
    RestoreButtons();
    mApp->PlayMusic(mMusicId);
    // Clearing the kind is what lets clicks through again.
    mEffectKind = SHELLSHOP_EFFECT_NONE;
}

void ShellStore::DimButtons()
{
    // The guard keeps a second dim from saving the already dimmed states, which would leave the
    // buttons disabled after the restore.
    if (mButtonsDimmed)
        return;
    for (ShellStoreButton* button : mButtons) {
        button->mSavedDisabled = button->mDisabled;
        if (!button->mDisabled)
            button->SetDisabled(true);
    }
    mButtonsDimmed = true;
}

void ShellStore::RestoreButtons()
{
    if (!mButtonsDimmed)
        return;
    // Each button gets back the state saved when the dim started.
    for (ShellStoreButton* button : mButtons)
        button->SetDisabled(button->mSavedDisabled);
    mButtonsDimmed = false;
}

// ---------------------------------------------------------------------------
// Questions of the screen flow

bool ShellStore::HasAffordableItem(int shells)
{
    for (const auto& [id, price] : mPrices) {
        // Ids without a show flag count as available, list buttons included, and a price of 0 is
        // never affordable.
        if (IsUpgradeAvailable(id) && price > 0 && price <= shells)
            return true;
    }
    return false;
}

} // namespace AppLib
