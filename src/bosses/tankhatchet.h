#pragma once

#include "appframework/vec2.h"
#include "src/projectile.h"

namespace AppLib {

class MissileTarget;

// The cleaver the tank boss throws, registered as "TankHatchet": thrown
// straight up off the screen, it reappears 1.25 to 1.35 board heights above
// its landing point (mTargetPos, on the ground, set by the boss), shows a
// bullseye there and falls straight down, spinning four turns a second all
// the while. Landing, it sticks in for a second and throws up rock debris.
// A limb in its way takes its damage and the hatchet is gone without a
// trace; only the player's head knocks it out of the air.
class TankHatchet : public Projectile {
public:
    enum State {
        STATE_RISING = 0,
        STATE_FALLING = 1,
    };

    // Heading right, an enemy shot touching limbs and buildings.
    TankHatchet();
    // Deletes a bullseye it made but never handed to the board.
    ~TankHatchet() override;

    // "images/bosses/tankboss/tankboss_hatchet.m5k".
    void Load() override;
    // The bullseye made (not shown yet), the object's joining, the anim
    // from frame 0, keeping its throw speed, rising.
    void AddedToBoard(BaseGame* board) override;
    // Its bullseye is marked dead.
    void RemovedFromBoard(BaseGame* board) override;
    // The object update (no shot lifetime), the spin, the turn over the
    // target once high enough, the landing once down.
    void Update() override;
    // A building lands it; a live object takes its damage and it dies.
    void OnCollide(Contact& contact) override;
    // Only the head's hit destroys it.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // 0.2 of the anim's stage width.
    float GetRadius() override;
    // The spin, which it is drawn turned by.
    float GetAngle() override;
    // Dead, without any explosion.
    void Die(GameObject* killer) override;

    // The stuck hatchet, the bullseye gone, the debris; dead.
    void Land();

    int mState = STATE_RISING;
    // The bullseye; once handed to the board, the board's.
    MissileTarget* mTarget = nullptr;
    Vec2 mTargetPos;
    float mSpinAngle;

private:
    void TurnOverTarget();
    // The bullseye marked dead (or deleted, never shown) and forgotten.
    void DropTarget();
    bool mTargetHandedOver = false;
};

} // namespace AppLib
