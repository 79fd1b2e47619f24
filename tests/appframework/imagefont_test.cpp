/*
 * Checks ImageFont, loaded from descriptor text written into a temporary folder, against a
 * RecordingGraphicsDevice that logs each image draw with its source rectangle, position, colour,
 * mode and alpha state. The tests work out the expected pen positions by hand from the layers'
 * advances, ascents, offsets and kerning. They also compare StringWidth with the width
 * DrawStringEx reports, so that measuring and drawing agree. Other tests cover escapes in the
 * text, layer choice by point size and tags, scaling, metrics, copies made by Duplicate and
 * defines. The rest cover layout in a rectangle, through a subclass that records lines, and
 * drawing from two threads at once.
 */
#include "appframework/imagefont.h"

#include "appframework/appbase.h"
#include "appframework/fontdata.h"
#include "appframework/image.h"
#include "appframework/platform/files.h"
#include "appframework/resourcemanager.h"
#include "support/borrowing_app.h"
#include "support/recording_graphics_device.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace TEST_FILE_SCOPE {

using AppLib::ImageFont;
using ImageDraw = RecordingGraphicsDevice::ImageDraw;

// Two layers drawn over each other: an additive outline (advance 7, ascent
// 8) and a fill (advance 5, ascent 6, offset (1, 1)) whose "a" is kerned by
// 4 before "b". Both images are 64 x 16.
const char* const kTwoLayers = "SetDefaultPointSize 10;\n"
                               "CreateHorzSpanRectList OutlineRects (0 0 6 10) (6 6 6 6 6);\n"
                               "CreateLayer Outline;\n"
                               "LayerSetImage Outline 'outline.img';\n"
                               "LayerSetImageMap Outline ('a' 'b' 'x' 'y' 'z') OutlineRects;\n"
                               "LayerSetCharWidths Outline ('a' 'b' 'x' 'y' 'z') (7 7 7 7 7);\n"
                               "LayerSetAscent Outline 8;\n"
                               "LayerSetHeight Outline 12;\n"
                               "LayerSetDrawMode Outline 1;\n"
                               "CreateHorzSpanRectList FillRects (0 0 4 8) (4 4 4 4 4);\n"
                               "CreateLayer Fill;\n"
                               "LayerSetImage Fill 'fill.img';\n"
                               "LayerSetImageMap Fill ('a' 'b' 'x' 'y' 'z') FillRects;\n"
                               "LayerSetCharWidths Fill ('a' 'b' 'x' 'y' 'z') (5 5 5 5 5);\n"
                               "LayerSetAscent Fill 6;\n"
                               "LayerSetOffset Fill (1 1);\n"
                               "LayerSetKerningPairs Fill ('ab') (4);\n";

// One layer in which every letter used advances 10 and "W" 50; line
// spacing 15 (height 12, offset 3).
const char* const kOneLayer = "SetDefaultPointSize 10;\n"
                              "CreateHorzSpanRectList Rects (0 0 10 10) (10 10 10 10 10 10 10 10 10 10);\n"
                              "CreateLayer Main;\n"
                              "LayerSetImage Main 'wide.img';\n"
                              "LayerSetImageMap Main ('o' 'n' 'e' 't' 'w' ' ' 'W' 'a' 'b' 'c') Rects;\n"
                              "LayerSetCharWidths Main ('o' 'n' 'e' 't' 'w' ' ' 'W' 'a' 'b' 'c')"
                              " (10 10 10 10 10 10 50 10 10 10);\n"
                              "LayerSetAscent Main 8;\n"
                              "LayerSetHeight Main 12;\n"
                              "LayerSetLineSpacingOffset Main 3;\n"
                              "Define Gap 5;\n";

bool SameRect(const Rect& rect, int x, int y, int width, int height)
{
    return rect.x == x && rect.y == y && rect.width == width && rect.height == height;
}

