#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Flash movies for the tests and the fuzz seeds, written with the tests' own
// movie writer (swf_writer.h).

// The sample movie: a stage at (0.5, 0) of 99.2 x 50 pixels, 30 frames per
// second, background (10, 20, 30), five frames.
// - Bitmaps (DefineBitsLossless2): 1, 4 x 2 pixels SampleMoviePixels(1);
//   2, 2 x 2 pixels SampleMoviePixels(2); 7, 2 x 2, never placed.
// - Shapes: 10, a 4 x 2 rectangle filled with bitmap 1; 11, a 2 x 2
//   rectangle filled with bitmap 2.
// - Sprite 20, the arm clip of 2 frames: shape 11 at depth 1, at (0, 0) on
//   frame 0 and moved to (1, 0) on frame 1; no stop, so it loops.
// - Sprite 21, the centre marker: shape 11 at depth 1.
// - Sound 3: 8-bit mono PCM, 4 samples at 5500 Hz.
// - Root frames:
//   0: label "idle"; shape 10 at depth 1 named "body" at (10, 20); sprite 20
//      at depth 2 named "arm" at (30, 5) with a colour transform (multiply
//      255, 127, 63, 255; add 20, 0, 0, 0); sprite 21 at depth 3 named
//      "center" at (5, 6); push "hello"; start sound 3.
//   1: depth 1 moved to (12, 20).
//   2: stop.
//   3: label "die"; depth 2 removed; push "boom".
//   4: stop.
// So the labels are "idle" (frames 0 to 2) and "die" (frames 3 and 4).
std::string SampleMovie(bool compressed = false);
// The pixels of the sample's bitmaps 1, 2 and 7.
std::vector<uint32_t> SampleMoviePixels(int bitmap);

// A movie whose main timeline has frameCount frames and places sprite 5 at
// depth 1 on frame 0, named "clip"; the sprite has spriteFrames frames, the
// frames listed in stopFrames carry a stop action, and each frame i pushes
// the event "s<i>" and, for i in soundFrames, starts sound 2 (8-bit mono,
// 2 samples).
std::string ClipMovie(uint16_t frameCount, uint16_t spriteFrames, const std::vector<int>& stopFrames = {},
    const std::vector<int>& soundFrames = {});

// A movie of a shape morphing (id 30, bitmap 1 filled) placed with ratios,
// and JPEG bitmaps: a seed for the fuzz target's less common paths.
std::string MorphAndJpegMovie();
