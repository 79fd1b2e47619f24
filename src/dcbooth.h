#pragma once

#include "src/gameobject.h"
#include "src/games/dccutscenelistener.h"

#include <cstdint>

namespace AppLib {

class DCCutscene;

// The checkpoint booth of the first city level, registered as "DCBooth": it
// stands on the street, waits for the player's head, then takes the screen
// over with the level's cutscene (shown as a child widget of the board,
// which stands still meanwhile), and when the cutscene ends it is smashed
// and lets a guard run away. A booth whose cutscene the player has seen
// starts smashed and never triggers. Main thread only.
class DCBooth : public GameObject, public DCCutsceneListener {
public:
    // Values of mState.
    enum : int32_t {
        STATE_WAITING = 0,
        STATE_CUTSCENE = 1,
        STATE_SMASHED = 2,
    };

    DCBooth();
    // Deletes the cutscene, taking it out of the widgets first.
    ~DCBooth() override;

    // The checkpoint's anim; the cutscene, made once, not started, with the
    // booth as its listener.
    void Load() override;
    // The object's joining; a cutscene seen before leaves the booth smashed
    // at once.
    void AddedToBoard(BaseGame* board) override;
    // The shown cutscene leaves the board's widgets; then the object's
    // removal.
    void RemovedFromBoard(BaseGame* board) override;
    // The object's update, then the state's step (see dcbooth.cpp).
    void Update() override;
    // Clears the first one and a half screens of clearable props.
    void BeginGame() override;
    // Smashed, a guard running off, the cutscene gone, music, focus and
    // input back to the board.
    void DCCutsceneDone() override;

    // The cutscene to play, also its key among the seen cutscenes.
    const char* mCutsceneName = "images/cutscenes/DC_cutscene.swf";
    // Owned; null until Load.
    DCCutscene* mCutscene = nullptr;
    int32_t mState = STATE_WAITING;

private:
    void WaitForHead();
    void StartCutscene();
    void Smash();
    void ReleaseGuard();
    void HandBackToBoard();
};

} // namespace AppLib
