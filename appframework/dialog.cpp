/*
 * Builds a message box from a header, a footer and up to two buttons, and reports button activity
 * to a listener. The constructor creates the buttons from the button mode and sets the colours.
 * Resize then places the buttons along the bottom edge. Adding the dialog to a widget manager adds
 * its buttons as separate widgets, and ZOrderChanged keeps them in front of it. The buttons report
 * back through ButtonPress and ButtonClick, which record the result and forward it to the dialog
 * listener.
 */
#include "appframework/dialog.h"

#include "appframework/appbase.h"
#include "appframework/dialogbutton.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/widgetmanager.h"

namespace AppLib {

namespace {

// Seven rows, one for each colour number of Dialog's colour enum, in that order; the constructor
// passes the count 7 to SetColorsRGB.
const int kDefaultColors[][3] = {
    { 255, 255, 255 },
    { 255, 255, 0 },
    { 255, 255, 255 },
    { 255, 255, 255 },
    { 255, 255, 255 },
    { 80, 80, 80 },
    { 255, 255, 255 },
};

Font* CopyOf(Font* font)
{
    // A null font gives null, so a dialog can be left without a header or lines font.
    return font ? font->Duplicate() : nullptr;
}

} // namespace

void DialogListener::DialogButtonPress(int /*dialogId*/, int /*buttonId*/) { }
void DialogListener::DialogButtonClick(int /*dialogId*/, int /*buttonId*/) { }

Dialog::Dialog(Image* dialogImage, Image* buttonImage, int id, bool modal, const std::u16string& header,
    const std::u16string& lines, const std::u16string& footer, int buttonMode)
    : mDialogListener(dynamic_cast<DialogListener*>(gAppBase))
    , mDialogImage(dialogImage)
    , mHeader(header)
    , mFooter(footer)
    , mLines(lines)
    , mButtonMode(buttonMode)
    , mButtonHeight(buttonImage ? buttonImage->GetHeight() : 24)
    , mIsModal(modal)
{
    mId = id;
    mDrawPriority = 1;
    const auto makeButton = [&](int buttonId, const std::u16string& label) {
        auto* button = new DialogButton(buttonImage, buttonId, this);
        button->mLabel = label;
        return button;
    };
    if (buttonMode == kYesNo) {
        mFirstButton = makeButton(kFirstButtonId, u"YES");
        mSecondButton = makeButton(kSecondButtonId, u"NO");
    } else if (buttonMode == kOkCancel) {
        mFirstButton = makeButton(kFirstButtonId, u"OK");
        mSecondButton = makeButton(kSecondButtonId, u"CANCEL");
    } else if (buttonMode == kFooterButton)
        mFirstButton = makeButton(kFirstButtonId, footer);

    // Colours are this dialog's own: a plain (image-less) button has a
    // light body, so its labels are black.
    SetColorsRGB(kDefaultColors, 7);
    const Color label = buttonImage ? Color(255, 255, 255) : Color(0, 0, 0);
    SetColor(kColorButtonLabel, label);
    SetColor(kColorButtonLabelOver, label);
}

Dialog::~Dialog()
{
    delete mFirstButton;
    delete mSecondButton;
    delete mHeaderFont;
    delete mLinesFont;
}

template <typename Action> void Dialog::ForEachButton(Action action)
{
    for (DialogButton* button : { mFirstButton, mSecondButton })
        if (button)
            action(button);
}

void Dialog::SetButtonFont(Font* font)
{
    ForEachButton([font](DialogButton* button) { button->SetFont(font); });
}

void Dialog::SetHeaderFont(Font* font)
{
    delete mHeaderFont;
    mHeaderFont = CopyOf(font);
}

void Dialog::SetLinesFont(Font* font)
{
    delete mLinesFont;
    mLinesFont = CopyOf(font);
}

bool Dialog::IsModal()
{
    return mIsModal;
}

void Dialog::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // The buttons are registered with the same manager as separate widgets and are not children of
    // the dialog.
    ForEachButton([manager](DialogButton* button) { manager->AddWidget(button); });
}

void Dialog::RemovedFromManager(WidgetManager* manager)
{
    Widget::RemovedFromManager(manager);
    ForEachButton([manager](DialogButton* button) { manager->RemoveWidget(button); });
}

void Dialog::Update()
{
    Widget::Update();
}

void Dialog::ZOrderChanged()
{
    // The buttons are only placed when the dialog is in a manager.
    if (!mWidgetManager)
        return;
    ForEachButton([this](DialogButton* button) { mWidgetManager->PutInFront(button, this); });
}

void Dialog::SetColor(int index, const Color& color)
{
    Widget::SetColor(index, color);
    if (index == kColorButtonLabel || index == kColorButtonLabelOver) {
        const int buttonIndex
            = index == kColorButtonLabel ? ButtonWidget::kColorLabel : ButtonWidget::kColorLabelOver;
        ForEachButton([&](DialogButton* button) { button->SetColor(buttonIndex, color); });
    }
}

void Dialog::Resize(int x, int y, int width, int height)
{
    Widget::Resize(x, y, width, height);
    LayOutButtons();
}

