/*
 * Reads an image-font descriptor into FontData's layers, glyphs and character map, in either the
 * DescParser command language or the XML form, with LoadFile choosing between them. Each command
 * reaching ExecuteCommand is checked against the Commands table for its word count and handed to a
 * member handler. The handlers check their arguments through the Argument helpers and then write
 * into a layer found by upper-case name. The XML path builds one layer per font element and fills
 * its glyphs with ReadXmlGlyphs, ReadXmlChar and ReadXmlKerning. Command failures go through
 * ReportError, which returns false, so returning its result fails the command.
 */
#include "appframework/fontdata.h"

#include "appframework/appbase.h"
#include "appframework/image.h"
#include "appframework/numparse.h"
#include "appframework/pathutil.h"
#include "appframework/resourcemanager.h"
#include "appframework/textutil.h"
#include "appframework/xmlparser.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace AppLib {

namespace {

// What a character missing from a layer measures and draws: nothing.
const GlyphInfo kEmptyGlyph;

// Handlers call this only after ExecuteCommand has checked the element count against the table, so
// the index is always within the command.
const DataElement& Argument(const ListDataElement& command, size_t index)
{
    return *command.mElements[index];
}

// The code of a character given as text: its first byte.
uint32_t CharCode(const std::string& text)
{
    // The cast through uint8_t makes bytes above 127 give codes 128 to 255 rather than negative
    // values; callers pass only one- or two-character texts.
    return static_cast<uint8_t>(text[0]);
}

// The attribute's value when present and not empty, else null.
const std::u16string* FindFilledAttribute(const XMLElement& element, const char16_t* name)
{
    // Treats an empty attribute like a missing one, so code="" or rect="" leaves the glyph field
    // as it was.
    const std::u16string* value = element.FindAttribute(name);
    return value != nullptr && !value->empty() ? value : nullptr;
}

// The leading decimal integer of the attribute; 0 when it is absent.
int IntAttribute(const XMLElement& element, const char16_t* name)
{
    const std::u16string* value = element.FindAttribute(name);
    // A present but non-numeric attribute gives whatever LeadingInt makes of it.
    return value != nullptr ? LeadingInt(NarrowWString(*value)) : 0;
}

// Reads up to count blank-separated decimal integers from the text, as
// scanf's "%d %d ..." does; the values not read stay 0. Values beyond the
// range of int are clamped to it.
std::vector<int> ScanInts(const std::u16string& text, size_t count)
{
    // Presizing to count means callers can always index count values, even when the text holds
    // fewer numbers.
    std::vector<int> values(count, 0);
    const std::string narrow = NarrowWString(text);
    const char* position = narrow.c_str();
    for (int& value : values) {
        char* end = nullptr;
        // strtol skips leading blanks, so "0  0 10 20" reads the same as single-spaced text; a
        // word that is not a number stops the scan, e.g. "5 x" with count 2 gives 5 and 0.
        const long read = std::strtol(position, &end, 10);
        if (end == position)
            break;
        value = static_cast<int>(std::clamp<long>(read, INT_MIN, INT_MAX));
        position = end;
    }
    return values;
}

// Appends rather than replaces, so repeated tag commands on one layer accumulate.
void AppendUpperCased(const std::vector<std::string>& tags, std::vector<std::string>& to)
{
    for (const std::string& tag : tags)
        to.push_back(StringToUpper(tag));
}

// A channel from a number on the 0 to 1 scale, truncated toward zero.
int32_t ChannelFromUnit(double value)
{
    // For example 0.5 gives 127.5, truncated to 127, and 1.0 gives 255; the clamp only keeps the
    // conversion within int32.
    return static_cast<int32_t>(std::clamp<double>(value * 255, INT32_MIN, INT32_MAX));
}

} // namespace

// One row of the command table: how many words the command must have, and the member function that
// runs it.
struct FontData::CommandSpec {
    // Words of the command, its name included.
    size_t words;
    CommandHandler handler;
};

// The members' own initialisers give the empty, unloaded state.
FontData::FontData() = default;

FontData::~FontData() = default;

