/*
 * Tests that baking a loaded movie turns it into frames of drawing records and packs its images
 * into atlases. The fixture makes a fresh temporary folder current, and Load writes the movie
 * bytes there and loads them by bare name. Bake runs PackAtlases and returns whatever it printed
 * to standard error, so the library's messages can be compared exactly. Several tests load the
 * same bytes twice: one copy plays live and the other is baked, written to an m5k file and read
 * back. The recording device then checks that both copies draw the same calls, and other tests
 * check atlas ids, oversized images, baking without a device and the anim's rectangle.
 */
#include "appframework/animlib/anim.h"

#include "appframework/image.h"
#include "appframework/platform/files.h"
#include "support/anim_fixtures.h"
#include "support/file_layer.h"
#include "support/movie_fixtures.h"
#include "support/swf_writer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AnimLib::Anim;
using AnimLib::AnimObjectRecord;

// Movies baked in a fresh folder that is the current one, on the fake
// system's recording device.
class AnimAtlasTest : public ::testing::Test {
protected:
    // mSavedFolder is read here, before the body switches folders, so the destructor can restore
    // the folder the test started in.
    AnimAtlasTest()
        : mSavedFolder(Platform::GetCurrentFolder())
    {
        EXPECT_TRUE(Platform::SetCurrentFolder(mDir.Path().string()));
    }
    // The folder is restored in the destructor body, which runs before any member is destroyed,
    // including the TempDir that holds the current folder.
    ~AnimAtlasTest() override { Platform::SetCurrentFolder(mSavedFolder); }

    // The movie of the bytes, loaded as an anim.
    std::unique_ptr<Anim> Load(const std::string& bytes, const std::string& name = "movie.swf")
    {
        // The file is written under a bare name inside the current folder, which is why LoadAnim
        // can find it by that name alone.
        mDir.Write(name, bytes);
        auto anim = std::make_unique<Anim>();
        // This is EXPECT rather than ASSERT, so a failed load is reported but the anim is still
        // returned to the caller.
        EXPECT_TRUE(anim->LoadAnim(false, false, name));
        return anim;
    }
    // Bakes the anim; answers what it wrote to the standard error stream.
    std::string Bake(Anim& anim, bool dumpAtlases = false)
    {
        // Capture must start before PackAtlases runs. GetCapturedStderr then stops the capture and
        // returns the text, so a second Bake starts with an empty buffer.
        testing::internal::CaptureStderr();
        anim.PackAtlases(dumpAtlases);
        return testing::internal::GetCapturedStderr();
    }

    TempDir mDir;
    std::string mSavedFolder;
    ScopedFileLayer mLayer;
    ScopedAnimSystem mScoped;
};

// Gives one frame's record flags in order, so a whole frame's layout can be checked in a single
// comparison.
std::vector<uint32_t> Flags(const AnimLib::AnimFrame& frame)
{
    std::vector<uint32_t> flags;
    for (const AnimObjectRecord& record : frame)
        flags.push_back(record.mFlags);
    return flags;
}

std::vector<float> Elements(const Matrix3& matrix)
{
    // Copies the nine floats of the 3x3 matrix, so EXPECT_EQ compares every element and prints
    // them all when they differ.
    return std::vector<float>(matrix.m, matrix.m + 9);
}

// A frame showing the picture at (x, y).
SwfPictureFrame Shown(int picture, float x, float y)
{
    SwfPictureFrame frame;
    frame.picture = picture;
    frame.x = x;
    frame.y = y;
    return frame;
}

// A picture of a size in one colour.
SwfPicture Picture(uint16_t width, uint16_t height, uint32_t color = 0xFF808080)
{
    // The width is widened to size_t before multiplying, so the pixel count is not computed in
    // int.
    return { width, height, std::vector<uint32_t>(size_t(width) * height, color) };
}

using namespace AnimLib;

