#include "families/families.h"
#include "toolkit/canvas.h"

#include <cairo.h>

namespace SampleContent {

namespace {

// The frame around a button that has the keyboard or gamepad focus, drawn
// as a nine-part box: a soft white rim that the game tints yellow and adds
// onto the screen, clear in the middle.
void WriteFocusGlow(Content& content)
{
    constexpr int kSize = 48;
    constexpr double kRim = 12;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Context();
    for (int step = 0; step < 6; ++step) {
        const double inset = 1.5 + step * 1.6;
        cairo_rectangle(cr, inset, inset, kSize - 2 * inset, kSize - 2 * inset);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9 - step * 0.15);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
    }
    // The middle stays clear, so the nine-part box only frames the button.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, kRim, kRim, kSize - 2 * kRim, kSize - 2 * kRim);
    cairo_fill(cr);
    canvas.SavePng(content.files.Claim("images/ui/button_glow_rect.png"));
}

// The tag a store offer on sale wears on its top edge.
void WriteSaleTag(Content& content)
{
    Canvas canvas(64, 28);
    canvas.Box(2, 2, 60, 24, 8, { Hex(0xF0503C), Hex(0xB4281E) }, { Hex(0x5A0F0A), 2 });
    canvas.Label("SALE", 32, 14, 15, Typeface::SansBold, Solid(Hex(0xFFF4D8)), { Hex(0x5A0F0A), 2 });
    canvas.SavePng(content.files.Claim("images/lab/sale.png"));
}

// The box of a button's hover hint, drawn as a nine-part box: dark and
// nearly opaque with a light rim.
void WriteHintBox(Content& content)
{
    Canvas canvas(48, 48);
    canvas.Box(1.5, 1.5, 45, 45, 10, { Hex(0x1A3148, 0.94), Hex(0x0E1C2C, 0.94) }, { Hex(0xBCD4EA), 2 });
    canvas.SavePng(content.files.Claim("images/ui/hintbox.png"));
    content.manifest.Add(
        "TitleScreen", ResourceManifest::Kind::Image, "IMAGE_UI_HINTBOX", "images/ui/hintbox");
}

} // namespace

void AddButtonExtras(Content& content)
{
    WriteFocusGlow(content);
    WriteSaleTag(content);
    WriteHintBox(content);
    // The caption of an offer that is sold out.
    content.strings.Add("soldout", "Sold out");
}

} // namespace SampleContent
