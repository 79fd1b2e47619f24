/*
 * Draws the heads-up shell counter: the bank's anim at its world position and, beside the anim's
 * "shell" object, the count in the score font with extra letter spacing, scaled by screen height.
 */
#include "src/shellbank.h"

#include "appframework/color.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/language.h"
#include "appframework/matrix3.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

namespace {

constexpr const char* kBankAnim = "images/ui/shellbank.m5k";
constexpr const char* kScoreFont = "FONT_SCORE";
constexpr const char* kCountAnchor = "shell";

} // namespace

ShellBank::ShellBank()
{
    // In a constructor a virtual call reaches this class's Load anyway; the qualifier makes that
    // explicit.
    ShellBank::Load();
}

ShellBank::~ShellBank() = default;

void ShellBank::Load()
{
    TakeAnim(kBankAnim);
    PlayAnim("idle", true);
}

float ShellBank::StayOpenTime()
{
    // Seconds the counter stays open after the last arrival, 3 with the given tuning.
    return GetTuningFloat(0, TUNING_KEY, 3.0f);
}

void ShellBank::Draw(IGraphicsDevice* device)
{
    device->SetColor(Color(255, 255, 255, 255));
    Matrix3 transform;
    const Vec2 world = GetWorldPos();
    transform.Translate(world.x, world.y);
    DrawAt(device, &transform);
    DrawCount(device);
}

void ShellBank::DrawCount(IGraphicsDevice* device)
{
    AppLib::Font* font = AppLib::gGameApp->GetFont(kScoreFont);
    if (!font)
        return;
    device->SetFont(font);
    const float k = static_cast<float>(AppLib::gGameApp->GetSystem().GetScreenHeight()) / 768.0f;
    // The font's spacing is saved and restored after drawing, so later users of this font get
    // their own spacing back.
    const int savedSpacing = font->GetCharSpacing();
    font->SetCharSpacing(static_cast<int>(GetTuningFloat(0, TUNING_KEY, 3.0f) * k));
    Vec2 anchor;
    if (mAnim)
        mAnim->GetObjectPos(&anchor, kCountAnchor);
    const Vec2 pos = GetPos();
    // The count sits at the object's offset plus (62, 50) pixels at 768 high; at 1536 high that
    // becomes (124, 100).
    device->DrawString(FormatNumberWithCommas(mShellCount),
        static_cast<int>(pos.x + anchor.x + GetTuningFloat(0, TUNING_KEY, 62.0f) * k),
        static_cast<int>(pos.y + anchor.y + GetTuningFloat(0, TUNING_KEY, 50.0f) * k));
    font->SetCharSpacing(savedSpacing);
}
