/*
 * Draws and animates a menu button, either from an anim whose labels ("regular", "highlight",
 * "pressed", "dark") follow its state, or from up and down images, with a scale curve that grows,
 * settles or presses it. Update compares the hover, press, disable and focus flags with the copies
 * it kept from the previous update to choose labels and curves. Draw sets mFocusShown, which the
 * next Update and the draw helpers read. Hover hints are shared: only the button in gHintButton
 * counts its delay, lays out its box and draws it. The button owns a duplicate of its small font
 * and releases its anim when it lets go of it.
 */
#include "src/animbuttonwidget.h"

#include "appframework/font.h"
#include "appframework/fontid.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/joystickmanager.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AppLib {

// The one button whose hint may count down and show. Focus and hover set it; the destructor,
// LostFocus and a change of input mode clear it, so a destroyed button never stays here.
AnimButtonWidget* gHintButton = nullptr;

namespace {

constexpr const char* kLabelFont = "FONT_BUTTON_LAB";
constexpr const char* kSmallFont = "FONT_BUTTON_LAB_SMALL";
constexpr const char* kSmallerFont = "FONT_BUTTON_LAB_SMALLER";
constexpr const char* kSubscriptFont = "FONT_SUBSCRIPT";
constexpr const char* kFocusGlowImage = "images/ui/button_glow_rect";
constexpr const char* kSaleImage = "images/lab/sale";
constexpr const char* kHintBoxImage = "IMAGE_UI_HINTBOX";
constexpr const char* kAppearSound = "SOUND_TINY_CLICK";
constexpr const char* kPressSound = "SOUND_BUTTONCLICK";
constexpr const char* kFocusMoveSound = "SOUND_CLICK";
constexpr const char* kSoldOutKey = "soldout";
constexpr const char* kGlowGroup = "glow";
constexpr const char* kDrawRect = "drawrect";
constexpr const char* kGlowRect = "glowrect";

// Values handed to SetDrawMode: normal for plain drawing, additive for the yellow focus glows.
constexpr int kDrawModeNormal = 0;
constexpr int kDrawModeAdditive = 1;
// The pixel-shader register of the basic shader's add colour.
constexpr int kAddColorRegister = 1;
constexpr float kPi = 3.14159265358979f;

const Color kWhite(255, 255, 255, 255);

// Casting truncates toward zero, so -2.7 gives -2, not -3.
int Trunc(float value)
{
    return static_cast<int>(value);
}

// In these modes a hint needs the pointer over the button; in the others, focus alone is enough.
bool IsPointerMode(int mode)
{
    return mode == WidgetManager::kInputMouse || mode == WidgetManager::kInputTouch;
}

// The width of the text with the font's character spacing set to spacing
// for the measurement.
int WidthWithSpacing(Font* font, const std::u16string& text, int spacing)
{
    // The spacing is put back afterwards, so later drawing with the font is not affected by the
    // measurement.
    const int saved = font->GetCharSpacing();
    font->SetCharSpacing(spacing);
    const int width = font->StringWidth(text);
    font->SetCharSpacing(saved);
    return width;
}

// The colour with its four channels times the factor, then opaque: how
// the texts of a disabled button look.
Color Dimmed(Color color)
{
    color.Scale(GetTuningFloat(0, TUNING_KEY, 0.5f));
    color.a = GetTuningInt(0, TUNING_KEY, 255);
    return color;
}

void SetAddColor(IGraphicsDevice* device, float value, float alpha)
{
    // The same value goes to red, green and blue, with alpha separate; all four floats go to one
    // register.
    const float add[4] = { value, value, value, alpha };
    device->SetPixelShaderConstants(kAddColorRegister, add, 4);
}

} // namespace

AnimButtonWidget::AnimButtonWidget(int id, ButtonListener* listener)
    : ButtonWidget(id, listener)
{
    const float s = ScreenScale();
    mSubscriptFont = gGameApp->GetFont(kSubscriptFont);
    // The copy belongs to this button and is deleted in the destructor and in SetSmallFont; it
    // stays null when the font is missing.
    if (Font* small = gGameApp->GetFont(kSmallFont))
        mSmallFont = small->Duplicate();
    // The z-order that hint and hover handling return the button to.
    mBaseZOrder = mZOrder;
    mFocusGlowImage = gGameApp->GetImageIfPresent(kFocusGlowImage);
    // Two equal points at scale 1 and depth 1 keep CurvePoint at scale 1 until the first
    // StartCurve.
    mScaleCurve.AddPoint({ 0.0f, 1.0f, 1.0f });
    mScaleCurve.AddPoint({ 0.0f, 1.0f, 1.0f });
    mHintDelay = GetTuningFloat(0, TUNING_KEY, 0.5f);
    mHintBoxWidth = Trunc(GetTuningFloat(0, TUNING_KEY, 200.0f) * s);
    mHintBoxHeight = Trunc(GetTuningFloat(0, TUNING_KEY, 175.0f) * s);
    SetFont(gGameApp->GetFont(kLabelFont));
}

AnimButtonWidget::~AnimButtonWidget()
{
    if (gHintButton == this)
        gHintButton = nullptr;
    // The anim is released and the pointer cleared; the small font is the button's own copy.
    if (mAnim)
        mAnim->Release();
    mAnim = nullptr;
    delete mSmallFont;
}

