#include "families/families.h"

namespace SampleContent {

namespace {

// The background of an ocean sublevel, back to front: the open sea (a band
// that stands still), far rocks drifting slowly past with gaps between
// them, the sea floor wobbling as seen through water, the world, shafts of
// light added over it, and the water's distortion of the whole picture.
// The pictures lie in the sublevel's folder.
void AddOceanLayers(XmlElement& sublevel)
{
    sublevel.Add(XmlElement("layer"))
        .Set("tag", "parallax")
        .Set("name", "backdrop")
        .Set("images", "backdrop")
        .Set("y", "0")
        .Set("scrollscale", "0");
    sublevel.Add(XmlElement("layer"))
        .Set("tag", "parallax")
        .Set("name", "farrocks")
        .Set("images", "rocks_far_a,rocks_far_b")
        .Set("y", "300,360")
        .Set("spacing", "40,160")
        .Set("scrollscale", "0.15");
    sublevel.Add(XmlElement("layer"))
        .Set("tag", "parallax")
        .Set("name", "seabed")
        .Set("images", "seabed")
        .Set("y", "568")
        .Set("scrollscale", "0.4")
        .Set("drawflags", "watery:50");
    sublevel.Add(XmlElement("layer")).Set("name", "krel");
    sublevel.Add(XmlElement("layer"))
        .Set("tag", "parallax")
        .Set("name", "lightrays")
        .Set("images", "lightrays")
        .Set("y", "0")
        .Set("scrollscale", "0.6")
        .Set("drawflags", "additive")
        .Set("color", "255,255,255,80");
    sublevel.Add(XmlElement("layer")).Set("name", "distortion");
}

} // namespace

void AddOceanLevel(Content& content)
{
    XmlElement level("level");
    // A sublevel whose award is shells, or one the player has already,
    // pays one of these handfuls instead: a letter a shell, "g" gold and
    // "s" silver.
    level.Set("name", "level_ocean")
        .Set("missiontitle", "level_ocean_title")
        .Set("missionsubtitle", "level_ocean_subtitle")
        .Set("shellawards", "sss,gs,gsg")
        .Set("shellawards_hard", "gsg,ggg");

    // A new run after a lost one starts again from a checkpoint. Both
    // sublevels are played on the base playing field; the normal game's
    // level script lowers the odds of an ambulance in the first, and its
    // boss is a submarine with a tune of its own. The first numbers its
    // waves from 1 on, the second from a fixed 6.
    XmlElement& openWater = level.Add(XmlElement("sublevel"));
    openWater.Set("name", "Open Water")
        .Set("game", "BaseGame")
        .Set("folder", "images/ocean")
        .Set("startwave", 1)
        .Set("waves", 4)
        .Set("waveshard", 5)
        .Set("checkpoint", "yes")
        .Set("music", "music/music")
        .Set("progressbartext", "progress_open_water")
        .Set("normalscript", "setparm ambulanceodds 40")
        .Set("extralifebasecost", 100)
        .Set("extralifecostinc", 50);
    // Its award script adds a heart, which the next screen unwraps from a
    // present.
    openWater.Add(XmlElement("award"))
        .Set("name", "tentacle")
        .Set("script", "set oceanopenwaterawarded 1;award heart");
    openWater.Add(XmlElement("boss"))
        .Set("name", "Sub")
        .Set("pos", "800,420")
        .Set("music", "music/boss")
        .Set("musicdelay", "1.5");
    // Waves of submarines; the submarine is met here first.
    openWater.Add(XmlElement("enemychoices")).Set("baseenemies", "sub");
    openWater.Add(XmlElement("enemy")).Set("name", "Sub");
    AddOceanLayers(openWater);

    XmlElement& deep = level.Add(XmlElement("sublevel"));
    deep.Set("name", "The Deep")
        .Set("game", "BaseGame")
        .Set("folder", "images/ocean")
        .Set("fixedstartwave", 6)
        .Set("waves", 5)
        .Set("waveshard", 6)
        .Set("startwavediff", 1)
        .Set("checkpoint", "yes")
        .Set("music", "music/music")
        .Set("progressbartext", "progress_the_deep")
        .Set("spawnratepct", 80);
    deep.Add(XmlElement("award")).Set("name", "shells").Set("script", "set oceandeepawarded 1");
    // A boss keeps the level going while its waves come; the armoured and
    // the cloaked submarines are met here, and the hard game names the
    // submarine again.
    deep.Add(XmlElement("boss")).Set("name", "Sub").Set("pos", "820,380");
    deep.Add(XmlElement("enemy")).Set("name", "HeavySub");
    deep.Add(XmlElement("enemy")).Set("name", "CloakedSub");
    deep.Add(XmlElement("enemy")).Set("name", "Sub").Set("gamemode", "hard");
    AddOceanLayers(deep);
    content.levels.AddLevel(std::move(level));

    content.strings.Add("level_ocean", "The Ocean");
    content.strings.Add("level_ocean_title", "Trouble at Sea");
    content.strings.Add("level_ocean_subtitle", "The navy has come for you. Send it home.");
    content.strings.Add("progress_open_water", "OPEN WATER - PART %d");
    content.strings.Add("progress_the_deep", "THE DEEP");
    content.strings.Add("levelcomplete", "LEVEL COMPLETE");
    content.strings.Add("sub_compendium_name", "Submarine");
    // The plane reads it too.
    content.strings.Add("sub_compendium_desc", "Steers straight at you to ram you. It has no gun.");
}

} // namespace SampleContent
