#pragma once

#include "appframework/color.h"
#include "appframework/descparser.h"
#include "appframework/imageref.h"
#include "appframework/point.h"
#include "appframework/rect.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace AppLib {

class AppBase;
class FontData;
class XMLElement;
class XMLParser;

// One character of one font layer; every field 0 in a new entry.
struct GlyphInfo {
    // The character's source rectangle in the layer image.
    Rect mImageRect;
    // Where the rectangle is drawn relative to the pen and the layer's
    // ascent line.
    Point mOffset;
    // Code of the following character to an adjustment of the advance.
    std::map<uint32_t, int16_t> mKerning;
    // The advance.
    int32_t mWidth = 0;
    // Recorded only.
    int32_t mOrder = 0;
};

// One layer of a font: an image with a glyph for every character it draws,
// layer metrics, the point-size range and the tags that select the layer.
// Copying copies the glyphs and the image handle.
struct FontLayerDef {
    FontData* mFontData = nullptr;
    // Upper case. Every required tag must be asked for and no excluded one.
    std::vector<std::string> mRequiredTags;
    std::vector<std::string> mExcludedTags;
    // Recorded only.
    Color mColorMult { 255, 255, 255, 255 };
    Color mColorAdd { 0, 0, 0, 0 };
    ImageRef mImage;
    // 0 normal, 1 additive.
    int mDrawMode = 0;
    Point mOffset;
    int mSpacing = 0;
    int mMinPointSize = -1;
    // -1: no upper limit.
    int mMaxPointSize = -1;
    // 0: the layer's metrics are not scaled by point size.
    int mPointSize = 0;
    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    // The tallest glyph rectangle (with its offset), set by the image map.
    int mDefaultHeight = 0;
    int mLineSpacingOffset = 0;
    // Recorded only.
    int mBaseOrder = 0;
    std::map<uint32_t, GlyphInfo> mGlyphs;
};

// The parsed description of an image font, read once from a descriptor file
// and then shared read-only by every image font made from it. Two forms:
//
// The command language of DescParser, one command per ";":
//   SetDefaultPointSize 12;
//   CreateHorzSpanRectList Rects (0 0 8 12) (8 8 9);
//   CreateLayer Main;
//   LayerSetImage Main 'console.png';      # beside the descriptor
//   LayerSetImageMap Main ('A' 'B' 'C') Rects;
//   LayerSetCharWidths Main ('A' 'B' 'C') (8 8 9);
// Integer arguments are literal words; list arguments may name defines. A
// character is a one-character text (its byte is its code), a kerning pair
// a two-character text.
//
// XML, chosen by the extension ".xml" (any case): each "font" element is a
// layer whose image has the descriptor's path without its extension:
//   <font size="16" height="20">
//     <char code="A" width="10" rect="0 0 10 20" offset="0 -16">
//       <kerning id="V" advance="-2"/>
//     </char>
//   </font>
//
// Loading runs on one thread; afterwards any number of threads may read the
// descriptor, since reading never changes it (FindGlyph).
class FontData : public DescParser {
public:
    FontData();
    ~FontData() override;

    // Error texts are discarded: a failing command just stops the file.
    bool ReportError(const std::string& text) override;
    bool ExecuteCommand(ListDataElement& command) override;
    // The XML form when the text after the path's last "." is "xml" in any
    // case, else the command language.
    bool LoadFile(const std::string& path) override;

    // Loads the descriptor once: false when it is loaded already, else true,
    // with mLoaded telling whether the file loaded. Layer images come from
    // the application's resource manager.
    bool LoadFontFile(AppBase* app, const std::string& path);
    // The character the code stands for (the character map's entry, or the
    // code itself).
    uint32_t MapChar(uint32_t code) const;
    // The layer's glyph of the code, made when it has none. For loading.
    GlyphInfo& GetGlyph(FontLayerDef& layer, uint32_t code);
    // The layer's glyph of the code; a character the layer does not describe
    // gives a shared all-zero glyph. Never changes the descriptor.
    const GlyphInfo& FindGlyph(const FontLayerDef& layer, uint32_t code) const;
    // The layer a single element names (any case, not through defines);
    // false for a list, and with "Undefined Layer" for an unknown name.
    bool FindLayer(const DataElement& element, FontLayerDef*& layer);
    // A colour given as a list of four numbers 0 to 1 (r, g, b, a) or as one
    // packed integer 0xAARRGGBB.
    bool ParseColor(const DataElement& element, Color& color);

