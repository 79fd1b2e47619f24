/*
 * Draws five shell helmets and a retaliation blast with cairo, writes them as anims, and registers
 * each helmet's hit points, price and texts. AddHeadDamage runs AddHelmets, which writes one anim,
 * two parameters and one text entry per HelmetKind, and then WriteRetaliationBlast. Each anim
 * numbers its frames in the order they are added, so the frame numbers its labels use depend on
 * the exact order of NewFrame calls.
 */
#include "families/families.h"
#include "families/limbdrawing.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

constexpr int kHelmetSize = 64;
constexpr int kHelmetStages = 4;
// Width and height of both the blast canvas and the blast anim, so the ring is drawn at its full
// size.
constexpr int kBlastSize = 256;
constexpr int kBlastFrames = 18;

// One helmet kind: its name (the anim's and the parameter group's), its
// shell's colours, its hit points and its price, and what the lab and the
// compendium call it and say of it.
struct HelmetKind {
    // Used three times: as the suffix of the anim file name, as the parameter group, and as the
    // text key.
    const char* name;
    Fill shell;
    Rgba rim;
    // Written out as decimal strings under the name's parameter group.
    int hitPoints;
    int price;
    const char* title;
    const char* description;
};

// A shell cap seen from the side: a dome over the head with ridges, its
// wear growing with the stage (scorches and cracks).
void DrawHelmet(Canvas& canvas, const HelmetKind& kind, int stage)
{
    const double centre = kHelmetSize / 2.0;
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 6, 44);
    cairo_curve_to(cr, 6, 8, 58, 8, 58, 44);
    cairo_close_path(cr);
    // The gradient runs down the dome from y 10 to the rim at y 44. cairo_set_source keeps its own
    // reference to the pattern, so the pattern can be destroyed right after the fill.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 10, 0, 44);
    cairo_pattern_add_color_stop_rgb(shade, 0, kind.shell.top.r, kind.shell.top.g, kind.shell.top.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, kind.shell.bottom.r, kind.shell.bottom.g, kind.shell.bottom.b);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgb(cr, kind.rim.r, kind.rim.g, kind.rim.b);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Ridges fanning out from the rim's middle.
    cairo_set_line_width(cr, 1.5);
    // Five ridges that share one stroke. Their bases are 3 px apart at y 43 and their tops 9 px
    // apart. The middle ridge ends at y 18 and the outer two at y 26, which gives the fan its
    // shape.
    for (int ridge = -2; ridge <= 2; ++ridge) {
        cairo_move_to(cr, centre + ridge * 3, 43);
        cairo_line_to(cr, centre + ridge * 9, 18 + std::abs(ridge) * 4);
    }
    cairo_stroke(cr);
    // The wear marks add up: stage 2 keeps stage 1's crack, and stage 3 shows every mark. Any
    // stage above 3 draws the same as stage 3.
    if (stage >= 1)
        Crack(cr, 16, 30, 14);
    if (stage >= 2) {
        Scorch(cr, 40, 26, 7);
        Crack(cr, 34, 20, 16);
    }
    if (stage >= 3) {
        Scorch(cr, 20, 36, 8);
        Crack(cr, 12, 40, 22);
        canvas.Disc(44, 36, 3, Solid(Hex(0x1A1408)));
    }
}

// A piece of the broken shell.
void DrawShard(Canvas& canvas, const HelmetKind& kind, double angle)
{
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, kHelmetSize / 2.0, kHelmetSize / 2.0);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -7, -4);
    cairo_line_to(cr, 6, -6);
    cairo_line_to(cr, 8, 4);
    cairo_line_to(cr, -3, 6);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, kind.shell.top.r, kind.shell.top.g, kind.shell.top.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, kind.rim.r, kind.rim.g, kind.rim.b);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// "images/krel/head/helmet_<name>.m5k": the wear stages "damage0" to
