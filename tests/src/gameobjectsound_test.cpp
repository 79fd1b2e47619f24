// A game object's sounds, placed by its position on the board, muting
// through the tree, and the object's own song started after a delay.

#include "src/gameobject.h"

#include "src/games/basegame.h"
#include "support/anim_fixtures.h"
#include "support/fake_sound.h"
#include "support/game_world.h"
#include "support/recording_music.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

class ObjectSoundTest : public ::testing::Test {
protected:
    // An object on the board (which owns it) at the x.
    ProbeObject& OnBoard(float x)
    {
        // Heap-allocated because AddObject with true hands the object to the board. The returned
        // reference stays valid while the board lives.
        auto* object = new ProbeObject();
        object->SetPosXY(x, 300.0f);
        board.AddObject(object, true);
        return *object;
    }

    GameWorld world;
    // 1024 wide, as the screen.
    AppLib::BaseGame board { world.app.get() };
};

TEST_F(ObjectSoundTest, PanAndVolumeFollowThePlaceInTheView)
{
    ASSERT_EQ(board.mWidth, 1024);
    const struct {
        float camera;
        float x;
        float pan;
        float volume;
    } cases[] = {
        { 512, 768, 0.25f, 1.0f }, { 512, 0, -0.5f, 1.0f }, // the view's left edge
        { 512, 1024, 0.5f, 1.0f }, // its right edge
        { 512, 512 + 716.8f, 0.7f, 1.0f }, // 0.7 screen widths from the centre
        { 512, 512 + 870.4f, 0.85f, 0.5f }, // halfway to one screen width
        { 512, 512 - 870.4f, -0.85f, 0.5f },
        { 512, 512 + 1024.5f, 1.0004883f, 0.0f }, // beyond one screen width
        { 300, 768, 0.25f, 1.0f }, // a camera left of the middle: the view starts at 0
        { 812, 768, -0.04296875f, 1.0f }, // the view starts at 300
    };
    // The cases fit pan = (x - view centre) / 1024, with the view starting at camera x - 512 but
    // never below 0. Volume is 1 up to |pan| 0.7 and falls linearly to 0 at 1, so 0.85 is halfway
    // at 0.5. With the camera at 812 the view starts at 300 and its centre is 812, so x 768 gives
    // -44 / 1024 = -0.04296875. With the camera at 300 the view still starts at 0.
    for (const auto& c : cases) {
        board.mCameraPos = { c.camera, 384.0f };
        ProbeObject& object = OnBoard(c.x);
        EXPECT_NEAR(object.GetSoundPan(), c.pan, 1e-5f) << c.camera << " " << c.x;
        EXPECT_NEAR(object.GetSoundVolume(), c.volume, 1e-5f) << c.camera << " " << c.x;
    }

    ProbeObject offBoard;
    // An object that was never added to a board gets pan 0 and full volume, whatever its position.
    offBoard.SetPosXY(5000.0f, 0.0f);
    EXPECT_EQ(offBoard.GetSoundPan(), 0.0f);
    EXPECT_EQ(offBoard.GetSoundVolume(), 1.0f);
}

// An object whose own PlaySoundId notes the ids that reach it.
class SoundProbe : public ProbeObject {
public:
    AppLib::SoundInstance* PlaySoundId(int soundId, float pitch, bool loop, bool autoRelease) override
    {
        // Records the id and then calls ProbeObject's PlaySoundId, so the sound still reaches the
        // application.
        ids.push_back(soundId);
        return ProbeObject::PlaySoundId(soundId, pitch, loop, autoRelease);
    }
    std::vector<int> ids;
};

