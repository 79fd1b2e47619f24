/*
 * Builds the shell limb that blocks enemy shots. The constructor narrows colliding and damaging to
 * enemy shots with zero damage; TakeHit turns a shot's hit into the "hit" anim and a counted
 * block; AnimDone returns to looping idle. ShellCanCollide and CountShellBlock hold the collide
 * test and the block bookkeeping that shell limbs share.
 */
#include "src/legs/turtleleg.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(TurtleLeg);

namespace {

constexpr const char* kAnimFile = "images/krel/legs/tentacle_turtle.m5k";
constexpr const char* kIdleLabel = "idle";
constexpr const char* kHitLabel = "hit";

} // namespace

TurtleLeg::TurtleLeg()
{
    mCollideFlags = FLAG_ENEMY_SHOT;
    mDamageFlags = FLAG_ENEMY_SHOT;
    mDamage = 0;
    // A tuned interval, default 0.15 s.
    mDamageInterval = GetTuningFloat(0, TUNING_KEY, 0.15f);
    mAttackRate = 0;
}

void TurtleLeg::Load()
{
    SetAnimByName(kAnimFile);
    if (mAnim)
        mAnim->PlayLabel(true, kIdleLabel);
    mDisplayValue = GetTuningInt(0, TUNING_KEY, 0);
    mStampOffset = { GetTuningFloat(0, TUNING_KEY, 0.0f), GetTuningFloat(0, TUNING_KEY, 0.0f) };
    Krelleg::Load();
}

void TurtleLeg::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (mAnim)
        mAnim->PlayLabel(true, kIdleLabel);
}

void TurtleLeg::TakeHit(GameObject* attacker, int /*damage*/, float /*x*/, float /*y*/)
{
    // Attackers that are neither projectiles nor enemy shots are ignored; the leg never loses hit
    // points here.
    if (!attacker || (!attacker->AsProjectile() && !(attacker->mFlags & FLAG_ENEMY_SHOT)))
        return;
    // The block shows at once.
    if (mAnim)
        mAnim->PlayLabel(false, kHitLabel);
    Krelleg::Update();
    CountShellBlock(*this);
}

bool TurtleLeg::CanCollide(bool ignoreType)
{
    return ShellCanCollide(*this, ignoreType);
}

bool TurtleLeg::CanCollideWith(GameObject* other, int flags)
{
    // Skips the limb's own CanCollideWith and uses the plain object test.
    return !IsShocked() && GameObject::CanCollideWith(other, flags);
}

bool TurtleLeg::CanDamage(GameObject* other, int flags)
{
    return !IsShocked() && Krelleg::CanDamage(other, flags);
}

bool TurtleLeg::CanBeHitBy(GameObject* attacker)
{
    // The base rule is not consulted: only an attacker carrying FLAG_ENEMY_SHOT can hit it.
    return !IsShocked() && attacker && (attacker->mFlags & FLAG_ENEMY_SHOT);
}

bool ShellCanCollide(GameObject& limb, bool ignoreType)
{
    if (limb.IsShocked())
        return false;
    // A collision type of none passes only when ignoreType is set.
    return (limb.GetCollisionType() != GameObject::COLLISION_NONE || ignoreType) && limb.mCollidable
        && !limb.IsDead();
}

void CountShellBlock(GameObject& limb)
{
    GameApp::IncrementStat("stat_medal_turtleblocks", 1);
    // The medal counter needs a loaded profile; the statistic is counted either way.
    if (gGameApp->mProfile)
        gGameApp->mProfile->AddMedalStat(1, "medal_turtleblocks");
    limb.PlaySound("SOUND_BLOCKED",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -4.0f), GetTuningFloat(0, TUNING_KEY, 4.0f)), false,
        true);
}

} // namespace AppLib
