#pragma once

#include "src/games/basegamelistener.h"
#include "src/vehicles/vehicle.h"

namespace AppLib {

// A bulb on the cloaked manta, itself cloaked: a small enemy of 20 hit
// points that the player's limbs, head and shots can destroy. Not
// registered: only the manta makes it, so no parameters are read for it.
class MantaWeakSpot : public Enemy {
public:
    MantaWeakSpot();

    // Its own instance of the manta's anim, playing "bulb".
    void Load() override;
};

// A manta that arrives cloaked with two cloaked bulbs on the anim objects
// "ball0" and "ball1", registered as "CloakedManta"
// ("images/vehicles/manta.m5k"). It decloaks, heard, when both bulbs are
// gone, and at once but silently when the player's head touches it.
//
// Ownership: the bulbs belong to the manta until it hands them to a board,
// then to the board.
class CloakedManta : public EnemyVehicle, public BaseGameListener {
public:
    // Cloaked, speed 0.45, difficulty 45, with its two bulbs.
    CloakedManta();
    // Bulbs still held are marked dead while the manta is on a board (the
    // board deletes them) and deleted otherwise.
    ~CloakedManta() override;

    void Load() override;
    // The vehicle's joining; the bulbs are queued on the board, placed by
    // one update at once, and the manta listens.
    void AddedToBoard(BaseGame* board) override;
    // The listener leaves; the bulbs still held are marked dead.
    void RemovedFromBoard(BaseGame* board) override;
    // The vehicle's update; touching the player's head it decloaks at once
    // and silently; then the bulbs are placed.
    void Update() override;

    // A bulb leaving the board is forgotten; with the last one the manta
    // decloaks, heard, unless it already is decloaking or visible.
    void ObjectRemoved(GameObject* object) override;

    // Puts the bulbs on "ball0" and "ball1", turned with the manta.
    void PlaceWeakSpots();

    // The bulbs; a slot is null once its bulb left the board.
    MantaWeakSpot* mWeakSpots[2] = { nullptr, nullptr };
    // Bulbs not yet removed.
    int mWeakSpotCount = 0;

private:
    // Whether the board's player overlaps the manta.
    bool TouchesPlayer();
};

} // namespace AppLib
