#pragma once

#include "appframework/buttonwidget.h"

// A button that is never seen: shown over a whole shop it takes every click
// and reports it under its id, which the shop ignores. The lab shows it
// while its slot machine turns, the shell shop while the keeper speaks of
// hearts. The owner sizes it, shows or hides it and adds it as a child,
// which the owner's teardown deletes.
class MouseTrap : public AppLib::ButtonWidget {
public:
    MouseTrap(int id, AppLib::ButtonListener* listener);

    // Nothing.
    void Draw(IGraphicsDevice* device) override;
};
