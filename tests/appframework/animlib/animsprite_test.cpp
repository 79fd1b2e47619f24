/*
 * Tests sprite playback by building sprites, shapes and images by hand into a library, then
 * driving instances frame by frame and checking frames, listener lines, display lists and device
 * calls. SpriteTest owns the fake system, the library and an InstanceLog. Its Add helpers hand new
 * characters to the library, and Play creates a root instance that reports to the log and already
 * shows frame 0. Frames and Events read the results back. Each sprite from AddSprite raises the
 * event "f<i>" on frame i, so the event lines show which frames were crossed, and in what order.
 */
#include "appframework/animlib/animsprite.h"

#include "appframework/image.h"
#include "support/anim_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AnimLib::AnimFrameAction;
using AnimLib::AnimLibrary;
using AnimLib::AnimPlaceRecord;
using AnimLib::AnimShape;
using AnimLib::AnimSprite;
using AnimLib::AnimSpriteInstance;
using AnimLib::DisplaySlot;

// Builds a placement at the depth, always with a translation matrix. The name flag is raised only
// for a non-empty name, so Place(1, 3) leaves the slot unnamed.
AnimPlaceRecord Place(
    uint16_t depth, uint16_t character, float x = 0, float y = 0, const std::string& name = "")
{
    AnimPlaceRecord record;
    record.depth = depth;
    record.characterId = character;
    record.hasMatrix = true;
    record.matrix = Translation(x, y);
    record.hasName = !name.empty();
    record.name = name;
    return record;
}

// A placement whose character is AnimLibrary::kNoId. The tests use it to move the slot already at
// the depth to (x, y); the nested-clip test expects the slot's drawable to be kept rather than
// made again.
AnimPlaceRecord Move(uint16_t depth, float x, float y)
{
    AnimPlaceRecord record = Place(depth, AnimLibrary::kNoId, x, y);
    return record;
}

AnimFrameAction Action(uint8_t kind, const std::string& text = "", uint16_t soundId = 0)
{
    return { kind, text, soundId };
}

// What a sprite instance tells its listener, as lines: "done",
// "event:<text>", "sound:<id>", "begin:<name>", "end:<name>". BeginDrawChild
// answers 1 for the names in suppressed.
class InstanceLog : public AnimLib::AnimSpriteInstanceListener {
public:
    virtual ~InstanceLog() = default;

    void InstanceDone(AnimSpriteInstance*) override { log.push_back("done"); }
    void InstanceEvent(AnimSpriteInstance*, std::string event) override { log.push_back("event:" + event); }
    int32_t BeginDrawChild(IGraphicsDevice*, AnimSpriteInstance*, AnimLib::AnimDrawableObject*,
        const char* name, const Matrix3*, DisplaySlot*) override
    {
        // A null name is logged as "(null)", so no std::string is ever built from a null pointer.
        const std::string shown = name ? name : "(null)";
        log.push_back("begin:" + shown);
        // Answering 1 for a suppressed name is what keeps that child, and its colour constants,
        // off the device in the colour test. Every other name gets 2.
        return suppressed.count(shown) ? 1 : 2;
    }
    int32_t EndDrawChild(IGraphicsDevice*, AnimSpriteInstance*, AnimLib::AnimDrawableObject*,
        const char* name, const Matrix3*, DisplaySlot*) override
    {
        log.push_back(std::string("end:") + (name ? name : "(null)"));
        return 2;
    }
    int32_t InstanceSound(uint32_t soundId) override
    {
        log.push_back("sound:" + std::to_string(soundId));
        return 0;
    }

    std::vector<std::string> log;
    std::set<std::string> suppressed;
};

