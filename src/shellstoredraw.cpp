// The shell shop's drawing: the shop and keeper anims, the shell counter,
// the row of starting hearts, the next-heart offer, the particles over the
// buttons and the keeper's speech bubble over everything. Drawing changes
// nothing of the shop.

#include "src/shellstore.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/matrix3.h"
#include "appframework/stringtable.h"
#include "appframework/strformat.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

#include <string>

namespace AppLib {

namespace {

constexpr const char* kLabelFont = "FONT_BUTTON_LAB";
constexpr const char* kScoreFont = "FONT_SCORE";
constexpr const char* kShellBacking = "images/ui/shellbacking";
constexpr const char* kCurrencySymbol = "IMAGE_SHELL_CURRENCY_SYMBOL";
constexpr const char* kBubbleBox = "IMAGE_ROUNDED_RECT";
constexpr const char* kBubbleTail = "IMAGE_SPEECH_TAIL";
// The inline image of the offer's text, and its vertical shift's name.
constexpr const char* kInlineHeart = "heart";
const Color kWhite(255, 255, 255, 255);
const Color kBlack(0, 0, 0, 255);

int Trunc(float value)
{
    return static_cast<int>(value);
}

// The image, drawn with its top left corner at (x, y); nothing when it is
// missing from the content.
void DrawImageIfPresent(IGraphicsDevice* device, const char* path, int x, int y)
{
    const ImageRef image = gGameApp->GetImageIfPresent(path);
    if (image.Get())
        device->DrawImageAt(image.Get(), x, y);
}

} // namespace

void ShellStore::DrawAll(IGraphicsDevice* device)
{
    Widget::DrawAll(device);
    Matrix3 centre;
    centre.Translate(static_cast<float>(mWidth / 2), static_cast<float>(mHeight / 2));
    if (mParticlesAnim)
        mParticlesAnim->Draw(device, &centre);
    if (Font* font = mApp->GetFont(kLabelFont))
        device->SetFont(font);
    DrawSpeechBubble(device);
}

void ShellStore::Draw(IGraphicsDevice* device)
{
    device->SetColor(kWhite);
    // Each anim's origin at the middle of the shop.
    Matrix3 centre;
    centre.Translate(static_cast<float>(mWidth / 2), static_cast<float>(mHeight / 2));
    for (AnimLib::Anim* anim : { mShopAnim, mKeeperAnim }) {
        if (anim)
            anim->Draw(device, &centre);
    }
    DrawShellCounter(device);
    mHeartUI->Draw(device);
    device->SetColor(kWhite);
    if (CanEarnHeart() && mEffectKind == SHELLSHOP_EFFECT_NONE)
        DrawHeartOffer(device);
}

// "nextheart" for one purchase still to make, "nexthearts" for more, with
// the small heart inline, over the special offer's tag.
void ShellStore::DrawHeartOffer(IGraphicsDevice* device)
{
    const float s = ScreenScale();
    const float centreX = GetTuningFloat(0, TUNING_KEY, 0.6f) * static_cast<float>(mWidth);
    device->SetColor(kWhite);
    const int savedShift = GetNamedInt(kInlineHeart);
    SetNamedInt(kInlineHeart, Trunc(GetTuningFloat(0, TUNING_KEY, 5.0f) * s));
    if (Image* tag = mSpecialOfferImage.Get()) {
        const float left = GetTuningFloat(0, TUNING_KEY, -35.0f) * s
            + static_cast<float>(static_cast<int>(centreX) - tag->GetWidth() / 2);
        device->DrawImageAt(tag, Trunc(left), mHeight - tag->GetHeight());
    }
    if (Font* font = mApp->GetFont(kLabelFont)) {
        device->SetFont(font);
        const int needed = mNextHeartAt - GetPurchaseCount();
        const std::u16string text
            = FillNumberField(GetLocalizedString(needed <= 1 ? "nextheart" : "nexthearts"), needed);
        device->SetColorRGB(255, 230, 100);
        const int width = device->StringWidth(text);
        device->DrawString(text, static_cast<int>(centreX) - width / 2,
            Trunc(GetTuningFloat(0, TUNING_KEY, 0.975f) * static_cast<float>(mHeight)));
    }
    SetNamedInt(kInlineHeart, savedShift);
    device->SetColor(kWhite);
}

void ShellStore::DrawShellCounter(IGraphicsDevice* device)
{
    const float s = ScreenScale();
    device->SetColor(kWhite);
    const float anchorX = GetTuningFloat(0, TUNING_KEY, 35.0f) * s;
    const float anchorY = GetTuningFloat(0, TUNING_KEY, 665.0f) * s;
    DrawImageIfPresent(device, kShellBacking, Trunc(anchorX + GetTuningFloat(0, TUNING_KEY, -40.0f) * s),
        Trunc(anchorY + GetTuningFloat(0, TUNING_KEY, -6.0f) * s));
    DrawImageIfPresent(device, kCurrencySymbol, Trunc(anchorX + GetTuningFloat(0, TUNING_KEY, 11.0f) * s),
        Trunc(anchorY + GetTuningFloat(0, TUNING_KEY, 14.0f) * s));
    // Without the font the count is left out and the rest is drawn.
    Font* font = mApp->GetFont(kScoreFont);
    if (!font)
        return;
    device->SetFont(font);
    const int savedSpacing = font->GetCharSpacing();
    font->SetCharSpacing(Trunc(GetTuningFloat(0, TUNING_KEY, 3.0f) * s));
    const std::u16string text = StringToWString(std::to_string(mDisplayedShells));
    const int width = device->StringWidth(text);
    const int left = Trunc(anchorX + GetTuningFloat(0, TUNING_KEY, 40.0f) * s);
    const int slot = Trunc(GetTuningFloat(0, TUNING_KEY, 110.0f) * s);
    device->DrawString(text, left + slot / 2 - width / 2, Trunc(anchorY + GetTuningFloat(0, TUNING_KEY, 49.0f) * s));
    font->SetCharSpacing(savedSpacing);
}

// The box and its tail scale about a point below the box, where the tail
// points; the text is laid out as Say measured it.
void ShellStore::DrawSpeechBubble(IGraphicsDevice* device)
{
    if (mSpeechState == SPEECH_NONE || !mSpeechFont)
        return;
    const int pad = Trunc(GetTuningFloat(0, TUNING_KEY, 30.0f) * ScreenScale());
    const float boxWidth = static_cast<float>(mSpeechRect.width + 2 * pad);
    const float boxHeight = static_cast<float>(mSpeechRect.height + 2 * pad);
    // The pivot to the origin, scaled, then onto the anchor in the text
    // rectangle (each step multiplies from the left).
    Matrix3 bubble;
    bubble.Translate(
        GetTuningFloat(0, TUNING_KEY, -0.6f) * boxWidth, GetTuningFloat(0, TUNING_KEY, -1.15f) * boxHeight);
    bubble.Scale(mSpeechScale, mSpeechScale);
    bubble.Translate(static_cast<float>(mSpeechRect.x) + GetTuningFloat(0, TUNING_KEY, 0.5f) * boxWidth,
        static_cast<float>(mSpeechRect.y) + GetTuningFloat(0, TUNING_KEY, 0.2f) * boxHeight);
    device->PushTransform(bubble, true);
    if (Image* box = gGameApp->GetImageIfPresent(kBubbleBox).Get())
        device->DrawImageBoxRect(Rect(0, 0, Trunc(boxWidth), Trunc(boxHeight)), box);
    DrawImageIfPresent(device, kBubbleTail, Trunc(GetTuningFloat(0, TUNING_KEY, 0.75f) * boxWidth),
        Trunc(GetTuningFloat(0, TUNING_KEY, 0.9f) * boxHeight));

    const int lineSpacing = mSpeechFont->GetLineSpacing();
    Matrix3 textPlace;
    textPlace.Translate(static_cast<float>(pad), static_cast<float>(pad + lineSpacing));
    device->PushTransform(textPlace, true);
    device->SetFont(mSpeechFont);
    const Rect textRect(0, -Trunc(GetTuningFloat(0, TUNING_KEY, 0.25f) * static_cast<float>(lineSpacing)),
        mSpeechRect.width, mSpeechRect.height);
    device->SetColor(kBlack);
    const int savedSpacing = mSpeechFont->GetLineSpacingOffset();
    mSpeechFont->SetLineSpacingOffset(mSpeechLineSpacing);
    Rect drawn;
    mSpeechFont->DrawStringInRect(drawn, device, mSpeechText, textRect, kBlack, textRect, true, true, true);
    mSpeechFont->SetLineSpacingOffset(savedSpacing);
    device->SetColor(kWhite);
    device->PopTransform();
    device->PopTransform();
}

} // namespace AppLib
