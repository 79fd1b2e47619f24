// The head's game step and its rolling: on a street it rests on the ground
// line, travels as it rolls, leaves slime and throws asphalt grit; under
// water it only turns and lets bubbles rise.

#include "src/krelhead.h"

#include "appframework/mtrandom.h"
#include "appframework/soundinstance.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/bubble.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/particle.h"
#include "src/slimetrail.h"

#include <cfloat>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = 6.2831855f;
constexpr const char* kGritImage = "images/city/common/asphalt_particle%d";
// FindSegmentCollisions: the objects that collide with the head or it with
// them.
constexpr int kSegmentFlags = 1;

float Distance(Vec2 a, Vec2 b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The last point any head accepted a slime drop at, for the whole run.
Vec2 sLastSlimePoint { -1000.0f, -1000.0f };

} // namespace

// ---------------------------------------------------------------------------
// The game step

void Krelhead::Update()
{
    // The object update and the immunity's countdown.
    PlayerObject::Update();
    // The delay counts down in step seconds, and the hurt voice plays once, on the step where the
    // delay reaches zero or below.
    if (mHurtVoiceDelay > 0) {
        mHurtVoiceDelay -= StepSeconds();
        if (mHurtVoiceDelay <= 0)
            PlayHurtVoice();
    }
    PlaceAndResetLimbs();
    if (mBoard) {
        // Resting on the ground comes before the collision edges are moved, so the edges match
        // this step's height.
        if (OnStreet())
            RestOnGround();
        TransformCollisionEdges();
        if (OnStreet())
            ThrowGrit();
        else if (mBoard->mDoWaterFx)
            EmitBubble();
    }
    // ThrowGrit compares against the position from the previous step, which is why this is renewed
    // only afterwards.
    mLastTickPos = mPos;
    // The helmet follows the head's anim last, after every move of this step.
    PlaceHelmet();
}

bool Krelhead::OnStreet()
{
    // The crush-proof flag is what marks the head as under water. Without a board the head is on
    // neither.
    return mBoard && !(mFlags & FLAG_GROUND_CRUSH_PROOF);
}

void Krelhead::RestOnGround()
{
    // Lowest (0.35 R above the ground line) at heading 0, highest (1.25 R)
    // at heading pi.
    const float ground = static_cast<float>(mBoard->GetGroundY());
    // A heading of pi/2 or 3pi/2 gives a turn of 1, so the head rests 0.8 R above the ground line.
    const float turn = std::fabs(mAngle - kPi) / (kPi / 2.0f);
    SetPosXY(GetWorldPos().x,
        ground - GetTuningFloat(0, TUNING_KEY, 1.25f) * mHeadRadius
            + GetTuningFloat(0, TUNING_KEY, 0.45f) * mHeadRadius * turn);
}

void Krelhead::ThrowGrit()
{
    // Grit flies only on a step that moved right, and then only with a 20 in 100 chance by
    // default.
    if (mPos.x <= mLastTickPos.x || static_cast<int>(RandomInt(100)) >= GetTuningInt(0, TUNING_KEY, 20))
        return;
    // One of the numbered grit images is picked; when the image is missing, nothing is thrown.
    const ImageRef image = gGameApp->GetImageIfPresent(StrFormat(kGritImage, static_cast<int>(RandomInt(2))));
    if (!image.Get())
        return;
    auto* grit = new Particle(image);
    grit->SetScaleUniform(
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.25f), GetTuningFloat(0, TUNING_KEY, 0.5f)));
    grit->mScaleRate *= GetTuningFloat(0, TUNING_KEY, 0.0f);
    grit->mAlphaRate *= GetTuningFloat(0, TUNING_KEY, 1.0f);
    grit->SetAngle(RandomFloat(2.0f * kPi));
    grit->mAngularVelocity
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.01f), GetTuningFloat(0, TUNING_KEY, 0.01f)) * kPi;
    const float spread = GetTuningFloat(0, TUNING_KEY, 0.3f) * GetRadius();
    grit->SetPosXY(mPos.x + RandomFloatRange(-spread, spread), static_cast<float>(mBoard->GetGroundY()));
    // Speeds and gravity are shares of the board's size, so the throw looks alike at any board
    // size.
    const auto width = static_cast<float>(mBoard->mWidth);
    const auto height = static_cast<float>(mBoard->mHeight);
    // Up and to the left, falling back.
    grit->mVelocity = { RandomFloatRange(
                            GetTuningFloat(0, TUNING_KEY, -0.0005f), GetTuningFloat(0, TUNING_KEY, -0.0001f))
            * width,
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.0025f), GetTuningFloat(0, TUNING_KEY, -0.001f))
            * height };
    grit->SetLifetime(
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.0f)));
    grit->mGravity
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.00005f), GetTuningFloat(0, TUNING_KEY, 0.00005f))
        * height;
    // The layer is 33 plus a tuned offset, which makes 32 by default.
    mBoard->AddParticle(grit, 33 + GetTuningInt(0, TUNING_KEY, -1));
}

