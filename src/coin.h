#pragma once

#include "appframework/vec2.h"
#include "src/particle.h"

#include <vector>

namespace AppLib {

class BaseGame;

// The kind of a pickup. It fixes the pickup's animation, its value and the
// counter of the heads-up display it flies to. COIN_DNA and above make no
// pickup: the award ball is built as that kind.
enum CoinKind : int {
    COIN_SILVER = 0,
    COIN_GOLD = 1,
    COIN_DIAMOND = 2,
    // Worth 20 hit points.
    COIN_FULL_HEART = 3,
    // Worth 10 hit points.
    COIN_HALF_HEART = 4,
    COIN_SILVER_SHELL = 5,
    COIN_GOLD_SHELL = 6,
    COIN_BLUE_SHELL = 7,
    COIN_EXTRA_LIFE = 8,
    COIN_DNA = 9,
};

// A pickup that destroyed enemies drop: a coin, a diamond, a heart, a
// shell or an extra life. The board books its value when it spawns it
// (BaseGame::SpawnCoin); the coin is the visible journey that follows: it
// pops up, falls back to its landing line, rests half a second, then flies
// with growing speed to mTarget on the heads-up display, where it brings
// the display up to date and dies. While it lives it throws sparkles.
//
// It lives on the board's pickup layer, which updates, draws and deletes
// it; its update replaces the particle's completely (no fading, lifetime
// or off-screen count). Speeds are pixels per step, timers seconds counted
// down by the update interval. A coin on a screen has no board: it opens
// no counter, credits nothing and throws no board sparkles. Main thread
// only.
class Coin : public Particle {
public:
    enum : int {
        STATE_LAUNCH = 0,
        STATE_REST = 1,
        STATE_FLIGHT = 2,
    };

    // A coin of the kind with its animation and value, at (0, 0), about to
    // be launched; the board may be null.
    Coin(BaseGame* board, CoinKind kind);
    // Deletes the sparkles still in mSparkles. A board's homing extra life
    // that was never collected adds its continue now, so that one in flight
    // when the board is cleared is not lost.
    ~Coin() override;

    // ---------------------------------------------------------------------
    // Overrides.

    // Does nothing: a coin outlives its animation.
    void AnimDone(AnimLib::Anim* anim) override;
    // One step: the animation, the shimmer, the launch, rest or flight, and
    // the sparkles.
    void Update() override;
    // The coin's own sparkles, then the coin as a particle.
    void Draw(IGraphicsDevice* device) override;
    float GetSpeedMultiplier() override;
    // Places the coin and sets its landing line: on a board, unless the
    // coin is crush-proof (under water), the ground line a few pixels up or
    // down; elsewhere the height it is placed at. The coin's own moves do
    // not come here.
    void SetPos(Vec2 pos) override;
    Coin* AsCoin() override;

    // ---------------------------------------------------------------------
    // Own virtual operations, in their fixed order.

    // Updates every particle of mSparkles and deletes the dead ones.
    virtual void UpdateSparkles();
    // While off, a coin in flight stays where it is and is never collected.
    virtual void SetHoming(bool homing);

    // ---------------------------------------------------------------------
    // Plain operations.

    // Stores the flag; nothing reads it.
    void SetGrowing(bool growing);

    // ---------------------------------------------------------------------
    // Members.

    // The launch velocity is the particle's mVelocity, pixels per step.
    // STATE_*.
    int mState = STATE_LAUNCH;
    // What the coin brings to the display on arrival: money, shells or hit
    // points.
    int mValue = 0;
    // The point of the heads-up display the coin flies to.
    Vec2 mTarget;
    // Factor on every flight step.
    float mFlightSpeedScale = 1.0f;
    CoinKind mKind;
    // The y at which the launch ends.
    float mLandingY = 0;
    float mRestTimer = 0;
    // Seconds to the next burst of sparkles.
    float mSparkleTimer = 0;
    // Particles the coin updates and draws itself; owned. The award
    // screens fill it, board coins do not.
    std::vector<Particle*> mSparkles;
    bool mHoming = true;
    // When it runs out the animation plays "shimmer" once (shells).
    float mShimmerTimer = 0;
    bool mGrowing = false;

protected:
    // One step of the flight towards mTarget: the speed grows, the step is
    // never longer than the distance left, and nothing moves at the
    // target. The distance measured before the step.
    float FlyTowardsTarget();
    // Moves the coin without touching the landing line.
    void MoveTo(Vec2 pos);

private:
    // Steps of the constructor and Update.
    void SetUpAnim();
    void ReadValue();
    void UpdateShimmer();
    void UpdateLaunch();
    void UpdateRest();
    void UpdateFlight();
    void OpenCounter();
    void Collect();
    void UpdateSparkleTimer();
    void ThrowSparkles();

    // A board's extra life whose continue is still to be counted.
    bool mContinuePending = false;
};

} // namespace AppLib
