#pragma once

#include <string>
#include <vector>

class Image;

namespace AnimLib {
class Anim;
}

// The outlines of pictures, coarse enough to tell shapes apart whatever
// their colours, sizes and fine detail: a picture as seen in play and its
// icon can be compared.

// Which pixels of a picture are opaque (alpha at least half), row by row.
struct OpaqueMask {
    int width = 0;
    int height = 0;
    std::vector<bool> opaque;
};

// The picture's pixels (alpha in the top byte).
OpaqueMask MaskOfImage(const Image& image);

// The anim as the game draws the first frame of the label (the anim's first
// frame when it has no such label): each picture through its matrix at the
// opacity, the groups and objects the anim hides left out; sampled so that
// the longer side of what it covers is the given number of pixels.
OpaqueMask MaskOfLabel(const AnimLib::Anim& anim, const std::string& label, int longerSide, float opacity);

// A mask's outline, filled (a pixel with opaque ones on its left and right
// and above and below counts, so that a lattice or a row of portholes
// reads as the shape it outlines), cut to its box and fitted, in its own
// proportions, into a square grid of cells, centred: a cell counts when at
// least half of it is covered.
class Silhouette {
public:
    static constexpr int kCells = 16;

    explicit Silhouette(const OpaqueMask& mask);

    // How much two outlines differ: of the cells either covers, the share
    // that only one covers (0 for the same outline, 1 for outlines that
    // share no cell).
    double DistanceTo(const Silhouette& other) const;
    // The number of cells it covers.
    int CellCount() const;

private:
    std::vector<bool> mCells;
};
