/*
 * Opens a FreeType library and three font faces from fixed file paths, wraps each face in a Cairo
 * font face, and hands out either handle by Typeface value. The constructor stores the faces in
 * the enum's order and, when a file fails to open, calls Release itself before throwing, because a
 * destructor never runs for a throwing constructor. Release, which the destructor also calls,
 * frees the Cairo side before the FreeType faces it reads, and the library last.
 */
#include "toolkit/typefaces.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>
#include <string>

namespace SampleContent {

namespace {

const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";
const char* const kFontFiles[] = { "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf" };

} // namespace

struct Typefaces::Loaded {
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
};

Typefaces::Typefaces()
{
    if (FT_Init_FreeType(&mLibrary) != 0)
        throw std::runtime_error("FreeType does not start");
    // i indexes both kFontFiles and mFaces, so the file order must match Typeface: 0 Sans, 1
    // SansBold, 2 Mono.
    for (int i = 0; i < 3; ++i) {
        const std::string path = std::string(kFontFolder) + kFontFiles[i];
        auto loaded = std::make_unique<Loaded>();
        if (FT_New_Face(mLibrary, path.c_str(), 0, &loaded->face) != 0) {
            Release();
            throw std::runtime_error("cannot read the font " + path + " (package fonts-dejavu-core)");
        }
        loaded->cairoFace = cairo_ft_font_face_create_for_ft_face(loaded->face, 0);
        mFaces[i] = std::move(loaded);
    }
}

Typefaces::~Typefaces()
{
    Release();
}

void Typefaces::Release()
{
    // Entries still null after a failed open are skipped.
    for (std::unique_ptr<Loaded>& loaded : mFaces) {
        if (loaded)
            cairo_font_face_destroy(loaded->cairoFace);
    }
    // Cairo keeps scaled fonts of the faces in caches of its own; they go
    // before the FreeType faces they read. No Cairo object is left by now.
    cairo_debug_reset_static_data();
    for (std::unique_ptr<Loaded>& loaded : mFaces) {
        if (loaded)
            FT_Done_Face(loaded->face);
    }
    FT_Done_FreeType(mLibrary);
}

FT_Face Typefaces::Face(Typeface typeface) const
{
    return mFaces[static_cast<int>(typeface)]->face;
}

cairo_font_face_t* Typefaces::CairoFace(Typeface typeface) const
{
    return mFaces[static_cast<int>(typeface)]->cairoFace;
}

} // namespace SampleContent
