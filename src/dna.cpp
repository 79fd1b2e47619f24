/*
 * Builds, animates and draws the DNA pickup, a Coin of kind COIN_DNA: a double helix of paired
 * balls built once in the constructor, moved each Update, and drawn back to front by depth under
 * an award icon. GetAwardIconPath turns an award's name into the icon path that SetAwardIcon
 * loads. Balls and icon are both drawn at their stored positions with the device origin held at
 * (0, 0).
 */
#include "src/dna.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/iteminfo.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = 3.14159265f;
constexpr const char* kAwardFolder = "images/awardscreen/awards/";
const Color kWhite { 255, 255, 255, 255 };

// The drawing origin of the device, set to (0, 0) while the object lives
// and put back after.
class AbsoluteOrigin {
public:
    explicit AbsoluteOrigin(IGraphicsDevice* device)
        : mDevice(device)
        , mX(device->mOriginX)
        , mY(device->mOriginY)
    {
        device->mOriginX = 0;
        device->mOriginY = 0;
    }
    // Runs on every exit from the enclosing scope, including DrawFront's early return when there
    // is no icon.
    ~AbsoluteOrigin()
    {
        mDevice->mOriginX = mX;
        mDevice->mOriginY = mY;
    }
    // Not copyable, because a copy would restore the origin a second time when it was destroyed.
    AbsoluteOrigin(const AbsoluteOrigin&) = delete;
    AbsoluteOrigin& operator=(const AbsoluteOrigin&) = delete;

private:
    IGraphicsDevice* mDevice;
    int mX;
    int mY;
};

// The key of an award's icon: the kind for tentacles and buddies, a limb's
// name without its lower-case "leg", else the name.
std::string AwardIconKey(const std::string& name)
{
    // The tentacle and buddy checks come before the suffix strip; otherwise "frogleg" gives
    // "frog", and a name that is exactly "leg" gives an empty key.
    if (IsTentacleType(name))
        return "tentacle";
    if (gGameApp->GetItemType(name) == ItemInfo::TYPE_BUDDY)
        return "egg";
    const std::string limbEnding = "leg";
    if (name.size() >= limbEnding.size()
        && name.compare(name.size() - limbEnding.size(), limbEnding.size(), limbEnding) == 0)
        return name.substr(0, name.size() - limbEnding.size());
    return name;
}

} // namespace

// An empty name gives an empty path, which SetAwardIcon takes to mean no icon; "shells" and
// "choose" have fixed files; any other name gets the folder plus "award_" and its key.
std::string GetAwardIconPath(const std::string& awardName)
{
    if (awardName.empty())
        return "";
    if (awardName == "shells")
        return std::string(kAwardFolder) + "award_shells";
    if (awardName == "choose")
        return std::string(kAwardFolder) + "lock";
    return std::string(kAwardFolder) + "award_" + AwardIconKey(awardName);
}

// Lower depth comes first, so DrawBack draws far balls (cosine near -1) before near ones, which
// end on top; stable_sort keeps build order for equal depths.
bool CompareBallDepth(const DNA::Ball* a, const DNA::Ball* b)
{
    return a->depth < b->depth;
}

// ---------------------------------------------------------------------------
// Construction

DNA::DNA(BaseGame* board, bool compact)
    : Coin(board, COIN_DNA)
{
    // If image A is missing, BuildHelix treats its size as zero, so every ball sits at the centre.
    mBallImageA = gGameApp->GetImageIfPresent("images/UI/dnaball_1");
    mBallImageB = gGameApp->GetImageIfPresent("images/UI/dnaball_2");
    mHoming = true;
    mScaleRate = 0.0f;
    mActive = compact;
    BuildHelix(compact);
    // Starts tiny, with the pop curve loaded from time 0 and the fraction of balls that DrawBack
    // shows.
    SetActive(true);
    mVelocity = {};
    mState = STATE_FLIGHT;
    // Every ball has its place before the first draw.
    Update();
}

// Each partner is its own entry in mBalls, so every ball is deleted exactly once.
DNA::~DNA()
{
    for (Ball* ball : mBalls)
        delete ball;
}

