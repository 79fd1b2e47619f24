/*
 * Draws the lab's extra-slot advert as a button the pointer never affects: the outline anim, with
 * the unlock text over it in a small font.
 */
#include "src/nextitembutton.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/stringtable.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

namespace {

constexpr const char* kOutline = "images/lab/extra_slot_outline";
constexpr const char* kTextKey = "unlockslottext";
constexpr const char* kTextFont = "FONT_BUTTON_LAB_TEENY";

} // namespace

NextItemButton::NextItemButton()
    : LegPanelButton(-1, nullptr)
{
    LoadAnim(kOutline);
    // The centre is set only when the anim file loaded.
    if (mAnim)
        mAnim->SetCenter(0.0f, 0.0f);
}

void NextItemButton::Update()
{
    LegPanelButton::Update();
    // Reset after the base update on every step, so nothing the base sets for hovering or
    // disabling lasts until the draw.
    mMouseVisible = false;
    mDisabled = false;
}

void NextItemButton::Draw(IGraphicsDevice* device)
{
    LegPanelButton::Draw(device);
    AppLib::Font* font = AppLib::gGameApp->GetFont(kTextFont);
    if (!font)
        return;
    const float width = static_cast<float>(mWidth);
    const float height = static_cast<float>(mHeight);
    const float widthShare = GetTuningFloat(0, TUNING_KEY, 1.0f);
    // The area is centred across the button: with a width of 200 and share 0.8 the text spans 160
    // from x 20, and by default runs from 45% to 105% of the height.
    const Rect area(static_cast<int>((width - width * widthShare) / 2.0f),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.45f) * height), static_cast<int>(width * widthShare),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.6f) * height));
    // The spacing is changed only for this string and restored afterwards, so other text drawn
    // with this font keeps its own.
    const int savedOffset = font->GetLineSpacingOffset();
    font->SetLineSpacingOffset(static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.0f) * AppLib::ScreenScale()));
    SystemManager& system = AppLib::gGameApp->GetSystem();
    const Rect screen(0, 0, system.GetScreenWidth(), system.GetScreenHeight());
    Rect covered;
    font->DrawStringInRect(
        covered, device, GetLocalizedString(kTextKey), area, Color(255, 255, 255, 128), screen, true, true, true);
    font->SetLineSpacingOffset(savedOffset);
    // Leaves the device colour opaque white for whatever draws next.
    device->SetColor(Color(255, 255, 255, 255));
}
