/*
 * Draw-call tests for GraphicsDevice against the fake GPU, which records each draw's primitive,
 * bound textures and vertices, so expectations can name exact positions, texture coordinates and
 * colours. DrawTest opens a 64 x 48 frame in SetUp and presents it in TearDown, keeping a file
 * layer alive for PNG loading and saving. RecordingFont and DrawListener only record what the
 * device passes them. The tests cover vertex layout, colour and blend rules, cels and
 * nine-patches, the transform and clip stacks, texture stages, image creation from bitmaps and
 * files, and the text calls.
 */
#include "appframework/bitmap.h"
#include "appframework/drivers/windows/graphicsdriver.h"
#include "appframework/drivers/windows/graphicstexture.h"
#include "appframework/font.h"
#include "appframework/image.h"
#include "appframework/pngfile.h"
#include "support/fake_gpu.h"
#include "support/file_layer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using Platform::Primitive;

// Records what the device hands the font.
class RecordingFont final : public AppLib::Font {
public:
    int StringWidth(const std::u16string& text) override
    {
        measured = text;
        // The width is seven per UTF-16 unit, so measured results are easy to predict: "abc" gives
        // 21.
        return 7 * static_cast<int>(text.size());
    }
    void DrawString(IGraphicsDevice* device, float x, float y, const std::u16string& text, const Color& color,
        const Rect& clip) override
    {
        drawnBy = device;
        drawnAt = { x, y };
        drawn = text;
        colour = color;
        clipped = clip;
    }
    void DrawStringInRect(Rect& result, IGraphicsDevice*, const std::u16string& text, const Rect& rect,
        const Color& color, const Rect& clip, bool centreHorizontally, bool centreVertically,
        bool draw) override
    {
        laidOut = text;
        layoutRect = rect;
        colour = color;
        clipped = clip;
        centredHorizontally = centreHorizontally;
        centredVertically = centreVertically;
        drawing = draw;
        // A fixed result whose height, 40, is what GetWrappedTextHeight is expected to return.
        result = Rect(1, 2, 30, 40);
    }
    // The copy carries the recorded fields with it.
    Font* Duplicate() override { return new RecordingFont(*this); }

    IGraphicsDevice* drawnBy = nullptr;
    Vec2 drawnAt;
    std::u16string drawn;
    std::u16string measured;
    std::u16string laidOut;
    Rect layoutRect;
    Color colour;
    Rect clipped;
    bool centredHorizontally = false;
    bool centredVertically = false;
    bool drawing = false;
};

// Remembers the images the device is about to draw.
class DrawListener final : public IGraphicsDevice::GraphicsDeviceListener {
public:
    // Only the image pointer of each record is kept, one entry per callback.
    void BeforeDrawImage(const DrawImageRecord& record) override { images.push_back(record.image); }
    std::vector<Image*> images;
};

bool SameRect(const Rect& rect, int x, int y, int width, int height)
{
    return rect.x == x && rect.y == y && rect.width == width && rect.height == height;
}

// A bitmap of width x height pixels counting up from first.
std::unique_ptr<ImageLib::Bitmap> MakeBitmap(int width, int height, uint32_t first)
{
    auto bitmap = std::make_unique<ImageLib::Bitmap>();
    bitmap->mWidth = width;
    bitmap->mHeight = height;
    bitmap->mBits = std::make_unique<uint32_t[]>(static_cast<size_t>(width * height));
    for (int i = 0; i < width * height; ++i)
        bitmap->mBits[static_cast<size_t>(i)] = first + static_cast<uint32_t>(i);
    return bitmap;
}

