/*
 * Drives a chainsaw-snout limb that runs while its head rolls and cuts what it touches, and one
 * chainsaw sound that all such limbs share. Each update compares the limb's world angle with the
 * previous update's to tell whether it is rolling. A rev timer then starts a run or lets one wind
 * down, and sRunningCount tracks how many limbs are running. The lead limb alone steps the shared
 * sound state machine: silent, starting, running, fading. Every path that leaves state 1 must
 * lower sRunningCount exactly once, or the sound never fades or never starts.
 */
#include "src/legs/sawshark.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/soundinstance.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(Sawshark);

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr const char* kIdleLabel = "idle";
constexpr const char* kRunLabel = "attack";
constexpr const char* kStartSoundName = "SOUND_CHAINSAW_START";
constexpr const char* kLoopSoundName = "SOUND_CHAINSAW_LOOP";

// Seconds of rolling (and of rest after it) that start (and stop) a run.
float RevTime()
{
    return GetTuningFloat(0, TUNING_KEY, 0.1f);
}

} // namespace

// Static state shared by every sawshark; only the lead's update and the destructor change the
// sound part of it.
int Sawshark::sInstanceCount = 0;
Sawshark* Sawshark::sLead = nullptr;
int Sawshark::sRunningCount = 0;
int Sawshark::sSoundState = SOUND_SILENT;
float Sawshark::sStartTimer = 0;
float Sawshark::sBasePitch = 0;
float Sawshark::sPitchOffset = 0;
float Sawshark::sVolume = 1.0f;
SoundInstance* Sawshark::sStartSound = nullptr;
SoundInstance* Sawshark::sLoopSound = nullptr;

Sawshark::Sawshark()
{
    mFlags |= FLAG_ALL_CONTACTS;
    mDamage = GetTuningInt(0, TUNING_KEY, 10);
    ++sInstanceCount;
    // Every new sawshark zeroes the shared start wait. One made while the start sound plays lets
    // the loop take over on the lead's next update.
    sStartTimer = 0;
}

Sawshark::~Sawshark()
{
    // A running limb that goes stops running: left counted, the sound of a
    // later set would never fade, or never start.
    if (mSawState == 1) {
        --sRunningCount;
        if (sRunningCount <= 0) {
            sRunningCount = 0;
            SilenceSharedSound();
        }
    }
    --sInstanceCount;
    // Clearing the lead lets the next sawshark to update take over the sound; the last one gone
    // frees both sound instances.
    if (sLead == this)
        sLead = nullptr;
    if (sInstanceCount == 0)
        ReleaseSharedSounds();
}

void Sawshark::Load()
{
    // The limb listens to its anim as it binds it (Krelleg::SetAnim).
    SetAnimByName("images/krel/legs/tentacle_sawfish.m5k");
    if (mAnim) {
        mAnim->mSpeed = 1.0f
            + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.5f), GetTuningFloat(0, TUNING_KEY, 0.15f));
        mAnim->PlayLabel(true, kIdleLabel);
    }
    mDisplayValue = GetTuningInt(0, TUNING_KEY, 0);
    Krelleg::Load();
}

void Sawshark::Update()
{
    Krelleg::Update();
    // The first limb to update while none leads becomes the lead and keeps the role until it is
    // destroyed.
    if (!sLead)
        sLead = this;
    const float worldAngle = mTargetAngle + (mParent ? mParent->GetWorldAngle() : 0.0f);
    // Rolling means the world angle moved by more than 0.001·π (about 0.0031 rad) since the
    // previous update.
    const bool rolling = std::fabs(mPrevWorldAngle - worldAngle) > GetTuningFloat(0, TUNING_KEY, 0.001f) * kPi;
    if (mGrounded) {
        // Grounded, a run ends without playing the idle label here. OnGrounded does the same, and
        // whichever runs first leaves state 0, so the count drops only once.
        if (mSawState == 1) {
            --sRunningCount;
            mSawState = 0;
        }
    } else if (rolling && mBoard && mAttackEnabled && !IsShocked()) {
        mRevTimer += StepSeconds();
        // The timer is held at RevTime, so the wind-down after rolling stops lasts that long. At
        // 60 updates a second and 0.1 s, a run starts after some six or seven rolling updates.
        if (mRevTimer > RevTime()) {
            mRevTimer = RevTime();
            if (mSawState == 0)
                StartRunning();
        }
    } else if (mSawState == 1) {
        // A rolling pause shorter than the timer keeps the run going; the timer only counts down
        // while running and not rolling.
        mRevTimer -= StepSeconds();
        if (mRevTimer <= 0)
            StopRunning();
    }
    // Only the lead steps the sound, so it advances once per update however many sawsharks exist.
    if (sLead == this)
        UpdateSharedSound();
    // Stored after the comparison so the next update measures this update's turn.
    mPrevWorldAngle = worldAngle;
}

void Sawshark::StartRunning()
{
    mSawState = 1;
    PlayAnim(kRunLabel, true);
    // Each start adds one to the shared count; StopRunning, OnGrounded, the grounded branch of
    // Update and the destructor each take one away.
    ++sRunningCount;
}

void Sawshark::StopRunning()
{
    mSawState = 0;
    PlayAnim(kIdleLabel, true);
    --sRunningCount;
}

void Sawshark::OnGrounded()
{
    Krelleg::OnGrounded();
    if (mSawState == 1) {
        --sRunningCount;
        mSawState = 0;
    }
}

