#pragma once

#include "src/animbuttonwidget.h"

namespace AppLib {

// A picture of the lab's enemy panel: an enemy kind's picture centred in
// the button, never enlarged beyond its icon scale, black while the kind
// stays a secret, with the kind's name as hover hint. It draws no anim,
// label or price, and a press or click does nothing: only the hint reacts.
// Main thread only.
class EnemyPanelButton : public AnimButtonWidget {
public:
    EnemyPanelButton(int id, ButtonListener* listener);

    // Only the hint's step.
    void Update() override;
    // The picture, then the hint.
    void Draw(IGraphicsDevice* device) override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button) override;
};

} // namespace AppLib