bool FontData::ReportError(const std::string& /*text*/)
{
    // Always false, so every "return ReportError(...)" in a handler makes that command fail.
    return false;
}

bool FontData::LoadFontFile(AppBase* app, const std::string& path)
{
    // A second load is refused outright, without touching the existing layers.
    if (mLoaded)
        return false;
    mCommandText.clear();
    mApp = app;
    mFilePath = path;
    // The return value only says whether a load was attempted; whether it worked is kept in
    // mLoaded.
    mLoaded = LoadFile(path);
    return true;
}

bool FontData::LoadFile(const std::string& path)
{
    const size_t dot = path.rfind('.');
    // Compares only the text after the last dot, so "font.XML" takes the XML path while
    // "font.xml.txt" and a path with no dot take the command path.
    if (dot != std::string::npos && StringToLower(path.substr(dot + 1)) == "xml")
        return LoadXmlFile(path);
    return DescParser::LoadFile(path);
}

uint32_t FontData::MapChar(uint32_t code) const
{
    const auto found = mCharMap.find(code);
    // Unmapped codes map to themselves, so an empty map changes nothing.
    return found == mCharMap.end() ? code : found->second;
}

GlyphInfo& FontData::GetGlyph(FontLayerDef& layer, uint32_t code)
{
    // operator[] inserts a zero glyph for a new code, which is why only loading uses this.
    return layer.mGlyphs[code];
}

const GlyphInfo& FontData::FindGlyph(const FontLayerDef& layer, uint32_t code) const
{
    const auto found = layer.mGlyphs.find(code);
    // Uses find, never operator[], so looking up a missing character does not insert into the map.
    return found == layer.mGlyphs.end() ? kEmptyGlyph : found->second;
}

bool FontData::FindLayer(const DataElement& element, FontLayerDef*& layer)
{
    // A list is rejected here without a report; LayerArgument then reports the wrong form.
    if (element.mIsList)
        return false;
    const auto found
        = mLayersByName.find(StringToUpper(static_cast<const SingleDataElement&>(element).mText));
    if (found == mLayersByName.end())
        return ReportError("Undefined Layer");
    layer = found->second;
    return true;
}

bool FontData::ParseColor(const DataElement& element, Color& color)
{
    if (element.mIsList) {
        std::vector<double> channels;
        // Exactly four channels are needed: a three-element list fails the colour instead of
        // defaulting alpha.
        if (!ResolveDoubles(element, channels) || channels.size() != 4)
            return false;
        // For example (1 0.5 0 1) gives channels 255, 127, 0 and 255.
        color = Color(ChannelFromUnit(channels[0]), ChannelFromUnit(channels[1]),
            ChannelFromUnit(channels[2]), ChannelFromUnit(channels[3]));
        return true;
    }
    int packed = 0;
    if (!ParseInt(static_cast<const SingleDataElement&>(element).mText, packed))
        return false;
    // The parsed int is reinterpreted as unsigned, so a value such as 0xFF0000FF keeps its top
    // alpha byte even when it does not fit a positive int.
    color = Color(static_cast<uint32_t>(packed));
    return true;
}

