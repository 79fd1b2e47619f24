/*
 * Generates the city level's sample content. Street tiles, a crossing anim, back buildings,
 * decorations, sky pictures, a hint sign and a siren sound are drawn or synthesised into files
 * under the downtown folder. Then the level_city XML, with its Downtown and Harbour Street
 * sublevels, is built and handed to content.levels together with its parameters and strings. The
 * XML refers to pictures by bare names such as road_a or back_b, so renaming a file means renaming
 * it in the sublevel attributes too. AddCityBossStreet works on that stored level afterwards and
 * throws unless AddCityLevel has already run.
 */
#include "families/cityfacade.h"
#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

constexpr const char* kFolder = "images/city/downtown/";
constexpr int kFrameRate = 30;
// Where the street's tiles start on a screen 768 pixels high: the sidewalk,
// then the road the head rolls on (the ground line is at 590).
constexpr int kTileTop = 560;
// 560 plus 208 is 768, so a street tile reaches exactly to the bottom edge of the screen.
constexpr int kTileHeight = 208;
constexpr int kSidewalk = 30;
constexpr int kRoadTileWidth = 200;
constexpr int kCrossingWidth = 400;

std::string InFolder(const std::string& name)
{
    // Every city picture path is built here, e.g. "back_a" becomes "images/city/downtown/back_a";
    // callers add the ".png" or ".m5k" themselves.
    return std::string(kFolder) + name;
}

// ---------------------------------------------------------------------------
// The street

// A sidewalk with its curb over the asphalt; the road's lane marks are
// dashes (or a zebra crossing).
void DrawStreet(Canvas& canvas, bool crossing)
{
    // Layout down the tile: sidewalk from 0 to 30 with joint lines, a 6-pixel curb from 30 to 36,
    // then asphalt filling the remaining 172 of the 208 rows.
    const double w = canvas.Width();
    canvas.Box(0, 0, w, kSidewalk, 0, { Hex(0xC9C4BA), Hex(0xA9A39A) });
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0.55, 0.52, 0.48);
    cairo_set_line_width(cr, 1);
    // The joints sit on x + 0.5 so that a 1-pixel cairo line covers one pixel column instead of
    // blurring over two; all of them are drawn by the single stroke after the loop.
    for (double x = 0; x < w; x += 50) {
        cairo_move_to(cr, x + 0.5, 0);
        cairo_line_to(cr, x + 0.5, kSidewalk);
    }
    cairo_stroke(cr);
    canvas.Box(0, kSidewalk, w, 6, 0, Solid(Hex(0x8A857C)));
    canvas.Box(0, kSidewalk + 6, w, kTileHeight - kSidewalk - 6, 0, { Hex(0x4A4C52), Hex(0x2E3036) });
    if (crossing) {
        // Stripes start at y 50 and step by 28 while below 188, giving five bars at 50, 78, 106,
        // 134 and 162 across the middle 40 per cent of the width. The crossing returns early so it
        // never gets lane dashes as well.
        for (double y = kSidewalk + 20; y < kTileHeight - 20; y += 28)
            canvas.Box(w * 0.3, y, w * 0.4, 16, 2, Solid(Hex(0xE8E8E0, 0.9)));
        return;
    }
    // On a 200-wide road tile the dashes fall at x 20 and 120, each 60 long. That leaves a
    // 40-pixel gap inside the tile and 20 + 20 pixels across each seam, so the dash rhythm
    // continues from tile to tile.
    for (double x = 20; x < w; x += 100)
        canvas.Box(x, 120, 60, 8, 2, Solid(Hex(0xF2D04A, 0.9)));
}

void WriteRoadTiles(Content& content)
{
    for (const char* name : { "road_a", "road_b" }) {
        Canvas canvas(kRoadTileWidth, kTileHeight);
        DrawStreet(canvas, false);
        // This outlined block is the only difference between road_a and road_b.
        if (std::string(name) == "road_b")
            canvas.Box(130, 70, 40, 24, 6, Solid(Hex(0x3A3C42)), { Hex(0x25272C), 2 });
        canvas.SavePng(content.files.Claim(InFolder(name) + ".png"));
    }
}

