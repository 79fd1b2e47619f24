// Runs the game as its program does, on the data archive of the working
// folder, with the random numbers seeded the same way every run. Once the
// start-up logo has made way for the title screen, it starts the crab
// alley's sublevel at the console (its "level" code looked up by the
// sublevel's name) and shows the crab boss at the street's end, saving its
// picture in the folder given as the only argument. Each step waits for
// the one before:
// 1. The head rolls right (the Right arrow key held) until the crab stands
//    near the view's right edge, out of reach of its limbs, then stops.
// 2. The beam's countdown is cut short so that it charges at once;
//    once it has fired and holds, "crab.png" shows the crab with its legs,
//    eye and rocket pod, the pupil turned to the head, the beam across the
//    street.
// 3. The fight, cut short by strikes of the head on the eye: one that
//    takes it past two thirds of its hit points (the pod arms, the planes
//    come); 2 s later, once the crab stands well inside the view again
//    (it walks right while it may; the head rolls after it),
//    "crabfight.png" shows the crab fighting on.
// 4. The killing strike: once the death blast has gone off and its chunks
//    fly, "crabdeath.png" shows the street ahead cleared; then the level
//    must complete, and the probe quits.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time or a picture was not written, with the reason on
// standard error.
#include "boss_street_probe.h"
#include "src/bosses/crabboss.h"
#include "src/bosses/crabeye.h"
#include "src/bosses/crablaser.h"

#include <string>

namespace {

using AppLib::CrabBoss;
using AppLib::CrabLaser;

constexpr uint32_t kRandomSeed = 7070;
// Updates after the loading before the whole run must have ended.
constexpr int kDeadline = 9000;
// Hearts enough to outlast the street's planes and tanks.
constexpr int kStartHearts = 12;
// The head stops once the crab stands this far across the view: in view,
// out of reach of the head's limbs.
constexpr float kCrabInView = 0.88f;
// The beam's countdown, cut short: it charges at once and fires 5 s later.
constexpr float kBeamCountdown = 500.0f / 60.0f + 0.05f;
// Updates of the fight after the crab is worn down before its picture.
constexpr int kFightUpdates = 120;
// Updates after the death blast before its picture: the chunks in the air,
// and the white flash, which fades at half speed in the slow motion of the
// boss's death, faded to 0.4 (at 0.6 the sky's blue lay on the edge of the
// pictures' test, and one or two updates either way decided it).
constexpr int kBlastUpdates = 120;

BossStreetRun CrabAlleyRun()
{
    BossStreetRun run;
    run.sublevel = u"Crab Alley";
    run.seed = kRandomSeed;
    run.deadline = kDeadline;
    run.startHearts = kStartHearts;
    run.late = "the crab did not show in time: ";
    run.firstStep = "roll";
    // The level's end may take the hidden crab off the board.
    run.blastShot = "crabdeath.png";
    run.blastUpdates = kBlastUpdates;
    return run;
}

class CityBossProbe : public BossStreetProbe {
public:
    CityBossProbe()
        : BossStreetProbe(CrabAlleyRun())
    {
    }

private:
    const char* ProbeName() const override { return "cityboss_probe"; }

    void UpdateStep() override
    {
        CrabBoss* crab = Find<CrabBoss>();
        if (!crab) {
            Fail("the crab alley has no crab");
            return;
        }
        if (mStep == "roll")
            RollToTheCrab(*crab);
        else if (mStep == "beam")
            WaitForTheBeam(*crab);
        else if (mStep == "fight")
            WearDown(*crab);
        else if (mStep == "kill")
            Kill(*crab);
    }

    void ShotSaved(const std::string& shot) override
    {
        if (shot == "crab.png")
            GoTo("fight");
        else if (shot == "crabfight.png")
            GoTo("kill");
        else
            GoTo("level end");
    }

    // 1. Rolls right until the crab stands well inside the view.
    void RollToTheCrab(CrabBoss& crab)
    {
        if (!RollUntilInView(crab.GetPos().x, kCrabInView))
            return;
        std::fprintf(stderr, "cityboss_probe: the crab is in view after %d updates\n", mUpdatesLoaded);
        if (crab.mLaser)
            crab.mLaser->mTimer = kBeamCountdown;
        GoTo("beam");
    }

    // 2. The beam has fired and holds across the street.
    void WaitForTheBeam(CrabBoss& crab)
    {
        if (!crab.mLaser) {
            Fail("the crab lost its beam");
            return;
        }
        if (crab.mLaser->mState == CrabLaser::STATE_HOLDING)
            SaveShot("crab.png");
    }

    // 3. Past two thirds of its hit points; the fight goes on a while.
    void WearDown(CrabBoss& crab)
    {
        if (crab.mState != CrabBoss::STATE_FIGHTING)
            return;
        if (crab.mPhase < 2) {
            StrikeTheEye(crab, crab.mHitPoints - crab.mMaxHitPoints / 3 + 1);
            return;
        }
        // The fight goes on a while; then the picture, once the crab is in
        // view rather than walked off to the view's right edge.
        if (CountedPast(kFightUpdates) && RollUntilInView(crab.GetPos().x, kCrabInView))
            SaveShot("crabfight.png");
    }

    // 4. Killed; its blast has gone off and its chunks fly.
    void Kill(CrabBoss& crab)
    {
        if (crab.mState == CrabBoss::STATE_FIGHTING)
            StrikeTheEye(crab, crab.mHitPoints);
        if (crab.mState == CrabBoss::STATE_DEAD)
            GoTo("blast");
    }

    // A hit of the head on the crab's eye (refused while the eye's cooldown
    // for the head runs: the step tries again).
    void StrikeTheEye(CrabBoss& crab, int damage)
    {
        const Vec2 at = crab.mEye->GetWorldPos();
        crab.EyeHit(mBoard->mPlayer, damage, at.x, at.y);
    }
};

} // namespace

int CitybossProbeMain(int argc, char** argv)
{
    return RunBossStreetProbe<CityBossProbe>(argc, argv, "cityboss_probe <folder>");
}