const std::map<std::string, FontData::CommandSpec>& FontData::Commands()
{
    // Built on the first call and shared afterwards; the keys are upper case because
    // ExecuteCommand upper-cases the command word before the lookup.
    static const std::map<std::string, CommandSpec> commands = {
        { "DEFINE", { 3, &FontData::DefineCommand } },
        { "CREATEHORZSPANRECTLIST", { 4, &FontData::CreateHorzSpanRectList } },
        { "SETDEFAULTPOINTSIZE", { 2, &FontData::SetDefaultPointSize } },
        { "SETCHARMAP", { 3, &FontData::SetCharMap } },
        { "CREATELAYER", { 2, &FontData::CreateLayer } },
        { "CREATELAYERFROM", { 3, &FontData::CreateLayerFrom } },
        { "LAYERREQUIRETAGS", { 3, &FontData::LayerRequireTags } },
        { "LAYEREXCLUDETAGS", { 3, &FontData::LayerExcludeTags } },
        { "LAYERPOINTRANGE", { 4, &FontData::LayerPointRange } },
        { "LAYERSETPOINTSIZE", { 3, &FontData::LayerSetPointSize } },
        { "LAYERSETHEIGHT", { 3, &FontData::LayerSetHeight } },
        { "LAYERSETIMAGE", { 3, &FontData::LayerSetImage } },
        { "LAYERSETDRAWMODE", { 3, &FontData::LayerSetDrawMode } },
        { "LAYERSETCOLORMULT", { 3, &FontData::LayerSetColorMult } },
        { "LAYERSETCOLORADD", { 3, &FontData::LayerSetColorAdd } },
        { "LAYERSETASCENT", { 3, &FontData::LayerSetAscent } },
        { "LAYERSETASCENTPADDING", { 3, &FontData::LayerSetAscentPadding } },
        { "LAYERSETLINESPACINGOFFSET", { 3, &FontData::LayerSetLineSpacingOffset } },
        { "LAYERSETOFFSET", { 3, &FontData::LayerSetOffset } },
        { "LAYERSETCHARWIDTHS", { 4, &FontData::LayerSetCharWidths } },
        { "LAYERSETSPACING", { 3, &FontData::LayerSetSpacing } },
        { "LAYERSETIMAGEMAP", { 4, &FontData::LayerSetImageMap } },
        { "LAYERSETCHAROFFSETS", { 4, &FontData::LayerSetCharOffsets } },
        { "LAYERSETKERNINGPAIRS", { 4, &FontData::LayerSetKerningPairs } },
        { "LAYERSETBASEORDER", { 3, &FontData::LayerSetBaseOrder } },
        { "LAYERSETCHARORDERS", { 4, &FontData::LayerSetCharOrders } },
    };
    return commands;
}

bool FontData::ExecuteCommand(ListDataElement& command)
{
    // Command names match in any case, e.g. "layersetoffset" finds LAYERSETOFFSET.
    const std::string& name = static_cast<const SingleDataElement&>(Argument(command, 0)).mText;
    const auto found = Commands().find(StringToUpper(name));
    if (found == Commands().end())
        return ReportError("Unknown Command");
    // The count includes the command word itself, so "LayerSetOffset Main (1 2)" has the three
    // words the table asks for.
    if (command.mElements.size() != found->second.words)
        return ReportError("Invalid Number of Parameters");
    // Dispatches through the member-function pointer to the handler on this descriptor.
    return (this->*found->second.handler)(command);
}

// Arguments

bool FontData::InvalidParameter()
{
    return ReportError("Invalid Paramater Type");
}

bool FontData::LayerArgument(const DataElement& element, FontLayerDef*& layer)
{
    // Succeeds only for a single word naming an existing layer.
    return FindLayer(element, layer) || InvalidParameter();
}

bool FontData::IntArgument(const DataElement& element, int& value)
{
    // Integer arguments are literal words: neither defines nor quotes count.
    if (element.mIsList || !ParseInt(static_cast<const SingleDataElement&>(element).mText, value))
        return InvalidParameter();
    return true;
}

bool FontData::NameArgument(const DataElement& element, std::string& name)
{
    if (element.mIsList)
        return InvalidParameter();
    // Takes the word as written; the name is not resolved through defines.
    name = static_cast<const SingleDataElement&>(element).mText;
    return true;
}

bool FontData::StringsArgument(const DataElement& element, std::vector<std::string>& texts)
{
    // ResolveStrings may follow defines, so a list argument can be given by a define's name.
    return ResolveStrings(element, texts) || InvalidParameter();
}

bool FontData::IntsArgument(const DataElement& element, std::vector<int32_t>& values)
{
    return ResolveInts(element, values) || InvalidParameter();
}

bool FontData::ListArgument(const DataElement& element, ListDataElement& list)
{
    return ResolveListElement(element, list) || InvalidParameter();
}

bool FontData::ColorArgument(const DataElement& element, Color& color)
{
    return ParseColor(element, color) || InvalidParameter();
}

// Commands