// Formats a rectangle as x, y, width, height, so a failed SameRect check prints the actual values.
std::string Describe(const Rect& rect)
{
    return std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " + std::to_string(rect.width) + ", "
        + std::to_string(rect.height);
}

// Font descriptors and their layer images in a temporary folder that is the
// current folder, with an application whose resource manager reads test
// image files for the recording device.
class ImageFontTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so device exists before manager is given its
    // address, and mSavedFolder is read before the body switches folders. The temporary folder
    // becomes current because fonts are loaded by relative paths under fonts/, and the three layer
    // images are written there before any test loads a descriptor.
    ImageFontTest()
        : mSavedFolder(Platform::GetCurrentFolder())
        , manager(&device, nullptr)
    {
        EXPECT_TRUE(Platform::SetCurrentFolder(mDir.Path().string()));
        manager.SetImageFileLoader(TestImageLoader());
        app.mResourceManager = &manager;
        mDir.Write("fonts/outline.img", TestImageFile(64, 16));
        mDir.Write("fonts/fill.img", TestImageFile(64, 16));
        mDir.Write("fonts/wide.img", TestImageFile(128, 16));
    }
    ~ImageFontTest() override
    {
        // Named images are shared state that tests set through AppLib::SetNamedImage; clearing
        // them here keeps one test's images out of the next, before the saved folder is restored.
        AppLib::ClearNamedImages();
        Platform::SetCurrentFolder(mSavedFolder);
    }

    // Writes the descriptor as fonts/<name> and makes a font of it.
    template <typename FontType = ImageFont>
    std::unique_ptr<FontType> Load(const std::string& descriptor, const std::string& name = "test.txt")
    {
        // Loading with the same name again overwrites the earlier descriptor file.
        mDir.Write("fonts/" + name, descriptor);
        // FontType lets LayingOutInARectangle load a LineRecordingFont through the same path as
        // plain fonts.
        return std::make_unique<FontType>(&app, "fonts/" + name);
    }

    // The image of a layer file, as the fonts got it.
    Image* LayerImage(const std::string& name)
    {
        return manager.GetImageThreadSafe("fonts/" + name, nullptr).Get();
    }

    // Draws the text at (10, 20) and answers the drawn width.
    int Draw(ImageFont& font, const std::u16string& text)
    {
        // Starts at -1 so that a DrawStringEx that never wrote the width would fail every width
        // check.
        int width = -1;
        font.DrawStringEx(&device, 10, 20, text, Color(), Rect(), &width);
        return width;
    }

    TempDir mDir;
    std::string mSavedFolder;
    RecordingGraphicsDevice device;
    AppLib::ResourceManager manager;
    AppWithBorrowedResources app;
};

