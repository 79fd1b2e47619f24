/*
 * Writes animated buttons as anims of one labelled still frame per look. Each frame holds the
 * centre marker, the body, an optional named mark group, the label and focus areas, and a "glow"
 * group with the rim at the look's scale.
 */
#include "toolkit/buttonanims.h"

#include "content/contentfolder.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

namespace SampleContent {

namespace {

// How far the focus frame reaches outside the button.
constexpr float kGlowMargin = 6;

} // namespace

ButtonTextArea NameOverPicture(int width, int height)
{
    // A 200 x 80 plate gives x 10, y 4, width 180, height 72.
    return { 10, 4, static_cast<float>(width - 20), static_cast<float>(height - 8) };
}

void WriteButtonAnim(ContentFolder& files, const std::string& path, int width, int height,
    const ButtonTextArea& textArea, const std::vector<ButtonLook>& looks, const Canvas& rim, const ButtonMark& mark)
{
    AnimBuilder anim(width, height, 30);
    const uint16_t rimPicture = anim.AddPicture(rim);
    // Id 0 is never a picture id and is only used when there is no mark, in which case it is never
    // placed.
    const uint16_t markPicture = mark.name ? anim.AddPicture(*mark.picture) : 0;
    for (const ButtonLook& look : looks) {
        const uint16_t picture = anim.AddPicture(*look.body);
        anim.NewFrame();
        anim.Marker("center", 0, 0);
        anim.Place(picture, 0, 0, look.scale);
        // A named group: hiding the name hides what the group holds.
        if (mark.name) {
            anim.GroupStart(mark.name);
            anim.Place(markPicture, mark.x, mark.y);
            anim.GroupEnd();
        }
        anim.Area("drawrect", textArea.x, textArea.y, textArea.width, textArea.height);
        // A 200-pixel-wide button gives a glow area from -6 with width 212.
        anim.Area("glowrect", -kGlowMargin, -kGlowMargin, static_cast<float>(width) + 2 * kGlowMargin,
            static_cast<float>(height) + 2 * kGlowMargin);
        anim.GroupStart("glow");
        anim.Place(rimPicture, 0, 0, look.scale);
        anim.GroupEnd();
        anim.End();
        // The frame just finished is the last one, so each look's label covers exactly its own
        // frame.
        anim.Label(look.label, anim.FrameCount() - 1, 1);
    }
    anim.Write(files.Claim(path));
}

void DrawButtonRim(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 3);
    // The 3-pixel line is centred on a rectangle 7 pixels in, so the ink runs from 5.5 to 8.5
    // pixels from each edge.
    cairo_rectangle(cr, 7, 7, canvas.Width() - 14, canvas.Height() - 14);
    cairo_stroke(cr);
}

} // namespace SampleContent
