/*
 * Checks how a copy of a one-frame baked template draws on a recording graphics device, and how it
 * answers queries about its objects. Each test builds its frame with Make, which bakes the
 * template and creates a copy wired to the recording listener. The copy is what gets drawn, and it
 * is released through Release, either inside a test's loop or in TearDown. The device log holds
 * image draws with their matrices and colours, plus every pixel shader constant write. The
 * listener log holds group begin and end calls and per-record pre and post calls, so order and
 * skipping can be compared exactly. AnimQueryTest reuses the fixture for lookups by name.
 */
#include "appframework/animlib/anim.h"

#include "appframework/image.h"
#include "support/anim_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AnimLib::Anim;
using AnimLib::AnimFrame;
using AnimLib::AnimObjectRecord;
using Log = std::vector<std::string>;
using Floats = std::vector<float>;

// A colour word of the bytes r, g, b, a from the low byte up.
uint32_t ColorWord(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    // Example: ColorWord(255, 128, 0, 128) is 0x800080FF.
    return r | (g << 8) | (b << 16) | (a << 24);
}

// Draws a copy of a one-frame baked template on a recording device; the
// images a to d are 4 x 2 pixels each.
class AnimDrawTest : public ::testing::Test {
protected:
    // All four images hold the same eight white pixels, so the tests tell them apart only by
    // pointer.
    AnimDrawTest()
    {
        const std::vector<uint32_t> pixels(8, 0xFFFFFFFF);
        for (Image* image : { &a, &b, &c, &d })
            image->SetBits(pixels.data(), 4, 2, false);
    }
    // Copies are ended with Release, not delete; tests that make several copies release each one
    // themselves and reset copy to null, so nothing is released twice here.
    void TearDown() override
    {
        if (copy)
            copy->Release();
    }

    // Overwrites copy, so any earlier copy must already be released; the listener is set on the
    // copy only, not on the template.
    void Make(AnimFrame frame)
    {
        anim = MakeBakedTemplate({ std::move(frame) });
        copy = new Anim(anim.get());
        copy->mListener = &listener;
    }

    // The images drawn, in order.
    std::vector<Image*> Drawn() const
    {
        // Only DrawImageMatrixAt calls count, so an image the listener skips or a group skip
        // passes over leaves no entry.
        std::vector<Image*> images;
        for (const DeviceCall& call : device.CallsOf("DrawImageMatrixAt"))
            images.push_back(call.image);
        return images;
    }

    // Declared before the images, which are given its address, so it is built first and destroyed
    // after them.
    RecordingGraphicsDevice device;
    Image a { &device };
    Image b { &device };
    Image c { &device };
    Image d { &device };
    RecordingAnimListener listener;
    std::unique_ptr<Anim> anim;
    // Null whenever no copy is live; TearDown relies on that.
    Anim* copy = nullptr;
};

// The record at (10, 20) minus the origin (10, 20) puts the image at 0, so each draw matrix's
// translation is just the transform's: 0 for identity and (100, 50) for the moved one. DrawAt with
// scale 2 doubles the position as well: (3, 4) lands at (6, 8), with m[0] equal to 2.
TEST_F(AnimDrawTest, TheOriginIsSubtractedBeforeTheTransform)
{
    Make({ ImageRecord(&a, 10, 20) });
    copy->SetOrigin(10, 20);
    const Matrix3 identity;
    copy->Draw(&device, &identity);
    const Matrix3 moved = Translation(100, 50);
    copy->Draw(&device, &moved);
    copy->DrawAt(&device, 3, 4, 1, 0);
    copy->DrawAt(&device, 3, 4, 2, 0);
    const std::vector<DeviceCall> draws = device.CallsOf("DrawImageMatrixAt");
    ASSERT_EQ(draws.size(), 4u);
    struct Expected {
        float x;
        float y;
        float scale;
    };
    const Expected expected[] = { { 0, 0, 1 }, { 100, 50, 1 }, { 3, 4, 1 }, { 6, 8, 2 } };
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].image, &a);
        // m[2] and m[5] are the x and y translation and m[0] the x scale; the draw's own x and y
        // stay 0, so all placement travels in the matrix.
        EXPECT_FLOAT_EQ(draws[i].matrix.m[2], expected[i].x);
        EXPECT_FLOAT_EQ(draws[i].matrix.m[5], expected[i].y);
        EXPECT_FLOAT_EQ(draws[i].matrix.m[0], expected[i].scale);
        EXPECT_EQ(draws[i].x, 0);
        EXPECT_EQ(draws[i].y, 0);
    }
}

