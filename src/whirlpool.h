#pragma once

#include "src/gameobject.h"

namespace AppLib {

// The bought short cut of the ocean levels, registered as "Whirlpool". The
// board makes it on the sublevel the profile's "whirlpoollevel" names and
// adds it once play starts; it fades in with a bouncing arrow above it and
// a blinking description, and waits for the player's head, which may push
// it left and right. When the head swims into it, it swallows the head in
// a tightening spiral while the board turns white, then sends the game to
// the lab with the profile moved to the target sublevel
// ("whirlpoolwarp") and pays the cash bonus ("whirlpoolcash"). Left alone
// for its lifetime, or pushed to either edge of the board, it fades out
// and removes itself. It deals no damage and cannot be shocked or frozen.
// Main thread only.
class Whirlpool : public GameObject {
public:
    enum State : int {
        STATE_DONE = 0,
        STATE_APPEARING = 1,
        STATE_WAITING = 2,
        STATE_WARPING = 3,
        STATE_CLOSING = 5,
    };

    // An enemy-typed object that collides with the head and the limbs.
    Whirlpool();
    ~Whirlpool() override;

    // The looping whirlpool anim, from its first frame.
    void Load() override;
    // Starts appearing, reads the warp's target and cash from the profile
    // and puts the arrow above itself.
    void AddedToBoard(BaseGame* board) override;
    // Clears the clearable objects of the level's start.
    void BeginGame() override;
    // One step of the current state.
    void Update() override;
    // The head touching the waiting whirlpool starts the warp.
    void OnCollide(Contact& contact) override;
    // The head's contact counts as its touch; nothing is damaged.
    void DoDamage(Contact& contact) override;
    // Faded by mFade, with the description while waiting and shown.
    void Draw(IGraphicsDevice* device) override;
    void Shock(float seconds, GameObject* source) override;
    void Freeze(float seconds) override;
    // Whether the board may push it: while it shows at all.
    bool IsEnabled() override;

    int mState = STATE_DONE;
    // Opacity, 0 to 1.
    float mFade = 0;
    // The zero-based sublevel the warp leads to, and the cash it pays.
    int mWarpLevel = 0;
    int mWarpSublevel = 0;
    int mWarpCash = 0;
    // The spiral: radians per step, the head's distance from the centre and
    // its angle around it.
    float mSpinSpeed = 0;
    float mWarpDistance = 0;
    float mWarpAngle = 0;
    // Seconds left to wait for the head.
    float mLifeTime = 0;
    // The description's blink: shown or not, seconds to the next toggle,
    // and the shrinking interval.
    bool mShowText = true;
    float mBlinkTimer = 0;
    float mBlinkInterval = 0;
    // The bouncing arrow above the whirlpool; a child, so owned through
    // mChildren.
    GameObject* mArrow = nullptr;

private:
    void ReadWarpTarget();
    void MakeArrow();
    void UpdateAppearing();
    void UpdateWaiting();
    void UpdateBlink();
    void UpdateWarping();
    void UpdateClosing();
    // Into the closing state with text and arrow hidden.
    void Close();
    // The end of the warp: the profile moved on, the lab queued, the cash
    // paid.
    void FinishWarp();
    // The board's player on the spiral.
    void PlaceHead();
    void DrawDescription(IGraphicsDevice* device);
};

} // namespace AppLib
