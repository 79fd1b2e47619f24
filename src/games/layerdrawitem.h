#pragma once

#include "src/gameobject.h"

namespace AppLib {

// One picture of a parallax band. Its layer state owns it; it is never on
// the board's object list, and the board draws it with its layer. It only
// plays its animation and carries its children: it has no motion, heading
// or collision shape, and draws with a plain translation to its position.
class LayerDrawItem : public GameObject {
public:
    ~LayerDrawItem() override = default;
    // Advances the animation by one update interval, then updates each
    // child in order.
    void Update() override;
    // The animation translated to the item's position, then each child
    // at its offset from there.
    void Draw(IGraphicsDevice* device) override;
};

} // namespace AppLib
