/*
 * Runs the eel companion: an attack freezes and shakes the eel, plays its shock anim and sound,
 * flashes the board and shocks each visible enemy on it, killing enemy shots on the way. Once the
 * non-looping shock anim ends, AnimDone puts the eel to sleep and it swims again with sleep labels
 * while its cooldown runs. The hit list, which lets each enemy be damaged once, is cleared when
 * that cooldown finishes. Movement, cooldowns, damage and hits go through the PlayerBuddy helpers,
 * and the shock effect and sleep marker anims are held by the eel itself.
 */
#include "src/legs/eelbuddy.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/vehicles/jellyshock.h"

#include <algorithm>
#include <vector>

namespace AppLib {

REGISTER_OBJECT_CLASS(EelBuddy);

namespace {

constexpr const char* kAnim = "images/krel/buddies/EelBuddy.m5k";
constexpr const char* kShockEffectAnim = "images/krel/buddies/eelbuddy_shock.m5k";
constexpr const char* kSleepMarks = "images/krel/buddies/puffer_z.m5k";
constexpr const char* kIcon = "images/minigames/eelbuddy_icon";
constexpr const char* kShockClass = "JellyShock";
// The player's creature (0x2), facing by its heading (0x10000) and every
// contact of a tick handled (0x8000000).
constexpr uint32_t kEelFlags
    = GameObject::FLAG_LIMB | GameObject::FLAG_AUTO_FLIP | GameObject::FLAG_ALL_CONTACTS;
constexpr int kEelDepth = 34;

void ReleaseOwnAnim(AnimLib::Anim*& anim)
{
    if (!anim)
        return;
    // The listener is cleared before release, so the anim keeps no pointer back to the eel.
    anim->mListener = nullptr;
    anim->Release();
    anim = nullptr;
}

} // namespace

EelBuddy::EelBuddy()
{
    SetUpKind(kEelDepth, kEelFlags, FLAG_ENEMY | FLAG_ENEMY_SHOT);
    // At the default of 0, no shock effect is drawn or advanced until an attack sets it.
    mShockOpacity = GetTuningFloat(0, TUNING_KEY, 0.0f);
}

EelBuddy::~EelBuddy()
{
    // The JellyShock made in Load is owned here and deleted with the eel.
    delete mJellyShockKeeper;
    // The main anim goes with the object; these two are the eel's.
    ReleaseOwnAnim(mSleepMarkerAnim);
    ReleaseOwnAnim(mShockAnim);
}

void EelBuddy::Load()
{
    SetAnimByName(kAnim);
    PlayAnim("swimright", true);
    // Example: 75 x s, so 37.5 at s of 0.5.
    SetRadius(ScreenScale() * static_cast<float>(GetTuningInt(0, TUNING_KEY, 75)));
    mSleepMarkerAnim = AnimLib::GetAnim(kSleepMarks);
    if (mSleepMarkerAnim) {
        if (mSleepMarkerAnim->GetFrameCount("") > 0)
            mSleepMarkerAnim->GotoFrame(0, true);
        else
            mSleepMarkerAnim->Stop();
        mSleepMarkerAnim->Update(0.0f, true);
    }
    if (mAnim)
        mAnim->HideObject("bubble");
    mShockAnim = AnimLib::GetAnim(kShockEffectAnim);
    mJellyShockKeeper = GetObjectFactory().CreateObjectByName(kShockClass, true, false);
}

void EelBuddy::LoadParms()
{
    LoadKindParms();
}

void EelBuddy::AddedToBoard(BaseGame* board)
{
    JoinBoardNearOwner(board);
}

ImageRef EelBuddy::GetIconImage()
{
    return gGameApp->GetImageIfPresent(kIcon);
}

// ---------------------------------------------------------------------------
// The tick

void EelBuddy::Update()
{
    // The shock effect anim advances only while it is visible.
    if (mShockOpacity > 0 && mShockAnim)
        mShockAnim->Update(StepSeconds(), false);
    // Read before StepState, so the cooldown check uses the state the tick began with.
    const bool counting = IsCountingDown();
    StepState();
    // A finished cooldown clears the hit list, so every enemy can be damaged once again.
    if ((mState == STATE_RECHARGING || counting) && RunCooldown())
        mHitList.clear();
    FollowAndDrift();
}

void EelBuddy::StepState()
{
    if (mState == STATE_DEAD)
        SinkOrRiseWhileDead();
    else if (mState == STATE_ATTACKING)
        Jitter();
}

void EelBuddy::Jitter()
{
    SetSpeed(0);
    // Past the eel's own rule, which refuses target speeds while attacking.
    GameObject::SetTargetSpeed(0);
    mJitterTimer -= StepSeconds();
    if (mJitterTimer > 0)
        return;
    // The amplitude flips sign every 0.08 s by default, and the offset is drawn between the old
    // and the new value: from 4, the amplitude becomes -4.
    const float previous = mJitterAmplitude;
    mJitterAmplitude = -mJitterAmplitude;
    mJitterOffset = RandomFloatRange(previous, mJitterAmplitude);
    mJitterTimer = GetTuningFloat(0, TUNING_KEY, 0.08f);
}

void EelBuddy::SetTargetSpeed(float speed)
{
    SetTargetSpeedUnlessAttacking(speed);
}

// ---------------------------------------------------------------------------
// The attack

void EelBuddy::Attack()
{
    // When StartAttack refuses, nothing of the attack happens.
    if (!StartAttack())
        return;
    if (mAnim)
        mAnim->mSpeed = 1.0f;
    PlayAnim(mSwimDir == SWIM_LEFT ? "shockleft" : "shockright", false);
    if (mShockAnim) {
        mShockAnim->GotoFrame(0, false);
        mShockAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 0.75f);
    }
    mShockOpacity = 1.0f;
    mShockScale = 1.0f;
    PlaySound("SOUND_ZAP1",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)), false,
        true);
    // One length for every enemy of this attack: 5 to 7 seconds.
    const float seconds
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 300.0f), GetTuningFloat(0, TUNING_KEY, 420.0f))
        / 60.0f;
    // The shake is 4 x s pixels by default, given here even off a board.
    mJitterAmplitude = GetTuningFloat(0, TUNING_KEY, 4.0f) * ScreenScale();
    // Off any board (a preview) there is nothing to flash or to shock.
    if (!mBoard)
        return;
    FlashScreen();
    ShockTheBoard(seconds);
}

