#pragma once

#include "src/enemy.h"

namespace AppLib {

// The mime boss's giant baguette as a collision object: an invisible child
// of its MimeBoss that no hit can hurt, whose collision shape is always the
// "baguette_collision" of the boss's current anim frame, so that it deals
// contact damage to the player's side wherever the boss swings it.
class Baguette : public Enemy {
public:
    // An enemy, never eaten, touching and damaging limbs and shots; 100 hit
    // points, contact damage 20, heading 0.
    Baguette();

    // Nothing: it has no anim of its own.
    void Load() override;
    // The object update alone.
    void Update() override;
    // Nothing: the boss's anim shows the baguette.
    void Draw(IGraphicsDevice* device) override;
    // Nothing: the baguette is never hurt.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // "baguette_collision".
    const char* GetCollisionName() override;
    // The parent's anim, none without a parent.
    AnimLib::Anim* GetAnim() override;
    // The shape read from the parent's anim, about its origin.
    bool GetAnimShape(const std::string& name, std::vector<Vec2>* points, Matrix3* transform) override;
    Vec2 GetOrigin() override;
};

} // namespace AppLib
