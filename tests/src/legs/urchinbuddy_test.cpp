// The urchin buddy: its volley of 96 quills fired on its anim's "fire"
// events (headings, distance, shot values, the leftovers of a volley cut
// short), standing still beside the head and moving on as a minigame's
// player with its attack anim turning with it, and its quills, which pass
// power-up mines by and die off screen.

#include "src/legs/urchinbuddy.h"
#include "src/legs/urchinquill.h"

#include "buddy_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::PlayerBuddy;
using AppLib::UrchinBuddy;
using AppLib::UrchinQuill;

// kQuillSound1 and kQuillSound2 are the ids the two quill sounds are registered under, used to
// count plays.
constexpr float kPi = static_cast<float>(M_PI);
constexpr int kQuillSound1 = 511;
constexpr int kQuillSound2 = 512;
// Quill headings turn clockwise by an eighth of a turn from straight up.
constexpr int kQuillsPerRing = 8;
// Each attack anim has 8 frames, each firing once. The volley plays the first part once and the
// repeated part eleven times: 8 + 11 × 8 = 96.
constexpr int kQuillsPerVolley = 96;

class UrchinBuddyTest : public BuddyTest {
protected:
    // Registers both anims, both sounds and the shot parameters before any buddy is made, so each
    // urchin reads them when it is created.
    UrchinBuddyTest()
    {
        world.AddAnim("images/krel/buddies/UrchinBuddy.m5k", UrchinTemplate());
        // The quill anim is a single frame carrying a "tip" marker.
        world.AddAnim("images/krel/buddies/urchin_quill.m5k", MakeBakedTemplate({ { MarkerRecord("tip", 4, 0) } }));
        world.resources->AddLoadedSound("SOUND_QUILL1", kQuillSound1);
        world.resources->AddLoadedSound("SOUND_QUILL2", kQuillSound2);
        world.SetParm("urchinbuddy", "Shot speed", "9.0");
        world.SetParm("urchinbuddy", "Shot life", "0.75");
        world.SetParm("urchinbuddy", "Shot damage", "20");
    }

    UrchinBuddy* AttachedUrchin() { return Attached(MakeBuddy<UrchinBuddy>("UrchinBuddy")); }
    UrchinBuddy* PlayerUrchin() { return AsPlayer(MakeBuddy<UrchinBuddy>("UrchinBuddy")); }

    // The quills waiting to join the board, in the order they were fired.
    std::vector<UrchinQuill*> Quills()
    {
        // Fired quills wait in the board's pending list. dynamic_cast keeps only the quills, in
        // the order they were fired.
        std::vector<UrchinQuill*> quills;
        for (GameObject* object : board.mPendingObjects) {
            if (auto* quill = dynamic_cast<UrchinQuill*>(object))
                quills.push_back(quill);
        }
        return quills;
    }

    // The heading of the volley's quill of the index.
    static float Heading(int index) { return 0.5f * kPi - 2.0f * kPi / kQuillsPerRing * static_cast<float>(index); }

private:
    // The urchin's labels three frames long, but its attack anims eight,
    // each frame with a "fire" event: a volley plays the first part once
    // and the repeated part eleven times.
    static std::unique_ptr<AnimLib::Anim> UrchinTemplate()
    {
        const std::vector<std::string> plain = { "swimleft", "swimright", "sleep_left", "sleep_right", "turnleft",
            "turnright", "sleep_turnleft", "sleep_turnright", "shakeleft", "shakeright", "death_left",
            "death_right" };
        const std::vector<std::string> attacks = { "attack_left", "attack_right", "attackloop_left",
            "attackloop_right" };
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> ranges;
        const auto add = [&](const std::string& label, int count, bool fire) {
            // Each label starts at the count of frames built so far and spans count frames, so the
            // labels lie back to back in declaration order.
            ranges[label] = { static_cast<uint16_t>(frames.size()), static_cast<uint16_t>(count) };
            for (int frame = 0; frame < count; ++frame) {
                // Every frame carries the "bubble" and "zzz" markers. The attack labels also add a
                // "fire" event.
                AnimLib::AnimFrame records { MarkerRecord("bubble", 0, 0), MarkerRecord("zzz", 10, -30) };
                if (fire)
                    records.push_back(EventRecord("fire"));
                // Only a label's last frame ends it.
                if (frame == count - 1)
                    records.push_back(EndRecord());
                frames.push_back(records);
            }
        };
        for (const std::string& label : plain)
            add(label, 3, false);
        for (const std::string& label : attacks)
            add(label, kQuillsPerRing, true);
        return MakeBakedTemplate(std::move(frames), std::move(ranges));
    }
};

