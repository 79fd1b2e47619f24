/*
 * Holds the buddy state common to every kind: setup, parameter loading, placement near the owner
 * and the random target speed, the wake-up effect, the commands that cut a sleep short, and the
 * sleep-marker anim. Sleep is STATE_RECHARGING with mCooldown counting down in seconds. TakeHit
 * and DoCommand only shorten that cooldown, so the next cooldown step wakes the buddy.
 * PlaceNearOwner sets mHomeY and mHomeRange, which the per-tick following and drifting read.
 */
#include "src/legs/playerbuddy.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/parmstore.h"
#include "src/particle.h"

namespace AppLib {

namespace {

constexpr const char* kSparkleImage = "images/explosion/explode_particle";
constexpr const char* kRechargeSound = "sounds/buddy_recharge";
constexpr const char* kSleepMarks = "images/krel/buddies/puffer_z.m5k";

} // namespace

PlayerBuddy::PlayerBuddy()
{
    // Tuned defaults for the sleep length and the sleeping speed factor.
    mAttackCooldown = GetTuningFloat(0, TUNING_KEY, 30.0f);
    mSleepSpeedScale = GetTuningFloat(0, TUNING_KEY, 0.1f);
    mPrice = 0;
}

PlayerBuddy::~PlayerBuddy() = default;

void PlayerBuddy::SetUpKind(int depth, uint32_t flags, uint32_t masks)
{
    mState = STATE_AWAKE;
    const float preview = GetTuningFloat(0, TUNING_KEY, 1.0f);
    mPreviewScale = { preview, preview };
    mInvulnerable = true;
    mZOrder = depth;
    mFlags = flags;
    mCollideFlags = masks;
    mDamageFlags = masks;
    // The buddy stays out of collisions until something makes it collidable; mDamageFlags mirrors
    // the collision masks.
    mCollidable = false;
}

PlayerBuddy* PlayerBuddy::AsPlayerBuddy()
{
    return this;
}

void PlayerBuddy::LoadParms()
{
    // gGameApp->mParmStore is dereferenced without a check, so it must be set.
    ParmStore& parms = *gGameApp->mParmStore;
    const std::string group = GetInfoGroup();
    parms.GetIntParm(group, "Price", &mPrice);
    parms.GetFloatParm(group, "Shot speed", &mShotSpeed);
    parms.GetIntParm(group, "Shot damage", &mShotDamage);
    parms.GetFloatParm(group, "Shot life", &mShotLife);
    parms.GetIntParm(group, "Melee damage", &mDamage);
    parms.GetFloatParm(group, "Melee rate", &mDamageInterval);
    PlayerObject::LoadParms();
}

void PlayerBuddy::SetOwner(GameObject* owner)
{
    PlayerObject::SetOwner(owner);
    PlaceNearOwner();
}

bool PlayerBuddy::IsKilled()
{
    // An attached buddy with a live owner is never killed, whatever its hit points.
    return !GetLiveOwner() && mHitPoints < 1;
}

void PlayerBuddy::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // Only a real hit on a sleeping buddy counts: with 0.001 s left, the next cooldown step
    // reaches 0 and wakes it.
    if (damage >= 1 && mState == STATE_RECHARGING)
        mCooldown = GetTuningFloat(0, TUNING_KEY, 0.001f);
    PlayerObject::TakeHit(attacker, damage, x, y);
}

std::string PlayerBuddy::DoCommand(const std::string& command)
{
    if (command != "wakeup" && command != "recharge")
        return std::string();
    // One step is left, so the next RunCooldown subtracts exactly StepSeconds, e.g. 1/60 − 1/60 =
    // 0, which wakes the buddy. A buddy with no cooldown left is unchanged but still answers "ok".
    if (mState == STATE_RECHARGING && mCooldown > 0)
        mCooldown = StepSeconds();
    return "ok";
}

void PlayerBuddy::DrawDebug(IGraphicsDevice* device)
{
    GameObject::DrawDebug(device);
    device->SetFontByName("FONT_MAIN");
    if (!device->GetFont())
        return;
    // The device colour is saved and restored so the white text leaves later drawing unchanged.
    const Color saved = device->GetColor();
    device->SetColorRGBA(255, 255, 255, 255);
    const Vec2 at = GetWorldPos();
    device->DrawString(StringToWString(StrFormat("COOLDOWN: %.2f", static_cast<double>(mCooldown))),
        at.x + static_cast<float>(GetTuningInt(0, TUNING_KEY, 40)),
        at.y + static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)));
    device->SetColor(saved);
}

