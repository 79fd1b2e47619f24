#pragma once

#include "appframework/imageref.h"

#include <string>

namespace AppLib {

// One enemy kind chosen for the coming level, as the lab's enemy panel
// shows it. The lab builds these once from the profile's "spawnchoices"
// and keeps them for its whole life.
struct EnemyChoice {
    // "images/items_halfsize/vehicles/" + the class name.
    ImageRef mImage;
    // The localised "<info group>_compendium_name".
    std::u16string mName;
    // The x component of the kind's preview scale.
    float mPreviewScale = 1.0f;
};

} // namespace AppLib
