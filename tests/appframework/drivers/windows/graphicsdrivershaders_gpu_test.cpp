/*
 * Runs the game's pixel shaders on a real OpenGL device and checks the pixels they produce. Each
 * test uses the OpenGlDeviceTest fixture: MakeImage uploads pixel data, MakeTarget makes a cleared
 * render target that later draws land in, and TargetPixels, Pixel and ColoursNear read and compare
 * the result. A shader is bound with SetPixelShader and fed through constant registers of four
 * floats each, so constant arrays come in groups of four. Besides shaders, the tests cover copies
 * into a half-size image, a strip drawn from a vertex buffer and a screenshot saved as PNG.
 */
#include "appframework/bitmap.h"
#include "appframework/drivers/windows/shaderfiles.h"
#include "appframework/igraphicspixelshader.h"
#include "appframework/igraphicsvertexbuffer.h"
#include "appframework/pngfile.h"
#include "support/opengl_device.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace TEST_FILE_SCOPE {

// Colours are 32-bit with alpha in the top byte, as Alpha() and the red 0xFFFF0000 show; kNothing
// is fully transparent, which a premultiplied picture shows as empty.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kNothing = 0x00000000;

// The twelve blur sample points of the game: a hexagon of radius 1 and one
// of radius 1.732 turned by 30 degrees, in pixels.
const float kBlurPoints[12][2] = { { 1.0f, 0.0f }, { 0.5f, 0.866f }, { -0.5f, 0.866f }, { -1.0f, 0.0f },
    { -0.5f, -0.866f }, { 0.5f, -0.866f }, { 1.5f, 0.866f }, { 0.0f, 1.732f }, { -1.5f, 0.866f },
    { -1.5f, -0.866f }, { 0.0f, -1.732f }, { 1.5f, -0.866f } };

// A picture of varied colours and alphas, premultiplied.
std::vector<uint32_t> Varied(int count)
{
    std::vector<uint32_t> pixels;
    for (int i = 0; i < count; ++i) {
        // Alpha steps by 13 from 40 and wraps at 256. Each channel is taken modulo alpha + 1, so
        // it never exceeds alpha, which keeps every pixel valid as premultiplied. For i = 1: alpha
        // 53, red 37, green 96 % 54 = 42, blue 64 % 54 = 10, giving 0x35252A0A.
        const uint32_t alpha = static_cast<uint32_t>(40 + i * 13) % 256;
        const auto channel = [alpha](int value) { return static_cast<uint32_t>(value) % (alpha + 1); };
        pixels.push_back(
            alpha << 24 | channel(i * 37) << 16 | channel(i * 91 + 5) << 8 | channel(i * 53 + 11));
    }
    return pixels;
}

using ShaderTest = OpenGlDeviceTest;

TEST_F(ShaderTest, EveryShaderOfTheGameCompiles)
{
    // Every shader name the game loads must be found as built-in code and link on this GPU; vs.o
    // has no pixel program and is checked only as a built-in vertex shader.
    for (const char* name :
        { "basic", "brighten", "saturate", "desaturate", "twotex", "mask", "distort", "distort_fullscreen",
            "sobel", "sobel2tex", "blur", "cloak", "grayscale", "hueshift", "invert" }) {
        const std::string path = std::string("shaders/") + name + ".o";
        std::string code;
        ASSERT_TRUE(ReadPixelShaderCode(path, code)) << path;
        std::string error;
        const Platform::Gpu::ProgramId program = mDevice->GetGpu()->CreatePixelProgram(code, error);
        // A program id of 0 means the compile failed, and error then holds the GPU's message.
        EXPECT_NE(program, 0u) << path << ": " << error;
        mDevice->GetGpu()->DestroyPixelProgram(program);
    }
    EXPECT_TRUE(IsBuiltinVertexShader("shaders/vs.o"));
}

TEST_F(ShaderTest, BasicShaderWithNeutralConstantsDrawsAsNoShader)
{
    Image* picture = MakeImage(8, 8, Varied(64));
    mDevice->SetColorRGBA(200, 150, 250, 180);
    MakeTarget(8, 8, 0xFF204060);
    mDevice->DrawImageAt(picture, 0, 0);
    // The plain draw, tinted by the current colour and blended onto the same background, is the
    // reference the shaded draw must match.
    const std::vector<uint32_t> plain = TargetPixels();

    std::unique_ptr<IGraphicsPixelShader> basic(mDevice->CreatePixelShader("shaders/basic.o"));
    mDevice->SetPixelShader(basic.get());
    // c0 = (1, 1, 1, 1) multiplies and c1 = (0, 0, 0, 0) adds, so the basic shader must leave the
    // plain result untouched, tint and blending included.
    const float neutral[8] = { 1, 1, 1, 1, 0, 0, 0, 0 };
    ASSERT_TRUE(mDevice->SetPixelShaderConstants(0, neutral, 8));
    MakeTarget(8, 8, 0xFF204060);
    mDevice->DrawImageAt(picture, 0, 0);
    EXPECT_EQ(TargetPixels(), plain);
}

