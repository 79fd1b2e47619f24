#pragma once

#include "src/vehicles/vehicle.h"

#include <string>

namespace AppLib {

// The friendly bonus vehicle, registered as "AmbulanceSub": the board's
// spawner sends it in place of an enemy now and then. It enters just
// outside the left or right edge of the view about 125 units above the
// player (in the sea half the time about 130 below), crosses the view in a
// straight line (heading 0 or pi, its picture mirrored from the right)
// while its nose sways 9 degrees either way, sounds its siren the first
// time it is on screen, and, destroyed, always drops its loot: a half heart
// (none while the player is dead). It leaves without loot after 10 s off
// screen. Told "gosuper", it brings a further ambulance, 1.5 s apart, for
// every heart the player misses beyond the first.
class AmbulanceSub : public EnemyVehicle {
public:
    // Speed 4.8, 20 hit points, 1 contact damage, no shot, difficulty 15;
    // not turning to the player, never wrapping ahead, never eaten; a half
    // heart as its loot.
    AmbulanceSub();

    // "images/vehicles/sub_ambulance.m5k", restarted.
    void Load() override;
    // Seen by the profile; the entry point beside the view, hidden while
    // it waits to arrive; a super ambulance's followers.
    void AddedToBoard(BaseGame* board) override;
    // Waiting to arrive: nothing else until the wait is over, when it shows
    // at its entry point in the current view. Then the vehicle's update,
    // the siren, the sway and the leaving.
    void Update() override;
    // No loot while the board's player has no hit points left.
    void Die(GameObject* killer) override;
    // "gosuper" makes it a super ambulance ("ok"); anything else is not
    // understood ("").
    std::string DoCommand(const std::string& command) override;
    // Nothing: the picture never flips by its heading.
    void UpdateFacing(bool force) override;
    // True: the board pays its loot even when loot is otherwise off.
    bool AlwaysDropsLoot() override;

    // Grows by 1/60 every active update; 0 until the first.
    float mSwayClock = 0;
    // The straight heading chosen on the first active update (0 or pi).
    float mBaseHeading = 0;
    // The sway turns the heading up.
    bool mSwayUp = true;
    bool mFromLeft = true;
    bool mSuper = false;
    // Seconds it waits, hidden and idle, before it arrives.
    float mArrivalDelay = 0;
    // Its x relative to the view's left edge when it joined.
    float mEntryX = 0;
    bool mSirenPlayed = false;

protected:
    // Load's steps on the anim of the file.
    void LoadAnim(const std::string& file);

private:
    // Steps of AddedToBoard and Update.
    void PlaceAtEntry(BaseGame& board);
    void SendFollowers(BaseGame& board);
    bool WaitToArrive();
    void Sway();
};

} // namespace AppLib

// The ambulance's air form, registered as "AmbulancePlane": it reads the
// ambulance's parameters.
class AmbulancePlane : public AppLib::AmbulanceSub {
public:
    // "images/vehicles/City_Plane_Ambulance.m5k", restarted.
    void Load() override;
    // "AmbulanceSub".
    std::string GetParmsGroup() override;
};
