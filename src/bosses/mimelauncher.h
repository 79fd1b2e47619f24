#pragma once

#include "src/bosses/crablauncher.h"

namespace AppLib {

// The mime boss's backpack launcher, owned by its MimeBoss but on no
// board: the boss places it on its anim's "backpack", updates it and draws
// it. It arms and launches as the crab's pod does, but its "launch" event
// fires a pair of "zapmissile"s that drop to the ground either side of the
// player.
class MimeLauncher : public CrabLauncher {
public:
    // "launch" fires the zap volley; other events are ignored.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // "images/bosses/mimeboss/mimeboss_backpack.m5k", "idle" looping,
    // unarmed.
    void Load() override;
    // The object update, none while shocked.
    void Update() override;

    // Two zap missiles from the anim's "missile1" and "missile2" (10
    // screen-scaled pixels lower; without a point from a fixed offset of
    // the launcher), aimed 200 right and 200 left of the player, 70 above
    // the ground line; then "SOUND_MISSILE".
    void FireZapVolley();
};

} // namespace AppLib
