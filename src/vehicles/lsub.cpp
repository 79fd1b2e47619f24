/*
 * Runs a jointed enemy whose hidden body drives a chain of segment objects along its own path. The
 * body records a trail of points one unit apart with their headings, and each segment sits
 * Spacing() points further back than the one before it. It moves only along four axis headings,
 * turning toward the player's row or column once it passes the player and halving its target speed
 * with each turn. Setting an owner freezes the chain's shape relative to the body, which then
 * carries the segments rigidly as it rotates. Hits, collisions, freezing, visibility and death are
 * shared across the segments.
 */
#include "src/vehicles/lsub.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/vehicles/lsubsegment.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(LSub);
REGISTER_OBJECT_CLASS(LPlane);

namespace {

// The four headings the L-sub moves along.
constexpr float kRight = 0.0f;
// TurnAroundPlayer compares mAngle with these exact floats, so only headings set from these
// constants can trigger a turn.
constexpr float kUp = 1.5707964f;
constexpr float kLeft = 3.1415927f;
constexpr float kDown = 4.712389f;

} // namespace

LSub::LSub()
{
    SetHitPoints(20);
    mDamage = 1;
    mDifficulty = 35;
    // Off, so the heading changes only through TurnAroundPlayer and WrapAhead.
    mTurnToTarget = false;
}

LSub::~LSub()
{
    mTrail.clear();
    mTrailAngles.clear();
    // Only segments still listed are marked dead; after RemovedFromBoard or Die the list is empty.
    for (LSubSegment* segment : mSegments)
        segment->SetDead(true);
}

void LSub::Load()
{
    SetAnimByName("images/vehicles/lsub.m5k");
    PlayAnim("idle", true);
}

int LSub::Spacing()
{
    // Trail points between neighbouring segments, default 30; since points are one unit apart,
    // that is 30 units.
    return GetTuningInt(0, TUNING_KEY, 30);
}

// ---------------------------------------------------------------------------
// Joining and leaving the board

void LSub::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    // Remembered so that slowdowns from turning can be undone later.
    mCruiseSpeed = GetTargetSpeed();
    // The order matters: the entry position and heading come first, segments take that heading,
    // and the trail length needs the segment count.
    PlaceAtEntry();
    BuildSegments();
    LayStraightTrail();
    // Queued from the tail to the head.
    for (auto segment = mSegments.rbegin(); segment != mSegments.rend(); ++segment)
        board->AddObject(*segment, false);
    SetSpeed(GetTargetSpeed());
    // The body itself is hidden; only the segments show.
    SetVisible(false);
}

void LSub::PlaceAtEntry()
{
    const float s = ScreenScale();
    const float width = static_cast<float>(mBoard->mWidth);
    const float height = static_cast<float>(mBoard->mHeight);
    const bool underwater = (mFlags & FLAG_UNDERWATER) != 0;
    // Tuned, default 150 units outside the view.
    const int outside = GetTuningInt(0, TUNING_KEY, 150);
    float x;
    float y;
    if (RandomBool()) {
        // From the left or the right, high up (or, in the sea, near the
        // bottom).
        y = underwater && !RandomBool() ? RandomFloatRange(630, 690) : RandomFloatRange(70, 130);
        if (RandomBool()) {
            x = static_cast<float>(-outside);
            SetAngle(kRight);
        } else {
            x = width + static_cast<float>(outside);
            SetAngle(kLeft);
        }
    } else {
        // From above near the right side or, in the sea, from below near
        // the left side.
        x = RandomFloatRange(70, 250 * s);
        y = static_cast<float>(-outside) * s;
        if (underwater && RandomBool()) {
            y = height + static_cast<float>(outside) * s;
            SetAngle(kUp);
        } else {
            x = width - x;
            SetAngle(kDown);
        }
    }
    SetPos({ ViewLeft() + x, y });
    // The trail starts recording from the entry point.
    mTrailHead = GetPos();
}

void LSub::BuildSegments()
{
    const int count = GetTuningInt(0, TUNING_KEY, 5);
    float scale = GetTuningFloat(0, TUNING_KEY, 1.0f);
    // Defaults: 5 segments, with the scale falling by 0.1 per index; only middle segments apply
    // it, so segments 1, 2 and 3 get 0.9, 0.8 and 0.7.
    const float step = GetTuningFloat(0, TUNING_KEY, 0.5f) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        auto* segment = new LSubSegment();
        segment->mIndex = i;
        segment->SetAnim(AnimLib::CloneAnim(mAnim));
        if (i == 0) {
            // The head explodes at level 1; every other segment uses level 0.
            segment->PlayAnim("head", true);
            segment->mDeathExplosionLevel = 1;
        } else if (i == count - 1) {
            segment->PlayAnim("tail", true);
            segment->mDeathExplosionLevel = 0;
        } else {
            segment->PlayAnim("segment", true);
            segment->SetScaleUniform(scale);
            segment->mDeathExplosionLevel = 0;
        }
        segment->SetOwner(this);
        segment->SetAngle(mAngle);
        mSegments.push_back(segment);
        scale -= step;
    }
}

