// Changing the creature's limbs in the lab: a limb item dragged from its
// slot onto one of the creature's limbs replaces that limb and is bought;
// an extra limb bought with four limbs or more is placed in a slot of the
// ring chosen with the pointer, a "tentacle" preview following the choice.
// The pointer, the pad's A and B, Enter and Escape drive both.

#include "src/store.h"

#include "appframework/platform/keys.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"
#include "src/krelhead.h"
#include "src/legpanel.h"
#include "src/legpanelbutton.h"
#include "src/legs/krelleg.h"
#include "src/mousecapture.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = 3.14159265359f;
constexpr float kTwoPi = 2.0f * kPi;
// Pixels from the head within which the pointer picks a limb or a slot.
constexpr float kDropRadius = 210.0f;
// The grow-in a preview limb starts from.
constexpr float kPreviewGrowth = 0.05f;
// The kind of limb an extra limb is.
constexpr const char* kPreviewLimb = "tentacle";
constexpr int kPadA = 0;
constexpr int kPadB = 1;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;
// How far from the head (scaled) the keys put the pointer: well within
// kDropRadius.
constexpr float kKeyPointerReach = 100.0f;
// How far apart two angles are, the short way round.
float AngleDistance(float a, float b)
{
    float difference = std::fmod(a, kTwoPi) - std::fmod(b, kTwoPi);
    if (difference >= kPi)
        difference -= kTwoPi;
    else if (difference <= -kPi)
        difference += kTwoPi;
    return std::fabs(difference);
}

} // namespace

float Store::WorldAngle(GameObject* object)
{
    float angle = 0.0f;
    for (; object; object = object->mParent)
        angle += object->GetAngle();
    return angle;
}

// ---------------------------------------------------------------------------
// The pointer

void Store::MouseMove(int x, int y)
{
    // A button hidden under a resting mouse makes the manager send the lab
    // the pointer where it was; the keys' choice stands.
    if (!DrivenByKeys())
        MovePointer(x, y);
}

void Store::MovePointer(int x, int y)
{
    if (!mKrelhead)
        return;
    const Vec2 head = mKrelhead->GetPos();
    mMousePos = Vec2 { static_cast<float>(x), static_cast<float>(y) };
    const float dx = static_cast<float>(x) - head.x;
    const float dy = static_cast<float>(y) - head.y;
    const bool near = std::sqrt(dx * dx + dy * dy) <= kDropRadius;
    const float pointerAngle = std::atan2(-dy, dx);
    if (mState == STORE_STATE_PLACING_LIMB)
        PickLimbSlot(pointerAngle, near);
    else if (mDragButton)
        PickDropLimb(pointerAngle, near);
}

void Store::PickLimbSlot(float pointerAngle, bool near)
{
    mDropLimbIndex = -1;
    if (near) {
        if (pointerAngle < 0.0f)
            pointerAngle += kTwoPi;
        float best = 0.0f;
        for (size_t slot = 0; slot < mLimbAngles.size(); ++slot) {
            const float distance = AngleDistance(pointerAngle, mLimbAngles[slot]);
            if (mDropLimbIndex < 0 || distance < best) {
                mDropLimbIndex = static_cast<int>(slot);
                best = distance;
            }
        }
    }
    // The preview limb follows the chosen slot.
    if (mDropLimbIndex != mPrevDropLimbIndex) {
        RemoveLimbAt(mPrevDropLimbIndex);
        if (mDropLimbIndex >= 0)
            InsertNewLeg();
    }
    mPrevDropLimbIndex = mDropLimbIndex;
}

void Store::PickDropLimb(float pointerAngle, bool near)
{
    mDropLimbIndex = -1;
    ClearHighlights();
    if (!near)
        return;
    float best = 0.0f;
    std::vector<Krelleg*>& limbs = mKrelhead->mLimbs;
    for (size_t slot = 0; slot < limbs.size() && slot < mEligibleLimbs.size(); ++slot) {
        if (!limbs[slot] || !mEligibleLimbs[slot])
            continue;
        const float distance = AngleDistance(WorldAngle(limbs[slot]), pointerAngle);
        if (mDropLimbIndex < 0 || distance < best) {
            mDropLimbIndex = static_cast<int>(slot);
            best = distance;
        }
    }
    if (mDropLimbIndex >= 0)
        limbs[static_cast<size_t>(mDropLimbIndex)]->SetSelected(true);
}