// ---------------------------------------------------------------------------
// Construction and anim

void AnimButtonWidget::LoadAnim(const std::string& name)
{
    // An anim that cannot be found keeps the current one.
    if (AnimLib::Anim* anim = AnimLib::GetAnim(name))
        SetAnim(anim);
}

void AnimButtonWidget::SetAnim(AnimLib::Anim* anim)
{
    // The old anim is released before the new one is taken; a null anim also clears the name.
    if (mAnim)
        mAnim->Release();
    mAnim = anim;
    if (!mAnim) {
        mAnimName.clear();
        return;
    }
    mAnimName = mAnim->GetName();
    // Without a "dark" label, a disabled button is drawn grey-tinted in DrawButton instead.
    mHasDarkState = mAnim->HasLabel("dark");
    // The first frame is set up and centred before its bounds give the button's size.
    mAnim->Update(0.0f, true);
    mAnim->ApplyCenterMarker();
    Resize(mX, mY, Trunc(mAnim->mBounds.w), Trunc(mAnim->mBounds.h));
    const float s = ScreenScale();
    // For example, at screen scale 1 the margin is 10 and the focus frame margins are (-10, -10,
    // 10, 8).
    const int margin = Trunc(GetTuningFloat(0, TUNING_KEY, 10.0f) * s);
    mFocusFrameMargins = Rect(-margin, -margin, margin,
        Trunc(static_cast<float>(margin) + GetTuningFloat(0, TUNING_KEY, -2.0f) * s));
    mAnim->PlayLabel(true, "regular");
    mAnim->mListener = this;
}

void AnimButtonWidget::SetItem(const std::string& name, bool withIcon)
{
    // The same name keeps the current icon, even when withIcon differs from the earlier call.
    if (name == mItemName)
        return;
    mItemName = name;
    // The old icon always goes; with withIcon false the button has none.
    mItemIcon.Release();
    if (withIcon)
        mItemIcon = GameApp::GetItemIcon(true, name);
}

void AnimButtonWidget::SetUpgradeIsNew(bool isNew)
{
    mUpgradeIsNew = isNew;
    // Without an anim, only the flag is kept.
    if (!mAnim)
        return;
    if (isNew) {
        mAnim->ShowObject("upgradenew");
        mAnim->HideObject("upgrade");
    } else {
        mAnim->HideObject("upgradenew");
        mAnim->ShowObject("upgrade");
    }
}

void AnimButtonWidget::SetSmallFontByName(const std::string& name)
{
    // An unknown name leaves the small font as it was.
    if (Font* font = gGameApp->GetFont(FontIdOfName(name)))
        SetSmallFont(font);
}

void AnimButtonWidget::SetSmallFont(Font* font)
{
    delete mSmallFont;
    // A null font leaves no small font, so DrawMainLabel has no smaller fallback.
    mSmallFont = font ? font->Duplicate() : nullptr;
}

void AnimButtonWidget::SetGrowOnHighlight(bool grow)
{
    mGrowOnHighlight = grow;
}

// ---------------------------------------------------------------------------
// States and the scale curve

void AnimButtonWidget::StartCurve(std::initializer_list<std::pair<float, float>> points, float duration)
{
    // Restarts the curve at time 0; each pair is a scale and a depth, stored as the curve point's
    // y and z.
    mScaleCurve.Clear();
    for (const auto& [scale, depth] : points)
        mScaleCurve.AddPoint({ 0.0f, scale, depth });
    mCurveTime = 0.0f;
    mCurveDuration = duration;
}

Vec3 AnimButtonWidget::CurvePoint() const
{
    // Update clamps mCurveTime to mCurveDuration, so the curve is read from 0 to 1.
    return mScaleCurve.Evaluate(mCurveTime / mCurveDuration);
}

void AnimButtonWidget::ShowHighlight()
{
    // A disabled button keeps its current label, but the grow curve still runs.
    if (!mDisabled && mAnim)
        mAnim->PlayLabel(false, "highlight");
    if (!mGrowOnHighlight)
        return;
    // The curve starts at the current scale, so a half-finished shrink turns smoothly into the
    // grow; it overshoots to 1.114 and settles at 1.08.
    StartCurve({ { mScaleX, mScaleY }, { GetTuningFloat(0, TUNING_KEY, 1.114f), 1.114f },
                   { GetTuningFloat(0, TUNING_KEY, 1.05f), 1.05f },
                   { GetTuningFloat(0, TUNING_KEY, 1.08f), 1.08f } },
        0.25f);
}

void AnimButtonWidget::ShowRegular()
{
    if (!mDisabled && mAnim)
        mAnim->PlayLabel(true, "regular");
    // The button always eases back to scale 1 over a quarter second, even when it does not grow on
    // highlight.
    StartCurve({ { mScaleX, mScaleY }, { 1.0f, 1.0f } }, 0.25f);
}

void AnimButtonWidget::SetAvailable(bool available)
{
    mAvailable = available;
    // Becoming visible runs ShowRegular through SetVisible.
    SetVisible(available);
}

void AnimButtonWidget::SetPulsing(bool on)
{
    // The phase restarts only on a change from off to on, so repeated calls do not jerk the pulse.
    if (on && !mPulsing)
        mPulsePhase = 0.0f;
    mPulsing = on;
}

