/*
 * Checks how Anim::BuildShapePaths turns shape records into the paths of an AnimShape, and how
 * AnimShape::GetPoints gathers path points. Move, Line and Curve build style-change, straight and
 * curved records, and BitmapFill and SolidFill build fill styles. The fixture gives the anim a
 * library holding an image under id 3 for bitmap fills to find. Build makes a fresh AnimShape on
 * that library and fills it from a source shape, which also widens the anim's content rectangle.
 */
#include "appframework/animlib/animsprite.h"

#include "appframework/animlib/swfshape.h"
#include "appframework/image.h"
#include "support/anim_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TEST_FILE_SCOPE {

using AnimLib::AnimShape;
using AnimLib::SwfShapeRecord;

// Sets an absolute position; fill indices count from 1, so in the tests below 2 picks the second
// entry of mFillStyles.
SwfShapeRecord Move(float x, float y, uint32_t fill0, uint32_t fill1 = 0)
{
    SwfShapeRecord record;
    record.kind = AnimLib::SWF_RECORD_STYLE_CHANGE;
    record.x = x;
    record.y = y;
    record.fillStyle0 = fill0;
    record.fillStyle1 = fill1;
    return record;
}

// Offsets from the current point: after Move(1, 2), Line(10, 0) reaches (11, 2).
SwfShapeRecord Line(float dx, float dy)
{
    SwfShapeRecord record;
    record.kind = AnimLib::SWF_RECORD_STRAIGHT_EDGE;
    record.x = dx;
    record.y = dy;
    return record;
}

// Control offset then anchor offset, both relative: from (15, 0), Curve(10, 0, 0, 10) ends at (25,
// 10).
SwfShapeRecord Curve(float controlX, float controlY, float anchorX, float anchorY)
{
    SwfShapeRecord record;
    record.kind = AnimLib::SWF_RECORD_CURVED_EDGE;
    record.x = controlX;
    record.y = controlY;
    record.anchorX = anchorX;
    record.anchorY = anchorY;
    return record;
}

// A bitmap fill with both its bitmap and matrix flags set; the id is looked up in the anim's
// library.
AnimLib::SwfFillStyle BitmapFill(uint16_t bitmapId, const Matrix3& matrix = Matrix3())
{
    AnimLib::SwfFillStyle style;
    style.type = 0x41;
    style.hasBitmap = true;
    style.hasMatrix = true;
    style.bitmapId = bitmapId;
    style.matrix = matrix;
    return style;
}

AnimLib::SwfFillStyle SolidFill()
{
    AnimLib::SwfFillStyle style;
    style.hasColor = true;
    return style;
}

using Points = std::vector<std::pair<float, float>>;

Points PointsOf(const AnimLib::ShapePath& path)
{
    Points points;
    for (const Vec2& point : path.points)
        points.emplace_back(point.x, point.y);
    return points;
}

// An anim whose library holds a 4 x 2 image under id 3.
class ShapePathTest : public ::testing::Test {
protected:
    ShapePathTest()
    {
        mAnim.mLibrary = new AnimLib::AnimLibrary();
        // The library takes ownership through the moved pointer, and mImage keeps a raw pointer
        // for comparisons.
        auto image = std::make_unique<Image>(mScoped.system.device);
        mImage = image.get();
        mAnim.mLibrary->AddImage(3, std::move(image));
    }

    std::unique_ptr<AnimShape> Build(AnimLib::BaseShape& source)
    {
        auto shape = std::make_unique<AnimShape>(mAnim.mLibrary);
        // BuildShapePaths also grows mAnim.mContentRect, which some tests read after building.
        mAnim.BuildShapePaths(&source, shape.get());
        return shape;
    }

    ScopedAnimSystem mScoped;
    AnimLib::Anim mAnim;
    Image* mImage = nullptr;
};