void Dialog::LayOutButtons()
{
    if (!mFirstButton)
        return;
    // Worked example: a width of 300, borders of 24, no insets, no margin and a gap of 8 give
    // sides 48 and a button width of (300 - 48 - 8) / 2 = 122. The second button then starts 130
    // pixels after the first. A lone button spans 300 - 48 = 252.
    const int sides = mBorder.x + mBorder.width + mContentInsets.x + mContentInsets.width;
    // Screen coordinates: the buttons sit just above the bottom border and inset, because they are
    // siblings and not children.
    const int top = mY + mHeight - mBorder.height - mContentInsets.height - mButtonHeight;
    const int left = mX + mContentInsets.x + mBorder.x;
    if (!mSecondButton) {
        mFirstButton->Resize(left, top, mWidth - sides, mButtonHeight);
        return;
    }
    const int buttonWidth = (mWidth - 2 * mButtonMargin - sides - mButtonGap) / 2;
    mFirstButton->Resize(left + mButtonMargin, top, buttonWidth, mButtonHeight);
    mSecondButton->Resize(left + mButtonMargin + buttonWidth + mButtonGap, top, buttonWidth, mButtonHeight);
}

int Dialog::GetPreferredHeight(int /*width*/)
{
    // Worked example: borders of 24+24 give 48. A header whose font has height 20 and ascent
    // padding 2 adds 18, giving 66. Lines add only the spacing of 10, giving 76. A footer with
    // line spacing 18 adds 18 + 8, giving 102. A button of height 24 adds 24 + 8 + 8, giving 142.
    int height = mBorder.y + mBorder.height + mContentInsets.y + mContentInsets.height;
    bool somethingBefore = false;
    if (!mHeader.empty()) {
        if (mHeaderFont)
            height += mHeaderFont->GetHeight() - mHeaderFont->GetAscentPadding();
        somethingBefore = true;
    }
    if (!mLines.empty()) {
        if (somethingBefore)
            height += mHeaderSpacing;
        somethingBefore = true;
    }
    if (!mFooter.empty() && mButtonMode != kFooterButton) {
        // The footer is measured with the header font because Draw writes it with that font
        // through WriteLine.
        height += (mHeaderFont ? mHeaderFont->GetLineSpacing() : 0) + (somethingBefore ? 8 : 0);
        somethingBefore = true;
    }
    if (mFirstButton)
        height += mButtonHeight + 8 + (somethingBefore ? 8 : 0);
    return height;
}

void Dialog::DrawBody(IGraphicsDevice* device)
{
    const Rect body(mContentInsets.x, mContentInsets.y, mWidth - mContentInsets.x - mContentInsets.width,
        mHeight - mContentInsets.y - mContentInsets.height);
    // An image fills the inset body rectangle and replaces the drawn frame completely.
    if (mDialogImage) {
        device->DrawImageBoxRect(body, mDialogImage);
        return;
    }
    device->SetColor(GetColorRef(kColorBorder));
    // The plain look uses fixed 12-pixel margins in widget coordinates: a border, a body filled
    // one pixel inside it, and half-transparent black strips 12 pixels wide along the right and
    // bottom edges, starting 24 pixels in.
    device->DrawRect(12, 12, mWidth - 25, mHeight - 25);
    device->SetColor(GetColorRef(kColorBody));
    device->FillRect(13, 13, mWidth - 26, mHeight - 26);
    device->SetColorRGBA(0, 0, 0, 128);
    device->FillRect(mWidth - 12, 24, 12, mHeight - 36);
    device->FillRect(24, mHeight - 12, mWidth - 24, 12);
}

void Dialog::WriteLine(IGraphicsDevice* device, int color, int y, const std::u16string& text)
{
    device->SetFont(mHeaderFont);
    device->SetColor(GetColorRef(color));
    WriteCenteredLine(device, y, text);
}

void Dialog::Draw(IGraphicsDevice* device)
{
    DrawBody(device);
    int y = mBorder.y + mContentInsets.y;
    if (mHeaderFont && !mHeader.empty()) {
        // Moves from the top of the text to its baseline. After the header, y is put back to the
        // top and moved down by the font height and the header spacing, matching
        // GetPreferredHeight.
        y = y - mHeaderFont->GetAscentPadding() + mHeaderFont->GetAscent();
        WriteLine(device, kColorHeader, y, mHeader);
        y = y - mHeaderFont->GetAscent() + mHeaderFont->GetHeight() + mHeaderSpacing;
    }
    device->SetFont(mLinesFont);
    device->SetColor(GetColorRef(kColorLines));
    if (mHeaderFont && !mFooter.empty() && mButtonMode != kFooterButton) {
        y = y + mHeaderFont->GetLineSpacing() + 8;
        WriteLine(device, kColorFooter, y, mFooter);
    }
}

void Dialog::ButtonPress(int id)
{
    if ((id == kFirstButtonId || id == kSecondButtonId) && mDialogListener)
        mDialogListener->DialogButtonPress(mId, id);
}

void Dialog::ButtonClick(int id)
{
    if (id != kFirstButtonId && id != kSecondButtonId)
        return;
    mResult = id;
    if (mDialogListener)
        mDialogListener->DialogButtonClick(mId, id);
}

} // namespace AppLib