// A library of hand-made definitions and a root instance of the sprite the
// test builds, all on the fake system.
class SpriteTest : public ::testing::Test {
protected:
    // A sprite of the id with count frames, each raising the event "f<i>".
    AnimSprite& AddSprite(uint16_t id, int count)
    {
        // The sprite is given mLibrary, and the library takes ownership of it at AddCharacter
        // below.
        auto sprite = std::make_unique<AnimSprite>(&mLibrary);
        sprite->mCharacterId = id;
        sprite->mFrames.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            sprite->mFrames[static_cast<size_t>(i)].actions.push_back(
                Action(AnimLib::ANIM_ACTION_TEXT_EVENT, "f" + std::to_string(i)));
        // The reference is taken before the move, because sprite is empty afterwards. It refers to
        // the object now held by mLibrary.
        AnimSprite& kept = *sprite;
        mLibrary.AddCharacter(std::move(sprite));
        return kept;
    }
    // A shape of the id with one path of the image (w x h, at (0, 0)).
    AnimShape& AddShape(uint16_t id, Image* image, float x = 0, float y = 0)
    {
        auto shape = std::make_unique<AnimShape>(&mLibrary);
        shape->mCharacterId = id;
        shape->mPaths.push_back(std::make_unique<AnimLib::ShapePath>());
        shape->mPaths.back()->image = image;
        // Without an image the outline is 1 x 1, so the shape still gets four points and bounds.
        const float w = image ? static_cast<float>(image->GetWidth()) : 1;
        const float h = image ? static_cast<float>(image->GetHeight()) : 1;
        // Corners go from (x, y) along the top, then down: a 4 x 2 image at (0, 0) gives (0,0),
        // (4,0), (4,2), (0,2).
        shape->mPaths.back()->points = { { x, y }, { x + w, y }, { x + w, y + h }, { x, y + h } };
        shape->mBounds = { x, y, w, h };
        shape->mMatrix = Translation(x, y);
        AnimShape& kept = *shape;
        mLibrary.AddCharacter(std::move(shape));
        return kept;
    }
    Image* AddImage(uint16_t id, int width, int height)
    {
        auto image = std::make_unique<Image>(mScoped.system.device);
        image->SetSize(width, height);
        // Names the image "img<id>", for example "img2" for id 2.
        image->SetName("img" + std::to_string(id));
        Image* kept = image.get();
        mLibrary.AddImage(id, std::move(image));
        return kept;
    }
    // A root instance of the sprite, listened to by mLog, showing frame 0.
    std::unique_ptr<AnimSpriteInstance> Play(AnimSprite& sprite, bool loop = true)
    {
        // CreateInstance answers the drawable base type, so the result is cast down to the sprite
        // instance.
        std::unique_ptr<AnimSpriteInstance> instance(
            static_cast<AnimSpriteInstance*>(sprite.CreateInstance()));
        // The listener is set before the first Advance so that frame 0's events reach the log.
        // This is why every log here begins with "event:f0".
        instance->mListener = &mLog;
        instance->mLoop = loop;
        // Advance(0, true) shows frame 0 and runs its actions without moving on.
        instance->Advance(0, true);
        return instance;
    }
    // Frames shown after each of steps advances by one frame.
    std::vector<int> Frames(AnimSpriteInstance& instance, int steps)
    {
        // The first entry is the frame before any step, so n steps give n + 1 entries.
        std::vector<int> frames = { instance.GetFrame() };
        for (int i = 0; i < steps; ++i) {
            instance.Advance(1, false);
            frames.push_back(instance.GetFrame());
        }
        return frames;
    }
    std::vector<std::string> Events() const
    {
        std::vector<std::string> events;
        for (const std::string& line : mLog.log) {
            // rfind with position 0 tests for the prefix only; substr(6) drops the six characters
            // of "event:".
            if (line.rfind("event:", 0) == 0)
                events.push_back(line.substr(6));
        }
        return events;
    }

    // Members are destroyed in reverse order, so mLog and mLibrary, with the images it holds on
    // the fake device, go before the fake system in mScoped.
    ScopedAnimSystem mScoped;
    AnimLibrary mLibrary;
    InstanceLog mLog;
};

// ---------------------------------------------------------------------------
// Playback

