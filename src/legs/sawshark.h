#pragma once

#include "src/legs/krelleg.h"

namespace AppLib {

class SoundInstance;

// The sawshark limb, registered as "Sawshark": a chainsaw snout that runs
// only while the head rolls. A limb whose ring angle keeps turning for
// more than 0.1 s (with attacks allowed) plays "attack" and cuts what it
// touches with "Melee damage" every "Melee rate"; a cut that takes hit
// points halves the victim's speed and shakes it. 0.1 s after the rolling
// stops, or at once when it lands, it winds down to "idle".
//
// All sawsharks share one chainsaw sound, run by the lead (the first limb
// to update while none leads): a start sound, then after 0.7 of it a loop;
// when no limb runs the loop fades and sinks in pitch, then stops. A run
// that begins while fading starts again from the start sound.
class Sawshark : public Krelleg {
public:
    // The sound's states.
    enum SoundState { SOUND_SILENT = 0, SOUND_STARTING = 1, SOUND_RUNNING = 2, SOUND_FADING = 3 };

    // "Melee damage" 10, all contacts handled; one more sawshark.
    Sawshark();
    // One sawshark fewer; a running one stops running, and the last
    // running one silences the shared sound; the last one releases it.
    ~Sawshark() override;

    // "images/krel/legs/tentacle_sawfish.m5k" looping "idle" at its own
    // pace (0.5 to 1.15); stamp frame 0; then the limb's own loading.
    void Load() override;
    // The limb's update, the run state and (for the lead) the sound.
    void Update() override;
    // The cut, while running, when the victim accepts the hit and the
    // damage timer has run out.
    void DoDamage(Contact& contact) override;
    // The limb's grounding; a running limb stops at once.
    void OnGrounded() override;

    // 0 idle, 1 running.
    int mSawState = 0;
    // The world angle of the ring place of the previous update (radians).
    float mPrevWorldAngle = 0;
    // Seconds of rolling, held at 0.1; counts down once rolling stops.
    float mRevTimer = 0;

    // Shared by every sawshark.
    static int sInstanceCount;
    // Runs the shared sound; not owned, null for none.
    static Sawshark* sLead;
    // Sawsharks whose mSawState is 1.
    static int sRunningCount;
    static int sSoundState;
    // Seconds until the loop takes over from the start sound.
    static float sStartTimer;
    // Pitch of the current run and the offset added to it (semitones).
    static float sBasePitch;
    static float sPitchOffset;
    // The loop's volume, 0..1.
    static float sVolume;
    // "SOUND_CHAINSAW_START" and "SOUND_CHAINSAW_LOOP"; null for none.
    static SoundInstance* sStartSound;
    static SoundInstance* sLoopSound;

private:
    void StartRunning();
    void StopRunning();
    // Steps of the shared sound, with limbs running and without.
    static void UpdateSharedSound();
    static void RunSharedSound();
    static void FadeSharedSound();
    static void ApplyLoopVolumeAndPitch();
    static void SilenceSharedSound();
    static void ReleaseSharedSounds();
};

} // namespace AppLib