bool SameMatrix(const Matrix3& a, const Matrix3& b)
{
    // Exact, element-wise comparison of the two m arrays.
    return std::equal(std::begin(a.m), std::end(a.m), std::begin(b.m));
}

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts inside a frame: Init builds the GPU, and Redraw begins drawing on the
        // screen image.
        ASSERT_TRUE(fake.Init(64, 48));
        ASSERT_TRUE(device.Redraw());
    }

    // Ends the frame; the result is not checked.
    void TearDown() override { device.Present(); }

    // An image of the size filled with one colour.
    std::unique_ptr<Image> MakeImage(int width, int height, uint32_t colour = 0xFFFFFFFF)
    {
        auto image = std::make_unique<Image>(&device);
        const std::vector<uint32_t> pixels(static_cast<size_t>(width * height), colour);
        image->SetBits(pixels.data(), width, height, false);
        return image;
    }

    Platform::Gpu::TextureId GpuTexture(Image* image)
    {
        // The fake GPU's id for an image's texture, which is the value draw calls record in
        // textures.
        return dynamic_cast<GraphicsTexture*>(image->GetTexture())->GetGpuTexture();
    }

    const FakeGpu::DrawCall& LastDraw()
    {
        static const FakeGpu::DrawCall none;
        // A static empty call is returned when nothing was drawn, so a test sees zero vertices.
        return fake.Gpu()->drawCalls.empty() ? none : fake.Gpu()->drawCalls.back();
    }

    // Images and screenshots are read back through the file layer, which
    // earlier tests may have taken down.
    ScopedFileLayer files;
    // files is declared before fake, so it is constructed first and destroyed last, outliving the
    // device and its images.
    FakeGpuDevice fake;
    GraphicsDevice& device = fake.device;
};

TEST_F(DrawTest, ImageDrawPlacesCornersHalfAPixelUpAndLeftWithTheSourceCoordinates)
{
    std::unique_ptr<Image> image = MakeImage(8, 4);
    device.Translate(3, 4);
    device.SetColorARGB(0x80FF8040);
    // Worked: the origin (3, 4) plus the destination (10, 20), minus half a pixel, puts the
    // top-left at (12.5, 23.5), and the 16 x 8 size ends it at (28.5, 31.5). Source (2, 1, 4, 2)
    // of the 8 x 4 image maps to u from 2 / 8 to 6 / 8 and v from 1 / 4 to 3 / 4. 0x80FF8040
    // premultiplied is 0x80804020.
    device.DrawImage(image.get(), Rect(10, 20, 16, 8), Rect(2, 1, 4, 2));

    const FakeGpu::DrawCall& draw = LastDraw();
    ASSERT_EQ(draw.vertices.size(), 6u);
    EXPECT_EQ(draw.primitive, Primitive::TriangleList);
    EXPECT_EQ(draw.textures[0], GpuTexture(image.get()));
    // Top-left, top-right, bottom-right; bottom-right, bottom-left, top-left.
    const float xs[6] = { 12.5f, 28.5f, 28.5f, 28.5f, 12.5f, 12.5f };
    const float ys[6] = { 23.5f, 23.5f, 31.5f, 31.5f, 31.5f, 23.5f };
    const float us[6] = { 0.25f, 0.75f, 0.75f, 0.75f, 0.25f, 0.25f };
    const float vs[6] = { 0.25f, 0.25f, 0.75f, 0.75f, 0.75f, 0.25f };
    for (int i = 0; i < 6; ++i) {
        const Vertex& vertex = draw.vertices[i];
        EXPECT_EQ(vertex.x, xs[i]) << i;
        EXPECT_EQ(vertex.y, ys[i]) << i;
        EXPECT_EQ(vertex.z, 1.0f) << i;
        EXPECT_EQ(vertex.u, us[i]) << i;
        EXPECT_EQ(vertex.v, vs[i]) << i;
        EXPECT_EQ(vertex.color, 0x80804020u) << i;
    }
}

// Blend settings, and the vertex colour a fill must carry under them.
struct VertexColourCase {
    bool premultiplied;
    int drawMode;
    uint32_t expected;
};

class VertexColourTest : public DrawTest, public ::testing::WithParamInterface<VertexColourCase> { };

TEST_P(VertexColourTest, ShapesUseThePremultipliedColourWithoutAlphaWhenAdditive)
{
    const VertexColourCase& c = GetParam();
    device.SetPremultipliedAlpha(c.premultiplied, false);
    device.SetDrawMode(c.drawMode);
    device.SetColorARGB(0x80FF8040);
    device.FillRect(0, 0, 4, 4);
    ASSERT_EQ(LastDraw().vertices.size(), 6u);
    for (const Vertex& vertex : LastDraw().vertices)
        EXPECT_EQ(vertex.color, c.expected);
}

// Premultiplied additive drops alpha to 0 and keeps 0x804020; straight alpha sends 0x80FF8040
// unchanged in both modes.
INSTANTIATE_TEST_SUITE_P(Modes, VertexColourTest,
    ::testing::Values(VertexColourCase { true, 0, 0x80804020 }, VertexColourCase { true, 1, 0x00804020 },
        VertexColourCase { false, 0, 0x80FF8040 }, VertexColourCase { false, 1, 0x80FF8040 }));

