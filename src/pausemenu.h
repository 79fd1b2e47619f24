#pragma once

#include "src/placeholderscreen.h"

// The pause menu, in its least form: a veil over the playing field or the
// title screen; finishing it closes it and play goes on. The application
// keeps it for reuse, so it can be finished again each time it is shown.
class PauseMenu : public AppLib::PlaceholderScreen {
public:
    explicit PauseMenu(AppLib::GameApp* app);

protected:
    void Finish() override;
};
