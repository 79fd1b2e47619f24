/*
 * Builds the lab's overlay from three display objects made in the constructor and deleted in the
 * destructor, stepping them after the base widget in Update. Draw places the money chest at tuned
 * fractions of the widget's size, writes the profile's money beside it, adds the lives counter
 * when the profile asks for it, and draws the hearts last. The money and the lives are read from
 * the profile on every draw.
 */
#include "src/storeui.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/language.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/legs/heartui.h"
#include "src/livesui.h"
#include "src/moneybag.h"
#include "src/playerprofile.h"

namespace AppLib {

namespace {

constexpr const char* kScoreFont = "FONT_SCORE";

// Truncates toward zero, so fractional pixels are dropped; for example, a length of 1000 with
// 0.065 gives 65.
int Fraction(int length, float fraction)
{
    return static_cast<int>(static_cast<float>(length) * fraction);
}

} // namespace

StoreUI::StoreUI()
{
    mMouseVisible = false;
    mMoneyBag = new MoneyBag();
    mHeartUI = new HeartUI(nullptr);
    const int hitPoints = gGameApp->mProfile->GetHitPoints();
    mHeartUI->mDisplayedHitPoints = hitPoints;
    mHeartUI->mFillTarget = hitPoints;
    mLivesUI = new LivesUI();
}

StoreUI::~StoreUI()
{
    delete mMoneyBag;
    delete mHeartUI;
    delete mLivesUI;
}

void StoreUI::Update()
{
    Widget::Update();
    mMoneyBag->Update();
    mHeartUI->Update();
    mLivesUI->Update();
}

void StoreUI::Draw(IGraphicsDevice* device)
{
    // The chest's corner comes from tuned fractions of the widget's own size; for example,
    // 1280×720 with 0.065 and 0.9 gives (83, 648).
    const int x = Fraction(mWidth, GetTuningFloat(0, TUNING_KEY, 0.065f));
    const int y = Fraction(mHeight, GetTuningFloat(0, TUNING_KEY, 0.9f));
    mMoneyBag->SetScaleXY(1.0f, 1.0f);
    mMoneyBag->SetPosXY(static_cast<float>(x), static_cast<float>(y));
    device->SetColorRGBA(255, 255, 255, 255);
    mMoneyBag->Draw(device);
    DrawMoney(device, x, y);
    if (gGameApp->mProfile->GetShowLivesUI())
        DrawLives(device);
    mHeartUI->Draw(device);
}

void StoreUI::DrawMoney(IGraphicsDevice* device, int x, int y)
{
    // The font may be missing from the content: the money is left out and
    // the rest is drawn.
    Font* font = gGameApp->GetFont(kScoreFont);
    if (!font)
        return;
    const float s = ScreenScale();
    device->SetFont(font);
    const int spacing = font->GetCharSpacing();
    // The font is shared, so its spacing is saved first and put back after the string, leaving
    // other text in this font unchanged.
    font->SetCharSpacing(static_cast<int>(GetTuningFloat(0, TUNING_KEY, 3.0f) * s));
    device->DrawString(FormatPrice(gGameApp->mProfile->GetMoney(), true),
        static_cast<int>(static_cast<float>(x) + GetTuningFloat(0, TUNING_KEY, 35.0f) * s),
        static_cast<int>(static_cast<float>(y) + GetTuningFloat(0, TUNING_KEY, 47.0f) * s));
    font->SetCharSpacing(spacing);
}

void StoreUI::DrawLives(IGraphicsDevice* device)
{
    const float s = ScreenScale();
    mLivesUI->SetPosXY(GetTuningFloat(0, TUNING_KEY, 35.0f) * s, GetTuningFloat(0, TUNING_KEY, 83.0f) * s);
    const Vec2 place = mLivesUI->GetPos();
    mLivesUI->mShownPos = place;
    mLivesUI->mHiddenPos = place;
    mLivesUI->Draw(device);
}

} // namespace AppLib
