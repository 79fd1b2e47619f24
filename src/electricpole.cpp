/*
 * A city street pole that alternates idle and shocking phases and breaks when hit. Update counts
 * mStateTimer down and switches phases through SetState; AnimDone counts the plays of "shock" on
 * the pole's own animation and can end a shocking phase early. SetState starts or stops the
 * looping spark sound and the bottom piece's matching animation. A hit goes from TakeHit to Die,
 * which sets STATE_BREAKING, and the end of "break" in AnimDone gives STATE_BROKEN; in both states
 * the rhythm no longer runs. SetAnimByName must come before AddedToBoard, since it gives the
 * bottom piece its animation and the board places it by that animation.
 */
#include "src/electricpole.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/soundinstance.h"
#include "appframework/tuning.h"
#include "src/breakableprop.h"
#include "src/decoration.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "src/vehicles/jellyshock.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(ElectricPole);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kBottomAnim = "images/city/common/electricpole_bottom.m5k";
constexpr const char* kSparkImage = "images/explosion/explode_particle";

} // namespace

ElectricPole::ElectricPole()
    : mBottom(new GameObject())
{
    // Depth 28 is lower than the bottom piece's 34, so the bottom piece draws in front of the
    // pole.
    SetUpBreakableProp(*this, 28);
    // The phase lengths are tuned values, with 2.5 s idle and 2 s shocking as defaults.
    mIdleDuration = GetTuningFloat(0, TUNING_KEY, 2.5f);
    mShockDuration = GetTuningFloat(0, TUNING_KEY, 2.0f);
    mBottom->SetZOrder(34);
}

ElectricPole::~ElectricPole()
{
    delete mBottom;
    if (mShockSound)
        mShockSound->Release();
}

void ElectricPole::SetAnimByName(std::string name)
{
    GameObject::SetAnimByName(name);
    mBottom->SetAnimByName(kBottomAnim);
    // Without the listener, AnimDone would never run: shock plays would go uncounted and a broken
    // pole would stay in STATE_BREAKING.
    if (mAnim)
        mAnim->mListener = this;
    // This arms the idle timer, so the first shock comes one idle phase after the animation is
    // bound.
    SetState(STATE_IDLE);
}

void ElectricPole::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    if (!mBottom || !board)
        return;
    PlaceBottomPiece(*this, *mBottom, *board, "idle", "bottompole");
    mBottom->PlayAnim("idle", true);
}

void ElectricPole::RemovedFromBoard(BaseGame* board)
{
    // The bottom piece is let go before the base removal runs.
    LetBottomPieceGo(mBottom);
    GameObject::RemovedFromBoard(board);
}

void ElectricPole::LoadParms() { }

void ElectricPole::Push(float /*dx*/, float /*dy*/, bool /*add*/) { }

// ---------------------------------------------------------------------------
// The rhythm

void ElectricPole::SetState(int state)
{
    if (state == STATE_SHOCKING) {
        mStateTimer = mShockDuration;
        PlayAnim("shock", false);
        if (mBottom)
            mBottom->PlayAnim("shock", false);
        mShockPlays = 0;
        if (mOnScreen) {
            // Only one sound instance is ever kept: later phases stop it and replay it rather than
            // making a new one.
            if (!mShockSound) {
                mShockSound = PlaySound("SOUND_ELECTRICPOLE", 0.0f, true, false);
            } else {
                mShockSound->Stop(true);
                mShockSound->Play(true, false);
            }
        }
        EmitSparks(this);
        EmitSparks(mBottom);
    } else if (state == STATE_IDLE) {
        if (mShockSound)
            mShockSound->Stop(false);
        PlayAnim("idle", true);
        if (mBottom)
            mBottom->PlayAnim("idle", true);
        mStateTimer = mIdleDuration;
    }
    // STATE_BREAKING and STATE_BROKEN only set mState; animations, sound and timer stay as they
    // are.
    mState = state;
}

void ElectricPole::Update()
{
    GameObject::Update();
    // A breaking or broken pole keeps its base update but has no rhythm.
    if (mState != STATE_IDLE && mState != STATE_SHOCKING)
        return;
    mStateTimer -= StepSeconds();
    if (mStateTimer > 0)
        return;
    // With mAutoShock cleared, the timer stays at or below zero, so the pole shocks on the first
    // step after the flag is set again.
    if (mState == STATE_SHOCKING)
        SetState(STATE_IDLE);
    else if (mAutoShock)
        SetState(STATE_SHOCKING);
}