void LSub::RemovedFromBoard(BaseGame* board)
{
    for (LSubSegment* segment : mSegments) {
        segment->SetDead(true);
        // The GameObject version detaches the segment without running a segment's own SetOwner.
        segment->GameObject::SetOwner(nullptr);
    }
    // Cleared so the destructor does not mark them again.
    mSegments.clear();
    EnemyVehicle::RemovedFromBoard(board);
}

// ---------------------------------------------------------------------------
// The path

void LSub::LayStraightTrail()
{
    mTrail.clear();
    mTrailAngles.clear();
    const float heading = GetWorldAngle();
    // The y component is negated, so heading kUp gives direction (0, -1).
    const Vec2 direction { std::cos(heading), -std::sin(heading) };
    const int points = static_cast<int>(mSegments.size()) * Spacing();
    const Vec2 at = GetPos();
    // Starts segments × Spacing() units behind, 150 with the defaults, and walks forward, so the
    // last point lies one unit behind the sub.
    Vec2 point { at.x - direction.x * static_cast<float>(points), at.y - direction.y * static_cast<float>(points) };
    for (int i = 0; i < points; ++i) {
        mTrail.push_back(point);
        mTrailAngles.push_back(mAngle);
        point = { point.x + direction.x, point.y + direction.y };
    }
}

void LSub::RecordTrail()
{
    const Vec2 to = GetWorldPos();
    for (;;) {
        const float dx = to.x - mTrailHead.x;
        const float dy = to.y - mTrailHead.y;
        const float distance = std::hypot(dx, dy);
        // Appends unit steps toward the current position until less than one unit remains. A move
        // of 2.5 adds two points and leaves the head 0.5 short, which carries into the next
        // update.
        if (!(distance >= 1.0f))
            break;
        mTrailHead = { mTrailHead.x + dx / distance, mTrailHead.y + dy / distance };
        mTrail.push_back(mTrailHead);
        mTrailAngles.push_back(mAngle);
    }
}

void LSub::TrimTrail()
{
    // Keeps Spacing() × segment count + 1 points, 151 with the defaults, and drops the oldest.
    const size_t most = static_cast<size_t>(Spacing()) * mSegments.size() + 1;
    if (mTrail.size() <= most)
        return;
    const auto extra = static_cast<std::ptrdiff_t>(mTrail.size() - most);
    mTrail.erase(mTrail.begin(), mTrail.begin() + extra);
    mTrailAngles.erase(mTrailAngles.begin(), mTrailAngles.begin() + extra);
}

// ---------------------------------------------------------------------------
// Update

void LSub::Update()
{
    EnemyVehicle::Update();
    // With a locked shape the trail is neither recorded nor trimmed.
    if (mShapeLocked) {
        CarryLockedSegments();
        return;
    }
    RecordTrail();
    TrimTrail();
    TurnAroundPlayer();
    // mOnScreen is the value cached by IsOnScreen; off screen, the cruise speed undoes any
    // slowdown from turning.
    if (!mOnScreen)
        SetTargetSpeed(mCruiseSpeed);
    PlaceSegmentsOnTrail();
}

void LSub::TurnAroundPlayer()
{
    if (!mBoard || !mBoard->mPlayer)
        return;
    const Vec2 player = mBoard->mPlayer->GetPos();
    const Vec2 own = GetPos();
    bool vertical = false;
    bool horizontal = false;
    if (mAngle == kRight)
        vertical = own.x >= player.x;
    else if (mAngle == kLeft)
        vertical = player.x >= own.x;
    else if (mAngle == kUp)
        horizontal = player.y >= own.y;
    else if (mAngle == kDown)
        horizontal = own.y >= player.y;
    // Example: heading right at x 500 with the player at x 480 and a smaller y (200 against 300),
    // the sub turns to kUp.
    if (vertical)
        SetAngle(own.y > player.y ? kUp : kDown);
    else if (horizontal)
        SetAngle(own.x > player.x ? kLeft : kRight);
    else
        return;
    // The target speed halves with every turn.
    SetTargetSpeed(GetTargetSpeed() * GetTuningFloat(0, TUNING_KEY, 0.5f));
}

