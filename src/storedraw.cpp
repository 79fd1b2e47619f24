// How the lab draws itself, the hints of a limb being dragged or placed,
// and the factory of its buttons.

#include "src/store.h"

#include "appframework/animlib/anim.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/krelhead.h"
#include "src/legpanelbutton.h"
#include "src/legs/krelleg.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = 3.14159265359f;
constexpr const char* kPreviewLimb = "tentacle";
constexpr const char* kTextFont = "FONT_BUTTON_LAB";

} // namespace

void Store::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(255, 255, 255, 255);
    // The scene's placements draw the creature, the jars and the
    // decorations (storescene.cpp).
    mBGAnim->Draw(device);
    device->SetColorRGBA(255, 255, 255, 255);
    if (mState == STORE_STATE_PLACING_LIMB && !mDragButton)
        DrawPlacementHints(device);
    if (mState == STORE_STATE_LIMB_HINT && mPurchaseCooldown <= 0.0f && mKrelhead)
        DrawFirstLimbHint(device);
}

void Store::DrawFirstLimbHint(IGraphicsDevice* device)
{
    // The first-limb hint holds the lab until that limb is bought: it says
    // so in the empty offer panel, as the add-a-limb button over the head
    // would cover it there.
    Rect panel;
    if (!FindPanelRect("panel_6", &panel)) {
        DrawTextOverHead(device, "storefirstlimb");
        return;
    }
    DrawCentredText(device, "storefirstlimb", panel.x + panel.width / 2, panel.y + panel.height * 3 / 4);
}

void Store::DrawAll(IGraphicsDevice* device)
{
    Widget::DrawAll(device);
    if (mDragButton)
        DrawDragHints(device);
}

void Store::DrawPlacementHints(IGraphicsDevice* device)
{
    ImageRef icon = GameApp::GetItemIcon(false, kPreviewLimb);
    if (!icon.Get() || !mKrelhead)
        return;
    // The new limb turned as the chosen slot of the ring as it stands.
    const int limbs = mKrelhead->GetNumLegs();
    float angle = 0.0f;
    if (mDropLimbIndex >= limbs)
        angle = -1.0f;
    else if (mDropLimbIndex >= 0)
        angle = mKrelhead->GetLimbAngle(mDropLimbIndex, limbs);
    device->DrawImageRotatedCel(icon.Get(), static_cast<int>(mMousePos.x), static_cast<int>(mMousePos.y), angle,
        true, GetTuningFloat(0, TUNING_KEY, 0.3f));
    DrawTextOverHead(device, "storelegplacement");
    if (!AnyLimbHighlighted()) {
        for (float slotAngle : mLimbAngles)
            DrawHintArrow(device, slotAngle);
    }
}

void Store::DrawDragHints(IGraphicsDevice* device)
{
    std::vector<Krelleg*> limbs = mKrelhead ? mKrelhead->mLimbs : std::vector<Krelleg*>();
    Krelleg* target = mDropLimbIndex >= 0 && mDropLimbIndex < static_cast<int>(limbs.size())
        ? limbs[static_cast<size_t>(mDropLimbIndex)]
        : nullptr;
    const int mode = mWidgetManager ? mWidgetManager->mInputMode : WidgetManager::kInputNone;
    const bool pointerShows = mode == WidgetManager::kInputMouse || mode == WidgetManager::kInputTouch;
    // A slot without an icon shows the text and the arrows only.
    Image* icon = mDragButton->mItemIcon.Get();
    if (icon && (pointerShows || mDropLimbIndex >= 0)) {
        device->DrawImageRotatedCel(icon, static_cast<int>(mMousePos.x), static_cast<int>(mMousePos.y),
            target ? WorldAngle(target) : 0.0f, true, GetTuningFloat(0, TUNING_KEY, 0.8f));
    }
    if (!mKrelhead)
        return;
    DrawTextOverHead(device, "storelegplacement");
    if (AnyLimbHighlighted())
        return;
    for (size_t slot = 0; slot < limbs.size() && slot < mEligibleLimbs.size(); ++slot) {
        if (mEligibleLimbs[slot] && limbs[slot])
            DrawHintArrow(device, WorldAngle(limbs[slot]));
    }
}

bool Store::AnyLimbHighlighted()
{
    return mKrelhead
        && std::any_of(mKrelhead->mLimbs.begin(), mKrelhead->mLimbs.end(),
            [](Krelleg* limb) { return limb && limb->IsSelected(); });
}

void Store::DrawTextOverHead(IGraphicsDevice* device, const char* key)
{
    // Over the ring of hint arrows: an arrow pointing down at the head from
    // straight above would cover the middle of the text.
    const Vec2 head = mKrelhead->GetPos();
    const float usual = GetTuningFloat(0, TUNING_KEY, 0.3f) * static_cast<float>(mHeight);
    const Font* font = mApp->GetFont(kTextFont);
    const float ringTop = head.y - HintArrowRadius() - HintArrowReach()
        - static_cast<float>(font ? font->GetDescent() : 0);
    DrawCentredText(device, key, static_cast<int>(head.x), static_cast<int>(std::min(usual, ringTop)));
}

void Store::DrawCentredText(IGraphicsDevice* device, const char* key, int centreX, int y)
{
    device->SetFont(mApp->GetFont(kTextFont));
    device->SetColorRGBA(255, 255, 255, 255);
    const std::u16string text = GetLocalizedString(key);
    device->DrawString(text, centreX - device->StringWidth(text) / 2, y);
}

void Store::DrawHintArrow(IGraphicsDevice* device, float angle)
{
    // One arrow object, moved to each place in turn.
    const Vec2 head = mKrelhead->GetPos();
    const float radius = HintArrowRadius();
    mBouncingArrow->SetPosXY(head.x + std::cos(angle) * radius, head.y - std::sin(angle) * radius);
    mBouncingArrow->SetAngle(angle + kPi);
    mBouncingArrow->Draw(device);
}

float Store::HintArrowRadius()
{
    return GetTuningFloat(0, TUNING_KEY, 190.0f) * ScreenScale();
}

float Store::HintArrowReach()
{
    // The arrow is drawn centred at its place and turned any way, bouncing
    // within its stage: half the stage's longer side.
    const AnimLib::Anim* arrow = mBouncingArrow->GetAnim();
    if (!arrow)
        return 0.0f;
    const Vec2 scale = mBouncingArrow->GetScale();
    return 0.5f * std::max(static_cast<float>(arrow->mRect.width) * std::fabs(scale.x),
                      static_cast<float>(arrow->mRect.height) * std::fabs(scale.y));
}

AnimButtonWidget* CreateLabButton(int id, ButtonListener* listener, const std::u16string& label)
{
    auto* button = new AnimButtonWidget(id, listener);
    button->mLabel = label;
    button->SetFont(gGameApp->GetFont("FONT_BUTTON_LAB"));
    button->mLabelColor = Color(255, 255, 255, 255);
    button->SetStretchImage(false);
    return button;
}

} // namespace AppLib
