// The lab's slot buttons: one button per lab item in a grid of three
// columns inside the slot panel, priced and captioned from the item tables,
// linked for the keyboard and the pad, with the sale applied and the
// extra-slot advertisement after the last slot.

#include "src/store.h"

#include "appframework/font.h"
#include "appframework/language.h"
#include "appframework/stringtable.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"
#include "src/iteminfo.h"
#include "src/legpanel.h"
#include "src/legpanelbutton.h"
#include "src/nextitembutton.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr const char* kBiggerButtonAnim = "images/lab/button_bigger.m5k";
constexpr const char* kSelectorButtonAnim = "images/lab/button_selector.m5k";
constexpr const char* kLabelFont = "FONT_BUTTON_LAB";
constexpr const char* kBigLabelFont = "FONT_BUTTON_LAB_BIG";
// The share of a slot button's width its name may take.
constexpr float kSlotLabelRoom = 0.8f;
constexpr const char* kHelmetRepair = "helmetrepair";
constexpr const char* kAddLegSale = "addleg";
constexpr const char* kContinueSale = "buycontinue";
// A sale price is rounded down to this step, and never below it.
constexpr int kSalePriceStep = 5;

int Scaled(float length)
{
    return static_cast<int>(length * ScreenScale());
}

// The grid of the slots, in screen pixels.
struct SlotGrid {
    int left;
    int top;
    int columnPitch;
    int rowPitch;
    int columns;
};

SlotGrid LabSlotGrid()
{
    const bool wide = gGameApp->GetSystem().GetScreenWidth() > 1300;
    return { Scaled(GetTuningFloat(0, TUNING_KEY, 30.0f)), Scaled(GetTuningFloat(0, TUNING_KEY, 23.0f)),
        Scaled(GetTuningFloat(0, TUNING_KEY, 203.0f)), Scaled(GetTuningFloat(0, TUNING_KEY, 150.0f)),
        wide ? GetTuningInt(0, TUNING_KEY, 3) : GetTuningInt(0, TUNING_KEY, 3) };
}

} // namespace

void Store::RefreshSlotButtons()
{
    mLegPanel->CreateButtonPanel();
    const SlotGrid grid = LabSlotGrid();
    mLegPanel->mColumns = grid.columns;
    int x = grid.left;
    int y = grid.top;
    int column = 0;
    int row = 0;
    for (size_t i = 0; i < mLabItems.size(); ++i) {
        LegPanelButton* button = MakeSlotButton(i);
        const bool centred = button->mId == kBuddySlotId || button->mId == kHelmetSlotId;
        if (centred) {
            const int firstHeight = mLegPanel->mButtons.empty() ? button->mHeight : mLegPanel->mButtons[0]->mHeight;
            button->Resize(x + (grid.columnPitch - button->mWidth) / 2, y + (firstHeight - button->mHeight) / 2,
                button->mWidth, button->mHeight);
        } else {
            button->Resize(x, y, button->mWidth, button->mHeight);
        }
        if (const ItemInfo* item = mApp->FindItem(mLabItems[i]))
            button->mIconScale *= 0.75f * item->mPreviewScale;
        mLegPanel->mButtonPanel->AddWidget(button);
        button->mCaptionColor = Color(211, 79, 0, 255);
        mLegPanel->mButtons.push_back(button);
        // Once it is in the panel, where the helmet's upkeep finds it.
        if (button->mId == kHelmetSlotId)
            UpdateHelmetButton();
        LinkSlotFocus(i, column, row);
        if (mState == STORE_STATE_SLOT_MACHINE && i < mSlotStates.size() && mSlotStates[i] == SLOT_TURNING)
            button->mUnfilled = true;
        x += grid.columnPitch;
        if (++column == grid.columns) {
            column = 0;
            x = grid.left;
            y += grid.rowPitch;
            ++row;
        }
    }
    ShowHelmetRepairSlot();
    ApplySale();
    if (mShowExtraLabSlot && mState != STORE_STATE_SLOT_MACHINE)
        AddExtraSlot(x, y);
    if (mLegPanel->mBottomButton && !mLabItems.empty())
        mLegPanel->mBottomButton->mFocusUp = mLegPanel->mButtons[mLabItems.size() - 1];
    mEnemyPreviewButton->mFocusLeft = mDoneButton->mFocusLeft;
}

