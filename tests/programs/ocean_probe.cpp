// Runs the game as its program does, on the data archive of the working
// folder, straight into the second ocean sublevel once the title screen
// shows (as a level named on the command line starts), with the random
// numbers seeded the same way every run, and shows the ocean's vehicles
// there. The
// pictures go to the folder given as the only argument.
//
// "movers.png": once the head has swum to the middle of the field, each
// new kind of the sea is brought on through the console around it (a kind
// whose arrival puts it outside the view, as the sharks and the ambulance
// do, is put back on its place); they act for a moment, then the game
// stands still and the field is saved. Each one's place on the screen is
// written to standard error ("ocean_probe: SpeedySub at x y width
// height"); the same frame without them is saved as "field.png". The
// probe fails when one of them is not on the field, on screen, when the
// picture is taken.
//
// "specials.png": the movers gone, a blimp sign drifts across the top of
// the view; a triplane comes on later and starts a half loop, beside a
// sailor overboard breathing out bubbles; then the game stands still and
// the field is saved. Their places are written as the movers' are, and the
// same frame without them is saved as "specials_field.png".
//
// "shielded.png": the specials gone, the shielded kinds are brought on as
// the movers were (the shield subs carrying their pieces, the force-field
// sub behind its field, the cloaked manta, the pillbug and the turtle);
// the same frame without them is saved as "shielded_field.png".
//
// "segmented.png": the shielded kinds gone, a centipede sub comes on left of the
// creature and an L-sub above it, heading right. A limb of the creature
// strikes the centipede's middle part, and the chain splits in two; the
// L-sub passes the creature's column and turns down toward it. Then the
// game stands still and the field is saved, each part and segment's place
// written as the movers' are ("CentipedePart0", ..., "LSubSegment0",
// ...). The probe fails when the chain did not split, the L-sub did not
// turn, or a part or segment is not on screen.
//
// "fish.png": the centipede and the L-sub pictured, Tokyo Bay starts at the console ("level
// 1-c"); its npc entries place three sea bass hovering in mid-water and a
// mini shark swimming in from the right. Once the head has come near
// enough for the first sea bass to turn away, and a moment more, the game
// stands still and the field is saved with the fish on screen; their
// places are written as the movers' are (the sea bass numbered from 1, in
// the order they joined), and the same frame without them is saved as
// "fish_field.png".
//
// "jellies.png": the fish pictured, a sub comes on in Tokyo Bay with a
// mini jelly left of it, which is batted into it as the player's side bats
// jellies; another jelly drifts toward the head and a treasure sub crosses
// above. Once the batted jelly has burst on the sub, hanging its jolting
// shock on it, and a moment more, the game stands still and the field is
// saved, the places written as the movers' are ("ShockedSub", "MiniJelly",
// "TreasureSub"). The probe fails when the sub was not shocked, shows no
// shock, or one of them is not on screen.
// "swarms.png": the jellies gone, on Tokyo Bay's field a scattering swarm
// comes on left of the creature, a spawner sub right of it and a squid sub
// low on the left, heading right. A limb of the creature strikes one of
// the swarm's members; the swarm scatters a quarter second later, the
// spawner sub launches a pair of spawns and the squid squirts its ink.
// Then the game stands still and the field is saved, each one's place
// written as the movers' are ("SwarmPart0", ..., "Spawn0", "Spawn1",
// "SpawnerSub", "SquidSub", "SquidInk"). The probe fails when the swarm
// did not scatter, fewer than two spawns or no ink are on the field; all
// of them are freed before the whirlpool.
//
// "whirlpool.png": the whirlpool bought at the console ("set
// whirlpoolpurchased 1") and offered as Open Water's start script offers
// it, The Deep starts again; once the head is in place the whirlpool waits
// at the left with its arrow and text, and is saved with its place written
// ("ocean_probe: Whirlpool at x y width height"). The head then rolls left
// into it; "warp.png" is saved while the head spirals in and the field
// turns white. The probe fails unless the lab follows, on the target
// sublevel with the cash paid.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 with the reason
// on standard error.
#include "appframework/mtrandom.h"
#include "appframework/textutil.h"
#include "probe_app.h"
#include "src/colorfade.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/basegame.h"
#include "src/minishark.h"
#include "src/playerprofile.h"
#include "src/seabass.h"
#include "src/store.h"
#include "src/titlescreen.h"
#include "src/vehicles/centipedepart.h"
#include "src/vehicles/centipedesub.h"
#include "src/vehicles/jellyexplosion.h"
#include "src/vehicles/jellyshock.h"
#include "src/vehicles/lsub.h"
#include "src/vehicles/lsubsegment.h"
#include "src/vehicles/minijelly.h"
#include "src/vehicles/spawnersub.h"
#include "src/vehicles/spawnersubspawn.h"
#include "src/vehicles/squidink.h"
#include "src/vehicles/squidsub.h"
#include "src/vehicles/swarm.h"
#include "src/vehicles/swarmpart.h"
#include "src/whirlpool.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kRandomSeed = 8484;
// The second ocean sublevel.
constexpr int kLevel = 0;
constexpr int kSublevel = 1;
// Updates after the loading before the pictures must have been taken.
constexpr int kDeadline = 7000;
constexpr int kStartHearts = 5;
// Updates the field runs with the head in place before the movers come,
// and the updates they act before the picture.
constexpr int kSettledUpdates = 20;
constexpr int kMoverUpdates = 40;
// Updates from the specials' start until the later ones come, and until
// the picture: the blimp's message has scrolled into sight by then, and
// the triplane is half way down its first loop.
constexpr int kLaterSpecialsUpdate = 250;
constexpr int kSpecialsUpdates = 350;
// Updates from the first sea bass's turn to the fish picture: it darts off
// while the others still hover.
constexpr int kFishUpdates = 25;

