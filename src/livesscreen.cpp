/*
 * Runs the interlude shown after a death, as a state machine that Update steps through: waiting,
 * about to count, counting, holding, done. CountDown is the only place the shown lives drop. It
 * also plays the sound and releases a burst of owned bubbles, which UpdateBubbles advances and
 * deletes once they die. AddedToManager must run before the first Update, since it sets the timer,
 * the lives and the pace from the profile. Draw paints the backdrop, the head, "x", the number
 * swollen by mPopAngle and the bubbles, and MouseDown hurries the sequence.
 */
#include "src/livesscreen.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/bubble.h"
#include "src/gameapp.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr const char* kHeadImage = "images/ui/livesscreen_krelhead";
constexpr const char* kFont = "FONT_BUTTON_LAB_HUGE";
constexpr const char* kCountSound = "SOUND_UNDERWATER_AMBIENCE";
constexpr float kPi = static_cast<float>(M_PI);

// The anchor of the number, where the bubbles rise from too: fractions of
// the screen's width and height.
float AnchorX(int width)
{
    // A fraction times the width in pixels: 0.56 on an 800-wide screen puts the anchor at x 448.
    // DrawNumber and ReleaseBubbles both read it, so the number and the burst share one point.
    return GetTuningFloat(0, TUNING_KEY, 0.56f) * static_cast<float>(width);
}

float AnchorY(int height)
{
    return GetTuningFloat(0, TUNING_KEY, 0.48f) * static_cast<float>(height);
}

} // namespace

LivesScreen::LivesScreen(GameApp* app)
    : mApp(app)
{
}

LivesScreen::~LivesScreen()
{
    // Bubbles still alive at teardown never reached the deletion in UpdateBubbles, so they are
    // deleted here.
    for (GameObject* bubble : mBubbles)
        delete bubble;
}

void LivesScreen::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    SystemManager& system = mApp->GetSystem();
    Resize(0, 0, system.GetScreenWidth(), system.GetScreenHeight());
    // The sequence is set up here rather than in the constructor, so each adding starts it again,
    // beginning with a 1 s wait.
    mState = kWaiting;
    mTimer = GetTuningFloat(0, TUNING_KEY, 1.0f);
    // "continues" already counts this death off: the screen starts on the
    // lives held before it and counts down to those left.
    PlayerProfile& profile = *mApp->mProfile;
    mLives = profile.GetContinues() + 1;
    const int views = profile.GetInt("lifecounterviews", 0);
    // views is read before this showing is added. The first showing sees 0, the third sees 2 and
    // still runs at pace 1, and only from the fourth on is views above 2, giving pace 0.5.
    mPace = views > GetTuningInt(0, TUNING_KEY, 2) ? GetTuningFloat(0, TUNING_KEY, 0.5f)
                                                   : GetTuningFloat(0, TUNING_KEY, 1.0f);
    profile.AddInt("lifecounterviews", 1);
    mPopAngle = 0.0f;
}

void LivesScreen::RemovedFromManager(WidgetManager* manager)
{
    Widget::RemovedFromManager(manager);
}

void LivesScreen::Update()
{
    Widget::Update();
    UpdateBubbles();
    const float dt = StepSeconds();
    switch (mState) {
    case kWaiting:
        // The plain wait ignores mSpeed; a mouse press ends it through MouseDown instead.
        mTimer -= dt;
        if (mTimer <= 0) {
            mState = kAboutToCount;
            // The wait before the count scales with the pace: 0.5 s, or 0.25 s at half pace.
            mTimer = GetTuningFloat(0, TUNING_KEY, 0.5f) * mPace;
        }
        break;
    case kAboutToCount:
        mTimer -= dt;
        // CountDown sets the next state and its timer itself.
        if (mTimer <= 0)
            CountDown();
        break;
    case kCounting:
        mTimer -= dt * mSpeed;
        // The pop takes its quarter second whatever the speed.
        mPopAngle = std::min(kPi, mPopAngle + GetTuningFloat(0, TUNING_KEY, 4.0f) * kPi * dt);
        // Both the timer and the pop must finish. At speed 5 a 1 s timer runs out in 0.2 s, but
        // the state still waits for the pop's 0.25 s.
        if (mTimer <= 0 && mPopAngle >= kPi) {
            mState = kHolding;
            mTimer = GetTuningFloat(0, TUNING_KEY, 1.0f) * mPace;
        }
        break;
    case kHolding:
        mTimer -= dt * mSpeed;
        if (mTimer <= 0) {
            // Once in kDone no case acts, so ScreenDone is called only once; the bubbles keep
            // updating.
            mState = kDone;
            mApp->ScreenDone(this);
        }
        break;
    default:
        break;
    }
}

void LivesScreen::UpdateBubbles()
{
    // Each dead bubble is deleted before it is erased, and erase returns the next iterator, so no
    // element is skipped.
    for (auto it = mBubbles.begin(); it != mBubbles.end();) {
        GameObject* bubble = *it;
        bubble->Update();
        if (bubble->IsDead()) {
            delete bubble;
            it = mBubbles.erase(it);
        } else {
            ++it;
        }
    }
}

