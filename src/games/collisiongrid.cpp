#include "src/games/collisiongrid.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

// Cells per box at most, so that a few far-flung boxes cannot make the
// grid large.
constexpr double kCellsPerBox = 4.0;

} // namespace

void CollisionGrid::Build(const std::vector<Box>& boxes, float cellSize)
{
    mBoxes.clear();
    mCellStart.clear();
    mCellFirst.clear();
    mPassedBelow = 0;
    mColumns = 0;
    mRows = 0;
    mReachX = 0;
    mReachY = 0;
    if (boxes.empty())
        return;
    mLeft = boxes.front().minX;
    mTop = boxes.front().minY;
    float right = mLeft;
    float bottom = mTop;
    for (const Box& box : boxes) {
        mLeft = std::min(mLeft, box.minX);
        mTop = std::min(mTop, box.minY);
        right = std::max(right, box.minX);
        bottom = std::max(bottom, box.minY);
        mReachX = std::max(mReachX, box.maxX - box.minX);
        mReachY = std::max(mReachY, box.maxY - box.minY);
    }
    // Widths and heights in double: far apart boxes may span more than a
    // float holds exactly.
    const double width = static_cast<double>(right) - mLeft;
    const double height = static_cast<double>(bottom) - mTop;
    double size = std::max(static_cast<double>(cellSize), 1e-3);
    const double most = kCellsPerBox * static_cast<double>(boxes.size()) + 16.0;
    while ((std::floor(width / size) + 1) * (std::floor(height / size) + 1) > most)
        size *= 2;
    mCellsPerUnit = static_cast<float>(1.0 / size);
    mColumns = static_cast<int>(std::floor(width / size)) + 1;
    mRows = static_cast<int>(std::floor(height / size)) + 1;

    // Counted, then laid cell by cell in the boxes' order.
    const size_t cells = static_cast<size_t>(mColumns) * static_cast<size_t>(mRows);
    mCellStart.assign(cells + 1, 0);
    mCellOfBox.resize(boxes.size());
    for (size_t k = 0; k < boxes.size(); ++k) {
        mCellOfBox[k] = static_cast<uint32_t>(CellOfCorner(boxes[k]));
        ++mCellStart[mCellOfBox[k] + 1];
    }
    for (size_t cell = 0; cell < cells; ++cell)
        mCellStart[cell + 1] += mCellStart[cell];
    mBoxes.resize(boxes.size());
    mCellFirst.assign(mCellStart.begin(), mCellStart.end() - 1);
    for (size_t k = 0; k < boxes.size(); ++k)
        mBoxes[mCellFirst[mCellOfBox[k]]++] = boxes[k];
    mCellFirst.assign(mCellStart.begin(), mCellStart.end() - 1);
}

void CollisionGrid::Drop(const Box& built)
{
    const size_t cell = CellOfCorner(built);
    for (uint32_t k = mCellStart[cell]; k < mCellStart[cell + 1]; ++k) {
        Box& box = mBoxes[k];
        if (box.entry != built.entry)
            continue;
        // An empty box overlaps nothing.
        box.minX = FLT_MAX;
        box.maxX = -FLT_MAX;
        return;
    }
}

} // namespace AppLib
