// Runs the game as its program does, on the data archive of the working
// folder, with the random numbers seeded the same way every run. Once the
// start-up logo has made way for the title screen, it starts the sublevels
// of the landmark bosses and of the spawner mini-boss at the console (each
// "level" code looked up by the sublevel's name) and shows each boss,
// saving its pictures in the folder given as the only argument. Each step
// waits for the one before:
// 1. Opera Quay: the head rolls right (the Right arrow key held) until the
//    opera house stands in view, then stops. A damaging hit starts its
//    planes; once the first plane is on the board, "operahouse.png" shows
//    the opera house on its block at the street's end.
// 2. A killing hit; 40 updates into its collapse "collapse.png" shows the
//    ruin sinking into its dust. The level then completes.
// 3. Liberty Pier: the head rolls until the statue stands in view; after a
//    damaging hit "statue.png" shows it on its pedestal. A killing hit
//    brings it down and the level completes.
// 4. Spawner Shoals, its first wave made its last ("setwave 2"): the head
//    strikes the wave members down as they come until the spawner
//    mini-boss has announced itself and sunk in at the middle, the head
//    held still near the view's left edge, beyond its reach all the way
//    down. Sunk to the head's height, it starts its fight all the same;
//    the head is let go, and once the mini-boss has launched a spawn,
//    "spawner.png" shows it fighting.
// 5. The head strikes it down; it sinks amid explosions into its death
//    blast, the level completes, and the probe quits.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time or a picture was not written, with the reason on
// standard error.
#include "boss_street_probe.h"
#include "src/bosses/operahouse.h"
#include "src/bosses/spawnerminiboss.h"
#include "src/bosses/statueofliberty.h"
#include "src/playerobject.h"
#include "src/vehicles/spawnersubspawn.h"

#include <algorithm>
#include <string>

namespace {

using AppLib::GameObject;
using AppLib::Monument;
using AppLib::SpawnerMiniBoss;

constexpr uint32_t kRandomSeed = 2161;
// Updates after the loading before the whole run must have ended.
constexpr int kDeadline = 12000;
// Hearts enough to outlast the planes and the spawns.
constexpr int kStartHearts = 12;
// The head stops once the landmark stands this far across the view.
constexpr float kLandmarkInView = 0.9f;
// Where the roll to a landmark starts: this many board widths before it.
constexpr float kRollLead = 1.2f;
// The first hit on a landmark: damage enough to start its planes.
constexpr int kFirstHit = 300;
// What the mini-boss's waits before its descent are cut to, seconds.
constexpr float kShortWait = 0.02f;
// Updates of the collapse before its picture.
constexpr int kCollapseUpdates = 40;
// Updates after a landmark's hit before the statue's picture.
constexpr int kStatueUpdates = 20;

BossStreetRun OperaQuayRun()
{
    BossStreetRun run;
    run.sublevel = u"Opera Quay";
    run.seed = kRandomSeed;
    run.deadline = kDeadline;
    run.startHearts = kStartHearts;
    run.late = "the landmarks did not run their course in time: ";
    run.firstStep = "opera roll";
    run.shotPromptSeen = true;
    return run;
}

class LandmarkProbe : public BossStreetProbe {
public:
    LandmarkProbe()
        : BossStreetProbe(OperaQuayRun())
    {
    }

private:
    const char* ProbeName() const override { return "landmark_probe"; }

    void UpdateStep() override
    {
        KeepTheHeadAlive();
        if (mStep == "opera roll")
            RollTo(Find<AppLib::OperaHouse>(), "the opera house", "opera planes");
        else if (mStep == "opera planes")
            WaitForAPlane();
        else if (mStep == "opera collapse")
            SaveShotAfter(kCollapseUpdates, "collapse.png");
        else if (mStep == "opera level end")
            StartAfterLevelEnd(u"Liberty Pier", "statue roll", false);
        else if (mStep == "statue roll")
            RollTo(Find<AppLib::StatueOfLiberty>(), "the statue", "statue hit");
        else if (mStep == "statue hit")
            SaveShotAfter(kStatueUpdates, "statue.png");
        else if (mStep == "statue level end")
            StartAfterLevelEnd(u"Spawner Shoals", "spawner waves", true);
        else if (mStep == "spawner waves")
            StrikeWavesDown();
        else if (mStep == "spawner death")
            StrikeTheSpawnerDown();
        else if (mStep == "spawner level end")
            FinishOnceLevelIsOver();
    }

    void ShotSaved(const std::string& shot) override
    {
        if (shot == "operahouse.png") {
            StrikeDown(Find<AppLib::OperaHouse>());
            GoTo("opera collapse");
        } else if (shot == "collapse.png") {
            GoTo("opera level end");
        } else if (shot == "statue.png") {
            StrikeDown(Find<AppLib::StatueOfLiberty>());
            GoTo("statue level end");
        } else if (shot == "spawner.png") {
            GoTo("spawner death");
        }
    }

