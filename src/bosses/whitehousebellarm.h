#pragma once

#include "src/enemy.h"

namespace AppLib {

class BellChain;
class WhiteHouseBell;

// The walking building's bell arm: an enemy with its own hit points that
// the building places on its "outerarm_placement". It holds a bell on a
// chain, its children in that order. While the building fights (its state
// 8) the arm wiggles and then throws the bell about every 11 to 13
// seconds: the bell flies out on the slack chain ("detach"), strikes the
// street ("bong", the bell's own anim) and is hauled back on the taut
// chain ("recoil"). Its throw timer runs only while the building fights,
// the arm is not shocked and the bell is there and visible. Every hit on
// the bell hits the arm too; killed, the arm lets its chain fall apart.
// Not registered: the building makes it.
class WhiteHouseBellArm : public Enemy {
public:
    enum ThrowState {
        THROW_IDLE = 0,
        THROW_WIGGLING = 1,
        THROW_THROWING = 2,
    };

    // 3000 hit points, 20 damage, an enemy that cannot be eaten, touching
    // and damaging the player's limbs and shots; the first throw timer
    // between 3.33 and 5 s; its bell and chain.
    WhiteHouseBellArm();

    // "images/bosses/whitehouse/bellarm.m5k" playing "idle" looped, the
    // bell's and the chain's load, its damage look.
    void Load() override;
    // The enemy's joining; then the chain builds its rope.
    void AddedToBoard(BaseGame* board) override;
    // The object update (bell and chain with it); then, unless shocked and
    // while the bell is there and visible, the throw timer while the
    // building fights and the bell placed.
    void Update() override;
    // Dropped while a wiggle or a throw is still playing.
    void PlayAnim(std::string label, bool loop) override;
    // The chain's "detach" (shown, slack and linked again) and "recoil"
    // (taut); the arm's own anim only.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The end of a wiggle starts the throw; the end of anything else
    // returns the arm to "idle" with the chain hidden. The arm's own anim
    // only.
    void AnimDone(AnimLib::Anim* anim) override;
    // The arm stops for the seconds, and so does the bell.
    void Shock(float seconds, GameObject* source) override;
    // The arm never shakes.
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;
    // The enemy's hit; a risen damage stage readies smoke and shows its
    // look, and a killed arm lets its chain fall apart.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // 0 at full health, then one per third lost; 3 at 0 hit points.
    int GetDamageLevel() override;

    // The bell moved to the anim's "bell_placement" (nothing without it).
    void PlaceBell();
    // The bell takes the arm's recoveries and is placed; the chain runs
    // from the arm's "chainorigin" to the bell's, and is hidden while the
    // arm's anim has none. Called by the bell's update every tick.
    void PlaceChain();
    // The anim's "damage<level>" shown (level capped at 2), the other two
    // hidden.
    void ShowDamageLayer();

    int mThrowState = THROW_IDLE;
    // Seconds; the wiggle starts as it falls through 4, and it is re-armed
    // when it reaches 0.
    float mThrowTimer;
    // The damage level whose effects have run.
    int mLastDamageLevel = 0;
    // Children of the arm; the bell is null once broken up.
    WhiteHouseBell* mBell;
    BellChain* mChain;

private:
    // The building owning the arm is in its fight.
    bool OwnerFights();
    void CountDownToThrow();
    // The building screeches; bell and arm wiggle.
    void StartWiggle();
};

} // namespace AppLib