TEST_F(AnimAtlasTest, AMovieBakesToFramesOfRecordsWithItsLabelsAndStrings)
{
    auto anim = Load(SampleMovie());
    // Image 7 being unused is the only message the first bake prints.
    EXPECT_EQ(Bake(*anim), "removing unused image 7 from library\n");
    EXPECT_EQ(anim->mKind, ANIM_KIND_BAKED);
    EXPECT_EQ(anim->mCurFrame, 0);
    EXPECT_EQ(anim->mPrevFrame, -1);
    ASSERT_EQ(anim->mFrames.size(), 5u);
    ASSERT_EQ(anim->mLabels.size(), 2u);
    EXPECT_EQ(anim->mLabels.at("idle").mFirstFrame, 0);
    EXPECT_EQ(anim->mLabels.at("idle").mFrameCount, 3);
    EXPECT_EQ(anim->mLabels.at("die").mFirstFrame, 3);
    EXPECT_EQ(anim->mLabels.at("die").mFrameCount, 2);
    EXPECT_EQ(anim->mStrings, std::vector<std::string>({ "hello", "arm", "boom" }));
    EXPECT_EQ(anim->mCenterFlags, 1u) << "the centre marker was met, and not baked";
    EXPECT_EQ(anim->mRect.x, 0);
    EXPECT_EQ(anim->mRect.y, -1);
    EXPECT_EQ(anim->mRect.width, 28);
    EXPECT_EQ(anim->mRect.height, 17);

    // Frame 0: the event and sound of its actions, then what it draws.
    const AnimLib::AnimFrame& first = anim->mFrames[0];
    EXPECT_EQ(Flags(first),
        std::vector<uint32_t>({ OBJ_EVENT, OBJ_SOUND, OBJ_MATRIX | OBJ_IMAGE | OBJ_POINTS,
            OBJ_MATRIX | OBJ_GROUP_START | OBJ_NAME | OBJ_ADD_COLOR | OBJ_MUL_COLOR,
            OBJ_MATRIX | OBJ_IMAGE | OBJ_POINTS, OBJ_GROUP_END | OBJ_ADD_COLOR | OBJ_MUL_COLOR }));
    EXPECT_EQ(first[0].mEvent, "hello");
    EXPECT_EQ(first[1].mSoundId, 3u);
    EXPECT_EQ(first[2].mImage, anim->mLibrary->GetImage(1));
    EXPECT_EQ(Elements(first[2].mMatrix), Elements(Translation(5, 14))) << "less the origin (5, 6)";
    EXPECT_EQ(first[2].mPoints.size(), 5u);
    EXPECT_EQ(first[3].mName, "arm");
    EXPECT_EQ(first[3].mMulColor, 0xFF3F7FFFu);
    EXPECT_EQ(first[3].mAddColor, 0x00000014u);
    EXPECT_EQ(Elements(first[3].mMatrix), Elements(Translation(25, -1)));
    EXPECT_EQ(first[5].mMulColor, 0xFFFFFFFFu) << "the group's end puts back the colours before it";
    EXPECT_EQ(first[5].mAddColor, 0u);
    // Frame 2 stops: an end marker, and recording runs on.
    EXPECT_EQ(anim->mFrames[2].front().mFlags, OBJ_END);
    EXPECT_EQ(anim->mFrames[3].front().mEvent, "boom");
    EXPECT_EQ(Flags(anim->mFrames[3]).size(), 2u) << "the arm is gone";
    EXPECT_EQ(anim->mFrames[4].front().mFlags, OBJ_END);

    // Image 7 was never drawn; 1 and 2 are drawn from the atlas after them.
    const AnimLib::AnimLibrary& library = *anim->mLibrary;
    // Three images remain: 1, 2 and the atlas 3. Id 3 is one past 2, which fits image 7 being
    // removed before the atlas id was chosen.
    ASSERT_EQ(library.GetImages().size(), 3u);
    EXPECT_EQ(library.GetImage(7), nullptr);
    Image* atlas = library.GetImage(3);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetAtlas(), nullptr);
    EXPECT_FALSE(atlas->GetBits().empty());
    for (uint16_t id : { 1, 2 }) {
        SCOPED_TRACE(id);
        EXPECT_EQ(library.GetImage(id)->GetAtlas(), atlas);
        EXPECT_TRUE(library.GetImage(id)->GetBits().empty()) << "its own pixels are freed";
    }
    // After its pixels are freed, the image still reports its own width.
    EXPECT_EQ(library.GetImage(1)->GetWidth(), 4);

    // A second call changes nothing.
    const size_t records = anim->mFrames[0].size();
    // No message appears this time, because the unused image is already gone.
    EXPECT_EQ(Bake(*anim), "");
    EXPECT_EQ(anim->mFrames.size(), 5u);
    EXPECT_EQ(anim->mFrames[0].size(), records);
}

