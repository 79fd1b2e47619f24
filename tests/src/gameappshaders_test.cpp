/*
 * Checks how the application binds pixel shaders by type, restores them after a device reset, and
 * runs the blur, saturate and sketch passes, all by reading the log of calls the test device
 * records. ShaderTest starts the application, makes the screen image the render target and then
 * empties the log, so each test sees only the calls its own code makes. Its helpers turn that log
 * into shader file names, a tail starting at a named operation, or a check that no draw reads the
 * target it writes into. Rectangles are compared as Describe text so a mismatch prints all four
 * fields.
 */
#include "src/gameapp.h"

#include "appframework/image.h"
#include "gameapp_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameApp;

// Formats as "x, y, width, height"; comparing two such strings makes a failed expectation print
// every field of both rectangles.
std::string Describe(const Rect& rect)
{
    return std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " + std::to_string(rect.width) + ", "
        + std::to_string(rect.height);
}

// An initialised application whose device log starts empty, drawing into
// the device's screen image.
class ShaderTest : public GameAppTest {
protected:
    void SetUp() override
    {
        AddStartupContent();
        StartAndInit();
        // Startup must have shown no message, because the unknown-type test counts shown messages
        // from zero.
        ASSERT_TRUE(fakes.system.shown.empty());
        frame = device->GetScreenImage();
        device->SetRenderTarget(frame);
        // The log is cleared after the render target is set, so setup calls never reach CallsOf,
        // and SomeDrawSamplesItsTarget can take frame as the target in force when the log begins.
        device->ClearLog();
    }

    // The shader file a shader was made from; "none" for null.
    static std::string ShaderName(IGraphicsPixelShader* shader)
    {
        // The path is read off the recorded shader; null maps to "none" so the SHADER_NONE case
        // can be written like the others.
        return shader ? static_cast<RecordedPixelShader*>(shader)->path : "none";
    }

    // The operations of the log from the first of the name on.
    std::vector<DeviceCall> CallsFrom(const std::string& op) const
    {
        std::vector<DeviceCall> calls = device->calls;
        // Drops calls from the front until one has the given op; with no such call the result is
        // empty. For a log of SetRenderTarget, SetPixelShader, DrawImage and the op
        // SetPixelShader, the last two come back.
        while (!calls.empty() && calls.front().op != op)
            calls.erase(calls.begin());
        return calls;
    }

    // Whether some draw of the log samples the render target it draws into
    // (the target at the start being frame).
    bool SomeDrawSamplesItsTarget() const
    {
        Image* target = frame;
        // Follows each SetRenderTarget to know the current target. rfind at position 0 is a prefix
        // test, so DrawImage, DrawImageAt, DrawImageStretched and DrawImageDual all count, and
        // either of a draw's two images matching the target is a hit.
        for (const DeviceCall& call : device->calls) {
            if (call.op == "SetRenderTarget")
                target = call.image;
            else if (call.op.rfind("DrawImage", 0) == 0 && (call.image == target || call.image2 == target))
                return true;
        }
        return false;
    }

    // Set in SetUp; the pass tests expect it to be the render target again once a pass ends.
    Image* frame = nullptr;
};

TEST_F(ShaderTest, SetShaderBindsTheShaderOfEachType)
{
    const struct {
        int type;
        const char* shader;
    } cases[] = {
        { AppLib::SHADER_NONE, "none" },
        { AppLib::SHADER_BASIC, "shaders/basic.o" },
        { AppLib::SHADER_BRIGHTEN, "shaders/brighten.o" },
        { AppLib::SHADER_SATURATE, "shaders/saturate.o" },
        { AppLib::SHADER_TWOTEX, "shaders/twotex.o" },
        { AppLib::SHADER_MASK, "shaders/mask.o" },
        { AppLib::SHADER_DISTORT, "shaders/distort.o" },
        { AppLib::SHADER_SOBEL, "shaders/sobel.o" },
        { AppLib::SHADER_SOBEL2TEX, "shaders/sobel2tex.o" },
        { AppLib::SHADER_BLUR, "shaders/blur.o" },
        { AppLib::SHADER_DESATURATE, "shaders/desaturate.o" },
        { AppLib::SHADER_CLOAK, "shaders/cloak.o" },
        { AppLib::SHADER_GRAYSCALE, "shaders/grayscale.o" },
    };
    for (const auto& c : cases) {
        // Binding SHADER_BASIC first gives every case a known non-null shader to change from, so
        // SHADER_NONE has to unbind it and the SHADER_BASIC case is a rebind of the same shader.
        app->SetShader(AppLib::SHADER_BASIC);
        app->SetShader(c.type);
        EXPECT_EQ(ShaderName(device->GetPixelShader()), c.shader) << c.type;
        EXPECT_EQ(app->mCurrentShader, c.type);
    }
    // No known type may show a message.
    EXPECT_TRUE(fakes.system.shown.empty());
}