TEST_F(ObjectSoundTest, ASoundPlaysThroughTheApplicationAtThePlacedPanAndVolume)
{
    board.mCameraPos = { 512.0f, 384.0f };
    ProbeObject& object = OnBoard(512 + 870.4f);
    // 870.4 right of a camera at 512 is 0.85 screen widths, giving pan 0.85 and volume 0.5 as in
    // the table above. Pitch, loop and auto-release reach the application unchanged.
    object.PlaySoundId(7, 2.0f, true, false);
    ASSERT_EQ(world.Sounds().size(), 1u);
    const SoundCall& call = world.Sounds()[0];
    EXPECT_EQ(call.id, 7);
    EXPECT_NEAR(call.pan, 0.85f, 1e-5f) << "the pan is not rounded on its way";
    EXPECT_NEAR(call.volume, 0.5f, 1e-5f);
    EXPECT_EQ(call.pitch, 2.0f);
    EXPECT_TRUE(call.loop);
    EXPECT_FALSE(call.autoRelease);
    EXPECT_FALSE(call.force) << "the replay interval applies";

    // By name, through the object's own PlaySoundId.
    SoundProbe probe;
    // PlaySound looks the name up as an id with the application and goes through the virtual
    // PlaySoundId. That is why the override sees exactly that id.
    probe.PlaySound("SOUND_OBJECT_TEST", 0.0f, false, true);
    EXPECT_EQ(probe.ids, std::vector<int>({ world.app->GetSoundIdByPath("SOUND_OBJECT_TEST") }));
    EXPECT_EQ(world.Sounds().size(), 2u);
}

TEST_F(ObjectSoundTest, MutingAParentRecursivelySilencesItsDescendants)
{
    auto* child = new ProbeObject();
    auto* grandchild = new ProbeObject();
    ProbeObject parent;
    parent.AddChild(child);
    child->AddChild(grandchild);

    // With true the mute reaches the child and the grandchild. Each of the three then returns null
    // from both PlaySoundId and PlaySound.
    parent.SetSoundMuted(true, true);
    for (GameObject* object : std::vector<GameObject*> { &parent, child, grandchild }) {
        EXPECT_TRUE(object->mSoundMuted);
        EXPECT_EQ(object->PlaySoundId(3, 0.0f, false, true), nullptr);
        EXPECT_EQ(object->PlaySound("SOUND_OBJECT_TEST", 0.0f, false, true), nullptr);
    }
    EXPECT_TRUE(world.Sounds().empty()) << "nothing reached the application";

    parent.SetSoundMuted(false, false);
    EXPECT_FALSE(parent.mSoundMuted);
    EXPECT_TRUE(child->mSoundMuted) << "not recursive: the children keep theirs";
    // The unmuted parent's sound reaches the application again, so one call is recorded.
    parent.PlaySoundId(3, 0.0f, false, true);
    EXPECT_EQ(world.Sounds().size(), 1u);
}

TEST_F(ObjectSoundTest, StopAnimSoundsStopsTheSoundsTaggedWithTheAnim)
{
    FakeSoundManager sound;
    // The fake sound manager is installed for this test only and unset at its end.
    world.fakes.system.soundManager = &sound;
    ProbeObject object;
    object.StopAnimSounds();
    EXPECT_TRUE(sound.stopRequests.empty()) << "no anim, nothing stopped";

    world.AddAnim("test/noisy", MakeBakedTemplate(NumberedFrames(1)));
    object.SetAnimByName("test/noisy");
    ASSERT_NE(object.GetAnim(), nullptr);
    object.StopAnimSounds();
    // The stop request carries the anim's mSerial, which marks the sounds started by that anim.
    EXPECT_EQ(sound.stopRequests, std::vector<int>({ object.GetAnim()->mSerial }));
    ASSERT_NE(object.GetAnim()->mSerial, 0) << "0 would stop every sound";
    world.fakes.system.soundManager = nullptr;
}

class ObjectMusicTest : public ::testing::Test {
protected:
    // The constructor body runs after world and music are both built, so the pointer handed over
    // is valid. The destructor body clears it before either member is destroyed.
    ObjectMusicTest() { world.fakes.system.SetMusicInterface(&music); }
    ~ObjectMusicTest() override { world.fakes.system.SetMusicInterface(nullptr); }

    // The updates of the object until its song starts, at most the limit;
    // -1 when it does not start.
    int UpdatesUntilTheSongStarts(GameObject& object, int limit)
    {
        // Plays made before this call are counted first, so only a play started by one of these
        // updates counts. The 1-based number of that update is returned.
        const size_t playsBefore = music.CallsOf("PlayMusic loop").size();
        for (int update = 1; update <= limit; ++update) {
            object.Update();
            if (music.CallsOf("PlayMusic loop").size() > playsBefore)
                return update;
        }
        return -1;
    }