TEST_F(ImageFontTest, EachCharacterIsDrawnLayerByLayerAndThePenTakesTheWiderAdvance)
{
    auto font = Load(kTwoLayers);
    ASSERT_TRUE(font->IsLoaded());
    Image* outline = LayerImage("outline.img");
    Image* fill = LayerImage("fill.img");
    struct Case {
        std::u16string text;
        int secondX;
        int width;
    };
    // "xy": the outline's advance 7 is the wider; "ab": the fill's 5 plus
    // its kerning 4.
    const Case cases[] = { { u"xy", 17, 14 }, { u"ab", 19, 16 } };
    for (const Case& c : cases) {
        device.draws.clear();
        // For "xy", the outline and fill of "x" draw at pen 10, the pen moves by max(7, 5) = 7 to
        // 17, and the width is 14. For "ab", the fill's advance 5 plus kerning 4 is 9, so "b"
        // starts at 19 and the width is 9 + 7 = 16.
        EXPECT_EQ(Draw(*font, c.text), c.width);
        EXPECT_EQ(font->StringWidth(c.text), c.width) << "measuring agrees with drawing";
        ASSERT_EQ(device.draws.size(), 4u);
        const ImageDraw& first = device.draws[0];
        EXPECT_EQ(first.image, outline);
        EXPECT_EQ(first.x, 10);
        EXPECT_EQ(first.y, 12) << "the baseline minus the outline's ascent";
        EXPECT_EQ(first.drawMode, 1);
        const ImageDraw& second = device.draws[1];
        EXPECT_EQ(second.image, fill);
        // The fill's x is the pen plus its offset 1, and its y 15 is 20 - 6 + 1.
        EXPECT_EQ(second.x, 11);
        EXPECT_EQ(second.y, 15) << "the baseline minus the fill's ascent, moved by its offset";
        EXPECT_EQ(second.drawMode, 0);
        EXPECT_EQ(device.draws[2].image, outline);
        EXPECT_EQ(device.draws[2].x, c.secondX);
        EXPECT_EQ(device.draws[3].image, fill);
        EXPECT_EQ(device.draws[3].x, c.secondX + 1);
    }
    // These checks run on the draws left by the last case, "ab": the outline's "a" comes from (0,
    // 0, 6, 10), and the fill's "b" from the second fill rectangle at x 4.
    EXPECT_TRUE(SameRect(device.draws[0].source, 0, 0, 6, 10));
    EXPECT_TRUE(SameRect(device.draws[3].source, 4, 0, 4, 8)) << "the fill's \"b\"";
}

TEST_F(ImageFontTest, ColourEscapesModulateTheStartingColour)
{
    auto font = Load(kTwoLayers);
    struct Case {
        std::u16string text;
        Color start;
        Color first;
        Color last;
    };
    // \C and \c take eight hex digits and multiply the current colour channel by channel: red,
    // green and blue of 200, 100, 50 times FF, 00, 00 give 200, 0, 0, and alpha 200 times 0x80
    // gives about 100. Characters before the escape keep the starting colour.
    const Case cases[] = {
        { u"a\\CFFFF0000b", Color(200, 100, 50, 255), Color(200, 100, 50, 255), Color(200, 0, 0, 255) },
        { u"\\C80FFFFFFx", Color(255, 255, 255, 200), Color(255, 255, 255, 100), Color(255, 255, 255, 100) },
        { u"y\\cFF00FF00z", Color(100, 100, 100, 255), Color(100, 100, 100, 255), Color(0, 100, 0, 255) },
    };
    for (const Case& c : cases) {
        device.draws.clear();
        device.SetColor(c.start);
        Draw(*font, c.text);
        ASSERT_FALSE(device.draws.empty());
        EXPECT_EQ(device.draws.front().color, c.first.ToInt());
        EXPECT_EQ(device.draws.back().color, c.last.ToInt());
        EXPECT_EQ(device.GetColor().ToInt(), c.start.ToInt()) << "the device's colour is restored";
    }
}

TEST_F(ImageFontTest, InlineImagesSitOnTheBaselineInWhite)
{
    auto font = Load(kTwoLayers);
    // An 8 x 6 image is registered as "heart", and the named int "heart" of 2 shifts it down when
    // drawn.
    Image heart(&device);
    const std::vector<uint32_t> pixels(8 * 6, 0);
    heart.SetBits(pixels.data(), 8, 6, false);
    ImageRefData record;
    record.mImage = &heart;
    AppLib::SetNamedImage("heart", ImageRef(&record));
    AppLib::SetNamedInt("heart", 2);
    device.SetColor(Color(10, 20, 30, 255));

    // Width 22 = 7 for "x" + 8 for the image + 7 for "y"; the image draws at pen 17, and "y" then
    // starts at 25.
    EXPECT_EQ(Draw(*font, u"x\\<heart>y"), 22);
    EXPECT_EQ(font->StringWidth(u"x\\<heart>y"), 22);
    ASSERT_EQ(device.draws.size(), 5u);
    const ImageDraw& image = device.draws[2];
    EXPECT_EQ(image.image, &heart);
    EXPECT_TRUE(image.wholeImage);
    EXPECT_EQ(image.x, 17);
    EXPECT_EQ(image.y, 16) << "20 - height 6 + the named shift 2";
    // The inline image is drawn in opaque white regardless of the device colour, while the
    // following "y" returns to that colour.
    EXPECT_EQ(image.color, 0xFFFFFFFFu);
    EXPECT_EQ(device.draws[3].x, 25);
    EXPECT_EQ(device.draws[3].color, Color(10, 20, 30, 255).ToInt());

    device.draws.clear();
    EXPECT_EQ(Draw(*font, u"x\\<none>y"), 14) << "a missing image draws and advances nothing";
    EXPECT_EQ(font->StringWidth(u"x\\<none>y"), 14);
    EXPECT_EQ(device.draws.size(), 4u);
    AppLib::ClearNamedImages();
}

