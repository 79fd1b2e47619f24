#pragma once

#include "src/enemy.h"

namespace AppLib {

// An electric zapper section of the buddy minigames, registered as
// "ZapperSection": a crackling bar that drops straight down in rows,
// columns and diagonals (its spawner sets its draw angle). Whatever hits it
// breaks it; a live shockable creature behind the hit (the top of the
// attacker's parent chain, so a buddy's own attachments count for it) is
// shocked for 3.33 s under a jolting "JellyShock" and hears "SOUND_ZAP1".
// A shock breaks the section too. It leaves without a trace once it has
// fallen through nine tenths of the board.
class ZapperSection : public Enemy {
public:
    // One hit point, heading straight down, its death explosion at 0.8 of
    // the volume, pairing with FLAG_PAIR_B objects.
    ZapperSection();
    ~ZapperSection() override;

    // "images/minigames/zappersection.m5k" from its first frame, centred;
    // the shock's resources warmed; then a random frame, so sections
    // crackle out of step.
    void Load() override;
    // The enemy update and the fall off the board.
    void Update() override;
    // The shock of the creature behind the hit (see above), then the
    // section breaks: no hit points, the death, and removal half an update
    // later. Nothing when the attacker cannot hit it; without an attacker
    // it breaks and shocks nothing.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // The draw angle: the heading stays straight down.
    float GetAngle() override;
    // Speed and target speed: it falls at full speed at once.
    void SetTargetSpeed(float speed) override;
    // A hit of 10000 from the source at the section's own position.
    void Shock(float seconds, GameObject* source) override;
    // Keeps the longer shock; the section never stops for it.
    void ShockFor(float seconds) override;

    // Draw rotation, radians: 0 across, pi/2 upright, pi/4 or 3 pi/4
    // diagonal.
    float mDrawAngle = 0;

private:
    // The shock of TakeHit on the creature behind the hit.
    void ShockCreature(GameObject& creature);
};

} // namespace AppLib
