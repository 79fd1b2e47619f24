#pragma once

#include "appframework/widget.h"

#include <string>

class Image;

namespace AppLib {

class Font;
class WidgetManager;

// Receives a button's events, always with the button's id first. Every
// operation does nothing unless overridden.
class ButtonListener {
public:
    virtual ~ButtonListener() = default;
    // The left button went down on the button; calls the one-argument form.
    virtual void ButtonPress(int id, int clickCount);
    virtual void ButtonPress(int id);
    // Released over the button while the window is active, Enter or Space
    // while it has the focus, or gamepad button 0 released on it.
    virtual void ButtonClick(int id);
    // Released off the button or while the window was inactive.
    virtual void ButtonReleaseOutside(int id);
    // Every update while pressed with the pointer over it.
    virtual void ButtonHeld(int id);
    virtual void ButtonMouseEnter(int id);
    virtual void ButtonMouseLeave(int id);
    // In the button's own coordinates.
    virtual void ButtonMouseMove(int id, int x, int y);
    virtual void ButtonJoyDown(int id, int pad, int button);
    virtual void ButtonJoyUp(int id, int pad, int button);
};

// A push button: a label in a font over up to four images (up, over, down,
// disabled) or, without images, a bevelled box in the colours of its table,
// with a highlight that can fade in and out. Turns mouse, key, gamepad and
// touch input into listener calls. Main thread only.
class ButtonWidget : public Widget {
public:
    // Colour numbers of the table.
    enum {
        kColorLabel = 0,
        kColorLabelOver = 1,
        kColorDark = 2,
        kColorLight = 3,
        kColorShade = 4,
        kColorBody = 5,
        kColorBodyOver = 6,
    };

    ButtonWidget(int id, ButtonListener* listener);
    ~ButtonWidget() override;

    // Draws the source of the image (the whole image for a source of width
    // 0) at (0, 0), at the widget's size when stretching; nothing without
    // an image.
    virtual void DrawButtonImage(IGraphicsDevice* device, Image* image, const Rect& source);
    // "FONT_" and the name in upper case, unless it begins with "FONT_".
    virtual void SetFontByName(const std::string& name);
    // Keeps a copy of the font; null leaves no label font.
    virtual void SetFont(Font* font);
    // Pressed, mouse over and not disabled.
    virtual bool IsButtonDown();
    virtual void SetStretchImage(bool stretch);
    // Enter and Space click the button: it is shown and enabled and has a
    // listener. Otherwise they go on to its parent.
    bool TakesEnter() const;

    void Update() override;
    void Draw(IGraphicsDevice* device) override;
    void SetDisabled(bool disabled) override;
    bool KeyChar(char16_t character) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button) override;
    void JoyButtonDown(int pad, int button) override;
    void JoyButtonUp(int pad, int button) override;
    void TouchDown(int id, int x, int y, bool primary) override;
    void TouchUp(int id, int x, int y, bool primary) override;

    std::u16string mLabel;
    bool mCenterLabelVertically = true;
    // Shrink the widget rectangle to the label rectangle.
    int mLabelInsetLeft = 0;
    int mLabelInsetTop = 0;
    int mLabelInsetRight = 0;
    int mLabelInsetBottom = 0;
    // Owned copy; no label is drawn without it.
    Font* mFont = nullptr;
    // Not owned.
    Image* mUpImage = nullptr;
    Image* mOverImage = nullptr;
    Image* mDownImage = nullptr;
    Image* mDisabledImage = nullptr;
    // Width 0: the whole image.
    Rect mUpRect;
    Rect mOverRect;
    Rect mDownRect;
    Rect mDisabledRect;
    // Looks down while not pressed, and up while pressed.
    bool mToggled = false;
    bool mNotDrawn = false;
    // The colour-box look without body and bevel.
    bool mFrameless = false;
    ButtonListener* mListener = nullptr;
    // Fade amount of the over image, 0 to 1, and its per-update speeds.
    double mHighlight = 0.0;
    double mHighlightFadeOutSpeed = 0.0;
    double mHighlightFadeInSpeed = 0.0;
    bool mStretchImages = false;
    // Images are drawn as nine-part boxes.
    bool mBoxImages = false;

private:
    bool Usable() const;
    void UpdateHighlight();
    // The label rectangle with the label top placed by the font.
    Rect LabelRect(IGraphicsDevice* device);
    void DrawLabel(IGraphicsDevice* device, const Rect& rect);
    void SetLabelColor(IGraphicsDevice* device);
    void DrawColorBox(IGraphicsDevice* device, bool down, Rect label);
    void DrawImages(IGraphicsDevice* device, bool down, Rect label);
    void FillWith(IGraphicsDevice* device, int color, int x, int y, int width, int height);
    void DrawIfPresent(IGraphicsDevice* device, Image* image, const Rect& source);
};

// The manager's focused widget is a button that passes Enter on to its
// parent (see ButtonWidget::TakesEnter): a greyed out offer, say. A screen
// whose Enter stands for one of its own buttons (Done, Continue) takes no
// such Enter for that button: a click on the focused one does nothing, and
// so does the key. False without a manager.
bool FocusedButtonRefusesEnter(const WidgetManager* manager);

} // namespace AppLib
