#pragma once

#include "src/vehicles/sub.h"

#include <string>
#include <vector>

namespace AppLib {

// The mass cloaker, registered as "Cloaker": a sub that arrives between two
// cloaked escort subs, cloaks every collidable enemy that comes within 200
// units of it, and when destroyed uncloaks every object it cloaked. Its
// contact hurts limbs only, not the head.
class Cloaker : public Sub {
public:
    // 60 hit points, difficulty 55, colliding with limbs and player shots
    // and damaging limbs.
    Cloaker();

    // "images/vehicles/masscloaker.m5k".
    void Load() override;
    // The vehicle's joining and one turn; then the two escorts, cloaked,
    // 80 units to either side of its heading, queued on the board.
    void AddedToBoard(BaseGame* board) override;
    // The vehicle's update; then, while alive and not owned, the scan of
    // the board's objects from mScanIndex on.
    void Update() override;
    // The vehicle's death; then each object it cloaked that is still on the
    // board starts its decloak fade, heard.
    void Die(GameObject* killer) override;
    // "Cloaker".
    std::string GetParmsGroup() override;

    // The ids of every object it cloaked, its escorts first; never shrinks.
    std::vector<int> mCloakedIds;
    // The first position of the board's list the next scan examines.
    int mScanIndex = 0;

private:
    // One escort sub at the distance across the heading.
    void AddEscort(float distance);
    void Scan();
    // Whether the scan cloaks the object.
    bool ShouldCloak(GameObject* object, float radius);
};

} // namespace AppLib