// A kind brought on through the console and where, in the view.
struct Mover {
    const char* kind;
    int x;
    int y;
};
const Mover kMovers[] = {
    { "SpeedySub", 170, 160 },
    { "SuperfastSub", 850, 170 },
    { "PiranhaSub", 120, 400 },
    { "CuttleFishHeavy", 880, 400 },
    { "SharkSub", 200, 630 },
    { "HeavySharkSub", 800, 640 },
    { "AmbulanceSub", 520, 110 },
};
// The blimp's stage is centred on its place, its balloon starting far to
// the right of it; the triplane reaches its turning line (85 % of the
// 1366-wide view) 50 updates after it comes.
const Mover kFirstSpecials[] = { { "Blimp", 0, 130 } };
const Mover kLaterSpecials[] = { { "Triplane", 1040, 120 }, { "Sailor", 260, 560 } };
// The whirlpool's target (Open Water's start script names the shooter
// school) and the white of the field when the warp is saved.
constexpr int kWarpLevel = 0;
constexpr int kWarpSublevel = 3;
constexpr float kWarpWhite = 0.5f;
// The centipede starts low on the left; the L-sub high up, well short of
// the creature's column.
const Mover kSegmented[] = { { "CentipedeSub", 330, 560 }, { "LSub", 400, 60 } };
// Updates from the segmented kinds' start until the centipede is struck
// (its chain has spread out by then), and until the picture: the L-sub
// has turned down toward the creature a second before, still well above
// its limbs.
constexpr int kStrikeUpdate = 100;
constexpr int kSegmentedUpdates = 260;
const Mover kShielded[] = {
    { "ShieldSub", 200, 170 },
    { "DoubleShieldSub", 1120, 170 },
    { "ForceFieldSub", 200, 600 },
    { "CloakedManta", 1120, 600 },
    { "MiniPillBug", 480, 120 },
    { "TurtleSub", 880, 120 },
};
// The jelly step: the target sub, the jelly batted into it, the jelly that
// drifts at the head and the treasure sub; the push's strength, the
// updates the batted jelly has to reach the sub, and those after its burst
// until the picture (the burst still shows).
const Mover kJellyStep[] = { { "Sub", 780, 250 }, { "MiniJelly", 580, 250 }, { "MiniJelly", 260, 600 },
    { "TreasureSub", 560, 110 } };
constexpr float kBatStrength = 4.0f;
constexpr int kJellyDeadline = 300;
constexpr int kAfterShockUpdates = 12;