void ElectricPole::AnimDone(AnimLib::Anim* anim)
{
    // End events from the bottom piece's animation are ignored, so shock plays are counted once
    // per cycle.
    if (!anim || anim != mAnim)
        return;
    if (mState == STATE_BREAKING) {
        mState = STATE_BROKEN;
    } else if (mState == STATE_SHOCKING) {
        ++mShockPlays;
        // With the default of 3: after plays 1 and 2 "shock" starts again, and after play 3 the
        // pole goes idle, unless the 2 s timer in Update ends the phase first.
        if (mShockPlays < GetTuningInt(0, TUNING_KEY, 3))
            mAnim->PlayLabel(false, "shock");
        else
            SetState(STATE_IDLE);
    }
}

void ElectricPole::EmitSparks(GameObject* part)
{
    const int count = RandomIntRange(GetTuningInt(0, TUNING_KEY, 1), GetTuningInt(0, TUNING_KEY, 4));
    if (!part || !mBoard || !part->GetAnim())
        return;
    Vec2 placement;
    if (!part->GetAnim()->GetObjectPos(&placement, "sparks"))
        return;
    const Vec2 world = part->GetWorldPos();
    const Vec2 origin = part->GetOrigin();
    // Example: world (100, 200), placement (30, 10), origin (20, 40) gives a burst at (110, 170).
    const Vec2 burst = { world.x + placement.x - origin.x, world.y + placement.y - origin.y };
    const ImageRef image = gGameApp->GetImageIfPresent(kSparkImage);
    for (int i = 0; i < count; ++i) {
        auto* spark = new Particle(image);
        spark->mAlpha = GetTuningFloat(0, TUNING_KEY, 1.5f);
        spark->mAlphaRate = -GetTuningFloat(0, TUNING_KEY, 0.005f);
        // (0.5 ± 0.15)π is straight up, give or take about 27 degrees.
        const float direction = (GetTuningFloat(0, TUNING_KEY, 0.5f)
                                    + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.15f),
                                        GetTuningFloat(0, TUNING_KEY, 0.15f)))
            * kPi;
        spark->SetAngle(direction);
        spark->SetPos(burst);
        const float speed = GetTuningFloat(0, TUNING_KEY, 5.0f) * mScale.x;
        // The y component is negated because screen y grows downwards: at π/2 the velocity is (0,
        // -speed).
        spark->mVelocity = { std::cos(direction) * speed, -std::sin(direction) * speed };
        spark->mVelocityFactorRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.001f), GetTuningFloat(0, TUNING_KEY, -0.001f));
        spark->mLifetime = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.25f), GetTuningFloat(0, TUNING_KEY, 0.3f));
        const float size = GetTuningFloat(0, TUNING_KEY, 0.2f);
        spark->SetScaleXY(mScale.x * size, mScale.y * size);
        spark->mScaleRate = GetTuningFloat(0, TUNING_KEY, -0.001f);
        spark->mDelay = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.001f), GetTuningFloat(0, TUNING_KEY, 0.2f));
        spark->SetZOrder(mZOrder);
        mBoard->AddParticle(spark, mZOrder);
    }
}

// ---------------------------------------------------------------------------
// Hits and breaking

bool ElectricPole::CanBeHitBy(GameObject* attacker)
{
    return BreakablePropCanBeHitBy(*this, attacker);
}

void ElectricPole::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (mHitPoints <= 0 || !CanBeHitBy(attacker))
        return;
    // The shock goes to the topmost parent, so a limb that touches the pole stuns the whole
    // creature.
    GameObject* root = attacker;
    while (root->mParent)
        root = root->mParent;
    if (mState == STATE_SHOCKING && root->IsShockable())
        ShockCreature(*root);
    GameObject::TakeHit(attacker, damage, x, y);
    // Any accepted hit breaks the pole, whatever its damage. Zero hit points make the check above
    // reject every later hit.
    mHitPoints = 0;
    Die(attacker);
    if (mShockSound)
        mShockSound->Stop(false);
}

void ElectricPole::ShockCreature(GameObject& root)
{
    // The default of 200 frames at 60 per second is about 3.33 s.
    const float seconds = static_cast<float>(GetTuningInt(0, TUNING_KEY, 200)) / 60.0f;
    ShockUnderJellyShock(root, seconds, this, true);
    PlaySound("SOUND_ZAP1", RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)),
        false, true);
}

void ElectricPole::Die(GameObject* /*killer*/)
{
    PlayAnim("break", false);
    if (mBottom)
        mBottom->PlayAnim("break", false);
    SetCollidable(false);
    EmitDebrisRing(*this);
    PlaySound("SOUND_ELECTRICPOLE_COLLAPSE", 0.0f, false, true);
    mState = STATE_BREAKING;
}

void ElectricPole::BeginGame()
{
    KillDecorationsNear(*this);
}

} // namespace AppLib
