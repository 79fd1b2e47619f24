#include "appframework/textutil.h"
#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/icons.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

enum class ItemKind { Limb, Helmet, Buddy };

// An item the game can show (in the lab's slots, the compendium's creature
// folder, the award screens): its class as the game registers it, its kind
// and the anim that holds its art.
struct ItemArt {
    const char* className;
    ItemKind kind;
    const char* anim;
};

const ItemArt kItems[] = {
    { "Tentacle", ItemKind::Limb, "images/krel/legs/tentacle_regular.m5k" },
    { "Angler", ItemKind::Limb, "images/krel/legs/tentacle_angler.m5k" },
    { "BeeLeg", ItemKind::Limb, "images/krel/legs/bee_shoot.m5k" },
    { "QueenBeeLeg", ItemKind::Limb, "images/krel/legs/queen_bee_shoot.m5k" },
    { "ChickenLeg", ItemKind::Limb, "images/krel/legs/tentacle_chicken.m5k" },
    { "SuperChickenLeg", ItemKind::Limb, "images/krel/legs/tentacle_superchicken_shoot.m5k" },
    { "DolphinLeg", ItemKind::Limb, "images/krel/legs/tentacle_dolphin.m5k" },
    { "DragonLeg", ItemKind::Limb, "images/krel/legs/tentacle_dragon.m5k" },
    { "ElephantLeg", ItemKind::Limb, "images/krel/legs/tentacle_elephant_shoot.m5k" },
    { "FireflyLeg", ItemKind::Limb, "images/krel/legs/firefly_shoot.m5k" },
    { "FrogLeg", ItemKind::Limb, "images/krel/legs/tentacle_frog.m5k" },
    { "GoldfishLeg", ItemKind::Limb, "images/krel/legs/goldfish.m5k" },
    { "LobsterLeg", ItemKind::Limb, "images/krel/legs/tentacle_lobster_pinch.m5k" },
    { "CrabLeg", ItemKind::Limb, "images/krel/legs/crab.m5k" },
    { "Narwhal", ItemKind::Limb, "images/krel/legs/narwhal.m5k" },
    { "Pelican", ItemKind::Limb, "images/krel/legs/pelican.m5k" },
    { "PenguinLeg", ItemKind::Limb, "images/krel/legs/tentacle_penguin.m5k" },
    { "PorcupineLeg", ItemKind::Limb, "images/krel/legs/tentacle_porcupine_shoot.m5k" },
    { "Sawshark", ItemKind::Limb, "images/krel/legs/tentacle_sawfish.m5k" },
    { "SnakeLeg", ItemKind::Limb, "images/krel/legs/snake_shoot.m5k" },
    { "CobraLeg", ItemKind::Limb, "images/krel/legs/cobra_shoot.m5k" },
    { "KingCobraLeg", ItemKind::Limb, "images/krel/legs/king cobra_shoot.m5k" },
    { "SuperSnake", ItemKind::Limb, "images/krel/legs/supersnake.m5k" },
    { "SnappingTurtleLeg", ItemKind::Limb, "images/krel/legs/tentacle_snappingturtle.m5k" },
    { "TRexLeg", ItemKind::Limb, "images/krel/legs/t_rex.m5k" },
    { "TurtleLeg", ItemKind::Limb, "images/krel/legs/tentacle_turtle.m5k" },
    { "Snail", ItemKind::Helmet, "images/krel/head/helmet_snail.m5k" },
    { "Coral", ItemKind::Helmet, "images/krel/head/helmet_coral.m5k" },
    { "Conch", ItemKind::Helmet, "images/krel/head/helmet_conch.m5k" },
    { "Horseshoe", ItemKind::Helmet, "images/krel/head/helmet_horseshoe.m5k" },
    { "Scallop", ItemKind::Helmet, "images/krel/head/helmet_scallop.m5k" },
    { "EelBuddy", ItemKind::Buddy, "images/krel/buddies/eelbuddy.m5k" },
    { "NautilusBuddy", ItemKind::Buddy, "images/krel/buddies/nautilusbuddy.m5k" },
    { "PufferBuddy", ItemKind::Buddy, "images/krel/buddies/pufferbuddy.m5k" },
    { "StarfishBuddy", ItemKind::Buddy, "images/krel/buddies/starfishbuddy.m5k" },
    { "UrchinBuddy", ItemKind::Buddy, "images/krel/buddies/urchinbuddy.m5k" },
};

// The icons' sizes: a limb lies across a wide picture, a helmet or a buddy
// fills a square one. The half sizes are what the lab's slots show (at
// three quarters, under the item's name) and the compendium's stamps.
constexpr IconSize kLimbIcon { 240, 120 };
constexpr IconSize kHalfLimbIcon { 120, 60 };
constexpr IconSize kRoundIcon { 160, 160 };
constexpr IconSize kHalfRoundIcon { 64, 64 };

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The key of an award icon as the game forms it from a name: "tentacle"
// for the tentacle kinds, else the name without a final lower-case "leg".
std::string AwardKey(const std::string& name)
{
    if (StringToLower(name).rfind("tentacle", 0) == 0)
        return "tentacle";
    return EndsWith(name, "leg") ? name.substr(0, name.size() - 3) : name;
}

// The paths the game looks an item's icon up by, at full or half size. The
// game forms a limb's or helmet's path from the name as it is written where
// it comes from (the lower-case names of the lab's lists and the levels,
// the class's own in its tables and scripts), so both spellings get theirs.
std::set<std::string> IconPaths(const ItemArt& item, bool halfSize)
{
    if (item.kind == ItemKind::Buddy)
        return { (halfSize ? "images/items_halfsize/buddies/" : "images/items/buddies/")
            + StringToLower(item.className) };
    const std::string folder
        = halfSize ? "images/awardscreen/awards_halfsize/" : "images/awardscreen/awards/";
    std::set<std::string> paths;
    for (const std::string& spelling : { std::string(item.className), StringToLower(item.className) })
        paths.insert(folder + "award_" + StringToLower(AwardKey(spelling)));
    return paths;
}

void WriteIcons(Content& content, const Canvas& still, const std::set<std::string>& paths, IconSize size)
{
    Canvas icon(size.width, size.height);
    DrawFittedIcon(icon, still);
    for (const std::string& path : paths) {
        // Another family's own picture for an award stays.
        if (content.files.Paths().count(path + ".png") == 0)
            icon.SavePng(content.files.Claim(path + ".png"));
    }
}

} // namespace

std::set<StillOfAnim> ItemIconAnims()
{
    std::set<StillOfAnim> stills;
    for (const ItemArt& item : kItems)
        stills.insert({ StringToLower(item.anim), "" });
    return stills;
}

void AddItemIcons(Content& content)
{
    for (const ItemArt& item : kItems) {
        const AnimStill* still = WrittenAnimStill({ StringToLower(item.anim), "" });
        if (!still)
            throw std::runtime_error(std::string("no art for the item ") + item.className + ": " + item.anim);
        const bool limb = item.kind == ItemKind::Limb;
        WriteIcons(content, *still->picture, IconPaths(item, false), limb ? kLimbIcon : kRoundIcon);
        WriteIcons(content, *still->picture, IconPaths(item, true), limb ? kHalfLimbIcon : kHalfRoundIcon);
    }
}

} // namespace SampleContent
