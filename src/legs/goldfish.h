#pragma once

#include "src/legs/snake.h"

namespace AppLib {

// The goldfish limb, registered as "GoldfishLeg": a limb of the snake
// family that does not fight. While a wave is spawning, and for up to 10 s
// after the spawning stopped, it spits a coin from its mouth every "Attack
// Rate" seconds (8.33 by default, x 0.85 to 1.15): a silver coin, a gold
// one about one time in five, booked and collected as dropped loot. In the
// air it plays "fire" once and its "fire" event spits; on the ground it
// spits at once. Its timers stand still while "fire" plays. Its shot class
// is "CoinBubble", which it loads with itself but never launches.
class GoldfishLeg : public SnakeLeg {
public:
    // "Attack Rate" 25 / 3 s, the first coin after 5/3 to 25/3 s of
    // spawning, no melee damage, "Roll scale head" 0.75, no attack label.
    GoldfishLeg();
    ~GoldfishLeg() override;

    // The end of "fire" (or of any label played once): "idle" once more.
    void AnimDone(AnimLib::Anim* anim) override;
    // "images/krel/legs/goldfish.m5k", then the coin bubble's loading.
    void Load() override;
    // The limb's update, then on a board while it may attack the coin
    // cycle (see the class comment).
    void Update() override;
    // The limb's choice of label, played once (AnimDone plays on).
    void RefreshAnim() override;
    // Spits a coin from the tip, drifting away from the head's side, with
    // "SOUND_POINTS"; then the next coin's timer. Launches no object: null.
    GameObject* Fire() override;
    // The anim keeps its own pace.
    void SyncAttackAnimRate() override;

    // "fire" is playing.
    bool mFiring = false;
    // The attack timer ran out: a coin is due.
    bool mReadyToFire = false;
    // Seconds the limb keeps working after the last update of a spawning
    // wave.
    float mWaveTimer = 10.0f;

private:
    // Steps of Update.
    void SpitDueCoin();
    void CountDown();
};

} // namespace AppLib