// The tile under a building: an anim as high as the screen whose picture
// lies at the street's height, as a building block is drawn at the top of
// the screen.
void WriteCrossing(Content& content)
{
    Canvas canvas(kCrossingWidth, kTileHeight);
    DrawStreet(canvas, true);
    // The anim is as wide as the 400-pixel crossing, twice a road tile, and holds one frame with
    // the one picture.
    AnimBuilder anim(kCrossingWidth, kTileTop + kTileHeight, kFrameRate);
    const uint16_t picture = anim.AddPicture(canvas);
    anim.NewFrame();
    anim.Place(picture, 0, kTileTop);
    anim.End();
    anim.Label("idle", 0, 1);
    anim.Write(content.files.Claim(InFolder("crossing.m5k")));
}

// ---------------------------------------------------------------------------
// Buildings behind and on the street

void WriteBackBuildings(Content& content)
{
    const struct {
        const char* name;
        int width;
        int height;
        uint32_t body;
        uint32_t shade;
    } buildings[] = {
        { "back_a", 220, 300, 0x8C9AB0, 0x6A778C },
        { "back_b", 260, 380, 0x9AA2A8, 0x727A82 },
        { "back_c", 200, 250, 0xA89A8C, 0x857668 },
    };
    // The seed += 13 is evaluated before the call, so the three facades get seeds 20, 33 and 46
    // and draw the same windows on every run.
    int seed = 7;
    for (const auto& building : buildings) {
        Canvas canvas(building.width, building.height);
        // The facade is inset 4 pixels on the left, right and top, but it reaches the canvas's
        // bottom edge because 4 + (height - 4) equals the height.
        DrawFacade(canvas, 4, 4, building.width - 8, building.height - 4, building.body, building.shade, 0x4A5468,
            seed += 13);
        canvas.SavePng(content.files.Claim(InFolder(building.name) + ".png"));
    }
}

void WriteDecorations(Content& content)
{
    // A litter bin: the hydrants on the street are objects of their own.
    Canvas bin(32, 44);
    bin.Box(4, 10, 24, 32, 3, { Hex(0x4E8A4A), Hex(0x2E5A2C) }, { Hex(0x1A2A1A), 2 });
    bin.Box(2, 4, 28, 8, 3, Solid(Hex(0x3A6A38)), { Hex(0x1A2A1A), 2 });
    // Three slats at x 9, 15 and 21, inside the 24-wide body that starts at x 4.
    for (int slat = 0; slat < 3; ++slat)
        bin.Box(9 + slat * 6, 16, 2, 20, 1, Solid(Hex(0x2A4A28)));
    bin.SavePng(content.files.Claim(InFolder("bin.png")));

    Canvas lamp(40, 150);
    // The pole is 6 wide at x 17, so it is centred on x 20, the same centre as the lamp head and
    // its light disc.
    lamp.Box(17, 20, 6, 128, 2, Solid(Hex(0x3A3E46)));
    lamp.Box(4, 8, 32, 14, 5, Solid(Hex(0x3A3E46)));
    lamp.Disc(20, 22, 7, Solid(Hex(0xFFF2B0)));
    lamp.SavePng(content.files.Claim(InFolder("lamp.png")));
}

// ---------------------------------------------------------------------------
// The sky

