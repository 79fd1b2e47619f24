#pragma once

#include <memory>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct _cairo_font_face cairo_font_face_t;

namespace SampleContent {

// The typefaces the content is lettered in: the DejaVu fonts that Debian's
// fonts-dejavu-core installs, read from their files so that no font
// configuration of the machine changes a pixel.
enum class Typeface { Sans, SansBold, Mono };

class Typefaces {
public:
    // Opens the three font files; throws std::runtime_error when one is
    // missing.
    Typefaces();
    ~Typefaces();
    Typefaces(const Typefaces&) = delete;
    Typefaces& operator=(const Typefaces&) = delete;

    // For rasterising glyphs with FreeType; the size is the caller's to set.
    FT_Face Face(Typeface typeface) const;
    // For lettering with Cairo.
    cairo_font_face_t* CairoFace(Typeface typeface) const;

private:
    struct Loaded;
    // Frees the faces opened so far and the library.
    void Release();

    FT_Library mLibrary = nullptr;
    std::unique_ptr<Loaded> mFaces[3];
};

} // namespace SampleContent
