/*
 * Pixel-level drawing tests that run GraphicsDevice on a real OpenGL device through the
 * OpenGlDeviceTest fixture, which supplies mDevice, render targets, images and read-back helpers.
 * Each test makes a target, draws through the device's public calls and reads the target back.
 * Results are compared as whole pixel blocks with Block and ExpectRectangle, or as single pixels
 * with a colour tolerance where blending or interpolation rounds. UnscaledDraws gathers every
 * image draw that should copy a 4 x 4 image pixel for pixel, so one loop checks them all against
 * the same Checker picture, both from the image's own texture and from an atlas.
 */
#include "support/opengl_device.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace TEST_FILE_SCOPE {

// The background MakeTarget leaves when no colour is passed, as the tests that pass none expect.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
// Fully transparent; used as the background when a test must see exactly which pixels a draw
// touched.
constexpr uint32_t kNothing = 0x00000000;

// A 4 x 4 picture of sixteen different opaque colours.
std::vector<uint32_t> Checker()
{
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 16; ++i)
        pixels.push_back(0xFF000000 | (i * 0x10) << 16 | (255 - i * 0x0F) << 8 | ((i % 2) ? 0xC0u : 0x30u));
    return pixels;
}

// The w x h block at (x, y) of a target of the given width.
std::vector<uint32_t> Block(const std::vector<uint32_t>& pixels, int width, int x, int y, int w, int h)
{
    std::vector<uint32_t> block;
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column)
            block.push_back(pixels.at(static_cast<size_t>(row * width + column)));
    }
    return block;
}

// Every pixel of the target: inside the rectangle it is the colour, outside
// the background.
void ExpectRectangle(
    const std::vector<uint32_t>& pixels, int width, const Rect& rect, uint32_t colour, uint32_t background)
{
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int x = static_cast<int>(i) % width;
        const int y = static_cast<int>(i) / width;
        const bool inside = x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
        // ASSERT_EQ inside a void helper returns from the helper at the first wrong pixel, so a
        // bad draw reports one pixel instead of the whole target.
        ASSERT_EQ(pixels[i], inside ? colour : background) << "pixel " << x << ", " << y;
    }
}

using DrawingTest = OpenGlDeviceTest;

TEST_F(DrawingTest, FillRectCoversExactlyItsPixels)
{
    MakeTarget(32, 32);
    mDevice->SetColorARGB(kWhite);
    mDevice->FillRect(10, 10, 5, 5);
    // Five pixels on each axis, 10 to 14, must be white and every other pixel black.
    ExpectRectangle(TargetPixels(), 32, Rect(10, 10, 5, 5), kWhite, kBlack);
}

TEST_F(DrawingTest, OriginMovesShapesAndAxisAlignedImages)
{
    MakeTarget(32, 32);
    Image* image = MakeImage(2, 2, { kRed, kRed, kRed, kRed });
    mDevice->Translate(5, 7);
    mDevice->FillRect(1, 1, 3, 2);
    // Both draws take the origin (5, 7): the rectangle lands at (6, 8) and the 2 x 2 red image at
    // (15, 17). The black pixels just outside each one check its size.
    mDevice->DrawImageAt(image, 10, 10);
    const std::vector<uint32_t> pixels = TargetPixels();
    EXPECT_EQ(Block(pixels, 32, 6, 8, 3, 2), std::vector<uint32_t>(6, kWhite));
    EXPECT_EQ(pixels[8 * 32 + 5], kBlack);
    EXPECT_EQ(Block(pixels, 32, 15, 17, 2, 2), std::vector<uint32_t>(4, kRed));
    EXPECT_EQ(pixels[17 * 32 + 17], kBlack);
}

