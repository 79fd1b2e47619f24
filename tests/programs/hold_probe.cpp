// Runs the game as its program does, on the data archive of the working
// folder, with the random numbers seeded the same way every run. Once the
// start-up logo has made way for the title screen, it starts the boss
// street named by the first argument ("mansionrow", "craballey" or
// "hopperheights") at the console and plays it as a player who only ever
// holds the Right arrow key: from the street's start, through its waves, up
// to its boss and on into the boss's arena while the boss is there.
//
// Once the head has walked on, every update checks that the creature is
// seen: the head wholly inside the view across and its middle inside it
// from top to bottom, right of the street's left wall and, while the boss
// fights, left of its arena's wall. The run fails at the first update that
// finds it elsewhere. Once the head has been pressed against the view's
// right edge for three seconds of the boss's fight, the key still held,
// "<street>held.png" shows the view; then "<street>held.txt" records the
// run and the probe quits:
//     updates <updates checked>
//     arena <updates checked while the board showed its boss>
//     pressed <updates with the head at the view's right edge>
//     furthest <how far across the view the head's right side came>
// (the folder is the last argument).
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), 1 when the creature
// left the view or the arena, the arena did not come in time, or a file was
// not written, with the reason on standard error; 2 for wrong arguments.
#include "boss_street_probe.h"
#include "src/bosses/crabboss.h"
#include "src/bosses/hopperboss.h"
#include "src/bosses/whitehouse.h"
#include "src/games/citygame.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// A boss street the probe plays.
struct HeldStreet {
    // The probe's first argument, and the start of its files' names.
    const char* key;
    const char16_t* sublevel;
    uint32_t seed;
};

constexpr HeldStreet kStreets[] = {
    { "mansionrow", u"Mansion Row", 7171 },
    { "craballey", u"Crab Alley", 7070 },
    { "hopperheights", u"Hopper Heights", 1150 },
};

// The street of the run, set from the arguments before the game starts.
const HeldStreet* gStreet = nullptr;

// Updates after the loading before the whole run must have ended.
constexpr int kDeadline = 8000;
// Hearts enough to outlast the street's planes and tanks, rolled through
// without a strike.
constexpr int kStartHearts = 40;
// Updates the head is held pressed against the view's right edge in the
// boss's arena before the picture.
constexpr int kPressedUpdates = 300;
// Pixels the head's side may lie beyond an edge it is held at (the step
// rounds).
constexpr float kSlack = 1.0f;

// The wall that closes the boss's arena on the right, or null for a boss
// without one.
AppLib::GameObject* ArenaWall(AppLib::GameObject* boss)
{
    if (auto* building = dynamic_cast<AppLib::WhiteHouse*>(boss))
        return building->mWall;
    if (auto* crab = dynamic_cast<AppLib::CrabBoss*>(boss))
        return crab->mWall;
    if (auto* hopper = dynamic_cast<AppLib::HopperBoss*>(boss))
        return hopper->mWall;
    return nullptr;
}

BossStreetRun HeldRun(const HeldStreet& street)
{
    BossStreetRun run;
    run.sublevel = street.sublevel;
    run.seed = street.seed;
    run.deadline = kDeadline;
    run.startHearts = kStartHearts;
    run.late = "the boss's arena did not come in time: ";
    run.firstStep = "roll";
    return run;
}

class HoldProbe : public BossStreetProbe {
public:
    HoldProbe()
        : BossStreetProbe(HeldRun(*gStreet))
    {
    }

private:
    const char* ProbeName() const override { return "hold_probe"; }

    void UpdateStep() override
    {
        HoldRightKey(true);
        auto* city = dynamic_cast<AppLib::CityGame*>(mBoard);
        if (!city || !city->mPlayer) {
            Fail("the street has no head to roll");
            return;
        }
        if (city->mWalkingOn)
            return;
        CheckTheHeadIsSeen(*city);
        if (AppLib::GameObject* boss = FightingBoss()) {
            ++mArenaUpdates;
            CheckTheHeadIsInTheArena(*boss);
            if (mHeadPressed && ++mPressedInArena == kPressedUpdates)
                SaveShot(std::string(gStreet->key) + "held.png");
        }
    }

    void ShotSaved(const std::string& /*shot*/) override
    {
        WriteRecord();
        Finish();
    }

    // The boss whose fight is on, or null.
    AppLib::GameObject* FightingBoss()
    {
        return mBoard->mBossId >= 0 ? mBoard->GetObjectById(mBoard->mBossId) : nullptr;
    }

    // The head wholly inside the view across, its middle inside it from
    // top to bottom, and right of the street's left wall.
    void CheckTheHeadIsSeen(AppLib::CityGame& city)
    {
        ++mUpdates;
        const Vec2 head = city.mPlayer->GetPos();
        const float radius = city.mPlayer->GetRadius();
        const float left = city.GetViewOrigin().x;
        const float right = left + static_cast<float>(city.mWidth);
        mFurthest = std::max(mFurthest, Across(head.x + radius));
        mHeadPressed = head.x + radius >= right - kSlack;
        if (mHeadPressed)
            ++mPressed;
        if (head.x + radius > right + kSlack || head.x - radius < left - kSlack)
            FailAt("the head left the view", head);
        else if (head.y < 0.0f || head.y > static_cast<float>(city.mHeight))
            FailAt("the head left the view above or below", head);
        else if (city.mLeftWall && head.x < city.mLeftWall->GetPos().x)
            FailAt("the head passed the street's left wall", head);
    }

    // The head left of the arena's wall.
    void CheckTheHeadIsInTheArena(AppLib::GameObject& boss)
    {
        AppLib::GameObject* wall = ArenaWall(&boss);
        const Vec2 head = mBoard->mPlayer->GetPos();
        if (wall && head.x > wall->GetPos().x + kSlack)
            FailAt("the head passed the arena's wall", head);
    }

    // The run fails for the reason, with where the head and the view were.
    void FailAt(const std::string& reason, Vec2 head)
    {
        Fail(reason + " at update " + std::to_string(mUpdates) + ": the head at " + std::to_string(head.x)
            + "," + std::to_string(head.y) + ", the view's left edge at "
            + std::to_string(mBoard->GetViewOrigin().x) + ", the camera at "
            + std::to_string(mBoard->mCameraPos.x));
    }

    void WriteRecord()
    {
        const std::string path = gProbeOutput + "/" + gStreet->key + "held.txt";
        std::ofstream record(path);
        record << "updates " << mUpdates << "\narena " << mArenaUpdates << "\npressed " << mPressed
               << "\nfurthest " << mFurthest << "\n";
        if (!record)
            Fail("could not write " + path);
        std::fprintf(stderr,
            "hold_probe: %d updates checked, %d in the arena, %d pressed at the view's edge\n", mUpdates,
            mArenaUpdates, mPressed);
    }

    int mUpdates = 0;
    int mArenaUpdates = 0;
    int mPressed = 0;
    int mPressedInArena = 0;
    // The head lies at the view's right edge this update.
    bool mHeadPressed = false;
    float mFurthest = 0.0f;
};

} // namespace

int HoldProbeMain(int argc, char** argv)
{
    const char* usage = "hold_probe <mansionrow|craballey|hopperheights> <folder>";
    for (const HeldStreet& street : kStreets) {
        if (argc == 3 && std::strcmp(argv[1], street.key) == 0) {
            gStreet = &street;
            return RunBossStreetProbe<HoldProbe>(argc - 1, argv + 1, usage);
        }
    }
    std::fprintf(stderr, "usage: %s\n", usage);
    return 2;
}
