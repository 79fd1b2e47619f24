/*
 * Draws a dialog's push button. With an image, the button is either the whole image as a nine-part
 * box or the source rectangle that its state selects. Without an image, ButtonWidget draws it. A
 * label is centred on top, and both the label and, in the whole-image case, the box move by the
 * pressed offset while the button is down.
 */
#include "appframework/dialogbutton.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"

namespace AppLib {

DialogButton::DialogButton(Image* buttonImage, int id, ButtonListener* listener)
    : ButtonWidget(id, listener)
    , mButtonImage(buttonImage)
{
    mHasOverCursor = true;
    // Rows follow ButtonWidget's colour numbers. Dialog later overrides rows 0 and 1, which are
    // the label colours.
    static const int kDefaultColors[][3] = {
        { 255, 255, 255 },
        { 255, 255, 255 },
        { 0, 0, 0 },
        { 255, 255, 255 },
        { 132, 132, 132 },
        { 212, 212, 212 },
        { 253, 255, 56 },
    };
    SetColorsRGB(kDefaultColors, 7);
}

void DialogButton::Draw(IGraphicsDevice* device)
{
    if (mNotDrawn)
        return;
    if (!mButtonImage) {
        ButtonWidget::Draw(device);
        return;
    }
    const bool down = IsButtonDown();
    const Rect destination(0, 0, mWidth, mHeight);
    // An up rectangle of width 0 means there are no per-state rectangles. In that case the whole
    // image moves with the label while the button is down. With state rectangles, only the label
    // moves.
    if (mUpRect.width == 0) {
        if (down)
            device->Translate(mPressedOffsetX, mPressedOffsetY);
        device->DrawImageBoxRect(destination, mButtonImage);
    } else {
        DrawStateBox(device, down, destination);
        if (down)
            device->Translate(mPressedOffsetX, mPressedOffsetY);
    }
    DrawCentredLabel(device);
    // Undoes the translation so that the drawing that follows is not offset.
    if (down)
        device->Translate(-mPressedOffsetX, -mPressedOffsetY);
}

void DialogButton::DrawStateBox(IGraphicsDevice* device, bool down, const Rect& destination)
{
    // The disabled box is used only when its rectangle is not empty. Otherwise a disabled button
    // is drawn by its down, highlight or over state.
    if (mDisabled && mDisabledRect.width > 0 && mDisabledRect.height > 0)
        device->DrawImageBox(mDisabledRect, destination, mButtonImage);
    else if (down)
        device->DrawImageBox(mDownRect, destination, mButtonImage);
    else if (mHighlight > 0.0) {
        // For a partial highlight, the up box is drawn under an over box whose alpha is the
        // highlight times 255; for example, 0.5 gives 127.
        if (mHighlight < 1.0)
            device->DrawImageBox(mUpRect, destination, mButtonImage);
        device->SetColorRGBA(255, 255, 255, static_cast<int>(mHighlight * 255));
        device->DrawImageBox(mOverRect, destination, mButtonImage);
    } else
        device->DrawImageBox(mIsOver ? mOverRect : mUpRect, destination, mButtonImage);
}

void DialogButton::DrawCentredLabel(IGraphicsDevice* device)
{
    // Without a font, no label is drawn.
    if (!mFont)
        return;
    device->SetFont(mFont);
    device->SetColor(GetColorRef(mIsOver ? kColorLabelOver : kColorLabel));
    const int ascent = mFont->GetAscent();
    const int x = mLabelOffsetX + (mWidth - mFont->StringWidth(mLabel)) / 2;
    // Worked example: an ascent of 12, a height of 24 and a padding of 1 give (12 + 24 - 2 - 1 -
    // 1) / 2 = 16 as the baseline. For the x position, a width of 100 and a label 40 wide give 30.
    const int y = mLabelOffsetY + (ascent + mHeight - ascent / 6 - mFont->GetAscentPadding() - 1) / 2;
    device->DrawString(mLabel, x, y);
}

} // namespace AppLib
