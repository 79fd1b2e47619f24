#include "families/families.h"
#include "toolkit/imagefonts.h"

namespace SampleContent {

namespace {

struct FontSpec {
    const char* id;
    const char* group;
    const char* descriptor;
    ImageFontStyle style;
};

ImageFontStyle Style(Typeface typeface, int pixelSize, uint32_t footShade, int outlineWidth = 0,
    uint32_t outlineColour = 0x000000)
{
    ImageFontStyle style;
    style.typeface = typeface;
    style.pixelSize = pixelSize;
    style.footShade = Hex(footShade);
    style.outlineWidth = outlineWidth;
    style.outlineColour = Hex(outlineColour);
    return style;
}

} // namespace

void AddFonts(Content& content)
{
    // The console and the debug panels read in a fixed-width face; menus
    // and buttons in bold, outlined so that they stand out on any picture.
    // The playing field's banners are large and white, for the banner's
    // own colours to shade.
    const FontSpec fonts[] = {
        { "FONT_CONSOLE", "Init", "fonts/console.txt", Style(Typeface::Mono, 14, 0xFFFFFF) },
        { "FONT_DEBUG_SMALL", "Init", "fonts/debugsmall.txt", Style(Typeface::Mono, 11, 0xFFFFFF) },
        { "FONT_MAIN", "TitleScreen", "fonts/main.txt", Style(Typeface::Sans, 18, 0xE4ECF4) },
        { "FONT_BUTTON", "TitleScreen", "fonts/button.txt",
            Style(Typeface::SansBold, 20, 0xDCE6F0, 1, 0x10243A) },
        { "FONT_MENU", "TitleScreen", "fonts/menu.txt",
            Style(Typeface::SansBold, 30, 0xC8DAEC, 2, 0x0B1E33) },
        { "FONT_MENU_SMALL", "TitleScreen", "fonts/menusmall.txt",
            Style(Typeface::SansBold, 22, 0xC8DAEC, 1, 0x0B1E33) },
        { "FONT_MENU_BIG", "TitleScreen", "fonts/menubig.txt",
            Style(Typeface::SansBold, 48, 0xB4CCE4, 3, 0x0B1E33) },
        { "FONT_ANNOUNCEMENT", "Game", "fonts/announcement.txt",
            Style(Typeface::SansBold, 64, 0xFFFFFF, 4, 0x1A0A00) },
        // The animated buttons' label falls back to its small and smaller
        // faces when too wide; the subscript is a quiet second line.
        { "FONT_BUTTON_LAB_SMALL", "TitleScreen", "fonts/buttonlabsmall.txt",
            Style(Typeface::SansBold, 16, 0xDCE6F0, 1, 0x10243A) },
        { "FONT_BUTTON_LAB_SMALLER", "TitleScreen", "fonts/buttonlabsmaller.txt",
            Style(Typeface::SansBold, 13, 0xDCE6F0, 1, 0x10243A) },
        { "FONT_SUBSCRIPT", "TitleScreen", "fonts/subscript.txt", Style(Typeface::Sans, 14, 0xD2DCE6) },
        // The boss warning's huge word, shaded by the banner itself, and
        // the small face of its tapes, which it draws in black.
        { "FONT_SUPERMEGA", "Game", "fonts/supermega.txt",
            Style(Typeface::SansBold, 110, 0xFFFFFF, 5, 0x2A0600) },
        { "FONT_BOSS_WARNING_TAPE", "Game", "fonts/bosswarningtape.txt",
            Style(Typeface::SansBold, 14, 0xFFFFFF) },
        // The Done buttons of the lab and the award screens.
        { "FONT_BUTTON_LAB_BIG", "TitleScreen", "fonts/buttonlabbig.txt",
            Style(Typeface::SansBold, 28, 0xDCE6F0, 2, 0x10243A) },
        // The lab's smallest text, in its advertised extra slot.
        { "FONT_BUTTON_LAB_TEENY", "TitleScreen", "fonts/buttonlabteeny.txt",
            Style(Typeface::SansBold, 12, 0xDCE6F0) },
        // The blimp sign's LED text, white for the sign to shade.
        { "FONT_BLIMP", "Game", "fonts/blimp.txt", Style(Typeface::SansBold, 26, 0xFFFFFF) },
    };
    for (const FontSpec& font : fonts) {
        WriteImageFont(content.files, content.typefaces, font.descriptor, font.style);
        content.manifest.Add(font.group, ResourceManifest::Kind::Font, font.id, font.descriptor);
    }
    // The animated buttons' label font is the plain buttons' face.
    content.manifest.Add("TitleScreen", ResourceManifest::Kind::Font, "FONT_BUTTON_LAB", "fonts/button.txt");
}

void AddBoldFont(Content& content, const char* group, const char* id, const char* descriptor, int pixelSize,
    uint32_t footShade, int outlineWidth)
{
    WriteImageFont(content.files, content.typefaces, descriptor,
        Style(Typeface::SansBold, pixelSize, footShade, outlineWidth, 0x10243A));
    content.manifest.Add(group, ResourceManifest::Kind::Font, id, descriptor);
}

} // namespace SampleContent