// The swarm comes on left of the creature, the spawner sub right of it,
// the squid low on the left. A member of the swarm is struck once the
// swarm has closed in; the spawner sub launches and the squid squirts
// soon after they come; the picture follows the scatter.
const Mover kSwarmKinds[]
    = { { "ScatteringSwarm", 300, 330 }, { "SpawnerSub", 1000, 520 }, { "SquidSub", 150, 620 } };
constexpr float kSpawnerLaunchDelay = 0.5f;
constexpr float kSquidInkDelay = 0.3f;
constexpr int kSwarmStrikeUpdate = 40;
constexpr int kSwarmsUpdates = 100;

class OceanProbe : public ProbeApp {
public:
    void LoadingThreadCompleted() override
    {
        GameApp::LoadingThreadCompleted();
        // The head starts with more hearts than a profile that never
        // played, to last among the vehicles.
        mProfile->SetHitPoints(kStartHearts * PlayerProfile::GetHitPointsPerHeart());
    }

    void Update() override
    {
        // Frozen, nothing moves until the picture is taken: the main loop
        // may run a varying number of updates before the next draw.
        if (mFrozen)
            return;
        GameApp::Update();
        if (!RunOn(kDeadline, [&] { return "the ocean field did not show its vehicles in time"; }))
            return;
        if (!mFadeFX->IsIdle())
            return;
        if (mFishAsked) {
            UpdateFish();
            return;
        }
        if (mJelliesStarted) {
            UpdateJellies();
            return;
        }
        if (mSwarmsStarted) {
            UpdateSwarms();
            return;
        }
        if (!mLevelStarted) {
            StartLevelOnceTitleShows();
            return;
        }
        if (mWhirlpoolStep != WhirlpoolStep::None) {
            UpdateWhirlpool();
            return;
        }
        if (!mBoard || !HeadInPlace())
            return;
        if (mSegmentedStarted) {
            UpdateSegmented();
            return;
        }
        if (mShieldedStarted) {
            if (++mShieldedUpdates == kMoverUpdates)
                FreezeForPicture("shielded.png");
            return;
        }
        if (mSpecialsStarted) {
            UpdateSpecials();
            return;
        }
        if (mBrought.empty()) {
            if (++mSettled == kSettledUpdates)
                Bring(kMovers);
            return;
        }
        if (++mMoverUpdates == kMoverUpdates)
            FreezeForPicture("movers.png");
    }

private:
    const char* ProbeName() const override { return "ocean_probe"; }

    void Saved(const std::string& shot) override
    {
        // Each picture of brought kinds is followed by the same frame
        // without them, to tell them from the field.
        if (shot == "movers.png" || shot == "specials.png" || shot == "shielded.png" || shot == "fish.png") {
            for (const Brought& brought : mBrought)
                HideWithParts(mBoard->GetObjectById(brought.id));
            SaveShot(shot == "movers.png" ? "field.png" : shot.substr(0, shot.size() - 4) + "_field.png");
        } else if (shot == "field.png") {
            StartSpecials();
        } else if (shot == "specials_field.png") {
            StartShielded();
        } else if (shot == "shielded_field.png") {
            StartSegmented();
        } else if (shot == "segmented.png") {
            mFishAsked = true;
            mFrozen = false;
        } else if (shot == "fish_field.png") {
            mFishAsked = false;
            StartJellies();
        } else if (shot == "jellies.png") {
            mJelliesStarted = false;
            StartSwarms();
        } else if (shot == "swarms.png") {
            EndSwarms();
            StartWhirlpool();
        } else if (shot == "whirlpool.png") {
            RollIntoWhirlpool();
        } else if (shot == "warp.png") {
            mWhirlpoolStep = WhirlpoolStep::Lab;
        }
    }

    // The kinds brought for the last picture leave the field.
    void RemoveBrought()
    {
        for (const Brought& brought : mBrought) {
            if (AppLib::GameObject* object = mBoard->GetObjectById(brought.id))
                object->SetDead(true);
        }
        mBrought.clear();
    }

    // The kinds of the last picture go and the game runs on again, bringing
    // the next ones.
    template <size_t count> void BringInstead(const Mover (&kinds)[count])
    {
        RemoveBrought();
        mFrozen = false;
        mBoard->mGameSpeed = mGameSpeed;
        Bring(kinds);
    }

