// The zapper section: who a touch shocks (and for how long, with which
// picture and sound), who it leaves alone, that it always breaks, and its
// own shocks.

#include "minigame_fixture.h"
#include "src/vehicles/jellyshock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::JellyShock;
using AppLib::ZapperSection;

// 200 sixtieths of a second, about 3.333 s.
constexpr float kShockSeconds = 200.0f / 60.0f;

class ZapperTest : public MinigameTest {
protected:
    ZapperSection* AddZapper() { return Make<ZapperSection>("ZapperSection", 500, 300); }

    // A creature of the board that takes shocks whatever it has left.
    TestPlayer* AddCreature(int hitPoints, float shockLeft)
    {
        // The creature is placed 20 pixels left of the zapper's x 500, at the same height.
        TestPlayer* creature = AddTestPlayer(board, 480, 300);
        creature->mFlags |= GameObject::FLAG_SHOCKABLE;
        creature->SetHitPoints(hitPoints);
        creature->mShockTime = shockLeft;
        return creature;
    }

    // The zap that a touch plays (the shock's own loop aside).
    std::vector<SoundCall> TouchZaps() const
    {
        std::vector<SoundCall> zaps;
        for (const SoundCall& call : SoundsOf(kZapSound)) {
            // Looping calls belong to the shock itself; only the touch's one-shot zap is kept.
            if (!call.loop)
                zaps.push_back(call);
        }
        return zaps;
    }

    // The section broke: no hit points, removed half an update later.
    static void ExpectBroken(ZapperSection& zapper)
    {
        EXPECT_EQ(zapper.GetHitPoints(), 0);
        // A kill delay of 0.005 s is half of a 0.01 s update.
        EXPECT_FLOAT_EQ(zapper.mKillDelay, 0.5f * 0.01f);
    }
};

TEST_F(ZapperTest, IsMadeByNameFallingStraightDownOutOfStep)
{
    ZapperSection* zapper = AddZapper();
    ASSERT_NE(zapper, nullptr);
    EXPECT_EQ(zapper->GetHitPoints(), 1);
    // 1.5π is 270 degrees, the falling heading.
    EXPECT_FLOAT_EQ(zapper->mAngle, 1.5f * static_cast<float>(M_PI));
    EXPECT_FLOAT_EQ(zapper->mExplosionVolume, 0.8f);
    EXPECT_TRUE(zapper->mFlags & GameObject::FLAG_PAIR_A);
    // The animation starts on one of its first four frames, not frame 0 each time.
    EXPECT_LT(zapper->GetAnim()->GetFrame(), 4);
    // The drawn angle is separate from the 270-degree heading, and GetAngle reports the drawn one.
    zapper->mDrawAngle = 0.25f;
    EXPECT_FLOAT_EQ(zapper->GetAngle(), 0.25f) << "drawn turned, falling straight";
    zapper->SetTargetSpeed(2.5f);
    EXPECT_FLOAT_EQ(zapper->GetSpeed(), 2.5f);
}

TEST_F(ZapperTest, ALiveShockableToucherIsShockedForTheLongerTimeAndHearsTheZap)
{
    struct Row {
        float shockLeft;
        float expected;
    };
    // The shock time becomes the longer of what was left and about 3.333 s: 5 stays 5, while 1 and
    // 0 both rise to 3.333.
    for (const Row& row : { Row { 5.0f, 5.0f }, Row { 1.0f, kShockSeconds }, Row { 0.0f, kShockSeconds } }) {
        SCOPED_TRACE(row.shockLeft);
        ZapperSection* zapper = AddZapper();
        TestPlayer* creature = AddCreature(60, row.shockLeft);
        const size_t zaps = TouchZaps().size();
        zapper->TakeHit(creature, 10, 490, 300);

        EXPECT_FLOAT_EQ(creature->GetShockTime(), row.expected);
        const std::vector<JellyShock*> shocks = ShocksOn(*creature);
        ASSERT_EQ(shocks.size(), 1u);
        EXPECT_TRUE(shocks[0]->mJolting) << "it shakes its victim";
        EXPECT_FLOAT_EQ(shocks[0]->mDuration, kShockSeconds);
        EXPECT_TRUE(shocks[0]->mVisible);
        const std::vector<SoundCall> heard = TouchZaps();
        ASSERT_EQ(heard.size(), zaps + 1);
        EXPECT_GE(heard.back().pitch, -2.0f);
        EXPECT_LE(heard.back().pitch, 2.0f);
        ExpectBroken(*zapper);
        // The shock flag is cleared so this row's creature, still on the board, is not shocked by
        // later rows.
        creature->mFlags &= ~GameObject::FLAG_SHOCKABLE;
    }
}

