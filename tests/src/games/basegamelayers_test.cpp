// The playing field's depth layers (their draw lists) and particle layers.

#include "src/games/basegame.h"

#include "src/games/depthdrawlist.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::DepthDrawList;
using AppLib::GameObject;

// An object of a set sort key that notes, in a shared log, when it is
// drawn.
class KeyedObject : public ProbeObject {
public:
    // A null log is allowed; Draw then records nothing, which suits the cases that only check
    // linking.
    KeyedObject(float key, std::vector<GameObject*>* drawn)
        : mKey(key)
        , mDrawn(drawn)
    {
    }
    // A fixed key, so each case decides exactly which bucket the list must choose.
    float GetSortDepth() override { return mKey; }
    void Draw(IGraphicsDevice* /*device*/) override
    {
        if (mDrawn)
            mDrawn->push_back(this);
    }

private:
    float mKey;
    std::vector<GameObject*>* mDrawn;
};

// The expected buckets fit a key clamped to [0, 1], scaled by one less than the bucket count and
// then truncated: 0.5 × 767 = 383.5 gives 383, 2.0 clamps to 1.0 and gives 767, and NaN, minus
// infinity and -1e30 all land in bucket 0.
TEST(DepthDrawListTest, TheSortKeyPicksTheBucketClampedBeforeItIsAWholeNumber)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        float key;
        int bucket;
    } cases[] = {
        { -0.2f, 0 },
        { 0.5f, 383 },
        { 1.0f, 767 },
        { 2.0f, 767 },
        { nan, 0 },
        { 1e30f, 767 },
        { -1e30f, 0 },
        { infinity, 767 },
        { -infinity, 0 },
    };
    GameWorld world;
    DepthDrawList list;
    list.SetBucketCount(768);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // BucketOf and Insert must agree: the object must be found at the head of the very bucket
        // BucketOf reports.
        EXPECT_EQ(list.BucketOf(c.key), c.bucket);
        KeyedObject object(c.key, nullptr);
        // Each case clears the list first, so the bucket holds only this case's object and FirstIn
        // can match it directly.
        list.Clear();
        list.Insert(&object);
        EXPECT_EQ(list.FirstIn(c.bucket), &object);
    }
}

// Inserting before any SetBucketCount and after SetBucketCount(0) must both be ignored, and Draw
// must then visit nothing.
TEST(DepthDrawListTest, AListWithoutBucketsLinksAndDrawsNothing)
{
    GameWorld world;
    std::vector<GameObject*> drawn;
    KeyedObject object(0.5f, &drawn);
    DepthDrawList list;
    list.Insert(&object);
    // The null device is safe here only because KeyedObject::Draw ignores it.
    list.Draw(nullptr);
    list.SetBucketCount(0);
    list.Insert(&object);
    list.Draw(nullptr);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(list.GetBucketCount(), 0);
}

// With 100 buckets the keys give 0.2 → 19, 0.5 → 49 and 0.9 → 89, so first and second share bucket
// 19 and must keep their insertion order within it.
TEST(DepthDrawListTest, ObjectsAreDrawnByKeyAndEqualKeysInTheOrderInserted)
{
    GameWorld world;
    std::vector<GameObject*> drawn;
    KeyedObject late(0.9f, &drawn);
    KeyedObject first(0.2f, &drawn);
    KeyedObject second(0.2f, &drawn);
    KeyedObject middle(0.5f, &drawn);
    DepthDrawList list;
    list.SetBucketCount(100);
    for (KeyedObject* object : { &late, &first, &second, &middle })
        list.Insert(object);
    list.Draw(nullptr);
    EXPECT_EQ(drawn, (std::vector<GameObject*> { &first, &second, &middle, &late }));
    // Cleared, the list links again from nothing.
    drawn.clear();
    // After Clear, no link from the earlier pass may survive; only middle must be drawn.
    list.Clear();
    list.Insert(&middle);
    list.Draw(nullptr);
    EXPECT_EQ(drawn, std::vector<GameObject*> { &middle });
}

// The fixture board is 768 high, so layers 0 to 39 get 768 buckets and every higher layer gets
// none; mInvHeight caches 1/768.
TEST_F(BoardTest, EveryUsedDepthLayerHasOneBucketPerPixelRow)
{
    for (int layer = 0; layer < AppLib::BaseGame::kLayerCount; ++layer)
        EXPECT_EQ(board.mDrawLists[layer].GetBucketCount(), layer < 40 ? 768 : 0) << layer;
    EXPECT_FLOAT_EQ(board.mInvHeight, 1.0f / 768);

    // A zero height must give an inverse of 0 rather than a division by zero, and it leaves the
    // lists without buckets.
    board.Resize(0, 0, 1024, 0);
    EXPECT_EQ(board.mInvHeight, 0.0f);
    EXPECT_EQ(board.mDrawLists[0].GetBucketCount(), 0);
    auto* object = new ProbeObject();
    board.AddObject(object, true);
    // Linking while no list has buckets must not fail; resizing back to 768 must then restore the
    // buckets.
    board.LinkObjectsForDrawing();
    board.Resize(0, 0, 1024, 768);
    EXPECT_EQ(board.mDrawLists[39].GetBucketCount(), 768);
}

