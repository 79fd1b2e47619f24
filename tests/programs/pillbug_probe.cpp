// Runs the game as its program does, on the data archive of the working
// folder, with the random numbers seeded the same way every run. Once the
// start-up logo has made way for the title screen, it starts the pillbug
// lair's sublevel at the console (found by its name, "Pillbug Lair") and
// fights the pillbug boss on its playing field, saving a picture of each
// step in the folder given as the only argument. Each step waits for the
// one before:
// 1. The lair's one wave is struck down by the head as it comes; the
//    pillbug announces itself and "pillbugbanner.png" shows its banner
//    while it sinks in at the middle. All the while the head is held still
//    near the view's left edge, beyond the pillbug's reach all the way
//    down.
// 2. Sunk to the head's height, the pillbug starts its fight all the same,
//    and the head is let go. "pillbug.png": the pillbug swimming round the
//    head, once it has circled well into the view.
// 3. Its phase clock is brought to the end of its spitting: it rolls up
//    and releases a jelly from its back; "pillbugball.png" shows the ball
//    with the jelly out.
// 4. The head bats the jelly at the ball: its shock opens the ball, and
//    "pillbugshocked.png" shows it unrolled.
// 5. The head strikes it down; it sinks amid explosions and
//    "pillbugblast.png" shows its death blast's overlay. The level then
//    completes, and the probe quits.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time or a picture was not written, with the reason on
// standard error.
#include "boss_street_probe.h"
#include "src/bosses/pillbugboss/pillbugboss.h"
#include "src/bosses/pillbugboss/pillbugjelly.h"

#include <cmath>
#include <string>

namespace {

using AppLib::PillbugBoss;
using AppLib::PillbugJelly;

constexpr uint32_t kRandomSeed = 4247;
// Updates after the loading before the whole run must have ended.
constexpr int kDeadline = 9000;
constexpr int kStartHearts = 3;
// Updates of the descent before the banner's picture: the banner in.
constexpr int kBannerUpdates = 90;
// Updates of the death blast's overlay before its picture.
constexpr int kOverlayUpdates = 12;
// Updates the unrolling plays before its picture.
constexpr int kUnrollUpdates = 20;
// How far down the view the boss is in its pictures: well inside it.
constexpr float kInViewY = 200.0f;
// The speed of the head's bat of the jelly.
constexpr float kBatSpeed = 6.0f;
// The phase clock just before the end of the spitting window: it rolls up
// on the next tick.
constexpr float kEndOfSpitting = -400.0f / 60.0f + 0.005f;

BossStreetRun PillbugLairRun()
{
    BossStreetRun run;
    run.sublevel = u"Pillbug Lair";
    run.seed = kRandomSeed;
    run.deadline = kDeadline;
    run.startHearts = kStartHearts;
    run.late = "the pillbug did not run its course in time: ";
    run.firstStep = "waves";
    run.shotPromptSeen = true;
    return run;
}

class PillbugProbe : public BossStreetProbe {
public:
    PillbugProbe()
        : BossStreetProbe(PillbugLairRun())
    {
    }

private:
    const char* ProbeName() const override { return "pillbug_probe"; }

    void UpdateStep() override
    {
        if (mStep == "waves")
            StrikeWavesDown();
        else if (mStep == "descent")
            WaitForTheFight();
        else if (mStep == "ball")
            RollUpAndRelease();
        else if (mStep == "shock")
            WaitForTheJellysShock();
        else if (mStep == "death")
            WaitForTheBlast();
    }

    void ShotSaved(const std::string& shot) override
    {
        if (shot == "pillbugbanner.png")
            GoTo("descent");
        else if (shot == "pillbug.png")
            GoTo("ball");
        else if (shot == "pillbugball.png")
            GoTo("shock");
        else if (shot == "pillbugshocked.png")
            GoTo("death");
        else if (shot == "pillbugblast.png")
            GoTo("level end");
    }

    // 1. Every wave member is struck down at once until the pillbug has
    // announced itself; its banner shows while it sinks in, the head held
    // aside.
    void StrikeWavesDown()
    {
        PillbugBoss* boss = Find<PillbugBoss>();
        if (!boss) {
            Fail("the pillbug lair has no pillbug boss");
            return;
        }
        HoldTheHeadAside();
        StrikeWaveMembersBut(boss);
        if (boss->mState == PillbugBoss::DESCENDING)
            SaveShotAfter(kBannerUpdates, "pillbugbanner.png");
    }

    // 2. Sunk to the head's height it fights, out of reach; then, the head
    // let go, swimming round it.
    void WaitForTheFight()
    {
        PillbugBoss* boss = Find<PillbugBoss>();
        if (!boss) {
            Fail("the pillbug left before its fight");
            return;
        }
        if (boss->mState == PillbugBoss::DESCENDING) {
            HoldTheHeadAside();
            return;
        }
        if (!mFightSeen) {
            mFightSeen = true;
            CheckFoughtFromAside(*boss, boss->mApproachDistance);
        }
        if (boss->mState == PillbugBoss::FIGHTING && boss->mAnimState == PillbugBoss::SWIMMING
            && boss->GetPos().y > kInViewY)
            SaveShot("pillbug.png");
    }

    // 3. The end of its spitting rolls it up; a jelly is due at once.
    void RollUpAndRelease()
    {
        PillbugBoss* boss = Find<PillbugBoss>();
        if (!boss)
            return;
        if (!boss->IsInvulnerable()) {
            boss->mPhaseTimer = kEndOfSpitting;
            return;
        }
        if (!mJellyDue) {
            boss->mJellyTimer = 0;
            mJellyDue = true;
        }
        if (FindLiving<PillbugJelly>() && boss->mAnimState == PillbugBoss::BALL_IDLE
            && boss->GetPos().y > kInViewY)
            SaveShot("pillbugball.png");
    }

    // 4. The head bats the next jelly at the ball (a jelly that burst on
    // the head makes way for another at once); its shock unrolls the ball.
    void WaitForTheJellysShock()
    {
        PillbugBoss* boss = Find<PillbugBoss>();
        if (!boss)
            return;
        if (boss->IsShocked()) {
            SaveShotAfter(kUnrollUpdates, "pillbugshocked.png");
            return;
        }
        PillbugJelly* jelly = FindLiving<PillbugJelly>();
        if (!jelly) {
            boss->mJellyTimer = 0;
            return;
        }
        if (jelly->mBatted)
            return;
        const Vec2 from = jelly->GetWorldPos();
        const Vec2 to = boss->GetWorldPos();
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        if (length > 0)
            jelly->Push((to.x - from.x) / length * kBatSpeed, (to.y - from.y) / length * kBatSpeed, false);
    }

    // 5. Struck down while open, it sinks, then its overlay bursts.
    void WaitForTheBlast()
    {
        PillbugBoss* boss = Find<PillbugBoss>();
        if (!boss) {
            Fail("the pillbug left before its death blast");
            return;
        }
        if (boss->mState == PillbugBoss::FIGHTING) {
            if (!boss->IsInvulnerable())
                StrikeWithTheHead(boss);
            else
                Fail("the pillbug rolled up again before the head struck");
        }
        if (boss->mState == PillbugBoss::BLASTING)
            SaveShotAfter(kOverlayUpdates, "pillbugblast.png");
    }

    bool mJellyDue = false;
    bool mFightSeen = false;
};

} // namespace

int PillbugProbeMain(int argc, char** argv)
{
    return RunBossStreetProbe<PillbugProbe>(argc, argv, "pillbug_probe <folder>");
}
