/*
 * Produces the compendium screen's sample content. Cards, glows, desk and folder backgrounds,
 * title words, closed folders, a movie-button anim, enemy card plates, a focus frame and three
 * voice chirps are drawn or synthesised to files. The enemy order lists, fonts and display strings
 * go into content's parms and strings. AddCompendium runs every writer in turn; only the cards and
 * glows are registered in the manifest here, and the rest are written by path alone.
 * AddToughnessText is separate and must be called for a group only after that group's "Hit points"
 * parameter exists.
 */
#include "families/families.h"
#include "toolkit/buttonanims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cctype>
#include <cmath>

#include <stdexcept>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

// The full screen size, used for the desk and the folder backgrounds.
constexpr int kStageWidth = 1366;
constexpr int kStageHeight = 768;
// A stamp: the grid's steps are 125 pixels.
constexpr int kCardSize = 110;
// A closed folder picture: a tab above a cover.
constexpr int kFolderWidth = 360;
constexpr int kFolderHeight = 280;
constexpr int kEnemyCardWidth = 330;
constexpr int kEnemyCardHeight = 500;
// What the game counts a heart as.
constexpr int kHitPointsPerHeart = 20;

// The enemies folder's order, every kind the levels send: the ocean's
// vehicles (the plain ones first, then the armoured, the shielded, the
// cloaked, the odd ones, the swarms, the big ones and the carriers), the
// city's in the same order, then the mini bosses, the bosses and the
// landmarks, each in the order a run meets them.
constexpr const char* kOceanEnemies
    = "sub,shootersub,doubleshootersub,speedysub,superfastsub,heavysub,sharksub,"
      "heavysharksub,piranhasub,lsub,turtlesub,shieldsub,doubleshieldsub,"
      "forcefieldsub,cloakedsub,cloakedheavysub,cloakedmanta,cloaker,"
      "cuttlefishheavy,minipillbug,squidsub,nautilussub,nuclearsub,centipedesub,"
      "spawnersub,swarm,scatteringswarm,minijelly,megasub,gigasub,ambulancesub,"
      "treasuresub,dnasub,shellsub";
constexpr const char* kCityEnemies
    = "plane,shooterplane,doubleshooterplane,speedyplane,superfastplane,heavyplane,"
      "sharkplane,heavysharkplane,piranhaplane,lplane,doubleshieldplane,"
      "cloakedplane,cloakedheavyplane,nuclearplane,flyingswarm,"
      "flyingscatteringswarm,triplane,drone,tank,missiletank,nucleartanker,"
      "gigatank,megaplane,gigaplane,ambulanceplane,treasureplane";
constexpr const char* kOceanMiniBosses
    = "shooterminiboss,robokrelboss,centipedeboss,pillbugboss,spawnerminiboss,cloakedcentipedeboss";
constexpr const char* kCityBosses = "crabboss,tankboss,mimeboss,hopperboss,whitehouse";
constexpr const char* kLandmarks = "eiffel,imperialpalace,operahouse,statueofliberty";
// The parts are joined with commas into one comma list: ocean kinds, city kinds, ocean mini
// bosses, city bosses, then landmarks. The city_enemies and ocean_enemies lists in AddCompendium
// reuse the same parts, so each kind is spelled identically everywhere.
const std::string kEnemySorting = std::string(kOceanEnemies) + "," + kCityEnemies + "," + kOceanMiniBosses
    + "," + kCityBosses + "," + kLandmarks;

// What an item of the creature folder says: its class, and its compendium
// texts (description, special, and the words after its damage, for the
// items whose page draws a damage line). Its pictures are the item icons
// family's.
struct ItemTexts {
    const char* className;
    const char* description;
    // An empty string means the item has no such text, and AddItemCompendiumTexts then adds no key
    // for it.
    const char* special;
    // Begins with its own space, e.g. " per spit".
    const char* damageWords;
};

