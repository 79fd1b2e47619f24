#pragma once

#include "src/collisionbounds.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <vector>

namespace AppLib {

// A uniform grid over numbered boxes (the broad phase's entries): each box
// lies in the one cell that holds its top left corner, and a query looks
// only at the cells where the corner of a box reaching into its bounds may
// lie: those the bounds cover, widened left and up by the widest and the
// tallest box. Its work follows the crowd around it rather than the number
// of boxes, and it meets each box once. Within a cell the boxes keep the
// ascending order they were given in.
//
// Queries start at a number and pass over the boxes below it, for good:
// each cell remembers how far its boxes were passed. A query may not start
// lower than one before it (Query answers false).
class CollisionGrid {
public:
    struct Box {
        float minX = 0;
        float maxX = 0;
        float minY = 0;
        float maxY = 0;
        uint32_t entry = 0;
    };

    // Lays the grid over the boxes, given in ascending order of their
    // numbers, with square cells of the size (at least as large as needed
    // to keep the cells fewer than four per box).
    void Build(const std::vector<Box>& boxes, float cellSize);

    // Takes the box out of the grid: no query meets it again. `built` is
    // the box as it was given to Build.
    void Drop(const Box& built);

    // Calls visit(entry, overlaps) for each box numbered `firstEntry` or
    // more whose corner lies in the cells looked at, overlaps telling
    // whether it overlaps the bounds. False, calling nothing, when a query
    // before started higher.
    template <class Visit> bool Query(const CollisionBounds& bounds, uint32_t firstEntry, Visit visit)
    {
        if (firstEntry < mPassedBelow)
            return false;
        mPassedBelow = firstEntry;
        if (mBoxes.empty())
            return true;
        const int firstColumn = Column(bounds.minX - mReachX);
        const int lastColumn = Column(bounds.maxX);
        const int lastRow = Row(bounds.maxY);
        for (int row = Row(bounds.minY - mReachY); row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(mColumns)
                    + static_cast<size_t>(column);
                const uint32_t end = mCellStart[cell + 1];
                uint32_t& first = mCellFirst[cell];
                while (first < end && mBoxes[first].entry < firstEntry)
                    ++first;
                for (uint32_t k = first; k < end; ++k) {
                    const Box& box = mBoxes[k];
                    visit(box.entry,
                        (box.minX <= bounds.maxX) & (box.maxX >= bounds.minX) & (box.minY <= bounds.maxY)
                            & (box.maxY >= bounds.minY));
                }
            }
        }
        return true;
    }

private:
    int Column(float x) const { return CellOf(x - mLeft, mColumns); }
    int Row(float y) const { return CellOf(y - mTop, mRows); }
    // Outside the grid counts as its edge cell: no corner lies further out.
    int CellOf(float offset, int count) const
    {
        const float cell = std::min(std::max(offset * mCellsPerUnit, 0.0f), static_cast<float>(count - 1));
        return static_cast<int>(cell);
    }
    size_t CellOfCorner(const Box& box) const
    {
        return static_cast<size_t>(Row(box.minY)) * static_cast<size_t>(mColumns)
            + static_cast<size_t>(Column(box.minX));
    }

    // The boxes cell by cell; a cell's run starts at mCellStart[cell], and
    // from mCellFirst[cell] on its boxes are not yet passed.
    std::vector<Box> mBoxes;
    std::vector<uint32_t> mCellStart;
    std::vector<uint32_t> mCellFirst;
    // Where each box goes while the grid is laid.
    std::vector<uint32_t> mCellOfBox;
    float mLeft = 0;
    float mTop = 0;
    float mCellsPerUnit = 1;
    // The widest and the tallest box.
    float mReachX = 0;
    float mReachY = 0;
    int mColumns = 0;
    int mRows = 0;
    uint32_t mPassedBelow = 0;
};

} // namespace AppLib
