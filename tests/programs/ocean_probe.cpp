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

// The new kinds of the sea and where they come on, in the view.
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
        if (mMoverIds.empty()) {
            if (++mSettled == kSettledUpdates)
                BringMovers();
            return;
        }
        if (++mMoverUpdates == kMoverUpdates)
            FreezeForPicture("movers.png");
    }

private:
    const char* ProbeName() const override { return "ocean_probe"; }

    void Saved(const std::string& shot) override
    {
        if (shot != "movers.png") {
            Finish();
            return;
        }
        // The same frame without the movers, to tell them from the field.
        for (const int id : mMoverIds)
            mBoard->GetObjectById(id)->SetVisible(false);
        SaveShot("field.png");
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

    // Each mover through the console at its place in the view.
    void BringMovers()
    {
        const float left = mBoard->GetViewOrigin().x;
        for (const Mover& mover : kMovers) {
            const int x = static_cast<int>(left) + mover.x;
            RunConsoleLine(StringToWString(std::string("spawn ") + mover.kind + " at " + std::to_string(x)
                + "," + std::to_string(mover.y)));
            AppLib::GameObject* made = Newest(mover.kind);
            if (!made) {
                Fail(std::string("the console brought no ") + mover.kind);
                return;
            }
            made->SetPosXY(static_cast<float>(x), static_cast<float>(mover.y));
            mMoverIds.push_back(made->mId);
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

    // The game stands still with every mover on screen, and the next frame
    // is saved.
    void FreezeForPicture(const std::string& shot)
    {
        mFrozen = true;
        mBoard->mGameSpeed = 0;
        const float left = mBoard->GetViewOrigin().x;
        for (size_t i = 0; i < mMoverIds.size(); ++i) {
            AppLib::GameObject* mover = mBoard->GetObjectById(mMoverIds[i]);
            if (!mover || !mover->IsOnScreen()) {
                Fail(std::string(kMovers[i].kind) + " is not on screen for " + shot);
                return;
            }
            const AnimLib::FRect& place = mover->mScreenRect;
            std::fprintf(stderr, "%s: %s at %d %d %d %d\n", ProbeName(), kMovers[i].kind,
                static_cast<int>(place.x - left), static_cast<int>(place.y), static_cast<int>(place.w),
                static_cast<int>(place.h));
        }
        SaveShot(shot);
    }

    int mUpdatesLoaded = 0;
    bool mLevelStarted = false;
    int mSettled = 0;
    int mMoverUpdates = 0;
    bool mFrozen = false;
    // The movers brought on, in the order of kMovers.
    std::vector<int> mMoverIds;
};

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "ocean_probe <screenshot folder>", []() -> AppLib::AppBase* { return new OceanProbe(); });
}
