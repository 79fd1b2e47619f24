/*
 * Tests AnimLib::Anim. Copies made from a template, or from a copy of it, point at the first
 * template, read its frames, and count references on it; an unused template is kept and marked.
 * The tests also cover what a copy takes over, releases made from inside Update and Draw
 * callbacks, image anims over a cell grid, baked frames out of range, the library's id maps, and
 * sound records tagged per anim. The fixtures come from the shared anim test support.
 */
#include "appframework/animlib/anim.h"

#include "appframework/image.h"
#include "support/anim_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace TEST_FILE_SCOPE {

using AnimLib::Anim;

TEST(AnimTemplateTest, CopiesCountOnTheFirstTemplateThroughCopiesOfCopies)
{
    auto anim = MakeBakedTemplate(NumberedFrames(3));
    Anim* first = new Anim(anim.get());
    Anim* second = new Anim(first);
    EXPECT_EQ(first->mTemplate, anim.get());
    // mTemplate always names the root template, so the template's count rises to 2 while each
    // copy's own count stays 0.
    EXPECT_EQ(second->mTemplate, anim.get()) << "a copy of a copy shares the first template";
    EXPECT_EQ(anim->mTemplate, anim.get());
    EXPECT_EQ(anim->mRefCount, 2);
    EXPECT_EQ(first->mRefCount, 0);
    EXPECT_EQ(second->mLibrary, anim->mLibrary);
    EXPECT_EQ(&second->GetFrames(), &anim->mFrames) << "frames are read through the template";
    EXPECT_TRUE(second->mFrames.empty());

    // Releasing the last copy leaves the template in place with mUnused set. A new copy counts on
    // it again.
    first->Release();
    EXPECT_EQ(anim->mRefCount, 1);
    EXPECT_FALSE(anim->mUnused);
    second->Release();
    EXPECT_EQ(anim->mRefCount, 0);
    EXPECT_TRUE(anim->mUnused) << "the template stays, marked unused";

    Anim* revived = new Anim(anim.get());
    EXPECT_EQ(anim->mRefCount, 1) << "a new copy counts again";
    revived->Release();
}

TEST(AnimTemplateTest, ReferencesHeldOnACopyKeepItUntilTheLastRelease)
{
    auto anim = MakeBakedTemplate(NumberedFrames(1));
    Anim* copy = new Anim(anim.get());
    // A copy with its own count held: AddRef takes it to 2, and the first Release only drops it
    // back, leaving the copy alive.
    copy->mRefCount = 1;
    copy->AddRef();
    copy->Release();
    EXPECT_EQ(anim->mRefCount, 1) << "the copy still lives";
    copy->Release();
    EXPECT_EQ(anim->mRefCount, 0);
    // A clone has its own count 0 but counts once on the template, so a single Release deletes it.
    Anim* clone = anim->Clone();
    EXPECT_EQ(clone->mRefCount, 0);
    EXPECT_EQ(anim->mRefCount, 1);
    clone->Release();
    EXPECT_EQ(anim->mRefCount, 0) << "a clone goes with one release";
}

TEST(AnimTemplateTest, ACopyTakesTheTemplatesDataButNotTheSourcesPlayback)
{
    auto anim = MakeBakedTemplate(NumberedFrames(4), { { "walk", { 1, 2 } } });
    anim->mName = "images/sub";
    anim->mRect = Rect(1, 2, 30, 40);
    anim->mFrameRate = 24;
    anim->mDefaultFrameRate = 30;
    anim->mCurFrame = 2;
    anim->mLoop = true;
    anim->mCenterFlags = 1;
    RecordingAnimListener listener;
    Anim* source = new Anim(anim.get());
    source->mListener = &listener;
    source->PlayLabel(false, "walk");
    source->HideObject("gun");
    source->mSpeed = 3;
    source->SetOrigin(5, 6);

    // Cloning copies the template's data but resets the per-anim playback. The frame is the
    // template's 2, with the previous frame one below it. Loop comes from the template, while
    // listener, label, hidden names, speed (1) and origin are back to their defaults.
    Anim* copy = source->Clone();
    EXPECT_EQ(copy->mName, "images/sub");
    EXPECT_EQ(copy->mRect.width, 30);
    EXPECT_EQ(copy->mFrameRate, 24);
    EXPECT_EQ(copy->mDefaultFrameRate, 30);
    EXPECT_EQ(copy->mCenterFlags, 1u);
    EXPECT_EQ(copy->mKind, AnimLib::ANIM_KIND_BAKED);
    EXPECT_EQ(copy->mCurFrame, 2) << "the template's frame, not the source's";
    EXPECT_EQ(copy->mPrevFrame, 1);
    EXPECT_TRUE(copy->mStopped);
    EXPECT_TRUE(copy->mLoop) << "a baked copy takes the template's loop flag";
    EXPECT_EQ(copy->mListener, nullptr);
    EXPECT_TRUE(copy->GetCurrentLabel().empty());
    EXPECT_TRUE(copy->mHiddenNames.empty());
    EXPECT_EQ(copy->mSpeed, 1);
    EXPECT_EQ(copy->GetOrigin()->x, 0);
    copy->Release();
    source->Release();
}

