#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/buttonwidget.h"
#include "appframework/catmullromspline.h"
#include "appframework/color.h"
#include "appframework/imageref.h"
#include "appframework/rect.h"

#include <string>

namespace AppLib {

class Font;

// The push button of every menu of the game: a framework button whose look
// is an animation played by the labels "regular", "highlight", "pressed"
// and "dark", grown and shrunk by a scale curve, with the extras the shops
// and screens switch on: an item icon, a caption under the button, a
// subscript line, a sold-out state, a sale tag, a brightness pulse, a
// gradient label, an appear delay with a pop, a hover hint box and a
// keyboard/gamepad focus glow.
//
// The button listens to its own animation (BeginNamedDraw/EndNamedDraw
// light the animation's "glow" group while the focus shows). Fonts, images
// and sounds come from the game application by resource id or path; a font
// the manifest lacks leaves its text undrawn. Main thread only, inside the
// widget tree's update and draw.
class AnimButtonWidget : public ButtonWidget, public AnimLib::AnimListener {
public:
    // A button of the id reporting to the listener, with the label font a
    // copy of "FONT_BUTTON_LAB" and the small font a copy of
    // "FONT_BUTTON_LAB_SMALL". No animation yet: LoadAnim or SetAnim.
    AnimButtonWidget(int id, ButtonListener* listener);
    // Gives up the hint when this button owns it and releases the anim.
    ~AnimButtonWidget() override;

    // Both the base z-order and the widget's z-order.
    void SetZOrder(int zOrder) override;
    // The z-order, plus 1 while the button has the focus.
    int GetZOrder() override;
    // The per-update step: appear delay, scale curve, sold-out state,
    // press, hover, focus and disabled changes, the anim and the hint.
    void Update() override;
    // Nothing while the appear delay runs; otherwise the body, icon and
    // texts (DrawButton), then the hint box over them.
    void Draw(IGraphicsDevice* device) override;
    // A hidden button that becomes visible shows "regular" again.
    void SetVisible(bool visible) override;
    void Resize(int x, int y, int width, int height) override;
    void DrawOverlay(IGraphicsDevice* device, int priority) override;
    // Taking the focus takes the hint; losing it gives the hint up and
    // shows "regular".
    void GotFocus() override;
    void LostFocus() override;
    bool KeyChar(char16_t character) override;
    // The pointer raises the button by one z-order step while over it.
    void MouseEnter() override;
    void MouseLeave() override;
    // A pad direction that moves the focus off this button clicks.
    void JoyButtonDown(int pad, int button) override;
    void JoyButtonUp(int pad, int button) override;

    // "FONT_" and the name in upper case unless it begins with "FONT_"; an
    // id without a font keeps the small font.
    virtual void SetSmallFontByName(const std::string& name);
    // Keeps a copy of the font (none for null), deleting the one before.
    virtual void SetSmallFont(Font* font);
    // The body, item icon, label, subscript, caption, sale tag and focus
    // glow, scaled about the button's centre.
    virtual void DrawButton(IGraphicsDevice* device);
    // The caption under the button.
    virtual void DrawLabel(IGraphicsDevice* device);
    virtual void SetGrowOnHighlight(bool grow);

    // The anim's "glow" group shows, yellow and additive, only while the
    // focus shows.
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    void EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;

    // A new copy of the named anim from the animation cache, handed to
    // SetAnim; a name that gives none changes nothing.
    void LoadAnim(const std::string& name);
    // Takes one reference of the anim over (null for none), releasing the
    // one held before. The button takes the size of the anim's bounds,
    // plays "regular" looped and listens to the anim.
    void SetAnim(AnimLib::Anim* anim);
    // The item's half-size icon when withIcon is set; the name already
    // shown changes nothing.
    void SetItem(const std::string& name, bool withIcon);
    // Shows the anim object "upgradenew" and hides "upgrade", or the other
    // way round.
    void SetUpgradeIsNew(bool isNew);
    // "highlight" once (not on a disabled button) and, when growing on
    // highlight, the highlight scale curve.
    void ShowHighlight();
    // "regular" looped (not on a disabled button) and the regular curve.
    void ShowRegular();
    // Shows or hides the button as the owning shop offers it.
    void SetAvailable(bool available);
    void SetHintText(const std::u16string& text) { mHintText = text; }
    void SetHintSubText(const std::u16string& text) { mHintSubText = text; }
    // Switching the pulse on restarts its phase.
    void SetPulsing(bool on);
    // The caption: the localised "soldout" while sold out, else mCaption.
    std::u16string GetLabelText();

    // The hint step at the end of each update: owning, timing, opening,
    // growing and releasing the hover hint.
    void UpdateHint();
    // Lays the hint texts out with their top-left at (x, y), drawing them
    // when asked; the rectangle they cover.
    Rect LayoutHint(IGraphicsDevice* device, int x, int y, bool draw);
    // The hint box beside the pointer or the focused button, with its texts
    // once full size.
    void DrawHint(IGraphicsDevice* device);

