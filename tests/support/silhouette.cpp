/*
 * Turns pictures into masks of opaque pixels and reduces a mask to a coarse square grid, so that
 * shapes can be compared. MaskOfImage reads an image's alpha directly. MaskOfLabel takes the
 * pictures drawn in a label's first frame, bounds them through each record's matrix, and samples
 * that box at pixel centres, mapping each sample back into the pictures. Silhouette fills the
 * mask, crops it to its opaque box, centres that box in a kCells-by-kCells grid and keeps the
 * cells that are at least half covered. DistanceTo and CellCount only read that grid.
 */
#include "silhouette.h"

#include "appframework/animlib/anim.h"
#include "appframework/image.h"

#include <algorithm>
#include <cmath>

namespace {

// The alpha threshold, out of 255.
constexpr uint32_t kHalfOpaque = 128;

bool IsOpaque(uint32_t pixel, float opacity)
{
    // The alpha byte is scaled by the opacity first: alpha 200 at opacity 0.6 gives 120, which is
    // below 128, so the pixel counts as transparent.
    return static_cast<float>(pixel >> 24) * opacity >= static_cast<float>(kHalfOpaque);
}

// The pictures the anim draws in the label's first frame: those outside its
// hidden groups and not hidden by name themselves.
std::vector<const AnimLib::AnimObjectRecord*> ShownPictures(
    const AnimLib::Anim& anim, const std::string& label)
{
    std::vector<const AnimLib::AnimObjectRecord*> pictures;
    const int32_t found = anim.FindLabel(label);
    // A missing label gives a negative index, and the first frame is used instead.
    const size_t first = found < 0 ? 0 : static_cast<size_t>(found);
    // An anim with no frames yields no pictures.
    if (first >= anim.GetFrames().size())
        return pictures;
    const AnimLib::AnimFrame* frame = &anim.GetFrames()[first];
    const auto hidden = [&](const AnimLib::AnimObjectRecord& record) {
        // Only records flagged as named can be hidden by name.
        return (record.mFlags & AnimLib::OBJ_NAME)
            && std::find(anim.mHiddenNames.begin(), anim.mHiddenNames.end(), record.mName)
            != anim.mHiddenNames.end();
    };
    // Inside a hidden group, the depth of its nesting.
    int skipped = 0;
    for (const AnimLib::AnimObjectRecord& record : *frame) {
        // A group start deepens the skip when it is already inside a hidden group, or when it is
        // hidden itself. A visible top-level group leaves the skip at 0, so its contents are kept,
        // and its end is clamped at 0.
        if (record.mFlags & AnimLib::OBJ_GROUP_START)
            skipped += skipped > 0 || hidden(record) ? 1 : 0;
        else if (record.mFlags & AnimLib::OBJ_GROUP_END)
            skipped = std::max(0, skipped - 1);
        else if (skipped == 0 && record.mImage && !hidden(record))
            pictures.push_back(&record);
    }
    return pictures;
}

// A point of the anim's space in a picture's pixels, through the inverse of
// the record's matrix.
bool PixelOf(const AnimLib::AnimObjectRecord& record, float x, float y, int* column, int* row)
{
    const float* m = record.mMatrix.m;
    // The matrix is affine: x = m0·u + m1·v + m2 and y = m3·u + m4·v + m5. A zero determinant
    // collapses the picture to a line, so no point maps into it.
    const float determinant = m[0] * m[4] - m[1] * m[3];
    if (determinant == 0)
        return false;
    const float dx = x - m[2];
    const float dy = y - m[5];
    // Inverts the 2x2 part. Take scale 2 with translation (10, 20): the point (15, 25) gives dx =
    // dy = 5, so u = v = 10/4 = 2.5, which is column 2, row 2.
    const float u = (m[4] * dx - m[1] * dy) / determinant;
    const float v = (m[0] * dy - m[3] * dx) / determinant;
    *column = static_cast<int>(std::floor(u));
    *row = static_cast<int>(std::floor(v));
    // Points that land outside the picture's pixels give false.
    return *column >= 0 && *row >= 0 && *column < record.mImage->GetWidth()
        && *row < record.mImage->GetHeight();
}

struct Extent {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

Extent ExtentOf(const std::vector<const AnimLib::AnimObjectRecord*>& pictures)
{
    Extent extent;
    bool first = true;
    for (const AnimLib::AnimObjectRecord* record : pictures) {
        const float* m = record->mMatrix.m;
        const auto width = static_cast<float>(record->mImage->GetWidth());
        const auto height = static_cast<float>(record->mImage->GetHeight());
        // The four corners of each picture go through its matrix, so a rotated or sheared picture
        // is still bounded.
        for (const auto& [u, v] :
            { std::pair { 0.0f, 0.0f }, { width, 0.0f }, { 0.0f, height }, { width, height } }) {
            const float x = m[0] * u + m[1] * v + m[2];
            const float y = m[3] * u + m[4] * v + m[5];
            // The first corner seeds the extent; an empty list leaves it all zeros.
            extent = first ? Extent { x, y, x, y }
                           : Extent { std::min(extent.left, x), std::min(extent.top, y),
                                 std::max(extent.right, x), std::max(extent.bottom, y) };
            first = false;
        }
    }
    return extent;
}

// The mask with every pixel that has opaque ones on either side in its row
// and in its column made opaque.
OpaqueMask Filled(const OpaqueMask& mask)
{
    const auto at = [&](int x, int y) { return mask.opaque[static_cast<size_t>(y * mask.width + x)]; };
    // Each row keeps its leftmost and rightmost opaque column, and each column its top and bottom
    // opaque row. The start {size, -1} has left past right, so an empty row or column matches no
    // pixel.
    std::vector<std::pair<int, int>> rows(static_cast<size_t>(mask.height), { mask.width, -1 });
    std::vector<std::pair<int, int>> columns(static_cast<size_t>(mask.width), { mask.height, -1 });
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (!at(x, y))
                continue;
            auto& [left, right] = rows[static_cast<size_t>(y)];
            auto& [top, bottom] = columns[static_cast<size_t>(x)];
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    OpaqueMask filled = mask;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const auto [left, right] = rows[static_cast<size_t>(y)];
            const auto [top, bottom] = columns[static_cast<size_t>(x)];
            // A pixel needs opaque ones around it in its row and also in its column. A ring's hole
            // is filled this way. The gap at the top of a U is not, because each gap column has
            // opaque pixels only below.
            if (x >= left && x <= right && y >= top && y <= bottom)
                filled.opaque[static_cast<size_t>(y * mask.width + x)] = true;
        }
    }
    return filled;
}

} // namespace