// mBalls gets twice the rung count, each ball followed by its partner. Axis positions are centred
// on zero: with 100 rungs and step s they run from -50 s to 49 s. With the default tuning the
// phase gains 0.1 pi per rung, a full turn every 20 rungs.
void DNA::BuildHelix(bool compact)
{
    const int rungs = GetTuningInt(0, TUNING_KEY, 100);
    // Without its picture the helix is a point: its balls draw nothing.
    const Image* image = mBallImageA.Get();
    const float width = image ? static_cast<float>(image->GetWidth()) : 0.0f;
    const float height = image ? static_cast<float>(image->GetHeight()) : 0.0f;
    const float amplitude = height * GetTuningFloat(0, TUNING_KEY, 5.5f);
    const float step
        = width * (compact ? GetTuningFloat(0, TUNING_KEY, 0.7f) : GetTuningFloat(0, TUNING_KEY, 1.25f));
    const float phaseStep = GetTuningFloat(0, TUNING_KEY, 0.1f) * kPi;
    float axisPos = -0.5f * static_cast<float>(rungs) * step;
    float phase = GetTuningFloat(0, TUNING_KEY, 0.0f) * kPi;
    for (int i = 0; i < rungs; ++i) {
        auto* ball = new Ball;
        ball->image = mBallImageA.Get();
        ball->axisPos = axisPos;
        ball->amplitude = amplitude;
        ball->phase = phase;
        // The copy shares axis position and amplitude; the extra pi puts it on the other strand,
        // with its sine and cosine negated.
        auto* partner = new Ball(*ball);
        partner->image = mBallImageB.Get();
        partner->phase = phase + kPi;
        ball->partner = partner;
        partner->partner = ball;
        mBalls.push_back(ball);
        mBalls.push_back(partner);
        axisPos += step;
        phase += phaseStep;
    }
}

// Inactive only sets a fixed scale. Active resets the pop: six curve points from time 0 to 1,
// which with the defaults overshoot to 1.5 at 0.8 before settling at 1.
void DNA::SetActive(bool active)
{
    mActive = active;
    if (!active) {
        SetScaleUniform(GetTuningFloat(0, TUNING_KEY, 0.1f));
        return;
    }
    SetScaleUniform(GetTuningFloat(0, TUNING_KEY, 0.01f));
    mPopCurve.Clear();
    mPopCurve.AddPoint({ 0.0f, GetTuningFloat(0, TUNING_KEY, 0.01f), 0.0f });
    mPopCurve.AddPoint({ 0.2f, GetTuningFloat(0, TUNING_KEY, 0.1f), 0.0f });
    mPopCurve.AddPoint({ 0.4f, GetTuningFloat(0, TUNING_KEY, 0.2f), 0.0f });
    mPopCurve.AddPoint({ 0.6f, GetTuningFloat(0, TUNING_KEY, 0.5f), 0.0f });
    mPopCurve.AddPoint({ 0.8f, GetTuningFloat(0, TUNING_KEY, 1.5f), 0.0f });
    mPopCurve.AddPoint({ 1.0f, GetTuningFloat(0, TUNING_KEY, 1.0f), 0.0f });
    mPopTime = 0.0f;
    mVisibleFraction = GetTuningFloat(0, TUNING_KEY, 0.2f);
}

void DNA::SetAwardIcon(const std::string& awardName)
{
    const std::string path = GetAwardIconPath(awardName);
    mIcon = path.empty() ? ImageRef() : gGameApp->GetImageIfPresent(path);
}

// ---------------------------------------------------------------------------
// The step

void DNA::Update()
{
    // UpdateBalls runs last, so the balls are placed from this step's position and scale.
    if (mAnim)
        mAnim->Update(StepSeconds());
    if (mHoming)
        FlyTowardsTarget();
    UpdateSparkles();
    UpdateScale();
    UpdateBalls();
}

// Active gives a fixed, non-uniform scale; inactive without pop-in gives a fixed uniform scale.
// With pop-in, time grows by step seconds times the rate, capped at 1. At the default rate, after
// 0.5 s the scale lies on the curve between its 0.4 and 0.6 points.
void DNA::UpdateScale()
{
    if (mActive) {
        SetScaleXY(GetTuningFloat(0, TUNING_KEY, 0.25f), GetTuningFloat(0, TUNING_KEY, 0.35f));
        return;
    }
    if (!mPopIn) {
        SetScaleUniform(GetTuningFloat(0, TUNING_KEY, 1.0f));
        return;
    }
    mPopTime = std::min(mPopTime + StepSeconds() * GetTuningFloat(0, TUNING_KEY, 1.0f), 1.0f);
    SetScaleUniform(mPopCurve.Evaluate(mPopTime).y);
}

