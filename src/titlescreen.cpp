#include "src/titlescreen.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "src/gameapp.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr const char* kBigFont = "FONT_MENU_BIG";
constexpr const char* kMenuFont = "FONT_MENU";
constexpr const char* kSantaHat = "images/title/santahat";
constexpr const char* kSnowflake = "images/title/snowflake";

constexpr const char16_t* kTitle = u"KRELSTORM";
constexpr int kTitleBaseline = 250;
constexpr int kBarWidth = 480;
constexpr int kBarHeight = 18;
constexpr int kBarTop = 520;
constexpr int kButtonWidth = 260;
constexpr int kButtonHeight = 64;
constexpr int kButtonTop = 420;
constexpr int kButtonGap = 24;
constexpr int kHintBaseline = 700;
// Where the snowflakes lie, as fractions of the screen.
constexpr float kSnowflakes[][2]
    = { { 0.1f, 0.15f }, { 0.3f, 0.6f }, { 0.55f, 0.1f }, { 0.75f, 0.45f }, { 0.9f, 0.8f } };

const Color kSea(16, 44, 72);
const Color kDeep(8, 22, 40);
const Color kBarBack(40, 70, 100);
const Color kBarFill(120, 200, 230);
const Color kText(240, 240, 220);

} // namespace

TitleScreen::TitleScreen(GameApp* app, bool loading)
    : mLoading(loading)
    , mApp(app)
{
    if (app->mHolidayMode == 1) {
        mSantaHat = app->GetImageIfPresent(kSantaHat);
        mSnowflake = app->GetImageIfPresent(kSnowflake);
    }
    RefreshButtons();
}

TitleScreen::~TitleScreen()
{
    for (ButtonWidget* button : { mNewGameButton, mOptionsButton, mQuitButton }) {
        if (!button)
            continue;
        RemoveWidget(button);
        delete button;
    }
}

void TitleScreen::FinishLoading()
{
    mLoading = false;
    RefreshButtons();
}

void TitleScreen::RefreshButtons()
{
    if (mLoading || mQuitButton)
        return;
    mNewGameButton = AddButton(kNewGameButtonId, u"NEW GAME", kButtonTop);
    mOptionsButton = AddButton(kOptionsButtonId, u"OPTIONS", kButtonTop + kButtonHeight + kButtonGap);
    mQuitButton = AddButton(kQuitButtonId, u"QUIT", kButtonTop + 2 * (kButtonHeight + kButtonGap));
}

ButtonWidget* TitleScreen::AddButton(int id, const char16_t* label, int top)
{
    auto* button = new ButtonWidget(id, this);
    button->mLabel = label;
    button->SetFont(mApp->GetFont(kMenuFont));
    button->SetColor(ButtonWidget::kColorLabel, kText);
    button->SetColor(ButtonWidget::kColorBody, kBarBack);
    button->SetColor(ButtonWidget::kColorBodyOver, kBarFill);
    button->Resize((mApp->GetSystem().GetScreenWidth() - kButtonWidth) / 2, top, kButtonWidth, kButtonHeight);
    AddWidget(button);
    return button;
}

void TitleScreen::Draw(IGraphicsDevice* device)
{
    DrawBackground(device);
    device->SetColor(kText);
    DrawCentred(device, mApp->GetFont(kBigFont), kTitle, kTitleBaseline);
    if (mLoading)
        DrawProgress(device);
    else
        DrawHints(device);
    if (mApp->mHolidayMode == 1)
        DrawWinter(device);
    device->SetColorRGBA(255, 255, 255, 255);
}

void TitleScreen::DrawBackground(IGraphicsDevice* device)
{
    device->SetColor(kDeep);
    device->FillRect(0, 0, mWidth, mHeight);
    device->SetColor(kSea);
    device->FillRect(0, 0, mWidth, mHeight / 2);
}

void TitleScreen::DrawProgress(IGraphicsDevice* device)
{
    const int left = (mWidth - kBarWidth) / 2;
    const float progress = std::clamp(mApp->GetLoadingProgress(), 0.0f, 1.0f);
    device->SetColor(kBarBack);
    device->FillRect(left, kBarTop, kBarWidth, kBarHeight);
    device->SetColor(kBarFill);
    device->FillRect(left, kBarTop, static_cast<int>(kBarWidth * progress), kBarHeight);
}

void TitleScreen::DrawHints(IGraphicsDevice* device)
{
    // The controller buttons the application registered by name.
    device->SetColor(kText);
    DrawCentred(device, mApp->GetFont(kMenuFont), u"\\<a> SELECT    \\<b> BACK", kHintBaseline);
}

void TitleScreen::DrawWinter(IGraphicsDevice* device)
{
    device->SetColorRGBA(255, 255, 255, 255);
    Font* big = mApp->GetFont(kBigFont);
    if (Image* hat = mSantaHat.Get(); hat && big) {
        // Worn by the first letter of the title.
        const int titleLeft = (mWidth - big->StringWidth(kTitle)) / 2;
        device->DrawImageAt(hat, titleLeft - hat->GetWidth() / 4,
            kTitleBaseline - big->GetAscent() - hat->GetHeight() + hat->GetHeight() / 5);
    }
    if (Image* flake = mSnowflake.Get()) {
        for (const auto& place : kSnowflakes)
            device->DrawImageAt(flake, static_cast<int>(place[0] * static_cast<float>(mWidth)),
                static_cast<int>(place[1] * static_cast<float>(mHeight)));
    }
}

void TitleScreen::DrawCentred(IGraphicsDevice* device, Font* font, const std::u16string& text, int y)
{
    if (!font)
        return;
    device->SetFont(font);
    device->DrawString(text, (mWidth - font->StringWidth(text)) / 2, y);
}

void TitleScreen::ButtonClick(int id)
{
    if (id == kQuitButtonId) {
        mApp->GetSystem().Quit();
    } else if (id == kNewGameButtonId) {
        // Once the screen is going (or still coming), a choice counts no
        // more.
        if (mApp->mFadeFX && !mApp->mFadeFX->IsIdle())
            return;
        mApp->SetGameType(GameApp::GetGameTypeName(GAMETYPE_NORMAL));
        mApp->StartNewGame();
    } else if (id == kOptionsButtonId) {
        // The pause menu serves as the options screen.
        mApp->ShowPauseMenu();
    }
}

} // namespace AppLib
