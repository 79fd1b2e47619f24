/*
 * Builds the city's street props and the Tokyo tower as sample content. Each prop is drawn on
 * Canvas pictures and packed by an AnimBuilder into an .m5k anim with named labels and per-frame
 * markers; the lamps become plain PNGs and the sounds are synthesised WAVs registered in the
 * manifest. The level XML is then edited. A Tokyo sublevel is cloned from Downtown and inserted
 * after Harbour Street, then props are added to both streets and fish to Tokyo Bay.
 * AddTokyoSublevel throws if the city level, Downtown or Harbour Street is absent.
 */
#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

constexpr const char* kCommon = "images/city/common/";
constexpr const char* kTokyo = "images/city/tokyo/";
constexpr const char* kCityLevel = "level_city";
// Most props play at this rate; the flower box (4) and the fish (8) pass their own.
constexpr int kFrameRate = 12;
// The dark two-wide outline given to most boxes and discs below.
const Outline kInk { Hex(0x1E1E24), 2 };

// One picture a frame, count frames, the last ending the label; the
// markers go in every frame.
struct Marker {
    // A named point that PicturesLabel writes into every frame of a label, in the anim's own
    // coordinates.
    const char* name;
    float x;
    float y;
};
// Labels follow on from each other. For the pole, "idle" with two pictures takes frames 0–1,
// "shock" starts at 2 and runs 4 frames, and "break" starts at 6 and runs 3. An empty picture list
// adds no frame and no End, but still records a label of length 0.
void PicturesLabel(AnimBuilder& anim, const std::string& label, const std::vector<uint16_t>& pictures,
    const std::vector<Marker>& markers = {})
{
    // Read before any NewFrame, so the label starts at this call's first frame.
    const int first = anim.FrameCount();
    for (size_t i = 0; i < pictures.size(); ++i) {
        anim.NewFrame();
        anim.Place(pictures[i], 0, 0);
        for (const Marker& marker : markers)
            anim.Marker(marker.name, marker.x, marker.y);
        if (i + 1 == pictures.size())
            anim.End();
    }
    anim.Label(label, first, static_cast<int>(pictures.size()));
}

// ---------------------------------------------------------------------------
// The billboard: a road sign on a post, its back drawn behind the creature

constexpr int kSignWidth = 96;
// Both billboard files share this size, so the front and back anims line up.
constexpr int kSignHeight = 150;

// "crushed" is checked before "back", so a crushed back is just the flattened slab in grey. Only
// sign 1 gets the bars; every other number gets the ring.
void DrawSign(Canvas& canvas, int sign, bool back, bool crushed)
{
    // Any sign number other than 1 is green.
    const uint32_t face = sign == 1 ? 0x2E6ED8 : 0x2E9A4A;
    if (crushed) {
        canvas.Box(6, kSignHeight - 22, kSignWidth - 12, 16, 3, Solid(Hex(back ? 0x707880 : face)), kInk);
        canvas.Box(40, kSignHeight - 30, 10, 10, 2, Solid(Hex(0x8A8E96)), kInk);
        return;
    }
    if (back) {
        canvas.Box(44, 50, 8, kSignHeight - 50, 2, Solid(Hex(0x8A8E96)), kInk);
        canvas.Box(8, 4, kSignWidth - 16, 56, 4, Solid(Hex(0x5A6068)), kInk);
        return;
    }
    canvas.Box(12, 8, kSignWidth - 24, 48, 4, Solid(Hex(face)), { Hex(0xFFFFFF), 3 });
    if (sign == 1) {
        canvas.Box(24, 28, 36, 8, 1, Solid(Hex(0xFFFFFF)));
        canvas.Box(56, 22, 10, 20, 1, Solid(Hex(0xFFFFFF)));
    } else {
        canvas.Disc(48, 32, 14, Solid(Hex(0xFFFFFF)));
        canvas.Disc(48, 32, 8, Solid(Hex(face)));
    }
}