// Each className is lowered to form the group of its text keys. For example, SnakeLeg gives
// snakeleg_compendium_desc and snakeleg_compendium_dps, but no special key because its special is
// empty.
const ItemTexts kItems[] = {
    { "TurtleLeg", "A sturdy leg with a shell that blocks shots.", "Blocks bullets", "" },
    { "SnakeLeg", "Spits quick shots of venom.", "", " per spit" },
    { "CobraLeg", "Spits venom at a slow and steady pace.", "", " per spit" },
    { "KingCobraLeg", "The cobra's bigger cousin spits venom faster.", "", " per spit" },
    { "SuperSnake", "Spits venom faster than any other snake.", "", " per spit" },
    { "PorcupineLeg", "Fires fans of three quills.", "", " per quill" },
    { "Pelican", "Swallows enemies whole and spits them back out at the others.", "Swallows", "" },
    { "Sawshark", "Saws through hulls while you roll, and slows what it cuts.", "", " per cut" },
    { "LobsterLeg", "Snaps with a heavy claw.", "", " per snap" },
    { "CrabLeg", "A broad claw that pinches whatever it closes on.", "", " per pinch" },
    { "Angler", "Its glowing lure shows the cloaked enemies it touches.", "Reveals", "" },
    { "DragonLeg", "Breathes fire while it holds still.", "Burns", " per flame" },
    { "ElephantLeg", "Sprays bubbles that push vehicles away.", "Pushes", "" },
    { "Narwhal", "Stabs with its long tusk and shoves enemies aside.", "", " per stab" },
    { "GoldfishLeg", "Spits coins for you to catch while the enemies come.", "Makes money", "" },
    { "SnappingTurtleLeg", "Bites, and hides in its shell from enemy shots.", "Blocks bullets", " per bite" },
    { "TRexLeg", "Bites whatever its jaws close on.", "", " per bite" },
    { "DolphinLeg", "Makes you roll and swim faster.", "Speed", "" },
    { "ChickenLeg", "Lays eggs that burst on enemies.", "", " per egg" },
    { "SuperChickenLeg", "Lays two eggs at a time.", "", " per egg" },
    { "FrogLeg", "Catches an enemy on its tongue and swings it at the others.", "", "" },
    { "BeeLeg", "Sends bees that home in on enemies.", "", " per bee" },
    { "QueenBeeLeg", "Sends two homing bees at a time.", "", " per bee" },
    { "PenguinLeg", "Spits ice that freezes enemies.", "Freezes", " per shard" },
    { "FireflyLeg", "Its glowing shots show cloaked enemies.", "Reveals", " per firefly" },
    { "Snail", "A snail's shell for a helmet: light, and it takes a hit or two.", "", "" },
    { "Coral", "A crown of coral.", "", "" },
    { "Conch", "A spiral shell for a helmet.", "", "" },
    { "Scallop", "A fluted scallop shell, as tough as coral.", "", "" },
    { "Horseshoe", "The horseshoe crab's shell, the toughest helmet of all.", "", "" },
    { "PufferBuddy", "Puffs up into a spiky ball that hurts every enemy it touches.", "", "" },
    { "EelBuddy", "Shocks every enemy on screen stiff and clears away their shots.", "Paralyses", "" },
    { "NautilusBuddy", "Pulls the enemies on screen into a whirlpool and holds them there.", "", "" },
    { "StarfishBuddy", "Dashes from enemy to enemy and bursts on each.", "", "" },
    { "UrchinBuddy", "Fires rings of quills in every direction.", "", "" },
};

