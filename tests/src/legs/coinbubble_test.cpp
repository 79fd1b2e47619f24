// The coin bubble: its launch and slowing, its wandering, its arming and
// quiet end, and its pop into small bubbles and loot.

#include "src/legs/coinbubble.h"

#include "limb_fixture.h"
#include "src/bubble.h"
#include "src/coin.h"
#include "src/games/basegame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::CoinBubble;
using AppLib::GameObject;

constexpr float kPi = static_cast<float>(M_PI);
// The loot code of a gold coin.
constexpr int kGoldLoot = 2;

class CoinBubbleTest : public LimbKindTest {
protected:
    // The board is put in its playing state before any test adds a bubble, so every bubble is
    // built and updated on a board in play.
    CoinBubbleTest() { board.mGameState = AppLib::BaseGame::STATE_PLAYING; }

    // A bubble made by name, on the board at the point, carrying a gold
    // coin as its loot.
    CoinBubble* AddBubble(Vec2 at = { 500, 300 })
    {
        // The bubble is made through the object factory by its name and cast down; a null result
        // or an object of another type gives nullptr, which each test checks before using the
        // bubble.
        auto* bubble = dynamic_cast<CoinBubble*>(
            AppLib::GetObjectFactory().CreateObjectByName("CoinBubble", true, false));
        if (!bubble)
            return nullptr;
        // The loot is set before the bubble joins the board, so a pop yields exactly one gold coin
        // for Coins() to count.
        bubble->mLootKinds = { kGoldLoot };
        bubble->SetPos(at);
        board.AddObject(bubble, true);
        return bubble;
    }

    // Counts live and pending particles of the pickup layer together, so a coin spawned during the
    // current update is counted before it is merged in.
    int Coins()
    {
        const AppLib::ParticleManager& layer = board.mPickupLayer;
        return static_cast<int>(layer.mParticles.size() + layer.mPending.size());
    }

    // Scans both the live and the pending object lists, because bubbles made by a pop may still
    // wait in the pending list until a later update.
    std::vector<AppLib::Bubble*> SmallBubbles()
    {
        std::vector<AppLib::Bubble*> found;
        for (const auto* list : { &board.mObjects, &board.mPendingObjects }) {
            for (GameObject* object : *list) {
                if (auto* bubble = dynamic_cast<AppLib::Bubble*>(object))
                    found.push_back(bubble);
            }
        }
        return found;
    }

    // A player's shot that may hit the bubble.
    TestProjectile shot;
};

// The launch speed must lie between 4/0.6 and 6/0.6, about 6.667 to 10, with a small tolerance at
// both ends.
TEST_F(CoinBubbleTest, ABubbleIsLaunchedFastInARandomDirectionAndCannotBeTouched)
{
    CoinBubble* bubble = AddBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->GetHitPoints(), 1);
    EXPECT_GE(bubble->mMaxHitPoints, 1);
    EXPECT_GE(bubble->GetSpeed(), 4.0f / 0.6f - 1e-4f);
    EXPECT_LE(bubble->GetSpeed(), 6.0f / 0.6f + 1e-4f);
    EXPECT_FLOAT_EQ(bubble->GetTargetSpeed(), 0.25f);
    EXPECT_TRUE(bubble->mFlags & GameObject::FLAG_NO_FLIP);
    EXPECT_FALSE(bubble->mCollidable);
    EXPECT_EQ(bubble->mCollideFlags, 6u) << "the player's limbs and shots";
    EXPECT_EQ(bubble->mDamageFlags, 6u);
    EXPECT_EQ(bubble->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_TRUE(bubble->GetAnim()->IsLooping());
    // Drawn upright whatever its heading.
    bubble->SetAngle(1.0f);
    // The heading stays in mAngle while the angle it is drawn at reads 0, so setting 1.0 leaves
    // GetAngle() at 0 and mAngle at 1.
    EXPECT_EQ(bubble->GetAngle(), 0.0f);
    EXPECT_FLOAT_EQ(bubble->mAngle, 1.0f);
}

