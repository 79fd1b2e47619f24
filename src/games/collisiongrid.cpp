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
    if (boxes.empty())
        return;
    float right = boxes.front().maxX;
    float bottom = boxes.front().maxY;
    mLeft = boxes.front().minX;
    mTop = boxes.front().minY;
    for (const Box& box : boxes) {
        mLeft = std::min(mLeft, box.minX);
        mTop = std::min(mTop, box.minY);
        right = std::max(right, box.maxX);
        bottom = std::max(bottom, box.maxY);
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
    const auto forEachCell = [this](const Box& box, auto action) {
        for (int row = Row(box.minY); row <= Row(box.maxY); ++row) {
            for (int column = Column(box.minX); column <= Column(box.maxX); ++column)
                action(static_cast<size_t>(row) * static_cast<size_t>(mColumns) + static_cast<size_t>(column));
        }
    };
    for (const Box& box : boxes)
        forEachCell(box, [this](size_t cell) { ++mCellStart[cell + 1]; });
    for (size_t cell = 0; cell < cells; ++cell)
        mCellStart[cell + 1] += mCellStart[cell];
    mBoxes.resize(mCellStart[cells]);
    mCellFirst.assign(mCellStart.begin(), mCellStart.end() - 1);
    for (const Box& box : boxes)
        forEachCell(box, [this, &box](size_t cell) { mBoxes[mCellFirst[cell]++] = box; });
    mCellFirst.assign(mCellStart.begin(), mCellStart.end() - 1);
}

} // namespace AppLib
