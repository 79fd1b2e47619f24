/*
 * Checks how a copy of an Anim template built in memory plays its frames, labels, end markers,
 * origin and sound events. Make bakes a template from frame record lists and builds a heap copy
 * that reports to a recording listener; in NumberedFrames, frame i raises "event:fi". TearDown
 * releases that copy. Tests that call Make several times release the copy and clear the pointer
 * after each round, so Make never overwrites an unreleased copy and TearDown never releases one
 * twice.
 */
#include "appframework/animlib/anim.h"

#include "appframework/appbase.h"
#include "appframework/image.h"
#include "support/anim_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AnimLib::Anim;
using AnimLib::AnimFrame;
using Log = std::vector<std::string>;

// One frame at the 60 frames per second the baked template plays at: 0.05 s crosses 3 frames and a
// 30-frame label lasts 0.5 s below.
constexpr float kOneFrame = 1.0f / 60;

// A copy of a baked template whose callbacks a recording listener notes.
class AnimPlaybackTest : public ::testing::Test {
protected:
    // Replaces the template, so any copy of the previous one must already be released.
    void Make(std::vector<AnimFrame> frames, std::map<std::string, AnimLib::AnimLabelRange> labels = {})
    {
        anim = MakeBakedTemplate(std::move(frames), std::move(labels));
        copy = new Anim(anim.get());
        copy->mListener = &listener;
    }
    void TearDown() override
    {
        // Null when a test has already released its copy.
        if (copy)
            copy->Release();
    }

    RecordingAnimListener listener;
    std::unique_ptr<Anim> anim;
    Anim* copy = nullptr;
};

TEST_F(AnimPlaybackTest, ALongUpdateFiresEveryCrossedFrameInOrder)
{
    Make(NumberedFrames(6), { { "all", { 0, 6 } } });
    // PlayLabel fires the first frame of the label without waiting for an update.
    ASSERT_TRUE(copy->PlayLabel(false, "all"));
    EXPECT_EQ(listener.log, Log({ "event:f0" })) << "playing fires the first frame at once";
    listener.log.clear();
    // 0.05 s at 60 fps crosses frames 1, 2 and 3, each firing in order.
    copy->Update(0.05f);
    EXPECT_EQ(listener.log, Log({ "event:f1", "event:f2", "event:f3" }));
    EXPECT_EQ(copy->GetFrame(), 3);
}