TEST_F(ImageFontTest, OtherEscapesSkipOrStop)
{
    auto font = Load(kTwoLayers);
    struct Case {
        std::u16string text;
        std::vector<int> outlineSources;
        int width;
    };
    // Outline rectangles start at x: "a" 0, "b" 6, "x" 12, "y" 18, "z" 24.
    const Case cases[] = {
        { u"x\\qyz", { 12, 24 }, 14 },
        { u"xy\\", { 12, 18 }, 14 },
        { u"\\", {}, 0 },
        { u"x\\Cz", { 12 }, 7 },
    };
    // Only draws in mode 1 come from the outline layer, so their source x names the character.
    // "x\qyz" draws only "x" and "z" with width 14; a trailing backslash adds nothing; a lone
    // backslash draws nothing; "\C" without its eight digits ends the text after "x".
    for (const Case& c : cases) {
        device.draws.clear();
        EXPECT_EQ(Draw(*font, c.text), c.width);
        EXPECT_EQ(font->StringWidth(c.text), c.width);
        std::vector<int> sources;
        for (const ImageDraw& draw : device.draws) {
            if (draw.drawMode == 1)
                sources.push_back(draw.source.x);
        }
        EXPECT_EQ(sources, c.outlineSources);
    }
}

TEST_F(ImageFontTest, TheWidestLineIsTheStringWidth)
{
    auto font = Load(kOneLayer);
    // Each line is measured on its own and the widest counts: "ab" is 20 and "abc" 30, in either
    // order.
    EXPECT_EQ(font->StringWidth(u"ab\nabc"), 30);
    EXPECT_EQ(font->StringWidth(u"abc\nab"), 30);
    EXPECT_EQ(font->StringWidth(u"a?b"), 20) << "an undescribed character measures 0";
}

TEST_F(ImageFontTest, ALayersExtraAdvanceFollowsEachCharacter)
{
    auto font = Load(kOneLayer);
    // Raising the single active layer's extra advance to 2 makes each character take 12: 3 x 12 =
    // 36, and the draws start at 10, 22 and 34.
    font->GetActiveLayers().front().mExtraAdvance = 2;
    EXPECT_EQ(font->StringWidth(u"one"), 36);
    EXPECT_EQ(Draw(*font, u"one"), 36);
    std::vector<int> xs;
    for (const ImageDraw& draw : device.draws)
        xs.push_back(draw.x);
    EXPECT_EQ(xs, std::vector<int>({ 10, 22, 34 }));
}

TEST_F(ImageFontTest, ScaleDoublesTheMeasuresButNotTheDrawing)
{
    auto font = Load(kTwoLayers);
    font->SetScale(2.0);
    // Scale 2 doubles every measure: "xy" goes from 14 to 28, ascent from 8 to 16, height from 12
    // to 24, and the kerned advance (5 + 4) from 9 to 18. Drawing keeps the unscaled width 14, pen
    // 17 and the source rectangle of "x".
    EXPECT_EQ(font->StringWidth(u"xy"), 28);
    EXPECT_EQ(font->GetAscent(), 16);
    EXPECT_EQ(font->GetHeight(), 24);
    EXPECT_EQ(font->GetCharWidthKern(u'b', u'a'), 18) << "kerning scales too";
    EXPECT_EQ(Draw(*font, u"xy"), 14);
    EXPECT_EQ(device.draws[2].x, 17);
    EXPECT_TRUE(SameRect(device.draws[0].source, 12, 0, 6, 10));
}

