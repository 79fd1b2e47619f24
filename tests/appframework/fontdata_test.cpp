/*
 * Tests FontData's loading of font descriptors, both in the line-based command form and in XML,
 * from files written to a temporary folder made current for each test. RecordingFontData keeps
 * every error text reported and gives access to the parsed layers, glyphs and defines, so each
 * test can compare what was built with what failed. Images named by a descriptor come through a
 * ResourceManager that reads test image files, with paths taken relative to the descriptor's
 * folder. A failing command stops the rest of the file, while whatever ran before it stays.
 */
#include "appframework/fontdata.h"

#include "appframework/appbase.h"
#include "appframework/image.h"
#include "appframework/platform/files.h"
#include "appframework/resourcemanager.h"
#include "support/borrowing_app.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

#include <gtest/gtest.h>

#include <functional>

namespace TEST_FILE_SCOPE {

using AppLib::FontData;
using AppLib::FontLayerDef;
using AppLib::GlyphInfo;

// Keeps the texts the descriptor reports, which the real one discards.
class RecordingFontData : public FontData {
public:
    // Records each text in order, so tests can check both the last error and the whole sequence.
    bool ReportError(const std::string& text) override
    {
        errors.push_back(text);
        return false;
    }

    // Layer names are stored upper-cased, so tests look them up as "MAIN"; at() throws for a name
    // that was never registered.
    const FontLayerDef& Layer(const std::string& name) const { return *mLayersByName.at(name); }
    const GlyphInfo& Glyph(const std::string& layer, char code) const
    {
        // The cast stops a char above 127 from becoming a large code through sign extension.
        return FindGlyph(Layer(layer), static_cast<uint8_t>(code));
    }
    // Renders a define as text. Tests pass lower-case names for defines written as DIGITS or
    // Rects, and those still resolve.
    std::string Define(const std::string& name) { return ElementToText(*LookupDefine(name)); }
    // Empty when nothing was reported, so cases without an error compare against an empty string.
    std::string LastError() const { return errors.empty() ? std::string() : errors.back(); }

    std::vector<std::string> errors;
};

bool SameColor(const Color& color, int r, int g, int b, int a)
{
    return color.r == r && color.g == g && color.b == b && color.a == a;
}

bool SameRect(const Rect& rect, int x, int y, int width, int height)
{
    return rect.x == x && rect.y == y && rect.width == width && rect.height == height;
}

// Descriptors and their images in a temporary folder that is the current
// folder, loaded with an application whose resource manager reads test
// image files.
class FontDataTest : public ::testing::Test {
protected:
    // mDir is declared first, so the temporary folder exists before it is made current, and device
    // comes before the manager built on it. fonts/main.img is 32 x 24, the bounds the image-map
    // cases test against.
    FontDataTest()
        : mSavedFolder(Platform::GetCurrentFolder())
        , manager(&device, nullptr)
    {
        EXPECT_TRUE(Platform::SetCurrentFolder(mDir.Path().string()));
        manager.SetImageFileLoader(TestImageLoader());
        app.mResourceManager = &manager;
        mDir.Write("fonts/main.img", TestImageFile(32, 24));
    }
    // Restores the previous current folder before mDir and the other members are destroyed.
    ~FontDataTest() override { Platform::SetCurrentFolder(mSavedFolder); }

    // Loads a descriptor written as fonts/<name>; answers mLoaded.
    bool Load(RecordingFontData& font, const std::string& text, const std::string& name = "test.txt")
    {
        mDir.Write("fonts/" + name, text);
        // LoadFontFile answers true even when the descriptor's content fails; whether the content
        // loaded shows only in mLoaded.
        EXPECT_TRUE(font.LoadFontFile(&app, "fonts/" + name));
        return font.mLoaded;
    }