void WriteSky(Content& content)
{
    Canvas sky(512, 768);
    sky.FillAll({ Hex(0x6FB4E8), Hex(0xE4EEF2) });
    sky.SavePng(content.files.Claim(InFolder("sky.png")));

    // Far towers, pale with the haze.
    Canvas skyline(512, 280);
    // A small modular sequence gives fixed but varied tower heights. Starting from 3, the first n
    // is (3 × 37 + 11) % 101 = 21, giving a tower 120 + 31.5 = 151.5 high. Since n stays between 0
    // and 100, heights run from 120 to 270 and fit the 280-high canvas.
    int n = 3;
    // This makes twelve towers, each 42 wide with a 4-pixel gap; the last one, at x 506, is cut
    // off at the canvas edge.
    for (double x = 0; x < 512; x += 46) {
        n = (n * 37 + 11) % 101;
        const double h = 120 + n * 1.5;
        skyline.Box(x, 280 - h, 42, h, 0, Solid(Hex(0xAEBBCB)));
    }
    skyline.SavePng(content.files.Claim(InFolder("skyline.png")));

    const struct {
        const char* name;
        int width;
        int height;
    } clouds[] = { { "cloud_a", 240, 100 }, { "cloud_b", 180, 80 } };
    for (const auto& cloud : clouds) {
        Canvas canvas(cloud.width, cloud.height);
        const double w = cloud.width;
        const double h = cloud.height;
        const Fill white { Hex(0xFFFFFF, 0.95), Hex(0xE2EAF0, 0.95) };
        canvas.Disc(w * 0.3, h * 0.6, h * 0.35, white);
        canvas.Disc(w * 0.5, h * 0.45, h * 0.42, white);
        canvas.Disc(w * 0.72, h * 0.6, h * 0.32, white);
        // The base's corner radius is half its height, so its ends are round and it merges with
        // the discs above it.
        canvas.Box(w * 0.15, h * 0.55, w * 0.7, h * 0.38, h * 0.19, white);
        canvas.SavePng(content.files.Claim(InFolder(cloud.name) + ".png"));
    }
}

// ---------------------------------------------------------------------------
// The hint and the siren

// A road sign with an arrow to the right.
void WriteArrowSign(Content& content)
{
    Canvas canvas(220, 120);
    canvas.Box(4, 4, 212, 112, 14, { Hex(0x2E9A4A), Hex(0x1E6A32) }, { Hex(0xF2F2F2), 5 });
    cairo_t* cr = canvas.Context();
    // The arrow is a shaft from x 40 to 130, 24 high, and a head from 130 to its tip at x 186;
    // both are centred on y 60, the middle row of the 120-high sign.
    cairo_move_to(cr, 40, 48);
    cairo_line_to(cr, 130, 48);
    cairo_line_to(cr, 130, 24);
    cairo_line_to(cr, 186, 60);
    cairo_line_to(cr, 130, 96);
    cairo_line_to(cr, 130, 72);
    cairo_line_to(cr, 40, 72);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.96, 0.96, 0.96);
    cairo_fill(cr);
    // Unlike the city pictures, this one is written under images/ui rather than kFolder.
    canvas.SavePng(content.files.Claim("images/ui/arrow sign.png"));
}

// Two wails up and down.
void WriteSiren(Content& content)
{
    // Each wail takes 1.2 seconds: 0.6 rising from 600 to 1100 Hz and 0.6 falling back. The two
    // wails therefore fill the 2.4-second sound exactly.
    Sound siren(2.4, 1);
    for (int wail = 0; wail < 2; ++wail) {
        const double start = wail * 1.2;
        siren.AddTone(start, 0.6, 600, 1100, 0.5, Sound::Wave::Triangle, { 0.05, 0, 0.02 });
        siren.AddTone(start + 0.6, 0.6, 1100, 600, 0.5, Sound::Wave::Triangle, { 0.02, 0, 0.05 });
    }
    siren.Normalise(0.6);
    content.files.WriteText("sounds/siren.wav", siren.WavBytes());
    // The manifest entry names the file without its .wav extension.
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_SIREN", "sounds/siren");
}

// ---------------------------------------------------------------------------
// The level

void AddCityLayers(XmlElement& sublevel)
{
    // Layers are added in this order: a fixed sky (scrollscale 0), drifting clouds, the skyline at
    // y 300 scrolling at 0.15, and a layer named krel that has no images.
    sublevel.Add(XmlElement("layer"))
        .Set("tag", "parallax")
        .Set("name", "sky")
        .Set("images", "sky")
        .Set("y", "0")
        .Set("scrollscale", "0");
    sublevel.Add(XmlElement("layer"))
        .Set("tag", "clouds")
        .Set("name", "clouds")
        .Set("images", "cloud_a,cloud_b")
        .Set("velocity", "0.3 to 0.8");
    sublevel.Add(XmlElement("layer"))
        .Set("tag", "parallax")
        .Set("name", "skyline")
        .Set("images", "skyline")
        .Set("y", "300")
        .Set("scrollscale", "0.15");
    sublevel.Add(XmlElement("layer")).Set("name", "krel");
}