TEST_F(CoinBubbleTest, ItSlowsByPointTwoFourAnUpdateOnTopOfItsEasingThenWanders)
{
    CoinBubble* bubble = AddBubble();
    const float launched = bubble->GetSpeed();
    const float heading = bubble->mAngle;
    world.Update();
    // Its own 0.24 and the object's easing toward the target speed (768 /
    // 25600).
    EXPECT_NEAR(bubble->GetSpeed(), launched - 0.24f - 0.03f, 1e-4f);
    EXPECT_FLOAT_EQ(bubble->mTargetHeading, heading);
    EXPECT_EQ(bubble->mState, CoinBubble::STATE_SLOWING);
    int updates = 1;
    // The loop stops after 100 updates, so a bubble that never leaves the slowing state fails the
    // next check instead of looping forever.
    while (bubble->mState == CoinBubble::STATE_SLOWING && updates < 100) {
        world.Update();
        ++updates;
    }
    EXPECT_EQ(bubble->mState, CoinBubble::STATE_WANDERING);
    EXPECT_FLOAT_EQ(bubble->GetSpeed(), 0.25f);
    EXPECT_FLOAT_EQ(bubble->mAngle, heading) << "it has not turned while slowing";

    // Wandering, it turns a quarter of pi a second toward its target, a full
    // step every update.
    const float step = 0.5f * kPi * world.Step();
    for (const float toward : { 1.0f, -1.0f }) {
        // A timer of 1 keeps the bubble from picking a new target during this update, so the
        // target set next is the one it turns toward.
        bubble->mTurnTimer = 1.0f;
        const float before = bubble->mAngle;
        bubble->mTargetHeading = before + toward;
        world.Update();
        EXPECT_NEAR(bubble->mAngle, before + toward * step, 1e-5f);
    }
}

// The heights sit 29 and 31 pixels above the ground, one on each side of the band where a bubble
// on land heads upward; under water the same 29 pixels gives any heading.
TEST_F(CoinBubbleTest, OnLandNearTheGroundItHeadsUpwardElsewhereAnywhere)
{
    const float ground = static_cast<float>(board.GetGroundY());
    const struct {
        const char* name;
        bool underwater;
        float y;
        bool upward;
    } places[] = { { "on land near the ground", false, ground - 29.0f, true },
        { "on land higher up", false, ground - 31.0f, false },
        { "under water near the ground", true, ground - 29.0f, false } };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        board.underwater = place.underwater;
        CoinBubble* bubble = AddBubble({ 500, place.y });
        bubble->mState = CoinBubble::STATE_WANDERING;
        bool outsideUpward = false;
        for (int turn = 0; turn < 40; ++turn) {
            // The bubble is moved back each turn so its drift never carries it across the height
            // being tested, and the tiny timer makes every update pick a new target.
            bubble->SetPos({ 500, place.y });
            bubble->mTurnTimer = 0.001f;
            world.Update();
            const float target = bubble->mTargetHeading;
            EXPECT_GE(bubble->mTurnTimer, 0.75f - 1e-4f);
            EXPECT_LE(bubble->mTurnTimer, 2.0f + 1e-4f);
            EXPECT_GE(target, 0.0f);
            EXPECT_LE(target, 2.0f * kPi);
            // A place counts as upward only if all 40 targets stay between 0.15 pi and 0.85 pi.
            outsideUpward = outsideUpward || target < 0.15f * kPi || target > 0.85f * kPi;
        }
        EXPECT_EQ(outsideUpward, !place.upward);
        // The bubble is killed and one update run so it leaves the board before the next place's
        // bubble is added.
        bubble->SetDead(true);
        world.Update();
    }
}