bool FontData::DefineCommand(const ListDataElement& command)
{
    std::string name;
    if (!NameArgument(Argument(command, 1), name))
        return false;
    // A literal token cannot be a define name, so it would never be looked up as one.
    if (IsLiteralToken(name))
        return InvalidParameter();
    // Removing the old define first means a value naming the same define is not found below and is
    // kept as written, and a list that fails to resolve leaves the name undefined.
    RemoveDefine(name);
    const DataElement& value = Argument(command, 2);
    if (value.mIsList) {
        auto resolved = std::make_unique<ListDataElement>();
        // The list is resolved now, so later changes to the defines it names do not affect this
        // one.
        if (!ResolveList(static_cast<const ListDataElement&>(value), *resolved))
            return false;
        SetDefine(name, std::move(resolved));
        return true;
    }
    // A single value naming a define copies that define; any other is kept
    // as written, quotes included.
    const DataElement* named = LookupDefine(static_cast<const SingleDataElement&>(value).mText);
    SetDefine(name, named != nullptr ? named->Clone() : value.Clone());
    return true;
}

bool FontData::CreateHorzSpanRectList(const ListDataElement& command)
{
    std::string name;
    std::vector<int32_t> rect;
    std::vector<int32_t> widths;
    if (!NameArgument(Argument(command, 1), name) || !IntsArgument(Argument(command, 2), rect)
        || !IntsArgument(Argument(command, 3), widths))
        return false;
    // Only the rectangle's x, y and height are used; its width is replaced by each entry of the
    // widths list.
    if (rect.size() != 4)
        return InvalidParameter();
    // One rectangle per width, side by side from the rectangle's left edge.
    auto spans = std::make_unique<ListDataElement>();
    // Kept in 64 bits while the widths are summed, before each value is written back as an int32.
    int64_t x = rect[0];
    for (const int32_t width : widths) {
        auto span = std::make_unique<ListDataElement>();
        for (const int64_t value : { x, int64_t { rect[1] }, int64_t { width }, int64_t { rect[3] } })
            span->mElements.push_back(
                std::make_unique<SingleDataElement>(std::to_string(static_cast<int32_t>(value))));
        spans->mElements.push_back(std::move(span));
        // For rect (0 0 8 12) and widths (8 8 9) the spans are (0 0 8 12), (8 0 8 12) and (16 0 9
        // 12).
        x += width;
    }
    SetDefine(name, std::move(spans));
    return true;
}

bool FontData::SetDefaultPointSize(const ListDataElement& command)
{
    // Writes straight into mDefaultPointSize.
    return IntArgument(Argument(command, 1), mDefaultPointSize);
}

bool FontData::SetCharMap(const ListDataElement& command)
{
    std::vector<std::string> from;
    std::vector<std::string> to;
    if (!StringsArgument(Argument(command, 1), from) || !StringsArgument(Argument(command, 2), to))
        return false;
    // A size mismatch fails the command before any entry is stored.
    if (from.size() != to.size())
        return ReportError("List Size Mismatch");
    bool wellFormed = true;
    for (size_t i = 0; i < from.size(); ++i) {
        // Only one-byte texts on both sides are mapped, e.g. 'a' to 'A'; any other pair is skipped
        // while the rest still take effect.
        if (from[i].size() == 1 && to[i].size() == 1)
            mCharMap[CharCode(from[i])] = CharCode(to[i]);
        else
            wellFormed = false;
    }
    return wellFormed || InvalidParameter();
}

bool FontData::AddLayer(const std::string& name, const FontLayerDef* source)
{
    // mLayers is a std::list, so the address taken below stays valid while later layers are
    // appended and mLayersByName can keep raw pointers.
    mLayers.push_back(source != nullptr ? *source : FontLayerDef());
    FontLayerDef& layer = mLayers.back();
    // A copied source still points at its own owner until this line sets it.
    layer.mFontData = this;
    // A taken name leaves the new layer in the list without a name.
    if (!mLayersByName.emplace(StringToUpper(name), &layer).second)
        ReportError("Layer Already Exists");
    // Returns true even when the name was taken, so the command itself does not fail.
    return true;
}

bool FontData::CreateLayer(const ListDataElement& command)
{
    std::string name;
    return NameArgument(Argument(command, 1), name) && AddLayer(name, nullptr);
}

