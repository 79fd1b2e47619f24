// The walking building's arena fence and its fence hopper on a city board:
// the intact fence with its hidden bottom piece and the hopper beside it
// (at 768 and 1080 pixels high), what breaks it and what does not, the end
// of the break, the hopper who never runs by himself and walks down to the
// street once the fence breaks, and a fence leaving the board.

#include "src/bosses/fence.h"

#include "whitehouseparts_fixture.h"

#include "src/bosses/dcfencehopper.h"
#include "src/decoration.h"
#include "src/particle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::DCFenceHopper;
using AppLib::Fence;
using AppLib::GameObject;
using AppLib::Person;

class FenceTest : public WhiteHousePartsTest {
protected:
    // Makes the fence by its factory name, puts it at (x, y) with y 500 unless given, adds it to
    // the board and runs one object update.
    Fence* AddFence(float x, float y = 500.0f)
    {
        Fence* fence = world.Make<Fence>("Fence");
        fence->SetPosXY(x, y);
        game.AddObject(fence, true);
        // The bottom piece and the hopper join at the next object update.
        game.UpdateObjects();
        return fence;
    }
    // Looks the hopper up by the id the fence keeps, so it gives null once the board no longer
    // holds him, as the test of the break without a hopper shows.
    DCFenceHopper* HopperOf(const Fence& fence)
    {
        return dynamic_cast<DCFenceHopper*>(game.GetObjectById(fence.mHopperId));
    }
    // Updates the object the count of times.
    static void Run(GameObject& object, int count)
    {
        // Calls Update on the one object directly, not through the board, so no other object moves
        // while it runs.
        for (int i = 0; i < count; ++i)
            object.Update();
    }
};

// The factory finds the class by its name in any letter case; the objects are never added to a
// board, so each unique_ptr deletes its own.
TEST_F(FenceTest, TheFactoryMakesTheFenceAndItsHopperInAnyCase)
{
    for (const char* name : { "Fence", "fence", "FENCE" }) {
        std::unique_ptr<Fence> fence(world.Make<Fence>(name));
        EXPECT_NE(fence, nullptr) << name;
    }
    for (const char* name : { "DCFenceHopper", "dcfencehopper" }) {
        std::unique_ptr<DCFenceHopper> hopper(world.Make<DCFenceHopper>(name));
        ASSERT_NE(hopper, nullptr) << name;
        // A hopper fresh from the factory has no drift, no part colours, the male kind and an
        // anim.
        EXPECT_FALSE(hopper->mDriftY);
        EXPECT_TRUE(hopper->mPartColors.empty());
        EXPECT_EQ(hopper->mKind, Person::KIND_MALE);
        ASSERT_NE(hopper->GetAnim(), nullptr);
    }
}

