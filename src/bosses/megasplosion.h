#pragma once

#include "src/gameobject.h"

namespace AppLib {

class Boss;

// A boss's death overlay: the anim "images/explosion/mega_explosion_overlay.m5k"
// drawn additively over the board. The boss makes it in its load and
// listens to its anim: the anim's "explode" event runs the boss's death
// blast, which hands the overlay to the board. It leaves the board once its
// anim has stopped.
//
// Until the hand-over it is linked to its boss (by id): when it leaves the
// board or is deleted first, for instance when its anim ended without
// "explode", it clears the boss's pointer to it, so the boss never refers
// to a deleted overlay. Not registered.
class Megasplosion : public GameObject {
public:
    Megasplosion();
    // Unlinks itself from its boss.
    ~Megasplosion() override;

    // The overlay's anim.
    void Load() override;
    // Unlinks itself from its boss, then leaves.
    void RemovedFromBoard(BaseGame* board) override;
    // The object update; once the anim has stopped (at once without one)
    // the overlay is set dead.
    void Update() override;
    // Additive, at the world position without scale or turn; the device's
    // draw mode is normal afterwards.
    void Draw(IGraphicsDevice* device) override;

    // Links the overlay to the boss that holds it; null unlinks it.
    void SetBoss(Boss* boss);

private:
    // The boss forgets the overlay, if it still holds it.
    void UnlinkBoss();

    // The id of the boss that holds the overlay; 0 for none.
    int mBossId = 0;
};

} // namespace AppLib
