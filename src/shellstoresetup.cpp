// The shell shop's screen: building it as the shop joins the widget tree,
// the buttons offered at the player's heart level and their layout on the
// shelf, and restocking the list buttons.

#include "src/shellstore.h"

#include "appframework/focuslinks.h"
#include "appframework/font.h"
#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/mousetrap.h"
#include "src/playerprofile.h"
#include "src/shellstorebutton.h"

#include <algorithm>

namespace AppLib {

namespace {

// Builds the shell shop when it joins the widget tree and decides which buttons show.
// AddedToManager loads images, music and anims, then makes the done button, the list buttons and
// the upgrade buttons into mButtons and prices them through UpdatePrices. It then offers the
// buttons named in the heart-level list for the profile's heart upgrades and lays them out on a
// grid with keyboard focus links. RefreshListButton restocks one list button with a locked item,
// and the purchase count and its growing heart thresholds are read and computed here.
constexpr const char* kShopAnim = "images/shellshop/ShellShop.m5k";
constexpr const char* kKeeperAnim = "images/shellshop/catfishmudgill.m5k";
constexpr const char* kParticlesAnim = "images/shellshop/shellshop_particles.m5k";
constexpr const char* kListButtonAnim = "images/shellshop/dna_button.m5k";
constexpr const char* kUpgradeButtonAnim = "images/ui/big_button.m5k";
constexpr const char* kDoneButtonAnim = "images/lab/button_done.m5k";
constexpr const char* kSpecialOfferImage = "images/shellshop/special_offer";
constexpr const char* kSmallHeartImage = "images/ui/heart_small";
constexpr const char* kShopSong = "music/shop";
// The layout's grid: three columns, four rows.
constexpr int kColumns = 3;
constexpr int kRows = 4;
// A sequential list's button shows at most this many in its stack.
constexpr int kMostStacked = 3;

int Scaled(float length)
{
    // A design length in screen pixels at the current screen scale, truncated.
    return static_cast<int>(length * ScreenScale());
}

std::u16string DecimalText(int number)
{
    return StringToWString(std::to_string(number));
}

} // namespace

// ---------------------------------------------------------------------------
// The set-up

void ShellStore::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    mApp->GetImage(mSpecialOfferImage, kSpecialOfferImage, true, false);
    UpdateNextHeartAt();
    GameApp::LoadMusic(kShopSong, mMusicId);
    SetNamedImage("heart", mApp->GetImageIfPresent(kSmallHeartImage));
    LoadAnims();
    // Read before the done button is made, since its label depends on it.
    mPlayerKilled = mApp->mProfile->GetPlayerKilled();
    MakeDoneButton();
    mApp->mWidgetManager->SetFocus(this);
    for (AnimLib::Anim* anim : { mShopAnim, mKeeperAnim, mParticlesAnim }) {
        if (anim)
            anim->PlayLabel(false, "entrance");
    }

    mButtons.clear();
    // The panel must exist before UpdatePrices, which updates the buttons only once it does.
    mButtonPanel = new ButtonPanel();
    AddWidget(mButtonPanel);
    mButtonPanel->Resize(0, 0, mWidth, mHeight);
    MakeListButtons();
    MakeUpgradeButtons();
    UpdatePrices();
    AddWidget(mDoneButton);

    // The highest heart level is one less than the number of heart lists, and the profile's heart
    // upgrades are capped at it: with three lists, five upgrades show level 2.
    mMaxHeartLevel = static_cast<int>(mHeartLists.size()) - 1;
    ShowHeartLevel(std::min(mApp->mProfile->GetInt("heartupgrades", 0), mMaxHeartLevel));
    PlaceButtonPanel();
    LayoutButtons();
    mApp->PlayMusic(mMusicId);
    mApp->GetSystem().EndTimedLog();
    AddMouseTrap();
    mApp->mProfile->AddInt("shellshopvisits", 1);
}

