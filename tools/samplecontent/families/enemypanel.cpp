#include "families/families.h"
#include "toolkit/canvas.h"

#include <stdexcept>
#include <string>

namespace SampleContent {

namespace {

// The plate a boss's picture stands on; its size (times 1.7 and 1.5) is the
// boss button's.
void WriteBossPlate(Content& content)
{
    Canvas plate(100, 100);
    plate.Box(4, 4, 92, 92, 14, Solid(Hex(0x1B2B3A, 0.6)), { Hex(0x9FD8F0), 3 });
    plate.SavePng(content.files.Claim("images/lab/enemy_panel_button.png"));
}

// The sunken fleet's mini-boss stays a black secret in the lab's preview
// until the player has met it.
void HideUnseenMiniBoss(Content& content)
{
    XmlElement* fleet = content.levels.FindSublevel("level_ocean", "Sunken Fleet");
    if (!fleet)
        throw std::runtime_error("the enemy panel needs the sunken fleet");
    for (XmlElement& child : fleet->children) {
        if (child.name == "boss")
            child.Set("hidepreviewifunseen", "yes");
    }
}

} // namespace

void AddEnemyPanel(Content& content)
{
    WriteBossPlate(content);
    HideUnseenMiniBoss(content);
    content.strings.Add("enemiesonlevel", "Enemies ahead");
    content.strings.Add("back", "Back");
}

} // namespace SampleContent
