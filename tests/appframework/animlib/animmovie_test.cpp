/*
 * Checks that a movie file written to a temporary folder loads into a template Anim, and that a
 * copy built from it plays, answers queries and draws. The fixture makes the temporary folder
 * current. LoadSample writes the sample movie there, loads it as the template and builds a heap
 * copy that reports to a recording listener. The fake system behind mScoped collects log lines,
 * sound instances and device calls, which the tests read back. Teardown releases the copy before
 * resetting the template, then restores the folder that was current before.
 */
#include "appframework/animlib/anim.h"

#include "appframework/animlib/animsprite.h"
#include "appframework/image.h"
#include "appframework/platform/files.h"
#include "support/anim_fixtures.h"
#include "support/file_layer.h"
#include "support/movie_fixtures.h"
#include "support/swf_writer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AnimLib::Anim;
using Log = std::vector<std::string>;

// Movies in a fresh folder that is the current one, read through a file
// layer of their own, on the fake system's recording device and sound
// manager.
class AnimMovieTest : public ::testing::Test {
protected:
    // The previous folder is read in the initializer list, before the body makes the temporary
    // folder current, so the destructor can put it back.
    AnimMovieTest()
        : mSavedFolder(Platform::GetCurrentFolder())
    {
        EXPECT_TRUE(Platform::SetCurrentFolder(mDir.Path().string()));
    }
    ~AnimMovieTest() override
    {
        // The copy was constructed from the template pointer, so it is released first, while the
        // template still exists; a test that never calls LoadSample leaves mCopy null.
        if (mCopy)
            mCopy->Release();
        mTemplate.reset();
        // The folder is restored before members are destroyed, so the temporary folder is no
        // longer current when mDir goes; mDir goes last because it is declared first.
        Platform::SetCurrentFolder(mSavedFolder);
    }

