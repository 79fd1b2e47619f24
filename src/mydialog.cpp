/*
 * Builds and animates a modal yes/no box. The constructor sizes the panel from screen fractions
 * and makes two animated buttons; AddedToManager makes it modal, and ButtonClick starts the close.
 * Update moves mTime up to 1 while opening or open and back to 0 while closing, taking the scale
 * from a spline and fading the backdrop; reaching 0 sets mDone and calls the listener. DrawAll
 * draws the panel and buttons into a shared off-screen target and stretches that image about the
 * panel centre over a greyed, darkened backdrop.
 */
#include "src/mydialog.h"

#include "appframework/focuslinks.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr const char* kFont = "FONT_BUTTON_LAB";
constexpr const char* kButtonAnim = "images/lab/button_done.m5k";
constexpr const char* kPanelImage = "IMAGE_DIALOG_BOX";
// The device's shared render target the panel is drawn into.
constexpr int kPanelTarget = 0;

SystemManager& System()
{
    return gGameApp->GetSystem();
}

int ScreenWidth()
{
    return System().GetScreenWidth();
}

int ScreenHeight()
{
    return System().GetScreenHeight();
}

} // namespace

void MyDialog::Listener::MyDialogDone(int /*dialogId*/, int /*buttonId*/) { }

MyDialog::MyDialog(int dialogId, const std::u16string& text, int /*buttonForm*/, Listener* listener)
    : mText(text)
    , mListener(listener)
{
    mId = dialogId;
    mFont = gGameApp->GetFont(kFont);

    const int screenWidth = ScreenWidth();
    const int screenHeight = ScreenHeight();
    const int width = static_cast<int>(static_cast<float>(screenWidth) * GetTuningFloat(0, TUNING_KEY, 0.5f));
    const int height
        = static_cast<int>(static_cast<float>(screenHeight) * GetTuningFloat(0, TUNING_KEY, 0.5f));
    // With the defaults the panel is half the screen each way: on 1024 by 768 it is 512 by 384, at
    // x 256 and y 768 * 0.3 - 192 = 38.
    const int x = screenWidth / 2 - width / 2;
    const int y = static_cast<int>(static_cast<float>(screenHeight) * GetTuningFloat(0, TUNING_KEY, 0.3f)
        - static_cast<float>(height / 2));
    // Sized before the buttons are made, since NewButton places them by fractions of mWidth and
    // mHeight.
    Resize(x, y, width, height);

    const float buttonRow = GetTuningFloat(0, TUNING_KEY, 0.8f);
    mYesButton = NewButton(kYesButtonId, "yes", GetTuningFloat(0, TUNING_KEY, 0.25f), buttonRow);
    mNoButton = NewButton(kNoButtonId, "no", GetTuningFloat(0, TUNING_KEY, 0.75f), buttonRow);
    // Left and right links join the two buttons for directional focus moves.
    mYesButton->mFocusRight = mNoButton;
    mNoButton->mFocusLeft = mYesButton;
    LinkTabOrder({ mYesButton, mNoButton });

    mPosX = static_cast<float>(x);
    mPosY = static_cast<float>(y);
    // Control points of the opening pop, by default 0.75, 1.1, 1 and 1; Update samples this curve
    // at mTime for the scale.
    SetScaleCurve({ GetTuningFloat(0, TUNING_KEY, 0.75f), GetTuningFloat(0, TUNING_KEY, 1.1f),
        GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.0f) });
}

MyDialog::~MyDialog()
{
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/false);
}

AnimButtonWidget* MyDialog::NewButton(int id, const std::string& labelKey, float centreX, float centreY)
{
    // The dialog is the button's listener, so its clicks arrive in ButtonClick.
    auto* button = new AnimButtonWidget(id, this);
    button->LoadAnim(kButtonAnim);
    button->SetFont(mFont);
    AddWidget(button);
    // Centres the button on a fraction of the panel: a 100-wide button at 0.25 of a 512-wide panel
    // gets x 128 - 50 = 78.
    button->Move(
        static_cast<int>(centreX * static_cast<float>(mWidth) - static_cast<float>(button->mWidth / 2)),
        static_cast<int>(centreY * static_cast<float>(mHeight) - static_cast<float>(button->mHeight / 2)));
    button->mLabel = GetLocalizedString(labelKey);
    return button;
}

void MyDialog::SetScaleCurve(std::initializer_list<float> values)
{
    // Cleared first, since the closing curve replaces the opening one.
    mScaleCurve.Clear();
    for (const float value : values)
        mScaleCurve.AddPoint({ value, 0.0f, 0.0f });
}

void MyDialog::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // Modal from the moment it enters the tree, so input behind it stops at once.
    manager->SetModalWidget(this);
    gGameApp->mWidgetManager->SetFocus(mNoButton);
}

void MyDialog::RemovedFromManager(WidgetManager* manager)
{
    // Clears modality only while it is still its own, so another widget made modal since keeps it.
    if (manager && manager->GetModalWidget() == this)
        manager->SetModalWidget(nullptr);
    Widget::RemovedFromManager(manager);
}

void MyDialog::ButtonClick(int id)
{
    // Clicks while opening or closing are ignored, so a second click cannot restart the close or
    // change the result.
    if (mState != kOpen || (id != kYesButtonId && id != kNoButtonId))
        return;
    mState = kClosing;
    // A two-point curve (0 then 1) that Update samples while mTime falls back from 1 to 0.
    SetScaleCurve({ 0.0f, 1.0f });
    mResult = id;
    mTime = 1.0f;
}

