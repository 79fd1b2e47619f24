#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace SampleContent {

namespace {

constexpr int kFrameRate = 15;
constexpr int kPickupSize = 56;

// One still picture as a looping anim centred on its "center" marker, with
// a second frame labelled "particle0" holding the piece its debris shows.
void WriteCentredAnim(Content& content, const std::string& path, Canvas& picture, Canvas* debris)
{
    const int width = picture.Width();
    const int height = picture.Height();
    AnimBuilder anim(width, height, kFrameRate);
    anim.NewFrame();
    anim.Place(anim.AddPicture(picture), 0, 0);
    anim.Marker("center", width / 2.0f, height / 2.0f);
    anim.End();
    anim.Label("idle", 0, 1);
    if (debris) {
        anim.NewFrame();
        anim.Place(anim.AddPicture(*debris), (width - debris->Width()) / 2.0f, (height - debris->Height()) / 2.0f);
        anim.Marker("center", width / 2.0f, height / 2.0f);
        anim.End();
        anim.Label("particle0", 1, 1);
    }
    anim.Write(content.files.Claim(path));
}

// ---------------------------------------------------------------------------
// The hazards

// A dark sea mine: an iron ball with six spikes and a red warning light.
void WriteMine(Content& content)
{
    constexpr int kSize = 64;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Context();
    const double centre = kSize / 2.0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int spike = 0; spike < 6; ++spike) {
        const double angle = spike * M_PI / 3;
        cairo_move_to(cr, centre + std::cos(angle) * 14, centre + std::sin(angle) * 14);
        cairo_line_to(cr, centre + std::cos(angle) * 29, centre + std::sin(angle) * 29);
    }
    cairo_set_source_rgb(cr, 0.2, 0.22, 0.26);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    canvas.Disc(centre, centre, 20, { Hex(0x6A7080), Hex(0x23262E) }, { Hex(0x111318), 3 });
    canvas.Disc(centre - 6, centre - 7, 5, Solid(Hex(0xFFFFFF, 0.35)));
    canvas.Disc(centre, centre, 5, Solid(Hex(0xFF3020)), { Hex(0x601008), 2 });
    Canvas shard(16, 16);
    shard.Disc(8, 8, 6, Solid(Hex(0x3A3E48)), { Hex(0x111318), 2 });
    WriteCentredAnim(content, "images/minigames/minefalling.m5k", canvas, &shard);
}

// A bar of electrodes with a crackling arc between them, a new arc each
// frame.
void DrawZapper(Canvas& canvas, int frame)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    uint32_t seed = 131u * static_cast<uint32_t>(frame + 3);
    const auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    for (int strand = 0; strand < 2; ++strand) {
        cairo_move_to(cr, 14, h / 2);
        for (int step = 1; step <= 8; ++step)
            cairo_line_to(cr, 14 + (w - 28) * step / 8.0, h / 2 + (step == 8 ? 0 : (next() - 0.5) * h * 0.7));
        cairo_set_source_rgba(cr, 0.4, 0.8, 1.0, 0.75);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.95);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (const double x : { 7.0, w - 7.0 })
        canvas.Box(x - 7, h / 2 - 11, 14, 22, 4, { Hex(0xC8CCD8), Hex(0x606878) }, { Hex(0x20242C), 2 });
}

void WriteZapper(Content& content)
{
    constexpr int kWidth = 100;
    constexpr int kHeight = 30;
    constexpr int kFrames = 4;
    AnimBuilder anim(kWidth, kHeight, kFrameRate);
    for (int frame = 0; frame < kFrames; ++frame) {
        Canvas canvas(kWidth, kHeight);
        DrawZapper(canvas, frame);
        anim.NewFrame();
        anim.Place(anim.AddPicture(canvas), 0, 0);
        anim.Marker("center", kWidth / 2.0f, kHeight / 2.0f);
        if (frame == kFrames - 1)
            anim.End();
    }
    anim.Label("idle", 0, kFrames);
    anim.Write(content.files.Claim("images/minigames/zappersection.m5k"));
}

// ---------------------------------------------------------------------------
// The pickups

// A glassy bubble with the drawing inside it.
void DrawPickup(Canvas& canvas, const std::function<void(cairo_t*, double)>& inside)
{
    const double centre = canvas.Width() / 2.0;
    canvas.Disc(centre, centre, centre - 3, Solid(Hex(0xBFEFFF, 0.35)), { Hex(0xE8FAFF, 0.9), 2 });
    inside(canvas.Context(), centre);
    canvas.Disc(centre - 9, centre - 11, 5, Solid(Hex(0xFFFFFF, 0.7)));
}

