#pragma once

#include "src/enemy.h"

namespace AppLib {

// What the pelican spits out: a player-side ram that looks exactly like
// the enemy it swallowed (anim, frame, scale), flies out of the beak,
// spins as it goes, and batters, pushes and twists the enemies it meets;
// it breaks up when its hit points run out, and goes after a second off
// screen. A swallowed electric object comes back electric: it loops
// "idle", cannot be shocked and shocks what it rams. The pelican makes it
// directly (class name "spatship", no parameters); it never shoots.
class SpatShip : public Enemy {
public:
    // Speed (3 to 10) x 0.6 x screen height / 768; no enemy type bit (other
    // objects do not meet it as an enemy); no loot; not electric; a random
    // spin.
    SpatShip();
    ~SpatShip() override;

    // The object's joining (not an enemy's); mStartPos; an electric ship
    // loops "idle" (or its anim from frame 0).
    void AddedToBoard(BaseGame* board) override;
    // The object's update (not an enemy's: no shots); dead after 1 s off
    // screen; the spin turns.
    void Update() override;
    // The ram: a blow, a push, a twist, an electric shock, and the blow
    // back it takes.
    void OnCollide(Contact& contact) override;
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // The drawn rotation, mSpinAngle.
    float GetAngle() override;
    // Never while electric; else FLAG_SHOCKABLE.
    bool IsShockable() override;

    // Drawn rotation (radians) and its turn per update.
    float mSpinAngle = 0;
    float mSpinRate = 0;
    // Where it joined the board.
    Vec2 mStartPos;

private:
    // Steps of OnCollide; RamHit answers whether the ship hit the other.
    bool RamHit(GameObject& other, const Contact& contact);
    void PushAndTwist(GameObject& other, Vec2 travel, float push);
    void ShockVictim(GameObject& other);
    void TakeBlowBack(GameObject& other, bool hitIt, const Contact& contact);
};

} // namespace AppLib
