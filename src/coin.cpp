/*
 * Runs a dropped pickup from birth to collection. The constructor takes its animation and value
 * from a table indexed by kind and launches it upwards. Each Update steps the animation and
 * shimmer, then the launch, rest or flight, then the sparkles. The launch falls to the landing
 * line SetPos chose and the rest counts down. The flight opens the kind's display counter and,
 * while homing, steers to mTarget until near enough to credit the board and die. Bursts of
 * sparkles go to the board's pickup layer.
 */
#include "src/coin.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/heartui.h"
#include "src/livesui.h"
#include "src/moneybag.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "src/shellbank.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = 3.14159265f;
constexpr const char* kSparkleImage = "images/vehicles/particle_sparkle";

// What a kind of pickup looks like and is worth: its animation, the
// parameter of its value in the group "Game" (none for a fixed value) and
// the value's default.
struct KindLook {
    const char* anim;
    const char* valueParm;
    int value;
};

// Indexed by CoinKind: the nine rows follow the enum from COIN_SILVER to COIN_EXTRA_LIFE, so rows
// and kinds must change together.
const KindLook kKindLooks[] = {
    { "images/ui/silvercoin.m5k", "Coin - SILVER", 25 },
    { "images/ui/goldcoin.m5k", "Coin - GOLD", 100 },
    { "images/ui/diamond.m5k", "Coin - DIAMOND", 1000 },
    { "images/ui/heart.m5k", nullptr, 20 },
    { "images/ui/heart.m5k", nullptr, 10 },
    { "images/ui/silvershell.m5k", "Shell - SILVER", 1 },
    { "images/ui/goldshell.m5k", "Shell - GOLD", 5 },
    { "images/ui/blueshell.m5k", "Shell - BLUE", 500 },
    { "images/ui/livesscreen_krelhead", nullptr, 0 },
};

const KindLook* LookOf(CoinKind kind)
{
    // COIN_DNA and values outside the enum have no row; callers get null.
    if (kind < COIN_SILVER || kind >= COIN_DNA)
        return nullptr;
    return &kKindLooks[kind];
}

bool IsMoney(CoinKind kind)
{
    return kind >= COIN_SILVER && kind <= COIN_DIAMOND;
}

bool IsHeart(CoinKind kind)
{
    return kind == COIN_FULL_HEART || kind == COIN_HALF_HEART;
}

bool IsShell(CoinKind kind)
{
    return kind >= COIN_SILVER_SHELL && kind <= COIN_BLUE_SHELL;
}

} // namespace

Coin::Coin(BaseGame* board, CoinKind kind)
    : mKind(kind)
{
    mBoard = board;
    mClassName = "coin";
    // Only a board's extra life owes a continue; one on a screen adds none.
    mContinuePending = board && kind == COIN_EXTRA_LIFE;
    SetUpAnim();
    SetRadius(mAnim ? mAnim->GetRadius() : static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)));
    const float scale = ScreenScale();
    // A random sideways speed and an upward one (negative y), both scaled to the screen, fan a
    // shower of coins out.
    mVelocity.x
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -3.0f), GetTuningFloat(0, TUNING_KEY, 3.0f)) * scale;
    mVelocity.y = -RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 7.0f), GetTuningFloat(0, TUNING_KEY, 11.0f))
        * scale;
    SetCollidable(false);
    mSpeed = GetTuningFloat(0, TUNING_KEY, 0.1f);
    mAngle = GetTuningFloat(0, TUNING_KEY, 0.0f) * kPi;
    SetZOrder(39);
}

Coin::~Coin()
{
    for (Particle* sparkle : mSparkles)
        delete sparkle;
    // Only a homing coin still owing its continue adds it here; Collect clears the debt, so
    // nothing is counted twice.
    if (mContinuePending && mHoming) {
        PlayerProfile& profile = *gGameApp->mProfile;
        profile.SetContinues(profile.GetContinues() + 1);
    }
}

