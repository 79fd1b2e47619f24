/*
 * Checks the Windows graphics driver's shader, constant, render-target, screenshot and buffer
 * handling against FakeGpuDevice. The fake records what reaches the GPU layer: compiled program
 * texts, the bound program, plain-form constants, both constant files, draw calls and buffers. The
 * ShaderFilesTest cases check the path lookup alone, where a shader path maps to built-in GLSL or
 * to a text file on disk. The fixture opens a frame in SetUp and presents it in TearDown. Tests
 * that start the fake GPU again call Present before and Redraw after, and show that shaders are
 * rebuilt while vertex buffers are refused until refilled.
 */
#include "appframework/bitmap.h"
#include "appframework/drivers/windows/graphicsdriver.h"
#include "appframework/drivers/windows/graphicsindexbuffer.h"
#include "appframework/drivers/windows/graphicspixelshader.h"
#include "appframework/drivers/windows/graphicsvertexbuffer.h"
#include "appframework/drivers/windows/graphicsvertexshader.h"
#include "appframework/drivers/windows/shaderfiles.h"
#include "appframework/image.h"
#include "appframework/pngfile.h"
#include "support/fake_gpu.h"
#include "support/file_layer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

namespace TEST_FILE_SCOPE {

using Platform::Gpu;

// How many times the text occurs in the output.
int Occurrences(const std::string& output, const std::string& text)
{
    int count = 0;
    // The search restarts one character after each hit, so overlapping hits count: "aa" occurs
    // twice in "aaa".
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1))
        ++count;
    return count;
}

std::string BuiltinCode(const std::string& path)
{
    std::string code;
    // EXPECT rather than ASSERT: a missing program fails the test, but an empty string is returned
    // and the caller goes on.
    EXPECT_TRUE(ReadPixelShaderCode(path, code)) << path;
    return code;
}

class ShaderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts with a 32 × 16 fake GPU and an open frame; TearDown presents it so the
        // frame calls stay paired.
        ASSERT_TRUE(fake.Init(32, 16));
        ASSERT_TRUE(device.Redraw());
    }

    void TearDown() override { device.Present(); }

    // Images and screenshots are read back through the file layer, which
    // earlier tests may have taken down.
    ScopedFileLayer files;
    // Declared after files, so it is built after the file layer and destroyed before it.
    FakeGpuDevice fake;
    // Bound once to the fake's own device, so it stays valid across later fake.Init calls.
    GraphicsDevice& device = fake.device;
};

// ---------------------------------------------------------------------------
// What shader paths stand for

TEST(ShaderFilesTest, EveryShaderNameOfTheGameHasABuiltInProgram)
{
    for (const char* name :
        { "basic", "brighten", "saturate", "desaturate", "twotex", "mask", "distort", "distort_fullscreen",
            "sobel", "sobel2tex", "blur", "cloak", "grayscale", "hueshift", "invert" }) {
        std::string code;
        EXPECT_TRUE(ReadPixelShaderCode(std::string("shaders/") + name + ".o", code)) << name;
        // Each built-in body is checked to assign the output o.
        EXPECT_NE(code.find("o ="), std::string::npos) << name;
    }
}

TEST(ShaderFilesTest, NamesIgnoreFoldersCaseAndSeparatorsButNeedTheExtension)
{
    const std::string blur = BuiltinCode("shaders/blur.o");
    // Lookup goes by file name alone, ignoring folders, case and backslashes. The .o extension is
    // required, and a folder whose name ends in .o does not count.
    EXPECT_EQ(BuiltinCode("SHADERS\\Blur.O"), blur);
    EXPECT_EQ(BuiltinCode("blur.o"), blur);
    EXPECT_NE(BuiltinCode("shaders/basic.o"), blur);
    std::string code;
    EXPECT_FALSE(ReadPixelShaderCode("shaders/blur.png", code));
    EXPECT_FALSE(ReadPixelShaderCode("shaders/blur", code));
    EXPECT_FALSE(ReadPixelShaderCode("shaders/nothing.o", code));
    EXPECT_FALSE(ReadPixelShaderCode("shaders.o/blur", code));
    EXPECT_TRUE(IsBuiltinVertexShader("shaders/vs.o"));
    EXPECT_TRUE(IsBuiltinVertexShader("VS.O"));
    EXPECT_FALSE(IsBuiltinVertexShader("shaders/basic.o"));
    // vs.o is known only as a vertex shader, so the pixel lookup refuses it.
    EXPECT_FALSE(ReadPixelShaderCode("shaders/vs.o", code)) << "vs is no pixel shader";
}

