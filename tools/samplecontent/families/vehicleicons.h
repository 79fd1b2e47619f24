#pragma once

#include "toolkit/canvas.h"

#include <cstdint>
#include <string>
#include <vector>

// The vehicles' icons the screens show: the enemy chooser's and the lab's
// enemy panel's.
namespace SampleContent {

struct VehicleIcon {
    std::string className;
    uint32_t hull;
    uint32_t shade;
    bool plane;
    bool armoured;
    // 0 (unseen) to 1.
    double opacity;
};

// The classes the sublevels' enemy choices name: the sub, the city's
// plane, and the armoured and cloaked subs a new run's first sublevel
// offers once they are met.
const std::vector<VehicleIcon>& ChooserVehicleIcons();

// The look of the class (lower case): the chooser's when it has one, else
// one told by the name (a plane, armour for the heavy and the big ones) in
// a hull colour of its own.
VehicleIcon VehicleIconOf(const std::string& className);

// A vehicle seen from the side, facing right, on a transparent picture:
// a submarine's hull with its tower and periscope, or a plane's fuselage
// with its wing and tail; armour adds plates and rivets.
void DrawVehicleIcon(Canvas& canvas, const VehicleIcon& icon);

} // namespace SampleContent