void Coin::SetUpAnim()
{
    const KindLook* look = LookOf(mKind);
    // A kind without a row gets no animation and no value.
    if (!look)
        return;
    SetAnimByName(look->anim);
    if (mAnim && !IsHeart(mKind) && mKind != COIN_EXTRA_LIFE)
        mAnim->GotoFrame(0, true);
    ReadValue();
    std::string label = "idle";
    if (mKind == COIN_SILVER || mKind == COIN_GOLD) {
        // Coins of a shower start at different frames and speeds, so they
        // do not spin in step.
        label.clear();
        if (mAnim) {
            mAnim->mSpeed = RandomFloatRange(0.9f, 1.1f);
            mAnim->SetFrame(static_cast<int32_t>(RandomInt(static_cast<uint32_t>(mAnim->GetFrameCount("")))));
        }
    } else if (IsHeart(mKind)) {
        label = "spin";
        if (mAnim) {
            const bool full = mKind == COIN_FULL_HEART;
            // The heart animation holds both a full and a half heart; the kind's other one is
            // hidden.
            mAnim->HideObject(full ? "half" : "full");
            mAnim->ShowObject(full ? "full" : "half");
        }
    } else if (mKind == COIN_SILVER_SHELL) {
        mShimmerTimer = GetTuningFloat(0, TUNING_KEY, 1.0f);
    } else if (mKind == COIN_GOLD_SHELL) {
        mShimmerTimer = GetTuningFloat(0, TUNING_KEY, 1.0f);
    } else if (mKind == COIN_BLUE_SHELL) {
        mShimmerTimer = GetTuningFloat(0, TUNING_KEY, 1.0f);
    }
    // Silver and gold coins cleared the label and keep their random frame; other kinds play "idle"
    // or "spin".
    if (mAnim && !label.empty())
        mAnim->PlayLabel(true, label);
}

void Coin::ReadValue()
{
    // LookOf is not null here: SetUpAnim calls this only after its own check.
    const KindLook& look = *LookOf(mKind);
    mValue = look.value;
    if (look.valueParm)
        gGameApp->mParmStore->GetIntParm("Game", look.valueParm, &mValue);
}

void Coin::AnimDone(AnimLib::Anim* /*anim*/) { }

float Coin::GetSpeedMultiplier()
{
    return mFlightSpeedScale;
}

void Coin::SetPos(Vec2 pos)
{
    GameObject::SetPos(pos);
    mLandingY = pos.y;
    if (mBoard && !(mFlags & FLAG_GROUND_CRUSH_PROOF)) {
        const float spread
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -5.0f), GetTuningFloat(0, TUNING_KEY, 5.0f));
        // Example: a ground line at 600, a spread of -3 and a screen scale of 2 land the coin at
        // 594.
        mLandingY = static_cast<float>(mBoard->GetGroundY()) + spread * ScreenScale();
    }
}

void Coin::MoveTo(Vec2 pos)
{
    // Bypasses Coin::SetPos so the landing line chosen at placement survives every step of motion.
    GameObject::SetPos(pos);
}

Coin* Coin::AsCoin()
{
    return this;
}

void Coin::SetHoming(bool homing)
{
    mHoming = homing;
}

void Coin::SetGrowing(bool growing)
{
    mGrowing = growing;
}

// ---------------------------------------------------------------------------
// The step

void Coin::Update()
{
    if (mAnim)
        mAnim->Update(StepSeconds());
    UpdateShimmer();
    switch (mState) {
    case STATE_LAUNCH:
        UpdateLaunch();
        break;
    case STATE_REST:
        UpdateRest();
        break;
    case STATE_FLIGHT:
        UpdateFlight();
        break;
    default:
        break;
    }
    UpdateSparkleTimer();
    UpdateSparkles();
}

void Coin::UpdateShimmer()
{
    if (mShimmerTimer <= 0.0f)
        return;
    mShimmerTimer -= StepSeconds();
    // Fires once: after the timer crosses zero the check above returns on every later step.
    if (mShimmerTimer <= 0.0f)
        PlayAnim("shimmer", false);
}