std::u16string AnimButtonWidget::GetLabelText()
{
    // A sold-out button shows the localised "soldout" string instead of its caption.
    return mSoldOut ? GetLocalizedString(kSoldOutKey) : mCaption;
}

// ---------------------------------------------------------------------------
// Widget operations

void AnimButtonWidget::SetZOrder(int zOrder)
{
    // Recorded so that hint and hover raises return to this order.
    mBaseZOrder = zOrder;
    WidgetContainer::SetZOrder(zOrder);
}

int AnimButtonWidget::GetZOrder()
{
    // Focus raises the reported order by one without changing the stored base.
    return WidgetContainer::GetZOrder() + (mHasFocus ? 1 : 0);
}

void AnimButtonWidget::SetVisible(bool visible)
{
    // Only a change from hidden to visible resets the scale.
    const bool wasHidden = !mVisible;
    Widget::SetVisible(visible);
    if (wasHidden && mVisible)
        ShowRegular();
}

void AnimButtonWidget::Resize(int x, int y, int width, int height)
{
    Widget::Resize(x, y, width, height);
}

void AnimButtonWidget::DrawOverlay(IGraphicsDevice* /*device*/, int /*priority*/) { }

void AnimButtonWidget::GotFocus()
{
    // Only a real change of focus claims the hint and records the input mode; UpdateHint gives the
    // hint up once that mode changes.
    if (!mHasFocus) {
        mHasFocus = true;
        gHintButton = this;
        mHintInputMode = InputMode();
    }
    Widget::GotFocus();
}

void AnimButtonWidget::LostFocus()
{
    if (mHasFocus) {
        mHasFocus = false;
        if (gHintButton == this)
            gHintButton = nullptr;
        ShowRegular();
    }
    Widget::LostFocus();
}

bool AnimButtonWidget::KeyChar(char16_t character)
{
    return ButtonWidget::KeyChar(character);
}

void AnimButtonWidget::MouseEnter()
{
    // The base container's setter leaves mBaseZOrder alone; MouseLeave lowers by the same one.
    WidgetContainer::SetZOrder(mZOrder + 1);
    ButtonWidget::MouseEnter();
}

void AnimButtonWidget::MouseLeave()
{
    WidgetContainer::SetZOrder(mZOrder - 1);
    ButtonWidget::MouseLeave();
}

void AnimButtonWidget::JoyButtonDown(int pad, int button)
{
    // The manager is kept in a local so that the focus after the press is read from the same
    // manager. The sound plays only when focus moved from this button to another.
    Widget* focusBefore = mWidgetManager ? mWidgetManager->mFocusWidget : nullptr;
    WidgetManager* manager = mWidgetManager;
    ButtonWidget::JoyButtonDown(pad, button);
    Widget* focusAfter = manager ? manager->mFocusWidget : nullptr;
    if (focusBefore == this && focusAfter && focusAfter != this)
        gGameApp->PlaySound(kFocusMoveSound, 1.0f, false, true, false);
}

void AnimButtonWidget::JoyButtonUp(int pad, int button)
{
    ButtonWidget::JoyButtonUp(pad, button);
}

int AnimButtonWidget::InputMode() const
{
    // Without a manager the mode is kInputNone, so focus never shows and hints are not in pointer
    // mode.
    return mWidgetManager ? mWidgetManager->mInputMode : WidgetManager::kInputNone;
}

bool AnimButtonWidget::FocusShows()
{
    const JoystickManager* pads = gGameApp->GetSystem().GetJoystickManager();
    const int mode = InputMode();
    // Focus is drawn only while pad polling is on and the keyboard or a gamepad is driving the
    // menu.
    return mHasFocus && pads && pads->mPollingEnabled
        && (mode == WidgetManager::kInputKeyboard || mode == WidgetManager::kInputGamepad);
}

// ---------------------------------------------------------------------------
// The per-update step

