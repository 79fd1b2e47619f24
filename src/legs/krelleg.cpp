/*
 * Base behaviour of a limb attached to the player head: it collides with and damages enemies,
 * never takes hits and is never killed. It fires shots of mShotClassName on its anim's "fire"
 * event, or on its own timer when the anim has at most one frame. Update counts a shock down and
 * skips all else while shocked, eases mCurrentAngle, grows in, releases bubbles under water and
 * runs the auto-fire timer. Every SetPos checks the ground again: limbs with a "ground" label step
 * through its frames and are pushed back, others are squashed in x. The limb listens to its own
 * anim, which drives AnimDone and AnimEvent.
 */
#include "src/legs/krelleg.h"

#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/bubble.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/projectile.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);
constexpr float kDown = 1.5f * kPi;
constexpr const char* kGroundLabel = "ground";
constexpr const char* kFireEvent = "fire";
// The type bits a limb collides with and damages: enemies and 0x10.
constexpr uint32_t kLimbTargets = GameObject::FLAG_ENEMY | GameObject::FLAG_CLEARABLE;
// The bit the board sets on everything it takes while under water.
constexpr uint32_t kUnderwater = GameObject::FLAG_GROUND_CRUSH_PROOF;

// The screen direction of an angle (y grows downward).
Vec2 Direction(float angle)
{
    return { std::cos(angle), -std::sin(angle) };
}

float Dot(Vec2 a, Vec2 b)
{
    return a.x * b.x + a.y * b.y;
}

float Distance(Vec2 a, Vec2 b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

Krelleg::Krelleg()
{
    mAngle = 0;
    mDamageTimer = 0;
    mDamageInterval = 0;
    mDamage = 0;
    // The limb both collides with and damages the same target bits.
    mFlags = FLAG_LIMB | FLAG_NO_FLIP;
    mCollideFlags = kLimbTargets;
    SetDamageFlags(kLimbTargets);
    mFlipY = false;
    mBubbleInterval = GetTuningFloat(0, TUNING_KEY, 0.2f);
    // 0.25 × 0.2 gives 0.05 s, so bubbles come four times as often while the angle changes.
    mTurningBubbleInterval = GetTuningFloat(0, TUNING_KEY, 0.25f) * mBubbleInterval;
    mBubbleTimer = mBubbleInterval;
    // Direction(1.5π) is (0, 1), straight down on screen, so the range is 1.25π to 1.75π, 45
    // degrees either side.
    mMinGroundAngle = kDown - GetTuningFloat(0, TUNING_KEY, 0.25f) * kPi;
    mMaxGroundAngle = kDown + GetTuningFloat(0, TUNING_KEY, 0.25f) * kPi;
    mGroundOffset = GetTuningFloat(0, TUNING_KEY, 0.0f) * ScreenScale();
}

Krelleg::~Krelleg() = default;

// ---------------------------------------------------------------------------
// Loading and joining the board

void Krelleg::Load()
{
    if (mShotClassName.empty())
        return;
    // One shot made and dropped at once loads what the shots need.
    if (GameObject* shot = GetObjectFactory().CreateObjectByName(mShotClassName, false, false)) {
        shot->Load();
        delete shot;
    }
}

void Krelleg::LoadParms()
{
    GameObject::LoadParms();
    ParmStore& parms = *gGameApp->mParmStore;
    const std::string group = GetInfoGroup();
    parms.GetFloatParm(group, "Attack Rate", &mAttackRate);
    parms.GetIntParm(group, "Melee damage", &mDamage);
    parms.GetFloatParm(group, "Melee rate", &mDamageInterval);
    parms.GetIntParm(group, "Price", &mPrice);
    parms.GetFloatParm(group, "Shot speed", &mShotSpeed);
    parms.GetIntParm(group, "Shot damage", &mShotDamage);
    parms.GetFloatParm(group, "Shot life", &mShotLife);
    // The rate depends on "Attack Rate", so this must come after that parm is read.
    SyncAttackAnimRate();
    parms.GetFloatParm(group, "Roll scale factor", &mRollScaleFactor);
    parms.GetFloatParm(group, "Roll scale head", &mRollScaleHead);
}

void Krelleg::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    mHasGroundLabel = mAnim && mAnim->FindLabel(kGroundLabel) >= 0;
    if (mAnim) {
        // The tip's farthest reach over the frames the ground shows.
        const auto measure = [this]() {
            Vec2 tip;
            GetTipPos(&tip, false);
            // mLength keeps the largest tip distance over every frame measured.
            mLength = std::max(mLength, Distance(GetWorldPos(), tip));
        };
        if (mHasGroundLabel) {
            const int first = mAnim->FindLabel(kGroundLabel);
            const int end = first + mAnim->GetFrameCount(kGroundLabel);
            for (int frame = first; frame < end; ++frame) {
                mAnim->SetFrame(frame);
                // Each ground frame is updated before measuring, so the "tip" marker matches that
                // frame.
                mAnim->Update(StepSeconds(), false);
                measure();
            }
        } else {
            mAnim->SetFrame(0);
            mAnim->Update(0.0f, true);
            measure();
        }
    }
    if (GetTuningInt(0, TUNING_KEY, 1) != 0)
        SetFlipY(mSlotIndex % 2 != 0);
    RefreshAnim();
}

