// Runs the game as its program does, on the data archive of the working
// folder, with the random numbers seeded the same way every run. Once the
// start-up logo has made way for the title screen, it starts the sunken
// fleet's sublevel at the console (its "level" code looked up by the
// sublevel's name; the shot prompt seen before) and shows the bosses on
// its playing field, saving a picture of each step in the folder given as
// the only argument. Each step waits for the one before:
// 1. "bosswarning.png": the boss warning banner with the crab's texts ("A
//    huge enemy", "is approaching", the crab's name) and the warning word,
//    once its two tapes have slid in.
// 2. The console's "setwave 2" makes the first wave the last; its members
//    are struck down by the head as they come, until the wave is down to
//    the shooter mini-boss, which announces itself and sinks in while the
//    head keeps still.
// 3. "miniboss.png": the mini-boss circling the head, once it has fired.
// 4. The head strikes it down; it sinks amid explosions to the bottom of
//    the view and "megasplosion.png" shows its death blast's overlay. The
//    level then completes.
// 5. The robot reef's sublevel starts at the console (found by its name);
//    "setwave 2" and the head's strikes clear its waves until the robot
//    creature boss has sunk in and circles the head.
// 6. One blow takes a third of its hit points: it roars and grows its
//    spawner legs, and "robot.png" shows it circling in that phase, in the
//    upper part of the view.
// 7. Its spawner legs launch their robots at the head, cloaked; once one
//    has come near enough to drop its cloak, "robotspawn.png" shows it in
//    the view.
// 8. A second blow brings it to its last phase (six chainsaws); its
//    charges are made due at once until one comes back in through the
//    upper part of the view, and "robotcharge.png" shows it rushing in.
// 9. Back in the fight, a last blow kills it; it sinks amid explosions and
//    "robotblast.png" shows its death blast. The level then completes,
//    and the probe quits.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time or a picture was not written, with the reason on
// standard error.
#include "appframework/stringtable.h"
#include "boss_street_probe.h"
#include "src/bosses/bosswarningui.h"
#include "src/bosses/robokrelboss.h"
#include "src/bosses/robokrelspawn.h"
#include "src/bosses/shooterminiboss.h"
#include "src/vehicles/shootersub.h"

#include <string>

namespace {

using AppLib::RoboKrelBoss;
using AppLib::ShooterMiniBoss;

constexpr uint32_t kRandomSeed = 4243;
// Updates after the loading before the whole run must have ended.
constexpr int kDeadline = 12000;
// Updates the playing field runs before the first piece is shown.
constexpr int kSettledUpdates = 30;
constexpr int kStartHearts = 3;
// The banner's depth: over the heads-up display.
constexpr int kBannerDepth = 39;
// Updates of the death blast's overlay before its picture: the burst at
// its brightest.
constexpr int kOverlayUpdates = 12;
// Updates of the robot's new phase-1 legs before its picture.
constexpr int kRobotPhaseUpdates = 120;
// The upper part of the view, where the robot is pictured: this far in
// from its edges, above the heads-up display.
constexpr float kViewMargin = 150.0f;
constexpr float kUpperViewBottom = 450.0f;
// Updates after the robot's death blast before its picture: the white
// flash has faded to a quarter, the explosions burn.
constexpr int kRobotBlastUpdates = 45;

BossStreetRun SunkenFleetRun()
{
    BossStreetRun run;
    run.sublevel = u"Sunken Fleet";
    run.seed = kRandomSeed;
    run.deadline = kDeadline;
    run.startHearts = kStartHearts;
    run.late = "the bosses did not run their course in time: ";
    run.firstStep = "warning";
    run.shotPromptSeen = true;
    // The boss waits for the last wave.
    run.lastWaveAtOnce = true;
    return run;
}

class BossProbe : public BossStreetProbe {
public:
    BossProbe()
        : BossStreetProbe(SunkenFleetRun())
    {
    }

private:
    const char* ProbeName() const override { return "boss_probe"; }

