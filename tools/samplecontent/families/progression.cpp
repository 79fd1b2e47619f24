#include "families/families.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

constexpr const char* kOceanLevel = "level_ocean";
constexpr const char* kCityLevel = "level_city";

XmlElement& Sublevel(Content& content, const char* level, const char* name)
{
    XmlElement* sublevel = content.levels.FindSublevel(level, name);
    if (!sublevel)
        throw std::runtime_error(std::string("the run's progression needs the sublevel ") + name);
    return *sublevel;
}

// The kinds a sublevel brings into the run beyond those its family gave
// it. A level picks a few of its kinds, those new to the player first, so
// each sublevel brings at most two.
struct Newcomers {
    const char* level;
    const char* sublevel;
    std::vector<const char*> kinds;
};

// Every air form comes over the city streets, with the triplane and the
// flying swarms; under water the plain swarm and the cloaked kinds.
const Newcomers kNewcomers[] = {
    { kOceanLevel, "Robot Reef", { "Swarm" } },
    { kOceanLevel, "Centipede Deep", { "CloakedHeavySub", "Cloaker" } },
    { kCityLevel, "Downtown", { "SpeedyPlane" } },
    { kCityLevel, "Harbour Street", { "ShooterPlane" } },
    { kCityLevel, "Tokyo", { "PiranhaPlane", "FlyingSwarm" } },
    { kCityLevel, "Checkpoint", { "CloakedPlane", "Triplane" } },
    { kCityLevel, "Power Lines", { "HeavyPlane", "SuperfastPlane", "GigaPlane" } },
    { kCityLevel, "Crab Alley", { "SharkPlane", "LPlane" } },
    { kCityLevel, "Tank Boulevard", { "GigaTank", "DoubleShooterPlane" } },
    { kCityLevel, "Eiffel Square", { "NuclearPlane", "CloakedHeavyPlane" } },
    { kCityLevel, "Palace Square", { "HeavySharkPlane", "FlyingScatteringSwarm" } },
    { kCityLevel, "Mime Street", { "DoubleShieldPlane", "MegaPlane" } },
};

void AddNewcomers(Content& content)
{
    for (const Newcomers& newcomers : kNewcomers) {
        XmlElement& sublevel = Sublevel(content, newcomers.level, newcomers.sublevel);
        for (const char* kind : newcomers.kinds)
            sublevel.Add(XmlElement("enemy")).Set("name", kind);
    }
}

// The city's bonus planes: the ambulance plane heals a hurt creature on
// the harbour, the treasure plane pays out over Tokyo.
void AddBonusPlanes(Content& content)
{
    Sublevel(content, kCityLevel, "Harbour Street")
        .Set("ambulance", "AmbulancePlane")
        .Set("maxambulances", 1)
        .Set("ambulanceodds", 40);
    Sublevel(content, kCityLevel, "Tokyo").Set("treasure", "TreasurePlane");
}

// The cities' title-card movies play as the run reaches them, so that the
// movies page can replay them.
void AddCityMovies(Content& content)
{
    Sublevel(content, kCityLevel, "Tokyo").Set("cutscene", "images/cutscenes/tokyo_cutscene.swf");
    Sublevel(content, kCityLevel, "Eiffel Square").Set("cutscene", "images/cutscenes/awards_cutscene.swf");
    Sublevel(content, kCityLevel, "Opera Quay").Set("cutscene", "images/cutscenes/sydney_cutscene.swf");
}

} // namespace

void AddRunProgression(Content& content)
{
    AddNewcomers(content);
    AddBonusPlanes(content);
    AddCityMovies(content);
}

} // namespace SampleContent
