// The electric pole: its rhythm of idle and shocking phases with their
// sound and sparks, the head's touch while it shocks, the break and its
// debris ring, the decorations it clears, and a pole without an anim.

#include "src/electricpole.h"

#include "src/decoration.h"
#include "src/vehicles/jellyshock.h"
#include "props_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TEST_FILE_SCOPE {

using AppLib::ElectricPole;
using AppLib::GameObject;

// A full turn in radians, used to space the 25 debris directions evenly: piece i is expected at i
// × 2π / 25, so piece 5 is expected at about 1.257 radians.
constexpr float kTwoPi = static_cast<float>(2.0 * M_PI);

// Builds on the prop world. Each test places poles carrying the pole anim at y 500, and may add a
// shockable head 20 pixels to the left of the default pole.
class ElectricPoleTest : public PropTest {
protected:
    // Every pole stands on y 500 and only its x varies. Callers check the returned pointer against
    // null before they use it.
    ElectricPole* AddPole(float x = 500.0f)
    {
        return world.Place<ElectricPole>("ElectricPole", x, 500.0f, PropWorld::kPoleAnim);
    }
    // Updates the pole until it enters the state; the update that did, or
    // 0 when it did not within the count.
    static int UpdatesUntil(ElectricPole& pole, int state, int most)
    {
        // Counting from 1 makes the returned value the number of Update calls made, which leaves 0
        // free to mean the state was never reached.
        for (int update = 1; update <= most; ++update) {
            pole.Update();
            if (pole.mState == state)
                return update;
        }
        return 0;
    }
    // The head stands at (480, 500), 20 pixels left of the default pole at x 500. The shockable
    // flag is ORed in, so the player's other flags are kept.
    TestPlayer* AddShockableHead()
    {
        TestPlayer* head = AddTestPlayer(game, 480.0f, 500.0f);
        head->mFlags |= GameObject::FLAG_SHOCKABLE;
        return head;
    }
};

TEST_F(ElectricPoleTest, APlacedPoleIdlesShocksAndIdlesAgain)
{
    ElectricPole* pole = AddPole();
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_EQ(pole->mFlags & 0x31u, 0x31u);
    EXPECT_EQ(pole->GetZOrder(), 28);
    EXPECT_EQ(pole->GetHitPoints(), 20);
    EXPECT_EQ(pole->mBottom->GetZOrder(), 34);

    // From placement the idle phase takes 250 updates, so the switch to shocking happens inside
    // update 251. The bottom piece switches its anim along with the top.
    EXPECT_EQ(UpdatesUntil(*pole, ElectricPole::STATE_SHOCKING, 400), 251);
    EXPECT_EQ(pole->GetAnim()->GetCurrentLabel(), "shock");
    EXPECT_EQ(pole->mBottom->GetAnim()->GetCurrentLabel(), "shock");
    // Three quick plays of "shock" end the phase before its 2 s.
    EXPECT_GT(UpdatesUntil(*pole, ElectricPole::STATE_IDLE, 400), 0);
    EXPECT_EQ(pole->mShockPlays, 3);

    // That idle phase began inside an update (at the anim's end), which
    // already counted. A slow "shock" runs out of time at the phase's
    // update 201.
    EXPECT_EQ(UpdatesUntil(*pole, ElectricPole::STATE_SHOCKING, 400), 250);
    // At a frame rate of 0.1 the "shock" anim cannot finish its plays in time, so the phase ends
    // on time alone. Afterwards the play count reads 0 and the top is back on "idle".
    pole->GetAnim()->mFrameRate = 0.1f;
    EXPECT_EQ(UpdatesUntil(*pole, ElectricPole::STATE_IDLE, 400), 201);
    EXPECT_EQ(pole->mShockPlays, 0);
    EXPECT_EQ(pole->GetAnim()->GetCurrentLabel(), "idle");
}

TEST_F(ElectricPoleTest, WithoutAutoShockItNeverShocks)
{
    ElectricPole* pole = AddPole();
    ASSERT_NE(pole, nullptr);
    // With mAutoShock cleared, 1000 updates (four times the idle phase) never reach shocking.
    pole->mAutoShock = false;
    EXPECT_EQ(UpdatesUntil(*pole, ElectricPole::STATE_SHOCKING, 1000), 0);
}

