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
// 4. The frog: the field is cleared of enemies, a frog leg takes the super
//    chicken's slot (pointing up-right, into open water); as its tongue
//    shoots out, a submarine comes on near the end of its reach (again at
//    each shot until one is caught); "limbs-frog.png" once the tongue
//    holds the caught submarine's copy.
// 5. The flame and bubble limbs: the field is cleared of enemies and
//    shots, the ring refitted by the slot keys with a dragon (pointing
//    right), a narwhal (up) and an elephant (left) among tentacles; once
//    the dragon's flame is nearly full, a heavy submarine comes on in the
//    flame, and a submarine ahead of the elephant and at the narwhal's
//    horn.
//    "limbs-flame.png": the field once the flame burns its submarine, the
//    elephant's bubbles stream and the narwhal's horn has stabbed.
// 6. The melee limbs take six slots: a crab, a pelican and a lobster
//    pointing down-right to up-right, an angler up-left and two sawsharks
//    on the left; a submarine comes on at each pincer's and the pelican's
//    tip. Once the pelican has swallowed and spat out a submarine, the
//    head rolls right so that the sawsharks run, and "limbs-melee.png"
//    pictures the spat ship, the saws and the pincers at work.
// 7. The guard limbs: the field is cleared of enemies and shots, the ring
//    refitted by the slot keys with a snapping turtle (pointing right), a
//    t-rex (up-right), two goldfish (up and up-left) and a dolphin (left)
//    among tentacles; the goldfish's first coins are brought forward and
//    shooter submarines come on ahead of the turtle (again whenever none
//    is left while the turtle is out of its shell); a coin bubble comes on
//    above the head whenever none drifts there. "limbs-guard.png"
//    once both goldfish have spat their coins and the turtle hides in its
//    shell from a shot. Then it quits.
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
#include "src/legs/coinbubble.h"
#include "src/legs/dragonleg.h"
#include "src/legs/eggsplosion.h"
#include "src/legs/elephant.h"
#include "src/legs/firefly.h"
#include "src/legs/frogleg.h"
#include "src/legs/goldfish.h"
#include "src/legs/krelleg.h"
#include "src/legs/lobster.h"
#include "src/legs/narwhal.h"
#include "src/legs/pelican.h"
#include "src/legs/penguin.h"
#include "src/legs/sawshark.h"
#include "src/legs/snappingturtle.h"
#include "src/legs/spatship.h"
#include "src/playerprofile.h"
#include "src/titlescreen.h"
#include "src/vehicles/shootersub.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kRandomSeed = 9191;
constexpr int kStartHearts = 3;
// Updates after the loading before the whole run must have ended.
constexpr int kDeadline = 10000;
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
// The frog's slot, how far ahead of its root its submarine comes on (near
// the end of the tongue's reach), and the updates the tongue holds the
// catch before the picture.
constexpr int kFrogSlot = 3;
constexpr float kFrogSubAhead = 400.0f;
constexpr int kFrogHoldUpdates = 30;
// Updates between submarines brought to a pelican that has eaten nothing.
constexpr int kMeleeRetry = 300;
// The flame and bubble limbs' slots (right, up, left), how far ahead of
// the dragon and the elephant their submarines come on, and where the
// narwhal's horn reaches; the flame's length, the elephant's bubbles and
// the updates after the submarines came that the picture waits for.
constexpr int kRingSlots = 8;
constexpr int kDragonSlot = 2;
constexpr int kNarwhalSlot = 4;
constexpr int kElephantSlot = 6;
// The heavy submarine comes on with its nose at the flame's end.
constexpr float kFlameSubAhead = 480.0f;
constexpr float kBubbleSubAhead = 190.0f;
constexpr float kHornReach = 150.0f;
constexpr float kFlameWanted = 250.0f;
constexpr int kBubblesWanted = 8;
constexpr int kShoveUpdates = 100;
// Updates after which the flame's submarines come on again while the
// picture has not come.
constexpr int kFlameRetry = 600;
// The guard limbs' slots (right, up-right, up, up-left, left), the seconds
// to each goldfish's first coin, and how far ahead of the turtle's root
// its shooter submarines come on (one further off to the side).
constexpr int kTurtleSlot = 2;
constexpr int kTRexSlot = 3;
constexpr int kGoldfishSlots[] = { 4, 5 };
constexpr int kDolphinSlot = 6;
constexpr float kFirstCoin = 0.5f;
// Times the guard limbs are fitted again when they are found gone from the
// ring before their picture.
constexpr int kGuardRefits = 2;
constexpr float kShooterAhead = 380.0f;
constexpr float kShooterTurn = 0.25f;
// How far above the head the coin bubble comes on.
constexpr float kBubbleAbove = 200.0f;