// Each way of drawing an image unscaled at (3, 5).
const std::map<std::string, std::function<void(IGraphicsDevice&, Image*)>>& UnscaledDraws()
{
    // Built once, on the first call. Each lambda draws the 4 x 4 image at scale 1 so it covers (3,
    // 5) to (6, 8), through a source rectangle equal to the image, rotation by 0, mirroring off or
    // explicit corner vertices offset by (3, 5).
    static const std::map<std::string, std::function<void(IGraphicsDevice&, Image*)>> draws = {
        { "DrawImageAt", [](IGraphicsDevice& d, Image* i) { d.DrawImageAt(i, 3, 5); } },
        { "DrawImageRect", [](IGraphicsDevice& d, Image* i) { d.DrawImageRect(i, Rect(3, 5, 4, 4)); } },
        { "DrawImageSrc", [](IGraphicsDevice& d, Image* i) { d.DrawImageSrc(i, 3, 5, Rect(0, 0, 4, 4)); } },
        { "DrawImageStretched", [](IGraphicsDevice& d, Image* i) { d.DrawImageStretched(i, 3, 5, 4, 4); } },
        { "DrawImageMirror", [](IGraphicsDevice& d, Image* i) { d.DrawImageMirror(i, 3, 5, false); } },
        { "DrawImageRotated",
            [](IGraphicsDevice& d, Image* i) {
                d.DrawImageRotated(i, 3, 5, 0.0f, Rect(0, 0, 4, 4), 0, 0, 1);
            } },
        { "DrawImageDual",
            [](IGraphicsDevice& d, Image* i) {
                d.DrawImageDual(i, i, Rect(3, 5, 4, 4), Rect(0, 0, 4, 4), Rect(0, 0, 4, 4));
            } },
        { "DrawImageTransformed",
            [](IGraphicsDevice& d, Image* i) {
                // Corner positions span 0 to 4 with u and v from 0 to 1, in the Vertex field order
                // x, y, z, colour, u, v, s, t.
                const Vertex corners[4] = { { 0, 0, 1, 0, 0, 0, 0, 0 }, { 4, 0, 1, 0, 1, 0, 0, 0 },
                    { 4, 4, 1, 0, 1, 1, 0, 0 }, { 0, 4, 1, 0, 0, 1, 0, 0 } };
                d.DrawImageTransformed(i, Matrix3(), corners, 3, 5);
            } },
    };
    return draws;
}

TEST_F(DrawingTest, UnscaledImageReadsBackIdentical)
{
    for (const auto& [name, draw] : UnscaledDraws()) {
        SCOPED_TRACE(name);
        // A new target for every draw, so each one starts on a clear, transparent 12 x 12 target.
        MakeTarget(12, 12, kNothing);
        draw(*mDevice, MakeImage(4, 4, Checker()));
        const std::vector<uint32_t> pixels = TargetPixels();
        EXPECT_EQ(Block(pixels, 12, 3, 5, 4, 4), Checker());
        // The four single-pixel checks sit one pixel outside each side of the block: left, right,
        // above and below.
        EXPECT_EQ(pixels[5 * 12 + 2], kNothing);
        EXPECT_EQ(pixels[5 * 12 + 7], kNothing);
        EXPECT_EQ(pixels[4 * 12 + 3], kNothing);
        EXPECT_EQ(pixels[9 * 12 + 3], kNothing);
    }
}

TEST_F(DrawingTest, ImagePackedIntoAnAtlasDrawsFromTheAtlas)
{
    std::vector<Image*> images = { MakeImage(3, 3, std::vector<uint32_t>(9, kRed)),
        MakeImage(4, 4, Checker()), MakeImage(5, 2, std::vector<uint32_t>(10, kGreen)) };
    std::vector<Image*> atlases;
    std::map<Image*, AtlasEntry> entries;
    // BuildAtlas packs the three images and fills entries with where each one went; the test
    // expects them all to fit in one atlas.
    Image::BuildAtlas(images, atlases, entries);
    ASSERT_EQ(atlases.size(), 1u);
    // The test takes ownership of the atlas image and deletes it when the test ends.
    std::unique_ptr<Image> atlas(atlases.front());
    Image* packed = images[1];
    // As the animation library leaves a packed image: no pixels, no texture.
    packed->SetAtlas(atlas.get());
    packed->FreeBits();
    packed->ReleaseTexture();

    // Every unscaled draw must find the pixels through the atlas, since the packed image has
    // neither bits nor texture left.
    for (const auto& [name, draw] : UnscaledDraws()) {
        SCOPED_TRACE(name);
        MakeTarget(12, 12, kNothing);
        draw(*mDevice, packed);
        EXPECT_EQ(Block(TargetPixels(), 12, 3, 5, 4, 4), Checker());
    }
}

TEST_F(DrawingTest, MirroredImageExtendsLeftOfItsPosition)
{
    MakeTarget(12, 4, kNothing);
    // With mirroring on, the three pixels are reversed and land on columns 4 to 6, ending at x =
    // 6, so the row reads blue, green, red.
    mDevice->DrawImageMirror(MakeImage(3, 1, { kRed, kGreen, kBlue }), 6, 1, true);
    const std::vector<uint32_t> pixels = TargetPixels();
    EXPECT_EQ(
        Block(pixels, 12, 3, 1, 5, 1), (std::vector<uint32_t> { kNothing, kBlue, kGreen, kRed, kNothing }));
}

