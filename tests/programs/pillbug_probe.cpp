// Runs the game as its program does, on the data archive of the working
// folder, with the random numbers seeded the same way every run. Once the
// start-up logo has made way for the title screen, it starts the pillbug
// lair's sublevel at the console (found by its name, "Pillbug Lair") and
// fights the pillbug boss on its playing field, saving a picture of each
// step in the folder given as the only argument. Each step waits for the
// one before:
// 1. The lair's one wave is struck down by the head as it comes; the
//    pillbug announces itself and "pillbugbanner.png" shows its banner
//    while it sinks in (the head keeps still).
// 2. "pillbug.png": the pillbug swimming round the head, once it fights
//    and has circled well into the view.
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
#include "appframework/mtrandom.h"
#include "probe_app.h"
#include "src/bosses/pillbugboss/pillbugboss.h"
#include "src/bosses/pillbugboss/pillbugjelly.h"
#include "src/colorfade.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/playerprofile.h"
#include "src/titlescreen.h"

#include <cmath>
#include <string>
#include <vector>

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

class PillbugProbe : public ProbeApp {
public:
    void LoadingThreadCompleted() override
    {
        mProfile->SetHitPoints(kStartHearts * PlayerProfile::GetHitPointsPerHeart());
        mProfile->SetInt("shottutorial", 2);
        GameApp::LoadingThreadCompleted();
    }

    void Update() override
    {
        GameApp::Update();
        if (!RunOn(kDeadline, [&] { return "the pillbug did not run its course in time: " + mStep; }))
            return;
        StartSublevelOnceTitleShows(u"Pillbug Lair", kRandomSeed);
        if (!mBoard || !mFadeFX->IsIdle() || ShotPending())
            return;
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
        else if (mStep == "level end")
            WaitForLevelEnd();
    }

private:
    const char* ProbeName() const override { return "pillbug_probe"; }

    void Saved(const std::string& shot) override
    {
        if (shot == "pillbugbanner.png")
            mStep = "descent";
        else if (shot == "pillbug.png")
            mStep = "ball";
        else if (shot == "pillbugball.png")
            mStep = "shock";
        else if (shot == "pillbugshocked.png")
            mStep = "death";
        else if (shot == "pillbugblast.png")
            mStep = "level end";
    }

    // 1. Every wave member is struck down at once until the pillbug has
    // announced itself; its banner shows while it sinks in.
    void StrikeWavesDown()
    {
        PillbugBoss* boss = Pillbug();
        if (!boss) {
            Fail("the pillbug lair has no pillbug boss");
            return;
        }
        std::vector<int> members;
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (object != boss && object->HasGameFlags(AppLib::GameObject::GAMEFLAG_WAVE_MEMBER)
                && !object->IsKilled())
                members.push_back(object->mId);
        }
        for (const int id : members)
            StrikeWithTheHead(mBoard->GetObjectById(id));
        if (boss->mState == PillbugBoss::DESCENDING && ++mStepUpdates == kBannerUpdates)
            SaveShot("pillbugbanner.png");
    }

    // 2. Within reach it fights, swimming round the head.
    void WaitForTheFight()
    {
        PillbugBoss* boss = Pillbug();
        if (boss && boss->mState == PillbugBoss::FIGHTING && boss->mAnimState == PillbugBoss::SWIMMING
            && boss->GetPos().y > kInViewY)
            SaveShot("pillbug.png");
    }

    // 3. The end of its spitting rolls it up; a jelly is due at once.
    void RollUpAndRelease()
    {
        PillbugBoss* boss = Pillbug();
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
        if (Jelly() && boss->mAnimState == PillbugBoss::BALL_IDLE && boss->GetPos().y > kInViewY)
            SaveShot("pillbugball.png");
    }

    // 4. The head bats the next jelly at the ball (a jelly that burst on
    // the head makes way for another at once); its shock unrolls the ball.
    void WaitForTheJellysShock()
    {
        PillbugBoss* boss = Pillbug();
        if (!boss)
            return;
        if (boss->IsShocked()) {
            if (++mShockUpdates == kUnrollUpdates)
                SaveShot("pillbugshocked.png");
            return;
        }
        PillbugJelly* jelly = Jelly();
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
        PillbugBoss* boss = Pillbug();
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
        if (boss->mState == PillbugBoss::BLASTING && ++mOverlayUpdates == kOverlayUpdates)
            SaveShot("pillbugblast.png");
    }

    void WaitForLevelEnd()
    {
        if (mBoard->IsLevelComplete())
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

    PillbugBoss* Pillbug()
    {
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (auto* boss = dynamic_cast<PillbugBoss*>(object))
                return boss;
        }
        return nullptr;
    }

    PillbugJelly* Jelly()
    {
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (auto* jelly = dynamic_cast<PillbugJelly*>(object); jelly && !jelly->IsDead())
                return jelly;
        }
        return nullptr;
    }

    int mStepUpdates = 0;
    int mShockUpdates = 0;
    int mOverlayUpdates = 0;
    bool mJellyDue = false;
    std::string mStep = "waves";
};

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "pillbug_probe <folder>", []() -> AppLib::AppBase* { return new PillbugProbe(); });
}
