// One entry's stamp on a compendium folder's grid.

#include "src/compendium.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/matrix3.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"

#include <algorithm>

namespace AppLib {

namespace {

// The card image that also sets each stamp's size.
constexpr const char* kDiscoveredCard = "IMAGE_COMPENDIUM_DISCOVERED";

} // namespace

// The size comes from the discovered card through the global app. Without the app or the image,
// the stamp keeps its default size.
Compendium::Panel::ItemStamp::ItemStamp(Panel* panel)
    : mPanel(panel)
{
    ImageRef card;
    if (gGameApp)
        gGameApp->GetImage(card, kDiscoveredCard, false, false);
    if (card.Get())
        Resize(0, 0, card.Get()->GetWidth(), card.Get()->GetHeight());
    // Depth defaults to 2, one above the panel's default of 1.
    mZOrder = GetTuningInt(0, TUNING_KEY, 2);
}

Compendium::Panel::ItemStamp::~ItemStamp() = default;

void Compendium::Panel::ItemStamp::Update() { }

void Compendium::Panel::ItemStamp::GotFocus()
{
    // Focus and hover both select this stamp's entry. Leaving deselects, which clears the panel's
    // selection whichever stamp held it.
    if (mPanel)
        mPanel->SelectEntry(mId);
    Widget::GotFocus();
}

void Compendium::Panel::ItemStamp::LostFocus()
{
    if (mPanel)
        mPanel->DeselectEntry(mId);
    Widget::LostFocus();
}

void Compendium::Panel::ItemStamp::MouseEnter()
{
    if (mPanel)
        mPanel->SelectEntry(mId);
}

void Compendium::Panel::ItemStamp::MouseLeave()
{
    if (mPanel)
        mPanel->DeselectEntry(mId);
}

void Compendium::Panel::ItemStamp::JoyButtonDown(int pad, int button)
{
    // A click sounds only when the press moves the focus away from this stamp, such as a
    // navigation step.
    const Widget* focusBefore = mWidgetManager ? mWidgetManager->mFocusWidget : nullptr;
    Widget::JoyButtonDown(pad, button);
    if (focusBefore == this && mWidgetManager && mWidgetManager->mFocusWidget != this)
        Compendium::PlayClick();
}

void Compendium::Panel::ItemStamp::Draw(IGraphicsDevice* device)
{
    if (Image* backdrop = mBackdrop.Get())
        device->DrawImageAt(backdrop, 0, 0);
    Image* card = mCard.Get();
    // A stamp lacking a picture or an entry draws as an empty slot.
    if (!mPicture.Get() || !mEntry) {
        // An empty slot: the card alone, when there is one.
        if (card)
            device->DrawImageAt(card, 0, 0);
    } else if (card) {
        // The centre includes the stamp's jitter, so the glow, card and picture all move together.
        const int cx = mOffsetX + card->GetWidth() / 2;
        const int cy = mOffsetY + card->GetHeight() / 2;
        // The glow shows for focus, or for hover only while the manager is in mouse input mode.
        // The white wash below shows on any hover.
        const bool mouseOver
            = mWidgetManager && mWidgetManager->mInputMode == WidgetManager::kInputMouse && mIsOver;
        if ((mouseOver || mHasFocus) && mGlow.Get())
            DrawTilted(device, mGlow.Get(), cx, cy);
        DrawTilted(device, card, cx, cy);
        DrawPicture(device, cx, cy);
        if (mIsOver) {
            device->SetColorRGBA(255, 255, 255, GetTuningInt(0, TUNING_KEY, 40));
            device->FillRect(0, 0, mWidth, mHeight);
        }
    }
    // Resets the colour so the alpha set for the wash does not carry over into later drawing.
    device->SetColorRGBA(255, 255, 255, 255);
}

void Compendium::Panel::ItemStamp::DrawTilted(IGraphicsDevice* device, Image* image, int cx, int cy)
{
    // Rotates the whole image by the stamp's tilt about the given centre.
    device->DrawImageRotatedCentered(
        image, cx, cy, mTilt, Rect(0, 0, image->GetWidth(), image->GetHeight()), true, 1.0f);
}

// The picture fitted inside the card, centred on it and leaning with it.
void Compendium::Panel::ItemStamp::DrawPicture(IGraphicsDevice* device, int cx, int cy)
{
    Image* picture = mPicture.Get();
    const Image* card = mCard.Get();
    // Only reached from Draw with a card present. An empty picture returns early, before its size
    // is used as a divisor.
    if (picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return;
    const float fill = mEntry->mScale;
    // Fits 85% of the card scaled by the entry's fill. For example, a 100x120 card with fill 1 and
    // a 200x100 picture gives min(85/200, 102/100) = 0.425.
    const float scale = std::min(GetTuningFloat(0, TUNING_KEY, 0.85f) * static_cast<float>(card->GetWidth())
            * fill / static_cast<float>(picture->GetWidth()),
        GetTuningFloat(0, TUNING_KEY, 0.85f) * static_cast<float>(card->GetHeight()) * fill
            / static_cast<float>(picture->GetHeight()));
    Matrix3 matrix;
    // The order matters: the picture is centred at the origin, turned, scaled, and then moved to
    // the card's centre.
    matrix.Translate(-static_cast<float>(picture->GetWidth()) / 2.0f, -static_cast<float>(picture->GetHeight()) / 2.0f);
    matrix.Rotate(mTilt);
    matrix.Scale(scale, scale);
    matrix.Translate(static_cast<float>(cx), static_cast<float>(cy));
    device->DrawImageMatrixAt(picture, matrix, 0, 0);
}

} // namespace AppLib
