// The sawshark limb: running while the head rolls, the cut that slows and
// shakes, and the one chainsaw sound all sawsharks share.

#include "src/legs/sawshark.h"

#include "melee_limb_fixture.h"
#include "support/fake_sound.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Sawshark;

// Sound ids that the fake manager records plays under, so the tests can count how often the shared
// start and loop sounds were played.
constexpr int kStartSound = 403;
constexpr int kLoopSound = 404;

// Every sound it plays lasts a second.
class SecondLongSounds : public FakeSoundManager {
public:
    // Only the duration is overridden, so every start sound lasts one second; the hand-over to the
    // loop at 0.7 of it is measured against this.
    class Instance : public FakeSoundInstance {
    public:
        float GetDuration() override { return 1.0f; }
    };

    // Each request makes a new instance owned by the instances vector and tags it with the
    // requested id. The raw pointer handed out stays valid as the vector grows, because the
    // unique_ptr keeps the object where it is.
    AppLib::SoundInstance* GetSoundInstance(int id) override
    {
        instances.push_back(std::make_unique<Instance>());
        instances.back()->soundId = id;
        return instances.back().get();
    }
};

// The constructor installs the one-second sound manager before any limb exists, so every sawshark
// made in a test gets SecondLongSounds instances.
class SawsharkTest : public MeleeLimbTest {
protected:
    SawsharkTest() { world.fakes.system.soundManager = &sounds; }
    // The limbs go while the test's sound manager is there.
    ~SawsharkTest() override { world.DeleteBoard(); }

    // A sawshark 150 to the right of a new head, on the board.
    Sawshark* AddSaw()
    {
        // The update that follows lets the board take in the new limb before a test starts rolling
        // the head.
        Sawshark* saw = AddLimb<Sawshark>("Sawshark", { 150, 0 });
        world.Update();
        return saw;
    }
    // A second sawshark on the same head.
    Sawshark* AddSecondSaw()
    {
        // This limb is built by class name through the object factory and hung on the same head at
        // -150, the opposite side. Unlike AddSaw it runs no update, so it joins on the next world
        // update.
        auto* saw
            = dynamic_cast<Sawshark*>(AppLib::GetObjectFactory().CreateObjectByName("Sawshark", true, false));
        saw->SetOwner(head);
        saw->SetPos({ -150, 0 });
        head->AddChild(saw);
        return saw;
    }

    // Updates with the head turning 0.01 a step.
    void Roll(int updates)
    {
        for (int i = 0; i < updates; ++i) {
            // The angle grows by 0.01 before each update, so the limb sees a steady roll for every
            // update counted.
            head->SetAngle(head->mAngle + 0.01f);
            world.Update();
        }
    }
    // Rolls until the limb runs; the updates it took (at most 50).
    int RollUntilRunning(Sawshark& saw)
    {
        // Counts rolled updates while mSawState is 0. The cap of 50 ends the loop for a limb that
        // never starts, and the returned count is what the first test compares with 11.
        int updates = 0;
        while (saw.mSawState == 0 && updates < 50) {
            Roll(1);
            ++updates;
        }
        return updates;
    }
    // Rests until the limb stops; the updates it took (at most 50).
    int RestUntilStopped(Sawshark& saw)
    {
        // Counts still updates while mSawState is 1, with the same cap of 50; a limb that has
        // already stopped returns 0.
        int updates = 0;
        while (saw.mSawState == 1 && updates < 50) {
            world.Update();
            ++updates;
        }
        return updates;
    }

    // Returns the instances the manager handed out for that id; the tests use their number to show
    // that several limbs share one start sound and one loop.
    std::vector<FakeSoundInstance*> PlayedSounds(int id) { return sounds.Played(id); }

    SecondLongSounds sounds;
};