OpaqueMask MaskOfImage(const Image& image)
{
    OpaqueMask mask { image.GetWidth(), image.GetHeight(), {} };
    for (const uint32_t pixel : image.GetBits())
        mask.opaque.push_back(IsOpaque(pixel, 1.0f));
    // Pads missing pixels with transparent ones up to width × height, or trims any extra.
    mask.opaque.resize(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height), false);
    return mask;
}

OpaqueMask MaskOfLabel(const AnimLib::Anim& anim, const std::string& label, int longerSide, float opacity)
{
    const std::vector<const AnimLib::AnimObjectRecord*> pictures = ShownPictures(anim, label);
    const Extent extent = ExtentOf(pictures);
    // Anim units per mask pixel. An extent of 200 × 100 with a longerSide of 50 gives a step of 4
    // and a 50 × 25 mask.
    const float step
        = std::max(extent.right - extent.left, extent.bottom - extent.top) / static_cast<float>(longerSide);
    OpaqueMask mask;
    // No pictures, or an extent with no width and no height, gives an empty mask.
    if (pictures.empty() || step <= 0)
        return mask;
    mask.width = static_cast<int>(std::ceil((extent.right - extent.left) / step));
    mask.height = static_cast<int>(std::ceil((extent.bottom - extent.top) / step));
    mask.opaque.assign(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height), false);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            // Samples at the centre of each mask pixel.
            const float atX = extent.left + (static_cast<float>(x) + 0.5f) * step;
            const float atY = extent.top + (static_cast<float>(y) + 0.5f) * step;
            // Pictures are tried in frame order, and the first one whose pixel is opaque marks the
            // sample.
            for (const AnimLib::AnimObjectRecord* record : pictures) {
                int column = 0;
                int row = 0;
                if (!PixelOf(*record, atX, atY, &column, &row))
                    continue;
                const uint32_t pixel
                    = record->mImage
                          ->GetBits()[static_cast<size_t>(row * record->mImage->GetWidth() + column)];
                // The record's multiply colour alpha scales the requested opacity as well.
                if (IsOpaque(pixel, opacity * static_cast<float>(record->mMulColor >> 24) / 255.0f)) {
                    mask.opaque[static_cast<size_t>(y * mask.width + x)] = true;
                    break;
                }
            }
        }
    }
    return mask;
}

// The grid starts empty, and a mask with no opaque pixel leaves it that way.
Silhouette::Silhouette(const OpaqueMask& opaqueMask)
    : mCells(static_cast<size_t>(kCells * kCells), false)
{
    const OpaqueMask mask = Filled(opaqueMask);
    int left = mask.width;
    int top = mask.height;
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (!mask.opaque[static_cast<size_t>(y * mask.width + x)])
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    // With no opaque pixel, right stays at 0, which is not past left.
    if (right <= left)
        return;
    // Pixels of the box per cell, the same across and down.
    const double side = static_cast<double>(std::max(right - left, bottom - top)) / kCells;
    // Shifts the origin so the box sits centred in the square. For a box 64 wide and 32 high, side
    // is 4 and the square is 64 high; originY is top − 16, so the box fills rows 4 to 11.
    const double originX = left - (kCells * side - (right - left)) / 2;
    const double originY = top - (kCells * side - (bottom - top)) / 2;
    std::vector<int> covered(mCells.size(), 0);
    std::vector<int> total(mCells.size(), 0);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // The clamp keeps pixels at the box's edges inside the grid despite floating-point
            // rounding.
            const int column = std::clamp(static_cast<int>((x + 0.5 - originX) / side), 0, kCells - 1);
            const int row = std::clamp(static_cast<int>((y + 0.5 - originY) / side), 0, kCells - 1);
            const size_t cell = static_cast<size_t>(row * kCells + column);
            ++total[cell];
            covered[cell] += mask.opaque[static_cast<size_t>(y * mask.width + x)] ? 1 : 0;
        }
    }
    for (size_t cell = 0; cell < mCells.size(); ++cell)
        mCells[cell] = total[cell] > 0 && 2 * covered[cell] >= total[cell];
}

double Silhouette::DistanceTo(const Silhouette& other) const
{
    int either = 0;
    int onlyOne = 0;
    for (size_t cell = 0; cell < mCells.size(); ++cell) {
        either += mCells[cell] || other.mCells[cell] ? 1 : 0;
        onlyOne += mCells[cell] != other.mCells[cell] ? 1 : 0;
    }
    // The count of differing cells over the count of cells either one covers. Two empty grids
    // count as identical (0).
    return either == 0 ? 0.0 : static_cast<double>(onlyOne) / either;
}

int Silhouette::CellCount() const
{
    return static_cast<int>(std::count(mCells.begin(), mCells.end(), true));
}
