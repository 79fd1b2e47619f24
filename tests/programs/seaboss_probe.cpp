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
#include "appframework/mtrandom.h"
#include "probe_app.h"
#include "src/bosses/centipedeboss.h"
#include "src/bosses/centipedebosspart.h"
#include "src/colorfade.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/playerprofile.h"
#include "src/titlescreen.h"

#include <string>
#include <vector>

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

class SeaBossProbe : public ProbeApp {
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
        if (!RunOn(kDeadline, [&] { return "the centipede did not run its course in time: " + mStep; }))
            return;
        if (!mLevelStarted)
            StartLevelOnceTitleShows();
        if (!mBoard || !mFadeFX->IsIdle() || ShotPending())
            return;
        if (mStep == "waves")
            StrikeWavesDown();
        else if (mStep == "hunt")
            HuntThenSplit();
        else if (mStep == "split")
            WaitForTheSplit();
        else if (mStep == "spawn")
            WaitForTheSmallOne();
    }

private:
    const char* ProbeName() const override { return "seaboss_probe"; }

    void Saved(const std::string& shot) override
    {
        if (shot == "centipede.png") {
            RunConsoleLine(u"spawn CentipedeBoss");
            mStep = "spawn";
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
        if (!StartSublevel(u"Centipede Deep"))
            return;
        // The last wave at once: the centipede waits for it. The field gets
        // the focus back once more after the console's line.
        RunConsoleLine(u"setwave 2");
        FocusBoard();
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
        std::vector<int> members;
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (object->HasGameFlags(AppLib::GameObject::GAMEFLAG_WAVE_MEMBER) && !object->IsKilled()
                && !dynamic_cast<CentipedeBossPart*>(object))
                members.push_back(object->mId);
        }
        for (const int id : members)
            StrikeWithTheHead(mBoard->GetObjectById(id));
        if (boss->mPhase != CentipedeBoss::PHASE_ACTIVE)
            return;
        if (static_cast<int>(boss->mParts.size()) != kLargeSegments) {
            Fail("the large centipede built " + std::to_string(boss->mParts.size()) + " segments");
            return;
        }
        mStep = "hunt";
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
        mStep = "split";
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
        if (++mSplitUpdates == kSplitUpdates)
            SaveShot("centipede.png");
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

    // A hit of the head's own body, whose contact damage brings any enemy
    // down at once.
    void StrikeWithTheHead(AppLib::GameObject* enemy)
    {
        if (!enemy)
            return;
        const Vec2 at = enemy->GetWorldPos();
        enemy->TakeHit(mBoard->mPlayer, 1, at.x, at.y);
    }

    // The board's large or small centipede, or null.
    CentipedeBoss* Centipede(bool large)
    {
        for (AppLib::GameObject* object : mBoard->mObjects) {
            auto* boss = dynamic_cast<CentipedeBoss*>(object);
            if (boss && boss->IsLarge() == large)
                return boss;
        }
        return nullptr;
    }

    int mSplitUpdates = 0;
    bool mLevelStarted = false;
    std::string mStep = "waves";
};

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "seaboss_probe <folder>", []() -> AppLib::AppBase* { return new SeaBossProbe(); });
}
