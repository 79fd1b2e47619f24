/*
 * Moves a lobbed mine by hand each step. Gravity is added to its velocity, then the next position
 * is computed. Bounce clamps that position to the ground and reverses the fall, and RecoverScale
 * eases the squash back. The position is then written directly, which is why the transform is
 * marked dirty by hand, and the spin is added last. A mine that falls far enough behind the view
 * dies quietly; Die spawns the explosion.
 */
#include "src/bosses/whitehousebouncymine.h"

#include "appframework/mtrandom.h"
#include "src/bosses/grenade.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kMineAnim = "images/bosses/whitehouse/mine.m5k";
constexpr const char* kBounceSound = "sounds/ball_bounce";
// Share of the falling speed a bounce keeps.
constexpr float kBounceKeep = 0.95f;
const Vec2 kSquash { 1.3f, 0.7f };
// Scale regained per step after a bounce, on each axis.
constexpr float kScaleRecovery = 0.03f;
// How far behind the view's left edge a mine goes, in board widths.
constexpr float kLeftBehind = 0.25f;
constexpr int kBlastDepth = 34;

} // namespace

// 0.3 times 0.6 gives 0.18 px a step per step, and 45 degrees over 60 steps gives about 0.0131 rad
// a step.
WhiteHouseBouncyMine::WhiteHouseBouncyMine()
    : mGravity(0.3f * 0.6f)
    , mSpinRate(45.0f * (kPi / 180.0f) / 60.0f)
{
    SetUpLimbOnlyShot(*this);
    mTargetSpeed = RandomFloatRange(2.0f, 2.5f);
    mSpeed = mTargetSpeed;
    mAngle = -kPi;
    MarkTransformDirty();
    UpdateFacing(false);
}

void WhiteHouseBouncyMine::Load()
{
    GameObject::Load();
    SetAnimByName(kMineAnim);
}

float WhiteHouseBouncyMine::GetAngle()
{
    return mDrawAngle;
}

void WhiteHouseBouncyMine::Update()
{
    GameObject::Update();
    mVelocity.y += mGravity;
    Vec2 next = { mPos.x + mVelocity.x, mPos.y + mVelocity.y };
    Bounce(next);
    RecoverScale();
    mPos = next;
    MarkTransformDirty();
    if (IsLeftBehind(next.x))
        SetDead(true);
    mDrawAngle += mSpinRate;
}

void WhiteHouseBouncyMine::Bounce(Vec2& next)
{
    // Only a falling mine bounces. A mine moving down at 4 px a step when it reaches the ground
    // leaves at -3.8.
    if (!mBoard || mVelocity.y <= 0)
        return;
    const float ground = static_cast<float>(mBoard->GetGroundY());
    if (next.y < ground)
        return;
    next.y = ground;
    mVelocity.y *= -kBounceKeep;
    if (mOnScreen)
        PlaySound(kBounceSound, RandomFloatRange(-1.0f, 1.0f), false, true);
    SetScale(kSquash);
    UpdateBounds();
}

void WhiteHouseBouncyMine::RecoverScale()
{
    Vec2 scale = mScale;
    // From the 1.3 by 0.7 squash, both axes reach 1 after 10 steps. While x is above 1 the draw
    // angle is reset every step, so the spin picks up only afterwards.
    if (scale.y < 1.0f)
        scale.y = std::min(1.0f, scale.y + kScaleRecovery);
    if (scale.x > 1.0f) {
        scale.x = std::max(1.0f, scale.x - kScaleRecovery);
        // Squashed, the mine is drawn upright.
        mDrawAngle = 0;
    }
    SetScale(scale);
}

bool WhiteHouseBouncyMine::IsLeftBehind(float x)
{
    if (!mBoard)
        return false;
    const float width = static_cast<float>(mBoard->mWidth);
    // The view's left edge is clamped at 0. With a 1024-wide board and the camera at 300, a mine
    // dies left of x = -256.
    const float viewLeft = std::max(0.0f, mBoard->mCameraPos.x - width / 2.0f);
    return x < viewLeft - kLeftBehind * width;
}

void WhiteHouseBouncyMine::Die(GameObject* /*killer*/)
{
    if (!mBoard)
        return;
    GameObject* blast = GetObjectFactory().CreateObjectByName("NuclearExplosion", true, true);
    if (!blast)
        return;
    blast->SetZOrder(kBlastDepth);
    mBoard->AddObject(blast, true);
    blast->SetPos(GetWorldPos());
    blast->SetScaleUniform(mExplosionScale);
}

} // namespace AppLib
