#pragma once

#include "src/gameobject.h"

#include <string>

namespace AppLib {

// The mechanical fence at the edge of the walking building's arena,
// registered as "Fence": the fence and a bottom piece (a plain object of
// its own on the board, hidden until the break), with a fence hopper
// standing beside it. The pole's rules hold: only the creature's head
// breaks it, only while the fence's origin is in view, with one hit; it
// breaks in the pole's ring of debris and clears the decorations next to
// it at the start of a level. It never sparks or shocks. The walking
// building holds its fight back while the fence stands. Main thread only.
class Fence : public GameObject {
public:
    // Values of mState.
    enum State { STATE_INTACT = 0, STATE_BREAKING = 1, STATE_BROKEN = 2 };

    // An enemy type for the creature's attacks, clearable and sorted by y,
    // colliding with and striking the creature for no damage; depth 30, 20
    // hit points; makes the bottom piece (depth 34).
    Fence();
    // Deletes a bottom piece that never reached a board.
    ~Fence() override;

    // The end of "break": broken.
    void AnimDone(AnimLib::Anim* anim) override;
    // The fence's and the bottom piece's anims, the object's loading, "idle"
    // looping.
    void Load() override;
    // Shows the intact fence (the first frame of "break", stopped), puts the
    // hidden bottom piece at the "bottomfence" placement and the hopper
    // beside the fence (both joining at the board's next object update).
    void AddedToBoard(BaseGame* board) override;
    // The bottom piece is killed, hidden and let go: it never outlives the
    // fence on a board.
    void RemovedFromBoard(BaseGame* board) override;
    // The first accepted hit breaks the fence.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Nothing: a fence reads no parameters.
    void LoadParms() override;
    // Nothing: a fence cannot be pushed.
    void Push(float dx, float dy, bool add) override;
    // BreakablePropCanBeHitBy: only the head, in view.
    bool CanBeHitBy(GameObject* attacker) override;
    // Clears the decorations near the fence (KillDecorationsNear).
    void BeginGame() override;
    // Both pieces play "break", the debris ring, the collapse sound, and the
    // hopper, when still on the board, runs.
    void Die(GameObject* killer) override;

    int mState = STATE_INTACT;
    // Owned until the fence joins a board; then the board's.
    GameObject* mBottom;
    // Board id of the fence hopper placed beside the fence; 0 for none.
    int mHopperId = 0;

private:
    // The hopper beside the fence, 130 right and 40 down at a 768-pixel
    // screen.
    void PlaceHopper(BaseGame& board);
};

} // namespace AppLib