TEST_F(AnimDrawTest, ColourWordsBecomeShaderConstantsScaledByTheMultiplyingAlpha)
{
    struct Case {
        const char* what;
        uint32_t flags;
        uint32_t mul;
        uint32_t add;
        Floats c0;
        Floats c1;
    };
    // Bytes as fractions of 255.
    const auto f = [](int byte) { return static_cast<float>(byte) / 255.0f; };
    // Multiplying bytes are scaled by their own alpha 128: 255 becomes 128, 128 becomes 64, and
    // the alpha itself 64. With both flags, the additive bytes 255, 10, 200, 255 are scaled by the
    // same alpha to 128, 5, 100, 128. Alone, the additive word is unscaled, and c0 keeps the zeros
    // written before each case.
    const Case cases[] = {
        { "multiplying", AnimLib::OBJ_MUL_COLOR, ColorWord(255, 128, 0, 128), 0, { f(128), f(64), 0, f(64) },
            { 0, 0, 0, 0 } },
        { "additive after it", AnimLib::OBJ_MUL_COLOR | AnimLib::OBJ_ADD_COLOR, ColorWord(255, 128, 0, 128),
            ColorWord(255, 10, 200, 255), { f(128), f(64), 0, f(64) }, { f(128), f(5), f(100), f(128) } },
        { "additive alone", AnimLib::OBJ_ADD_COLOR, 0, ColorWord(255, 10, 200, 7), { 0, 0, 0, 0 },
            { f(255), f(10), f(200), f(7) } },
        { "opaque white", AnimLib::OBJ_MUL_COLOR, 0xFFFFFFFF, 0, { 1, 1, 1, 1 }, { 0, 0, 0, 0 } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Zeroing both registers first shows which register a case leaves untouched.
        const float zero[8] = {};
        device.SetPixelShaderConstants(0, zero, 8);
        AnimObjectRecord record = ImageRecord(&a, 0, 0);
        record.mFlags |= test.flags;
        record.mMulColor = test.mul;
        record.mAddColor = test.add;
        Make({ record });
        copy->Draw(&device, nullptr);
        // Exact float equality holds because each expected value is built the same way, the byte
        // over 255.0f.
        EXPECT_EQ(device.PixelConstant(0), test.c0);
        EXPECT_EQ(device.PixelConstant(1), test.c1);
        copy->Release();
        copy = nullptr;
    }
}

TEST_F(AnimDrawTest, ScopedColoursAreRestoredAfterTheirRecordAndPlainOnesStay)
{
    // Distinct starting values make the restore visible: after record a, c0 must return to 0.5 and
    // c1 to 0.25.
    const float before[8] = { 0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.25f, 0.25f, 0.25f };
    device.SetPixelShaderConstants(0, before, 8);
    AnimObjectRecord scoped = ImageRecord(&a, 0, 0);
    scoped.mFlags |= AnimLib::OBJ_MUL_COLOR_SCOPED | AnimLib::OBJ_ADD_COLOR_SCOPED;
    scoped.mMulColor = 0xFFFFFFFF;
    scoped.mAddColor = ColorWord(255, 0, 0, 0);
    AnimObjectRecord plain = ImageRecord(&b, 0, 0);
    plain.mFlags |= AnimLib::OBJ_ADD_COLOR;
    plain.mAddColor = ColorWord(0, 255, 0, 0);
    Make({ scoped, plain });
    // Drops the constant write above and anything Make recorded, so the steps begin with the draw.
    device.ClearLog();
    copy->Draw(&device, nullptr);

    std::vector<std::string> steps;
    // Only the first float of each write is kept, cut to four characters: std::to_string(1.0f) is
    // 1.000000 and is logged as 1.00.
    for (const DeviceCall& call : device.calls) {
        if (call.op == "SetPixelShaderConstants")
            steps.push_back(
                "c" + std::to_string(call.reg) + "=" + std::to_string(call.values[0]).substr(0, 4));
        else if (call.op == "DrawImageMatrixAt")
            steps.push_back(call.image == &a ? "draw a" : "draw b");
    }
    // The scoped record writes both registers, draws a, then restores c0 before c1. The plain
    // record writes only c1, whose first value is 0 for a green-only colour.
    EXPECT_EQ(steps, Log({ "c0=1.00", "c1=1.00", "draw a", "c0=0.50", "c1=0.25", "c1=0.00", "draw b" }));
    EXPECT_EQ(device.PixelConstant(0), Floats({ 0.5f, 0.5f, 0.5f, 0.5f }));
    EXPECT_EQ(device.PixelConstant(1), Floats({ 0, 1, 0, 0 })) << "a plain colour stays in force";
}

// The frame of the nested-group cases: a and c in the group "outer", b in
// "inner" inside it, d after both.
AnimFrame NestedGroups(Image* a, Image* b, Image* c, Image* d)
{
    return { GroupStart("outer"), ImageRecord(a, 0, 0), GroupStart("inner"), ImageRecord(b, 0, 0), GroupEnd(),
        ImageRecord(c, 0, 0), GroupEnd(), ImageRecord(d, 0, 0) };
}

TEST_F(AnimDrawTest, NamedGroupsCallBeginAndEndAndHiddenOrSuppressedOnesSkipToTheNextGroupEnd)
{
    struct Case {
        const char* what;
        std::string hidden;
        std::string suppressed;
        Log calls;
        std::vector<Image*> drawn;
    };
    // Skipping does not count nesting: it ends at the first group end, which
    // is processed (and closes the group on top of the name stack); the
    // records after it draw.
    const Case cases[] = {
        { "nothing hidden", "", "",
            { "begin:outer", "pre:", "post:", "begin:inner", "pre:", "post:", "end:inner",
                "pre:", "post:", "end:outer", "pre:", "post:" },
            { &a, &b, &c, &d } },
        { "outer hidden", "outer", "", { "end:outer", "pre:", "post:", "pre:", "post:" }, { &c, &d } },
        { "inner hidden", "inner", "",
            { "begin:outer", "pre:", "post:", "end:inner", "pre:", "post:", "end:outer", "pre:", "post:" },
            { &a, &c, &d } },
        { "outer suppressed", "", "outer", { "begin:outer", "end:outer", "pre:", "post:", "pre:", "post:" },
            { &c, &d } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Make(NestedGroups(&a, &b, &c, &d));
        // Hiding is set on the copy, so each case's fresh copy starts with nothing hidden.
        if (!test.hidden.empty())
            copy->HideObject(test.hidden);
        // Holds the empty string when nothing is suppressed; the first case shows that this
        // suppresses nothing.
        listener.suppressed = { test.suppressed };
        listener.log.clear();
        device.ClearLog();
        copy->Draw(&device, nullptr);
        EXPECT_EQ(listener.log, test.calls);
        EXPECT_EQ(Drawn(), test.drawn);
        copy->Release();
        copy = nullptr;
    }
}

TEST_F(AnimDrawTest, UnnamedGroupsEndToo)
{
    // The unnamed start calls no begin, yet its end still reports end with an empty name.
    Make({ GroupStart("arm"), GroupStart(""), ImageRecord(&a, 0, 0), GroupEnd(), GroupEnd(), GroupEnd() });
    copy->Draw(&device, nullptr);
    EXPECT_EQ(listener.log, Log({ "begin:arm", "pre:", "post:", "end:", "end:arm" }))
        << "a group end without a group start calls nothing";
}

TEST_F(AnimDrawTest, ShowObjectUndoesHideObject)
{
    // The GroupEnd after the named image reports nothing, so a named image record opens no group
    // of its own.
    Make({ ImageRecord(&a, 0, 0, "flag"), GroupEnd(), ImageRecord(&b, 0, 0) });
    copy->HideObject("flag");
    // A second HideObject of the same name adds no duplicate, so one ShowObject clears it.
    copy->HideObject("flag");
    EXPECT_EQ(copy->mHiddenNames, std::vector<std::string>({ "flag" }));
    copy->Draw(&device, nullptr);
    EXPECT_EQ(Drawn(), std::vector<Image*>({ &a, &b })) << "a hidden image record itself still draws";
    EXPECT_EQ(listener.log, Log({ "pre:flag", "post:flag", "pre:", "post:" }));
    copy->ShowObject("flag");
    EXPECT_TRUE(copy->mHiddenNames.empty());
}

// Tints the device in every image's turn.
class TintingListener : public RecordingAnimListener {
public:
    // Logs first, then overrides the device colour, so the colour recorded with the next draw
    // shows whether the listener's colour is used.
    void PreDrawChild(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override
    {
        RecordingAnimListener::PreDrawChild(device, info);
        device->SetColor(Color(255, 0, 0, 255));
    }
};

TEST_F(AnimDrawTest, AnImageTheListenerSkipsIsNotDrawnAndTheDeviceColourComesBackAfterEveryRecord)
{
    TintingListener tinting;
    Make({ ImageRecord(&a, 0, 0), ImageRecord(&b, 0, 0) });
    copy->mListener = &tinting;
    // a is skipped: its pre and post calls still happen, but no draw is recorded for it.
    tinting.skippedImages = { &a };
    // A colour and an alpha mode unlike those of the draw, so their return after Draw can be seen.
    device.SetColor(Color(1, 2, 3, 4));
    device.SetPremultipliedAlpha(false, false);
    copy->Draw(&device, nullptr);
    EXPECT_EQ(tinting.log, Log({ "pre:", "post:", "pre:", "post:" }));
    const std::vector<DeviceCall> draws = device.CallsOf("DrawImageMatrixAt");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, &b);
    // b draws with the red that PreDrawChild set, not with the colour set before Draw.
    EXPECT_EQ(draws[0].color, Color(255, 0, 0, 255).ToInt());
    EXPECT_TRUE(draws[0].premultiplied) << "baked frames draw with premultiplied alpha";
    EXPECT_EQ(device.GetColor().ToInt(), Color(1, 2, 3, 4).ToInt());
    EXPECT_FALSE(device.IsPremultipliedAlpha());
}

TEST_F(AnimDrawTest, WithoutCallbacksNamedObjectsDrawUnasked)
{
    Make(NestedGroups(&a, &b, &c, &d));
    // With callbacks off, the listener sees no call at all, and its suppression of outer has no
    // effect.
    copy->mCallbacksEnabled = false;
    listener.suppressed = { "outer" };
    copy->Draw(&device, nullptr);
    EXPECT_TRUE(listener.log.empty());
    EXPECT_EQ(Drawn(), std::vector<Image*>({ &a, &b, &c, &d }));
}

TEST_F(AnimDrawTest, EmptyAndMovieAnimsDrawNothing)
{
    // Each kind is tried on a plain stack Anim, not a copy; Update records nothing either, and the
    // alpha mode is left as it was.
    for (AnimLib::AnimKind kind : { AnimLib::ANIM_KIND_EMPTY, AnimLib::ANIM_KIND_MOVIE }) {
        Anim other;
        other.mKind = kind;
        device.SetPremultipliedAlpha(false, false);
        other.Draw(&device, nullptr);
        other.Update(1, true);
        EXPECT_TRUE(device.calls.empty());
        EXPECT_FALSE(device.IsPremultipliedAlpha());
        EXPECT_EQ(other.GetFrameCount(""), 0);
        EXPECT_TRUE(other.IsStopped());
        Matrix3 matrix;
        EXPECT_FALSE(other.GetObjectMatrix("center", &matrix));
    }
}

// The queries over one frame: a group "arm" whose outline spans 0..9 by
// 0..4 placed at (10, 20); a marker "gun"; an outline "hull" left of the
// origin; and a record carrying the name "tag" without the name flag.
class AnimQueryTest : public AnimDrawTest {
protected:
    // The group arm carries its own translation (5, 5), which the rectangle and point queries do
    // not apply; its outline record carries (10, 20). hull has no matrix flag, and the origin (50,
    // 50) shows that no query subtracts it.
    AnimQueryTest()
    {
        AnimObjectRecord arm = GroupStart("arm");
        arm.mMatrix = Translation(5, 5);
        AnimObjectRecord armShape;
        armShape.mFlags = AnimLib::OBJ_POINTS | AnimLib::OBJ_MATRIX;
        armShape.mPoints = { { 0, 0 }, { 9, 4 }, { 3, 2 } };
        armShape.mMatrix = Translation(10, 20);
        AnimObjectRecord hull;
        hull.mFlags = AnimLib::OBJ_POINTS | AnimLib::OBJ_NAME;
        hull.mName = "hull";
        hull.mPoints = { { -30, -10 }, { -20, -5 } };
        AnimObjectRecord tag;
        tag.mName = "tag";
        tag.mMatrix = Translation(7, 8);
        Make({ arm, armShape, GroupEnd(), MarkerRecord("gun", 3, 4), hull, tag });
        copy->SetOrigin(50, 50);
    }
};

TEST_F(AnimQueryTest, MatricesAndPositionsAreInTheAnimsOwnSpace)
{
    Matrix3 matrix;
    ASSERT_TRUE(copy->GetObjectMatrix("arm", &matrix));
    EXPECT_EQ(matrix.m[2], 5) << "the origin is not subtracted";
    Vec2 position;
    ASSERT_TRUE(copy->GetObjectPos(&position, "gun"));
    EXPECT_EQ(position.x, 3);
    EXPECT_EQ(position.y, 4);
    // GetObjectMatrix matches a record's name with or without the name flag, so tag's translation
    // (7, 8) comes back.
    ASSERT_TRUE(copy->GetObjectMatrix("tag", &matrix));
    EXPECT_EQ(matrix.m[5], 8);
    matrix = Translation(-1, -1);
    EXPECT_FALSE(copy->GetNamedObjectMatrix("tag", &matrix)) << "only records with the name flag";
    // A failed named lookup leaves the output matrix as it was.
    EXPECT_EQ(matrix.m[2], -1);
    ASSERT_TRUE(copy->GetNamedObjectMatrix("gun", &matrix));
    EXPECT_EQ(matrix.m[2], 3);
    // A failed position lookup also leaves its output alone: x is still 3 from the gun lookup.
    EXPECT_FALSE(copy->GetObjectPos(&position, "none"));
    EXPECT_EQ(position.x, 3);
}

TEST_F(AnimQueryTest, RectanglesBoxTheFirstOutlineOfTheObjectOrItsGroup)
{
    struct Case {
        std::string name;
        bool found;
        AnimLib::FRect rect;
    };
    const AnimLib::FRect unchanged { 1, 2, 3, 4 };
    // arm's outline spans 0..9 by 0..4, moved by (10, 20), giving x 10 and y 20; sizes count both
    // ends, 9 - 0 + 1 = 10 by 4 - 0 + 1 = 5. hull spans -30..-20 by -10..-5, giving 11 by 6 with
    // no move. gun has no outline, so it fails like an unknown name and the rect stays as passed
    // in.
    const Case cases[] = {
        { "arm", true, { 10, 20, 10, 5 } },
        { "hull", true, { -30, -10, 11, 6 } },
        { "gun", false, unchanged },
        { "none", false, unchanged },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        AnimLib::FRect rect = unchanged;
        EXPECT_EQ(copy->GetObjectRect(test.name, &rect), test.found);
        EXPECT_EQ(rect.x, test.rect.x);
        EXPECT_EQ(rect.y, test.rect.y);
        EXPECT_EQ(rect.w, test.rect.w);
        EXPECT_EQ(rect.h, test.rect.h);
    }
}

TEST_F(AnimQueryTest, PointsComeTransformedWithTheirMatrix)
{
    std::vector<Vec2> points { { 99, 99 } };
    Matrix3 matrix = Translation(-1, -1);
    // points[1] is (9, 4) plus (10, 20), which is (19, 24). The old single point is replaced by
    // all three, and the output matrix is the outline record's, with x 10 rather than the group's
    // 5.
    ASSERT_TRUE(copy->GetObjectPoints("arm", &points, &matrix));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].x, 19);
    EXPECT_EQ(points[1].y, 24);
    EXPECT_EQ(matrix.m[2], 10);

    points = { { 99, 99 } };
    matrix = Translation(-1, -1);
    EXPECT_FALSE(copy->GetObjectPoints("gun", &points, &matrix));
    EXPECT_EQ(points.size(), 1u);
    EXPECT_EQ(matrix.m[2], 3) << "the matrix of the last record visited";
    EXPECT_FALSE(copy->GetObjectPoints("none", &points, &matrix));
    EXPECT_EQ(matrix.m[2], 0) << "identity when nothing is found";
}

} // namespace
