// Runs the game as its program does, on the data archive of the working
// folder, wins it (see game_winning.h) and shows the end of the game and
// the credits, saving a picture of each in the folder given as the only
// argument:
//
//   "win.png"      the end of the game, while the creature laughs under the
//                  confetti; when the laugh ends the credits come.
//   "credits.png"  the credits' sea battle under way, the curtain of
//                  bubbles rising.
//   "sea.png"      a submarine blown up by a swing of the arm on its side
//                  (the mouse button of that arm), before it reached the
//                  viewer.
//   "land.png"     the first building of the land battle, risen and cracked
//                  by blows of both arms in turn; then Escape and Enter skip
//                  the credits, the title comes, and the run ends.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time, a screenshot was not written or a screen did not
// behave, with the reason on standard error.
#include "game_winning.h"
#include "src/credits.h"
#include "src/creditsbuilding.h"
#include "src/creditssub.h"

#include <string>

namespace {

// Updates after the loading before the run must have ended: the logo plays
// a few seconds, the last sublevel loads and is won (its end takes three
// seconds), the laugh four, the credits' battles, and the fades between.
constexpr int kDeadline = 8000;
// Updates the end of the game shows before its picture: its white has
// gone and the confetti has spread down the screen.
constexpr int kWinUpdates = 330;
// Updates of the credits' sea battle before its picture: the curtain of
// bubbles is on its way up.
constexpr int kSeaBattleUpdates = 80;
// A submarine this big is in reach of its side's arm.
constexpr float kSubInReach = 0.6f;
// Updates after the blow before the sea picture: the blast has grown.
constexpr int kBlastUpdates = 12;
// Updates between blows on a building (the arms take turns).
constexpr int kBlowInterval = 30;
// Updates after a building cracked before the land picture.
constexpr int kCrackUpdates = 25;

class EndingProbe : public GameWinningProbe {
public:
    EndingProbe()
        : GameWinningProbe(kDeadline, "the end of the game and the credits did not come in time", "end of game")
    {
    }

private:
    const char* ProbeName() const override { return "ending_probe"; }

    void UpdateWonStep() override
    {
        if (mStep == "end of game")
            SaveShotOnceShownFor(EndOfGameShows(), kWinUpdates, "win.png");
        else if (mStep == "credits")
            SaveShotOnceShownFor(SeaBattleShows(), kSeaBattleUpdates, "credits.png");
        else if (mStep == "sea battle")
            StrikeSub();
        else if (mStep == "land battle")
            StrikeBuilding();
        else if (mStep == "won title")
            Finish();
    }

    void ShotSaved(const std::string& shot) override
    {
        if (shot == "win.png")
            GoTo("credits");
        else if (shot == "credits.png")
            GoTo("sea battle");
        else if (shot == "sea.png")
            GoTo("land battle");
        else if (shot == "land.png")
            GoTo("skipping credits");
    }

    bool SeaBattleShows() { return CreditsReached() && mCreditsScreen->mState == AppLib::CREDITS_SEA_BATTLE; }

    // A mouse button pressed on the credits for one update: the arm of its
    // side swings.
    void SwingArm(int arm)
    {
        const int button = arm == 0 ? kMouseLeft : kMouseRight;
        mCreditsScreen->MouseDown(0, 0, button, 1);
        mHeldButton = button;
    }
    void ReleaseArm()
    {
        if (mHeldButton != 0)
            mCreditsScreen->MouseUp(0, 0, mHeldButton);
        mHeldButton = 0;
    }

    // The first submarine big enough is struck by the arm on its side; the
    // picture once the blow has landed and the blast has grown.
    void StrikeSub()
    {
        ReleaseArm();
        if (mCreditsScreen->mHitOverlayAlpha > 0.0f) {
            Fail("a submarine reached the viewer before the swing");
            return;
        }
        if (mStruckArm >= 0) {
            if (!mCreditsScreen->mArmHitDone[mStruckArm])
                return;
            if (++mSinceStrike < kBlastUpdates)
                return;
            if (AppLib::GameObject::FindLiveObject(mStruckSub))
                Fail("the swing did not blow the submarine up");
            SaveShot("sea.png");
            return;
        }
        if (mCreditsScreen->mState != AppLib::CREDITS_SEA_BATTLE) {
            Fail("the sea battle ended before a submarine came in reach");
            return;
        }
        for (AppLib::GameObject* object : mCreditsScreen->mObjects) {
            if (!dynamic_cast<AppLib::CreditsSub*>(object) || object->GetScale().x < kSubInReach)
                continue;
            mStruckArm = object->GetPos().x < static_cast<float>(mCreditsScreen->mWidth / 2) ? 0 : 1;
            mStruckSub = object->mId;
            SwingArm(mStruckArm);
            return;
        }
    }

    // Once the first building has risen, the arms take turns at it; the
    // picture once it has cracked.
    void StrikeBuilding()
    {
        ReleaseArm();
        if (mCreditsScreen->mState != AppLib::CREDITS_LAND_BATTLE || mCreditsScreen->mBuildingRise < 1.0f) {
            mStepUpdates = 0;
            return;
        }
        const AppLib::CreditsBuilding* building = mCreditsScreen->mBuildings.front();
        if (building->CreditsDamageLevel() >= 1) {
            if (++mSinceStrike >= kCrackUpdates)
                SaveShot("land.png");
            return;
        }
        mSinceStrike = 0;
        if (mStepUpdates % kBlowInterval == 0)
            SwingArm((mStepUpdates / kBlowInterval) % 2);
    }

    // The mouse button held on the credits for a swing, or 0.
    int mHeldButton = 0;
    // The arm that struck at the submarine (-1 before), and the
    // submarine's id.
    int mStruckArm = -1;
    int mStruckSub = 0;
    int mSinceStrike = 0;
};

} // namespace

int EndingProbeMain(int argc, char** argv)
{
    return RunProbe(argc, argv, "ending_probe <folder>", []() -> AppLib::AppBase* { return new EndingProbe(); });
}
