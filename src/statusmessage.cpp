/*
 * Animates one line of text that wobbles in, holds and fades out, drawn from a texture made once
 * at construction. The constructor measures the text, renders it into mTarget and lays a 20-column
 * strip of vertices over it; each vertex gets a Point that remembers its rest position. Update
 * runs a tuned number of Substeps. Each Substep launches points left to right as mReveal grows,
 * steps the launched ones, optionally scales the strip by the pulse, and copies the vertices into
 * the vertex buffer. The same Substep moves mState from settling to holding to fading out and
 * finally sets mDone. Draw binds the texture and buffer and draws the strip, restoring the
 * device's premultiplied-alpha setting.
 */
#include "src/statusmessage.h"

#include "appframework/font.h"
#include "appframework/igraphicsvertexbuffer.h"
#include "appframework/image.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
// Room around the text in its render target.
constexpr int kTargetMargin = 10;
// Every vertex starts fully opaque; Substep overwrites each colour's alpha from its point.
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

SystemManager& System()
{
    return AppLib::gGameApp->GetSystem();
}

uint32_t WhiteWithAlpha(float alpha)
{
    // The alpha's byte goes in the top eight bits over white, e.g. 0.5 gives 127, so 0x7FFFFFFF.
    const auto a = static_cast<uint32_t>(static_cast<int>(alpha * 255.0f)) & 0xFF;
    return (a << 24) | 0x00FFFFFF;
}

} // namespace

void StatusMessage::Point::Launch(float updateInterval, float screenScale)
{
    // The start direction and the first target are independent random angles, both scaled from pi
    // by tuning.
    mAngle = RandomFloat(kPi * GetTuningFloat(0, TUNING_KEY, 1.0f));
    mTargetAngle = RandomFloat(kPi * GetTuningFloat(0, TUNING_KEY, 1.0f));
    // The wobble's size grows with screenScale, so taller screens wobble proportionally further.
    mAmplitude = GetTuningFloat(0, TUNING_KEY, 50.0f) * screenScale
        * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    // The decay is scaled by the update interval, so the wobble dies out in about the same game
    // time at any step rate.
    mAmplitudeDecay
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 50.0f), GetTuningFloat(0, TUNING_KEY, 50.0f))
        * updateInterval;
    mPhase = 0.0f;
    mPhaseStep = updateInterval * kPi
        * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 2.0f));
    mAlphaRate = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.02f), GetTuningFloat(0, TUNING_KEY, 0.04f));
    mAlphaTarget = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    // From now on Substep steps this point instead of launching it.
    mActive = true;
}

void StatusMessage::Point::Step(float updateInterval)
{
    // Turns a fixed amount per step toward the target angle and never snaps to it, so the angle
    // may swing just past the target and back.
    const double turn = updateInterval * kPi * GetTuningDouble(0, TUNING_KEY, 0.1);
    if (mTargetAngle > mAngle)
        mAngle = static_cast<float>(mAngle + turn);
    else if (mAngle > mTargetAngle)
        mAngle = static_cast<float>(mAngle - turn);

    // The amplitude decays to exactly 0 and stays there; Substep relies on that exact 0 to detect
    // settling.
    if (mAmplitude > 0.0f) {
        mAmplitude -= mAmplitudeDecay;
        if (mAmplitude <= 0.0f)
            mAmplitude = 0.0f;
    }

    // Only the rate's size is used; the fade-out's negative rates still move alpha toward the
    // target.
    const float rate = std::fabs(mAlphaRate);
    if (mAlphaTarget > mAlpha)
        mAlpha = std::min(mAlphaTarget, mAlpha + rate);
    else if (mAlpha > mAlphaTarget)
        mAlpha = std::max(0.0f, mAlpha - rate);

    const float old = mPhase;
    mPhase += mPhaseStep;
    // A new wobble direction is picked each time the phase crosses pi or 2 pi, that is, twice per
    // cycle.
    if ((old < kPi && kPi <= mPhase) || (old < kTwoPi && kTwoPi <= mPhase))
        mTargetAngle = RandomFloat(kPi);
    if (mPhase >= kTwoPi)
        mPhase -= kTwoPi;

    // Displacement along the current angle, stretched horizontally more than vertically by the two
    // tuned factors.
    const float wobble = std::cos(mPhase) * mAmplitude;
    mX = mRestX + GetTuningFloat(0, TUNING_KEY, 1.5f) * std::cos(mAngle) * wobble;
    mY = mRestY + GetTuningFloat(0, TUNING_KEY, 1.0f) * std::sin(mAngle) * wobble;
}

