#pragma once

#include "appframework/vec2.h"
#include "content/content.h"
#include "toolkit/canvas.h"

#include <cstdint>

#include <string>
#include <vector>

// The vehicles' anim writers that several families share.
namespace SampleContent {

// A vehicle that plays its whole anim as one loop: one frame of the
// picture with its outline and the "tip" at its nose.
void WriteSimpleVehicle(Content& content, const std::string& path, int width, int height,
    void (*draw)(Canvas&), const std::vector<Vec2>& outline);

// An armoured vehicle: the damage stages "damage0" to "damage2" (looping
// single frames with the outline), the frame "explode" that holds the six
// chunks' markers, the chunks "chunk0" to "chunk5" (the picture cut in a
// grid of three by two, each piece centred on the anim's middle, its
// marker where it sat on the hull), and the debris "particle0" and
// "particle1".
struct ArmouredVehicle {
    const char* path;
    int width;
    int height;
    void (*draw)(Canvas&);
    std::vector<Vec2> outline;
    uint32_t plateColour;
};
void WriteArmouredVehicle(Content& content, const ArmouredVehicle& vehicle);

} // namespace SampleContent
