#pragma once

#include "src/enemy.h"

namespace AppLib {

// The falling pickups of the buddy minigames. They are enemies (type bit
// FLAG_ENEMY) that deal no damage, so the buddy destroys one by touching
// it; destroyed by the board's player while it lives, a pickup pops with
// "sounds/bubble_pop" and a burst of bubbles, and the board drops its loot
// where it was. Any other end (no killer, a dead player, falling through
// nine tenths of the board) drops nothing. Each pickup clears the falling
// mines and zapper sections within 80 x screen scale of itself.
//
// Not registered itself: its kinds are.
class PowerupMine : public Enemy {
public:
    // Heading straight down; a pickup (FLAG_PICKUP) pairing with
    // FLAG_PAIR_B objects.
    PowerupMine();
    ~PowerupMine() override;

    // The enemy's joining, with no damage and one hit point.
    void AddedToBoard(BaseGame* board) override;
    // The enemy update, the fall off the board (a death without a killer)
    // and the clearing of hazards near it.
    void Update() override;
    // The draw angle: the heading stays straight down.
    float GetAngle() override;
    // Speed and target speed: it falls at full speed at once.
    void SetTargetSpeed(float speed) override;
    // The pop for a kill by the live player; otherwise the loot is emptied.
    // No debris or explosion.
    void Die(GameObject* killer) override;
    // None.
    void PlayHitSound() override;

    // 30 bubbles about the pickup, queued on its board; nothing off one.
    virtual void BurstBubbles();

    // Draw rotation, radians.
    float mDrawAngle = 0;

protected:
    // Whether the killer is real and the board's player still lives: the
    // pickup's reward is due.
    bool IsRewarded(GameObject* killer);
    // Bubbles about the pickup, of a uniform scale between the bounds.
    void ReleaseBubbles(int count, float minScale, float maxScale);

private:
    // The falling mines and zapper sections near the pickup leave the
    // board.
    void ClearHazardsNear();
};

// The heart pickup, registered as "HeartPowerupMine": its loot is one full
// heart.
class HeartPowerupMine : public PowerupMine {
public:
    HeartPowerupMine();

    // "images/minigames/heart_powerup.m5k" from its first frame, centred.
    void Load() override;
    // The bubbles, then the pickup's death.
    void Die(GameObject* killer) override;
};

// The energy pickup, registered as "EnergyPowerupMine": no loot; taken by a
// live buddy that is the board's player, it recharges the buddy's attack
// at once.
class EnergyPowerupMine : public PowerupMine {
public:
    EnergyPowerupMine();

    // "images/minigames/energy_powerup.m5k" from its first frame, centred.
    void Load() override;
    // The recharge (only of a player that is a buddy), the bubbles, then
    // the pickup's death.
    void Die(GameObject* killer) override;
};

} // namespace AppLib
