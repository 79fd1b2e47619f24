#pragma once

#include "src/projectile.h"

namespace AppLib {

// The venom shot of the snake limbs, registered as "Poison", and the base of
// other limbs' venom shots. It flies for its lifetime, trailing venom
// droplets that shrink as the shot ages; when its life runs out it sprays
// droplets forward, and when it hits something it splashes them all round.
// Droplets are "IMAGE_VENOM_BIT" particles on the board's particle layer 32.
//
// Subclasses append their virtual operations after Burst.
class Poison : public Projectile {
public:
    // Speed 6, damage 20, lifetime 0.4 s; hits enemies (type bit
    // FLAG_ENEMY added to both masks).
    Poison();

    // ---------------------------------------------------------------------
    // Overrides of GameObject.

    // "images/krel/legs/venom.m5k", its speed factor 3.0.
    void Load() override;
    // The shot's update; then, once the lifetime has run out, a Burst along
    // the world heading, else a droplet of the trail.
    void Update() override;
    // The collision radius x 0.3: droplets are placed by it too.
    float GetRadius() override;

    // ---------------------------------------------------------------------
    // Overrides of Projectile.

    // Ten droplets from just behind the shot: the first along the
    // direction, with scatter each further one turned by a random amount
    // from the one before (all round), without scatter each within 0.05 pi
    // of the direction.
    void Impact(const float direction[2], bool scatter) override;
    // The lifetime, remembered as the full one the trail's size follows.
    void SetLifetime(float seconds) override;

    // ---------------------------------------------------------------------
    // Own virtual operations, in their fixed order.

    // One droplet, made with probability 0.4, 1.5 radii behind the shot,
    // from full size (mBaseScale) down to a quarter of it as the lifetime
    // runs out.
    virtual void EmitTrail();
    // Five small droplets from just behind the shot, spread as Impact's.
    virtual void Burst(const float direction[2], bool scatter);

    // ---------------------------------------------------------------------
    // Members.

    // The shot's horizontal scale when made: the trail's full size.
    float mBaseScale = 1.0f;
    // The lifetime SetLifetime last gave; 0 when it was never called.
    float mFullLifetime = 0;

private:
    // The droplets of Burst and Impact: count of them, each scaled by the
    // shot's scale times a random factor in [smallest, largest].
    void Spray(const float direction[2], bool scatter, int count, float smallest, float largest);
    // The size factor of a trail droplet now.
    float TrailSize();
};

} // namespace AppLib
