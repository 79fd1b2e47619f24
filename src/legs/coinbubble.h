#pragma once

#include "src/enemy.h"

namespace AppLib {

// The coin bubble, registered as "CoinBubble": an enemy-side bubble with a
// coin's worth of loot that only level content or the console brings
// (the goldfish limb names it as its shot class but spits coins instead).
// Launched fast in a random direction, it slows to a drift of 0.25 pixels
// an update and then wanders, picking a new heading every 0.75 to 2 s
// (upward near the ground out of water). It cannot be touched for its
// first 0.5 s, and vanishes without loot after 10/3 s. Popped by a hit (1
// hit point) or by being given a second owner, it bursts into ten small
// bubbles and drops its loot. It is drawn upright whatever its heading and
// reads no parameters.
class CoinBubble : public Enemy {
public:
    enum : int {
        // Slowing down after the launch.
        STATE_SLOWING = 0,
        STATE_WANDERING = 1,
    };

    // 1 hit point, a random heading, a speed of 6.67 to 10 pixels an
    // update easing to 0.25, never flipped, not collidable.
    CoinBubble();
    ~CoinBubble() override;

    // "images/krel/legs/goldfish_bubble" looping "idle".
    void Load() override;
    // None: the enemy's defaults stay.
    void LoadParms() override;
    // The slowing or wandering, the lifetime, the enemy's update, then the
    // arming.
    void Update() override;
    // A sequence played once has ended: the bubble is removed at once.
    void AnimDone(AnimLib::Anim* anim) override;
    // A bubble that already has an owner pops (the new owner the killer)
    // before it takes the new one.
    void SetOwner(GameObject* owner) override;
    // 0: upright.
    float GetAngle() override;
    // The pop: "SOUND_SPLAT1", on a board ten small bubbles about it and
    // its loot; then dead. A dead bubble does not pop again.
    void Die(GameObject* killer) override;

    // Seconds left before it vanishes quietly.
    float mLifeTime = 10.0f / 3.0f;
    // Seconds to the next new heading while wandering.
    float mTurnTimer = 0.2f;
    // The heading it turns toward (radians).
    float mTargetHeading = 0;
    // Seconds before it can be touched.
    float mArmTimer = 0.5f;
    int mState = STATE_SLOWING;

private:
    // Steps of Update.
    void SlowDown();
    void Wander();
    void ChooseHeading();
    // Out of water, within 30 x screen height / 768 of the ground line or
    // below it.
    bool NearGroundOnLand();
    void ReleaseBubbles();
};

} // namespace AppLib
