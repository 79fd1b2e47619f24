/*
 * Fills the screen with a background colour, draws a caption and a fixed hint, and finishes on the
 * first click or on Enter or Space. FinishOnce makes sure the overridable Finish runs at most
 * once. Its size is the screen's size at construction.
 */
#include "src/placeholderscreen.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/platform/keys.h"
#include "src/gameapp.h"

#include <utility>

namespace AppLib {

namespace {

constexpr const char* kCaptionFont = "FONT_MENU_BIG";
constexpr const char* kHintFont = "FONT_MENU";
constexpr const char16_t* kHint = u"CLICK TO GO ON";

const Color kText(240, 240, 220);

// The text centred across the width with its baseline at y; nothing
// without a font.
void DrawCentred(IGraphicsDevice* device, Font* font, const std::u16string& text, int width, int y)
{
    if (!font)
        return;
    device->SetFont(font);
    // The centring uses integer maths: text 200 wide on a width of 1024 starts at 412. Text wider
    // than the screen starts left of zero.
    device->DrawString(text, (width - font->StringWidth(text)) / 2, y);
}

} // namespace

PlaceholderScreen::PlaceholderScreen(GameApp* app, std::u16string caption, const Color& background)
    : mCaption(std::move(caption))
    , mBackground(background)
    , mApp(app)
{
    Resize(0, 0, app->GetSystem().GetScreenWidth(), app->GetSystem().GetScreenHeight());
}

void PlaceholderScreen::Draw(IGraphicsDevice* device)
{
    device->SetColor(mBackground);
    device->FillRect(0, 0, mWidth, mHeight);
    device->SetColor(kText);
    DrawCentred(device, mApp->GetFont(kCaptionFont), mCaption, mWidth, mHeight / 2);
    // The caption's baseline is at half height and the hint's at three quarters, so 384 and 576 on
    // a 768-high screen. The colour then goes back to white for later draws.
    DrawCentred(device, mApp->GetFont(kHintFont), kHint, mWidth, mHeight * 3 / 4);
    device->SetColorRGBA(255, 255, 255, 255);
}

void PlaceholderScreen::MouseDown(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/)
{
    FinishOnce();
}

bool PlaceholderScreen::KeyDown(int virtualKey)
{
    // Other keys return false and stay unhandled. Enter and Space count as handled even after the
    // screen has finished.
    if (virtualKey != Platform::KeyReturn && virtualKey != Platform::KeySpace)
        return false;
    FinishOnce();
    return true;
}

void PlaceholderScreen::Finish()
{
    mApp->ScreenDone(this);
}

void PlaceholderScreen::FinishOnce()
{
    // A second click or key does nothing, so ScreenDone is never called twice from here.
    if (mFinished)
        return;
    mFinished = true;
    Finish();
}

} // namespace AppLib
