#pragma once

#include "src/gameobject.h"

#include <string>

namespace AppLib {

class SoundInstance;

// A power pole of the city street, registered as "ElectricPole": the pole
// and a bottom piece in front of it (a plain object of its own on the
// board). It sparks in a fixed rhythm: idle for 2.5 s, then shocking until
// 2 s have passed or "shock" has played three times. A touch of the head
// while it shocks stuns the creature for 3.33 s; any hit it accepts (only
// the head's, in view) breaks it in a ring of debris. At the start of a
// level it clears the decorations next to it. Its creator names its
// animation through SetAnimByName, before the pole joins a board. Main
// thread only.
class ElectricPole : public GameObject {
public:
    // Values of mState.
    enum State { STATE_IDLE = 0, STATE_SHOCKING = 1, STATE_BREAKING = 2, STATE_BROKEN = 3 };

    // An enemy type for the creature's attacks, clearable and sorted by y,
    // colliding with and striking the creature for no damage; depth 28, 20
    // hit points; makes the bottom piece (depth 34).
    ElectricPole();
    // Deletes a bottom piece that never reached a board; lets the spark
    // sound go.
    ~ElectricPole() override;

    // The pole's own anim: one more "shock" (three in a phase) or the end
    // of the break.
    void AnimDone(AnimLib::Anim* anim) override;
    // "idle" once, and the bottom piece at the "bottompole" placement
    // (queued until the board's next pass), "idle" looping.
    void AddedToBoard(BaseGame* board) override;
    // The bottom piece is killed, hidden and let go.
    void RemovedFromBoard(BaseGame* board) override;
    // The base update, then the rhythm of the idle and shocking phases.
    void Update() override;
    // An accepted hit shocks a shockable attacker's topmost parent while
    // the pole shocks, then breaks the pole.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Binds the animation, gives the bottom piece its own and starts idle.
    void SetAnimByName(std::string name) override;
    // Nothing: a pole reads no parameters.
    void LoadParms() override;
    // Nothing: a pole cannot be pushed.
    void Push(float dx, float dy, bool add) override;
    // BreakablePropCanBeHitBy: only the head, in view.
    bool CanBeHitBy(GameObject* attacker) override;
    // Clears the decorations near the pole (KillDecorationsNear).
    void BeginGame() override;
    // Both pieces play "break", the debris ring, the collapse sound; the
    // rhythm stops.
    void Die(GameObject* killer) override;

    // Enters the phase: shocking plays "shock" on both pieces, starts the
    // spark sound (only on screen) and sparks; idle stops the sound and
    // loops "idle".
    void SetState(int state);
    // 1 to 3 sparks upwards from the part's "sparks" placement; none
    // without it.
    void EmitSparks(GameObject* part);

    int mState = STATE_IDLE;
    // Seconds left in the idle or shocking phase.
    float mStateTimer = 0;
    float mIdleDuration = 2.5f;
    float mShockDuration = 2.0f;
    // Plays of "shock" completed in this shocking phase.
    int mShockPlays = 0;
    // Idle phases end in shocking ones; cleared, the pole stays idle.
    bool mAutoShock = true;
    // Owned until the pole joins a board; then the board's.
    GameObject* mBottom = nullptr;
    // The looping spark sound, kept once started.
    SoundInstance* mShockSound = nullptr;

private:
    // Shocks the creature's root with the crackling picture and the zap.
    void ShockCreature(GameObject& root);
};

} // namespace AppLib