void AddStreet(XmlElement& sublevel)
{
    // The road row's y is kTileTop, the same 560 at which the crossing anim places its picture, so
    // road tiles and crossings line up. The intersection's centre x of 200 is half the 400-wide
    // crossing.
    sublevel.Add(XmlElement("roadtile")).Set("images", "road_a,road_b").Set("y", kTileTop);
    // A building stands in the middle of its crossing, its foot (the
    // origin of its anim) on the sidewalk, its crater spread under the
    // foot; the row of back buildings starts again after the crossing.
    sublevel.Add(XmlElement("intersection"))
        .Set("images", "crossing")
        .Set("center", "200,585")
        .Set("buildingstart", kCrossingWidth)
        .Set("crateranim", "crater")
        .Set("crateroffset", "-180,-45");
    // Each y pairs with its image in order: 270 + 300, 190 + 380 and 320 + 250 all give 570. All
    // three bottoms therefore line up 10 pixels below where the street tiles start.
    sublevel.Add(XmlElement("backbuildings")).Set("images", "back_a,back_b,back_c").Set("y", "270,190,320");
    // The y values pair with bin and lamp in the order the images are listed.
    sublevel.Add(XmlElement("decorations")).Set("images", "bin,lamp").Set("y", "566,513");
}

void AddBuildingRecords(XmlElement& sublevel)
{
    const struct {
        const char* images;
        const char* type;
        int hitPoints;
    } records[] = {
        { "building_short", "short", 300 },
        { "building_tall", "tall", 500 },
        { "building_dna", "short,dna", 400 },
    };
    for (const auto& record : records) {
        // Each record also names a shell-image set by suffix, e.g. building_short gives
        // building_short_shells. A type can list several words, as "short,dna" does.
        sublevel.Add(XmlElement("building"))
            .Set("images", record.images)
            .Set("shellimages", std::string(record.images) + "_shells")
            .Set("type", record.type)
            .Set("hitpoints", record.hitPoints);
    }
}

// What a street sublevel holds besides its attributes: planes and tanks,
// the street, the building records and the layers.
void AddStreetContent(XmlElement& sublevel)
{
    // Children are added in this order: enemy choices, the two enemies, the street, the building
    // records, then the layers.
    sublevel.Add(XmlElement("enemychoices")).Set("baseenemies", "plane");
    sublevel.Add(XmlElement("enemy")).Set("name", "Plane");
    sublevel.Add(XmlElement("enemy")).Set("name", "Tank");
    AddStreet(sublevel);
    AddBuildingRecords(sublevel);
    AddCityLayers(sublevel);
}

// The second street, on the intro mode: nothing comes until the head has
// struck the first building; two buildings, the second carrying the DNA
// and its bulbs.
void AddHarbourStreet(XmlElement& level)
{
    // Harbour Street has no checkpoint and no award child, unlike Downtown; it runs 4 waves, needs
    // at least 6 blocks and has 2 buildings.
    XmlElement& harbour = level.Add(XmlElement("sublevel"));
    harbour.Set("name", "Harbour Street")
        .Set("game", "CityIntroGame")
        .Set("folder", "images/city/downtown")
        .Set("waves", 4)
        .Set("waveshard", 5)
        .Set("music", "music/music")
        .Set("progressbartext", "progress_harbour")
        .Set("minblocks", 6)
        .Set("walkondestx", 400)
        .Set("buildings", 2)
        .Set("shortbuildings", 1);
    AddStreetContent(harbour);
}

} // namespace

void DrawFacade(Canvas& canvas, double x, double y, double w, double h, uint32_t body, uint32_t shade,
    uint32_t window, int seed)
{
    canvas.Box(x, y, w, h, 3, { Hex(body), Hex(shade) }, { Hex(0x2A2E38), 3 });
    const double cell = 28;
    int n = seed;
    // Windows are 14 by 18, on a 28-pixel row step and a 25.2-pixel column step, and stay clear of
    // the edges. For a 212 by 296 facade at (4, 4), rows start at y 22 and stop before 270, giving
    // 9 rows. Columns start at x 18 and stop before 194, giving 7, so there are 63 windows.
    for (double wy = y + 18; wy + 20 < y + h - 10; wy += cell) {
        for (double wx = x + 14; wx + 14 < x + w - 8; wx += cell * 0.9) {
            // The modular sequence makes the lighting repeat for a given seed. For example, seed
            // 20 gives a first n of (20 × 1103 + 12345) % 9973 = 4486, and 4486 % 5 is 1, so the
            // first window stays dark.
            n = (n * 1103 + 12345) % 9973;
            const bool lit = n % 5 == 0;
            canvas.Box(wx, wy, 14, 18, 1, Solid(Hex(lit ? 0xFFE08A : window)));
        }
    }
}