TEST(AnimTemplateTest, TheFirstForcedUpdateOfACopyFiresTheTemplatesFrame)
{
    auto anim = MakeBakedTemplate(NumberedFrames(4));
    anim->mCurFrame = 2;
    RecordingAnimListener listener;
    Anim* copy = new Anim(anim.get());
    copy->mListener = &listener;
    // A forced Update with no time step on a fresh copy fires the template's current frame, frame
    // 2.
    copy->Update(0, true);
    EXPECT_EQ(listener.log, std::vector<std::string>({ "event:f2" }));
    copy->Release();
}

TEST(AnimTemplateTest, EveryAnimMadeHasItsOwnSerial)
{
    auto anim = MakeBakedTemplate(NumberedFrames(1));
    Anim* first = new Anim(anim.get());
    Anim* second = new Anim(anim.get());
    // The set has three members only if the template and both copies all have different serials.
    const std::set<int32_t> serials { anim->mSerial, first->mSerial, second->mSerial };
    EXPECT_EQ(serials.size(), 3u);
    first->Release();
    second->Release();
}

TEST(AnimTemplateTest, ResetEmptiesATemplateAndFreesItsFilesSounds)
{
    ScopedAnimSystem scoped;
    auto anim = MakeBakedTemplate(NumberedFrames(2), { { "a", { 0, 2 } } });
    anim->mStrings = { "x" };
    anim->mLibrary->AddSound(4, std::make_unique<FakeSoundInstance>());
    anim->mSoundIds = { 4 };
    const int32_t serial = anim->mSerial;
    // Reset empties the template's data and clears its library, keeps it as its own template, and
    // gives it a new serial.
    anim->Reset();
    EXPECT_EQ(anim->mKind, AnimLib::ANIM_KIND_EMPTY);
    EXPECT_TRUE(anim->mFrames.empty());
    EXPECT_TRUE(anim->mLabels.empty());
    EXPECT_TRUE(anim->mStrings.empty());
    EXPECT_TRUE(anim->mSoundIds.empty());
    EXPECT_EQ(anim->mLibrary, nullptr);
    EXPECT_EQ(anim->mTemplate, anim.get());
    EXPECT_NE(anim->mSerial, serial);
}

TEST(AnimTemplateTest, TheLibraryKeepsTheFirstImageAndSoundOfAnIdAndFindsImagesById)
{
    NullGraphicsDevice device;
    AnimLib::AnimLibrary library;
    auto first = std::make_unique<Image>(&device);
    Image* kept = first.get();
    EXPECT_TRUE(library.AddImage(3, std::move(first)));
    // An id that is already taken is refused, and the first image stays. GetImageId finds the id
    // of a stored image and gives kNoId for any other image.
    EXPECT_FALSE(library.AddImage(3, std::make_unique<Image>(&device)));
    EXPECT_EQ(library.GetImage(3), kept);
    EXPECT_EQ(library.GetImage(4), nullptr);
    EXPECT_EQ(library.GetImageId(kept), 3);
    Image other(&device);
    EXPECT_EQ(library.GetImageId(&other), AnimLib::AnimLibrary::kNoId);

    auto sound = std::make_unique<FakeSoundInstance>();
    AppLib::SoundInstance* keptSound = sound.get();
    EXPECT_TRUE(library.AddSound(9, std::move(sound)));
    EXPECT_FALSE(library.AddSound(9, std::make_unique<FakeSoundInstance>()));
    EXPECT_EQ(library.GetSound(9), keptSound);
    // RemoveSound hands back ownership of the stored sound, and a second removal of the same id
    // gives null.
    EXPECT_EQ(library.RemoveSound(9).get(), keptSound);
    EXPECT_EQ(library.GetSound(9), nullptr);
    EXPECT_EQ(library.RemoveSound(9), nullptr);
}