TEST_F(ShaderTest, AnUnknownShaderTypeIsReportedOnEveryCallAndBindsNone)
{
    int calls = 0;
    // 13 comes twice so that a repeat of the same bad type must be reported again, not only the
    // first time; the message count rises by one per call while mCurrentShader keeps the bad
    // value.
    for (const int type : { 13, -1, 13 }) {
        app->SetShader(AppLib::SHADER_BASIC);
        app->SetShader(type);
        ++calls;
        EXPECT_EQ(device->GetPixelShader(), nullptr) << type;
        EXPECT_EQ(app->mCurrentShader, type);
        ASSERT_EQ(static_cast<int>(fakes.system.shown.size()), calls);
        EXPECT_EQ(fakes.system.shown.back(), "Unknown shader type for SetShader()");
    }
}

TEST_F(ShaderTest, ADeviceResetBindsTheBasicShaderWithItsColoursReset)
{
    app->SetShader(AppLib::SHADER_BLUR);
    const float tint[8] = { 0.5f, 0.5f, 0.5f, 0.5f, 0.2f, 0.2f, 0.2f, 0.2f };
    // Eight floats from register 0 fill registers 0 and 1 at four floats each, so the reset has to
    // overwrite both.
    device->SetPixelShaderConstants(0, tint, 8);

    app->DeviceReset();

    EXPECT_EQ(app->mCurrentShader, AppLib::SHADER_BASIC);
    EXPECT_EQ(device->GetPixelShader(), app->mBasicShader);
    // After the tint of 0.5s and 0.2s, register 0 must be back to all 1s and register 1 to all 0s.
    EXPECT_EQ(device->PixelConstant(0), std::vector<float>({ 1, 1, 1, 1 }));
    EXPECT_EQ(device->PixelConstant(1), std::vector<float>({ 0, 0, 0, 0 }));
}

TEST_F(ShaderTest, TheBlurGoesBackAndForthBetweenItsTargets)
{
    Image* const* blur = app->mBlurTargets;
    // With 0 passes nothing is drawn and target 0, which holds the copy, is the result; each pass
    // then draws into the target named, starting with target 1. A negative count behaves like 0.
    const struct {
        int passes;
        // Per pass, the target drawn into (the other one is drawn).
        std::vector<int> targets;
        int result;
    } cases[] = {
        { 0, {}, 0 },
        { 1, { 1 }, 1 },
        { 2, { 1, 0 }, 0 },
        { 3, { 1, 0, 1 }, 1 },
        { -1, {}, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passes);
        // Each case starts from the frame as target, the grayscale shader (whose rebinding is
        // checked at the end) and an empty log.
        device->SetRenderTarget(frame);
        app->SetShader(AppLib::SHADER_GRAYSCALE);
        device->ClearLog();

        GameApp::BeginBlurPass(device, c.passes, 2.0f);

        // The frame so far is copied into target 0, then blurred.
        const std::vector<DeviceCall> copies = device->CallsOf("CopyRenderTargetToImage");
        // image is the destination of the copy and image2 its source.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].image, blur[0]);
        EXPECT_EQ(copies[0].image2, frame);
        std::vector<int> targets;
        std::vector<Image*> drawn;
        bool blurBound = false;
        for (const DeviceCall& call : device->calls) {
            // blurBound tracks whether the last shader bound was the blur shader; every switch to
            // a target other than the frame, and every pass draw, must happen while it holds. An
            // unknown target is noted as -1 so it fails the comparison.
            if (call.op == "SetPixelShader")
                blurBound = call.pixelShader == app->mBlurShader;
            if (call.op == "SetRenderTarget" && call.image != frame) {
                EXPECT_TRUE(blurBound);
                targets.push_back(call.image == blur[0] ? 0 : call.image == blur[1] ? 1 : -1);
            }
            if (call.op == "DrawImageAt") {
                EXPECT_TRUE(blurBound);
                drawn.push_back(call.image);
            }
        }
        EXPECT_EQ(targets, c.targets);
        ASSERT_EQ(drawn.size(), c.targets.size());
        for (size_t i = 0; i < drawn.size(); ++i)
            EXPECT_EQ(drawn[i], blur[1 - c.targets[i]]) << "pass " << i;
        EXPECT_FALSE(SomeDrawSamplesItsTarget());

        // The result stretched over the screen, in the frame's target, with
        // the basic shader.
        const std::vector<DeviceCall> results = device->CallsOf("DrawImage");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].image, blur[c.result]);
        EXPECT_EQ(Describe(results[0].destination), Describe(Rect(0, 0, 1366, 768)));
        // The source is 683 by 384, half the 1366 by 768 screen each way, stretched back over the
        // whole screen.
        EXPECT_EQ(Describe(results[0].source), Describe(Rect(0, 0, 683, 384)));
        EXPECT_EQ(device->GetRenderTarget(), frame);
        EXPECT_EQ(device->GetPixelShader(), app->mBasicShader);
        EXPECT_EQ(app->mCurrentShader, AppLib::SHADER_BASIC);
        // The shader selected before was selected again first.
        const std::vector<DeviceCall> binds = device->CallsOf("SetPixelShader");
        // The second-last bind restores the grayscale shader selected before the pass; the last
        // leaves basic bound, as checked above.
        ASSERT_GE(binds.size(), 3u);
        EXPECT_EQ(binds[binds.size() - 2].pixelShader, app->mGrayscaleShader);
        // The pass is bracketed by a named perf event whose end is the last call it makes.
        EXPECT_EQ(device->CallsOf("BeginPerfEvent").at(0).name, "Beginning blur shader");
        EXPECT_EQ(device->Ops().back(), "EndPerfEvent");
    }
}