    TempDir mDir;
    std::string mSavedFolder;
    CountingImageDevice device;
    AppLib::ResourceManager manager;
    AppWithBorrowedResources app;
};

// Every case runs after "CreateLayer Main; LayerSetImage Main 'main.img';",
// a 32 x 24 image beside the descriptor.
struct CommandCase {
    const char* name;
    std::string commands;
    bool loads;
    std::string error;
    // Optional; null where the error text alone is the point.
    std::function<void(RecordingFontData&)> check;
};

// gtest uses this to print a case in failure messages, showing only its name.
void PrintTo(const CommandCase& c, std::ostream* out)
{
    *out << c.name;
}

class FontCommandTest : public FontDataTest, public ::testing::WithParamInterface<CommandCase> { };

TEST_P(FontCommandTest, RunsTheCommand)
{
    const CommandCase& c = GetParam();
    RecordingFontData font;
    // Every case shares the same prefix, so its commands can refer to layer Main and its image
    // straight away; on a mismatch, all recorded errors are printed.
    EXPECT_EQ(Load(font, "CreateLayer Main;\nLayerSetImage Main 'main.img';\n" + c.commands), c.loads)
        << ::testing::PrintToString(font.errors);
    EXPECT_EQ(font.LastError(), c.error);
    if (c.check)
        c.check(font);
}

// Each case states whether loading succeeds and which error text comes last. Several show a
// failing command that still applied its valid entries before reporting.
const CommandCase kCommandCases[] = {
    { "HorizontalSpansFeedTheImageMap",
        "CreateHorzSpanRectList DIGITS (0 10 8 12) (8 8 9);\nLayerSetImageMap Main ('0' '1' '2') DIGITS;",
        true, "",
        [](RecordingFontData& font) {
            // The span list starts at (0, 10) with height 12 and places each rectangle where the
            // previous one ends: x 0, 8 and 16, with widths 8, 8 and 9.
            EXPECT_EQ(font.Define("digits"), "((0, 10, 8, 12), (8, 10, 8, 12), (16, 10, 9, 12))");
            EXPECT_TRUE(SameRect(font.Glyph("MAIN", '2').mImageRect, 16, 10, 9, 12));
            // The default height is the largest glyph height plus its y offset: 12 here. In the
            // offsets case, 'a' gives 10 + 3 = 13 and 'b' gives 12 - 20 = -8, so the result is 13.
            EXPECT_EQ(font.Layer("MAIN").mDefaultHeight, 12);
            EXPECT_EQ(font.Layer("MAIN").mGlyphs.size(), 3u) << "measuring the height adds no glyphs";
        } },
    { "DefaultHeightCountsTheGlyphOffsets",
        "LayerSetCharOffsets Main ('a' 'b') ((0 3) (0 -20));\n"
        "LayerSetImageMap Main ('a' 'b') ((0 0 4 10) (4 0 4 12));",
        true, "", [](RecordingFontData& font) { EXPECT_EQ(font.Layer("MAIN").mDefaultHeight, 13); } },
    { "IntegerArgumentsAreNotResolvedThroughDefines", "Define w 5;\nLayerSetSpacing Main w;", false,
        "Invalid Paramater Type", nullptr },
    { "ListArgumentsAreResolvedThroughDefines", "Define w 5;\nLayerSetCharWidths Main ('a') (w);", true, "",
        [](RecordingFontData& font) { EXPECT_EQ(font.Glyph("MAIN", 'a').mWidth, 5); } },
    { "DrawModeTwoFails", "LayerSetDrawMode Main 2;", false, "Invalid Paramater Type", nullptr },
    { "DrawModeOneIsAdditive", "LayerSetDrawMode Main 1;", true, "",
        [](RecordingFontData& font) { EXPECT_EQ(font.Layer("MAIN").mDrawMode, 1); } },
    { "ColourFromFourUnitNumbers", "LayerSetColorMult Main (1 0.5 0 1);", true, "",
        [](RecordingFontData& font) {
            // 0.5 x 255 = 127.5 becomes 127, so unit numbers are scaled by 255 and the fraction is
            // dropped.
            EXPECT_TRUE(SameColor(font.Layer("MAIN").mColorMult, 255, 127, 0, 255));
        } },
    { "ColourFromAPackedInteger", "LayerSetColorMult Main 0x7F00FF00;", true, "",
        [](RecordingFontData& font) {
            // The packed integer reads as alpha, red, green, blue from the top byte down: 0x7F is
            // alpha 127 and 0xFF is green 255. 0xFF0000 has a zero top byte, so its alpha is 0.
            EXPECT_TRUE(SameColor(font.Layer("MAIN").mColorMult, 0, 255, 0, 127));
        } },
    { "PackedColourWithoutAlphaIsTransparent", "LayerSetColorAdd Main 0xFF0000;", true, "",
        [](RecordingFontData& font) { EXPECT_TRUE(SameColor(font.Layer("MAIN").mColorAdd, 255, 0, 0, 0)); } },
    { "ColourOfThreeNumbersFails", "LayerSetColorMult Main (1 1 1);", false, "Invalid Paramater Type",
        nullptr },
    { "PartlyValidCharWidthsApplyTheGoodEntries", "LayerSetCharWidths Main ('a' 'bc' 'd') (5 6 7);", false,
        "Invalid Paramater Type",
        [](RecordingFontData& font) {
            // 'bc' is not a single character, so it is skipped with an error while 'a' and 'd'
            // still take their widths, and the load fails.
            EXPECT_EQ(font.Glyph("MAIN", 'a').mWidth, 5);
            EXPECT_EQ(font.Glyph("MAIN", 'd').mWidth, 7);
            EXPECT_EQ(font.Layer("MAIN").mGlyphs.count('b'), 0u);
        } },
    { "CharWidthsOfUnequalListsFail", "LayerSetCharWidths Main ('a' 'b') (1);", false, "List Size Mismatch",
        nullptr },
    { "ASecondLayerOfOneNameStaysUnnamed", "CreateLayer main;\nLayerSetAscent Main 9;", true,
        "Layer Already Exists",
        [](RecordingFontData& font) {
            // CreateLayer main clashes with Main whatever the case. The error is reported but the
            // file still loads, the second layer stays unnamed, and LayerSetAscent Main reaches
            // the first layer.
            ASSERT_EQ(font.mLayers.size(), 2u);
            EXPECT_EQ(font.mLayersByName.size(), 1u);
            EXPECT_EQ(font.mLayers.front().mAscent, 9);
            EXPECT_EQ(font.mLayers.back().mAscent, 0);
            // Each created layer points back to the FontData that owns its list.
            EXPECT_EQ(font.mLayers.back().mFontData, &font);
        } },
    { "ImageRectangleReachingTheEdgesIsAccepted",
        "LayerSetImageMap Main ('a' 'b') ((24 16 8 8) (0 0 32 24));", true, "",
        [](RecordingFontData& font) {
            // Rectangles are accepted up to the image's own edge: 24 + 8 = 32 and 16 + 8 = 24 on
            // the 32 x 24 image, as well as the full 0 0 32 24. 25 + 8 = 33, 17 + 8 = 25 and x -1
            // all fall outside it.
            EXPECT_TRUE(SameRect(font.Glyph("MAIN", 'a').mImageRect, 24, 16, 8, 8));
        } },
    { "ImageRectanglePastTheRightEdge", "LayerSetImageMap Main ('a') ((25 16 8 8));", false,
        "Image rectangle out of bounds", nullptr },
    { "ImageRectanglePastTheBottomEdge", "LayerSetImageMap Main ('a') ((0 17 8 8));", false,
        "Image rectangle out of bounds", nullptr },
    { "ImageRectangleLeftOfTheImage", "LayerSetImageMap Main ('a') ((-1 0 1 1));", false,
        "Image rectangle out of bounds", nullptr },
    { "ImageRectangleOutOfBoundsStopsAtOnce",
        "LayerSetImageMap Main ('a' 'b' 'c') ((0 0 1 1) (40 0 1 1) (2 2 1 1));", false,
        "Image rectangle out of bounds",
        [](RecordingFontData& font) {
            // The bad rectangle (40 0 1 1) stops the command: 'a' is kept, 'c' is never set, and
            // the default height is not measured.
            EXPECT_TRUE(SameRect(font.Glyph("MAIN", 'a').mImageRect, 0, 0, 1, 1));
            EXPECT_EQ(font.Layer("MAIN").mGlyphs.count('c'), 0u);
            EXPECT_EQ(font.Layer("MAIN").mDefaultHeight, 0);
        } },
    { "ImageMapEntryOfTheWrongFormFailsAfterTheOthers",
        "LayerSetImageMap Main ('a' 'b') ((0 0 1) (1 1 2 3));", false, "Invalid Paramater Type",
        [](RecordingFontData& font) {
            // The three-number entry is reported only after the others are applied, so 'b' and its
            // height of 3 are still set.
            EXPECT_TRUE(SameRect(font.Glyph("MAIN", 'b').mImageRect, 1, 1, 2, 3));
            EXPECT_EQ(font.Layer("MAIN").mDefaultHeight, 3);
        } },
    { "ImageMapNeedsAnImage", "CreateLayer Bare;\nLayerSetImageMap Bare ('a') ((0 0 1 1));", false,
        "Layer image not set", nullptr },
    { "MissingImage", "LayerSetImage Main 'none.img';", false, "Failed to Load Image", nullptr },
    { "UnknownCommand", "Frobnicate Main;", false, "Unknown Command", nullptr },
    { "WrongWordCount", "LayerSetAscent Main;", false, "Invalid Number of Parameters", nullptr },
    { "UndefinedLayer", "LayerSetAscent Other 3;", false, "Invalid Paramater Type",
        [](RecordingFontData& font) {
            // A missing layer reports its own error first, then the parameter-type error that ends
            // the command.
            EXPECT_EQ(
                font.errors, (std::vector<std::string> { "Undefined Layer", "Invalid Paramater Type" }));
        } },
    { "LayerGivenAsAListFailsWithoutNamingIt", "LayerSetAscent (Main) 3;", false, "Invalid Paramater Type",
        [](RecordingFontData& font) { EXPECT_EQ(font.errors.size(), 1u); } },
    { "CommandAndLayerNamesIgnoreCase", "layersetASCENT mAiN 7;", true, "",
        [](RecordingFontData& font) { EXPECT_EQ(font.Layer("MAIN").mAscent, 7); } },
    { "LayerIntegers",
        "LayerSetPointSize Main 12; LayerSetHeight Main 14; LayerSetAscentPadding Main -2;\n"
        "LayerSetLineSpacingOffset Main 3; LayerSetSpacing Main 0x10; LayerSetBaseOrder Main 4;\n"
        "LayerPointRange Main 20 -1; SetDefaultPointSize 11; LayerSetOffset Main (1 -1);",
        true, "",
        [](RecordingFontData& font) {
            // One command per integer field, several per line; 0x10 is read as hex, giving 16.
            const FontLayerDef& main = font.Layer("MAIN");
            EXPECT_EQ(main.mPointSize, 12);
            EXPECT_EQ(main.mHeight, 14);
            EXPECT_EQ(main.mAscentPadding, -2);
            EXPECT_EQ(main.mLineSpacingOffset, 3);
            EXPECT_EQ(main.mSpacing, 16);
            EXPECT_EQ(main.mBaseOrder, 4);
            EXPECT_EQ(main.mMinPointSize, 20);
            EXPECT_EQ(main.mMaxPointSize, -1);
            EXPECT_EQ(font.mDefaultPointSize, 11);
            EXPECT_EQ(main.mOffset.x, 1);
            EXPECT_EQ(main.mOffset.y, -1);
        } },
    { "OffsetNeedsTwoNumbers", "LayerSetOffset Main (1 2 3);", false, "Invalid Paramater Type", nullptr },
    { "TagsAreUpperCased", "LayerRequireTags Main ('shadow' 'Bold');\nLayerExcludeTags Main ('big');", true,
        "",
        [](RecordingFontData& font) {
            EXPECT_EQ(font.Layer("MAIN").mRequiredTags, (std::vector<std::string> { "SHADOW", "BOLD" }));
            EXPECT_EQ(font.Layer("MAIN").mExcludedTags, (std::vector<std::string> { "BIG" }));
        } },
    { "CharacterMap", "SetCharMap ('a' 'b') ('A' 'B');", true, "",
        [](RecordingFontData& font) {
            EXPECT_EQ(font.MapChar('a'), uint32_t { 'A' });
            // A character with no entry maps to itself.
            EXPECT_EQ(font.MapChar('c'), uint32_t { 'c' });
        } },
    { "KerningPairs", "LayerSetKerningPairs Main ('AV' 'x' 'To') (-1 2 40000);", false,
        "Invalid Paramater Type",
        [](RecordingFontData& font) {
            // 'x' is not a pair, so it is skipped with an error while 'AV' and 'To' are set on the
            // first character's glyph. 40000 does not fit 16 bits and equals
            // static_cast<int16_t>(40000).
            EXPECT_EQ(font.Glyph("MAIN", 'A').mKerning.at('V'), -1);
            EXPECT_EQ(font.Glyph("MAIN", 'T').mKerning.at('o'), static_cast<int16_t>(40000));
            EXPECT_EQ(font.Layer("MAIN").mGlyphs.count('x'), 0u);
        } },
    { "CharOffsetsAndOrders",
        "LayerSetCharOffsets Main ('A' 'B') ((0 -10) (1));\nLayerSetCharOrders Main ('A') (3);", false,
        "Invalid Paramater Type",
        [](RecordingFontData& font) {
            // The bad entry (1) fails the command after 'A' has received its offset, so
            // LayerSetCharOrders never runs.
            EXPECT_EQ(font.Glyph("MAIN", 'A').mOffset.y, -10);
            EXPECT_EQ(font.Glyph("MAIN", 'A').mOrder, 0) << "the failed command stopped the file";
        } },
    { "LayerCopiesAreIndependent",
        "LayerSetCharWidths Main ('A') (8);\nCreateLayerFrom Shadow Main;\nLayerSetOffset Shadow (1 1);\n"
        "LayerSetCharWidths Shadow ('A') (9);",
        true, "",
        [](RecordingFontData& font) {
            // CreateLayerFrom copies Main's glyphs and settings, so later changes to Shadow leave
            // Main alone, while both layers share one image.
            EXPECT_EQ(font.Glyph("MAIN", 'A').mWidth, 8);
            EXPECT_EQ(font.Glyph("SHADOW", 'A').mWidth, 9);
            EXPECT_EQ(font.Layer("MAIN").mOffset.x, 0);
            EXPECT_EQ(font.Layer("SHADOW").mImage.Get(), font.Layer("MAIN").mImage.Get());
            EXPECT_EQ(font.mLayers.back().mFontData, &font);
        } },
    { "DefineNamesMustNotBeLiterals", "Define 5x 3;", false, "Invalid Paramater Type", nullptr },
    { "DefinedListsNameOnlyDefinesMadeBefore",
        "Define a (1 'b' (c));\nDefine c 7;\nDefine b a;\nDefine q 'x y';", false,
        "Unable to Dereference \"c\"", nullptr },
    { "DefinesStoreResolvedLists", "Define c 7;\nDefine a (1 'b' (c));\nDefine b a;\nDefine q 'x y';", true,
        "",
        [](RecordingFontData& font) {
            // Lists are stored with their references already replaced: a holds (7) for c, and b,
            // defined as a, holds the same list. Defining a before c fails with Unable to
            // Dereference, so a list may name only earlier defines.
            EXPECT_EQ(font.Define("a"), "(1, b, (7))");
            EXPECT_EQ(font.Define("b"), "(1, b, (7))");
            EXPECT_EQ(font.Define("q"), "'x y'");
        } },
};

// Each case is named after its name field in the test listing.
INSTANTIATE_TEST_SUITE_P(Commands, FontCommandTest, ::testing::ValuesIn(kCommandCases),
    [](const ::testing::TestParamInfo<CommandCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(FontDataTest, ImagePathsAreRelativeToTheDescriptorsFolder)
{
    mDir.Write("fonts/shared/pic.img", TestImageFile(4, 4));
    RecordingFontData font;
    // The descriptor sits in fonts/sub, so '../shared/pic.img' resolves to fonts/shared/pic.img.
    EXPECT_TRUE(Load(font, "CreateLayer A; LayerSetImage A '../shared/pic.img';", "sub/deep.txt"));
    ASSERT_NE(font.Layer("A").mImage.Get(), nullptr);
    EXPECT_EQ(font.Layer("A").mImage.Get()->GetWidth(), 4);
    // The layer's image is the same one the resource manager holds under that resolved path.
    EXPECT_EQ(
        manager.GetImageThreadSafe("fonts/shared/pic.img", nullptr).Get(), font.Layer("A").mImage.Get());
}

TEST_F(FontDataTest, WithoutAResourceManagerNoImageLoads)
{
    // Without a resource manager, the image command fails just as it does for a missing file.
    app.mResourceManager = nullptr;
    RecordingFontData font;
    EXPECT_FALSE(Load(font, "CreateLayer A; LayerSetImage A 'main.img';"));
    EXPECT_EQ(font.LastError(), "Failed to Load Image");
}

TEST_F(FontDataTest, ADescriptorLoadsOnce)
{
    RecordingFontData font;
    EXPECT_TRUE(Load(font, "SetDefaultPointSize 9;"));
    // A second load on the same object answers false and keeps the first path and app.
    EXPECT_FALSE(font.LoadFontFile(&app, "fonts/test.txt"));
    EXPECT_EQ(font.mFilePath, "fonts/test.txt");
    EXPECT_EQ(font.mApp, &app);

    RecordingFontData missing;
    // A missing file still answers true; only mLoaded shows that nothing loaded.
    EXPECT_TRUE(missing.LoadFontFile(&app, "fonts/none.txt"));
    EXPECT_FALSE(missing.mLoaded);
}

TEST_F(FontDataTest, AFailedDescriptorKeepsWhatRanBeforeTheFailure)
{
    RecordingFontData font;
    // Bogus stops the file: the define and the first layer made before it stay, and Later is never
    // created.
    EXPECT_FALSE(Load(font, "Define d 1; CreateLayer Main; Bogus; CreateLayer Later;"));
    EXPECT_EQ(font.Define("d"), "1");
    EXPECT_EQ(font.mLayers.size(), 1u);
    EXPECT_EQ(font.mLayersByName.count("LATER"), 0u);
}

TEST_F(FontDataTest, ADescriptorWithCarriageReturnLineEndsLoadsAsItsTwin)
{
    // Uses a # comment line, several commands on one line, and a command split across lines before
    // its semicolon, so each of these must survive \r\n endings.
    const std::string lf = "# console font\n"
                           "SetDefaultPointSize 12;\n"
                           "Define Chars ('A' 'B' 'C');\n"
                           "CreateHorzSpanRectList Rects (0 0 8 12) (8 8 9);\n"
                           "CreateLayer Main;\n"
                           "LayerSetImage Main 'main.img';\n"
                           "LayerSetAscent Main 10; LayerSetHeight Main 12;\n"
                           "LayerSetImageMap Main Chars\n"
                           "    Rects;\n"
                           "LayerSetCharWidths Main Chars (8 8 9);\n"
                           "LayerSetKerningPairs Main ('AB') (-1);\n"
                           "SetCharMap ('a' 'b') ('A' 'B');\n";
    std::string crlf;
    for (const char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

    RecordingFontData unix;
    RecordingFontData windows;
    ASSERT_TRUE(Load(unix, lf, "lf.txt")) << ::testing::PrintToString(unix.errors);
    ASSERT_TRUE(Load(windows, crlf, "crlf.txt")) << ::testing::PrintToString(windows.errors);
    EXPECT_TRUE(windows.errors.empty());
    EXPECT_EQ(windows.mDefaultPointSize, 12);
    EXPECT_EQ(windows.Layer("MAIN").mAscent, 10);
    // 'C' is the third span: x 0 + 8 + 8 = 16, width 9, on row 0 with height 12.
    EXPECT_TRUE(SameRect(windows.Glyph("MAIN", 'C').mImageRect, 16, 0, 9, 12));
    EXPECT_EQ(windows.Glyph("MAIN", 'B').mWidth, 8);
    EXPECT_EQ(windows.Glyph("MAIN", 'A').mKerning.at('B'), -1);
    EXPECT_EQ(windows.MapChar('b'), uint32_t { 'B' });
    EXPECT_EQ(windows.Define("rects"), unix.Define("rects"));
}

TEST_F(FontDataTest, FindingAMissingGlyphChangesNothing)
{
    RecordingFontData font;
    ASSERT_TRUE(Load(font, "CreateLayer Main; LayerSetCharWidths Main ('a') (4);"));
    const FontLayerDef& main = font.Layer("MAIN");
    // The layer has no glyph for this code. The lookup returns a shared empty glyph without adding
    // one.
    const GlyphInfo& missing = font.FindGlyph(main, 0x263A);
    EXPECT_EQ(missing.mWidth, 0);
    EXPECT_TRUE(SameRect(missing.mImageRect, 0, 0, 0, 0));
    EXPECT_TRUE(missing.mKerning.empty());
    EXPECT_EQ(&font.FindGlyph(main, 'z'), &missing) << "one shared empty glyph";
    EXPECT_EQ(main.mGlyphs.size(), 1u);
    EXPECT_EQ(font.FindGlyph(main, 'a').mWidth, 4);
}

// The XML form

TEST_F(FontDataTest, XmlFontDescribesOneLayerPerFontElement)
{
    // An XML descriptor's image is the file with its name but no extension, here fonts/big beside
    // big.xml.
    mDir.Write("fonts/big", TestImageFile(64, 32));
    RecordingFontData font;
    // The char given width 9px holds a nested char of width 3; B ends with width 3.
    ASSERT_TRUE(Load(font,
        "<?xml version=\"1.0\"?>\n"
        "<font size=\"16\" height=\"20\">\n"
        "  <char code=\"A\" width=\"10\" rect=\"0 0 10 20\" offset=\"0 -16\">\n"
        "    <kerning id=\"V\" advance=\"-2\"/>\n"
        "  </char>\n"
        "  <char width=\"7\" rect=\"10 0 7\"/>\n"
        "  <!-- a comment -->\n"
        "  <CHAR code=\"B\" width=\"9px\"><char width=\"3\"/></CHAR>\n"
        "  <kerning id=\"Q\" advance=\"5\"/>\n"
        "</font>\n"
        "<font size=\"24\" height=\"30\"><char code=\"A\" width=\"15\"/></font>\n",
        "big.xml"));
    // Each font element becomes a layer. Only the first is registered, under the empty name, and
    // it sets the default point size.
    ASSERT_EQ(font.mLayers.size(), 2u);
    EXPECT_EQ(font.mDefaultPointSize, 16);
    EXPECT_EQ(font.mLayersByName.size(), 1u);
    const FontLayerDef& first = font.Layer("");
    EXPECT_EQ(&first, &font.mLayers.front());
    EXPECT_EQ(first.mPointSize, 16);
    EXPECT_EQ(first.mHeight, 20);
    // With no ascent given, the ascent equals the height of 20.
    EXPECT_EQ(first.mAscent, 20);
    ASSERT_NE(first.mImage.Get(), nullptr);
    EXPECT_EQ(first.mImage.Get()->GetWidth(), 64);

    const GlyphInfo& a = font.Glyph("", 'A');
    EXPECT_EQ(a.mWidth, 10);
    EXPECT_TRUE(SameRect(a.mImageRect, 0, 0, 10, 20));
    EXPECT_EQ(a.mOffset.y, -16);
    EXPECT_EQ(a.mKerning.at('V'), -2);
    // A char without a code directly under the font stands for "/".
    const GlyphInfo& slash = font.Glyph("", '/');
    EXPECT_EQ(slash.mWidth, 7);
    // A rect with three numbers leaves the height at 0.
    EXPECT_TRUE(SameRect(slash.mImageRect, 10, 0, 7, 0));
    // Inside another char it takes that char's code.
    EXPECT_EQ(font.Glyph("", 'B').mWidth, 3);
    // Directly under the font the current code is 0 again.
    EXPECT_EQ(font.FindGlyph(first, 0).mKerning.at('Q'), 5);

    // The second font element's 'A' lives in its own layer, apart from the first layer's 'A'.
    EXPECT_EQ(font.mLayers.back().mPointSize, 24);
    EXPECT_EQ(font.FindGlyph(font.mLayers.back(), 'A').mWidth, 15);
}

TEST_F(FontDataTest, XmlIsChosenByTheExtensionInAnyCase)
{
    RecordingFontData font;
    // The extension .XML in upper case still selects the XML reader.
    EXPECT_TRUE(Load(font, "<font size=\"8\"><char code=\"x\" width=\"2\"/></font>", "Main.XML"));
    EXPECT_EQ(font.Glyph("", 'x').mWidth, 2);
    EXPECT_EQ(font.Layer("").mImage.Get(), nullptr) << "no image beside it: the layer keeps none";
}

TEST_F(FontDataTest, BadXmlFontsFail)
{
    // Each text fails for its own reason: empty, a declaration only, a root other than font, an
    // unknown child, stray text, unclosed elements, a second top-level element, and a mismatched
    // closing tag.
    const std::string cases[] = {
        "",
        "<?xml version=\"1.0\"?>",
        "<fnt/>",
        "<font><glyph/></font>",
        "<font>stray text</font>",
        "<font><char code=\"a\">",
        "<font/><other/>",
        "<font><char></font>",
    };
    for (const std::string& text : cases) {
        RecordingFontData font;
        EXPECT_FALSE(Load(font, text, "bad.xml")) << text;
    }
}

} // namespace
