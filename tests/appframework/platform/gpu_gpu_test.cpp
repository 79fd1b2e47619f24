/*
 * Checks the platform GPU layer end to end by drawing into render targets of the window's device
 * and reading the pixels back. The areas covered are texture transfer, rasterisation and sampling
 * rules, scissor and viewport, copies, blending, sampler addressing, shader constants, custom
 * pixel programs, vertex buffers and the back buffer. GpuTest adds a quad helper to the fixture's
 * MakeTexture, MakeTarget and Pixels. Most tests rely on MakeTarget leaving the new target
 * current, so the Clear, SetScissor and draw calls that follow it go into that target.
 */
#include "support/gpu_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace TEST_FILE_SCOPE {

using Platform::BlendFactor;
using Platform::Gpu;
using Platform::Primitive;
using Platform::ShaderStage;
using Platform::Vertex;

// Colours are packed with alpha in the top byte, followed by red, green and blue; the blend cases
// below depend on this layout.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
// Fully transparent zero is the starting colour that marks pixels no draw or clear has touched.
constexpr uint32_t kNothing = 0x00000000;

// Every test draws into render targets of the window's GPU and reads the
// pixels back.
class GpuTest : public GpuFixture {
protected:
    // Two triangles covering (left, top) to (right, bottom) with texture
    // coordinates (u0, v0) to (u1, v1) on both stages.
    void DrawQuad(float left, float top, float right, float bottom, uint32_t color, float u0 = 0,
        float v0 = 0, float u1 = 1, float v1 = 1)
    {
        // Each vertex holds its position, a depth of 1 and the colour, then the same texture
        // coordinates for stage 0 and stage 1.
        const Vertex topLeft { left, top, 1, color, u0, v0, u0, v0 };
        const Vertex topRight { right, top, 1, color, u1, v0, u1, v0 };
        const Vertex bottomRight { right, bottom, 1, color, u1, v1, u1, v1 };
        const Vertex bottomLeft { left, bottom, 1, color, u0, v1, u0, v1 };
        // The two triangles share the top-left to bottom-right diagonal, so under a triangle list
        // each covered pixel is drawn once.
        const Vertex quad[6] = { topLeft, topRight, bottomRight, bottomRight, bottomLeft, topLeft };
        // ASSERT_TRUE in a helper returns only from the helper on failure; the test body carries
        // on, and its later checks will fail as well.
        ASSERT_TRUE(mGpu->Draw(Primitive::TriangleList, quad, 6));
    }

};

