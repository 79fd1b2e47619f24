// The playing field's drawing: the background layers, each followed by the
// depth list and particle layer of its index; the world in camera space at
// the layer named "krel" (with the debug views over it while the
// application's draw-debug switch is on); the full-screen water distortion
// at the layer named "distortion"; the foreground lists on either side of
// the heads-up display; the coins; and the full-screen overlays (flash, the
// white fade of an award ending, status messages, the grey-out of a death).
//
// The drawing leaves the device with the colour white, draw mode 0 and the
// translation it found.

#include "src/games/basegame.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/particle.h"
#include "src/statusmessage.h"

#include <algorithm>
#include <string>

namespace AppLib {

namespace {

const Color kWhite { 255, 255, 255, 255 };

constexpr int kDrawNormal = 0;
constexpr int kDrawAdditive = 1;

// Background indices below this draw their own depth list and particle
// layer; the world's lists come after them, the player's among them.
constexpr int kFirstWorldLayer = 26;
constexpr int kLastWorldLayer = 37;
constexpr int kPlayerLayer = 33;
// The depth lists drawn below and above the heads-up display.
constexpr int kBelowHudLayer = 38;
constexpr int kAboveHudLayer = 39;

constexpr const char* kWorldLayerName = "krel";
constexpr const char* kDistortionLayerName = "distortion";
constexpr const char* kWaterDistortImage = "IMAGE_SHADER_WATER_DISTORT";

// The water shader's values sit in registers 5 and 6 as (w1, w2, -, w5) and
// (w3, w4, -, w6); the distortion strength in register 4.
constexpr int kWaterRegister = 5;
constexpr int kDistortStrengthRegister = 4;

} // namespace

void BaseGame::Draw(IGraphicsDevice* device)
{
    mApp->UseBasicShader(device);
    const int shakeX = static_cast<int>(mShakeOffset.x);
    const int shakeY = static_cast<int>(mShakeOffset.y);
    device->Translate(shakeX, shakeY);
    device->SetColor(kWhite);
    LinkObjectsForDrawing();
    mCloakPictures.Prepare(device, mDrawLists, kLayerCount);
    const int layers = static_cast<int>(std::min(mLayers.size(), mLayerStates.size()));
    // Each layer's drawing is named for GPU debuggers and frame profiles.
    for (int i = 0; i < layers; ++i) {
        device->BeginPerfEvent("layer " + mLayers[static_cast<size_t>(i)]->mName);
        DrawBackgroundLayer(device, i);
        device->EndPerfEvent();
    }
    device->SetColor(kWhite);
    device->SetDrawMode(kDrawNormal);
    device->Translate(-shakeX, -shakeY);

    device->BeginPerfEvent("HUD");
    mDrawLists[kBelowHudLayer].Draw(device);
    DrawHUD(device);
    mDrawLists[kAboveHudLayer].Draw(device);
    device->EndPerfEvent();
    for (Particle* coin : mPickupLayer.mParticles)
        coin->Draw(device);
    device->SetDrawMode(kDrawNormal);
    device->SetColor(kWhite);
    DrawOverlays(device);
    mCloakPictures.Clear();
}

void BaseGame::DrawBackgroundLayer(IGraphicsDevice* device, int index)
{
    LayerState& state = mLayerStates[static_cast<size_t>(index)];
    // A hidden layer hides its depth list and particle layer too.
    if (!state.mVisible)
        return;
    BackgroundLayer* layer = mLayers[static_cast<size_t>(index)].get();
    const bool watery = (layer->mFlags & BackgroundLayer::FLAG_WATERY) != 0;
    if (mParticlesOn) {
        if (layer->mFlags & BackgroundLayer::FLAG_ADDITIVE)
            device->SetDrawMode(kDrawAdditive);
        device->SetColor(layer->mColor);
        for (GameObject* object : state.mObjects) {
            if (watery)
                DrawWateryTile(device, object, state);
            else
                object->Draw(device);
        }
    }
    device->SetColor(kWhite);
    device->SetDrawMode(kDrawNormal);
    if (index < kFirstWorldLayer && mParticlesOn)
        mParticleLayers[index].Draw(device);
    if (watery) {
        device->SetDepthCompare(false);
        device->ClearDepthRect(0, 0, mWidth, mHeight);
    }
    if (index < kFirstWorldLayer)
        mDrawLists[index].Draw(device);
    device->SetDrawMode(kDrawNormal);
    device->SetColor(kWhite);
    DrawSpecialLayer(device, layer);
}

void BaseGame::DrawWateryTile(IGraphicsDevice* device, GameObject* object, const LayerState& state)
{
    // The picture wobbles over the watery tile; without either (a picture
    // that is no single image, or no tile) it is drawn plainly.
    AnimLib::Anim* anim = object->GetAnim();
    Image* picture = anim ? anim->mImage.Get() : nullptr;
    Image* tile = mWateryTileImage.Get();
    if (!picture || !tile || tile->GetWidth() <= 0) {
        object->Draw(device);
        return;
    }
    const int savedShader = mApp->mCurrentShader;
    mApp->SetShader(SHADER_TWOTEX);
    const int repeats = picture->GetWidth() / tile->GetWidth();
    const Rect tileSource(0, 0,
        tile->GetWidth()
            * static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(repeats)),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 1.5f) * static_cast<float>(tile->GetHeight())));
    const bool premultiplied = device->IsPremultipliedAlpha();
    device->SetPremultipliedAlpha(false, false);

    // The third component of each register keeps what it holds.
    float values[8];
    device->GetPixelShaderConstant(kWaterRegister, values, 8);
    const float* w = state.mWater;
    values[0] = w[0];
    values[1] = w[1];
    values[3] = w[4];
    values[4] = w[2];
    values[5] = w[3];
    values[7] = w[5];
    device->SetPixelShaderConstants(kWaterRegister, values, 8);

    const Vec2 pos = object->GetPos();
    const Vec2 origin = *anim->GetOrigin();
    const Rect destination(static_cast<int>(pos.x - origin.x), static_cast<int>(pos.y - origin.y),
        picture->GetWidth(), picture->GetHeight());
    device->DrawImageDual(
        picture, tile, destination, Rect(0, 0, picture->GetWidth(), picture->GetHeight()), tileSource);
    mApp->SetShader(savedShader);
    device->SetPremultipliedAlpha(premultiplied, false);
}