TEST_F(UrchinBuddyTest, IsMadeByItsClassNameAsAnUntouchableSwimmerOfItsParameters)
{
    // The attack cooldown is read from parameters when the urchin is created.
    world.SetParm("urchinbuddy", "Attack cooldown", "12.0");
    UrchinBuddy* urchin = AttachedUrchin();
    ASSERT_NE(urchin, nullptr);
    EXPECT_EQ(urchin->mFlags, 0x8010002u);
    EXPECT_EQ(urchin->mCollideFlags, 0x41u);
    EXPECT_EQ(urchin->mDamageFlags, 0x41u);
    EXPECT_FALSE(urchin->mCollidable);
    EXPECT_TRUE(urchin->IsInvulnerable());
    EXPECT_EQ(urchin->GetZOrder(), 34);
    EXPECT_FLOAT_EQ(urchin->mAttackCooldown, 12.0f);
    EXPECT_FLOAT_EQ(urchin->mShotSpeed, 9.0f);
    EXPECT_FLOAT_EQ(urchin->mShotLife, 0.75f);
    EXPECT_EQ(urchin->mShotDamage, 20);
    EXPECT_EQ(urchin->GetAnimSize(), std::make_pair(100, 100));
    EXPECT_EQ(Label(*urchin), "swimright");
    EXPECT_NE(urchin->mSleepMarkerAnim, nullptr);
}

TEST_F(UrchinBuddyTest, OneAttackFiresNinetySixQuillsClockwiseFromStraightUpAndSleeps)
{
    UrchinBuddy* urchin = AttachedUrchin();
    // The position is taken before the attack, as the base for each quill's expected start point.
    const Vec2 at = urchin->GetPos();
    urchin->Attack();
    EXPECT_EQ(urchin->mState, PlayerBuddy::STATE_ATTACKING);
    EXPECT_EQ(Label(*urchin), "attack_right");
    EXPECT_FLOAT_EQ(urchin->mCooldown, 30.0f);
    // Updates until the urchin is recharging. The assertion requires that state to be reached, and
    // the quills are counted only after it.
    ASSERT_GT(UpdateUntil(*urchin, [&] { return urchin->mState == PlayerBuddy::STATE_RECHARGING; }), 0);

    const std::vector<UrchinQuill*> quills = Quills();
    ASSERT_EQ(quills.size(), static_cast<size_t>(kQuillsPerVolley));
    for (int i = 0; i < kQuillsPerVolley; ++i) {
        const UrchinQuill& quill = *quills[static_cast<size_t>(i)];
        const float heading = Heading(i);
        EXPECT_NEAR(quill.mAngle, heading, 1e-4f) << i;
        // Attached, the urchin stands still while it fires: every quill
        // starts 20 pixels out from where it stood.
        EXPECT_NEAR(quill.mPos.x, at.x + 20.0f * std::cos(heading), 2e-3f) << i;
        // Y is subtracted because heading π/2 must start the quill above the urchin, at (x, y −
        // 20).
        EXPECT_NEAR(quill.mPos.y, at.y - 20.0f * std::sin(heading), 2e-3f) << i;
        EXPECT_FLOAT_EQ(quill.mSpeed, 9.0f) << i;
        EXPECT_FLOAT_EQ(quill.mLifetime, 0.75f) << i;
        EXPECT_EQ(quill.mDamage, 20) << i;
        EXPECT_EQ(quill.mZOrder, 33) << i;
    }
    // Each of the 96 quills plays one of the two quill sounds.
    EXPECT_EQ(world.PlayedCount(kQuillSound1) + world.PlayedCount(kQuillSound2), kQuillsPerVolley);
    EXPECT_EQ(Label(*urchin), "sleep_right");
    EXPECT_FALSE(urchin->mCollidable);
}