// A 4 x 2 grid of cells on an image of 256 x 128 pixels.
class ImageAnimTest : public ::testing::Test {
protected:
    // SetCelGrid(2, 4) gives 2 rows of 4 cells, each 256 / 4 = 64 wide and 128 / 2 = 64 tall, with
    // cell indices 0 to 7.
    ImageAnimTest()
    {
        image.SetOffset(3, 5);
        image.SetCelGrid(2, 4);
        std::vector<uint32_t> pixels(256 * 128, 0xFFFFFFFF);
        image.SetBits(pixels.data(), 256, 128, false);
        record.mImage = &image;
    }

    RecordingGraphicsDevice device;
    Image image { &device };
    ImageRefData record;
};

TEST_F(ImageAnimTest, CellsSizeTheRectangleAndTheOriginIsTheImagesMiddle)
{
    Anim anim { ImageRef(&record) };
    EXPECT_EQ(anim.mKind, AnimLib::ANIM_KIND_IMAGE);
    EXPECT_EQ(anim.mRect.x, 3);
    EXPECT_EQ(anim.mRect.y, 5);
    EXPECT_EQ(anim.mRect.width, 64);
    EXPECT_EQ(anim.mRect.height, 64);
    // The rectangle takes the image offset (3, 5) and the cell size. The origin is the middle of
    // the whole image, (128, 64), not the middle of a cell.
    EXPECT_EQ(anim.GetOrigin()->x, 128);
    EXPECT_EQ(anim.GetOrigin()->y, 64);
    anim.Update(0.1f);
    // After an update, the bounds start at minus the origin and have the size of a cell; the
    // radius is 32 for the 64 by 64 cell.
    EXPECT_EQ(anim.mBounds.x, -128);
    EXPECT_EQ(anim.mBounds.y, -64);
    EXPECT_EQ(anim.mBounds.w, 64);
    EXPECT_EQ(anim.mBounds.h, 64);
    EXPECT_FLOAT_EQ(anim.GetRadius(), 32);
    EXPECT_TRUE(anim.IsStopped());
}

TEST_F(ImageAnimTest, SetFrameSelectsACellUpToTheLastAndDrawingShowsTheWholeImage)
{
    Anim anim { ImageRef(&record) };
    anim.SetFrame(5);
    EXPECT_EQ(anim.mImageCell, 5);
    // A cell past the last one is clamped to index 7.
    anim.SetFrame(100);
    EXPECT_EQ(anim.mImageCell, 7);
    anim.Draw(&device, nullptr);
    ASSERT_EQ(device.CallsOf("DrawImageMatrixAt").size(), 1u);
    const DeviceCall draw = device.CallsOf("DrawImageMatrixAt")[0];
    EXPECT_EQ(draw.image, &image);
    // m[2] and m[5] are the translation entries, so the whole image is drawn moved by minus the
    // origin.
    EXPECT_EQ(draw.matrix.m[2], -128) << "the whole image, moved by the origin";
    EXPECT_EQ(draw.matrix.m[5], -64);
    EXPECT_FALSE(draw.premultiplied);
}

TEST_F(ImageAnimTest, APremultipliedImageDrawsWithPremultipliedAlphaAndTheFlagIsRestored)
{
    image.SetFlags(Image::kPremultipliedAlpha);
    Anim anim { ImageRef(&record) };
    // The device starts with premultiplied alpha off. It is turned on for this image's draw and is
    // off again afterwards.
    device.SetPremultipliedAlpha(false, false);
    anim.Draw(&device, nullptr);
    ASSERT_EQ(device.CallsOf("DrawImageMatrixAt").size(), 1u);
    EXPECT_TRUE(device.CallsOf("DrawImageMatrixAt")[0].premultiplied);
    EXPECT_FALSE(device.IsPremultipliedAlpha());
}