TEST_F(ShaderTest, BasicShaderMultipliesByC0AndAddsC1)
{
    std::unique_ptr<IGraphicsPixelShader> basic(mDevice->CreatePixelShader("shaders/basic.o"));
    mDevice->SetPixelShader(basic.get());
    // Worked: source red 200, green 100, blue 50 with c0 = (0.5, 1, 0, 1) and c1 = (0, 0, 0.25, 0)
    // gives red 100, green 100, blue 0 + 0.25 × 255 ≈ 64 and alpha 255, so 0xFF646440 within 1.
    const float tint[8] = { 0.5f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.25f, 0.0f };
    ASSERT_TRUE(mDevice->SetPixelShaderConstants(0, tint, 8));
    MakeTarget(4, 4, kNothing);
    mDevice->DrawImageAt(MakeImage(1, 1, { 0xFFC86432 }), 0, 0);
    EXPECT_TRUE(ColoursNear(Pixel(0, 0), 0xFF646440, 1));
}

TEST_F(ShaderTest, ConstantsSurviveProgramSwitchesAndReadBackExactly)
{
    std::unique_ptr<IGraphicsPixelShader> basic(mDevice->CreatePixelShader("shaders/basic.o"));
    std::unique_ptr<IGraphicsPixelShader> blur(mDevice->CreatePixelShader("shaders/blur.o"));
    // memcmp compares bit patterns rather than values, so negative zero must come back as negative
    // zero and no value may be rounded on the way.
    const float values[8] = { 0.1f, 1e-7f, -3.5f, 12345.678f, 0.3333333f, 2.0f, -0.0f, 1.0f / 3.0f };
    mDevice->SetPixelShader(basic.get());
    ASSERT_TRUE(mDevice->SetPixelShaderConstants(0, values, 8));
    // Binding another program and then none between setting and reading must not lose the
    // constants.
    mDevice->SetPixelShader(blur.get());
    mDevice->SetPixelShader(nullptr);
    mDevice->SetPixelShader(basic.get());
    float back[8] = {};
    ASSERT_TRUE(mDevice->GetPixelShaderConstant(0, back, 8));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(std::memcmp(&back[i], &values[i], sizeof(float)), 0) << "float " << i;

    // And the program drawing after the switches sees them.
    const float half[8] = { 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0 };
    ASSERT_TRUE(mDevice->SetPixelShaderConstants(0, half, 8));
    // Switching away and back after setting c0 = 0.5 and c1 = 0 checks that the values reach the
    // rebound program: white times 0.5 is 127.5 in each channel, hence 0x80808080 within 1.
    mDevice->SetPixelShader(blur.get());
    mDevice->SetPixelShader(basic.get());
    MakeTarget(2, 2, kNothing);
    mDevice->DrawImageAt(MakeImage(1, 1, { kWhite }), 0, 0);
    EXPECT_TRUE(ColoursNear(Pixel(0, 0), 0x80808080, 1));
}

TEST_F(ShaderTest, BlurSpreadsOneWhitePixelToItsNeighbours)
{
    constexpr int kSize = 16;
    std::vector<uint32_t> pixels(kSize * kSize, kNothing);
    pixels[8 * kSize + 8] = kWhite;
    Image* dot = MakeImage(kSize, kSize, pixels);
    std::unique_ptr<IGraphicsPixelShader> blur(mDevice->CreatePixelShader("shaders/blur.o"));
    mDevice->SetPixelShader(blur.get());
    // Each of the 12 registers takes one sample offset in x and y, with z and w left 0. Dividing
    // by kSize turns pixels into texture coordinates, so (1, 0) becomes 1/16.
    float offsets[48] = {};
    for (int i = 0; i < 12; ++i) {
        offsets[i * 4] = kBlurPoints[i][0] / kSize;
        offsets[i * 4 + 1] = kBlurPoints[i][1] / kSize;
    }
    ASSERT_TRUE(mDevice->SetPixelShaderConstants(0, offsets, 48));
    MakeTarget(kSize, kSize, kNothing);
    mDevice->DrawImageAt(dot, 0, 0);

    const std::vector<uint32_t> blurred = TargetPixels();
    // Spread over the samples, the dot keeps only part of its alpha at the centre, so the centre
    // lies strictly between 0 and 255, and the four direct neighbours, one pixel away, pick some
    // of it up.
    const int centre = Alpha(blurred[8 * kSize + 8]);
    EXPECT_GT(centre, 0);
    EXPECT_LT(centre, 255);
    const int neighbours[4][2] = { { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } };
    for (const auto& [dx, dy] : neighbours)
        EXPECT_GT(Alpha(blurred[(8 + dy) * kSize + 8 + dx]), 0) << dx << ", " << dy;
    // Pixel (3, 3) is five pixels from the dot on each axis, farther than the largest sample
    // radius of 1.732, so it stays untouched.
    EXPECT_EQ(blurred[3 * kSize + 3], kNothing) << "far from the dot";
}