TEST_F(UrchinBuddyTest, ASecondAttackAfterAnEarlyWakeFiresTheLeftoversFirst)
{
    UrchinBuddy* urchin = AttachedUrchin();
    urchin->Attack();
    // After 30 updates the volley is partway through: the checks below require some quills fired,
    // but fewer than 96.
    for (int i = 0; i < 30; ++i)
        urchin->Update();
    const size_t firedBefore = Quills().size();
    ASSERT_GT(firedBefore, 0u);
    ASSERT_LT(firedBefore, static_cast<size_t>(kQuillsPerVolley));

    // The cooldown runs out in the middle of the volley: awake again, the
    // swim anim fires nothing more.
    urchin->SetCooldown(0.005f);
    // A tiny cooldown runs out on the next update, waking the urchin in the middle of its volley.
    urchin->Update();
    ASSERT_EQ(urchin->mState, PlayerBuddy::STATE_AWAKE);
    const size_t fired = Quills().size();
    // Whatever was not fired stays in mPendingQuills. The swim anim fires none of it over the next
    // 50 updates.
    const size_t leftovers = kQuillsPerVolley - fired;
    for (int i = 0; i < 50; ++i)
        urchin->Update();
    ASSERT_EQ(Quills().size(), fired);
    ASSERT_EQ(urchin->mPendingQuills.size(), leftovers);

    urchin->Attack();
    ASSERT_GT(UpdateUntil(*urchin, [&] { return urchin->mState == PlayerBuddy::STATE_RECHARGING; }), 0);
    const std::vector<UrchinQuill*> quills = Quills();
    // The second attack first fires the leftovers, then a full new volley. Each leftover keeps the
    // heading of its original index.
    ASSERT_EQ(quills.size(), fired + leftovers + kQuillsPerVolley);
    for (size_t i = fired; i < fired + leftovers; ++i)
        EXPECT_NEAR(quills[i]->mAngle, Heading(static_cast<int>(i)), 1e-4f) << "leftover " << i;
    EXPECT_NEAR(quills[fired + leftovers]->mAngle, Heading(0), 1e-4f) << "then the new volley";
}

TEST_F(UrchinBuddyTest, AsTheMinigamePlayerItMovesOnAndTurnsItsAttackAtTheSameFrame)
{
    UrchinBuddy* urchin = PlayerUrchin();
    urchin->Attack();
    urchin->SetTargetSpeed(2.0f);
    urchin->SetSpeed(2.0f);
    urchin->Update();
    urchin->Update();
    AnimLib::Anim& anim = *urchin->GetAnim();
    // How far the current frame sits into attack_right. It must be past the first frame before the
    // urchin turns.
    const int offset = anim.GetFrame() - anim.FindLabel("attack_right");
    ASSERT_GT(offset, 0);
    const float x = urchin->GetPos().x;

    urchin->SetTargetSpeed(-2.0f);
    urchin->SetSpeed(-2.0f);
    urchin->Update();
    EXPECT_EQ(urchin->mSwimDir, PlayerBuddy::SWIM_LEFT);
    // After turning left the frame sits at the same offset into attack_left, while the label name
    // stays attack_right.
    EXPECT_EQ(anim.GetFrame() - anim.FindLabel("attack_left"), offset);
    EXPECT_EQ(Label(*urchin), "attack_right") << "the label played by name stays";
    EXPECT_LT(urchin->GetPos().x, x) << "it kept moving while firing";
    EXPECT_EQ(urchin->mState, PlayerBuddy::STATE_ATTACKING);
}

TEST_F(UrchinBuddyTest, OnNoBoardAFireEventLeavesItsQuillPending)
{
    UrchinBuddy* loose = MakeBuddy<UrchinBuddy>("UrchinBuddy");
    // With no board, the fire event cannot place its quill, so both pending headings stay queued.
    loose->mPendingQuills = { 1.0f, 2.0f };
    loose->AnimEvent(loose->GetAnim(), "fire");
    EXPECT_EQ(loose->mPendingQuills.size(), 2u);
    // This buddy was never given to a board, so the test deletes it itself.
    delete loose;
}

TEST_F(UrchinBuddyTest, QuillsPassPowerupMinesByAndDieOffScreen)
{
    // A quill on the board at (500, 400), the same point as each target.
    auto* quill = new UrchinQuill();
    quill->Load();
    quill->SetPosXY(500, 400);
    board.AddObject(quill, true);
    struct Case {
        uint32_t flags;
        bool touched;
    };
    for (const Case& c : { Case { GameObject::FLAG_ENEMY, true },
             Case { GameObject::FLAG_ENEMY | GameObject::FLAG_PICKUP | GameObject::FLAG_PAIR_A, false } }) {
        auto* target = new TestEnemy();
        target->SetFlags(c.flags);
        target->SetPosXY(500, 400);
        board.AddObject(target, true);
        EXPECT_EQ(quill->CanCollideWith(target, 0), c.touched) << c.flags;
        EXPECT_EQ(quill->CanDamage(target, 0), c.touched) << c.flags;
    }

    quill->Update();
    EXPECT_FALSE(quill->IsDead()) << "on screen";
    // Moved to (−400, −400), the quill dies on its next update.
    quill->SetPosXY(-400, -400);
    quill->Update();
    EXPECT_TRUE(quill->IsDead()) << "off screen";
}

} // namespace