TEST_F(SpriteTest, ALoopWrapsToItsLoopFrame)
{
    AnimSprite& clip = AddSprite(1, 5);
    auto fromStart = Play(clip);
    // Five frames looping from the default loop frame 0: after frame 4 the sixth step shows 0
    // again.
    EXPECT_EQ(Frames(*fromStart, 7), std::vector<int>({ 0, 1, 2, 3, 4, 0, 1, 2 }));

    auto fromTwo = Play(clip);
    // With loop frame 2, the wrap after frame 4 goes to 2, giving 0 1 2 3 4 2 3 4 2 3 over nine
    // steps.
    fromTwo->mLoopFrame = 2;
    EXPECT_EQ(Frames(*fromTwo, 9), std::vector<int>({ 0, 1, 2, 3, 4, 2, 3, 4, 2, 3 }));
    // A looping instance never reports done.
    EXPECT_TRUE(mLog.log.end() == std::find(mLog.log.begin(), mLog.log.end(), "done"));
}

TEST_F(SpriteTest, ALoopFrameAtOrPastTheEndHoldsTheLastFrame)
{
    AnimSprite& clip = AddSprite(1, 5);
    // Both values are at or past the frame count of 5.
    for (int loopFrame : { 5, 7 }) {
        SCOPED_TRACE(loopFrame);
        auto instance = Play(clip);
        instance->mLoopFrame = loopFrame;
        for (int i = 0; i < 8; ++i) {
            instance->Advance(1, false);
            // The whole frame stays below 5 and the fractional position never goes past 4.0.
            EXPECT_LT(instance->mFrame, 5);
            EXPECT_LE(instance->mCurFrame, 4.0f);
        }
        EXPECT_EQ(instance->GetFrame(), 4);
    }
    // GotoFrame keeps the frame asked as the loop frame, and the seek itself
    // stops at the last frame.
    auto sought = Play(clip);
    // Seeking frame 9 of 5 stores 9 as the loop frame but shows frame 4. Later advances stay on 4.
    sought->GotoFrame(9);
    EXPECT_EQ(sought->mLoopFrame, 9);
    EXPECT_EQ(sought->GetFrame(), 4);
    sought->Advance(3, false);
    EXPECT_EQ(sought->GetFrame(), 4);
}

TEST_F(SpriteTest, WithoutLoopingAnInstanceStopsOnItsLastFrameAndSaysSoOnce)
{
    AnimSprite& clip = AddSprite(1, 5);
    auto instance = Play(clip, false);
    for (int i = 0; i < 10; ++i)
        instance->Advance(1, false);
    EXPECT_TRUE(instance->mStopped);
    EXPECT_EQ(instance->GetFrame(), 4);
    // Ten advances reach the end again and again, but done is logged only once.
    EXPECT_EQ(std::count(mLog.log.begin(), mLog.log.end(), "done"), 1);
    // Each frame's event is raised once: f0 by Play, the rest by the steps.
    EXPECT_EQ(Events(), std::vector<std::string>({ "f0", "f1", "f2", "f3", "f4" }));
}

TEST_F(SpriteTest, AStopActionStopsOrWrapsAndAStepCoversAtMostOneFrame)
{
    AnimSprite& clip = AddSprite(1, 6);
    // Frame 2 both raises "f2" and stops.
    clip.mFrames[2].actions.push_back(Action(AnimLib::ANIM_ACTION_STOP));
    auto stopping = Play(clip, false);
    // A step of 4.5 from frame 0 would pass frame 4, but the stop on frame 2 halts it there.
    // Frames 1 and 2 still raise their events on the way.
    stopping->Advance(4.5f, false);
    EXPECT_EQ(stopping->GetFrame(), 2);
    EXPECT_TRUE(stopping->mStopped);
    EXPECT_EQ(Events(), std::vector<std::string>({ "f0", "f1", "f2" })) << "every crossed frame, in order";
    EXPECT_EQ(std::count(mLog.log.begin(), mLog.log.end(), "done"), 1);

    auto looping = Play(clip, true);
    // While looping, reaching the stop on frame 2 wraps to loop frame 1 and shows it. Every later
    // step does the same, so the frames read 0 1 1 1 1.
    looping->mLoopFrame = 1;
    EXPECT_EQ(Frames(*looping, 4), std::vector<int>({ 0, 1, 1, 1, 1 }))
        << "the stop wraps to the loop frame at once";
}

