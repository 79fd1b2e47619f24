#pragma once

#include "src/levelsmanager.h"

#include <string>
#include <vector>

namespace AppLib {
class XMLElement;
} // namespace AppLib

// The content elements of a sublevel: what the levels file writes inside a
// "sublevel" element or in a file its "include" names. Nothing here is an
// error: missing and unreadable values read as defaults and zeros.
namespace SublevelContent {

// Reads one start tag of the content into the sublevel. name is the
// element's lower-cased name; depth is 1 for an element directly inside the
// sublevel (or directly in an included file) and grows with nesting. Every
// element counts at any depth except "decorations", which counts only at
// depth 1; elements of other names are ignored.
void ReadElement(const std::u16string& name, const AppLib::XMLElement& element, int depth,
    LevelsManager::Sublevel& sublevel);

// One "layer" element: a background layer, appended to the sublevel's
// layers. A layer tagged "clouds" also gives the sublevel its cloud images
// and speed range, one tagged "caustics" the settings of the caustic light.
void ReadLayer(const AppLib::XMLElement& element, LevelsManager::Sublevel& sublevel);

// Appends one entry per name of the comma list "images" to the list. The
// entry's y is the matching piece of the comma list "y"; names beyond the
// last y take the last one when it is 0 or more, else they have none.
void ReadImageList(const AppLib::XMLElement& element, std::vector<BackBuildingInfo>& list);

} // namespace SublevelContent
