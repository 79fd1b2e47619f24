#pragma once

namespace SampleContent {

class Canvas;

// An icon's size in pixels.
struct IconSize {
    int width;
    int height;
};

// Draws the art onto the icon as the screens show pictures of things: cut
// to what it shows (its pixels that are not nearly clear), fitted into the
// icon with a margin and centred, over a soft shadow so that it stands out
// on light cards and dark buttons alike. Throws std::runtime_error for art
// that shows nothing.
void DrawFittedIcon(Canvas& icon, const Canvas& art);

} // namespace SampleContent