TEST_F(ShapePathTest, OnlyBitmapFillsBecomePaths)
{
    AnimLib::Shape solid;
    solid.mFillStyles = { SolidFill() };
    solid.mRecords.push_back(Move(0, 0, 1));
    solid.mRecords.push_back(Line(10, 0));
    solid.mRecords.push_back(Line(0, 10));
    // A solid fill yields no path.
    EXPECT_TRUE(Build(solid)->mPaths.empty());

    AnimLib::Shape bitmap;
    Matrix3 fill;
    fill.m[0] = 0.5f;
    fill.m[1] = 0.25f;
    fill.m[3] = -0.25f;
    fill.m[2] = 7;
    bitmap.mFillStyles.push_back(SolidFill());
    bitmap.mFillStyles.push_back(BitmapFill(3, fill));
    // A fillStyle1 of 2 picks the bitmap fill, the second style.
    bitmap.mRecords.push_back(Move(1, 2, 0, 2));
    bitmap.mRecords.push_back(Line(10, 0));
    bitmap.mRecords.push_back(Line(0, 10));
    const std::unique_ptr<AnimShape> shape = Build(bitmap);
    ASSERT_EQ(shape->mPaths.size(), 1u);
    EXPECT_EQ(shape->mPaths[0]->image, mImage);
    EXPECT_EQ(shape->mPaths[0]->bitmapId, 3);
    EXPECT_EQ(PointsOf(*shape->mPaths[0]), Points({ { 1, 2 }, { 11, 2 }, { 11, 12 } }))
        << "a 90-degree corner is kept";
    // Of the fill matrix, only m[0] and the translation m[2] survive; the 0.25 and -0.25 entries
    // become 0.
    EXPECT_EQ(std::vector<float>(shape->mMatrix.m, shape->mMatrix.m + 9),
        std::vector<float>({ 0.5f, 0, 7, 0, 1, 0, 0, 0, 1 }))
        << "the bitmap is drawn without rotation or skew";
    EXPECT_EQ(shape->mPointCount, 3);
    EXPECT_EQ(shape->mBounds.x, 1);
    EXPECT_EQ(shape->mBounds.w, 10);
    EXPECT_EQ(mAnim.mContentRect.w, 11) << "the content extent counts both end pixels";
    EXPECT_EQ(mAnim.mContentRect.y, 2);
}

TEST_F(ShapePathTest, CollinearEdgesMergeAndCurvesEndAtTheirAnchor)
{
    AnimLib::Shape shape;
    shape.mFillStyles = { BitmapFill(3) };
    shape.mRecords.push_back(Move(0, 0, 1));
    shape.mRecords.push_back(Line(5, 0));
    shape.mRecords.push_back(Line(5, 0));
    shape.mRecords.push_back(Line(5, 0));
    shape.mRecords.push_back(Curve(10, 0, 0, 10));
    const std::unique_ptr<AnimShape> built = Build(shape);
    ASSERT_EQ(built->mPaths.size(), 1u);
    // The three collinear steps of 5 merge into one edge to (15, 0), and the curve adds only its
    // end point.
    EXPECT_EQ(PointsOf(*built->mPaths[0]), Points({ { 0, 0 }, { 15, 0 }, { 25, 10 } }));
}

TEST_F(ShapePathTest, AMissingBitmapLeavesThePathWithoutAnImage)
{
    AnimLib::Shape shape;
    shape.mFillStyles = { BitmapFill(9) };
    shape.mRecords.push_back(Move(0, 0, 1));
    shape.mRecords.push_back(Line(5, 5));
    const std::unique_ptr<AnimShape> built = Build(shape);
    ASSERT_EQ(built->mPaths.size(), 1u);
    // An id missing from the library, here 9, still yields a path, which keeps the id with a null
    // image.
    EXPECT_EQ(built->mPaths[0]->image, nullptr);
    EXPECT_EQ(built->mPaths[0]->bitmapId, 9);
}

