/*
 * Plays one named animation full screen as a widget. The constructor loads the anim and makes the
 * cutscene its listener, and Update advances it each step until mDone. The end comes either from
 * the anim's AnimDone callback or from the skip button, whose ButtonClick stops the anim and calls
 * AnimDone directly. Input first reveals the skip button with the focus; UpdateSkipButton counts
 * its time down and hands the focus back. AnimDone sets mDone, tells the screen flow if asked,
 * silences sounds and records the name in the profile.
 */
#include "src/cutscene.h"

#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/soundmanager.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"
#include "src/playerprofile.h"

#include <utility>

namespace AppLib {

namespace {

constexpr const char* kSkipButtonAnim = "images/lab/button_done.m5k";
constexpr const char* kSkipButtonFont = "FONT_BUTTON_LAB_BIG";
// Character codes of Enter (carriage return) and Escape, as KeyChar receives them.
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;

} // namespace

Cutscene::Cutscene(GameApp* app, std::string name, bool rewind)
    : mApp(app)
{
    SystemManager& system = app->GetSystem();
    Resize(0, 0, system.GetScreenWidth(), system.GetScreenHeight());
    if (!name.empty()) {
        StopAllSounds();
        mAnim = AnimLib::GetAnim(name);
        if (mAnim) {
            if (rewind)
                mAnim->GotoFrame(0, false);
            // Lets the anim's end reach AnimDone; the destructor clears this before releasing the
            // anim.
            mAnim->mListener = this;
        }
    }
    // The anim was loaded by the name as given, but the cutscene is recorded as seen under the
    // lower-cased form.
    mName = StringToLower(std::move(name));
    MakeSkipButton();
}

void Cutscene::MakeSkipButton()
{
    mSkipButton = new AnimButtonWidget(kSkipButtonId, this);
    if (Font* font = mApp->GetFont(kSkipButtonFont))
        mSkipButton->SetFont(font);
    mSkipButton->LoadAnim(kSkipButtonAnim);
    mSkipButton->mLabel = GetLocalizedString("skip");
    const Rect button = mSkipButton->GetRect();
    // Bottom-right corner, at tuned offsets from the right and bottom edges (defaults 20 and 40),
    // keeping the button's own size; it relies on the Resize above having set mWidth and mHeight.
    mSkipButton->Resize(mWidth - button.width - GetTuningInt(0, TUNING_KEY, 20),
        mHeight - button.height - GetTuningInt(0, TUNING_KEY, 40), button.width, button.height);
    AddWidget(mSkipButton);
    mSkipButton->SetVisible(false);
}

Cutscene::~Cutscene()
{
    // Taken out of the children before deletion, so the widget tree keeps no pointer to the
    // deleted button.
    RemoveWidget(mSkipButton);
    delete mSkipButton;
    if (mAnim) {
        // Cleared before Release, so an anim kept alive by other references cannot call back into
        // the destroyed cutscene.
        mAnim->mListener = nullptr;
        mAnim->Release();
    }
}

void Cutscene::StopAllSounds()
{
    if (SoundManager* sounds = mApp->GetSystem().GetSoundManager())
        sounds->StopSound(0);
}

void Cutscene::Update()
{
    Widget::Update();
    // A name whose anim did not load would otherwise hold the screen flow
    // for ever: it ends at once.
    if (!mAnim && !mName.empty() && !mDone) {
        mApp->GetSystem().LogLine("Cutscene: no animation %s", mName.c_str());
        // AnimDone sets mDone, so this log line is written once.
        AnimDone(nullptr);
    }
    if (!mAnim || mDone)
        return;
    const float dt = StepSeconds();
    mAnim->Update(dt, false);
    UpdateSkipButton(dt);
}

void Cutscene::UpdateSkipButton(float dt)
{
    // Zero or less means the button is hidden or its time has run out; the countdown runs only
    // after ShowSkipButton sets it.
    if (mSkipButtonTime <= 0)
        return;
    mSkipButtonTime -= dt;
    if (mSkipButtonTime <= 0) {
        mSkipButton->SetVisible(false);
        mApp->mWidgetManager->SetFocus(this);
    }
}

void Cutscene::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(255, 255, 255, 255);
    device->SetDrawMode(0);
    if (!mAnim)
        return;
    Matrix3 centre;
    centre.Translate(static_cast<float>(mWidth / 2), static_cast<float>(mHeight / 2));
    mAnim->Draw(device, &centre);
    if (!mDrawSideBars)
        return;
    const int screenWidth = mApp->GetSystem().GetScreenWidth();
    // Width left over beside the stage, half on each side. For example, a 1024-wide screen and an
    // 800-wide stage give 112-pixel bars at x 0 and x 912.
    const int bars = screenWidth - mAnim->mRect.width;
    if (bars <= 0)
        return;
    device->SetColorRGBA(0, 0, 0, 255);
    device->FillRect(0, 0, bars / 2, mHeight);
    device->FillRect(screenWidth - bars / 2, 0, bars / 2, mHeight);
    // White restored for whatever draws next.
    device->SetColorRGBA(255, 255, 255, 255);
}

void Cutscene::ShowSkipButton()
{
    mSkipButton->SetVisible(true);
    mApp->mWidgetManager->SetFocus(mSkipButton);
    mSkipButtonTime = GetTuningFloat(0, TUNING_KEY, 3.0f);
}

bool Cutscene::KeyChar(char16_t character)
{
    // While the button is hidden, any key only reveals it, so the first key never skips.
    if (!mSkipButton->mVisible)
        ShowSkipButton();
    else if (character == kEnter || character == kEscape)
        ButtonClick(kSkipButtonId);
    return true;
}

void Cutscene::MouseDown(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/)
{
    mMousePressed = true;
}

void Cutscene::MouseUp(int /*x*/, int /*y*/, int /*button*/)
{
    // A release with no matching press on this widget is ignored.
    if (!mMousePressed)
        return;
    if (mSkipOnClick)
        ButtonClick(kSkipButtonId);
    else
        ShowSkipButton();
}

void Cutscene::JoyButtonUp(int /*pad*/, int button)
{
    // The press is faked so that MouseUp's press check passes.
    mMousePressed = true;
    MouseUp(0, 0, button);
}

void Cutscene::ButtonClick(int id)
{
    // A cutscene without an anim is not ended from here.
    if (id != kSkipButtonId || !mAnim)
        return;
    mAnim->Stop();
    // Ends the cutscene the same way as the anim's natural end.
    AnimDone(mAnim);
}

void Cutscene::AnimDone(AnimLib::Anim* /*anim*/)
{
    mDone = true;
    if (mScreenDoneOnEnd)
        mApp->ScreenDone(this);
    StopAllSounds();
    // Recorded even when skipped, so a skipped cutscene also unlocks its entry on the movies page.
    mApp->mProfile->MarkCutsceneSeen(mName);
}

} // namespace AppLib