bool FontData::CreateLayerFrom(const ListDataElement& command)
{
    std::string name;
    FontLayerDef* source = nullptr;
    // The new layer starts as a full copy of the source: tags, metrics, glyphs and image handle.
    return NameArgument(Argument(command, 1), name) && LayerArgument(Argument(command, 2), source)
        && AddLayer(name, source);
}

bool FontData::LayerRequireTags(const ListDataElement& command)
{
    FontLayerDef* layer = nullptr;
    std::vector<std::string> tags;
    if (!LayerArgument(Argument(command, 1), layer) || !StringsArgument(Argument(command, 2), tags))
        return false;
    AppendUpperCased(tags, layer->mRequiredTags);
    return true;
}

bool FontData::LayerExcludeTags(const ListDataElement& command)
{
    FontLayerDef* layer = nullptr;
    std::vector<std::string> tags;
    if (!LayerArgument(Argument(command, 1), layer) || !StringsArgument(Argument(command, 2), tags))
        return false;
    AppendUpperCased(tags, layer->mExcludedTags);
    return true;
}

bool FontData::LayerPointRange(const ListDataElement& command)
{
    FontLayerDef* layer = nullptr;
    int minimum = 0;
    int maximum = 0;
    if (!LayerArgument(Argument(command, 1), layer) || !IntArgument(Argument(command, 2), minimum)
        || !IntArgument(Argument(command, 3), maximum))
        return false;
    // The two values are stored as given; neither is checked against the other.
    layer->mMinPointSize = minimum;
    layer->mMaxPointSize = maximum;
    return true;
}

bool FontData::SetLayerInt(const ListDataElement& command, int FontLayerDef::*field)
{
    FontLayerDef* layer = nullptr;
    int value = 0;
    if (!LayerArgument(Argument(command, 1), layer) || !IntArgument(Argument(command, 2), value))
        return false;
    // Writes through the member pointer, so each of the one-field commands below is a single call.
    layer->*field = value;
    return true;
}

bool FontData::LayerSetPointSize(const ListDataElement& command)
{
    return SetLayerInt(command, &FontLayerDef::mPointSize);
}

bool FontData::LayerSetHeight(const ListDataElement& command)
{
    return SetLayerInt(command, &FontLayerDef::mHeight);
}

bool FontData::LayerSetAscent(const ListDataElement& command)
{
    return SetLayerInt(command, &FontLayerDef::mAscent);
}

bool FontData::LayerSetAscentPadding(const ListDataElement& command)
{
    return SetLayerInt(command, &FontLayerDef::mAscentPadding);
}

bool FontData::LayerSetLineSpacingOffset(const ListDataElement& command)
{
    return SetLayerInt(command, &FontLayerDef::mLineSpacingOffset);
}

bool FontData::LayerSetSpacing(const ListDataElement& command)
{
    return SetLayerInt(command, &FontLayerDef::mSpacing);
}

bool FontData::LayerSetBaseOrder(const ListDataElement& command)
{
    return SetLayerInt(command, &FontLayerDef::mBaseOrder);
}

bool FontData::LayerSetDrawMode(const ListDataElement& command)
{
    FontLayerDef* layer = nullptr;
    int mode = 0;
    if (!LayerArgument(Argument(command, 1), layer) || !IntArgument(Argument(command, 2), mode))
        return false;
    // Only the two modes the layer field documents are accepted.
    if (mode != 0 && mode != 1)
        return InvalidParameter();
    layer->mDrawMode = mode;
    return true;
}

ImageRef FontData::LoadLayerImage(const std::string& path)
{
    // Without an application or resource manager there is no image, and LayerSetImage reports the
    // load as failed.
    if (mApp == nullptr || mApp->mResourceManager == nullptr)
        return ImageRef();
    return mApp->mResourceManager->GetImageThreadSafe(path, nullptr);
}

