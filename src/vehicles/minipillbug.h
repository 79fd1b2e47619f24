#pragma once

#include "src/vehicles/vehicle.h"

namespace AppLib {

// The pillbug's states: rolling as a ball, opening ("ball out" playing),
// swimming, and closing ("ball in" playing).
enum PillBugState {
    PILLBUG_BALLED = 0,
    PILLBUG_UNROLLING = 1,
    PILLBUG_SWIMMING = 2,
    PILLBUG_CURLING = 3,
};

// A small vehicle that swims toward the player for 2 s, then curls into a
// ball that rolls past the player's flank at eight times its speed for 2 s,
// registered as "MiniPillBug" ("images/vehicles/Mech_minipillbug.m5k").
// Balled it blocks every hit but the head's with the blocked sound and
// ignores Freeze. A shock opens it at once and holds it open; an owner
// (the pillbug boss, whose mouth shot it is) opens it and stops its timer.
class MiniPillBug : public EnemyVehicle {
public:
    // Speed 0.45, 60 hit points, difficulty 55; balled with 2 s to go.
    MiniPillBug();

    // The end of "ball out" starts the swim (unless shocked), the end of
    // "ball in" the roll.
    void AnimDone(AnimLib::Anim* anim) override;
    void Load() override;
    // The vehicle's joining, its acceleration 2.5 times.
    void AddedToBoard(BaseGame* board) override;
    // The vehicle's update, then the shock and the state timer.
    void Update() override;
    // In opaque white, as any object.
    void Draw(IGraphicsDevice* device) override;
    // The enemy's overlay and a yellow mark on the player it steers by.
    void DrawDebug(IGraphicsDevice* device) override;
    // Balled, any attacker but the board's player is blocked.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // An owner opens a closed or closing pillbug.
    void SetOwner(GameObject* owner) override;
    // Four degrees per update toward the player, or a right angle off that
    // line while it rolls; nothing while shocked.
    void UpdateHeading() override;
    // Not while balled.
    void Freeze(float seconds) override;

    int mState = PILLBUG_BALLED;
    // Seconds left in the state (balled or swimming).
    float mStateTimer;
    // 0 straight at the player, 1 a right angle one way (-90 degrees), 2 the
    // other way (+90 degrees).
    int mRollSide = 0;

private:
    // The label from its start, once.
    void PlayOnce(const char* label);
    // Base speed, varied, times the factor.
    void PickTargetSpeed(float factor);
};

// The turtle sub's states: in its shell, coming out ("appear" playing),
// out, going back in ("hide" playing).
enum TurtleState {
    TURTLE_HIDDEN = 0,
    TURTLE_APPEARING = 1,
    TURTLE_OUT = 2,
    TURTLE_HIDING = 3,
};

// A turtle that hides in its shell and comes out by turns, registered as
// "TurtleSub" ("images/vehicles/Mech_SeaTurtle.m5k"). Each switch waits for
// the end of the idle loop in progress. Hidden, it blocks every hit but the
// head's and is smaller to hit; a shock brings it out at once.
class TurtleSub : public EnemyVehicle {
public:
    // Speed 0.45, 60 hit points, difficulty 55; hidden, asking to come out
    // after 0.1 s.
    TurtleSub();

    // The end of each idle loop, of "appear" and of "hide".
    void AnimDone(AnimLib::Anim* anim) override;
    // While the hit flash runs, the shell is drawn with the basic shader.
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    void Load() override;
    // The vehicle's update, how far it is out, the shock and the timer.
    void Update() override;
    // In opaque white, as any object.
    void Draw(IGraphicsDevice* device) override;
    // Hidden, any attacker but the board's player is blocked.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // From 0.45 of the stored radius in the shell to 0.75 out of it.
    float GetRadius() override;

    int mState = TURTLE_HIDDEN;
    // The state asked for at the end of the current idle loop.
    int mNextState = TURTLE_HIDDEN;
    float mStateTimer = 0.1f;
    // How far out of its shell, 0 to 1.
    float mOutFraction = 0;

private:
    void PlayOnce(const std::string& label);
    // How far the label has played, 0 to 1; the end value (1) when the
    // anim lacks the label or it has no frames.
    float LabelProgress(const char* label);
};

} // namespace AppLib