TEST_F(SpriteTest, SeekingReplaysQuietlyWithOnlyTheTargetFramesSounds)
{
    AnimSprite& clip = AddSprite(1, 5);
    Image* image = AddImage(2, 4, 4);
    AddShape(3, image);
    // Depth 1 is placed on frame 0 and moved on frame 1; depth 2 is placed on frame 2; depth 1 is
    // removed on frame 3.
    clip.mFrames[0].places.push_back(Place(1, 3, 1, 1));
    clip.mFrames[1].places.push_back(Move(1, 2, 2));
    clip.mFrames[2].places.push_back(Place(2, 3, 5, 5));
    clip.mFrames[3].removals.push_back(1);
    // Sound 9 starts on frames 1 and 3.
    auto sound = std::make_unique<FakeSoundInstance>();
    mLibrary.AddSound(9, std::move(sound));
    clip.mFrames[1].actions.push_back(Action(AnimLib::ANIM_ACTION_START_SOUND, "", 9));
    clip.mFrames[3].actions.push_back(Action(AnimLib::ANIM_ACTION_START_SOUND, "", 9));

    // This instance reaches frame 3 by plain playback and serves as the reference for the seek.
    auto played = Play(clip);
    Frames(*played, 3);
    auto sought = Play(clip);
    // Both logs are cleared so only what the seek produces is counted.
    mLog.log.clear();
    mScoped.system.sound.instances.clear();
    // The seek replays frames 0 to 3 with callbacks off. Of the two start-sound actions, only
    // frame 3's plays.
    sought->SeekFrame(3);
    EXPECT_TRUE(mLog.log.empty()) << "no event and no sound reach the listener";
    EXPECT_EQ(mScoped.system.sound.instances.size(), 1u) << "only frame 3's sound plays";
    EXPECT_EQ(sought->GetFrame(), 3);
    // Both display lists must hold the same depths, and each depth must agree on whether it has a
    // drawable and on its x translation m[2].
    ASSERT_EQ(sought->mDisplayList.size(), played->mDisplayList.size());
    for (const auto& [depth, slot] : played->mDisplayList) {
        const DisplaySlot& other = sought->mDisplayList.at(depth);
        EXPECT_EQ(slot.drawable == nullptr, other.drawable == nullptr) << depth;
        EXPECT_EQ(slot.matrix.m[2], other.matrix.m[2]) << depth;
    }

    // Seeking to the frame it is on changes nothing; frame 0 always rebuilds.
    AnimLib::AnimDrawableObject* kept = sought->mDisplayList.at(2).drawable.get();
    sought->SeekFrame(3);
    EXPECT_EQ(sought->mDisplayList.at(2).drawable.get(), kept);
    // Seeking back to 0 rebuilds from the start: depth 2, placed only on frame 2, is empty again,
    // while depth 1 holds its frame-0 drawable.
    sought->SeekFrame(0);
    EXPECT_EQ(sought->mDisplayList.at(2).drawable, nullptr);
    EXPECT_NE(sought->mDisplayList.at(1).drawable, nullptr);
    // Callbacks are on again after the seek.
    EXPECT_TRUE(sought->mCallbacksEnabled);
}

