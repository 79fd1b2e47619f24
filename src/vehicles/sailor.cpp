/*
 * Drives a sailor in the water through flailing, gasping and drowning, and marks it dead at the
 * end. Update counts down mLifeTime. While the phase lasts it lets ReleaseBubbles run, and once
 * the phase runs out it calls EndPhase; then it moves the sailor by its state. The bubble bursts
 * share mBubblesLeft and mBurstDelay. The gasp has no timer of its own and ends only through
 * AnimDone, which starts the drowning with a fresh phase time.
 */
#include "src/vehicles/sailor.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bubble.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(Sailor);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr int kBubbleDepth = 30;

// Seconds a phase of flailing or drowning lasts.
float PhaseLength()
{
    return RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 2.0f), GetTuningFloat(0, TUNING_KEY, 4.0f));
}

} // namespace

void Sailor::Load()
{
    SetAnimByName("images/vehicles/sailor.m5k");
    PlayAnim("flail", true);
}

void Sailor::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    mState = SAILOR_FLAILING;
    mLifeTime = PhaseLength();
    mHome = GetWorldPos();
    // The shake's phase step per update starts at π radians per second of step time, half a turn a
    // second; Shake then makes it grow.
    mShakeSpeed = StepSeconds() * kPi * GetTuningFloat(0, TUNING_KEY, 1.0f);
    mBurstDelay = 0;
    // The first burst is due at once: ReleaseBubbles emits whenever this count is above zero,
    // whatever the delay.
    mBubblesLeft = RandomIntRange(GetTuningInt(0, TUNING_KEY, 4), GetTuningInt(0, TUNING_KEY, 15));
}

void Sailor::Update()
{
    GameObject::Update();
    // Kept so Shake can tell the one update on which the phase crosses into its last second.
    const float lifeBefore = mLifeTime;
    mLifeTime -= StepSeconds();
    if (mLifeTime > 0)
        ReleaseBubbles();
    else
        EndPhase();
    Move(lifeBefore);
}

void Sailor::ReleaseBubbles()
{
    // One bubble per update while a burst lasts; emptying the burst draws a pause, 0.5 to 1 s by
    // default. A drowning sailor never emits here.
    if (mState != SAILOR_DROWNING && mBubblesLeft > 0) {
        EmitBubble();
        if (--mBubblesLeft == 0)
            mBurstDelay
                = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    } else if (mBurstDelay > 0) {
        // Once the pause runs out a new burst count is drawn, released one bubble per update as
        // before.
        mBurstDelay -= StepSeconds();
        if (mBurstDelay <= 0)
            mBubblesLeft = RandomIntRange(GetTuningInt(0, TUNING_KEY, 2), GetTuningInt(0, TUNING_KEY, 5));
    }
}

void Sailor::EndPhase()
{
    if (mState == SAILOR_FLAILING) {
        mState = SAILOR_GASPING;
        // Without a gasp to wait for, nothing would ever end it: it drowns
        // at once.
        if (!mAnim || !mAnim->PlayLabel(false, "gasp"))
            StartDrowning();
    } else if (mState == SAILOR_DROWNING) {
        // Running out while drowning removes the sailor; a gasping sailor matches neither branch
        // and waits for AnimDone while mLifeTime keeps falling below zero.
        SetDead(true);
    }
}

void Sailor::AnimDone(AnimLib::Anim* /*anim*/)
{
    // Only the gasp's end counts: the one-shot "drown" finishing leaves the state alone.
    if (mState == SAILOR_GASPING)
        StartDrowning();
}

void Sailor::StartDrowning()
{
    mState = SAILOR_DROWNING;
    // A fresh phase time, so EndPhase ends the drowning 2 to 4 s later by default.
    mLifeTime = PhaseLength();
    PlayAnim("drown", false);
}

void Sailor::Move(float lifeBefore)
{
    switch (mState) {
    case SAILOR_FLAILING:
        Shake(lifeBefore);
        break;
    case SAILOR_GASPING:
        // With the default tuning nothing is added to y, so a gasping sailor keeps its place.
        SetPos({ mPos.x, mPos.y + GetTuningFloat(0, TUNING_KEY, 0.0f) });
        break;
    case SAILOR_DROWNING:
        // The home point sinks by a hundredth of the radius each update and the sailor is set on
        // it: with radius 40 that is 0.4 per update.
        mHome.y += GetTuningFloat(0, TUNING_KEY, 0.01f) * mRadius;
        SetPos(mHome);
        break;
    default:
        break;
    }
}

void Sailor::Shake(float lifeBefore)
{
    const float lastSecond = GetTuningFloat(0, TUNING_KEY, 1.0f);
    if (mLifeTime >= lastSecond)
        return;
    // The last second begins with a burst of its own.
    if (lifeBefore >= lastSecond) {
        mBubblesLeft = GetTuningInt(0, TUNING_KEY, 8);
        mBurstDelay = 0;
    }
    // The step itself grows by 0.001π each update, so the bob quickens; the offset swings up to a
    // tenth of the radius about mHome.
    mShakePhase += mShakeSpeed;
    mShakeSpeed += GetTuningFloat(0, TUNING_KEY, 0.001f) * kPi;
    SetPos({ mHome.x + GetTuningFloat(0, TUNING_KEY, 0.0f),
        mHome.y + GetTuningFloat(0, TUNING_KEY, 0.1f) * std::sin(mShakePhase) * mRadius });
}

void Sailor::EmitBubble()
{
    if (!mBoard)
        return;
    GameObject* bubble = MakeCreatureBubble(false);
    if (!bubble)
        return;
    const Vec2 world = GetWorldPos();
    const float radius = mRadius;
    const float heading = GetWorldAngle();
    // The bubble starts up to a tenth of the radius either way along the heading and 0.3 radius
    // up. With heading 0 and radius 40, it lands from 4 left to 4 right of the centre and 12 above
    // it.
    const float along
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.1f), GetTuningFloat(0, TUNING_KEY, 0.1f)) * radius;
    bubble->SetPos({ world.x + std::cos(heading) * along,
        world.y + GetTuningFloat(0, TUNING_KEY, -0.3f) * radius - std::sin(heading) * along });
    bubble->SetAngle(GetTuningFloat(0, TUNING_KEY, 0.5f) * kPi);
    // With defaults the speed is 5 × (7 to 15) / 30, about 1.17 to 2.5.
    bubble->SetSpeed(GetTuningFloat(0, TUNING_KEY, 5.0f) * RandomFloatRange(7.0f, 15.0f)
        / GetTuningFloat(0, TUNING_KEY, 30.0f));
    bubble->SetScaleUniform(
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.2f), GetTuningFloat(0, TUNING_KEY, 0.5f)));
    bubble->SetZOrder(kBubbleDepth);
    mBoard->AddObject(bubble, false);
}

} // namespace AppLib