    // Loads the sample movie as the template and makes a listened copy.
    void LoadSample()
    {
        // The relative name resolves against the temporary folder made current in the constructor.
        mDir.Write("movie.swf", SampleMovie());
        mTemplate = std::make_unique<Anim>();
        ASSERT_TRUE(mTemplate->LoadAnim(false, false, "movie.swf"));
        // The copy lives on the heap and is freed with Release in the destructor, not with delete.
        mCopy = new Anim(mTemplate.get());
        mCopy->mListener = &mListener;
    }
    // The log lines of the movie import.
    Log ImportLines() const
    {
        Log lines;
        for (const std::string& line : mScoped.system.logLines) {
            // rfind from position 0 can only match at the start, so this keeps just the lines
            // beginning with "Anim::" and drops other log output.
            if (line.rfind("Anim::", 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }
    RecordingGraphicsDevice& Device() { return *mScoped.system.device; }

    TempDir mDir;
    std::string mSavedFolder;
    ScopedFileLayer mLayer;
    ScopedAnimSystem mScoped;
    std::unique_ptr<Anim> mTemplate;
    // Null until LoadSample runs; the destructor frees it with Release.
    Anim* mCopy = nullptr;
    RecordingAnimListener mListener;
};

std::vector<float> Elements(const Matrix3& matrix)
{
    return std::vector<float>(matrix.m, matrix.m + 9);
}

std::vector<float> TranslationElements(float x, float y)
{
    return Elements(Translation(x, y));
}

TEST_F(AnimMovieTest, AMovieBecomesAMovieAnimWithItsLibrary)
{
    LoadSample();
    const Anim& anim = *mTemplate;
    EXPECT_EQ(anim.mKind, AnimLib::ANIM_KIND_MOVIE);
    EXPECT_EQ(anim.mName, "movie.swf");
    // The stage x of 0.5 is expected to be truncated to 0, and the width of 99.2 rounded up to
    // 100.
    EXPECT_EQ(anim.mRect.x, 0) << "x 0.5 truncated";
    EXPECT_EQ(anim.mRect.y, 0);
    EXPECT_EQ(anim.mRect.width, 100) << "width 99.2 rounded up";
    EXPECT_EQ(anim.mRect.height, 50);
    EXPECT_EQ(anim.mStageRect.width, 100);
    EXPECT_EQ(anim.mBackgroundColor.r, 10);
    EXPECT_EQ(anim.mBackgroundColor.b, 30);
    EXPECT_EQ(anim.mFrameRate, 30);
    EXPECT_EQ(anim.mDefaultFrameRate, 30);

    const AnimLib::AnimLibrary& library = *anim.mLibrary;
    ASSERT_EQ(library.GetImages().size(), 3u);
    // Each image is named after the file plus its character id, and all three come out with
    // premultiplied alpha.
    for (uint16_t id : { 1, 2, 7 }) {
        SCOPED_TRACE(id);
        const Image* image = library.GetImage(id);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetName(), "movie.swf " + std::to_string(id));
        EXPECT_TRUE(image->GetFlags() & Image::kPremultipliedAlpha);
        EXPECT_EQ(image->GetBits(), SampleMoviePixels(id));
    }
    for (uint16_t id : { 10, 11 })
        EXPECT_NE(dynamic_cast<AnimLib::AnimShape*>(library.GetCharacter(id)), nullptr) << id;
    for (uint16_t id : { 20, 21 })
        EXPECT_NE(dynamic_cast<AnimLib::AnimSprite*>(library.GetCharacter(id)), nullptr) << id;
    EXPECT_NE(library.GetSound(3), nullptr);
    ASSERT_NE(anim.mRootSprite, nullptr);
    EXPECT_EQ(anim.mRootSprite->GetFrameCount(), 5);
    EXPECT_EQ(anim.mRootSprite->GetCharacterId(), 0xFFFF);
    ASSERT_NE(anim.mRootSpriteInstance, nullptr);
    // Loading builds the first frame of the root instance, three display entries, yet starts none
    // of its sounds on the template.
    EXPECT_EQ(anim.mRootSpriteInstance->mDisplayList.size(), 3u) << "frame 0 is built";
    EXPECT_TRUE(mScoped.system.sound.instances.empty()) << "without its sounds";
}

TEST_F(AnimMovieTest, TheImportLogsItsSteps)
{
    LoadSample();
    const Log lines = ImportLines();
    // The per-image lines count images by load order, 0 to 2, not by the ids 1, 2 and 7.
    Log expected = { "Anim::LoadAnim: 'movie.swf'  IsAlphaEnabled()=1  dumpimages=0",
        "Anim::LoadAnim: Process finished", "Anim::LoadAnim: mRootSprite Init() finished" };
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        expected.insert(expected.end(),
            { "Anim::LoadAnim: image " + n, "Anim::LoadAnim: Creating image " + n,
                "Anim::LoadAnim: Pre SetBits", "Anim::LoadAnim: Post SetBits",
                "Anim::LoadAnim: image " + n + " added to library" });
    }
    expected.insert(expected.end(),
        { "Anim::LoadAnim: processing shapes", "Anim::LoadAnim: processed 2 shapes",
            "Anim::LoadAnim: processed 1 sounds", "Anim::LoadAnim: mRootSpriteInstance restarted" });
    // The last line carries the load time, which varies, so only its prefix is checked. The rest
    // must match exactly: 3 header lines, 5 lines for each of the 3 images, and 4 closing lines.
    ASSERT_EQ(lines.size(), expected.size() + 1);
    EXPECT_EQ(Log(lines.begin(), lines.end() - 1), expected);
    EXPECT_EQ(lines.back().rfind("Anim::Anim loaded SWF for 'movie.swf' in ", 0), 0u) << lines.back();
}

TEST_F(AnimMovieTest, NamesWithoutADotAreMoviesAndFailuresSayWhy)
{
    mDir.Write("anims/hero.swf", ClipMovie(1, 1));
    Anim hero;
    // A name without an extension gets ".swf" appended, so "anims/hero" loads "anims/hero.swf" and
    // keeps that as its name.
    ASSERT_TRUE(hero.LoadAnim(false, false, "anims/hero"));
    EXPECT_EQ(hero.mName, "anims/hero.swf");
    const Log lines = ImportLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Anim::LoadAnim: processed 0 shapes"), lines.end());

    // A file holding just one image definition and the end tag still loads, and the image is named
    // after the completed file name.
    mDir.Write(
        "pic.swf", SwfFile(SwfHeaderFields(), SwfDefineBitsLossless(12, 1, 1, { 0xFF000000 }) + SwfEnd()));
    Anim picture;
    ASSERT_TRUE(picture.LoadAnim(false, false, "pic"));
    ASSERT_NE(picture.mLibrary->GetImage(12), nullptr);
    EXPECT_EQ(picture.mLibrary->GetImage(12)->GetName(), "pic.swf 12");

    Anim missing;
    // For a missing file, the error names the completed path, the kind stays empty, and the
    // library created for the load is kept.
    EXPECT_FALSE(missing.LoadAnim(false, false, "none"));
    EXPECT_EQ(missing.mLastError, "Error loading SWF file 'none.swf'");
    EXPECT_EQ(missing.mKind, AnimLib::ANIM_KIND_EMPTY);
    EXPECT_NE(missing.mLibrary, nullptr) << "the new library stays";
}

TEST_F(AnimMovieTest, ACopyStartsStoppedAndPlaysItsLabels)
{
    LoadSample();
    EXPECT_TRUE(mCopy->IsStopped());
    EXPECT_EQ(mCopy->GetFrame(), 0);
    EXPECT_FALSE(mCopy->IsLooping());
    Log labels;
    mCopy->GetLabels(&labels);
    EXPECT_EQ(labels, Log({ "idle", "die" }));
    // "idle" covers frames 0 to 2 and "die" covers frames 3 and 4; an empty name counts all 5
    // frames and an unknown name counts 0.
    EXPECT_EQ(mCopy->FindLabel("die"), 3);
    EXPECT_EQ(mCopy->GetFrameCount("idle"), 3);
    EXPECT_EQ(mCopy->GetFrameCount("die"), 2);
    EXPECT_EQ(mCopy->GetFrameCount(""), 5);
    EXPECT_EQ(mCopy->GetFrameCount("run"), 0);
    // 3 frames at 30 frames per second give 0.1 seconds.
    EXPECT_FLOAT_EQ(mCopy->GetLabelDuration("idle"), 0.1f);

    // Playing a label seeks to its first frame: that frame's sound starts, but the listener hears
    // nothing until an update.
    ASSERT_TRUE(mCopy->PlayLabel(false, "idle"));
    EXPECT_FALSE(mCopy->IsStopped());
    EXPECT_EQ(mScoped.system.sound.instances.size(), 1u) << "the sound of the frame sought";
    EXPECT_TRUE(mListener.log.empty()) << "seeking raises no event";
    mCopy->Update(1.0f / 30);
    EXPECT_EQ(mCopy->GetFrame(), 1);
    // A whole second crosses 30 frames, but the stop on frame 2 halts playback there and fires a
    // single "done".
    mCopy->Update(1.0f);
    EXPECT_EQ(mCopy->GetFrame(), 2) << "the stop holds";
    EXPECT_TRUE(mCopy->IsStopped());
    EXPECT_EQ(mListener.log, Log({ "done" }));

    mListener.log.clear();
    ASSERT_TRUE(mCopy->PlayLabel(true, "die"));
    EXPECT_EQ(mCopy->GetFrame(), 3);
    EXPECT_TRUE(mCopy->IsLooping());
    mCopy->Update(1.0f / 30);
    // With "die" looping, the stop reached after one frame sends playback back to frame 3 instead
    // of ending, so no "done" fires.
    EXPECT_EQ(mCopy->GetFrame(), 3) << "the stop wraps to the label";
    EXPECT_TRUE(mListener.log.empty());
    // An unknown label fails but still becomes the current label.
    EXPECT_FALSE(mCopy->PlayLabel(false, "run"));
    EXPECT_EQ(mCopy->GetCurrentLabel(), "run");

    mCopy->Rewind();
    // 0.01 s is less than one frame at 30 fps, yet the update after Rewind fires the event of
    // frame 0.
    mCopy->Update(0.01f);
    EXPECT_EQ(mListener.log, Log({ "event:hello" })) << "played, frame 0 raises its event";
    mCopy->Stop();
    EXPECT_TRUE(mCopy->IsStopped());
    mCopy->SetFrame(1);
    EXPECT_EQ(mCopy->GetFrame(), 1);
    // The copy still loops "die", so seeking to frame 4, which ends on a stop, leaves it on frame
    // 3.
    mCopy->SetFrame(4);
    EXPECT_EQ(mCopy->GetFrame(), 3) << "a seek that ends on a stop, looping, rests on the loop frame";
}

TEST_F(AnimMovieTest, TheCenterMarkerIsTheOriginAndQueriesAreInTheAnimsSpace)
{
    LoadSample();
    mCopy->PlayLabel(false, "idle");
    // The center marker at (5, 6) sets the origin; the object queries below report positions in
    // the movie's own coordinates, without subtracting it.
    EXPECT_EQ(mCopy->GetOrigin()->x, 5);
    EXPECT_EQ(mCopy->GetOrigin()->y, 6);
    Vec2 center;
    ASSERT_TRUE(mCopy->GetObjectPos(&center, "center"));
    EXPECT_EQ(center.x, 5);
    EXPECT_EQ(center.y, 6);

    Matrix3 matrix;
    ASSERT_TRUE(mCopy->GetObjectMatrix("arm", &matrix));
    EXPECT_EQ(Elements(matrix), TranslationElements(30, 5));
    ASSERT_TRUE(mCopy->GetNamedObjectMatrix("body", &matrix));
    EXPECT_EQ(Elements(matrix), TranslationElements(10, 20));
    EXPECT_FALSE(mCopy->GetObjectMatrix("none", &matrix));

    AnimLib::FRect rect;
    ASSERT_TRUE(mCopy->GetObjectRect("body", &rect));
    EXPECT_EQ(rect.x, 10);
    EXPECT_EQ(rect.y, 20);
    EXPECT_EQ(rect.w, 4);
    EXPECT_EQ(rect.h, 2);

    std::vector<Vec2> points;
    // The 4 by 2 body at (10, 20) yields 5 points, the first at (10, 20) and the third at the far
    // corner (14, 22).
    ASSERT_TRUE(mCopy->GetObjectPoints("body", &points, &matrix));
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[0].x, 10);
    EXPECT_EQ(points[2].x, 14);
    EXPECT_EQ(points[2].y, 22);
    ASSERT_TRUE(mCopy->GetObjectPoints("arm", &points, &matrix)) << "a clip stands for its first shape";
    EXPECT_EQ(points[0].x, 30);
    EXPECT_EQ(points[0].y, 5);