    void UpdateStep() override
    {
        if (mStep == "warning")
            ShowBossWarning();
        else if (mStep == "waves")
            StrikeWavesDown();
        else if (mStep == "fight")
            WaitForAShot();
        else if (mStep == "death")
            WaitForTheBlast();
        else if (mStep == "fleet level end")
            StartTheReefOnceTheLevelIsOver();
        else if (mStep == "robot waves")
            StrikeRobotWavesDown();
        else if (mStep == "robot phase 1")
            ShowRobotSpawnerPhase();
        else if (mStep == "robot spawns")
            ShowARobotSpawn();
        else if (mStep == "robot charge")
            ShowRobotCharge();
        else if (mStep == "robot blast")
            ShowRobotBlast();
    }

    void ShotSaved(const std::string& shot) override
    {
        if (shot == "bosswarning.png")
            GoTo("waves");
        else if (shot == "miniboss.png")
            GoTo("death");
        else if (shot == "megasplosion.png")
            GoTo("fleet level end");
        else if (shot == "robot.png")
            GoTo("robot spawns");
        else if (shot == "robotspawn.png")
            GoTo("robot charge");
        else if (shot == "robotcharge.png")
            GoTo("robot blast");
        else if (shot == "robotblast.png")
            GoTo("level end");
    }

    // 1. The crab's warning banner joins the board as a boss makes it.
    void ShowBossWarning()
    {
        if (CountTo(kSettledUpdates))
            AddBossWarning();
        if (mBannerId != 0 && TapesIn())
            SaveShot("bosswarning.png");
    }

    void AddBossWarning()
    {
        auto* banner = new AppLib::BossWarningUI();
        banner->SetTexts(GetLocalizedString("ahugeenemy"), GetLocalizedString("isapproaching"),
            GetLocalizedString("crabbossname"));
        banner->SetZOrder(kBannerDepth);
        banner->SetPosXY(static_cast<float>(mBoard->mWidth / 2), static_cast<float>(mBoard->mHeight / 2));
        mBoard->AddObject(banner, true);
        mBannerId = banner->mId;
    }

    bool TapesIn()
    {
        auto* banner = dynamic_cast<AppLib::BossWarningUI*>(mBoard->GetObjectById(mBannerId));
        if (!banner) {
            Fail("the boss warning banner left before its tapes were in");
            return false;
        }
        return banner->mReveal >= 1.0f;
    }

    // 2. Every wave member the waves bring is struck down at once, until
    // the mini-boss has come within reach of the head.
    void StrikeWavesDown()
    {
        ShooterMiniBoss* boss = MiniBoss();
        if (!boss) {
            Fail("the sunken fleet has no shooter mini-boss");
            return;
        }
        StrikeWaveMembersBut(boss);
        if (boss->mState == ShooterMiniBoss::STATE_FIGHTING)
            GoTo("fight");
    }

    // 3. Its first shot is on its way.
    void WaitForAShot()
    {
        if (Find<AppLib::ShooterSubShot>())
            SaveShot("miniboss.png");
    }

    // 4. Struck down (the head's contact may be cooling down: it strikes
    // until a blow lands), it sinks to the bottom of the view, then its
    // overlay bursts.
    void WaitForTheBlast()
    {
        ShooterMiniBoss* boss = MiniBoss();
        if (!boss) {
            Fail("the mini-boss left before its death blast");
            return;
        }
        if (boss->mState == ShooterMiniBoss::STATE_FIGHTING)
            StrikeWithTheHead(boss);
        if (boss->mState == ShooterMiniBoss::STATE_EXPLODING)
            SaveShotAfter(kOverlayUpdates, "megasplosion.png");
    }

    void StartTheReefOnceTheLevelIsOver()
    {
        if (StartOnceLevelIsOver(u"Robot Reef", true))
            GoTo("robot waves");
    }

    // 5. The robot reef's waves go down until the robot circles the head.
    void StrikeRobotWavesDown()
    {
        auto* robot = Find<RoboKrelBoss>();
        if (!robot) {
            Fail("the robot reef has no robot creature boss");
            return;
        }
        StrikeWaveMembersBut(robot);
        if (robot->mState == RoboKrelBoss::Fighting) {
            // A third of its hit points: it roars into its spawner phase.
            StrikeWithTheHead(robot, robot->mMaxHitPoints / 3);
            GoTo("robot phase 1");
        }
    }

