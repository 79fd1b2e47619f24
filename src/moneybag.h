#pragma once

#include "src/openingcounter.h"

// The money chest of the heads-up display ("images/ui/moneychest.m5k"): it
// pops open while coins fly into it and closes a moment after the last
// one. It shows no number; its owner prints the money beside it, and draws
// the chest as the game object it is (the anim at its position).
class MoneyBag : public OpeningCounter {
public:
    // Takes the anim and plays "idle" looping.
    MoneyBag();
    ~MoneyBag() override;

    // Takes the anim again and listens to it.
    void Load() override;

protected:
    float StayOpenTime() override;
};