void WriteBillboards(Content& content)
{
    // Two files with the same labels in the same frame order: roadsign1, roadsign1_crush,
    // roadsign2 and roadsign2_crush are frames 0 to 3, one picture each.
    for (const bool back : { false, true }) {
        AnimBuilder anim(kSignWidth, kSignHeight, kFrameRate);
        for (int sign = 1; sign <= 2; ++sign) {
            for (const bool crushed : { false, true }) {
                Canvas canvas(kSignWidth, kSignHeight);
                DrawSign(canvas, sign, back, crushed);
                const std::string label = "roadsign" + std::to_string(sign) + (crushed ? "_crush" : "");
                // The picture is added to the anim first; PicturesLabel only places its returned
                // id in a new frame.
                PicturesLabel(anim, label, { anim.AddPicture(canvas) });
            }
        }
        // Content paths are lower case; the archive's look-ups ignore case,
        // so the billboard's "Billboards2.m5k" finds it.
        anim.Write(content.files.Claim(std::string(kCommon) + (back ? "billboards2.m5k" : "billboards.m5k")));
    }
}

// ---------------------------------------------------------------------------
// The cone

void WriteCone(Content& content)
{
    // The cone has two one-frame labels: "idle" for the standing cone and "crush" for the
    // knocked-over one.
    AnimBuilder anim(28, 36, kFrameRate);
    Canvas standing(28, 36);
    // The triangle is filled through the raw cairo context. The Canvas boxes after it paint over
    // the triangle.
    cairo_t* cr = standing.Context();
    cairo_move_to(cr, 14, 2);
    cairo_line_to(cr, 24, 32);
    cairo_line_to(cr, 4, 32);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1.0, 0.45, 0.1);
    cairo_fill(cr);
    standing.Box(8, 16, 12, 5, 1, Solid(Hex(0xFFFFFF)));
    standing.Box(1, 31, 26, 5, 2, Solid(Hex(0xE0601A)), kInk);
    PicturesLabel(anim, "idle", { anim.AddPicture(standing) });
    Canvas knocked(28, 36);
    knocked.Box(2, 22, 24, 10, 4, Solid(Hex(0xFF731A)), kInk);
    knocked.Box(10, 24, 5, 6, 1, Solid(Hex(0xFFFFFF)));
    PicturesLabel(anim, "crush", { anim.AddPicture(knocked) });
    anim.Write(content.files.Claim(std::string(kCommon) + "cone.m5k"));
}

// ---------------------------------------------------------------------------
// The electric pole and its bottom piece

constexpr int kPoleWidth = 60;
// The pole's frame. Its "bottompole" marker near the foot (y 226) lies inside this height.
constexpr int kPoleHeight = 240;

// "broken" wins over "sparking": a broken pole is a stump from y 150 down plus a fallen crossbar
// along the bottom.
void DrawPole(Canvas& canvas, bool sparking, bool broken)
{
    const Fill wood = Solid(Hex(0x6A4A32));
    if (broken) {
        canvas.Box(24, 150, 12, kPoleHeight - 150, 2, wood, kInk);
        canvas.Box(2, kPoleHeight - 16, kPoleWidth - 4, 12, 3, wood, kInk);
        return;
    }
    canvas.Box(24, 10, 12, kPoleHeight - 10, 2, wood, kInk);
    canvas.Box(4, 24, kPoleWidth - 8, 8, 2, wood, kInk);
    for (const double x : { 8.0, 30.0, 50.0 })
        canvas.Disc(x, 20, 4, Solid(Hex(0xD8E0E8)), kInk);
    // Yellow glows cover the outer insulators at x 8 and 50, and a larger white glow covers the
    // middle one at x 30.
    if (sparking) {
        for (const double x : { 8.0, 50.0 })
            canvas.Disc(x, 18, 9, Solid(Hex(0xFFF27A, 0.85)));
        canvas.Disc(30, 18, 12, Solid(Hex(0xFFFFFF, 0.9)));
    }
}