void WriteHeart(Content& content)
{
    Canvas canvas(kPickupSize, kPickupSize);
    DrawPickup(canvas, [](cairo_t* cr, double c) {
        cairo_move_to(cr, c, c + 14);
        cairo_curve_to(cr, c - 22, c - 2, c - 10, c - 20, c, c - 8);
        cairo_curve_to(cr, c + 10, c - 20, c + 22, c - 2, c, c + 14);
        cairo_set_source_rgb(cr, 0.9, 0.12, 0.2);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.45, 0.02, 0.08);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    WriteCentredAnim(content, "images/minigames/heart_powerup.m5k", canvas, nullptr);
}

void WriteEnergy(Content& content)
{
    Canvas canvas(kPickupSize, kPickupSize);
    DrawPickup(canvas, [](cairo_t* cr, double c) {
        cairo_move_to(cr, c + 4, c - 18);
        cairo_line_to(cr, c - 9, c + 2);
        cairo_line_to(cr, c - 1, c + 2);
        cairo_line_to(cr, c - 5, c + 18);
        cairo_line_to(cr, c + 10, c - 4);
        cairo_line_to(cr, c + 2, c - 4);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1.0, 0.88, 0.2);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.6, 0.4, 0.0);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    WriteCentredAnim(content, "images/minigames/energy_powerup.m5k", canvas, nullptr);
}

// A scallop shell of the colour in a bubble; its debris is a chip of it.
void WriteShell(Content& content, const std::string& kind, uint32_t light, uint32_t dark)
{
    Canvas canvas(kPickupSize, kPickupSize);
    DrawPickup(canvas, [light, dark](cairo_t* cr, double c) {
        cairo_move_to(cr, c, c + 15);
        cairo_arc(cr, c, c + 15, 27, -M_PI * 0.82, -M_PI * 0.18);
        cairo_close_path(cr);
        const Rgba top = Hex(light);
        cairo_set_source_rgb(cr, top.r, top.g, top.b);
        cairo_fill_preserve(cr);
        const Rgba edge = Hex(dark);
        cairo_set_source_rgb(cr, edge.r, edge.g, edge.b);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int rib = 1; rib < 5; ++rib) {
            const double angle = -M_PI * (0.82 - rib * 0.128);
            cairo_move_to(cr, c, c + 15);
            cairo_line_to(cr, c + std::cos(angle) * 25, c + 15 + std::sin(angle) * 25);
        }
        cairo_stroke(cr);
    });
    Canvas chip(14, 14);
    chip.Disc(7, 7, 5, Solid(Hex(light)), { Hex(dark), 2 });
    WriteCentredAnim(content, "images/minigames/" + kind + "shell_powerup.m5k", canvas, &chip);
}

// ---------------------------------------------------------------------------
// The heart meter

// The buddy's heart meter: a dark glassy bar whose round end holds the
// buddy's icon (centred 35 pixels in and 30 down) and whose length holds
// its three hearts.
void WriteHeartMeter(Content& content)
{
    constexpr int kWidth = 240;
    constexpr int kHeight = 62;
    Canvas canvas(kWidth, kHeight);
    canvas.Box(30, 8, kWidth - 32, kHeight - 16, 22, { Hex(0x1E3A5A, 0.75), Hex(0x0A1A30, 0.75) },
        { Hex(0xBFE6FF, 0.9), 2 });
    canvas.Disc(35, 30, 29, { Hex(0x2E5A86), Hex(0x10263E) }, { Hex(0xBFE6FF), 3 });
    canvas.SavePng(content.files.Claim("images/ui/buddyheartmeter.png"));
}

// ---------------------------------------------------------------------------
// The pop

void WritePop(Content& content)
{
    Sound pop(0.18, 1);
    pop.AddTone(0, 0.12, 500, 1400, 0.6, Sound::Wave::Sine, { 0.002, 0.04, 0.05 });
    pop.AddNoise(0, 0.05, 0.3, 4000, { 0.001, 0.02, 0.02 }, 0xB0B);
    pop.Normalise(0.7);
    const std::string path = "sounds/bubble_pop";
    content.files.WriteText(path + ".wav", pop.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, path, path);
}

// ---------------------------------------------------------------------------
// The minigame level

struct MinigameSublevel {
    const char* name;
    const char* game;
    const char* progressKey;
    const char* progressText;
    // The buddy won at its end.
    const char* award;
};