TEST_F(AnimPlaybackTest, SpeedAndTimeScaleTheAdvance)
{
    struct Case {
        float seconds;
        float speed;
        bool force;
        Log fired;
    };
    // Half speed turns 4 frames of time into 2; zero or negative time fires nothing; with force
    // set and mPrevFrame at -1, even zero time fires the current frame again.
    const Case cases[] = {
        { 4 * kOneFrame, 0.5f, false, { "event:f1", "event:f2" } },
        { 0, 1, false, {} },
        { -kOneFrame, 1, false, {} },
        { 0, 1, true, { "event:f0" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Make(NumberedFrames(6));
        copy->GotoFrame(0, false);
        listener.log.clear();
        copy->mSpeed = c.speed;
        copy->mPrevFrame = c.force ? -1.0f : copy->mPrevFrame;
        copy->Update(c.seconds, c.force);
        EXPECT_EQ(listener.log, c.fired);
        // Released each round so the next Make starts clean and TearDown finds null.
        copy->Release();
        copy = nullptr;
    }
}

TEST_F(AnimPlaybackTest, ALabelEndsWithOneAnimDoneOrWrapsToItsStartPlusOne)
{
    struct Case {
        bool loop;
        Log fired;
        bool stopped;
    };
    // Frames 2 to 4 form the label; frame 4 carries the end marker.
    const Case cases[] = {
        { false, { "event:f2", "event:f3", "event:f4", "done" }, true },
        { true, { "event:f2", "event:f3", "event:f4", "event:f3", "event:f4", "event:f3" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        std::vector<AnimFrame> frames = NumberedFrames(7);
        // The end marker goes on frame 4, the last frame of the label.
        frames[4].push_back(EndRecord());
        Make(frames, { { "go", { 2, 3 } } });
        ASSERT_TRUE(copy->PlayLabel(c.loop, "go"));
        copy->Update(5 * kOneFrame);
        EXPECT_EQ(listener.log, c.fired);
        EXPECT_EQ(copy->IsStopped(), c.stopped);
        EXPECT_EQ(copy->IsLooping(), c.loop);
        listener.log.clear();
        // Ten more frames of time: a stopped copy must stay silent on frame 4, and the looping
        // case is not checked after this.
        copy->Update(10 * kOneFrame);
        if (c.stopped) {
            EXPECT_TRUE(listener.log.empty()) << "a stopped anim ignores updates";
            EXPECT_EQ(copy->GetFrame(), 4);
        }
        copy->Release();
        copy = nullptr;
    }
}

TEST_F(AnimPlaybackTest, RunningPastTheLastFrameFiresItOnceMoreAndStops)
{
    Make(NumberedFrames(3));
    copy->GotoFrame(1, false);
    copy->Update(3 * kOneFrame);
    // GotoFrame fires f1; three frames of time reach frame 2 and fire it, then running past the
    // last frame fires f2 a second time along with "done".
    EXPECT_EQ(listener.log, Log({ "event:f1", "event:f2", "event:f2", "done" }));
    EXPECT_EQ(copy->GetFrame(), 2);
}

TEST_F(AnimPlaybackTest, MissingLabelsChangeOnlyTheCurrentLabel)
{
    std::vector<AnimFrame> frames = NumberedFrames(40);
    Make(frames, { { "idle", { 0, 30 } }, { "attack", { 30, 10 } } });
    copy->GotoFrame(5, false);
    listener.log.clear();
    // A missing label returns false and only records itself as current: the frame stays 5 and
    // nothing fires.
    EXPECT_FALSE(copy->PlayLabel(false, "run"));
    EXPECT_EQ(copy->GetCurrentLabel(), "run");
    EXPECT_EQ(copy->GetFrame(), 5);
    EXPECT_TRUE(listener.log.empty());
    EXPECT_EQ(copy->FindLabel("run"), -1);
    EXPECT_FALSE(copy->HasLabel("run"));
    EXPECT_FALSE(copy->HasLabel("Idle")) << "labels compare exactly";
    EXPECT_EQ(copy->FindLabel("attack"), 30);
    EXPECT_EQ(copy->GetFrameCount("run"), 0);
    EXPECT_EQ(copy->GetFrameCount("attack"), 10);
    EXPECT_EQ(copy->GetFrameCount(""), 40);
    EXPECT_EQ(copy->GetLabelDuration("run"), 0);
    copy->mSpeed = 2;
    // 30 frames at 60 fps give 0.5 s, whatever mSpeed is.
    EXPECT_FLOAT_EQ(copy->GetLabelDuration("idle"), 0.5f) << "speed is not counted";
    std::vector<std::string> labels { "first" };
    // GetLabels appends after the existing "first", and the two labels come back as attack, then
    // idle.
    copy->GetLabels(&labels);
    EXPECT_EQ(labels, std::vector<std::string>({ "first", "attack", "idle" }));
}

TEST_F(AnimPlaybackTest, GotoFrameOutOfRangeStopsWithoutFiring)
{
    Make(NumberedFrames(3));
    copy->GotoFrame(1, false);
    listener.log.clear();
    // Frame 3 is one past the last of 3 frames, so the copy stops on frame 1 without an event.
    copy->GotoFrame(3, true);
    EXPECT_TRUE(copy->IsStopped());
    EXPECT_EQ(copy->GetFrame(), 1);
    EXPECT_TRUE(listener.log.empty());
}

TEST_F(AnimPlaybackTest, SetFrameAndRewindMoveWithoutFiring)
{
    Make(NumberedFrames(8));
    copy->GotoFrame(0, false);
    listener.log.clear();
    // SetFrame jumps silently; the next update continues from frame 4, firing 5 and 6.
    copy->SetFrame(4);
    EXPECT_TRUE(listener.log.empty());
    copy->Update(2 * kOneFrame);
    EXPECT_EQ(listener.log, Log({ "event:f5", "event:f6" }));
    listener.log.clear();
    copy->Rewind();
    EXPECT_EQ(copy->GetFrame(), 0);
    EXPECT_TRUE(listener.log.empty());
    copy->Update(kOneFrame);
    EXPECT_EQ(listener.log, Log({ "event:f1" })) << "the next update moves on from frame 0";
    copy->Stop();
    EXPECT_TRUE(copy->IsStopped());
}

TEST_F(AnimPlaybackTest, FrameRateHelpers)
{
    Make(NumberedFrames(2));
    copy->mDefaultFrameRate = 25;
    // 30 frames over 2 seconds sets 15 fps; a zero duration leaves the rate alone, and
    // ResetFrameRate restores mDefaultFrameRate.
    copy->SetFrameRateForDuration(30, 2);
    EXPECT_EQ(copy->mFrameRate, 15);
    copy->SetFrameRateForDuration(30, 0);
    EXPECT_EQ(copy->mFrameRate, 15);
    copy->ResetFrameRate();
    EXPECT_EQ(copy->mFrameRate, 25);
}

TEST_F(AnimPlaybackTest, CallbacksOffSilencesTheListener)
{
    std::vector<AnimFrame> frames = NumberedFrames(2);
    frames[1].push_back(EndRecord());
    Make(frames);
    // With callbacks off, the end marker on frame 1 still stops the copy, but not even "done"
    // reaches the listener.
    copy->mCallbacksEnabled = false;
    copy->GotoFrame(0, false);
    copy->Update(kOneFrame);
    EXPECT_TRUE(copy->IsStopped());
    EXPECT_TRUE(listener.log.empty());
}

TEST_F(AnimPlaybackTest, TheCenterMarkerMovesTheOriginAndBoundsSubtractIt)
{
    NullGraphicsDevice device;
    Image picture(&device);
    const std::vector<uint32_t> pixels(20 * 10, 0);
    picture.SetBits(pixels.data(), 20, 10, false);
    std::vector<AnimFrame> frames(2);
    // Two 20 by 10 images at (0, 0) and (30, 5) span x 0 to 50 and y 0 to 15. The center marker at
    // (5, 7) sets the origin, so the bounds become (-5, -7, 50, 15) and the radius 25, half the
    // width.
    frames[0] = { ImageRecord(&picture, 0, 0), ImageRecord(&picture, 30, 5), MarkerRecord("center", 5, 7) };
    frames[1] = { MarkerRecord("center", 1, 2) };
    Make(frames);
    copy->GotoFrame(0, false);
    EXPECT_EQ(copy->GetOrigin()->x, 5);
    EXPECT_EQ(copy->GetOrigin()->y, 7);
    EXPECT_EQ(copy->mBounds.x, -5) << "the union of both images, minus the origin";
    EXPECT_EQ(copy->mBounds.y, -7);
    EXPECT_EQ(copy->mBounds.w, 50);
    EXPECT_EQ(copy->mBounds.h, 15);
    EXPECT_FLOAT_EQ(copy->GetRadius(), 25);

    // Frame 1 has only a marker at (1, 2): the origin moves, and the empty bounds (0, 0, -4, -4)
    // shift to x -1.
    copy->Update(kOneFrame);
    EXPECT_EQ(copy->GetOrigin()->x, 1);
    EXPECT_EQ(copy->mBounds.x, -1) << "no images: (0, 0, -4, -4) minus the origin";
    EXPECT_EQ(copy->mBounds.w, -4);

    // With mUseCenter off, seeking back to frame 0 leaves the origin x at 1, taken from frame 1.
    copy->mUseCenter = false;
    copy->GotoFrame(0, false);
    EXPECT_EQ(copy->GetOrigin()->x, 1) << "the marker is ignored";
}

// An application that notes the sounds it is asked to play.
class SoundApp : public AppLib::AppBase {
public:
    explicit SoundApp(SystemManager& system)
        : AppBase(system)
    {
    }
    // Records each request with all its arguments and returns no instance, so the test can check
    // the arguments Anim passes.
    AppLib::SoundInstance* PlaySoundFile(const std::string& name, float pan, float pitch, float volume,
        bool loop, bool autoRelease, bool force) override
    {
        played.push_back({ name, pan, pitch, volume, loop, autoRelease, force });
        return nullptr;
    }

    struct Played {
        std::string name;
        float pan;
        float pitch;
        float volume;
        bool loop;
        bool autoRelease;
        bool force;
    };
    std::vector<Played> played;
};

TEST_F(AnimPlaybackTest, PlaysoundEventsReachTheListenerAsTheSoundIdAndPlayThroughTheApplication)
{
    ScopedAnimSystem scoped;
    SoundApp app(scoped.system);
    struct Case {
        std::string event;
        Log heard;
        float volume;
    };
    // The event must start with "playsound" followed by more text. The next word, upper-cased
    // after "SOUND_", becomes the sound id, and extra spaces and words are ignored. "playsounds"
    // still matches, a bare "playsound" fires nothing, and "play sound" stays an ordinary event.
    const Case cases[] = {
        { "playsound explosion", { "sound:SOUND_EXPLOSION" }, -1 },
        { "playsound  splash  loud", { "sound:SOUND_SPLASH" }, 0.25f },
        { "playsounds boom", { "sound:SOUND_BOOM" }, -1 },
        { "playsound", {}, -1 },
        { "play sound", { "event:play sound" }, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        app.played.clear();
        Make({ { EventRecord(c.event) } });
        // The listener supplies the volume; with -1 the application is asked for volume 1.
        listener.soundVolume = c.volume;
        copy->GotoFrame(0, false);
        EXPECT_EQ(listener.log, c.heard);
        const bool sound = !c.heard.empty() && c.heard[0].rfind("sound:", 0) == 0;
        ASSERT_EQ(app.played.size(), sound ? 1u : 0u);
        if (sound) {
            EXPECT_EQ("sound:" + app.played[0].name, c.heard[0]);
            // Pan and pitch 0, no loop, auto release on and force off are expected for every event
            // sound.
            EXPECT_EQ(app.played[0].volume, c.volume >= 0 ? c.volume : 1.0f);
            EXPECT_EQ(app.played[0].pan, 0);
            EXPECT_EQ(app.played[0].pitch, 0);
            EXPECT_FALSE(app.played[0].loop);
            EXPECT_TRUE(app.played[0].autoRelease);
            EXPECT_FALSE(app.played[0].force);
        }
        copy->Release();
        copy = nullptr;
        listener.log.clear();
    }

    Make({ { EventRecord("playsound explosion") } });
    copy->mListener = nullptr;
    app.played.clear();
    copy->GotoFrame(0, false);
    EXPECT_TRUE(app.played.empty()) << "without a listener a sound event plays nothing";
}

TEST_F(AnimPlaybackTest, ALoopingLabelOfOneFrameHoldsItInsteadOfRunningIntoTheNextLabel)
{
    // "hold" is frame 1, "next" frames 2 and 3; both end with a marker.
    std::vector<AnimFrame> frames = NumberedFrames(5);
    frames[1].push_back(EndRecord());
    frames[3].push_back(EndRecord());
    Make(frames, { { "hold", { 1, 1 } }, { "next", { 2, 2 } } });
    // Looping a one-frame label whose frame ends with a marker holds frame 1: six frames of time
    // never reach frame 2, and f1 fires only once, from PlayLabel.
    ASSERT_TRUE(copy->PlayLabel(true, "hold"));
    copy->Update(6 * kOneFrame);
    EXPECT_EQ(listener.log, Log({ "event:f1" })) << "no frame of the next label fires";
    EXPECT_EQ(copy->GetFrame(), 1);
    EXPECT_FALSE(copy->IsStopped());

    // Playing another label leaves the hold; a longer label loops as ever
    // (from its start plus one).
    listener.log.clear();
    ASSERT_TRUE(copy->PlayLabel(true, "next"));
    copy->Update(3 * kOneFrame);
    // f2 comes from PlayLabel; each of the three updates fires f3, whose marker wraps back to
    // frame 3, the label start plus one.
    EXPECT_EQ(listener.log, Log({ "event:f2", "event:f3", "event:f3", "event:f3" }));
}

} // namespace
