#pragma once

#include "appframework/rect.h"

#include <vector>

class Image;

// The part of a picture worth drawing, as rectangles of the picture: the
// picture cut into bands of rows, each band narrowed to the columns that
// hold a pixel that is not wholly transparent in its rows or in the row on
// either side, widened by one column each way (a filtered draw reads a
// texel's neighbours). Drawn with the same transform, the rectangles give
// the picture's own pixels, and a pixel they leave out would have drawn
// nothing; a band with no such pixel is left out, and bands of the same
// columns one under the other are one rectangle. Made from the image's
// memory pixels: without them there are no bands (draw the picture whole).
class PictureBands {
public:
    PictureBands() = default;
    PictureBands(const Image& image, int bands);

    // The picture's pixels were read: the rectangles stand for it.
    bool Known() const { return mKnown; }
    const std::vector<Rect>& Rects() const { return mRects; }

private:
    std::vector<Rect> mRects;
    // The pixels were read (a wholly transparent picture has no bands).
    bool mKnown = false;
};
