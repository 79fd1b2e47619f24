#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/imagefonts.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <tuple>

namespace SampleContent {

namespace {

void AddImage(Content& content, const Canvas& canvas, const std::string& id, const std::string& path)
{
    canvas.SavePng(content.files.Claim(path + ".png"));
    content.manifest.Add("Game", ResourceManifest::Kind::Image, id, path);
}

// The money count and the road signs' text; the delayed messages share
// the banners' face.
void AddHudFonts(Content& content)
{
    ImageFontStyle score;
    score.typeface = Typeface::SansBold;
    score.pixelSize = 26;
    score.footShade = Hex(0xFFD870);
    score.outlineWidth = 2;
    score.outlineColour = Hex(0x3A2400);
    WriteImageFont(content.files, content.typefaces, "fonts/score.txt", score);
    content.manifest.Add("Game", ResourceManifest::Kind::Font, "FONT_SCORE", "fonts/score.txt");

    ImageFontStyle sign;
    sign.typeface = Typeface::SansBold;
    sign.pixelSize = 15;
    sign.footShade = Hex(0xFFFFFF);
    WriteImageFont(content.files, content.typefaces, "fonts/roadsign.txt", sign);
    content.manifest.Add("Game", ResourceManifest::Kind::Font, "FONT_ROADSIGN", "fonts/roadsign.txt");
}

// The level progress bar: a dark rounded trough, its bright filling, and
// the head marker riding on the filling's end.
void AddProgressBar(Content& content)
{
    Canvas trough(300, 28);
    trough.Box(1, 1, 298, 26, 13, { Hex(0x0B2238, 0.85), Hex(0x16324E, 0.85) }, { Hex(0xC8DCF0), 2 });
    AddImage(content, trough, "IMAGE_UI_PROGRESS_BAR", "images/ui/progress_bar");

    Canvas filling(280, 14);
    filling.Box(0, 0, 280, 14, 7, { Hex(0x7CF0C8), Hex(0x1E9C78) });
    AddImage(content, filling, "IMAGE_UI_PROGRESS_BAR_FULL", "images/ui/progress_bar_full");

    Canvas head(30, 30);
    head.Disc(15, 15, 13, { Hex(0xF08CB4), Hex(0xB04070) }, { Hex(0x3A0A20), 2 });
    head.Disc(10, 12, 3, Solid(Hex(0xFFFFFF)));
    head.Disc(20, 12, 3, Solid(Hex(0xFFFFFF)));
    AddImage(content, head, "IMAGE_UI_PROGRESS_BAR_KRELHEAD", "images/ui/progress_bar_krelhead");
}

// The boss's panel, 522 pixels wide to the art's scale: a dark plate with
// the health bar across its top and room for the boss's name below; the
// filled picture is the same plate with the bar filled red from 14 pixels
// in.
void AddBossBar(Content& content)
{
    constexpr int kWidth = 261;
    constexpr int kHeight = 96;
    const auto plate = [](Canvas& canvas) {
        canvas.Box(1, 1, kWidth - 2, kHeight - 2, 10, { Hex(0x2A1414, 0.92), Hex(0x140A0A, 0.92) },
            { Hex(0xE8D8C8), 2 });
        canvas.Box(6, 12, kWidth - 12, 26, 6, Solid(Hex(0x080404)), { Hex(0x5A4A40), 1 });
    };
    Canvas empty(kWidth, kHeight);
    plate(empty);
    empty.SavePng(content.files.Claim("images/ui/boss_hp_bar_empty.png"));

    Canvas filled(kWidth, kHeight);
    plate(filled);
    filled.Box(7, 14, kWidth - 14, 22, 5, { Hex(0xFF5A3C), Hex(0xA8140A) });
    filled.SavePng(content.files.Claim("images/ui/boss_hp_bar_filled.png"));
}

// A fireball of the colours, its frames growing and fading, played once.
void WriteFireball(Content& content, const std::string& path, int size, uint32_t core, uint32_t rim)
{
    constexpr int kFrames = 12;
    AnimBuilder anim(size, size, 30);
    for (int frame = 0; frame < kFrames; ++frame) {
        const double age = static_cast<double>(frame) / (kFrames - 1);
        Canvas canvas(size, size);
        cairo_t* cr = canvas.Context();
        const double centre = size / 2.0;
        const double radius = centre * (0.35 + 0.65 * age);
        cairo_pattern_t* ball = cairo_pattern_create_radial(centre, centre, 0, centre, centre, radius);
        const Rgba inner = Hex(core, 1.0 - 0.8 * age);
        const Rgba outer = Hex(rim, 0.0);
        cairo_pattern_add_color_stop_rgba(ball, 0.0, inner.r, inner.g, inner.b, inner.a);
        cairo_pattern_add_color_stop_rgba(ball, 1.0, outer.r, outer.g, outer.b, outer.a);
        cairo_set_source(cr, ball);
        cairo_arc(cr, centre, centre, radius, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(ball);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        if (frame == kFrames - 1)
            anim.End();
    }
    anim.Label("explode", 0, kFrames);
    anim.Write(content.files.Claim(path + ".m5k"));
}

// The explosions' animations, which the playing field keeps loaded.
void AddExplosionAnims(Content& content)
{
    const std::string folder = "images/explosion/";
    WriteFireball(content, folder + "explosion", 128, 0xFFF0C0, 0xFF6A10);
    WriteFireball(content, folder + "explosion_rich", 128, 0xFFF8E0, 0xFF4A08);
    WriteFireball(content, folder + "explosion_rich2", 128, 0xFFE8A0, 0xE83A00);
    WriteFireball(content, folder + "nuke", 256, 0xF8FFD0, 0x80FF30);
    WriteFireball(content, folder + "baby_explosion", 64, 0xFFF0C0, 0xFF7A20);
    WriteFireball(content, folder + "daddy_explosion", 192, 0xFFFFF0, 0xFF3000);
}

// The bubbles of the water: a clear one and a glowing green one.
void AddBubbles(Content& content)
{
    for (const auto& [id, path, rim] : { std::tuple { "IMAGE_BUBBLE", "images/particles/bubble", 0xD8F0FFu },
             std::tuple { "IMAGE_NUCLEAR_BUBBLE", "images/particles/nuclear_bubble", 0x9CFF60u } }) {
        Canvas canvas(16, 16);
        canvas.Disc(8, 8, 6.5, Solid(Hex(rim, 0.15)), { Hex(rim, 0.9), 1.5 });
        canvas.Disc(6, 5.5, 1.5, Solid(Hex(0xFFFFFF, 0.9)));
        AddImage(content, canvas, id, path);
    }
}

// A road sign on a post: the green face (the child "sign", on which the
// sign writes its text) and the arrow it may add.
void AddRoadSign(Content& content)
{
    constexpr int kFaceWidth = 160;
    constexpr int kFaceHeight = 72;
    Canvas face(kFaceWidth, kFaceHeight);
    face.Box(
        2, 2, kFaceWidth - 4, kFaceHeight - 4, 6, { Hex(0x2E8A4A), Hex(0x1E6A36) }, { Hex(0xF4F4F0), 3 });
    Canvas post(10, 90);
    post.Box(0, 0, 10, 90, 2, { Hex(0xA8B0B8), Hex(0x687078) });

    AnimBuilder anim(kFaceWidth, kFaceHeight + 90, 30);
    const uint16_t postPicture = anim.AddPicture(post);
    const uint16_t facePicture = anim.AddPicture(face);
    anim.NewFrame();
    anim.Place(postPicture, kFaceWidth / 2.0f - 5, kFaceHeight - 4);
    anim.PlaceNamed("sign", facePicture, 0, 0);
    anim.End();
    anim.Label("idle", 0, 1);
    anim.Write(content.files.Claim("images/city/roadsign.m5k"));

    Canvas arrow(28, 20);
    cairo_t* cr = arrow.Context();
    cairo_move_to(cr, 2, 7);
    cairo_line_to(cr, 16, 7);
    cairo_line_to(cr, 16, 2);
    cairo_line_to(cr, 26, 10);
    cairo_line_to(cr, 16, 18);
    cairo_line_to(cr, 16, 13);
    cairo_line_to(cr, 2, 13);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.96, 0.96, 0.94, 1.0);
    cairo_fill(cr);
    AddImage(content, arrow, "IMAGE_SIGN_ARROW", "images/city/sign_arrow");
}

} // namespace

void AddHud(Content& content)
{
    AddHudFonts(content);
    AddProgressBar(content);
    AddBossBar(content);
    AddExplosionAnims(content);
    AddBubbles(content);
    AddRoadSign(content);
}

} // namespace SampleContent
