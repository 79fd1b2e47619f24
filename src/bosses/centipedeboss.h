#pragma once

#include "src/vehicles/vehicle.h"

#include <vector>

namespace AppLib {

class CentipedeBossPart;

// The centipede boss, registered as "CentipedeBoss": the leader and
// bookkeeper of a chain of CentipedeBossPart segments that wind toward the
// player's head. The leader itself is invisible, never collides and never
// moves on its own: it waits, announces itself, builds the chain at a point
// just outside the view, feeds the boss bar with the share of segments
// still alive, and goes when the last one is destroyed.
//
// Large (the level's boss, as constructed): it waits for an underwater
// board's last wave to be empty (or comes at once with enemy creation off),
// then 4 s later the "largeenemy" banner, then 5 s later 28 segments and
// the boss bar. Small (a wave's, whose spawner cleared FLAG_LARGE): 14
// segments 0.01 s after joining, no banner, segments wrapping ahead when
// left behind.
//
// The board owns the segments; the leader owns them in the SetOwner sense
// and points at them in mParts, whose entry becomes null as soon as a
// segment is destroyed or changes owner (OnPartDestroyed). It is not a
// Boss: no death blast, no overlay, no warning tape.
class CentipedeBoss : public EnemyVehicle {
public:
    // Values of mPhase.
    enum Phase {
        PHASE_WAITING = 0,
        PHASE_DELAYING = 1,
        PHASE_ANNOUNCING = 2,
        PHASE_ACTIVE = 3,
    };

    // Large, the level's boss, 100 hit points (every segment's), a radius
    // of 100 (screen-scaled).
    CentipedeBoss();
    // Lets go of every segment it still has, which then no longer calls
    // back.
    ~CentipedeBoss() override;

    // Invisible and not collidable; a large one rolls 3, 1 or 5 gold
    // coins, a small one picks its entry point and builds its chain after
    // 0.01 s, with one chance drop.
    void AddedToBoard(BaseGame* board) override;
    // Kills every segment it still has.
    void RemovedFromBoard(BaseGame* board) override;
    // The phases; then every segment takes the leader's game flags.
    void Update() override;
    // Nothing: the leader is never drawn.
    void Draw(IGraphicsDevice* device) override;
    // 5, the mini-bosses' page of the compendium.
    int GetCompendiumCategory() override;
    // The share of segments still alive; 0 before the chain is built.
    float GetHealthFraction() override;

    // Builds the chain on the leader's place, head first, and queues it on
    // the board tail first. Called once, by Update.
    virtual void CreateParts();
    // Places the leader at a random point just outside the view: left, top
    // or right, in the upper half of the view on land.
    void PickEntryPoint();
    // The segment is gone: the chain breaks behind it (a new head) and
    // ends before it (a new tail); with no segment left the leader moves
    // to where it was and is marked dead. Nothing for a segment it no
    // longer has.
    void OnPartDestroyed(CentipedeBossPart* part);

    // The segments in creation order, index = their mIndex; null once gone.
    std::vector<CentipedeBossPart*> mParts;
    int mPhase = PHASE_WAITING;
    int mPartsAlive = 0;
    int mPartCount = 0;
    // Countdown of Delaying and Announcing.
    float mPhaseTimer = 0;
    // Clock of the once-a-second check while Waiting.
    float mCheckTimer = 0;
    // The segments cloak whenever they are vulnerable.
    bool mCloaked = false;

private:
    // Steps of Update.
    void UpdateWaiting();
    void UpdateDelaying();
    void UpdateAnnouncing();
    // Whether the level is ready for it: the last wave empty, or enemy
    // creation off.
    bool ShouldCome();
    // A new segment i made by name behind the previous one (null for the
    // head); null when the factory cannot make one.
    CentipedeBossPart* MakePart(int index, CentipedeBossPart* previous);
};

} // namespace AppLib