    bool mLoaded = false;
    // Image fonts using the descriptor; the last one deletes it.
    std::atomic<int> mRefCount { 0 };
    AppBase* mApp = nullptr;
    int mDefaultPointSize = 0;
    // In creation order, which is the order layers are selected and drawn.
    std::list<FontLayerDef> mLayers;
    // Upper-case name to a layer of mLayers.
    std::map<std::string, FontLayerDef*> mLayersByName;
    std::string mFilePath;
    std::map<uint32_t, uint32_t> mCharMap;

private:
    using CommandHandler = bool (FontData::*)(const ListDataElement& command);
    struct CommandSpec;
    static const std::map<std::string, CommandSpec>& Commands();

    // The arguments of a command, each checked for its form; a wrong form
    // reports "Invalid Paramater Type".
    bool InvalidParameter();
    bool LayerArgument(const DataElement& element, FontLayerDef*& layer);
    bool IntArgument(const DataElement& element, int& value);
    bool NameArgument(const DataElement& element, std::string& name);
    bool StringsArgument(const DataElement& element, std::vector<std::string>& texts);
    bool IntsArgument(const DataElement& element, std::vector<int32_t>& values);
    bool ListArgument(const DataElement& element, ListDataElement& list);
    bool ColorArgument(const DataElement& element, Color& color);
    // A layer and one integer, for the commands that set one layer field.
    bool SetLayerInt(const ListDataElement& command, int FontLayerDef::*field);
    // For the commands that set a glyph field per character: the characters
    // and their values must be as many; apply(code, index) sets one entry
    // and answers whether its value was of the right form. An entry of the
    // wrong form fails the command, but the others still take effect.
    bool ApplyPerCharacter(const std::vector<std::string>& characters, size_t valueCount,
        const std::function<bool(uint32_t code, size_t index)>& apply);
    // Appends a layer (a copy of the source, or a new one) and files it under
    // the name unless the name is taken.
    bool AddLayer(const std::string& name, const FontLayerDef* source);
    // The image of a path through the application's resource manager; a
    // handle without an image when there is none.
    ImageRef LoadLayerImage(const std::string& path);

    bool DefineCommand(const ListDataElement& command);
    bool CreateHorzSpanRectList(const ListDataElement& command);
    bool SetDefaultPointSize(const ListDataElement& command);
    bool SetCharMap(const ListDataElement& command);
    bool CreateLayer(const ListDataElement& command);
    bool CreateLayerFrom(const ListDataElement& command);
    bool LayerRequireTags(const ListDataElement& command);
    bool LayerExcludeTags(const ListDataElement& command);
    bool LayerPointRange(const ListDataElement& command);
    bool LayerSetPointSize(const ListDataElement& command);
    bool LayerSetHeight(const ListDataElement& command);
    bool LayerSetImage(const ListDataElement& command);
    bool LayerSetDrawMode(const ListDataElement& command);
    bool LayerSetColorMult(const ListDataElement& command);
    bool LayerSetColorAdd(const ListDataElement& command);
    bool LayerSetAscent(const ListDataElement& command);
    bool LayerSetAscentPadding(const ListDataElement& command);
    bool LayerSetLineSpacingOffset(const ListDataElement& command);
    bool LayerSetOffset(const ListDataElement& command);
    bool LayerSetCharWidths(const ListDataElement& command);
    bool LayerSetSpacing(const ListDataElement& command);
    bool LayerSetImageMap(const ListDataElement& command);
    bool LayerSetCharOffsets(const ListDataElement& command);
    bool LayerSetKerningPairs(const ListDataElement& command);
    bool LayerSetBaseOrder(const ListDataElement& command);
    bool LayerSetCharOrders(const ListDataElement& command);

    // The XML form.
    bool LoadXmlFile(const std::string& path);
    // Reads the children of a "font" element up to its end tag.
    bool ReadXmlGlyphs(XMLParser& parser, FontLayerDef& layer);
    // Reads a "char" element into its glyph; answers its code, which is the
    // current code when the element has none.
    uint32_t ReadXmlChar(const XMLElement& element, FontLayerDef& layer, uint32_t currentCode);
    // Reads a "kerning" element into the glyph of the character it is in.
    void ReadXmlKerning(const XMLElement& element, GlyphInfo& glyph);
};

} // namespace AppLib
