#pragma once

#include "src/legpanelbutton.h"

// The lab's advertisement of one more slot, in the cell after the last
// slot: the outline "images/lab/extra_slot_outline" with the localised
// "unlockslottext" in it. It has no listener and id -1, and never reacts to
// the pointer or the focus. Main thread only.
class NextItemButton : public AppLib::LegPanelButton {
public:
    NextItemButton();

    // The button's update, then it is neither hoverable nor disabled again.
    void Update() override;
    // The outline, then the text, half transparent, over its lower part.
    void Draw(IGraphicsDevice* device) override;
};