void LivesScreen::CountDown()
{
    // Reached only from kAboutToCount, which it leaves, so the lives drop by exactly one per
    // showing.
    --mLives;
    mState = kCounting;
    mApp->PlaySoundFile(kCountSound, 0.0f, GetTuningFloat(0, TUNING_KEY, 2.0f), 1.0f, false, true, false);
    ReleaseBubbles();
    mTimer = GetTuningFloat(0, TUNING_KEY, 1.0f) * mPace;
    mPopAngle = 0.0f;
}

void LivesScreen::ReleaseBubbles()
{
    // With the figures shown, 35 bubbles in a square 80 px wide around the anchor.
    const int count = GetTuningInt(0, TUNING_KEY, 35);
    const float spread = GetTuningFloat(0, TUNING_KEY, 40.0f);
    for (int i = 0; i < count; ++i) {
        // Made by name with a random opacity; a class the factory lacks
        // leaves the burst without this bubble.
        GameObject* bubble = MakeCreatureBubble(false);
        if (!bubble)
            continue;
        // Only bubbles of the Bubble class get their lifetime tripled; any other object the
        // factory returns keeps its own.
        if (auto* rising = dynamic_cast<Bubble*>(bubble))
            rising->mLifetime *= GetTuningFloat(0, TUNING_KEY, 3.0f);
        // For example, with the anchor at 448 the x is anything from 408 to 488.
        const float x = AnchorX(mWidth) + RandomFloatRange(-spread, spread);
        const float y = AnchorY(mHeight) + RandomFloatRange(-spread, spread);
        bubble->SetPosXY(x, y);
        bubble->SetSpeed(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 5.0f)));
        // Straight up: a bubble rises along its heading.
        bubble->SetAngle(GetTuningFloat(0, TUNING_KEY, 0.5f) * kPi);
        bubble->SetScaleUniform(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 1.25f)));
        mBubbles.push_back(bubble);
    }
}

void LivesScreen::Draw(IGraphicsDevice* device)
{
    // The whole widget is filled black first, so everything after it draws over an opaque
    // backdrop.
    device->SetColorRGBA(0, 0, 0, 255);
    device->FillRect(0, 0, mWidth, mHeight);
    device->SetColorRGBA(255, 255, 255, 255);
    device->SetFont(mApp->GetFont(kFont));

    ImageRef head;
    mApp->GetImage(head, kHeadImage, true, false);
    // Without the image the head is left out, and the text and bubbles still draw.
    if (Image* image = head.Get()) {
        const float scale = GetTuningFloat(0, TUNING_KEY, 1.0f);
        // The scaled size is truncated to whole pixels before centring.
        const int width = static_cast<int>(static_cast<float>(image->GetWidth()) * scale);
        const int height = static_cast<int>(static_cast<float>(image->GetHeight()) * scale);
        // Centred on (0.45 of the width, 0.45 of the height).
        const int x = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.45f) * static_cast<float>(mWidth)
            - static_cast<float>(width / 2));
        const int y = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.45f) * static_cast<float>(mHeight)
            - static_cast<float>(height / 2));
        device->DrawImageStretched(image, x, y, width, height);
    }
    // Without a font neither "x" nor the number is drawn, but the bubbles still are.
    if (device->GetFont()) {
        device->DrawString(u"x", static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(mWidth)),
            static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(mHeight)));
        DrawNumber(device);
    }
    for (GameObject* bubble : mBubbles)
        bubble->Draw(device);
}

// The number's horizontal middle stays on the anchor while it swells.
void LivesScreen::DrawNumber(IGraphicsDevice* device)
{
    const std::u16string text = WStrFormat(u"%d", mLives);
    Font* font = device->GetFont();
    const int textWidth = font->StringWidth(text);
    const int lineSpacing = font->GetLineSpacing();
    // Half of the truncated half line spacing: a spacing of 50 gives 25 and then 12.5.
    const float offsetY = GetTuningFloat(0, TUNING_KEY, 0.5f)
        * static_cast<float>(static_cast<int>(static_cast<float>(lineSpacing) * GetTuningFloat(0, TUNING_KEY, 0.5f)));
    // 1 + 2·sin(angle) is 1 at 0 and at pi, and peaks at 3 at pi/2.
    const float scale = GetTuningFloat(0, TUNING_KEY, 1.0f) + GetTuningFloat(0, TUNING_KEY, 2.0f) * std::sin(mPopAngle);
    Matrix3 transform;
    // The order matters. The text is first shifted by half its width so its middle sits on the
    // origin, then scaled about that point, then moved to the anchor. A width of 41 gives a shift
    // of -20.
    transform.Translate(static_cast<float>(-(textWidth / 2)), offsetY);
    transform.Scale(scale, scale);
    transform.Translate(AnchorX(mWidth), AnchorY(mHeight));
    device->PushTransform(transform, true);
    device->DrawString(text, 0, 0);
    device->PopTransform();
}

void LivesScreen::MouseDown(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/)
{
    // Set on every press, even while holding, so any remaining counting and holding time runs five
    // times faster.
    mSpeed = GetTuningFloat(0, TUNING_KEY, 5.0f);
    if (mState == kWaiting || mState == kAboutToCount) {
        mState = kAboutToCount;
        // A near-zero timer means the count-down fires on the first update whose step is at least
        // 0.01 s.
        mTimer = 0.01f;
    }
}

} // namespace AppLib
