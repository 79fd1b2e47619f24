// The narwhal limb and its bubbles: one stab a "fire" cycle, what the horn
// does to the enemies it meets, and the bubbles that stream along it.

#include "src/legs/narwhal.h"

#include "limb_fixture.h"
#include "src/enemy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Narwhal;
using AppLib::NarwhalBubble;

// M_PI from cmath is a double; the float copy matches the type of mPhase and of the angles.
constexpr float kPi = static_cast<float>(M_PI);
// The resource id filed for the stab sound; Stabs() counts its plays.
constexpr int kStabSound = 381;
// Frames of the test's anim: "idle" 0-3, "fire" 4-11 of which 7-9 carry
// the horn's shape and the bubbles' points.
constexpr int kPlainFireFrame = 5;
// The first of the three frames (7, 8, 9) that carry the horn's "collision" box and the "bubbles"
// line.
constexpr int kStabFrame = 7;

// An enemy of the group "minijelly".
class TestMiniJelly : public TestEnemy {
public:
    // Only the group name differs from TestEnemy; the horn pushes enemies of this group but does
    // not damage them.
    std::string GetInfoGroup() override { return "minijelly"; }
};

class NarwhalTest : public LimbKindTest {
protected:
    NarwhalTest()
    {
        using Labels = std::map<std::string, AnimLib::AnimLabelRange>;
        // Every frame carries the tip marker. Frames 7 to 9 also carry the horn box, 60 to 130
        // along the limb and 20 across, which reaches past the tip at 100, and a bubbles line from
        // 20 to 80.
        std::vector<AnimLib::AnimFrame> frames(12, AnimLib::AnimFrame { MarkerRecord("tip", kLimbLength, 0) });
        for (int frame = kStabFrame; frame < kStabFrame + 3; ++frame) {
            frames[static_cast<size_t>(frame)].push_back(ShapeRecord(
                "collision", { { 60, -10 }, { 130, -10 }, { 130, 10 }, { 60, 10 } }));
            frames[static_cast<size_t>(frame)].push_back(ShapeRecord("bubbles", { { 20, 0 }, { 80, 0 } }));
        }
        world.AddAnim("images/krel/legs/Narwhal.m5k",
            MakeBakedTemplate(std::move(frames), Labels { { "idle", { 0, 4 } }, { "fire", { 4, 8 } } }));
        // A single ending frame: the bubbles need an anim but draw nothing in these tests.
        world.AddAnim("images/krel/legs/bubbleprojectile.m5k",
            MakeBakedTemplate({ AnimLib::AnimFrame { EndRecord() } }));
        world.resources->AddLoadedSound("sounds/narwhal_shoot", kStabSound);
    }

    // The narwhal on the board, its anim held still on the frame.
    Narwhal* AddNarwhal(float angle = 0)
    {
        // Made by name under the fixture's head at (500, 300); null if the factory makes no
        // Narwhal.
        Narwhal* narwhal = AddLimb<Narwhal>("Narwhal");
        if (!narwhal)
            return nullptr;
        narwhal->SetAngle(angle);
        // Frame 5 lies inside "fire" but has no horn shape, so nothing stabs until a test shows
        // kStabFrame.
        ShowFrame(*narwhal, kPlainFireFrame);
        return narwhal;
    }

    void ShowFrame(Narwhal& narwhal, int frame)
    {
        // With speed zero the anim stays on the frame set here through world.Update, so each
        // update sees exactly the frame the test chose.
        narwhal.GetAnim()->mSpeed = 0;
        narwhal.GetAnim()->SetFrame(frame);
    }

    // Past the melee reload the limb starts with on the board.
    void Settle(Narwhal& narwhal)
    {
        // 140 updates at the board's 0.01 s step, 1.4 s in all, on a shapeless frame; that is
        // longer than the 4/3 s mDamageInterval the first test checks.
        for (int i = 0; i < 140; ++i)
            Play(narwhal, { kPlainFireFrame });
    }

    // One update on each frame, in turn.
    void Play(Narwhal& narwhal, const std::vector<int>& frames)
    {
        for (int frame : frames) {
            ShowFrame(narwhal, frame);
            world.Update();
        }
    }

    // An enemy on the horn, 10 pixels short of the limb's tip; a vehicle
    // (FLAG_PAIR_A) unless held still.
    template <typename Kind = TestEnemy> Kind* OnTheHorn(Narwhal& narwhal, bool held = false)
    {
        // The board's y grows downward, so the point along the angle subtracts the sine. At angle
        // 0.5 the enemy sits 90·cos 0.5 ≈ 79 right of the root and 90·sin 0.5 ≈ 43 above it.
        const float angle = narwhal.GetWorldAngle();
        const Vec2 root = narwhal.GetWorldPos();
        auto* enemy = new Kind();
        // FLAG_PAIR_A marks the enemy as a vehicle; an enemy held still lacks that flag.
        if (!held)
            enemy->mFlags |= GameObject::FLAG_PAIR_A;
        enemy->SetHitPoints(1000);
        enemy->SetRadius(10);
        enemy->SetPos({ root.x + (kLimbLength - 10) * std::cos(angle), root.y - (kLimbLength - 10) * std::sin(angle) });
        board.AddObject(enemy, true);
        return enemy;
    }

