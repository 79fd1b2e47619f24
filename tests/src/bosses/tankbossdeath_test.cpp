// The tank boss's hits and death: blocked hits, damage levels, the death
// sequence, the overlay and the death blast with its wave rollback.

#include "tankboss_fixture.h"

#include "src/bosses/megasplosion.h"
#include "src/explosions.h"

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::TankBoss;
using namespace TankArt;

// Drives the tank boss from the fixture's fighting state through hits on its eye, damage levels,
// the killing hit, the dying shake, the "preexplode" event and the death blast, and checks its
// fields, sounds, labels and the board's particles after each step. Each test calls Fighting
// first. Strike then clears both cooldown lists before every hit, so strikes in quick succession
// all land. The death tests rely on a fixed order: Strike to enter STATE_DYING, then AnimEvent
// "preexplode" or DeathBlast. Chunk particles are counted before and after the blast so that only
// the new ones are checked.
constexpr int kChunkLayer = 35;

class TankDeathTest : public TankBossTest {
protected:
    // The tank fighting, the head alive, a limb to strike the eye with.
    TankBoss* Fighting()
    {
        // The tests below treat 4000 as the full hit points of the tank this returns.
        tank = FightingTank(1500, 1000);
        // The limb is a member of the fixture, so this flag carries over between the loop passes
        // of one test.
        limb.SetDamageFlags(GameObject::FLAG_ENEMY);
        return tank;
    }
    // A strike of the limb on the eye, past every hit cooldown.
    void Strike(int damage)
    {
        // Both lists are cleared, the eye's and the boss's, because either one could swallow a
        // strike that follows the last one too soon.
        tank->mEye->mHitCooldowns.clear();
        tank->mHitCooldowns.clear();
        // The hit goes to the eye. The boss's own reaction is also reached through TakePartHit,
        // which the tests call directly as well.
        tank->mEye->TakeHit(&limb, damage, 0, 0);
    }

    TankBoss* tank = nullptr;
    ProbeObject limb;
};

TEST_F(TankDeathTest, WhileInvulnerableTheEyesHitIsBlocked)
{
    Fighting();
    tank->mInvulnerable = true;
    Strike(500);
    // 4000 is the untouched total: the whole 500 was blocked.
    EXPECT_EQ(tank->GetHitPoints(), 4000);
    EXPECT_EQ(world.PlayedCount(kSoundBlocked), 1);
    EXPECT_EQ(world.PlayedCount(kSoundGetHit), 0);
    // Hits of 0 and of other parts are ignored.
    tank->mInvulnerable = false;
    // With invulnerability off, a zero hit on the eye and any hit on the mallet leave both the
    // points and the blocked-sound count unchanged.
    tank->TakePartHit(tank->mEye, 0, 0, 0);
    tank->TakePartHit(tank->mMallet, 500, 0, 0);
    EXPECT_EQ(tank->GetHitPoints(), 4000);
    EXPECT_EQ(world.PlayedCount(kSoundBlocked), 1);
}

TEST_F(TankDeathTest, ANewDamageLevelBringsFourExplosionsAndNewLayersWithoutTheBosssOwnHitSound)
{
    Fighting();
    const struct {
        int hitPoints;
        int damage;
        int level;
        bool rises;
    } hits[] = { { 2700, 33, 0, false }, { 2667, 1, 1, true }, { 2000, 100, 1, false }, { 1334, 1, 2, true } };
    for (const auto& hit : hits) {
        SCOPED_TRACE(hit.hitPoints);
        // The queue and the smoke count are reset each pass, but mLastDamageLevel is not, so each
        // row depends on the level the previous row left.
        tank->mHitPoints = hit.hitPoints;
        tank->mPendingExplosions.clear();
        tank->mSmokeTrails = 0;
        const int before = world.PlayedCount(kSoundGetHit);
        Strike(hit.damage);
        EXPECT_EQ(tank->mLastDamageLevel, hit.level);
        EXPECT_EQ(tank->mPendingExplosions.size(), hit.rises ? 4u : 0u);
        EXPECT_EQ(tank->mSmokeTrails, hit.rises ? 3 : 0);
        // The enemy's hit rules play one; the boss adds its own but at a
        // new level.
        EXPECT_EQ(world.PlayedCount(kSoundGetHit) - before, hit.rises ? 1 : 2);
        // Only the layer of the level just reached is checked, on the body and on the first tread.
        EXPECT_EQ(IsHidden(tank->GetAnim(), "damage" + std::to_string(hit.level)), false);
        EXPECT_EQ(IsHidden(tank->mTreads[0]->GetAnim(), "damage" + std::to_string(hit.level)), false);
    }
}

TEST_F(TankDeathTest, TheKillingHitStartsTheDeathHeadInvulnerableFourteenExplosionsDeathAnims)
{
    Fighting();
    // 10 points minus a 50-point strike goes below zero, so this strike is the killing one.
    tank->mHitPoints = 10;
    Strike(50);
    EXPECT_EQ(tank->mState, TankBoss::STATE_DYING);
    // The head is made invulnerable for the death; the blast test later expects this lifted.
    EXPECT_TRUE(board.mPlayer->mInvulnerable);
    EXPECT_EQ(tank->mPendingExplosions.size(), 14u);
    EXPECT_EQ(tank->mSmokeTrails, 14);
    EXPECT_FLOAT_EQ(tank->mStateTimer, 6.0f);
    EXPECT_FALSE(tank->mCollidable);
    EXPECT_FALSE(tank->IsDead()) << "it stays on the board";
    EXPECT_EQ(Label(tank), "death");
    EXPECT_EQ(Label(tank->mMallet), "death");
    // The eye plays "hit" after the boss took the hit, over its "death".
    EXPECT_EQ(Label(tank->mEye), "hit");
    EXPECT_TRUE(tank->mTreads[0]->GetAnim()->IsStopped()) << "no \"death\" label";
    // The last particle on layer 33 must be a DaddyExplosion placed 100 above the tank.
    const std::vector<AppLib::Particle*> blasts = Particles(board, 33);
    ASSERT_FALSE(blasts.empty());
    EXPECT_NE(dynamic_cast<AppLib::DaddyExplosion*>(blasts.back()), nullptr);
    EXPECT_TRUE(IsAt(blasts.back()->GetPos(), tank->GetPos().x, tank->GetPos().y - 100));
    // A second death changes nothing; later hits are ignored.
    tank->mStateTimer = 1;
    tank->Die(nullptr);
    EXPECT_EQ(tank->mStateTimer, 1.0f);
    const int hitPoints = tank->mHitPoints;
    tank->TakePartHit(tank->mEye, 50, 0, 0);
    EXPECT_EQ(tank->mHitPoints, hitPoints);
}