void AnimButtonWidget::Update()
{
    const float dt = gGameApp->GetSystem().GetUpdateInterval();
    // Until the delay runs out nothing else updates. The update on which it ends plays the click,
    // shows the mouse and starts the pop-in curve.
    if (mAppearDelay > 0.0f) {
        mAppearDelay -= dt;
        if (mAppearDelay > 0.0f)
            return;
        gGameApp->PlaySoundFile(
            kAppearSound, 0.0f, GetTuningFloat(0, TUNING_KEY, -5.0f), 1.0f, false, true, false);
        mMouseVisible = true;
        StartCurve({ { mScaleX, mScaleY }, { 1.114f, 1.114f }, { 1.05f, 1.05f }, { 1.0f, 1.0f } }, 0.25f);
    }

    if (mCurveTime < mCurveDuration)
        mCurveTime = std::min(mCurveDuration, mCurveTime + dt * GetTuningFloat(0, TUNING_KEY, 1.0f));
    // Both axes take the curve's scale component, so the button always scales uniformly.
    mScaleX = mScaleY = CurvePoint().y;

    // A sold-out button is disabled here, and nothing in this class enables it again.
    if (mSoldOut && !mDisabled)
        SetDisabled(true);
    // The sound plays on the first update that sees the button down, before the base update;
    // mWasPressed is updated only at the end.
    if (mIsDown && !mWasPressed)
        gGameApp->PlaySound(kPressSound, 1.0f, false, true, false);

    ButtonWidget::Update();

    if (mPulsing) {
        // The phase gains pi a second times the factor and wraps within pi, so sin stays
        // non-negative and the pulse only brightens; for example, 0.02 seconds adds about 0.063.
        mPulsePhase += dt * kPi * GetTuningFloat(0, TUNING_KEY, 1.0f);
        if (mPulsePhase > kPi)
            mPulsePhase -= kPi;
    }

    if (mAnim) {
        // A change of press wins over hover and focus changes in the same update. Pressing starts
        // a depth curve: the scale runs 1.01 then 1.05 while the depth goes 2.5 then 2.0.
        if (mIsDown != mWasPressed) {
            if (mIsDown) {
                mAnim->PlayLabel(false, "pressed");
                StartCurve({ { mScaleX, 0.0f }, { 1.01f, 2.5f }, { 1.05f, 2.0f } }, 0.183f);
            } else {
                mAnim->PlayLabel(false, "regular");
            }
        } else if ((mIsOver && !mWasOver) || (mFocusShown && !mPrevFocusShown)) {
            // mFocusShown is set in Draw, so the focus highlight begins on the update after a
            // draw.
            gHintButton = this;
            mHintInputMode = InputMode();
            ShowHighlight();
        } else if (!mIsOver && mWasOver) {
            ShowRegular();
        }
        // The "dark" label plays only if the anim has one; otherwise DrawButton tints the body.
        if (mDisabled && !mWasDisabled && mAnim->HasLabel("dark"))
            mAnim->PlayLabel(false, "dark");
        else if (!mDisabled && mWasDisabled)
            mAnim->PlayLabel(true, "regular");
        mAnim->Update(dt);
    }

    mWasPressed = mIsDown;
    mWasOver = mIsOver;
    // UpdateHint runs before mWasDisabled and mPrevFocusShown are copied, and it puts back the
    // mDisabled it clears for a moment.
    UpdateHint();
    mWasDisabled = mDisabled;
    mPrevFocusShown = mFocusShown;
}

// ---------------------------------------------------------------------------
// Drawing

void AnimButtonWidget::Draw(IGraphicsDevice* device)
{
    // During the appear delay neither the button nor its hint is drawn.
    if (mAppearDelay > 0.0f)
        return;
    mFocusShown = FocusShows();
    device->SetColor(kWhite);
    DrawButton(device);
    DrawHint(device);
}

void AnimButtonWidget::DrawButton(IGraphicsDevice* device)
{
    const float width = static_cast<float>(mWidth);
    const float height = static_cast<float>(mHeight);
    const float s = ScreenScale();
    const float ox = GetTuningFloat(0, TUNING_KEY, 0.0f) * width;
    const float oy = GetTuningFloat(0, TUNING_KEY, 0.0f) * height;

    // Everything is scaled about the button's centre.
    Matrix3 scale;
    // For example, with width 100 and scale 1.1, the right edge x 100 moves to -50, then -55, and
    // ends at 105.
    scale.Translate(
        GetTuningFloat(0, TUNING_KEY, -0.5f) * width, GetTuningFloat(0, TUNING_KEY, -0.5f) * height);
    scale.Scale(mScaleX, mScaleY);
    scale.Translate(
        GetTuningFloat(0, TUNING_KEY, 0.5f) * width, GetTuningFloat(0, TUNING_KEY, 0.5f) * height);
    // Popped at the end of DrawButton, so every part below is scaled with the body.
    device->PushTransform(scale, true);

    if (mPulsing)
        SetAddColor(device, GetTuningFloat(0, TUNING_KEY, 0.35f) * std::sin(mPulsePhase),
            GetTuningFloat(0, TUNING_KEY, 0.0f));
    const bool tinted = mDisabled && (!mAnim || !mHasDarkState);
    // Kept so that the grey tint touches only the body; it is put back before the texts are drawn.
    const Color bodyColorBefore = device->GetColor();
    if (tinted)
        device->SetColorRGBA(GetTuningInt(0, TUNING_KEY, 128), GetTuningInt(0, TUNING_KEY, 128),
            GetTuningInt(0, TUNING_KEY, 128), GetTuningInt(0, TUNING_KEY, 255));
    else if (!mFocusShown)
        device->SetColor(kWhite);

    float cx = 0.0f;
    float cy = 0.0f;
    // The text centre comes from the anim's bounds; a held down image moves the centre 2 pixels
    // right and down, scaled with the screen.
    if (mAnim) {
        const AnimLib::FRect bounds = mAnim->mBounds;
        const Matrix3 identity;
        mAnim->Draw(device, &identity);
        cx = bounds.x + 0.5f * bounds.w;
        cy = bounds.y + 0.5f * bounds.h;
    } else if (mIsDown && mDownImage) {
        DrawButtonImage(device, mDownImage, mDownRect);
        cx = ox + GetTuningFloat(0, TUNING_KEY, 2.0f) * s;
        cy = oy + GetTuningFloat(0, TUNING_KEY, 2.0f) * s;
    } else {
        DrawButtonImage(device, mUpImage, mUpRect);
        cx = ox;
        cy = oy;
    }
    AnimLib::FRect textRect;
    // The anim's "drawrect" object gives the text area. Otherwise it is 80% by 75% of the button
    // around the centre; for example, a 200 by 80 button centred at (100, 40) gives 160 by 60 at
    // (20, 10).
    if (!mAnim || !mAnim->GetObjectRect(kDrawRect, &textRect)) {
        textRect.w = GetTuningFloat(0, TUNING_KEY, 0.8f) * width;
        textRect.h = GetTuningFloat(0, TUNING_KEY, 0.75f) * height;
        textRect.x = cx - 0.5f * textRect.w;
        textRect.y = cy - 0.5f * textRect.h;
    }

    if (tinted)
        device->SetColor(bodyColorBefore);
    // The add colour is cleared so that the pulse brightens only the body.
    if (mPulsing)
        SetAddColor(device, 0.0f, GetTuningFloat(0, TUNING_KEY, 0.0f));

    // The icon, one-line label and subscript sink into a held button.
    const float depth = mIsDown && mIsOver ? CurvePoint().z * s : 0.0f;
    float baseline = 0.0f;
    const bool hasIcon = mItemIcon.Get() != nullptr;
    // With an icon, DrawIcon sets the baseline below the rectangle's top; without one, the
    // baseline sits 0.45 of a line below the centre.
    if (hasIcon)
        DrawIcon(device, textRect, cx, cy, depth, baseline);
    else
        baseline = static_cast<float>(Trunc(GetTuningFloat(0, TUNING_KEY, 0.0f) * height + cy
            + GetTuningFloat(0, TUNING_KEY, 0.45f)
                * static_cast<float>(mFont ? mFont->GetLineSpacing() : 0)));
    baseline += static_cast<float>(mLabelInsetTop);

    if (mFont)
        device->SetFont(mFont);
    // The colour after the body is restored; the subscript is tinted by it, and it is put back
    // before the sale tag.
    const Color c0 = device->GetColor();
    if (mFont)
        DrawMainLabel(device, textRect, cx, baseline, depth, hasIcon);
    DrawSubscript(device, cx, depth, c0);
    DrawLabel(device);
    device->SetColor(c0);
    DrawSaleTag(device);
    DrawFocusGlow(device);
    device->PopTransform();
}