TEST(ShaderFilesTest, TextFilesAreGlslAndCompiledFilesFallBackToTheBuiltInProgram)
{
    TempDir dir;
    const std::string glsl = "    o = v_col;\n";
    // A byte string that IsShaderText refuses stands for a compiled shader file.
    const std::string compiled("\x00\x03\xFF\xFF\x0F\x00\x00\x00", 8);
    std::string code;

    // A text file on disk is returned as its GLSL, even under a built-in name.
    ASSERT_TRUE(ReadPixelShaderCode(dir.Write("mine.o", glsl), code));
    EXPECT_EQ(code, glsl);
    ASSERT_TRUE(ReadPixelShaderCode(dir.Write("shaders/blur.o", glsl), code));
    EXPECT_EQ(code, glsl) << "a text file stands in for a built-in program";
    // A compiled file under a built-in name yields the built-in program; under an unknown name
    // there is nothing to fall back to.
    ASSERT_TRUE(ReadPixelShaderCode(dir.Write("old/shaders/blur.o", compiled), code));
    EXPECT_EQ(code, BuiltinCode("shaders/blur.o"));
    EXPECT_FALSE(ReadPixelShaderCode(dir.Write("unknown.o", compiled), code));
}

TEST(ShaderFilesTest, ShaderTextHasNoControlCharactersButWhiteSpace)
{
    // Tab, CR, LF, form feed and vertical tab pass as white space, and bytes above 0x7F pass, so
    // UTF-8 comments are allowed. The empty string, NUL, other control bytes and DEL are refused.
    EXPECT_TRUE(IsShaderText("o = v_col;\r\n\t// \xC3\xA9\f\v"));
    EXPECT_FALSE(IsShaderText(""));
    EXPECT_FALSE(IsShaderText(std::string("o\0", 2)));
    EXPECT_FALSE(IsShaderText("o\x01"));
    EXPECT_FALSE(IsShaderText("o\x7F"));
}

// ---------------------------------------------------------------------------
// Loading and binding

TEST_F(ShaderDeviceTest, CreatedShaderCompilesItsProgramAndBindsIt)
{
    std::unique_ptr<IGraphicsPixelShader> shader(device.CreatePixelShader("shaders/basic.o"));
    // The dynamic_cast proves CreatePixelShader returns the driver's class; the fake keeps each
    // program's source, so it can be compared with the built-in code.
    auto* graphics = dynamic_cast<GraphicsPixelShader*>(shader.get());
    ASSERT_NE(graphics, nullptr);
    EXPECT_TRUE(graphics->IsMadeFor(&device));
    EXPECT_EQ(graphics->GetName(), "shaders/basic.o");
    EXPECT_EQ(fake.Gpu()->programs.at(graphics->GetProgram()), BuiltinCode("shaders/basic.o"));

    device.SetPixelShader(shader.get());
    EXPECT_EQ(device.GetPixelShader(), shader.get());
    EXPECT_EQ(fake.Gpu()->boundProgram, graphics->GetProgram());
    // Binding null leaves program 0 bound on the GPU.
    device.SetPixelShader(nullptr);
    EXPECT_EQ(fake.Gpu()->boundProgram, 0u);
}

