// Particle layers: queueing, the update walk that retires dead particles and
// those long off screen, drawing, clearing and deleting the layer.

#include "src/particlemanager.h"

#include "appframework/image.h"
#include "src/games/basegame.h"
#include "src/particle.h"
#include "support/anim_fixtures.h"
#include "support/game_world.h"
#include "support/recording_graphics_device.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Particle;
using AppLib::ParticleManager;

// A skeleton board that notes every object it is asked to remove.
class CountingBoard : public AppLib::BaseGame {
public:
    using BaseGame::BaseGame;

    // Records the object and then lets the base board remove it, so board removals can be counted
    // without changing them.
    ObjectList::iterator RemoveObject(GameObject* object) override
    {
        removals.push_back(object);
        return BaseGame::RemoveObject(object);
    }
    int RemovalsOf(const GameObject* object) const
    {
        // Counting rather than testing for presence makes a doubled removal show as 2.
        return static_cast<int>(std::count(removals.begin(), removals.end(), object));
    }

    std::vector<GameObject*> removals;
};

class ParticleLayerTest : public ::testing::Test {
protected:
    ParticleLayerTest()
    {
        const std::vector<uint32_t> pixels(8, 0xFFFFFFFF);
        image.SetBits(pixels.data(), 4, 2, false);
        // One single-frame anim of the image is registered here and shared by every particle that
        // NewShowing makes.
        world.AddAnim("test/dot", MakeBakedTemplate({ { ImageRecord(&image, 0, 0) } }));
    }

    // A particle showing a one-frame anim of the image, which stands still
    // on it; its deletion is noted.
    ProbeParticle* NewShowing() { return new ProbeParticle("test/dot", &deleted); }
    // A particle that neither fades, shrinks nor ages.
    ProbeParticle* NewLasting(bool showing)
    {
        ProbeParticle* particle = showing ? NewShowing() : new ProbeParticle(&deleted);
        // With no fading, shrinking or time limit, only the layer's own rules can end these
        // particles.
        particle->mAlphaRate = particle->mScaleRate = 0;
        particle->SetLifetime(0);
        return particle;
    }
    // Deletion is checked by id, since the particle's pointer is not usable once it has been
    // deleted.
    bool Deleted(int id) const { return std::find(deleted.begin(), deleted.end(), id) != deleted.end(); }
    void Run(int updates)
    {
        for (int i = 0; i < updates; ++i)
            layer.Update();
    }

    GameWorld world;
    RecordingGraphicsDevice device;
    Image image { &device };
    std::vector<int> deleted;
    // The board outlives the layer, whose particles may be on it.
    CountingBoard board { world.app.get() };
    // Declared last, so it is destroyed first, before the board its particles may be on.
    ParticleManager layer;
};

TEST_F(ParticleLayerTest, AParticleAsMadeDiesAfterOneSecondAndGoesAtTheNextUpdate)
{
    ProbeParticle* particle = new ProbeParticle(&deleted);
    const int id = particle->mId;
    layer.Add(particle);
    // Add only queues the particle; the next update moves it into the live list.
    EXPECT_EQ(layer.mPending, std::vector<Particle*> { particle });
    EXPECT_TRUE(layer.mParticles.empty());

    // After 100 updates of 0.01 the float sums leave the particle just short of dead.
    Run(100);
    EXPECT_FALSE(particle->IsDead());
    // The float steps leave a little opacity and width.
    EXPECT_NEAR(particle->mAlpha, 6.7e-7f, 0.1e-7f);
    EXPECT_NEAR(particle->GetScale().x, 6.7e-7f, 0.1e-7f);
    // Update 101 kills it, but the layer does not delete it in the same call.
    Run(1);
    EXPECT_TRUE(particle->IsDead());
    EXPECT_EQ(particle->mAlpha, 0.0f);
    EXPECT_FALSE(Deleted(id));
    Run(1);
    EXPECT_TRUE(Deleted(id)) << "deleted by the 102nd update";
    EXPECT_TRUE(layer.mParticles.empty());
}