    // 6. Its spawner legs grown, it circles on; pictured once it passes
    // through the upper part of the view.
    void ShowRobotSpawnerPhase()
    {
        auto* robot = Find<RoboKrelBoss>();
        if (!robot) {
            Fail("the robot left before its spawner phase");
            return;
        }
        // Pictured alone: no spawn it launched is uncloaked anywhere (they
        // come cloaked and drop the cloak near the head).
        auto uncloaked = [](AppLib::RoboKrelSpawn& spawn) { return !spawn.IsCloaked(); };
        if (robot->mPhase == 1 && robot->mState == RoboKrelBoss::Fighting
            && CountedPast(kRobotPhaseUpdates) && InUpperView(*robot) && !Find<AppLib::RoboKrelSpawn>(uncloaked))
            SaveShot("robot.png");
    }

    // 7. A robot its spawner legs launched, uncloaked near the head and
    // well inside the view.
    void ShowARobotSpawn()
    {
        if (Find<RoboKrelBoss>() == nullptr) {
            Fail("the robot left before it launched a spawn");
            return;
        }
        auto uncloakedInView = [this](AppLib::RoboKrelSpawn& spawn) {
            return !spawn.IsCloaked() && !spawn.IsKilled() && InView(spawn);
        };
        if (Find<AppLib::RoboKrelSpawn>(uncloakedInView))
            SaveShot("robotspawn.png");
    }

    // 8. Into its last phase; its charges are made due at once, one after
    // another, until one comes back in through the upper part of the view,
    // where it is pictured.
    void ShowRobotCharge()
    {
        auto* robot = Find<RoboKrelBoss>();
        if (!robot) {
            Fail("the robot left before its charge");
            return;
        }
        if (robot->mPhase < 2 && robot->mState == RoboKrelBoss::Fighting)
            StrikeWithTheHead(robot, robot->mHitPoints - robot->mMaxHitPoints / 3 + 1);
        if (robot->mPhase == 2 && robot->mState == RoboKrelBoss::Fighting)
            robot->mChargeTimer = 0;
        if (robot->mState == RoboKrelBoss::Charging && InUpperView(*robot))
            SaveShot("robotcharge.png");
    }

    // Whether the object lies well inside the view, above the heads-up
    // display.
    bool InUpperView(AppLib::GameObject& object) { return InView(object) && object.GetPos().y < kUpperViewBottom; }
    // Whether the object lies well inside the view.
    bool InView(AppLib::GameObject& object)
    {
        const Vec2 at = object.GetPos();
        const auto width = static_cast<float>(mBoard->mWidth);
        const auto height = static_cast<float>(mBoard->mHeight);
        return at.x > kViewMargin && at.x < width - kViewMargin && at.y > kViewMargin
            && at.y < height - kViewMargin;
    }

    // 9. Back in the fight, killed; its blast a moment after it went off.
    void ShowRobotBlast()
    {
        auto* robot = Find<RoboKrelBoss>();
        if (robot && robot->mState == RoboKrelBoss::Fighting)
            StrikeWithTheHead(robot, robot->mHitPoints);
        if (!robot || robot->mState == RoboKrelBoss::Dead)
            SaveShotAfter(kRobotBlastUpdates, "robotblast.png");
    }

    ShooterMiniBoss* MiniBoss()
    {
        if (mMiniBossId == 0) {
            for (AppLib::GameObject* object : mBoard->mObjects) {
                if (dynamic_cast<ShooterMiniBoss*>(object))
                    mMiniBossId = object->mId;
            }
        }
        return dynamic_cast<ShooterMiniBoss*>(mBoard->GetObjectById(mMiniBossId));
    }

    int mBannerId = 0;
    int mMiniBossId = 0;
};

} // namespace

int BossProbeMain(int argc, char** argv)
{
    return RunBossStreetProbe<BossProbe>(argc, argv, "boss_probe <folder>");
}