// Channels of two colours differ by at most one step each.
::testing::AssertionResult CloseColor(uint32_t expected, uint32_t actual)
{
    // Walks the four bytes from blue up to alpha. A difference of more than one in any byte fails,
    // so rounding in the blender is tolerated but a wrong factor is not.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((expected >> shift) & 0xFF);
        const int b = static_cast<int>((actual >> shift) & 0xFF);
        if (std::abs(a - b) > 1)
            return ::testing::AssertionFailure()
                << std::hex << "expected 0x" << expected << ", got 0x" << actual;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(GpuTest, TexturePixelsRoundTripBitForBit)
{
    const int width = 30;
    const int height = 17;
    std::vector<uint32_t> pixels(width * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint32_t>(i * 2654435761u) ^ (static_cast<uint32_t>(i) << 24);
    const Gpu::TextureId texture = MakeTexture(width, height, pixels);

    std::vector<uint32_t> back;
    // ReadTexture fills the vector with width times height texels in row order, and the vector is
    // compared element by element with the upload.
    ASSERT_TRUE(mGpu->ReadTexture(texture, back));
    EXPECT_EQ(back, pixels);
}

TEST_F(GpuTest, BlockWritesGoToTheTopLeftWithTheSourceStride)
{
    const Gpu::TextureId texture = MakeTexture(4, 3, std::vector<uint32_t>(12, kBlack));
    // A 6-wide source of which a 2 x 2 block is written.
    const std::vector<uint32_t> source = { 1, 2, 0, 0, 0, 0, 3, 4, 0, 0, 0, 0 };
    // With a source stride of 6 and a 2 by 2 block, source rows start at elements 0 and 6. Texture
    // rows 0 and 1 therefore get {1, 2} and {3, 4} at column 0, and every other texel keeps its
    // black.
    ASSERT_TRUE(mGpu->WriteTexture(texture, source.data(), 6, 2, 2));
    std::vector<uint32_t> back;
    ASSERT_TRUE(mGpu->ReadTexture(texture, back));
    const std::vector<uint32_t> expected
        = { 1, 2, kBlack, kBlack, 3, 4, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack };
    EXPECT_EQ(back, expected);
    // A 5-wide block cannot fit the 4-wide texture, so the whole write is refused.
    EXPECT_FALSE(mGpu->WriteTexture(texture, source.data(), 6, 5, 1)) << "wider than the texture";
}

TEST_F(GpuTest, TexturesBeyondTheLimitAreRefused)
{
    // The limit is at least 2048. A width one past it and a zero width both return texture id 0,
    // which marks failure.
    EXPECT_GE(mGpu->GetMaxTextureSize(), 2048);
    EXPECT_EQ(mGpu->CreateTexture(mGpu->GetMaxTextureSize() + 1, 4, false), 0u);
    EXPECT_EQ(mGpu->CreateTexture(0, 4, false), 0u);
}

TEST_F(GpuTest, IntegerRectangleCoversExactlyItsPixels)
{
    const Gpu::TextureId target = MakeTarget(32, 32, kNothing);
    mGpu->BindTexture(0, mWhite);
    // With edges on whole numbers, the quad from 10 to 15 covers pixels 10 to 14 on each axis: the
    // left and top edges are in, the right and bottom edges out.
    DrawQuad(10, 10, 15, 15, kRed);

    const std::vector<uint32_t> pixels = Pixels(target);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool inside = x >= 10 && x < 15 && y >= 10 && y < 15;
            ASSERT_EQ(pixels[y * 32 + x], inside ? kRed : kNothing) << "pixel " << x << ", " << y;
        }
    }
}

TEST_F(GpuTest, ImageDrawnHalfAPixelUpLeftCopiesTexelsExactly)
{
    std::vector<uint32_t> texels(16);
    for (uint32_t i = 0; i < 16; ++i)
        texels[i] = 0xFF000000 | (i * 0x0F0000) | ((15 - i) * 0x000F00) | (i * 7);
    mGpu->BindTexture(0, MakeTexture(4, 4, texels));
    const Gpu::TextureId target = MakeTarget(16, 16, kNothing);
    // The half-pixel shift places the 4-pixel quad at 5.5 to 9.5. Pixel 6 then samples u = (6 -
    // 5.5) / 4 = 0.125, the centre of texel 0, and pixel 9 the centre of texel 3, so filtering
    // never mixes neighbours.
    DrawQuad(6 - 0.5f, 3 - 0.5f, 10 - 0.5f, 7 - 0.5f, kWhite);

    const std::vector<uint32_t> pixels = Pixels(target);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixels[(y + 3) * 16 + x + 6], texels[y * 4 + x]) << "texel " << x << ", " << y;
    }
    // The pixels just left of, above and below the copied block stay untouched.
    EXPECT_EQ(pixels[3 * 16 + 5], kNothing);
    EXPECT_EQ(pixels[2 * 16 + 6], kNothing);
    EXPECT_EQ(pixels[7 * 16 + 6], kNothing);
}

