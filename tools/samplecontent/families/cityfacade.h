#pragma once

#include "toolkit/canvas.h"

#include <cstdint>

namespace SampleContent {

// A block of flats: a body with rows of windows, some of them lit (the
// seed picks which), drawn into the canvas at (x, y), w by h.
void DrawFacade(Canvas& canvas, double x, double y, double w, double h, uint32_t body, uint32_t shade,
    uint32_t window, int seed);

} // namespace SampleContent
