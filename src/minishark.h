#pragma once

#include "src/ambientfish.h"

namespace AppLib {

// A small shark of the ocean levels, registered as "MiniShark": it joins
// the board at three quarters of the board's width (board coordinates, its
// y kept), 0.9 to 1.0 times its size, swimming left at 1.15 pixels a step,
// and turns to swim away to the right once no sea bass on the board lies
// left of it.
class MiniShark : public AmbientFish {
public:
    MiniShark();

protected:
    void TakeStartPlace() override;
    // Heads right (0) when it turns.
    bool ReadyToTurn() override;

private:
    // Whether an object of the class registered as "seabass" is on the
    // board left of the shark.
    bool SeabassAhead();
};

} // namespace AppLib