void EelBuddy::FlashScreen()
{
    // Example: 3 per second at a step of 1/60 gives -0.05. A zero tuning falls back to one step's
    // length.
    float step = -(GetTuningFloat(0, TUNING_KEY, 3.0f) * StepSeconds());
    if (step == 0.0f)
        step = -StepSeconds();
    mBoard->mScreenFlashStep = step;
    // The flash starts at no more than 1.
    mBoard->mScreenFlash = std::min(1.0f, GetTuningFloat(0, TUNING_KEY, 1.0f));
}

void EelBuddy::ShockTheBoard(float seconds)
{
    // A copy: a destroyed shot may leave the board's list as it dies.
    const std::vector<GameObject*> objects = mBoard->mObjects;
    for (GameObject* object : objects) {
        // Walls, clearable objects and hidden objects are passed over entirely.
        if ((object->mFlags & (FLAG_WALL | FLAG_CLEARABLE)) || !object->mVisible)
            continue;
        if (mShockOnScreenOnly && !object->mOnScreen)
            continue;
        // A killed shot then fails the dead check below, so it is never shocked.
        if (object->mFlags & FLAG_ENEMY_SHOT)
            object->Die(this);
        if (object->IsDead() || !(object->mFlags & FLAG_ENEMY) || !object->IsShockable())
            continue;
        ShockEnemy(*object, seconds);
    }
}