    // 1, 3. Rolls right until the landmark stands well inside the view, then
    // hits it so that it starts its planes.
    void RollTo(Monument* landmark, const std::string& name, const std::string& next)
    {
        if (!landmark) {
            Fail("the street has no " + name);
            return;
        }
        if (!mRightKeyHeld)
            SkipAhead(*landmark);
        if (!RollUntilInView(landmark->GetPos().x, kLandmarkInView))
            return;
        std::fprintf(
            stderr, "landmark_probe: %s is in view after %d updates\n", name.c_str(), mUpdatesLoaded);
        Strike(landmark, kFirstHit);
        GoTo(next);
    }

    // The plain street before the landmark is skipped: the head is put
    // down a little over a board width before it, so that the roll stays
    // short in game time.
    void SkipAhead(Monument& landmark)
    {
        auto* head = dynamic_cast<AppLib::PlayerObject*>(mBoard->mPlayer);
        const float start = landmark.GetPos().x - kRollLead * static_cast<float>(mBoard->mWidth);
        if (head && head->GetPos().x < start)
            head->SetPosWithBuddies(start, head->GetPos().y);
    }

    void WaitForAPlane()
    {
        Monument* opera = Find<AppLib::OperaHouse>();
        if (opera && opera->mPlanesLaunched > 0)
            SaveShot("operahouse.png");
    }

    // Once the level is over, the next sublevel; under water its first
    // wave is made its last, so that the boss comes at once.
    void StartAfterLevelEnd(const std::u16string& sublevel, const std::string& next, bool lastWaveAtOnce)
    {
        if (StartOnceLevelIsOver(sublevel, lastWaveAtOnce))
            GoTo(next);
    }

    // 4. Every wave member is struck down at once, the head held aside,
    // until the mini-boss has sunk to the head's height and fights; then
    // it launches its first spawn.
    void StrikeWavesDown()
    {
        auto* boss = Find<SpawnerMiniBoss>();
        if (!boss) {
            Fail("the spawner shoals have no spawner mini-boss");
            return;
        }
        if (boss->mState != SpawnerMiniBoss::STATE_FIGHTING) {
            HoldTheHeadAside();
            StrikeWaveMembersBut(boss);
            CutTheWaitsShort(*boss);
            return;
        }
        if (!mSpawnerFightSeen) {
            mSpawnerFightSeen = true;
            CheckFoughtFromAside(*boss, boss->mApproachRadius);
        }
        if (Find<AppLib::SpawnerSubSpawn>())
            SaveShot("spawner.png");
    }

    // The warning's 4 s and the 5 s before the descent, cut to a step each.
    static void CutTheWaitsShort(SpawnerMiniBoss& boss)
    {
        if (boss.mState == SpawnerMiniBoss::STATE_WARNING)
            boss.mWarningDelay = std::min(boss.mWarningDelay, kShortWait);
        else if (boss.mState == SpawnerMiniBoss::STATE_HOLDING)
            boss.mBurstTimer = std::min(boss.mBurstTimer, kShortWait);
    }

    // 5. Struck until a blow lands (the head's contact may be cooling
    // down), it sinks into its blast.
    void StrikeTheSpawnerDown()
    {
        auto* boss = Find<SpawnerMiniBoss>();
        if (boss && boss->mState == SpawnerMiniBoss::STATE_FIGHTING)
            StrikeWithTheHead(boss);
        if (!boss || boss->mState >= SpawnerMiniBoss::STATE_EXPLODING)
            GoTo("spawner level end");
    }

    // A hit with no attacker, as the board's "damage" command gives: the
    // head itself never damages a building.
    void Strike(GameObject* landmark, int damage)
    {
        if (!landmark)
            return;
        const Vec2 at = landmark->GetWorldPos();
        landmark->TakeHit(nullptr, damage, at.x, at.y);
    }
    void StrikeDown(GameObject* landmark)
    {
        if (landmark)
            Strike(landmark, landmark->GetHitPoints());
    }

    // The planes of the streets' waves and of the landmarks would wear the
    // head down on the long rolls of a slow machine: its hit points are
    // topped up at every update.
    void KeepTheHeadAlive()
    {
        if (mBoard->mPlayer && mBoard->mPlayer->GetHitPoints() > 0)
            mBoard->mPlayer->SetHitPoints(kStartHearts * PlayerProfile::GetHitPointsPerHeart());
    }

    bool mSpawnerFightSeen = false;
};

} // namespace

int LandmarkProbeMain(int argc, char** argv)
{
    return RunBossStreetProbe<LandmarkProbe>(argc, argv, "landmark_probe <folder>");
}