void BaseGame::DrawOverlays(IGraphicsDevice* device)
{
    // The overlays cover the board wherever the origin stands.
    const int left = -device->mOriginX;
    const int top = -device->mOriginY;
    if (mScreenFlash > 0) {
        device->SetColorRGBA(255, 255, 255, static_cast<int>(mScreenFlash * 255.0f));
        device->FillRect(left, top, mWidth, mHeight);
        device->SetColor(kWhite);
    }
    // An award ending fades to white over the last moments of the level.
    const float fadeLength = GetTuningFloat(0, TUNING_KEY, 0.5f);
    if (mShowAwardScreen && mLevelEndCountdown > 0 && mLevelEndCountdown <= fadeLength) {
        const float level = std::min(1.0f, (fadeLength - mLevelEndCountdown) * (1.0f / fadeLength));
        device->SetColorRGBA(255, 255, 255, static_cast<int>(level * 255.0f));
        device->FillRect(left, top, mWidth, mHeight);
        device->SetColor(kWhite);
    }
    for (StatusMessage* message : mStatusMessages)
        message->Draw(device, true);
    if (mScreenEffectsEnabled && mGreyOutOnDeath && mDeathFade > 0) {
        const float saturation
            = GetTuningFloat(0, TUNING_KEY, 1.0f) - GetTuningFloat(0, TUNING_KEY, 1.0f) * mDeathFade;
        mApp->BeginSaturatePass(device, saturation);
    }
}

bool BaseGame::DrawSpecialLayer(IGraphicsDevice* device, BackgroundLayer* layer)
{
    if (layer->mName == kWorldLayerName) {
        device->SetColor(kWhite);
        const int viewX = static_cast<int>(GetViewOrigin().x);
        device->Translate(-viewX, 0);
        DrawWorld(device);
        if (mApp->mDrawDebug)
            DrawDebugViews(device);
        device->Translate(viewX, 0);
        return true;
    }
    if (layer->mName == kDistortionLayerName) {
        DrawWaterDistortion(device);
        return true;
    }
    return false;
}

void BaseGame::DrawWorld(IGraphicsDevice* device)
{
    if (mPlayer)
        mDrawLists[kPlayerLayer].Insert(mPlayer);
    for (int layer = kFirstWorldLayer; layer <= kLastWorldLayer; ++layer) {
        device->BeginPerfEvent("depth " + std::to_string(layer));
        mDrawLists[layer].Draw(device);
        if (mParticlesOn)
            mParticleLayers[layer].Draw(device);
        device->EndPerfEvent();
    }
    device->SetDrawMode(kDrawNormal);
    CopyRenderTargets(device);
}

bool BaseGame::UseWaterEffects(IGraphicsDevice* /*device*/)
{
    return IsUnderwater();
}

void BaseGame::CopyRenderTargets(IGraphicsDevice* device)
{
    if (mCaptureObjects.empty())
        return;
    Image* screen = device->GetScreenImage();
    device->CopyRenderTargetToImage(screen);
    for (GameObject* object : mCaptureObjects)
        object->CaptureBackground(device, screen);
}

void BaseGame::DrawWaterDistortion(IGraphicsDevice* device)
{
    // Without its shader or its normal map the pass is left out.
    ImageRef normalMap = mApp->GetImageIfPresent(kWaterDistortImage);
    if (!mDistortShader || !mDistortTarget || !normalMap.Get())
        return;
    Image* savedTarget = device->GetRenderTarget();
    device->CopyRenderTargetToImage(mDistortTarget);
    device->BeginPerfEvent("Beginning distort shader");
    device->SetPixelShader(mDistortShader);
    device->SetPixelShaderConstant(kDistortStrengthRegister, GetTuningFloat(0, TUNING_KEY, 0.015f));

    // The copy is drawn back a little enlarged: both insets come from the
    // width.
    const float inset = GetTuningFloat(0, TUNING_KEY, 0.02f);
    const float width = static_cast<float>(mDistortTarget->GetWidth());
    const float height = static_cast<float>(mDistortTarget->GetHeight());
    const Rect source(static_cast<int>(width * inset), static_cast<int>(width * inset),
        static_cast<int>(width * (1.0f - 2.0f * inset)), static_cast<int>(height * (1.0f - 2.0f * inset)));
    device->DrawImageDual(mDistortTarget, normalMap.Get(), Rect(0, 0, mWidth, mHeight), source, source);
    mApp->UseBasicShader(device);
    device->SetRenderTarget(savedTarget);
    device->EndPerfEvent();
}

} // namespace AppLib
