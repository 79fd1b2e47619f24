#include "families/families.h"

#include <stdexcept>

namespace SampleContent {

namespace {

constexpr const char* kLevel = "level_ocean";

} // namespace

// The very first sublevel teaches the controls: a new player meets one
// submarine with the controls taken away, then reads how to roll.
void AddFirstTutorial(Content& content)
{
    XmlElement* level = content.levels.FindLevel(kLevel);
    if (!level || level->children.empty())
        throw std::runtime_error("the first tutorial needs the ocean level");
    for (XmlElement& sublevel : level->children) {
        if (sublevel.name == "sublevel") {
            sublevel.Set("game", "FirstTutorialGame");
            break;
        }
    }
    // One line in the playing field's big face, which must fit the
    // narrowest screen: both directions held at once strike (on a pad the
    // triggers, the bumpers or the stick roll).
    content.strings.Add("firsttutorial", "ARROWS ROLL, BOTH STRIKE!");
    content.strings.Add("firsttutorialjoy", "LT/RT ROLL, BOTH STRIKE!");
}

} // namespace SampleContent
