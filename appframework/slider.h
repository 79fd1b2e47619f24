#pragma once

#include "appframework/widget.h"

class Image;

namespace AppLib {

// Hears a slider's value changes.
class SliderListener {
public:
    virtual ~SliderListener() = default;
    virtual void SliderValueChanged(int id, double value);
};

// A value from 0 to 1 shown as a thumb on a track, dragged with the mouse or
// set by code. Drawing, hit testing and dragging share one mapping between
// the value and the thumb's position, so a grabbed thumb stays under the
// pointer. Sets the application's cursor kind 2 over the thumb and while
// dragging. The focus lights the thumb (or the box drawn without images).
// With the focus, a horizontal slider steps its value with the
// Left and Right keys and with each release of the pad's left and right
// (d-pad or either stick); Up, Down and Tab move the focus on as on any
// widget. Main thread only.
class Slider : public Widget {
public:
    // The images are not owned; either may be null.
    Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener);
    ~Slider() override = default;

    // Stores the value clamped to 0..1; with notify the listener hears it.
    virtual void SetValue(double value, bool notify);
    virtual double GetValue();
    // Moves the value by steps times mStep, clamped, and tells the
    // listener.
    void Step(int steps);

    void Draw(IGraphicsDevice* device) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button) override;
    void MouseDrag(int x, int y) override;
    bool KeyDown(int virtualKey) override;
    // The pad's left and right are kept for the release, which steps.
    void JoyButtonDown(int pad, int button) override;
    // The release of any other button goes to the parent widget (a menu
    // closes on B from any of its controls).
    void JoyButtonUp(int pad, int button) override;

    SliderListener* mListener = nullptr;
    // Always within 0..1.
    double mValue = 0.0;
    // Drawn as a nine-part box over the whole widget; not owned.
    Image* mTrackImage = nullptr;
    // Without it a box is drawn (horizontal only); not owned.
    Image* mThumbImage = nullptr;
    bool mDragging = false;
    // Where in the thumb the drag started, from the thumb's leading edge.
    int mDragOffsetX = 0;
    int mDragOffsetY = 0;
    bool mHorizontal = true;
    // The change of one key press or pad push.
    double mStep = 0.05;
    // Left, top, right and bottom in x, y, width and height; left and right
    // limit the thumb's travel of a horizontal slider, top moves its thumb
    // image down.
    Rect mTrackInsets;

private:
    // The thumb's extent along the slider's axis.
    int ThumbSize() const;
    // Where the thumb's leading edge may start and how far it can travel.
    int TravelStart() const;
    int Travel() const;
    // The leading edge of the thumb at a value.
    int ThumbPosition(double value) const;
    // The value that puts the thumb's leading edge at a position; 0 when
    // the thumb cannot travel.
    double ValueAt(int position) const;
    // The coordinate along the slider's axis.
    int Along(int x, int y) const;
    bool OnThumb(int x, int y) const;
    void SetCursorKind(int kind);
    void Report();
    // The thumb, lit while the slider has the focus.
    void DrawThumb(IGraphicsDevice* device);
    void DrawThumbImage(IGraphicsDevice* device, int position);
};

} // namespace AppLib