TEST_F(SpriteTest, AMoveKeepsANestedClipPlayingAndANewClipShowsItsFirstFrame)
{
    AnimSprite& inner = AddSprite(7, 4);
    AnimSprite& outer = AddSprite(1, 4);
    // Inner clip 7 (four frames) is placed at depth 1 as "inner", moved to x 10 on frame 1, and
    // placed again at depth 2 as "late" on frame 2.
    outer.mFrames[0].places.push_back(Place(1, 7, 0, 0, "inner"));
    outer.mFrames[1].places.push_back(Move(1, 10, 0));
    outer.mFrames[2].places.push_back(Place(2, 7, 0, 0, "late"));
    auto instance = Play(outer);
    AnimSpriteInstance* nested = instance->mDisplayList.at(1).drawable->AsSpriteInstance();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->mSprite, &inner);
    EXPECT_EQ(nested->mListener, &mLog) << "nested instances report to the same listener";
    instance->Advance(1, false);
    // The same nested instance survives the move; it is not made again.
    EXPECT_EQ(instance->mDisplayList.at(1).drawable.get(), nested) << "moved, not made again";
    EXPECT_EQ(nested->GetFrame(), 1);
    // The matrix's m[2] carries the x translation, here 10.
    EXPECT_EQ(instance->mDisplayList.at(1).matrix.m[2], 10);
    instance->Advance(1, false);
    AnimSpriteInstance* late = instance->mDisplayList.at(2).drawable->AsSpriteInstance();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->GetFrame(), 0) << "a new clip shows its own frame 0";
    instance->Advance(1, false);
    EXPECT_EQ(late->GetFrame(), 1);
    // After three outer advances the nested clip is on frame 3, while "late", placed on frame 2,
    // has moved only from 0 to 1.
    EXPECT_EQ(nested->GetFrame(), 3);
}

TEST_F(SpriteTest, AClipThatPlacesItselfStopsAtTheNestingLimit)
{
    // Sprite 1 places itself at depths 1 and 2 on its only frame, so without a limit each instance
    // would keep making two more.
    AnimSprite& self = AddSprite(1, 1);
    self.mFrames[0].places.push_back(Place(1, 1));
    self.mFrames[0].places.push_back(Place(2, 1));
    auto instance = Play(self);
    int depth = 0;
    // Walks down depth 1, counting levels, until a slot is missing or holds no sprite instance.
    for (AnimSpriteInstance* level = instance.get(); level;) {
        ++depth;
        const auto slot = level->mDisplayList.find(1);
        level = slot == level->mDisplayList.end() || !slot->second.drawable
            ? nullptr
            : slot->second.drawable->AsSpriteInstance();
    }
    // The root plus kMaxNesting nested levels.
    EXPECT_EQ(depth, AnimSpriteInstance::kMaxNesting + 1);
    // Advancing and then destroying the whole capped tree must both complete.
    instance->Advance(1, false);
    instance.reset();
}

TEST_F(SpriteTest, LabelsAndTheirFrameCounts)
{
    AnimSprite& clip = AddSprite(1, 6);
    clip.mFrames[1].label = "walk";
    clip.mFrames[4].label = "die";
    clip.mFrames[2].actions.push_back(Action(AnimLib::ANIM_ACTION_STOP));
    // FindLabel answers the frame index of the label, or -1 when it is empty or unknown.
    EXPECT_EQ(clip.FindLabel("walk"), 1);
    EXPECT_EQ(clip.FindLabel(""), -1);
    EXPECT_EQ(clip.FindLabel("run"), -1);
    // "walk" starts on frame 1 and runs to the stop on frame 2, so 2 frames. "die" runs from frame
    // 4 to the last frame, 5, so also 2.
    EXPECT_EQ(clip.GetFrameCount("walk"), 2) << "up to and including the stop";
    EXPECT_EQ(clip.GetFrameCount("die"), 2) << "to the last frame";
    // The empty label counts the whole sprite; an unknown label counts 0.
    EXPECT_EQ(clip.GetFrameCount(""), 6);
    EXPECT_EQ(clip.GetFrameCount("run"), 0);
    std::vector<std::string> labels;
    clip.GetLabels(&labels);
    // Labels come back in frame order.
    EXPECT_EQ(labels, std::vector<std::string>({ "walk", "die" }));
}

// ---------------------------------------------------------------------------
// Drawing, bounds and searches

// Pixel constant register values as whole 255ths.
std::vector<int> In255ths(const std::vector<float>& values)
{
    std::vector<int> whole;
    for (float value : values)
        whole.push_back(static_cast<int>(std::lround(value * 255.0f)));
    return whole;
}