    std::vector<NarwhalBubble*> Bubbles()
    {
        std::vector<NarwhalBubble*> bubbles;
        // Only objects already joined to the board are listed; pending ones are not.
        for (GameObject* object : board.mObjects) {
            if (auto* bubble = dynamic_cast<NarwhalBubble*>(object))
                bubbles.push_back(bubble);
        }
        return bubbles;
    }

    int Stabs() { return world.PlayedCount(kStabSound); }
};

TEST_F(NarwhalTest, EachFireCycleStabsOnceWhenItsFramesFirstCarryTheHorn)
{
    Narwhal* narwhal = AddNarwhal();
    ASSERT_NE(narwhal, nullptr);
    // The defaults read from the parameters: 160 damage and a 4/3 s interval.
    EXPECT_EQ(narwhal->mDamage, 160);
    EXPECT_FLOAT_EQ(narwhal->mDamageInterval, 4.0f / 3.0f);
    // Of the two flags, the narwhal carries only the player-shot flag.
    EXPECT_EQ(narwhal->mFlags & (GameObject::FLAG_LIMB | GameObject::FLAG_PLAYER_SHOT), GameObject::FLAG_PLAYER_SHOT);

    Play(*narwhal, { kPlainFireFrame });
    // On a frame without the horn shape, no stab has begun.
    EXPECT_EQ(narwhal->mStabState, Narwhal::STAB_NO_SHAPE);
    // A stale id planted before the stab, which the stab must clear.
    narwhal->mHitObjects = { 12345 };
    Play(*narwhal, { kStabFrame });
    EXPECT_EQ(narwhal->mStabState, Narwhal::STAB_UNDER_WAY);
    EXPECT_EQ(Stabs(), 1);
    EXPECT_TRUE(narwhal->mHitObjects.empty()) << "a fresh list for the stab";
    Play(*narwhal, { kStabFrame + 1, kStabFrame + 2 });
    EXPECT_EQ(Stabs(), 1) << "one stab a cycle";
    // Passing through the shapeless frames 10 and 4 before kStabFrame again begins a new cycle,
    // and that cycle stabs a second time.
    Play(*narwhal, { kPlainFireFrame + 5, 4, kStabFrame });
    EXPECT_EQ(Stabs(), 2);
}

TEST_F(NarwhalTest, AnEnemyHeldThroughAStabIsHitOnceAndAgainByTheNextStab)
{
    Narwhal* narwhal = AddNarwhal();
    Settle(*narwhal);
    TestEnemy* enemy = OnTheHorn(*narwhal, true);
    Play(*narwhal, { kStabFrame, kStabFrame + 1, kStabFrame + 2 });
    EXPECT_EQ(narwhal->mHitObjects, std::vector<int> { enemy->mId });
    // 1000 − 160 = 840: the enemy kept in the list is not hit again on frames 8 and 9.
    EXPECT_EQ(enemy->GetHitPoints(), 840) << "160 once";

    Settle(*narwhal);
    Play(*narwhal, { kStabFrame, kStabFrame + 1 });
    // After the reload runs out again, the next stab hits once more: 840 − 160 = 680.
    EXPECT_EQ(enemy->GetHitPoints(), 680);
}

TEST_F(NarwhalTest, AnEnemyMetLaterInTheReloadIsOnlyPushedOutward)
{
    Narwhal* narwhal = AddNarwhal(0.5f);
    Settle(*narwhal);
    TestEnemy* first = OnTheHorn(*narwhal);
    // A push of (5, 5) set beforehand. The stab replaces it with a push of 2 along the limb's
    // angle, with y negated for the board's downward y.
    first->Push(5, 5, false);
    Play(*narwhal, { kStabFrame });
    EXPECT_EQ(first->GetHitPoints(), 840);
    EXPECT_NEAR(first->GetPushVelocity().x, 2.0f * std::cos(0.5f), 1e-4f) << "the push replaces";
    EXPECT_NEAR(first->GetPushVelocity().y, -2.0f * std::sin(0.5f), 1e-4f);

    TestEnemy* later = OnTheHorn(*narwhal);
    Play(*narwhal, { kStabFrame + 1 });
    // Added on frame 8 of the same stab while the damage interval is still running, so it is
    // pushed but not hurt.
    EXPECT_EQ(later->GetHitPoints(), 1000) << "the melee rate has not run out";
    EXPECT_NEAR(later->GetPushVelocity().x, 2.0f * std::cos(0.5f), 1e-4f);
    EXPECT_EQ(first->GetHitPoints(), 840);
}