void EelBuddy::ShockEnemy(GameObject& enemy, float seconds)
{
    GameObject* made = GetObjectFactory().CreateObjectByName(kShockClass, true, false);
    if (auto* shock = dynamic_cast<JellyShock*>(made)) {
        shock->SetPos(enemy.GetShockOffset());
        shock->SetScaleUniform(enemy.GetShockScale());
        // As a child of the enemy, the shock effect is placed relative to it.
        enemy.AddChild(shock);
        shock->mJolting = true;
        shock->mDuration = seconds;
        shock->SetVisible(true);
    } else {
        // Anything the factory makes that is not a JellyShock is deleted, and the enemy is still
        // shocked.
        delete made;
    }
    // A longer shock already running is never shortened.
    enemy.Shock(std::max(enemy.GetShockTime(), seconds), this);
    if (enemy.mFlags & FLAG_CLOAKED)
        enemy.Decloak(true, false, true);
}

std::string EelBuddy::DoCommand(const std::string& command)
{
    return AnswerCommand(command);
}

bool EelBuddy::AllowsSpawning()
{
    // No spawning happens while the shock attack runs.
    return mState != STATE_ATTACKING;
}

void EelBuddy::AnimDone(AnimLib::Anim* /*anim*/)
{
    // A dead eel keeps its death anim and does not swim again.
    if (mState == STATE_DEAD)
        return;
    if (mState == STATE_ATTACKING) {
        // Clearing the jitter after the attack leaves the eel drawn without any shake offset.
        FallAsleep();
        mJitterAmplitude = 0;
        mJitterOffset = 0;
    }
    ResumeSwimming("sleepleft", "sleepright");
}

// ---------------------------------------------------------------------------
// Drawing

void EelBuddy::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    const bool shaking = mState == STATE_ATTACKING;
    // x shakes by the amplitude and y by the offset, both truncated to whole pixels. The
    // translation is undone at the end, and it moves the effect, the body and the sleep marker
    // alike.
    const int shakeX = static_cast<int>(mJitterAmplitude);
    const int shakeY = static_cast<int>(mJitterOffset);
    if (shaking)
        device->Translate(shakeX, shakeY);
    if (mShockOpacity > 0 && mShockAnim)
        DrawShockEffect(device);
    PlayerBuddy::DrawAt(device, parentTransform);
    DrawSleepMarker(device, parentTransform);
    if (shaking)
        device->Translate(-shakeX, -shakeY);
}

// At the eel's place in the world, at its own scale: the eel's own
// transform (its facing) plays no part.
void EelBuddy::DrawShockEffect(IGraphicsDevice* device)
{
    Matrix3 transform;
    transform.Scale(mShockScale, mShockScale);
    const Vec2 at = GetWorldPos();
    transform.Translate(at.x, at.y);
    // Example: opacity 0.5 gives alpha 127.
    device->SetColorRGBA(255, 255, 255, static_cast<int>(mShockOpacity * 255.0f));
    mShockAnim->Draw(device, &transform);
    device->SetColorRGBA(255, 255, 255, 255);
}

std::pair<int, int> EelBuddy::GetAnimSize()
{
    const float scale = ScreenScale();
    // Example: at s of 0.5 the size is 37 by 40.
    return { static_cast<int>(static_cast<float>(GetTuningInt(0, TUNING_KEY, 75)) * scale),
        static_cast<int>(80.0f * scale) };
}

float EelBuddy::GetAngle()
{
    // Always upright, whatever the heading.
    return 0.0f;
}

bool EelBuddy::GetFlipY()
{
    return false;
}

// ---------------------------------------------------------------------------
// Touching enemies, being shocked and being hit

bool EelBuddy::CanDamage(GameObject* other, int flags)
{
    // mHitList limits each enemy to one hit until Update clears the list.
    return CanDamageOnce(other, flags, mHitList);
}

void EelBuddy::DoDamage(Contact& contact)
{
    DamageOnce(contact, mHitList);
}

void EelBuddy::Shock(float seconds, GameObject* /*source*/)
{
    ShockOnce(seconds);
}

bool EelBuddy::IsShockable()
{
    return IsShockableUnlessAttacking();
}

void EelBuddy::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // Only minigame hits count; any other hit is ignored.
    if (!IsHitByMinigame())
        return;
    TakeMinigameHit(attacker, damage, x, y, "death_left", "death_right");
}

} // namespace AppLib
