// Runs the game as its program does, on the data archive of the working
// folder, straight into the first sublevel once the loading is done (as a
// level named on the command line starts), with the random numbers seeded
// the same way every run. When the playing field has run a fixed number of
// updates from its start, its game step stops; once the fade has uncovered
// it, a cloaked submarine is put on it, and the next frame is saved to the
// path given as the only argument: the background layers, the world, the
// cloak and the water distortion, and the heads-up display with a banner
// and the boss panel, as the real graphics device draws them. Then it quits.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when the
// playing field did not show in time or the screenshot was not written,
// with the reason on standard error.
#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "probe_app.h"
#include "src/colorfade.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr uint32_t kRandomSeed = 4242;
// Updates of the playing field from its start before the picture is taken
// (the fade that uncovers it takes about twenty).
constexpr int kBoardUpdates = 60;
// Updates after the loading before the playing field must be up.
constexpr int kDeadline = 3000;
// Where the cloaked submarine lies, and how far its ripple has scrolled.
constexpr float kCloakedX = 560.0f;
constexpr float kCloakedY = 300.0f;
constexpr int kCloakUpdateCount = 50;
constexpr int kStartHearts = 3;
// How often the shot tutorial shows before it stops showing.
constexpr int kShotTutorialShows = 2;
// The boss panel slid in, as a boss shows it.
constexpr float kBossHealth = 0.6f;
constexpr float kBossPanelOffset = -300.0f;

class BoardProbe : public ProbeApp {
public:
    void LoadingThreadCompleted() override
    {
        mStartLevel = 0;
        mStartSublevel = 0;
        // The head starts with three hearts, not the empty ones of a
        // profile that never played.
        mProfile->SetHitPoints(kStartHearts * PlayerProfile::GetHitPointsPerHeart());
        // The first sublevel's introduction, which slides the display away
        // behind black bars, has been shown: the field plays as it always
        // does.
        mProfile->MarkTutorialShown("intro");
        // So has the prompt to roll into fire, which would also hide the
        // display when the level's enemies shoot.
        mProfile->SetInt("shottutorial", kShotTutorialShows);
        SeedRandom(kRandomSeed);
        GameApp::LoadingThreadCompleted();
    }

    void Update() override
    {
        // Frozen, nothing moves until the picture is taken: the main loop
        // may run a varying number of updates before the next draw.
        if (mFrozen)
            return;
        GameApp::Update();
        if (!RunOn(kDeadline, [&] { return "the playing field did not show"; }))
            return;
        if (!mBoard || ++mBoardUpdates < kBoardUpdates)
            return;
        // The field stops after the same number of its own updates on every
        // run; the fade that uncovers it ends only once a frame has shown its
        // end, which depends on how many updates the main loop runs a frame.
        mBoard->mGameSpeed = 0;
        if (mFadeFX->IsIdle())
            Freeze();
    }

private:
    const char* ProbeName() const override { return "board_probe"; }
    std::string ShotPath(const std::string&) const override { return gProbeOutput; }
    void Saved(const std::string&) override { Finish(); }

    // The game step stands still from now on; a cloaked submarine lies in
    // the middle of the view.
    void Freeze()
    {
        mFrozen = true;
        mBoard->mGameSpeed = 0;
        SaveShot("board");
        AppLib::GameObject* sub = AppLib::GetObjectFactory().CreateObjectByName("Sub", true, false);
        if (!sub) {
            Fail("no submarine to cloak");
            return;
        }
        sub->mFlags |= AppLib::GameObject::FLAG_CLOAKED;
        sub->mUpdateCount = kCloakUpdateCount;
        sub->SetPosXY(mBoard->GetViewOrigin().x + kCloakedX, kCloakedY);
        mBoard->AddObject(sub, true);
        ShowHudExtras();
    }

    // A banner at its resting size and the boss panel, part full, join the
    // heads-up display.
    void ShowHudExtras()
    {
        AppLib::BannerMessage* banner
            = mBoard->AddBanner("FONT_ANNOUNCEMENT", u"HUGE WAVE", Color(255, 60, 20), Color(255, 220, 40));
        banner->mScale = 1.0f;
        mBoard->mBossTitleShown = true;
        mBoard->mBossTitle = u"SUBMARINE";
        mBoard->mBossHealthFraction = kBossHealth;
        mBoard->mBossTitleOffset = { kBossPanelOffset * mBoard->mHeight / 768.0f, 0.0f };
    }

    int mBoardUpdates = 0;
    bool mFrozen = false;
};

} // namespace

int BoardProbeMain(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "board_probe <screenshot.png>", []() -> AppLib::AppBase* { return new BoardProbe(); });
}
