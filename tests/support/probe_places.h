#pragma once

// The places a game-driving program writes on standard error as it pictures
// objects ("<program>: <kind> at x y width height", in the picture's
// pixels), and their boxes for the picture checks.

#include "support/shot_share.h"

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