// ---------------------------------------------------------------------------
// Update

void Krelleg::Update()
{
    // This counts even while shocked.
    ++mLimbUpdateTicks;
    if (mShockTime > 0) {
        mShockTime -= StepSeconds();
        // While shocked, there is no base update, no bubbles and no auto-fire.
        return;
    }
    GameObject::Update();
    // The angle eases 2% of the remaining gap per step: a gap of 1.0 becomes 0.98.
    mCurrentAngle += GetTuningFloat(0, TUNING_KEY, 0.02f) * (mTargetAngle - mCurrentAngle);
    if (mGrowIn < 1.0f)
        mGrowIn = std::min(1.0f, mGrowIn + StepSeconds());
    UpdateBubbles();
    UpdateAutoFire();
    // Recorded last, so the next UpdateBubbles compares against this step's angle.
    mPrevAngle = mAngle;
}

void Krelleg::UpdateBubbles()
{
    // Only objects carrying the board's under-water bit release bubbles.
    if (!mBoard || !mBoard->mDoWaterFx || !(mFlags & kUnderwater))
        return;
    const bool turning = mPrevAngle != mAngle;
    mBubbleTimer -= StepSeconds();
    if (mBubbleTimer > 0)
        return;
    mBubbleTimer = turning ? mTurningBubbleInterval : mBubbleInterval;
    GameObject* bubble = MakeCreatureBubble(true);
    if (!bubble)
        return;
    // A random point along the limb.
    const Vec2 origin = GetWorldPos();
    Vec2 tip;
    GetTipPos(&tip, false);
    // Example: for a limb 100 px long the bubble appears 50 to 100 px from the origin along the
    // world angle.
    const float along = Distance(origin, tip)
        * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    const Vec2 direction = Direction(GetWorldAngle());
    bubble->SetPos({ origin.x + along * direction.x, origin.y + along * direction.y });
    ReleaseCreatureBubble(*mBoard, *bubble);
}

void Krelleg::UpdateAutoFire()
{
    // Anims with frames carry their own "fire" events.
    const int frames = mAnim ? mAnim->GetFrameCount("") : 0;
    // A non-positive rate turns the timer off; a missing anim counts as 0 frames and uses the
    // timer.
    if (frames > 1 || mAttackRate <= 0)
        return;
    mAutoFireTimer -= StepSeconds();
    if (mAutoFireTimer > 0)
        return;
    // Going through AnimEvent keeps the CanAttack check for timed shots too.
    AnimEvent(mAnim, kFireEvent);
    mAutoFireTimer = mAttackRate
        * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.85f), GetTuningFloat(0, TUNING_KEY, 1.15f));
}

// ---------------------------------------------------------------------------
// Placement and the ground

void Krelleg::SetPos(Vec2 pos)
{
    GameObject::SetPos(pos);
    // Limbs under water skip the ground handling entirely.
    if (!mBoard || (mFlags & kUnderwater))
        return;
    if (mHasGroundLabel && mAnim)
        TouchGround(mBoard);
    else
        SquashAgainstGround(mBoard);
}

