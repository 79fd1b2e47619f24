/*
 * Registers the chainsaw leg. It hurts and jolts what it touches, and it starts the robot boss's
 * shared chainsaw sound when a hit takes hit points. A per-leg timer stops that sound once the
 * timer runs down. The leg plays and stops nothing while the shared sound is null.
 */
#include "src/bosses/robochainsawleg.h"

#include "appframework/mtrandom.h"
#include "appframework/soundinstance.h"
#include "appframework/tuning.h"
#include "src/bosses/robokrelboss.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(RoboChainsawLeg);

RoboChainsawLeg::RoboChainsawLeg()
{
    // Idling and attacking use the same label, so the saw runs continuously.
    mIdleLabel = "fire";
    mAttackLabel = "fire";
}

void RoboChainsawLeg::Load()
{
    SetAnimByName("images/bosses/krelboss/krelboss_saw.m5k");
}

void RoboChainsawLeg::Update()
{
    Krelleg::Update();
    // The timer is only counted down while it is positive, so the stop below fires once, on the
    // step the timer crosses zero.
    if (mSawSoundTimer <= 0)
        return;
    mSawSoundTimer -= StepSeconds();
    if (mSawSoundTimer <= 0 && RoboKrelBoss::sChainsawSound)
        RoboKrelBoss::sChainsawSound->Stop(true);
}

void RoboChainsawLeg::DoDamage(Contact& contact)
{
    GameObject* other = contact.other;
    // Hit points are taken before the limb's hit so the change it made can be detected; with no
    // other object it is 0 and unused.
    const int before = other ? other->GetHitPoints() : 0;
    Krelleg::DoDamage(contact);
    if (!other)
        return;
    SoundInstance* saw = RoboKrelBoss::sChainsawSound;
    // Starting only when silent means a run of hits never restarts the loop. A hit that took
    // nothing starts no sound.
    if (saw && !saw->IsPlaying() && other->GetHitPoints() != before) {
        saw->SetVolume(GetTuningFloat(0, TUNING_KEY, 1.0f));
        saw->Play(true, false);
        mSawSoundTimer = GetTuningFloat(0, TUNING_KEY, 1.0f);
    }
    // A random reach and direction give an offset anywhere in a disc: for example, a reach of 3 at
    // direction π/2 gives a jolt of about (0, 3).
    const float reach = RandomFloat(GetTuningFloat(0, TUNING_KEY, 5.0f) * ScreenScale());
    const float direction = RandomFloat(2.0f * static_cast<float>(M_PI));
    other->SetShakeOffsetXY(reach * std::cos(direction), reach * std::sin(direction), 0.0f);
}

} // namespace AppLib