TEST_F(ElectricPoleTest, OnlyAPhaseBegunOnScreenSoundsAndEachSparksAtItsPlacements)
{
    // The far pole at x 3000 is driven into shocking on its own first. Being off screen, it plays
    // no loop and keeps no sound handle.
    ElectricPole* far = AddPole(3000.0f);
    ElectricPole* pole = AddPole(500.0f);
    ASSERT_TRUE(far && pole);
    ASSERT_EQ(UpdatesUntil(*far, ElectricPole::STATE_SHOCKING, 400), 251);
    EXPECT_EQ(world.PlayedCount(PropWorld::kPoleLoop), 0) << "off screen";
    EXPECT_EQ(far->mShockSound, nullptr);
    // Particles already on layer 28 (the pole's own z-order) are counted, so that only sparks from
    // the near pole's phase are checked below.
    const size_t before = world.Particles(28).size();

    ASSERT_EQ(UpdatesUntil(*pole, ElectricPole::STATE_SHOCKING, 400), 251);
    EXPECT_EQ(world.PlayedCount(PropWorld::kPoleLoop), 1);
    ASSERT_NE(pole->mShockSound, nullptr);
    EXPECT_TRUE(pole->mShockSound->IsPlaying());

    std::vector<AppLib::Particle*> sparks = world.Particles(28);
    sparks.erase(sparks.begin(), sparks.begin() + static_cast<std::ptrdiff_t>(before));
    // The spark count is checked as a range from 2 to 6, not as an exact number.
    EXPECT_GE(sparks.size(), 2u);
    EXPECT_LE(sparks.size(), 6u);
    // The expected burst point of a part is its world position moved by (10, 2) and less its
    // origin. A part at (500, 500) with origin (0, 0) would burst at (510, 502).
    const auto burstOf = [](GameObject& part) {
        const Vec2 at = part.GetWorldPos();
        const Vec2 origin = part.GetOrigin();
        return Vec2 { at.x + 10.0f - origin.x, at.y + 2.0f - origin.y };
    };
    const Vec2 top = burstOf(*pole);
    const Vec2 bottom = burstOf(*pole->mBottom);
    for (AppLib::Particle* spark : sparks) {
        const Vec2 at = spark->GetPos();
        // Each spark must start exactly at the top's burst point or at the bottom's, and must move
        // upward, which is negative y.
        EXPECT_TRUE((at.x == top.x && at.y == top.y) || (at.x == bottom.x && at.y == bottom.y));
        EXPECT_LT(spark->mVelocity.y, 0.0f) << "upwards";
    }
    ASSERT_GT(UpdatesUntil(*pole, ElectricPole::STATE_IDLE, 400), 0);
    EXPECT_FALSE(pole->mShockSound->IsPlaying());
}

TEST_F(ElectricPoleTest, TheHeadTouchingAShockingPoleIsShockedAndBreaksIt)
{
    ElectricPole* pole = AddPole();
    TestPlayer* head = AddShockableHead();
    ASSERT_TRUE(pole && head);
    ASSERT_EQ(UpdatesUntil(*pole, ElectricPole::STATE_SHOCKING, 400), 251);
    // The head's child count is recorded first, so that the shock picture added by the hit can be
    // told apart from children it already had.
    const size_t children = head->mChildren.size();

    pole->TakeHit(head, 10, 500.0f, 500.0f);

    // The shock lasts 200 / 60 seconds, about 3.333 s, and the picture's mDuration matches it.
    EXPECT_NEAR(head->GetShockTime(), 200.0f / 60.0f, 1e-5f);
    // The pole's zap, and the shock picture's looping crackle.
    EXPECT_EQ(world.PlayedCount(PropWorld::kZap), 2);
    EXPECT_EQ(pole->mState, ElectricPole::STATE_BREAKING);
    // The hit dealt only 10 of the pole's 20 points, yet a head hit on a shocking pole leaves it
    // at 0 and no longer collidable.
    EXPECT_EQ(pole->GetHitPoints(), 0);
    EXPECT_FALSE(pole->mCollidable);
    EXPECT_FALSE(pole->mShockSound->IsPlaying()) << "the spark loop stops";
    // The shock's picture hangs on the head, jolting it for as long.
    ASSERT_EQ(head->mChildren.size(), children + 1);
    auto* shock = dynamic_cast<AppLib::JellyShock*>(head->mChildren.back());
    ASSERT_NE(shock, nullptr);
    EXPECT_TRUE(shock->mJolting);
    EXPECT_NEAR(shock->mDuration, 200.0f / 60.0f, 1e-5f);

    // A longer shock already running is kept.
    ElectricPole* second = AddPole(520.0f);
    ASSERT_EQ(UpdatesUntil(*second, ElectricPole::STATE_SHOCKING, 400), 251);
    // The head already has 5 s of shock. The second pole's shock of about 3.333 s is shorter, so
    // the time stays at exactly 5.0.
    head->ShockFor(5.0f);
    second->TakeHit(head, 10, 520.0f, 500.0f);
    EXPECT_EQ(head->GetShockTime(), 5.0f);
}