TEST_F(DrawingTest, HalfTurnAboutTheCentreReversesTheImage)
{
    MakeTarget(12, 4, kNothing);
    Image* image = MakeImage(4, 1, { kRed, kGreen, kBlue, kWhite });
    mDevice->DrawImageRotatedCentered(image, 6, 1, 3.14159265f, Rect(0, 0, 4, 1), true, 1.0f);
    // The centre (2, 0) of the source, a pixel's top-left corner, lands on
    // the top-left corner of pixel (6, 1): turned, the row covers pixels 5
    // to 8 from right to left.
    const std::vector<uint32_t> pixels = TargetPixels();
    EXPECT_EQ(Block(pixels, 12, 5, 1, 4, 1), (std::vector<uint32_t> { kWhite, kBlue, kGreen, kRed }));
    EXPECT_EQ(pixels[1 * 12 + 4], kNothing);
    EXPECT_EQ(pixels[1 * 12 + 9], kNothing);
}

TEST_F(DrawingTest, CornerColoursMakeAGradientWhileShapesKeepTheColour)
{
    MakeTarget(40, 16);
    Image* white = MakeImage(2, 2, std::vector<uint32_t>(4, kWhite));
    mDevice->SetColorARGB(0xFF808080);
    // Corner colours are public fields set directly, and they are switched off again before the
    // read-back.
    mDevice->mUseCornerColors = 1;
    const uint32_t corners[4] = { kRed, kGreen, kBlue, kWhite };
    std::copy(std::begin(corners), std::end(corners), mDevice->mCornerColors);
    // The 2 x 2 white image stretched to 16 x 16 takes its colour from the corners, in the order
    // top-left, top-right, bottom-right, bottom-left, interpolated across the quad.
    mDevice->DrawImage(white, Rect(0, 0, 16, 16), Rect(0, 0, 2, 2));
    mDevice->FillRect(20, 0, 16, 16);
    mDevice->mUseCornerColors = 0;

    const std::vector<uint32_t> pixels = TargetPixels();
    // Corner pixels only come near their colours, hence the tolerance.
    EXPECT_TRUE(ColoursNear(pixels[0], kRed, 24));
    EXPECT_TRUE(ColoursNear(pixels[15], kGreen, 24));
    EXPECT_TRUE(ColoursNear(pixels[15 * 40 + 15], kBlue, 24));
    EXPECT_TRUE(ColoursNear(pixels[15 * 40], kWhite, 24));
    // Half-way along the top edge: half red, half green.
    EXPECT_TRUE(ColoursNear(pixels[8], 0xFF808000, 12));
    // The rectangle ignores the corner colours and keeps the set colour exactly.
    EXPECT_EQ(Block(pixels, 40, 20, 0, 16, 16), std::vector<uint32_t>(256, 0xFF808080));
}

TEST_F(DrawingTest, PremultipliedHalfRedOverBlackIsHalfRed)
{
    MakeTarget(8, 8);
    mDevice->SetColorRGBA(255, 0, 0, 128);
    mDevice->FillRect(0, 0, 8, 8);
    // Alpha 128 premultiplies red 255 to 128 (0x80), and the blend adds nothing from the black
    // beneath, so the pixel is 0xFF800000 within one step.
    EXPECT_TRUE(ColoursNear(Pixel(4, 4), 0xFF800000, 1));
}

TEST_F(DrawingTest, StraightAlphaBlendsBySourceAlpha)
{
    MakeTarget(8, 8, 0xFF0000FF);
    mDevice->SetPremultipliedAlpha(false, false);
    mDevice->SetColorRGBA(255, 0, 0, 64);
    mDevice->FillRect(0, 0, 8, 8);
    // Worked: red 255 at alpha 64 gives 255 * 64 / 255 = 64 (0x40) of red, and the blue 255
    // beneath keeps 255 * 191 / 255 = 191 (0xBF). The alpha byte is masked off.
    EXPECT_TRUE(ColoursNear(Pixel(4, 4) & 0x00FFFFFF, 0x004000BF, 1));
}