// An anim that does not load leaves its piece of the shop undrawn.
void ShellStore::LoadAnims()
{
    const std::pair<AnimLib::Anim**, const char*> anims[]
        = { { &mShopAnim, kShopAnim }, { &mKeeperAnim, kKeeperAnim }, { &mParticlesAnim, kParticlesAnim } };
    for (const auto& [anim, name] : anims) {
        *anim = AnimLib::GetAnim(name);
        // Each anim that loads reports its events to the shop.
        if (*anim)
            (*anim)->mListener = this;
        else
            mApp->GetSystem().LogLine("ShellStore: the anim %s did not load", name);
    }
}

void ShellStore::MakeDoneButton()
{
    mDoneButton = new ShellStoreButton(SHELLSHOP_DONE, this);
    // Without the big font the button keeps its own.
    if (Font* big = mApp->GetFont("FONT_BUTTON_LAB_BIG"))
        mDoneButton->SetFont(big);
    mDoneButton->LoadAnim(kDoneButtonAnim);
    mDoneButton->mLabel = GetLocalizedString(mPlayerKilled ? "tryagain" : "done");
    mDoneButton->SetColor(0, Color(255, 255, 255, 255));
    mDoneButton->SetColor(1, Color(255, 255, 255, 255));
    mDoneButton->Resize(Scaled(GetTuningFloat(0, TUNING_KEY, 1180.0f)), Scaled(GetTuningFloat(0, TUNING_KEY, 680.0f)),
        mDoneButton->mWidth, mDoneButton->mHeight);
}

void ShellStore::MakeListButtons()
{
    for (int i = 0; i < GetItemListCount(); ++i) {
        // List buttons take consecutive ids from the first list id and are keyed dna0, dna1 and so
        // on.
        auto* button = new ShellStoreButton(SHELLSHOP_FIRSTLISTITEM + i, this);
        button->mShopKey = StrFormat("dna%d", i);
        button->SetAnim(AnimLib::GetAnim(kListButtonAnim));
        mButtons.push_back(button);
        // The list the button sells: with ten lists or more, "dna10" comes
        // before "dna2" in key order.
        if (!FindItemList(button->mShopKey).mSequential)
            button->mRandomSalesLeft = 1;
        RefreshListButton(button->mShopKey);
        // A list with nothing left to sell has its button sold out by the refresh, and such a
        // button is taken off the screen.
        if (button->mSoldOut)
            button->SetAvailable(false);
    }
}

// The nine upgrades in their fixed order; the rows advance after the
// starting limbs, the enemy preview, the starting cash and the refresher.
void ShellStore::MakeUpgradeButtons()
{
    mStartingLegsButton = MakeUpgradeButton(SHELLSHOP_STARTINGLEGS, "startinglegs", 0.65f, 0);
    mStartingLegsButton->SetItem("tentacle", true);
    mStartingLegsButton->SetHintText(GetLocalizedString("startinglegsdesc"));
    UpdateStartingLegsButton();

    mRetaliationButton = MakeUpgradeButton(SHELLSHOP_RETALIATION, "retaliation", 0.35f, 1);
    SetIconImage(mRetaliationButton, "images/ui/nuke", 1.0f);
    mRetaliationButton->SetHintText(GetLocalizedString("nukebuttondesc"));
    UpdateRetaliationButton();

    mEnemyPreviewButton = MakeUpgradeButton(SHELLSHOP_ENEMYPREVIEW, "enemypreview", 0.65f, 1);
    SetIconImage(mEnemyPreviewButton, "images/ui/enemy_preview", 0.75f);
    mEnemyPreviewButton->SetHintText(GetLocalizedString("enemypreviewdesc"));
    UpdateEnemyPreviewButton();

    PlayerProfile& profile = *mApp->mProfile;
    if (profile.GetBool("whirlpoolunlocked", false) && !profile.GetBool("whirlpoolpurchased", false))
        MakeWhirlpoolButton(2);

    mStartingCashButton = MakeUpgradeButton(SHELLSHOP_STARTINGCASH, "startingcash", 0.65f, 2);
    SetIconImage(mStartingCashButton, "images/ui/cash", 1.0f);
    mStartingCashButton->SetHintText(GetLocalizedString("startingcashdesc"));
    UpdateStartingCashButton();
    // This check must follow UpdateStartingCashButton, which sets the next starting cash it reads.
    if (!IsUpgradeAvailable(SHELLSHOP_STARTINGCASH))
        mStartingCashButton->SetAvailable(false);

    // The lab slots button is made only when shown, so it may not exist later.
    if (IsUpgradeAvailable(SHELLSHOP_LABSLOTS)) {
        mLabSlotsButton = MakeUpgradeButton(SHELLSHOP_LABSLOTS, "labslots", 0.35f, 3, true);
        SetIconImage(mLabSlotsButton, "images/shellshop/lab_slot_icon", 1.0f);
        mLabSlotsButton->SetHintText(GetLocalizedString("labitembuttondesc"));
        UpdateLabSlotsButton();
        if (mLabSlotsButton->mSoldOut)
            mLabSlotsButton->SetAvailable(false);
    }

    MakeRefresherButton(3);

    mStartLivesButton = MakeUpgradeButton(SHELLSHOP_STARTINGLIVES, "startinglives", 0.35f, 4);
    SetIconImage(mStartLivesButton, "images/ui/progressbar_krelhead", 0.75f);
    mStartLivesButton->SetHintText(GetLocalizedString("startlivesbuttondesc"));

    mExtraLimbButton = MakeUpgradeButton(SHELLSHOP_EXTRALIMB, "extralimb", 0.35f, 4);
    mExtraLimbButton->SetItem("tentacle", true);
    mExtraLimbButton->mIconScale = 0.75f;
    mExtraLimbButton->SetHintText(GetLocalizedString("morelegsdesc"));
    UpdateExtraLimbButton();
    if (mExtraLimbButton->mSoldOut)
        mExtraLimbButton->SetAvailable(false);
}

