// The playing field's player input: two directions read from the keys, the
// mouse buttons and the active game pad once per game step, the attack of
// both held together, the pause keys, and the developer keys that work
// while the application's debug keys are on.

#include "src/games/basegame.h"

#include "appframework/joystickmanager.h"
#include "appframework/platform/keys.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/krelhead.h"
#include "src/legs/heartui.h"
#include "src/playerobject.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace AppLib {

namespace {

// Mouse button codes.
constexpr int kMouseLeft = 1;
constexpr int kMouseRight = 4;

// The character of the Escape key, and the pad's Start button (a bit index
// of JoystickState::mButtons).
constexpr char16_t kEscapeCharacter = 27;
constexpr int kPadStartButton = 7;

// The limb type every new slot gets.
constexpr const char* kTentacle = "tentacle";
// The slots the full limb set fills.
constexpr int kFullLimbCount = 8;
// The full limb sets: the best limbs, and with Alt one of each kind.
const char* const kBestLimbs[kFullLimbCount] = { "supersnake", "supersnake", "supersnake", "narwhal",
    "supersnake", "supersnake", "supersnake", "narwhal" };
const char* const kOneOfEachLimb[kFullLimbCount] = { "tentacle", "cobraleg", "kingcobraleg", "turtleleg",
    "lobsterleg", "elephantleg", "chickenleg", "porcupineleg" };
// The sublevel award that gives one heart more.
constexpr const char* kHeartAward = "heart";

} // namespace

// ---------------------------------------------------------------------------
// The step's input

void BaseGame::ProcessInput()
{
    SystemManager& system = mApp->GetSystem();
    const bool keyA = system.IsKeyDown(Platform::KeyA);
    // D is read by its character code and A through Platform::KeyA; they count as extra left and
    // right keys.
    const bool keyD = system.IsKeyDown('D');
    // With controls off the hold times are not touched and no handler runs, so they keep their
    // last values until controls return.
    if (!AreControlsEnabled())
        return;

    // The pad is read first, since mPadLeft and mPadRight feed the two directions below.
    ReadActivePad();
    const float step = StepSeconds();
    const bool left = system.IsKeyDown(Platform::KeyLeft) || mLeftMouseHeld || keyA || mPadLeft;
    // Each hold time grows by the step's seconds while any source of its direction is held and
    // drops to zero on the first step with none.
    mLeftHoldTime = left ? mLeftHoldTime + step : 0.0f;
    const bool right = system.IsKeyDown(Platform::KeyRight) || mRightMouseHeld || keyD || mPadRight;
    mRightHoldTime = right ? mRightHoldTime + step : 0.0f;

    if (mLeftHoldTime > 0.0f && mRightHoldTime > 0.0f) {
        // Both pressed within the instant time attack at once, and again
        // on every step until then; after that, once both were held for
        // the charged time, on every step.
        const bool instant
            = mLeftHoldTime < mInstantBuddyAttackTime && mRightHoldTime < mInstantBuddyAttackTime;
        // For example with an instant time of 0.1 and a charged time of 0.5, both pressed together
        // attack on each step until one has been held 0.1 seconds, then not again until both reach
        // 0.5.
        const bool charged
            = mLeftHoldTime >= mChargedBuddyAttackTime && mRightHoldTime >= mChargedBuddyAttackTime;
        if (instant || charged)
            OnAttackInput();
        // While both are held no roll or stop handler runs, even between the instant and charged
        // times.
        return;
    }
    // A positive shock time blocks all three single-direction handlers, stopping included, but not
    // the attack above.
    if (mPlayer && mPlayer->GetShockTime() > 0.0f)
        return;
    // At most one hold time can be positive here, so the order does not decide between them.
    if (mLeftHoldTime > 0.0f)
        OnLeftInput();
    else if (mRightHoldTime > 0.0f)
        OnRightInput();
    else
        OnNoDirectionInput();
}

void BaseGame::ReadActivePad()
{
    // Both flags are cleared first, so with no manager or no active pad neither direction stays on
    // from the last step.
    mPadLeft = false;
    mPadRight = false;
    JoystickManager* pads = mApp->GetSystem().GetJoystickManager();
    if (!pads || pads->mActivePad <= -1)
        return;
    const JoystickState& pad = pads->GetJoystickState(pads->mActivePad);
    // Either stick past a tuned half deflection, the D-pad, the shoulder button or the trigger on
    // the matching side turns a direction on: a left stick x of −0.7 counts as left.
    mPadLeft = pad.mLeftX < GetTuningFloat(0, TUNING_KEY, -0.5f)
        || pad.mRightX < GetTuningFloat(0, TUNING_KEY, -0.5f)
        || (pad.mButtons & JoystickState::kDpadLeft) != 0
        || (pad.mButtons & JoystickState::kButtonLeftShoulder) != 0
        || pad.mLeftTrigger > GetTuningFloat(0, TUNING_KEY, 0.5f);
    mPadRight = pad.mLeftX > GetTuningFloat(0, TUNING_KEY, 0.5f)
        || pad.mRightX > GetTuningFloat(0, TUNING_KEY, 0.5f)
        || (pad.mButtons & JoystickState::kDpadRight) != 0
        || (pad.mButtons & JoystickState::kButtonRightShoulder) != 0
        || pad.mRightTrigger > GetTuningFloat(0, TUNING_KEY, 0.5f);
}

