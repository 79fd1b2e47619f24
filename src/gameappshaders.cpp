// The game application's pixel shaders and full-screen passes: the shader
// switch, the blur and desaturate passes and the pencil-sketch
// presentation.

#include "src/gameapp.h"

#include "appframework/image.h"
#include "appframework/mtrandom.h"

#include <iterator>

namespace AppLib {

namespace {

// The blur's sample offsets: a hexagonal pattern of an inner ring at
// distance 1 and an outer ring at distance 1.732.
constexpr float kBlurOffsets[][2] = { { 1.0f, 0.0f }, { 0.5f, 0.866f }, { -0.5f, 0.866f }, { -1.0f, 0.0f },
    { -0.5f, -0.866f }, { 0.5f, -0.866f }, { 1.5f, 0.866f }, { 0.0f, 1.732f }, { -1.5f, 0.866f },
    { -1.5f, -0.866f }, { 0.0f, -1.732f }, { 1.5f, -0.866f } };
constexpr int kBlurOffsetCount = static_cast<int>(std::size(kBlurOffsets));
// Offsets are in units of this many pixels at strength 1.
constexpr float kBlurSpread = 3.5f;
constexpr int kFloatsPerRegister = 4;

// Registers of the shaders: the basic shader's multiplying and additive
// colours, the desaturate amount, and the sketch's frame size and edge
// threshold.
constexpr int kMulColorRegister = 0;
constexpr int kAddColorRegister = 1;
constexpr int kAmountRegister = 2;
constexpr int kFrameSizeRegister = 2;
constexpr int kThresholdRegister = 3;
constexpr float kSketchThreshold = 0.2f;

// The sketch window keeps its place this long (seconds), and covers this
// part of the screen each way.
constexpr float kSketchHoldMin = 0.05f;
constexpr float kSketchHoldMax = 0.075f;
constexpr float kSketchSizeMin = 0.5f;
constexpr float kSketchSizeMax = 1.0f;
constexpr int kSketchStage = 1;

constexpr const char* kUnknownShader = "Unknown shader type for SetShader()";

// Seconds until the sketch window moves.
float gSketchTimer = 0.0f;

void SetRegister(IGraphicsDevice* device, int reg, float x, float y, float z, float w)
{
    const float values[kFloatsPerRegister] = { x, y, z, w };
    device->SetPixelShaderConstants(reg, values, kFloatsPerRegister);
}

} // namespace

IGraphicsPixelShader* GameApp::ShaderOfType(int type)
{
    switch (type) {
    case SHADER_BASIC:
        return mBasicShader;
    case SHADER_BRIGHTEN:
        return mBrightenShader;
    case SHADER_SATURATE:
        return mSaturateShader;
    case SHADER_TWOTEX:
        return mTwoTexShader;
    case SHADER_MASK:
        return mMaskShader;
    case SHADER_DISTORT:
        return mDistortShader;
    case SHADER_SOBEL:
        return mSobelShader;
    case SHADER_SOBEL2TEX:
        return mSobel2TexShader;
    case SHADER_BLUR:
        return mBlurShader;
    case SHADER_DESATURATE:
        return mDesaturateShader;
    case SHADER_CLOAK:
        return mCloakShader;
    case SHADER_GRAYSCALE:
        return mGrayscaleShader;
    default:
        return nullptr;
    }
}

void GameApp::SetShader(int type)
{
    if (type < SHADER_NONE || type > SHADER_GRAYSCALE)
        mSystem.ShowMessage(kUnknownShader);
    mCurrentShader = type;
    mSystem.GetGraphicsDevice()->SetPixelShader(ShaderOfType(type));
}

void GameApp::UseBasicShader(IGraphicsDevice* device)
{
    mCurrentShader = SHADER_BASIC;
    mSystem.GetGraphicsDevice()->SetPixelShader(mBasicShader);
    SetRegister(device, kAddColorRegister, 0, 0, 0, 0);
    SetRegister(device, kMulColorRegister, 1, 1, 1, 1);
}

void GameApp::BeginBlurPass(IGraphicsDevice* device, int passes, float strength)
{
    GameApp* app = gGameApp;
    const float screenWidth = static_cast<float>(app->mSystem.GetScreenWidth());
    const float screenHeight = static_cast<float>(app->mSystem.GetScreenHeight());
    const float spread = kBlurSpread * strength;
    float offsets[kBlurOffsetCount * kFloatsPerRegister] = {};
    for (int i = 0; i < kBlurOffsetCount; ++i) {
        offsets[i * kFloatsPerRegister] = kBlurOffsets[i][0] * spread / screenWidth;
        offsets[i * kFloatsPerRegister + 1] = kBlurOffsets[i][1] * spread / screenHeight;
    }

    Image* target = device->GetRenderTarget();
    device->CopyRenderTargetToImage(app->mBlurTargets[0]);
    device->BeginPerfEvent("Beginning blur shader");
    const int previousShader = app->mCurrentShader;
    app->mCurrentShader = SHADER_BLUR;
    app->mSystem.GetGraphicsDevice()->SetPixelShader(app->mBlurShader);
    device->SetPixelShaderConstants(0, offsets, kBlurOffsetCount * kFloatsPerRegister);

    // Back and forth between the two targets; i ends on the last one drawn.
    int i = 0;
    for (int pass = 0; pass < passes; ++pass) {
        device->SetRenderTarget(app->mBlurTargets[1 - i]);
        device->DrawImageAt(app->mBlurTargets[i], 0, 0);
        i = 1 - i;
    }

    app->SetShader(previousShader);
    device->SetRenderTarget(target);
    app->UseBasicShader(device);
    Image* result = app->mBlurTargets[i];
    device->DrawImage(result, Rect(0, 0, app->mSystem.GetScreenWidth(), app->mSystem.GetScreenHeight()),
        Rect(0, 0, result->GetWidth(), result->GetHeight()));
    device->EndPerfEvent();
}

void GameApp::BeginSaturatePass(IGraphicsDevice* device, float amount)
{
    GameApp* app = gGameApp;
    Image* target = device->GetRenderTarget();
    // The desaturated frame goes through the scratch target: no image is
    // sampled while it is drawn into.
    Image* scratch = device->GetScratchRenderTarget();
    device->CopyRenderTargetToImage(app->mFullscreenTarget);
    device->BeginPerfEvent("Beginning saturate shader");
    const int previousShader = app->mCurrentShader;
    app->mCurrentShader = SHADER_DESATURATE;
    app->mSystem.GetGraphicsDevice()->SetPixelShader(app->mDesaturateShader);
    SetRegister(device, kAmountRegister, amount, amount, amount, amount);

    device->SetRenderTarget(scratch);
    device->DrawImageAt(app->mFullscreenTarget, 0, 0);

    app->SetShader(previousShader);
    device->SetRenderTarget(target);
    device->DrawImageAt(scratch, 0, 0);
    device->EndPerfEvent();
}

void GameApp::BeforePresent()
{
    if (!mSketchMode)
        return;
    MoveSketchWindow();
    IGraphicsDevice* device = mSystem.GetGraphicsDevice();
    const int width = mSystem.GetScreenWidth();
    const int height = mSystem.GetScreenHeight();
    // The finished frame is kept in the scratch target, which is then
    // sampled while the current target is drawn.
    Image* frame = device->GetScratchRenderTarget();
    device->CopyRenderTargetToImage(frame);
    device->Clear(0xFF000000);
    device->SetColorRGBA(255, 255, 255, 255);
    device->DrawImageStretched(mPaperImage.Get(), 0, 0, width, height);

    mCurrentShader = SHADER_SOBEL2TEX;
    device->SetPixelShader(mSobel2TexShader);
    SetRegister(device, kFrameSizeRegister, static_cast<float>(frame->GetWidth()),
        static_cast<float>(frame->GetHeight()), 0, 0);
    SetRegister(
        device, kThresholdRegister, kSketchThreshold, kSketchThreshold, kSketchThreshold, kSketchThreshold);
    device->SetSamplerMode(kSketchStage, true, true);
    const Rect screen(0, 0, width, height);
    device->DrawImageDual(frame, mSketchImage.Get(), screen, screen, mSketchSourceRect);

    mCurrentShader = SHADER_BASIC;
    device->SetPixelShader(mBasicShader);
}

void GameApp::MoveSketchWindow()
{
    gSketchTimer -= mSystem.GetUpdateInterval();
    if (gSketchTimer > 0.0f)
        return;
    const Image* sketch = mSketchImage.Get();
    mSketchSourceRect.width = static_cast<int>(
        static_cast<float>(mSystem.GetScreenWidth()) * RandomFloatRange(kSketchSizeMin, kSketchSizeMax));
    mSketchSourceRect.height = static_cast<int>(
        static_cast<float>(mSystem.GetScreenHeight()) * RandomFloatRange(kSketchSizeMin, kSketchSizeMax));
    mSketchSourceRect.x = RandomIntRange(0, sketch ? sketch->GetWidth() : 0);
    mSketchSourceRect.y = RandomIntRange(0, sketch ? sketch->GetHeight() : 0);
    gSketchTimer = RandomFloatRange(kSketchHoldMin, kSketchHoldMax);
}

void GameApp::DeviceReset()
{
    UseBasicShader(mSystem.GetGraphicsDevice());
}

} // namespace AppLib
