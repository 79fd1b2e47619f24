#include "families/families.h"

namespace SampleContent {

void AddOceanLevel(Content& content)
{
    XmlElement level("level");
    // A sublevel whose award the player has already pays one of these
    // shell counts instead.
    level.Set("name", "level_ocean")
        .Set("missiontitle", "level_ocean_title")
        .Set("missionsubtitle", "level_ocean_subtitle")
        .Set("shellawards", "5,10,25")
        .Set("shellawards_hard", "25,50");

    // A new run after a lost one starts again from a checkpoint. Both
    // sublevels are played on the base playing field; the normal game's
    // level script lowers the odds of an ambulance in the first, and its
    // boss is a submarine with a tune of its own.
    XmlElement& openWater = level.Add(XmlElement("sublevel"));
    openWater.Set("name", "Open Water")
        .Set("game", "BaseGame")
        .Set("folder", "ocean")
        .Set("waves", 4)
        .Set("checkpoint", "yes")
        .Set("music", "music/music")
        .Set("progressbartext", "progress_open_water")
        .Set("normalscript", "setparm ambulanceodds 40");
    openWater.Add(XmlElement("award")).Set("name", "tentacle").Set("script", "set oceanopenwaterawarded 1");
    openWater.Add(XmlElement("boss"))
        .Set("name", "Sub")
        .Set("pos", "800,420")
        .Set("music", "music/boss")
        .Set("musicdelay", "1.5");

    XmlElement& deep = level.Add(XmlElement("sublevel"));
    deep.Set("name", "The Deep")
        .Set("game", "BaseGame")
        .Set("folder", "ocean")
        .Set("waves", 5)
        .Set("startwavediff", 1)
        .Set("checkpoint", "yes")
        .Set("music", "music/music")
        .Set("progressbartext", "progress_the_deep")
        .Set("spawnratepct", 80);
    deep.Add(XmlElement("award")).Set("name", "shells").Set("script", "set oceandeepawarded 1");
    content.levels.AddLevel(std::move(level));

    content.strings.Add("level_ocean", "The Ocean");
    content.strings.Add("level_ocean_title", "Trouble at Sea");
    content.strings.Add("level_ocean_subtitle", "The navy has come for you. Send it home.");
    content.strings.Add("progress_open_water", "OPEN WATER");
    content.strings.Add("progress_the_deep", "THE DEEP");
    content.strings.Add("levelcomplete", "LEVEL COMPLETE");
    content.strings.Add("sub_compendium_name", "Submarine");
}

} // namespace SampleContent
