// Runs the game as its program does, on the data archive of the working
// folder, and shows the screens between levels, saving a picture of each
// in the folder given as the only argument:
//
// 1. From the title screen a new run starts for a player who has met Open
//    Water's enemies and the subs it offers: the enemy chooser spins, and
//    its result is saved as "chooser.png".
// 2. On Open Water the creature is killed with two lives left: the lives
//    screen counts down, and "lives.png" is saved while the number pops.
// 3. The Deep's cutscene is queued as the flow queues it; a key calls the
//    skip button up ("cutscene.png"), Enter skips, and the run ends.
//
// Screens met on the way (the level map, the lab) are left by keyboard.
// Messages the game would show in a box go to standard error instead.
//
// Exit status: the game's own (0 after a normal end), or 1 when a screen
// did not show in time, a screenshot was not written, or a screen did not
// answer as it should, with the reason on standard error.
#include "appframework/textutil.h"
#include "probe_app.h"
#include "src/animbuttonwidget.h"
#include "src/cutscene.h"
#include "src/enemychooserscreen.h"
#include "src/games/basegame.h"
#include "src/levelmap.h"
#include "src/levelsmanager.h"
#include "src/livesscreen.h"
#include "src/playerprofile.h"
#include "src/store.h"
#include "src/titlescreen.h"

#include <cmath>
#include <string>

namespace {

// Updates a screen shows uncovered before it is acted on.
constexpr int kSettledUpdates = 30;
// Updates after the loading before the run must have ended.
constexpr int kDeadline = 6000;
// The number is saved once its pop has swollen it past this angle.
constexpr float kMidPop = 0.4f * static_cast<float>(M_PI);

class LivesProbe : public ProbeApp {
public:
    void Update() override
    {
        GameApp::Update();
        if (!RunOn(kDeadline, [&] {
                return std::string("the screens between levels did not all show in time; reached: ")
                    + (mChooserSaved ? "chooser " : "") + (mBoard ? "field " : "")
                    + (mHeadKilled ? "death " : "") + (mLivesSaved ? "lives " : "")
                    + (mCutsceneQueued ? "cutscene" : "");
            }))
            return;
        if (ShotPending())
            return;
        // The screens that run by themselves are caught in the act.
        if (Showing(mEnemyChooserScreen) && mEnemyChooserScreen->mState == AppLib::EnemyChooserScreen::kResult
            && !mChooserSaved) {
            SaveShot("chooser.png");
            return;
        }
        if (Showing(mLivesScreen) && mLivesScreen->mState == AppLib::LivesScreen::kCounting
            && mLivesScreen->mPopAngle >= kMidPop && !mLivesSaved) {
            SaveShot("lives.png");
            return;
        }
        if (!mFadeFX->IsIdle()) {
            mSettled = 0;
            return;
        }
        if (++mSettled >= kSettledUpdates) {
            mSettled = 0;
            Step();
        }
    }

private:
    const char* ProbeName() const override { return "lives_probe"; }

    template <typename Screen> bool Showing(Screen* screen)
    {
        return screen && mWidgetManager->HasWidget(screen);
    }

    // The next step on whatever shows, settled.
    void Step()
    {
        if (Showing(mTitleScreen) && !mNewRunStarted) {
            StartNewRun();
        } else if (Showing(mCutsceneScreen) && mLivesSaved) {
            // A key calls the skip button up.
            mWidgetManager->KeyChar(u' ');
            SaveShot("cutscene.png");
        } else if (Showing(mStore) && !mStore->mDone) {
            PressEnterOn(mStore->mDoneButton, "the lab's Done button");
        } else if (dynamic_cast<AppLib::LevelMap*>(mWidgetManager->mFocusWidget)) {
            PressKey(Platform::KeySpace);
        } else if (mBoard && mBoard->mPlayer && !mHeadKilled && mChooserSaved) {
            KillHeadWithLivesLeft();
        } else if (mBoard && mLivesSaved && !mCutsceneQueued) {
            QueueDeepCutscene();
        }
    }