TEST_F(FenceTest, BeforeTheBreakOnlyTheIntactFenceShowsWithItsHopperBeside)
{
    struct Case {
        int screenHeight;
        float scale;
    };
    // The scale is the screen height over 768: 1.0 at 768 and 1080 / 768 = 1.40625 at 1080, so the
    // hopper's offset of (130, 40) becomes (182.8125, 56.25) on the taller screen.
    for (const Case& c : { Case { 768, 1.0f }, Case { 1080, 1080.0f / 768.0f } }) {
        world.fakes.system.SetScreenSize(1024, c.screenHeight);
        Fence* fence = AddFence(500.0f);
        // Only the masked bits are checked, so other flag bits may also be set.
        EXPECT_EQ(fence->mFlags & 0x31u, 0x31u);
        EXPECT_EQ(fence->GetZOrder(), 30);
        EXPECT_EQ(fence->GetHitPoints(), 20);
        EXPECT_EQ(fence->mDamage, 0);
        // The intact fence is drawn as the stopped first frame of "break".
        EXPECT_EQ(fence->GetAnim()->GetCurrentLabel(), "break");
        EXPECT_EQ(fence->GetAnim()->GetFrame(), fence->GetAnim()->FindLabel("break"));
        EXPECT_TRUE(fence->GetAnim()->IsStopped());
        ASSERT_NE(fence->mBottom, nullptr);
        EXPECT_FALSE(fence->mBottom->mVisible);
        EXPECT_EQ(fence->mBottom->GetZOrder(), 34);
        EXPECT_NE(game.FindObject(fence->mBottom), nullptr);
        const Vec2 origin = fence->GetOrigin();
        // The bottom piece sits (10, 40) from the fence, less its origin, and unlike the hopper's
        // offset this does not grow with the screen height.
        EXPECT_FLOAT_EQ(fence->mBottom->mPos.x, 500.0f + 10.0f - origin.x);
        EXPECT_FLOAT_EQ(fence->mBottom->mPos.y, 500.0f + 40.0f - origin.y);
        DCFenceHopper* hopper = HopperOf(*fence);
        ASSERT_NE(hopper, nullptr) << c.screenHeight;
        EXPECT_FLOAT_EQ(hopper->mPos.x, 500.0f + 130.0f * c.scale);
        EXPECT_FLOAT_EQ(hopper->mPos.y, 500.0f + 40.0f * c.scale);
    }
}

TEST_F(FenceTest, OnlyTheHeadOnScreenBreaksItAndTheHopperRuns)
{
    Fence* fence = AddFence(500.0f);
    // The second fence at x 3000 lies off the 1024-wide screen while the player stands at 480.
    Fence* far = AddFence(3000.0f);
    TestPlayer* head = AddTestPlayer(game, 480.0f, 500.0f);
    // A child object of the player counts as a different hitter from the head itself.
    auto* limb = new ProbeObject();
    head->AddChild(limb);

    fence->TakeHit(limb, 10, 500.0f, 500.0f);
    // Neither the limb's hit on the near fence nor the head's hit on the far fence changes either
    // fence.
    far->TakeHit(head, 10, 3000.0f, 500.0f);
    for (Fence* untouched : { fence, far }) {
        EXPECT_EQ(untouched->mState, Fence::STATE_INTACT);
        EXPECT_EQ(untouched->GetHitPoints(), 20);
        EXPECT_FALSE(untouched->mBottom->mVisible);
    }
    EXPECT_EQ(world.PlayedCount(PropWorld::kPoleCollapse), 0);

    // Only new particles on layer 30 are counted, so particles already there do not matter.
    const size_t before = world.Particles(30).size();
    // One hit of 10 takes all 20 hit points; the break does not wait for the damage to add up.
    fence->TakeHit(head, 10, 500.0f, 500.0f);
    EXPECT_EQ(fence->mState, Fence::STATE_BREAKING);
    EXPECT_EQ(fence->GetHitPoints(), 0);
    EXPECT_FALSE(fence->mCollidable);
    EXPECT_TRUE(fence->mBottom->mVisible);
    EXPECT_EQ(fence->mBottom->GetAnim()->GetCurrentLabel(), "break");
    EXPECT_EQ(fence->GetAnim()->GetCurrentLabel(), "break");
    EXPECT_FALSE(fence->GetAnim()->IsStopped());
    EXPECT_EQ(world.Particles(30).size() - before, 25u) << "the pole's debris ring";
    EXPECT_EQ(world.PlayedCount(PropWorld::kPoleCollapse), 1);
    EXPECT_EQ(HopperOf(*fence)->mState, Person::STATE_RUNNING);
    // Only the broken fence's hopper runs; the far fence's hopper keeps standing.
    EXPECT_EQ(HopperOf(*far)->mState, Person::STATE_STANDING);

    // Broken, it takes no more hits; it is broken for good once "break"
    // has played to its end.
    fence->TakeHit(head, 10, 500.0f, 500.0f);
    EXPECT_EQ(world.PlayedCount(PropWorld::kPoleCollapse), 1);
    // One update after the break it is still breaking; ten more updates end the "break" label and
    // leave it broken.
    fence->Update();
    EXPECT_EQ(fence->mState, Fence::STATE_BREAKING);
    Run(*fence, 10);
    EXPECT_EQ(fence->mState, Fence::STATE_BROKEN);
}