void WritePole(Content& content)
{
    AnimBuilder anim(kPoleWidth, kPoleHeight, kFrameRate);
    // The sparks marker sits on the middle insulator's glow at (30, 18). Both markers go in every
    // frame of all three labels.
    const std::vector<Marker> markers = { { "bottompole", 30, 226 }, { "sparks", 30, 18 } };
    // Each call draws and adds a new picture, so the two broken frames of "break" use two separate
    // pictures.
    const auto picture = [&anim](bool sparking, bool broken) {
        Canvas canvas(kPoleWidth, kPoleHeight);
        DrawPole(canvas, sparking, broken);
        return anim.AddPicture(canvas);
    };
    const uint16_t still = picture(false, false);
    const uint16_t sparking = picture(true, false);
    // Frames 0–1 idle, 2–5 shock alternating spark and still, 6–8 break.
    PicturesLabel(anim, "idle", { still, still }, markers);
    PicturesLabel(anim, "shock", { sparking, still, sparking, still }, markers);
    PicturesLabel(anim, "break", { sparking, picture(false, true), picture(false, true) }, markers);
    anim.Write(content.files.Claim(std::string(kCommon) + "electricpole.m5k"));

    // The bottom piece is a separate 40×28 anim with the same three labels. Its sparks marker at
    // (20, 6) sits by the glow centred at (20, 8).
    AnimBuilder bottom(40, 28, kFrameRate);
    const std::vector<Marker> sparks = { { "sparks", 20, 6 } };
    Canvas base(40, 28);
    base.Box(2, 8, 36, 18, 4, Solid(Hex(0x5A5E66)), kInk);
    base.Box(8, 12, 24, 4, 1, Solid(Hex(0xF2C21A)));
    const uint16_t plain = bottom.AddPicture(base);
    Canvas lit(40, 28);
    lit.Box(2, 8, 36, 18, 4, Solid(Hex(0x5A5E66)), kInk);
    lit.Disc(20, 8, 8, Solid(Hex(0xFFF27A, 0.9)));
    const uint16_t glowing = bottom.AddPicture(lit);
    PicturesLabel(bottom, "idle", { plain, plain }, sparks);
    PicturesLabel(bottom, "shock", { glowing, plain, glowing, plain }, sparks);
    PicturesLabel(bottom, "break", { glowing, plain }, sparks);
    bottom.Write(content.files.Claim(std::string(kCommon) + "electricpole_bottom.m5k"));
}

// ---------------------------------------------------------------------------
// A flower box (a decoration) and the ambient fish

void WriteFlowerBox(Content& content)
{
    // Two sway frames at 4 frames a second make a slow back-and-forth loop.
    AnimBuilder anim(48, 40, 4);
    std::vector<uint16_t> frames;
    for (int sway = 0; sway < 2; ++sway) {
        Canvas canvas(48, 40);
        canvas.Box(4, 24, 40, 14, 3, Solid(Hex(0x8A5A36)), kInk);
        for (int flower = 0; flower < 4; ++flower) {
            // Flowers stand 9 apart and shift ±1.5 between frames; flower 2 in sway frame 1 is at
            // 10 + 18 + 1.5 = 29.5. Odd flowers are pink, even ones yellow.
            const double x = 10 + flower * 9 + (sway ? 1.5 : -1.5);
            canvas.Box(x - 1, 12, 2, 12, 1, Solid(Hex(0x3E8A2E)));
            canvas.Disc(x, 12, 4, Solid(Hex(flower % 2 ? 0xE84A7A : 0xF2D21A)));
        }
        frames.push_back(anim.AddPicture(canvas));
    }
    PicturesLabel(anim, "idle", frames);
    anim.Write(content.files.Claim(std::string(kCommon) + "flowerbox.m5k"));
}

