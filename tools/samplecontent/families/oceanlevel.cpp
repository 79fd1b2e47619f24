#include "families/families.h"

namespace SampleContent {

void AddOceanLevel(Content& content)
{
    XmlElement level("level");
    level.Set("name", "level_ocean")
        .Set("missiontitle", "level_ocean_title")
        .Set("missionsubtitle", "level_ocean_subtitle");
    // A new run after a lost one starts again from the checkpoint. Both
    // sublevels are played on the base playing field.
    level.Add(XmlElement("sublevel"))
        .Set("name", "Open Water")
        .Set("game", "BaseGame")
        .Set("folder", "ocean")
        .Set("waves", 4)
        .Set("checkpoint", "yes");
    level.Add(XmlElement("sublevel"))
        .Set("name", "The Deep")
        .Set("game", "BaseGame")
        .Set("folder", "ocean")
        .Set("waves", 5)
        .Set("startwavediff", 1);
    content.levels.AddLevel(std::move(level));

    content.strings.Add("level_ocean", "The Ocean");
    content.strings.Add("level_ocean_title", "Trouble at Sea");
    content.strings.Add("level_ocean_subtitle", "The navy has come for you. Send it home.");
}

} // namespace SampleContent