std::string Lower(const std::string& text)
{
    std::string lower = text;
    // The cast to unsigned char keeps std::tolower defined for bytes above 127, which a signed
    // char would pass as negative values.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A card of the stamps: a paper square, its rim in the colour.
void WriteCard(Content& content, const char* id, const char* path, const Fill& body, uint32_t rim)
{
    Canvas canvas(kCardSize, kCardSize);
    // The 4-pixel inset leaves room for the 3-pixel rim inside the 110-pixel square.
    canvas.Box(4, 4, kCardSize - 8, kCardSize - 8, 6, body, { Hex(rim), 3 });
    canvas.SavePng(content.files.Claim(std::string(path) + ".png"));
    // The manifest gets the path without ".png", under the given id.
    content.manifest.Add("Game", ResourceManifest::Kind::Image, id, path);
}

// A halo round a card, for the stamp under the pointer or focus: drawn
// under the card and centred on it, it shines out past the card's edges,
// brightest at the edge.
void WriteGlow(Content& content, const char* id, const char* path, uint32_t colour)
{
    constexpr int kMargin = 26;
    // 110 + 2 × 26 gives a 162-pixel canvas, so a card centred over it leaves 26 pixels of glow on
    // each side.
    constexpr int kSize = kCardSize + 2 * kMargin;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Context();
    const Rgba shine = Hex(colour);
    // The same rectangle, the card's 102-pixel body at offset 30, is stroked 13 times with widths
    // 52, 48 and so on down to 4, each at alpha 0.13. A stroke reaches half its width on either
    // side of the edge. Right at the edge all 13 overlap (about 84 per cent cover), and each 2
    // pixels outward loses one layer, until nothing is left 26 pixels out.
    for (int width = 2 * kMargin; width > 0; width -= 4) {
        cairo_rectangle(cr, kMargin + 4, kMargin + 4, kCardSize - 8, kCardSize - 8);
        cairo_set_source_rgba(cr, shine.r, shine.g, shine.b, 0.13);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    canvas.SavePng(content.files.Claim(std::string(path) + ".png"));
    content.manifest.Add("Game", ResourceManifest::Kind::Image, id, path);
}

// A folder opened on the desk: a manila page with the detail page's panel
// on the right.
void WriteFolderBackground(Content& content, const char* path, uint32_t top, uint32_t bottom)
{
    Canvas canvas(kStageWidth, kStageHeight);
    canvas.FillAll({ Hex(0x3A2A1A), Hex(0x1A120A) });
    // The page is inset 30 from each side. The detail panel spans x 950 to 1330 and y 110 to 710,
    // inside the page's right edge at 1336.
    canvas.Box(30, 30, kStageWidth - 60, kStageHeight - 60, 16, { Hex(top), Hex(bottom) }, { Hex(0x6A5030), 4 });
    canvas.Box(950, 110, 380, 600, 12, { Hex(0xF8F0DC), Hex(0xE8DCC0) }, { Hex(0x8A7050), 3 });
    // No manifest entry is added for the backgrounds.
    canvas.SavePng(content.files.Claim(std::string(path) + ".png"));
}

void WriteFonts(Content& content)
{
    AddBoldFont(content, "Game", "FONT_COMPENDIUM", "fonts/compendium.txt", 26, 0xFFFFFF, 0);
    AddBoldFont(content, "Game", "FONT_COMPENDIUM_SMALL", "fonts/compendiumsmall.txt", 17, 0xFFFFFF, 0);
    AddBoldFont(content, "Game", "FONT_COMPENDIUM_TINY", "fonts/compendiumtiny.txt", 15, 0xFFFFFF, 0);
    AddBoldFont(content, "Game", "FONT_COMPENDIUM_BIG", "fonts/compendiumbig.txt", 30, 0xFFFFFF, 0);
}

void AddItemCompendiumTexts(Content& content)
{
    for (const ItemTexts& item : kItems) {
        const std::string group = Lower(item.className);
        const std::pair<std::string, const char*> texts[] = {
            { group + "_compendium_desc", item.description },
            { group + "_compendium_special", item.special },
            { group + "_compendium_dps", item.damageWords },
        };
        for (const auto& [key, text] : texts) {
            // Empty texts are skipped, and a key already in the strings is left as it is. An item
            // text added before this runs therefore wins over the one here.
            if (*text && !content.strings.Has(key))
                content.strings.Add(key, text);
        }
    }
}

// The desk: a wooden table top under a soft lamp.
void WriteDesk(Content& content)
{
    Canvas canvas(kStageWidth, kStageHeight);
    canvas.FillAll({ Hex(0x6A4424), Hex(0x3A2210) });
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgba(cr, 0.2, 0.1, 0.04, 0.35);
    cairo_set_line_width(cr, 2);
    // Grain curves run every 64 pixels from y 40 to 744, twelve in all, each bowing slightly
    // across the full width; one stroke draws them all.
    for (int y = 40; y < kStageHeight; y += 64) {
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, 400, y + 10, 900, y - 12, kStageWidth, y + 4);
    }
    cairo_stroke(cr);
    // The light's centre x is half the stage width, 683.
    SoftLight(cr, kStageWidth / 2.0, 280, 520, Hex(0xFFE2A0, 0.3));
    canvas.SavePng(content.files.Claim("images/ui/compendium/compendium_screen_bg.png"));
}

// A picture of a word on a transparent ground: the title and the logos.
void WriteWord(Content& content, const std::string& path, const char* word, int width, int height, double size,
    uint32_t colour)
{
    Canvas canvas(width, height);
    // The label is centred on the canvas's middle with a 3-pixel dark outline, at the font size
    // passed in.
    canvas.Label(word, width / 2.0, height / 2.0, size, Typeface::SansBold, Solid(Hex(colour)), { Hex(0x1A1008), 3 });
    canvas.SavePng(content.files.Claim(path + ".png"));
}

// A closed folder: a tab and a cover in the colour.
void WriteFolder(Content& content, const std::string& path, uint32_t colour, uint32_t shade)
{
    Canvas canvas(kFolderWidth, kFolderHeight);
    // The tab is drawn first and the cover, starting at y 28, is drawn over the tab's lower 16
    // pixels, so only the top of the tab shows above the cover.
    canvas.Box(16, 4, 130, 40, 8, { Hex(colour), Hex(shade) }, { Hex(0x3A2A12), 3 });
    canvas.Box(4, 28, kFolderWidth - 8, kFolderHeight - 32, 10, { Hex(colour), Hex(shade) }, { Hex(0x3A2A12), 3 });
    canvas.SavePng(content.files.Claim(path + ".png"));
}

// "images/ui/compendium/movies_button.m5k": a film reel on a dark plate.
void WriteMoviesButton(Content& content)
{
    constexpr int kSize = 120;
    // One lambda draws every button state, so the three states differ only in plate and rim
    // colour. The reel is a dark disc of radius 38 with six holes of radius 8, spaced 60 degrees
    // apart and 22 pixels from the centre.
    const auto reel = [](Canvas& canvas, uint32_t plate, uint32_t rim) {
        canvas.Box(4, 4, kSize - 8, kSize - 8, 14, Solid(Hex(plate)), { Hex(rim), 3 });
        canvas.Disc(kSize / 2.0, kSize / 2.0, 38, Solid(Hex(0x2A2A2A)), { Hex(0xC8C8C8), 3 });
        for (int hole = 0; hole < 6; ++hole) {
            const double angle = hole * 3.14159265 / 3.0;
            canvas.Disc(kSize / 2.0 + 22 * std::cos(angle), kSize / 2.0 + 22 * std::sin(angle), 8,
                Solid(Hex(0xC8C8C8)));
        }
    };
    Canvas regular(kSize, kSize);
    reel(regular, 0x3A4A6A, 0x10202A);
    Canvas highlight(kSize, kSize);
    reel(highlight, 0x5A7AAA, 0xFFFFFF);
    Canvas pressed(kSize, kSize);
    reel(pressed, 0x2A3A5A, 0x10202A);
    Canvas rim(kSize, kSize);
    DrawButtonRim(rim);
    // The button anim gets the three state canvases by name, plus the rim drawn by DrawButtonRim;
    // the box passed before them is the 120-pixel square inset 8 on each side.
    WriteButtonAnim(content.files, "images/ui/compendium/movies_button.m5k", kSize, kSize,
        { 8, 8, kSize - 16.0f, kSize - 16.0f },
        { { "regular", &regular, 1.0f }, { "highlight", &highlight, 1.0f }, { "pressed", &pressed, 0.94f } }, rim);
}

// An enemy's card: a plate in the colour with a lighter window for the
// picture, centred over the picture's box.
void WriteEnemyCard(Content& content, const std::string& path, uint32_t top, uint32_t bottom)
{
    constexpr int kWindowWidth = 212;
    Canvas canvas(kEnemyCardWidth, kEnemyCardHeight);
    canvas.Box(3, 3, kEnemyCardWidth - 6, kEnemyCardHeight - 6, 16, { Hex(top), Hex(bottom) }, { Hex(0x1A1A1A), 3 });
    // (330 - 212) / 2 is 59, so the window sits centred with 59 pixels on either side.
    canvas.Box((kEnemyCardWidth - kWindowWidth) / 2, 6, kWindowWidth, 204, 10, Solid(Hex(0xFFFFFF, 0.35)),
        { Hex(0x1A1A1A, 0.5), 2 });
    canvas.SavePng(content.files.Claim(path + ".png"));
}

// The pad focus frame of the folder buttons, drawn as a box.
void WriteGlowySquare(Content& content)
{
    Canvas canvas(48, 48);
    // The fill's alpha is 0, so only the 5-pixel outline shows.
    canvas.Box(4, 4, 40, 40, 10, Solid(Hex(0xFFE27A, 0.0)), { Hex(0xFFE27A, 0.9), 5 });
    canvas.SavePng(content.files.Claim("images/ui/glowy_square.png"));
}

// "sounds/what", "sounds/okay" and "sounds/yeah": three short rising and
// falling voice-like chirps.
void WriteVoiceLines(Content& content)
{
    const struct {
        const char* path;
        double from;
        double to;
    } lines[] = { { "sounds/what.wav", 300, 520 }, { "sounds/okay.wav", 420, 260 }, { "sounds/yeah.wav", 260, 480 } };
    for (const auto& line : lines) {
        Sound sound(0.35, 1);
        sound.AddTone(0, 0.35, line.from, line.to, 0.6, Sound::Wave::Triangle, { 0.01, 0.1, 0.1 });
        sound.Normalise(0.6);
        // These files get no manifest entries, unlike the siren written for the city level.
        content.files.WriteText(line.path, sound.WavBytes());
    }
}

void AddTexts(Content& content)
{
    // "pagenum" takes two integers through its %d slots, as in "Page 2 of 5".
    content.strings.Add("pagenum", "Page %d of %d");
    content.strings.Add("compendium_movement", "Movement:");
    content.strings.Add("compendium_speed", "Speed:");
    content.strings.Add("compendium_toughness", "Toughness:");
    content.strings.Add("compendium_damage_rating", "Damage:");
    content.strings.Add("compendium_damage_per_attack", "Per attack:");
    content.strings.Add("compendium_damage_per_shot", "Per shot:");
    content.strings.Add("compendium_special", "Special: ");
    content.strings.Add("compendium_price", "Price:");
}

} // namespace