// The colour is 0xRRGGBB. Two frames move the tail tip between y 8–28 and y 4–24, a 4-pixel flap.
void WriteFish(Content& content, const std::string& name, uint32_t body)
{
    AnimBuilder anim(64, 32, 8);
    std::vector<uint16_t> frames;
    for (int beat = 0; beat < 2; ++beat) {
        Canvas canvas(64, 32);
        cairo_t* cr = canvas.Context();
        // Facing left: the tail beats on the right.
        cairo_move_to(cr, 48, 16);
        cairo_line_to(cr, 62, beat ? 4 : 8);
        cairo_line_to(cr, 62, beat ? 24 : 28);
        cairo_close_path(cr);
        // Each byte is scaled to cairo's 0–1 range; 0x5A9AD8 gives 90/255, 154/255 and 216/255.
        cairo_set_source_rgb(cr, ((body >> 16) & 0xFF) / 255.0, ((body >> 8) & 0xFF) / 255.0, (body & 0xFF) / 255.0);
        cairo_fill(cr);
        // The scale turns the unit circle into a 22 by 11 ellipse centred at (28, 16). Restoring
        // before the fill keeps the path already built. The body reuses the tail's source colour.
        cairo_save(cr);
        cairo_translate(cr, 28, 16);
        cairo_scale(cr, 22, 11);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
        canvas.Disc(14, 14, 3, Solid(Hex(0x101018)));
        frames.push_back(anim.AddPicture(canvas));
    }
    PicturesLabel(anim, "swim", frames);
    // These file names are the ones the Tokyo Bay fish entry lists in its "images" attribute.
    anim.Write(content.files.Claim("images/ocean/" + name + ".m5k"));
}

// ---------------------------------------------------------------------------
// The Tokyo billboard building

constexpr int kStageWidth = 360;
// The stage is larger than the tower, which sits bottom-centred in it. Its left edge is (360 −
// 300) / 2 = 30 and its top is 600 − 480 = 120.
constexpr int kStageHeight = 600;
constexpr int kTowerWidth = 300;
constexpr int kTowerHeight = 480;
// The lamp board on the tower's front: its size and middle in the stage.
constexpr int kBoardWidth = 240;
constexpr int kBoardHeight = 46;
// The board's centre is (180, 120 + 60 = 180), so the 240×46 area spans x 60–300 and y 157–203.
// That lies inside the dark panel drawn at tower (14, 22), which is stage x 44–316 and y 142–218.
constexpr float kBoardX = kStageWidth / 2.0f;
constexpr float kBoardY = kStageHeight - kTowerHeight + 60.0f;

// Two 9×9 PNGs go in the Tokyo folder, with no manifest entries.
void WriteLamps(Content& content)
{
    Canvas hole(9, 9);
    cairo_t* cr = hole.Context();
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    cairo_rectangle(cr, 0, 0, 9, 9);
    // The circle runs opposite to the rectangle. Under cairo's default non-zero winding rule the
    // disc is left unfilled, giving a dark square with a transparent hole.
    cairo_arc_negative(cr, 4.5, 4.5, 3.2, 2 * M_PI, 0);
    cairo_fill(cr);
    hole.SavePng(content.files.Claim(std::string(kTokyo) + "light_hole.png"));
    Canvas lit(9, 9);
    lit.Disc(4.5, 4.5, 4, Solid(Hex(0xFFFFFF)));
    lit.SavePng(content.files.Claim(std::string(kTokyo) + "light_lit.png"));
}

// The tower picture has a gradient body, a 7-by-5 grid of lit windows, the dark billboard panel
// and a door. It goes in a one-frame anim.
void WriteTokyoBuilding(Content& content)
{
    Canvas canvas(kTowerWidth, kTowerHeight);
    canvas.Box(0, 0, kTowerWidth, kTowerHeight, 4, { Hex(0x5A4E7A), Hex(0x3A3258) }, kInk);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column)
            canvas.Box(24 + column * 54, 130 + row * 46, 36, 28, 2, Solid(Hex(0xF2E6A0)), { Hex(0x2A2440), 2 });
    }
    canvas.Box(14, 22, kTowerWidth - 28, 76, 6, Solid(Hex(0x202028)), { Hex(0xC8C8D0), 3 });
    canvas.Box(kTowerWidth * 0.4, kTowerHeight - 50, kTowerWidth * 0.2, 50, 2, Solid(Hex(0x2A2020)));

    AnimBuilder anim(kStageWidth, kStageHeight, kFrameRate);
    const float left = (kStageWidth - kTowerWidth) / 2.0f;
    const float top = static_cast<float>(kStageHeight - kTowerHeight);
    // This is built by hand rather than with PicturesLabel, because the picture needs an offset
    // and the frame carries an area and a shape.
    anim.NewFrame();
    anim.Place(anim.AddPicture(canvas), left, top);
    anim.CentredArea("billboard", kBoardX, kBoardY, kBoardWidth, kBoardHeight);
    // The collision quad is the tower's own rectangle in stage coordinates: x 30–330, y 120–600.
    anim.Shape("collision", { { left, top }, { left + kTowerWidth, top }, { left + kTowerWidth, kStageHeight },
                                { left, kStageHeight } });
    anim.End();
    anim.Label("idle", 0, 1);
    anim.Write(content.files.Claim(std::string(kTokyo) + "building_tokyo.m5k"));
}