TEST_F(SawsharkTest, RollingRunsItOnThe11thUpdateAndItStops11UpdatesAfterTheRoll)
{
    Sawshark* saw = AddSaw();
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(saw->GetDamage(), 10);
    EXPECT_TRUE(saw->mFlags & AppLib::GameObject::FLAG_ALL_CONTACTS);
    EXPECT_EQ(saw->GetAnim()->GetCurrentLabel(), "idle");

    // The first run needs 11 rolled updates. sRunningCount is shared by all sawsharks, so one
    // running limb makes it 1.
    EXPECT_EQ(RollUntilRunning(*saw), 11);
    EXPECT_EQ(saw->GetAnim()->GetCurrentLabel(), "attack");
    EXPECT_TRUE(saw->GetAnim()->IsLooping());
    EXPECT_EQ(Sawshark::sRunningCount, 1);

    Roll(5);
    // After five more rolled updates the limb keeps running for 11 still updates, then shows
    // "idle" again and leaves the shared count.
    EXPECT_EQ(RestUntilStopped(*saw), 11);
    EXPECT_EQ(saw->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_EQ(Sawshark::sRunningCount, 0);

    // A pause shorter than 0.1 s keeps it running.
    RollUntilRunning(*saw);
    // Five still updates are fewer than the 11 that stop it, and rolling again straight after
    // keeps mSawState at 1.
    world.Update(5);
    EXPECT_EQ(saw->mSawState, 1);
    Roll(3);
    EXPECT_EQ(saw->mSawState, 1);
}

TEST_F(SawsharkTest, AGroundedSawsharkStopsAtOnceAndNeverCuts)
{
    Sawshark* saw = AddSaw();
    RollUntilRunning(*saw);
    // OnGrounded drops a running limb to state 0 and out of the shared count at once, with no
    // run-out.
    saw->OnGrounded();
    EXPECT_EQ(saw->mSawState, 0);
    EXPECT_EQ(Sawshark::sRunningCount, 0);

    TestEnemy* enemy = AddEnemy({ 650, 300 });
    // Thirty rolled updates would start an airborne limb, which needs 11. The state stays 0 and
    // the enemy at the limb keeps all 100 hit points, so a grounded limb neither runs nor cuts.
    Roll(30);
    EXPECT_EQ(saw->mSawState, 0);
    EXPECT_EQ(enemy->GetHitPoints(), 100);
}

TEST_F(SawsharkTest, ACutThatTakesHitPointsHalvesTheVictimsSpeedAndShakesIt)
{
    // In the cooling case a zero-damage hit from the saw first puts the enemy in its hit cooldown.
    // The saw's contact then takes nothing and leaves speed and shake alone.
    const struct {
        const char* name;
        bool cooling;
        bool cut;
    } cases[] = { { "hit", false, true }, { "in its hit cooldown", true, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sawshark* saw = AddSaw();
        RollUntilRunning(*saw);
        TestEnemy* enemy = AddEnemy({ 650, 300 });
        enemy->SetSpeed(4.0f);
        enemy->SetTargetSpeed(4.0f);
        if (c.cooling)
            enemy->TakeHit(saw, 0, 650, 300);

        Roll(1);

        // A cut takes the limb's damage of 10, so 100 becomes 90. It halves the speed from 4 to 2
        // and starts a 0.1 s shake of strength 3 to 5 at a 0.01 interval.
        EXPECT_EQ(enemy->GetHitPoints(), c.cut ? 90 : 100);
        EXPECT_FLOAT_EQ(enemy->GetSpeed(), c.cut ? 2.0f : 4.0f);
        EXPECT_FLOAT_EQ(enemy->mShakeDuration, c.cut ? 0.1f : 0.0f);
        if (c.cut) {
            EXPECT_FLOAT_EQ(enemy->mShakeMin, 3.0f);
            EXPECT_FLOAT_EQ(enemy->mShakeMax, 5.0f);
            EXPECT_FLOAT_EQ(enemy->mShakeInterval, 0.01f);
        }
        // Killing the head and the enemy clears the board, so the next case starts with a new head
        // from AddSaw.
        head->SetDead(true);
        enemy->SetDead(true);
        world.Update();
    }
}

TEST_F(SawsharkTest, TwoRunningSawsharksShareOneStartSoundAndOneLoopThatFadesWhenBothStop)
{
    Sawshark* first = AddSaw();
    Sawshark* second = AddSecondSaw();
    RollUntilRunning(*first);
    // Both limbs hang on the one head, so the roll that starts the first starts the second in the
    // same update; there are two runners but only one start sound.
    ASSERT_EQ(second->mSawState, 1);
    ASSERT_EQ(Sawshark::sRunningCount, 2);
    EXPECT_EQ(PlayedSounds(kStartSound).size(), 1u);

    // The loop comes after 0.7 of the start sound's second.
    int updates = 0;
    // The cap of 200 ends the loop if no loop ever plays. With the start sound lasting one second,
    // about 70 updates mark the 0.7 hand-over, allowing one update either way.
    while (PlayedSounds(kLoopSound).empty() && updates < 200) {
        Roll(1);
        ++updates;
    }
    EXPECT_NEAR(updates, 70, 1);
    ASSERT_EQ(PlayedSounds(kLoopSound).size(), 1u);
    FakeSoundInstance* loop = PlayedSounds(kLoopSound).front();
    EXPECT_TRUE(loop->looping);
    EXPECT_EQ(PlayedSounds(kStartSound).size(), 1u);

    // Both stop: the loop fades by 0.05 a step, sinking in pitch, then
    // stops.
    RestUntilStopped(*first);
    ASSERT_EQ(Sawshark::sRunningCount, 0);
    // Two more updates move the shared sound into SOUND_FADING. Volume and pitch are read there
    // and each drops by 0.05 on the next update.
    world.Update(2);
    ASSERT_EQ(Sawshark::sSoundState, Sawshark::SOUND_FADING);
    const float volume = loop->volume;
    const double pitch = loop->pitch;
    world.Update();
    EXPECT_NEAR(loop->volume, volume - 0.05f, 1e-5f);
    EXPECT_NEAR(loop->pitch, pitch - 0.05, 1e-5);
    // Within 25 further updates the fade ends in SOUND_SILENT, and the loop is no longer playing.
    world.Update(25);
    EXPECT_EQ(Sawshark::sSoundState, Sawshark::SOUND_SILENT);
    EXPECT_FALSE(loop->playing);
}

TEST_F(SawsharkTest, ARunWhileFadingStartsAgainFromTheStartSound)
{
    Sawshark* saw = AddSaw();
    RollUntilRunning(*saw);
    // Eighty rolled updates take the shared sound past the start and into the loop before the limb
    // stops and the fade begins.
    Roll(80);
    RestUntilStopped(*saw);
    world.Update(3);
    ASSERT_EQ(Sawshark::sSoundState, Sawshark::SOUND_FADING);
    FakeSoundInstance* start = PlayedSounds(kStartSound).front();
    // A new run during the fade goes back to SOUND_STARTING and replays the start instance it
    // already has, so its play count reaches 2 instead of a second instance appearing.
    RollUntilRunning(*saw);
    Roll(2);
    EXPECT_EQ(Sawshark::sSoundState, Sawshark::SOUND_STARTING);
    EXPECT_EQ(start->plays, 2) << "the same start sound again";
}

TEST_F(SawsharkTest, TheNextSawsharkToUpdateLeadsAndTheLastOneReleasesTheSounds)
{
    Sawshark* first = AddSaw();
    Sawshark* second = AddSecondSaw();
    // Before any roll, the first limb to update becomes sLead, the one that drives the shared
    // sound.
    world.Update();
    ASSERT_EQ(Sawshark::sLead, first);
    RollUntilRunning(*first);
    Roll(80);

    // Removing the running first limb takes it out of sInstanceCount and sRunningCount, and sLead
    // passes to the second.
    head->RemoveChild(first, true);
    world.Update(2);
    EXPECT_EQ(Sawshark::sInstanceCount, 1);
    EXPECT_EQ(Sawshark::sLead, second);
    EXPECT_EQ(Sawshark::sRunningCount, 1) << "the running limb that went is no longer counted";

    FakeSoundInstance* start = PlayedSounds(kStartSound).front();
    FakeSoundInstance* loop = PlayedSounds(kLoopSound).front();
    // When the head dies the last limb goes, and both shared instances are released and their
    // static pointers set to null.
    head->SetDead(true);
    world.Update(2);
    EXPECT_EQ(Sawshark::sInstanceCount, 0);
    EXPECT_EQ(Sawshark::sLead, nullptr);
    EXPECT_TRUE(start->released);
    EXPECT_TRUE(loop->released);
    EXPECT_EQ(Sawshark::sStartSound, nullptr);
    EXPECT_EQ(Sawshark::sLoopSound, nullptr);
}

TEST_F(SawsharkTest, ANewSetAfterARunningSawsharkWentStartsFromSilence)
{
    Sawshark* saw = AddSaw();
    AddSecondSaw();
    RollUntilRunning(*saw);
    Roll(80);
    ASSERT_EQ(Sawshark::sSoundState, Sawshark::SOUND_RUNNING);

    // The head and its running limbs go at once.
    head->SetDead(true);
    world.Update(2);
    EXPECT_EQ(Sawshark::sRunningCount, 0);
    EXPECT_EQ(Sawshark::sSoundState, Sawshark::SOUND_SILENT);

    Sawshark* next = AddSaw();
    RollUntilRunning(*next);
    EXPECT_EQ(Sawshark::sSoundState, Sawshark::SOUND_STARTING);
    // PlayedCount counts both plays: the first set's start and the new set's own start.
    EXPECT_EQ(world.PlayedCount(kStartSound), 2) << "the new set's own start";
}

TEST_F(SawsharkTest, WithoutASoundDeviceTheLoopTakesOverAtOnce)
{
    // A manager without a device hands out no instances.
    FakeSoundManager silent;
    // The silent manager replaces the fixture's one only for limbs made after this line.
    world.fakes.system.soundManager = &silent;
    Sawshark* saw = AddSaw();
    RollUntilRunning(*saw);
    // With no start instance there is no start timer to wait out, so within two updates the state
    // is SOUND_RUNNING.
    EXPECT_EQ(Sawshark::sStartSound, nullptr);
    EXPECT_EQ(Sawshark::sStartTimer, 0.0f);
    Roll(2);
    EXPECT_EQ(Sawshark::sSoundState, Sawshark::SOUND_RUNNING);
}

} // namespace