void AnimButtonWidget::DrawIcon(
    IGraphicsDevice* device, const AnimLib::FRect& textRect, float cx, float cy, float depth, float& baseline)
{
    Image* icon = mItemIcon.Get();
    const float s = ScreenScale();
    const float height = static_cast<float>(mHeight);
    const float lineSpacing = static_cast<float>(mFont ? mFont->GetLineSpacing() : 0);
    // The baseline sits one line below the text rectangle's top, less 5 scaled pixels.
    baseline = static_cast<float>(Trunc(textRect.y + lineSpacing * GetTuningFloat(0, TUNING_KEY, 1.0f)
        + GetTuningFloat(0, TUNING_KEY, -5.0f) * s));
    const float iconWidth = static_cast<float>(icon->GetWidth());
    const float iconHeight = static_cast<float>(icon->GetHeight());
    // The icon shrinks to fit the text rectangle but is never enlarged past mIconScale. For
    // example, a 160 by 60 rectangle, an 80 by 120 icon and scale 1 give min(1, 0.5) = 0.5.
    const float fit = std::min(mIconScale * std::min(textRect.w / iconWidth, 1.0f),
        mIconScale * std::min(textRect.h / iconHeight, 1.0f));
    float top = GetTuningFloat(0, TUNING_KEY, -0.04f) * height + cy - 0.5f * iconHeight * fit;
    // An icon with a one-line label and no subscript moves down a tenth of the height.
    if (mSubscript.empty() && !mLabel.empty()) {
        baseline = static_cast<float>(Trunc(baseline + GetTuningFloat(0, TUNING_KEY, 1.0f) * s));
        top += GetTuningFloat(0, TUNING_KEY, 0.1f) * height;
    }
    Matrix3 placement;
    placement.Scale(fit, fit);
    // Depth is added to both x and y, so a held button's icon sinks down and right.
    placement.Translate(cx + depth - 0.5f * iconWidth * fit, top + depth);

    const Color before = device->GetColor();
    Color color = before;
    // A silhouette keeps the alpha but turns black; a disabled icon keeps half its red, green and
    // blue.
    if (mIconSilhouette) {
        color.r = color.g = color.b = 0;
    } else if (mDisabled) {
        color.r /= 2;
        color.g /= 2;
        color.b /= 2;
    }
    device->SetColor(color);
    device->DrawImageMatrixAt(icon, placement, 0, 0);
    device->SetColor(before);
}