StatusMessage::StatusMessage(const std::u16string& text, AppLib::Font* font, int x, int y, float holdTime)
    : mFont(font)
    , mText(text)
    , mHoldTime(holdTime)
    , mX(static_cast<float>(x))
    , mY(static_cast<float>(y))
{
    IGraphicsDevice* device = System().GetGraphicsDevice();
    // A missing font measures nothing: the target keeps only its margin.
    const int width = mFont ? mFont->StringWidth(mText) : 0;
    const int height = mFont ? mFont->GetLineSpacing() : 0;
    mTarget = new Image(device);
    mTarget->SetName("statusmsg rt");
    mTarget->InitRenderTarget(width + kTargetMargin, height + kTargetMargin, true);
    // Order matters: the text is drawn into the target, the grid is sized from the target, and the
    // vertex buffer exists before Update fills it.
    RenderText(device, width);
    BuildGrid();
    mVertexBuffer = device->CreateVertexBuffer();
    // One Update at construction, so the buffer holds data before the first Draw.
    Update();
}

StatusMessage::~StatusMessage()
{
    delete mTarget;
    delete mVertexBuffer;
}

void StatusMessage::RenderText(IGraphicsDevice* device, int textWidth)
{
    if (!mFont)
        return;
    // The previous render target is saved first and restored after drawing, leaving the device as
    // the caller set it.
    Image* previous = device->GetRenderTarget();
    device->SetRenderTarget(mTarget);
    device->SetColorRGBA(255, 255, 255, 255);
    device->SetFont(mFont);
    // The text's baseline lies near the target's bottom, leaving room for
    // the ascent above it.
    const int left = mTarget->GetWidth() / 2 - textWidth / 2;
    const auto baseline
        = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.95f) * static_cast<float>(mTarget->GetHeight()));
    device->DrawString(mText, left, baseline);
    device->SetRenderTarget(previous);
}

void StatusMessage::BuildGrid()
{
    const int width = mTarget->GetWidth();
    const int height = mTarget->GetHeight();
    // The columns span the whole target: a width of 190 gives 190 / 19 = 10 pixels between
    // columns, and u runs from 0 to 1 in the same 19 steps.
    const float columnStep = static_cast<float>(width) / static_cast<float>(kColumns - 1);
    const float uStep = 1.0f / static_cast<float>(kColumns - 1);
    // Starts half the width left of mX, so the strip is centred on mX.
    float x = static_cast<float>(static_cast<int>(mX) - width / 2);
    float u = 0.0f;
    for (int column = 0; column < kColumns; ++column) {
        Vertex& top = mVertices[2 * column];
        Vertex& bottom = mVertices[2 * column + 1];
        top = { x, mY, 1.0f, kOpaqueWhite, u, 0.0f, 0.0f, 0.0f };
        bottom = { x, mY + static_cast<float>(height), 1.0f, kOpaqueWhite, u, 1.0f, 0.0f, 0.0f };
        x += columnStep;
        u += uStep;
    }
    for (int i = 0; i < kVertexCount; ++i) {
        mPoints[i] = Point();
        // Every point starts at rest on its vertex, inactive and transparent.
        mPoints[i].mRestX = mPoints[i].mX = mVertices[i].x;
        mPoints[i].mRestY = mPoints[i].mY = mVertices[i].y;
    }
}

void StatusMessage::Update()
{
    // Several substeps per Update; the pulse advances only once per Update.
    const int substeps = GetTuningInt(0, TUNING_KEY, 2);
    for (int substep = 0; substep < substeps; ++substep)
        Substep();
    mPulsePhase += mPulseSpeed;
}