// ---------------------------------------------------------------------------
// The four handlers

void BaseGame::OnLeftInput()
{
    // Only a player object can roll; any other kind of mPlayer gets no roll and no whirlpool push.
    PlayerObject* player = mPlayer ? mPlayer->AsPlayerObject() : nullptr;
    if (!player)
        return;
    player->RollLeft();
    // The two roll handlers pass equal and opposite defaults, so the whirlpool is pushed one way
    // for left and the other way for right.
    PushWhirlpool(GetTuningFloat(0, TUNING_KEY, 0.375f));
}

void BaseGame::OnRightInput()
{
    PlayerObject* player = mPlayer ? mPlayer->AsPlayerObject() : nullptr;
    if (!player)
        return;
    player->RollRight();
    PushWhirlpool(GetTuningFloat(0, TUNING_KEY, -0.375f));
}

void BaseGame::PushWhirlpool(float step)
{
    // Without an enabled whirlpool nothing happens, not even the growth of the push.
    if (!mWhirlpool || !mWhirlpool->IsEnabled())
        return;
    // The push scales with the screen height over 768, so on a 1536-high screen it is doubled.
    const float scale = static_cast<float>(mApp->GetSystem().GetScreenHeight()) / 768.0f;
    const Vec2 at = mWhirlpool->GetPos();
    // With an accel of 1, a step of 0.375 and a scale of 1 the whirlpool moves 0.375 to the right.
    mWhirlpool->SetPos({ at.x + mWhirlpoolAccel * step * scale, at.y });
    // The push grows by a tuned 10 per second held, so at 0.02 seconds a step it gains 0.2 each
    // step until OnNoDirectionInput sets it back.
    mWhirlpoolAccel += GetTuningFloat(0, TUNING_KEY, 10.0f) * StepSeconds();
}

void BaseGame::OnNoDirectionInput()
{
    if (PlayerObject* player = mPlayer ? mPlayer->AsPlayerObject() : nullptr)
        player->StopRolling();
    // Reset to 1, not 0, so the next push starts at its base size.
    mWhirlpoolAccel = 1.0f;
}

void BaseGame::OnAttackInput()
{
    if (PlayerObject* player = mPlayer ? mPlayer->AsPlayerObject() : nullptr)
        player->Attack();
}

// ---------------------------------------------------------------------------
// Widget input

int BaseGame::TranslateMouseButton(int button)
{
    // Without a profile the buttons are never swapped; only the left and right codes trade places,
    // and other buttons pass through.
    if (!mApp->mProfile || !mApp->mProfile->GetSwapMouseButtons())
        return button;
    if (button == kMouseLeft)
        return kMouseRight;
    if (button == kMouseRight)
        return kMouseLeft;
    return button;
}

void BaseGame::MouseDown(int /*x*/, int /*y*/, int button, int /*clickCount*/)
{
    const int translated = TranslateMouseButton(button);
    // Only the held flags change here; ProcessInput reads them on its next step.
    if (translated == kMouseLeft)
        mLeftMouseHeld = true;
    else if (translated == kMouseRight)
        mRightMouseHeld = true;
}

void BaseGame::MouseUp(int /*x*/, int /*y*/, int button)
{
    const int translated = TranslateMouseButton(button);
    if (translated == kMouseLeft)
        mLeftMouseHeld = false;
    else if (translated == kMouseRight)
        mRightMouseHeld = false;
}

bool BaseGame::KeyChar(char16_t character)
{
    if (character == kEscapeCharacter)
        mApp->ShowPauseMenu();
    // Every character is reported as handled, Escape or not.
    return true;
}

void BaseGame::JoyButtonUp(int /*pad*/, int button)
{
    // The pause menu opens when Start is released, not when it is pressed.
    if (button == kPadStartButton)
        mApp->ShowPauseMenu();
}

// ---------------------------------------------------------------------------
// Developer keys

