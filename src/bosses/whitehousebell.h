#pragma once

#include "appframework/matrix3.h"
#include "src/enemy.h"

namespace AppLib {

class WhiteHouseBellArm;

// The bell the walking building's bell arm swings and throws: a child of
// the arm, which places it on its "bell_placement" and chains it to
// itself. Its anim's "bong" is the ground strike: one hit on the player
// under it (the only way the bell hurts the player; it then leaves the
// player alone until the two have parted), the chain frozen where it lies
// and a burst of street debris. Every hit on the bell also hits the arm.
// Each rise of its damage stage sets off four staggered explosions and
// readies smoke; destroyed, it breaks into its anim's pieces and the chain
// falls apart. Not registered: the bell arm makes it.
class WhiteHouseBell : public Enemy {
public:
    // 3000 hit points (4000 in a hard game), 20 damage, an enemy that
    // cannot be eaten, touching and damaging the player's limbs and shots.
    WhiteHouseBell();

    // "images/bosses/whitehouse/mechforce1_bell.m5k" playing "idle"
    // looped, its particle placements and damage stages, its damage look.
    void Load() override;
    // The object update (no spin, no shots), then the arm places the bell
    // and the chain; a bell that left the player alone takes notice of the
    // player again once the two no longer overlap.
    void Update() override;
    // "bong": the ground strike.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // Back to "idle" looped whenever a label ends, unless the bell is
    // killed.
    void AnimDone(AnimLib::Anim* anim) override;
    // Notes the draw matrix of each child picture: explosions go off where
    // the last one was drawn.
    void PreDrawChild(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    // The origin of the last child picture drawn (the spread is ignored).
    Vec2* GetExplosionPoint(Vec2* out, float spread) override;
    // Never the player while it leaves the player alone; otherwise the
    // enemy's rule.
    bool CanCollideWith(GameObject* other, int flags) override;
    // Ordinary contact never hurts the player; the ground strike's does,
    // once. Everything else the bell touches takes its damage.
    void DoDamage(Contact& contact) override;
    // Ignored once killed, and for the player's own touch (damage 0 or
    // 10000). Otherwise the bell and its arm take the hit; a risen damage
    // stage sets off the bell's explosions, and a killing hit breaks it up.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // 0 at full health, then one per third lost; 3 at 0 hit points.
    int GetDamageLevel() override;

    // The anim's "damage<level>" shown (level capped at 2), the other two
    // hidden.
    void ShowDamageLayer();

    // The arm that made the bell; not owned.
    WhiteHouseBellArm* mBellArm = nullptr;
    // The damage level whose effects have run.
    int mLastDamageLevel = 0;
    Matrix3 mChildMatrix;
    // Set only while the ground strike hits the player.
    bool mForcedDamage = false;
    // The player is ignored until it no longer overlaps the bell.
    bool mPlayerCollisionOff = false;

private:
    void StrikeGround();
    // The arm lets the bell go and its chain falls apart; the pieces of the
    // anim's "explode" ("chunk<i>" at "chunk<i>marker") fly up and out.
    void BreakUp();
};

} // namespace AppLib