TEST_F(DrawTest, SecondColourStandsInForThePremultipliedOne)
{
    device.SetColorARGB(0x80FF8040);
    device.SetColor2ARGB(0x11223344);
    device.FillRect(0, 0, 1, 1);
    // A set second colour replaces the premultiplied one in the vertices, while GetColor keeps the
    // first colour.
    EXPECT_EQ(LastDraw().vertices.at(0).color, 0x11223344u);
    EXPECT_EQ(device.GetColor().ToInt(), 0x80FF8040u);
}

TEST_F(DrawTest, CornerColoursTintImagesButNotShapes)
{
    std::unique_ptr<Image> image = MakeImage(2, 2);
    device.mUseCornerColors = 1;
    const uint32_t corners[4] = { 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004 };
    std::copy(std::begin(corners), std::end(corners), device.mCornerColors);
    device.DrawImageAt(image.get(), 0, 0);
    // The six vertices of two triangles reuse corners in the same order as the image draw test
    // above.
    const uint32_t expected[6] = { corners[0], corners[1], corners[2], corners[2], corners[3], corners[0] };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(LastDraw().vertices.at(i).color, expected[i]) << i;
    device.FillRect(0, 0, 1, 1);
    // The fill goes back to white: corner colours are still on, but shapes ignore them.
    EXPECT_EQ(LastDraw().vertices.at(0).color, 0xFFFFFFFFu);
}

TEST_F(DrawTest, EveryImageDrawTellsTheListenerOnce)
{
    DrawListener listener;
    device.SetListener(&listener);
    std::unique_ptr<Image> image = MakeImage(4, 4);
    device.DrawImageAt(image.get(), 0, 0);
    device.DrawImage(image.get(), Rect(0, 0, 2, 2), Rect(0, 0, 4, 4));
    // The rotated cel draw counts too, so the three calls give three reports of the same image.
    device.DrawImageRotatedCel(image.get(), 5, 5, 1.0f, true, 2.0f);
    EXPECT_EQ(listener.images, std::vector<Image*>(3, image.get()));
    // The listener is cleared before the local object goes out of scope, because TearDown still
    // presents through the device.
    device.SetListener(nullptr);
}

TEST_F(DrawTest, NullImagesAndCelsOutsideTheGridDrawNothing)
{
    std::unique_ptr<Image> image = MakeImage(8, 8);
    image->SetCelGrid(2, 2);
    const int before = fake.Gpu()->draws;
    device.DrawImageAt(nullptr, 0, 0);
    device.DrawImageRect(nullptr, Rect(0, 0, 1, 1));
    device.DrawImageBoxRect(Rect(0, 0, 9, 9), nullptr);
    // The grid is 2 x 2, so column 2, row -1, index 4 (cels run 0 to 3) and index -1 all fall
    // outside it.
    device.DrawImageCel(image.get(), 0, 0, 2, 0);
    device.DrawImageCel(image.get(), 0, 0, 0, -1);
    device.DrawImageCelIndex(image.get(), 0, 0, 4);
    device.DrawImageCelIndex(image.get(), 0, 0, -1);
    // A zero-width first rectangle draws nothing either.
    device.DrawImageBox(Rect(0, 0, 0, 8), Rect(0, 0, 9, 9), image.get());
    // draws counts GPU draw calls, so any drawing would have raised it.
    EXPECT_EQ(fake.Gpu()->draws, before);
}

TEST_F(DrawTest, NinePatchDrawsNineParts)
{
    std::unique_ptr<Image> image = MakeImage(9, 9);
    const int before = fake.Gpu()->draws;
    // A 30 x 30 box from a 9 x 9 image takes one GPU draw for each of its nine parts.
    device.DrawImageBoxRect(Rect(0, 0, 30, 30), image.get());
    EXPECT_EQ(fake.Gpu()->draws, before + 9);
}

TEST_F(DrawTest, StretchedDrawTakesCelZero)
{
    std::unique_ptr<Image> image = MakeImage(8, 6);
    image->SetCelGrid(3, 4);
    device.DrawImageStretched(image.get(), 0, 0, 10, 10);
    const std::vector<Vertex>& vertices = LastDraw().vertices;
    ASSERT_EQ(vertices.size(), 6u);
    // SetCelGrid(3, 4) gives rows, then columns: cels are 8 / 4 = 2 wide and 6 / 3 = 2 high, so
    // cel 0 ends at u = 2 / 8 and v = 2 / 6 at the bottom-right vertex.
    EXPECT_EQ(vertices[2].u, 2.0f / 8.0f);
    EXPECT_EQ(vertices[2].v, 2.0f / 6.0f);
}

