#pragma once

#include "appframework/vec2.h"
#include "src/vehicles/vehicle.h"

#include <string>
#include <vector>

namespace AppLib {

class LSubSegment;

// The L-sub, registered as "LSub": a long enemy of a head, body segments
// and a tail (LSubSegments) that travel in single file along exactly the
// path the invisible L-sub swam. It enters from outside the view, moves
// only along the four axes and turns a quarter toward the player each time
// it passes the player's column or row, halving its speed at each turn
// until it and its body are all off screen again. Its segments share its
// hit points: a hit on any of them is a hit on the L-sub, and all explode
// with it.
//
// The path (mTrail) holds one point per unit travelled, oldest first, and
// never more than 30 points a segment plus one; segment i stands 30 x
// (i + 1) units of path behind the L-sub. Once its shape is locked (it or
// one of its segments taken by another owner) the path is kept as offsets
// from the L-sub and the body turns with it.
//
// The board owns the segments; the L-sub points at them while they are
// its own. Leaving the board it marks them dead and lets them go.
class LSub : public EnemyVehicle {
public:
    // 20 hit points, 1 contact damage, difficulty 35; it does all its own
    // turning.
    LSub();
    // Marks the segments it still holds dead.
    ~LSub() override;

    // "images/vehicles/lsub.m5k", "idle" looping.
    void Load() override;
    // Picks its own entry outside the view, builds its segments behind it
    // on a straight path and queues them (the head last); starts at full
    // speed, unseen.
    void AddedToBoard(BaseGame* board) override;
    // Marks its segments dead, takes itself off as their owner and forgets
    // them, so that none outlives it still pointing at it.
    void RemovedFromBoard(BaseGame* board) override;
    // The vehicle's update; then the path, the turn rule, the cruise speed
    // once off screen, and the segments placed on the path (or carried in
    // their locked shape).
    void Update() override;
    // The enemy's hit; a hit that hurt without killing flashes every
    // segment.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Stores the owner, gives the segments its flags and collision masks,
    // and locks the shape.
    void SetOwner(GameObject* owner) override;
    // Whether any segment touches the other object (that segment fills in
    // the contact).
    bool Intersects(GameObject* other, Contact* out) override;
    // The segments reach beyond the L-sub's own shape: the board tests it
    // against every object.
    bool GetCollisionBounds(CollisionBounds* out) override;
    // The L-sub and every segment.
    void Freeze(float seconds) override;
    // On screen while it or any segment is.
    bool IsOnScreen() override;
    // The L-sub's own death effects, then every segment explodes and goes
    // 0.01 s later.
    void Die(GameObject* killer) override;
    // Ahead of the view at a new height, heading left at cruise speed, the
    // body in a straight line behind it.
    void WrapAhead() override;

    // The path becomes offsets from the L-sub and headings relative to its
    // own: the body keeps its shape from now on.
    void LockShape();

    std::vector<LSubSegment*> mSegments;
    std::vector<Vec2> mTrail;
    std::vector<float> mTrailAngles;
    // The newest point of the path.
    Vec2 mTrailHead;
    // The target speed it joined the board with.
    float mCruiseSpeed = 0;
    bool mShapeLocked = false;
    // The heading when the shape locked.
    float mLockAngle = 0;

private:
    // Steps of AddedToBoard and Update.
    void PlaceAtEntry();
    void BuildSegments();
    void LayStraightTrail();
    void RecordTrail();
    void TrimTrail();
    void TurnAroundPlayer();
    void PlaceSegmentsOnTrail();
    void CarryLockedSegments();
    // Points of path between two segments.
    static int Spacing();
};

// The L-sub's air form, registered as "LPlane": the same enemy on the same
// anim, reading the L-sub's parameters.
class LPlane : public LSub {
public:
    // "LSub".
    std::string GetParmsGroup() override;
};

} // namespace AppLib