    // The movers go and the game runs on, bringing the specials.
    void StartSpecials()
    {
        mSpecialsStarted = true;
        BringInstead(kFirstSpecials);
    }

    // The specials go and the shielded kinds come.
    void StartShielded()
    {
        mShieldedStarted = true;
        BringInstead(kShielded);
    }

    // Hides the object and the objects it owns on the field (shield pieces,
    // bulbs), which it places itself.
    void HideWithParts(AppLib::GameObject* object)
    {
        for (AppLib::GameObject* other : mBoard->mObjects) {
            if (other == object || other->GetLiveOwner() == object)
                other->SetVisible(false);
        }
    }

    void UpdateSpecials()
    {
        ++mSpecialsUpdates;
        if (mSpecialsUpdates == kLaterSpecialsUpdate)
            Bring(kLaterSpecials);
        else if (mSpecialsUpdates == kSpecialsUpdates)
            FreezeForPicture("specials.png");
    }

    // The specials go and the game runs on, bringing the centipede and the
    // L-sub. The L-sub, which picks its own way in, is put on its place
    // heading right, its path starting there.
    void StartSegmented()
    {
        mSegmentedStarted = true;
        BringInstead(kSegmented);
        auto* lsub = dynamic_cast<AppLib::LSub*>(Newest("LSub"));
        if (!lsub)
            return;
        lsub->SetAngle(0);
        lsub->mTrailHead = lsub->GetPos();
        lsub->mTrail.assign(1, lsub->GetPos());
        lsub->mTrailAngles.assign(1, 0.0f);
    }

    void UpdateSegmented()
    {
        ++mSegmentedUpdates;
        if (mSegmentedUpdates == kStrikeUpdate)
            StrikeCentipede();
        else if (mSegmentedUpdates == kSegmentedUpdates)
            FreezeForSegmentedPicture();
    }

    // One of the creature's limbs strikes the middle part of the chain.
    void StrikeCentipede()
    {
        auto* sub = dynamic_cast<AppLib::CentipedeSub*>(mBoard->GetObjectById(mBrought[0].id));
        AppLib::GameObject* limb = StrikingLimb();
        if (!sub || !limb || sub->mParts.size() < 3 || !sub->mParts[sub->mParts.size() / 2]) {
            Fail("no centipede chain or no limb to strike it");
            return;
        }
        AppLib::CentipedePart* middle = sub->mParts[sub->mParts.size() / 2];
        const Vec2 at = middle->GetWorldPos();
        middle->TakeHit(limb, middle->GetHitPoints(), at.x, at.y);
        if (middle->GetHitPoints() > 0)
            Fail("the limb's blow did not kill the centipede's part");
    }

    // The chain split in two and the L-sub turned; the picture shows every
    // part and segment.
    void FreezeForSegmentedPicture()
    {
        auto* sub = dynamic_cast<AppLib::CentipedeSub*>(mBoard->GetObjectById(mBrought[0].id));
        auto* lsub = dynamic_cast<AppLib::LSub*>(mBoard->GetObjectById(mBrought[1].id));
        if (!sub || !lsub) {
            Fail("the centipede or the L-sub is gone before the picture");
            return;
        }
        std::vector<Brought> pieces;
        int leads = 0;
        for (AppLib::CentipedePart* part : sub->mParts) {
            if (!part)
                continue;
            leads += part->mLeader == nullptr;
            pieces.push_back({ "CentipedePart" + std::to_string(pieces.size()), part->mId });
        }
        if (leads < 2) {
            Fail("the centipede did not split");
            return;
        }
        if (lsub->GetAngle() == 0) {
            Fail("the L-sub did not turn around the creature");
            return;
        }
        for (size_t i = 0; i < lsub->mSegments.size(); ++i)
            pieces.push_back({ "LSubSegment" + std::to_string(i), lsub->mSegments[i]->mId });
        mBrought = pieces;
        FreezeForPicture("segmented.png");
    }

    // The fish: Tokyo Bay as a player types it at the console, then the
    // picture once the first sea bass has turned for a while.
    void UpdateFish()
    {
        if (!mFishLevelStarted) {
            StartFishLevel();
            return;
        }
        if (!mBoard)
            return;
        if (!mSeabassTurned && !AnySeabassTurned())
            return;
        if (++mFishUpdates == kFishUpdates)
            PictureFish();
    }