void AddToughnessText(Content& content, const std::string& group)
{
    // Throws when the group has no "Hit points" parameter, so that parameter must be added first.
    // std::stof also throws if the text does not start with a number.
    const std::string* hitPoints = content.parms.Find(group, "Hit points");
    if (!hitPoints)
        throw std::runtime_error("the toughness of " + group + " needs its hit points first");
    // As the card writes it: one decimal when the tenth shows, else whole.
    const float hearts = std::stof(*hitPoints) / static_cast<float>(kHitPointsPerHeart);
    // whole drops the fraction. For example, 21 hit points give 1.05 hearts, whole 1 and a
    // fraction under 0.1, so the word is " heart". 30 give 1.5 and 40 give 2, both " hearts", and
    // 10 give 0.5 with whole 0, also " hearts".
    const int whole = static_cast<int>(hearts);
    const bool oneHeart = whole == 1 && hearts - static_cast<float>(whole) <= 0.1f;
    content.strings.Add(group + "_compendium_toughness", oneHeart ? " heart" : " hearts");
}

void AddCompendium(Content& content)
{
    WriteFolderBackground(content, "images/ui/compendium/compendium_krel_bg", 0xE8D8A8, 0xC8B888);
    WriteCard(content, "IMAGE_COMPENDIUM_DISCOVERED", "images/ui/compendium/card_discovered",
        { Hex(0xFFF8E8), Hex(0xE8DCC0) }, 0x8A6A3A);
    WriteCard(content, "IMAGE_COMPENDIUM_UNDISCOVERED", "images/ui/compendium/card_undiscovered",
        { Hex(0xA89878, 0.6), Hex(0x887858, 0.6) }, 0x5A4A2A);
    WriteGlow(content, "IMAGE_COMPENDIUM_DISCOVERED_GLOW", "images/ui/compendium/card_glow", 0xFFE27A);
    WriteCard(content, "IMAGE_COMPENDIUM_ENEMY_UNDISCOVERED", "images/ui/compendium/card_enemy_undiscovered",
        { Hex(0x7A8898, 0.6), Hex(0x5A6878, 0.6) }, 0x2A3A4A);
    WriteGlow(content, "IMAGE_COMPENDIUM_ENEMY_DISCOVERED_GLOW", "images/ui/compendium/card_enemy_glow", 0xFF7A5A);
    WriteDesk(content);
    WriteWord(content, "images/ui/compendium/compendium_title", "COMPENDIUM", 600, 100, 64, 0xFFE27A);
    WriteFolder(content, "images/ui/compendium/compendium_folder_krelstorm_regular", 0xE8C878, 0xB8984A);
    WriteWord(content, "images/ui/compendium/compendium_krelstormlogo", "KRELSTORM", 300, 70, 40, 0x8A3AC8);
    WriteFolder(content, "images/ui/compendium/compendium_folder_enemies_regular", 0xA8B8C8, 0x6A7A8A);
    WriteWord(content, "images/ui/compendium/compendium_enemieslogo", "ENEMIES", 300, 70, 40, 0xC83A2A);
    WriteMoviesButton(content);
    WriteFolderBackground(content, "images/ui/compendium/compendium_enemy_bg", 0xC8D0D8, 0x98A0A8);
    WriteEnemyCard(content, "images/ui/compendium/enemy_card_city_bg", 0xD8B888, 0xA88858);
    WriteEnemyCard(content, "images/ui/compendium/enemy_card_ocean_bg", 0x6AA8D8, 0x3A6898);
    WriteEnemyCard(content, "images/ui/compendium/enemy_card_neutral_bg", 0xC8C8C8, 0x989898);
    WriteGlowySquare(content);
    WriteVoiceLines(content);
    // Stored as text under the compendium group: first the full order, then the city card's list
    // and the ocean's list, all built from the same constants.
    content.parms.AddText("compendium", "enemy_sorting", kEnemySorting);
    // The city's kinds, bosses and landmarks show on the city card.
    content.parms.AddText(
        "compendium", "city_enemies", std::string(kCityEnemies) + "," + kCityBosses + "," + kLandmarks);
    content.parms.AddText("compendium", "ocean_enemies", std::string(kOceanEnemies) + "," + kOceanMiniBosses);
    WriteFonts(content);
    // Because of its Has check, any item text key already present at this point is kept rather
    // than replaced.
    AddItemCompendiumTexts(content);
    AddTexts(content);
}

} // namespace SampleContent