    // Draw scale about the centre, from the scale curve.
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    std::string mItemName;
    // Kept for the owning shop; the button never reads it.
    int mPrice = 0;
    ImageRef mItemIcon;
    // An extra factor on the icon's fitted scale.
    float mIconScale = 1.0f;
    // Drawn under the button.
    std::u16string mCaption;
    // A second, small line drawn inside the button.
    std::u16string mSubscript;
    Color mLabelColor { 255, 255, 255, 255 };
    Color mCaptionColor { 255, 255, 255, 255 };
    Color mSubscriptColor { 255, 255, 255, 255 };
    // Caption and subscript colour while sold out.
    Color mSoldOutColor { 255, 255, 255, 255 };
    // The pressed, mouse-over and disabled flags at the end of the last
    // update.
    bool mWasPressed = false;
    bool mWasOver = false;
    bool mWasDisabled = false;
    bool mPrevFocusShown = false;
    bool mPulsing = false;
    // The icon is drawn as a black silhouette.
    bool mIconSilhouette = false;
    // The keyboard/gamepad focus shows; rewritten by every Draw.
    bool mFocusShown = false;
    bool mShowCaption = true;
    // Seconds until the button shows up; while above 0 it neither updates
    // nor draws.
    float mAppearDelay = 0.0f;
    // The application's font, not a copy; null draws no subscript.
    Font* mSubscriptFont = nullptr;
    // Owned copy; the first fallback of the main label.
    Font* mSmallFont = nullptr;
    // x and y move the subscript right and down.
    Rect mSubscriptOffset;
    // The z-order the pointer, focus and hint steps return to.
    int mBaseZOrder = 0;
    bool mGradientLabel = false;
    Color mGradientTop { 255, 255, 255, 255 };
    Color mGradientBottom { 255, 255, 255, 255 };
    std::string mAnimName;
    // The frame drawn around the focused button.
    ImageRef mFocusGlowImage;
    // Owned: one reference held.
    AnimLib::Anim* mAnim = nullptr;
    // The anim has a label "dark".
    bool mHasDarkState = false;
    // 0 to pi.
    float mPulsePhase = 0.0f;
    bool mUpgradeIsNew = false;
    bool mOnSale = false;
    bool mSoldOut = false;
    // Control points (unused, scale, press depth).
    CatmullRomSpline mScaleCurve;
    // Seconds into the scale curve, and its length.
    float mCurveTime = 1.0f;
    float mCurveDuration = 1.0f;
    std::u16string mHintText;
    std::u16string mHintSubText;
    // Seconds of hovering before the hint opens.
    float mHintDelay = 0.5f;
    float mHintTimer = 0.0f;
    bool mHintShown = false;
    // Size factor of the hint box, 0.25 to 1.
    float mHintGrow = 0.0f;
    int mHintBoxWidth = 0;
    // Recomputed from the texts when the hint opens.
    int mHintBoxHeight = 0;
    // The widget manager's input mode when the button took the hint.
    int mHintInputMode = 0;
    // The pointer rests on the button while it is disabled.
    bool mPrevHoverDisabled = false;
    bool mHoverDisabled = false;
    // Bookkeeping of the owning shop.
    bool mAvailable = true;
    bool mGrowOnHighlight = true;
    // The device colour kept across the anim's "glow" group.
    bool mGlowColorSaved = false;
    Color mSavedGlowColor { 0, 0, 0, 255 };
    // Offsets (left, top, right, bottom in x, y, width, height) of a pad
    // focus frame from the button's edges, set from the anim; the hit
    // insets are left alone.
    Rect mFocusFrameMargins;

private:
    // Replaces the scale curve by the points (scale, depth) and restarts
    // it over the duration.
    void StartCurve(std::initializer_list<std::pair<float, float>> points, float duration);
    // The scale curve at its current time: (unused, scale, depth).
    Vec3 CurvePoint() const;
    // The widget manager's input mode; none outside a managed tree.
    int InputMode() const;
    // The pointer, keyboard or pad focus is shown: focus, gamepad polling
    // and keyboard or gamepad input.
    bool FocusShows();
    // Main label of DrawButton, from the baseline on.
    void DrawMainLabel(IGraphicsDevice* device, const AnimLib::FRect& textRect, float cx, float baseline,
        float depth, bool hasIcon);
    void DrawIcon(IGraphicsDevice* device, const AnimLib::FRect& textRect, float cx, float cy, float depth,
        float& baseline);
    void DrawSubscript(IGraphicsDevice* device, float cx, float depth, const Color& c0);
    void DrawSaleTag(IGraphicsDevice* device);
    void DrawFocusGlow(IGraphicsDevice* device);
};

// The button that owns the hover hint; null when none. Only buttons write
// it.
extern AnimButtonWidget* gHintButton;

} // namespace AppLib