void Sawshark::DoDamage(Contact& contact)
{
    GameObject* other = contact.other;
    // No cut while idle, without a victim that accepts the hit, or before the damage timer has run
    // out.
    if (mSawState != 1 || !other || !other->CanBeHitBy(this) || mDamageTimer > 0)
        return;
    const int before = other->GetHitPoints();
    GameObject::DoDamage(contact);
    // The slow and shake follow only a cut that took hit points; a victim at 30 that stays at 30
    // keeps its speed.
    if (other->GetHitPoints() >= before)
        return;
    // The victim's speed is scaled by the tuned factor; with 0.5, a speed of 8 becomes 4.
    other->SetSpeed(GetTuningFloat(0, TUNING_KEY, 0.5f) * other->GetSpeed());
    other->Shake(static_cast<float>(GetTuningInt(0, TUNING_KEY, 3)), static_cast<float>(GetTuningInt(0, TUNING_KEY, 5)),
        GetTuningFloat(0, TUNING_KEY, 0.01f), GetTuningFloat(0, TUNING_KEY, 0.1f));
}

// ---------------------------------------------------------------------------
// The shared chainsaw sound

void Sawshark::UpdateSharedSound()
{
    if (sRunningCount > 0)
        RunSharedSound();
    else
        FadeSharedSound();
}

void Sawshark::RunSharedSound()
{
    switch (sSoundState) {
    case SOUND_SILENT:
        // Each run picks its base pitch anew, between -1.5 and 1.5 semitones with the values given
        // here.
        sBasePitch = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -1.5f), GetTuningFloat(0, TUNING_KEY, 1.5f));
        // The start instance is kept and replayed on later runs; it is created only the first
        // time.
        if (sStartSound)
            sStartSound->Play(false, false);
        else
            sStartSound = gGameApp->PlaySoundFile(kStartSoundName, 0.0f, sBasePitch, 1.0f, false, false, false);
        // A loop left over from an earlier run is stopped so it doesn't overlap the start sound.
        if (sLoopSound)
            sLoopSound->Stop(false);
        sPitchOffset = 0;
        sVolume = 1.0f;
        // Without a sound device there is no start sound to wait for.
        sStartTimer = sStartSound ? GetTuningFloat(0, TUNING_KEY, 0.7f) * sStartSound->GetDuration() : 0.0f;
        sSoundState = SOUND_STARTING;
        break;
    case SOUND_STARTING:
        sStartTimer -= StepSeconds();
        if (sStartTimer > 0)
            break;
        // The loop instance is made afresh for each run, at the current pitch and volume; the old
        // one is released first.
        if (sLoopSound)
            sLoopSound->Release();
        sLoopSound = gGameApp->PlaySoundFile(
            kLoopSoundName, 0.0f, sPitchOffset + sBasePitch, sVolume, true, false, false);
        sSoundState = SOUND_RUNNING;
        break;
    case SOUND_RUNNING:
        if (sVolume < 1.0f) {
            // Raises the volume back toward 1 and the pitch offset toward 0 by the tuned steps per
            // update.
            sVolume = std::min(1.0f, sVolume + GetTuningFloat(0, TUNING_KEY, 0.1f));
            sPitchOffset = std::min(0.0f, sPitchOffset + GetTuningFloat(0, TUNING_KEY, 0.05f));
            ApplyLoopVolumeAndPitch();
        }
        break;
    case SOUND_FADING:
        // Starts afresh on the next update.
        sSoundState = SOUND_SILENT;
        break;
    default:
        break;
    }
}

void Sawshark::FadeSharedSound()
{
    switch (sSoundState) {
    case SOUND_STARTING:
        if (sStartSound)
            sStartSound->Stop(false);
        // A run cut short during its start sound stops that sound and goes straight to fading.
        sSoundState = SOUND_FADING;
        break;
    case SOUND_RUNNING:
        sSoundState = SOUND_FADING;
        break;
    case SOUND_FADING:
        // With 0.05 steps, volume falls from 1 to 0 in 20 updates, and the pitch offset sinks by
        // 0.05 each update but never below -2.
        if (sVolume > 0) {
            sVolume = std::max(0.0f, sVolume - GetTuningFloat(0, TUNING_KEY, 0.05f));
            sPitchOffset = std::max(GetTuningFloat(0, TUNING_KEY, -2.0f),
                sPitchOffset - GetTuningFloat(0, TUNING_KEY, 0.05f));
            ApplyLoopVolumeAndPitch();
        }
        // At zero volume the loop is stopped and the next run begins again from the start sound.
        if (sVolume <= 0) {
            sSoundState = SOUND_SILENT;
            if (sLoopSound)
                sLoopSound->Stop(false);
        }
        break;
    default:
        break;
    }
}

void Sawshark::ApplyLoopVolumeAndPitch()
{
    if (!sLoopSound)
        return;
    sLoopSound->SetVolume(sVolume);
    sLoopSound->AdjustPitch(sPitchOffset + sBasePitch);
}

void Sawshark::SilenceSharedSound()
{
    if (sStartSound)
        sStartSound->Stop(false);
    if (sLoopSound)
        sLoopSound->Stop(false);
    // No fade; both sounds stop at once and the next run starts from the start sound.
    sSoundState = SOUND_SILENT;
}

void Sawshark::ReleaseSharedSounds()
{
    // Looping over the pointers' addresses lets the loop null the static members themselves.
    for (SoundInstance** sound : { &sStartSound, &sLoopSound }) {
        if (*sound) {
            (*sound)->Stop(false);
            (*sound)->Release();
        }
        *sound = nullptr;
    }
    sSoundState = SOUND_SILENT;
    // With no sawsharks left, no limb can be running.
    sRunningCount = 0;
}

} // namespace AppLib
