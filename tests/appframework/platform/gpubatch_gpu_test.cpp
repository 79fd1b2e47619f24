// Draws from memory are joined into batches: every draw must still see the
// state it was made with, in the order it was made, and every operation
// that looks at pixels must see all draws made before it.

#include "support/gpu_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using Platform::BlendFactor;
using Platform::Gpu;
using Platform::Primitive;
using Platform::ShaderStage;
using Platform::Vertex;

// Alpha is in the top byte; yellow is what adding green onto red produces.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

// The target splits into two 8-column halves, left at x 0 to 7 and right at x 8 to 15.
constexpr int kTargetWidth = 16;
constexpr int kTargetHeight = 8;

class GpuBatchTest : public GpuFixture {
protected:
    // A 1 x 1 texture of the colour.
    Gpu::TextureId Texture(uint32_t color) { return MakeTexture(1, 1, { color }); }

    // A render target of the size, cleared to black, current, with the
    // projection of its size.
    Gpu::TextureId Target(int width = kTargetWidth, int height = kTargetHeight)
    {
        return MakeTarget(width, height, kBlack);
    }

    // The six vertices of a quad over pixels (x, y) to (x + w, y + h),
    // sampling the whole texture.
    static std::vector<Vertex> Quad(float x, float y, float w, float h, uint32_t color)
    {
        // The edges sit half a pixel before x and y, so the quad covers pixels x to x + w - 1. For
        // example, x 8 and w 8 span 7.5 to 15.5 and cover pixels 8 to 15, with u running from 0 to
        // 1 across them.
        const float l = x - 0.5f;
        const float t = y - 0.5f;
        const Vertex topLeft { l, t, 1, color, 0, 0, 0, 0 };
        const Vertex topRight { l + w, t, 1, color, 1, 0, 1, 0 };
        const Vertex bottomRight { l + w, t + h, 1, color, 1, 1, 1, 1 };
        const Vertex bottomLeft { l, t + h, 1, color, 0, 1, 0, 1 };
        return { topLeft, topRight, bottomRight, bottomRight, bottomLeft, topLeft };
    }

    void DrawQuad(float x, float y, float w, float h, uint32_t color = kWhite)
    {
        const std::vector<Vertex> quad = Quad(x, y, w, h, color);
        ASSERT_TRUE(mGpu->Draw(Primitive::TriangleList, quad.data(), static_cast<int>(quad.size())));
    }

    // Left half (x 0 to 7) and right half (x 8 to 15) of the target.
    void DrawLeft(uint32_t color = kWhite) { DrawQuad(0, 0, kTargetWidth / 2, kTargetHeight, color); }
    void DrawRight(uint32_t color = kWhite)
    {
        DrawQuad(kTargetWidth / 2, 0, kTargetWidth / 2, kTargetHeight, color);
    }

    // Every pixel of the left half is one colour, every pixel of the right
    // half the other.
    void ExpectHalves(Gpu::TextureId target, uint32_t left, uint32_t right)
    {
        // ASSERT_EQ stops at the first wrong pixel instead of reporting all 128.
        const std::vector<uint32_t> pixels = Pixels(target);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kTargetWidth * kTargetHeight));
        for (int y = 0; y < kTargetHeight; ++y) {
            for (int x = 0; x < kTargetWidth; ++x) {
                ASSERT_EQ(pixels[y * kTargetWidth + x], x < kTargetWidth / 2 ? left : right)
                    << std::hex << "pixel " << std::dec << x << ", " << y;
            }
        }
    }

    // Uses EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions
    // returning void. A failed compile still returns 0.
    Gpu::ProgramId Program(const std::string& body)
    {
        std::string error;
        const Gpu::ProgramId program = mGpu->CreatePixelProgram(body, error);
        EXPECT_NE(program, 0u) << error;
        return program;
    }
};

TEST_F(GpuBatchTest, EachDrawSeesThePixelConstantItWasMadeWith)
{
    const Gpu::TextureId target = Target();
    // The two draws differ only in c[0], so the batch must keep the constant each draw was made
    // with.
    mGpu->BindPixelProgram(Program("o = c[0];"));
    const float red[4] = { 1, 0, 0, 1 };
    const float green[4] = { 0, 1, 0, 1 };
    ASSERT_TRUE(mGpu->SetConstants(ShaderStage::Pixel, 0, red, 4));
    DrawLeft();
    ASSERT_TRUE(mGpu->SetConstants(ShaderStage::Pixel, 0, green, 4));
    DrawRight();
    ExpectHalves(target, kRed, kGreen);
}