TEST_F(NarwhalTest, AMiniJellyOnTheHornIsPushedButNeverHurt)
{
    Narwhal* narwhal = AddNarwhal();
    Settle(*narwhal);
    TestMiniJelly* jelly = OnTheHorn<TestMiniJelly>(*narwhal);
    // Even with its collide mask cleared, the jelly is still pushed along +x by the horn at angle
    // 0.
    jelly->SetCollideFlags(0, true);
    Play(*narwhal, { kStabFrame, kStabFrame + 1, kStabFrame + 2 });
    EXPECT_EQ(jelly->GetHitPoints(), 1000);
    EXPECT_GT(jelly->GetPushVelocity().x, 0.0f);
}

TEST_F(NarwhalTest, WithoutBoardWhileShockedOrWithAttacksOffTheLimbIdles)
{
    Narwhal* narwhal = AddNarwhal();
    // AnimDone picks the next label: "idle" while attacks are off or the limb is shocked, and
    // "fire" otherwise, with the stab state reset for the new cycle.
    narwhal->SetAttackEnabled(false);
    narwhal->AnimDone(narwhal->GetAnim());
    EXPECT_EQ(narwhal->GetAnim()->GetCurrentLabel(), "idle");

    narwhal->SetAttackEnabled(true);
    narwhal->mShockTime = 1.0f;
    narwhal->AnimDone(narwhal->GetAnim());
    EXPECT_EQ(narwhal->GetAnim()->GetCurrentLabel(), "idle");
    narwhal->mShockTime = 0;
    narwhal->AnimDone(narwhal->GetAnim());
    EXPECT_EQ(narwhal->GetAnim()->GetCurrentLabel(), "fire");
    EXPECT_EQ(narwhal->mStabState, Narwhal::STAB_CYCLE_DONE);

    // A narwhal that was never added to a board also idles; in none of these cases does the stab
    // sound play.
    auto* boardless
        = dynamic_cast<Narwhal*>(AppLib::GetObjectFactory().CreateObjectByName("Narwhal", true, false));
    ASSERT_NE(boardless, nullptr);
    boardless->AnimDone(boardless->GetAnim());
    EXPECT_EQ(boardless->GetAnim()->GetCurrentLabel(), "idle");
    delete boardless;
    EXPECT_EQ(Stabs(), 0);
}

TEST_F(NarwhalTest, FramesWithTheBubblesObjectStreamThreeSpirallingBubblesThatTouchNothing)
{
    Narwhal* narwhal = AddNarwhal();
    Play(*narwhal, { kPlainFireFrame });
    EXPECT_TRUE(Bubbles().empty());
    Play(*narwhal, { kStabFrame });
    std::vector<NarwhalBubble*> bubbles = Bubbles();
    // One update on a frame that carries the bubbles line makes three bubbles.
    ASSERT_EQ(bubbles.size(), 3u);
    std::vector<float> speeds;
    for (NarwhalBubble* bubble : bubbles) {
        speeds.push_back(bubble->GetSpeed());
        EXPECT_FLOAT_EQ(bubble->mForce, 0.0f);
        EXPECT_FALSE(bubble->CanCollideWith(narwhal, 0));
        // The phase lies in [0, 2π) and picks the depth: 30 from π upward, 34 below π.
        EXPECT_EQ(bubble->GetZOrder(), bubble->mPhase >= kPi ? 30 : 34);
        EXPECT_GE(bubble->mPhase, 0.0f);
        EXPECT_LT(bubble->mPhase, 2.0f * kPi);
    }
    std::sort(speeds.begin(), speeds.end());
    // Sorted, the speeds are about 1.2, 2.8 and 4.4, steps of 1.6 apart.
    EXPECT_NEAR(speeds[0], 1.2f, 0.1f);
    EXPECT_NEAR(speeds[1], 2.8f, 0.1f);
    EXPECT_NEAR(speeds[2], 4.4f, 0.1f);
    Play(*narwhal, { kStabFrame + 1 });
    EXPECT_EQ(Bubbles().size(), 6u) << "three an update";

    // Over a few updates each passes behind and before the enemies.
    NarwhalBubble* bubble = bubbles[0];
    std::set<int> depths;
    for (int i = 0; i < 30; ++i) {
        // Updating the bubble alone advances its phase; within 30 updates the phase crosses π, so
        // the bubble takes both depths.
        bubble->Update();
        depths.insert(bubble->GetZOrder());
    }
    EXPECT_EQ(depths, (std::set<int> { 30, 34 }));
}

} // namespace
