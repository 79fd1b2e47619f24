#pragma once

#include "src/gameobject.h"

namespace AppLib {

// The base of every shot on the playing field, the player's and the
// enemies'. A shot flies as any game object does (speed along its heading)
// and damages through the contact protocol; on top of that it has a
// lifetime, leaves the field on its own (lifetime over, too long off screen,
// reaching the ground line) and, when it dies, tells its impact effect the
// direction it was flying in. Shots cannot be hit.
//
// Launching: the enemy's FireProjectile and the limb's Fire create a shot
// kind by class name and give it its lifetime, masks, owner and motion.
// The base class itself is not registered. Subclasses call Update first in
// their own update and append their virtual operations after SetLifetime.
class Projectile : public GameObject {
public:
    // No damage and no lifetime; collides with and damages buildings too
    // (type bit FLAG_WALL); never paired by FLAG_PAIR_A and never eaten
    // (FLAG_NOT_EDIBLE).
    Projectile();

    // ---------------------------------------------------------------------
    // Overrides of GameObject.

    // The object update, then the leaving rules: the lifetime (when above
    // 0) runs out, or the shot stays off screen longer than 0.5 s (a player
    // shot, FLAG_PLAYER_SHOT) or 3.0 s (any other): dead. On a board out of
    // water, a shot at or below the ground line that cannot hit buildings
    // dies there.
    void Update() override;
    // Any collision ends the shot: it dies against the other object.
    void OnCollide(Contact& contact) override;
    // Ignored: a shot is never hit.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    Projectile* AsProjectile() override;
    // The impact effect along the world heading, then dead. No debris or
    // smoke; the killer is not used.
    void Die(GameObject* killer) override;

    // ---------------------------------------------------------------------
    // Own virtual operations, in their fixed order.

    // The shot's impact effect: direction is the unit vector of the world
    // heading (screen y down), scatter is true from Die. Nothing here.
    virtual void Impact(const float direction[2], bool scatter);
    // Seconds left to live; 0 or less lives until it leaves otherwise.
    virtual void SetLifetime(float seconds);

    // ---------------------------------------------------------------------
    // Members.

    float mLifetime = 0;
};

} // namespace AppLib
