// Runs the game as its program does, on the data archive of the working
// folder, with the random numbers seeded the same way every run. Once the
// start-up logo has made way for the title screen, it starts the sunken
// fleet's sublevel at the console ("level 1-e"; the shot prompt seen
// before) and shows the bosses on its playing field, saving a picture of
// each step in the folder given as the only argument. Each step waits for
// the one before:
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
// 7. A second blow brings it to its last phase (six chainsaws); its
//    charges are made due at once until one comes back in through the
//    upper part of the view, and "robotcharge.png" shows it rushing in.
// 8. Back in the fight, a last blow kills it; it sinks amid explosions and
//    "robotblast.png" shows its death blast. The level then completes,
//    and the probe quits.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time or a picture was not written, with the reason on
// standard error.
#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "probe_app.h"
#include "src/bosses/bosswarningui.h"
#include "src/bosses/robokrelboss.h"
#include "src/bosses/shooterminiboss.h"
#include "src/colorfade.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/playerprofile.h"
#include "src/titlescreen.h"
#include "src/vehicles/shootersub.h"

#include <string>
#include <vector>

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

class BossProbe : public ProbeApp {
public:
    void LoadingThreadCompleted() override
    {
        mProfile->SetHitPoints(kStartHearts * PlayerProfile::GetHitPointsPerHeart());
        // The shot prompt, seen twice before, does not cover the field.
        mProfile->SetInt("shottutorial", 2);
        GameApp::LoadingThreadCompleted();
    }

    void Update() override
    {
        GameApp::Update();
        if (!RunOn(kDeadline, [&] { return "the bosses did not run their course in time: " + mStep; }))
            return;
        if (!mLevelStarted)
            StartLevelOnceTitleShows();
        if (!mBoard || !mFadeFX->IsIdle() || ShotPending())
            return;
        if (mStep == "warning")
            ShowBossWarning();
        else if (mStep == "waves")
            StrikeWavesDown();
        else if (mStep == "fight")
            WaitForAShot();
        else if (mStep == "death")
            WaitForTheBlast();
        else if (mStep == "level end")
            WaitForLevelEnd();
        else if (mStep == "robot waves")
            StrikeRobotWavesDown();
        else if (mStep == "robot phase 1")
            ShowRobotSpawnerPhase();
        else if (mStep == "robot charge")
            ShowRobotCharge();
        else if (mStep == "robot blast")
            ShowRobotBlast();
        else if (mStep == "robot level end")
            WaitForRobotLevelEnd();
    }

private:
    const char* ProbeName() const override { return "boss_probe"; }

    void Saved(const std::string& shot) override
    {
        if (shot == "bosswarning.png") {
            mStep = "waves";
        } else if (shot == "miniboss.png") {
            mStep = "death";
        } else if (shot == "megasplosion.png") {
            mStep = "level end";
        } else if (shot == "robot.png") {
            mStep = "robot charge";
        } else if (shot == "robotcharge.png") {
            mStep = "robot blast";
        } else if (shot == "robotblast.png") {
            mStep = "robot level end";
        }
    }

    // The start-up logo, which plays until the title screen shows, would
    // end over the field and send the game to the title.
    void StartLevelOnceTitleShows()
    {
        if (!TitleUncovered())
            return;
        mLevelStarted = true;
        SeedRandom(kRandomSeed);
        StartAtLastWave(u"level 1-e");
    }

    // The sublevel started at the console with its last wave on at once:
    // the boss waits for it.
    void StartAtLastWave(const std::u16string& levelCommand)
    {
        RunConsoleLine(levelCommand);
        RunConsoleLine(u"setwave 2");
        FocusBoard();
    }

    // 1. The crab's warning banner joins the board as a boss makes it.
    void ShowBossWarning()
    {
        if (++mBoardUpdates == kSettledUpdates)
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
            mStep = "fight";
    }