bool FontData::LayerSetImage(const ListDataElement& command)
{
    FontLayerDef* layer = nullptr;
    std::string path;
    if (!LayerArgument(Argument(command, 1), layer))
        return false;
    // Unlike integer arguments, the path goes through ResolveString and so may come from a define.
    if (!ResolveString(Argument(command, 2), path))
        return InvalidParameter();
    // Relative to the descriptor's folder.
    const ImageRef image = LoadLayerImage(ResolvePath(path, GetFileDir(mFilePath)));
    // A failed load leaves the layer's earlier image in place.
    if (image.Get() == nullptr)
        return ReportError("Failed to Load Image");
    layer->mImage = image;
    return true;
}

bool FontData::LayerSetColorMult(const ListDataElement& command)
{
    FontLayerDef* layer = nullptr;
    // The colour is parsed straight into the layer field.
    return LayerArgument(Argument(command, 1), layer)
        && ColorArgument(Argument(command, 2), layer->mColorMult);
}

bool FontData::LayerSetColorAdd(const ListDataElement& command)
{
    FontLayerDef* layer = nullptr;
    return LayerArgument(Argument(command, 1), layer)
        && ColorArgument(Argument(command, 2), layer->mColorAdd);
}

bool FontData::LayerSetOffset(const ListDataElement& command)
{
    FontLayerDef* layer = nullptr;
    std::vector<int32_t> offset;
    if (!LayerArgument(Argument(command, 1), layer) || !IntsArgument(Argument(command, 2), offset))
        return false;
    // The offset must be exactly two integers, x then y.
    if (offset.size() != 2)
        return InvalidParameter();
    layer->mOffset = Point { offset[0], offset[1] };
    return true;
}

bool FontData::ApplyPerCharacter(const std::vector<std::string>& characters, size_t valueCount,
    const std::function<bool(uint32_t, size_t)>& apply)
{
    // Checked before any entry is applied, so a mismatch changes nothing.
    if (characters.size() != valueCount)
        return ReportError("List Size Mismatch");
    // An entry of the wrong form fails the command, but the others still
    // take effect.
    bool wellFormed = true;
    for (size_t i = 0; i < characters.size(); ++i) {
        // The short-circuit means apply is never called for an entry that is not a single
        // character.
        if (characters[i].size() != 1 || !apply(CharCode(characters[i]), i))
            wellFormed = false;
    }
    return wellFormed || InvalidParameter();
}

bool FontData::LayerSetCharWidths(const ListDataElement& command)
{
    FontLayerDef* layer = nullptr;
    std::vector<std::string> characters;
    std::vector<int32_t> widths;
    if (!LayerArgument(Argument(command, 1), layer) || !StringsArgument(Argument(command, 2), characters)
        || !IntsArgument(Argument(command, 3), widths))
        return false;
    // The index is always valid, because ApplyPerCharacter has already required as many widths as
    // characters.
    return ApplyPerCharacter(characters, widths.size(), [&](uint32_t code, size_t i) {
        GetGlyph(*layer, code).mWidth = widths[i];
        return true;
    });
}

bool FontData::LayerSetCharOrders(const ListDataElement& command)
{
    FontLayerDef* layer = nullptr;
    std::vector<std::string> characters;
    std::vector<int32_t> orders;
    if (!LayerArgument(Argument(command, 1), layer) || !StringsArgument(Argument(command, 2), characters)
        || !IntsArgument(Argument(command, 3), orders))
        return false;
    return ApplyPerCharacter(characters, orders.size(), [&](uint32_t code, size_t i) {
        GetGlyph(*layer, code).mOrder = orders[i];
        return true;
    });
}

bool FontData::LayerSetCharOffsets(const ListDataElement& command)
{
    FontLayerDef* layer = nullptr;
    std::vector<std::string> characters;
    ListDataElement offsets;
    if (!LayerArgument(Argument(command, 1), layer) || !StringsArgument(Argument(command, 2), characters)
        || !ListArgument(Argument(command, 3), offsets))
        return false;
    return ApplyPerCharacter(characters, offsets.mElements.size(), [&](uint32_t code, size_t i) {
        std::vector<int32_t> offset;
        // Each entry is resolved on its own and must be exactly two integers; a bad entry leaves
        // that glyph's offset unchanged.
        if (!ResolveInts(*offsets.mElements[i], offset) || offset.size() != 2)
            return false;
        GetGlyph(*layer, code).mOffset = Point { offset[0], offset[1] };
        return true;
    });
}