LegPanelButton* Store::MakeSlotButton(size_t index)
{
    const std::string& item = mLabItems[index];
    auto* button = new LegPanelButton(kFirstSlotId + static_cast<int>(index), this);
    switch (mApp->GetItemType(item)) {
    case ItemInfo::TYPE_BUDDY:
        SetUpBuddySlot(button, item);
        break;
    case ItemInfo::TYPE_HELMET:
        SetUpHelmetSlot(button, item);
        break;
    default:
        SetUpLimbSlot(button, item);
        break;
    }
    FitSlotLabel(button);
    return button;
}

void Store::FitSlotLabel(LegPanelButton* button)
{
    // The name in the lab's big face when it fits the button, else in the
    // label face, which falls back to smaller ones while too wide.
    Font* big = mApp->GetFont(kBigLabelFont);
    const float room = kSlotLabelRoom * static_cast<float>(button->mWidth);
    if (big && static_cast<float>(big->StringWidth(button->mLabel)) <= room)
        button->SetFont(big);
    else
        button->SetFont(mApp->GetFont(kLabelFont));
}

void Store::SetUpBuddySlot(LegPanelButton* button, const std::string& item)
{
    button->mId = kBuddySlotId;
    button->SetItem(item, true);
    button->SetFont(mApp->GetFont(kLabelFont));
    button->LoadAnim(kBiggerButtonAnim);
    button->mPrice = BuddySlotPrice(item);
    button->mCaption = FormatPrice(button->mPrice, true);
    button->mLabel = mApp->GetItemDescription(item);
    button->SetHintText(mApp->GetItemDisplayName(item));
    button->mSoldOut = IsSoldOut("buddy");
}

int Store::BuddySlotPrice(const std::string& item)
{
    // The price of the next buddy; past the prices, the last one; with no
    // prices, the buddy's own.
    if (mBuddyPrices.empty())
        return mApp->GetItemPrice(item);
    const size_t owned = mApp->mProfile->GetOwnedBuddies().size();
    return mBuddyPrices[std::min(owned, mBuddyPrices.size() - 1)];
}

void Store::SetUpHelmetSlot(LegPanelButton* button, const std::string& item)
{
    PlayerProfile& profile = *mApp->mProfile;
    button->mId = kHelmetSlotId;
    button->LoadAnim(kBiggerButtonAnim);
    button->SetItem(item, true);
    button->mLabel = mApp->GetItemDescription(item);
    button->mPrice = mApp->GetItemPrice(item);
    button->mCaption = FormatPrice(button->mPrice, true);
    button->SetUpgradeIsNew(
        profile.IsNewItem(item) && !profile.IsPurchased(item) && button->mPrice <= profile.GetMoney());
    button->SetHintText(mApp->GetLegDisplayName(mApp->GetLegIndex(item)));
    button->mSoldOut = IsSoldOut("helmet");
}

