#pragma once

#include "src/animbuttonwidget.h"

#include <string>

namespace AppLib {

// A slot button of the lab's grid: an animated button that sells the lab
// item it shows, reporting to the lab under the slot's id. While the slot
// machine has not reached a slot, the slot shows as an empty outline
// ("images/lab/unfilledslot") instead. Its price line under the button
// shows only while the button lies wholly inside the panel's view band.
// Main thread only.
class LegPanelButton : public AnimButtonWidget {
public:
    // The price line white.
    LegPanelButton(int id, ButtonListener* listener);

    // The button, or only the empty outline while unfilled.
    void DrawAll(IGraphicsDevice* device) override;

    // The item the button sells.
    std::string GetItemName() const { return mItemName; }
    // The second line of the hover hint, under the hint text.
    void SetInfoText(const std::u16string& text) { SetHintSubText(text); }

    // The slot has not received its item yet.
    bool mUnfilled = false;
};

} // namespace AppLib
