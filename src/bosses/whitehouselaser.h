#pragma once

#include "src/gameobject.h"

namespace AppLib {

// The laser beam of the walking building's detached head: a child of the
// head (its owner too), placed every step on the head's "beam_placement".
// The head charges it when it passes over the player; from then until the
// end of the firing it is shown and collidable and burns the player's head
// and limbs (type bit FLAG_LIMB) by 20 a hit. The anim's "fire" event marks
// the firing, and the end of "charge" once firing puts the beam away. It is
// drawn additively and cannot be hit, frozen or shaken. Not registered.
class WhiteHouseLaser : public GameObject {
public:
    // Values of mBeamState.
    enum BeamState {
        BEAM_IDLE = 0,
        BEAM_CHARGING = 1,
        BEAM_FIRING = 2,
    };

    // Enemy, never eaten; collides with and damages the player's creature
    // (FLAG_LIMB) by 20; counted as "whitehouse" in the damage statistics.
    WhiteHouseLaser();

    // The end of the anim while firing: idle, hidden, not collidable.
    void AnimDone(AnimLib::Anim* anim) override;
    // "fire": the beam fires.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // "images/bosses/whitehouse/mechforce1_beam.m5k", hidden and not
    // collidable (without the object's own load).
    void Load() override;
    // A beam still out when its head has no hit points goes idle ("idle"
    // looped). The object update runs only while the beam is shown and
    // its head is on screen: otherwise the beam stands still in time.
    void Update() override;
    // Always additive.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    void Freeze(float seconds) override;
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;

    // Shown and collidable, "charge" played once: the beam charges.
    void Charge();
    // The anim and the sounds it started stopped; hidden, not collidable,
    // idle. From any state.
    void StopBeam();

    int mBeamState = BEAM_IDLE;
};

} // namespace AppLib