bool FontData::LayerSetImageMap(const ListDataElement& command)
{
    FontLayerDef* layer = nullptr;
    std::vector<std::string> characters;
    ListDataElement rects;
    if (!LayerArgument(Argument(command, 1), layer) || !StringsArgument(Argument(command, 2), characters)
        || !ListArgument(Argument(command, 3), rects))
        return false;
    // Unlike ApplyPerCharacter, this runs before the image check, so a mismatch is reported first.
    if (characters.size() != rects.mElements.size())
        return ReportError("List Size Mismatch");
    const Image* image = layer->mImage.Get();
    // LayerSetImage must come before LayerSetImageMap for the same layer, because the rectangles
    // are checked against the image size.
    if (image == nullptr)
        return ReportError("Layer image not set");

    // An entry of the wrong form fails the command without stopping it; a
    // rectangle outside the image stops it at once.
    bool wellFormed = true;
    for (size_t i = 0; i < characters.size(); ++i) {
        std::vector<int32_t> rect;
        if (characters[i].size() != 1 || !ResolveInts(*rects.mElements[i], rect) || rect.size() != 4) {
            wellFormed = false;
            continue;
        }
        // Summed in 64 bits so that a huge width or height cannot overflow and slip past the
        // bounds check.
        const int64_t right = int64_t { rect[0] } + rect[2];
        const int64_t bottom = int64_t { rect[1] } + rect[3];
        if (rect[0] < 0 || rect[1] < 0 || right > image->GetWidth() || bottom > image->GetHeight())
            return ReportError("Image rectangle out of bounds");
        GetGlyph(*layer, CharCode(characters[i])).mImageRect = Rect(rect[0], rect[1], rect[2], rect[3]);
    }

    // The tallest glyph of the first 256 codes, placed by its offset.
    int tallest = 0;
    // Only codes 0 to 255 are scanned; FindGlyph adds no entries for the codes without glyphs.
    for (uint32_t code = 0; code < 256; ++code) {
        const GlyphInfo& glyph = FindGlyph(*layer, code);
        // For example a rectangle 12 high with offset y 0 counts as 12, and one 20 high with
        // offset y -16 counts as 4.
        tallest = std::max(tallest, glyph.mImageRect.height + glyph.mOffset.y);
    }
    layer->mDefaultHeight = tallest;
    return wellFormed || InvalidParameter();
}

bool FontData::LayerSetKerningPairs(const ListDataElement& command)
{
    FontLayerDef* layer = nullptr;
    std::vector<std::string> pairs;
    std::vector<int32_t> adjustments;
    if (!LayerArgument(Argument(command, 1), layer) || !StringsArgument(Argument(command, 2), pairs)
        || !IntsArgument(Argument(command, 3), adjustments))
        return false;
    if (pairs.size() != adjustments.size())
        return ReportError("List Size Mismatch");
    bool wellFormed = true;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].size() != 2) {
            wellFormed = false;
            continue;
        }
        // For the pair "AV" with -2, the glyph of 'A' gets kerning entry 'V' = -2; the adjustment
        // is narrowed to int16_t.
        const uint32_t following = static_cast<uint8_t>(pairs[i][1]);
        GetGlyph(*layer, CharCode(pairs[i])).mKerning[following] = static_cast<int16_t>(adjustments[i]);
    }
    return wellFormed || InvalidParameter();
}

// The XML form