TEST_F(SpriteTest, ColourTransformsSetTheShaderConstantsWhileTheChildDraws)
{
    Image* image = AddImage(2, 4, 4);
    AddShape(3, image);
    AnimSprite& clip = AddSprite(5, 1);
    // Clip 5 shows the shape; the root places clip 5 with the colour transform.
    clip.mFrames[0].places.push_back(Place(1, 3));
    AnimSprite& root = AddSprite(1, 1);
    AnimPlaceRecord tinted = Place(1, 5, 0, 0, "tinted");
    tinted.hasColorTransform = true;
    tinted.mulColor = 0x80FFFFFF; // 255, 255, 255, 128
    tinted.hasAddColor = true;
    tinted.addColor = 0x00000032; // 50, 0, 0, 0
    root.mFrames[0].places.push_back(tinted);
    auto instance = Play(root);

    RecordingGraphicsDevice& device = *mScoped.system.device;
    // Register 0 gets a known value before drawing so that its restoration can be checked.
    const float before0[4] = { 0.5f, 0.5f, 0.5f, 0.5f };
    device.SetPixelShaderConstants(0, before0, 4);
    device.ClearLog();
    const Matrix3 identity;
    instance->Draw(&device, &identity, 1, nullptr);
    const std::vector<DeviceCall> sets = device.CallsOf("SetPixelShaderConstants");
    // Four sets: multiply into register 0 and add into register 1 before the child, then the two
    // restores after it.
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(sets[0].reg, 0);
    // All four channels come out at 128 255ths, even the colour channels whose multiplier is 255.
    EXPECT_EQ(In255ths(sets[0].values), std::vector<int>({ 128, 128, 128, 128 }));
    EXPECT_EQ(sets[1].reg, 1);
    // The added red of 50 comes out as 25, which matches 50 x 128 / 255, about 25.1.
    EXPECT_EQ(In255ths(sets[1].values), std::vector<int>({ 25, 0, 0, 0 }));
    EXPECT_EQ(device.Ops(),
        std::vector<std::string>({ "SetPixelShaderConstants", "SetPixelShaderConstants", "DrawImageMatrixAt",
            "SetPixelShaderConstants", "SetPixelShaderConstants" }));
    EXPECT_EQ(device.PixelConstant(0), std::vector<float>(before0, before0 + 4))
        << "put back after the child";
    // The two f0 events come from the root and from clip 5 at Play; the listener then sees
    // "tinted" begun and ended around its draw.
    EXPECT_EQ(mLog.log, std::vector<std::string>({ "event:f0", "event:f0", "begin:tinted", "end:tinted" }));

    // A listener that answers 1 keeps the child and its colours off.
    mLog.suppressed = { "tinted" };
    device.ClearLog();
    instance->Draw(&device, &identity, 1, nullptr);
    // With "tinted" suppressed, neither the constants nor the image reach the device.
    EXPECT_TRUE(device.Ops().empty());
}

