#pragma once

#include "src/legpanel.h"

namespace AppLib {

// The lab's preview of the coming level's enemies: the title
// "enemiesonlevel" over a grid of enemy pictures (the leg panel's button
// panel), the level's bosses below them and a back button (the leg panel's
// bottom button). The lab fills it (Store::SetUpEnemyPanel) and shows it
// while its state is STORE_STATE_ENEMY_PANEL. Main thread only.
class EnemyInfoPanel : public LegPanel {
public:
    // The title in "FONT_BUTTON_LAB_BIG", white, centred on 0.4 of the
    // panel's width; the children draw through the widget tree.
    void Draw(IGraphicsDevice* device) override;
};

} // namespace AppLib