void StatusMessage::ApplyPulse()
{
    const float scale = 1.0f + std::sin(mPulsePhase) * mPulseAmplitude;
    // The middle of the first column's rest positions, i.e. half-way down the strip; scaling is
    // about (mX, that y).
    const float middleY = (mPoints[0].mRestY + mPoints[1].mRestY) / 2.0f;
    for (int i = 0; i < kVertexCount; ++i) {
        mVertices[i].x = mX + (mPoints[i].mX - mX) * scale;
        mVertices[i].y = middleY + (mPoints[i].mY - middleY) * scale;
    }
}

void StatusMessage::Substep()
{
    const float dt = System().GetUpdateInterval();
    const float screenScale = static_cast<float>(System().GetScreenHeight()) / 768.0f;
    // mReveal grows by the tuned amount every substep, so with 0.01 every vertex becomes eligible
    // after 100 substeps.
    mReveal = std::min(1.0f, mReveal + GetTuningFloat(0, TUNING_KEY, 0.01f));
    // For example, mReveal 0.1 gives limit 4, making vertices 0 to 4 eligible: columns 0 and 1
    // plus the top of column 2.
    const int limit = static_cast<int>(static_cast<float>(kVertexCount) * mReveal);

    float amplitudeSum = 0.0f;
    float alphaSum = 0.0f;
    int stepped = 0;
    for (int i = 0; i < kVertexCount; ++i) {
        Point& point = mPoints[i];
        Vertex& vertex = mVertices[i];
        // A launched point is stepped only from the next substep on; a point leaves the unlaunched
        // state only if its alpha is 0.
        if (i <= limit) {
            if (point.mActive) {
                point.Step(dt);
                vertex.x = point.mX;
                vertex.y = point.mY;
                ++stepped;
            } else if (point.mAlpha == 0.0f) {
                point.Launch(dt, screenScale);
            }
        }
        // Every vertex gets its colour each substep, unlaunched ones included, which stay
        // transparent.
        vertex.color = WhiteWithAlpha(point.mAlpha);
        amplitudeSum += point.mAmplitude;
        alphaSum += point.mAlpha;
    }
    if (mPulseAmplitude != 0.0f)
        ApplyPulse();
    if (mVertexBuffer)
        mVertexBuffer->SetData(kVertexCount, mVertices);

    // Settling ends on a substep where at least one point moved and no point has any amplitude
    // left.
    if (mState == kSettling && amplitudeSum == 0.0f && stepped > 0) {
        mState = kHolding;
    } else if (mState == kHolding) {
        mHoldTime -= dt;
        if (mHoldTime <= 0.0f) {
            mState = kFadingOut;
            for (Point& point : mPoints) {
                point.mAlphaTarget = 0.0f;
                // The rate is negative here, but Step uses only its size.
                point.mAlphaRate = -RandomFloatRange(
                    GetTuningFloat(0, TUNING_KEY, 0.008f), GetTuningFloat(0, TUNING_KEY, 0.05f));
            }
        }
    } else if (mState == kFadingOut && alphaSum == 0.0f) {
        // mDone is set when every point's alpha has reached 0.
        mDone = true;
    }
}

void StatusMessage::Draw(IGraphicsDevice* device, bool /*flag*/)
{
    const bool premultiplied = device->IsPremultipliedAlpha();
    device->SetPremultipliedAlpha(false, false);
    // The colour's alpha follows the hold time left: 255 with a second or more, 127 at half a
    // second, and 0 once it has run out.
    const int alpha = std::clamp(static_cast<int>(mHoldTime * 255.0f), 0, 255);
    device->SetColorRGBA(255, 255, 255, alpha);
    AppLib::gGameApp->SetShader(AppLib::SHADER_BASIC);
    device->SetTextureImage(0, mTarget);
    device->SetStreamSource(0, mVertexBuffer);
    // A strip of 40 vertices makes 38 triangles, which is mPrimitiveCount.
    device->DrawPrimitiveRange(1, mPrimitiveCount, 0);
    device->SetPremultipliedAlpha(premultiplied, false);
}