TEST_F(SpriteTest, HiddenNamesHideDeeperSlotsWithoutNotifyingTheListener)
{
    Image* image = AddImage(2, 4, 4);
    AddShape(3, image);
    // Builds a chain body, arm, hand, gun of nested clips; only "gun" is the shape that draws an
    // image.
    AnimSprite& deepest = AddSprite(9, 1);
    deepest.mFrames[0].places.push_back(Place(1, 3, 0, 0, "gun"));
    AnimSprite& middle = AddSprite(8, 1);
    middle.mFrames[0].places.push_back(Place(1, 9, 0, 0, "hand"));
    AnimSprite& upper = AddSprite(7, 1);
    upper.mFrames[0].places.push_back(Place(1, 8, 0, 0, "arm"));
    AnimSprite& root = AddSprite(1, 1);
    root.mFrames[0].places.push_back(Place(1, 7, 0, 0, "body"));
    auto instance = Play(root);
    RecordingGraphicsDevice& device = *mScoped.system.device;
    device.ClearLog();
    mLog.log.clear();
    instance->HideObject("gun");
    // Hiding a name twice keeps one entry.
    instance->HideObject("gun");
    EXPECT_EQ(instance->mHiddenNames.size(), 1u);
    const Matrix3 identity;
    instance->Draw(&device, &identity, 1, nullptr);
    EXPECT_TRUE(device.CallsOf("DrawImageMatrixAt").empty());

    instance->ShowObject("gun");
    // Hides "hand", the clip that holds the gun, instead of the gun itself.
    instance->HideObject("hand");
    mLog.log.clear();
    instance->Draw(&device, &identity, 1, nullptr);
    EXPECT_TRUE(device.CallsOf("DrawImageMatrixAt").empty());
    EXPECT_EQ(mLog.log, std::vector<std::string>({ "begin:body", "begin:arm", "end:arm", "end:body" }))
        << "the hidden clip is neither begun nor ended";
    instance->ShowObject("hand");
    instance->Draw(&device, &identity, 1, nullptr);
    // Once "hand" is shown again, the gun draws its one image.
    EXPECT_EQ(device.CallsOf("DrawImageMatrixAt").size(), 1u);
}

TEST_F(SpriteTest, BoundsUniteTheChildrenAsPlaced)
{
    Image* image = AddImage(2, 4, 2);
    AddShape(3, image);
    AnimSprite& root = AddSprite(1, 1);
    AnimLib::FRect bounds;
    EXPECT_EQ(Play(root)->GetBounds(&bounds)->w, -4);
    // The 4 x 2 shape at (-20, -10) covers x -20..-16 and y -10..-8; at (-8, -30) it covers x
    // -8..-4 and y -30..-28.
    root.mFrames[0].places.push_back(Place(1, 3, -20, -10));
    root.mFrames[0].places.push_back(Place(2, 3, -8, -30));
    Play(root)->GetBounds(&bounds);
    // Their union runs from x -20 to -4, giving w 16, and from y -30 to -8, giving h 22.
    EXPECT_EQ(bounds.x, -20);
    EXPECT_EQ(bounds.y, -30);
    EXPECT_EQ(bounds.w, 16);
    EXPECT_EQ(bounds.h, 22) << "entirely at negative coordinates: (0, 0) is not included";
}

TEST_F(SpriteTest, FindObjectFindsEmptyNamedSlotsAndFindNamedSlotDoesNot)
{
    Image* image = AddImage(2, 4, 4);
    AddShape(3, image);
    AnimSprite& inner = AddSprite(5, 1);
    inner.mFrames[0].places.push_back(Place(1, 3, 3, 4, "gun"));
    AnimSprite& root = AddSprite(1, 1);
    root.mFrames[0].places.push_back(Place(1, 404, 1, 1, "ghost")); // no such character
    root.mFrames[0].places.push_back(Place(2, 5, 10, 20, "arm"));
    auto instance = Play(root);

    Matrix3 matrix;
    // A named slot is found even when its character did not exist and it holds no drawable.
    DisplaySlot* ghost = instance->FindObject("ghost", &matrix);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->drawable, nullptr);
    Matrix3 named;
    // FindNamedObjectMatrix answers false for that same empty slot.
    EXPECT_FALSE(instance->FindNamedObjectMatrix("ghost", &named));

    Matrix3 found;
    DisplaySlot* gun = instance->FindObject("gun", &found);
    ASSERT_NE(gun, nullptr);
    // The gun sits at (3, 4) inside "arm" at (10, 20), so the composed matrix places it at (13,
    // 24).
    EXPECT_EQ(found.m[2], 13);
    EXPECT_EQ(found.m[5], 24);
    ASSERT_TRUE(instance->FindNamedObjectMatrix("gun", &named));
    EXPECT_EQ(named.m[2], 13);
    EXPECT_EQ(named.m[5], 24);
    // An unknown name yields null.
    EXPECT_EQ(instance->FindObject("none", &found), nullptr);
}

