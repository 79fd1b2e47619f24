#pragma once

#include "src/legs/krelleg.h"
#include "src/projectile.h"

namespace AppLib {

class ElephantBubble;

// The elephant limb, registered as "ElephantLeg": it deals no damage and
// touches nothing itself (not collidable). While it hangs free (on a
// board, not grounded, not shocked) it blows a visible bubble out of its
// tip every mShotBubbleInterval seconds (the overshoot carries over, so at
// most one an update) and an unseen one out of its root every 0.1 s; the
// bubbles shove vehicles away from the head. It blows whether attacks are
// on or not.
class ElephantLeg : public Krelleg {
public:
    // No melee damage, not collidable.
    ElephantLeg();
    ~ElephantLeg() override;

    // "images/krel/legs/tentacle_elephant_shoot.m5k"; "Roll scale head"
    // 1.25 unless the parameters say otherwise.
    void Load() override;
    // A shocked limb only counts its shock down; see the class comment.
    void Update() override;
    // The limb's parameters, then "Bubble force".
    void LoadParms() override;

    // Seconds between visible bubbles, and the countdown to the next.
    float mShotBubbleInterval = 0;
    float mShotBubbleTimer = 0;
    // Countdown to the next unseen bubble; the first comes on the first
    // free update.
    float mPushBubbleTimer = 0;
    // Parameter "Bubble force", handed to every bubble.
    float mBubbleForce = 1.0f;

private:
    // A bubble made by name and handed the board at once, at the point,
    // heading along the limb, at a random speed and size, or null.
    ElephantBubble* BlowBubble(Vec2 from);
};

// The elephant's bubble, registered as "ElephantBubble", also the base of
// the narwhal's. It lives 0.4 s, damages nothing and touches only objects
// with FLAG_PAIR_A (every enemy vehicle), which it pushes along its
// heading by mForce x speed / max(1, mass / 2) every update they overlap;
// the contact does not use it up. It travels at twice its speed and
// trembles by up to 2 pixels an update on each axis.
class ElephantBubble : public Projectile {
public:
    ElephantBubble();
    ~ElephantBubble() override;

    // "images/krel/legs/bubbleprojectile.m5k".
    void Load() override;
    // The shot's update, then its own extra step and tremble.
    void Update() override;
    // Only objects with FLAG_PAIR_A (and always without another object).
    bool CanCollideWith(GameObject* other, int flags) override;
    // The push (see the class comment).
    void OnCollide(Contact& contact) override;
    // Never: a bubble leaves by its lifetime only, so that it handles
    // every contact of a step (a killed object stops at its first).
    bool IsKilled() override;

    // Whether the other object has FLAG_PAIR_A and lies within its radius
    // plus twice the bubble's of it. Nothing in the game asks.
    virtual bool IsNearPushTarget(GameObject* other);

    // The push strength.
    float mForce = 1.0f;
};

} // namespace AppLib
