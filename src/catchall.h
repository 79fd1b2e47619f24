#pragma once

#include "appframework/widget.h"

namespace AppLib {

// An invisible widget that swallows every mouse press over its rectangle
// and reports it to one listener, whatever the button and the click count.
// The lab shows a full-screen one beneath its enemy panel while the panel
// is open, so that presses beside the panel close it instead of reaching
// the lab's widgets.
//
// The owner sets the listener, sizes it, sets its z-order and visibility
// and adds it to its parent, which deletes it. Hidden, it takes no input.
// Main thread only.
class CatchAll : public Widget {
public:
    // Told of each press; the point is not passed on.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void CatchAllClicked() { }
    };

    // Neither updates nor counts: it has nothing that moves.
    void Update() override;
    // Draws nothing; the device colour is left opaque white.
    void Draw(IGraphicsDevice* device) override;
    // Tells the listener, when there is one.
    void MouseDown(int x, int y, int button, int clickCount) override;

    // Not owned; null swallows presses and tells no one.
    Listener* mListener = nullptr;
};

} // namespace AppLib