TEST_F(ParticleLayerTest, OnlyAParticleWithAnAnimOnABoardCountsItsTimeOffScreen)
{
    const struct {
        const char* name;
        bool showing;
        bool onBoard;
        float x;
        bool onScreen;
        float offScreenTime;
    } cases[] = {
        { "off screen", true, true, -500, false, 0.03f },
        { "on screen", true, true, 500, true, 0 },
        { "without an anim: never measured", false, true, -500, true, 0 },
        { "off the board: never measured", true, false, -500, true, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeParticle* particle = NewLasting(c.showing);
        particle->SetPosXY(c.x, 300);
        if (c.onBoard)
            particle->AddedToBoard(&board);
        layer.Add(particle);
        Run(3);
        EXPECT_FLOAT_EQ(particle->mOffScreenTime, c.offScreenTime);
        EXPECT_EQ(particle->mOnScreen, c.onScreen);
        // Clear empties the layer between cases, so each case starts alone.
        layer.Clear();
    }
}

TEST_F(ParticleLayerTest, AParticleOffScreenForMoreThanFiveSecondsIsRetired)
{
    ProbeParticle* particle = NewLasting(true);
    const int id = particle->mId;
    particle->SetPosXY(-500, 300);
    particle->AddedToBoard(&board);
    RemovalListener listener;
    listener.ListenTo(*particle);
    int updates = 0;
    // Counts how often the layer updates the particle, to show that the retiring update skips it.
    particle->onUpdate = [&updates](ProbeParticle&) { ++updates; };
    layer.Add(particle);

    Run(500);
    EXPECT_EQ(updates, 500);
    // Just over 5 s after 500 updates; the layer retires it at the start of the next walk rather
    // than updating it again.
    EXPECT_EQ(particle->mOffScreenTime, 5.0000196f) << "the float sum of 500 steps";
    EXPECT_FALSE(Deleted(id));
    Run(1);
    EXPECT_EQ(updates, 500) << "retired, not updated, by the 501st update";
    EXPECT_TRUE(Deleted(id));
    EXPECT_EQ(listener.CountOf(particle), 1) << "it left the board";
    // The removal listener hears once, but the board's RemoveObject is never called.
    EXPECT_EQ(board.removals.size(), 0u) << "the layer takes it off itself, not through the board";
}

TEST_F(ParticleLayerTest, RetiringKeepsTheOrderAndUpdatesTheParticleThatMovesUp)
{
    ProbeParticle* first = NewLasting(false);
    ProbeParticle* dead = NewLasting(false);
    ProbeParticle* last = NewLasting(false);
    for (ProbeParticle* particle : { first, dead, last })
        layer.Add(particle);
    Run(1);
    // Killed between updates, so the next walk must drop it while still updating its neighbours.
    dead->mDead = true;
    Run(1);
    // The middle entry goes, the rest keep their order, and last still receives its second update
    // in the same walk.
    EXPECT_EQ(layer.mParticles, (std::vector<Particle*> { first, last }));
    EXPECT_EQ(first->updates, 2);
    EXPECT_EQ(last->updates, 2);
}

TEST_F(ParticleLayerTest, AParticleAddedDuringAnUpdateWaitsForTheNext)
{
    ProbeParticle* adder = NewLasting(true);
    ProbeParticle* added = NewLasting(true);
    // Adds the second particle during the first update, the one that also moves the adder in from
    // the queue.
    adder->onUpdate = [this, added](ProbeParticle& self) {
        if (self.updates == 1)
            layer.Add(added);
    };
    layer.Add(adder);

    Run(1);
    EXPECT_EQ(adder->updates, 1) << "moved in and updated in the same call";
    // The new particle waits in the queue, neither updated nor drawn, until the next update.
    EXPECT_EQ(layer.mPending, std::vector<Particle*> { added });
    EXPECT_EQ(added->updates, 0);
    layer.Draw(&device);
    EXPECT_EQ(added->draws, 0);
    EXPECT_EQ(adder->draws, 1);

    Run(1);
    EXPECT_EQ(added->updates, 1);
    EXPECT_EQ(layer.mParticles, (std::vector<Particle*> { adder, added }));
}

TEST_F(ParticleLayerTest, ANullParticleIsNotQueued)
{
    // A null pointer is dropped and never reaches either list.
    layer.Add(nullptr);
    EXPECT_TRUE(layer.mPending.empty());
    Run(1);
    EXPECT_TRUE(layer.mParticles.empty());
}

TEST_F(ParticleLayerTest, TheLayerDrawsItsLiveParticlesInOrderThenRestoresModeAndColour)
{
    ProbeParticle* front = NewShowing();
    ProbeParticle* back = NewShowing();
    front->mAdditive = true;
    front->SetPosXY(10, 0);
    back->mAdditive = true;
    back->SetPosXY(20, 0);
    layer.Add(front);
    layer.Add(back);
    Run(1);
    // Queued after the last update, this particle is not yet live and so is not drawn.
    layer.Add(NewShowing());

    layer.Draw(&device);
    const std::vector<DeviceCall> draws = device.CallsOf("DrawImageMatrixAt");
    ASSERT_EQ(draws.size(), 2u) << "a pending particle is not drawn";
    EXPECT_EQ(draws[0].matrix.m[2], 10.0f);
    EXPECT_EQ(draws[1].matrix.m[2], 20.0f);
    EXPECT_EQ(draws[1].drawMode, 1);
    // Both live particles drew in additive mode, yet the layer leaves mode 0 and opaque white
    // behind.
    EXPECT_EQ(device.GetDrawMode(), 0);
    EXPECT_EQ(device.GetColor().ToInt(), 0xFFFFFFFFu);
}

TEST_F(ParticleLayerTest, ClearingTakesParticlesOnABoardOffThroughTheBoardAndDeletesAll)
{
    ProbeParticle* liveOnBoard = NewLasting(true);
    ProbeParticle* liveOffBoard = NewLasting(true);
    ProbeParticle* pendingOnBoard = NewLasting(true);
    ProbeParticle* pendingOffBoard = NewLasting(true);
    // Of the four, one live and one queued particle are on the board, so Clear can be seen to
    // cover both lists.
    liveOnBoard->AddedToBoard(&board);
    layer.Add(liveOnBoard);
    layer.Add(liveOffBoard);
    Run(1);
    pendingOnBoard->AddedToBoard(&board);
    layer.Add(pendingOnBoard);
    layer.Add(pendingOffBoard);
    RemovalListener listener;
    for (ProbeParticle* particle : { liveOnBoard, liveOffBoard, pendingOnBoard, pendingOffBoard })
        listener.ListenTo(*particle);
    const std::vector<int> ids
        = { liveOnBoard->mId, liveOffBoard->mId, pendingOnBoard->mId, pendingOffBoard->mId };

    layer.Clear();
    // Only the particles on a board are removed through it, live before queued, once each.
    EXPECT_EQ(board.removals, (std::vector<GameObject*> { liveOnBoard, pendingOnBoard }));
    EXPECT_EQ(listener.removed, (std::vector<GameObject*> { liveOnBoard, pendingOnBoard }))
        << "removed once each, through the board";
    // All four are deleted, live particles before queued ones, in the order they were added.
    EXPECT_EQ(deleted, ids);
    EXPECT_TRUE(layer.mParticles.empty());
    EXPECT_TRUE(layer.mPending.empty());
    // Clear empties the lists but keeps their allocated storage.
    EXPECT_GE(layer.mParticles.capacity(), 2u) << "the storage stays";
}

TEST_F(ParticleLayerTest, DeletingTheLayerTakesEveryParticleOffItsBoardAndDeletesIt)
{
    RemovalListener listener;
    std::vector<int> ids;
    {
        // A layer in its own scope, so its destructor runs at the closing brace while the
        // fixture's board still exists.
        ParticleManager doomed;
        ProbeParticle* live = NewLasting(true);
        ProbeParticle* pending = NewLasting(false);
        live->AddedToBoard(&board);
        doomed.Add(live);
        doomed.Update();
        doomed.Add(pending);
        for (ProbeParticle* particle : { live, pending }) {
            listener.ListenTo(*particle);
            ids.push_back(particle->mId);
        }
    }
    // The destructor tells both particles once, the one on the board and the one off it, without
    // going through the board.
    EXPECT_EQ(listener.removed.size(), 2u) << "each told once, on a board or not";
    EXPECT_TRUE(board.removals.empty());
    // Both particles are deleted, the live one before the queued one.
    EXPECT_EQ(deleted, ids);
}

} // namespace