TEST_F(GpuTest, SettingATargetResetsTheScissorAndClearStaysInsideIt)
{
    const Gpu::TextureId first = MakeTarget(16, 16, kNothing);
    // The scissor is x, y, width, height: 2, 3, 4, 5 admits columns 2 to 5 and rows 3 to 7.
    mGpu->SetScissor(2, 3, 4, 5);
    mGpu->Clear(kRed);
    std::vector<uint32_t> pixels = Pixels(first);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
            ASSERT_EQ(pixels[y * 16 + x], inside ? kRed : kNothing) << "pixel " << x << ", " << y;
        }
    }

    // Making a second target and then setting a 1 by 1 scissor leaves state that switching back to
    // the first target must discard.
    const Gpu::TextureId second = MakeTarget(8, 8, kNothing);
    mGpu->SetScissor(0, 0, 1, 1);
    // SetRenderTarget resets the scissor to the whole target, so the clear reaches all 256 pixels
    // despite the 1 by 1 scissor.
    ASSERT_TRUE(mGpu->SetRenderTarget(first));
    mGpu->Clear(kBlue);
    pixels = Pixels(first);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kBlue), 16 * 16);

    ASSERT_TRUE(mGpu->SetRenderTarget(second));
    // A zero-sized scissor set after the switch blocks the clear entirely.
    mGpu->SetScissor(0, 0, 0, 0);
    mGpu->Clear(kGreen);
    pixels = Pixels(second);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kNothing), 8 * 8)
        << "an empty scissor lets nothing in";
}

TEST_F(GpuTest, ViewportFollowsTheTargetSize)
{
    const Gpu::TextureId big = MakeTarget(32, 32, kNothing);
    // The small target is made last. Switching back to the big one must restore a 32 by 32
    // viewport, otherwise the full-size quad would fill only part of the target.
    const Gpu::TextureId small = MakeTarget(8, 8, kNothing);
    ASSERT_TRUE(mGpu->SetRenderTarget(big));
    SetProjection(32, 32);
    mGpu->BindTexture(0, mWhite);
    DrawQuad(0, 0, 32, 32, kGreen);
    std::vector<uint32_t> pixels = Pixels(big);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kGreen), 32 * 32);
    // Nothing drawn after the switch may land in the small target.
    pixels = Pixels(small);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kNothing), 8 * 8);
}

TEST_F(GpuTest, StretchCopyScalesLinearlyAndSelfCopyChangesNothing)
{
    // A 4 x 4 picture of four uniform 2 x 2 blocks.
    const Gpu::TextureId source = MakeTarget(4, 4, kNothing);
    const uint32_t blocks[4] = { kRed, kGreen, kBlue, kWhite };
    for (int block = 0; block < 4; ++block) {
        // Blocks 0 to 3 go to (0,0), (2,0), (0,2) and (2,2), with the column from block % 2 and
        // the row from block / 2. The picture reads red, green over blue, white.
        mGpu->SetScissor((block % 2) * 2, (block / 2) * 2, 2, 2);
        mGpu->Clear(blocks[block]);
    }
    const Gpu::TextureId half = MakeTarget(2, 2, kNothing);
    const Gpu::TextureId twice = MakeTarget(8, 8, kNothing);
    mGpu->SetScissor(0, 0, 1, 1); // copies ignore the scissor

    // When halving, each destination pixel maps to the middle of a uniform 2 by 2 block, so even
    // linear filtering gives the block colour exactly. The 2 by 2 result then matches the block
    // list in row-major order.
    ASSERT_TRUE(mGpu->StretchCopy(source, half));
    EXPECT_EQ(Pixels(half), std::vector<uint32_t>(blocks, blocks + 4));

    ASSERT_TRUE(mGpu->StretchCopy(source, twice));
    const std::vector<uint32_t> big = Pixels(twice);
    // Doubling only blends near block boundaries. The corners at indices 0, 7, 56 and 63 each lie
    // deep inside one block and keep its colour.
    EXPECT_EQ(big[0], kRed);
    EXPECT_EQ(big[7], kGreen);
    EXPECT_EQ(big[7 * 8], kBlue);
    EXPECT_EQ(big[63], kWhite);

    const std::vector<uint32_t> before = Pixels(source);
    // Copying a target onto itself reports success and leaves every pixel as it was.
    EXPECT_TRUE(mGpu->StretchCopy(source, source));
    EXPECT_EQ(Pixels(source), before);
}

