/*
 * A child effect that hangs on a shocked victim. On joining the board it restarts its anim and
 * starts a looping zap at a random pitch, unless it already has one. Each Update, when it has a
 * parent, it sits over the victim and is sized to it, jolts the victim's picture when a timer,
 * slowed by the victim's shock recovery, runs out, and on timing out clears the shake and removes
 * itself. DrawAt draws with the basic shader and neutral colour registers and then restores both.
 * ShockUnderJellyShock makes, hangs and shows one, then shocks the victim.
 */
#include "src/vehicles/jellyshock.h"

#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/soundinstance.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(JellyShock);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kShockAnim = "images/vehicles/generic_shock.m5k";
constexpr const char* kZapSound = "SOUND_ZAP1";
// The colour shaders' multiplier and addend registers.
constexpr int kMulColorRegister = 0;
// Two four-float registers, multiplier then addend, read and written together.
constexpr int kRegisterFloats = 2 * 4;

} // namespace

JellyShock::JellyShock()
{
    SetCollidable(false);
}

JellyShock::~JellyShock()
{
    // The owned zap is stopped and released once, and the pointer cleared.
    if (mZapSound) {
        mZapSound->Stop(false);
        mZapSound->Release();
        mZapSound = nullptr;
    }
}

void JellyShock::Load()
{
    SetAnimByName(kShockAnim);
}

void JellyShock::AddedToBoard(BaseGame* board)
{
    if (mAnim)
        mAnim->GotoFrame(0, true);
    GameObject::AddedToBoard(board);
    // A shock moved from one victim to another keeps the zap it has.
    if (mZapSound)
        return;
    // Default range is -2 to 2.
    const float pitch
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f));
    mZapSound = PlaySound(kZapSound, pitch, true, false);
}

float JellyShock::GetFreezeFactor()
{
    return 1.0f;
}

void JellyShock::Update()
{
    GameObject::Update();
    // Without a parent, time runs at full rate and nothing is placed or jolted.
    float recovery = 1.0f;
    if (mParent) {
        FollowParent(*mParent);
        recovery = mParent->GetShockRecovery();
        if (mJolting) {
            // The countdown is scaled by the victim's recovery; with recovery 0.5 a one-step timer
            // lasts two steps.
            mJoltTimer -= StepSeconds() * recovery;
            if (mJoltTimer <= 0)
                Jolt(*mParent);
        } else {
            // A shock that is not jolting draws at opacity 0.
            mIntensity = 0;
        }
    }
    // Zero or a negative duration never counts down, so the shock runs on.
    if (mDuration <= 0)
        return;
    mDuration -= StepSeconds() * recovery;
    if (mDuration > 0)
        return;
    // The victim's shake is cleared so its picture is not left offset.
    if (mParent)
        mParent->SetShakeOffsetXY(0, 0, 0);
    SetDead(true);
}

// Over the victim's head (the player's) or its shock point, half the
// larger side of the picture as wide as the victim's radius.
void JellyShock::FollowParent(GameObject& parent)
{
    const bool isPlayer = parent.mBoard && parent.mBoard->mPlayer == &parent;
    SetPos(isPlayer ? parent.GetOverheadOffset() : parent.GetShockOffset());
    const auto [width, height] = GetAnimSize();
    const float halfSide = static_cast<float>(std::max(width, height)) * 0.5f;
    const float parentScale = parent.GetScale().x;
    // Without a picture size (or a victim of no width) there is nothing to
    // match: the picture keeps its own size.
    float scale = 1.0f;
    if (halfSide > 0 && parentScale != 0)
        scale = parent.GetRadius() / halfSide / parentScale * parent.GetShockScale()
            * GetTuningFloat(0, TUNING_KEY, 1.0f);
    SetScaleUniform(scale);
}

// The victim's picture moves 3 to 7 pixels (at 768 lines) in a random
// direction, until the next jolt one update later.
void JellyShock::Jolt(GameObject& parent)
{
    const float magnitude
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 3.0f), GetTuningFloat(0, TUNING_KEY, 7.0f))
        * ScreenScale();
    // With the default lower factor of 1.0 the range collapses, so the jolt equals the magnitude.
    const float jolt = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f) * magnitude, magnitude);
    const float direction = RandomFloat(2.0f * kPi);
    parent.SetShakeOffsetXY(std::cos(direction) * jolt, std::sin(direction) * jolt, 0);
    // With both default bounds at 1 the next jolt comes after exactly one step.
    mJoltTimer
        = static_cast<float>(RandomIntRange(GetTuningInt(0, TUNING_KEY, 1), GetTuningInt(0, TUNING_KEY, 1)))
        * StepSeconds();
    // Intensity grows with the victim's remaining shock time, capped at 1.
    mIntensity = std::min(1.0f, GetTuningFloat(0, TUNING_KEY, 1.0f) * parent.GetShockTime());
}

void JellyShock::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    const int previousShader = gGameApp->mCurrentShader;
    // The shader is swapped only when it differs, and put back afterwards.
    const bool shaderChanged = previousShader != SHADER_BASIC;
    if (shaderChanged)
        gGameApp->SetShader(SHADER_BASIC);
    float saved[kRegisterFloats] = {};
    device->GetPixelShaderConstant(kMulColorRegister, saved, kRegisterFloats);
    const float plain[kRegisterFloats] = { 1, 1, 1, 1, 0, 0, 0, 0 };
    // Multiplier 1 and addend 0, so no tint set by the victim's drawing carries over.
    device->SetPixelShaderConstants(kMulColorRegister, plain, kRegisterFloats);

    device->SetColorRGBA(255, 255, 255, static_cast<int>(mIntensity * 255.0f));
    GameObject::DrawAt(device, parentTransform);
    // Opaque white is restored for later draws.
    device->SetColorRGBA(255, 255, 255, 255);

    if (shaderChanged)
        gGameApp->SetShader(previousShader);
    // The saved registers are written back whether or not the shader changed.
    device->SetPixelShaderConstants(kMulColorRegister, saved, kRegisterFloats);
}

void ShockUnderJellyShock(GameObject& victim, float seconds, GameObject* source, bool quiet)
{
    GameObject* made = GetObjectFactory().CreateObjectByName("JellyShock", true, quiet);
    if (auto* shock = dynamic_cast<JellyShock*>(made)) {
        victim.AddChild(shock);
        shock->mJolting = true;
        shock->mDuration = seconds;
        shock->SetVisible(true);
    } else {
        // Anything the factory made that is not a JellyShock is deleted rather than hung on the
        // victim.
        delete made;
    }
    // The longer time wins: a victim with 1.5 s of shock left, shocked for 1 s, stays shocked for
    // 1.5 s.
    victim.Shock(std::max(victim.GetShockTime(), seconds), source);
}

} // namespace AppLib
