#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

constexpr const char* kFolder = "images/ocean/common/";
constexpr int kFrameRate = 12;

// How a fish is painted: its stage, its back and belly colours, and the
// stripes of a sea bass or the gills of a shark.
struct FishLook {
    const char* file;
    int width;
    int height;
    uint32_t back;
    uint32_t belly;
    uint32_t fin;
    bool striped;
};

const FishLook kSeabass { "seabass.m5k", 112, 56, 0x4E6E5E, 0xDCE4DE, 0x3A5446, true };
const FishLook kShark { "greatwhiteshark.m5k", 216, 96, 0x62788C, 0xF2F2EE, 0x4A5E70, false };

void SetColour(cairo_t* cr, uint32_t rgb)
{
    const Rgba colour = Hex(rgb);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
}

void Triangle(cairo_t* cr, double x1, double y1, double x2, double y2, double x3, double y3, uint32_t rgb)
{
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_line_to(cr, x3, y3);
    cairo_close_path(cr);
    SetColour(cr, rgb);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.05, 0.08, 0.1, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The fish facing right with its tail swung by sway (-1 to 1), squeezed
// across to facing (1 right, -1 left, in between while it turns).
void DrawFish(Canvas& canvas, const FishLook& look, double facing, double sway)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, w / 2, 0);
    cairo_scale(cr, facing, 1);
    cairo_translate(cr, -w / 2, 0);

    // The tail and the fins behind the body.
    const double tailTip = h * 0.12 * sway;
    Triangle(cr, w * 0.2, h * 0.5, w * 0.02, h * 0.12 + tailTip, w * 0.06, h * 0.88 + tailTip, look.fin);
    Triangle(cr, w * 0.38, h * 0.3, w * 0.5, h * 0.04, w * 0.62, h * 0.3, look.fin);
    Triangle(cr, w * 0.5, h * 0.7, w * 0.58, h * 0.92, w * 0.64, h * 0.7, look.fin);

    // The body: a lens from the tail to the snout, dark above and pale
    // below.
    cairo_move_to(cr, w * 0.16, h * 0.5);
    cairo_curve_to(cr, w * 0.36, h * 0.16, w * 0.78, h * 0.18, w * 0.97, h * 0.5);
    cairo_curve_to(cr, w * 0.8, h * 0.84, w * 0.36, h * 0.84, w * 0.16, h * 0.5);
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, h * 0.18, 0, h * 0.84);
    const Rgba back = Hex(look.back);
    const Rgba belly = Hex(look.belly);
    cairo_pattern_add_color_stop_rgb(body, 0, back.r, back.g, back.b);
    cairo_pattern_add_color_stop_rgb(body, 0.5, back.r * 1.2, back.g * 1.2, back.b * 1.2);
    cairo_pattern_add_color_stop_rgb(body, 0.62, belly.r, belly.g, belly.b);
    cairo_pattern_add_color_stop_rgb(body, 1, belly.r * 0.85, belly.g * 0.85, belly.b * 0.85);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgba(cr, 0.05, 0.08, 0.1, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    // A sea bass's dark stripes along its flank, or a shark's gills.
    cairo_set_source_rgba(cr, 0.1, 0.16, 0.14, 0.55);
    cairo_set_line_width(cr, look.striped ? 3 : 2);
    if (look.striped) {
        for (int stripe = 0; stripe < 3; ++stripe) {
            const double y = h * (0.4 + stripe * 0.08);
            cairo_move_to(cr, w * 0.26, y);
            cairo_line_to(cr, w * 0.8, y - h * 0.02);
        }
    } else {
        for (int gill = 0; gill < 4; ++gill) {
            cairo_move_to(cr, w * (0.68 + gill * 0.025), h * 0.4);
            cairo_line_to(cr, w * (0.66 + gill * 0.025), h * 0.58);
        }
    }
    cairo_stroke(cr);

    // The eye and the mouth.
    canvas.Disc(w * 0.84, h * 0.42, h * 0.07, Solid(Hex(0xF4F4F0)), { Hex(0x101418), 1 });
    canvas.Disc(w * 0.85, h * 0.42, h * 0.035, Solid(Hex(0x101418)));
    cairo_set_source_rgba(cr, 0.1, 0.05, 0.05, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, w * 0.97, h * 0.52);
    cairo_line_to(cr, w * 0.86, h * 0.58);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A label of one frame for each of the looks (facing, sway), the last
// ending it.
void AddLabel(AnimBuilder& anim, const FishLook& look, const std::string& label,
    const std::vector<std::pair<double, double>>& frames)
{
    const int first = anim.FrameCount();
    for (size_t i = 0; i < frames.size(); ++i) {
        Canvas canvas(look.width, look.height);
        DrawFish(canvas, look, frames[i].first, frames[i].second);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        if (i + 1 == frames.size())
            anim.End();
    }
    anim.Label(label, first, static_cast<int>(frames.size()));
}

// "swim" facing left with a swaying tail, "turn" from left to right, and
// "swim away" facing right.
void WriteFish(Content& content, const FishLook& look)
{
    AnimBuilder anim(look.width, look.height, kFrameRate);
    AddLabel(anim, look, "swim", { { -1, 0 }, { -1, 1 }, { -1, 0 }, { -1, -1 } });
    AddLabel(anim, look, "turn", { { -0.75, 0.5 }, { -0.35, 0 }, { 0.15, 0 }, { 0.55, -0.5 }, { 0.85, 0 } });
    AddLabel(anim, look, "swim away", { { 1, 0 }, { 1, 1 }, { 1, 0 }, { 1, -1 } });
    anim.Write(content.files.Claim(std::string(kFolder) + look.file));
}

// Tokyo Bay's npc entries: three sea bass hover in mid-water when the
// sublevel starts, and one mini shark swims in among them.
void AddNpcEntries(Content& content)
{
    XmlElement* tokyo = content.levels.FindSublevel("level_ocean", "Tokyo Bay");
    if (!tokyo)
        throw std::runtime_error("the ambient fish need the ocean's Tokyo Bay");
    tokyo->Set("speedscale", 1);
    tokyo->Add(XmlElement("npc"))
        .Set("name", "Seabass")
        .Set("mandatory", "yes")
        .Set("maxcount", 3)
        .Set("mincluster", 3)
        .Set("miny", 200)
        .Set("maxy", 460);
    tokyo->Add(XmlElement("npc"))
        .Set("name", "MiniShark")
        .Set("mandatory", "yes")
        .Set("maxcount", 1)
        .Set("miny", 300)
        .Set("maxy", 400);
}

} // namespace

void AddAmbientFish(Content& content)
{
    WriteFish(content, kSeabass);
    WriteFish(content, kShark);
    AddNpcEntries(content);
}

} // namespace SampleContent