// One sublevel a minigame, three waves each from wave 1, appended to the
// ocean level in its backdrop (the layers of its first sublevel).
//
// A minigame is played by the buddy just won ("newbuddy"), else by one of
// the buddies the run has: each awards the buddy of the next one, which
// follows without the lab in between (leaving the lab lets the buddy just
// won go). The first is the puffer's, the one buddy a run has by then
// (Tokyo Bay's); the last awards the urchin.
void AddMinigameLevel(Content& content)
{
    XmlElement* ocean = content.levels.FindLevel("level_ocean");
    if (!ocean || ocean->children.empty())
        throw std::runtime_error("the minigames family needs the ocean level");
    const XmlElement pattern = ocean->children.front();
    const MinigameSublevel games[] = {
        { "Puffer Minigame", "PufferMiniGame", "progress_puffer_minigame", "PUFFER PANIC", "EelBuddy" },
        { "Eel Minigame", "EelMiniGame", "progress_eel_minigame", "EEL SHOCK", "NautilusBuddy" },
        { "Nautilus Minigame", "NautilusMiniGame", "progress_nautilus_minigame", "NAUTILUS SWIRL",
            "StarfishBuddy" },
        { "Starfish Minigame", "StarfishMiniGame", "progress_starfish_minigame", "STARFISH STRIKE",
            "UrchinBuddy" },
    };
    for (const MinigameSublevel& game : games) {
        XmlElement& sublevel = ocean->Add(XmlElement("sublevel"));
        sublevel.Set("name", game.name)
            .Set("game", game.game)
            .Set("folder", pattern.Get("folder"))
            .Set("fixedstartwave", 1)
            .Set("waves", 3)
            .Set("waveshard", 3)
            .Set("music", "music/music")
            .Set("progressbartext", game.progressKey)
            .Set("fiveshelloddspct", 40)
            .Set("drawprogress", "true");
        if (&game != &games[0])
            sublevel.Set("showstore", "no");
        for (const XmlElement& child : pattern.children) {
            if (child.name == "layer" || child.name == "sunbeams")
                sublevel.Add(child);
        }
        sublevel.Add(XmlElement("award")).Set("name", game.award);
        content.strings.Add(game.progressKey, game.progressText);
    }

    // The buddies swim a little faster than the level start's 3.0 once the
    // tuning screens bring the parameters back.
    content.parms.AddGroup("EelMiniGame", { { "Eel speed", "3.5" }, { "Attack cooldown", "5.0" } });
    content.parms.AddGroup("NautilusMiniGame", { { "Buddy speed", "3.5" }, { "Attack cooldown", "5.0" } });
    content.parms.AddGroup("PufferMiniGame", { { "Puffer speed", "3.5" }, { "Attack cooldown", "5.0" } });
    content.parms.AddGroup("StarfishMiniGame", { { "Attack cooldown", "5.0" } });
    content.strings.Add("pufferintro", "DODGE THE ZAPPERS!");
    content.strings.Add("pufferintrojoy", "DODGE WITH THE STICK!");
    content.strings.Add("puffertutorial", "ATTACK TO PUFF UP!");
    content.strings.Add("puffertutorialjoy", "PRESS A TO PUFF UP!");
}

} // namespace

void AddMinigames(Content& content)
{
    WriteMine(content);
    WriteZapper(content);
    WriteHeart(content);
    WriteEnergy(content);
    WriteShell(content, "silver", 0xE4E8F0, 0x7A8090);
    WriteShell(content, "gold", 0xFFD65A, 0x9A6A10);
    WriteShell(content, "blue", 0x7AC8FF, 0x1A4A9A);
    WritePop(content);
    WriteHeartMeter(content);
    AddMinigameLevel(content);
    // Each hazard costs the buddy half a heart of its three and falls by
    // itself when spawned alone; one hit breaks any of them.
    for (const char* hazard : { "minefalling", "zappersection", "homingmissile" })
        content.parms.AddGroup(hazard,
            { { "Hit points", "1" }, { "Melee Damage", "10" }, { "Speed", "1.5" }, { "Speed variation", "0.0" },
                { "Can drop loot", "false" }, { "Explosion level", "1" } });
    // The pickups fall at the speed their spawner gives them.
    for (const char* pickup : { "heartpowerupmine", "energypowerupmine", "shellmine" })
        content.parms.AddGroup(pickup, { { "Hit points", "1" } });
}

} // namespace SampleContent
