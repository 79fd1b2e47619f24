// The lab's step: the focus, the scene, the arrow and the decorations play;
// the creature stands at the scene's "krel" placement and the panels in the
// scene's panel outlines; the buttons are kept up; the jars bob and bubble;
// then the state moves on: the intro ends in the zoom into the shop, which
// starts the slot machine when a fresh offer was rolled.

#include "src/store.h"

#include "appframework/animlib/anim.h"
#include "appframework/matrix3.h"
#include "appframework/joystickmanager.h"
#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/glassjar.h"
#include "src/krelhead.h"
#include "src/enemyinfopanel.h"
#include "src/legpanel.h"
#include "src/mousetrap.h"
#include "src/nextitembutton.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr const char* kSlotStopSound = "SOUND_SLOTMACHINE_DONE";
constexpr const char* kSlotTickSound = "SOUND_SLOTMACHINE_TICK";
constexpr const char* kDoorSound = "SOUND_DOOR_SLIDE";
// The slot states the machine starts with: more than any offer has slots.
constexpr size_t kSlotStateCount = 100;
// The arrow keys' codes.
constexpr int kVkLeft = 0x25;
constexpr int kVkRight = 0x27;
// The pad's stick moves the pointer past this tilt, at this many pixels a
// second, at most this far (scaled) from the head.
constexpr float kStickDeadZone = 0.25f;
constexpr float kPointerSpeed = 400.0f;
constexpr float kPointerReach = 180.0f;

// The widget and every parent of it up to the top are visible.
bool ShownUnder(const Widget* widget, const Widget* top)
{
    for (const Widget* shown = widget; shown && shown != top; shown = dynamic_cast<const Widget*>(shown->mParent)) {
        if (!shown->mVisible)
            return false;
    }
    return true;
}

} // namespace

void Store::Update()
{
    Widget::Update();
    const float dt = mApp->GetSystem().GetUpdateInterval();
    KeepFocus();
    PickUpPressedSlot();
    CancelOnRightButton();
    if (mState == STORE_STATE_DRAGGING || mState == STORE_STATE_PLACING_LIMB)
        SteerPointer(dt);
    mBGAnim->Update();
    mBouncingArrow->Update();
    UpdateDecorations(dt);
    PlaceCreature();
    PlacePanels();
    if (mPurchaseCooldown <= 0.0f)
        RefreshButtons();
    AnimateGlassJars(dt);
    StepState(dt);
}

void Store::KeepFocus()
{
    if (!mWidgetManager)
        return;
    // While a limb is dragged or placed, the lab takes the keys itself.
    if (mState == STORE_STATE_DRAGGING || mState == STORE_STATE_PLACING_LIMB) {
        mWidgetManager->SetFocus(this);
        return;
    }
    // A button the state hid (or whose panel it hid) keeps no focus: the
    // keys would reach nothing the player sees, as when the first-limb hint
    // hides Done under the focus.
    Widget* focus = mWidgetManager->mFocusWidget;
    if (focus && focus != this && ShownUnder(focus, this))
        return;
    if (mDoneButton->mVisible)
        mWidgetManager->SetFocus(mDoneButton);
    else if (mAddLegButton->mVisible)
        mWidgetManager->SetFocus(mAddLegButton);
}

void Store::PickUpPressedSlot()
{
    if (mPressedButtonId == -1 || !mWidgetManager)
        return;
    // Moving off a pressed slot picks its item up; releasing on it does
    // not.
    int localX = 0;
    int localY = 0;
    Widget* under = mWidgetManager->GetWidgetAt(mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY, localX, localY);
    if (!under || under->mId != mPressedButtonId)
        BeginDrag(mPressedButtonId);
    else if (!mWidgetManager->IsLeftButtonDown())
        mPressedButtonId = -1;
}

void Store::CancelOnRightButton()
{
    const bool cancellable = mState == STORE_STATE_SHOPPING || mState == STORE_STATE_DRAGGING
        || mState == STORE_STATE_PLACING_LIMB;
    if (cancellable && mWidgetManager && (mWidgetManager->mHeldButtons & kMouseRight) != 0)
        EndDrag();
}

void Store::SteerPointer(float dt)
{
    SystemManager& system = mApp->GetSystem();
    mLeftKeyDown = system.IsKeyDown(kVkLeft);
    mRightKeyDown = system.IsKeyDown(kVkRight);
    JoystickState pad;
    if (!mKrelhead || !mWidgetManager || mWidgetManager->mInputMode != WidgetManager::kInputGamepad
        || !mWidgetManager->GetActiveJoystickState(pad))
        return;
    Vec2 pointer = mMousePos;
    const bool tiltedX = std::fabs(pad.mLeftX) > kStickDeadZone;
    const bool tiltedY = std::fabs(pad.mLeftY) > kStickDeadZone;
    if (!tiltedX && !tiltedY)
        return;
    if (tiltedX)
        pointer.x += dt * pad.mLeftX * kPointerSpeed;
    if (tiltedY)
        pointer.y += dt * pad.mLeftY * -kPointerSpeed;
    // The pointer stays within reach of the head.
    const Vec2 head = mKrelhead->GetPos();
    const float dx = pointer.x - head.x;
    const float dy = pointer.y - head.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float reach = kPointerReach * ScreenScale();
    if (distance > reach) {
        pointer.x = head.x + dx * (reach / distance);
        pointer.y = head.y + dy * (reach / distance);
    }
    MovePointer(static_cast<int>(pointer.x), static_cast<int>(pointer.y));
    mMousePos = pointer;
}

