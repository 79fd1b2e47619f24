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
    level.Set("name", "level_ocean")
        .Set("missiontitle", "level_ocean_title")
        .Set("missionsubtitle", "level_ocean_subtitle");
    // A new run after a lost one starts again from the checkpoint. Both
    // sublevels are played on the base playing field.
    XmlElement& openWater = level.Add(XmlElement("sublevel"));
    openWater.Set("name", "Open Water")
        .Set("game", "BaseGame")
        .Set("folder", "images/ocean")
        .Set("waves", 4)
        .Set("checkpoint", "yes");
    AddOceanLayers(openWater);
    XmlElement& deep = level.Add(XmlElement("sublevel"));
    deep.Set("name", "The Deep")
        .Set("game", "BaseGame")
        .Set("folder", "images/ocean")
        .Set("waves", 5)
        .Set("startwavediff", 1);
    AddOceanLayers(deep);
    content.levels.AddLevel(std::move(level));

    content.strings.Add("level_ocean", "The Ocean");
    content.strings.Add("level_ocean_title", "Trouble at Sea");
    content.strings.Add("level_ocean_subtitle", "The navy has come for you. Send it home.");
}

} // namespace SampleContent
