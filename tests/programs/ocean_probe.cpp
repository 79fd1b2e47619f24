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
#include "src/playerprofile.h"
#include "src/titlescreen.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kRandomSeed = 8484;
// The second ocean sublevel.
constexpr int kLevel = 0;
constexpr int kSublevel = 1;
// Updates after the loading before the pictures must have been taken.
constexpr int kDeadline = 4000;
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
const Mover kShielded[] = {
    { "ShieldSub", 200, 170 },
    { "DoubleShieldSub", 1120, 170 },
    { "ForceFieldSub", 200, 600 },
    { "CloakedManta", 1120, 600 },
    { "MiniPillBug", 480, 120 },
    { "TurtleSub", 880, 120 },
};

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
        if (!mLoadingTakenOver || mDone)
            return;
        if (++mUpdatesLoaded > kDeadline) {
            Fail("the ocean field did not show its vehicles in time");
            return;
        }
        if (!mFadeFX->IsIdle())
            return;
        if (!mLevelStarted) {
            StartLevelOnceTitleShows();
            return;
        }
        if (!mBoard || !HeadInPlace())
            return;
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
        if (shot == "movers.png" || shot == "specials.png" || shot == "shielded.png") {
            for (const Brought& brought : mBrought)
                HideWithParts(mBoard->GetObjectById(brought.id));
            SaveShot(shot == "movers.png" ? "field.png" : shot.substr(0, shot.size() - 4) + "_field.png");
        } else if (shot == "field.png") {
            StartSpecials();
        } else if (shot == "specials_field.png") {
            StartShielded();
        } else {
            Finish();
        }
    }

    // The movers go and the game runs on, bringing the specials.
    void StartSpecials()
    {
        for (const Brought& brought : mBrought)
            mBoard->GetObjectById(brought.id)->SetDead(true);
        mBrought.clear();
        mSpecialsStarted = true;
        mFrozen = false;
        mBoard->mGameSpeed = mGameSpeed;
        Bring(kFirstSpecials);
    }

    // The specials go and the shielded kinds come.
    void StartShielded()
    {
        for (const Brought& brought : mBrought)
            mBoard->GetObjectById(brought.id)->SetDead(true);
        mBrought.clear();
        mShieldedStarted = true;
        mFrozen = false;
        mBoard->mGameSpeed = mGameSpeed;
        Bring(kShielded);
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

    int mUpdatesLoaded = 0;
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
    // The kinds on the field for the next picture, in the order brought.
    std::vector<Brought> mBrought;
};

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "ocean_probe <screenshot folder>", []() -> AppLib::AppBase* { return new OceanProbe(); });
}
