// Runs the game as its program does, on the data archive of the working
// folder, and pictures the creature's limbs at work. Once the title screen
// shows, the first sublevel starts at the console ("level 1-a"), with the
// random numbers seeded the same way every run and the head made
// invincible. Each step below waits for the one before:
//
// 1. Once the head has swum to the middle, the slot keys (with the cheat
//    keys on) make a ring of eight tentacles, and each limb family is
//    fitted by name into its own slots:
//    - the chickens: a chicken leg and a super chicken leg, pointing right;
//    - the bees: a bee leg and a queen bee leg, pointing left;
//    - the sparkling shooters: a firefly leg and a penguin leg, pointing up.
// 2. Submarines come on at the console ahead of each egg-laying limb, and
//    off to the side of each bee-sending one.
// 3. "limbs-shots.png": the field once an egg has burst into its splash on
//    a submarine while bees fly and sparkling shots trail their sparkles.
//    Then it quits.
//
// The pictures go to the folder given as the only argument. Messages the
// game would show in a box go to standard error instead, so that none
// waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time, a limb could not be fitted or a picture was not
// written, with the reason on standard error.
#include "appframework/mtrandom.h"
#include "appframework/textutil.h"
#include "probe_app.h"
#include "src/colorfade.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/krelhead.h"
#include "src/legs/bee.h"
#include "src/legs/eggsplosion.h"
#include "src/legs/firefly.h"
#include "src/legs/krelleg.h"
#include "src/legs/penguin.h"
#include "src/playerprofile.h"
#include "src/titlescreen.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kRandomSeed = 9191;
constexpr int kStartHearts = 3;
// Updates after the loading before the whole run must have ended.
constexpr int kDeadline = 4000;
// How far ahead of a limb's root its submarine comes on.
constexpr float kSubAhead = 230.0f;
// How far off a bee limb's line its submarine comes on (radians).
constexpr float kBeeSubTurn = 0.5f;
// The particle layer of the shots' sparkles, and how many of them the
// picture waits for: the trails of a few shots.
constexpr int kSparkleLayer = 32;
constexpr int kSparklesWanted = 40;
// The bees in flight the picture waits for.
constexpr int kBeesWanted = 2;

enum class Step { Title, Field, Shots, Done };

class CreatureProbe : public ProbeApp {
public:
    void LoadingThreadCompleted() override
    {
        // The shot prompt, seen twice before, does not cover the field.
        mProfile->SetInt("shottutorial", 2);
        GameApp::LoadingThreadCompleted();
    }

    void Update() override
    {
        GameApp::Update();
        if (!mLoadingTakenOver || mDone || ShotPending())
            return;
        if (++mUpdatesLoaded > kDeadline) {
            Fail("the limbs were not pictured in time (" + WhatFlies() + ")");
            return;
        }
        if (!mFadeFX->IsIdle())
            return;
        switch (mStep) {
        case Step::Title:
            StartLevelOnceTitleShows();
            break;
        case Step::Field:
            FitLimbsOnceHeadInPlace();
            break;
        case Step::Shots:
            SaveOnceEverythingFlies();
            break;
        case Step::Done:
            break;
        }
    }

private:
    const char* ProbeName() const override { return "creature_probe"; }

    void Saved(const std::string& shot) override
    {
        if (shot == "limbs-shots.png")
            Finish();
    }

    // On the title screen, as a player types it at the console.
    void StartLevelOnceTitleShows()
    {
        if (!mTitleScreen || !mWidgetManager->HasWidget(mTitleScreen))
            return;
        mProfile->SetHitPoints(kStartHearts * PlayerProfile::GetHitPointsPerHeart());
        mAppFlags |= APPFLAG_INVINCIBLE;
        // A saved profile may have left the debug views on.
        RunConsoleLine(u"drawdebug off");
        // The first sublevel's introduction, which holds the waves back,
        // has been shown: the limbs get their submarines.
        mProfile->MarkTutorialShown("intro");
        SeedRandom(kRandomSeed);
        RunConsoleLine(u"level 1-a");
        if (!mBoard) {
            Fail("the console did not start the first sublevel");
            return;
        }
        // The console leaves the new field paused under it; closing it
        // gives the field the focus again, which resumes the game.
        mWidgetManager->SetFocus(nullptr);
        mWidgetManager->SetFocus(mBoard);
        mStep = Step::Field;
    }

    AppLib::Krelhead* Head() { return mBoard ? dynamic_cast<AppLib::Krelhead*>(mBoard->mPlayer) : nullptr; }