TEST_F(ShaderTest, TheBlurOffsetsGoToTheRegistersTheBlurShaderReads)
{
    GameApp::BeginBlurPass(device, 2, 2.0f);

    std::vector<DeviceCall> offsets;
    for (const DeviceCall& call : device->CallsOf("SetPixelShaderConstants")) {
        // Only the upload of twelve four-float offsets into register 0 has 48 values, which sets
        // it apart from the other constant writes.
        if (call.reg == 0 && call.values.size() == 48)
            offsets.push_back(call);
    }
    ASSERT_EQ(offsets.size(), 1u);
    const float pattern[12][2] = { { 1.0f, 0.0f }, { 0.5f, 0.866f }, { -0.5f, 0.866f }, { -1.0f, 0.0f },
        { -0.5f, -0.866f }, { 0.5f, -0.866f }, { 1.5f, 0.866f }, { 0.0f, 1.732f }, { -1.5f, 0.866f },
        { -1.5f, -0.866f }, { 0.0f, -1.732f }, { 1.5f, -0.866f } };
    // Each x is the pattern's x times 7 over the 1366 width and each y its y times 7 over the 768
    // height, padded with zeros: the first entry gives 7/1366, about 0.005124, and 0.
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(offsets[0].values[i * 4], pattern[i][0] * 7.0f / 1366.0f) << i;
        EXPECT_FLOAT_EQ(offsets[0].values[i * 4 + 1], pattern[i][1] * 7.0f / 768.0f) << i;
        EXPECT_EQ(offsets[0].values[i * 4 + 2], 0.0f);
        EXPECT_EQ(offsets[0].values[i * 4 + 3], 0.0f);
    }
}

TEST_F(ShaderTest, TheSaturatePassDrawsThroughTheScratchTarget)
{
    // The mask shader is selected first so the pass must restore it rather than leave basic bound.
    app->SetShader(AppLib::SHADER_MASK);
    device->ClearLog();
    Image* scratch = device->GetScratchRenderTarget();

    GameApp::BeginSaturatePass(device, 0.25f);

    const std::vector<DeviceCall> copies = device->CallsOf("CopyRenderTargetToImage");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].image, app->mFullscreenTarget);
    EXPECT_EQ(copies[0].image2, frame);
    // The amount passed in is written to all four floats of register 2.
    EXPECT_EQ(device->PixelConstant(2), std::vector<float>({ 0.25f, 0.25f, 0.25f, 0.25f }));

    // Desaturated into the scratch target, which then goes into the frame.
    std::vector<std::string> steps;
    // Reduces the log to a readable sequence of shader binds, target switches and draws; any
    // target or image that is not the scratch target, the frame or the copy shows with "?".
    for (const DeviceCall& call : device->calls) {
        if (call.op == "SetPixelShader")
            steps.push_back("shader " + ShaderName(call.pixelShader));
        else if (call.op == "SetRenderTarget")
            steps.push_back(call.image == scratch ? "into scratch"
                    : call.image == frame         ? "into frame"
                                                  : "?");
        else if (call.op == "DrawImageAt")
            steps.push_back(call.image == scratch          ? "draw scratch"
                    : call.image == app->mFullscreenTarget ? "draw copy"
                                                           : "draw ?");
    }
    EXPECT_EQ(steps,
        std::vector<std::string>({ "shader shaders/desaturate.o", "into scratch", "draw copy",
            "shader shaders/mask.o", "into frame", "draw scratch" }));
    // The frame is copied out first and the desaturate draw goes into scratch, so no draw reads
    // its own target.
    EXPECT_FALSE(SomeDrawSamplesItsTarget());
    EXPECT_EQ(app->mCurrentShader, AppLib::SHADER_MASK);
    EXPECT_EQ(device->CallsOf("BeginPerfEvent").at(0).name, "Beginning saturate shader");
    EXPECT_EQ(device->Ops().back(), "EndPerfEvent");
}

