#pragma once

#include "src/vehicles/vehicle.h"

namespace AppLib {

// The city's patrolling plane, registered as "Triplane": it never chases
// the player. It comes on above the top of the board, flying right, and
// patrols back and forth across the view, swinging round through a
// downward half loop (half a turn a second) whenever it passes 85 % of the
// view's width flying right or 15 % flying left, so that it comes lower
// with every turn. Hits, death and the wrap ahead are the vehicle's.
class Triplane : public EnemyVehicle {
public:
    // Speed 2.4, 100 hit points, difficulty 100.
    Triplane();

    // "images/vehicles/city_triplebiplane.m5k".
    void Load() override;
    // The vehicle's joining, then its place a tenth of the board's height
    // above the board and half a board width from its left end, flying
    // right and turning to nothing; then one update at once.
    void AddedToBoard(BaseGame* board) override;
    // The vehicle's update; then, unless mid-turn, a new half loop past its
    // turning line; then the turn toward mTargetAngle.
    void Update() override;

    // The heading the plane turns toward, radians: 0 flying right, -pi
    // flying left.
    float mTargetAngle = 0;

private:
    // Steps of Update.
    void ChooseCourse();
    void TurnTowardTarget();
};

} // namespace AppLib