    void StartFishLevel()
    {
        mFishLevelStarted = true;
        mBrought.clear();
        mProfile->SetHitPoints(kStartHearts * PlayerProfile::GetHitPointsPerHeart());
        RunConsoleLine(u"level 1-c");
        if (!mBoard)
            return;
        mBoard->mGameSpeed = mGameSpeed;
        // The console leaves the new field paused under it; closing it
        // gives the field the focus again, which resumes the game.
        mWidgetManager->SetFocus(nullptr);
        mWidgetManager->SetFocus(mBoard);
    }

    // The fish go and Tokyo Bay runs on, bringing the jelly step's kinds;
    // the first jelly is batted at the sub, as the elephant's bubble bats
    // jellies.
    void StartJellies()
    {
        mJelliesStarted = true;
        BringInstead(kJellyStep);
        if (mBrought.size() != std::size(kJellyStep))
            return;
        mBrought[0].kind = "ShockedSub";
        mBrought[1].kind = "BattedJelly";
        AppLib::GameObject* sub = mBoard->GetObjectById(mBrought[0].id);
        auto* jelly = dynamic_cast<AppLib::MiniJelly*>(mBoard->GetObjectById(mBrought[1].id));
        if (!sub || !jelly) {
            Fail("the jelly step's sub or jelly is missing");
            return;
        }
        const Vec2 from = jelly->GetPos();
        const Vec2 to = sub->GetPos();
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        jelly->Push((to.x - from.x) / length * kBatStrength, (to.y - from.y) / length * kBatStrength, false);
        if (!jelly->mBatted)
            Fail("the jelly did not take the push");
    }

    // The picture once the batted jelly has burst on the sub.
    void UpdateJellies()
    {
        ++mJellyUpdates;
        AppLib::GameObject* sub = mBoard->GetObjectById(mBrought[0].id);
        if (!sub) {
            Fail("the sub is gone before the jelly reached it");
            return;
        }
        if (mShockedAt == 0 && ShockOf(*sub))
            mShockedAt = mJellyUpdates;
        if (mShockedAt == 0 && mJellyUpdates > kJellyDeadline)
            Fail("the batted jelly did not shock the sub");
        else if (mShockedAt != 0 && mJellyUpdates == mShockedAt + kAfterShockUpdates)
            FreezeForJelliesPicture(*sub);
    }

    void FreezeForJelliesPicture(AppLib::GameObject& sub)
    {
        const AppLib::JellyShock* shock = ShockOf(sub);
        if (!sub.IsShocked() || !shock || !shock->mVisible) {
            Fail("the sub shows no shock");
            return;
        }
        if (IdsOnBoard<AppLib::JellyExplosion>().empty()) {
            Fail("the batted jelly did not burst");
            return;
        }
        // The batted jelly has burst: the others are pictured.
        mBrought.erase(mBrought.begin() + 1);
        FreezeForPicture("jellies.png");
    }

    static AppLib::JellyShock* ShockOf(AppLib::GameObject& victim)
    {
        for (AppLib::GameObject* child : victim.mChildren) {
            if (auto* shock = dynamic_cast<AppLib::JellyShock*>(child))
                return shock;
        }
        return nullptr;
    }