    mCopy->Update(0);
    // Update(0) refreshes the bounds: (5, 5, 27, 17) less the origin (5, 6) gives x 0 and y -1,
    // with the width unchanged.
    EXPECT_EQ(mCopy->mBounds.x, 0) << "the bounds (5, 5, 27, 17) less the origin";
    EXPECT_EQ(mCopy->mBounds.y, -1);
    EXPECT_EQ(mCopy->mBounds.w, 27);
}

TEST_F(AnimMovieTest, DrawingDrawsTheShapesWithTheirClipsColours)
{
    LoadSample();
    mCopy->PlayLabel(false, "idle");
    RecordingGraphicsDevice& device = Device();
    device.ClearLog();
    mListener.log.clear();
    const Matrix3 identity;
    mCopy->Draw(&device, &identity);
    // Each draw sits at its object position less the origin (5, 6): the body at (10, 20) lands at
    // (5, 14), the arm at (30, 5) at (25, -1), and the marker at (5, 6) at (0, 0).
    const std::vector<DeviceCall> draws = device.CallsOf("DrawImageMatrixAt");
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].image, mTemplate->mLibrary->GetImage(1));
    EXPECT_EQ(Elements(draws[0].matrix), TranslationElements(5, 14)) << "less the origin (5, 6)";
    EXPECT_TRUE(draws[0].premultiplied);
    EXPECT_EQ(draws[1].image, mTemplate->mLibrary->GetImage(2));
    EXPECT_EQ(Elements(draws[1].matrix), TranslationElements(25, -1));
    EXPECT_EQ(Elements(draws[2].matrix), TranslationElements(0, 0)) << "the marker itself is drawn";
    const std::vector<DeviceCall> sets = device.CallsOf("SetPixelShaderConstants");
    // Four constant sets are recorded; the first two hold clip colour values divided by 255, such
    // as 127 / 255 and 63 / 255 in the first.
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(sets[0].values, std::vector<float>({ 1, 127 / 255.0f, 63 / 255.0f, 1 }));
    EXPECT_EQ(sets[1].values, std::vector<float>({ 20 / 255.0f, 0, 0, 0 }));
    // The listener hears pre and post around each image draw, and begin and end around each named
    // clip, in drawing order.
    EXPECT_EQ(mListener.log,
        Log({ "pre:bodymovie.swf 1", "post:bodymovie.swf 1", "begin:arm", "pre:movie.swf 2",
            "post:movie.swf 2", "end:arm", "begin:center", "pre:movie.swf 2", "post:movie.swf 2",
            "end:center" }));

    // Hiding "arm" drops its one draw, and showing it brings the draw back.
    mCopy->HideObject("arm");
    device.ClearLog();
    mCopy->Draw(&device, &identity);
    EXPECT_EQ(device.CallsOf("DrawImageMatrixAt").size(), 2u);
    mCopy->ShowObject("arm");
    device.ClearLog();
    mCopy->Draw(&device, &identity);
    EXPECT_EQ(device.CallsOf("DrawImageMatrixAt").size(), 3u);
}