bool FontData::LoadXmlFile(const std::string& path)
{
    XMLParser parser;
    if (!parser.OpenFile(path))
        return false;
    // The layers' image sits beside the descriptor under its name.
    const size_t dot = path.rfind('.');
    // For "fonts/big.xml" the image path is "fonts/big"; with no dot the whole path is used.
    const std::string imagePath = dot == std::string::npos ? path : path.substr(0, dot);
    bool readFont = false;
    XMLElement item;
    while (parser.NextElement(item)) {
        // Only start elements matter at the top level; any start element other than "font" fails
        // the whole load.
        if (item.mKind != XMLElement::KIND_START)
            continue;
        if (WStringToLower(item.mValue) != u"font")
            return false;
        // The layer is appended before its glyphs are read, so it stays in mLayers even if the
        // read below fails.
        mLayers.emplace_back();
        FontLayerDef& layer = mLayers.back();
        layer.mFontData = this;
        layer.mPointSize = IntAttribute(item, u"size");
        const ImageRef image = LoadLayerImage(imagePath);
        if (image.Get() != nullptr)
            layer.mImage = image;
        layer.mHeight = IntAttribute(item, u"height");
        layer.mAscent = layer.mHeight;
        // The first layer with a non-zero size sets the default point size.
        if (mDefaultPointSize == 0)
            mDefaultPointSize = layer.mPointSize;
        if (!ReadXmlGlyphs(parser, layer))
            return false;
        // Only the first layer gets the empty name.
        mLayersByName.emplace(std::string(), &layer);
        readFont = true;
    }
    // Fails when no font element was seen or the parser reports a failure.
    return readFont && !parser.HasFailed();
}

bool FontData::ReadXmlGlyphs(XMLParser& parser, FontLayerDef& layer)
{
    // Depth counts the elements opened inside the font element: 1 inside a char, 2 inside its
    // kerning.
    int depth = 0;
    // The character of the "char" element being read; kerning belongs to it.
    uint32_t code = 0;
    XMLElement item;
    while (parser.NextElement(item)) {
        switch (item.mKind) {
        case XMLElement::KIND_TEXT:
            // Text content anywhere inside the font element fails it.
            return false;
        case XMLElement::KIND_END:
            if (--depth < 0)
                return true; // the font element's own end
            if (depth == 0)
                code = 0;
            break;
        case XMLElement::KIND_START: {
            ++depth;
            const std::u16string name = WStringToLower(item.mValue);
            if (name == u"char")
                code = ReadXmlChar(item, layer, code);
            else if (name == u"kerning")
                ReadXmlKerning(item, GetGlyph(layer, code));
            else
                return false;
            break;
        }
        default:
            break;
        }
    }
    return false; // the input ended inside the font element
}

uint32_t FontData::ReadXmlChar(const XMLElement& element, FontLayerDef& layer, uint32_t currentCode)
{
    uint32_t code = currentCode;
    if (const std::u16string* codeText = FindFilledAttribute(element, u"code"))
        code = (*codeText)[0];
    if (code == 0)
        code = '/';
    GlyphInfo& glyph = GetGlyph(layer, code);
    // The width is set even without a width attribute, to 0.
    glyph.mWidth = IntAttribute(element, u"width");
    if (const std::u16string* rect = FindFilledAttribute(element, u"rect")) {
        // For rect="0 0 10 20" the glyph rectangle has x 0, y 0, width 10 and height 20; missing
        // numbers read as 0.
        const std::vector<int> values = ScanInts(*rect, 4);
        glyph.mImageRect = Rect(values[0], values[1], values[2], values[3]);
    }
    if (const std::u16string* offset = FindFilledAttribute(element, u"offset")) {
        const std::vector<int> values = ScanInts(*offset, 2);
        glyph.mOffset = Point { values[0], values[1] };
    }
    return code;
}

void FontData::ReadXmlKerning(const XMLElement& element, GlyphInfo& glyph)
{
    const std::u16string* following = FindFilledAttribute(element, u"id");
    const std::u16string* advance = FindFilledAttribute(element, u"advance");
    // A kerning element without both attributes, or with either empty, is ignored.
    if (following == nullptr || advance == nullptr)
        return;
    // A character beyond 8 bits has no 8-bit form and names no code.
    const std::string narrow = NarrowWString(*following);
    if (narrow.empty())
        return;
    // For id="V" and advance="-2", the glyph's entry for 'V' becomes -2, narrowed to int16_t.
    glyph.mKerning[static_cast<uint8_t>(narrow[0])]
        = static_cast<int16_t>(LeadingInt(NarrowWString(*advance)));
}

} // namespace AppLib
