// Runs the game as its program does, on the data archive of the working
// folder, with the random numbers seeded the same way every run. Once the
// start-up logo has made way for the title screen, it starts the mansion
// row's sublevel at the console (its "level" code looked up by the
// sublevel's name) and meets the walking building at the street's end,
// saving its pictures in the folder given as the only argument. Each step
// waits for the one before:
// 0. The head rolls right (the Right arrow key held) into the arena's
//    fence and smashes it; "whitehousefence.png" shows the fence breaking
//    and its hopper running away.
// 1. The head rolls on until the building takes the controls away for its
//    entry, then lets go.
// 2. Once the building has risen and the fight has begun, it is sent
//    walking; once the banner has gone "whitehouse.png" shows it on the
//    street on its two legs, its head, arms, eagle and launcher on it.
// 3. Once its bell arm is at rest, the arm is made to throw at once; a
//    quarter second after the bell has struck the street, "whitehousebell.png"
//    shows it lying there in front of the mansion on its chain, the street's
//    clods flying. A limb's hit then breaks the bell (unless the fight broke
//    it first): its pieces fly and its chain falls apart.
// 4. A limb's hit takes it past two thirds of its hit points (its head
//    rises out of it to fight on its own) and its salvo is called at once:
//    a red one, then a blue one; "whitehousefight.png" shows it scorched
//    and headless while the blue missiles dive onto their bullseyes.
// 5. The killing hit: once the death blast has gone off and its chunks
//    fly, "whitehousedeath.png" shows the street without it.
// 6. The head fights on alone: once the building's chunks have flown, its
//    beam is called at its next pass over the creature, and
//    "whitehousehead.png" shows the beam firing down from the head over the
//    street.
// 7. A limb's hit on the head's eye kills it; then the level must
//    complete, and the probe quits.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time or a picture was not written, with the reason on
// standard error.
#include "boss_street_probe.h"
#include "src/bosses/bellchain.h"
#include "src/bosses/bluemissile.h"
#include "src/bosses/fence.h"
#include "src/bosses/lasereye.h"
#include "src/bosses/whitehouse.h"
#include "src/bosses/whitehousebell.h"
#include "src/bosses/whitehousebellarm.h"
#include "src/bosses/whitehousehead.h"
#include "src/bosses/whitehouselaser.h"

#include <string>

namespace {

using AppLib::WhiteHouse;
using AppLib::WhiteHouseHead;

constexpr uint32_t kRandomSeed = 7171;
// Updates after the loading before the whole run must have ended.
constexpr int kDeadline = 16000;
// Hearts enough to outlast the street's planes and tanks.
constexpr int kStartHearts = 12;
// The salvo timer set just above the red salvo's mark: it fires at once.
constexpr float kSalvoCalled = 100.0f / 60.0f + 0.02f;
// Updates of the fight before the building's picture (the banner gone).
constexpr int kWalkUpdates = 560;
// Updates after the fence broke before its picture: the bars flying.
constexpr int kFenceUpdates = 12;
// Updates after the death blast before its picture: the chunks in the air.
constexpr int kBlastUpdates = 80;
// The throw timer set just above the wiggle's mark: the arm wiggles at once.
constexpr float kThrowCalled = 4.0f + 0.02f;
// Updates after the bell's bong before its picture: the clods in the air.
constexpr int kBongUpdates = 15;
// Updates of the head's fight before its beam is called: the building's
// chunks have left the view.
constexpr int kChunksGoneUpdates = 300;

BossStreetRun MansionRowRun()
{
    BossStreetRun run;
    run.sublevel = u"Mansion Row";
    run.seed = kRandomSeed;
    run.deadline = kDeadline;
    run.startHearts = kStartHearts;
    run.late = "the walking building did not show in time: ";
    run.firstStep = "fence";
    run.blastShot = "whitehousedeath.png";
    run.blastUpdates = kBlastUpdates;
    return run;
}

class WhiteHouseProbe : public BossStreetProbe {
public:
    WhiteHouseProbe()
        : BossStreetProbe(MansionRowRun())
    {
    }

private:
    const char* ProbeName() const override { return "whitehouse_probe"; }

    void UpdateStep() override
    {
        if (mStep == "head") {
            FightTheHead();
            return;
        }
        if (mStep == "head kill") {
            KillTheHead();
            return;
        }
        WhiteHouse* boss = Find<WhiteHouse>();
        if (!boss) {
            Fail("the mansion row has no walking building");
            return;
        }
        if (mStep == "fence")
            SmashTheFence(*boss);
        else if (mStep == "roll")
            RollToTheBuilding(*boss);
        else if (mStep == "rise")
            WaitForTheFight(*boss);
        else if (mStep == "bell")
            ThrowTheBell(*boss);
        else if (mStep == "break bell")
            BreakTheBell(*boss);
        else if (mStep == "fight")
            WearDown(*boss);
        else if (mStep == "kill")
            Kill(*boss);
    }

    void ShotSaved(const std::string& shot) override
    {
        if (shot == "whitehousefence.png")
            GoTo("roll");
        else if (shot == "whitehouse.png")
            GoTo("bell");
        else if (shot == "whitehousebell.png")
            GoTo("break bell");
        else if (shot == "whitehousefight.png")
            GoTo("kill");
        else if (shot == "whitehousedeath.png")
            GoTo("head");
        else
            GoTo("head kill");
    }
    // 0. Rolls right into the fence; its picture a moment after it broke.
    void SmashTheFence(WhiteHouse& boss)
    {
        auto* fence = dynamic_cast<AppLib::Fence*>(boss.mFence);
        if (!fence || !mBoard->FindObject(fence)) {
            Fail("the walking building's arena has no fence");
            return;
        }
        HoldRightKey(true);
        if (fence->mState == AppLib::Fence::STATE_INTACT) {
            if (boss.mState > WhiteHouse::STATE_WAITING)
                Fail("the building's entry began while its fence stood");
            return;
        }
        SaveShotAfter(kFenceUpdates, "whitehousefence.png");
    }