ShellStoreButton* ShellStore::MakeUpgradeButton(int id, const char* shopKey, float xFactor, int row, bool leftEdge)
{
    auto* button = new ShellStoreButton(id, this);
    button->mShopKey = shopKey;
    // Its label font is "FONT_BUTTON_LAB" from construction.
    button->LoadAnim(kUpgradeButtonAnim);
    const float height = static_cast<float>(mHeight);
    // Row y is a top fraction of the height plus one row step per row: with fractions 0.3 and 0.22
    // and a height of 1000, row 2 sits at 300 + 2 * 220 = 740.
    const int rowY = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.3f) * height)
        + row * static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.22f) * height);
    float x = xFactor * static_cast<float>(mWidth);
    // x is the factor's share of the width, centred on the button unless leftEdge puts its left
    // side there; LayoutButtons later moves every button it places.
    if (!leftEdge)
        x -= static_cast<float>(button->mWidth) / 2.0f;
    button->Resize(static_cast<int>(x), rowY, button->mWidth, button->mHeight);
    mButtons.push_back(button);
    return button;
}

void ShellStore::SetIconImage(ShellStoreButton* button, const char* path, float scale)
{
    mApp->GetImage(button->mItemIcon, path, true, false);
    button->mIconScale = scale;
}

void ShellStore::MakeWhirlpoolButton(int row)
{
    mWhirlpoolButton = MakeUpgradeButton(SHELLSHOP_WHIRLPOOL, "whirlpool", 0.65f, row);
    SetIconImage(mWhirlpoolButton, "images/ui/whirlpool", 0.75f);
    mWhirlpoolButton->SetHintText(GetLocalizedString("whirlpooldesc"));
    mWhirlpoolButton->mPrice = mWhirlpoolPrice;
    mWhirlpoolButton->mCaption = DecimalText(mWhirlpoolPrice);
    mWhirlpoolButton->mLabel = GetLocalizedString("whirlpool");
    // UpdatePrices sets no whirlpool price, so this entry is what its button loop shows.
    mPrices[SHELLSHOP_WHIRLPOOL] = mWhirlpoolPrice;
}