TEST_F(ShaderDeviceTest, OnlyTheBasicShaderDeclaresItsPlainForm)
{
    std::unique_ptr<IGraphicsPixelShader> basic(device.CreatePixelShader("shaders/basic.o"));
    std::unique_ptr<IGraphicsPixelShader> blur(device.CreatePixelShader("shaders/blur.o"));
    std::unique_ptr<IGraphicsPixelShader> brighten(device.CreatePixelShader("shaders/brighten.o"));
    const auto programOf = [](IGraphicsPixelShader* shader) {
        return dynamic_cast<GraphicsPixelShader*>(shader)->GetProgram();
    };
    // The fake records, per program, the register values under which it acts as no shader; only
    // basic declares them, as eight floats.
    const std::vector<float> neutral = { 1, 1, 1, 1, 0, 0, 0, 0 };
    EXPECT_EQ(fake.Gpu()->plainForms.at(programOf(basic.get())), neutral);
    EXPECT_EQ(fake.Gpu()->plainForms.count(programOf(blur.get())), 0u);
    EXPECT_EQ(fake.Gpu()->plainForms.count(programOf(brighten.get())), 0u);

    // A shader file whose text differs from the built-in basic program
    // declares nothing, whatever its name.
    std::vector<float> values;
    // Detection is by exact text: one added line is enough for the basic code to declare nothing.
    EXPECT_FALSE(PlainFormRegisters(BuiltinCode("shaders/basic.o") + "    o.a = 1.0;\n", values));
    EXPECT_TRUE(PlainFormRegisters(BuiltinCode("shaders/basic.o"), values));
}

TEST_F(ShaderDeviceTest, ShaderThatFailedToLoadIsReportedOnceAndBindsAsNoShader)
{
    ::testing::internal::CaptureStderr();
    // No built-in program and no file exist for this name. Binding it three times reports the
    // error once, keeps it as the device's current shader and leaves program 0 bound.
    std::unique_ptr<IGraphicsPixelShader> shader(device.CreatePixelShader("shaders/nothing.o"));
    for (int frame = 0; frame < 3; ++frame) {
        device.SetPixelShader(shader.get());
        EXPECT_EQ(device.GetPixelShader(), shader.get());
        EXPECT_EQ(fake.Gpu()->boundProgram, 0u);
        device.SetPixelShader(nullptr);
    }
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(output, "Error loading shader shaders/nothing.o"), 1) << output;
}

TEST_F(ShaderDeviceTest, ShaderNeverLoadedIsReportedOnceWhenBound)
{
    // A default-built shader was never given code; its first bind reports the failure and the
    // second does not.
    GraphicsPixelShader shader;
    ::testing::internal::CaptureStderr();
    device.SetPixelShader(&shader);
    device.SetPixelShader(nullptr);
    device.SetPixelShader(&shader);
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(output, "Error loading shader"), 1) << output;
    EXPECT_EQ(fake.Gpu()->boundProgram, 0u);
}

TEST_F(ShaderDeviceTest, ShadersAreMadeAgainForANewGpu)
{
    std::unique_ptr<IGraphicsPixelShader> shader(device.CreatePixelShader("shaders/blur.o"));
    auto* graphics = static_cast<GraphicsPixelShader*>(shader.get());
    device.SetPixelShader(shader.get());
    // Presenting ends the frame so the fake GPU can be replaced.
    device.Present();

    // A new GPU leaves the old program id without meaning, so the shader no longer counts as made
    // for this device, and nothing is compiled until it is bound again.
    ASSERT_TRUE(fake.Init(32, 16));
    EXPECT_FALSE(graphics->IsMadeFor(&device));
    ASSERT_TRUE(device.Redraw());
    EXPECT_EQ(device.GetPixelShader(), nullptr) << "every frame starts without a pixel shader";
    EXPECT_TRUE(fake.Gpu()->programs.empty());

    // Binding compiles the built-in blur code on the new GPU and binds that one program.
    device.SetPixelShader(shader.get());
    EXPECT_TRUE(graphics->IsMadeFor(&device));
    ASSERT_EQ(fake.Gpu()->programs.size(), 1u);
    EXPECT_EQ(fake.Gpu()->boundProgram, graphics->GetProgram());
    EXPECT_EQ(fake.Gpu()->programs.at(graphics->GetProgram()), BuiltinCode("shaders/blur.o"));
}