TEST_F(AnimAtlasTest, ABakedAndReloadedMovieDrawsAsTheMovieDoes)
{
    auto movie = Load(SampleMovie());
    // This makes a playing copy of the loaded movie. It is released with Release, not deleted.
    Anim* playing = new Anim(movie.get());
    // The baked anim did not bake the centre marker (see mCenterFlags), so the live movie hides it
    // in order to draw the same records.
    playing->HideObject("center");
    playing->GotoFrame(0, false);

    auto baked = Load(SampleMovie(), "baked.swf");
    testing::internal::CaptureStderr();
    // WriteM5k bakes the anim before writing it. Its messages are captured only to keep them out
    // of the output.
    ASSERT_TRUE(baked->WriteM5k("baked.m5k"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(baked->mKind, ANIM_KIND_BAKED) << "writing bakes";
    auto loaded = std::make_unique<Anim>();
    ASSERT_TRUE(loaded->LoadM5k(false, "baked.m5k"));
    Anim* replaying = new Anim(loaded.get());

    RecordingGraphicsDevice& device = *mScoped.system.device;
    // The live movie moves forward one frame per 1/30 s update, while the replayed copy is set
    // straight to each frame.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        if (frame > 0)
            playing->Update(1.0f / 30);
        replaying->SetFrame(frame);
        const std::vector<SeenDraw> expected = DrawsOf(*playing, device);
        // Two draws per frame: images 1 and 2, as in frame 0's records.
        EXPECT_EQ(expected.size(), 2u);
        EXPECT_EQ(DrawsOf(*replaying, device), expected);
    }
    playing->Release();
    replaying->Release();
}

TEST_F(AnimAtlasTest, APictureMoviesScaleAndFadeDrawAndBakeAsTheyPlay)
{
    struct Pose {
        float scale;
        float alpha;
        // The multiplying colour's alpha byte it draws with.
        int alphaByte;
    };
    // The second frame keeps the first one's fade; the third goes back to
    // opaque, the last to unseen.
    const Pose poses[] = { { 0.5f, 0.5f, 127 }, { 0.75f, 0.5f, 127 }, { 1, 1, 255 }, { 2, 0, 0 } };
    SwfPictureMovie content;
    content.pictures = { Picture(4, 2) };
    for (const Pose& pose : poses) {
        SwfPictureFrame frame = Shown(0, 10, 20);
        frame.scale = pose.scale;
        frame.alpha = pose.alpha;
        content.frames.push_back(frame);
    }
    // The same bytes are loaded twice under different names, so one copy plays and the other is
    // baked.
    const std::string bytes = WritePictureMovie(content);
    auto movie = Load(bytes);
    Anim* playing = new Anim(movie.get());
    playing->GotoFrame(0, false);
    auto baked = Load(bytes, "baked.swf");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(baked->WriteM5k("baked.m5k"));
    testing::internal::GetCapturedStderr();
    auto loaded = std::make_unique<Anim>();
    ASSERT_TRUE(loaded->LoadM5k(false, "baked.m5k"));
    Anim* replaying = new Anim(loaded.get());

    RecordingGraphicsDevice& device = *mScoped.system.device;
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        if (frame > 0)
            playing->Update(1.0f / 30);
        replaying->SetFrame(frame);
        const std::vector<SeenDraw> seen = DrawsOf(*playing, device);
        ASSERT_EQ(seen.size(), 1u);
        const Pose& pose = poses[frame];
        // Elements 0 and 4 are the diagonal scale, and elements 2 and 5 are the translation, which
        // here is (10, 20).
        EXPECT_FLOAT_EQ(seen[0].matrix[0], pose.scale);
        EXPECT_FLOAT_EQ(seen[0].matrix[4], pose.scale);
        EXPECT_FLOAT_EQ(seen[0].matrix[2], 10);
        EXPECT_FLOAT_EQ(seen[0].matrix[5], 20);
        // White times the alpha, and the alpha itself: the pictures'
        // colours are multiplied by their alpha.
        const float alpha = static_cast<float>(pose.alphaByte) / 255.0f;
        EXPECT_EQ(seen[0].mul, std::vector<float>(4, alpha));
        // Baked, the alpha is scaled by itself as well.
        SeenDraw bakedDraw = seen[0];
        // Integer arithmetic, worked: 127 × 127 = 16129, divided by 255 gives 63, and 63 / 255 is
        // about 0.247. 255 gives 255 (1.0), and 0 stays 0.
        bakedDraw.mul[3] = static_cast<float>(pose.alphaByte * pose.alphaByte / 255) / 255.0f;
        EXPECT_EQ(DrawsOf(*replaying, device), std::vector<SeenDraw> { bakedDraw });
    }
    playing->Release();
    replaying->Release();
}

