#pragma once

#include "src/gameobject.h"

#include <vector>

namespace AppLib {

// The splash of a burst egg, registered as "Eggsplosion", and the base of
// other splashes: an object that does not move, collides for a short time
// (mCollisionTime), damages each enemy it touches at most once, throws
// five silent "BabyExplosion" blasts and 5 to 9 debris particles (from its
// anim's "particle%d" sequences) when it joins the board, and dies when
// its anim has played once. Enemies take it for a limb or a player shot
// (type bits 0x6).
//
// Subclasses set their anim and collision time in Load and call LoadKind.
class Eggsplosion : public GameObject {
public:
    // Type bits FLAG_LIMB and FLAG_PLAYER_SHOT; colliding with and
    // damaging enemies.
    Eggsplosion();

    // LoadKind("images/krel/legs/eggsplosion.m5k", 0.1).
    void Load() override;
    // Joins the board, then the five blasts and the debris.
    void AddedToBoard(BaseGame* board) override;
    // On screen always; dead once its anim has stopped (or it has none);
    // otherwise the collision time runs down (not collidable at its end)
    // and the anim plays on. The splash never moves.
    void Update() override;
    // 62.5 x screen scale.
    float GetRadius() override;
    // False for an object already hit, else the object's own test.
    bool CanCollideWith(GameObject* other, int flags) override;
    // CanCollideWith: damage masks and the damage timer play no part.
    bool CanDamage(GameObject* other, int flags) override;
    // The other object is noted as hit; it takes the splash's damage.
    void DoDamage(Contact& contact) override;
    // A live enemy touched is noted as hit.
    void OnCollide(Contact& contact) override;

    // Seconds the splash stays collidable; set by LoadKind.
    float mCollisionTime = 0;
    // The ids of the objects hit or touched: ids, not addresses, so that an
    // object made later in a freed one's storage is not taken for it.
    std::vector<int> mHitObjects;

protected:
    // The anim played once from frame 0 and placed by its "center" marker,
    // the collision time, then the object's own loading (the "particle%d"
    // sequences).
    void LoadKind(const char* animFile, float collisionTime);

private:
    bool HasHit(const GameObject* other) const;
    void NoteHit(const GameObject* other);
    // One silent small blast 20 to (radius - 30 x screen scale) from the
    // centre, a layer below the splash.
    void SpawnBabyExplosion();
    // count debris particles on the layer above the splash, spread round.
    void SpawnDebris(int count);
};

} // namespace AppLib