TEST_F(DrawTest, DualDrawGivesEachStageItsOwnSourceRectangle)
{
    std::unique_ptr<Image> first = MakeImage(8, 8);
    std::unique_ptr<Image> second = MakeImage(4, 2);
    device.DrawImageDual(first.get(), second.get(), Rect(0, 0, 8, 8), Rect(0, 0, 8, 8), Rect(2, 1, 8, 2));
    const FakeGpu::DrawCall& draw = LastDraw();
    ASSERT_EQ(draw.vertices.size(), 6u);
    EXPECT_EQ(draw.textures[0], GpuTexture(first.get()));
    EXPECT_EQ(draw.textures[1], GpuTexture(second.get()));
    // s and t come from the stage 1 source (2, 1) over the 4 x 2 second image: 2 / 4 = 0.5 and 1 /
    // 2 = 0.5. Its far corner is at (2 + 8) / 4 = 2.5 and (1 + 2) / 2 = 1.5.
    EXPECT_EQ(draw.vertices[0].s, 0.5f);
    EXPECT_EQ(draw.vertices[0].t, 0.5f);
    EXPECT_EQ(draw.vertices[2].s, 2.5f) << "beyond 1: stage 1 wraps";
    EXPECT_EQ(draw.vertices[2].t, 1.5f);
}

TEST_F(DrawTest, TrianglesAreDrawnAsGivenButThroughTheTransformStack)
{
    std::unique_ptr<Image> first = MakeImage(2, 2);
    std::unique_ptr<Image> second = MakeImage(2, 2);
    const Vertex triangle[3] = { { 1, 2, 0.5f, 0x12345678, 0.1f, 0.2f, 0.3f, 0.4f },
        { 5, 2, 0.5f, 0, 0, 0, 0, 0 }, { 1, 7, 0.5f, 0, 0, 0, 0, 0 } };
    device.Translate(100, 100);
    Matrix3 move;
    move.Translate(10, 20);
    device.PushTransform(move, false);
    device.DrawTrianglesTex(first.get(), second.get(), triangle, 1);
    device.PopTransform();

    const FakeGpu::DrawCall& draw = LastDraw();
    ASSERT_EQ(draw.vertices.size(), 3u);
    // Only the pushed move applies: (1, 2) plus (10, 20) is (11, 22). The origin of 100 set by
    // Translate is not added, and z, colour and t pass through unchanged.
    EXPECT_EQ(draw.vertices[0].x, 11.0f);
    EXPECT_EQ(draw.vertices[0].y, 22.0f);
    EXPECT_EQ(draw.vertices[0].z, 0.5f);
    EXPECT_EQ(draw.vertices[0].color, 0x12345678u);
    EXPECT_EQ(draw.vertices[0].t, 0.4f);
    EXPECT_EQ(draw.textures[0], GpuTexture(first.get()));
    EXPECT_EQ(draw.textures[1], GpuTexture(second.get()));
}

TEST_F(DrawTest, PrimitiveTypesTakeTheirVertexCounts)
{
    std::vector<Vertex> vertices(8);
    const Primitive primitives[5] = { Primitive::TriangleList, Primitive::TriangleStrip, Primitive::LineList,
        Primitive::LineStrip, Primitive::PointList };
    // For two primitives: a triangle list takes 2 * 3 vertices, a strip 2 + 2, a line list 2 * 2,
    // a line strip 2 + 1 and points 2.
    const size_t counts[5] = { 6, 4, 4, 3, 2 };
    for (int type = 0; type < 5; ++type) {
        ASSERT_TRUE(device.DrawPrimitiveUP(type, 2, vertices.data())) << type;
        EXPECT_EQ(LastDraw().primitive, primitives[type]) << type;
        EXPECT_EQ(LastDraw().vertices.size(), counts[type]) << type;
    }
    const int before = fake.Gpu()->draws;
    // Types outside 0 to 4 report success yet draw nothing, while a count of 0 is refused.
    EXPECT_TRUE(device.DrawPrimitiveUP(5, 2, vertices.data())) << "an unknown type draws nothing";
    EXPECT_TRUE(device.DrawPrimitiveUP(-1, 2, vertices.data()));
    EXPECT_FALSE(device.DrawPrimitiveUP(0, 0, vertices.data()));
    EXPECT_EQ(fake.Gpu()->draws, before);
}

