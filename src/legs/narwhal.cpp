/*
 * A tusk limb that stabs instead of shooting, plus the bubbles it streams along the tusk. A stab
 * starts when the limb has a polygon collision shape, which plays the sound and empties
 * mHitObjects, and it lasts until the shape goes. During a stab, DoDamage hits each enemy once and
 * OnCollide pushes each mini jelly once along the tusk. Every update spawns NarwhalBubble objects
 * that swing across the tusk and swap depth around the enemies, so they seem to circle it.
 */
#include "src/legs/narwhal.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/hitlist.h"
#include "src/objectfactory.h"

#include <cmath>
#include <vector>

namespace AppLib {

REGISTER_OBJECT_CLASS(Narwhal);
REGISTER_OBJECT_CLASS(NarwhalBubble);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = 2.0f * kPi;
constexpr const char* kAnimFile = "images/krel/legs/Narwhal.m5k";
constexpr const char* kIdleLabel = "idle";
constexpr const char* kFireLabel = "fire";
constexpr const char* kBubblesObject = "bubbles";
constexpr const char* kBubbleClass = "narwhalbubble";
constexpr const char* kStabSound = "sounds/narwhal_shoot";
constexpr const char* kMiniJellyGroup = "minijelly";
// The depths of a narwhal bubble behind and in front of the enemies (32).
constexpr int kBehindEnemies = 30;
constexpr int kBeforeEnemies = 34;

bool IsMiniJelly(GameObject* object)
{
    return object && object->GetInfoGroup() == kMiniJellyGroup;
}

Matrix3 TranslationTo(Vec2 position)
{
    Matrix3 matrix;
    matrix.Translate(position.x, position.y);
    return matrix;
}

} // namespace

// ---------------------------------------------------------------------------
// Narwhal

Narwhal::Narwhal()
{
    ClearFlags(FLAG_LIMB);
    AddFlags(FLAG_PLAYER_SHOT | FLAG_ALL_CONTACTS);
    mDamage = 160;
    mDamageInterval = 4.0f / 3.0f;
    mAttackLabel = kFireLabel;
}

Narwhal::~Narwhal() = default;

void Narwhal::Load()
{
    SetAnimByName(kAnimFile);
    PlayAnim(kIdleLabel, true);
    mDisplayValue = GetTuningInt(0, TUNING_KEY, 0);
    Krelleg::Load();
}

void Narwhal::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (mBoard && mAttackEnabled && !IsShocked()) {
        PlayAnim(kFireLabel, true);
        SyncAttackAnimRate();
    } else {
        PlayAnim(kIdleLabel, true);
    }
    // Marks the cycle over even while the shape stays, so the next UpdateStabState starts a fresh
    // stab with the sound and an empty hit list.
    mStabState = STAB_CYCLE_DONE;
}

// Ignored, so the limb's "fire" handling never runs and the narwhal fires no shot.
void Narwhal::AnimEvent(AnimLib::Anim* /*anim*/, std::string /*event*/) { }

void Narwhal::Update()
{
    Krelleg::Update();
    if (mBoard)
        StreamBubbles();
    UpdateStabState();
}

void Narwhal::StreamBubbles()
{
    std::vector<Vec2> points;
    Matrix3 placement;
    // Needs the anim's "bubbles" object with two points; bubbles start on the segment from the
    // first point to the second.
    if (!mAnim || !mAnim->GetObjectPoints(kBubblesObject, &points, &placement) || points.size() < 2)
        return;
    // Where the limb draws them: the anim's origin taken off, through the
    // world transform.
    Matrix3 world;
    GetWorldTransform(&world);
    const Vec2 origin = GetOrigin();
    const Vec2 from = world.TransformPoint({ points[0].x - origin.x, points[0].y - origin.y });
    const Vec2 to = world.TransformPoint({ points[1].x - origin.x, points[1].y - origin.y });
    const Vec2 along = { to.x - from.x, to.y - from.y };

    const float step = GetTuningFloat(0, TUNING_KEY, 0.4f);
    const float end = GetTuningFloat(0, TUNING_KEY, 1.0f);
    // With start 0, step 0.4 and end 1, t takes 0, 0.4 and 0.8: three bubbles per update, each
    // placed at t jittered by up to a tenth of a step.
    for (float t = GetTuningFloat(0, TUNING_KEY, 0.0f); t < end; t += step) {
        GameObject* made = GetObjectFactory().CreateObjectByName(kBubbleClass, true, false);
        auto* bubble = dynamic_cast<NarwhalBubble*>(made);
        // A class that cannot be made as a NarwhalBubble ends the stream for this update.
        if (!bubble) {
            delete made;
            return;
        }
        bubble->AddedToBoard(mBoard);
        const float u = t + step * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.1f), GetTuningFloat(0, TUNING_KEY, 0.1f));
        bubble->SetPos({ from.x + u * along.x, from.y + u * along.y });
        // Bubbles nearer the start move faster: with a factor of 4, t = 0 gives 4.4 and t = 0.8
        // gives 1.2, each easing toward 0.25 x (1 - t) of that.
        const float speed
            = (1.1f - t) * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 4.0f), GetTuningFloat(0, TUNING_KEY, 4.0f));
        bubble->SetSpeed(speed);
        bubble->SetTargetSpeed(GetTuningFloat(0, TUNING_KEY, 0.25f) * (1.0f - t) * speed);
        bubble->SetAngle(GetWorldAngle());
        bubble->SetScaleUniform(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.3f), GetTuningFloat(0, TUNING_KEY, 0.5f)));
        bubble->mForce = 0;
        bubble->SetZOrder(kBeforeEnemies);
        mBoard->AddObject(bubble, true);
        bubble->mAcceleration *= GetTuningFloat(0, TUNING_KEY, 3.0f);
        // Lifetime shrinks along the segment too: (1.5 - t) times a random factor in [0.5, 0.85].
        bubble->SetLifetime(
            (1.5f - t) * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 0.85f)));
    }
}

