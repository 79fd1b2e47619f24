#pragma once

#include "src/gameobject.h"

#include <string>

namespace AppLib {

// The base of everything that fights the player: enemy vehicles, buildings,
// mines, bosses and their parts. On top of a game object it has hit points
// that fall with every accepted hit and end in death, a hit sound and hit
// flash, a fixed damage taken from the player's own body, a timed shot of a
// projectile class its subclass names, a spin that decays, and it is
// crushed when pushed into the ground unless it is ground-crush-proof.
//
// Life: alive (hit points above 0) -> killed (hit points -1, not
// collidable, death effects playing, kill delay running) -> dead (the
// update sets the dead flag) -> removed by the board, which drops its
// loot. A killed enemy ignores every further hit.
//
// It is never created by name itself; its subclasses are registered. They
// append their virtual operations after FireProjectile.
class Enemy : public GameObject {
public:
    // An enemy with no hit points, damage or damage interval, one coin in
    // its loot, the enemy and shockable flags, colliding with and damaging
    // the player's limbs and shots (6), at depth 32.
    Enemy();
    ~Enemy() override;

    // Unless it sorts by y, is large or is an enemy shot, the enemy moves to
    // depth 34; then it joins as any object, facing its heading.
    void AddedToBoard(BaseGame* board) override;
    // The object update, the spin (decaying by a tenth each step), the
    // ground crush and the shot timer.
    void Update() override;
    // Takes the hit unless the enemy is invulnerable, already killed, or
    // cannot be hit by the attacker. The player's own body deals
    // mPlayerContactDamage whatever its damage. At 0 hit points or less the
    // enemy dies, credited to the attacker's topmost live owner.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // A cloaked enemy collides with an object whose collide mask lacks
    // FLAG_CLOAKED only when that object sees cloaked objects.
    bool CanCollideWith(GameObject* other, int flags) override;
    Enemy* AsEnemy() override;
    // Nothing at all for an empty parameters group. Otherwise the enemy's
    // parameters, the base ones, and the derived state: the vertical scale
    // equal to the horizontal one, the target speed varied about the base
    // speed, and the first shot timer.
    void LoadParms() override;
    // The board's player object can always hit it; a cloaked enemy can be
    // hit by an attacker whose damage mask lacks FLAG_CLOAKED only when that
    // attacker sees cloaked objects.
    bool CanBeHitBy(GameObject* attacker) override;
    // The collision radius times 0.9.
    float GetRadius() override;

    // The hit sound.
    virtual void PlayHitSound();
    // Re-arms the shot timer and fires.
    virtual void Shoot();
    // One shot of mShotClassName, placed ahead of the enemy on the board;
    // a projectile lives "Shot life" seconds and carries FLAG_ENEMY_SHOT.
    // Null without a class, a board, or when the class cannot be made.
    virtual GameObject* FireProjectile();

    // Parameters "Attack cooldown" and "Attack cooldown max": the bounds of
    // the delay between shots (the maximum never below the minimum).
    float mAttackCooldownMin = 0;
    float mAttackCooldownMax = 0;
    // Seconds to the next shot; 0 means the enemy does not shoot.
    float mShotTimer = 0;
    // Parameters "Shot speed", "Shot life" (seconds) and "Shot damage".
    float mShotSpeed = 1.0f;
    float mShotLife = 0;
    int mShotDamage = 1;
    // Factory class of its shots; empty for none. Set by subclasses.
    std::string mShotClassName;
    // Damage taken whenever the board's player object itself hits it.
    int mPlayerContactDamage = 10000;

protected:
    // Whether the attacker is the board's player object.
    bool IsBoardPlayer(const GameObject* attacker) const;

private:
    // Steps of Update.
    void UpdateGroundCrush();
    void UpdateShotTimer();
};

} // namespace AppLib
