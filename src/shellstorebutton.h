#pragma once

#include "src/animbuttonwidget.h"

#include <string>

namespace AppLib {

// A button of the shell shop: an animated button with the shop's key, a
// stack of copies drawn behind it (a list button with more items to come),
// and a price label followed by the shell currency symbol.
class ShellStoreButton : public AnimButtonWidget {
public:
    ShellStoreButton(int id, ButtonListener* listener);

    // The copies of the anim behind the button, the farthest first, then
    // the button and its children.
    void DrawAll(IGraphicsDevice* device) override;
    // The price with "IMAGE_SHELL_CURRENCY_SYMBOL" after it, the two
    // centred under the button together; sold out or without a price, the
    // plain caption.
    void DrawLabel(IGraphicsDevice* device) override;

    // A list button: its key begins with "dna".
    bool IsDnaButton() const;

    // "dna" and the list index for a list button, else the upgrade's key;
    // heart-level lists name buttons by it.
    std::string mShopKey;
    // Sales left before a button of a "random" list is sold out; 0 for
    // every other button.
    int mRandomSalesLeft = 0;
    // The button and mStackCount - 1 copies behind it; 0 or 1 draws none.
    int mStackCount = 0;
    // The disabled flag kept while the shop disables every button for an
    // effect.
    bool mSavedDisabled = false;
};

} // namespace AppLib