TEST_F(FenceTest, ABreakWithoutItsHopperGoesOn)
{
    Fence* fence = AddFence(500.0f);
    TestPlayer* head = AddTestPlayer(game, 480.0f, 500.0f);
    // The hopper is marked dead and one object update removes him before the hit.
    HopperOf(*fence)->SetDead(true);
    game.UpdateObjects();
    ASSERT_EQ(HopperOf(*fence), nullptr);
    fence->TakeHit(head, 10, 500.0f, 500.0f);
    EXPECT_EQ(fence->mState, Fence::STATE_BREAKING);
}

TEST_F(FenceTest, TheHopperNeverRunsWhileTheFenceStandsThenWalksDownToTheStreet)
{
    // At y 560 the hopper stands 40 lower, at 600, on the 768-high screen.
    Fence* fence = AddFence(500.0f, 560.0f);
    DCFenceHopper* hopper = HopperOf(*fence);
    ASSERT_NE(hopper, nullptr);
    // The creature stands beside him for 20 s.
    TestPlayer* head = AddTestPlayer(game, hopper->mPos.x, 500.0f);
    Run(*hopper, 2000);
    EXPECT_EQ(hopper->mState, Person::STATE_STANDING);

    fence->TakeHit(head, 10, 500.0f, 560.0f);
    ASSERT_EQ(hopper->mState, Person::STATE_RUNNING);
    // From y 600 he steps down 0.0015 x 768 a step until past 655.
    const float step = 0.0015f * 768.0f;
    float y = hopper->mPos.y;
    ASSERT_LT(y, 655.0f);
    // Each update lowers him by exactly one step, and the loop ends at the first y of 655 or more.
    while (y < 655.0f) {
        hopper->Update();
        EXPECT_NEAR(hopper->mPos.y, y + step, 1e-3f);
        y = hopper->mPos.y;
    }
    Run(*hopper, 20);
    EXPECT_FLOAT_EQ(hopper->mPos.y, y) << "at the street line he only runs sideways";
}

TEST_F(FenceTest, AtTheStartOfALevelItClearsTheDecorationsNextToIt)
{
    // The decorations at 350 and 650 lie 150 px to either side of the fence at 500, and the one at
    // 800 lies 300 px to the right.
    Fence* fence = AddFence(500.0f);
    std::vector<GameObject*> near;
    for (float x : { 350.0f, 650.0f, 800.0f }) {
        auto* decoration = world.Place<AppLib::Decoration>("Decoration", x, 520.0f, PropWorld::kDecorationAnim);
        ASSERT_NE(decoration, nullptr);
        near.push_back(decoration);
    }
    // BeginGame is called directly, without a level start.
    fence->BeginGame();
    EXPECT_TRUE(near[0]->IsDead());
    EXPECT_TRUE(near[1]->IsDead());
    EXPECT_FALSE(near[2]->IsDead());
}

TEST_F(FenceTest, LeavingTheBoardItTakesItsBottomPieceAlong)
{
    Fence* fence = AddFence(500.0f);
    GameObject* bottom = fence->mBottom;
    // The first object update removes the fence and marks its bottom piece dead; only the second
    // removes the piece.
    fence->SetDead(true);
    game.UpdateObjects();
    EXPECT_EQ(game.FindObject(fence), nullptr);
    EXPECT_TRUE(bottom->IsDead());
    game.UpdateObjects();
    EXPECT_EQ(game.FindObject(bottom), nullptr);
    // These steps run the board on with both objects gone.
    world.Update(2);
}

} // namespace