TEST_F(DrawTest, TransformStackConcatenatesWithTheNewMatrixActingFirst)
{
    EXPECT_TRUE(SameMatrix(device.GetTransform(), Matrix3()));
    Matrix3 a;
    a.Translate(5, 0);
    Matrix3 b;
    b.Scale(2, 3);
    Matrix3 c;
    c.Rotate(0.5f);
    // Pushing with true combines the new matrix with the current one; pushing with false, further
    // down, replaces it.
    device.PushTransform(a, true);
    device.PushTransform(b, true);
    EXPECT_TRUE(SameMatrix(device.GetTransform(), a * b));
    // With b acting first, (1, 1) is scaled to (2, 3) and then moved to (7, 3).
    const Vec2 point = device.GetTransform().TransformPoint(Vec2 { 1, 1 });
    EXPECT_EQ(point.x, 7.0f);
    EXPECT_EQ(point.y, 3.0f);
    device.PushTransform(c, false);
    EXPECT_TRUE(SameMatrix(device.GetTransform(), c));
    device.PopTransform();
    EXPECT_TRUE(SameMatrix(device.GetTransform(), a * b));
    device.PopTransform();
    device.PopTransform();
    // This fourth pop finds the stack empty and leaves the identity in place.
    device.PopTransform();
    EXPECT_TRUE(SameMatrix(device.GetTransform(), Matrix3()));
}

TEST_F(DrawTest, ClipsOnlyNarrowAndAnEmptyOneLetsNothingThrough)
{
    device.SetClipRect(4, 4, 20, 20);
    device.SetClipRectR(Rect(10, 2, 20, 8));
    // The intersection runs from x 10 to 24 and y 4 to 10, and the scissor follows it.
    EXPECT_TRUE(SameRect(device.GetClipRect(), 10, 4, 14, 6));
    const int* scissor = fake.Gpu()->scissor;
    EXPECT_EQ(scissor[0], 10);
    EXPECT_EQ(scissor[1], 4);
    EXPECT_EQ(scissor[2], 14);
    EXPECT_EQ(scissor[3], 6);

    // (40, 40, 5, 5) lies outside the current clip, so the intersection is empty and is stored as
    // all zeros.
    device.SetClipRect(40, 40, 5, 5);
    EXPECT_TRUE(SameRect(device.GetClipRect(), 0, 0, 0, 0));
    EXPECT_EQ(scissor[2], 0);
    EXPECT_EQ(scissor[3], 0);
    device.SetClipRect(0, 0, 64, 48);
    EXPECT_TRUE(SameRect(device.GetClipRect(), 0, 0, 0, 0)) << "an empty clip stays empty";

    // Only ClearClipRect brings back the full 64 x 48.
    device.ClearClipRect();
    EXPECT_TRUE(SameRect(device.GetClipRect(), 0, 0, 64, 48));
}

TEST_F(DrawTest, RenderTargetThatLostItsTextureGetsANewOneWhenDrawn)
{
    Image target(&device);
    ASSERT_TRUE(target.InitRenderTarget(4, 4, true));
    device.Present();
    // Present, then a second Init, builds a new GPU, which leaves the target without a texture.
    ASSERT_TRUE(fake.Init(64, 48));
    ASSERT_TRUE(device.Redraw());
    ASSERT_EQ(target.GetTexture(), nullptr);

    // Drawing the target remakes a render target texture, cleared to zero, and binds it for the
    // draw.
    device.DrawImageAt(&target, 0, 0);
    ASSERT_NE(target.GetTexture(), nullptr);
    EXPECT_TRUE(target.GetTexture()->IsRenderTarget());
    EXPECT_EQ(LastDraw().textures[0], GpuTexture(&target));
    EXPECT_EQ(fake.TexturePixels(&target), std::vector<uint32_t>(16, 0u)) << "cleared";
}

TEST_F(DrawTest, ImageWithNothingToUploadOrLoadIsSkipped)
{
    Image empty(&device);
    const int before = fake.Gpu()->draws;
    device.DrawImageAt(&empty, 0, 0);
    // An image with no bits and no texture cannot be bound, so the draw above did nothing either.
    EXPECT_FALSE(device.SetTextureImage(0, &empty));
    EXPECT_EQ(fake.Gpu()->draws, before);
}