TEST_F(ImageFontTest, LayersWithAPointSizeScaleToTheFontsPointSize)
{
    auto font
        = Load("CreateLayer Main;\nLayerSetPointSize Main 10;\nLayerSetCharWidths Main ('a' 'b') (8 6);\n"
               "LayerSetKerningPairs Main ('ab') (3);\nLayerSetSpacing Main 1;\n");
    struct Case {
        int pointSize;
        double scale;
        int a;
        int ab;
    };
    // a: 8 x size / 10; b after a: (6 + 3 + 1) x size / 10, truncated.
    const Case cases[] = { { 10, 1.0, 8, 18 }, { 15, 1.0, 12, 27 }, { 15, 2.0, 24, 54 }, { 7, 1.0, 5, 11 } };
    // Point size 15 at scale 1: "a" is 8 x 15 / 10 = 12, and "b" after "a" adds (6 + 3 + 1) x 15 /
    // 10 = 15, for 27; scale 2 doubles both to 24 and 54.
    for (const Case& c : cases) {
        font->SetPointSize(c.pointSize);
        font->SetScale(c.scale);
        EXPECT_EQ(font->GetCharWidth(u'a'), c.a) << c.pointSize;
        EXPECT_EQ(font->StringWidth(u"ab"), c.ab) << c.pointSize;
    }
}

TEST_F(ImageFontTest, PointSizeAndTagsSelectTheLayers)
{
    // Each layer's ascent names it.
    auto font = Load("CreateLayer Plain;\nLayerExcludeTags Plain ('bold');\nLayerSetAscent Plain 1;\n"
                     "CreateLayer Bold;\nLayerRequireTags Bold ('bold');\nLayerSetAscent Bold 2;\n"
                     "CreateLayer Big;\nLayerPointRange Big 20 -1;\nLayerSetAscent Big 3;\n"
                     "CreateLayer Small;\nLayerPointRange Small -1 12;\nLayerSetAscent Small 4;\n");
    struct Case {
        int pointSize;
        bool bold;
        std::vector<int> layers;
    };
    // Plain and Bold are chosen by the bold tag, Big from point size 20 up and Small up to 12,
    // with both ends included: 12 still has Small, 13 has neither, 19 lacks Big and 20 has it.
    // Active layers keep the descriptor's order.
    const Case cases[] = {
        { 10, false, { 1, 4 } },
        { 10, true, { 2, 4 } },
        { 12, false, { 1, 4 } },
        { 13, false, { 1 } },
        { 19, true, { 2 } },
        { 20, true, { 2, 3 } },
        { 500, false, { 1, 3 } },
    };
    for (const Case& c : cases) {
        font->SetPointSize(c.pointSize);
        // The tag is added as "Bold" and removed as "BOLD" while the descriptor names 'bold', so
        // tag matching must ignore case.
        if (c.bold)
            font->AddTag("Bold");
        else
            font->RemoveTag("BOLD");
        // Called after the size and tag changes so that GetActiveLayers reflects them.
        font->PrepareIfNeeded();
        std::vector<int> layers;
        for (const AppLib::ActiveFontLayer& active : font->GetActiveLayers())
            layers.push_back(active.mLayer->mAscent);
        EXPECT_EQ(layers, c.layers) << c.pointSize << (c.bold ? " bold" : "");
        // In every case the last active layer also has the largest ascent, and that is the value
        // GetAscent is expected to report.
        EXPECT_EQ(font->GetAscent(), c.layers.back());
    }
}

