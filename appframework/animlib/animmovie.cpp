// Building an anim from a Flash movie: the movie's shapes turned into
// drawable paths.

#include "appframework/animlib/anim.h"

#include "appframework/animlib/animsprite.h"
#include "appframework/animlib/swfshape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace AnimLib {

namespace {

// A fill style as the path conversion sees it, plain or morph.
struct PathFill {
    bool isBitmap = false;
    bool hasBitmap = false;
    uint16_t bitmapId = 0;
    bool hasMatrix = false;
    Matrix3 matrix;
    Matrix3 endMatrix;
};

std::vector<PathFill> PathFills(const std::vector<SwfFillStyle>& styles)
{
    std::vector<PathFill> fills;
    for (const SwfFillStyle& style : styles) {
        PathFill& fill = fills.emplace_back();
        fill.isBitmap = style.IsBitmap();
        fill.hasBitmap = style.hasBitmap;
        fill.bitmapId = style.bitmapId;
        fill.hasMatrix = style.hasMatrix;
        fill.matrix = style.matrix;
        // A plain shape's bitmap is drawn without its rotation and skew.
        fill.matrix.m[1] = 0;
        fill.matrix.m[3] = 0;
        fill.endMatrix = fill.matrix;
    }
    return fills;
}

std::vector<PathFill> PathFills(const std::vector<SwfMorphFillStyle>& styles)
{
    std::vector<PathFill> fills;
    for (const SwfMorphFillStyle& style : styles) {
        PathFill& fill = fills.emplace_back();
        fill.isBitmap = style.type >= SWF_FILL_BITMAP_FIRST && style.type <= SWF_FILL_BITMAP_LAST;
        fill.hasBitmap = style.hasBitmap;
        fill.bitmapId = style.bitmapId;
        fill.hasMatrix = style.hasBitmap;
        fill.matrix = style.startBitmapMatrix;
        fill.endMatrix = style.endBitmapMatrix;
    }
    return fills;
}

// Turns shape records into paths, pass by pass; the bounds run over every
// pass.
class PathBuilder {
public:
    PathBuilder(const AnimLibrary* library, AnimShape& target)
        : mLibrary(library)
        , mTarget(target)
    {
    }

    void Pass(const std::vector<SwfShapeRecord>& records, std::vector<PathFill> fills,
        std::vector<std::unique_ptr<ShapePath>>& paths)
    {
        Vec2 pen;
        int64_t currentFill = -1;
        ShapePath* path = nullptr;
        Vec2 lastDirection;
        int32_t count = 0;
        bool first = true;
        const auto append = [&](const Vec2& point) {
            if (!path)
                return;
            path->points.push_back(point);
            mMin = { std::min(mMin.x, point.x), std::min(mMin.y, point.y) };
            mMax = { std::max(mMax.x, point.x), std::max(mMax.y, point.y) };
            ++count;
        };
        for (const SwfShapeRecord& record : records) {
            switch (record.kind) {
            case SWF_RECORD_STYLE_CHANGE: {
                if (record.newStyles)
                    fills = PathFills(record.newStyles->fillStyles);
                const uint32_t fill = record.fillStyle0 != 0 ? record.fillStyle0 : record.fillStyle1;
                pen = { record.x, record.y };
                const PathFill* style = fill != 0 && fill <= fills.size() ? &fills[fill - 1] : nullptr;
                if (fill != currentFill) {
                    currentFill = fill;
                    if (style && style->isBitmap && style->bitmapId != 0) {
                        paths.push_back(std::make_unique<ShapePath>());
                        path = paths.back().get();
                    }
                }
                if (style) {
                    mTarget.mMatrix = style->hasMatrix ? style->matrix : Matrix3();
                    mTarget.mEndMatrix = style->hasMatrix ? style->endMatrix : Matrix3();
                    if (style->hasBitmap && path) {
                        path->image = mLibrary ? mLibrary->GetImage(style->bitmapId) : nullptr;
                        path->bitmapId = style->bitmapId;
                    }
                }
                append(pen);
                break;
            }
            case SWF_RECORD_STRAIGHT_EDGE: {
                pen = { pen.x + record.x, pen.y + record.y };
                const float length = std::sqrt(record.x * record.x + record.y * record.y);
                const Vec2 direction = length > 0 ? Vec2 { record.x / length, record.y / length } : Vec2();
                // Collinear points merge into one edge.
                if (!first && path && !path->points.empty()
                    && direction.x * lastDirection.x + direction.y * lastDirection.y > 0.99f)
                    path->points.pop_back();
                lastDirection = direction;
                append(pen);
                break;
            }
            case SWF_RECORD_CURVED_EDGE:
                // A curve becomes one straight segment to its anchor.
                pen = { pen.x + record.x + record.anchorX, pen.y + record.y + record.anchorY };
                append(pen);
                break;
            case SWF_RECORD_MORPH_MARKER:
                break;
            }
            first = false;
        }
        mTarget.mPointCount = count;
        mTarget.mBounds = Extent(0);
    }

    bool HasPoints() const { return mMin.x <= mMax.x; }
    // The extent of every point, grown by margin; all 0 without points.
    FRect Extent(float margin) const
    {
        if (!HasPoints())
            return FRect();
        return { mMin.x, mMin.y, mMax.x - mMin.x + margin, mMax.y - mMin.y + margin };
    }

private:
    const AnimLibrary* mLibrary;
    AnimShape& mTarget;
    Vec2 mMin { std::numeric_limits<float>::max(), std::numeric_limits<float>::max() };
    Vec2 mMax { std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest() };
};

} // namespace

void Anim::BuildShapePaths(BaseShape* source, AnimShape* target)
{
    PathBuilder builder(mLibrary, *target);
    if (auto* morph = dynamic_cast<MorphShape*>(source)) {
        builder.Pass(morph->mStartShape->mRecords, PathFills(morph->mFillStyles), target->mPaths);
        builder.Pass(morph->mEndShape->mRecords, PathFills(morph->mFillStyles), target->mEndPaths);
    } else if (auto* shape = dynamic_cast<Shape*>(source)) {
        builder.Pass(shape->mRecords, PathFills(shape->mFillStyles), target->mPaths);
    }
    if (builder.HasPoints())
        mContentRect = builder.Extent(1);
}

} // namespace AnimLib