void Coin::UpdateLaunch()
{
    // Gravity in pixels per step per step: at 0.25, a coin launched at -9 rises for about 36
    // steps.
    mVelocity.y += GetTuningFloat(0, TUNING_KEY, 0.25f);
    // Landing needs both falling and being at or below the line, so a coin placed below its line
    // rises first.
    if (mVelocity.y >= 0.0f && mPos.y >= mLandingY) {
        MoveTo({ mPos.x, mLandingY });
        mRestTimer = GetTuningFloat(0, TUNING_KEY, 0.5f);
        mState = STATE_REST;
        return;
    }
    MoveTo({ mPos.x + mVelocity.x, mPos.y + mVelocity.y });
}

void Coin::UpdateRest()
{
    mRestTimer -= StepSeconds();
    if (mRestTimer <= 0.0f)
        mState = STATE_FLIGHT;
}

void Coin::UpdateFlight()
{
    // The counter is opened on every flight step, even while not homing.
    OpenCounter();
    if (!mHoming)
        return;
    const float distance = FlyTowardsTarget();
    // The reach scales with the screen: at 10 and a scale of 2, the coin is collected within 20
    // pixels.
    const float reach = static_cast<float>(GetTuningInt(0, TUNING_KEY, 10)) * ScreenScale();
    // The distance is measured before this step's move; a dead coin is not collected again.
    if (distance < reach && !IsDead())
        Collect();
}

float Coin::FlyTowardsTarget()
{
    mSpeed += GetTuningFloat(0, TUNING_KEY, 0.2f);
    const float dx = mTarget.x - mPos.x;
    const float dy = mTarget.y - mPos.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Clamped so that, at a speed factor of 1, the last step ends on the target.
    if (distance <= mSpeed)
        mSpeed = distance;
    // At the target there is no direction to move in.
    if (distance > 0.0f) {
        // Moves speed times factor along the unit direction: at distance 100, speed 5 and factor
        // 1, the coin moves 5 pixels.
        const float step = mSpeed * mFlightSpeedScale / distance;
        MoveTo({ mPos.x + dx * step, mPos.y + dy * step });
    }
    return distance;
}

void Coin::OpenCounter()
{
    if (!mBoard)
        return;
    if (IsShell(mKind) && mBoard->mShellBank)
        mBoard->mShellBank->Open();
    else if (IsMoney(mKind) && mBoard->mMoneyBag)
        mBoard->mMoneyBag->Open();
    else if (mKind == COIN_EXTRA_LIFE && mBoard->mLivesUI)
        mBoard->mLivesUI->Show();
}

void Coin::Collect()
{
    if (mKind == COIN_EXTRA_LIFE) {
        // Cleared first so the destructor does not add this continue again.
        mContinuePending = false;
        PlayerProfile& profile = *gGameApp->mProfile;
        profile.SetContinues(profile.GetContinues() + 1);
        if (mBoard && mBoard->mLivesUI) {
            mBoard->mLivesUI->mPulsePhase = 0.0f;
            mBoard->mLivesUI->mPulsing = true;
        }
    } else if (mBoard && IsMoney(mKind) && mValue > 0) {
        mBoard->mLevelStartMoney += mValue;
    } else if (mBoard && IsHeart(mKind) && mBoard->mHeartUI) {
        HeartUI& hearts = *mBoard->mHeartUI;
        // The hit points now shown plus the heart's value: 50 shown and a full heart give 70.
        hearts.mFillTarget = hearts.mDisplayedHitPoints + mValue;
    } else if (mBoard && IsShell(mKind) && mValue > 0) {
        mBoard->mLevelStartShells += mValue;
        // The bank's count is copied from the board's total, keeping the two equal.
        if (mBoard->mShellBank)
            mBoard->mShellBank->mShellCount = mBoard->mLevelStartShells;
    }
    SetDead(true);
}

// ---------------------------------------------------------------------------
// Sparkles

void Coin::UpdateSparkleTimer()
{
    mSparkleTimer -= StepSeconds();
    if (mSparkleTimer > 0.0f)
        return;
    ThrowSparkles();
    // Re-armed only after a burst, so at most one burst is thrown per step.
    mSparkleTimer
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.04f), GetTuningFloat(0, TUNING_KEY, 0.04f));
}