    void StrikeWaveMembersBut(AppLib::GameObject* boss)
    {
        std::vector<int> members;
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (object != boss && object->HasGameFlags(AppLib::GameObject::GAMEFLAG_WAVE_MEMBER)
                && !object->IsKilled())
                members.push_back(object->mId);
        }
        for (const int id : members)
            StrikeWithTheHead(mBoard->GetObjectById(id));
    }

    // 3. Its first shot is on its way.
    void WaitForAShot()
    {
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (dynamic_cast<AppLib::ShooterSubShot*>(object)) {
                SaveShot("miniboss.png");
                return;
            }
        }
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
        if (boss->mState == ShooterMiniBoss::STATE_EXPLODING && ++mOverlayUpdates == kOverlayUpdates)
            SaveShot("megasplosion.png");
    }

    void WaitForLevelEnd()
    {
        if (!mBoard->IsLevelComplete())
            return;
        const std::u16string reef = SublevelCommand(u"Robot Reef");
        if (reef.empty()) {
            Fail("the levels have no robot reef");
            return;
        }
        StartAtLastWave(reef);
        mStep = "robot waves";
    }

    // 5. The robot reef's waves go down until the robot circles the head.
    void StrikeRobotWavesDown()
    {
        RoboKrelBoss* robot = Robot();
        if (!robot) {
            Fail("the robot reef has no robot creature boss");
            return;
        }
        StrikeWaveMembersBut(robot);
        if (robot->mState == RoboKrelBoss::Fighting) {
            // A third of its hit points: it roars into its spawner phase.
            StrikeWithTheHead(robot, robot->mMaxHitPoints / 3);
            mStep = "robot phase 1";
        }
    }

    // 6. Its spawner legs grown, it circles on; pictured once it passes
    // through the upper part of the view.
    void ShowRobotSpawnerPhase()
    {
        RoboKrelBoss* robot = Robot();
        if (!robot) {
            Fail("the robot left before its spawner phase");
            return;
        }
        if (robot->mPhase == 1 && robot->mState == RoboKrelBoss::Fighting
            && ++mRobotUpdates >= kRobotPhaseUpdates && InUpperView(*robot))
            SaveShot("robot.png");
    }

    // 7. Into its last phase; its charges are made due at once, one after
    // another, until one comes back in through the upper part of the view,
    // where it is pictured.
    void ShowRobotCharge()
    {
        RoboKrelBoss* robot = Robot();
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
    bool InUpperView(AppLib::GameObject& object)
    {
        const Vec2 at = object.GetPos();
        const auto width = static_cast<float>(mBoard->mWidth);
        return at.x > kViewMargin && at.x < width - kViewMargin && at.y > kViewMargin
            && at.y < kUpperViewBottom;
    }

    // 8. Back in the fight, killed; its blast a moment after it went off.
    void ShowRobotBlast()
    {
        RoboKrelBoss* robot = Robot();
        if (robot && robot->mState == RoboKrelBoss::Fighting)
            StrikeWithTheHead(robot, robot->mHitPoints);
        if ((!robot || robot->mState == RoboKrelBoss::Dead) && ++mBlastUpdates == kRobotBlastUpdates)
            SaveShot("robotblast.png");
    }

    void WaitForRobotLevelEnd()
    {
        if (mBoard->IsLevelComplete())
            Finish();
    }

    RoboKrelBoss* Robot()
    {
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (auto* robot = dynamic_cast<RoboKrelBoss*>(object))
                return robot;
        }
        return nullptr;
    }

    // A hit of the head's own body, whose contact damage brings any enemy
    // down at once. (The board's "damage" command hits with no attacker,
    // which enemies refuse.)
    void StrikeWithTheHead(AppLib::GameObject* enemy, int damage = 1)
    {
        if (!enemy)
            return;
        const Vec2 at = enemy->GetWorldPos();
        enemy->TakeHit(mBoard->mPlayer, damage, at.x, at.y);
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

    int mBoardUpdates = 0;
    int mBannerId = 0;
    int mMiniBossId = 0;
    int mOverlayUpdates = 0;
    int mRobotUpdates = 0;
    int mBlastUpdates = 0;
    bool mLevelStarted = false;
    std::string mStep = "warning";
};

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "boss_probe <folder>", []() -> AppLib::AppBase* { return new BossProbe(); });
}
