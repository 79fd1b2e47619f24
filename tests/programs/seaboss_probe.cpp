// Runs the game as its program does, on the data archive of the working
// folder, with the random numbers seeded the same way every run. Once the
// start-up logo has made way for the title screen, it starts the centipede
// deep's sublevel at the console (its "level" code looked up by the
// sublevel's name) and shows the centipede boss on its playing field,
// saving its picture in the folder given as the only argument. Each step
// waits for the one before:
// 1. The console's "setwave 2" makes the first wave the last; its members
//    are struck down by the head as they come, until the large centipede
//    has announced itself and built its chain of 28 segments.
// 2. The chain winds in and hunts the head until twenty of its segments
//    are in view; then the head strikes down segment 7, one of the
//    vulnerable ones, and the chain splits in two.
// 3. "centipede.png": the two chains, the new head having opened and
//    fled, once the struck segment is gone.
// 4. The console's "spawn CentipedeBoss" brings a small centipede, which
//    builds its 14 segments at once; then the probe quits.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time or a picture was not written, with the reason on
// standard error.
#include "boss_street_probe.h"
#include "src/bosses/centipedeboss.h"
#include "src/bosses/centipedebosspart.h"

#include <string>

namespace {

using AppLib::CentipedeBoss;
using AppLib::CentipedeBossPart;

constexpr uint32_t kRandomSeed = 5150;
// Updates after the loading before the whole run must have ended.
constexpr int kDeadline = 6000;
// Hearts enough to outlast the chain's bites.
constexpr int kStartHearts = 12;
// The chain winds in (a course 85 degrees off the line to the head) until
// this many of its segments are in view; then it is split. After the split
// its picture waits these updates: the new head has opened and fled.
constexpr int kSegmentsInView = 20;
constexpr int kSplitUpdates = 90;
// The segment struck down: every seventh one is vulnerable.
constexpr int kStruckSegment = 7;
constexpr int kLargeSegments = 28;
constexpr int kSmallSegments = 14;

BossStreetRun CentipedeDeepRun()
{
    BossStreetRun run;
    run.sublevel = u"Centipede Deep";
    run.seed = kRandomSeed;
    run.deadline = kDeadline;
    run.startHearts = kStartHearts;
    run.late = "the centipede did not run its course in time: ";
    run.firstStep = "waves";
    run.shotPromptSeen = true;
    // The centipede waits for the last wave.
    run.lastWaveAtOnce = true;
    return run;
}

class SeaBossProbe : public BossStreetProbe {
public:
    SeaBossProbe()
        : BossStreetProbe(CentipedeDeepRun())
    {
    }

private:
    const char* ProbeName() const override { return "seaboss_probe"; }

    void UpdateStep() override
    {
        if (mStep == "waves")
            StrikeWavesDown();
        else if (mStep == "hunt")
            HuntThenSplit();
        else if (mStep == "split")
            WaitForTheSplit();
        else if (mStep == "spawn")
            WaitForTheSmallOne();
    }

    void ShotSaved(const std::string& shot) override
    {
        if (shot == "centipede.png") {
            RunConsoleLine(u"spawn CentipedeBoss");
            GoTo("spawn");
        }
    }

    // 1. Every wave member is struck down at once, until the centipede's
    // chain is built.
    void StrikeWavesDown()
    {
        CentipedeBoss* boss = Centipede(true);
        if (!boss) {
            Fail("the centipede deep has no large centipede");
            return;
        }
        // All but the chain's segments.
        StrikeWaveMembersDown(
            [](AppLib::GameObject* object) { return dynamic_cast<CentipedeBossPart*>(object) != nullptr; });
        if (boss->mPhase != CentipedeBoss::PHASE_ACTIVE)
            return;
        if (static_cast<int>(boss->mParts.size()) != kLargeSegments) {
            Fail("the large centipede built " + std::to_string(boss->mParts.size()) + " segments");
            return;
        }
        GoTo("hunt");
    }

    // 2. The chain hunts until twenty segments are in view, then its
    // vulnerable segment 7 is struck down.
    void HuntThenSplit()
    {
        CentipedeBoss* boss = Centipede(true);
        if (!boss) {
            Fail("the centipede left before it was split");
            return;
        }
        int inView = 0;
        for (CentipedeBossPart* part : boss->mParts)
            inView += part && part->mOnScreen ? 1 : 0;
        if (inView < kSegmentsInView)
            return;
        StrikeWithTheHead(boss->mParts[kStruckSegment]);
        GoTo("split");
    }

    // 3. Once the struck segment has gone and the new head has opened.
    void WaitForTheSplit()
    {
        CentipedeBoss* boss = Centipede(true);
        if (!boss) {
            Fail("the centipede left after its split");
            return;
        }
        if (boss->mParts[kStruckSegment])
            return;
        CentipedeBossPart* newHead = boss->mParts[kStruckSegment + 1];
        if (!newHead || newHead->mLeader) {
            Fail("the segment behind the struck one did not become a head");
            return;
        }
        SaveShotAfter(kSplitUpdates, "centipede.png");
    }

    // 4. The console's small centipede builds its chain at once.
    void WaitForTheSmallOne()
    {
        CentipedeBoss* small = Centipede(false);
        if (!small) {
            Fail("\"spawn CentipedeBoss\" brought no small centipede");
            return;
        }
        if (static_cast<int>(small->mParts.size()) != kSmallSegments) {
            Fail("the small centipede built " + std::to_string(small->mParts.size()) + " segments");
            return;
        }
        Finish();
    }

    // The board's large or small centipede, or null.
    CentipedeBoss* Centipede(bool large)
    {
        return Find<CentipedeBoss>([large](CentipedeBoss& boss) { return boss.IsLarge() == large; });
    }
};

} // namespace

int SeabossProbeMain(int argc, char** argv)
{
    return RunBossStreetProbe<SeaBossProbe>(argc, argv, "seaboss_probe <folder>");
}