TEST_F(ShapePathTest, NewStylesStartANewPath)
{
    AnimLib::Shape shape;
    shape.mFillStyles = { BitmapFill(3) };
    shape.mRecords.push_back(Move(0, 0, 1));
    shape.mRecords.push_back(Line(4, 0));
    SwfShapeRecord restyle = Move(20, 0, 1);
    restyle.newStyles = std::make_unique<AnimLib::SwfNewStyles>();
    restyle.newStyles->fillStyles = { BitmapFill(3) };
    shape.mRecords.push_back(std::move(restyle));
    shape.mRecords.push_back(Line(0, 4));
    const std::unique_ptr<AnimShape> built = Build(shape);
    // Points (0, 0), (4, 0), (20, 0), (20, 4): the restyle keeps fill index 1, so the move joins
    // the same path.
    ASSERT_EQ(built->mPaths.size(), 1u) << "the same fill index continues the path";
    EXPECT_EQ(PointsOf(*built->mPaths[0]).size(), 4u);

    AnimLib::Shape two;
    two.mFillStyles = { BitmapFill(3), BitmapFill(3) };
    two.mRecords.push_back(Move(0, 0, 1));
    two.mRecords.push_back(Line(4, 0));
    two.mRecords.push_back(Move(0, 0, 2));
    two.mRecords.push_back(Line(0, 4));
    const std::unique_ptr<AnimShape> twoPaths = Build(two);
    // Different fill indices split the edges into two paths, even with identical bitmap styles.
    ASSERT_EQ(twoPaths->mPaths.size(), 2u);
    EXPECT_EQ(PointsOf(*twoPaths->mPaths[1]), Points({ { 0, 0 }, { 0, 4 } }));
}

TEST_F(ShapePathTest, AMorphShapeConvertsBothEdgeSetsAndBoundsCoverBoth)
{
    AnimLib::MorphShape morph;
    AnimLib::SwfMorphFillStyle fill;
    fill.type = 0x40;
    fill.hasBitmap = true;
    fill.bitmapId = 3;
    fill.startBitmapMatrix.m[2] = 1;
    fill.endBitmapMatrix.m[2] = 2;
    morph.mFillStyles = { fill };
    morph.mStartShape->mRecords.push_back(Move(0, 0, 1));
    morph.mStartShape->mRecords.push_back(Line(10, 0));
    morph.mEndShape->mRecords.push_back(Move(0, 0, 1));
    morph.mEndShape->mRecords.push_back(Line(0, 30));
    // Start and end edges fill mPaths and mEndPaths, and the fill's start and end bitmap
    // translations become mMatrix and mEndMatrix. The bounds take width 10 from the start edge and
    // height 30 from the end edge.
    const std::unique_ptr<AnimShape> built = Build(morph);
    ASSERT_EQ(built->mPaths.size(), 1u);
    ASSERT_EQ(built->mEndPaths.size(), 1u);
    EXPECT_EQ(PointsOf(*built->mEndPaths[0]), Points({ { 0, 0 }, { 0, 30 } }));
    EXPECT_EQ(built->mMatrix.m[2], 1);
    EXPECT_EQ(built->mEndMatrix.m[2], 2);
    EXPECT_EQ(built->mBounds.w, 10);
    EXPECT_EQ(built->mBounds.h, 30);
}

TEST_F(ShapePathTest, AShapeWithoutPointsHasEmptyBounds)
{
    AnimLib::Shape empty;
    const std::unique_ptr<AnimShape> built = Build(empty);
    EXPECT_TRUE(built->mPaths.empty());
    EXPECT_EQ(built->mBounds.w, 0);
    // Nothing built leaves zero-width bounds and content.
    EXPECT_EQ(mAnim.mContentRect.w, 0);
}

TEST_F(ShapePathTest, PointsOfEveryPathGoToOneSharedBuffer)
{
    AnimShape first(mAnim.mLibrary);
    first.mPaths.push_back(std::make_unique<AnimLib::ShapePath>());
    first.mPaths.back()->points = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    first.mPaths.push_back(std::make_unique<AnimLib::ShapePath>());
    first.mPaths.back()->points = { { 5, 5 }, { 6, 5 }, { 6, 6 } };
    AnimShape second(mAnim.mLibrary);
    second.mPaths.push_back(std::make_unique<AnimLib::ShapePath>());
    second.mPaths.back()->points = { { 9, 9 } };
    // GetPoints joins the paths of the first shape, 4 + 3 = 7 points, into one buffer shared by
    // every AnimShape. The second shape's call returns the same pointer, so a held pointer sees
    // its contents replaced.
    const std::vector<Vec2>* points = first.GetPoints();
    EXPECT_EQ(points->size(), 7u);
    EXPECT_EQ(second.GetPoints(), points);
    EXPECT_EQ(points->size(), 1u) << "another shape's call refills the buffer";
}

} // namespace
