#pragma once

#include "src/legs/elephant.h"
#include "src/legs/krelleg.h"

#include <vector>

namespace AppLib {

// The narwhal limb, registered as "Narwhal": a melee limb whose horn stabs
// once a "fire" cycle ("Attack Rate" seconds). The first frame of a cycle
// that carries a collision shape starts a stab (its sound, a fresh hit
// list); through the stab each enemy the horn touches takes "Melee
// damage" once (while the limb's damage timer allows: enemies met later
// within "Melee rate" are only pushed) and every object with FLAG_PAIR_A
// it touches is shoved outward along the limb. Mini jellies (info group
// "minijelly") are shoved, never hurt. Enemies meet it as they meet a
// player shot (FLAG_PLAYER_SHOT, not FLAG_LIMB). While a frame carries the
// two points of the object "bubbles", three spiralling bubbles stream
// along them every update.
class Narwhal : public Krelleg {
public:
    Narwhal();
    ~Narwhal() override;

    // The next cycle: "fire" while the limb may attack, else "idle".
    void AnimDone(AnimLib::Anim* anim) override;
    // Nothing: the stab follows the frames' collision shapes, not events.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;

    // "images/krel/legs/Narwhal.m5k" looping "idle".
    void Load() override;
    // The limb's update, the bubble stream, then the stab's state.
    void Update() override;
    // A mini jelly that may collide is only pushed.
    void HandleContact(Contact& contact) override;
    // The push (see the class comment).
    void OnCollide(Contact& contact) override;
    // The stab's hit (see the class comment).
    void DoDamage(Contact& contact) override;
    // Never with an object of the current stab's list; always with a mini
    // jelly otherwise.
    bool CanCollideWith(GameObject* other, int flags) override;
    bool CanDamage(GameObject* other, int flags) override;

    // Values of mStabState.
    enum StabState { STAB_CYCLE_DONE = 0, STAB_NO_SHAPE = 1, STAB_UNDER_WAY = 2 };
    int mStabState = STAB_CYCLE_DONE;
    // Ids of the objects the current stab hit or pushed: a deleted object's
    // memory reused by a new one never counts as hit.
    std::vector<int> mHitObjects;

private:
    void StreamBubbles();
    void UpdateStabState();
};

// The narwhal's bubble, registered as "NarwhalBubble": an elephant bubble
// that pushes and touches nothing, swinging across its path as its phase
// turns (mPhaseRate radians an update, slowing by 0.5 % an update) and
// passing behind enemies (depth 30) for half a turn, in front (34) for the
// other half, swelling and shrinking by 40 % as it goes.
class NarwhalBubble : public ElephantBubble {
public:
    NarwhalBubble();
    ~NarwhalBubble() override;

    // The scale it joins with, a random phase and a phase rate of 8 to 12
    // pi a second; then the object's own joining.
    void AddedToBoard(BaseGame* board) override;
    // The phase and its swing, then the elephant bubble's update.
    void Update() override;
    // Scaled by the phase, at its world position.
    void Draw(IGraphicsDevice* device) override;
    void OnCollide(Contact& contact) override;
    bool CanCollideWith(GameObject* other, int flags) override;
    bool IsNearPushTarget(GameObject* other) override;

    float mBaseScale = 1.0f;
    // Radians in [0, 2 pi).
    float mPhase = 0;
    float mPhaseRate = 0;
};

} // namespace AppLib
