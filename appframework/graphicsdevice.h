#pragma once

// The one drawing interface of the program. A frame is drawn between a
// Redraw that answered true and the Present that ends it.
class IGraphicsDevice {
public:
    virtual ~IGraphicsDevice() = default;

    // Starts a frame; false when nothing may be drawn this time (no device
    // yet, or the device is lost).
    virtual bool Redraw() = 0;
    // Ends the frame and shows it.
    virtual bool Present() = 0;

    // Drawing origin added to the integer coordinates of rectangle, line and
    // axis-aligned image draws. The system manager zeroes it before every
    // frame.
    int mOriginX = 0;
    int mOriginY = 0;
};
