// The playing field's heads-up display and its big texts: the money chest
// and its count, the shell counter, the progress bar with the head marker
// and the level label, the boss panel, the heart meter, the lives counter,
// the banners and the red hit overlay; the status messages and the delayed
// message.
//
// Art or fonts that the content lacks leave their piece of the display out;
// the rest is drawn.

#include "src/games/basegame.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/language.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/legs/heartui.h"
#include "src/livesui.h"
#include "src/moneybag.h"
#include "src/shellbank.h"
#include "src/statusmessage.h"

namespace AppLib {

namespace {

// Full white at full opacity; the drawing steps below set the device back to it after tinting, so
// the next piece starts untinted.
const Color kWhite { 255, 255, 255, 255 };
constexpr int kDrawNormal = 0;

// These ids are looked up by name on each draw; DrawMoney, DrawBossPanel and DrawProgressBar skip
// their text when the lookup gives null.
constexpr const char* kScoreFont = "FONT_SCORE";
constexpr const char* kLabelFont = "FONT_BUTTON_LAB_SMALL";
constexpr const char* kStatusFont = "FONT_BUTTON_LAB";
// The status and delayed fonts are handed to StatusMessage as the lookup returns them, found or
// not.
constexpr const char* kDelayedFont = "FONT_MEGA";
// Both bar images are fetched on every DrawProgressBar call: without the plain bar nothing of the
// progress display is drawn, and without the full one only the empty bar is.
constexpr const char* kProgressBarImage = "IMAGE_UI_PROGRESS_BAR";
constexpr const char* kProgressBarFullImage = "IMAGE_UI_PROGRESS_BAR_FULL";

// The whole part of the fraction of a board length.
int Fraction(int length, float fraction)
{
    // Truncates toward zero, so Fraction(1024, 0.065f) is 66.56 and gives 66.
    return static_cast<int>(static_cast<float>(length) * fraction);
}

} // namespace

// ---------------------------------------------------------------------------
// Drawing

void BaseGame::DrawHUD(IGraphicsDevice* device)
{
    // The colour and draw mode are reset before the mShowHUD check, so they hold even on a frame
    // where the display is hidden.
    device->SetColor(kWhite);
    device->SetDrawMode(kDrawNormal);
    if (!mShowHUD)
        return;

    // The vertical origin is saved so it can be put back once the two slid groups are drawn; the
    // lives counter, banners and overlay after them draw unshifted.
    const int originY = device->mOriginY;
    // For example a slide of 0.5 on a 768-high board with the default 0.2 moves each group by 0.5
    // × 768 × 0.2 = 76.8 pixels.
    const float slide = mHudSlide * static_cast<float>(mHeight) * GetTuningFloat(0, TUNING_KEY, 0.2f);
    // The lower display moves down as the slide grows, the upper one up.
    device->mOriginY = static_cast<int>(slide + static_cast<float>(originY));
    if (mShowMoney)
        DrawMoney(device);
    if (mShowProgressBar)
        DrawProgressBar(device);
    if (mBossTitleShown)
        DrawBossPanel(device);
    // The hearts use the same distance the other way, so with the numbers above they move 76.8
    // pixels up.
    device->mOriginY = static_cast<int>(static_cast<float>(originY) - slide);
    if (mShowHearts && mHeartUI)
        mHeartUI->Draw(device);
    device->mOriginY = originY;

    if (mLivesUI && mLivesUI->mVisible)
        mLivesUI->Draw(device);
    for (BannerMessage& banner : mBanners)
        banner.Draw(device);
    // The overlay draws over everything else, its alpha the level scaled to 0–255: a level of 0.5
    // gives 127.
    if (mHitOverlayLevel > 0.0f && mHitOverlayImage.Get()) {
        device->SetColorRGBA(255, 255, 255, static_cast<int>(mHitOverlayLevel * 255.0f));
        // It is stretched over the whole board, whatever the image's own size.
        device->DrawImageStretched(mHitOverlayImage.Get(), 0, 0, mWidth, mHeight);
        device->SetColor(kWhite);
    }
}

void BaseGame::DrawMoney(IGraphicsDevice* device)
{
    const float scale = ScreenScale();
    // On a 1024×768 board the bag sits at x 66 and y 691, since 768 × 0.9 = 691.2 truncates to
    // 691.
    const int x = Fraction(mWidth, GetTuningFloat(0, TUNING_KEY, 0.065f));
    const int y = Fraction(mHeight, GetTuningFloat(0, TUNING_KEY, 0.9f));
    if (mMoneyBag) {
        // The scale is set back to 1 on each draw, so a scale left on the bag elsewhere does not
        // carry into the display.
        mMoneyBag->SetScaleUniform(1.0f);
        mMoneyBag->SetPosXY(static_cast<float>(x), static_cast<float>(y));
        mMoneyBag->Draw(device);
        device->SetColor(kWhite);
    }
    if (Font* font = mApp->GetFont(kScoreFont)) {
        device->SetFont(font);
        // Left as set: the count is the font's only user.
        font->SetCharSpacing(static_cast<int>(GetTuningFloat(0, TUNING_KEY, 3.0f) * scale));
        // The count shows mLevelStartMoney, offset from the bag by tuned distances multiplied by
        // the screen scale.
        device->DrawString(FormatPrice(mLevelStartMoney, true),
            static_cast<int>(static_cast<float>(x) + GetTuningFloat(0, TUNING_KEY, 35.0f) * scale),
            static_cast<int>(static_cast<float>(y) + GetTuningFloat(0, TUNING_KEY, 47.0f) * scale));
    }
    // Drawn from here, the shell bank follows mShowMoney.
    DrawShellBank(device);
}

void BaseGame::DrawBossPanel(IGraphicsDevice* device)
{
    Image* filled = mBossBarFilledImage.Get();
    // Without the filled art nothing of the panel is drawn, not the empty bar and not the title.
    if (!filled)
        return;
    const int width = filled->GetWidth();
    const int height = filled->GetHeight();
    // The bar's art has a rim: 14 of its 522 pixels lie left of the part
    // that fills, which is 494 pixels long.
    const int inner = static_cast<int>(static_cast<float>(width) * (494.0f / 522.0f));
    const int inset = static_cast<int>(static_cast<float>(width) * (14.0f / 522.0f));
    const int fill = static_cast<int>(static_cast<float>(inner) * mBossHealthFraction);
    // With the default factor of 1.0, x is the board's right edge plus mBossTitleOffset.x, so the
    // offset decides where the panel sits.
    const int x = static_cast<int>(
        mBossTitleOffset.x + static_cast<float>(mWidth) * GetTuningFloat(0, TUNING_KEY, 1.0f));
    // The bar's bottom goes at 96% of the board height, 737.28 on a 768-high board, less the art's
    // height, then moves by the offset's y.
    const int y = static_cast<int>(mBossTitleOffset.y
        + (static_cast<float>(mHeight) * GetTuningFloat(0, TUNING_KEY, 0.96f) - static_cast<float>(height)));

    if (Image* empty = mBossBarEmptyImage.Get())
        device->DrawImageAt(empty, x, y);
    // Only the left inset + fill pixels of the filled art are copied over the empty bar, so the
    // left rim always shows and the fill grows rightward: at width 522 and half health that is 14
    // + 247 = 261 pixels.
    device->DrawImage(filled, Rect(x, y, inset + fill, height), Rect(0, 0, inset + fill, height));

    Font* font = mApp->GetFont(kLabelFont);
    // An empty title or a missing font skips only the text; both bars are already drawn.
    if (mBossTitle.empty() || !font)
        return;
    device->SetColor(mProgressBarTextColor);
    device->SetFont(font);
    const int textWidth = device->StringWidth(mBossTitle);
    // The title is centred on the middle of the bar's art, a tuned 67 scaled pixels below the
    // bar's top.
    device->DrawString(mBossTitle, (width / 2 + x) - textWidth / 2,
        static_cast<int>(static_cast<float>(y) + GetTuningFloat(0, TUNING_KEY, 67.0f) * ScreenScale()));
    device->SetColor(kWhite);
}

void BaseGame::DrawProgressBar(IGraphicsDevice* device)
{
    const ImageRef barImage = mApp->GetImageIfPresent(kProgressBarImage);
    const ImageRef fullImage = mApp->GetImageIfPresent(kProgressBarFullImage);
    Image* bar = barImage.Get();
    Image* full = fullImage.Get();
    if (!bar)
        return;
    // The bar's bottom right corner sits at 95% of the board on each axis, with the height lowered
    // by mProgressBarOffsetY: on a 1024 board a 300-wide bar gets barX = 972.8 − 300, truncated to
    // 672.
    const int barX = static_cast<int>(static_cast<float>(mWidth) * GetTuningFloat(0, TUNING_KEY, 0.95f)
        - static_cast<float>(bar->GetWidth()));
    const int barY = static_cast<int>(static_cast<float>(mHeight) * GetTuningFloat(0, TUNING_KEY, 0.95f)
        - static_cast<float>(bar->GetHeight()) + mProgressBarOffsetY);
    device->DrawImageAt(bar, barX, barY);
    if (!full)
        return;

    // The full art is centred on the bar's art, so the two images may differ in size.
    const int centreX = bar->GetWidth() / 2 + barX;
    const int centreY = bar->GetHeight() / 2 + barY;
    const int fullX = centreX - full->GetWidth() / 2;
    const int fullY = centreY - full->GetHeight() / 2;
    // mDisplayedProgress is used as the share of the full art's width shown from its left edge:
    // 0.25 of a 280-wide art shows 70 pixels.
    const int filled = static_cast<int>(static_cast<float>(full->GetWidth()) * mDisplayedProgress);
    device->DrawImage(
        full, Rect(fullX, fullY, filled, full->GetHeight()), Rect(0, 0, filled, full->GetHeight()));
    // The head marker sits centred on the end of the filled part.
    if (Image* marker = mProgressHeadImage.Get()) {
        device->DrawImageAt(marker, filled - marker->GetWidth() / 2 + fullX,
            full->GetHeight() / 2 - marker->GetHeight() / 2 + fullY);
    }

    Font* font = mApp->GetFont(kLabelFont);
    if (!font)
        return;
    device->SetFont(font);
    // With no progress text of its own the label is the level's name and the 1-based sublevel, as
    // "name - 3" for sublevel index 2; otherwise FillNumberField puts that same 1-based number
    // into the sublevel's text.
    const std::u16string label = mProgressBarText.empty()
        ? mApp->GetLevelName(mLevelNum) + WStrFormat(u" - %d", mSublevelNum + 1)
        : FillNumberField(mProgressBarText, mSublevelNum + 1);
    device->SetColor(mProgressBarTextColor);
    // The label is centred on the bar's middle, a tuned 45 scaled pixels below the full art's top.
    device->DrawString(label, centreX - device->StringWidth(label) / 2,
        static_cast<int>(static_cast<float>(fullY) + GetTuningFloat(0, TUNING_KEY, 45.0f) * ScreenScale()));
    device->SetColor(kWhite);
}

void BaseGame::DrawShellBank(IGraphicsDevice* device)
{
    if (mShellBank)
        mShellBank->Draw(device);
    // The colour is reset even when there is no shell bank.
    device->SetColor(kWhite);
}

// ---------------------------------------------------------------------------
// The step

void BaseGame::UpdateUI()
{
    if (mHeartUI)
        mHeartUI->Update();
    UpdateStatusMessages();
    UpdateHitOverlay();
    // Both are placed again on every call, so a change of board size or screen scale reaches them.
    PlaceShellBank();
    PlaceLivesCounter();
}

void BaseGame::PlaceLivesCounter()
{
    if (!mLivesUI)
        return;
    const float scale = ScreenScale();
    // Both positions scale with the screen: at a scale of 1.5 the counter shows at (52.5, 124.5).
    const float x = GetTuningFloat(0, TUNING_KEY, 35.0f) * scale;
    const float y = GetTuningFloat(0, TUNING_KEY, 83.0f) * scale;
    mLivesUI->mShownPos = { x, y };
    // It hides a fixed distance to the left, whatever the screen's size.
    mLivesUI->mHiddenPos = { x - GetTuningFloat(0, TUNING_KEY, 200.0f), y };
}

void BaseGame::UpdateStatusMessages()
{
    // The index moves on only past a message that stays; after an erase the next message has moved
    // into slot i.
    for (size_t i = 0; i < mStatusMessages.size();) {
        StatusMessage* message = mStatusMessages[i];
        message->Update();
        if (!message->mDone) {
            ++i;
            continue;
        }
        mStatusMessages.erase(mStatusMessages.begin() + static_cast<std::ptrdiff_t>(i));
        // The list owns its messages, so each finished one is deleted once it has left the list.
        delete message;
    }
}

void BaseGame::UpdateHitOverlay()
{
    // A zero rate means no overlay is running; otherwise the rate is added to the level on each
    // call, positive while rising and negative while fading.
    if (mHitOverlayTimer == 0.0f)
        return;
    // With a rate of 0.25 the level goes 0.25, 0.5, 0.75, 1.0, is held at 1 as the rate turns to
    // −0.25, then falls back to 0.
    mHitOverlayLevel += mHitOverlayTimer;
    // The overlay rises to full, then turns and fades out.
    if (mHitOverlayLevel >= 1.0f && mHitOverlayTimer > 0.0f) {
        mHitOverlayLevel = 1.0f;
        mHitOverlayTimer = -mHitOverlayTimer;
    } else if (mHitOverlayLevel <= 0.0f) {
        // Reaching zero clears the rate too, so the early return holds until a new rate is set.
        mHitOverlayLevel = 0.0f;
        mHitOverlayTimer = 0.0f;
    }
}

void BaseGame::PlaceShellBank()
{
    if (!mShellBank)
        return;
    mShellBank->SetScaleUniform(1.0f);
    // On a 1024×768 board the shell bank goes to (486.4, 721.92).
    mShellBank->SetPosXY(static_cast<float>(mWidth) * GetTuningFloat(0, TUNING_KEY, 0.475f),
        static_cast<float>(mHeight) * GetTuningFloat(0, TUNING_KEY, 0.94f));
}

void BaseGame::UpdateBanners()
{
    // Banners are held in the container itself: a finished one is erased where it stands and the
    // index is kept, as for the status messages.
    for (size_t i = 0; i < mBanners.size();) {
        mBanners[i].Update();
        if (mBanners[i].mDone)
            mBanners.erase(mBanners.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// ---------------------------------------------------------------------------
// Banners and messages

BannerMessage* BaseGame::AddBanner(std::string fontId, std::u16string text, Color topColor, Color bottomColor)
{
    // The banner is centred across the board, at 32% of its height by default.
    mBanners.push_back(BannerMessage::Announcement(std::move(fontId), std::move(text), topColor, bottomColor,
        static_cast<float>(mWidth) * GetTuningFloat(0, TUNING_KEY, 0.5f),
        static_cast<float>(mHeight) * GetTuningFloat(0, TUNING_KEY, 0.32f)));
    // The caller receives the banner as stored in mBanners, not the temporary built above.
    return &mBanners.back();
}

void BaseGame::ShowStatusMessage(const std::u16string& text)
{
    // Each message is made on the heap and belongs to mStatusMessages until UpdateStatusMessages
    // deletes it when it is done; the tuned 3.0 is its last constructor argument.
    mStatusMessages.push_back(new StatusMessage(text, mApp->GetFont(kStatusFont),
        Fraction(mWidth, GetTuningFloat(0, TUNING_KEY, 0.5f)),
        Fraction(mHeight, GetTuningFloat(0, TUNING_KEY, 0.1f)), GetTuningFloat(0, TUNING_KEY, 3.0f)));
}

void BaseGame::ShowDelayedMessage()
{
    // With no delayed text nothing is queued.
    if (mDelayedMessage.empty())
        return;
    // It differs from a status message only in its font and its height, 20% of the board rather
    // than 10%.
    mStatusMessages.push_back(new StatusMessage(mDelayedMessage, mApp->GetFont(kDelayedFont),
        Fraction(mWidth, GetTuningFloat(0, TUNING_KEY, 0.5f)),
        Fraction(mHeight, GetTuningFloat(0, TUNING_KEY, 0.2f)), GetTuningFloat(0, TUNING_KEY, 3.0f)));
}

void BaseGame::UpdateDelayedMessage()
{
    // A timer of zero or below means no message is waiting; CancelDelayedMessage and
    // PlaceLevelContent set it to zero.
    if (mDelayedMessageTimer <= 0.0f)
        return;
    // The timer falls by the system's update interval on each call, so 1.0 with an interval of
    // 0.01 runs out after about 100 calls.
    mDelayedMessageTimer -= mApp->GetSystem().GetUpdateInterval();
    // The countdown stays where it ended, so the message shows once.
    if (mDelayedMessageTimer <= 0.0f)
        ShowDelayedMessage();
}

void BaseGame::CancelDelayedMessage()
{
    // Clearing the timer stops the countdown; a message already shown stays in the status list.
    mDelayedMessageTimer = 0.0f;
}

} // namespace AppLib