void AnimButtonWidget::DrawMainLabel(IGraphicsDevice* device, const AnimLib::FRect& textRect, float cx,
    float baseline, float depth, bool hasIcon)
{
    const Color c0 = device->GetColor();
    Color text = mDisabled ? Dimmed(mLabelColor) : mLabelColor;
    text.Modulate(c0.r, c0.g, c0.b, c0.a);
    device->SetColor(text);

    // The label falls back to the small and then the smaller font while it
    // is too wide for the text rectangle; a missing fallback font ends the
    // chain with the last font present.
    const float room = textRect.w;
    const int extra = GetTuningInt(0, TUNING_KEY, 2);
    const int spacing = GetTuningInt(0, TUNING_KEY, 1);
    const float raise = GetTuningFloat(0, TUNING_KEY, 0.5f);
    Font* font = mFont;
    int width = mFont->StringWidth(mLabel) + extra;
    if (static_cast<float>(width) > room && mSmallFont) {
        // For example, line spacings of 30 and 24 with a raise of 0.5 lift the baseline 3 pixels.
        baseline = static_cast<float>(Trunc(
            baseline - raise * static_cast<float>(mFont->GetLineSpacing() - mSmallFont->GetLineSpacing())));
        font = mSmallFont;
        width = WidthWithSpacing(font, mLabel, spacing) + extra;
        Font* smaller = gGameApp->GetFont(kSmallerFont);
        if (static_cast<float>(width) > room && smaller) {
            baseline = static_cast<float>(Trunc(baseline
                - raise * static_cast<float>(mSmallFont->GetLineSpacing() - smaller->GetLineSpacing())));
            font = smaller;
            width = WidthWithSpacing(font, mLabel, spacing) + extra;
        }
    }
    device->SetFont(font);

    // The corner colours are saved so that the gradient covers only this label; they are put back
    // below.
    const int useCornerColors = device->mUseCornerColors;
    uint32_t cornerColors[4];
    std::copy(std::begin(device->mCornerColors), std::end(device->mCornerColors), cornerColors);
    if (mGradientLabel) {
        // Both gradient ends are tinted by the current colour.
        const uint32_t top = (mGradientTop * c0).ToInt();
        const uint32_t bottom = (mGradientBottom * c0).ToInt();
        device->mUseCornerColors = 1;
        device->mCornerColors[0] = top;
        device->mCornerColors[1] = top;
        device->mCornerColors[2] = bottom;
        device->mCornerColors[3] = bottom;
    }

    // A button with no icon, caption or subscript draws its label into the text rectangle, pushed
    // down one line, rather than on the baseline.
    if (!hasIcon && GetLabelText().empty() && mSubscript.empty()) {
        const int top = Trunc(textRect.y + static_cast<float>(mLabelInsetTop));
        const Rect area(Trunc(textRect.x + static_cast<float>(mLabelInsetLeft)),
            Trunc(static_cast<float>(top)
                + GetTuningFloat(0, TUNING_KEY, 1.0f) * static_cast<float>(font->GetLineSpacing())),
            Trunc(room), Trunc(textRect.h));
        device->DrawStringInRect(mLabel, area, true, true);
    } else {
        // Centred on cx using half the width in whole pixels, then shifted by the press depth.
        device->DrawString(
            mLabel, Trunc(cx - static_cast<float>(width / 2) + depth), Trunc(baseline + depth));
    }

    if (mGradientLabel) {
        device->mUseCornerColors = useCornerColors;
        std::copy(std::begin(cornerColors), std::end(cornerColors), device->mCornerColors);
    }
}

void AnimButtonWidget::DrawSubscript(IGraphicsDevice* device, float cx, float depth, const Color& c0)
{
    // Without the subscript font, the subscript is left out.
    if (mSubscript.empty() || !mSubscriptFont)
        return;
    device->SetColor((mSoldOut ? mSoldOutColor : mSubscriptColor) * c0);
    device->SetFont(mSubscriptFont);
    const int savedSpacing = mSubscriptFont->GetCharSpacing();
    // The spacing set for the subscript is put back after drawing.
    mSubscriptFont->SetCharSpacing(GetTuningInt(0, TUNING_KEY, 0));
    const float y = static_cast<float>(mSubscriptOffset.y)
        + GetTuningFloat(0, TUNING_KEY, 0.8f) * static_cast<float>(mHeight) + depth;
    const float x = cx - static_cast<float>(mSubscriptFont->StringWidth(mSubscript) / 2) + depth
        + static_cast<float>(mSubscriptOffset.x);
    device->DrawString(mSubscript, Trunc(x), Trunc(y));
    mSubscriptFont->SetCharSpacing(savedSpacing);
}

void AnimButtonWidget::DrawLabel(IGraphicsDevice* device)
{
    const float cx = GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(mWidth);
    const std::u16string text = GetLabelText();
    if (!mShowCaption || text.empty() || !mFont)
        return;
    device->SetFont(mFont);
    const Color color = mSoldOut ? mSoldOutColor : mCaptionColor;
    device->SetColor(mDisabled ? Dimmed(color) : color);
    // The caption sits below the button, three quarters of a line under its bottom edge.
    const float y = static_cast<float>(mHeight)
        + GetTuningFloat(0, TUNING_KEY, 0.75f) * static_cast<float>(mFont->GetLineSpacing());
    const float x = cx - static_cast<float>(mFont->StringWidth(text) / 2);
    device->DrawString(text, Trunc(x), Trunc(y));
}

void AnimButtonWidget::DrawSaleTag(IGraphicsDevice* device)
{
    // A disabled button shows no sale tag.
    if (!mOnSale || mDisabled)
        return;
    // Without its picture the tag is left out.
    const ImageRef sale = gGameApp->GetImageIfPresent(kSaleImage);
    Image* image = sale.Get();
    if (!image)
        return;
    // The clip is lifted so the tag may stick out past the button, then restored.
    const Rect clip = device->GetClipRect();
    device->ClearClipRect();
    // For example, a 200 wide button and a 40 by 30 tag put the tag at (150, -15), centred on the
    // top edge at 85% of the width.
    const int x = Trunc(GetTuningFloat(0, TUNING_KEY, 0.85f) * static_cast<float>(mWidth)
        - GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(image->GetWidth()));
    const int y = Trunc(GetTuningFloat(0, TUNING_KEY, 0.0f) * static_cast<float>(mHeight)
        - GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(image->GetHeight()));
    device->DrawImageMatrixAt(image, Matrix3(), x, y);
    device->SetClipRectR(clip);
}

