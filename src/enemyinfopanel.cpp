/*
 * Draws the lab enemy panel's title in white, centred on a tuned fraction of the panel's width and
 * at a tuned height scaled to the screen.
 */
#include "src/enemyinfopanel.h"

#include "appframework/font.h"
#include "appframework/stringtable.h"
#include "appframework/graphicsdevice.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

namespace AppLib {

namespace {

constexpr const char* kTitleFont = "FONT_BUTTON_LAB_BIG";
constexpr const char* kTitleKey = "enemiesonlevel";

} // namespace

void EnemyInfoPanel::Draw(IGraphicsDevice* device)
{
    Font* font = gGameApp->GetFont(kTitleFont);
    // Without the font nothing is drawn, not even a fallback.
    if (!font)
        return;
    const std::u16string title = GetLocalizedString(kTitleKey);
    // Half the text's width is taken off, so the title's middle sits at 0.4 of the width by
    // default.
    const float x = GetTuningFloat(0, TUNING_KEY, 0.4f) * static_cast<float>(mWidth)
        - static_cast<float>(font->StringWidth(title)) / 2.0f;
    const float y = GetTuningFloat(0, TUNING_KEY, 75.0f) * ScreenScale();
    font->DrawString(device, x, y, title, Color(255, 255, 255, 255), device->GetClipRect());
}

} // namespace AppLib
