// The billboard: a touch of the creature crushes it as the head's hit of
// 10; hits follow the street props' rule; both pieces crush and stay; at
// the level's start it clears 200 pixels of street either side; the back
// piece goes with it.

#include "src/billboard.h"

#include "src/cone.h"
#include "src/contact.h"
#include "props_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Billboard;
using AppLib::GameObject;

class BillboardTest : public PropTest {
protected:
    // The head has a limb child. The limb is what touches the billboard, and the hit is credited
    // to the head.
    BillboardTest()
    {
        head = AddTestPlayer(game, 300.0f, 500.0f);
        limb = new ProbeObject();
        head->AddChild(limb);
    }
    // Every billboard stands at y = 560. Place can return null, hence the ASSERT_NE after each
    // call.
    Billboard* AddBillboard(float x = 500.0f) { return world.Place<Billboard>("billboard", x, 560.0f); }
    bool Pending(GameObject* object) const
    {
        // An object counts as pending while it is in the game's list of objects waiting to join
        // the board.
        return std::find(game.mPendingObjects.begin(), game.mPendingObjects.end(), object)
            != game.mPendingObjects.end();
    }

    TestPlayer* head = nullptr;
    ProbeObject* limb = nullptr;
};

TEST_F(BillboardTest, ItStandsInTwoLayersShowingOneOfTheTwoSigns)
{
    std::vector<int> signs;
    // Twelve billboards at distinct x positions make it very likely both sign indexes, 1 and 2,
    // appear.
    for (int i = 0; i < 12; ++i) {
        Billboard* billboard = AddBillboard(400.0f + static_cast<float>(i));
        ASSERT_NE(billboard, nullptr);
        GameObject* back = billboard->mBackObject;
        ASSERT_NE(back, nullptr);
        const std::string label = "roadsign" + std::to_string(billboard->mSignIndex);
        EXPECT_EQ(billboard->GetAnim()->GetCurrentLabel(), label);
        // The front piece plays its sign once at z-order 34. The back piece loops it at 30, below
        // the front, and cannot be collided with.
        EXPECT_FALSE(billboard->GetAnim()->IsLooping());
        EXPECT_EQ(back->GetAnim()->GetCurrentLabel(), label);
        EXPECT_TRUE(back->GetAnim()->IsLooping());
        EXPECT_EQ(billboard->GetZOrder(), 34);
        EXPECT_EQ(back->GetZOrder(), 30);
        EXPECT_FALSE(back->mCollidable);
        EXPECT_TRUE(Pending(back)) << "queued until the board's next pass";
        EXPECT_EQ(back->GetPos().x, billboard->GetPos().x);
        EXPECT_EQ(billboard->mCollideFlags, GameObject::FLAG_LIMB);
        EXPECT_EQ(billboard->GetDamage(), 0);
        signs.push_back(billboard->mSignIndex);
    }
    EXPECT_NE(std::count(signs.begin(), signs.end(), 1), 0);
    EXPECT_NE(std::count(signs.begin(), signs.end(), 2), 0);
}

TEST_F(BillboardTest, ATouchCrushesBothPiecesAsTheHeadsHitOfTenAndTheyStay)
{
    Billboard* billboard = AddBillboard();
    ASSERT_NE(billboard, nullptr);
    HitListener listener;
    billboard->mListeners.push_back(&listener);
    // The touch comes from the limb at (505, 550).
    AppLib::Contact touch;
    touch.other = limb;
    touch.x = 505.0f;
    touch.y = 550.0f;

    billboard->OnCollide(touch);

    ASSERT_EQ(listener.hits.size(), 1u);
    EXPECT_EQ(listener.hits[0].attacker, head);
    EXPECT_EQ(listener.hits[0].damage, 10);
    // The crushed billboard has no hit points left and cannot be collided with, yet it is not
    // dead. Both pieces switch to "roadsign<N>_crush" and one car-crush sound plays.
    EXPECT_EQ(billboard->GetHitPoints(), 0);
    EXPECT_FALSE(billboard->mCollidable);
    EXPECT_FALSE(billboard->IsDead());
    const std::string crush = "roadsign" + std::to_string(billboard->mSignIndex) + "_crush";
    EXPECT_EQ(billboard->GetAnim()->GetCurrentLabel(), crush);
    EXPECT_EQ(billboard->mBackObject->GetAnim()->GetCurrentLabel(), crush);
    EXPECT_FALSE(billboard->mBackObject->IsDead());
    EXPECT_EQ(world.PlayedCount(StreetWorld::kCarCrush), 1);

    // A second touch and a direct hit on the crushed sign add no hit and play no sound.
    billboard->OnCollide(touch);
    billboard->TakeHit(head, 10, 500.0f, 560.0f);
    EXPECT_EQ(listener.hits.size(), 1u) << "a crushed sign takes nothing more";
    EXPECT_EQ(world.PlayedCount(StreetWorld::kCarCrush), 1);
    billboard->mListeners.clear();
}