TEST_F(CoinBubbleTest, ItIsArmedOnUpdateFiftyOneAndGoesQuietlyOnUpdateThreeThirtyFour)
{
    CoinBubble* bubble = AddBubble();
    const int bubbleId = bubble->mId;
    // Trace: 50 updates leave it untouched, the 51st arms it, 282 more bring it to 333 still
    // alive, and the 334th ends it.
    world.Update(50);
    EXPECT_FALSE(bubble->mCollidable);
    world.Update();
    EXPECT_TRUE(bubble->mCollidable);
    world.Update(282);
    ASSERT_FALSE(bubble->IsDead());
    world.Update();
    // The bubble is looked up by its id rather than through the pointer, since the object may
    // already be freed once it is gone.
    GameObject* live = GameObject::FindLiveObject(bubbleId);
    EXPECT_TRUE(!live || live->IsDead()) << "gone on update 334";
    world.Update(2);
    EXPECT_EQ(Coins(), 0) << "no loot";
    EXPECT_TRUE(SmallBubbles().empty()) << "no pop";
    EXPECT_TRUE(SoundsOf({ "SOUND_SPLAT1" }).empty());
}

TEST_F(CoinBubbleTest, AHitOrASecondOwnerPopsItIntoTenBubblesAndItsLoot)
{
    shot.AddFlags(GameObject::FLAG_PLAYER_SHOT);
    shot.SetDamageFlags(GameObject::FLAG_ENEMY);
    ProbeObject firstOwner;
    ProbeObject secondOwner;
    const struct {
        const char* name;
        bool byOwner;
    } pops[] = { { "a hit", false }, { "a second owner", true } };
    for (const auto& pop : pops) {
        SCOPED_TRACE(pop.name);
        // The pickup layer is cleared for each case, so Coins() counts only the loot of this pop.
        board.mPickupLayer.Clear();
        CoinBubble* bubble = AddBubble();
        // 51 updates arm the bubble before it is hit or owned.
        world.Update(51);
        const Vec2 centre = bubble->GetWorldPos();
        // The splat count is taken before the pop, so the check below sees exactly one new splat
        // at pitch 0.
        const size_t splats = SoundsOf({ "SOUND_SPLAT1" }).size();
        if (pop.byOwner) {
            bubble->SetOwner(&firstOwner);
            EXPECT_FALSE(bubble->IsDead()) << "a first owner is only taken";
            bubble->SetOwner(&secondOwner);
        } else {
            bubble->TakeHit(&shot, 1, centre.x, centre.y);
        }

        EXPECT_TRUE(bubble->IsDead());
        EXPECT_EQ(SoundsOf({ "SOUND_SPLAT1" }).size(), splats + 1);
        EXPECT_EQ(SoundsOf({ "SOUND_SPLAT1" }).back().pitch, 0.0f);
        EXPECT_EQ(Coins(), 1) << "its loot";
        const std::vector<AppLib::Bubble*> small = SmallBubbles();
        ASSERT_EQ(small.size(), 10u);
        const float radius = bubble->GetRadius();
        ASSERT_GT(radius, 0.0f);
        for (AppLib::Bubble* made : small) {
            const Vec2 at = made->GetPos();
            const float distance = std::hypot(at.x - centre.x, at.y - centre.y);
            // Small bubbles start between half the radius and the full radius from the old centre.
            EXPECT_GE(distance, radius * 0.5f - 1e-3f);
            EXPECT_LE(distance, radius + 1e-3f);
            // It leaves along the line from the centre.
            EXPECT_NEAR(std::cos(made->mAngle) * distance, at.x - centre.x, 1e-2f);
            EXPECT_NEAR(-std::sin(made->mAngle) * distance, at.y - centre.y, 1e-2f);
            EXPECT_GE(made->GetSpeed(), 0.5f);
            EXPECT_LE(made->GetSpeed(), 2.0f);
            EXPECT_GE(made->GetScale().x, 0.35f);
            EXPECT_LE(made->GetScale().x, 0.625f);
            EXPECT_GE(made->mOpacity, 0.25f);
            EXPECT_EQ(made->GetZOrder(), 30);
            // The small bubbles are marked dead so the two updates at the end remove them before
            // the next case counts again.
            made->SetDead(true);
        }
        // Popped, it pops no more.
        bubble->SetOwner(&firstOwner);
        EXPECT_EQ(SoundsOf({ "SOUND_SPLAT1" }).size(), splats + 1);
        world.Update(2);
    }
}

} // namespace
