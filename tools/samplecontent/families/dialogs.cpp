#include "families/families.h"
#include "toolkit/buttonanims.h"
#include "toolkit/canvas.h"
#include "toolkit/imagefonts.h"

#include <cairo.h>

#include <string>

namespace SampleContent {

namespace {

constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 56;
constexpr int kBoxSize = 96;

// A rounded green button face in the colours of the state, its label left
// to the game.
void DrawDoneButton(Canvas& canvas, const Fill& body)
{
    canvas.Box(3, 3, kButtonWidth - 6, kButtonHeight - 6, 14, body, { Hex(0x0D3A1E), 3 });
}

// A rim just inside the button's edge, white so that the colour it is
// drawn in shows.
void DrawFocusRim(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, 6, 6, kButtonWidth - 12, kButtonHeight - 12);
    cairo_stroke(cr);
}

// The button of the confirmation dialog (and the lab's Done), an animated
// button's anim: the labels "regular", "highlight" and "pressed".
void WriteDoneButton(Content& content)
{
    Canvas regular(kButtonWidth, kButtonHeight);
    DrawDoneButton(regular, { Hex(0x4CB870), Hex(0x23804A) });
    Canvas highlight(kButtonWidth, kButtonHeight);
    DrawDoneButton(highlight, { Hex(0x6CD890), Hex(0x2E9A5A) });
    Canvas pressed(kButtonWidth, kButtonHeight);
    DrawDoneButton(pressed, { Hex(0x2E9A5A), Hex(0x1A5E36) });
    Canvas rim(kButtonWidth, kButtonHeight);
    DrawFocusRim(rim);
    WriteButtonAnim(content.files, "images/lab/button_done.m5k", kButtonWidth, kButtonHeight,
        { 10, 8, kButtonWidth - 20, kButtonHeight - 16 },
        { { "regular", &regular, 1.0f }, { "highlight", &highlight, 1.0f }, { "pressed", &pressed, 0.94f } },
        rim);
}

// The dialog's panel, drawn as a nine-part box: a dark blue body with a
// light rim and rounded corners.
void WriteDialogBox(Content& content)
{
    Canvas canvas(kBoxSize, kBoxSize);
    canvas.Box(2, 2, kBoxSize - 4, kBoxSize - 4, 22, { Hex(0x24507A), Hex(0x10263E) }, { Hex(0xCFE2F4), 4 });
    canvas.SavePng(content.files.Claim("images/ui/dialogbox.png"));
    content.manifest.Add(
        "TitleScreen", ResourceManifest::Kind::Image, "IMAGE_DIALOG_BOX", "images/ui/dialogbox");
}

// The big face of the playing field's delayed messages.
void WriteMegaFont(Content& content)
{
    ImageFontStyle style;
    style.typeface = Typeface::SansBold;
    style.pixelSize = 56;
    style.footShade = Hex(0xFFE8A0);
    style.outlineWidth = 3;
    style.outlineColour = Hex(0x2A1400);
    WriteImageFont(content.files, content.typefaces, "fonts/mega.txt", style);
    content.manifest.Add("Game", ResourceManifest::Kind::Font, "FONT_MEGA", "fonts/mega.txt");
}

} // namespace

void AddDialogs(Content& content)
{
    WriteDoneButton(content);
    WriteDialogBox(content);
    WriteMegaFont(content);
    content.strings.Add("yes", "Yes");
    content.strings.Add("no", "No");
    content.strings.Add("confirmquit", "Quit to the main menu?");
    content.strings.Add("confirmerase", "Erase all progress?");
    content.strings.Add("mainmenu", "MAIN MENU");
    content.strings.Add("resetallprogress", "RESET ALL PROGRESS");
}

} // namespace SampleContent