// The depth layer the object is linked into; -1 for none.
int LayerOf(AppLib::BaseGame& board, GameObject* object)
{
    for (int layer = 0; layer < AppLib::BaseGame::kLayerCount; ++layer) {
        DepthDrawList& list = board.mDrawLists[layer];
        // Layers without buckets cannot hold links, and BucketOf on them would have no valid
        // bucket.
        if (list.GetBucketCount() == 0)
            continue;
        for (GameObject* at = list.FirstIn(list.BucketOf(object->GetSortDepth())); at; at = at->mDrawNext) {
            if (at == object)
                return layer;
        }
    }
    return -1;
}

// Per the cases, z-orders clamp to layers 0 to 39 (45 → 39, -3 → 0). Off-screen objects are linked
// only at z-order 39 or above, and dead objects never are.
TEST_F(BoardTest, TheZOrderPicksTheLayerAndOnlyTheTopLayersAreDrawnOffScreen)
{
    world.Profile().SetHitPoints(40);
    ASSERT_TRUE(board.InitLevel(0, 0));
    // At z-order 30 the head would land in layer 30 if the board linked it; the last check shows
    // it does not.
    board.mPlayer->SetZOrder(30);
    const struct {
        int zOrder;
        bool onScreen;
        bool dead;
        int layer;
    } cases[] = {
        { 45, true, false, 39 },
        { -3, true, false, 0 },
        { 30, true, false, 30 },
        { 39, false, false, 39 },
        { 52, false, false, 39 },
        { 30, false, false, -1 },
        { 12, true, true, -1 },
    };
    std::vector<GameObject*> objects;
    for (const auto& c : cases) {
        auto* object = new ProbeObject();
        object->SetZOrder(c.zOrder);
        board.AddObject(object, true);
        object->mOnScreen = c.onScreen;
        object->mDead = c.dead;
        objects.push_back(object);
    }
    board.LinkObjectsForDrawing();
    for (size_t i = 0; i < objects.size(); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(LayerOf(board, objects[i]), c.layer) << c.zOrder << " " << c.onScreen << " " << c.dead;
    }
    EXPECT_EQ(LayerOf(board, board.mPlayer), -1) << "left to the drawing of the world";
}

// Layers clamp to 0 to 40 (41 and 200 → 40, -1 → 0). AddParticle also sets the particle's board,
// and sets the crush-proof flag only when the board is underwater.
TEST_F(BoardTest, AParticleGoesToItsClampedLayerAndJoinsTheBoard)
{
    const struct {
        int layer;
        int used;
    } cases[] = { { 41, 40 }, { 200, 40 }, { -1, 0 }, { 26, 26 } };
    for (const auto& c : cases) {
        auto* particle = new ProbeParticle();
        board.AddParticle(particle, c.layer);
        // This is asserted first so that back() is never called on an empty queue.
        ASSERT_FALSE(board.mParticleLayers[c.used].mPending.empty()) << c.layer;
        EXPECT_EQ(board.mParticleLayers[c.used].mPending.back(), particle);
        EXPECT_EQ(particle->mBoard, &board);
        EXPECT_FALSE(particle->mFlags & GameObject::FLAG_GROUND_CRUSH_PROOF);
    }
    // A null particle must be ignored and not queued.
    board.AddParticle(nullptr, 3);
    EXPECT_TRUE(board.mParticleLayers[3].mPending.empty());

    board.underwater = true;
    auto* underwater = new ProbeParticle();
    board.AddParticle(underwater, 5);
    EXPECT_TRUE(underwater->mFlags & GameObject::FLAG_GROUND_CRUSH_PROOF);
}

// With particles switched off, AddParticle must delete the particle at once instead of queuing it.
TEST_F(BoardTest, WithParticlesOffAParticleIsRefusedAndFreed)
{
    std::vector<int> deleted;
    board.mParticlesOn = false;
    auto* particle = new ProbeParticle(&deleted);
    // The id is read before AddParticle, because the particle no longer exists after the call.
    const int id = particle->mId;
    board.AddParticle(particle, 10);
    EXPECT_TRUE(board.mParticleLayers[10].mPending.empty());
    EXPECT_EQ(deleted, std::vector<int> { id });
}

// Layers update from low to high, and the pickup layer runs after all particle layers.
TEST_F(BoardTest, ParticleLayersUpdateInOrderWithThePickupLayerLast)
{
    std::vector<std::string> order;
    auto* deep = new ProbeParticle();
    deep->onUpdate = [&](ProbeParticle&) { order.push_back("layer 2"); };
    auto* top = new ProbeParticle();
    // Queues a particle on a layer already updated in this step.
    auto* late = new ProbeParticle();
    late->onUpdate = [&](ProbeParticle&) { order.push_back("late"); };
    top->onUpdate = [&](ProbeParticle& self) {
        order.push_back("layer 40");
        // This is limited to the first update, so late is queued once.
        if (self.updates == 1)
            board.AddParticle(late, 2);
    };
    auto* coin = new ProbeParticle();
    coin->onUpdate = [&](ProbeParticle&) { order.push_back("pickup"); };
    board.AddParticle(top, 40);
    board.AddParticle(deep, 2);
    board.mPickupLayer.Add(coin);

    board.UpdateParticles();
    EXPECT_EQ(order, (std::vector<std::string> { "layer 2", "layer 40", "pickup" }));
    order.clear();
    board.UpdateParticles();
    EXPECT_EQ(order, (std::vector<std::string> { "layer 2", "late", "layer 40", "pickup" }));
}

} // namespace