    // 1. Rolls right until the entry takes the controls.
    void RollToTheBuilding(WhiteHouse& boss)
    {
        if (boss.mState < WhiteHouse::STATE_PANNING) {
            HoldRightKey(true);
            return;
        }
        HoldRightKey(false);
        std::fprintf(stderr, "whitehouse_probe: the entry began after %d updates\n", mUpdatesLoaded);
        GoTo("rise");
    }

    // 2. Risen and fighting: it is sent walking; its picture once the
    //    banner has gone.
    void WaitForTheFight(WhiteHouse& boss)
    {
        if (boss.mState != WhiteHouse::STATE_FIGHTING)
            return;
        if (mStepUpdates++ == 0) {
            boss.mWalking = true;
            boss.StartWalking();
        }
        if (mStepUpdates == kWalkUpdates)
            SaveShot("whitehouse.png");
    }

    // 3. The bell thrown once the arm is at rest; its picture after the
    //    bong.
    void ThrowTheBell(WhiteHouse& boss)
    {
        AppLib::WhiteHouseBellArm* arm = boss.mBellArm;
        if (!arm || !arm->mBell || !arm->mChain) {
            Fail("the walking building has no bell on its arm");
            return;
        }
        if (!mThrowCalled) {
            if (arm->mThrowState != AppLib::WhiteHouseBellArm::THROW_IDLE)
                return;
            arm->mThrowTimer = kThrowCalled;
            mThrowCalled = true;
            return;
        }
        if (arm->mChain->mFrozen)
            SaveShotAfter(kBongUpdates, "whitehousebell.png");
    }

    // The bell's breaking hit (tried again while refused): the bell leaves
    // the arm and the chain falls apart.
    void BreakTheBell(WhiteHouse& boss)
    {
        AppLib::WhiteHouseBellArm* arm = boss.mBellArm;
        // The fight (the limbs, a mine's blast) may have broken the bell
        // already, and the arm with it.
        if (!arm) {
            GoTo("fight");
            return;
        }
        if (arm->mBell) {
            Strike(*arm->mBell, arm->mBell->mHitPoints);
            if (arm->mBell)
                return;
        }
        if (!arm->mChain->mLinks.empty())
            Fail("the broken bell's chain kept its links");
        else
            GoTo("fight");
    }

    // 4. Past two thirds of its hit points; its salvo is called at once,
    //    and the picture waits for the blue missiles' dive.
    void WearDown(WhiteHouse& boss)
    {
        if (boss.mDamageStage < 2) {
            Strike(boss, boss.mHitPoints - boss.mMaxHitPoints / 3 + 1);
            return;
        }
        if (mStepUpdates++ == 0)
            boss.mLauncherTimer = kSalvoCalled;
        if (BlueMissileInView())
            SaveShot("whitehousefight.png");
    }

    // A blue missile diving, in the lower half of the view.
    bool BlueMissileInView()
    {
        const float lowerHalf = 0.5f * static_cast<float>(mBoard->mHeight);
        return Find<AppLib::BlueMissile>([lowerHalf](AppLib::BlueMissile& missile) {
            return missile.mState == AppLib::Missile::STATE_DIVING && missile.GetPos().y > lowerHalf;
        }) != nullptr;
    }

    // 5. Killed; its blast has gone off.
    void Kill(WhiteHouse& boss)
    {
        if (boss.mState == WhiteHouse::STATE_FIGHTING)
            Strike(boss, boss.mHitPoints);
        if (boss.mState == WhiteHouse::STATE_BLASTED)
            GoTo("blast");
    }

    // 5. The head on its own: once the chunks have gone, its beam is
    //    called for its next pass over the creature, and pictured while it
    //    fires.
    void FightTheHead()
    {
        auto* head = Find<WhiteHouseHead>();
        if (!head) {
            Fail("the head left before fighting on its own");
            return;
        }
        if (head->mHeadState != WhiteHouseHead::HEAD_FIGHTING)
            return;
        if (++mStepUpdates == kChunksGoneUpdates)
            head->mLaserCooldown = 0;
        if (mStepUpdates >= kChunksGoneUpdates && head->mLaser
            && head->mLaser->mBeamState == AppLib::WhiteHouseLaser::BEAM_FIRING)
            SaveShot("whitehousehead.png");
    }

    // 6. Its eye struck until the head dies.
    void KillTheHead()
    {
        auto* head = Find<WhiteHouseHead>();
        if (head && head->mHitPoints > 0)
            Strike(*head->mEye, head->mHitPoints);
        else
            GoTo("level end");
    }

    // A hit of one of the player's limbs on the target (refused while the
    // limb's cooldown runs: the step tries again).
    void Strike(AppLib::GameObject& target, int damage)
    {
        StrikeWithALimb(target, damage, target.GetWorldPos());
    }

    bool mThrowCalled = false;
};

} // namespace

int WhitehouseProbeMain(int argc, char** argv)
{
    return RunBossStreetProbe<WhiteHouseProbe>(argc, argv, "whitehouse_probe <folder>");
}
