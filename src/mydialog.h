#pragma once

#include "appframework/buttonwidget.h"
#include "appframework/catmullromspline.h"
#include "appframework/widget.h"

#include <string>

class IGraphicsDevice;

namespace AppLib {

class AnimButtonWidget;
class Font;

// The game's confirmation box: a panel with one line of text and a "yes"
// and a "no" button that pops in over the current screen, greys and darkens
// everything behind it and takes all mouse input while it is in the widget
// tree. Choosing a button shrinks it away; once it has closed it tells its
// listener which button ended it.
//
// The owner adds it to the application's widget manager as a top-level
// widget and, once mDone is set (or in MyDialogDone), removes it and hands
// it to the deferred deletion: the dialog never removes itself. Main thread
// only.
class MyDialog : public Widget, public ButtonListener {
public:
    // Told once the dialog has closed.
    class Listener {
    public:
        virtual ~Listener() = default;
        // The dialog's id and the button that closed it (0 yes, 1 no).
        // Nothing here.
        virtual void MyDialogDone(int dialogId, int buttonId);
    };

    enum State { kOpening = 0, kOpen = 1, kClosing = 2, kClosed = 3 };
    static constexpr int kYesButtonId = 0;
    static constexpr int kNoButtonId = 1;

    // The text is already localised. Every caller asks for the form with a
    // "yes" and a "no" button. The listener is not owned and may be null.
    MyDialog(int dialogId, const std::u16string& text, int buttonForm, Listener* listener);
    // Deletes the buttons.
    ~MyDialog() override;

    // Becomes the manager's modal widget; "no" takes the focus.
    void AddedToManager(WidgetManager* manager) override;
    // Stops being the manager's modal widget.
    void RemovedFromManager(WidgetManager* manager) override;
    // One step of popping in or shrinking away.
    void Update() override;
    // The panel and its text, into the off-screen image DrawAll shows.
    void Draw(IGraphicsDevice* device) override;
    // The greyed, darkened scene behind, then the panel with its buttons
    // drawn off-screen and shown scaled about its centre.
    void DrawAll(IGraphicsDevice* device) override;
    // Closes the dialog with the button, while it is open.
    void ButtonClick(int id) override;

    std::u16string mText;
    // "FONT_BUTTON_LAB" of the application; not owned; null draws no text.
    Font* mFont = nullptr;
    // Children; owned.
    AnimButtonWidget* mYesButton = nullptr;
    AnimButtonWidget* mNoButton = nullptr;
    Listener* mListener = nullptr;
    int mState = kOpening;
    // 0 to 1: how far the panel has popped in.
    float mTime = 0.0f;
    // 0 to 1: how far the scene behind is greyed.
    float mFade = 0.0f;
    // The panel's drawn scale, from the curve at mTime.
    float mScale = 0.0f;
    // Scale control points in x.
    CatmullRomSpline mScaleCurve;
    // The button chosen; -1 until one is.
    int mResult = -1;
    // The closing animation has ended.
    bool mDone = false;
    // The panel's position, copied into the widget's each update.
    float mPosX = 0.0f;
    float mPosY = 0.0f;

private:
    AnimButtonWidget* NewButton(int id, const std::string& labelKey, float centreX, float centreY);
    void SetScaleCurve(std::initializer_list<float> values);
    // The saturate pass and the dark veil over the whole screen.
    void DrawBackdrop(IGraphicsDevice* device);
};

} // namespace AppLib