TEST_F(DrawingTest, AdditiveModeAddsTheColour)
{
    MakeTarget(8, 8, 0xFF643200);
    mDevice->SetDrawMode(1);
    mDevice->SetColorRGBA(50, 100, 20, 255);
    mDevice->FillRect(0, 0, 4, 8);
    // Half alpha adds half the colour: additive draws keep no alpha of
    // their own.
    mDevice->SetColorRGBA(50, 100, 20, 128);
    mDevice->FillRect(4, 0, 4, 8);
    mDevice->SetDrawMode(0);
    // Left half: the background (100, 50, 0) plus (50, 100, 20) gives (150, 150, 20), which is
    // 0x969614.
    EXPECT_TRUE(ColoursNear(Pixel(1, 1), 0xFF969614, 1));
    // Right half: the colour premultiplied by 128 is about (25, 50, 10); added to (100, 50, 0) it
    // gives (125, 100, 10), which is 0x7D640A.
    EXPECT_TRUE(ColoursNear(Pixel(5, 1), 0xFF7D640A, 1));
}

TEST_F(DrawingTest, ClipSetTwiceNarrowsToBoth)
{
    MakeTarget(kWidth, kHeight);
    mDevice->SetClipRect(4, 4, 20, 20);
    mDevice->SetClipRect(10, 2, 20, 8);
    mDevice->FillRect(0, 0, kWidth, kHeight);
    // The second clip intersects the first: x runs from 10 to 24 and y from 4 to 10, so the result
    // is 14 x 6 at (10, 4).
    ExpectRectangle(TargetPixels(), kWidth, Rect(10, 4, 14, 6), kWhite, kBlack);
}

TEST_F(DrawingTest, EmptyClipDrawsNothingUntilCleared)
{
    MakeTarget(kWidth, kHeight);
    mDevice->SetClipRect(0, 0, 4, 4);
    // (0, 0, 4, 4) and (10, 10, 4, 4) do not overlap, so the clip becomes empty and neither the
    // fill nor the image reaches the target.
    mDevice->SetClipRect(10, 10, 4, 4);
    mDevice->FillRect(0, 0, kWidth, kHeight);
    mDevice->DrawImageAt(MakeImage(4, 4, Checker()), 0, 0);
    EXPECT_EQ(TargetPixels(), std::vector<uint32_t>(kWidth * kHeight, kBlack));

    mDevice->ClearClipRect();
    mDevice->FillRect(0, 0, 1, 1);
    EXPECT_EQ(Pixel(0, 0), kWhite);
}

TEST_F(DrawingTest, TransformStackMovesShapes)
{
    MakeTarget(16, 16);
    Matrix3 move;
    move.Translate(6, 3);
    // Pushed with false, the matrix applies on its own. PopTransform then restores the identity
    // for the 1 x 1 fill at (0, 0).
    mDevice->PushTransform(move, false);
    mDevice->FillRect(0, 0, 2, 2);
    mDevice->PopTransform();
    mDevice->FillRect(0, 0, 1, 1);
    const std::vector<uint32_t> pixels = TargetPixels();
    EXPECT_EQ(Block(pixels, 16, 6, 3, 2, 2), std::vector<uint32_t>(4, kWhite));
    EXPECT_EQ(pixels[0], kWhite);
    EXPECT_EQ(pixels[1], kBlack);
}

TEST_F(DrawingTest, CelNumberFiveOfFourColumnsIsColumnOneOfRowOne)
{
    // Eight cels of 2 x 2, each one colour: cel n is 0xFF0000nn.
    std::vector<uint32_t> pixels(8 * 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            pixels[y * 8 + x] = 0xFF000000u | static_cast<uint32_t>((y / 2) * 4 + x / 2 + 1) * 0x20u;
    }
    Image* sheet = MakeImage(8, 4, pixels);
    // Two rows of four 2 x 2 cels.
    sheet->SetCelGrid(2, 4);
    MakeTarget(8, 8, kNothing);
    mDevice->DrawImageCelIndex(sheet, 3, 2, 5);
    mDevice->DrawImageCel(sheet, 0, 6, 4, 0);
    mDevice->DrawImageCelRect(sheet, Rect(0, 0, 2, 2), 0, 2);
    const std::vector<uint32_t> target = TargetPixels();
    EXPECT_EQ(Block(target, 8, 3, 2, 2, 2), std::vector<uint32_t>(4, 0xFF0000C0));
    EXPECT_EQ(target[2 * 8 + 2], kNothing);
    EXPECT_EQ(target[2 * 8 + 5], kNothing);
    EXPECT_EQ(Block(target, 8, 0, 6, 2, 2), std::vector<uint32_t>(4, kNothing)) << "column 4 is outside";
    EXPECT_EQ(Block(target, 8, 0, 0, 2, 2), std::vector<uint32_t>(4, kNothing)) << "row 2 is outside";
}