    template <typename T> std::vector<int> IdsOnBoard()
    {
        std::vector<int> ids;
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (dynamic_cast<T*>(object))
                ids.push_back(object->mId);
        }
        return ids;
    }

    // The swarms: the jellies go and the game runs on, bringing a scattering
    // swarm, a spawner sub and a squid; the spawner and the squid fire
    // soon, the squid heading right across the view.
    void StartSwarms()
    {
        mSwarmsStarted = true;
        BringInstead(kSwarmKinds);
        auto* spawner = dynamic_cast<AppLib::SpawnerSub*>(Newest("SpawnerSub"));
        auto* squid = dynamic_cast<AppLib::SquidSub*>(Newest("SquidSub"));
        if (!spawner || !squid)
            return;
        spawner->mShotTimer = kSpawnerLaunchDelay;
        squid->mShotTimer = kSquidInkDelay;
        squid->SetAngle(0);
        squid->UpdateFacing(true);
    }

    void UpdateSwarms()
    {
        if (!mBoard)
            return;
        ++mSwarmsUpdates;
        if (mSwarmsUpdates == kSwarmStrikeUpdate)
            StrikeSwarm();
        else if (mSwarmsUpdates == kSwarmsUpdates)
            FreezeForSwarmsPicture();
    }

    // One of the creature's limbs strikes the swarm's first member.
    void StrikeSwarm()
    {
        auto* swarm = dynamic_cast<AppLib::Swarm*>(mBoard->GetObjectById(mBrought[0].id));
        AppLib::GameObject* limb = StrikingLimb();
        AppLib::SwarmPart* member = nullptr;
        for (AppLib::SwarmPart* part : swarm ? swarm->mParts : std::vector<AppLib::SwarmPart*> {}) {
            if (part && !member)
                member = part;
        }
        if (!member || !limb) {
            Fail("no swarm member or no limb to strike it");
            return;
        }
        const Vec2 at = member->GetWorldPos();
        member->TakeHit(limb, member->GetHitPoints(), at.x, at.y);
    }

    // The swarm scattered, the spawns are out and the ink lies on the
    // field; the picture shows every one of them.
    void FreezeForSwarmsPicture()
    {
        auto* swarm = dynamic_cast<AppLib::Swarm*>(mBoard->GetObjectById(mBrought[0].id));
        if (!swarm || !swarm->mScattered) {
            Fail("the swarm did not scatter");
            return;
        }
        std::vector<Brought> pictured;
        for (AppLib::SwarmPart* member : swarm->mParts) {
            if (member && member->IsOnScreen())
                pictured.push_back({ "SwarmPart" + std::to_string(pictured.size()), member->mId });
        }
        int spawns = 0;
        int inks = 0;
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (dynamic_cast<AppLib::SpawnerSubSpawn*>(object))
                pictured.push_back({ "Spawn" + std::to_string(spawns++), object->mId });
            else if (dynamic_cast<AppLib::SquidInk*>(object) && inks++ == 0)
                pictured.push_back({ "SquidInk", object->mId });
        }
        if (spawns < 2 || inks == 0) {
            Fail("the spawner sub launched no pair or the squid left no ink");
            return;
        }
        pictured.push_back(mBrought[1]);
        pictured.push_back(mBrought[2]);
        mSwarmIds.clear();
        for (const Brought& brought : mBrought)
            mSwarmIds.push_back(brought.id);
        mBrought = pictured;
        FreezeForPicture("swarms.png");
    }

    // Everything of the swarms step leaves the field: the pictured kinds
    // and the swarm (which takes its members along).
    void EndSwarms()
    {
        for (const Brought& brought : mBrought)
            mSwarmIds.push_back(brought.id);
        for (const int id : mSwarmIds) {
            if (AppLib::GameObject* object = mBoard->GetObjectById(id))
                object->SetDead(true);
        }
        mSwarmIds.clear();
        mBrought.clear();
        mSwarmsStarted = false;
    }

    // A limb of the creature that can hit enemies; null without one.
    AppLib::GameObject* StrikingLimb()
    {
        AppLib::GameObject* limb = nullptr;
        for (AppLib::GameObject* child : mBoard->mPlayer->mChildren) {
            if ((child->mFlags & AppLib::GameObject::FLAG_LIMB)
                && (child->mDamageFlags & AppLib::GameObject::FLAG_ENEMY))
                limb = child;
        }
        return limb;
    }

    // The whirlpool bought, and offered on The Deep as Open Water's start
    // script offers it, the sublevel starts again.
    void StartWhirlpool()
    {
        RemoveBrought();
        mFrozen = false;
        mWhirlpoolStep = WhirlpoolStep::Waiting;
        mMoneyBeforeWarp = mProfile->GetMoney();
        RunScript(mLevelsManager->GetSublevel(kLevel, 0)->mStartScript, nullptr);
        RunConsoleLine(u"set whirlpoolpurchased 1");
        mProfile->SetHitPoints(kStartHearts * PlayerProfile::GetHitPointsPerHeart());
        RunConsoleLine(u"level 1-b");
        // The console leaves the new field paused; the focus resumes it.
        mWidgetManager->SetFocus(nullptr);
        mWidgetManager->SetFocus(mBoard);
    }

    bool AnySeabassTurned()
    {
        for (AppLib::GameObject* object : mBoard->mObjects) {
            auto* fish = dynamic_cast<AppLib::Seabass*>(object);
            if (fish && fish->mState != AppLib::AmbientFish::STATE_WAITING)
                mSeabassTurned = true;
        }
        return mSeabassTurned;
    }

    // Every fish of the field is pictured.
    void PictureFish()
    {
        int seabass = 0;
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (dynamic_cast<AppLib::Seabass*>(object))
                mBrought.push_back({ "Seabass" + std::to_string(++seabass), object->mId });
            else if (dynamic_cast<AppLib::MiniShark*>(object))
                mBrought.push_back({ "MiniShark", object->mId });
        }
        if (seabass == 0 || mBrought.size() == static_cast<size_t>(seabass)) {
            Fail("Tokyo Bay has no sea bass or no mini shark");
            return;
        }
        FreezeForPicture("fish.png");
    }

    void UpdateWhirlpool()
    {
        if (mWhirlpoolStep == WhirlpoolStep::Lab) {
            WaitForTheLab();
            return;
        }
        if (!mBoard || ShotPending())
            return;
        auto* whirlpool = dynamic_cast<AppLib::Whirlpool*>(mBoard->mWhirlpool);
        if (mWhirlpoolStep == WhirlpoolStep::Waiting && whirlpool
            && whirlpool->mState == AppLib::Whirlpool::STATE_WAITING)
            SaveWaitingWhirlpool(*whirlpool);
        else if (mWhirlpoolStep == WhirlpoolStep::Rolling)
            WaitForTheWarp(whirlpool);
    }

    void SaveWaitingWhirlpool(AppLib::Whirlpool& whirlpool)
    {
        const AnimLib::FRect& place = whirlpool.mScreenRect;
        std::fprintf(stderr, "%s: Whirlpool at %d %d %d %d\n", ProbeName(),
            static_cast<int>(place.x - mBoard->GetViewOrigin().x), static_cast<int>(place.y),
            static_cast<int>(place.w), static_cast<int>(place.h));
        SaveShot("whirlpool.png");
    }

    // The head rolls left, pushing the whirlpool towards itself.
    void RollIntoWhirlpool()
    {
        mWhirlpoolStep = WhirlpoolStep::Rolling;
        SendKey(Platform::Msg::KeyDown, Platform::KeyLeft);
    }

    void WaitForTheWarp(AppLib::Whirlpool* whirlpool)
    {
        if (!whirlpool || whirlpool->mState == AppLib::Whirlpool::STATE_CLOSING) {
            Fail("the head did not reach the whirlpool before it closed");
            return;
        }
        if (whirlpool->mState != AppLib::Whirlpool::STATE_WARPING || mBoard->mScreenFlash < kWarpWhite)
            return;
        SendKey(Platform::Msg::KeyUp, Platform::KeyLeft);
        SaveShot("warp.png");
    }

    // The warp's end leaves the field for the lab, on the target sublevel
    // with the cash paid.
    void WaitForTheLab()
    {
        if (!mStore || !mWidgetManager->HasWidget(mStore))
            return;
        if (mProfile->GetLevelNum() != kWarpLevel || mProfile->GetSublevelNum() != kWarpSublevel) {
            Fail("the warp did not move the run on to the shooter school");
            return;
        }
        if (mProfile->GetMoney() <= mMoneyBeforeWarp) {
            Fail("the warp paid no cash");
            return;
        }
        std::fprintf(stderr, "%s: the lab follows the warp\n", ProbeName());
        Finish();
    }

    // Once the start-up logo has given way to the title screen, the
    // sublevel starts as a level named on the command line does, on the
    // profile's sublevel.
    void StartLevelOnceTitleShows()
    {
        if (!mTitleScreen || !mWidgetManager->HasWidget(mTitleScreen))
            return;
        mLevelStarted = true;
        mProfile->SetLevel(kLevel, kSublevel);
        SeedRandom(kRandomSeed);
        HideTitleScreen();
    }

    // An under-water board brings the head in from the side: it is in place
    // once it has reached the middle of the field.
    bool HeadInPlace()
    {
        AppLib::GameObject* head = mBoard->mPlayer;
        return head && head->GetPos().x == static_cast<float>(mBoard->mWidth / 2);
    }

    // Each kind through the console at its place in the view.
    template <size_t count> void Bring(const Mover (&kinds)[count])
    {
        const float left = mBoard->GetViewOrigin().x;
        for (const Mover& mover : kinds) {
            const int x = static_cast<int>(left) + mover.x;
            RunConsoleLine(StringToWString(std::string("spawn ") + mover.kind + " at " + std::to_string(x)
                + "," + std::to_string(mover.y)));
            AppLib::GameObject* made = Newest(mover.kind);
            if (!made) {
                Fail(std::string("the console brought no ") + mover.kind);
                return;
            }
            made->SetPosXY(static_cast<float>(x), static_cast<float>(mover.y));
            mBrought.push_back({ mover.kind, made->mId });
        }
    }

    // The object of the class that joined the field last.
    AppLib::GameObject* Newest(const std::string& kind)
    {
        const std::string className = StringToLower(kind);
        for (auto object = mBoard->mObjects.rbegin(); object != mBoard->mObjects.rend(); ++object) {
            if ((*object)->mClassName == className)
                return *object;
        }
        return nullptr;
    }

    // The game stands still with every brought kind on screen, and the
    // next frame is saved.
    void FreezeForPicture(const std::string& shot)
    {
        mFrozen = true;
        mGameSpeed = mBoard->mGameSpeed;
        mBoard->mGameSpeed = 0;
        const float left = mBoard->GetViewOrigin().x;
        for (const Brought& brought : mBrought) {
            AppLib::GameObject* object = mBoard->GetObjectById(brought.id);
            if (!object || !object->IsOnScreen()) {
                Fail(brought.kind + (object ? " is not on screen" : " is gone") + " for " + shot);
                return;
            }
            const AnimLib::FRect& place = object->mScreenRect;
            std::fprintf(stderr, "%s: %s at %d %d %d %d\n", ProbeName(), brought.kind.c_str(),
                static_cast<int>(place.x - left), static_cast<int>(place.y), static_cast<int>(place.w),
                static_cast<int>(place.h));
        }
        SaveShot(shot);
    }

    // A kind brought on, by its object's id.
    struct Brought {
        std::string kind;
        int id;
    };

    bool mLevelStarted = false;
    int mSettled = 0;
    int mMoverUpdates = 0;
    bool mFrozen = false;
    // The board's game speed before it stood still.
    int mGameSpeed = 1;
    bool mSpecialsStarted = false;
    bool mShieldedStarted = false;
    int mShieldedUpdates = 0;
    int mSpecialsUpdates = 0;
    bool mSegmentedStarted = false;
    int mSegmentedUpdates = 0;
    // The fish step: asked once the segmented kinds are saved; Tokyo Bay
    // started; a sea bass turned, and the updates since.
    bool mFishAsked = false;
    bool mFishLevelStarted = false;
    bool mSeabassTurned = false;
    int mFishUpdates = 0;
    // The jelly step: started once the fish are saved; its updates, and the
    // one in which the sub was found shocked (0 until then).
    bool mJelliesStarted = false;
    int mJellyUpdates = 0;
    int mShockedAt = 0;
    // The swarms step: started once the fish are saved, and the updates
    // since; the swarm, spawner sub and squid brought, by id.
    bool mSwarmsStarted = false;
    int mSwarmsUpdates = 0;
    std::vector<int> mSwarmIds;
    // The kinds on the field for the next picture, in the order brought.
    std::vector<Brought> mBrought;
    enum class WhirlpoolStep { None, Waiting, Rolling, Lab };
    WhirlpoolStep mWhirlpoolStep = WhirlpoolStep::None;
    int mMoneyBeforeWarp = 0;
};

} // namespace

int OceanProbeMain(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "ocean_probe <screenshot folder>", []() -> AppLib::AppBase* { return new OceanProbe(); });
}