XmlElement& AddCityBossStreet(
    Content& content, const std::string& name, const std::string& progressText, const std::string& bossClass)
{
    // Needs level_city and its Downtown to be in content.levels already, so AddCityLevel must run
    // first. The emptiness check also keeps end() - 1 below from stepping before the first child.
    XmlElement* level = content.levels.FindLevel("level_city");
    const XmlElement* downtown = content.levels.FindSublevel("level_city", "Downtown");
    if (!level || !downtown || level->children.empty())
        throw std::runtime_error("a city boss street needs the city's Downtown");
    // The new street starts as Downtown's element, attributes and children included, and only the
    // listed attributes are changed. Everything else, such as game, folder, music and checkpoint,
    // stays as Downtown's.
    XmlElement street = *downtown;
    street.Set("name", name)
        .Set("progressbartext", progressText)
        .Set("waves", 1)
        .Set("waveshard", 2)
        .Set("minblocks", 4)
        .Set("buildings", 0)
        .Set("shortbuildings", 0);
    // Every boss and award child is dropped, Downtown's fireflyleg award among them. The street
    // thus ends up with exactly one award and one boss, both appended after its other children.
    std::vector<XmlElement> kept;
    for (const XmlElement& child : street.children) {
        if (child.name != "boss" && child.name != "award")
            kept.push_back(child);
    }
    street.children = kept;
    street.Add(XmlElement("award")).Set("name", "shells");
    street.Add(XmlElement("boss")).Set("name", bossClass).Set("music", "music/boss").Set("musicdelay", "1.5");
    // The street goes in just before the level's last child. With Downtown and Harbour Street in
    // place it lands between them, and a second boss street goes after the first but still before
    // Harbour Street.
    return *level->children.insert(level->children.end() - 1, std::move(street));
}

void AddCityLevel(Content& content)
{
    // The pictures and the siren are written before the XML that names them.
    WriteRoadTiles(content);
    WriteCrossing(content);
    WriteBackBuildings(content);
    WriteDecorations(content);
    WriteSky(content);
    WriteArrowSign(content);
    WriteSiren(content);

    XmlElement level("level");
    level.Set("name", "level_city")
        .Set("missiontitle", "level_city_title")
        .Set("missionsubtitle", "level_city_subtitle");
    // The street is built whole at the start: at least twelve road blocks
    // and three buildings, the last one carrying the award. The head walks
    // on from the left edge; planes and tanks come in waves.
    XmlElement& downtown = level.Add(XmlElement("sublevel"));
    downtown.Set("name", "Downtown")
        .Set("game", "CityGame")
        .Set("folder", "images/city/downtown")
        .Set("waves", 6)
        .Set("waveshard", 7)
        .Set("checkpoint", "yes")
        .Set("music", "music/music")
        .Set("progressbartext", "progress_downtown")
        .Set("minblocks", 12)
        .Set("walkondestx", 400)
        .Set("buildings", 3)
        .Set("shortbuildings", 1);
    // The award is added before AddStreetContent, so it is Downtown's first child.
    downtown.Add(XmlElement("award")).Set("name", "fireflyleg");
    AddStreetContent(downtown);
    AddHarbourStreet(level);
    content.levels.AddLevel(std::move(level));

    content.parms.Add("Game", "Min blocks between buildings", "2");
    content.parms.Add("Game", "Max blocks between buildings", "5");
    content.strings.Add("level_city", "The City");
    content.strings.Add("level_city_title", "Downtown Rampage");
    content.strings.Add("level_city_subtitle", "Roll through the streets and bring the towers down.");
    content.strings.Add("progress_downtown", "DOWNTOWN");
    content.strings.Add("progress_harbour", "HARBOUR STREET");
    content.strings.Add("rollright", "ROLL RIGHT!");
}

} // namespace SampleContent
