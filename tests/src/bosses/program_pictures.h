#pragma once

// What the bosses' program checks measure on the probes' pictures.

#include "support/shot_share.h"

// The sky's blue.
inline bool SkyBlue(int red, int /*green*/, int blue)
{
    return blue > 200 && red < 200 && blue > red + 30;
}