TEST_F(TankDeathTest, DyingItShakesHarderDropsItsExplosionsAfterSixSecondsAndIgnoresFreezes)
{
    Fighting();
    tank->mHitPoints = 10;
    Strike(50);
    // With speed 0 the death anim holds still, so the updates below exercise only the shake and
    // the timers.
    tank->GetAnim()->mSpeed = 0;
    // A freeze is refused while dying: the freeze time stays 0.
    tank->Freeze(2.0f);
    EXPECT_EQ(tank->GetFreezeTime(), 0.0f);
    for (int i = 0; i < 10; ++i)
        tank->Update();
    EXPECT_FLOAT_EQ(tank->mDeathShake, 0.05f);
    EXPECT_NE(tank->mShakeOffset.x * tank->mShakeOffset.x + tank->mShakeOffset.y * tank->mShakeOffset.y, 0.0f);
    // A timer just under one step makes the next Update end the six seconds, and the explosions
    // queued just before are dropped with the rest.
    tank->mStateTimer = 0.005f;
    tank->QueueExplosions(1, 3);
    tank->Update();
    EXPECT_TRUE(tank->mPendingExplosions.empty());
}

TEST_F(TankDeathTest, PreexplodeStartsTheOverlayClearsTheHudsBossAndTheTankHoldsStill)
{
    Fighting();
    tank->mHitPoints = 10;
    Strike(50);
    // Sent by hand instead of by the death anim, the event moves the tank to STATE_EXPLODING.
    tank->AnimEvent(tank->GetAnim(), "preexplode");
    EXPECT_EQ(tank->mState, TankBoss::STATE_EXPLODING);
    EXPECT_NE(tank->mMegasplosion, nullptr);
    EXPECT_EQ(board.mBossId, -1);
    // The frame and the queue size are recorded so the next Update can be shown to advance
    // neither.
    const float frame = tank->GetAnim()->mCurFrame;
    const size_t queued = tank->mPendingExplosions.size();
    tank->Update();
    EXPECT_EQ(tank->GetAnim()->mCurFrame, frame) << "the base update does not run";
    EXPECT_EQ(tank->mPendingExplosions.size(), queued);
}

TEST_F(TankDeathTest, TheBlastRollsTheWavesBackThrowsTheChunksAndEndsTheFight)
{
    const struct {
        int wave;
        int after;
    } cases[] = { { 20, 9 }, { 5, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wave);
        Fighting();
        // A nonzero spawn count, so that its reset to 0 can show that a new wave began.
        board.mWaveSpawnCount = 5;
        world.Profile().SetInt("wavenum", c.wave);
        tank->mHitPoints = 10;
        Strike(50);
        // Chunks already on the layer from the killing hit are counted, so only the two the blast
        // throws are checked.
        const size_t chunks = Particles(board, kChunkLayer).size();
        tank->DeathBlast();
        EXPECT_EQ(tank->mState, TankBoss::STATE_DEAD);
        EXPECT_EQ(world.Profile().GetInt("wavenum", -1), c.after);
        const std::vector<std::string> lines = world.ConsoleLines();
        // The rollback is also issued as a console command that carries the new number.
        EXPECT_NE(std::find(lines.begin(), lines.end(), "SetWaveNum " + std::to_string(c.after)), lines.end());
        EXPECT_EQ(board.mWaveSpawnCount, 0) << "a new wave";
        EXPECT_FALSE(board.mPlayer->mInvulnerable);
        EXPECT_FALSE(tank->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
        EXPECT_FALSE(tank->mMallet->mPlayerContact);
        EXPECT_EQ(Label(tank), "explode");
        // The two markers of "explode", each flung upward.
        const std::vector<AppLib::Particle*> thrown = Particles(board, kChunkLayer);
        ASSERT_EQ(thrown.size(), chunks + 2);
        EXPECT_EQ(Label(thrown[chunks]), "chunk0");
        EXPECT_LT(thrown[chunks + 1]->mVelocity.y, 0.0f);
        for (const auto& [name, part] : tank->mPlacedParts)
            EXPECT_FALSE(part->mCollidable) << name;
    }
}

TEST_F(TankDeathTest, WithTheHeadDeadTheLevelMemberFlagStays)
{
    Fighting();
    tank->mHitPoints = 10;
    Strike(50);
    // With the head at 0 hit points the blast keeps the level-member flag. The exact count of 2
    // assumes that no chunks were on the layer before.
    board.mPlayer->SetHitPoints(0);
    tank->DeathBlast();
    EXPECT_TRUE(tank->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
    EXPECT_EQ(Particles(board, kChunkLayer).size(), 2u) << "the chunks still fly";
}

} // namespace
