// Status effects of game objects: the shock that stops an object, the
// freeze that slows it, the cloak that hides it until the player comes near,
// the shake that jolts its drawn position, and the test that it overlaps the
// player. The update counts the states down and applies them; these
// operations start, stop and report them.

#include "src/gameobject.h"

#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/playerprofile.h"

#include <cmath>

namespace AppLib {

namespace {

bool HasLargeFlag(const GameObject* object)
{
    return object && (object->mFlags & GameObject::FLAG_LARGE) != 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Shock

void GameObject::Shock(float seconds, GameObject* /*source*/)
{
    mShockTime = seconds;
    SetSpeed(0);
}

Vec2 GameObject::GetShockOffset()
{
    return {};
}

float GameObject::GetShockScale()
{
    return 1.0f;
}

void GameObject::ShockFor(float seconds)
{
    Shock(seconds, nullptr);
}

float GameObject::GetShockTime()
{
    return mShockTime;
}

bool GameObject::IsShocked()
{
    return GetShockTime() > 0;
}

void GameObject::ShockEnded() { }

void GameObject::SetShockRecovery(float rate)
{
    mShockRecovery = rate;
}

float GameObject::GetShockRecovery()
{
    return mShockRecovery;
}

// ---------------------------------------------------------------------------
// Freeze

void GameObject::Freeze(float seconds)
{
    // Only the start of a freeze is heard: a new time during one replaces
    // the time left silently, and 0 or less ends it.
    if (mFreezeTime <= 0 && seconds > 0) {
        const float pitch
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -5.0f), GetTuningFloat(0, TUNING_KEY, 5.0f));
        PlaySound("SOUND_FREEZE", pitch, false, true);
    }
    mFreezeTime = seconds;
}

float GameObject::GetFreezeTime()
{
    return mFreezeTime;
}

void GameObject::SetFreezeRecovery(float rate)
{
    mFreezeRecovery = rate;
}

float GameObject::GetFreezeRecovery()
{
    return mFreezeRecovery;
}

bool GameObject::IsFrozen()
{
    // A limb is frozen exactly when the head it hangs on is.
    if (mParent)
        return mParent->IsFrozen();
    return GetFreezeTime() > 0;
}

void GameObject::FreezeEnded() { }

void GameObject::SetFreezeFactor(float factor)
{
    mFreezeFactor = factor;
}

float GameObject::GetFreezeFactor()
{
    return mFreezeFactor;
}

// ---------------------------------------------------------------------------
// Cloak

void GameObject::Cloak()
{
    // Through AddFlags, so that the head passes the flag on to its limbs.
    AddFlags(FLAG_CLOAKED);
}

void GameObject::Decloak(bool playSound, bool clearNow, bool countReveal)
{
    if (mDecloaking || !(mFlags & FLAG_CLOAKED))
        return;
    if (clearNow)
        ClearFlags(FLAG_CLOAKED);
    if (playSound)
        PlaySound("SOUND_DECLOAK", 0.0f, false, true);
    if (countReveal)
        gGameApp->mProfile->AddMedalStat(1, "medal_reveals");
    mDecloakSoundPlayed = playSound;
    mDecloakFade = GetTuningFloat(0, TUNING_KEY, 1.0f);
    mDecloakFadeStart = mDecloakFade;
    mDecloaking = true;
}

void GameObject::CheckDecloakDist()
{
    if (!IsCloaked() || !mBoard || !mBoard->mPlayer)
        return;
    const Vec2 player = mBoard->mPlayer->GetWorldPos();
    const Vec2 self = GetWorldPos();
    if (std::hypot(player.x - self.x, player.y - self.y) < GetDecloakDist())
        Decloak(false, false, false);
}

void GameObject::SetDecloakDist(float distance)
{
    mDecloakDist = distance;
}

float GameObject::GetDecloakDist()
{
    return mDecloakDist;
}

bool GameObject::IsCloaked()
{
    return (mFlags & FLAG_CLOAKED) != 0 || mDecloaking;
}

bool GameObject::IsDecloaking()
{
    return mDecloaking;
}

void GameObject::UpdateDecloak()
{
    if (!IsCloaked() || mDecloakFade <= 0)
        return;
    mDecloakFade -= StepSeconds() * GetTuningFloat(0, TUNING_KEY, 3.0f);
    if (mDecloakFade <= 0) {
        ClearFlags(FLAG_CLOAKED);
        mDecloaking = false;
    }
}

// ---------------------------------------------------------------------------
// Shake

void GameObject::Shake(float minMagnitude, float maxMagnitude, float interval, float duration)
{
    // Large objects stand firm, and so do the parts and shots of one. The
    // owner is looked up by id: it may have been deleted.
    if (HasLargeFlag(this) || HasLargeFlag(mParent) || HasLargeFlag(GetLiveOwner()))
        return;
    mShakeMin = minMagnitude;
    mShakeMax = maxMagnitude;
    mShakeInterval = interval;
    mShakeDuration = duration;
    // The first jolt comes with the next update.
    mShakeIntervalTimer = 0;
}

// ---------------------------------------------------------------------------
// Overlap with the player

bool GameObject::OverlapsPlayer()
{
    if (!mBoard || !mBoard->mPlayer)
        return false;
    GameObject* player = mBoard->mPlayer;
    // The geometry tests skip objects that cannot collide: the object takes
    // part for the tests and gets its own flag back afterwards.
    const bool collidable = mCollidable;
    SetCollidable(true);
    Contact contact;
    const bool touches = Intersects(player, &contact);
    const bool containsPlayer = ContainsPoint(player->GetWorldPos());
    SetCollidable(collidable);
    return touches || containsPlayer;
}

} // namespace AppLib