TEST_F(AnimAtlasTest, AnImageTooLargeForAnAtlasKeepsItsPixels)
{
    SwfPictureMovie content;
    // Picture 0 becomes image 1 and picture 1 becomes image 2. Only the 2046-pixel-wide one is
    // expected to stay out of an atlas.
    content.pictures = { Picture(2046, 1), Picture(3, 3) };
    content.frames = { Shown(0, 0, 0), Shown(1, 5, 5) };
    auto anim = Load(WritePictureMovie(content));
    Bake(*anim);
    Image* large = anim->mLibrary->GetImage(1);
    Image* small = anim->mLibrary->GetImage(2);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(large->GetAtlas(), nullptr);
    // A 2046 × 1 picture keeps all 2046 of its pixels.
    EXPECT_EQ(large->GetBits().size(), 2046u);
    ASSERT_NE(small->GetAtlas(), nullptr);
    // The atlas takes id 3, one past the largest image id, 2.
    EXPECT_EQ(anim->mLibrary->GetImageId(small->GetAtlas()), 3);

    ASSERT_TRUE(anim->WriteM5k("large.m5k"));
    Anim loaded;
    ASSERT_TRUE(loaded.LoadM5k(false, "large.m5k"));
    ASSERT_NE(loaded.mLibrary->GetImage(1), nullptr);
    // Writing to m5k and reading back keeps the large image's own pixels, and the atlas link of
    // the small one.
    EXPECT_EQ(loaded.mLibrary->GetImage(1)->GetBits(), std::vector<uint32_t>(2046, 0xFF808080));
    EXPECT_EQ(loaded.mLibrary->GetImage(2)->GetAtlas(), loaded.mLibrary->GetImage(3));
}

// A movie whose bitmaps have the given ids and sizes, each shown on a frame
// of its own.
std::string BitmapsMovie(const std::vector<std::pair<uint16_t, uint16_t>>& bitmaps)
{
    // Each square bitmap is filled with 0xFF000000 | id, so the pixels differ from one bitmap to
    // the next. Shape ids count up from 100, one shape per bitmap.
    std::string tags;
    uint16_t shape = 100;
    std::string frames;
    for (const auto& [id, side] : bitmaps) {
        tags += SwfDefineBitsLossless(
            id, side, side, std::vector<uint32_t>(size_t(side) * side, 0xFF000000 | id));
        tags += SwfBitmapRectShape(shape, id, side, side);
        frames += SwfPlaceCharacter(1, shape) + SwfShowFrame();
        ++shape;
    }
    SwfHeaderFields header;
    // One frame per bitmap, since each loop pass adds one ShowFrame.
    header.frameCount = static_cast<uint16_t>(bitmaps.size());
    return SwfFile(header, tags + frames + SwfEnd());
}