// The city's third sublevel: Downtown's street with Tokyo towers for its
// buildings (towers only: a street with a short kind may draw it for every
// building, and the tower would not come).
void AddTokyoSublevel(Content& content)
{
    // Both look-ups must succeed before anything is changed.
    XmlElement* level = content.levels.FindLevel(kCityLevel);
    const XmlElement* downtown = content.levels.FindSublevel(kCityLevel, "Downtown");
    if (!level || !downtown)
        throw std::runtime_error("the props family needs the city level");
    // This copy takes all of Downtown's attributes and children. It runs before AddNpcEntries adds
    // props to Downtown, so Tokyo gets those props once, from that function, and not again through
    // the copy.
    XmlElement tokyo = *downtown;
    tokyo.Set("name", "Tokyo").Set("progressbartext", "progress_tokyo").Set("buildings", 2).Set("shortbuildings", 0);
    // Downtown's building and award entries are dropped; everything else (people, cars and other
    // children) is kept.
    std::vector<XmlElement> kept;
    for (const XmlElement& child : tokyo.children) {
        if (child.name != "building" && child.name != "award")
            kept.push_back(child);
    }
    tokyo.children = kept;
    tokyo.Add(XmlElement("award")).Set("name", "shells");
    // This relative path reaches the building_tokyo.m5k written in the Tokyo folder.
    tokyo.Add(XmlElement("building"))
        .Set("images", "../tokyo/building_tokyo")
        .Set("object", "TokyoBillboardBuilding")
        .Set("type", "tall")
        .Set("hitpoints", 500);
    // Right after the intro street: the game-winning sublevel stays the last.
    const auto after = std::find_if(level->children.begin(), level->children.end(),
        [](const XmlElement& child) { return child.Get("name") == "Harbour Street"; });
    // The search only looks at the level's direct children, by their "name" attribute.
    if (after == level->children.end())
        throw std::runtime_error("the props family needs the city's Harbour Street");
    // after + 1 is at most end(), since after was checked to be a real element.
    level->children.insert(after + 1, std::move(tokyo));
    // The key matches the "progressbartext" set on the new sublevel.
    content.strings.Add("progress_tokyo", "TOKYO");
    content.strings.Add("tokyobillboard1", "WELCOME TO TOKYO!");
    content.strings.Add("tokyobillboard2", "MIND THE SEA MONSTER.");
    content.strings.Add("tokyotime", "TOKYO TIME");
}

// ---------------------------------------------------------------------------
// Sounds and the level entries

void AddSound(Content& content, Sound& sound, const std::string& id, const std::string& path)
{
    // Each sound is normalised to 0.8 and written as path + ".wav". The manifest entry keeps the
    // path without its extension.
    sound.Normalise(0.8);
    content.files.WriteText(path + ".wav", sound.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, id, path);
}