TEST_F(GpuBatchTest, EachDrawSeesTheProjectionItWasMadeWith)
{
    const Gpu::TextureId target = Target();
    mGpu->BindTexture(0, mWhite);
    // The same quad under two projections: the second shifts it right by
    // half the target.
    DrawQuad(0, 0, kTargetWidth / 2, kTargetHeight, kRed);
    const float w = kTargetWidth;
    const float h = kTargetHeight;
    // Written to vertex registers 0 to 3, this matrix replaces the projection for later draws. The
    // identical red and green quads land in different halves only if the first draw keeps the
    // earlier projection.
    const float shifted[16] = { 2 / w, 0, 0, 0, 0, -2 / h, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1 };
    ASSERT_TRUE(mGpu->SetConstants(ShaderStage::Vertex, 0, shifted, 16));
    DrawQuad(0, 0, kTargetWidth / 2, kTargetHeight, kGreen);
    ExpectHalves(target, kRed, kGreen);
}

TEST_F(GpuBatchTest, EachDrawSeesTheIntegerConstantItWasMadeWith)
{
    const Gpu::TextureId target = Target();
    // ci holds integer registers; the x component of ci[0] selects red for 1 and blue otherwise.
    mGpu->BindPixelProgram(Program("o = ci[0].x == 1 ? vec4(1, 0, 0, 1) : vec4(0, 0, 1, 1);"));
    const int one[4] = { 1, 0, 0, 0 };
    const int two[4] = { 2, 0, 0, 0 };
    ASSERT_TRUE(mGpu->SetIntegerConstant(ShaderStage::Pixel, 0, one));
    DrawLeft();
    ASSERT_TRUE(mGpu->SetIntegerConstant(ShaderStage::Pixel, 0, two));
    DrawRight();
    ExpectHalves(target, kRed, kBlue);
}

TEST_F(GpuBatchTest, EachDrawSeesTheTextureAndProgramItWasMadeWith)
{
    const Gpu::TextureId target = Target();
    mGpu->BindTexture(0, Texture(kRed));
    DrawLeft();
    mGpu->BindPixelProgram(Program("o = vec4(0, 0, 1, 1);"));
    // Pixels 8 to 11 come from the custom program and 12 to 15 from the built-in one with a new
    // texture, so each draw must keep its own program and texture.
    DrawQuad(kTargetWidth / 2, 0, 4, kTargetHeight);
    mGpu->BindPixelProgram(0);
    mGpu->BindTexture(0, Texture(kGreen));
    DrawQuad(kTargetWidth / 2 + 4, 0, 4, kTargetHeight);

    const std::vector<uint32_t> pixels = Pixels(target);
    // Every draw spans the full height, so checking row 0 is enough.
    const std::vector<uint32_t> row(pixels.begin(), pixels.begin() + kTargetWidth);
    const std::vector<uint32_t> expected = { kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed, kBlue, kBlue,
        kBlue, kBlue, kGreen, kGreen, kGreen, kGreen };
    EXPECT_EQ(row, expected);
}

TEST_F(GpuBatchTest, TextureWrittenBetweenDrawsChangesOnlyTheLaterDraw)
{
    const Gpu::TextureId target = Target();
    const Gpu::TextureId texture = Texture(kRed);
    mGpu->BindTexture(0, texture);
    DrawLeft();
    const uint32_t green = kGreen;
    // Stride 1, one texel: the texture turns green after the left half was drawn, and that half
    // must still show red.
    ASSERT_TRUE(mGpu->WriteTexture(texture, &green, 1, 1, 1));
    DrawRight();
    ExpectHalves(target, kRed, kGreen);
}

TEST_F(GpuBatchTest, DrawsKeepTheirOrderAcrossABlendChange)
{
    const Gpu::TextureId target = Target();
    mGpu->BindTexture(0, mWhite);
    DrawLeft(kRed);
    DrawRight(kRed);
    // Added onto the red: yellow. Drawn before the red, it would be covered.
    mGpu->SetBlend(BlendFactor::One, BlendFactor::One);
    DrawLeft(kGreen);
    // With an opaque source, this blend simply replaces the red with blue.
    mGpu->SetBlend(BlendFactor::One, BlendFactor::InverseSourceAlpha);
    DrawRight(kBlue);
    ExpectHalves(target, kYellow, kBlue);
}

