// Cloaked vehicles and the Cloaker: which kinds decloak when hit, the
// Cloaker's escorts, its scan of the board and its death.

#include "src/vehicles/cloaker.h"

#include "src/objectfactory.h"
#include "src/vehicles/cloakedsub.h"
#include "src/vehicles/heavysub.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Cloaker;
using AppLib::GameObject;

// An arbitrary id. The fixture registers the decloak sound under it so the sound log can be
// counted.
constexpr int kDecloakSound = 4711;

// Board fixture with the decloak sound loaded, plus helpers to hit, place and count.
class CloakTest : public BoardTest {
protected:
    CloakTest() { world.resources->AddLoadedSound("SOUND_DECLOAK", kDecloakSound); }

    // A hit of the damage by an attacker that sees cloaked objects and has
    // not hit before.
    void Hit(GameObject* victim, int damage)
    {
        // A new attacker for every hit, so none has an earlier hit on record. Each is kept in
        // attackers until the fixture ends, so its pointer stays live.
        auto attacker = std::make_unique<ProbeObject>();
        attacker->SetDamageFlags(GameObject::FLAG_ENEMY);
        attacker->SetSeesCloaked(true);
        victim->TakeHit(attacker.get(), damage, 0, 0);
        attackers.push_back(std::move(attacker));
    }
    // A Cloaker at (500, 400), standing still.
    Cloaker* AddCloaker()
    {
        // Speed and target speed are zeroed so the distances the scan tests rely on hold across
        // updates.
        auto* cloaker = new Cloaker();
        cloaker->SetPosXY(500, 400);
        cloaker->mSpeed = 0;
        cloaker->mTargetSpeed = 0;
        board.AddObject(cloaker, true);
        return cloaker;
    }
    // A still enemy at the point.
    TestEnemy* AddEnemy(float x, float y)
    {
        auto* enemy = new TestEnemy();
        enemy->SetPosXY(x, y);
        board.AddObject(enemy, true);
        return enemy;
    }
    int DecloakSounds()
    {
        // Counts the logged sound calls with the decloak id; tests compare before and after.
        return static_cast<int>(std::count_if(world.Sounds().begin(), world.Sounds().end(),
            [](const SoundCall& call) { return call.id == kDecloakSound; }));
    }
    bool Contains(const std::vector<int>& ids, int id)
    {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    // Owns every attacker Hit makes.
    std::vector<std::unique_ptr<ProbeObject>> attackers;
};

TEST_F(CloakTest, OnlyTheCloakedSubDecloaksWhenHitAndOnlyAliveItIsHeard)
{
    // Only CloakedSub decloaks. Its 25-point hit leaves it not alive, so that decloak is silent,
    // while the 5-point hit is heard.
    const struct {
        const char* kind;
        int damage;
        bool decloaks;
        bool heard;
    } cases[] = {
        { "CloakedSub", 5, true, true },
        { "CloakedSub", 25, true, false },
        { "CloakedPlane", 5, false, false },
        { "CloakedHeavySub", 5, false, false },
        { "CloakedHeavyPlane", 5, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << ", damage " << c.damage);
        GameObject* vehicle = AppLib::GetObjectFactory().CreateObjectByName(c.kind, false, false);
        ASSERT_NE(vehicle, nullptr);
        vehicle->SetPosXY(500, 400);
        board.AddObject(vehicle, true);
        const int soundsBefore = DecloakSounds();
        const int hitPointsBefore = vehicle->GetHitPoints();
        Hit(vehicle, c.damage);
        // Guards that the hit landed; without it the decloak checks could pass for the wrong
        // reason.
        ASSERT_LT(vehicle->GetHitPoints(), hitPointsBefore) << "the hit landed";
        EXPECT_EQ(vehicle->IsDecloaking(), c.decloaks);
        EXPECT_TRUE(vehicle->IsCloaked()) << "the fade has only begun";
        EXPECT_EQ(DecloakSounds() - soundsBefore, c.heard ? 1 : 0);
        // A second hit during the fade starts nothing again.
        Hit(vehicle, 1);
        EXPECT_EQ(DecloakSounds() - soundsBefore, c.heard ? 1 : 0);
        // Marked dead and removed before the next kind is made.
        vehicle->SetDead(true);
        world.Update();
    }
}

TEST_F(CloakTest, TheCloakerArrivesBetweenTwoCloakedEscortsQueuedOnTheBoard)
{
    // The player is placed 300 units from the cloaker along angle 0.7, with y reduced by the sine,
    // so the cloaker should face 0.7.
    AddTestPlayer(board, 500 + 300 * std::cos(0.7f), 400 - 300 * std::sin(0.7f));
    Cloaker* cloaker = AddCloaker();
    ASSERT_NEAR(cloaker->mAngle, 0.7f, 1e-5f);
    // Both escorts are queued in mPendingObjects, not yet on the board.
    ASSERT_EQ(board.mPendingObjects.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        GameObject* escort = board.mPendingObjects[i];
        // Escorts sit 80 units to either side, across the heading: x offset side·sin(0.7), y
        // offset side·cos(0.7).
        const float side = i == 0 ? 80.0f : -80.0f;
        EXPECT_EQ(escort->mClassName, "sub");
        EXPECT_TRUE(escort->mFlags & GameObject::FLAG_CLOAKED);
        EXPECT_NEAR(escort->mPos.x, 500 + side * std::sin(0.7f), 1e-3f);
        EXPECT_NEAR(escort->mPos.y, 400 + side * std::cos(0.7f), 1e-3f);
        // The escorts' ids go into mCloakedIds in queue order.
        EXPECT_EQ(cloaker->mCloakedIds[i], escort->mId);
    }
    EXPECT_EQ(cloaker->mCloakedIds.size(), 2u);
}

TEST_F(CloakTest, WithoutTheSubClassTheCloakerComesAlone)
{
    // With the "Sub" class unregistered, no escort can be made.
    ScopedObjectClass noSubs { "Sub", nullptr };
    Cloaker* cloaker = AddCloaker();
    EXPECT_TRUE(board.mPendingObjects.empty());
    EXPECT_TRUE(cloaker->mCloakedIds.empty());
}

TEST_F(CloakTest, TheScanCloaksCollidableEnemiesWithinRangeEveryFewUpdatesOfAShortList)
{
    // No escorts, so only what the scan cloaks lands in mCloakedIds.
    ScopedObjectClass noEscorts { "Sub", nullptr };
    Cloaker* cloaker = AddCloaker();
    // near is exactly 200 units right of the cloaker; far is 201 units below it, just out of
    // range.
    TestEnemy* near = AddEnemy(700, 400);
    TestEnemy* far = AddEnemy(500, 601);
    auto* plain = new ProbeObject();
    plain->SetPosXY(520, 400);
    board.AddObject(plain, true);
    // A wreck is an enemy taken out of collisions, so the scan passes it over.
    TestEnemy* wreck = AddEnemy(480, 400);
    wreck->SetCollidable(false);
    // Cloaker, two enemies, plain probe and wreck.
    ASSERT_EQ(board.mObjects.size(), 5u);

    // The first update scans.
    world.Update();
    EXPECT_TRUE(near->mFlags & GameObject::FLAG_CLOAKED) << "200 units away";
    EXPECT_FALSE(far->mFlags & GameObject::FLAG_CLOAKED) << "201 units away";
    EXPECT_FALSE(plain->mFlags & GameObject::FLAG_CLOAKED);
    EXPECT_FALSE(wreck->mFlags & GameObject::FLAG_CLOAKED);
    EXPECT_FALSE(cloaker->mFlags & GameObject::FLAG_CLOAKED);
    EXPECT_EQ(cloaker->mCloakedIds, std::vector<int> { near->mId });

    // Uncloaked again at once, the near enemy shows which updates scan.
    std::vector<int> scans;
    // The near enemy is uncloaked before each update, so only scanning updates recloak it. The
    // scans land on 5 and 9, four updates apart after the first on update 1.
    for (int update = 2; update <= 9; ++update) {
        near->ClearFlags(GameObject::FLAG_CLOAKED);
        world.Update();
        if (near->mFlags & GameObject::FLAG_CLOAKED)
            scans.push_back(update);
    }
    EXPECT_EQ(scans, (std::vector<int> { 5, 9 }));
    // Each rescan appends the near enemy's id again, so 1 + 2 scans make 3 entries.
    EXPECT_EQ(cloaker->mCloakedIds.size(), 3u) << "the list only grows";
}

TEST_F(CloakTest, ItsDeathDecloaksJustWhatItCloakedHeardSkippingALostEscort)
{
    Cloaker* cloaker = AddCloaker();
    // This first update joins the two escorts; the four updates below bring the next scan, on
    // update 5.
    world.Update();
    ASSERT_EQ(cloaker->mCloakedIds.size(), 2u);
    GameObject* lost = board.GetObjectById(cloaker->mCloakedIds[0]);
    GameObject* kept = board.GetObjectById(cloaker->mCloakedIds[1]);
    ASSERT_NE(lost, nullptr);
    ASSERT_NE(kept, nullptr);
    // The lost escort is marked dead; the cloaker's death must pass over it.
    lost->SetDead(true);
    TestEnemy* scanned = AddEnemy(550, 400);
    // A CloakedSub cloaks itself, and the scan leaves it off the list.
    auto* ownCloak = new AppLib::CloakedSub();
    ownCloak->SetPosXY(450, 400);
    board.AddObject(ownCloak, true);
    world.Update(4);
    ASSERT_EQ(cloaker->mCloakedIds.size(), 3u);
    ASSERT_EQ(cloaker->mCloakedIds[2], scanned->mId);
    EXPECT_FALSE(Contains(cloaker->mCloakedIds, ownCloak->mId)) << "cloaked by its own kind";
    // Killed while cloaked, the scanned enemy waits out its kill delay.
    scanned->mHitPoints = -1;
    scanned->SetCollidable(false);

    const int soundsBefore = DecloakSounds();
    // 60 damage takes the cloaker to -1 hit points, killing it.
    Hit(cloaker, 60);
    ASSERT_EQ(cloaker->GetHitPoints(), -1);
    EXPECT_TRUE(kept->IsDecloaking());
    EXPECT_TRUE(kept->mCollidable);
    EXPECT_TRUE(scanned->IsDecloaking());
    EXPECT_FALSE(scanned->mCollidable) << "a wreck stays out of collisions";
    EXPECT_FALSE(ownCloak->IsDecloaking());
    EXPECT_TRUE(ownCloak->mFlags & GameObject::FLAG_CLOAKED);
    // Two decloak sounds in all; the dead escort adds none.
    EXPECT_EQ(DecloakSounds() - soundsBefore, 2);
}

TEST_F(CloakTest, AKilledOrOwnedCloakerScansNothing)
{
    // No escorts. Both cloakers stand at (500, 400), 100 units from the enemy at (600, 400), well
    // within range.
    ScopedObjectClass noEscorts { "Sub", nullptr };
    auto* owner = new ProbeObject();
    board.AddObject(owner, true);
    Cloaker* owned = AddCloaker();
    owned->SetOwner(owner);
    Cloaker* killed = AddCloaker();
    killed->mHitPoints = 0;
    TestEnemy* near = AddEnemy(600, 400);
    world.Update();
    EXPECT_FALSE(near->mFlags & GameObject::FLAG_CLOAKED);
    EXPECT_TRUE(owned->mCloakedIds.empty());
    EXPECT_TRUE(killed->mCloakedIds.empty());
}

TEST_F(CloakTest, OffABoardTheCloakerNeitherScansNorDecloaks)
{
    // A cloaker never added to a board. Update and Die leave the scan index at 0 and play no
    // sound, even with an id on its list.
    Cloaker offBoard;
    offBoard.mCloakedIds.push_back(12345);
    offBoard.Update();
    offBoard.Die(nullptr);
    EXPECT_EQ(offBoard.mScanIndex, 0);
    EXPECT_EQ(DecloakSounds(), 0);
}

} // namespace