TEST_F(ShaderTest, WithoutTheSketchModeTheFrameIsPresentedAsDrawn)
{
    app->BeforePresent();
    // Not even a target or shader bind happens when sketch mode is off.
    EXPECT_TRUE(device->calls.empty());
}

TEST_F(ShaderTest, TheSketchRedrawsTheFrameInPencilOverPaper)
{
    app->mSketchMode = true;
    Image* scratch = device->GetScratchRenderTarget();

    app->BeforePresent();

    // The frame is kept in scratch before the screen is cleared to opaque black and covered with
    // the paper image at white tint over the full 1366 by 768.
    const std::vector<DeviceCall> copies = device->CallsOf("CopyRenderTargetToImage");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].image, scratch);
    EXPECT_EQ(copies[0].image2, frame);
    const std::vector<DeviceCall> clears = device->CallsOf("Clear");
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].argb, 0xFF000000u);
    const std::vector<DeviceCall> paper = device->CallsOf("DrawImageStretched");
    ASSERT_EQ(paper.size(), 1u);
    EXPECT_EQ(paper[0].image, app->mPaperImage.Get());
    EXPECT_EQ(paper[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(Describe(paper[0].destination), Describe(Rect(0, 0, 1366, 768)));

    // Register 2 gets the screen size as floats and register 3 the value 0.2 in all four floats.
    EXPECT_EQ(device->PixelConstant(2), std::vector<float>({ 1366, 768, 0, 0 }));
    EXPECT_EQ(device->PixelConstant(3), std::vector<float>({ 0.2f, 0.2f, 0.2f, 0.2f }));
    const std::vector<DeviceCall> samplers = device->CallsOf("SetSamplerMode");
    ASSERT_EQ(samplers.size(), 1u);
    // Only sampler stage 1 is changed, and it wraps in both U and V.
    EXPECT_EQ(samplers[0].stage, 1);
    EXPECT_TRUE(samplers[0].wrapU && samplers[0].wrapV);
    const std::vector<DeviceCall> sketch = CallsFrom("SetPixelShader");
    ASSERT_FALSE(sketch.empty());
    // The first shader bound in the whole pass must be mSobel2TexShader; no other bind comes
    // before it.
    EXPECT_EQ(sketch.front().pixelShader, app->mSobel2TexShader);
    const std::vector<DeviceCall> duals = device->CallsOf("DrawImageDual");
    ASSERT_EQ(duals.size(), 1u);
    EXPECT_EQ(duals[0].image, scratch);
    // The dual draw reads the kept frame through the full screen rect and the sketch image through
    // the current mSketchSourceRect.
    EXPECT_EQ(duals[0].image2, app->mSketchImage.Get());
    EXPECT_EQ(Describe(duals[0].destination), Describe(Rect(0, 0, 1366, 768)));
    EXPECT_EQ(Describe(duals[0].source), Describe(Rect(0, 0, 1366, 768)));
    EXPECT_EQ(Describe(duals[0].source2), Describe(app->mSketchSourceRect));
    EXPECT_FALSE(SomeDrawSamplesItsTarget());
    EXPECT_EQ(device->GetPixelShader(), app->mBasicShader);
    EXPECT_EQ(app->mCurrentShader, AppLib::SHADER_BASIC);
}

TEST_F(ShaderTest, TheSketchWindowHoldsItsPlaceForFiveToEightUpdateSteps)
{
    app->mSketchMode = true;
    std::vector<int> changes;
    Rect window = app->mSketchSourceRect;
    // Over 300 presents, each frame whose window differs from the last one seen is noted; frames
    // with no change are skipped.
    for (int frameNumber = 0; frameNumber < 300; ++frameNumber) {
        app->BeforePresent();
        const Rect& now = app->mSketchSourceRect;
        if (Describe(now) == Describe(window))
            continue;
        changes.push_back(frameNumber);
        window = now;
        EXPECT_GE(now.width, 683);
        EXPECT_LE(now.width, 1366);
        EXPECT_GE(now.height, 384);
        EXPECT_LE(now.height, 768);
        EXPECT_GE(now.x, 0);
        // A new window starts at x and y from 0 to 15 and keeps its size between half and all of
        // the 1366 by 768 screen.
        EXPECT_LT(now.x, 16) << "inside the sketch image";
        EXPECT_GE(now.y, 0);
        EXPECT_LT(now.y, 16);
    }
    // Gaps of at most 8 frames over 300 frames give well over 30 changes; the loop below holds
    // every gap between 5 and 8.
    ASSERT_GE(changes.size(), 30u);
    for (size_t i = 1; i < changes.size(); ++i) {
        EXPECT_GE(changes[i] - changes[i - 1], 5) << i;
        EXPECT_LE(changes[i] - changes[i - 1], 8) << i;
    }
}

} // namespace
