/*
 * Implements the elephant limb and its bubble shot. While the limb hangs free, ElephantLeg::Update
 * runs two timers, and each one ends in BlowBubble. BlowBubble makes a bubble through the factory,
 * gives it the board, places and aims it and hands it the limb's force; the board then takes it as
 * a player shot. Each update, ElephantBubble moves an extra step and trembles, and on contact with
 * a FLAG_PAIR_A object it pushes that object along its heading, scaled down by the object's mass.
 */
#include "src/legs/elephant.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(ElephantLeg);
REGISTER_OBJECT_CLASS(ElephantBubble);

namespace {

constexpr const char* kAnimFile = "images/krel/legs/tentacle_elephant_shoot.m5k";
constexpr const char* kBubbleAnimFile = "images/krel/legs/bubbleprojectile.m5k";
constexpr const char* kBubbleClass = "elephantbubble";

} // namespace

// ---------------------------------------------------------------------------
// ElephantLeg

ElephantLeg::ElephantLeg()
{
    mShotBubbleInterval = GetTuningFloat(0, TUNING_KEY, 0.03f);
    mShotBubbleTimer = mShotBubbleInterval;
    mDamage = 0;
    SetCollidable(false);
}

ElephantLeg::~ElephantLeg() = default;

void ElephantLeg::Load()
{
    SetAnimByName(kAnimFile);
    mDisplayValue = GetTuningInt(0, TUNING_KEY, 0);
    mRollScaleHead = GetTuningFloat(0, TUNING_KEY, 1.25f);
    Krelleg::Load();
}

void ElephantLeg::LoadParms()
{
    Krelleg::LoadParms();
    gGameApp->mParmStore->GetFloatParm(GetInfoGroup(), "Bubble force", &mBubbleForce);
}

void ElephantLeg::Update()
{
    // A shocked limb skips the limb's whole update, so it neither moves nor blows bubbles until
    // the shock time runs out.
    if (mShockTime > 0) {
        mShockTime -= StepSeconds();
        return;
    }
    Krelleg::Update();
    if (!mBoard || mGrounded)
        return;

    mShotBubbleTimer -= StepSeconds();
    if (mShotBubbleTimer <= 0) {
        // Adding the interval keeps the overshoot: with an interval of 0.03 and the timer at
        // -0.01, the next bubble comes in 0.02 s.
        mShotBubbleTimer += mShotBubbleInterval;
        Vec2 tip;
        GetTipPos(&tip, false);
        if (ElephantBubble* bubble = BlowBubble(tip))
            mBoard->AddPlayerShot(bubble);
    }

    mPushBubbleTimer -= StepSeconds();
    if (mPushBubbleTimer <= 0) {
        if (ElephantBubble* bubble = BlowBubble(GetWorldPos())) {
            bubble->SetVisible(false);
            mBoard->AddPlayerShot(bubble);
        }
        // The timer is reset, not carried over, so unseen bubbles come at least 0.1 s apart.
        mPushBubbleTimer = GetTuningFloat(0, TUNING_KEY, 0.1f);
    }
}

ElephantBubble* ElephantLeg::BlowBubble(Vec2 from)
{
    GameObject* made = GetObjectFactory().CreateObjectByName(kBubbleClass, true, false);
    auto* bubble = dynamic_cast<ElephantBubble*>(made);
    // An object of another class is deleted here, so callers only ever get null or a bubble.
    if (!bubble) {
        delete made;
        return nullptr;
    }
    bubble->AddedToBoard(mBoard);
    bubble->SetPos(from);
    bubble->SetSpeed(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 3.0f)));
    bubble->SetAngle(GetWorldAngle());
    bubble->SetScaleUniform(
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.4f), GetTuningFloat(0, TUNING_KEY, 0.8f)));
    bubble->mForce = mBubbleForce;
    return bubble;
}

// ---------------------------------------------------------------------------
// ElephantBubble

ElephantBubble::ElephantBubble()
{
    // BlowBubble replaces this speed with a random 1 to 3.
    mSpeed = 6.0f;
    mLifetime = GetTuningFloat(0, TUNING_KEY, 0.4f);
    AddCollideFlags(FLAG_ENEMY, false);
    SetDamageFlags(0);
    AddFlags(FLAG_PLAYER_SHOT | FLAG_PAIR_B | FLAG_ALL_CONTACTS);
    mForce = GetTuningFloat(0, TUNING_KEY, 1.0f);
}

ElephantBubble::~ElephantBubble() = default;

void ElephantBubble::Load()
{
    SetAnimByName(kBubbleAnimFile);
}

void ElephantBubble::Update()
{
    Projectile::Update();
    const float shakeX = RandomFloat(4.0f) - 2.0f;
    const float shakeY = RandomFloat(4.0f) - 2.0f;
    // This is a second step on top of the shot's own, so a bubble covers about twice its speed
    // each update. The y position goes up as the sine grows.
    SetPos({ mPos.x + mSpeed * std::cos(mAngle) + shakeX, mPos.y - (mSpeed * std::sin(mAngle) + shakeY) });
}

bool ElephantBubble::CanCollideWith(GameObject* other, int flags)
{
    if (!other)
        return true;
    if (!GameObject::CanCollideWith(other, flags))
        return false;
    return (other->mFlags & FLAG_PAIR_A) != 0;
}

void ElephantBubble::OnCollide(Contact& contact)
{
    GameObject* other = contact.other;
    if (!other)
        return;
    // Heavy objects are pushed less: a mass of 10 gives a divisor of 5, and with force 1 and speed
    // 2 the push is 0.4. Light objects never get more than force x speed.
    const float mass = std::max(1.0f, GetTuningFloat(0, TUNING_KEY, 0.5f) * other->GetMass());
    const float push = mForce * mSpeed / mass;
    other->Push(push * std::cos(mAngle), -push * std::sin(mAngle), true);
}

bool ElephantBubble::IsKilled()
{
    return false;
}

bool ElephantBubble::IsNearPushTarget(GameObject* other)
{
    if (!other || !(other->mFlags & FLAG_PAIR_A))
        return false;
    const Vec2 mine = GetPos();
    const Vec2 theirs = other->GetPos();
    return std::hypot(theirs.x - mine.x, theirs.y - mine.y) < other->GetRadius() + 2.0f * GetRadius();
}

} // namespace AppLib