struct BlendCase {
    const char* name;
    BlendFactor source;
    BlendFactor destination;
    uint32_t background;
    uint32_t color;
    uint32_t expected;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const BlendCase& blend, std::ostream* out)
{
    *out << blend.name;
}

class GpuBlendTest : public GpuTest, public ::testing::WithParamInterface<BlendCase> { };

TEST_P(GpuBlendTest, BlendsColourAndAlphaWithTheSameFactors)
{
    const BlendCase& blend = GetParam();
    const Gpu::TextureId target = MakeTarget(4, 4, blend.background);
    mGpu->SetBlend(blend.source, blend.destination);
    mGpu->BindTexture(0, mWhite);
    DrawQuad(0, 0, 4, 4, blend.color);
    // Index 5 is pixel (1, 1), inside the quad and away from its edges; CloseColor allows one step
    // per channel.
    EXPECT_TRUE(CloseColor(blend.expected, Pixels(target)[5]));
}

// Premultiplied over blue: red is 0x80 + 0 = 0x80, blue is 0 + 255 × 127/255 = 0x7F, and alpha is
// 0x80 + 0x7F = 0xFF. The straight case scales the source by its alpha first: red becomes 255 ×
// 128/255 = 0x80, and alpha becomes 128 × 128/255 ≈ 64 plus 127, giving 0xBF. The additive case
// sums each channel. Over zero, the premultiplied source comes through unchanged.
INSTANTIATE_TEST_SUITE_P(Modes, GpuBlendTest,
    ::testing::Values(BlendCase { "premultiplied", BlendFactor::One, BlendFactor::InverseSourceAlpha, kBlue,
                          0x80800000, 0xFF80007F },
        BlendCase { "straight", BlendFactor::SourceAlpha, BlendFactor::InverseSourceAlpha, kBlue, 0x80FF0000,
            0xBF80007F },
        BlendCase { "additive", BlendFactor::One, BlendFactor::One, 0xFF102030, 0x00400000, 0xFF502030 },
        BlendCase { "premultiplied over nothing", BlendFactor::One, BlendFactor::InverseSourceAlpha, kNothing,
            0x80400000, 0x80400000 }),
    [](const ::testing::TestParamInfo<BlendCase>& param) {
        // Test names may hold only letters, digits and underscores, so the spaces in case names
        // become underscores.
        std::string name = param.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(GpuTest, StagesClampOrWrapEachAxisOnTheirOwn)
{
    // Eight texels in a row, four red then four green, drawn at one texel a
    // pixel with u running to 2: the second half shows the edge texel when
    // clamped and the texture again when wrapped.
    std::vector<uint32_t> texels = { kRed, kRed, kRed, kRed, kGreen, kGreen, kGreen, kGreen };
    const Gpu::TextureId strip = MakeTexture(8, 1, texels);
    std::string error;
    // This pixel program samples stage 1 with the second coordinate pair, so stage 1's addressing
    // is tested on its own.
    const Gpu::ProgramId secondStage = mGpu->CreatePixelProgram("o = texture(s1, v_uv1) * v_col;", error);
    ASSERT_NE(secondStage, 0u) << error;

    struct Case {
        int stage;
        bool wrapU;
        uint32_t expectedAt9;
    };
    // With u running from 0 to 2 across 16 pixels, pixel x samples texel x. Pixel 9 reads texel 9,
    // past the end: clamping gives texel 7 (green) and wrapping gives texel 1 (red). Pixels 2 and
    // 13 read red and green either way, since 13 wraps to texel 5.
    for (const Case& test : { Case { 0, false, kGreen }, Case { 0, true, kRed }, Case { 1, false, kGreen },
             Case { 1, true, kRed } }) {
        mGpu->SetSamplerWrap(test.stage, test.wrapU, false);
        mGpu->SetSamplerWrap(1 - test.stage, !test.wrapU, false); // the other stage must not matter
        mGpu->BindTexture(0, strip);
        mGpu->BindTexture(1, strip);
        // Program 0 selects the built-in program, which samples stage 0; the custom program
        // samples stage 1.
        mGpu->BindPixelProgram(test.stage == 0 ? 0 : secondStage);
        // A fresh target on each pass, so no pixels from an earlier case remain.
        const Gpu::TextureId target = MakeTarget(16, 1, kNothing);
        DrawQuad(-0.5f, -0.5f, 15.5f, 0.5f, kWhite, 0, 0, 2, 1);
        const std::vector<uint32_t> pixels = Pixels(target);
        EXPECT_EQ(pixels[2], kRed) << "stage " << test.stage;
        EXPECT_EQ(pixels[9], test.expectedAt9) << "stage " << test.stage << " wrap " << test.wrapU;
        EXPECT_EQ(pixels[13], kGreen) << "stage " << test.stage;
    }

    // The v axis follows its own setting.
    const Gpu::TextureId column = MakeTexture(1, 8, texels);
    mGpu->BindPixelProgram(0);
    mGpu->BindTexture(0, column);
    // Here u clamps and v wraps. With v running from 0 to 2 over 16 rows, row 9 reads texel 9
    // wrapped to texel 1, which is red; clamping would give green.
    mGpu->SetSamplerWrap(0, false, true);
    const Gpu::TextureId target = MakeTarget(1, 16, kNothing);
    DrawQuad(-0.5f, -0.5f, 0.5f, 15.5f, kWhite, 0, 0, 1, 2);
    EXPECT_EQ(Pixels(target)[9], kRed);
}

TEST_F(GpuTest, ShaderConstantsPersistAcrossProgramSwitches)
{
    std::string error;
    const Gpu::ProgramId first = mGpu->CreatePixelProgram("o = c[0];", error);
    ASSERT_NE(first, 0u) << error;
    const Gpu::ProgramId second = mGpu->CreatePixelProgram("o = c[1];", error);
    ASSERT_NE(second, 0u) << error;

    const float redThenGreen[8] = { 1, 0, 0, 1, 0, 1, 0, 1 };
    // Eight floats fill two four-float registers: red in c[0] and green in c[1].
    ASSERT_TRUE(mGpu->SetConstants(ShaderStage::Pixel, 0, redThenGreen, 8));
    const Gpu::TextureId target = MakeTarget(4, 1, kNothing);
    const Gpu::ProgramId order[3] = { first, second, first };
    for (int i = 0; i < 3; ++i) {
        mGpu->BindPixelProgram(order[i]);
        // Quad i covers pixel i of the 4 by 1 target, so the row records which program drew each
        // pixel.
        DrawQuad(static_cast<float>(i), 0, static_cast<float>(i + 1), 1, kWhite);
    }
    // A change made while the other program is bound reaches the first one.
    const float blue[4] = { 0, 0, 1, 1 };
    // Constants belong to the stage, not to the program. The next draw with the first program sees
    // the new c[0] and gives blue at pixel 3, while pixels 0 and 2 keep the red drawn earlier.
    ASSERT_TRUE(mGpu->SetConstants(ShaderStage::Pixel, 0, blue, 4));
    mGpu->BindPixelProgram(first);
    DrawQuad(3, 0, 4, 1, kWhite);

    const std::vector<uint32_t> expected = { kRed, kGreen, kRed, kBlue };
    EXPECT_EQ(Pixels(target), expected);
}

TEST_F(GpuTest, ShaderConstantsReadBackExactlyTheFloatsWritten)
{
    const float full[4] = { 0.1f, -2.5f, 3e7f, 1.0f / 3.0f };
    // Writes and reads count single floats starting at a register, so four floats fill register 7.
    ASSERT_TRUE(mGpu->SetConstants(ShaderStage::Pixel, 7, full, 4));
    const float partial[2] = { 9.0f, 8.0f };
    // Two floats overwrite only the first two components of register 7; the other two keep 3e7 and
    // one third.
    ASSERT_TRUE(mGpu->SetConstants(ShaderStage::Pixel, 7, partial, 2));

    float back[6] = { -1, -1, -1, -1, -1, -1 };
    // Five floats run from register 7 into the first component of register 8.
    ASSERT_TRUE(mGpu->GetConstants(ShaderStage::Pixel, 7, back, 5));
    EXPECT_EQ(back[0], 9.0f);
    EXPECT_EQ(back[1], 8.0f);
    EXPECT_EQ(back[2], 3e7f);
    EXPECT_EQ(back[3], 1.0f / 3.0f);
    EXPECT_EQ(back[4], 0.0f) << "register 8 was never written";
    EXPECT_EQ(back[5], -1.0f) << "only the floats asked for are written";

    float vertex[4] = {};
    // The vertex and pixel stages hold separate register files, so the pixel-stage writes do not
    // appear here.
    ASSERT_TRUE(mGpu->GetConstants(ShaderStage::Vertex, 7, vertex, 4));
    EXPECT_EQ(vertex[0], 0.0f) << "the two files are separate";

    // Five floats starting at the last register would run past the end, so the whole call fails. A
    // negative start, and a read starting at the register count, fail as well.
    EXPECT_FALSE(mGpu->SetConstants(ShaderStage::Pixel, Gpu::kConstantRegisters - 1, full, 5));
    EXPECT_FALSE(mGpu->SetConstants(ShaderStage::Pixel, -1, full, 4));
    EXPECT_FALSE(mGpu->GetConstants(ShaderStage::Vertex, Gpu::kConstantRegisters, back, 1));
}

// The program below draws c0 rather than what the built-in one draws, so
// that each pixel tells which of the two ran.
TEST_F(GpuTest, ProgramRunsAsTheBuiltInOneExactlyWhileItsPlainRegistersHold)
{
    std::string error;
    const Gpu::ProgramId program = mGpu->CreatePixelProgram("o = c[0];", error);
    ASSERT_NE(program, 0u) << error;
    const float plain[8] = { 1, 1, 1, 1, 0, 0, 0, 0 };
    // While registers 0 and 1 hold these values, the program counts as being in its plain form,
    // and what the built-in program draws is produced instead.
    mGpu->SetPlainForm(program, plain, 8);
    const Gpu::TextureId white = MakeTexture(1, 1, { kWhite });
    const Gpu::TextureId target = MakeTarget(4, 1, kNothing);
    mGpu->BindTexture(0, white);
    mGpu->BindPixelProgram(program);

    // Held: the built-in program multiplies the texture by the vertex
    // colour. Then c1 differs (another draw in the same batch would share
    // its state), then c0, then both hold again.
    const float green[8] = { 0, 1, 0, 1, 0, 0, 0, 0 };
    // flash keeps c0 at plain white but changes the first float of c1, so only c1 tells it apart
    // from plain.
    const float flash[8] = { 1, 1, 1, 1, 0.5f, 0, 0, 0 };
    const float* registers[4] = { plain, flash, green, plain };
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(mGpu->SetConstants(ShaderStage::Pixel, 0, registers[i], 8));
        DrawQuad(static_cast<float>(i), 0, static_cast<float>(i + 1), 1, kBlue);
    }

    // Pixels 0 and 3 come from the built-in result, a white texture times the blue vertex colour.
    // Pixel 1 runs the program and shows c0 as white, and pixel 2 shows c0 as green.
    const std::vector<uint32_t> expected = { kBlue, kWhite, kGreen, kBlue };
    EXPECT_EQ(Pixels(target), expected);
}

TEST_F(GpuTest, BadProgramReportsTheCompilerMessage)
{
    std::string error;
    EXPECT_EQ(mGpu->CreatePixelProgram("o = undefined_thing;", error), 0u);
    // The compiler's message must name the unknown identifier.
    EXPECT_NE(error.find("undefined_thing"), std::string::npos) << error;
}

TEST_F(GpuTest, VertexBufferDrawsFromTheGivenVertex)
{
    const Gpu::TextureId target = MakeTarget(4, 2, kNothing);
    mGpu->BindTexture(0, mWhite);
    // Two triangles: the first covers the left half, the second the right.
    const Vertex vertices[6] = { { 0, 0, 1, kRed }, { 2, 0, 1, kRed }, { 0, 2, 1, kRed }, { 2, 0, 1, kGreen },
        { 4, 0, 1, kGreen }, { 4, 2, 1, kGreen } };
    const Gpu::BufferId buffer = mGpu->CreateVertexBuffer();
    ASSERT_TRUE(mGpu->SetVertexBufferData(buffer, vertices, 6));
    mGpu->BindVertexStream(buffer);
    // DrawStream takes a first vertex and a count. Starting at 3 with a count of 3 draws only the
    // green triangle, so pixel 0 stays untouched and pixel 3 turns green.
    ASSERT_TRUE(mGpu->DrawStream(Primitive::TriangleList, 3, 3));
    // Vertex 4 plus three vertices runs to index 6, one past the six stored, so the draw is
    // refused.
    EXPECT_FALSE(mGpu->DrawStream(Primitive::TriangleList, 4, 3)) << "past the end of the buffer";

    const std::vector<uint32_t> pixels = Pixels(target);
    EXPECT_EQ(pixels[0], kNothing);
    EXPECT_EQ(pixels[3], kGreen);
    mGpu->DestroyVertexBuffer(buffer);
    // Once the buffer is destroyed, drawing from the stream fails.
    EXPECT_FALSE(mGpu->DrawStream(Primitive::TriangleList, 0, 3));
}

TEST_F(GpuTest, DrawingATargetIntoItselfReadsItsFormerPixels)
{
    // Left half red, right half blue; then the left half is drawn over the
    // right half, sampling the target that is being drawn into.
    const Gpu::TextureId target = MakeTarget(4, 1, kBlue);
    // Pixels 0 and 1 become red; pixels 2 and 3 stay blue.
    mGpu->SetScissor(0, 0, 2, 1);
    mGpu->Clear(kRed);
    mGpu->SetScissor(0, 0, 4, 1);
    mGpu->BindTexture(0, target);
    // The quad spans 1.5 to 3.5 with u from 0 to 0.5. Pixel 2 samples u 0.125 (texel 0) and pixel
    // 3 samples texel 1, both red before the draw. Every pixel ends red only if the draw reads the
    // pixels as they were before it.
    DrawQuad(2 - 0.5f, -0.5f, 4 - 0.5f, 0.5f, kWhite, 0, 0, 0.5f, 1);
    const std::vector<uint32_t> expected = { kRed, kRed, kRed, kRed };
    EXPECT_EQ(Pixels(target), expected);
}

TEST_F(GpuTest, BackBufferShowsThePictureInItsRectangleWithBarsAround)
{
    // The top half of the picture red, the bottom half green.
    const Gpu::TextureId picture = MakeTarget(64, 32, kGreen);
    // The scissor confines the clear to rows 0 to 15, the top half.
    mGpu->SetScissor(0, 0, 64, 16);
    mGpu->Clear(kRed);

    // Placed at y 8 at its own size of 64 by 32, the picture fills rows 8 to 39: red in rows 8 to
    // 23 and green in rows 24 to 39. The rows above and below are bars.
    ASSERT_TRUE(mGpu->DrawToBackBuffer(picture, 0, 8, 64, 32));
    const std::vector<uint32_t> window = Pixels(Gpu::kBackBuffer);
    ASSERT_EQ(window.size(), static_cast<size_t>(kWindowWidth * kWindowHeight));
    // Alpha is masked off; only the colour of back-buffer pixels is checked, and the bars must be
    // black in RGB.
    const auto rgb = [&window](int x, int y) { return window[y * kWindowWidth + x] & 0xFFFFFF; };
    for (int x : { 0, 31, 63 }) {
        EXPECT_EQ(rgb(x, 0), 0u) << "top bar";
        EXPECT_EQ(rgb(x, 7), 0u) << "top bar";
        EXPECT_EQ(rgb(x, 8), kRed & 0xFFFFFF);
        EXPECT_EQ(rgb(x, 23), kRed & 0xFFFFFF);
        EXPECT_EQ(rgb(x, 24), kGreen & 0xFFFFFF);
        EXPECT_EQ(rgb(x, 39), kGreen & 0xFFFFFF);
        EXPECT_EQ(rgb(x, 40), 0u) << "bottom bar";
        EXPECT_EQ(rgb(x, 47), 0u) << "bottom bar";
    }
    EXPECT_EQ(mGpu->Present(), Platform::GpuStatus::Ok);
}

TEST_F(GpuTest, BackBufferFilledWholeByAPictureItFitsAndBarredAgainAfter)
{
    // A picture over the whole back buffer leaves nothing of what was
    // there; one that covers less puts black bars over the earlier one.
    const Gpu::TextureId red = MakeTarget(kWindowWidth, kWindowHeight, kRed);
    const Gpu::TextureId green = MakeTarget(16, 8, kGreen);
    // The small green picture is stretched over the whole window first, then the full-size red one
    // replaces every pixel of it.
    ASSERT_TRUE(mGpu->DrawToBackBuffer(green, 0, 0, kWindowWidth, kWindowHeight));
    ASSERT_TRUE(mGpu->DrawToBackBuffer(red, 0, 0, kWindowWidth, kWindowHeight));
    const auto onlyColour = [](const std::vector<uint32_t>& pixels, uint32_t rgb) {
        return std::all_of(pixels.begin(), pixels.end(), [rgb](uint32_t p) { return (p & 0xFFFFFF) == rgb; });
    };
    EXPECT_TRUE(onlyColour(Pixels(Gpu::kBackBuffer), kRed & 0xFFFFFF));

    // A width of the window width minus 16, starting at x 8, leaves 8-pixel bars on both sides.
    // These must be black even where red was before.
    ASSERT_TRUE(mGpu->DrawToBackBuffer(green, 8, 0, kWindowWidth - 16, kWindowHeight));
    const std::vector<uint32_t> window = Pixels(Gpu::kBackBuffer);
    for (int y : { 0, kWindowHeight - 1 }) {
        const auto row = window.begin() + y * kWindowWidth;
        EXPECT_TRUE(onlyColour(std::vector<uint32_t>(row, row + 8), 0)) << "left bar, row " << y;
        EXPECT_TRUE(onlyColour(std::vector<uint32_t>(row + 8, row + kWindowWidth - 8), kGreen & 0xFFFFFF));
        EXPECT_TRUE(onlyColour(std::vector<uint32_t>(row + kWindowWidth - 8, row + kWindowWidth), 0))
            << "right bar, row " << y;
    }
    EXPECT_EQ(mGpu->Present(), Platform::GpuStatus::Ok);
}

TEST_F(GpuTest, BackBufferSizeIsTheWindowsClientSize)
{
    int width = 0;
    int height = 0;
    // The size comes back through the references, which start at 0 so that a call setting nothing
    // fails the checks.
    mGpu->GetBackBufferSize(width, height);
    EXPECT_EQ(width, kWindowWidth);
    EXPECT_EQ(height, kWindowHeight);
    EXPECT_EQ(mGpu->TestDevice(), Platform::GpuStatus::Ok);
}

} // namespace