TEST(BakedFrameRangeTest, AFrameOutOfRangeIsKeptAndIgnoredEverywhere)
{
    RecordingGraphicsDevice device;
    Image picture(&device);
    const std::vector<uint32_t> pixels(4, 0);
    picture.SetBits(pixels.data(), 2, 2, false);
    std::vector<AnimLib::AnimFrame> frames = NumberedFrames(3);
    for (auto& frame : frames)
        frame.push_back(ImageRecord(&picture, 0, 0, "center"));
    frames[1].back().mPoints = { { 0, 0 }, { 1, 1 } };
    auto anim = MakeBakedTemplate(frames);
    RecordingAnimListener listener;
    Anim* copy = new Anim(anim.get());
    copy->mListener = &listener;
    copy->mUseCenter = false;
    // The valid frames are 0 to 2. SetFrame keeps an out-of-range frame as given, while drawing
    // and every object query treat it as having nothing.
    for (int32_t frame : { 3, 50, -2 }) {
        SCOPED_TRACE(frame);
        copy->SetFrame(frame);
        EXPECT_EQ(copy->GetFrame(), frame) << "the frame is kept as given";
        copy->Draw(&device, nullptr);
        EXPECT_TRUE(device.calls.empty());
        Matrix3 matrix;
        EXPECT_FALSE(copy->GetObjectMatrix("center", &matrix));
        EXPECT_FALSE(copy->GetNamedObjectMatrix("center", &matrix));
        AnimLib::FRect rect;
        EXPECT_FALSE(copy->GetObjectRect("center", &rect));
        std::vector<Vec2> points;
        EXPECT_FALSE(copy->GetObjectPoints("center", &points, &matrix));
    }
    EXPECT_TRUE(listener.log.empty());

    copy->mPrevFrame = -1;
    // With frame -2 and no previous frame, a forced update fires nothing and leaves the bounds at
    // the width of -4 that the test expects when there are no images.
    copy->Update(0, true);
    EXPECT_TRUE(listener.log.empty()) << "frame -2 fires nothing";
    EXPECT_EQ(copy->mBounds.w, -4) << "and has no images";

    copy->SetFrame(50);
    // An update from frame 50 clamps to the last frame, 2, fires its event and then reports done.
    copy->Update(0, true);
    EXPECT_EQ(listener.log, std::vector<std::string>({ "event:f2", "done" }))
        << "an update past the end clamps to the last frame";
    copy->Release();
}

TEST(BakedFrameRangeTest, AnAnimWithoutFramesFiresNothing)
{
    auto anim = MakeBakedTemplate({});
    RecordingAnimListener listener;
    Anim* copy = new Anim(anim.get());
    copy->mListener = &listener;
    // With no frames, going to frame 0 stops the anim without any callback.
    copy->GotoFrame(0, false);
    EXPECT_TRUE(copy->IsStopped());
    EXPECT_TRUE(listener.log.empty());
    copy->Update(0, true);
    EXPECT_EQ(listener.log, std::vector<std::string>({ "done" })) << "frame -1 is never fired";
    copy->Release();
}

// Releases its anim from inside a callback.
TEST(AnimReleaseTest, ACopyReleasedInsideItsOwnUpdateGoesAtTheEndOfTheOutermostCall)
{
    // Frames 0 to 3 hold the "start", "release" and "after" events and then an end record; the
    // label "again" is used inside the callback.
    auto anim = MakeBakedTemplate(
        { { EventRecord("start") }, { EventRecord("release") }, { EventRecord("after") }, { EndRecord() } },
        { { "again", { 2, 1 } } });
    RecordingAnimListener listener;
    Anim* copy = new Anim(anim.get());
    copy->mRefCount = 1;
    copy->mListener = &listener;
    // The callback runs inside the copy's own Update. It nests a second update through PlayLabel
    // and then releases the copy. The template's count drops at once, but the copy stays until the
    // outer Update returns, as the later "event:after" line shows.
    listener.onNote = [&](Anim* which, const std::string& line) {
        if (line == "event:release") {
            // A nested update through GotoFrame, then the release.
            which->PlayLabel(false, "again");
            which->Release();
            EXPECT_EQ(anim->mRefCount, 0) << "the template is released at once";
        }
    };
    copy->GotoFrame(0, false);
    copy->Update(1.0f / 60);
    // The copy is gone; ASan reports any use of it after the outer update, and
    // LeakSanitizer a copy never deleted.
    EXPECT_EQ(listener.log, std::vector<std::string>({ "event:start", "event:release", "event:after" }));
    EXPECT_TRUE(anim->mUnused);
}