    // A new run, as the title's start queues it, by a player who has met
    // Open Water's enemies and the armoured and the cloaked sub: the level
    // then adds two of its offered subs to the submarine, and the chooser
    // stops on pictures.
    void StartNewRun()
    {
        mNewRunStarted = true;
        PlayerProfile::StringList met = { "sub", "heavysub", "cloakedsub" };
        if (LevelsManager::Sublevel* openWater = mLevelsManager->GetSublevel(0, 0)) {
            for (const auto& enemy : openWater->mEnemies)
                met.push_back(StringToLower(enemy.mName));
        }
        mProfile->SetList("unlockedenemies", met);
        QueueScreen(AppLib::SCREEN_NEWGAME);
        FadeOut(mTitleScreen);
    }

    // Tried again on a later step while the creature still shrugs hits
    // off (as it does for a moment after it arrives).
    void KillHeadWithLivesLeft()
    {
        RunConsoleLine(u"set continues 2");
        AppLib::GameObject* head = mBoard->mPlayer;
        head->TakeHit(nullptr, head->mHitPoints, head->mPos.x, head->mPos.y);
        mHeadKilled = head->IsKilled();
        if (mHeadKilled)
            RunConsoleLine(u"set playerkilled 1");
    }

    // The Deep's cutscene, queued as the flow queues it when the sublevel
    // comes up.
    void QueueDeepCutscene()
    {
        mCutsceneQueued = true;
        LevelsManager::Sublevel* deep = mLevelsManager->GetSublevel(0, 1);
        if (!deep || deep->mCutscene.empty()) {
            Fail("The Deep has no cutscene");
            return;
        }
        mCutsceneName = deep->mCutscene;
        mDeepCutscene = deep->mCutscene;
        QueueScreen(AppLib::SCREEN_CUTSCENE);
        FadeOut(mBoard);
    }

    void Saved(const std::string& shot) override
    {
        if (shot == "chooser.png")
            CheckChooser();
        else if (shot == "lives.png")
            mLivesSaved = true;
        else if (shot == "cutscene.png")
            SkipCutscene();
    }

    // The result stops on the level's first two vehicles, both unlocked.
    void CheckChooser()
    {
        mChooserSaved = true;
        const auto& slots = mEnemyChooserScreen->mSlots;
        if (slots.size() != 4 || !slots[0].mImage.Get() || !slots[1].mImage.Get())
            Fail("the chooser did not stop on two pictured vehicles: " + JoinedChoices());
    }

    std::string JoinedChoices()
    {
        std::string joined;
        for (const std::string& name : mEnemyChooserScreen->mVehicleChoices)
            joined += name + " ";
        joined += "/ ";
        for (const std::string& name : mEnemyChooserScreen->mCandidates)
            joined += name + " ";
        return joined;
    }

    void SkipCutscene()
    {
        AppLib::Cutscene* cutscene = mCutsceneScreen;
        if (!cutscene->mAnim)
            Fail("The Deep's cutscene has no anim");
        if (PressEnterOn(cutscene->mSkipButton, "the skip button") && !cutscene->mDone)
            Fail("Enter did not skip the cutscene");
        // The flow names the next cutscene as the skip ends this one.
        if (!mProfile->HasSeenCutscene(mDeepCutscene))
            Fail("the skipped cutscene is not marked seen");
        Finish();
    }

    int mSettled = 0;
    bool mNewRunStarted = false;
    bool mChooserSaved = false;
    bool mHeadKilled = false;
    bool mLivesSaved = false;
    bool mCutsceneQueued = false;
    std::string mDeepCutscene;
};

} // namespace

int LivesProbeMain(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "lives_probe <screenshot folder>", []() -> AppLib::AppBase* { return new LivesProbe(); });
}
