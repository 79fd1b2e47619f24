// Runs the game as its program does, on the data archive of the working
// folder, with the random numbers seeded the same way every run. Once the
// start-up logo has made way for the title screen, it starts the tank
// boulevard's sublevel at the console (its "level" code looked up by the
// sublevel's name) and plays the tank boss's fight, then the Eiffel
// square's, saving pictures in the folder given as the only argument. Each
// step waits for the one before:
// 1. The tank's entry timer is cut short; it shows its banner and, put
//    near the head in place of its slow backing, fights. The head rolls
//    right (the Right arrow key held) until the tank stands well inside the
//    view, then stops; the banner goes.
// 2. A hatchet is thrown (the volley clock cut short); while it falls on
//    its bullseye "tank.png" shows the tank with its mallet, eye, knife
//    block, hat and treads, the hatchet and the bullseye.
// 3. The fight, cut short by hits on the eye: one that takes it past two
//    thirds of its hit points; then a slam and a volley of three are cut
//    short too, and "tankfight.png" shows the mallet down on the street
//    and the cleavers in the air.
// 4. The killing hit: once the death blast has gone off and its chunks
//    fly, "tankdeath.png" shows the wreck; then the level must complete.
// 5. The Eiffel square: the head rolls to the tower, hits it once (planes
//    come) and "eiffel.png" shows the tower; destroyed, it collapses and
//    the level must complete; the probe quits.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time or a picture was not written, with the reason on
// standard error.
#include "boss_street_probe.h"
#include "src/bosses/bosswarningui.h"
#include "src/bosses/eiffel.h"
#include "src/bosses/eyeobject.h"
#include "src/bosses/mallet.h"
#include "src/bosses/tankboss.h"
#include "src/bosses/tankhatchet.h"

#include <string>

namespace {

using AppLib::TankBoss;
using AppLib::TankHatchet;

constexpr uint32_t kRandomSeed = 4242;
// Updates after the loading before the whole run must have ended.
constexpr int kDeadline = 12000;
// Hearts enough to outlast the cleavers, slams and planes.
constexpr int kStartHearts = 20;
// The head stops once the tank stands this far across the view.
constexpr float kTankInView = 0.8f;
// Where the backing tank is put, in board widths ahead of the head.
constexpr float kTankAhead = 0.35f;
// The volley clock, cut short: a volley is queued at once.
constexpr float kVolleyNow = 50.0f / 60.0f + 0.02f;
// The slam's countdown, cut short.
constexpr float kSlamNow = 0.02f;
// Updates after the slam and volley before the fight's picture.
constexpr int kFightUpdates = 40;
// Updates after the death blast before its picture: the chunks in the air,
// the flash faded, the wreck not yet cleared with the level's end.
constexpr int kBlastUpdates = 70;
// The head stops once the tower stands this far across the view.
constexpr float kTowerInView = 0.73f;
// Updates after the first hit on the tower before its picture.
constexpr int kTowerUpdates = 90;

BossStreetRun TankRun()
{
    BossStreetRun run;
    run.sublevel = u"Tank Boulevard";
    run.seed = kRandomSeed;
    run.deadline = kDeadline;
    run.startHearts = kStartHearts;
    run.late = "the tank probe did not finish in time: ";
    run.firstStep = "roll";
    run.blastShot = "tankdeath.png";
    run.blastUpdates = kBlastUpdates;
    return run;
}

class TankProbe : public BossStreetProbe {
public:
    TankProbe()
        : BossStreetProbe(TankRun())
    {
    }

private:
    const char* ProbeName() const override { return "tank_probe"; }

    void UpdateStep() override
    {
        if (mStep == "tank level end")
            StartTheSquareOnceTheLevelEnds();
        else if (mStep == "tower" || mStep == "tower hit" || mStep == "tower down")
            UpdateTower();
        else if (TankBoss* tank = Find<TankBoss>())
            UpdateTank(*tank);
        else
            Fail("the tank boulevard has no tank at step " + mStep);
    }

    void ShotSaved(const std::string& shot) override
    {
        if (const TankBoss* tank = Find<TankBoss>())
            std::fprintf(stderr, "tank_probe: the tank stands %.2f across the view\n", Across(tank->mPos.x));
        if (shot == "tank.png")
            GoTo("wear down");
        else if (shot == "tankfight.png")
            GoTo("kill");
        else if (shot == "tankdeath.png")
            GoTo("tank level end");
        else
            GoTo("tower down");
    }

    void UpdateTank(TankBoss& tank)
    {
        if (mStep == "roll")
            RollToTheTank(tank);
        else if (mStep == "hatchet")
            WaitForTheHatchet(tank);
        else if (mStep == "wear down")
            WearDown(tank);
        else if (mStep == "slam")
            WaitForTheSlam(tank);
        else if (mStep == "kill")
            Kill(tank);
    }

