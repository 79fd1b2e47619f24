// Runs the game as its program does, on the data archive of the working
// folder, with the random numbers seeded the same way every run. Once the
// start-up logo has made way for the title screen, it starts the sublevel
// "Tokyo Bay" at the console (its number found by its name; the shot prompt
// seen before) and shows the buddy minigames' pieces, saving a picture of
// each step in the folder given as the only argument. Each step waits for
// the one before:
// 1. "pickups.png": the console's "spawn" drops a heart pickup and a
//    falling mine side by side above the head, and they fall toward it.
// 2. "minigame.png": with the profile's "newbuddy" set to "EelBuddy", the
//    sublevel "Eel Minigame" starts at the console; the eel swims in, and
//    once the first wave's hazards fall (the eel's hit points topped up
//    every update, so it lives) the picture shows the eel, its heart row,
//    the hazards and the shell counter.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time or a picture was not written, with the reason on
// standard error.
#include "appframework/mtrandom.h"
#include "probe_app.h"
#include "src/colorfade.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/playerprofile.h"
#include "src/titlescreen.h"

#include <string>

namespace {

constexpr uint32_t kRandomSeed = 4247;
// Updates after the loading before the whole run must have ended.
constexpr int kDeadline = 6000;
// Updates the playing field runs before the first piece is shown: the
// head has swum in and settled.
constexpr int kSettledUpdates = 250;
constexpr int kStartHearts = 3;
// How far above the head the pieces are dropped, and the mine's offset to
// the right of the heart (clear of the heart's reach, which removes mines).
constexpr int kDropHeight = 260;
constexpr int kMineOffset = 160;
// The heart's fall speed, pixels an update, as the minigames drop it.
constexpr float kPickupFall = 1.2f;
// Updates of falling before the picture.
constexpr int kFallUpdates = 60;
// Updates of the minigame before its picture may be taken (the swim-in and
// the opening pause), and the hazards it wants in view.
constexpr int kMinigameSettled = 450;
constexpr int kHazardsWanted = 3;

class MinigameProbe : public ProbeApp {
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
        if (!RunOn(
                kDeadline, [&] { return "the minigame pieces did not run their course in time: " + mStep; }))
            return;
        if (!mLevelStarted)
            StartLevelOnceTitleShows("Tokyo Bay");
        if (!mBoard || !mFadeFX->IsIdle() || ShotPending())
            return;
        if (mStep == "pickups")
            DropPickups();
        else if (mStep == "minigame")
            PlayEelMinigame();
    }

private:
    const char* ProbeName() const override { return "minigame_probe"; }

    void Saved(const std::string& shot) override
    {
        if (shot == "pickups.png")
            StartEelMinigame();
        else if (shot == "minigame.png")
            Finish();
    }

    // The start-up logo, which plays until the title screen shows, would
    // end over the field and send the game to the title.
    void StartLevelOnceTitleShows(const std::string& sublevel)
    {
        if (!TitleUncovered())
            return;
        mLevelStarted = true;
        SeedRandom(kRandomSeed);
        StartSublevel(WidenString(sublevel));
    }

    // 1. A heart and a mine dropped on the head by the console.
    void DropPickups()
    {
        ++mBoardUpdates;
        if (mBoardUpdates == kSettledUpdates) {
            const Vec2 head = mBoard->mPlayer->GetWorldPos();
            const int x = static_cast<int>(head.x);
            const int y = static_cast<int>(head.y) - kDropHeight;
            RunConsoleLine(
                u"spawn HeartPowerupMine at " + WidenString(std::to_string(x) + "," + std::to_string(y)));
            RunConsoleLine(u"spawn MineFalling at "
                + WidenString(std::to_string(x + kMineOffset) + "," + std::to_string(y)));
            FocusBoard();
            // A pickup falls at the speed its spawner gives it.
            for (AppLib::GameObject* object : mBoard->mObjects) {
                if (object->mClassName == "heartpowerupmine")
                    object->SetTargetSpeed(kPickupFall);
            }
        }
        if (mBoardUpdates == kSettledUpdates + kFallUpdates)
            SaveShot("pickups.png");
    }

    // 2. The eel's minigame, started at the console.
    void StartEelMinigame()
    {
        mProfile->SetString("newbuddy", "EelBuddy");
        StartSublevel(u"Eel Minigame");
        mStep = "minigame";
        mBoardUpdates = 0;
    }

    // Plays until enough hazards are falling in view, keeping the eel
    // alive: the picture is of a game in full swing.
    void PlayEelMinigame()
    {
        if (!mBoard->mPlayer)
            return;
        if (mBoardUpdates == 0)
            FocusBoard();
        ++mBoardUpdates;
        mBoard->mPlayer->SetHitPoints(60);
        if (mBoardUpdates > kMinigameSettled && HazardsInView() >= kHazardsWanted)
            SaveShot("minigame.png");
    }

    // The falling mines and zapper sections inside the view.
    int HazardsInView()
    {
        int count = 0;
        for (AppLib::GameObject* object : mBoard->mObjects) {
            const bool hazard = object->mClassName == "minefalling" || object->mClassName == "zappersection";
            const float y = object->GetPos().y;
            count += hazard && y > 60.0f && y < static_cast<float>(mBoard->mHeight) * 0.7f ? 1 : 0;
        }
        return count;
    }

    int mBoardUpdates = 0;
    bool mLevelStarted = false;
    std::string mStep = "pickups";
};

} // namespace

int MinigameProbeMain(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "minigame_probe <folder>", []() -> AppLib::AppBase* { return new MinigameProbe(); });
}