void Krelleg::TouchGround(BaseGame* board)
{
    const float worldAngle = GetWorldAngle();
    const Vec2 origin = GetWorldPos();
    const Vec2 reach = Direction(worldAngle);
    // The tip comes from the measured mLength, not from the current frame's marker.
    const Vec2 tip = { origin.x + mLength * reach.x, origin.y + mLength * reach.y };
    float angle = worldAngle;
    // Normalising once only covers angles within one turn of the range: -0.5π becomes 1.5π.
    if (angle < 0)
        angle += kTwoPi;
    else if (angle > kTwoPi)
        angle -= kTwoPi;
    const float ground = static_cast<float>(board->GetGroundY())
        + GetTuningFloat(0, TUNING_KEY, 0.0f) * static_cast<float>(board->mHeight);
    // Widens the ground range symmetrically about straight down so that it
    // holds the angle.
    const auto widenTo = [this](float spread) {
        mMinGroundAngle = kDown - spread;
        mMaxGroundAngle = kDown + spread;
    };

    // On touching down, an angle farther from straight down than half the range's width widens the
    // range, so the frame lookup below stays within 0 to 1.
    if (!mGrounded && tip.y >= ground + GetGroundOffset()) {
        const float spread = std::fabs(angle - kDown);
        if (spread > 0.5f * std::fabs(mMaxGroundAngle - mMinGroundAngle))
            widenTo(spread);
        OnGrounded();
    }
    if (!mGrounded)
        return;
    // Once the tip is above the line again, the limb leaves the ground, goes back to its looping
    // label and runs at full speed.
    if (tip.y < ground + mGroundOffset) {
        mGrounded = false;
        OnLeftGround();
        RefreshAnim();
        mAnim->mSpeed = 1.0f;
        return;
    }

    // The ground pushes the limb: against its direction by the tip's depth,
    // along it by how far the head leans onto it. The depth is the part of
    // the limb below the ground line, the whole of it at most: a limb lying
    // nearly flat with its origin below the line would otherwise be pushed
    // many times its length off the head.
    const float depth = tip.y > origin.y ? std::min(1.0f, (tip.y - ground) / (tip.y - origin.y)) : 0.0f;
    const float headAngle = board->mPlayer ? board->mPlayer->mAngle : 0.0f;
    const Vec2 down = Direction(GetTuningFloat(0, TUNING_KEY, 1.5f) * kPi);
    // With down (0, 1) and the default tunings the two dots are -sin(worldAngle) and
    // -cos(headAngle), so lean is max(0, sin(worldAngle) × cos(headAngle)).
    const float lean = std::max(0.0f,
        Dot(down, Direction(worldAngle + GetTuningFloat(0, TUNING_KEY, 0.0f) * kPi))
            * Dot(down, Direction(headAngle + GetTuningFloat(0, TUNING_KEY, 0.5f) * kPi)));
    // A negative force pushes back along the limb. Example: depth 0.2, factor 1 and no lean give
    // -0.14, which on a length of 100 moves the limb 14 px back.
    const float force = -(GetTuningFloat(0, TUNING_KEY, 0.7f) * depth * mRollScaleFactor
        + GetTuningFloat(0, TUNING_KEY, -0.25f) * lean * lean * mRollScaleHead);
    const float length = std::max(0.0f, Distance(origin, tip) - mGroundOffset);
    const Vec2 own = Direction(mAngle);
    // mPos is written directly because SetPos would run TouchGround again.
    mPos.x += force * length * own.x;
    mPos.y += force * length * own.y;
    MarkTransformDirty();

    // The ground frame follows the angle, the first frame at the upper end.
    if (angle < mMinGroundAngle || angle > mMaxGroundAngle)
        widenTo(std::fabs(angle - kDown));
    mAnim->mSpeed = 0.0f;
    const int first = mAnim->FindLabel(kGroundLabel);
    const int frames = mAnim->GetFrameCount(kGroundLabel);
    // Example: range 1.25π to 1.75π and angle 1.5π give 0.5, so with 9 frames it picks first + 4;
    // the range's top end gives the first frame.
    const float along = (mMaxGroundAngle - angle) / (mMaxGroundAngle - mMinGroundAngle);
    mAnim->SetFrame(first + static_cast<int>(along * static_cast<float>(frames - 1)));
}

