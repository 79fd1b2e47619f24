/*
 * Draws an undersea vent on a background layer, with sparks rising from it, a shimmering column of
 * distorted water above it and an overlay picture over it. Update tracks how far the vent moved
 * since the last step, advances the distortion map's scroll phase, now and then emits sparks, and
 * ages and prunes the spark list it owns. DrawAt draws the sparks first. It then has DrawColumn
 * copy the screen into the small render target and draw that copy back through the distort shader
 * over the column's quads. The overlay comes last. The column and the overlay are each left out
 * when their picture failed to load.
 */
#include "src/games/lavahole.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/particle.h"

#include <algorithm>

namespace AppLib {

REGISTER_OBJECT_CLASS(LavaHole);

namespace {

constexpr const char* kDistortionImage = "images/shaders/heat_distortion_column";
constexpr const char* kOverlayImage = "images/ocean/tokyo/tokyo_ocean5_overlay";
constexpr const char* kSparkImage = "images/ocean/WhiteSpeckParticle";
constexpr const char* kTargetName = "lava dist rt";
constexpr int kDrawNormal = 0;
constexpr int kDistortStrengthRegister = 4;
// The column mesh holds at most this many segments, two triangles each.
constexpr int kMostSegments = 10;
constexpr int kVerticesPerSegment = 6;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kClearWhite = 0x00FFFFFF;
constexpr uint32_t kClearBlack = 0x00000000;

} // namespace

LavaHole::LavaHole()
{
    mDistortionImage = gGameApp->GetImageIfPresent(kDistortionImage);
    mOverlayImage = gGameApp->GetImageIfPresent(kOverlayImage);
    SystemManager& system = gGameApp->GetSystem();
    // The scale sets the render target's size: a 1024x768 screen at the default 0.25 gives a
    // 256x192 target, and each product is cut to an int.
    mRenderTargetScale = GetTuningFloat(0, TUNING_KEY, 0.25f);
    mRenderTarget = new Image(system.GetGraphicsDevice());
    mRenderTarget->SetName(kTargetName);
    mRenderTarget->InitRenderTarget(
        static_cast<int>(static_cast<float>(system.GetScreenWidth()) * mRenderTargetScale),
        static_cast<int>(static_cast<float>(system.GetScreenHeight()) * mRenderTargetScale), false);
    mColumnWidth = GetTuningFloat(0, TUNING_KEY, 60.0f) * ScreenScale();
    mColumnHeight = GetTuningFloat(0, TUNING_KEY, 250.0f) * ScreenScale();
    // Set here so that the first Update measures its movement from where the vent was at
    // construction, not from a default position.
    mLastWorldPos = GetWorldPos();
}

LavaHole::~LavaHole()
{
    delete mRenderTarget;
    // The list holds owning raw pointers, so each particle is deleted here.
    for (Particle* spark : mSparks)
        delete spark;
}

// ---------------------------------------------------------------------------
// Update

void LavaHole::Update()
{
    const Vec2 at = GetWorldPos();
    // Sparks take this per-update movement into their velocity, so they keep pace with a layer
    // that scrolls.
    mMoveDelta = { at.x - mLastWorldPos.x, at.y - mLastWorldPos.y };
    mLastWorldPos = at;
    mColumnWidth = GetTuningFloat(0, TUNING_KEY, 70.0f) * ScreenScale();
    mColumnHeight = GetTuningFloat(0, TUNING_KEY, 250.0f) * ScreenScale();
    // The phase grows by the update interval times the rate (default 0.85) and is wrapped back by
    // one, so the map's rows keep scrolling.
    mPhase += gGameApp->GetSystem().GetUpdateInterval() * GetTuningFloat(0, TUNING_KEY, 0.85f);
    if (mPhase >= 1.0f)
        mPhase -= 1.0f;
    // One chance in ten per update. The count defaults to 2, so a burst is two sparks, each with
    // its optional twin.
    if (RandomInt(10) == 0) {
        const int count = GetTuningInt(0, TUNING_KEY, 2);
        for (int i = 0; i < count; ++i)
            EmitSparks(at);
    }
    UpdateSparks();
}

// The spark rises from a random point of the vent's mouth and drifts with
// the vent, so that a scrolling layer does not leave its sparks behind.
void LavaHole::EmitSparks(const Vec2& at)
{
    const ImageRef image = gGameApp->GetImageIfPresent(kSparkImage);
    auto* spark = new Particle(image);
    spark->mAlpha = 1.0f;
    // The negative rate fades each spark by 0.005 to 0.02 of alpha per update.
    spark->mAlphaRate
        = -RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.005f), GetTuningFloat(0, TUNING_KEY, 0.02f));
    // x lands within plus or minus 0.4 column widths of the vent. y lands between the vent and
    // 0.01 column heights below it.
    spark->SetPosXY(at.x + GetTuningFloat(0, TUNING_KEY, 0.4f) * RandomFloatRange(-1.0f, 1.0f) * mColumnWidth,
        at.y + GetTuningFloat(0, TUNING_KEY, 0.01f) * RandomFloatRange(0.0f, 1.0f) * mColumnHeight);
    // The x range defaults to 0..0, so sparks only share the vent's sideways movement. y subtracts
    // 0.1 to 2, so they rise.
    spark->mVelocity = { mMoveDelta.x
            + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.0f), GetTuningFloat(0, TUNING_KEY, 0.0f)),
        mMoveDelta.y
            - RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.1f), GetTuningFloat(0, TUNING_KEY, 2.0f)) };
    // With the default tuning of 1 the spark is not additive; the twin below supplies the additive
    // glow.
    spark->mAdditive = GetTuningInt(0, TUNING_KEY, 1) == 0;
    spark->mColor = Color(GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 200),
        GetTuningInt(0, TUNING_KEY, 32), 255);
    mSparks.push_back(spark);
    // A tuning value of 0 leaves out the twin.
    if (GetTuningInt(0, TUNING_KEY, 1) == 0)
        return;
    // The twin copies the spark's image, position, fade rate, velocity and colour, so the two move
    // and fade together. Only the twin blends additively.
    auto* glow = new Particle(image);
    glow->SetPosXY(spark->GetPos().x, spark->GetPos().y);
    glow->mAlpha = 1.0f;
    glow->mAlphaRate = spark->mAlphaRate;
    glow->mVelocity = spark->mVelocity;
    glow->mColor = spark->mColor;
    glow->mAdditive = true;
    mSparks.push_back(glow);
}