    GameWorld world;
    RecordingMusic music;
};

TEST_F(ObjectMusicTest, TheSongStartsTheDelayAfterTheOtherMusicBeginsToFade)
{
    ProbeObject boss;
    boss.SetProperty("musicname", "music/boss");
    boss.SetProperty("musicdelay", "2.5");
    // StartMusic loads the song by its name and keeps the handle in mLoopSound, which is 1 in the
    // recording. It plays nothing yet.
    boss.StartMusic();
    ASSERT_TRUE(boss.HasLoopSound());
    EXPECT_EQ(music.calls, std::vector<MusicCall>({ { "LoadMusic music/boss new", 1, 0.0 } }))
        << "loaded as a new song, not played yet";
    EXPECT_EQ(UpdatesUntilTheSongStarts(boss, 300), -1) << "nothing starts before StopMusicDelayed";

    music.calls.clear();
    // StopMusicDelayed fades out all music at rate 0.004 and starts counting the musicdelay of 2.5
    // s.
    boss.StopMusicDelayed();
    EXPECT_EQ(music.calls, std::vector<MusicCall>({ { "FadeOutAll", -1, 0.004 } }));
    EXPECT_EQ(UpdatesUntilTheSongStarts(boss, 300), 251) << "the first update after 2.501 s";
    EXPECT_EQ(music.CallsOf("PlayMusic loop"), std::vector<MusicCall>({ { "PlayMusic loop", 1, 0.0 } }))
        << "at once, at full volume, looping";
    EXPECT_EQ(UpdatesUntilTheSongStarts(boss, 300), -1) << "once";

    // Again while it plays: it fades with the others and starts over.
    boss.StopMusicDelayed();
    // A second StopMusicDelayed restarts the count, so the song starts again after the same 251
    // updates and keeps handle 1.
    EXPECT_EQ(UpdatesUntilTheSongStarts(boss, 300), 251);
    EXPECT_EQ(boss.mLoopSound, 1);
}

TEST_F(ObjectMusicTest, WithoutADelayTheSongStartsOnTheNextUpdate)
{
    ProbeObject boss;
    boss.SetProperty("musicname", "music/boss");
    boss.StartMusic();
    boss.StopMusicDelayed();
    // No musicdelay is given, so the song starts on the very first update.
    EXPECT_EQ(UpdatesUntilTheSongStarts(boss, 10), 1);
}

TEST_F(ObjectMusicTest, WithoutASongTheLevelMusicKeepsPlaying)
{
    ProbeObject unnamed;
    unnamed.SetProperty("musicdelay", "1.0");
    // No musicname means no song is loaded.
    unnamed.StartMusic();
    EXPECT_FALSE(unnamed.HasLoopSound());

    music.failLoads = true;
    ProbeObject failing;
    failing.SetProperty("musicname", "music/missing");
    failing.StartMusic();
    // The recorder refuses loads here, so mLoopSound is left at -1.
    EXPECT_EQ(failing.mLoopSound, -1);

    music.calls.clear();
    for (GameObject* object : std::vector<GameObject*> { &unnamed, &failing }) {
        // Neither object fades the level music or plays anything, because neither holds a song.
        object->StopMusicDelayed();
        EXPECT_EQ(UpdatesUntilTheSongStarts(*object, 10), -1);
    }
    EXPECT_TRUE(music.calls.empty()) << "no fade, no play";
}

TEST_F(ObjectMusicTest, AnObjectLeavesWithItsSong)
{
    auto* boss = new ProbeObject();
    boss->SetProperty("musicname", "music/boss");
    boss->StartMusic();
    music.calls.clear();
    // Deleting the object stops its song and then unloads it, both for handle 1.
    delete boss;
    EXPECT_EQ(music.calls, std::vector<MusicCall>({ { "StopMusic", 1, 0.0 }, { "UnloadMusic", 1, 0.0 } }));

    music.calls.clear();
    delete new ProbeObject();
    EXPECT_TRUE(music.calls.empty()) << "no song, nothing unloaded";
}

} // namespace
