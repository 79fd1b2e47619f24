// The shell shop's price refresh: the price map, the upgrade buttons'
// prices, captions and sold-out flags, the panel's place on the shelf, and
// leaving the widget tree.

#include "src/shellstore.h"

#include "appframework/language.h"
#include "appframework/soundmanager.h"
#include "appframework/systemmanager.h"
#include "appframework/stringtable.h"
#include "appframework/strformat.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "appframework/vec2.h"
#include "src/gameapp.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "src/shellstorebutton.h"

namespace AppLib {

namespace {

// Recomputes what each shell-shop upgrade costs and how its button reads. UpdatePrices fills the
// price map from the profile's progress and the price tables, and once the button panel exists it
// shows each button's price or marks the button sold out or unavailable. The per-button updates
// each set price, caption, label and sold-out flag for one upgrade, and most return early when
// their button was never made. The panel's x comes from the shop anim's "shelf" object, and
// leaving the widget tree stops the keeper's sound and drops the child widgets before the base
// class runs.
constexpr const char* kStoreGroup = "Store";
// The most limbs a creature can have.
constexpr int kMostLimbs = 11;

// Plain digits of the number, the text a button's price caption shows.
std::u16string DecimalText(int number)
{
    return StringToWString(std::to_string(number));
}

// The localised text with its first "%d" filled in; texts of the strings
// file are never used as formats.
std::u16string NumberedText(const char* key, int number)
{
    return FillNumberField(GetLocalizedString(key), number);
}

// Entry index of the prices, when there is one.
bool PriceAt(const std::vector<int>& prices, int index, int& price)
{
    // An index past the table, such as a level already bought out, leaves price untouched, so the
    // map keeps whatever it held before.
    if (index < 0 || index >= static_cast<int>(prices.size()))
        return false;
    price = prices[index];
    return true;
}

} // namespace

void ShellStore::UpdatePrices()
{
    PlayerProfile& profile = *mApp->mProfile;
    // The lab slots, retaliation and starting limb prices are indexed by how many of each the
    // profile owns: with three entries and two owned, the third price applies.
    PriceAt(mLabSlotsPrices, profile.GetLegChoiceCount(false), mPrices[SHELLSHOP_LABSLOTS]);
    UpdateStartingCashButton();
    UpdateStartingLegsButton();
    PriceAt(mRetaliationPrices, profile.GetInt("retaliationlevel", 0), mPrices[SHELLSHOP_RETALIATION]);

    ParmStore& parms = *mApp->mParmStore;
    // Each of these three prices starts from its tuning value and is then passed to the parm
    // store's Store group, which may replace it.
    mRadarPrice = GetTuningInt(0, TUNING_KEY, 50);
    mRefresherPrice = GetTuningInt(0, TUNING_KEY, 250);
    mWhirlpoolPrice = GetTuningInt(0, TUNING_KEY, 10);
    parms.GetIntParm(kStoreGroup, "Radar price", &mRadarPrice);
    parms.GetIntParm(kStoreGroup, "Refresher price", &mRefresherPrice);
    parms.GetIntParm(kStoreGroup, "Whirlpool price", &mWhirlpoolPrice);
    mPrices[SHELLSHOP_ENEMYPREVIEW] = mRadarPrice;
    mPrices[SHELLSHOP_REFRESHER] = mRefresherPrice;
    UpdateStartLivesButton();

    // Before the panel exists only the price map changes; no button is touched.
    if (!mButtonPanel)
        return;
    for (ShellStoreButton* button : mButtons) {
        // A nonzero price is shown; at 0 a button that once had a label turns sold out, while one
        // never labelled leaves the screen.
        const int price = mPrices[button->mId];
        if (price != 0)
            ShowPrice(button, price);
        else if (!button->mLabel.empty())
            button->mSoldOut = true;
        else
            button->SetAvailable(false);
    }
}

void ShellStore::ShowPrice(ShellStoreButton* button, int price)
{
    button->mPrice = price;
    button->mCaption = DecimalText(price);
}

void ShellStore::UpdateStartingLegsButton()
{
    PlayerProfile& profile = *mApp->mProfile;
    const int count = profile.GetStartingLegCount();
    PriceAt(mStartingLegsPrices, count, mPrices[SHELLSHOP_STARTINGLEGS]);
    if (!mStartingLegsButton)
        return;
    // A count at or past the table's size means every extra starting limb is bought: with two
    // prices, a count of 2 is sold out.
    if (count >= static_cast<int>(mStartingLegsPrices.size())) {
        // The caption goes on naming the count just bought.
        mStartingLegsButton->mSoldOut = true;
    } else {
        ShowPrice(mStartingLegsButton, mPrices[SHELLSHOP_STARTINGLEGS]);
        // The label names the limb on sale, one more than owned: with 1 owned it fills in 2.
        mStartingLegsButton->mLabel = NumberedText("addstartingleg", count + 1);
    }
    // The profile flag can hide the button whatever its price.
    if (!profile.GetBool("showstartinglegsbutton", true))
        mStartingLegsButton->SetAvailable(false);
}

void ShellStore::UpdateRetaliationButton()
{
    if (!mRetaliationButton)
        return;
    const int count = static_cast<int>(mRetaliationPrices.size());
    const int level = mApp->mProfile->GetRetaliationLevel();
    // The last level's text stays once every level is bought.
    const int shown = level < count - 1 ? level : count - 1;
    mRetaliationButton->mLabel = GetLocalizedString(StrFormat("retaliation%d", shown));
    // With three levels: level 1 shows text 1 and its price, while level 3 shows text 2 and is
    // sold out.
    if (level >= count)
        mRetaliationButton->mSoldOut = true;
    else
        ShowPrice(mRetaliationButton, mPrices[SHELLSHOP_RETALIATION]);
}

void ShellStore::UpdateEnemyPreviewButton()
{
    if (!mEnemyPreviewButton)
        return;
    // Once bought, the button is flagged sold out but still shows its price and the radar label.
    if (mApp->mProfile->GetBool("storepreviewpanel", false))
        mEnemyPreviewButton->mSoldOut = true;
    ShowPrice(mEnemyPreviewButton, mRadarPrice);
    mEnemyPreviewButton->mLabel = GetLocalizedString("radar");
}

void ShellStore::UpdateStartingCashButton()
{
    const int cash = mApp->mProfile->GetStartingCash();
    // upper_bound finds the first table step above the current starting cash: with steps 100 and
    // 200, cash 100 offers 200 at that step's price, and cash 200 finds none, so the next value
    // and the price both become 0.
    const auto next = mStartingCashPrices.upper_bound(cash);
    mNextStartingCash = next != mStartingCashPrices.end() ? next->first : 0;
    mPrices[SHELLSHOP_STARTINGCASH] = next != mStartingCashPrices.end() ? next->second : 0;
    if (!mStartingCashButton)
        return;
    const int price = mPrices[SHELLSHOP_STARTINGCASH];
    mStartingCashButton->mPrice = price;
    // A price of 0 or less marks the button sold out and leaves its caption and label as they
    // were.
    if (price <= 0) {
        mStartingCashButton->mSoldOut = true;
        return;
    }
    mStartingCashButton->mCaption = DecimalText(price);
    // The label fills in the starting cash the purchase would give, formatted as a price.
    mStartingCashButton->mLabel
        = FillTextField(GetLocalizedString("startingcash"), FormatPrice(mNextStartingCash, false));
}

void ShellStore::UpdateLabSlotsButton()
{
    if (!mLabSlotsButton)
        return;
    PlayerProfile& profile = *mApp->mProfile;
    if (!profile.GetBool("showlabitemsbutton", true)) {
        mLabSlotsButton->SetAvailable(false);
        return;
    }
    const int slots = profile.GetLegChoiceCount(false);
    // Sold out once the owned slots reach the app parm's ceiling.
    if (slots >= mApp->GetAppParmInt("maxstorelabslots")) {
        mLabSlotsButton->mSoldOut = true;
        return;
    }
    ShowPrice(mLabSlotsButton, mPrices[SHELLSHOP_LABSLOTS]);
    mLabSlotsButton->mLabel = NumberedText("buylabitem", slots + 1);
}

void ShellStore::UpdateStartLivesButton()
{
    PlayerProfile& profile = *mApp->mProfile;
    const int lives = profile.GetInt("startlives", 0);
    const int bought = profile.GetInt("startlivesbought", 0);
    // Sold out when the bought count reaches the table's size; with three prices and two bought,
    // the third price is on sale.
    const bool soldOut = bought >= static_cast<int>(mStartLivesPrices.size());
    if (!soldOut)
        mPrices[SHELLSHOP_STARTINGLIVES] = mStartLivesPrices[bought];
    else
        // Without any price there is no last one: nothing is for sale.
        mPrices[SHELLSHOP_STARTINGLIVES] = mStartLivesPrices.empty() ? 0 : mStartLivesPrices.back();
    if (!mStartLivesButton)
        return;
    mStartLivesButton->mSoldOut = soldOut;
    // The label names the lives the next purchase gives, or the current lives once sold out: with
    // 2 lives on sale it reads 3.
    mStartLivesButton->mLabel = NumberedText("startlives", soldOut ? lives : lives + 1);
}

void ShellStore::UpdateExtraLimbButton()
{
    if (!mExtraLimbButton)
        return;
    // The next limb to unlock; past the most limbs it stays at eleven and the button is sold out,
    // still naming the eleventh.
    int next = mApp->mProfile->GetMaxLegs() + 1;
    if (next > kMostLimbs) {
        next = kMostLimbs;
        mExtraLimbButton->mSoldOut = true;
    }
    int price = 0;
    // The price is the Store group's parm for that limb count, such as "Unlock leg 5 price" when
    // the creature has four.
    mApp->mParmStore->GetIntParm(kStoreGroup, StrFormat("Unlock leg %d price", next), &price);
    ShowPrice(mExtraLimbButton, price);
    mPrices[SHELLSHOP_EXTRALIMB] = price;
    mExtraLimbButton->mLabel = NumberedText("unlocklimb", next);
}

void ShellStore::PlaceButtonPanel()
{
    if (!mButtonPanel)
        return;
    // Without the shop anim the panel sits at x 0; only x follows the shelf, and y is left as it
    // was.
    Vec2 shelf { 0.0f, 0.0f };
    if (mShopAnim)
        mShopAnim->GetObjectPos(&shelf, "shelf");
    mButtonPanel->mX = static_cast<int>(shelf.x);
}

void ShellStore::RemovedFromManager(WidgetManager* manager)
{
    // The keeper's line stops with the shop.
    if (SoundManager* sounds = mApp->GetSystem().GetSoundManager())
        sounds->StopSound(SoundId());
    // The done button and mouse trap are given up before every child is removed, and the base
    // class runs last.
    GiveUpDoneButtonAndTrap();
    RemoveAllWidgets(false, false);
    Widget::RemovedFromManager(manager);
}

} // namespace AppLib