void Store::ClearHighlights()
{
    if (!mKrelhead)
        return;
    for (Krelleg* limb : mKrelhead->mLimbs) {
        if (limb)
            limb->SetSelected(false);
    }
}

void Store::MouseUp(int /*x*/, int /*y*/, int button)
{
    if (button != kMouseLeft)
        return;
    if (mState == STORE_STATE_PLACING_LIMB) {
        mState = STORE_STATE_SHOPPING;
        if (mDropLimbIndex >= 0)
            FinishAddLeg();
        return;
    }
    if (!mDragButton)
        return;
    if (mDropLimbIndex < 0)
        EndDrag();
    else
        BuyDraggedLimb(mDropLimbIndex);
}

void Store::ButtonPress(int id)
{
    if (mState != STORE_STATE_INTRO)
        mPressedButtonId = id;
}

void Store::ButtonReleaseOutside(int /*id*/)
{
    if (mState != STORE_STATE_INTRO)
        MouseUp(static_cast<int>(mMousePos.x), static_cast<int>(mMousePos.y), kMouseLeft);
}

// ---------------------------------------------------------------------------
// The pad and the keys

void Store::JoyButtonDown(int pad, int button)
{
    if (mState == STORE_STATE_DRAGGING || mState == STORE_STATE_PLACING_LIMB) {
        if (button == kPadA) {
            MouseUp(static_cast<int>(mMousePos.x), static_cast<int>(mMousePos.y), kMouseLeft);
        } else if (button == kPadB) {
            mApp->PlaySound("SOUND_BUTTONCLICK", 1.0f, false, true, false);
            EndDrag();
        }
    } else if (mState == STORE_STATE_ENEMY_PANEL && button == kPadB) {
        ButtonClick(kCatchAllId);
    } else {
        // The pad's directions still move the focus.
        Widget::JoyButtonDown(pad, button);
    }
}

bool Store::KeyDown(int virtualKey)
{
    const bool placing = mState == STORE_STATE_DRAGGING || mState == STORE_STATE_PLACING_LIMB;
    if (placing && (virtualKey == Platform::KeyLeft || virtualKey == Platform::KeyRight)) {
        StepChoice(virtualKey == Platform::KeyRight ? 1 : -1);
        return true;
    }
    return Widget::KeyDown(virtualKey);
}

bool Store::DrivenByKeys() const
{
    const int mode = mWidgetManager ? mWidgetManager->mInputMode : WidgetManager::kInputNone;
    return mode == WidgetManager::kInputGamepad || mode == WidgetManager::kInputKeyboard;
}

void Store::StepChoice(int step)
{
    if (!mKrelhead)
        return;
    // The choices in ring order: the slots of the ring, or the limbs the
    // item may replace.
    std::vector<float> angles;
    std::vector<int> indices;
    if (mState == STORE_STATE_PLACING_LIMB) {
        for (size_t slot = 0; slot < mLimbAngles.size(); ++slot) {
            angles.push_back(mLimbAngles[slot]);
            indices.push_back(static_cast<int>(slot));
        }
    } else {
        const std::vector<Krelleg*>& limbs = mKrelhead->mLimbs;
        for (size_t slot = 0; slot < limbs.size() && slot < mEligibleLimbs.size(); ++slot) {
            if (mEligibleLimbs[slot] && limbs[slot]) {
                angles.push_back(WorldAngle(limbs[slot]));
                indices.push_back(static_cast<int>(slot));
            }
        }
    }
    if (indices.empty())
        return;
    const auto count = static_cast<int>(indices.size());
    const auto chosen = std::find(indices.begin(), indices.end(), mDropLimbIndex);
    int next = 0;
    if (chosen != indices.end())
        next = (static_cast<int>(chosen - indices.begin()) + step + count) % count;
    PointTowards(angles[static_cast<size_t>(next)]);
}

void Store::PointTowards(float angle)
{
    const Vec2 head = mKrelhead->GetPos();
    const float reach = kKeyPointerReach * ScreenScale();
    MovePointer(static_cast<int>(std::lround(head.x + std::cos(angle) * reach)),
        static_cast<int>(std::lround(head.y - std::sin(angle) * reach)));
}

