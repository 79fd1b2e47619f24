#pragma once

#include "src/bosses/strikingpart.h"

namespace AppLib {

// The tank boss's slamming arm on "images/bosses/tankboss/Tankboss_arm.m5k".
// The boss slams it down (Slam) and lifts it (Rise) and hands it its
// anim's events and ends. Its "smash" shakes the screen, leaves a crater
// with debris at the anim's "smashpos" and, for the next two updates, hits
// the player's head once if it is under the arm. An ordinary contact never
// hurts the head; after hitting the head the arm stays harmless to it until
// the head has moved clear (the striking part's rule).
class Mallet : public StrikingPart {
public:
    enum State {
        STATE_RAISED = 0,
        STATE_SLAMMING = 1,
        STATE_SMASHED = 2,
        STATE_LIFTING = 3,
    };

    // Enemy, never eaten; collides with and damages limbs and shots.
    Mallet();

    // By the label that ended: "RISE UP" -> "SLAM IDLE"; "RISE FROM SLAM"
    // -> "RAISED IDLE" (raised); "SLAM" -> "DRIVE DRAG" while driving,
    // else "IDLE DRAG"; all looping.
    void AnimDone(AnimLib::Anim* anim) override;
    // "smash"; other events are ignored.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The arm's anim from frame 0, looping; the "sounds/freshmeat" id.
    void Load() override;
    // The object update, then the contact rule or the smash's window.
    void Update() override;
    // Never the head by contact.
    bool CanDamage(GameObject* other, int flags) override;
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;

    // Collidable, "SLAM" once.
    void Slam();
    // "RISE FROM SLAM" once and the arm's sound.
    void Rise();

    int mState = STATE_RAISED;
    // Seconds in which a head under the arm is hit after "smash".
    float mDamageWindow = 0;
    // "sounds/freshmeat", played at the first smash only; -1 once played or
    // when there is none.
    int mSmashSound = -1;

private:
    void Smash(AnimLib::Anim* anim);
};

} // namespace AppLib