void AnimButtonWidget::DrawFocusGlow(IGraphicsDevice* device)
{
    Image* glow = mFocusGlowImage.Get();
    if (!mFocusShown || !glow)
        return;
    const int drawMode = device->GetDrawMode();
    device->SetDrawMode(kDrawModeAdditive);
    device->SetColorRGBA(GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255),
        GetTuningInt(0, TUNING_KEY, 0), Trunc(GetTuningFloat(0, TUNING_KEY, 100.0f)));
    Rect area(0, 0, mWidth, mHeight);
    AnimLib::FRect glowRect;
    // The anim's "glowrect" object replaces the whole button area.
    if (mAnim && mAnim->GetObjectRect(kGlowRect, &glowRect))
        area = Rect(Trunc(glowRect.x), Trunc(glowRect.y), Trunc(glowRect.w), Trunc(glowRect.h));
    device->DrawImageBoxRect(area, glow);
    device->SetColor(kWhite);
    // The draw mode is put back, but the colour is left white, not the caller's.
    device->SetDrawMode(drawMode);
}

void AnimButtonWidget::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    if (!info->name || std::strcmp(info->name, kGlowGroup) != 0)
        return;
    if (!mFocusShown) {
        // Outside focus the glow group is not drawn, and mGlowColorSaved stays false so
        // EndNamedDraw changes nothing.
        info->mode = AnimLib::AnimCallbackInfo::kSuppress;
        return;
    }
    mGlowColorSaved = true;
    mSavedGlowColor = device->GetColor();
    info->color = Color(GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255),
        GetTuningInt(0, TUNING_KEY, 0), GetTuningInt(0, TUNING_KEY, 100));
    device->SetDrawMode(kDrawModeAdditive);
}

void AnimButtonWidget::EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    // A suppressed group ends here too: only a group that began lit puts
    // the colour back.
    if (!info->name || std::strcmp(info->name, kGlowGroup) != 0 || !mGlowColorSaved)
        return;
    info->color = mSavedGlowColor;
    mGlowColorSaved = false;
    device->SetDrawMode(kDrawModeNormal);
}

// ---------------------------------------------------------------------------
// Hover hints

void AnimButtonWidget::UpdateHint()
{
    // A button without hint text skips all hint and hover z-order handling.
    if (mHintText.empty())
        return;
    const float dt = gGameApp->GetSystem().GetUpdateInterval();
    const bool pointerMode = IsPointerMode(InputMode());

    mHoverDisabled = false;
    if (mDisabled) {
        // The manager answers only enabled widgets: ask with the flag clear.
        mDisabled = false;
        // The flag is set again right after the query, so no other code sees it cleared.
        if (pointerMode && mWidgetManager) {
            int localX = 0;
            int localY = 0;
            mHoverDisabled = mWidgetManager->GetWidgetAt(
                                 mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY, localX, localY)
                == this;
        }
        mDisabled = true;
    }
    // A disabled button under the pointer is raised ten above its base so its hint draws over its
    // neighbours.
    if (mHoverDisabled && !mPrevHoverDisabled)
        WidgetContainer::SetZOrder(mBaseZOrder + GetTuningInt(0, TUNING_KEY, 10));
    else if (!mHoverDisabled && mPrevHoverDisabled)
        WidgetContainer::SetZOrder(mBaseZOrder);

    // Only the hint holder counts. In pointer mode it also needs the pointer over it, or over it
    // while disabled; keyboard and gamepad focus are enough alone.
    const bool active = gHintButton == this && (!pointerMode || mIsOver || mHoverDisabled);
    if (active) {
        mHintTimer += dt;
        // On first showing, the box starts at a quarter size. The text is measured at (0, 0)
        // without drawing, and the box height becomes that height plus 30 scaled pixels.
        if (mHintTimer > mHintDelay && !mHintShown) {
            mHintShown = true;
            mHintGrow = GetTuningFloat(0, TUNING_KEY, 0.25f);
            const Rect covered = LayoutHint(gGameApp->GetSystem().GetGraphicsDevice(), 0, 0, false);
            mHintBoxHeight = Trunc(
                static_cast<float>(covered.height) + GetTuningFloat(0, TUNING_KEY, 30.0f) * ScreenScale());
        }
    } else {
        // Inactive, the button drops to its base order on every update, which also undoes a
        // MouseEnter raise.
        WidgetContainer::SetZOrder(mBaseZOrder);
        mHintTimer = 0.0f;
        mHintShown = false;
    }

    // Switching between mouse, keyboard, gamepad and touch gives the hint
    // up.
    if (gHintButton == this && InputMode() != mHintInputMode) {
        WidgetContainer::SetZOrder(mBaseZOrder);
        gHintButton = nullptr;
        mHintShown = false;
        mHintTimer = 0.0f;
    }
    if (mHintShown)
        mHintGrow = std::min(1.0f, mHintGrow + GetTuningFloat(0, TUNING_KEY, 0.05f));
    mPrevHoverDisabled = mHoverDisabled;
}