enum class Step {
    Title,
    Field,
    Shots,
    Frog,
    FrogCatch,
    FlameFit,
    Flame,
    MeleeFit,
    MeleeEat,
    MeleeSaw,
    GuardFit,
    Guard,
    Done
};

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
        if (ShotPending()
            || !RunOn(kDeadline, [&] { return "the limbs were not pictured in time (" + WhatWaits() + ")"; }))
            return;
        if (!mFadeFX->IsIdle())
            return;
        if (mStep != Step::Title && !mBoard) {
            Fail("the field closed before the limbs were pictured");
            return;
        }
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
        case Step::Frog:
            FitFrog();
            break;
        case Step::FrogCatch:
            SaveOnceFrogHolds();
            break;
        case Step::MeleeFit:
            FitMeleeLimbs();
            break;
        case Step::MeleeEat:
            RollOnceAShipIsSpat();
            break;
        case Step::MeleeSaw:
            SaveOnceTheSawsRun();
            break;
        case Step::FlameFit:
            FitFlameAndBubbleLimbs();
            break;
        case Step::Flame:
            SaveOnceFlameBurns();
            break;
        case Step::GuardFit:
            FitGuardLimbs();
            break;
        case Step::Guard:
            SaveOnceCoinsAndShellShow();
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
            mStep = Step::Frog;
        else if (shot == "limbs-frog.png")
            mStep = Step::FlameFit;
        else if (shot == "limbs-flame.png")
            mStep = Step::MeleeFit;
        else if (shot == "limbs-melee.png")
            mStep = Step::GuardFit;
        else if (shot == "limbs-guard.png")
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
        // No last wave: on a slow machine the limbs could clear the
        // sublevel's waves before the last picture, and its end would take
        // the field away under the probe.
        mBoard->mLastWaveNum = 0;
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
            + std::to_string(CountOf<AppLib::Bee>()) + ", fireflies "
            + std::to_string(CountOf<AppLib::Firefly>()) + ", ice " + std::to_string(CountOf<AppLib::Ice>())
            + ", sparkles " + std::to_string(Sparkles());
    }

    // What the step under way waits for, as the deadline passes.
    std::string WhatWaits()
    {
        if (mStep != Step::Guard || !mBoard)
            return WhatFlies();
        std::string timers;
        for (AppLib::GoldfishLeg* fish : Goldfish())
            timers += std::to_string(fish->mAutoFireTimer) + " ";
        auto* turtle = dynamic_cast<AppLib::SnappingTurtleLeg*>(LimbOf("snappingturtleleg"));
        return "goldfish timers " + timers + "turtle state " + (turtle ? std::to_string(turtle->mState) : "-")
            + ", coins " + std::to_string(Coins()) + ", shooter subs "
            + std::to_string(CountOf<AppLib::ShooterSub>()) + ", their shots "
            + std::to_string(CountOf<AppLib::ShooterSubShot>()) + ", ring " + RingKinds();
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

    // 4. The frog leg in its slot, and a submarine in its reach on a field
    // with no other enemy to catch.
    void FitFrog()
    {
        mBoard->RemoveAllEnemies(false);
        RunConsoleLine(u"cheatkeys on");
        CycleSlotTo(kFrogSlot, "frogleg");
        RunConsoleLine(u"cheatkeys off");
        if (mDone)
            return;
        mStep = Step::FrogCatch;
    }

    // A submarine at each shot that holds nothing yet; the tongue out with
    // the caught submarine's copy on it for a while.
    void SaveOnceFrogHolds()
    {
        auto* frog = dynamic_cast<FrogLeg*>(LimbOf("frogleg"));
        if (!frog) {
            Fail("the frog leg left the ring");
            return;
        }
        if (!frog->mHeldObject) {
            mFrogHeldUpdates = 0;
            const bool shooting = frog->mTongueState == FrogLeg::TONGUE_SHOOTING;
            if (shooting && !mSubSentForShot)
                BringSubAhead("frogleg", kFrogSubAhead);
            mSubSentForShot = shooting;
            return;
        }
        if (!frog->mTongueOut || frog->mSegments.empty() || ++mFrogHeldUpdates < kFrogHoldUpdates)
            return;
        // Where the tongue's middle shows on the screen, for the picture's
        // check.
        const Vec2 middle = frog->mSegments[frog->mSegments.size() / 2].start;
        std::fprintf(stderr,
            "creature_probe: the frog's tongue holds its catch at %.2f of its length, its middle at %d,%d\n",
            frog->mExtension, static_cast<int>(middle.x - mBoard->GetViewOrigin().x),
            static_cast<int>(middle.y));
        mStep = Step::Done;
        SaveShot("limbs-frog.png");
    }

    // 6. The melee limbs, each moved along the hand-out order by its slot's
    // key from the kind the slot holds.
    void FitMeleeLimbs()
    {
        RunConsoleLine(u"cheatkeys on");
        CycleSlotTo(1, "crableg");
        CycleSlotTo(2, "pelican");
        CycleSlotTo(3, "lobsterleg");
        CycleSlotTo(5, "angler");
        CycleSlotTo(6, "sawshark");
        CycleSlotTo(7, "sawshark");
        RunConsoleLine(u"cheatkeys off");
        if (mDone)
            return;
        for (const char* kind : { "crableg", "pelican", "lobsterleg" })
            BringSubToTip(kind);
        mStep = Step::MeleeEat;
    }

    // The slot's key moves its limb along the hand-out order, one kind a
    // press, until the slot holds the kind.
    void CycleSlotTo(int slot, const std::string& kind)
    {
        for (size_t press = 0; press <= mLegTypeOrder.size(); ++press) {
            if (StringToLower(mProfile->GetLegType(slot)) == kind)
                return;
            mBoard->KeyDown('1' + slot);
        }
        Fail("the slot keys did not fit the limb " + kind);
    }

    void BringSubToTip(const std::string& kind)
    {
        AppLib::Krelleg* limb = LimbOf(kind);
        if (!limb)
            return;
        Vec2 tip;
        limb->GetTipPos(&tip, false);
        RunConsoleLine(StringToWString("spawn Sub at " + std::to_string(static_cast<int>(tip.x)) + ","
            + std::to_string(static_cast<int>(tip.y))));
    }

    // True while a ship the pelican spat flies; until then another
    // submarine comes on at its beak while it has eaten nothing for a while
    // (a spat ship may also be gone again before the saws run).
    bool SpatShipFlies()
    {
        if (CountOf<AppLib::SpatShip>() > 0)
            return true;
        auto* pelican = dynamic_cast<AppLib::Pelican*>(LimbOf("pelican"));
        if (!pelican) {
            Fail("the pelican is gone");
            return false;
        }
        if (++mMeleeWait % kMeleeRetry == 0 && pelican->mEaten.empty()
            && pelican->mEatState == AppLib::Pelican::EAT_IDLE)
            BringSubToTip("pelican");
        return false;
    }

    // Once the pelican has spat a ship, the head rolls right.
    void RollOnceAShipIsSpat()
    {
        if (!SpatShipFlies())
            return;
        SendKey(Platform::Msg::KeyDown, Platform::KeyRight);
        mStep = Step::MeleeSaw;
    }

    int RunningSaws()
    {
        AppLib::Krelhead* head = Head();
        int running = 0;
        for (AppLib::Krelleg* limb : head ? head->mLimbs : std::vector<AppLib::Krelleg*> {}) {
            if (auto* saw = dynamic_cast<AppLib::Sawshark*>(limb))
                running += saw->mSawState == 1;
        }
        return running;
    }

    void SaveOnceTheSawsRun()
    {
        if (!SpatShipFlies() || RunningSaws() < 2)
            return;
        SendKey(Platform::Msg::KeyUp, Platform::KeyRight);
        std::fprintf(stderr, "creature_probe: melee ships %d, running saws %d\n", CountOf<AppLib::SpatShip>(),
            RunningSaws());
        mStep = Step::Done;
        SaveShot("limbs-melee.png");
    }

    // 5. The flame and bubble limbs.
    void FitFlameAndBubbleLimbs()
    {
        ClearEnemiesAndShots();
        RunConsoleLine(u"cheatkeys on");
        for (int slot = 0; slot < kRingSlots; ++slot)
            CycleSlotTo(slot, FlameRingKind(slot));
        RunConsoleLine(u"cheatkeys off");
        if (mDone)
            return;
        for (const char* kind : { "dragonleg", "narwhal", "elephantleg" }) {
            if (!LimbOf(kind)) {
                Fail(std::string("the slot keys did not fit the limb ") + kind);
                return;
            }
        }
        mStep = Step::Flame;
    }

    // A submarine (or the class given) comes on the distance ahead of the
    // limb's root, along its heading turned by the angle given.
    void BringSubAhead(
        const std::string& kind, float ahead, const std::string& subClass = "Sub", float turn = 0.0f)
    {
        AppLib::Krelleg* limb = LimbOf(kind);
        if (!limb)
            return;
        const Vec2 root = limb->GetWorldPos();
        const float angle = limb->GetWorldAngle() + turn;
        const int x = static_cast<int>(root.x + std::cos(angle) * ahead);
        const int y = static_cast<int>(root.y - std::sin(angle) * ahead);
        RunConsoleLine(
            StringToWString("spawn " + subClass + " at " + std::to_string(x) + "," + std::to_string(y)));
    }

    static const char* FlameRingKind(int slot)
    {
        switch (slot) {
        case kDragonSlot:
            return "dragonleg";
        case kNarwhalSlot:
            return "narwhal";
        case kElephantSlot:
            return "elephantleg";
        default:
            return "tentacle";
        }
    }

    // Takes every enemy and shot of the earlier steps off the field.
    void ClearEnemiesAndShots()
    {
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (object != mBoard->mPlayer
                && (object->mFlags & (AppLib::GameObject::FLAG_ENEMY | AppLib::GameObject::FLAG_PLAYER_SHOT)))
                object->SetDead(true);
        }
    }

    // The flame full and burning a submarine that still lives, the
    // elephant's bubbles streaming and a stab of the narwhal's horn that
    // struck.
    void SaveOnceFlameBurns()
    {
        auto* dragon = dynamic_cast<DragonLeg*>(LimbOf("dragonleg"));
        auto* narwhal = dynamic_cast<AppLib::Narwhal*>(LimbOf("narwhal"));
        if (!dragon || !narwhal || dragon->mFlameLength < kFlameWanted)
            return;
        // Brought again while the picture has not come a while after: the
        // flame or the horn may have finished a submarine before the rest
        // was ready.
        if (!mFlameSubsBrought || mUpdatesLoaded - mFlameSubsBroughtAt >= kFlameRetry) {
            // A heavy one outlasts a few blows of the flame.
            BringSubAhead("dragonleg", kFlameSubAhead, "HeavySub");
            BringSubAhead("elephantleg", kBubbleSubAhead);
            BringSubAhead("narwhal", kHornReach);
            mFlameSubsBrought = true;
            mFlameSubsBroughtAt = mUpdatesLoaded;
        }
        // Met by the horn while a stab is under way.
        mNarwhalStruck = mNarwhalStruck
            || (narwhal->mStabState == AppLib::Narwhal::STAB_UNDER_WAY && !narwhal->mHitObjects.empty());
        const bool burning = std::any_of(
            dragon->mTargetCooldowns.begin(), dragon->mTargetCooldowns.end(), [this](const auto& entry) {
                AppLib::GameObject* burnt = mBoard->GetObjectById(entry.first);
                return burnt && !burnt->IsDead() && !burnt->IsKilled();
            });
        const int bubbles = CountOf<AppLib::ElephantBubble>() - CountOf<AppLib::NarwhalBubble>();
        // The elephant's submarine shoved aside first.
        if (!burning || !mNarwhalStruck || bubbles < kBubblesWanted
            || mUpdatesLoaded - mFlameSubsBroughtAt < kShoveUpdates)
            return;
        std::fprintf(stderr, "creature_probe: flame %.0f, elephant bubbles %d, narwhal bubbles %d\n",
            dragon->mFlameLength, bubbles, CountOf<AppLib::NarwhalBubble>());
        mStep = Step::Done;
        SaveShot("limbs-flame.png");
    }

    // 7. The guard limbs.
    void FitGuardLimbs()
    {
        ClearEnemiesAndShots();
        RunConsoleLine(u"cheatkeys on");
        for (int slot = 0; slot < kRingSlots; ++slot)
            CycleSlotTo(slot, GuardRingKind(slot));
        RunConsoleLine(u"cheatkeys off");
        if (mDone)
            return;
        const std::vector<AppLib::GoldfishLeg*> goldfish = Goldfish();
        if (goldfish.size() != std::size(kGoldfishSlots) || !LimbOf("snappingturtleleg")) {
            Fail("the slot keys did not fit the goldfish and the snapping turtle");
            return;
        }
        // The first coins come early, not after up to 8 s.
        for (AppLib::GoldfishLeg* fish : goldfish)
            fish->mAutoFireTimer = kFirstCoin;
        BringShooterSubs();
        mStep = Step::Guard;
    }

    // Their shots at the head pass the turtle's jaws.
    void BringShooterSubs()
    {
        BringSubAhead("snappingturtleleg", kShooterAhead, "ShooterSub");
        BringSubAhead("snappingturtleleg", kShooterAhead, "ShooterSub", kShooterTurn);
    }

    static const char* GuardRingKind(int slot)
    {
        if (slot == kTurtleSlot)
            return "snappingturtleleg";
        if (slot == kTRexSlot)
            return "trexleg";
        if (slot == kDolphinSlot)
            return "dolphinleg";
        if (std::find(std::begin(kGoldfishSlots), std::end(kGoldfishSlots), slot) != std::end(kGoldfishSlots))
            return "goldfishleg";
        return "tentacle";
    }

    std::vector<AppLib::GoldfishLeg*> Goldfish()
    {
        std::vector<AppLib::GoldfishLeg*> found;
        AppLib::Krelhead* head = Head();
        for (AppLib::Krelleg* limb : head ? head->mLimbs : std::vector<AppLib::Krelleg*> {}) {
            if (auto* fish = dynamic_cast<AppLib::GoldfishLeg*>(limb))
                found.push_back(fish);
        }
        return found;
    }

    void BringCoinBubble()
    {
        const Vec2 above = Head()->GetPos();
        RunConsoleLine(StringToWString("spawn CoinBubble at " + std::to_string(static_cast<int>(above.x))
            + "," + std::to_string(static_cast<int>(above.y - kBubbleAbove))));
    }

    // The kinds on the head's ring, slot by slot ("-" for an empty one).
    std::string RingKinds()
    {
        std::string kinds;
        AppLib::Krelhead* head = Head();
        for (AppLib::Krelleg* limb : head ? head->mLimbs : std::vector<AppLib::Krelleg*> {})
            kinds += (kinds.empty() ? "" : " ") + (limb ? limb->GetInfoGroup() : std::string("-"));
        return head ? kinds : "no head";
    }

    int Coins()
    {
        const AppLib::ParticleManager& layer = mBoard->mPickupLayer;
        return static_cast<int>(layer.mParticles.size() + layer.mPending.size());
    }

    // Both goldfish have spat (each re-armed for its next coin), coins are
    // on their way and the turtle is in its shell.
    void SaveOnceCoinsAndShellShow()
    {
        auto* turtle = dynamic_cast<AppLib::SnappingTurtleLeg*>(LimbOf("snappingturtleleg"));
        const std::vector<AppLib::GoldfishLeg*> goldfish = Goldfish();
        if (!turtle || goldfish.size() != std::size(kGoldfishSlots)) {
            // Seen once on a loaded machine and not understood yet: the ring
            // is told, and fitted again.
            std::fprintf(stderr, "creature_probe: the guard limbs left the ring (%s)\n", RingKinds().c_str());
            if (++mGuardRefits > kGuardRefits) {
                Fail("the guard limbs left the ring");
                return;
            }
            mStep = Step::GuardFit;
            return;
        }
        const bool spat = std::all_of(goldfish.begin(), goldfish.end(),
            [](AppLib::GoldfishLeg* fish) { return fish->mAutoFireTimer > kFirstCoin; });
        const bool hiding = turtle->mState == AppLib::SnappingTurtleLeg::STATE_HIDING
            || turtle->mState == AppLib::SnappingTurtleLeg::STATE_HIDDEN
            || turtle->mState == AppLib::SnappingTurtleLeg::STATE_BLOCKING;
        if (CountOf<AppLib::CoinBubble>() == 0)
            BringCoinBubble();
        // The turtle's neighbours can finish both shooters before either
        // shoots at the head.
        if (!hiding && CountOf<AppLib::ShooterSub>() == 0)
            BringShooterSubs();
        if (!spat || !hiding || Coins() == 0)
            return;
        std::fprintf(stderr, "creature_probe: guard coins %d, turtle state %d, coin bubbles %d\n", Coins(),
            turtle->mState, CountOf<AppLib::CoinBubble>());
        mStep = Step::Done;
        SaveShot("limbs-guard.png");
    }

    int mMeleeWait = 0;
    int mGuardRefits = 0;
    Step mStep = Step::Title;
    int mFrogHeldUpdates = 0;
    bool mSubSentForShot = false;
    bool mFlameSubsBrought = false;
    int mFlameSubsBroughtAt = 0;
    bool mNarwhalStruck = false;
};

} // namespace

int CreatureProbeMain(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "creature_probe <folder>", []() -> AppLib::AppBase* { return new CreatureProbe(); });
}