TEST_F(ShaderDeviceTest, BindingIsIgnoredInABatch)
{
    std::unique_ptr<IGraphicsPixelShader> shader(device.CreatePixelShader("shaders/basic.o"));
    // While the batch count is above zero, SetPixelShader changes neither the device's current
    // shader nor the GPU.
    device.IncBatchCount();
    device.SetPixelShader(shader.get());
    EXPECT_EQ(device.GetPixelShader(), nullptr);
    EXPECT_EQ(fake.Gpu()->boundProgram, 0u);
    device.DecBatchCount();
    device.SetPixelShader(shader.get());
    EXPECT_EQ(device.GetPixelShader(), shader.get());
}

TEST_F(ShaderDeviceTest, DeletingTheBoundShaderUnbindsIt)
{
    IGraphicsPixelShader* shader = device.CreatePixelShader("shaders/basic.o");
    device.SetPixelShader(shader);
    // Deleting the shader must unbind it from the device and free its GPU program, leaving no
    // dangling current shader.
    delete shader;
    EXPECT_EQ(device.GetPixelShader(), nullptr);
    EXPECT_EQ(fake.Gpu()->boundProgram, 0u);
    EXPECT_TRUE(fake.Gpu()->programs.empty()) << "its program is freed";
}

TEST_F(ShaderDeviceTest, OutlineAndTriangleDrawWithoutThePixelShaderAndRebindIt)
{
    std::unique_ptr<IGraphicsPixelShader> shader(device.CreatePixelShader("shaders/basic.o"));
    const Gpu::ProgramId program = static_cast<GraphicsPixelShader*>(shader.get())->GetProgram();
    device.SetPixelShader(shader.get());
    // Outlines and triangles are drawn with program 0, a filled rectangle keeps the shader, and
    // the device's current shader is unchanged afterwards.
    device.DrawRect(0, 0, 4, 4);
    EXPECT_EQ(fake.Gpu()->drawCalls.back().program, 0u);
    device.FillTriangle(0, 0, 4, 0, 0, 4);
    EXPECT_EQ(fake.Gpu()->drawCalls.back().program, 0u);
    device.FillRect(0, 0, 4, 4);
    EXPECT_EQ(fake.Gpu()->drawCalls.back().program, program) << "a filled rectangle keeps the shader";
    EXPECT_EQ(device.GetPixelShader(), shader.get());
}

TEST_F(ShaderDeviceTest, VertexShaderIsTheDevicesOwnStage)
{
    std::unique_ptr<IGraphicsVertexShader> own(device.CreateVertexShader("shaders/vs.o"));
    // Only vs.o is accepted as a vertex shader. Any other path fails with one message, and
    // CreateFromMemory refuses GLSL text as well.
    EXPECT_FALSE(static_cast<GraphicsVertexShader*>(own.get())->HasFailedToLoad());
    device.SetVertexShader(own.get());
    EXPECT_EQ(device.GetVertexShader(), own.get());

    ::testing::internal::CaptureStderr();
    std::unique_ptr<IGraphicsVertexShader> other(device.CreateVertexShader("shaders/basic.o"));
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(static_cast<GraphicsVertexShader*>(other.get())->HasFailedToLoad());
    EXPECT_EQ(Occurrences(output, "Error loading shader shaders/basic.o"), 1);
    EXPECT_FALSE(other->CreateFromMemory(&device, "gl_Position = vec4(0.0);"));
}

// ---------------------------------------------------------------------------
// Constants

struct ConstantCase {
    // Each instance is named after its stage, Pixel or Vertex.
    const char* name;
    // Pointers to the device's set and get methods and to the fake's matching register file let
    // one test body cover both stages.
    bool (IGraphicsDevice::*set)(int, const float*, int);
    bool (IGraphicsDevice::*get)(int, float*, int);
    float (FakeGpu::*file)[Gpu::kConstantRegisters * 4];
};

class ConstantTest : public ShaderDeviceTest, public ::testing::WithParamInterface<ConstantCase> {
protected:
    // Reads the parameter's register file from whichever fake GPU is current.
    const float* File() { return fake.Gpu()->*(GetParam().file); }
};