void MyDialog::Update()
{
    Widget::Update();
    if (mState == kOpening || mState == kOpen) {
        // At the default 0.03 per update, opening takes about 34 updates: 33 steps reach 0.99, the
        // next is capped at 1.
        mTime = std::min(1.0f, mTime + GetTuningFloat(0, TUNING_KEY, 0.03f));
        if (mState == kOpening && mTime >= 1.0f)
            mState = kOpen;
        mScale = mScaleCurve.Evaluate(mTime).x;
        mFade = std::min(GetTuningFloat(0, TUNING_KEY, 1.0f), mFade + GetTuningFloat(0, TUNING_KEY, 0.03f));
    } else {
        mTime = std::max(0.0f, mTime + GetTuningFloat(0, TUNING_KEY, -0.03f));
        mScale = mScaleCurve.Evaluate(mTime).x;
        mFade = std::max(GetTuningFloat(0, TUNING_KEY, 0.0f), mFade + GetTuningFloat(0, TUNING_KEY, -0.03f));
        // Runs once, on the update that reaches 0; afterwards the state is closed and later
        // updates only hold mTime at 0.
        if (mState == kClosing && mTime <= 0.0f) {
            mState = kClosed;
            mDone = true;
            if (mResult != -1 && mListener)
                mListener->MyDialogDone(mId, mResult);
        }
    }
    // The integer position is refreshed from the floats on every update.
    mX = static_cast<int>(mPosX);
    mY = static_cast<int>(mPosY);
}

void MyDialog::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(255, 255, 255, 255);
    ImageRef panel;
    gGameApp->GetImage(panel, kPanelImage, true, false);
    // Without the image the panel area stays cleared, but the text and buttons still draw.
    if (panel.Get())
        device->DrawImageBoxRect(Rect(0, 0, mWidth, mHeight), panel.Get());

    // Without its font the dialog shows no text rather than failing.
    if (!mFont)
        return;
    const Color textColor(
        GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255));
    device->SetColor(textColor);
    // The margin scales with screen height: the default 30 becomes 60 at a height of 1536.
    const int margin = static_cast<int>(
        GetTuningFloat(0, TUNING_KEY, 30.0f) * static_cast<float>(ScreenHeight()) / 768.0f);
    // By default the text box starts 20% down the panel and is 40% of its height, between the side
    // margins.
    const Rect textRect(margin,
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.2f) * static_cast<float>(mHeight)),
        mWidth - 2 * margin,
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.4f) * static_cast<float>(mHeight)));
    Rect covered;
    mFont->DrawStringInRect(covered, device, mText, textRect, textColor, textRect, true, false, true);
}

void MyDialog::DrawAll(IGraphicsDevice* device)
{
    // The origin is zeroed so the backdrop covers the whole screen and the panel target starts at
    // its own corner; both are restored at the end.
    const int originX = device->mOriginX;
    const int originY = device->mOriginY;
    device->mOriginX = 0;
    device->mOriginY = 0;
    // Once closed, the backdrop is not drawn even if the owner has not removed the dialog yet.
    if (mState != kClosed)
        DrawBackdrop(device);

    Image* previousTarget = device->GetRenderTarget();
    // Draw and the buttons' draws land in the shared target at panel-local coordinates; the
    // previous target is put back before the stretched copy.
    ImageRef panel = device->GetSharedRenderTarget(mWidth, mHeight, kPanelTarget);
    device->SetRenderTarget(panel.Get());
    // Cleared so nothing left from an earlier use of the shared target shows through.
    device->Clear(0);
    WidgetContainer::DrawAll(device);
    device->SetRenderTarget(previousTarget);

    // By default alpha rises twice as fast as mTime: at 0.25 it is 127, at 0.5 already 255.
    const int alpha = std::min(255, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 2.0f) * (mTime * 255.0f)));
    device->SetColorRGBA(255, 255, 255, alpha);
    // The scaled size is centred on the unscaled panel: at scale 1.1 a 512-wide panel is drawn 563
    // wide, starting 25 pixels further left.
    const int scaledWidth = static_cast<int>(static_cast<float>(mWidth) * mScale);
    const int scaledHeight = static_cast<int>(static_cast<float>(mHeight) * mScale);
    device->DrawImageStretched(panel.Get(), mX + mWidth / 2 - scaledWidth / 2,
        mY + mHeight / 2 - scaledHeight / 2, scaledWidth, scaledHeight);

    device->mOriginX = originX;
    device->mOriginY = originY;
    device->SetColorRGBA(255, 255, 255, 255);
}

void MyDialog::DrawBackdrop(IGraphicsDevice* device)
{
    // The clip is saved and cleared so the veil fills the whole screen, then restored.
    const Rect clip = device->GetClipRect();
    device->ClearClipRect();
    // The saturation argument falls from 1 to 0 as mFade rises, with the default tuning.
    GameApp::BeginSaturatePass(
        device, GetTuningFloat(0, TUNING_KEY, 1.0f) - GetTuningFloat(0, TUNING_KEY, 1.0f) * mFade);
    gGameApp->UseBasicShader(device);
    // The veil's alpha follows mTime, up to 140 by default, so it darkens and lightens with the
    // panel.
    device->SetColorRGBA(GetTuningInt(0, TUNING_KEY, 0), GetTuningInt(0, TUNING_KEY, 0),
        GetTuningInt(0, TUNING_KEY, 0), static_cast<int>(GetTuningFloat(0, TUNING_KEY, 140.0f) * mTime));
    device->FillRect(0, 0, ScreenWidth(), ScreenHeight());
    device->ClearClipRect();
    device->SetClipRectR(clip);
}

} // namespace AppLib