void Coin::ThrowSparkles()
{
    if (!mBoard)
        return;
    const ImageRef image = gGameApp->GetImageIfPresent(kSparkleImage);
    if (!image.Get())
        return;
    const float scale = ScreenScale();
    const int count = GetTuningInt(0, TUNING_KEY, 1)
        + static_cast<int>(RandomInt(static_cast<uint32_t>(GetTuningInt(0, TUNING_KEY, 2))));
    for (int i = 0; i < count; ++i) {
        const float angle = RandomFloatRange(0.0f, 2.0f * kPi);
        const float radius = RandomFloatRange(0.0f, GetTuningFloat(0, TUNING_KEY, 20.0f)) * scale;
        auto* sparkle = new Particle(image);
        // Each sparkle starts at a random angle and distance from the coin and moves outward along
        // that same angle.
        sparkle->SetPosXY(mPos.x + std::cos(angle) * radius, mPos.y + std::sin(angle) * radius);
        sparkle->mAdditive = GetTuningInt(0, TUNING_KEY, 1) != 0;
        sparkle->SetScaleUniform(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.45f), GetTuningFloat(0, TUNING_KEY, 0.55f)));
        sparkle->SetAngle(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)) * kPi);
        sparkle->mAngularVelocity
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.03f), GetTuningFloat(0, TUNING_KEY, 0.03f))
            * kPi;
        sparkle->mScaleRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.004f), GetTuningFloat(0, TUNING_KEY, 0.01f));
        sparkle->mAlpha = 1.0f;
        sparkle->mAlphaRate
            = -RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.04f), GetTuningFloat(0, TUNING_KEY, 0.05f));
        sparkle->mParticleFlags = 0;
        sparkle->mVelocityFactorRate = RandomFloatRange(
            GetTuningFloat(0, TUNING_KEY, -0.0001f), GetTuningFloat(0, TUNING_KEY, -0.0001f));
        const float speed
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 0.5f))
            * scale;
        sparkle->mVelocity = { std::cos(angle) * speed, std::sin(angle) * speed };
        sparkle->SetLifetime(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.0f), GetTuningFloat(0, TUNING_KEY, 0.0f)));
        sparkle->mGravity
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.0f), GetTuningFloat(0, TUNING_KEY, 0.0f))
            * static_cast<float>(mBoard->mHeight);
        // The sparkle goes to the board's layer, not to mSparkles.
        mBoard->mPickupLayer.Add(sparkle);
        if (GetTuningInt(0, TUNING_KEY, 1) != 0) {
            // An optional additive core at a share of the sparkle's scale, moving with it; it
            // takes none of the sparkle's spin, scale rate or gravity.
            auto* core = new Particle(image);
            core->mAlpha = sparkle->mAlpha;
            core->mAlphaRate = sparkle->mAlphaRate;
            core->mParticleFlags = sparkle->mParticleFlags;
            core->mVelocity = sparkle->mVelocity;
            core->mColor = sparkle->mColor;
            const float coreScale = GetTuningFloat(0, TUNING_KEY, 0.5f);
            core->SetScaleXY(sparkle->mScale.x * coreScale, sparkle->mScale.y * coreScale);
            core->SetPos(sparkle->GetPos());
            core->mAdditive = true;
            mBoard->mPickupLayer.Add(core);
        }
    }
}

void Coin::UpdateSparkles()
{
    size_t i = 0;
    // After an erase the same index holds the next sparkle, so the index is not advanced.
    while (i < mSparkles.size()) {
        Particle* sparkle = mSparkles[i];
        sparkle->Update();
        if (sparkle->IsDead()) {
            delete sparkle;
            mSparkles.erase(mSparkles.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

// ---------------------------------------------------------------------------
// Drawing

void Coin::Draw(IGraphicsDevice* device)
{
    // Saved before the sparkles draw and restored after, with draw mode 0, so the coin draws from
    // the origin it was given.
    const int originX = device->mOriginX;
    const int originY = device->mOriginY;
    for (Particle* sparkle : mSparkles)
        sparkle->Draw(device);
    device->SetDrawMode(0);
    device->mOriginX = originX;
    device->mOriginY = originY;
    Particle::Draw(device);
}

} // namespace AppLib