TEST_F(ZapperTest, AnUnshockableOrSpentToucherOnlyBreaksIt)
{
    struct Row {
        const char* what;
        bool shockable;
        int hitPoints;
    };
    // One row is a live but unshockable creature; the other is shockable with no hit points.
    for (const Row& row : { Row { "unshockable", false, 60 }, Row { "no hit points", true, 0 } }) {
        SCOPED_TRACE(row.what);
        ZapperSection* zapper = AddZapper();
        TestPlayer* creature = AddCreature(row.hitPoints, 0.0f);
        if (!row.shockable)
            creature->mFlags &= ~GameObject::FLAG_SHOCKABLE;
        const size_t zaps = TouchZaps().size();
        zapper->TakeHit(creature, 10, 490, 300);
        EXPECT_FLOAT_EQ(creature->GetShockTime(), 0.0f);
        EXPECT_TRUE(ShocksOn(*creature).empty());
        EXPECT_EQ(TouchZaps().size(), zaps);
        ExpectBroken(*zapper);
        creature->mFlags &= ~GameObject::FLAG_SHOCKABLE;
    }
}

TEST_F(ZapperTest, ABuddysAttachmentTouchingShocksTheBuddy)
{
    AppLib::PufferBuddy* puffer = PlayerPuffer();
    ASSERT_NE(puffer, nullptr);
    // A child object with enemy damage flags does the touching, and the shock lands on its parent
    // puffer, not on the child.
    auto* attachment = new ProbeObject();
    attachment->SetDamageFlags(GameObject::FLAG_ENEMY);
    puffer->AddChild(attachment);
    ZapperSection* zapper = AddZapper();
    zapper->TakeHit(attachment, 10, 490, 300);
    EXPECT_FLOAT_EQ(puffer->GetShockTime(), kShockSeconds);
    EXPECT_EQ(ShocksOn(*puffer).size(), 1u);
    EXPECT_TRUE(ShocksOn(*attachment).empty());
    ExpectBroken(*zapper);
}

// The console's damage hits with no attacker.
TEST_F(ZapperTest, AHitWithoutAttackerBreaksItAndShocksNothing)
{
    ZapperSection* zapper = AddZapper();
    TestPlayer* creature = AddCreature(60, 0.0f);
    const Vec2 at = zapper->GetWorldPos();
    // The hit comes at the zapper's own position with no attacker.
    zapper->TakeHit(nullptr, 5, at.x, at.y);
    ExpectBroken(*zapper);
    EXPECT_FLOAT_EQ(creature->GetShockTime(), 0.0f);
    EXPECT_TRUE(TouchZaps().empty());
    // One update passes the 0.005 s kill delay.
    zapper->Update();
    EXPECT_TRUE(zapper->IsDead()) << "gone after half an update";
}

TEST_F(ZapperTest, AShockBreaksItAndShockForNeverShortensItsOwnShock)
{
    ZapperSection* zapper = AddZapper();
    // ShockFor keeps the longer time: 4 followed by 2 leaves 4.
    zapper->ShockFor(4.0f);
    zapper->ShockFor(2.0f);
    EXPECT_FLOAT_EQ(zapper->GetShockTime(), 4.0f);
    EXPECT_EQ(zapper->GetHitPoints(), 1) << "ShockFor does not hurt";

    // Shock, unlike ShockFor, breaks the section.
    zapper->Shock(3.0f, nullptr);
    ExpectBroken(*zapper);
}

} // namespace
