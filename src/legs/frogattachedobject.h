#pragma once

#include "src/enemy.h"
#include "src/legs/frogleg.h"

// The copy of a caught enemy that hangs on a frog limb's tongue: it keeps
// the enemy's look (a clone of its anim at its frame, its hidden objects),
// angle, flags, position, scale, flip, electric and nuclear nature,
// explosion and hit points; the limb then makes it a harmless, invulnerable
// limb-type object with twice the hit points. Not registered: only a catch
// makes one. Its owner is the limb while held; the board owns it.
class FrogLeg::AttachedObject : public AppLib::Enemy {
public:
    explicit AttachedObject(AppLib::GameObject* source);

    // Enemy's hit, then the damage look while it lives.
    void TakeHit(AppLib::GameObject* attacker, int damage, float x, float y) override;
    // The owning limb's answer for the pair; false once it has no owner.
    bool Intersects(AppLib::GameObject* other, AppLib::Contact* out) override;
    // Not known: its shape test is the limb's, which reaches past its own
    // outline, so the board's collision pass pairs it with every object.
    bool GetCollisionBounds(AppLib::CollisionBounds* out) override;
    // Never while electric; else FLAG_SHOCKABLE.
    bool IsShockable() override;
    bool IsNuclear() override;

    // The source's nuclear nature.
    bool mNuclear = false;

private:
    void CopyAnim(AppLib::GameObject* source);
};
