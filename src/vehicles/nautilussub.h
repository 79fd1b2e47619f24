#pragma once

#include "src/vehicles/vehicle.h"

namespace AppLib {

// The passing gunboat, registered as "NautilusSub": it never hunts the
// player. It comes on at one side of the view, just beyond its edge, in a
// lane of the sea (or, on land, high above the player's head), crosses the
// field in a straight line, fires one glowing shot back at the head once it
// has passed it by a random distance, and is removed without loot once well
// beyond the far side. It never turns and is never moved ahead. One form
// serves the sea and the land.
class NautilusSub : public EnemyVehicle {
public:
    // Speed 2.4 without variation, 100 hit points, difficulty 75, shots of
    // "ShooterSubShot"; not turning to its target, not wrapping ahead.
    NautilusSub();

    // "images/vehicles/mech_nautilus.m5k".
    void Load() override;
    // The enemy's joining, then the entry: the pass distance (0.2 to 0.3
    // board widths), the height, the side it comes from with its heading,
    // a shot timer of 2.5 to 3.33 s, and full speed. On land without a
    // player it keeps its height.
    void AddedToBoard(BaseGame* board) override;
    // The vehicle's update; then the removal beyond the far side, the
    // arming once past the player by the pass distance (only while moving,
    // and never without a player), and the shot while armed.
    void Update() override;
    // Armed and not yet fired: one shot from the anim's "tip" toward the
    // player's head, turned aside by 20 degrees less 10 for every 512
    // pixels of distance, to one side at random, with "SOUND_SHOT". Null
    // otherwise, or when no shot could be made (it stays armed).
    GameObject* FireProjectile() override;

    // The one shot has been fired.
    bool mFired = false;
    // Past the player far enough: it fires at the next chance.
    bool mFireArmed = false;
    // Pixels past the player, horizontally, before it arms.
    float mPassDistance = 0;

private:
    // Steps of AddedToBoard and Update.
    float EntryHeight(BaseGame& board);
    void EnterFromASide(BaseGame& board, float y);
    void LeaveWhenBeyondTheView();
    void ArmWhenPastThePlayer(float previousX);
    // The player's head on the board; null without one.
    GameObject* Head();
};

} // namespace AppLib