    // 1. The tank comes at once; the head meets it once it is fighting.
    void RollToTheTank(TankBoss& tank)
    {
        if (tank.mState == TankBoss::STATE_WAITING)
            tank.mEntryTimer = 0;
        if (tank.mState < TankBoss::STATE_REVERSING)
            return;
        // Backing in would take a long while: it stands near the head at
        // once and fights.
        if (tank.mState == TankBoss::STATE_REVERSING && mBoard->mPlayer)
            tank.SetPos({ mBoard->mPlayer->GetPos().x + kTankAhead * static_cast<float>(mBoard->mWidth),
                tank.GetPos().y });
        if (tank.mState != TankBoss::STATE_FIGHTING || !RollUntilInView(tank.GetPos().x, kTankInView))
            return;
        // The banner gone first, so that the picture shows the street.
        if (Find<AppLib::BossWarningUI>())
            return;
        std::fprintf(stderr, "tank_probe: the tank fights in view after %d updates\n", mUpdatesLoaded);
        tank.mLaunchTimer = kVolleyNow;
        GoTo("hatchet");
    }

    // 2. A hatchet falls in view.
    void WaitForTheHatchet(TankBoss& /*tank*/)
    {
        const float inView = 0.3f * static_cast<float>(mBoard->mHeight);
        if (Find<TankHatchet>([inView](TankHatchet& hatchet) {
                return hatchet.mState == TankHatchet::STATE_FALLING && !hatchet.IsDead()
                    && hatchet.GetPos().y > inView;
            }))
            SaveShot("tank.png");
    }

    // 3. Past two thirds of its hit points; a slam and a volley at once.
    void WearDown(TankBoss& tank)
    {
        if (tank.mPhase < 1) {
            StrikeTheEye(tank, tank.mHitPoints - (2 * tank.mMaxHitPoints) / 3 + 1);
            return;
        }
        tank.mSlamTimer = kSlamNow;
        tank.mMalletDown = false;
        tank.mLaunchTimer = kVolleyNow;
        GoTo("slam");
    }

    void WaitForTheSlam(TankBoss& tank)
    {
        if (tank.mMallet->mState == AppLib::Mallet::STATE_SMASHED)
            SaveShotAfter(kFightUpdates, "tankfight.png");
    }

    // 4. Killed; its blast goes off.
    void Kill(TankBoss& tank)
    {
        if (tank.mState < TankBoss::STATE_DYING)
            StrikeTheEye(tank, tank.mHitPoints);
        if (tank.mState == TankBoss::STATE_DEAD)
            GoTo("blast");
    }

    // A hit on the tank's eye as a limb's reaches it (refused while the
    // boss's cooldown for the eye runs: the step tries again).
    void StrikeTheEye(TankBoss& tank, int damage)
    {
        const Vec2 at = tank.mEye->GetWorldPos();
        tank.TakePartHit(tank.mEye, damage, at.x, at.y);
    }

    // 5. The tank's level over, the Eiffel square starts.
    void StartTheSquareOnceTheLevelEnds()
    {
        if (!StartOnceLevelIsOver(u"Eiffel Square", false))
            return;
        std::fprintf(stderr, "tank_probe: the Eiffel square starts after %d updates\n", mUpdatesLoaded);
        GoTo("tower");
    }

    void UpdateTower()
    {
        auto* tower = Find<AppLib::Eiffel>();
        // The tower's planes would hurt the head, and its red hurt tint
        // would colour the picture.
        KeepTheHeadUnhurt();
        if (mStep == "tower down") {
            if (tower && tower->mHitPoints > 0)
                tower->TakeHit(nullptr, tower->mHitPoints, tower->GetPos().x, tower->GetPos().y - 200);
            FinishOnceLevelIsOver();
            return;
        }
        if (!tower)
            return;
        if (mStep == "tower") {
            // The view stops at the level's end: the tower stands there.
            const bool viewAtEnd = mBoard->mCameraPos.x >= static_cast<float>(mBoard->mCameraMaxX);
            if (!viewAtEnd && !RollUntilInView(tower->GetPos().x, kTowerInView))
                return;
            HoldRightKey(false);
            tower->TakeHit(nullptr, 1, tower->GetPos().x, tower->GetPos().y - 200);
            GoTo("tower hit");
            return;
        }
        SaveShotAfter(kTowerUpdates, "eiffel.png");
    }
};

} // namespace

int TankProbeMain(int argc, char** argv)
{
    return RunBossStreetProbe<TankProbe>(argc, argv, "tank_probe <folder>");
}