TEST_F(GpuBatchTest, EachDrawIsClippedByTheScissorItWasMadeWith)
{
    const Gpu::TextureId target = Target();
    mGpu->BindTexture(0, mWhite);
    // Both quads cover the whole target; only the scissor current at each draw limits it to one
    // half.
    mGpu->SetScissor(0, 0, kTargetWidth / 2, kTargetHeight);
    DrawQuad(0, 0, kTargetWidth, kTargetHeight, kRed);
    mGpu->SetScissor(kTargetWidth / 2, 0, kTargetWidth / 2, kTargetHeight);
    DrawQuad(0, 0, kTargetWidth, kTargetHeight, kGreen);
    ExpectHalves(target, kRed, kGreen);
}

TEST_F(GpuBatchTest, EachDrawSamplesWithTheAddressingItWasMadeWith)
{
    const Gpu::TextureId target = Target();
    // Red then green; the quads sample u = 1.25 throughout: clamped that is
    // the green texel, wrapped the centre of the red one.
    const uint32_t texels[2] = { kRed, kGreen };
    // Created and then written separately, with stride 2, width 2 and height 1.
    const Gpu::TextureId texture = mGpu->CreateTexture(2, 1, false);
    ASSERT_TRUE(mGpu->WriteTexture(texture, texels, 2, 2, 1));
    mGpu->BindTexture(0, texture);
    const auto draw = [this](float top) {
        std::vector<Vertex> quad = Quad(0, top, kTargetWidth, kTargetHeight / 2, kWhite);
        for (Vertex& vertex : quad)
            vertex.u = 1.25f;
        ASSERT_TRUE(mGpu->Draw(Primitive::TriangleList, quad.data(), 6));
    };
    // The top half is drawn clamped and the bottom half wrapped, within what may be one batch.
    mGpu->SetSamplerWrap(0, false, false);
    draw(0);
    mGpu->SetSamplerWrap(0, true, false);
    draw(kTargetHeight / 2);
    const std::vector<uint32_t> pixels = Pixels(target);
    for (int y = 0; y < kTargetHeight; ++y) {
        for (int x = 0; x < kTargetWidth; ++x)
            ASSERT_EQ(pixels[y * kTargetWidth + x], y < kTargetHeight / 2 ? kGreen : kRed) << x << ", " << y;
    }
}

TEST_F(GpuBatchTest, ReadBackShowsEveryDrawEvenBeyondOneBatch)
{
    // One quad per pixel: more vertices than a batch holds.
    const int width = 128;
    const int height = 96;
    const Gpu::TextureId target = Target(width, height);
    mGpu->BindTexture(0, mWhite);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            DrawQuad(static_cast<float>(x), static_cast<float>(y), 1, 1, (x + y) % 2 ? kRed : kGreen);
    }
    const std::vector<uint32_t> pixels = Pixels(target);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(pixels[y * width + x], (x + y) % 2 ? kRed : kGreen) << "pixel " << x << ", " << y;
    }
}

TEST_F(GpuBatchTest, AnIncompleteTriangleDoesNotShiftTheDrawsAfterIt)
{
    const Gpu::TextureId target = Target();
    mGpu->BindTexture(0, mWhite);
    // A quad with one vertex too many: the last is ignored, as it always was.
    std::vector<Vertex> seven = Quad(0, 0, kTargetWidth / 2, kTargetHeight, kRed);
    // Seven vertices: two whole triangles plus one repeated vertex left over.
    seven.push_back(seven.front());
    // The leftover vertex must be dropped rather than carried into the first triangle of the next
    // draw.
    ASSERT_TRUE(mGpu->Draw(Primitive::TriangleList, seven.data(), 7));
    DrawRight(kGreen);
    ExpectHalves(target, kRed, kGreen);
}