void DNA::UpdateBalls()
{
    // With the default rate the phase gains pi per second, so each ball turns once every 2 s.
    const float turn = StepSeconds() * kPi * GetTuningFloat(0, TUNING_KEY, 1.0f);
    const float spread = mActive ? GetTuningFloat(0, TUNING_KEY, 0.04f) : GetTuningFloat(0, TUNING_KEY, 0.0f);
    const float base = GetTuningFloat(0, TUNING_KEY, 0.5f);
    const float vertical
        = mActive ? GetTuningFloat(0, TUNING_KEY, 1.0f) : GetTuningFloat(0, TUNING_KEY, 0.9f);
    const float horizontal = GetTuningFloat(0, TUNING_KEY, 1.0f);
    const float lift = static_cast<float>(GetTuningInt(0, TUNING_KEY, -5)) * ScreenScale();
    for (Ball* ball : mBalls) {
        // The spread follows the depth of the step before.
        const float factor = spread * ball->depth + base;
        ball->phase += turn;
        ball->height = std::sin(ball->phase) * ball->amplitude * mScale.y;
        ball->depth = std::cos(ball->phase);
        ball->x = ball->axisPos * (mScale.x * factor * horizontal) + mPos.x;
        ball->y = mPos.y + lift + ball->height * (mScale.y * factor * vertical);
    }
}

// ---------------------------------------------------------------------------
// Drawing

void DNA::Draw(IGraphicsDevice* device)
{
    if (mShowHelix)
        DrawBack(device);
    DrawFront(device);
}

void DNA::DrawBack(IGraphicsDevice* device)
{
    device->BeginPerfEvent("DNA::DrawBack()");
    {
        AbsoluteOrigin origin(device);
        const int count = static_cast<int>(mBalls.size());
        // first is count/2 - visible/2. With 200 balls and a fraction of 0.2, visible is 40 and
        // balls 80 to 119 are drawn; the clamp keeps the slice inside the vector.
        const int visible
            = std::clamp(static_cast<int>(static_cast<float>(count) * mVisibleFraction), 0, count);
        const int first = count / 2 - visible / 2;
        std::vector<Ball*> drawn(mBalls.begin() + first, mBalls.begin() + first + visible);
        std::stable_sort(drawn.begin(), drawn.end(), CompareBallDepth);
        for (const Ball* ball : drawn)
            DrawBall(device, *ball);
    }
    device->EndPerfEvent();
}

void DNA::DrawBall(IGraphicsDevice* device, const Ball& ball)
{
    // Each rung is drawn once, just before its nearer ball.
    if (mShowRungs && ball.depth > 0.0f && ball.partner) {
        device->SetColorRGB(255, 255, 0);
        device->DrawLine(static_cast<int>(ball.partner->x), static_cast<int>(ball.partner->y),
            static_cast<int>(ball.x), static_cast<int>(ball.y));
        device->SetColor(kWhite);
    }
    if (!ball.image)
        return;
    const float k = mActive ? GetTuningFloat(0, TUNING_KEY, 0.25f) : GetTuningFloat(0, TUNING_KEY, 0.3f);
    // With the active defaults and a scale of 0.25, a near ball draws at 0.25 of its image size
    // and a far one at 0.125; the cap bounds it at 0.8.
    const float size = std::min(mScale.x * ((GetTuningFloat(0, TUNING_KEY, 3.0f) + ball.depth) * k),
        GetTuningFloat(0, TUNING_KEY, 0.8f));
    const int width = static_cast<int>(static_cast<float>(ball.image->GetWidth()) * size);
    const int height = static_cast<int>(static_cast<float>(ball.image->GetHeight()) * size);
    device->DrawImageStretched(ball.image, static_cast<int>(ball.x - static_cast<float>(width / 2)),
        static_cast<int>(ball.y - static_cast<float>(height / 2)), width, height);
}

// Scales the icon by mScale and the factor and centres it on mPos.
void DNA::DrawFront(IGraphicsDevice* device)
{
    AbsoluteOrigin origin(device);
    Image* icon = mIcon.Get();
    if (!icon)
        return;
    const float factor = mActive ? GetTuningFloat(0, TUNING_KEY, 0.5f) : GetTuningFloat(0, TUNING_KEY, 1.0f);
    const int width = static_cast<int>(static_cast<float>(icon->GetWidth()) * mScale.x * factor);
    const int height = static_cast<int>(static_cast<float>(icon->GetHeight()) * mScale.y * factor);
    const bool premultiplied = device->IsPremultipliedAlpha();
    // The icon's own premultiplied flag applies only to this draw; the device's earlier setting is
    // put back afterwards, so later draws are unchanged.
    device->SetPremultipliedAlpha((icon->GetFlags() & Image::kPremultipliedAlpha) != 0, false);
    device->DrawImageStretched(icon, static_cast<int>(mPos.x - 0.5f * static_cast<float>(width)),
        static_cast<int>(mPos.y - 0.5f * static_cast<float>(height)), width, height);
    device->SetPremultipliedAlpha(premultiplied, false);
}

} // namespace AppLib