void LavaHole::UpdateSparks()
{
    for (Particle* spark : mSparks)
        spark->Update();
    // stable_partition moves the living sparks to the front, keeping their order, and returns the
    // first dead one.
    const auto dead = std::stable_partition(
        mSparks.begin(), mSparks.end(), [](Particle* spark) { return !spark->IsDead(); });
    // Each dead spark is deleted before it is erased, because erasing a raw pointer does not free
    // it.
    for (auto it = dead; it != mSparks.end(); ++it)
        delete *it;
    mSparks.erase(dead, mSparks.end());
}

// ---------------------------------------------------------------------------
// Drawing

void LavaHole::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    // A null transform falls back to the identity matrix, which puts the vent at the origin.
    const Vec2 at = (parentTransform ? *parentTransform : Matrix3()).TransformPoint({ 0, 0 });
    const float left = at.x - mColumnWidth / 2.0f;
    // With the default of -5, top is at.y - (250s - 5), so the column's bottom edge sits 5 pixels
    // below the vent.
    const float top = at.y - (mColumnHeight + GetTuningFloat(0, TUNING_KEY, -5.0f));
    for (Particle* spark : mSparks)
        spark->Draw(device);
    // The draw mode and colour are reset after the sparks, so the column and the overlay do not
    // inherit a spark's blend or tint.
    device->SetDrawMode(kDrawNormal);
    device->SetColorRGBA(255, 255, 255, 255);
    // Without the distortion map the column is left out.
    if (mDistortionImage.Get() && mRenderTarget)
        DrawColumn(device, left, top);
    device->SetColorRGBA(255, 255, 255, 255);

    Image* overlay = mOverlayImage.Get();
    if (GetTuningInt(0, TUNING_KEY, 1) == 0 || !overlay)
        return;
    const float s = ScreenScale();
    Matrix3 placed;
    placed.Translate(
        at.x - GetTuningFloat(0, TUNING_KEY, 50.0f) * s, at.y - GetTuningFloat(0, TUNING_KEY, 25.0f) * s);
    device->DrawImageMatrixAt(overlay, placed, 0, 0);
}