void Narwhal::UpdateStabState()
{
    // Without a polygon shape there is no stab; the next polygon shape begins one.
    if (GetCollisionType() != COLLISION_POLY) {
        mStabState = STAB_NO_SHAPE;
        return;
    }
    if (mStabState == STAB_UNDER_WAY)
        return;
    mStabState = STAB_UNDER_WAY;
    PlaySound(kStabSound,
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -1.5f), GetTuningFloat(0, TUNING_KEY, 1.5f)), false, true);
    mHitObjects.clear();
}

bool Narwhal::CanCollideWith(GameObject* other, int flags)
{
    if (IsInHitList(mHitObjects, other))
        return false;
    if (IsMiniJelly(other))
        return true;
    return GameObject::CanCollideWith(other, flags);
}

bool Narwhal::CanDamage(GameObject* other, int flags)
{
    return CanDamageOncePerAttack(*this, mHitObjects, other, flags);
}

void Narwhal::HandleContact(Contact& contact)
{
    // A mini jelly is pushed through OnCollide instead of going through the object's contact
    // handling.
    if (IsMiniJelly(contact.other) && CanCollideWith(contact.other, 0)) {
        OnCollide(contact);
        return;
    }
    GameObject::HandleContact(contact);
}

void Narwhal::DoDamage(Contact& contact)
{
    GameObject* other = contact.other;
    switch (mStabState) {
    case STAB_CYCLE_DONE:
        // A contact just after a cycle ends deals nothing and drops the state, leaving the next
        // stab to UpdateStabState.
        mStabState = STAB_NO_SHAPE;
        break;
    case STAB_UNDER_WAY:
        // An object still flashing from an earlier hit is spared; a survivor is listed, so this
        // stab hits it once.
        if (!other || other->mHitFlashTime > 0)
            break;
        GameObject::DoDamage(contact);
        if (!other->IsDead())
            mHitObjects.push_back(other->mId);
        break;
    default:
        break;
    }
}

void Narwhal::OnCollide(Contact& contact)
{
    GameObject* other = contact.other;
    // Only FLAG_PAIR_A objects are pushed, and only those that would collide with the narwhal or
    // are mini jellies. The push follows the tusk's screen direction (cos a, -sin a), and the
    // listing stops a second push this stab.
    if (!other || !(other->mFlags & FLAG_PAIR_A))
        return;
    if (!other->CanCollideWith(this, 0) && !IsMiniJelly(other))
        return;
    const float angle = GetWorldAngle();
    const float push = GetTuningFloat(0, TUNING_KEY, 2.0f);
    other->Push(push * std::cos(angle), -push * std::sin(angle), false);
    mHitObjects.push_back(other->mId);
}

// ---------------------------------------------------------------------------
// NarwhalBubble

NarwhalBubble::NarwhalBubble() = default;

NarwhalBubble::~NarwhalBubble() = default;

void NarwhalBubble::AddedToBoard(BaseGame* board)
{
    // The scale at joining is the base that the pulse in Draw multiplies.
    mBaseScale = mScale.x;
    mPhase = RandomFloat(kTwoPi);
    // 8 to 12 pi radians per second, turned into radians per update by the step length; each
    // update then slows it by the decay factor.
    mPhaseRate = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 8.0f), GetTuningFloat(0, TUNING_KEY, 12.0f))
        * StepSeconds() * kPi;
    ElephantBubble::AddedToBoard(board);
}

void NarwhalBubble::Update()
{
    mPhase += mPhaseRate;
    mPhaseRate *= GetTuningFloat(0, TUNING_KEY, 0.995f);
    if (mPhase >= kTwoPi)
        mPhase -= kTwoPi;
    else if (mPhase < 0)
        mPhase += kTwoPi;
    // In the back half of the turn the bubble goes behind the enemies, in the front half before
    // them, so it seems to circle the tusk.
    SetZOrder(mPhase >= kPi ? kBehindEnemies : kBeforeEnemies);
    const float swing = GetTuningFloat(0, TUNING_KEY, 15.0f) * ScreenScale() * std::cos(mPhase);
    // The offset (sin a, cos a) is at right angles to the heading (cos a, -sin a), so the bubble
    // swings across the tusk, up to 15 x screen scale to each side.
    mShakeOffset = { swing * std::sin(mAngle), swing * std::cos(mAngle) };
    ElephantBubble::Update();
}

void NarwhalBubble::Draw(IGraphicsDevice* device)
{
    // The scale pulses by up to 40 percent. It is largest at phase pi/2, in front of the enemies,
    // and smallest at 3pi/2, behind them, which deepens the circling look.
    SetScaleUniform(mBaseScale * (1.0f + GetTuningFloat(0, TUNING_KEY, 0.4f) * std::sin(mPhase)));
    const Matrix3 placed = TranslationTo(GetWorldPos());
    DrawAt(device, &placed);
}

void NarwhalBubble::OnCollide(Contact& /*contact*/) { }

// Bubbles touch nothing and are never a push target.
bool NarwhalBubble::CanCollideWith(GameObject* /*other*/, int /*flags*/)
{
    return false;
}

bool NarwhalBubble::IsNearPushTarget(GameObject* /*other*/)
{
    return false;
}

} // namespace AppLib