TEST_P(ConstantTest, ExactlyCountFloatsAreSetAndRead)
{
    const ConstantCase& c = GetParam();
    const float before[8] = { 9, 9, 9, 9, 9, 9, 9, 9 };
    // Register 5 begins at float 20. The eight nines fill registers 5 and 6; the six values then
    // overwrite register 5 and only x and y of register 6.
    ASSERT_TRUE((device.*c.set)(5, before, 8));
    const float values[6] = { 1, 2, 3, 4, 5, 6 };
    ASSERT_TRUE((device.*c.set)(5, values, 6));
    const float expected[8] = { 1, 2, 3, 4, 5, 6, 9, 9 };
    EXPECT_TRUE(std::equal(expected, expected + 8, File() + 5 * 4)) << "register 6 keeps z and w";

    // The trailing -1 catches a read that writes a seventh float.
    float read[7] = { 0, 0, 0, 0, 0, 0, -1 };
    ASSERT_TRUE((device.*c.get)(5, read, 6));
    EXPECT_TRUE(std::equal(values, values + 6, read));
    EXPECT_EQ(read[6], -1.0f) << "nothing is written past count";
}

TEST_P(ConstantTest, AtMost512FloatsAreSet)
{
    const ConstantCase& c = GetParam();
    const std::vector<float> values(600, 7.0f);
    // A count above 512 floats is cut to 512 and the call still succeeds; float 512 keeps its 0.
    ASSERT_TRUE((device.*c.set)(0, values.data(), 600));
    EXPECT_EQ(File()[511], 7.0f);
    EXPECT_EQ(File()[512], 0.0f);
}

TEST_P(ConstantTest, RegistersOutsideTheFileAreRefusedWithAMessage)
{
    const ConstantCase& c = GetParam();
    const float values[8] = {};
    ::testing::internal::CaptureStderr();
    // Eight floats from the last register run one register past the end, and a negative register
    // is refused; each refusal writes one message.
    EXPECT_FALSE((device.*c.set)(Gpu::kConstantRegisters - 1, values, 8));
    EXPECT_FALSE((device.*c.set)(-1, values, 4));
    const std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(output, "shader error: error from Set"), 2) << output;
}

INSTANTIATE_TEST_SUITE_P(Stages, ConstantTest,
    ::testing::Values(ConstantCase { "Pixel", &IGraphicsDevice::SetPixelShaderConstants,
                          &IGraphicsDevice::GetPixelShaderConstant, &FakeGpu::pixelConstants },
        ConstantCase { "Vertex", &IGraphicsDevice::SetVertexShaderConstants,
            &IGraphicsDevice::GetVertexShaderConstant, &FakeGpu::vertexConstants }),
    [](const ::testing::TestParamInfo<ConstantCase>& stage) { return std::string(stage.param.name); });

TEST_F(ShaderDeviceTest, SingleConstantFillsAllFourComponents)
{
    // Register 3 covers floats 12 to 15, so all four get 2.5 while float 16, in the next register,
    // stays 0; vertex register 7's w is float 31.
    ASSERT_TRUE(device.SetPixelShaderConstant(3, 2.5f));
    const float* file = fake.Gpu()->pixelConstants;
    EXPECT_TRUE(std::all_of(file + 12, file + 16, [](float v) { return v == 2.5f; }));
    EXPECT_EQ(file[16], 0.0f);
    ASSERT_TRUE(device.SetVertexShaderConstant(7, -1.0f));
    EXPECT_EQ(fake.Gpu()->vertexConstants[31], -1.0f);
}

// ---------------------------------------------------------------------------
// Shared render targets