TEST_F(AnimAtlasTest, AtlasIdsFollowTheLargestImageIdAndSkipTakenOnes)
{
    struct Case {
        std::vector<std::pair<uint16_t, uint16_t>> bitmaps;
        std::vector<uint16_t> atlasIds;
    };
    // Worked cases. Case one: the largest id is 7, so the atlas is 8. Case two: 1100-pixel sides
    // need two atlases, 0xFFFF + 1 wraps to 0, and the next id after that, 1, is taken, so the
    // second atlas is 2. Case three: after 0xFFFE comes 0xFFFF, which is reserved, so the atlas
    // wraps to 0.
    const Case cases[] = {
        { { { 1, 8 }, { 2, 8 }, { 7, 8 } }, { 8 } },
        // Two atlases: 0x10000 wraps to 0, and 1 is taken.
        { { { 1, 1100 }, { 0xFFFF, 1100 } }, { 0, 2 } },
        // 0xFFFF means "no atlas" in a file.
        { { { 1, 4 }, { 0xFFFE, 4 } }, { 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitmaps.back().first);
        auto anim = Load(BitmapsMovie(c.bitmaps));
        Bake(*anim);
        std::vector<uint16_t> atlasIds;
        // The ids are compared as a list, so the order in which the library yields them has to
        // match the ascending order written in each case.
        for (const auto& [id, image] : anim->mLibrary->GetImages()) {
            // An image with no atlas of its own is counted as an atlas, since the loop below
            // asserts that every bitmap has one.
            if (image->GetAtlas() == nullptr)
                atlasIds.push_back(id);
        }
        EXPECT_EQ(atlasIds, c.atlasIds);
        for (const auto& [id, side] : c.bitmaps) {
            Image* image = anim->mLibrary->GetImage(id);
            ASSERT_NE(image, nullptr);
            ASSERT_NE(image->GetAtlas(), nullptr) << id;
            EXPECT_NE(anim->mLibrary->GetImageId(image->GetAtlas()), AnimLibrary::kNoId)
                << "its atlas is kept";
        }
    }
}

TEST_F(AnimAtlasTest, BakingWithoutADeviceKeepsWholeColourRegisters)
{
    auto withDevice = Load(SampleMovie());
    Bake(*withDevice);
    auto without = Load(SampleMovie(), "other.swf");
    // The flag is set only around the second bake and cleared right after, so the rest of the test
    // and the teardown see the device again.
    mScoped.system.withoutDevice = true;
    Bake(*without);
    mScoped.system.withoutDevice = false;
    ASSERT_EQ(without->mFrames.size(), withDevice->mFrames.size());
    for (size_t f = 0; f < without->mFrames.size(); ++f) {
        ASSERT_EQ(Flags(without->mFrames[f]), Flags(withDevice->mFrames[f])) << f;
        for (size_t r = 0; r < without->mFrames[f].size(); ++r) {
            EXPECT_EQ(without->mFrames[f][r].mMulColor, withDevice->mFrames[f][r].mMulColor) << f << "/" << r;
            EXPECT_EQ(without->mFrames[f][r].mAddColor, withDevice->mFrames[f][r].mAddColor) << f << "/" << r;
        }
    }
    // Record 5 of frame 0 is the group's end, which restores white as the multiplying colour.
    EXPECT_EQ(without->mFrames[0][5].mMulColor, 0xFFFFFFFFu);
}

TEST_F(AnimAtlasTest, ContentRightOfTheOriginStillStartsTheRectangleThereAndAtlasesCanBeDumped)
{
    SwfPictureMovie content;
    content.pictures = { Picture(4, 4) };
    content.frames = { Shown(0, 10, 20) };
    auto anim = Load(WritePictureMovie(content));
    Bake(*anim, true);
    // Worked: the picture sits at (10, 20) and is 4 × 4. The rectangle still starts at the origin,
    // so width is 10 + 4 = 14 and height is 20 + 4 = 24.
    EXPECT_EQ(anim->mRect.x, 0);
    EXPECT_EQ(anim->mRect.y, 0);
    EXPECT_EQ(anim->mRect.width, 14);
    EXPECT_EQ(anim->mRect.height, 24);
    // The single picture is image 1, so its atlas gets id 2, and dumping writes atlas2.png into
    // the current folder.
    EXPECT_TRUE(std::filesystem::exists(mDir.File("atlas2.png")));
}

} // namespace