void Krelleg::SquashAgainstGround(BaseGame* board)
{
    const Vec2 origin = GetWorldPos();
    const Vec2 reach = Direction(GetWorldAngle());
    const float tipY = origin.y + mLength * reach.y;
    const float ground = static_cast<float>(board->GetGroundY());
    // Squashing happens only with the origin above the ground and the tip below it. Example:
    // origin 400, tip 500 and ground 450 give an x scale of 0.5.
    if (ground >= origin.y && tipY > ground) {
        SetScaleXY((ground - origin.y) / (tipY - origin.y), 1.0f);
        mGrounded = true;
        if (mAnim)
            mAnim->mSpeed = 0.0f;
    } else if (mGrounded) {
        mGrounded = false;
        if (mAnim)
            mAnim->mSpeed = 1.0f;
    }
}

void Krelleg::OnGrounded()
{
    mGrounded = true;
    if (!mAnim)
        return;
    mAnim->PlayLabel(false, kGroundLabel);
    // The label is held on its first frame; TouchGround then picks the frame from the angle.
    mAnim->mSpeed = 0.0f;
}

void Krelleg::OnLeftGround() { }

void Krelleg::ResetScale()
{
    SetScaleUniform(1.0f);
}

void Krelleg::GetTipPos(Vec2* out, bool local)
{
    // While grounded the frame follows the angle, so the tip is taken as mLength along the world
    // angle.
    if (mGrounded) {
        const Vec2 origin = GetWorldPos();
        const Vec2 reach = Direction(GetWorldAngle());
        *out = { origin.x + mLength * reach.x, origin.y + mLength * reach.y };
        return;
    }
    // The marker where it is drawn: the anim draws with its origin taken
    // off, as the collision polygon is measured.
    Vec2 tip;
    Matrix3 marker;
    if (mAnim && mAnim->GetObjectMatrix("tip", &marker)) {
        const Vec2 origin = GetOrigin();
        tip = { marker.m[2] - origin.x, marker.m[5] - origin.y };
    }
    if (!local) {
        Matrix3 world;
        GetWorldTransform(&world);
        tip = world.TransformPoint(tip);
    }
    *out = tip;
}

float Krelleg::GetGroundOffset()
{
    return mGroundOffset;
}

// ---------------------------------------------------------------------------
// The anim's labels and rate

void Krelleg::SetAnim(AnimLib::Anim* anim)
{
    GameObject::SetAnim(anim);
    // As listener, the limb receives AnimDone and AnimEvent from its anim.
    if (mAnim)
        mAnim->mListener = this;
}

std::string Krelleg::LoopingLabel()
{
    // This needs an anim; the attack label is used only while attacking and only if the anim has
    // it.
    return CanAttack() && mAnim->HasLabel(mAttackLabel) ? mAttackLabel : mIdleLabel;
}

void Krelleg::MatchAnimRate()
{
    if (CanAttack())
        SyncAttackAnimRate();
    else
        ResetAnimRate();
}

void Krelleg::RefreshAnim()
{
    if (!mAnim)
        return;
    // No callback may fire while the label changes.
    AnimLib::AnimListener* listener = mAnim->mListener;
    // The listener is restored at the end.
    mAnim->mListener = nullptr;
    const std::string label = LoopingLabel();
    // A missing label starts from frame 0.
    const int first = std::max(0, mAnim->FindLabel(label));
    const int frames = mAnim->GetFrameCount(label);
    mAnim->GotoFrame(first, true);
    // Limbs do not move in step.
    mAnim->SetFrame(RandomFrame(first, first + frames));
    MatchAnimRate();
    // Set by hand because seeking frames plays no label.
    mAnim->mCurLabel = label;
    mAnim->mListener = listener;
}

void Krelleg::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (!mAnim)
        return;
    mAnim->PlayLabel(true, LoopingLabel());
    MatchAnimRate();
    // This runs one more step of the virtual Update at once.
    Update();
}

void Krelleg::SetAttackEnabled(bool enable)
{
    const bool changed = enable != mAttackEnabled;
    mAttackEnabled = enable;
    // The cycle under way plays to its end; AnimDone then picks the label.
    if (changed && mAnim)
        mAnim->SetLoop(false);
}