TEST_F(ShaderTest, DesaturateKeepsTheAmountOfColourInC2)
{
    Image* colours = MakeImage(3, 1, { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF });
    std::unique_ptr<IGraphicsPixelShader> desaturate(mDevice->CreatePixelShader("shaders/desaturate.o"));
    mDevice->SetPixelShader(desaturate.get());

    // With register 2 at 0 each colour must become grey: equal channels whose level depends on the
    // source hue, each within 1 of the listed value.
    ASSERT_TRUE(mDevice->SetPixelShaderConstant(2, 0.0f));
    MakeTarget(3, 1);
    mDevice->DrawImageAt(colours, 0, 0);
    const std::vector<uint32_t> grey = TargetPixels();
    const int expected[3] = { 76, 150, 29 };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Red(grey[i]), Green(grey[i])) << i;
        EXPECT_EQ(Green(grey[i]), Blue(grey[i])) << i;
        EXPECT_NEAR(Red(grey[i]), expected[i], 1) << i;
    }

    // With register 2 at 1 the colours must come through exactly unchanged.
    ASSERT_TRUE(mDevice->SetPixelShaderConstant(2, 1.0f));
    MakeTarget(3, 1);
    mDevice->DrawImageAt(colours, 0, 0);
    EXPECT_EQ(TargetPixels(), (std::vector<uint32_t> { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF }));
}

TEST_F(ShaderTest, SobelOutlinesASilhouette)
{
    constexpr int kSize = 12;
    std::vector<uint32_t> pixels(kSize * kSize, kNothing);
    // The white square covers rows and columns 3 to 8.
    for (int y = 3; y < 9; ++y) {
        for (int x = 3; x < 9; ++x)
            pixels[y * kSize + x] = kWhite;
    }
    Image* square = MakeImage(kSize, kSize, pixels);
    std::unique_ptr<IGraphicsPixelShader> sobel(mDevice->CreatePixelShader("shaders/sobel.o"));
    mDevice->SetPixelShader(sobel.get());
    // Register 2 receives the texture size in pixels. (6, 3) lies on the square's top edge, (6, 6)
    // in its middle and (0, 0) outside, where no neighbour differs.
    const float size[4] = { kSize, kSize, 0, 0 };
    ASSERT_TRUE(mDevice->SetPixelShaderConstants(2, size, 4));
    MakeTarget(kSize, kSize, kNothing);
    mDevice->DrawImageAt(square, 0, 0);
    const std::vector<uint32_t> edges = TargetPixels();
    EXPECT_EQ(edges[3 * kSize + 6], kWhite) << "edge";
    EXPECT_EQ(edges[6 * kSize + 6], kNothing) << "inside";
    EXPECT_EQ(edges[0], kNothing) << "outside";
}

TEST_F(ShaderTest, DistortionOffsetsTheLookUpByTheNormalMap)
{
    std::vector<uint32_t> ramp;
    for (uint32_t x = 0; x < 8; ++x)
        ramp.push_back(0xFF000000 | (x * 32) << 16);
    Image* picture = MakeImage(8, 1, ramp);
    // Red 255 in the normal map: the look-up moves right by the strength.
    Image* normals = MakeImage(1, 1, { 0xFFFF8080 });
    std::unique_ptr<IGraphicsPixelShader> distort(mDevice->CreatePixelShader("shaders/distort_fullscreen.o"));
    mDevice->SetPixelShader(distort.get());
    // Register 4 holds the strength in texture coordinates: 2/8 of an 8-pixel width is 2 pixels,
    // so pixel 3 should show ramp[5], red 160, within 2.
    ASSERT_TRUE(mDevice->SetPixelShaderConstant(4, 2.0f / 8.0f));
    MakeTarget(8, 1);
    mDevice->DrawImageDual(picture, normals, Rect(0, 0, 8, 1), Rect(0, 0, 8, 1), Rect(0, 0, 1, 1));
    EXPECT_TRUE(ColoursNear(Pixel(3, 0), ramp[5], 2));
}