TEST_F(GpuBatchTest, StripsAndListsKeepTheirOrder)
{
    const Gpu::TextureId target = Target();
    mGpu->BindTexture(0, mWhite);
    DrawQuad(0, 0, kTargetWidth, kTargetHeight, kRed);
    // A strip over the whole target, then a list over the right half.
    const std::vector<Vertex> quad = Quad(0, 0, kTargetWidth, kTargetHeight, kGreen);
    // The strip order top-left, top-right, bottom-left, bottom-right gives two triangles covering
    // the whole target.
    const Vertex strip[4] = { quad[0], quad[1], quad[4], quad[2] };
    ASSERT_TRUE(mGpu->Draw(Primitive::TriangleStrip, strip, 4));
    DrawRight(kBlue);
    // Green covers all of the red and blue then covers the right half, but only if the strip lands
    // between the two lists.
    ExpectHalves(target, kGreen, kBlue);
}

TEST_F(GpuBatchTest, ClearComesBetweenTheDrawsBeforeAndAfterIt)
{
    const Gpu::TextureId target = Target();
    mGpu->BindTexture(0, mWhite);
    DrawQuad(0, 0, kTargetWidth, kTargetHeight, kRed);
    // The clear must wipe the red drawn before it and stay under the green drawn after it.
    mGpu->Clear(kBlue);
    DrawLeft(kGreen);
    ExpectHalves(target, kGreen, kBlue);
}

TEST_F(GpuBatchTest, DrawsStayInTheTargetTheyWereMadeFor)
{
    const Gpu::TextureId first = Target();
    mGpu->BindTexture(0, mWhite);
    DrawLeft(kRed);
    // The right-half draw comes after the switch, so it must appear only in second, while first
    // keeps only its red left half.
    const Gpu::TextureId second = Target();
    DrawRight(kGreen);
    ExpectHalves(first, kRed, kBlack);
    ExpectHalves(second, kBlack, kGreen);
}

TEST_F(GpuBatchTest, CopiesSeeEveryDrawBeforeThem)
{
    const Gpu::TextureId source = Target();
    mGpu->BindTexture(0, mWhite);
    DrawLeft(kRed);
    // A copy made right after the draw must already contain it.
    const Gpu::TextureId copy = mGpu->CreateTexture(kTargetWidth, kTargetHeight, true);
    ASSERT_TRUE(mGpu->StretchCopy(source, copy));
    ExpectHalves(copy, kRed, kBlack);

    // A stage that samples the target reads it with the draws before.
    ASSERT_TRUE(mGpu->SetRenderTarget(source));
    DrawRight(kGreen);
    mGpu->BindTexture(0, source);
    // Flipping u mirrors the target: the left half reads the green right half and the right half
    // reads the red left half. This requires the green draw to be flushed before sampling.
    std::vector<Vertex> mirror = Quad(0, 0, kTargetWidth, kTargetHeight, kWhite);
    for (Vertex& vertex : mirror)
        vertex.u = 1 - vertex.u;
    ASSERT_TRUE(mGpu->Draw(Primitive::TriangleList, mirror.data(), 6));
    ExpectHalves(source, kGreen, kRed);
}

TEST_F(GpuBatchTest, TheBackBufferShowsDrawsBeforeItIsFilled)
{
    const Gpu::TextureId source = Target();
    mGpu->BindTexture(0, mWhite);
    DrawLeft(kRed);
    DrawRight(kGreen);
    // Drawn at its own size at the origin, so the back buffer matches the target for x below 16
    // and y below 8.
    ASSERT_TRUE(mGpu->DrawToBackBuffer(source, 0, 0, kTargetWidth, kTargetHeight));
    std::vector<uint32_t> back;
    ASSERT_TRUE(mGpu->ReadPixels(Gpu::kBackBuffer, back));
    int width = 0;
    int height = 0;
    mGpu->GetBackBufferSize(width, height);
    EXPECT_EQ(back[0], kRed);
    EXPECT_EQ(back[kTargetWidth - 1], kGreen);
    // Rows of the back buffer are the back-buffer width apart, not the target's width.
    EXPECT_EQ(back[static_cast<size_t>((kTargetHeight - 1) * width)], kRed);
}

TEST_F(GpuBatchTest, DestroyingATextureKeepsTheDrawsMadeWithIt)
{
    const Gpu::TextureId target = Target();
    const Gpu::TextureId red = Texture(kRed);
    mGpu->BindTexture(0, red);
    DrawLeft();
    // The texture is destroyed while a draw that uses it may still be waiting in a batch, yet the
    // left half must still come out red.
    mGpu->DestroyTexture(red);
    ExpectHalves(target, kRed, kBlack);
}

} // namespace