void ShellStore::MakeRefresherButton(int row)
{
    mRefresherButton = MakeUpgradeButton(SHELLSHOP_REFRESHER, "refresher", 0.65f, row);
    SetIconImage(mRefresherButton, "images/ui/button_refresh", 0.75f);
    mRefresherButton->SetHintText(GetLocalizedString("refresherbuttondesc"));
    // A refresher bought in an earlier visit shows as sold out.
    mRefresherButton->mSoldOut = mApp->mProfile->GetBool("refresherbought", false);
    mRefresherButton->mPrice = mRefresherPrice;
    mRefresherButton->mCaption = DecimalText(mRefresherPrice);
    mRefresherButton->mLabel = GetLocalizedString("refresher");
    if (!IsUpgradeAvailable(SHELLSHOP_REFRESHER))
        mRefresherButton->SetAvailable(false);
}

void ShellStore::AddMouseTrap()
{
    const int width = mApp->GetSystem().GetScreenWidth();
    const int height = mApp->GetSystem().GetScreenHeight();
    // The trap covers the whole screen and stays hidden until a heart speech shows it.
    mMouseTrap->Resize(0, 0, width, height);
    AddWidget(mMouseTrap);
    mMouseTrap->SetVisible(false);
}

// ---------------------------------------------------------------------------
// The buttons offered and their layout

void ShellStore::ShowHeartLevel(int level)
{
    // The panel is emptied and every button made unavailable, so only the buttons listed for this
    // level come back.
    mButtonPanel->RemoveAllWidgets(false, false);
    for (ShellStoreButton* button : mButtons)
        button->SetAvailable(false);
    const auto found = mHeartLists.find(StrFormat("heartlevel%d", level));
    if (found != mHeartLists.end()) {
        for (const std::string& key : found->second.mItems) {
            // A key without a button, or whose button has a price of 0 or less or is sold out, is
            // skipped.
            ShellStoreButton* button = FindButton(key);
            // A key named twice is offered once.
            if (!button || button->mPrice <= 0 || button->mSoldOut || mButtonPanel->HasWidget(button))
                continue;
            button->SetAvailable(true);
            mButtonPanel->AddWidget(button);
        }
    }
    LayoutButtons();
}

void ShellStore::LayoutButtons()
{
    if (mButtons.empty())
        return;
    const float s = ScreenScale();
    const int width = mButtons.front()->mWidth;
    // Buttons go into rows of three, up to four rows, and each new row starts rowShift further
    // along than the one before.
    int rowStartX = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 840.0f) * s);
    int x = rowStartX;
    int y = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 65.0f) * s);
    const int rowStep = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 158.0f) * s);
    const int gap = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 10.0f) * s);
    const float rowShift = GetTuningFloat(0, TUNING_KEY, -25.0f) * s;
    int column = 0;
    int row = 0;
    int lastRowY = y;
    std::vector<ShellStoreButton*> placed;
    for (ShellStoreButton* button : mButtons) {
        if (!button->mAvailable)
            continue;
        if (row > 0) {
            // From the second row on, the button kColumns back in placed is the one above, since
            // each earlier row is full.
            ShellStoreButton* above = placed[placed.size() - kColumns];
            button->mFocusUp = above;
            above->mFocusDown = button;
        }
        placed.push_back(button);
        button->Move(x, y);
        lastRowY = y;
        if (column > 0) {
            ShellStoreButton* left = placed[placed.size() - 2];
            button->mFocusLeft = left;
            left->mFocusRight = button;
            if (column == 1)
                mDoneButton->mFocusLeft = button;
        }
        if (++column < kColumns) {
            x += width + gap;
            continue;
        }
        column = 0;
        rowStartX = static_cast<int>(static_cast<float>(rowStartX) + rowShift);
        x = rowStartX;
        y += rowStep;
        // Placing stops after the twelfth button; the rest are neither moved nor linked.
        if (++row == kRows)
            break;
    }
    for (ShellStoreButton* button : placed) {
        // Each button on the last row placed links down to done, and done's up link ends on the
        // last of them.
        if (button->mY != lastRowY)
            continue;
        button->mFocusDown = mDoneButton;
        mDoneButton->mFocusUp = button;
    }
    // Tab order follows placement, with the done button last.
    std::vector<Widget*> tabOrder(placed.begin(), placed.end());
    tabOrder.push_back(mDoneButton);
    LinkTabOrder(tabOrder);
}