TEST_F(ShaderDeviceTest, SharedRenderTargetsAreOnePerSizeAndTag)
{
    // Shared targets are cached by width, height and tag, so first, tagged and larger add three
    // images, while again reuses first.
    const size_t images = device.GetImageCount();
    ImageRef first = device.GetSharedRenderTarget(16, 8, 0);
    ImageRef again = device.GetSharedRenderTarget(16, 8, 0);
    ImageRef tagged = device.GetSharedRenderTarget(16, 8, 1);
    ImageRef larger = device.GetSharedRenderTarget(16, 9, 0);
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(again.Get(), first.Get());
    EXPECT_NE(tagged.Get(), first.Get());
    EXPECT_NE(larger.Get(), first.Get());
    EXPECT_EQ(first.Get()->GetName(), "shared render target");
    EXPECT_EQ(first.Get()->GetWidth(), 16);
    EXPECT_EQ(larger.Get()->GetHeight(), 9);
    EXPECT_TRUE(first.Get()->GetFlags() & Image::kRenderTarget);
    EXPECT_EQ(device.GetImageCount(), images + 3);

    tagged.Release();
    larger.Release();
    // Only targets that no ImageRef holds are freed: tagged and larger go, and first survives
    // because both first and again hold it.
    device.ReleaseUnusedRenderTargets();
    EXPECT_EQ(device.GetImageCount(), images + 1);
    EXPECT_EQ(device.GetSharedRenderTarget(16, 8, 0).Get(), first.Get()) << "still held, still there";
}

TEST_F(ShaderDeviceTest, CopyNeedsAnImage)
{
    EXPECT_FALSE(device.CopyRenderTargetToImage(nullptr));
}

// ---------------------------------------------------------------------------
// Screenshots

std::vector<uint32_t> PixelsOfPng(const std::string& path)
{
    // A PNG that cannot be loaded gives an empty vector, so comparisons fail instead of
    // dereferencing null.
    const std::unique_ptr<ImageLib::Bitmap> bitmap = ImageLib::LoadPNG(path);
    if (!bitmap)
        return {};
    return std::vector<uint32_t>(bitmap->GetBits(), bitmap->GetBits() + bitmap->mWidth * bitmap->mHeight);
}

// The screen image filled with translucent pixels counting up.
std::vector<uint32_t> FillScreen(FakeGpuDevice& fake)
{
    Image* screen = fake.device.GetScreenImage();
    std::vector<uint32_t> pixels(static_cast<size_t>(screen->GetWidth() * screen->GetHeight()));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0x40000000u + static_cast<uint32_t>(i) * 0x010203u;
    // Uploading straight into the screen image gives the screenshot known content.
    screen->UploadBits(pixels.data());
    return pixels;
}

TEST_F(ShaderDeviceTest, WindowedScreenshotIsTheCurrentTargetAsDrawn)
{
    TempDir dir;
    const std::vector<uint32_t> pixels = FillScreen(fake);
    const std::string path = dir.File("image1.png");
    // In windowed mode the PNG holds the screen exactly as uploaded, alpha included.
    ASSERT_TRUE(device.SaveScreenshot(path));
    EXPECT_EQ(PixelsOfPng(path), pixels);
}

TEST_F(ShaderDeviceTest, FullScreenScreenshotIsOpaque)
{
    device.Present();
    // After presenting, the device is set up again with other flags and a new frame is opened. In
    // this mode the saved PNG has every alpha forced to 0xFF, with colours unchanged.
    ASSERT_TRUE(device.Init(nullptr, 32, 16, false, true, false));
    ASSERT_TRUE(device.Redraw());
    TempDir dir;
    std::vector<uint32_t> pixels = FillScreen(fake);
    const std::string path = dir.File("image2.png");
    ASSERT_TRUE(device.SaveScreenshot(path));
    for (uint32_t& pixel : pixels)
        pixel |= 0xFF000000;
    EXPECT_EQ(PixelsOfPng(path), pixels);
}

TEST_F(ShaderDeviceTest, ScreenshotThatCannotBeWrittenFails)
{
    TempDir dir;
    const std::string file = dir.Write("plain", "not a folder");
    // The path runs through a regular file, so the write must fail.
    EXPECT_FALSE(device.SaveScreenshot(file + "/image1.png"));
}

// ---------------------------------------------------------------------------
// Vertex and index buffers

