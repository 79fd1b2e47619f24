#pragma once

#include "appframework/graphicsdevice.h"

// The graphics device over the platform's GPU layer. Until it has been
// initialised on a window it draws nothing: Redraw answers false.
class GraphicsDevice final : public IGraphicsDevice {
public:
    bool Redraw() override;
    bool Present() override;

private:
    bool mReady = false;
};
