#pragma once

#include "appframework/vec2.h"
#include "src/gameobject.h"

namespace AppLib {

// What a sailor in the water is doing.
enum SailorState {
    SAILOR_FLAILING = 0,
    SAILOR_GASPING = 1,
    SAILOR_DROWNING = 2,
};

// A sailor overboard, registered as "Sailor": a plain object, no enemy. For
// 2 to 4 s it flails ("flail", looping) and breathes out bursts of bubbles
// (a first burst of 4 to 14, then 2 to 4 after pauses of 0.5 to 1 s), in
// its last second a burst of 8 while it shakes ever faster; then it gasps
// ("gasp", once), and sinks for 2 to 4 s ("drown", once) without bubbles,
// and is removed.
class Sailor : public GameObject {
public:
    // The move and shake every object takes stay callable beside the
    // sailor's own steps of those names.
    using GameObject::Move;
    using GameObject::Shake;

    // "images/vehicles/sailor.m5k", flailing.
    void Load() override;
    // The object's joining; then flailing for 2 to 4 s from where it was
    // put, its first burst due at once.
    void AddedToBoard(BaseGame* board) override;
    // The object's update; the time of the phase runs down, with the
    // bubbles while it lasts and the next phase when it runs out; then the
    // shake of the last flailing second, or the sinking.
    void Update() override;
    // The end of "gasp" starts the drowning.
    void AnimDone(AnimLib::Anim* anim) override;

    // One "bubble" rising from just above the sailor's middle, queued on
    // the board. Nothing off a board.
    void EmitBubble();

    // Seconds left of the phase (flailing, then drowning).
    float mLifeTime = 0;
    // Seconds of the pause before the next burst.
    float mBurstDelay = 0;
    // Bubbles still to release in this burst, one an update.
    int mBubblesLeft = 0;
    int mState = SAILOR_FLAILING;
    // Where it floats (its world position when added); the point that sinks
    // while it drowns.
    Vec2 mHome;
    // Phase of the last second's shake, radians, and its growth per update.
    float mShakePhase = 0;
    float mShakeSpeed = 0;

private:
    // Steps of Update.
    void ReleaseBubbles();
    void EndPhase();
    void Move(float lifeBefore);
    void Shake(float lifeBefore);
    // "drown" once, for 2 to 4 s.
    void StartDrowning();
};

} // namespace AppLib
