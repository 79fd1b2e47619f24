// The hydrant: made by name with its own animation facing a random side;
// a touch of the creature crushes it as the head's hit of 10; hits follow
// the street props' rule; a crushed hydrant takes nothing more.

#include "src/hydrant.h"

#include "src/contact.h"
#include "street_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Hydrant;

class HydrantTest : public StreetTest {
protected:
    // The head stands at (300, 500) with the limb as its child; the touch test shows a limb's
    // touch credited to the head.
    HydrantTest()
    {
        head = AddTestPlayer(board, 300.0f, 500.0f);
        limb = new ProbeObject();
        head->AddChild(limb);
    }
    // A hydrant on the board at the point, joined, facing the side given.
    Hydrant* AddHydrant(bool flipped, float x = 500.0f)
    {
        // Callers assert on the result, since making by name can fail and return null.
        Hydrant* hydrant = world.Make<Hydrant>("hydrant");
        if (!hydrant)
            return nullptr;
        hydrant->mFlipped = flipped;
        // The animation is replayed for the chosen side, in place of the side picked at random
        // when the hydrant was made.
        hydrant->PlayAnim(flipped ? "hydrantleft" : "hydrantright", false);
        hydrant->SetPosXY(x, 560.0f);
        board.AddObject(hydrant, true);
        return hydrant;
    }
    // The limb touching the hydrant at the point.
    static void Touch(Hydrant& hydrant, GameObject* toucher, float x = 505.0f, float y = 550.0f)
    {
        // The contact is built by hand and given straight to OnCollide, so no collision detection
        // is involved.
        AppLib::Contact touch;
        touch.other = toucher;
        touch.x = x;
        touch.y = y;
        hydrant.OnCollide(touch);
    }

    TestPlayer* head = nullptr;
    ProbeObject* limb = nullptr;
};

TEST_F(HydrantTest, AHydrantIsMadeByNameWithItsAnimationFacingARandomSide)
{
    std::vector<std::string> labels;
    // Twenty hydrants make it very likely that both random sides appear; each is deleted here
    // because none is added to the board.
    for (int i = 0; i < 20; ++i) {
        Hydrant* hydrant = world.Make<Hydrant>("Hydrant");
        ASSERT_NE(hydrant, nullptr);
        EXPECT_EQ(hydrant->mFlags & (GameObject::FLAG_CLEARABLE | GameObject::FLAG_SORT_BY_Y),
            GameObject::FLAG_CLEARABLE | GameObject::FLAG_SORT_BY_Y);
        EXPECT_EQ(hydrant->mCollideFlags, GameObject::FLAG_LIMB);
        EXPECT_EQ(hydrant->GetHitPoints(), 1);
        EXPECT_EQ(hydrant->GetDamage(), 0);
        ASSERT_NE(hydrant->GetAnim(), nullptr);
        const std::string label = hydrant->GetAnim()->GetCurrentLabel();
        EXPECT_EQ(label, hydrant->mFlipped ? "hydrantleft" : "hydrantright");
        EXPECT_FALSE(hydrant->GetAnim()->IsLooping());
        labels.push_back(label);
        delete hydrant;
    }
    EXPECT_NE(std::count(labels.begin(), labels.end(), "hydrantleft"), 0);
    EXPECT_NE(std::count(labels.begin(), labels.end(), "hydrantright"), 0);
}

TEST_F(HydrantTest, ALimbsTouchCrushesItAsTheHeadsHitOfTenShowingTheCrushOfItsSide)
{
    // A flipped hydrant shows "crush2" and an unflipped one "crush".
    const std::vector<std::tuple<bool, std::string>> cases = { { true, "crush2" }, { false, "crush" } };
    for (const auto& [flipped, crush] : cases) {
        Hydrant* hydrant = AddHydrant(flipped);
        ASSERT_NE(hydrant, nullptr);
        HitListener listener;
        hydrant->mListeners.push_back(&listener);

        Touch(*hydrant, limb);

        ASSERT_EQ(listener.hits.size(), 1u) << crush;
        EXPECT_EQ(listener.hits[0].attacker, head) << crush;
        EXPECT_EQ(listener.hits[0].damage, 10) << crush;
        EXPECT_EQ(hydrant->GetHitPoints(), 0) << crush;
        EXPECT_FALSE(hydrant->mCollidable) << crush;
        // The crushed hydrant loses its hit point and stops colliding but is not dead, so it stays
        // to show its crush animation.
        EXPECT_FALSE(hydrant->IsDead()) << crush;
        EXPECT_EQ(hydrant->GetAnim()->GetCurrentLabel(), crush);
        // The listener is local to the loop body, so it is removed before it goes out of scope.
        hydrant->mListeners.clear();
    }
    // Each of the two crushes plays the car crush sound once at pitch 0.
    EXPECT_EQ(world.PitchesOf(StreetWorld::kCarCrush), std::vector<float>({ 0.0f, 0.0f }));
}

TEST_F(HydrantTest, AHitFollowsTheStreetPropsRule)
{
    auto* enemy = new TestEnemy();
    board.AddObject(enemy, true);
    // The head and its limb crush an on-screen hydrant; a plain enemy, or the head at x 3000, off
    // screen, leaves it at 1 hit point with no report.
    const std::vector<std::tuple<const char*, GameObject*, float, bool>> cases = {
        { "head", head, 500.0f, true },
        { "limb", limb, 500.0f, true },
        { "plain enemy", enemy, 500.0f, false },
        { "head, off screen", head, 3000.0f, false },
    };
    for (const auto& [name, attacker, x, crushed] : cases) {
        Hydrant* hydrant = AddHydrant(false, x);
        ASSERT_NE(hydrant, nullptr);
        HitListener listener;
        hydrant->mListeners.push_back(&listener);
        // A damage of 25 still leaves the crushed hydrant at 0 hit points, not below.
        hydrant->TakeHit(attacker, 25, x, 560.0f);
        EXPECT_EQ(hydrant->GetHitPoints(), crushed ? 0 : 1) << name;
        EXPECT_EQ(hydrant->mCollidable, !crushed) << name;
        EXPECT_EQ(listener.hits.size(), crushed ? 1u : 0u) << name;
        if (crushed) {
            EXPECT_EQ(listener.hits[0].attacker, attacker) << name;
        }
        hydrant->mListeners.clear();
    }
}

TEST_F(HydrantTest, OffScreenATouchCrushesNothing)
{
    Hydrant* hydrant = AddHydrant(false, 3000.0f);
    ASSERT_NE(hydrant, nullptr);
    // Touching at the off-screen point plays no crush sound and leaves the hit point.
    Touch(*hydrant, limb, 3000.0f, 550.0f);
    EXPECT_EQ(hydrant->GetHitPoints(), 1);
    EXPECT_EQ(world.PlayedCount(StreetWorld::kCarCrush), 0);
}

TEST_F(HydrantTest, ASecondTouchOrHitAfterTheCrushPlaysNothingAndChangesNothing)
{
    Hydrant* hydrant = AddHydrant(true);
    ASSERT_NE(hydrant, nullptr);
    Touch(*hydrant, limb);
    // Clearing the hit cooldowns shows that the crushed state alone, not a cooldown, blocks the
    // second touch and the hit.
    hydrant->mHitCooldowns.clear();
    Touch(*hydrant, head);
    hydrant->TakeHit(head, 10, 500.0f, 560.0f);
    EXPECT_EQ(world.PlayedCount(StreetWorld::kCarCrush), 1);
    EXPECT_EQ(hydrant->GetAnim()->GetCurrentLabel(), "crush2");
}

} // namespace