void Store::UpdateDecorations(float dt)
{
    mDecorationTimer -= dt;
    if (mDecorationTimer <= 0.0f) {
        if (AnimLib::Anim* chosen = mDecorationAnims[RandomInt(kDecorationCount)])
            chosen->GotoFrame(0, false);
        mDecorationTimer = RandomFloatRange(5.0f, 10.0f);
    }
    for (AnimLib::Anim* decoration : mDecorationAnims) {
        if (decoration)
            decoration->Update(dt, false);
    }
}

void Store::PlaceCreature()
{
    if (!mKrelhead)
        return;
    // Without the marker the creature stands unscaled at the scene's
    // position, a little lower.
    Matrix3 marker;
    if (AnimLib::Anim* scene = mBGAnim->GetAnim())
        scene->GetNamedObjectMatrix("krel", &marker);
    const Vec2 scenePos = mBGAnim->GetPos();
    const Vec2 before = mKrelhead->GetPos();
    mKrelhead->SetPosXY(scenePos.x + marker.m[2],
        scenePos.y + marker.m[5] + GetTuningFloat(0, TUNING_KEY, 50.0f) * ScreenScale());
    mKrelhead->SetScale({ marker.m[0], marker.m[4] });
    mKrelhead->Update();
    // The buddies follow the creature's move.
    const Vec2 after = mKrelhead->GetPos();
    for (PlayerObject* buddy : mKrelhead->mBuddies) {
        if (!buddy)
            continue;
        const Vec2 at = buddy->GetPos();
        buddy->SetPos({ at.x + after.x - before.x, at.y + after.y - before.y });
        buddy->Update();
    }
}

void Store::PlacePanels()
{
    // The panels follow the scene's outlines as the scene zooms; they are
    // resized only when their size changes.
    Rect rect;
    if (FindPanelRect("panel_6", &rect)) {
        if (rect.width != mLegPanel->mWidth || rect.height != mLegPanel->mHeight)
            mLegPanel->Resize(mLegPanel->mX, mLegPanel->mY, rect.width, rect.height);
        mLegPanel->Move(rect.x, rect.y);
        if (mEnemyInfoPanel)
            mEnemyInfoPanel->Resize(rect.x, rect.y, rect.width, rect.height);
    }
    if (mEnemyInfoPanel && FindPanelRect("panel_enemies", &rect)) {
        if (rect.width != mEnemyInfoPanel->mWidth || rect.height != mEnemyInfoPanel->mHeight)
            mEnemyInfoPanel->Resize(mEnemyInfoPanel->mX, mEnemyInfoPanel->mY, rect.width, rect.height);
        mEnemyInfoPanel->Move(rect.x, rect.y);
    }
}

bool Store::FindPanelRect(const char* object, Rect* rect)
{
    AnimLib::Anim* scene = mBGAnim->GetAnim();
    std::vector<Vec2> points;
    Matrix3 transform;
    if (!scene || !scene->GetObjectPoints(object, &points, &transform) || points.empty())
        return false;
    const Vec2 origin = mBGAnim->GetPos();
    float minX = 10000.0f;
    float minY = 10000.0f;
    float maxX = -10000.0f;
    float maxY = -10000.0f;
    for (const Vec2& point : points) {
        minX = std::min(minX, point.x + origin.x);
        minY = std::min(minY, point.y + origin.y);
        maxX = std::max(maxX, point.x + origin.x);
        maxY = std::max(maxY, point.y + origin.y);
    }
    *rect = Rect(static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX - minX + 0.01f),
        static_cast<int>(maxY - minY + 0.01f));
    return true;
}

void Store::AnimateGlassJars(float dt)
{
    JarSurroundings around;
    around.scene = mBGAnim->GetAnim();
    around.sceneOrigin = mBGAnim->GetPos();
    if (mKrelhead) {
        around.head = mKrelhead->GetPos();
        around.headRadius = mKrelhead->mHeadRadius;
    }
    for (GlassJar* jar : mGlassJars)
        jar->Update(dt, around);
}

// ---------------------------------------------------------------------------
// The states