ShellStoreButton* ShellStore::FindButton(const std::string& key)
{
    const auto found = std::find_if(
        mButtons.begin(), mButtons.end(), [&key](ShellStoreButton* button) { return button->mShopKey == key; });
    return found != mButtons.end() ? *found : nullptr;
}

// ---------------------------------------------------------------------------
// Restocking a list button

void ShellStore::RefreshListButton(const std::string& key)
{
    ShellStoreButton* button = FindButton(key);
    if (!button)
        return;
    const ShellItemList& list = FindItemList(key);
    PlayerProfile& profile = *mApp->mProfile;
    std::string item;
    if (list.mSequential) {
        const int count = static_cast<int>(list.mItems.size());
        for (int i = 0; i < count; ++i) {
            if (profile.IsItemUnlocked(list.mItems[i]))
                continue;
            item = list.mItems[i];
            // The stack counts the items left, at most three, and is 0 on the last item: of five
            // items with the first unlocked, index 1 shows 3, index 3 shows 2 and index 4 shows 0.
            button->mStackCount = i < count - 1 ? std::min(count - i, kMostStacked) : 0;
            break;
        }
    } else {
        std::vector<std::string> locked;
        for (const std::string& entry : list.mItems) {
            if (!profile.IsItemUnlocked(entry))
                locked.push_back(entry);
        }
        if (!locked.empty())
            item = locked[RandomInt(static_cast<uint32_t>(locked.size()))];
    }

    if (item.empty()) {
        // A button that never sold anything is not shown at all.
        if (button->mLabel.empty())
            button->SetAvailable(false);
        else
            button->mSoldOut = true;
        return;
    }
    if (IsTentacleType(item)) {
        button->mLabel = GetLocalizedString("extralimb");
    } else {
        // The compendium name is tried first, and the plain name text when it is empty.
        button->mLabel = GetLocalizedString(item + "_compendium_name");
        if (button->mLabel.empty())
            button->mLabel = GetLocalizedString(item + "name");
    }
    const auto number = mItemNumbers.find(item);
    // An item without a price entry costs 0, and ShowHeartLevel then leaves its button off the
    // panel.
    const int price = number != mItemNumbers.end() ? number->second : 0;
    button->mPrice = price;
    mPrices[button->mId] = price;
    button->SetItem(item, true);
    button->SetAvailable(true);
    button->mCaption = DecimalText(price);
    button->mHintText = mApp->GetLegDisplayName(mApp->GetLegIndex(item));
}

// ---------------------------------------------------------------------------
// Purchase counts and availability

int ShellStore::GetPurchaseCount()
{
    return mApp->mProfile->GetInt("shellshoppurchases", 0);
}

int ShellStore::UpdateNextHeartAt()
{
    const int purchases = GetPurchaseCount();
    int threshold = GetTuningInt(0, TUNING_KEY, 2);
    int step = GetTuningInt(0, TUNING_KEY, 3);
    // Each threshold adds a step that grows by one: starting at 2 with step 3 the thresholds are
    // 2, 5, 9 and 14, so with 5 purchases the next heart comes at 9.
    while (purchases >= threshold)
        threshold += step++;
    mNextHeartAt = threshold;
    return threshold;
}

bool ShellStore::IsUpgradeAvailable(int id)
{
    PlayerProfile& profile = *mApp->mProfile;
    switch (id) {
    case SHELLSHOP_STARTINGLEGS:
        return profile.GetBool("showstartinglegsbutton", true);
    case SHELLSHOP_STARTINGCASH:
        // Starting cash is offered only while a next step exists, using the value
        // UpdateStartingCashButton last set.
        return profile.GetBool("showstartingcashbutton", true) && mNextStartingCash > 0;
    case SHELLSHOP_LABSLOTS:
        return profile.GetBool("showlabitemsbutton", true);
    case SHELLSHOP_REFRESHER:
        return profile.GetBool("showlabitemrefresherbutton", true);
    default:
        // Every other id, list buttons included, counts as available.
        return true;
    }
}

} // namespace AppLib