// "damage3" (one frame each), "explode" (the shell flying apart) and the
// smoke's puff "particle0".
void WriteHelmet(Content& content, const HelmetKind& kind)
{
    AnimBuilder anim(kHelmetSize, kHelmetSize, 30);
    // Each stage adds exactly one frame to an empty anim, so stage n sits at frame n. This is the
    // start that its "damage" label gives.
    for (int stage = 0; stage < kHelmetStages; ++stage) {
        Canvas canvas(kHelmetSize, kHelmetSize);
        DrawHelmet(canvas, kind, stage);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        anim.End();
        anim.Label("damage" + std::to_string(stage), stage, 1);
    }
    Canvas shardCanvas(kHelmetSize, kHelmetSize);
    DrawShard(shardCanvas, kind, 0.4);
    const uint16_t shard = anim.AddPicture(shardCanvas);
    constexpr int kExplodeFrames = 8;
    // This is 4, the frame after the last wear stage, taken before any explode frame is added.
    const int explodeStart = anim.FrameCount();
    for (int frame = 0; frame < kExplodeFrames; ++frame) {
        // The three shards move 3 px further apart each frame, to 21 px by frame 7. The last
        // argument falls from 1 at frame 0 to 0.125 at frame 7.
        const float spread = 3.0f * static_cast<float>(frame);
        const float fade = 1.0f - static_cast<float>(frame) / kExplodeFrames;
        anim.NewFrame();
        anim.Place(shard, -spread, -spread, 1.0f, fade);
        anim.Place(shard, spread, -spread * 0.5f, 0.8f, fade);
        anim.Place(shard, 0, spread, 0.9f, fade);
        if (frame == kExplodeFrames - 1)
            anim.End();
    }
    anim.Label("explode", explodeStart, kExplodeFrames);
    Canvas puff(kHelmetSize, kHelmetSize);
    Scorch(puff.Context(), kHelmetSize / 2.0, kHelmetSize / 2.0, 12);
    puff.Disc(kHelmetSize / 2.0 + 3, kHelmetSize / 2.0 - 2, 8, Solid(Hex(0x8A847C, 0.7)));
    const uint16_t smoke = anim.AddPicture(puff);
    anim.NewFrame();
    anim.Place(smoke, 0, 0);
    anim.End();
    // The puff is the last frame added, frame 12 (4 stages plus 8 explode frames).
    anim.Label("particle0", anim.FrameCount() - 1, 1);
    anim.Write(content.files.Claim(std::string("images/krel/head/helmet_") + kind.name + ".m5k"));
}

void AddHelmets(Content& content)
{
    // Hit points rise with price, from 20 for 150 to 80 for 800. Scallop matches coral's 40 hit
    // points but costs 350 instead of 300.
    const HelmetKind kinds[] = {
        { "snail", { Hex(0xE3B36A), Hex(0x9C6A2C) }, Hex(0x4A2E10), 20, 150, "Snail Shell",
            "A light shell that takes a hit or two." },
        { "coral", { Hex(0xFF8A80), Hex(0xC2453C) }, Hex(0x5E1A14), 40, 300, "Coral Crown",
            "A crown of coral that shrugs off a few hits." },
        { "conch", { Hex(0xFBE3D0), Hex(0xE39A7A) }, Hex(0x6A3A28), 60, 500, "Conch Shell",
            "A thick spiral shell that takes a beating." },
        { "horseshoe", { Hex(0x9C8A6A), Hex(0x5C4A30) }, Hex(0x2A2010), 80, 800, "Horseshoe Shell",
            "The toughest shell in the sea." },
        { "scallop", { Hex(0xF6D0F0), Hex(0xB06AA8) }, Hex(0x4A1C44), 40, 350, "Scallop Shell",
            "A fluted shell as tough as coral." },
    };
    std::vector<LimbText> texts;
    for (const HelmetKind& kind : kinds) {
        WriteHelmet(content, kind);
        content.parms.Add(kind.name, "Hit points", std::to_string(kind.hitPoints));
        content.parms.Add(kind.name, "Price", std::to_string(kind.price));
        texts.push_back({ kind.name, kind.title, kind.description });
    }
    AddLimbTexts(content, texts);
}

// "images/explosion/retaliation.m5k": a bright ring of the blast's full
// size that swells from the head and fades, played once.
void WriteRetaliationBlast(Content& content)
{
    AnimBuilder anim(kBlastSize, kBlastSize, 30);
    Canvas canvas(kBlastSize, kBlastSize);
    const double centre = kBlastSize / 2.0;
    cairo_t* cr = canvas.Context();
    cairo_pattern_t* glow
        = cairo_pattern_create_radial(centre, centre, centre * 0.55, centre, centre, centre);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.55, 0.35, 1.0, 0.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.6, 0.8, 0.6, 1.0, 0.85);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.4, 0.2, 0.9, 0.0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, centre, centre, centre, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    const uint16_t ring = anim.AddPicture(canvas);
    for (int frame = 0; frame < kBlastFrames; ++frame) {
        // The size factor grows from about 0.34 at frame 0 to 1.0 at frame 17. The fade holds at 1
        // through frame 8, then falls as 2(1 - frame/18): 1.0 at frame 9 and about 0.11 at frame
        // 17, so it has no jump at the midpoint.
        const float grown = 0.3f + 0.7f * static_cast<float>(frame + 1) / kBlastFrames;
        const float fade
            = frame < kBlastFrames / 2 ? 1.0f : 2.0f * (1.0f - static_cast<float>(frame) / kBlastFrames);
        anim.NewFrame();
        anim.Place(ring, 0, 0, grown, fade);
        if (frame == kBlastFrames - 1)
            anim.End();
    }
    // The anim starts empty, so the 18 blast frames are frames 0 to 17.
    anim.Label("idle", 0, kBlastFrames);
    anim.Write(content.files.Claim("images/explosion/retaliation.m5k"));
}

} // namespace

void AddHeadDamage(Content& content)
{
    AddHelmets(content);
    WriteRetaliationBlast(content);
    // The blast the head answers hits with is no kill that drops loot.
    content.parms.Add("retaliationexplosion", "Can drop loot", "false");
}

} // namespace SampleContent
