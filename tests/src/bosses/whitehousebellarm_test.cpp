// The walking building's bell arm: its throw cycle (the timer, the wiggle
// and throw, the anim requests it drops meanwhile, the shock), where it
// places its bell and chain, and its own damage.

#include "src/bosses/whitehousebellarm.h"

#include "whitehousebell_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::WhiteHouseBellArm;

// The arm's updates for the seconds, noting when each wiggle began (the
// seconds since the start) and whether the throw state ever left 0, 1, 2
// in another order than 0 -> 1 -> 2 -> 0.
struct ThrowLog {
    // Each entry is the step count at the change times kStep, so a change on the first update is
    // logged as one step, not zero.
    std::vector<float> wiggles;
    // Starts true and is only ever cleared, so one out-of-order change marks the whole run.
    bool inOrder = true;
};

class BellArmTest : public WhiteHouseBellTest {
protected:
    // Steps the arm lround(seconds / kStep) times and compares its throw state after each update
    // with the last state seen, so only changes are logged and a state held for many steps counts
    // once.
    ThrowLog RunThrows(float seconds)
    {
        ThrowLog log;
        int state = arm->mThrowState;
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 1; i <= steps; ++i) {
            arm->Update();
            const int now = arm->mThrowState;
            if (now == state)
                continue;
            // A change is in order only when it moves one on, modulo 3: 2 -> 0 gives (2 + 1) % 3 =
            // 0 and passes, while 0 -> 2 gives 1 and fails.
            log.inOrder = log.inOrder && now == (state + 1) % 3;
            if (now == WhiteHouseBellArm::THROW_WIGGLING)
                log.wiggles.push_back(static_cast<float>(i) * kStep);
            state = now;
        }
        return log;
    }
};

TEST_F(BellArmTest, AFirstTimerUnderFourSecondsWaitsForItsReArmThenThrowsEveryElevenToThirteenSeconds)
{
    Start();
    const WhiteHouseBellArm fresh;
    EXPECT_GE(fresh.mThrowTimer, 200.0f / 60.0f);
    EXPECT_LE(fresh.mThrowTimer, 300.0f / 60.0f);
    arm->mThrowTimer = 3.9f;
    const ThrowLog log = RunThrows(40.0f);
    // With the first wiggle by 12.9 s and later ones at most 13 s apart, 40 s holds at least
    // three.
    ASSERT_GE(log.wiggles.size(), 3u);
    EXPECT_TRUE(log.inOrder);
    // One step of slack each way because the state is only read once per update.
    EXPECT_GE(log.wiggles[0], 3.9f + 7.0f - kStep) << "never through 4.0 before it first reached 0";
    EXPECT_LE(log.wiggles[0], 3.9f + 9.0f + kStep);
    for (size_t i = 1; i < log.wiggles.size(); ++i) {
        EXPECT_GE(log.wiggles[i] - log.wiggles[i - 1], 11.0f - kStep) << i;
        EXPECT_LE(log.wiggles[i] - log.wiggles[i - 1], 13.0f + kStep) << i;
    }
}

