#pragma once

#include <cstdint>

// An integer position, such as a widget's.
struct Point {
    int32_t x = 0;
    int32_t y = 0;
};
