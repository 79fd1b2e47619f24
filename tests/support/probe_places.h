#pragma once

// The places a game-driving program writes on standard error as it pictures
// objects ("<program>: <kind> at x y width height", in the picture's
// pixels), and counts of pixels within them.

#include "appframework/bitmap.h"
#include "support/shot_share.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

struct ProbePlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The places the program of the name wrote in its output, by kind (the
// last one of a kind counts).
inline std::map<std::string, ProbePlace> ProbePlacesIn(const std::string& output, const std::string& program)
{
    std::map<std::string, ProbePlace> places;
    const std::string format = program + ": %63s at %d %d %d %d";
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        char kind[64] = {};
        ProbePlace place;
        if (std::sscanf(line.c_str(), format.c_str(), kind, &place.x, &place.y, &place.width, &place.height)
            == 5)
            places[kind] = place;
    }
    return places;
}

// The place's box in the picture.
inline ShotBox BoxOf(const ProbePlace& place)
{
    return BoxAt(place.x, place.y, place.width, place.height);
}

// The pixels (0xAARRGGBB) of the place, within the picture, that the test
// accepts.
template <typename Accepts>
int CountPixelsIn(const ImageLib::Bitmap& picture, const ProbePlace& place, Accepts accepts)
{
    int count = 0;
    for (int y = std::max(0, place.y); y < std::min(picture.GetHeight(), place.y + place.height); ++y) {
        for (int x = std::max(0, place.x); x < std::min(picture.GetWidth(), place.x + place.width); ++x)
            count += accepts(picture.GetBits()[y * picture.GetWidth() + x]) ? 1 : 0;
    }
    return count;
}
