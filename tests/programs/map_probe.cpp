// Runs the game as its program does, on the data archive of the working
// folder, and shows the level map of each level as the screen flow shows it
// between sublevels: the profile says the level's sublevel before the last
// was played and the last comes. Once the creature has walked to the last
// sublevel's node, the map is saved in the folder given as the only
// argument: "oceanmap.png", then "citymap.png" (the next map replaces the
// one shown, as the flow replaces it). The run then ends.
//
// Messages the game would show in a box go to standard error instead.
//
// Exit status: the game's own (0 after a normal end), or 1 when a map did
// not show in time, a screenshot was not written, or a map's route lacks a
// node for a sublevel of its level or left the creature elsewhere, with the
// reason on standard error.
#include "probe_app.h"
#include "src/krelhead.h"
#include "src/levelmap.h"
#include "src/playerprofile.h"

#include <cmath>
#include <string>

namespace {

// Updates a screen shows uncovered before it is acted on.
constexpr int kSettledUpdates = 30;
// Updates after the loading before the run must have ended.
constexpr int kDeadline = 2000;
// The levels shown, in order, and their pictures.
constexpr const char* kShots[] = { "oceanmap.png", "citymap.png" };
constexpr int kLevelsShown = 2;
// How near the creature ends to its node, in screen pixels.
constexpr float kAtNode = 1.0f;

class MapProbe : public ProbeApp {
public:
    void Update() override
    {
        GameApp::Update();
        if (!RunOn(kDeadline,
                [&] { return "the level maps did not all show in time; shown: " + std::to_string(mShown); }))
            return;
        if (ShotPending() || !mFadeFX->IsIdle()) {
            mSettled = 0;
            return;
        }
        if (++mSettled < kSettledUpdates)
            return;
        if (mLevel < 0 && mTitleScreen && mWidgetManager->HasWidget(mTitleScreen)) {
            SetUpLastSublevel(0);
            QueueScreen(AppLib::SCREEN_LEVELMAP);
            FadeOut(mTitleScreen);
        } else if (mLevel >= 0 && mLevelMap && mWidgetManager->HasWidget(mLevelMap) && mLevelMap->mWalkT >= 1.0f) {
            SaveShot(kShots[mLevel]);
        }
    }

private:
    const char* ProbeName() const override { return "map_probe"; }

    // The profile as a run has it when the level's last sublevel comes
    // after the one before it.
    void SetUpLastSublevel(int level)
    {
        mLevel = level;
        const int last = GetSublevelCount(level) - 1;
        mProfile->SetLevel(level, last);
        mProfile->SetInt("lastlevelplayed", level);
        mProfile->SetInt("lastsublevelplayed", last - 1);
    }

    void Saved(const std::string& /*shot*/) override
    {
        CheckRoute();
        ++mShown;
        if (mShown == kLevelsShown) {
            Finish();
            return;
        }
        SetUpLastSublevel(mShown);
        ShowLevelMap();
    }

    // A node for every sublevel of the level, the creature on the last.
    void CheckRoute()
    {
        const int sublevels = GetSublevelCount(mLevel);
        const std::vector<Vec2>& nodes = mLevelMap->mNodes;
        if (static_cast<int>(nodes.size()) != sublevels) {
            Fail("level " + std::to_string(mLevel) + " has " + std::to_string(sublevels) + " sublevels and its route "
                + std::to_string(nodes.size()) + " nodes");
            return;
        }
        const Vec2 at = mLevelMap->mHead->GetPos();
        if (std::hypot(at.x - nodes.back().x, at.y - nodes.back().y) > kAtNode)
            Fail("the creature did not walk to the last node of level " + std::to_string(mLevel));
    }

    int mSettled = 0;
    int mLevel = -1;
    int mShown = 0;
};

} // namespace

int MapProbeMain(int argc, char** argv)
{
    return RunProbe(argc, argv, "map_probe <screenshot folder>", []() -> AppLib::AppBase* { return new MapProbe(); });
}