// ---------------------------------------------------------------------------
// Placement and speed

void PlayerBuddy::PlaceNearOwner()
{
    GameObject* owner = GetLiveOwner();
    // Without a live owner, the buddy keeps its own x and builds home from its own y.
    const Vec2 home = owner ? owner->GetPos() : GetPos();
    mHomeY = home.y;
    const bool onDryBoard = mBoard && !(mFlags & FLAG_GROUND_CRUSH_PROOF);
    // A board without FLAG_GROUND_CRUSH_PROOF puts home 125 (scaled) up, at negative y, inside the
    // bubble; otherwise home is 75 down.
    if (onDryBoard) {
        // Above the owner, inside a bubble.
        mHomeY += static_cast<float>(GetTuningInt(0, TUNING_KEY, -125)) * ScreenScale();
        if (mAnim)
            mAnim->ShowObject("bubble");
    } else {
        mHomeY += static_cast<float>(GetTuningInt(0, TUNING_KEY, 75)) * ScreenScale();
    }
    mHomeRange = mBoard ? GetTuningFloat(0, TUNING_KEY, 125.0f) : GetTuningFloat(0, TUNING_KEY, 50.0f);
    SetPosXY(home.x, mHomeY);
    // The target speed is picked first and then the current speed is zeroed, so the buddy starts
    // from rest.
    PickTargetSpeed();
    SetSpeed(0);
}

void PlayerBuddy::PickTargetSpeed()
{
    if (!mAttached)
        return;
    // The magnitude comes first, is zeroed while shocked, and then takes its sign from
    // mHeadingRight.
    float speed = mBaseSpeed + RandomFloat(mSpeedVariation);
    if (IsShocked())
        speed = 0;
    if (!mHeadingRight)
        speed = -speed;
    SetTargetSpeed(speed);
}

// ---------------------------------------------------------------------------
// Cooldown and the wake-up

void PlayerBuddy::Recharge() { }

float PlayerBuddy::GetCooldown()
{
    return mCooldown;
}

void PlayerBuddy::SetCooldown(float seconds)
{
    mCooldown = seconds;
}

void PlayerBuddy::PlayRechargeEffect()
{
    // A finished level gets neither sparkles nor sound.
    if (mBoard && mBoard->IsLevelFinished())
        return;
    // The sparkles go on the board's layers: a buddy on no board (a
    // preview) has none to put them on, and only plays the sound.
    if (mBoard)
        EmitParticleRing(*mBoard, gGameApp->GetImageIfPresent(kSparkleImage), GetWorldPos(), GetScale(), GetZOrder());
    PlaySound(kRechargeSound, 0.0f, false, true);
}

void PlayerBuddy::SetSleepSpeedScale(float scale)
{
    mSleepSpeedScale = scale;
}

void PlayerBuddy::SetAnimSpeed(float speed)
{
    mAnimSpeed = speed;
    // With a direction set, the stored speed applies only when the next swim anim starts.
    if (mSwimDir == 0 && mAnim)
        mAnim->mSpeed = speed;
}

ImageRef PlayerBuddy::GetIconImage()
{
    return ImageRef();
}

// ---------------------------------------------------------------------------
// The sleep marker

void PlayerBuddy::LoadSleepMarker()
{
    mSleepMarkerAnim = AnimLib::GetAnim(kSleepMarks);
    if (!mSleepMarkerAnim)
        return;
    // An anim without frames is stopped instead of positioned; either way, a zero-time update and
    // the centre marker follow.
    if (mSleepMarkerAnim->GetFrameCount("") > 0)
        mSleepMarkerAnim->GotoFrame(0, true);
    else
        mSleepMarkerAnim->Stop();
    mSleepMarkerAnim->Update(0.0f, true);
    mSleepMarkerAnim->ApplyCenterMarker();
}

void PlayerBuddy::ReleaseSleepMarker()
{
    if (!mSleepMarkerAnim)
        return;
    // The listener is cleared before release, and the pointer is nulled so a second call does
    // nothing.
    mSleepMarkerAnim->mListener = nullptr;
    mSleepMarkerAnim->Release();
    mSleepMarkerAnim = nullptr;
}

} // namespace AppLib
