// Runs the game as its program does, on the data archive of the working
// folder, with the random numbers seeded the same way every run. Once the
// start-up logo has made way for the title screen, it starts the sublevel
// "Hopper Heights" at the console (its "level" code looked up by the
// sublevel's name), meets the hopper boss at the street's end, and saves
// its pictures in the folder given as the only argument. Each step waits
// for the one before:
// 1. The head rolls right (the Right arrow key held) until the hopper has
//    shown itself and stands inside the view, then stops.
// 2. The console's "spawn MiniHopper at x,y" brings a mini hopper above
//    the street ahead of the head; once it has
//    leapt at the head and the hopper stands on the street, "hopper.png"
//    shows the body with its door, arm and front leg, and the mini hopper.
// 3. The fight, cut short by two strikes of a limb that take the hopper
//    below a third of its hit points (its damage layers, boomerangs and
//    door); once a boomerang it threw flies, "hopperfight.png" shows it.
// 4. The killing strike: the hopper sags and blows up once wholly in view;
//    80 updates after the blast (its chunks in the air, the street ahead
//    cleared) "hopperdeath.png"; then the level must complete, and the
//    probe quits.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time or a picture was not written, with the reason on
// standard error.
#include "boss_street_probe.h"
#include "src/bosses/boomerang.h"
#include "src/bosses/hopperboss.h"
#include "src/bosses/minihopper.h"

#include <string>

namespace {

using AppLib::Boomerang;
using AppLib::HopperBoss;
using AppLib::MiniHopper;

constexpr uint32_t kRandomSeed = 1150;
// Updates after the loading before the whole run must have ended.
constexpr int kDeadline = 9000;
// Hearts enough to outlast the street and the hopper's landings.
constexpr int kStartHearts = 16;
// The head stops once the hopper stands this far across the view.
constexpr float kHopperInView = 0.7f;
// Where the console brings the mini hopper: ahead of the head, above the
// street.
constexpr int kMiniHopperAhead = 250;
constexpr int kMiniHopperHeight = 420;
// Updates after the death blast before its picture: the chunks in the air,
// and the white flash, which fades at half speed in the slow motion of the
// boss's death, faded to 0.4 (at 0.6 the sky's blue lay on the edge of the
// pictures' test, and one or two updates either way decided it).
constexpr int kBlastUpdates = 120;

BossStreetRun HopperHeightsRun()
{
    BossStreetRun run;
    run.sublevel = u"Hopper Heights";
    run.seed = kRandomSeed;
    run.deadline = kDeadline;
    run.startHearts = kStartHearts;
    run.late = "the hopper did not show in time: ";
    run.firstStep = "roll";
    run.blastShot = "hopperdeath.png";
    run.blastUpdates = kBlastUpdates;
    return run;
}

class HopperProbe : public BossStreetProbe {
public:
    HopperProbe()
        : BossStreetProbe(HopperHeightsRun())
    {
    }

private:
    const char* ProbeName() const override { return "hopper_probe"; }

    void UpdateStep() override
    {
        HopperBoss* hopper = FindLiving<HopperBoss>();
        if (!hopper) {
            Fail("the hopper heights have no hopper");
            return;
        }
        if (mStep == "roll")
            RollToTheHopper(*hopper);
        else if (mStep == "mini")
            WaitForTheMiniHopper(*hopper);
        else if (mStep == "fight")
            WearDown(*hopper);
        else if (mStep == "kill")
            Kill(*hopper);
    }

    // The field stands still from the moment a picture is asked for until
    // it is drawn: the main loop may run several updates before the next
    // frame, in which the hopper could leap out of the picture.
    void SaveShot(const std::string& shot) override
    {
        mSpeedBeforeShot = mBoard->mGameSpeed;
        mBoard->mGameSpeed = 0;
        BossStreetProbe::SaveShot(shot);
    }

    void ShotSaved(const std::string& shot) override
    {
        if (mBoard)
            mBoard->mGameSpeed = mSpeedBeforeShot;
        if (shot == "hopper.png")
            GoTo("fight");
        else if (shot == "hopperfight.png")
            GoTo("kill");
        else
            GoTo("level end");
    }

    // 1. Rolls right until the hopper fights inside the view.
    void RollToTheHopper(HopperBoss& hopper)
    {
        if (hopper.mState < HopperBoss::STATE_GROUNDED) {
            HoldRightKey(true);
            return;
        }
        if (!RollUntilInView(hopper.GetPos().x, kHopperInView))
            return;
        std::fprintf(stderr, "hopper_probe: the hopper is in view after %d updates\n", mUpdatesLoaded);
        // Above the street a little ahead of the head.
        const Vec2 head = mBoard->mPlayer->GetPos();
        const std::string line = "spawn MiniHopper at "
            + std::to_string(static_cast<int>(head.x) + kMiniHopperAhead) + ","
            + std::to_string(kMiniHopperHeight);
        RunConsoleLine(std::u16string(line.begin(), line.end()));
        GoTo("mini");
    }

    // 2. The mini hopper has leapt; the hopper stands on the street.
    void WaitForTheMiniHopper(HopperBoss& hopper)
    {
        const MiniHopper* mini = FindLiving<MiniHopper>();
        if (mini && mini->mJumpCount > 0 && mini->mOnScreen && hopper.mState == HopperBoss::STATE_GROUNDED)
            SaveShot("hopper.png");
    }

    // 3. Below a third of its hit points; a boomerang of its flies.
    void WearDown(HopperBoss& hopper)
    {
        if (hopper.mStage < 2) {
            Strike(hopper, hopper.mHitPoints - hopper.mMaxHitPoints / 3 + 1);
            return;
        }
        const Boomerang* boomerang = FindLiving<Boomerang>();
        if (boomerang && boomerang->mExploding == 0 && boomerang->mOnScreen)
            SaveShot("hopperfight.png");
    }

    // 4. Killed: struck to 0 until it dies in view, then its blast.
    void Kill(HopperBoss& hopper)
    {
        if (hopper.mState < HopperBoss::STATE_DYING && hopper.mHitPoints > 0)
            Strike(hopper, hopper.mHitPoints);
        if (hopper.mState == HopperBoss::STATE_DEAD)
            GoTo("blast");
    }

    // A strike of one of the head's limbs (refused while its cooldown runs:
    // the step tries again).
    void Strike(HopperBoss& hopper, int damage)
    {
        if (mBoard->mPlayer->mChildren.empty())
            return;
        const Vec2 at = hopper.GetWorldPos();
        hopper.TakeHit(mBoard->mPlayer->mChildren.front(), damage, at.x, at.y);
    }

    // The field's game speed while no picture was pending.
    int mSpeedBeforeShot = 1;
};

} // namespace

int HopperProbeMain(int argc, char** argv)
{
    return RunBossStreetProbe<HopperProbe>(argc, argv, "hopper_probe <folder>");
}