void Krelleg::SyncAttackAnimRate()
{
    if (!mAnim)
        return;
    int frames = mAnim->GetFrameCount(mAttackLabel);
    if (frames == 0)
        frames = mAnim->GetFrameCount(mIdleLabel);
    if (mAttackRate > 0)
        mAnim->mFrameRate = static_cast<float>(frames) / mAttackRate;
}

void Krelleg::ResetAnimRate()
{
    if (mAnim)
        mAnim->ResetFrameRate();
}

int Krelleg::RandomFrame(int first, int end)
{
    return RandomIntRange(first, end);
}

// ---------------------------------------------------------------------------
// Attacks

bool Krelleg::CanAttack()
{
    return mBoard != nullptr && mAttackEnabled && !IsShocked();
}

void Krelleg::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (CanAttack() && event == kFireEvent)
        Fire();
}

GameObject* Krelleg::Fire()
{
    if (mShotClassName.empty() || !mBoard)
        return nullptr;
    // Load already named an unknown class; one message is enough.
    GameObject* shot = GetObjectFactory().CreateObjectByName(mShotClassName, true, true);
    if (!shot)
        return nullptr;
    // Shots that are not projectiles get no lifetime, speed or damage.
    if (Projectile* projectile = shot->AsProjectile()) {
        projectile->SetLifetime(mShotLife);
        projectile->SetSpeed(mShotSpeed);
        projectile->SetTargetSpeed(mShotSpeed);
        projectile->SetDamage(mShotDamage);
    }
    shot->AddCollideFlags(FLAG_ENEMY, true);
    shot->AddFlags(FLAG_PLAYER_SHOT);
    Vec2 tip;
    GetTipPos(&tip, false);
    shot->SetPos(tip);
    shot->SetAngle(GetWorldAngle());
    // The shot is owned by the limb's live owner, not by the limb.
    shot->SetOwner(GetLiveOwner());
    mBoard->AddPlayerShot(shot, 0);
    return shot;
}

bool Krelleg::Intersects(GameObject* other, Contact* out)
{
    // Enemy shots are ignored unless the limb itself collides with enemy shots.
    if ((other->mCollideFlags & FLAG_ENEMY_SHOT) && !(mCollideFlags & FLAG_ENEMY_SHOT))
        return false;
    return GameObject::Intersects(other, out);
}

bool Krelleg::CanDamage(GameObject* other, int flags)
{
    // A shocked or grounded limb deals no damage.
    if (IsShocked() || mGrounded)
        return false;
    return GameObject::CanDamage(other, flags);
}

bool Krelleg::CanBeHitBy(GameObject* /*attacker*/)
{
    // Limbs are never hit and never die.
    return false;
}

bool Krelleg::IsKilled()
{
    return false;
}

int Krelleg::GetAttackDamage()
{
    if (mDamage != 0)
        return mDamage;
    // Melee damage wins; otherwise shot damage, but only for a limb with a shot class.
    return mShotClassName.empty() ? 0 : mShotDamage;
}

int Krelleg::GetShotsPerAttack()
{
    return 1;
}

int Krelleg::GetDamagePerSecond()
{
    const int damage = GetAttackDamage();
    // Example: damage 10, melee interval 0.5 and attack rate 2 use 2, so ceil(1 × 0.5 × 10) = 5.
    const float rate = std::max(mDamageInterval, mAttackRate);
    if (rate <= 0)
        return 0;
    return static_cast<int>(
        std::ceil(static_cast<float>(GetShotsPerAttack()) * (1.0f / rate) * static_cast<float>(damage)));
}

int Krelleg::GetShotDamage()
{
    return mShotDamage;
}

float Krelleg::GetReach()
{
    return GetRadius() * GetTuningFloat(0, TUNING_KEY, 1.8f);
}

void Krelleg::SetFlipY(bool flip)
{
    mLimbFlipY = flip;
    mFlipY = flip;
    // Both flags are stored, but GetFlipY answers through GetLimbFlipY.
    NoteGeometryChange();
}

bool Krelleg::GetLimbFlipY()
{
    // With the tuning on, a grounded limb is never drawn flipped.
    if (mGrounded && GetTuningInt(0, TUNING_KEY, 1) != 0)
        return false;
    return mLimbFlipY;
}

bool Krelleg::GetFlipY()
{
    return GetLimbFlipY();
}

} // namespace AppLib
