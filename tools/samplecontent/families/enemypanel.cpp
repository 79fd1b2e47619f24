#include "families/families.h"
#include "families/vehicleicons.h"
#include "src/objectfactory.h"
#include "toolkit/canvas.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace SampleContent {

namespace {

// Half the enemy chooser's vehicle pictures.
constexpr int kPictureWidth = 120;
constexpr int kPictureHeight = 60;

std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "images/items_halfsize/vehicles/<class>" for every class the game
// registers. Only a made object tells an enemy class from the others, and
// objects are made by the running game alone; a picture for every class
// leaves no enemy kind without one, later kinds included, as the lab's
// panel cannot do without them.
void WriteHalfSizePictures(Content& content)
{
    for (const auto& entry : AppLib::GetObjectFactory().GetCreators()) {
        const std::string className = LowerCase(entry.first);
        Canvas picture(kPictureWidth, kPictureHeight);
        DrawVehicleIcon(picture, VehicleIconOf(className));
        picture.SavePng(content.files.Claim("images/items_halfsize/vehicles/" + className + ".png"));
    }
}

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
    WriteHalfSizePictures(content);
    WriteBossPlate(content);
    HideUnseenMiniBoss(content);
    content.strings.Add("enemiesonlevel", "Enemies ahead");
    content.strings.Add("back", "Back");
}

} // namespace SampleContent