TEST_F(ShaderTest, CopyToAHalfSizeTargetAverages)
{
    // Columns alternately black and white.
    Image* source = MakeTarget(8, 4);
    // FillRect paints the odd columns, and the even ones keep the clear colour.
    for (int x = 1; x < 8; x += 2)
        mDevice->FillRect(x, 0, 1, 4);
    std::unique_ptr<Image> half = std::make_unique<Image>(mDevice.get());
    // Copying the 8 × 4 target into a 4 × 2 image merges each black and white pair of columns, so
    // each of the 8 pixels must be mid grey 0x80 within 1.
    half->InitRenderTarget(4, 2, false);
    ASSERT_TRUE(mDevice->CopyRenderTargetToImage(half.get()));
    // The copy must leave the device's render target as it was.
    EXPECT_EQ(mDevice->GetRenderTarget(), source);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(mDevice->ReadRenderTargetBits(half.get(), pixels));
    ASSERT_EQ(pixels.size(), 8u);
    for (uint32_t pixel : pixels)
        EXPECT_TRUE(ColoursNear(pixel, 0xFF808080, 1));
}

TEST_F(ShaderTest, CopyGivesAnImageWithoutTextureATarget)
{
    MakeTarget(4, 4, 0xFF336699);
    Image copy(mDevice.get());
    const std::vector<uint32_t> pixels(16, 0);
    copy.SetBits(pixels.data(), 4, 4, false);
    // With its texture released the image has nothing to receive pixels, yet the copy must still
    // succeed and hold the clear colour in all 16 pixels.
    copy.ReleaseTexture();
    ASSERT_TRUE(mDevice->CopyRenderTargetToImage(&copy));
    std::vector<uint32_t> back;
    ASSERT_TRUE(mDevice->ReadRenderTargetBits(&copy, back));
    EXPECT_EQ(back, std::vector<uint32_t>(16, 0xFF336699));
}

TEST_F(ShaderTest, StripFromAVertexBuffer)
{
    const uint32_t red = 0xFFFF0000;
    // Pixels 2 to 5 of rows 1 and 2, as a strip of two triangles, after
    // two vertices that the draw skips.
    const Vertex vertices[6] = { { 0, 0, 1, red, 0, 0, 0, 0 }, { 9, 9, 1, red, 0, 0, 0, 0 },
        { 2, 1, 1, red, 0.5f, 0.5f, 0, 0 }, { 6, 1, 1, red, 0.5f, 0.5f, 0, 0 },
        { 2, 3, 1, red, 0.5f, 0.5f, 0, 0 }, { 6, 3, 1, red, 0.5f, 0.5f, 0, 0 } };
    std::unique_ptr<IGraphicsVertexBuffer> buffer(mDevice->CreateVertexBuffer());
    ASSERT_TRUE(buffer->SetData(6, vertices));
    MakeTarget(8, 4);
    ASSERT_TRUE(mDevice->SetTextureImage(0, MakeImage(1, 1, { kWhite })));
    ASSERT_TRUE(mDevice->SetStreamSource(0, buffer.get()));
    // The arguments are primitive type, primitive count and first vertex. Two strip triangles from
    // vertex 2 use vertices 2 to 5 and cover x 2 to 5 and y 1 to 2; every other pixel keeps the
    // black clear colour.
    ASSERT_TRUE(mDevice->DrawPrimitiveRange(1, 2, 2));
    const std::vector<uint32_t> pixels = TargetPixels();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 3;
            EXPECT_EQ(pixels[y * 8 + x], inside ? red : kBlack) << x << ", " << y;
        }
    }
}

TEST_F(ShaderTest, ScreenshotIsAPngOfTheFrame)
{
    // Draws an opaque rectangle, then a translucent one with premultiplied alpha switched off,
    // then the varied picture, so the reference frame mixes both blending modes.
    Image* screen = mDevice->GetScreenImage();
    ASSERT_TRUE(mDevice->SetRenderTarget(screen));
    mDevice->SetColorRGBA(200, 40, 90, 255);
    mDevice->FillRect(3, 4, 20, 10);
    mDevice->SetPremultipliedAlpha(false, false);
    mDevice->SetColorRGBA(10, 240, 30, 100);
    mDevice->FillRect(13, 9, 30, 30);
    mDevice->DrawImageAt(MakeImage(8, 8, Varied(64)), 40, 2);
    std::vector<uint32_t> frame;
    ASSERT_TRUE(mDevice->ReadRenderTargetBits(screen, frame));

    TempDir dir;
    const std::string path = dir.File("image1.png");
    // The saved PNG must match the read-back frame pixel for pixel, at the full screen size.
    ASSERT_TRUE(mDevice->SaveScreenshot(path));
    const std::unique_ptr<ImageLib::Bitmap> shot = ImageLib::LoadPNG(path);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->mWidth, kWidth);
    ASSERT_EQ(shot->mHeight, kHeight);
    EXPECT_EQ(std::vector<uint32_t>(shot->GetBits(), shot->GetBits() + kWidth * kHeight), frame);

    // The target path runs through a regular file, so the folder cannot exist and saving must
    // fail.
    EXPECT_FALSE(mDevice->SaveScreenshot(dir.Write("plain", "x") + "/image2.png"));
}

} // namespace
