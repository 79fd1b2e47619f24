#pragma once

#include "src/vehicles/missile.h"

namespace AppLib {

// The mime boss's missile, registered as "ZapMissile" (its launcher makes
// it as "zapmissile"). It flies as a Missile does, without a bullseye, but
// does not explode on impact: it lands and sits on the ground, looping
// "landing", as an electrified obstacle until the view leaves it behind.
// Whatever strikes it is shocked and jolted by a JellyShock; the player's
// limbs can wear it down (200 hit points), the player's head destroys it
// at once, and so does a shock that has a source.
class ZapMissile : public Missile {
public:
    // Values of mState beyond the missile's.
    enum { STATE_LANDED = 3 };

    // No bullseye, 200 hit points, speed 6 (unscaled); an enemy (not an
    // enemy shot), shockable, also touching and damaging player shots.
    ZapMissile();

    // The end of "landing" loops the anim from its first frame.
    void AnimDone(AnimLib::Anim* anim) override;
    // "images/bosses/mimeboss/zappersection_missile.m5k".
    void Load() override;
    // The missile's flight; a landed one that is off screen goes, dropping
    // nothing.
    void Update() override;
    // Touching a building (type 0x8) before it has finished, it lands at
    // its target height; other contacts only damage as usual.
    void OnCollide(Contact& contact) override;
    // A live shockable attacker is shocked for 200/60 s (the longer shock
    // kept) with a jolting JellyShock; then the enemy's hit; the player's
    // head destroys it at once.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // 0: always drawn upright.
    float GetAngle() override;
    // A hit of 10000 from the source: one with a source destroys it.
    void Shock(float seconds, GameObject* source) override;
    // Never pushed.
    void Push(float dx, float dy, bool add) override;
    // Lands instead of exploding.
    void Explode() override;

    // Impact debris and sound, stopped, landed, "landing" once.
    void Land();
};

} // namespace AppLib