TEST_F(DrawingTest, NinePatchKeepsCornersUnscaledAndStretchesTheRest)
{
    // A 9 x 9 picture of nine 3 x 3 blocks, block b coloured 0xFF0000bb.
    std::vector<uint32_t> pixels(81);
    // Block b gets (b + 1) * 0x1B, so the nine blocks run from 0x1B to 0xF3, all different.
    const auto colour = [](int block) { return 0xFF000000u | static_cast<uint32_t>(block + 1) * 0x1Bu; };
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x)
            pixels[y * 9 + x] = colour((y / 3) * 3 + x / 3);
    }
    Image* box = MakeImage(9, 9, pixels);
    MakeTarget(30, 24, kNothing);
    // Destination 25 x 21 at (2, 1): the corners stay 3 x 3 at (2, 1), (24, 1), (2, 19) and (24,
    // 19), since 2 + 25 - 3 = 24 and 1 + 21 - 3 = 19. The edges and middle stretch 3 pixels to 19
    // wide and 15 high.
    mDevice->DrawImageBoxRect(Rect(2, 1, 25, 21), box);
    const std::vector<uint32_t> target = TargetPixels();
    // Corners: 3 x 3 each, unscaled.
    EXPECT_EQ(Block(target, 30, 2, 1, 3, 3), std::vector<uint32_t>(9, colour(0)));
    EXPECT_EQ(Block(target, 30, 24, 1, 3, 3), std::vector<uint32_t>(9, colour(2)));
    EXPECT_EQ(Block(target, 30, 2, 19, 3, 3), std::vector<uint32_t>(9, colour(6)));
    EXPECT_EQ(Block(target, 30, 24, 19, 3, 3), std::vector<uint32_t>(9, colour(8)));
    // The middle of each stretched part shows its block.
    EXPECT_EQ(target[2 * 30 + 14], colour(1));
    EXPECT_EQ(target[20 * 30 + 14], colour(7));
    EXPECT_EQ(target[11 * 30 + 3], colour(3));
    EXPECT_EQ(target[11 * 30 + 25], colour(5));
    EXPECT_EQ(target[11 * 30 + 14], colour(4));
    // Nothing outside the destination.
    EXPECT_EQ(target[0], kNothing);
    EXPECT_EQ(target[22 * 30 + 27], kNothing);
}

TEST_F(DrawingTest, OutlineLineAndTriangleDrawInTheColour)
{
    MakeTarget(16, 16);
    mDevice->SetColorARGB(kGreen);
    mDevice->DrawRect(2, 2, 6, 6);
    // Each check below is one pixel known to lie on or off a shape: an outline edge, the hollow
    // inside, the horizontal line and both sides of the triangle's diagonal.
    mDevice->DrawLine(0, 12, 15, 12);
    mDevice->FillTriangle(10, 0, 16, 0, 16, 6);
    const std::vector<uint32_t> pixels = TargetPixels();
    EXPECT_EQ(pixels[2 * 16 + 5], kGreen) << "top edge";
    EXPECT_EQ(pixels[5 * 16 + 2], kGreen) << "left edge";
    EXPECT_EQ(pixels[5 * 16 + 5], kBlack) << "inside the outline";
    EXPECT_EQ(pixels[12 * 16 + 7], kGreen) << "line";
    EXPECT_EQ(pixels[1 * 16 + 14], kGreen) << "inside the triangle";
    EXPECT_EQ(pixels[5 * 16 + 11], kBlack) << "outside the triangle";
}

TEST_F(DrawingTest, TrianglesTexturedFromTwoStagesUnchanged)
{
    MakeTarget(8, 8, kNothing);
    Image* image = MakeImage(4, 4, Checker());
    const uint32_t white = kWhite;
    // Two triangles covering (2, 2) to (6, 6) with corners on pixel edges.
    const Vertex quad[6] = { { 1.5f, 1.5f, 1, white, 0, 0, 0, 0 }, { 5.5f, 1.5f, 1, white, 1, 0, 0, 0 },
        { 5.5f, 5.5f, 1, white, 1, 1, 0, 0 }, { 5.5f, 5.5f, 1, white, 1, 1, 0, 0 },
        { 1.5f, 5.5f, 1, white, 0, 1, 0, 0 }, { 1.5f, 1.5f, 1, white, 0, 0, 0, 0 } };
    // DrawTrianglesTex passes positions through without the half-pixel shift that image draws add,
    // so the vertices carry it themselves. With u and v from 0 to 1, the 4 x 4 image must read
    // back unchanged.
    mDevice->DrawTrianglesTex(image, nullptr, quad, 2);
    EXPECT_EQ(Block(TargetPixels(), 8, 2, 2, 4, 4), Checker());
}

} // namespace