TEST_F(ImageFontTest, TagsAreKeptOnceInUpperCase)
{
    auto font = Load(kOneLayer);
    // AddTag and RemoveTag answer whether the set changed, so a second add, or a remove of an
    // absent tag, answers false in any case of letters.
    EXPECT_TRUE(font->AddTag("bold"));
    EXPECT_FALSE(font->AddTag("bold"));
    EXPECT_TRUE(font->HasTag("Bold"));
    EXPECT_TRUE(font->RemoveTag("BOLD"));
    EXPECT_FALSE(font->HasTag("bold"));
    EXPECT_FALSE(font->RemoveTag("bold"));
}

TEST_F(ImageFontTest, MetricsFollowTheSelectedLayers)
{
    auto font
        = Load("CreateLayer A;\nLayerSetAscent A 10;\nLayerSetHeight A 14;\nLayerSetAscentPadding A 3;\n"
               "LayerSetLineSpacingOffset A 1;\n"
               "CreateLayer B;\nLayerSetImage B 'fill.img';\nLayerSetCharOffsets B ('a') ((0 7));\n"
               "LayerSetImageMap B ('a') ((0 0 4 9));\nLayerSetAscent B 12;\nLayerSetAscentPadding B 2;\n"
               "LayerSetLineSpacingOffset B 4;\n");
    // A's ascent 10 and B's 12 give 12. B has no height, so its 9-high glyph at offset 7 gives 16,
    // more than A's 14. Padding 2 and offset 4 are B's even though A's padding is larger, and line
    // spacing is 16 + 4 = 20.
    EXPECT_EQ(font->GetAscent(), 12);
    EXPECT_EQ(font->GetHeight(), 16) << "B has no height: its tallest glyph with its offset";
    EXPECT_EQ(font->GetAscentPadding(), 2);
    EXPECT_EQ(font->GetLineSpacingOffset(), 4);
    EXPECT_EQ(font->GetLineSpacing(), 20);
}

TEST_F(ImageFontTest, DrawingRestoresTheDeviceAndFollowsTheImagesAlpha)
{
    auto font = Load(kTwoLayers);
    // Only the fill image is flagged premultiplied, so the outline's draw is not premultiplied and
    // the fill's is. The draw mode 0 and premultiplied state set beforehand must be back after
    // drawing, even though the outline draws in mode 1.
    LayerImage("fill.img")->SetFlags(Image::kPremultipliedAlpha);
    device.SetDrawMode(0);
    device.SetPremultipliedAlpha(true, true);
    Draw(*font, u"x");
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_FALSE(device.draws[0].premultiplied);
    EXPECT_TRUE(device.draws[1].premultiplied);
    EXPECT_EQ(device.GetDrawMode(), 0);
    EXPECT_TRUE(device.IsPremultipliedAlpha());
}

TEST_F(ImageFontTest, MeasuringAndDrawingAddNoGlyphs)
{
    auto font = Load(kTwoLayers);
    font->PrepareIfNeeded();
    const auto& glyphs = font->GetActiveLayers().front().mLayer->mGlyphs;
    const size_t before = glyphs.size();
    // Q, é and the CJK character are not in the image map; they draw nothing and must not add
    // entries to the layer's glyphs.
    const std::u16string text = u"aQ\u00e9\u4e00b";
    font->StringWidth(text);
    Draw(*font, text);
    EXPECT_EQ(glyphs.size(), before);
    EXPECT_EQ(device.draws.size(), 4u) << "only \"a\" and \"b\" draw";
}