void LSub::PlaceSegmentsOnTrail()
{
    if (mTrail.empty())
        return;
    int index = static_cast<int>(mTrail.size());
    for (LSubSegment* segment : mSegments) {
        // From the newest point back: with 151 points the segments take indices 121, 91, 61, 31
        // and 1, clamped at 0 for a short trail.
        index = std::max(index - Spacing(), 0);
        segment->SetPos(mTrail[index]);
        segment->SetAngle(mTrailAngles[index]);
    }
}

void LSub::CarryLockedSegments()
{
    if (mSegments.empty() || mTrail.empty())
        return;
    const Vec2 at = GetPos();
    const float turn = mAngle - mLockAngle;
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    int index = static_cast<int>(mTrail.size());
    for (LSubSegment* segment : mSegments) {
        index = std::max(index - Spacing(), 0);
        if (segment->mIndex == 0) {
            // The head segment stays on the body itself.
            segment->SetPos(GetWorldPos());
            segment->SetAngle(mAngle);
            continue;
        }
        const Vec2 offset = mTrail[index];
        // After LockShape the trail holds offsets, which are rotated by the turn made since the
        // lock (y grows downward).
        segment->SetPos({ at.x + offset.x * c + offset.y * s, at.y - offset.x * s + offset.y * c });
        // Equals the stored relative angle plus the current heading.
        segment->SetAngle(mTrailAngles[index] + mLockAngle + turn);
    }
}

void LSub::LockShape()
{
    mShapeLocked = true;
    // Trail points become offsets from the body's current position and headings become relative to
    // it, as CarryLockedSegments expects.
    mLockAngle = mAngle;
    const Vec2 at = GetPos();
    for (Vec2& point : mTrail)
        point = { point.x - at.x, point.y - at.y };
    for (float& angle : mTrailAngles)
        angle -= mAngle;
}

// ---------------------------------------------------------------------------
// One body

void LSub::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    EnemyVehicle::TakeHit(attacker, damage, x, y);
    // Zero damage or a killing hit skips the flash.
    if (damage == 0 || GetHitPoints() <= 0)
        return;
    for (LSubSegment* segment : mSegments)
        segment->mHitFlashTime = GetHitCooldown();
}

void LSub::SetOwner(GameObject* owner)
{
    EnemyVehicle::SetOwner(owner);
    for (LSubSegment* segment : mSegments) {
        // Each segment copies the body's flags and its collide flags, with damage flags too.
        segment->SetFlags(mFlags);
        segment->SetCollideFlags(mCollideFlags, true);
    }
    // The shape is locked only once; later owner changes keep the first lock angle.
    if (!mShapeLocked)
        LockShape();
}

bool LSub::Intersects(GameObject* other, Contact* out)
{
    for (LSubSegment* segment : mSegments) {
        // The first segment that reports a contact wins; the body has no shape of its own.
        if (segment->Intersects(other, out))
            return true;
    }
    return false;
}

bool LSub::GetCollisionBounds(CollisionBounds* /*out*/)
{
    // Always false, since the body has no bounds of its own.
    return false;
}

void LSub::Freeze(float seconds)
{
    EnemyVehicle::Freeze(seconds);
    for (LSubSegment* segment : mSegments)
        segment->Freeze(seconds);
}

bool LSub::IsOnScreen()
{
    // Cached for Update; the whole chain counts as on screen while any segment is.
    mOnScreen = EnemyVehicle::IsOnScreen();
    if (mOnScreen)
        return true;
    return std::any_of(
        mSegments.begin(), mSegments.end(), [](const LSubSegment* segment) { return segment->mOnScreen; });
}

void LSub::Die(GameObject* killer)
{
    EnemyVehicle::Die(killer);
    for (LSubSegment* segment : mSegments) {
        segment->GameObject::SetOwner(nullptr);
        segment->Die(killer);
        // Each segment dies detached, after the tuned kill delay (default 0.01 s).
        segment->SetKillDelay(GetTuningFloat(0, TUNING_KEY, 0.01f));
    }
    // Cleared so RemovedFromBoard and the destructor do not touch the dead segments.
    mSegments.clear();
}

void LSub::WrapAhead()
{
    EnemyVehicle::WrapAhead();
    // The body re-enters at y 70 to 130 heading left, with a fresh straight trail behind it, and
    // its speed reset to cruise.
    SetPos({ GetPos().x, RandomFloatRange(70, 130) });
    SetAngle(kLeft);
    mTrailHead = GetPos();
    LayStraightTrail();
    for (LSubSegment* segment : mSegments)
        segment->SetAngle(mAngle);
    SetTargetSpeed(mCruiseSpeed);
    SetSpeed(GetTargetSpeed());
}

std::string LPlane::GetParmsGroup()
{
    // The plane form reads the parameters of "LSub".
    return "LSub";
}

} // namespace AppLib