TEST_F(ShaderDeviceTest, VertexBufferGrowsIntoANewGpuBufferAndKeepsItWhenSmaller)
{
    std::unique_ptr<IGraphicsVertexBuffer> buffer(device.CreateVertexBuffer());
    auto* graphics = static_cast<GraphicsVertexBuffer*>(buffer.get());
    std::vector<Vertex> vertices(8);
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i].x = static_cast<float>(i);

    // Four vertices give capacity 128 and eight give 256, 32 per vertex; growing makes a new GPU
    // buffer and frees the old one.
    ASSERT_TRUE(buffer->SetData(4, vertices.data()));
    const Gpu::BufferId small = graphics->GetGpuBuffer();
    EXPECT_EQ(graphics->GetCapacity(), 128);
    ASSERT_TRUE(buffer->SetData(8, vertices.data()));
    const Gpu::BufferId grown = graphics->GetGpuBuffer();
    EXPECT_NE(grown, small);
    EXPECT_EQ(fake.Gpu()->buffers.count(small), 0u) << "the old buffer is freed";
    EXPECT_EQ(graphics->GetCapacity(), 256);

    ASSERT_TRUE(device.SetStreamSource(0, buffer.get()));
    // Type 1 draws a triangle strip; two primitives from vertex 3 use four vertices, and the first
    // has x = 3.
    ASSERT_TRUE(device.DrawPrimitiveRange(1, 2, 3));
    const FakeGpu::DrawCall& draw = fake.Gpu()->drawCalls.back();
    EXPECT_EQ(draw.stream, grown);
    EXPECT_EQ(draw.primitive, Platform::Primitive::TriangleStrip);
    ASSERT_EQ(draw.vertices.size(), 4u);
    EXPECT_EQ(draw.vertices[0].x, 3.0f);
    // The extra arguments of DrawPrimitive leave the first vertex at 0.
    ASSERT_TRUE(device.DrawPrimitive(0, 2, 99, 99));
    EXPECT_EQ(fake.Gpu()->drawCalls.back().firstVertex, 0);
    // Type 7 is not a primitive type and is refused.
    EXPECT_FALSE(device.DrawPrimitiveRange(7, 1, 0)) << "no such primitive type";

    // A smaller fill keeps the same GPU buffer, while the reported capacity follows the new count,
    // 64.
    ASSERT_TRUE(buffer->SetData(2, vertices.data()));
    EXPECT_EQ(graphics->GetGpuBuffer(), grown);
    EXPECT_EQ(graphics->GetCapacity(), 64);
}

TEST_F(ShaderDeviceTest, VertexBufferOfAnEarlierGpuCannotBeBoundUntilFilledAgain)
{
    std::unique_ptr<IGraphicsVertexBuffer> buffer(device.CreateVertexBuffer());
    std::vector<Vertex> vertices(3);
    ASSERT_TRUE(buffer->SetData(3, vertices.data()));
    device.Present();
    ASSERT_TRUE(fake.Init(32, 16));
    ASSERT_TRUE(device.Redraw());
    // A buffer filled on the earlier GPU is refused until it is filled again. Only stream 0
    // exists, and null is accepted to clear it.
    EXPECT_FALSE(device.SetStreamSource(0, buffer.get()));
    ASSERT_TRUE(buffer->SetData(3, vertices.data()));
    EXPECT_TRUE(device.SetStreamSource(0, buffer.get()));
    EXPECT_FALSE(device.SetStreamSource(1, buffer.get())) << "one stream";
    EXPECT_TRUE(device.SetStreamSource(0, nullptr));
}

TEST(GraphicsIndexBufferTest, CapacityOnlyGrows)
{
    GraphicsIndexBuffer buffer;
    const uint16_t indices[10] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    // Capacity is 2 per index and never shrinks: 4 indices give 8, 2 then keep 8, and 10 give 20.
    // A negative count or null data fails.
    ASSERT_TRUE(buffer.SetData(4, indices));
    EXPECT_EQ(buffer.GetCapacity(), 8);
    ASSERT_TRUE(buffer.SetData(2, indices));
    EXPECT_EQ(buffer.GetCapacity(), 8);
    ASSERT_TRUE(buffer.SetData(10, indices));
    EXPECT_EQ(buffer.GetCapacity(), 20);
    EXPECT_FALSE(buffer.SetData(-1, indices));
    EXPECT_FALSE(buffer.SetData(3, nullptr));
}

} // namespace
