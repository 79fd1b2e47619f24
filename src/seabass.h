#pragma once

#include "src/ambientfish.h"

namespace AppLib {

// A sea bass of the ocean levels, registered as "Seabass": it joins the
// board somewhere between 45 % and 70 % of the board's width (board
// coordinates, its y kept), 0.7 to 1.1 times its size, hovering with speed
// 0, and darts off to the right once the player's object is less than a
// quarter of the board's width to its left, or anywhere to its right.
class Seabass : public AmbientFish {
public:
    Seabass();

protected:
    void TakeStartPlace() override;
    bool ReadyToTurn() override;
};

} // namespace AppLib