void WriteSounds(Content& content)
{
    // A quarter-second square tone sliding from 320 down to 180 gives the cone's bump.
    Sound bump(0.25, 1);
    bump.AddTone(0, 0.2, 320, 180, 0.7, Sound::Wave::Square, { 0.002, 0.05, 0.05 });
    AddSound(content, bump, "SOUND_CONE_BUMP", "sounds/cone_bump");
    // One second of steady 120 saw tone under noise gives the pole's buzz.
    Sound buzz(1.0, 1);
    buzz.AddTone(0, 1.0, 120, 120, 0.5, Sound::Wave::Saw, { 0.01, 0, 0.01 });
    buzz.AddNoise(0, 1.0, 0.4, 5000, { 0.01, 0, 0.01 }, 13);
    AddSound(content, buzz, "SOUND_ELECTRICPOLE", "sounds/electricpole");
    // Noise over a falling square tone from 90 to 40 gives the pole's collapse.
    Sound collapse(0.9, 1);
    collapse.AddNoise(0, 0.8, 0.9, 1200, { 0.002, 0.3, 0.3 }, 29);
    collapse.AddTone(0, 0.5, 90, 40, 0.6, Sound::Wave::Square, { 0.002, 0.1, 0.2 });
    AddSound(content, collapse, "SOUND_ELECTRICPOLE_COLLAPSE", "sounds/electricpole_collapse");
}

// The street's props on both city streets, among the street's people and
// cars; ambient fish in the Tokyo waters.
void AddNpcEntries(Content& content)
{
    const std::string common = "../common/";
    // A missing street is skipped silently, unlike AddTokyoSublevel's missing-level throw.
    for (const char* name : { "Downtown", "Tokyo" }) {
        XmlElement* street = content.levels.FindSublevel(kCityLevel, name);
        if (!street)
            continue;
        street->Add(XmlElement("npc"))
            .Set("name", "Billboard")
            .Set("weight", 2)
            .Set("miny", 560)
            .Set("maxy", 566)
            .Set("minspacing", 700)
            .Set("maxspacing", 1200);
        street->Add(XmlElement("npc"))
            .Set("name", "Cone")
            .Set("weight", 2)
            .Set("miny", 600)
            .Set("maxy", 606)
            .Set("minspacing", 500)
            .Set("maxspacing", 900);
        // Only the pole and the flower box name their images; the pole sits higher (y 470–474)
        // than the billboard (560–566) and the cone (600–606).
        street->Add(XmlElement("npc"))
            .Set("name", "ElectricPole")
            .Set("images", common + "electricpole")
            .Set("weight", 2)
            .Set("miny", 470)
            .Set("maxy", 474)
            .Set("minspacing", 800)
            .Set("maxspacing", 1300);
        street->Add(XmlElement("npc"))
            .Set("name", "Decoration")
            .Set("images", common + "flowerbox")
            .Set("weight", 1)
            .Set("miny", 572)
            .Set("maxy", 576)
            .Set("minspacing", 600)
            .Set("maxspacing", 1000);
    }
    // The background fish swim left for ever and nothing removes them: the
    // entry makes at most so many in a level, however far it scrolls (an
    // endless run is one level).
    if (XmlElement* bay = content.levels.FindSublevel("level_ocean", "Tokyo Bay")) {
        // Clusters of 2 to 4 fish are spread up to 200 apart, between y 180 and 520, and capped at
        // 40 by "maxcount".
        bay->Add(XmlElement("npc"))
            .Set("name", "Fish")
            .Set("images", "fish_a,fish_b")
            .Set("weight", 1)
            .Set("mincluster", 2)
            .Set("maxcluster", 4)
            .Set("clusterspread", 200)
            .Set("miny", 180)
            .Set("maxy", 520)
            .Set("minspacing", 240)
            .Set("maxspacing", 480)
            .Set("maxcount", 40);
    }
}

} // namespace

// All files are written first. The XML edits come after, Tokyo before the street entries, so that
// Tokyo exists to receive them.
void AddProps(Content& content)
{
    WriteBillboards(content);
    WriteCone(content);
    WritePole(content);
    WriteFlowerBox(content);
    WriteFish(content, "fish_a", 0x5A9AD8);
    WriteFish(content, "fish_b", 0xE8A040);
    WriteLamps(content);
    WriteTokyoBuilding(content);
    WriteSounds(content);
    AddTokyoSublevel(content);
    AddNpcEntries(content);
}

} // namespace SampleContent