Rect AnimButtonWidget::LayoutHint(IGraphicsDevice* device, int x, int y, bool draw)
{
    Font* textFont = gGameApp->GetFont(kSmallFont);
    Font* subTextFont = gGameApp->GetFont(kSmallerFont);
    // Without a device or the small font the result is empty, so the box height is just the
    // margin.
    if (!device || !textFont)
        return Rect();
    device->SetFont(textFont);
    const int margin = GetTuningInt(0, TUNING_KEY, 10);
    // The text starts a line below y; subtext lifts it by one subtext line.
    int top = y + textFont->GetLineSpacing();
    const bool hasSubText = !mHintSubText.empty() && subTextFont;
    if (hasSubText)
        top -= subTextFont->GetLineSpacing();
    SystemManager& system = gGameApp->GetSystem();
    const Rect screen(0, 0, system.GetScreenWidth(), system.GetScreenHeight());
    const Color yellow(GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255),
        GetTuningInt(0, TUNING_KEY, 0), 255);
    Rect covered;
    // With draw false this only measures, filling covered.
    textFont->DrawStringInRect(covered, device, mHintText,
        Rect(x + margin, top, mHintBoxWidth - 2 * margin, mHintBoxHeight), yellow, screen, true, true, draw);
    if (hasSubText) {
        device->SetFont(subTextFont);
        const int subMargin = GetTuningInt(0, TUNING_KEY, 10);
        const int gap
            = Trunc(GetTuningFloat(0, TUNING_KEY, 2.0f) * static_cast<float>(subTextFont->GetLineSpacing()));
        const Color subYellow(GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255),
            GetTuningInt(0, TUNING_KEY, 0), 255);
        Rect subCovered;
        subTextFont->DrawStringInRect(subCovered, device, mHintSubText,
            Rect(x + subMargin, top + gap, mHintBoxWidth - 2 * subMargin, mHintBoxHeight), subYellow, screen,
            true, true, draw);
        // The total adds the subtext's height and half the gap.
        covered.height += subCovered.height + gap / 2;
    }
    return covered;
}

void AnimButtonWidget::DrawHint(IGraphicsDevice* device)
{
    const int drawMode = device->GetDrawMode();
    // Hints draw in normal mode; the caller's mode is put back at the end.
    device->SetDrawMode(kDrawModeNormal);
    if (mHintShown) {
        int dx = 0;
        int dy = 0;
        const Point origin = GetAbsPos();
        if (InputMode() == WidgetManager::kInputMouse && mWidgetManager) {
            // The pointer in the coordinates of the widget under it; a
            // disabled button that keeps the hint is not found there, and
            // takes the pointer in its own coordinates.
            const int pointerX = mWidgetManager->mLastMouseX;
            const int pointerY = mWidgetManager->mLastMouseY;
            if (!mWidgetManager->GetWidgetAt(pointerX, pointerY, dx, dy)) {
                dx = pointerX - origin.x;
                dy = pointerY - origin.y;
            }
        } else {
            // Without a mouse the box opens at 80% of the button's width and height.
            dx = Trunc(GetTuningFloat(0, TUNING_KEY, 0.8f) * static_cast<float>(mWidth));
            dy = Trunc(GetTuningFloat(0, TUNING_KEY, 0.8f) * static_cast<float>(mHeight));
        }
        SystemManager& system = gGameApp->GetSystem();
        const int right = system.GetScreenWidth() - GetTuningInt(0, TUNING_KEY, 10);
        const int bottom = system.GetScreenHeight() - GetTuningInt(0, TUNING_KEY, 10);
        // The box is pushed left and up to stay within the screen, less the margin. For example, a
        // right limit of 1270, origin x 1100, dx 50 and width 200 give dx -30.
        if (origin.x + dx + mHintBoxWidth > right)
            dx = right - origin.x - mHintBoxWidth;
        if (origin.y + dy + mHintBoxHeight > bottom)
            dy = bottom - origin.y - mHintBoxHeight;

        device->SetColorRGBA(255, 255, 255, GetTuningInt(0, TUNING_KEY, 240));
        const ImageRef box = gGameApp->GetImageIfPresent(kHintBoxImage);
        if (Image* image = box.Get()) {
            // The box grows about the centre it will have at full size.
            const int boxWidth = Trunc(static_cast<float>(mHintBoxWidth) * mHintGrow);
            const int boxHeight = Trunc(static_cast<float>(mHintBoxHeight) * mHintGrow);
            const float centreX = static_cast<float>(dx + mHintBoxWidth / 2);
            const float centreY = static_cast<float>(dy + mHintBoxHeight / 2);
            device->DrawImageBoxRect(
                Rect(Trunc(centreX - 0.5f * static_cast<float>(boxWidth)),
                    Trunc(centreY - 0.5f * static_cast<float>(boxHeight)), boxWidth, boxHeight),
                image);
        }
        device->SetColor(kWhite);
        // The text appears only once the box is fully grown.
        if (mHintGrow >= 1.0f)
            LayoutHint(device, dx, dy, true);
    }
    device->SetDrawMode(drawMode);
}

} // namespace AppLib