TEST_F(BellArmTest, TheWiggleScreechesTheEagleAndSwingsBothThenBothThrowThenTheArmIdles)
{
    Start();
    // Half a step above 4.0 so that a single update carries the timer across it.
    arm->mThrowTimer = 4.0f + kStep / 2;
    arm->Update();
    ASSERT_EQ(arm->mThrowState, WhiteHouseBellArm::THROW_WIGGLING);
    EXPECT_EQ(building->mEagle->GetAnim()->GetCurrentLabel(), "screech");
    EXPECT_EQ(arm->GetAnim()->GetCurrentLabel(), "wiggle");
    EXPECT_EQ(bell->GetAnim()->GetCurrentLabel(), "wiggle");
    // About half a second of wiggle, plus a step so that rounding of the update count cannot stop
    // just short.
    UpdateArmFor(0.5f + kStep);
    ASSERT_EQ(arm->mThrowState, WhiteHouseBellArm::THROW_THROWING);
    EXPECT_EQ(arm->GetAnim()->GetCurrentLabel(), "throw");
    EXPECT_EQ(bell->GetAnim()->GetCurrentLabel(), "throw");
    UpdateArmFor(1.0f + kStep);
    EXPECT_EQ(arm->mThrowState, WhiteHouseBellArm::THROW_IDLE);
    EXPECT_EQ(arm->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_FALSE(arm->GetAnim()->IsStopped()) << "looped";
    EXPECT_EQ(bell->GetAnim()->GetCurrentLabel(), "idle");
}

TEST_F(BellArmTest, WithoutAFightingOwnerTheTimerStandsStill)
{
    Start();
    arm->mThrowTimer = 4.5f;
    building->mState = AppLib::WhiteHouse::STATE_RISEN;
    UpdateArmFor(1.0f);
    EXPECT_FLOAT_EQ(arm->mThrowTimer, 4.5f);
    building->mState = AppLib::WhiteHouse::STATE_FIGHTING;
    // The building is put back to fighting first, so the frozen timer here comes from the missing
    // owner alone.
    arm->SetOwner(nullptr);
    UpdateArmFor(1.0f);
    EXPECT_FLOAT_EQ(arm->mThrowTimer, 4.5f);
    EXPECT_EQ(arm->mThrowState, WhiteHouseBellArm::THROW_IDLE);
}

TEST_F(BellArmTest, AnInvisibleOrMissingBellStopsTheTimer)
{
    Start();
    arm->mThrowTimer = 4.5f;
    // A hidden bell first, then no bell at all; each on its own keeps the timer at 4.5.
    bell->SetVisible(false);
    UpdateArmFor(1.0f);
    EXPECT_FLOAT_EQ(arm->mThrowTimer, 4.5f);
    arm->mBell = nullptr;
    UpdateArmFor(1.0f);
    EXPECT_FLOAT_EQ(arm->mThrowTimer, 4.5f);
    arm->mBell = bell;
}

TEST_F(BellArmTest, WhileShockedTheTimerStopsButTheBellIsPlacedEveryTick)
{
    Start();
    arm->mThrowTimer = 6.0f;
    // Ten times quicker to wear off on the building's parts: a second.
    arm->Shock(10.0f, nullptr);
    EXPECT_TRUE(bell->IsShocked()) << "the bell shares the shock";
    for (int i = 0; i < 20; ++i) {
        // Moved away before every update, so each pass must put it back on kBellPlacement even
        // though the shock holds the timer.
        bell->SetPos({ 500, 500 });
        arm->Update();
        EXPECT_TRUE(IsAt(bell->GetPos(), kBellPlacement.x, kBellPlacement.y)) << i;
    }
    EXPECT_FLOAT_EQ(arm->mThrowTimer, 6.0f);
    // Past the second the shock lasts on the building's parts, the timer falls again.
    UpdateArmFor(1.0f);
    EXPECT_LT(arm->mThrowTimer, 6.0f) << "running again after the shock";
}

TEST_F(BellArmTest, RequestsForOtherLabelsWaitUntilTheWiggleOrThrowHasStopped)
{
    Start();
    arm->mThrowTimer = 4.0f + kStep / 2;
    arm->Update();
    // Both the arm's own death request and the building's idle call are dropped while the wiggle
    // plays.
    arm->PlayAnim("death", false);
    building->PlayIdle();
    EXPECT_EQ(arm->GetAnim()->GetCurrentLabel(), "wiggle");
    // 0.8 s passes the half-second wiggle, so the throw is now the anim holding the arm.
    UpdateArmFor(0.8f);
    building->PlayIdle();
    EXPECT_EQ(arm->GetAnim()->GetCurrentLabel(), "throw");
    arm->GetAnim()->Stop();
    arm->PlayAnim("death", false);
    EXPECT_EQ(arm->GetAnim()->GetCurrentLabel(), "death") << "a stopped throw lets it through";
}

TEST_F(BellArmTest, TheBellHangsOnItsPlacementAndTheChainRunsBetweenTheTwoChainOrigins)
{
    Start();
    arm->Update();
    EXPECT_TRUE(IsAt(bell->GetPos(), kBellPlacement.x, kBellPlacement.y));
    EXPECT_TRUE(IsAt(chain->mStartAnchor, kArmChainOrigin.x, kArmChainOrigin.y));
    // The bell end is the bell's placement offset by the bell's own chain origin, not the bell
    // position alone.
    EXPECT_TRUE(IsAt(chain->mEndAnchor, kBellPlacement.x + kBellChainOrigin.x, kBellPlacement.y + kBellChainOrigin.y));
    EXPECT_TRUE(chain->mVisible) << "every object starts visible";
    // Recovery rates set on the arm reach the bell on its next update.
    arm->SetShockRecovery(3.0f);
    arm->SetFreezeRecovery(4.0f);
    arm->Update();
    EXPECT_FLOAT_EQ(bell->GetShockRecovery(), 3.0f);
    EXPECT_FLOAT_EQ(bell->GetFreezeRecovery(), 4.0f);
}

TEST_F(BellArmTest, WithoutAChainOriginTheChainIsHiddenEveryTick)
{
    BellArt art;
    art.armChainOrigin = false;
    Start(art);
    for (int i = 0; i < 3; ++i) {
        // Shown again each pass, so the hiding must come from every update and not from one at the
        // start.
        chain->SetVisible(true);
        arm->Update();
        EXPECT_FALSE(chain->mVisible) << i;
    }
    EXPECT_FALSE(chain->mStartAnchored);
}

TEST_F(BellArmTest, TheChainShowsSlackAtTheDetachGoesTautAtTheRecoilAndHidesAfterTheThrow)
{
    Start();
    arm->mThrowTimer = 4.0f + kStep / 2;
    arm->Update();
    // Taut, hidden and with rope point 5 unlinked, so each change the detach event makes can be
    // seen after it.
    chain->mTaut = true;
    chain->SetVisible(false);
    chain->mRope->mPoints[5].mLinked = false;
    UpdateArmFor(0.5f + kStep);
    ASSERT_EQ(arm->mThrowState, WhiteHouseBellArm::THROW_THROWING);
    EXPECT_TRUE(chain->mVisible) << "detach";
    EXPECT_FALSE(chain->mTaut);
    EXPECT_TRUE(chain->mRope->mPoints[5].mLinked);
    // The bell's "bong" freezes it; the arm's "recoil" pulls it taut.
    UpdateArmFor(kBongFrame / 60.0f);
    EXPECT_TRUE(chain->mFrozen);
    UpdateArmFor((kRecoilFrame - kBongFrame) / 60.0f);
    EXPECT_TRUE(chain->mTaut);
    EXPECT_FALSE(chain->mFrozen);
    // The rest of the throw plus one step, so the throw has ended.
    UpdateArmFor((kThrowFrames - kRecoilFrame) / 60.0f + kStep);
    ASSERT_EQ(arm->mThrowState, WhiteHouseBellArm::THROW_IDLE);
    EXPECT_FALSE(chain->mVisible);
    UpdateArmFor(1.0f);
    EXPECT_FALSE(chain->mVisible) << "until the next detach";
}

TEST_F(BellArmTest, EventsAndEndsOfOtherAnimsChangeNothing)
{
    Start();
    chain->mTaut = true;
    // An event and an end from the bell's anim, not the arm's; the arm leaves both alone.
    arm->AnimEvent(bell->GetAnim(), "detach");
    EXPECT_TRUE(chain->mTaut);
    arm->mThrowState = WhiteHouseBellArm::THROW_WIGGLING;
    arm->AnimDone(bell->GetAnim());
    EXPECT_EQ(arm->mThrowState, WhiteHouseBellArm::THROW_WIGGLING);
}

TEST_F(BellArmTest, EachRiseOfTheArmsDamageLevelReadiesSmokeAndShowsItsLayerAndItsDeathDropsTheChain)
{
    Start();
    arm->mSmokeTrails = 0;
    // 999 damage still leaves level 0 and one more reaches level 1, so level 1 starts at 1000
    // damage here.
    arm->TakeHit(AddAttacker(), 999, 0, 0);
    EXPECT_EQ(arm->mSmokeTrails, 0) << "still level 0";
    arm->TakeHit(AddAttacker(), 1, 0, 0);
    EXPECT_EQ(arm->mLastDamageLevel, 1);
    EXPECT_EQ(arm->mSmokeTrails, 3);
    // Sorted so the comparison ignores hiding order; damage0 and damage2 hidden leaves damage1
    // shown.
    std::vector<std::string> hidden = arm->GetAnim()->mHiddenNames;
    std::sort(hidden.begin(), hidden.end());
    EXPECT_EQ(hidden, (std::vector<std::string> { "damage0", "damage2" }));
    EXPECT_TRUE(ParticlesOfClass<AppLib::Particle>(city, kLinkLayer).empty());
    // The killing hit turns the chain's links into kRopePoints particles on kLinkLayer and empties
    // mLinks.
    arm->TakeHit(AddAttacker(), 5000, 0, 0);
    EXPECT_EQ(arm->mLastDamageLevel, 3);
    EXPECT_EQ(ParticlesOfClass<AppLib::Particle>(city, kLinkLayer).size(), static_cast<size_t>(kRopePoints));
    EXPECT_TRUE(chain->mLinks.empty());
    arm->TakeHit(AddAttacker(), 5000, 0, 0);
    EXPECT_EQ(arm->mLastDamageLevel, 3) << "a hit after its death changes nothing";
}

TEST_F(BellArmTest, TheArmNeverShakes)
{
    Start();
    // Shake is called with real values, yet the offset after the update stays at zero.
    arm->Shake(5, 10, 0.1f, 1.0f);
    arm->Update();
    EXPECT_TRUE(IsAt(arm->GetShakeOffset(), 0, 0));
}

} // namespace