// Rows run from the top down; the top and bottom rows are transparent, so
// the column fades in and out at its ends. While the device blends
// premultiplied colours the clear rows are black as well, or they would
// add the copy's colour over the picture. The screen copy is looked up at
// each vertex's place on the board, the map scrolled down by the phase.
void LavaHole::DrawColumn(IGraphicsDevice* device, float left, float top)
{
    device->BeginPerfEvent("Beginning lava copy render target");
    device->CopyRenderTargetToImage(mRenderTarget);
    device->EndPerfEvent();

    device->BeginPerfEvent("Beginning lava distort shader");
    gGameApp->SetShader(SHADER_DISTORT);
    device->SetPixelShaderConstant(kDistortStrengthRegister, GetTuningFloat(0, TUNING_KEY, 0.015f));
    // The clamp to 1..10 keeps the quads within the 60-entry vertex array.
    const int segments = std::clamp(GetTuningInt(0, TUNING_KEY, 8), 1, kMostSegments);
    // Without a board, the screen's size stands in for the u/v lookup.
    const float boardWidth = mBoard ? static_cast<float>(mBoard->mWidth)
                                    : static_cast<float>(gGameApp->GetSystem().GetScreenWidth());
    const float boardHeight = mBoard ? static_cast<float>(mBoard->mHeight)
                                     : static_cast<float>(gGameApp->GetSystem().GetScreenHeight());
    const float right = left + mColumnWidth;
    const uint32_t clear = device->IsPremultipliedAlpha() ? kClearBlack : kClearWhite;
    const auto corner = [&](float x, int row, float s) {
        // For example, 8 segments over a height of 250 put a row every 31.25 pixels, and row 8
        // lands on the column's bottom.
        const float y = top + static_cast<float>(row) * mColumnHeight / static_cast<float>(segments);
        Vertex vertex;
        // Only the drawn position gets the device origin. u and v use board coordinates to find
        // the matching spot in the screen copy.
        vertex.x = x + static_cast<float>(device->mOriginX);
        vertex.y = y + static_cast<float>(device->mOriginY);
        vertex.z = 1.0f;
        vertex.color = row == 0 || row == segments ? clear : kOpaqueWhite;
        vertex.u = x / boardWidth;
        vertex.v = y / boardHeight;
        vertex.s = s;
        // Across the rows, t runs from phase to phase + 1, so the map spans the column exactly
        // once, shifted by the phase.
        vertex.t = mPhase + static_cast<float>(row) / static_cast<float>(segments);
        return vertex;
    };
    Vertex vertices[kMostSegments * kVerticesPerSegment];
    Vertex* next = vertices;
    for (int row = 0; row < segments; ++row) {
        const Vertex topLeft = corner(left, row, 0.0f);
        const Vertex topRight = corner(right, row, 1.0f);
        const Vertex bottomLeft = corner(left, row + 1, 0.0f);
        const Vertex bottomRight = corner(right, row + 1, 1.0f);
        // Each segment adds two triangles, top-left/top-right/bottom-right and
        // bottom-right/bottom-left/top-left, which is six vertices.
        for (const Vertex& vertex : { topLeft, topRight, bottomRight, bottomRight, bottomLeft, topLeft })
            *next++ = vertex;
    }
    // The map's rows run past 1 as it scrolls: it wraps vertically, as the
    // screen copy does.
    device->SetSamplerMode(0, false, true);
    device->SetSamplerMode(1, false, true);
    // The count passed is in triangles: two per segment.
    device->DrawTrianglesTex(mRenderTarget, mDistortionImage.Get(), vertices, 2 * segments);
    // The third argument goes back to false on both samplers, so later draws do not inherit the
    // vertical wrap.
    device->SetSamplerMode(0, false, false);
    device->SetSamplerMode(1, false, false);
    device->EndPerfEvent();

    // The basic shader is restored so that the overlay and later draws skip the distortion.
    gGameApp->SetShader(SHADER_BASIC);
    gGameApp->UseBasicShader(device);
}

} // namespace AppLib
