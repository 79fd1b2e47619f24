/*
 * Drives the heads-up lives counter. Update moves mSlide between hidden (0) and shown (1) and
 * places the object on the line from mHiddenPos to mShownPos. It also advances a one-shot pulse of
 * the number. Draw paints the icon, then "x" and the profile's continues count scaled by the
 * pulse, with offsets multiplied by the screen scale.
 */
#include "src/livesui.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/matrix3.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/playerprofile.h"

#include <cmath>

namespace {

constexpr const char* kIconImage = "images/ui/progressbar_krelhead";
constexpr const char* kScoreFont = "FONT_SCORE";
constexpr float kPi = static_cast<float>(M_PI);

int Continues()
{
    PlayerProfile* profile = AppLib::gGameApp->mProfile;
    // With no profile loaded the counter shows 0.
    return profile ? profile->GetContinues() : 0;
}

} // namespace

LivesUI::LivesUI()
{
    // The qualified call runs this class's Load, so the icon is fetched once, at construction.
    LivesUI::Load();
}

LivesUI::~LivesUI()
{
    mIcon.Release();
}

void LivesUI::Load()
{
    // The image may be absent; Draw checks it before use.
    mIcon = AppLib::gGameApp->GetImageIfPresent(kIconImage);
}

void LivesUI::Show()
{
    // Refreshed on every call, so repeated calls keep the counter shown.
    if (mState == STATE_HIDDEN || mState == STATE_SLIDING_OUT)
        mState = STATE_SLIDING_IN;
    mHoldTimer = GetTuningFloat(0, TUNING_KEY, 3.0f);
}

void LivesUI::Update()
{
    GameObject::Update();
    const float step = AppLib::StepSeconds();
    UpdateSlide(step);
    // Linear blend: mSlide 0.5 places the counter halfway between its hidden and shown positions.
    SetPos({ mHiddenPos.x + mSlide * (mShownPos.x - mHiddenPos.x),
        mHiddenPos.y + mSlide * (mShownPos.y - mHiddenPos.y) });
    UpdatePulse(step);
}

void LivesUI::UpdateSlide(float step)
{
    switch (mState) {
    case STATE_SLIDING_IN:
        // Eases in: each step covers a share of what is left.
        mSlide += GetTuningFloat(0, TUNING_KEY, 30.0f) * step * (1.0f - mSlide);
        // With 30 and a 1/60 s step, each step covers half of the remaining distance (0, 0.5,
        // 0.75, and so on), and the value snaps to 1 once it passes 0.99.
        if (mSlide > 0.99f) {
            mSlide = 1.0f;
            mState = STATE_SHOWN;
        }
        break;
    case STATE_SHOWN:
        // Only a positive timer counts down, so a counter that reaches the shown state with the
        // timer at or below zero stays shown.
        if (mHoldTimer > 0) {
            mHoldTimer -= step;
            if (mHoldTimer <= 0)
                mState = STATE_SLIDING_OUT;
        }
        break;
    case STATE_SLIDING_OUT:
        // The exit is linear, not eased: at 3 per second it takes a third of a second from fully
        // shown.
        mSlide -= GetTuningFloat(0, TUNING_KEY, 3.0f) * step;
        if (mSlide <= 0) {
            mSlide = 0;
            mState = STATE_HIDDEN;
        }
        break;
    default:
        break;
    }
}

void LivesUI::UpdatePulse(float step)
{
    if (!mPulsing)
        return;
    // At 3·pi per second the phase reaches pi in a third of a second.
    mPulsePhase += GetTuningFloat(0, TUNING_KEY, 3.0f) * step * kPi;
    if (mPulsePhase >= kPi) {
        // Back to phase 0, where sin is 0 and the scale is 1 again.
        mPulsePhase = 0;
        mPulsing = false;
    }
}

// The counter has no anim and no children, so the game object's own
// drawing is left out: it would draw nothing and leave the colour white,
// where the counter draws in its owner's colour.
void LivesUI::Draw(IGraphicsDevice* device)
{
    const Vec2 pos = GetPos();
    const float k = AppLib::ScreenScale();
    if (Image* icon = mIcon.Get()) {
        device->DrawImageAt(icon, static_cast<int>(pos.x + GetTuningFloat(0, TUNING_KEY, 0.0f)),
            static_cast<int>(pos.y + GetTuningFloat(0, TUNING_KEY, 0.0f)));
    }
    AppLib::Font* font = AppLib::gGameApp->GetFont(kScoreFont);
    // Without the font only the icon is drawn.
    if (!font)
        return;
    device->SetFont(font);
    const float signX
        = pos.x + GetTuningFloat(0, TUNING_KEY, 55.0f) * k + GetTuningFloat(0, TUNING_KEY, 0.0f) * k;
    const float signY
        = pos.y + GetTuningFloat(0, TUNING_KEY, 42.0f) * k + GetTuningFloat(0, TUNING_KEY, 0.0f) * k;
    device->DrawString(u"x", static_cast<int>(signX), static_cast<int>(signY));
    DrawNumber(device, pos, k);
}

// The number is centred on its point and scaled about it by the pulse.
void LivesUI::DrawNumber(IGraphicsDevice* device, const Vec2& pos, float k)
{
    AppLib::Font* font = device->GetFont();
    const std::u16string text = WStrFormat(u"%d", Continues());
    // With the figures shown, the centre is the counter's position plus (100, 21), each times the
    // screen scale.
    const float centreX
        = pos.x + GetTuningFloat(0, TUNING_KEY, 55.0f) * k + GetTuningFloat(0, TUNING_KEY, 45.0f) * k;
    const float centreY
        = pos.y + GetTuningFloat(0, TUNING_KEY, 42.0f) * k + GetTuningFloat(0, TUNING_KEY, -21.0f) * k;
    const int width = font->StringWidth(text);
    const int lineHeight
        = static_cast<int>(static_cast<float>(font->GetLineSpacing()) * GetTuningFloat(0, TUNING_KEY, 1.0f));
    // Scale 1 at phase 0 and pi, up to 3 at pi/2.
    const float scale
        = GetTuningFloat(0, TUNING_KEY, 1.0f) + GetTuningFloat(0, TUNING_KEY, 2.0f) * std::sin(mPulsePhase);

    Matrix3 transform;
    // The text is moved so its middle and half its scaled line height sit on the origin, then
    // scaled there, then moved to the centre, so it swells about its own centre.
    transform.Translate(static_cast<float>(-(width / 2)),
        static_cast<float>(
            static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(lineHeight))));
    transform.Scale(scale, scale);
    transform.Translate(centreX, centreY);
    device->PushTransform(transform, true);
    device->DrawString(text, 0, 0);
    device->PopTransform();
}