TEST_F(AnimMovieTest, NestedClipsReportToTheAnimsListener)
{
    mDir.Write("clip.swf", ClipMovie(6, 3, { 2 }));
    Anim movie;
    ASSERT_TRUE(movie.LoadAnim(false, false, "clip.swf"));
    // A heap copy of its own, released at the end, since the fixture frees only mCopy.
    Anim* copy = new Anim(&movie);
    copy->mListener = &mListener;
    // Seeking to frame 0 creates the nested clip, and that clip already raises the event "s0" of
    // its first frame.
    copy->GotoFrame(0, false);
    EXPECT_EQ(mListener.log, Log({ "event:s0" })) << "a clip made during a seek still shows its first frame";
    mListener.log.clear();
    for (int i = 0; i < 3; ++i)
        copy->Update(1.0f / 30);
    // Each update moves the nested clip one frame; after s2 the clip, which loops, goes back to
    // s1.
    EXPECT_EQ(mListener.log, Log({ "event:s1", "event:s2", "event:s1" }))
        << "the nested clip's events reach the anim's listener; nested clips loop, so its stop wraps";
    copy->Release();
}

TEST_F(AnimMovieTest, AListenerMayRestartTheAnimFromANestedClipsEventOrItsDrawing)
{
    mDir.Write("clip.swf", ClipMovie(6, 3, { 2 }));
    Anim movie;
    ASSERT_TRUE(movie.LoadAnim(false, false, "clip.swf"));
    Anim* copy = new Anim(&movie);
    copy->mListener = &mListener;
    copy->GotoFrame(0, false);
    // The clip that raised the event is taken off the display list while
    // it is still at work.
    mListener.onNote = [](Anim* anim, const std::string& line) {
        // The lambda seeks the anim back to frame 0 from inside the callback, when the clip raises
        // "s1" or begins drawing.
        if (line == "event:s1" || line == "begin:clip")
            anim->GotoFrame(0, false);
    };
    // Updating and drawing in turn lets both triggers fire; the test expects the anim to come
    // through these reentrant seeks and end on frame 0.
    for (int i = 0; i < 3; ++i) {
        copy->Update(1.0f / 30);
        // A null matrix is passed for the draw.
        copy->Draw(&Device(), nullptr);
    }
    EXPECT_EQ(copy->GetFrame(), 0);
    copy->Release();
}

} // namespace