bool BaseGame::KeyDown(int virtualKey)
{
    SystemManager& system = mApp->GetSystem();
    const bool shift = system.IsKeyDown(Platform::KeyShift);
    const bool alt = system.IsKeyDown(Platform::KeyAlt);
    // Without debug keys every key is still reported as handled and nothing happens.
    if (!mApp->mDebugKeys)
        return true;
    if (virtualKey == Platform::KeyDelete)
        KillObjectUnderMouse();
    else if (virtualKey >= '1' && virtualKey <= '8')
        ChangeLimbSlot(virtualKey - '1', shift, alt);
    else if (virtualKey == '9')
        GiveFullLimbsAndHearts(alt);
    return true;
}

void BaseGame::KillObjectUnderMouse()
{
    if (!mWidgetManager)
        return;
    // The mouse x is shifted by the view origin's x to reach board space; y is used as it is.
    const Vec2 point { GetViewOrigin().x + static_cast<float>(mWidgetManager->mLastMouseX),
        static_cast<float>(mWidgetManager->mLastMouseY) };
    // The search runs from the back of mObjects, so the last-added match is hit first, and only
    // that one dies; the player and objects without an animation are passed over.
    for (auto object = mObjects.rbegin(); object != mObjects.rend(); ++object) {
        if ((*object)->ContainsPoint(point) && *object != mPlayer && (*object)->GetAnim()) {
            (*object)->SetDead(true);
            return;
        }
    }
}

void BaseGame::ChangeLimbSlot(int slot, bool shift, bool alt)
{
    Krelhead* head = dynamic_cast<Krelhead*>(mPlayer);
    if (!head || !mApp->mProfile)
        return;
    PlayerProfile& profile = *mApp->mProfile;
    // The attack switch is saved because SyncLimbsWithProfile rebuilds the limbs, and put back
    // afterwards.
    const bool attackEnabled = head->mAttackEnabled;
    std::string type = kTentacle;
    // A slot below the current count has its kind cycled; a slot past the count, or any slot with
    // Alt, sets the count to slot + 1, clears the limbs and gets a tentacle.
    if (slot < profile.GetLegTypeCount() && !alt) {
        // The next kind in the hand-out order, or the previous one, round
        // the ends.
        const std::vector<std::string>& kinds = mApp->mLegTypeOrder;
        const auto found = std::find(kinds.begin(), kinds.end(), StringToLower(profile.GetLegType(slot)));
        // A kind missing from the order list leaves the slot a tentacle.
        if (found != kinds.end()) {
            const int count = static_cast<int>(kinds.size());
            const int index = static_cast<int>(std::distance(kinds.begin(), found));
            // With 5 kinds and the slot at index 4, no Shift gives (4 + 1) % 5 = 0 and Shift gives
            // (4 + 4) % 5 = 3, one step back.
            type = kinds[static_cast<size_t>((index + (shift ? count - 1 : 1)) % count)];
        }
    } else {
        profile.SetLegTypeCount(slot + 1);
        head->ClearLimbs();
        if (alt) {
            // With Alt every slot before this one becomes a tentacle too.
            for (int earlier = 0; earlier < slot; ++earlier)
                profile.SetLegType(earlier, kTentacle);
        }
    }
    profile.SetLegType(slot, type);
    head->SyncLimbsWithProfile(true, false, true);
    head->SetAttackEnabled(attackEnabled, false);
}

void BaseGame::GiveFullLimbsAndHearts(bool alt)
{
    Krelhead* head = dynamic_cast<Krelhead*>(mPlayer);
    if (!head || !mApp->mProfile)
        return;
    PlayerProfile& profile = *mApp->mProfile;
    const bool attackEnabled = head->mAttackEnabled;
    profile.SetLegTypeCount(kFullLimbCount);
    const char* const* kinds = alt ? kOneOfEachLimb : kBestLimbs;
    for (int slot = 0; slot < kFullLimbCount; ++slot)
        profile.SetLegType(slot, kinds[slot]);
    head->SyncLimbsWithProfile(true, false, true);
    head->SetAttackEnabled(attackEnabled, false);

    // The count starts from the profile's hearts and adds one for every sublevel of every level
    // whose award reads "heart" in any letter case: 3 hearts and 2 such sublevels make 5.
    int hearts = profile.GetHeartCount();
    for (int level = 0; level < mApp->GetLevelCount(); ++level) {
        for (int sublevel = 0; sublevel < mApp->GetSublevelCount(level); ++sublevel) {
            if (StringToLower(mApp->GetSublevelAward(level, sublevel)) == kHeartAward)
                ++hearts;
        }
    }
    // The meter's shown value and its target are both set to the head's new hit points.
    head->SetHitPoints(hearts * PlayerProfile::GetHitPointsPerHeart());
    if (mHeartUI) {
        mHeartUI->mDisplayedHitPoints = head->GetHitPoints();
        mHeartUI->mFillTarget = head->GetHitPoints();
    }
}

} // namespace AppLib