void Store::SetUpLimbSlot(LegPanelButton* button, const std::string& item)
{
    PlayerProfile& profile = *mApp->mProfile;
    button->LoadAnim(kSelectorButtonAnim);
    // An offer without an item record (the helmet repair) is named by its
    // own text, not by its bare name, and is not sold here: its own button
    // shows its price.
    const bool forSale = mApp->FindItem(item) != nullptr;
    button->mLabel = forSale ? mApp->GetItemLabel(item) : GetLocalizedString(item);
    button->SetHintText(mApp->GetLegDisplayName(mApp->GetLegIndex(item)));
    const int damage = mApp->GetItemDamage(item);
    if (damage > 0) {
        // The text is data: it fills a field, never serves as a format.
        button->SetInfoText(FillTextField(GetLocalizedString("doesdamage"), GameApp::GetDamageLevelName(damage)));
    }
    button->mHintBoxWidth = Scaled(250.0f);
    button->mHintBoxHeight = Scaled(150.0f);
    button->mPrice = mApp->GetItemPrice(item);
    button->mCaption = forSale ? FormatPrice(button->mPrice, true) : std::u16string();
    button->SetUpgradeIsNew(profile.IsNewItem(item) && button->mPrice <= profile.GetMoney());
    button->SetItem(item, true);
    button->mSoldOut = IsSoldOut(item);
}

void Store::LinkSlotFocus(size_t index, int column, int row)
{
    std::vector<AnimButtonWidget*>& buttons = mLegPanel->mButtons;
    AnimButtonWidget* button = buttons[index];
    const size_t columns = static_cast<size_t>(mLegPanel->mColumns);
    if (row > 0) {
        button->mFocusUp = buttons[index - columns];
        buttons[index - columns]->mFocusDown = button;
    }
    button->mFocusDown = mEnemyPreviewButton;
    mEnemyPreviewButton->mFocusUp = button;
    if (column > 0) {
        button->mFocusLeft = buttons[index - 1];
        buttons[index - 1]->mFocusRight = button;
        if (column == 1)
            mDoneButton->mFocusLeft = button;
    } else {
        button->mFocusLeft = mAddLegButton;
    }
    // The last slot of a lower row leads right to the end of the row above.
    if (index + 1 == mLabItems.size() && row > 0)
        button->mFocusRight = buttons[columns * static_cast<size_t>(row) - 1];
}

void Store::ShowHelmetRepairSlot()
{
    if (std::find(mLabItems.begin(), mLabItems.end(), kHelmetRepair) == mLabItems.end()) {
        mHelmetRepairButton->SetAvailable(false);
        return;
    }
    UpdateHelmetRepairButton();
    mApp->mProfile->MarkObjectSeen(kHelmetRepair);
    mHelmetRepairButton->SetAvailable(true);
}

void Store::ApplySale()
{
    if (mSaleItem.empty())
        return;
    AnimButtonWidget* target = nullptr;
    if (mSaleItem == kAddLegSale) {
        target = mAddLegButton;
    } else if (mSaleItem == kContinueSale) {
        target = mExtraLifeButton;
    } else {
        for (AnimButtonWidget* button : mLegPanel->mButtons) {
            if (button->mItemName == mSaleItem) {
                target = button;
                break;
            }
        }
    }
    if (!target)
        return;
    int percent = 25;
    mApp->mParmStore->GetIntParm("Store", "Sale discount pct", &percent);
    const int reduced = static_cast<int>(
        static_cast<float>(target->mPrice) - static_cast<float>(target->mPrice) * static_cast<float>(percent) / 100.0f);
    target->mPrice = std::max(kSalePriceStep, reduced / kSalePriceStep * kSalePriceStep);
    target->mCaptionColor = Color(0, 255, 0, 255);
    target->mCaption = FormatPrice(target->mPrice, true);
    target->mOnSale = true;
}

void Store::AddExtraSlot(int x, int y)
{
    const SlotGrid grid = LabSlotGrid();
    auto* button = new NextItemButton();
    const int firstHeight = mLegPanel->mButtons.empty() ? button->mHeight : mLegPanel->mButtons[0]->mHeight;
    button->Resize(x + (grid.columnPitch - button->mWidth) / 2, y + (firstHeight - button->mHeight) / 2,
        button->mWidth, button->mHeight);
    mLegPanel->mButtons.push_back(button);
    mLegPanel->mButtonPanel->AddWidget(button);
    mLegPanel->mNextItemButton = button;
}

} // namespace AppLib
