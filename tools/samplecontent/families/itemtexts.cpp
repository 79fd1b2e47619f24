#include "families/families.h"

namespace SampleContent {

void AddItemTexts(Content& content)
{
    // The grades the store and the compendium give a limb's damage.
    content.strings.Add("verylowdamage", "Very low");
    content.strings.Add("lowdamage", "Low");
    content.strings.Add("mediumdamage", "Medium");
    content.strings.Add("highdamage", "High");
    content.strings.Add("veryhighdamage", "Very high");
    content.strings.Add("extremedamage", "Extreme");
    content.strings.Add("maxdamage", "Maximum");
    // What every tentacle is called.
    content.strings.Add("extralimb", "Extra limb");
}

} // namespace SampleContent