TEST_F(DrawTest, BitmapBecomesAnImageWithItsOffsetsGridAndPremultipliedFlag)
{
    std::unique_ptr<ImageLib::Bitmap> bitmap = MakeBitmap(4, 2, 0xFF000010);
    bitmap->mName = "images/thing";
    bitmap->mOffsetX = 3;
    bitmap->mOffsetY = -4;
    bitmap->mRows = 2;
    bitmap->mColumns = 4;
    bitmap->mPremultiplied = true;
    // With no image given, a new one is made and named "bitmap img " followed by the bitmap's
    // name. Its bits are copied and uploaded, and the offsets, grid and premultiplied flag are
    // carried over.
    std::unique_ptr<Image> image(device.CreateImageFromBitmap(bitmap.get(), nullptr));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetName(), "bitmap img images/thing");
    EXPECT_EQ(image->GetBits(), std::vector<uint32_t>(bitmap->GetBits(), bitmap->GetBits() + 8));
    EXPECT_EQ(fake.TexturePixels(image.get()), image->GetBits());
    EXPECT_EQ(image->GetOffsetX(), 3);
    EXPECT_EQ(image->GetOffsetY(), -4);
    EXPECT_EQ(image->GetRows(), 2);
    EXPECT_EQ(image->GetColumns(), 4);
    EXPECT_TRUE(image->GetFlags() & Image::kPremultipliedAlpha);

    Image named(&device);
    named.SetName("kept");
    bitmap->mPremultiplied = false;
    // With an image given, that image is filled and returned; it keeps its own name and takes the
    // premultiplied flag from the bitmap again.
    EXPECT_EQ(device.CreateImageFromBitmap(bitmap.get(), &named), &named);
    EXPECT_EQ(named.GetName(), "kept");
    EXPECT_FALSE(named.GetFlags() & Image::kPremultipliedAlpha);
    EXPECT_EQ(device.CreateImageFromBitmap(nullptr, &named), nullptr);
}

TEST_F(DrawTest, LoadedImageIsNamedByItsPath)
{
    TempDir dir;
    std::unique_ptr<ImageLib::Bitmap> bitmap = MakeBitmap(3, 2, 0xFF102030);
    bitmap->mColumns = 3;
    const std::string path = dir.File("picture.png");
    // Saved through ImageLib so that the load reads a real PNG file.
    ASSERT_TRUE(ImageLib::SavePNG(path, *bitmap));

    // The loaded image is named by the full path it came from, and its pixels and column count
    // match the bitmap.
    std::unique_ptr<Image> image(device.LoadImage(path, nullptr));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetName(), path);
    EXPECT_EQ(image->GetBits(), std::vector<uint32_t>(bitmap->GetBits(), bitmap->GetBits() + 6));
    EXPECT_EQ(image->GetColumns(), 3);

    Image target(&device);
    EXPECT_EQ(device.LoadImage(path, &target), &target);
    EXPECT_EQ(target.GetName(), path);
    EXPECT_EQ(target.GetWidth(), 3);
    // A missing file returns null even when a target image is given.
    EXPECT_EQ(device.LoadImage(dir.File("missing.png"), &target), nullptr);
}

TEST_F(DrawTest, ImageWithoutPixelsOrTextureIsLoadedAgainByItsNameWhenDrawn)
{
    TempDir dir;
    std::unique_ptr<ImageLib::Bitmap> bitmap = MakeBitmap(2, 2, 0xFF0000A0);
    const std::string path = dir.File("again.png");
    ASSERT_TRUE(ImageLib::SavePNG(path, *bitmap));
    std::unique_ptr<Image> image(device.LoadImage(path, nullptr));
    ASSERT_NE(image, nullptr);
    // With both bits and texture gone only the name is left, so the draw below must load the file
    // again and upload it.
    image->FreeBits();
    image->ReleaseTexture();

    device.DrawImageAt(image.get(), 0, 0);
    ASSERT_NE(image->GetTexture(), nullptr);
    EXPECT_EQ(LastDraw().textures[0], GpuTexture(image.get()));
    EXPECT_EQ(
        fake.TexturePixels(image.get()), std::vector<uint32_t>(bitmap->GetBits(), bitmap->GetBits() + 4));
}