TEST_F(SpriteTest, AShapeDrawsItsPathsAndReportsItsOutline)
{
    Image* first = AddImage(2, 4, 2);
    Image* second = AddImage(4, 2, 2);
    // Three paths: the first has image 4 x 2 and four points, the second image 2 x 2 and one
    // point, the third neither.
    AnimShape& shape = AddShape(3, first);
    shape.mPaths.push_back(std::make_unique<AnimLib::ShapePath>());
    shape.mPaths.back()->image = second;
    shape.mPaths.back()->points = { { 0, 0 } };
    shape.mPaths.push_back(std::make_unique<AnimLib::ShapePath>()); // no image
    shape.mMatrix = Translation(1, 2);
    std::unique_ptr<AnimLib::AnimDrawableObject> instance(shape.CreateInstance());
    AnimLib::AnimShapeInstance* placed = instance->AsShapeInstance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetCharacterId(), 3);
    placed->SetRatio(0.5f);
    // The ratio does not change which points are answered.
    EXPECT_EQ(placed->GetPoints()->size(), 4u) << "the first path's points, whatever the ratio";

    RecordingGraphicsDevice& device = *mScoped.system.device;
    device.ClearLog();
    const Matrix3 parent = Translation(10, 0);
    // Mode 1 draws every path that has an image, so there are two draws. The second is at parent x
    // 10 plus shape x 1 = 11, and at the shape's y of 2.
    placed->Draw(&device, &parent, 1, nullptr);
    const std::vector<DeviceCall> draws = device.CallsOf("DrawImageMatrixAt");
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].image, first);
    EXPECT_EQ(draws[1].image, second);
    EXPECT_EQ(draws[1].matrix.m[2], 11);
    EXPECT_EQ(draws[1].matrix.m[5], 2);

    device.ClearLog();
    // Mode 2 outlines each image path with four lines, 8 in all. The first line starts at x 11 and
    // ends at 15, 11 plus the first image's width of 4.
    placed->Draw(&device, &parent, 2, nullptr);
    const std::vector<DeviceCall> lines = device.CallsOf("DrawLine");
    ASSERT_EQ(lines.size(), 8u) << "four lines an image";
    EXPECT_EQ(lines[0].color, Color(32, 255, 255).ToInt());
    EXPECT_EQ(lines[0].x, 11);
    EXPECT_EQ(lines[0].x2, 15);
    device.ClearLog();
    // Mode 3 sends nothing to the device.
    placed->Draw(&device, &parent, 3, nullptr);
    EXPECT_TRUE(device.Ops().empty());

    // A shape instance made with a null shape still answers bounds.
    AnimLib::AnimShapeInstance bare(&mLibrary, nullptr);
    AnimLib::FRect bounds;
    EXPECT_EQ(bare.GetBounds(&bounds)->w, -8);
}

TEST_F(SpriteTest, AMorphsPointsAreItsStartPointsAndItsEndPathsAreMadeToMatch)
{
    Image* image = AddImage(2, 4, 4);
    AnimShape& shape = AddShape(3, image);
    // The end path has one point against the start path's four.
    shape.mIsMorph = true;
    shape.mEndPaths.push_back(std::make_unique<AnimLib::ShapePath>());
    shape.mEndPaths.back()->points = { { 9, 9 } };
    std::unique_ptr<AnimLib::AnimDrawableObject> instance(shape.CreateInstance());
    AnimLib::AnimShapeInstance* placed = instance->AsShapeInstance();
    placed->SetRatio(0.75f);
    EXPECT_EQ(placed->mRatio, 0.75f);
    ASSERT_EQ(placed->GetPoints()->size(), 4u);
    // Index 1 is the start path's top-right corner (4, 0), not the end point (9, 9).
    EXPECT_EQ((*placed->GetPoints())[1].x, 4);
    // The end paths are grown to the start path's four points.
    EXPECT_EQ(shape.mEndPaths[0]->points.size(), 4u);
}

} // namespace