void Krelhead::EmitBubble()
{
    mBubbleTimer -= StepSeconds();
    // The reference follows the heading step by step: the short interval
    // marks a head that is turning now.
    const bool turning = mAngle != mReferenceAngle;
    mReferenceAngle = mAngle;
    if (mBubbleTimer > 0)
        return;
    // The timer restarts at either the turning or the still interval. The reference angle above is
    // renewed every step, even while the timer is running.
    mBubbleTimer = turning ? mBubbleIntervalTurning : mBubbleIntervalStill;
    GameObject* bubble = MakeCreatureBubble(false);
    if (!bubble)
        return;
    // By default a bubble starts 0.275 to 0.825 head radii from the head's world position, in a
    // random direction.
    const float distance
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.25f), GetTuningFloat(0, TUNING_KEY, 0.75f))
        * GetTuningFloat(0, TUNING_KEY, 1.1f) * mHeadRadius;
    const float direction = RandomFloat(2.0f * kPi);
    const Vec2 world = GetWorldPos();
    bubble->SetPosXY(world.x + distance * std::cos(direction), world.y - distance * std::sin(direction));
    ReleaseCreatureBubble(*mBoard, *bubble);
}

void Krelhead::UpdateShadowPos()
{
    if (!mShadow || !mBoard)
        return;
    const float scale = ScreenScale();
    // The shadow sits on the ground line at the head's x, moved by tuned offsets scaled to the
    // screen, which are zero by default.
    mShadow->SetPosXY(GetWorldPos().x + static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) * scale,
        static_cast<float>(mBoard->GetGroundY())
            + static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) * scale);
}

// ---------------------------------------------------------------------------
// Rolling

void Krelhead::RollLeft()
{
    // Each call moves one step. Only the first call of a roll starts the looping sound, and
    // StopRolling ends it.
    RollStep(-1.0f);
    if (mRolling)
        return;
    mRolling = true;
    if (mRollingSound)
        mRollingSound->Play(true, false);
}

void Krelhead::RollRight()
{
    RollStep(1.0f);
    if (mRolling)
        return;
    mRolling = true;
    if (mRollingSound)
        mRollingSound->Play(true, false);
}

void Krelhead::StopRolling()
{
    mRolling = false;
    if (mRollingSound)
        mRollingSound->Stop(false);
}

void Krelhead::RollStep(float direction)
{
    // A killed head neither turns nor moves.
    if (IsKilled())
        return;
    const float dx = mTravelSpeed * mMoveSpeedFactor * direction;
    // Rolling right lowers the heading. A single wrap brings it back into 0..2pi: 0.1 less a step
    // of 0.3 gives about 6.08.
    float heading = mAngle - mRollSpeed * mMoveSpeedFactor * direction;
    if (heading >= kTwoPi)
        heading -= kTwoPi;
    else if (heading < 0.0f)
        heading += kTwoPi;
    SetAngle(heading);
    // Under water only the heading changes.
    if (OnStreet())
        Travel(dx);
}

void Krelhead::Travel(float dx)
{
    const Vec2 at = mPos;
    // A still step looks for nothing ahead: it only puts the head where it
    // is again.
    if (dx != 0.0f) {
        const float ground = static_cast<float>(mBoard->GetGroundY());
        const Vec2 reach { dx > 0 ? mHeadRadius : -mHeadRadius, 0.0f };
        std::vector<Contact> contacts;
        // The probe runs along the line one radius above the ground, from the head's x to one
        // radius past the step. With x 100, R 50 and dx 4, it ends at 154.
        mBoard->FindSegmentCollisions(this, { at.x, ground - mHeadRadius },
            { at.x + reach.x + dx, ground - mHeadRadius + reach.y }, contacts, kSegmentFlags);
        // The nearest object heavier than the head stops it, R short of it;
        // vehicles (FLAG_PAIR_A) never do.
        const Contact* stop = nullptr;
        float nearest = FLT_MAX;
        for (const Contact& contact : contacts) {
            GameObject* other = contact.other;
            if (!other || !other->CanCollideWith(this, 0) || other->GetMass() <= GetMass()
                || (other->mFlags & FLAG_PAIR_A))
                continue;
            const float distance = Distance(at, { contact.x, contact.y });
            if (distance < nearest) {
                nearest = distance;
                stop = &contact;
            }
        }
        if (stop) {
            // With that probe, a contact at x 152 puts the head at 102. The step ends here and
            // drops no slime.
            SetPosXY(stop->x - reach.x, stop->y - reach.y);
            return;
        }
    }
    // A step of zero only sets the same position again.
    SetPosXY(at.x + dx, at.y);
    if (dx == 0.0f)
        return;
    const float scale = ScreenScale();
    // Slime is offered near the head's x and a little below the ground line, with offsets in
    // screen-scaled units.
    DropSlime(mPos.x
            + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f))
                * scale,
        static_cast<float>(mBoard->GetGroundY())
            + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 2.0f), GetTuningFloat(0, TUNING_KEY, 5.0f))
                * scale);
}

// ---------------------------------------------------------------------------
// Slime

void Krelhead::DropSlime(float x, float y)
{
    if (!mSlimeTrailOn)
        return;
    // A drop closer than 5.5 in x to the last accepted point is refused. That point is shared by
    // all heads and is recorded before the trail is looked up, so even without a trail it still
    // spaces later drops.
    if (std::fabs(x - sLastSlimePoint.x) < GetTuningFloat(0, TUNING_KEY, 5.5f))
        return;
    sLastSlimePoint = { x, y };
    SlimeTrail* trail = LiveSlimeTrail();
    if (!trail)
        return;
    const float scale = ScreenScale();
    // The blob's y is made relative to the trail's own position.
    trail->AddBlob(x
            + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 5.0f))
                * scale,
        (y - trail->GetPos().y)
            + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 5.0f))
                * scale);
}

} // namespace AppLib
