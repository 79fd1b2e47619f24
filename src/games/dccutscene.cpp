/*
 * Plays the booth cutscene through the base cutscene and adds a layer of its own for debris.
 * Update and Draw run the base first and the particles after, so the debris is drawn over the
 * anim. The "smash" event throws debris between the first two points of the anim's "particles"
 * object.
 */
#include "src/games/dccutscene.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/particle.h"
#include "src/playerprofile.h"

#include <cmath>
#include <utility>
#include <vector>

namespace AppLib {

namespace {

constexpr const char* kSmashEvent = "smash";
constexpr const char* kDebrisObject = "particles";
constexpr int kDebrisCount = 20;
constexpr int kDebrisLooks = 8;
constexpr float kPi = 3.14159265358979f;

} // namespace

DCCutscene::DCCutscene(std::string name, bool startNow)
    : Cutscene(gGameApp, std::move(name), startNow)
{
    // The booth removes it itself; its end never reaches the screen flow.
    mScreenDoneOnEnd = false;
}

DCCutscene::~DCCutscene()
{
    mParticles.Clear();
}

void DCCutscene::Update()
{
    Cutscene::Update();
    mParticles.Update();
}

void DCCutscene::Draw(IGraphicsDevice* device)
{
    Cutscene::Draw(device);
    mParticles.Draw(device);
}

void DCCutscene::AnimDone(AnimLib::Anim* /*anim*/)
{
    mDone = true;
    if (mListener)
        mListener->DCCutsceneDone();
    mApp->mProfile->MarkCutsceneSeen(mName);
}

void DCCutscene::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event != kSmashEvent || !mAnim)
        return;
    std::vector<Vec2> points;
    Matrix3 placement;
    // Both ends of the debris line are needed. With fewer than two points, or without the object,
    // nothing is thrown.
    if (!mAnim->GetObjectPoints(kDebrisObject, &points, &placement) || points.size() < 2)
        return;
    ThrowDebris(points[0], points[1]);
}

void DCCutscene::ThrowDebris(const Vec2& from, const Vec2& to)
{
    for (int i = 0; i < kDebrisCount; ++i) {
        // Each piece gets its own share of the line, shifted by up to a quarter step: with 20
        // pieces, piece 10 lands at t between 0.4875 and 0.5125.
        const float t = (static_cast<float>(i) + RandomFloatRange(-0.25f, 0.25f)) / static_cast<float>(kDebrisCount);
        auto* piece = new Particle(mAnim->Clone());
        if (AnimLib::Anim* look = piece->GetAnim()) {
            look->PlayLabel(true, "particle" + std::to_string(RandomInt(kDebrisLooks)));
            look->mSpeed = 0.0f;
        }
        piece->SetPosXY(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        piece->SetLifetime(0.0f);
        piece->mAlpha = 1.0f;
        piece->mAlphaRate = RandomFloatRange(-0.0018f, -0.0035f);
        // Headings run from a quarter to three quarters of pi. The vertical speed is negated and
        // scaled by 2.5, so heading pi/2 at speed 5 gives a velocity of (0, -12.5).
        const float heading = RandomFloatRange(0.25f, 0.75f) * kPi;
        piece->SetAngle(heading);
        piece->mAngularVelocity = RandomFloatRange(-0.05f, 0.05f) * kPi;
        const float speed = RandomFloatRange(5.0f, 9.5f);
        piece->mVelocity = { std::cos(heading) * speed, -std::sin(heading) * speed * 2.5f };
        const float scale = RandomFloatRange(0.9f, 1.1f);
        piece->SetScaleXY(scale, scale);
        piece->mScaleRate = 0.0f;
        // Gravity grows with the cutscene's height, so the fall keeps its proportion at any size.
        piece->mGravity = GetTuningFloat(0, TUNING_KEY, 0.0005f) * static_cast<float>(mHeight);
        mParticles.Add(piece);
    }
}

} // namespace AppLib
