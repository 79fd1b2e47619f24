#pragma once

#include "appframework/font.h"
#include "appframework/rect.h"

#include <array>
#include <string>
#include <vector>

class Image;

namespace AppLib {

class AppBase;
class FontData;
struct FontLayerDef;

// A layer of a font's descriptor that the font selected for its point size
// and tags, with the glyph rectangles of the codes 0 to 255 copied out of it.
struct ActiveFontLayer {
    const FontLayerDef* mLayer = nullptr;
    // The layer's image, owned by the descriptor; null when it has none.
    Image* mImage = nullptr;
    // Source rectangles in mImage by character code; empty for characters
    // the layer does not draw.
    std::array<Rect, 256> mGlyphRects;
    // Pixels added to the advance after each character; kept until the
    // layers are selected again.
    int mExtraAdvance = 0;
};

// The font of the program: text is drawn by copying character rectangles out
// of layer images, one pass per selected layer for every character. An image
// font shares a font descriptor (FontData) with its copies and keeps its own
// point size, scale and tags, which select the descriptor's layers.
//
// Measurements follow the point size and scale; drawing does not scale:
// glyphs are drawn at the descriptor's pixel size.
//
// Text may hold escapes:
//   "\<name>"      the image stored under the name (GetNamedImage), drawn in
//                  opaque white with its top at the baseline - its height +
//                  GetNamedInt(name); it advances by its width
//   "\C" + 8 hex   the following text in that 0xAARRGGBB colour times the
//                  colour current when drawing started
//   "\" + x + y    skips all three characters
//
// Threads: one process-wide lock is held while any image font draws, so only
// one thread draws image-font text at a time. Measuring takes no lock; a font
// must not be measured on two threads at once. The shared descriptor is only
// read.
class ImageFont : public Font {
public:
    // Loads the descriptor file; its layer images come from the
    // application's resource manager. A descriptor that fails to load leaves
    // a font that measures 0 and draws nothing (IsLoaded tells).
    ImageFont(AppBase* app, const std::string& path);
    // Shares the descriptor and copies the settings, and the selected layers
    // when they are up to date.
    ImageFont(const ImageFont& other);
    ImageFont& operator=(const ImageFont&) = delete;
    ~ImageFont() override;

    int StringWidth(const std::u16string& text) override;
    // DrawStringEx without the width.
    void DrawString(IGraphicsDevice* device, float x, float y, const std::u16string& text, const Color& color,
        const Rect& clip) override;
    // Breaks the text into lines that fit the rectangle's width (after a
    // blank where there is one, at line feeds), draws them when asked, one
    // line spacing apart with the first baseline on the rectangle's top edge,
    // and sets result to the area they cover. A text whose first character is
    // wider than the rectangle gives the empty rectangle and draws nothing; a
    // later line beginning with such a character ends the layout.
    void DrawStringInRect(Rect& result, IGraphicsDevice* device, const std::u16string& text, const Rect& rect,
        const Color& color, const Rect& clip, bool centreHorizontally, bool centreVertically,
        bool draw) override;
    Font* Duplicate() override;

    // Draws the text with its baseline at y, starting at x, in the device's
    // current colour (the colour and clip arguments are not used), and sets
    // width (when given) to the distance the pen moved. The device's colour,
    // draw mode and premultiplied-alpha state are restored afterwards.
    virtual void DrawStringEx(IGraphicsDevice* device, float x, float y, const std::u16string& text,
        const Color& color, const Rect& clip, int* width);

    // Whether the descriptor loaded.
    bool IsLoaded() const;
    // Selects the layers for the point size, tags and scale and sets the
    // metrics from them.
    virtual void Prepare();
    // Prepare when a setting changed since the last one.
    virtual void PrepareIfNeeded();
    // The selected layers; their extra advance may be changed.
    virtual std::vector<ActiveFontLayer>& GetActiveLayers();

    // The advance of the character, without kerning or extra spacing.
    virtual int GetCharWidth(char16_t character);
    // The advance of the character plus its kerning after the previous one
    // (0: none) and the layer's extra advance: the largest over the
    // selected layers, at least 0.
    virtual int GetCharWidthKern(char16_t character, char16_t previous);

    virtual void SetPointSize(int pointSize);
    virtual int GetPointSize() const { return mPointSize; }
    virtual int GetDefaultPointSize() const;
    // Scales the measurements (not the drawing).
    virtual void SetScale(double scale);

    // Tags are kept upper case; each change takes effect at the next
    // measurement or drawing. AddTag is false when the tag is there already,
    // RemoveTag when it is not.
    virtual bool AddTag(const std::string& tag);
    virtual bool RemoveTag(const std::string& tag);
    virtual bool HasTag(const std::string& tag) const;

    // The text form of the descriptor's define of the name; empty when there
    // is none.
    virtual std::string GetDefine(const std::string& name);

private:
    // Whether the layer is drawn at the font's point size with its tags.
    bool SelectsLayer(const FontLayerDef& layer) const;
    // Adds the layer to the active layers and its metrics to the font's.
    void Activate(const FontLayerDef& layer, bool first);
    // Draws the character (mapped code; next is the mapped following one, 0
    // at the end) with every layer at the pen; answers the new pen.
    int DrawCharacter(
        IGraphicsDevice* device, uint32_t code, uint32_t next, int pen, float y, const Color& color);
    // Draws the named inline image at the pen; answers its advance.
    int DrawInlineImage(IGraphicsDevice* device, const std::string& name, int pen, float y);
    // Breaks the text into lines of at most the width; false when its first
    // character alone is too wide.
    bool WrapLines(const std::u16string& text, int width, std::vector<std::u16string>& lines);

    FontData* mFontData;
    int mPointSize;
    std::vector<std::string> mTags;
    bool mActiveLayersValid = false;
    std::vector<ActiveFontLayer> mActiveLayers;
    double mScale = 1.0;
};

} // namespace AppLib
