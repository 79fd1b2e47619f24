#pragma once

#include "src/gameobject.h"

namespace AppLib {

class SoundInstance;

// The spinning blade the hopper boss throws from its arm, registered as
// "Boomerang" ("images/bosses/hopper/hopperboss_boomarang.m5k"). It flies
// straight along its heading at its speed, drawn turning five times a
// second, whirring while it flies; the boss aims it, speeds it up and
// steers it home. Touching anything but a projectile it hurts it (the
// player's limbs and head, as its damage mask says) and explodes; a limb
// flings the explosion along itself. An elephant bubble pushes it back:
// it then belongs to the player and hurts enemies for 100.
//
// Flying -> (pushed) -> exploding ("explode", harmless, still) -> gone at
// the end of "explode"; gone too after 5 s off screen.
class Boomerang : public GameObject {
public:
    // Speed 1, damage 1 (a thrower gives its own).
    Boomerang();
    // Releases the loop sound.
    ~Boomerang() override;

    // The end of "explode" while exploding: dead.
    void AnimDone(AnimLib::Anim* anim) override;
    // The anim and the loop sound.
    void Load() override;
    // Hurts the player's limbs and head only; an enemy shot paired with the
    // vehicles' pushers; the loop plays at half volume.
    void AddedToBoard(BaseGame* board) override;
    // Flies, spins, and goes after 5 s off screen.
    void Update() override;
    // Opaque white in the normal draw mode, then the object.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;
    // Explodes on anything but a projectile; along a limb it was flung.
    void OnCollide(Contact& contact) override;
    // 0.2 of the anim's larger side.
    float GetRadius() override;
    // The spin: the heading only steers.
    float GetAngle() override;
    // Of the projectiles only the elephant's bubbles.
    bool CanCollideWith(GameObject* other, int flags) override;
    // Flies back along the push as the player's weapon.
    void Push(float dx, float dy, bool add) override;
    // Stops, harmless, plays "explode" and stays for it; once only.
    void Die(GameObject* killer) override;

    float mSpinAngle;
    // 1 once Die has run.
    int mExploding = 0;
    // Owned; null without the sound.
    SoundInstance* mLoopSoundInstance = nullptr;
};

} // namespace AppLib