TEST_F(ImageFontTest, AFontWhoseDescriptorFailedMeasuresAndDrawsNothing)
{
    // The unknown command fails the load after a layer and widths were already defined, yet the
    // font still measures 0 for "aaa" and draws nothing.
    auto font = Load("CreateLayer Main;\nLayerSetCharWidths Main ('a') (5);\nNoSuchCommand;\n");
    EXPECT_FALSE(font->IsLoaded());
    EXPECT_EQ(font->StringWidth(u"aaa"), 0);
    EXPECT_EQ(Draw(*font, u"aaa"), 0);
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(font->GetHeight(), 0);
}

TEST_F(ImageFontTest, CopiesShareTheDescriptorAndKeepTheirSettings)
{
    auto font = Load(kTwoLayers);
    font->AddTag("shiny");
    font->SetScale(2.0);
    // The copy must outlive the original: its tags, its scale and the descriptor's default point
    // size 10 stay available after font.reset().
    std::unique_ptr<AppLib::Font> copy(font->Duplicate());
    auto& imageCopy = dynamic_cast<ImageFont&>(*copy);
    font.reset();
    EXPECT_TRUE(imageCopy.HasTag("SHINY"));
    EXPECT_EQ(copy->StringWidth(u"xy"), 28);
    EXPECT_EQ(Draw(imageCopy, u"xy"), 14);
    EXPECT_EQ(imageCopy.GetDefaultPointSize(), 10);

    // copy was prepared by the draw above; a duplicate of it reports ascent 16, the scaled 8, even
    // after copy is gone.
    std::unique_ptr<AppLib::Font> second(copy->Duplicate());
    copy.reset();
    EXPECT_EQ(second->GetAscent(), 16) << "the copy of a prepared font keeps its metrics";
}

TEST_F(ImageFontTest, DefinesAreOfferedAsText)
{
    auto font = Load(kOneLayer);
    // Define names match regardless of case, a rectangle-list define comes back as text beginning
    // "((0, 0, 10, 10),", and an unknown name gives an empty string.
    EXPECT_EQ(font->GetDefine("gap"), "5");
    EXPECT_EQ(font->GetDefine("rects").substr(0, 16), "((0, 0, 10, 10),");
    EXPECT_EQ(font->GetDefine("none"), "");
}

// Records the lines DrawStringInRect draws instead of drawing them.
class LineRecordingFont : public ImageFont {
public:
    using ImageFont::ImageFont;

    struct Line {
        std::u16string text;
        int x;
        int y;
        bool operator==(const Line& other) const
        {
            return text == other.text && x == other.x && y == other.y;
        }
    };

    // DrawStringInRect reaches this override for each laid-out line, so the lines are recorded,
    // with their position truncated to int, instead of being drawn.
    void DrawString(
        IGraphicsDevice*, float x, float y, const std::u16string& text, const Color&, const Rect&) override
    {
        lines.push_back({ text, static_cast<int>(x), static_cast<int>(y) });
    }

    std::vector<Line> lines;
};

// Lets gtest print a Line in failure messages; each char16_t is narrowed to char, which reads
// correctly only for the ASCII texts used here.
void PrintTo(const LineRecordingFont::Line& line, std::ostream* out)
{
    *out << "\"" << std::string(line.text.begin(), line.text.end()) << "\" at " << line.x << ", " << line.y;
}