TEST_F(DrawTest, TextureStagesAreZeroAndOne)
{
    std::unique_ptr<Image> image = MakeImage(2, 2);
    EXPECT_TRUE(device.SetTextureImage(1, image.get()));
    EXPECT_EQ(fake.Gpu()->boundTextures[1], GpuTexture(image.get()));
    // Only stages 0 and 1 exist: 2 and -1 are refused, and a null texture unbinds stage 1 to id 0.
    EXPECT_FALSE(device.SetTextureImage(2, image.get()));
    EXPECT_FALSE(device.SetTexture(-1, image->GetTexture()));
    EXPECT_TRUE(device.SetTexture(1, nullptr));
    EXPECT_EQ(fake.Gpu()->boundTextures[1], 0u);
}

TEST_F(DrawTest, SamplerModeSetsEachAxisOfAStage)
{
    // The two flags set wrapping on the first and second axis of the given stage.
    device.SetSamplerMode(0, true, false);
    EXPECT_TRUE(fake.Gpu()->wrap[0][0]);
    EXPECT_FALSE(fake.Gpu()->wrap[0][1]);
    device.SetSamplerMode(1, false, false);
    EXPECT_FALSE(fake.Gpu()->wrap[1][0]);
}

TEST_F(DrawTest, TextWithoutAFontDrawsAndMeasuresNothing)
{
    EXPECT_EQ(device.GetFont(), nullptr);
    EXPECT_EQ(device.DrawString(u"text", 1, 2), 0);
    EXPECT_EQ(device.StringWidth(u"text"), 0);
    EXPECT_TRUE(SameRect(device.DrawStringInRectEx(u"text", Rect(0, 0, 9, 9), true, true, true), 0, 0, 0, 0));
    EXPECT_EQ(device.GetWrappedTextHeight(100, u"text"), 0);
    // A name that matches no font leaves the font null.
    device.SetFontByName("console");
    EXPECT_EQ(device.GetFont(), nullptr) << "no font has that id";
}

TEST_F(DrawTest, TextGoesToTheFontInTheColourAndClip)
{
    RecordingFont font;
    device.SetFont(&font);
    device.SetColorRGBA(10, 20, 30, 40);
    device.SetClipRect(1, 2, 30, 20);

    // DrawString returns 0 here and hands the device, position, text, set colour and current clip
    // straight to the font.
    EXPECT_EQ(device.DrawString(u"hello", 12, 34), 0);
    EXPECT_EQ(font.drawnBy, &device);
    EXPECT_EQ(font.drawnAt.x, 12.0f);
    EXPECT_EQ(font.drawnAt.y, 34.0f);
    EXPECT_EQ(font.drawn, u"hello");
    EXPECT_EQ(font.colour.ToInt(), Color(10, 20, 30, 40).ToInt());
    EXPECT_TRUE(SameRect(font.clipped, 1, 2, 30, 20));

    // The narrow string reaches the font as UTF-16 for measuring.
    EXPECT_EQ(device.StringWidthNarrow("abc"), 21);
    EXPECT_EQ(font.measured, u"abc");

    // The two booleans become the font's centring flags, and this call lays out and draws.
    device.DrawStringInRect(u"box", Rect(5, 6, 7, 8), true, false);
    EXPECT_TRUE(font.drawing);
    EXPECT_TRUE(SameRect(font.layoutRect, 5, 6, 7, 8));
    EXPECT_TRUE(font.centredHorizontally);
    EXPECT_FALSE(font.centredVertically);
    device.SetFont(nullptr);
}

TEST_F(DrawTest, WrappedTextHeightLaysOutWithoutDrawing)
{
    RecordingFont font;
    device.SetFont(&font);
    // The text is laid out in a rectangle 120 wide and 10000 high, centred horizontally, with
    // drawing off, and the layout height is returned; the font's fixed result is 40 high.
    EXPECT_EQ(device.GetWrappedTextHeight(120, u"many words"), 40);
    EXPECT_FALSE(font.drawing);
    EXPECT_EQ(font.laidOut, u"many words");
    EXPECT_TRUE(SameRect(font.layoutRect, 0, 0, 120, 10000));
    EXPECT_TRUE(font.centredHorizontally);
    EXPECT_FALSE(font.centredVertically);
    EXPECT_TRUE(font.drawn.empty());
    device.SetFont(nullptr);
}

} // namespace