void Store::StepState(float dt)
{
    switch (mState) {
    case STORE_STATE_INTRO:
        mIntroTimer -= dt;
        if (mIntroTimer <= 0.0f) {
            mState = STORE_STATE_LAB_VIEW;
            ZoomIn();
        }
        break;
    case STORE_STATE_LIMB_HINT:
    case STORE_STATE_LAB_VIEW:
        // After the hinted limb, a pause, then into the shop.
        if (mPurchaseCooldown > 0.0f) {
            mPurchaseCooldown -= dt;
            if (mPurchaseCooldown <= 0.0f)
                ZoomIn();
        }
        break;
    case STORE_STATE_SLOT_MACHINE:
        StepSlotMachine(dt);
        break;
    case STORE_STATE_SHOPPING:
        // The selector glows at twice its pace in the shop.
        if (AnimLib::Anim* glow = mDecorationAnims[0])
            glow->Update(dt, false);
        break;
    default:
        break;
    }
}

void Store::ZoomIn()
{
    mLegPanel->SetVisible(true);
    if (AnimLib::Anim* glow = mDecorationAnims[0])
        glow->GotoFrame(0, true);
    if (mState != STORE_STATE_SHOPPING) {
        mState = STORE_STATE_SHOPPING;
        mApp->PlaySound(kDoorSound, 1.0f, false, true, false);
        mBGAnim->PlayAnim("zoomin", false);
        mZooming = true;
    }
    UpdatePanelLayout();
    RefreshButtons();
    if (mDoneButton->mVisible && mWidgetManager)
        mWidgetManager->SetFocus(mDoneButton);
    if (mSlotMachineShown)
        StartSlotMachine();
}

// ---------------------------------------------------------------------------
// The slot machine

void Store::StartSlotMachine()
{
    mSlotMachineTime = 0.0f;
    mSlotMachineDuration = 1.5f;
    mSlotTickTimer = 0.0f;
    mSlotTickInterval = 0.1f;
    mSlotStates.assign(kSlotStateCount, SLOT_STOPPING_NEXT);
    const int seen = mApp->mProfile->GetInt("slotmachineseen", 0);
    mSlotStopTimer = 0.0f;
    mSlotStopInterval = 0.0f;
    if (seen == 0) {
        // The first machine ever runs longer and stops the slots one by
        // one, in slot order, over its length; an empty offer has no slot
        // to stop.
        std::fill(mSlotStates.begin(), mSlotStates.end(), SLOT_TURNING);
        mSlotMachineDuration *= 2.5f;
        if (!mLabItems.empty())
            mSlotStopTimer = mSlotStopInterval = mSlotMachineDuration / static_cast<float>(mLabItems.size());
        mSlotStates[0] = SLOT_STOPPING_NEXT;
    } else if (seen >= 3) {
        // A player who knows it gets it short.
        mSlotMachineDuration *= 0.33f;
        mSlotTickInterval *= 0.33f;
    }
    mState = STORE_STATE_SLOT_MACHINE;
    RefreshSlotButtons();
    mMouseTrap->SetVisible(true);
}

void Store::StepSlotMachine(float dt)
{
    if (mZooming)
        return;
    mSlotTickTimer -= dt;
    mSlotMachineTime += dt;
    if (mSlotMachineTime >= mSlotMachineDuration) {
        EndSlotMachine();
        return;
    }
    if (mSlotStopTimer > 0.0f) {
        mSlotStopTimer -= dt;
        if (mSlotStopTimer <= 0.0f)
            StopNextSlot();
    }
    if (mSlotTickTimer <= 0.0f)
        TickSlotMachine();
}

void Store::StopNextSlot()
{
    const auto next = std::find(mSlotStates.begin(), mSlotStates.end(), SLOT_STOPPING_NEXT);
    if (next != mSlotStates.end()) {
        *next = SLOT_STOPPED;
        mApp->PlaySound(kSlotStopSound, 1.0f, false, true, false);
        if (next + 1 != mSlotStates.end())
            *(next + 1) = SLOT_STOPPING_NEXT;
    }
    mSlotStopTimer = mSlotStopInterval;
}

void Store::TickSlotMachine()
{
    RollLabItems(true);
    RefreshSlotButtons();
    RefreshButtons();
    mApp->PlaySoundFile(kSlotTickSound, 0.0f, RandomFloatRange(-2.0f, 2.0f), 1.0f, false, true, true);
    // The ticks slow down over the last third.
    if (mSlotMachineTime > 0.67f * mSlotMachineDuration)
        mSlotTickInterval *= 1.5f;
    mSlotTickTimer = mSlotTickInterval;
}

void Store::EndSlotMachine()
{
    mApp->PlaySound(kSlotStopSound, 1.0f, false, true, false);
    mMouseTrap->SetVisible(false);
    mApp->mProfile->AddInt("slotmachineseen", 1);
    mState = STORE_STATE_SHOPPING;
    RestoreLabItems();
    mShowExtraLabSlot = mShowExtraLabSlot && CanShowExtraLabSlot();
    RefreshSlotButtons();
    if (mLegPanel->mNextItemButton)
        mLegPanel->mNextItemButton->SetVisible(true);
}

} // namespace AppLib
