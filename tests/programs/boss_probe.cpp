// Runs the game as its program does, on the data archive of the working
// folder, with the random numbers seeded the same way every run. Once the
// start-up logo has made way for the title screen, it starts the first
// ocean sublevel straight away, as a level named on the command line starts
// (the shot prompt seen before), and shows the bosses' pieces on its
// playing field, saving a picture of each in the folder given as the only
// argument:
// - "bosswarning.png": the boss warning banner with the crab's texts ("A
//   huge enemy", "is approaching", the crab's name) and the warning word,
//   once its two tapes have slid in.
// Then it quits.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when the
// playing field did not show in time or a picture was not written, with
// the reason on standard error.
#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "probe_app.h"
#include "src/bosses/bosswarningui.h"
#include "src/colorfade.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/playerprofile.h"
#include "src/titlescreen.h"

#include <set>
#include <string>

namespace {

constexpr uint32_t kRandomSeed = 4243;
// Updates after the loading before the pictures must be taken.
constexpr int kDeadline = 3000;
// Updates the playing field runs before the first piece is shown.
constexpr int kSettledUpdates = 30;
constexpr int kStartHearts = 3;
// The banner's depth: over the heads-up display.
constexpr int kBannerDepth = 39;

class BossProbe : public ProbeApp {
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
        if (!mLoadingTakenOver || mDone)
            return;
        if (++mUpdatesLoaded > kDeadline) {
            Fail("the bosses' pieces did not show in time");
            return;
        }
        if (!mLevelStarted)
            StartLevelOnceTitleShows();
        if (!mBoard || !mFadeFX->IsIdle() || ShotPending())
            return;
        if (++mBoardUpdates == kSettledUpdates)
            AddBossWarning();
        if (mBannerId != 0 && TapesIn())
            SaveShotOnce("bosswarning.png");
    }

private:
    const char* ProbeName() const override { return "boss_probe"; }

    void Saved(const std::string& shot) override
    {
        if (shot == "bosswarning.png")
            Finish();
    }

    // The start-up logo, which plays until the title screen shows, would
    // end over the field and send the game to the title.
    void StartLevelOnceTitleShows()
    {
        if (!mTitleScreen || !mWidgetManager->HasWidget(mTitleScreen) || !mFadeFX->IsIdle())
            return;
        mLevelStarted = true;
        mProfile->SetLevel(0, 0);
        SeedRandom(kRandomSeed);
        HideTitleScreen();
    }

    // The crab's warning banner joins the board as a boss makes it.
    void AddBossWarning()
    {
        auto* banner = new AppLib::BossWarningUI();
        banner->SetTexts(GetLocalizedString("ahugeenemy"), GetLocalizedString("isapproaching"),
            GetLocalizedString("crabbossname"));
        banner->SetZOrder(kBannerDepth);
        banner->SetPosXY(static_cast<float>(mBoard->mWidth / 2), static_cast<float>(mBoard->mHeight / 2));
        mBoard->AddObject(banner, true);
        mBannerId = banner->mId;
    }

    bool TapesIn()
    {
        auto* banner = dynamic_cast<AppLib::BossWarningUI*>(mBoard->GetObjectById(mBannerId));
        if (!banner) {
            Fail("the boss warning banner left before its tapes were in");
            return false;
        }
        return banner->mReveal >= 1.0f;
    }

    // Each picture is taken once.
    void SaveShotOnce(const std::string& shot)
    {
        if (mSaved.count(shot))
            return;
        mSaved.insert(shot);
        SaveShot(shot);
    }

    int mUpdatesLoaded = 0;
    int mBoardUpdates = 0;
    int mBannerId = 0;
    bool mLevelStarted = false;
    std::set<std::string> mSaved;
};

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(argc, argv, "boss_probe <folder>", []() -> AppLib::AppBase* { return new BossProbe(); });
}