TEST_F(ElectricPoleTest, AnIdlePoleOnlyBreaksAndALimbDoesNothing)
{
    ElectricPole* pole = AddPole();
    TestPlayer* head = AddShockableHead();
    // A probe object attached as the head's child stands in for a limb. Its hit leaves the
    // shocking pole's state and its 20 points as they were, and it gives the head no shock.
    auto* limb = new ProbeObject();
    head->AddChild(limb);
    ASSERT_EQ(UpdatesUntil(*pole, ElectricPole::STATE_SHOCKING, 400), 251);

    pole->TakeHit(limb, 10, 500.0f, 500.0f);
    EXPECT_EQ(pole->mState, ElectricPole::STATE_SHOCKING);
    EXPECT_EQ(pole->GetHitPoints(), 20);
    EXPECT_EQ(head->GetShockTime(), 0.0f);

    ElectricPole* idle = AddPole(520.0f);
    // This pole was just placed and is still idle. The head's hit breaks it, but gives no shock
    // and plays no zap.
    idle->TakeHit(head, 10, 520.0f, 500.0f);
    EXPECT_EQ(idle->mState, ElectricPole::STATE_BREAKING);
    EXPECT_EQ(head->GetShockTime(), 0.0f);
    EXPECT_EQ(world.PlayedCount(PropWorld::kZap), 0);
}

TEST_F(ElectricPoleTest, BreakingThrowsARingOfTwentyFivePiecesAndEndsBroken)
{
    ElectricPole* pole = AddPole();
    TestPlayer* head = AddShockableHead();
    ASSERT_TRUE(pole && head);
    pole->TakeHit(head, 10, 500.0f, 500.0f);

    // The pole was idle when hit, so the only particles on layer 28 are the 25 pieces of the break
    // ring.
    const std::vector<AppLib::Particle*> pieces = world.Particles(28);
    ASSERT_EQ(pieces.size(), 25u);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const float expected = static_cast<float>(i) * kTwoPi / 25.0f;
        // The y velocity is negated because screen y grows downward, so a piece moving up gets a
        // positive angle. The allowed spread is 0.1π (18°) plus a small slack, and every piece
        // moves at speed 5.
        const float direction = std::atan2(-pieces[i]->mVelocity.y, pieces[i]->mVelocity.x);
        EXPECT_LE(std::fabs(AppLib::AngleDiff(expected, direction)), 0.1f * static_cast<float>(M_PI) + 1e-4f) << i;
        EXPECT_NEAR(std::hypot(pieces[i]->mVelocity.x, pieces[i]->mVelocity.y), 5.0f, 1e-4f);
    }
    EXPECT_EQ(pole->GetAnim()->GetCurrentLabel(), "break");
    EXPECT_EQ(pole->mBottom->GetAnim()->GetCurrentLabel(), "break");
    EXPECT_EQ(world.PlayedCount(PropWorld::kPoleCollapse), 1);
    // The "break" anim must reach broken within 5 updates. After that, 600 updates never bring
    // back a shocking phase.
    const int broken = UpdatesUntil(*pole, ElectricPole::STATE_BROKEN, 100);
    EXPECT_GT(broken, 0) << "at the end of \"break\"";
    EXPECT_LE(broken, 5);
    EXPECT_EQ(UpdatesUntil(*pole, ElectricPole::STATE_SHOCKING, 600), 0) << "the rhythm stopped";
}

TEST_F(ElectricPoleTest, AtTheStartItClearsTheDecorationsNextToIt)
{
    ElectricPole* pole = AddPole(500.0f);
    // The near decoration is about 151 pixels from the pole (150 across and 20 down); the far one
    // is about 201 (200 across). BeginGame clears only the near one.
    auto* near = world.Place<AppLib::Decoration>("Decoration", 650.0f, 520.0f, PropWorld::kDecorationAnim);
    auto* far = world.Place<AppLib::Decoration>("Decoration", 300.0f, 520.0f, PropWorld::kDecorationAnim);
    ASSERT_TRUE(pole && near && far);
    pole->BeginGame();
    EXPECT_TRUE(near->IsDead()) << "150 pixels away";
    EXPECT_FALSE(far->IsDead()) << "200 pixels away";
}

TEST_F(ElectricPoleTest, WithoutItsAnimTheBottomPieceStillStands)
{
    // "test/nopole" names no loaded anim, so the top has no anim while the bottom piece still gets
    // one and stands at the pole's x.
    ElectricPole* pole = world.Place<ElectricPole>("ElectricPole", 500.0f, 500.0f, "test/nopole");
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->GetAnim(), nullptr);
    ASSERT_NE(pole->mBottom, nullptr);
    EXPECT_NE(pole->mBottom->GetAnim(), nullptr);
    EXPECT_EQ(pole->mBottom->GetPos().x, 500.0f);
    // Exactly one object is pending in the game once the pole is placed.
    EXPECT_EQ(game.mPendingObjects.size(), 1u);
    EXPECT_EQ(UpdatesUntil(*pole, ElectricPole::STATE_SHOCKING, 400), 251);
    // Removing the pole from the game clears its mBottom link. The pole itself is then queued for
    // deletion through the object manager.
    game.RemoveObject(pole);
    EXPECT_EQ(pole->mBottom, nullptr);
    AppLib::GameObjectManager::Get()->QueueDelete(pole);
}

} // namespace
