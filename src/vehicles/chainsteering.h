#pragma once

namespace AppLib {

class GameObject;

// Steering shared by the segmented enemies whose segments follow one
// another in a chain (the centipede sub and the centipede boss).

// The turn from the heading to the wanted heading, both taken modulo a full
// turn, brought into (-pi, pi): its sign is the shorter way round.
float HeadingDifference(float wanted, float heading);

// The segment's speed behind its leader, its spacing one radius: 1.5 times
// the leader's beyond two spacings, the leader's beyond one, half of it
// within one, so that the chain keeps its gaps. The follower then heads
// for the leader's position (set here).
float FollowChainLeader(GameObject& follower, GameObject& leader);

} // namespace AppLib