TEST_F(ImageFontTest, LayingOutInARectangle)
{
    auto font = Load<LineRecordingFont>(kOneLayer);
    using Line = LineRecordingFont::Line;
    struct Case {
        const char* name;
        std::u16string text;
        int width;
        bool centreHorizontally;
        bool centreVertically;
        std::vector<Line> lines;
        Rect result;
    };
    // The rectangle is (100, 200, width, 60); every letter and the blank are
    // 10 wide, "W" 50; lines are 15 apart.
    const Case cases[] = {
        { "BreaksAfterTheBlank", u"one two", 45, false, false,
            { { u"one ", 100, 200 }, { u"two", 100, 215 } }, Rect(100, 200, 40, 30) },
        { "FirstCharacterTooWide", u"one two", 5, false, false, {}, Rect() },
        { "LaterTooWideLineEndsTheLayout", u"o Wo", 45, false, false, { { u"o ", 100, 200 } },
            Rect(100, 200, 20, 15) },
        { "LineFeeds", u"one\ntwo\n", 100, false, false, { { u"one", 100, 200 }, { u"two", 100, 215 } },
            Rect(100, 200, 30, 30) },
        { "NoBlankBreaksBeforeTheCharacterThatDoesNotFit", u"onetwo", 45, false, false,
            { { u"onet", 100, 200 }, { u"wo", 100, 215 } }, Rect(100, 200, 40, 30) },
        { "CentredHorizontally", u"one two", 45, true, false, { { u"one ", 102, 200 }, { u"two", 107, 215 } },
            Rect(102, 200, 40, 30) },
        { "CentredVertically", u"one two", 45, false, true, { { u"one ", 100, 215 }, { u"two", 100, 230 } },
            Rect(100, 215, 40, 30) },
        { "Empty", u"", 45, false, false, {}, Rect(100000, 200, 0, 0) },
    };
    // "one " is 40 wide and fits in 45, and "two" drops 15 to 215, giving a 40 x 30 result. Width
    // 5 is narrower than any letter, so nothing draws. In "o Wo" the 50-wide "W" fits no line and
    // ends the layout after "o ". With no blank, "onet" breaks before "w". Centring puts "one " at
    // 100 + 5 / 2 = 102 and "two" at 107. Two 15-high lines in 60 start 15 lower, at 215.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        font->lines.clear();
        Rect result;
        font->DrawStringInRect(result, &device, c.text, Rect(100, 200, c.width, 60), Color(), Rect(),
            c.centreHorizontally, c.centreVertically, true);
        EXPECT_EQ(font->lines, c.lines);
        EXPECT_TRUE(SameRect(result, c.result.x, c.result.y, c.result.width, c.result.height))
            << Describe(result);

        font->lines.clear();
        Rect measured;
        // With the last argument false the call only measures: the same width and height come back
        // while nothing is drawn, and x and y are not compared.
        font->DrawStringInRect(measured, &device, c.text, Rect(100, 200, c.width, 60), Color(), Rect(),
            c.centreHorizontally, c.centreVertically, false);
        EXPECT_TRUE(font->lines.empty()) << "measuring draws nothing";
        EXPECT_EQ(measured.height, c.result.height);
        EXPECT_EQ(measured.width, c.result.width);
    }
}

TEST_F(ImageFontTest, OneThreadAtATimeDrawsText)
{
    auto font = Load(kTwoLayers);
    // The second thread draws through a duplicate rather than the same font object, so the check
    // covers two fonts sharing one descriptor.
    std::unique_ptr<AppLib::Font> copy(font->Duplicate());
    constexpr int kStrings = 100;
    // Each string is 4 characters of 2 layers: 8 draws.
    const auto drawMany = [&](AppLib::Font& drawing, const std::u16string& text) {
        for (int i = 0; i < kStrings; ++i)
            drawing.DrawString(&device, 0, 20, text, Color(), Rect());
    };
    std::thread first([&] { drawMany(*font, u"aaaa"); });
    std::thread second([&] { drawMany(*copy, u"bbbb"); });
    first.join();
    second.join();
    ASSERT_EQ(device.draws.size(), 2u * kStrings * 8);
    // source.x / 4 % 2 is 0 for "a" and 1 for "b" in both layers (outline "a" 0, "b" 6; fill "a"
    // 0, "b" 4). So each block of 8 draws, one whole string, must come from one thread;
    // interleaved strings would mix the values.
    for (size_t start = 0; start < device.draws.size(); start += 8) {
        for (size_t i = start; i < start + 8; ++i)
            ASSERT_EQ(device.draws[i].source.x / 4 % 2, device.draws[start].source.x / 4 % 2) << i;
    }
}

} // namespace