// Enter on a grey offer comes here from the offer, which passes on what it
// does not use: it does what a click on the offer does, nothing.
bool Store::KeyChar(char16_t character)
{
    const bool placing = mState == STORE_STATE_DRAGGING || mState == STORE_STATE_PLACING_LIMB;
    if (character == kEnter) {
        if (mDoneButton->mVisible) {
            if (!FocusedButtonRefusesEnter(mWidgetManager))
                ButtonClick(kDoneButtonId);
        } else if (placing) {
            JoyButtonDown(0, kPadA);
        }
    } else if (character == kEscape && placing) {
        JoyButtonDown(0, kPadB);
    }
    return true;
}

// ---------------------------------------------------------------------------
// The slot pick-up and its end

void Store::BeginDrag(int id)
{
    if (id < kFirstSlotId || id > kLastSlotId || !mKrelhead)
        return;
    LegPanel::ButtonPanel* row = mLegPanel->mButtonPanel;
    if (row->mScrollTargetY != row->mY)
        return;
    LegPanelButton* button = nullptr;
    for (AnimButtonWidget* slot : mLegPanel->mButtons) {
        if (slot->mId == id)
            button = dynamic_cast<LegPanelButton*>(slot);
    }
    // A slot already bought (its button not yet refreshed) is not picked
    // up again, and a slot of no limb (the helmet repair's) not at all.
    if (!button || button->mSoldOut || mApp->GetItemType(button->GetItemName()) != ItemInfo::TYPE_LIMB)
        return;
    const int pointerX = mWidgetManager ? mWidgetManager->mLastMouseX : 0;
    const int pointerY = mWidgetManager ? mWidgetManager->mLastMouseY : 0;
    mMousePos = Vec2 { static_cast<float>(pointerX), static_cast<float>(pointerY) };
    mDragButton = button;
    mEligibleLimbs.clear();
    mLimbAngles.clear();
    const std::vector<Krelleg*>& limbs = mKrelhead->mLimbs;
    const float count = static_cast<float>(limbs.size());
    const std::string item = StringToLower(button->GetItemName());
    for (size_t slot = 0; slot < limbs.size(); ++slot) {
        float angle = static_cast<float>(slot) * (kTwoPi / count);
        if (limbs.size() >= 3)
            angle -= kPi / 2.0f;
        if (angle < 0.0f)
            angle += kTwoPi;
        mLimbAngles.push_back(angle);
        mEligibleLimbs.push_back(limbs[slot] && StringToLower(limbs[slot]->GetInfoGroup()) != item);
    }
    if (DrivenByKeys()) {
        // The pad and the keys start on the first limb the item may
        // replace.
        mDropLimbIndex = -1;
        for (size_t slot = 0; slot < mEligibleLimbs.size() && mDropLimbIndex < 0; ++slot) {
            if (mEligibleLimbs[slot])
                mDropLimbIndex = static_cast<int>(slot);
        }
        // A drag grows no preview limb: its end must take none away.
        mPrevDropLimbIndex = -1;
        if (mDropLimbIndex < 0) {
            EndDrag();
            return;
        }
        const Vec2 head = mKrelhead->GetPos();
        MovePointer(static_cast<int>(head.x - 10.0f * ScreenScale()), static_cast<int>(head.y));
    }
    mDoneButton->SetVisible(false);
    mAddLegButton->SetVisible(false);
    mExtraLifeButton->SetVisible(false);
    mState = STORE_STATE_DRAGGING;
    mMouseCapture->SetVisible(true);
}

void Store::EndDrag()
{
    ClearHighlights();
    if (mPrevDropLimbIndex >= 0) {
        RemoveLimbAt(mPrevDropLimbIndex);
        mPrevDropLimbIndex = -1;
        if (mAddLegButton->mVisible && mWidgetManager)
            mWidgetManager->SetFocus(mAddLegButton);
    }
    mDragButton = nullptr;
    mDropLimbIndex = -1;
    ShowButtonsAfterDrag();
    mState = STORE_STATE_SHOPPING;
    mPressedButtonId = -1;
    mMouseCapture->SetVisible(false);
}

void Store::ShowButtonsAfterDrag()
{
    mLegPanel->SetVisible(true);
    mAddLegButton->SetVisible(true);
    mDoneButton->SetVisible(true);
    mExtraLifeButton->SetVisible(true);
    mRefreshButton->SetVisible(true);
    mHelmetRepairButton->SetVisible(mHelmetRepairButton->mAvailable);
}