TEST(AnimReleaseTest, ACopyReleasedWhileDrawingGoesWhenTheDrawEnds)
{
    RecordingGraphicsDevice device;
    auto anim = MakeBakedTemplate({ { GroupStart("hand"), GroupEnd() } });
    RecordingAnimListener listener;
    Anim* copy = new Anim(anim.get());
    copy->mListener = &listener;
    // The release happens at a group's begin callback, yet the group's end is still delivered. The
    // template's count is 0 once the draw is over.
    listener.onNote = [](Anim* which, const std::string& line) {
        if (line == "begin:hand")
            which->Release();
    };
    copy->Draw(&device, nullptr);
    EXPECT_EQ(listener.log, std::vector<std::string>({ "begin:hand", "end:hand" }));
    EXPECT_EQ(anim->mRefCount, 0);
}

TEST(AnimReleaseTest, AnUnusedTemplateOutsideACacheGoesAtItsNextUpdate)
{
    auto anim = MakeBakedTemplate(NumberedFrames(2));
    Anim* copy = new Anim(anim.get());
    copy->Release();
    ASSERT_TRUE(anim->mUnused);
    anim->mStopped = false;
    // The unique_ptr gives up ownership so that the Update call can delete the unused template
    // itself.
    anim.release()->Update(1.0f / 60);
    // LeakSanitizer reports the template if it stayed.
}

TEST(AnimSoundTest, SoundRecordsPlayOnceTaggedWithTheAnimsSerialAndStopSoundsStopsOnlyThose)
{
    ScopedAnimSystem scoped;
    FakeSoundManager& sound = scoped.system.sound;
    auto anim = MakeBakedTemplate({ { SoundRecord(7) }, { SoundRecord(8) } });
    anim->mLibrary->AddSound(7, std::make_unique<FakeSoundInstance>());
    Anim* first = new Anim(anim.get());
    Anim* second = new Anim(anim.get());
    // Each copy's first frame plays sound 7 once, through the library's stream, at volume 1, not
    // looping, auto-released, and tagged with that copy's serial.
    first->GotoFrame(0, false);
    second->GotoFrame(0, false);
    ASSERT_EQ(sound.instances.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const FakeSoundInstance& played = *sound.instances[i];
        EXPECT_EQ(played.stream, anim->mLibrary->GetSound(7));
        EXPECT_EQ(played.volume, 1.0f);
        EXPECT_EQ(played.plays, 1);
        EXPECT_FALSE(played.looping);
        EXPECT_TRUE(played.autoReleased);
    }
    EXPECT_EQ(sound.instances[0]->soundId, first->mSerial);
    EXPECT_EQ(sound.instances[1]->soundId, second->mSerial);

    // StopSounds stops only the sounds tagged with this copy's serial.
    first->StopSounds();
    EXPECT_FALSE(sound.instances[0]->playing);
    EXPECT_TRUE(sound.instances[1]->playing) << "another copy's sound plays on";

    // The next frame's sound 8 is not in the library, so nothing new plays. With sounds turned
    // off, replaying frame 0 plays nothing either.
    second->Update(1.0f / 60);
    EXPECT_EQ(sound.instances.size(), 2u) << "sound 8 is not in the library";
    second->SetSoundsEnabled(false);
    second->GotoFrame(0, false);
    EXPECT_EQ(sound.instances.size(), 2u) << "sounds off";
    first->Release();
    second->Release();
}

} // namespace
