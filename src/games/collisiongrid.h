#pragma once

#include "src/collisionbounds.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace AppLib {

// A uniform grid over numbered boxes (the broad phase's entries): a query
// looks only at the boxes in the cells its own box covers, so its work
// follows the crowd around it rather than the number of boxes. A box lies
// in every cell it covers; within a cell the boxes keep the ascending order
// they were given in.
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

    // Calls visit(entry, overlaps) for each box numbered `firstEntry` or
    // more in the cells the bounds cover (a box in several of them once for
    // each), overlaps telling whether it overlaps the bounds. False, calling
    // nothing, when a query before started higher.
    template <class Visit> bool Query(const CollisionBounds& bounds, uint32_t firstEntry, Visit visit)
    {
        if (firstEntry < mPassedBelow)
            return false;
        mPassedBelow = firstEntry;
        if (mBoxes.empty())
            return true;
        const int firstColumn = Column(bounds.minX);
        const int lastColumn = Column(bounds.maxX);
        for (int row = Row(bounds.minY); row <= Row(bounds.maxY); ++row) {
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
    // Outside the grid counts as its edge cell: no box lies further out.
    int CellOf(float offset, int count) const
    {
        const float cell = std::min(std::max(offset * mCellsPerUnit, 0.0f), static_cast<float>(count - 1));
        return static_cast<int>(cell);
    }

    // The boxes cell by cell; a cell's run starts at mCellStart[cell], and
    // from mCellFirst[cell] on its boxes are not yet passed.
    std::vector<Box> mBoxes;
    std::vector<uint32_t> mCellStart;
    std::vector<uint32_t> mCellFirst;
    float mLeft = 0;
    float mTop = 0;
    float mCellsPerUnit = 1;
    int mColumns = 0;
    int mRows = 0;
    uint32_t mPassedBelow = 0;
};

} // namespace AppLib