TEST_F(BillboardTest, AHitFollowsTheStreetPropsRule)
{
    auto* shot = new TestProjectile();
    game.AddObject(shot, true);
    auto* large = new TestEnemy();
    large->mFlags |= GameObject::FLAG_LARGE;
    game.AddObject(large, true);
    auto* plain = new TestEnemy();
    game.AddObject(plain, true);
    // Each attacker hits a fresh billboard for 25. A projectile or a large enemy crushes it. A
    // plain enemy does not, and neither does the head when the billboard stands at x = 3000, off
    // screen.
    const std::vector<std::tuple<const char*, GameObject*, float, bool>> cases = {
        { "projectile", shot, 500.0f, true },
        { "large enemy", large, 500.0f, true },
        { "plain enemy", plain, 500.0f, false },
        { "head, off screen", head, 3000.0f, false },
    };
    for (const auto& [name, attacker, x, crushed] : cases) {
        Billboard* billboard = AddBillboard(x);
        ASSERT_NE(billboard, nullptr);
        billboard->TakeHit(attacker, 25, x, 560.0f);
        // A billboard that is not crushed keeps its single hit point.
        EXPECT_EQ(billboard->GetHitPoints(), crushed ? 0 : 1) << name;
        EXPECT_EQ(billboard->mCollidable, !crushed) << name;
    }
}

TEST_F(BillboardTest, AtTheStartItClearsTwoHundredPixelsEitherSide)
{
    Billboard* billboard = AddBillboard(500.0f);
    AppLib::Cone* near = world.Place<AppLib::Cone>("cone", 650.0f, 560.0f);
    AppLib::Cone* far = world.Place<AppLib::Cone>("cone", 750.0f, 560.0f);
    ASSERT_TRUE(billboard && near && far);
    // Measured from the billboard at x = 500, the decorations are 190, 190 and 220 pixels away;
    // the first two are within 200 and go.
    const std::vector<GameObject*> decorations = world.AddBlockDecorations({ 310.0f, 690.0f, 720.0f });

    // At the start, the cone 150 pixels away is cleared while the one 250 pixels away stays, and
    // the billboard survives its own clearing.
    billboard->BeginGame();

    EXPECT_TRUE(near->IsDead()) << "a cone 150 pixels away";
    EXPECT_FALSE(far->IsDead()) << "a cone 250 pixels away";
    EXPECT_FALSE(billboard->IsDead());
    EXPECT_TRUE(decorations[0]->IsDead());
    EXPECT_FALSE(decorations[0]->mVisible);
    EXPECT_TRUE(decorations[1]->IsDead());
    EXPECT_FALSE(decorations[2]->IsDead());
}

TEST_F(BillboardTest, RemovalKillsTheBackPieceAndAnUnboardedOneIsFreed)
{
    Billboard* billboard = AddBillboard();
    ASSERT_NE(billboard, nullptr);
    GameObject* back = billboard->mBackObject;
    // Removing the billboard kills and hides its back piece and clears mBackObject. The billboard
    // is then queued for deletion by hand.
    game.RemoveObject(billboard);
    EXPECT_TRUE(back->IsDead());
    EXPECT_FALSE(back->mVisible);
    EXPECT_EQ(billboard->mBackObject, nullptr);
    AppLib::GameObjectManager::Get()->QueueDelete(billboard);

    // Never on a board: its back piece goes to the deferred deletion (the
    // sanitizer sees any leak).
    delete world.Make<Billboard>("Billboard");
    AppLib::GameObjectManager::Get()->DeleteQueued();
}

} // namespace