// ---------------------------------------------------------------------------
// Buying and placing limbs

void Store::BuyDraggedLimb(int slot)
{
    LegPanelButton* button = mDragButton;
    mMouseCapture->SetVisible(false);
    if (button && button->mSoldOut) {
        // Bought already: the drop buys nothing and ends the drag.
        EndDrag();
        return;
    }
    if (!button || !Charge(button->mPrice))
        return;
    const std::string item = button->mItemName;
    button->SetUpgradeIsNew(false);
    GameApp::IncrementStat("stat_store_purchase_" + item, 1);
    PlayerProfile& profile = *mApp->mProfile;
    profile.AddPurchase(item);
    profile.RemoveNewItem(item);
    profile.SetLegType(slot, item);
    RefreshButtons();
    mKrelhead->SyncLimbsWithProfile(false, false, false);
    mKrelhead->SetSoundMuted(true, true);
    mKrelhead->Update();
    mApp->PlaySound("SOUND_UPGRADE", 1.0f, false, true, false);
    mApp->PlaySound("sounds/arm_attach", 1.0f, false, true, false);
    MarkSoldOut(button, item);
    EndDrag();
    GameApp::CheckLegMedals();
}

void Store::InsertNewLeg()
{
    PlayerProfile& profile = *mApp->mProfile;
    const int slot = mDropLimbIndex;
    std::vector<std::string> types = profile.GetLegTypes();
    if (!mKrelhead || slot < 0 || slot > static_cast<int>(types.size()))
        return;
    // One more entry; those from the slot on move up one.
    profile.SetLegTypeCount(static_cast<int>(types.size()) + 1);
    for (int entry = static_cast<int>(types.size()); entry > slot; --entry)
        profile.SetLegType(entry, types[static_cast<size_t>(entry - 1)]);
    Krelleg* limb = mKrelhead->CreateLimb(slot, true, kPreviewLimb);
    profile.SetLegType(slot, kPreviewLimb);
    if (limb) {
        limb->mPlacementPreview = true;
        limb->mGrowIn = kPreviewGrowth;
    }
    mKrelhead->SetSoundMuted(true, true);
    mKrelhead->Update();
}

void Store::RemoveLimbAt(int slot)
{
    if (!mKrelhead || slot < 0 || slot >= static_cast<int>(mKrelhead->mLimbs.size()))
        return;
    PlayerProfile& profile = *mApp->mProfile;
    profile.RemoveLegType(slot);
    Krelleg* limb = mKrelhead->mLimbs[static_cast<size_t>(slot)];
    mKrelhead->mLimbs.erase(mKrelhead->mLimbs.begin() + slot);
    if (limb) {
        limb->SetDead(true);
        mKrelhead->RemoveChild(limb, true);
    }
    profile.SetLegTypeCount(static_cast<int>(mKrelhead->mLimbs.size()));
}

void Store::FinishAddLeg()
{
    if (mKrelhead && mDropLimbIndex >= 0 && mDropLimbIndex < static_cast<int>(mKrelhead->mLimbs.size())) {
        if (Krelleg* limb = mKrelhead->mLimbs[static_cast<size_t>(mDropLimbIndex)])
            limb->mPlacementPreview = false;
    }
    PlayerProfile& profile = *mApp->mProfile;
    profile.SetMoney(profile.GetMoney() - mAddLegButton->mPrice);
    ShowPricePaid(mAddLegButton);
    const int limbs = LimbCount();
    mApp->PlaySound("SOUND_UPGRADE", 1.0f, false, true, false);
    mApp->PlaySound(limbs <= 4 ? "SOUND_LEG_GROW" : "sounds/arm_attach", 1.0f, false, true, false);
    if (limbs == 8)
        mApp->PlaySound("SOUND_KRELSTORM", 1.0f, false, true, false);
    else if (limbs == 11)
        mApp->PlaySound("sounds/goesto11", 1.0f, false, true, false);
    UpdateAddLegButton();
    profile.SetBool("hasboughtleg", true);
    profile.SetMedalStat("medal_limbs", limbs);
    mDropLimbIndex = -1;
    mPrevDropLimbIndex = -1;
    EndDrag();
    if (mPurchaseCooldown > 0.0f)
        mState = STORE_STATE_LIMB_HINT;
    mMouseCapture->SetVisible(false);
}

} // namespace AppLib