    // 1. Under water the head swims to the middle first.
    void FitLimbsOnceHeadInPlace()
    {
        AppLib::Krelhead* head = Head();
        if (!head || head->GetPos().x != static_cast<float>(mBoard->mWidth / 2))
            return;
        RunConsoleLine(u"cheatkeys on");
        MakeRingOfTentacles();
        FitChickens();
        FitBees();
        FitSparklingShooters();
        RunConsoleLine(u"cheatkeys off");
        if (mDone)
            return;
        BringSubsAhead({ "chickenleg", "superchickenleg" }, 0.0f);
        // Off the bees' line, so that they turn to it.
        BringSubsAhead({ "beeleg", "queenbeeleg" }, kBeeSubTurn);
        mStep = Step::Shots;
    }

    // The eighth slot's key makes a ring of eight tentacles.
    void MakeRingOfTentacles() { mBoard->KeyDown('8'); }

    // The slots pointing right and up-right.
    void FitChickens()
    {
        FitLimb(2, "chickenleg");
        FitLimb(3, "superchickenleg");
    }

    // The slots pointing left and down-left.
    void FitBees()
    {
        FitLimb(6, "beeleg");
        FitLimb(7, "queenbeeleg");
    }

    // The slots pointing up and up-left.
    void FitSparklingShooters()
    {
        FitLimb(4, "fireflyleg");
        FitLimb(5, "penguinleg");
    }

    // The slot's key moves a tentacle's slot along the hand-out order, one
    // kind a press, to the kind.
    void FitLimb(int slot, const std::string& kind)
    {
        const std::vector<std::string>& order = mLegTypeOrder;
        const auto found = std::find(order.begin(), order.end(), kind);
        if (found == order.end()) {
            Fail("the limb " + kind + " is not in the hand-out order");
            return;
        }
        for (auto press = order.begin(); press != found; ++press)
            mBoard->KeyDown('1' + slot);
        if (!LimbOf(kind))
            Fail("the slot keys did not fit the limb " + kind);
    }

    AppLib::Krelleg* LimbOf(const std::string& kind)
    {
        AppLib::Krelhead* head = Head();
        if (!head)
            return nullptr;
        for (AppLib::Krelleg* limb : head->mLimbs) {
            if (limb && limb->GetInfoGroup() == kind)
                return limb;
        }
        return nullptr;
    }

    // 2. A submarine a little beyond each limb's reach, turned by the angle
    // from where it points.
    void BringSubsAhead(const std::vector<std::string>& kinds, float turn)
    {
        for (const std::string& kind : kinds) {
            AppLib::Krelleg* limb = LimbOf(kind);
            if (!limb)
                continue;
            const Vec2 root = limb->GetWorldPos();
            const float angle = limb->GetWorldAngle() + turn;
            const int x = static_cast<int>(root.x + std::cos(angle) * kSubAhead);
            const int y = static_cast<int>(root.y - std::sin(angle) * kSubAhead);
            RunConsoleLine(StringToWString("spawn Sub at " + std::to_string(x) + "," + std::to_string(y)));
        }
    }

    template <typename Kind> int CountOf()
    {
        return static_cast<int>(std::count_if(mBoard->mObjects.begin(), mBoard->mObjects.end(),
            [](AppLib::GameObject* object) { return dynamic_cast<Kind*>(object) != nullptr; }));
    }

    int Sparkles()
    {
        const AppLib::ParticleManager& layer = mBoard->mParticleLayers[kSparkleLayer];
        return static_cast<int>(layer.mParticles.size());
    }

    std::string WhatFlies()
    {
        if (!mBoard)
            return "no playing field";
        return "splashes " + std::to_string(CountOf<AppLib::Eggsplosion>()) + ", bees "
            + std::to_string(CountOf<AppLib::Bee>()) + ", fireflies " + std::to_string(CountOf<AppLib::Firefly>())
            + ", ice " + std::to_string(CountOf<AppLib::Ice>()) + ", sparkles " + std::to_string(Sparkles());
    }

    // 3. A burst egg's splash, bees, both sparkling shots and their trails
    // on the field at once.
    void SaveOnceEverythingFlies()
    {
        if (!mBoard)
            return;
        if (CountOf<AppLib::Eggsplosion>() == 0 || CountOf<AppLib::Bee>() < kBeesWanted
            || CountOf<AppLib::Firefly>() == 0 || CountOf<AppLib::Ice>() == 0 || Sparkles() < kSparklesWanted)
            return;
        std::fprintf(stderr, "creature_probe: %s\n", WhatFlies().c_str());
        mStep = Step::Done;
        SaveShot("limbs-shots.png");
    }

    int mUpdatesLoaded = 0;
    Step mStep = Step::Title;
};

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "creature_probe <folder>", []() -> AppLib::AppBase* { return new CreatureProbe(); });
}
