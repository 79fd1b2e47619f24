// Runs the game as its program does, on the data archive of the working
// folder, and shows the lab. Once the title screen shows
// uncovered, the profile is given a creature of four limbs, a worn snail
// helmet, money, hearts and lives (the limbs directly, the rest at the
// console), a fresh offer is asked for as a new game's script asks for it,
// and the lab is called up as the screen flow calls it. Once the lab's slot
// machine has shown the fresh offer and the lab has settled in its shop
// (the creature's bubbles rising), it is saved as "lab.png" in the folder
// given as the only argument; Enter then leaves it by its Done button, and
// the run ends.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when the lab did
// not show in time, a screenshot was not written, or the lab did not look
// or answer as it should, with the reason on standard error.
#include "lab_offer_check.h"
#include "probe_app.h"
#include "src/animbuttonwidget.h"
#include "src/glassjar.h"
#include "src/krelhead.h"
#include "src/playerprofile.h"
#include "src/store.h"
#include "src/titlescreen.h"

#include <string>

namespace {

// Updates a screen shows uncovered before it is saved and acted on.
constexpr int kSettledUpdates = 60;
// Updates after the loading before the run must have ended.
constexpr int kDeadline = 3000;

class StoreProbe : public ProbeApp {
public:
    void Update() override
    {
        GameApp::Update();
        if (!mLoadingTakenOver || mDone)
            return;
        if (++mUpdatesLoaded > kDeadline) {
            Fail("the lab did not show in time");
            return;
        }
        if (!mFadeFX->IsIdle() || ShotPending()) {
            mSettled = 0;
            return;
        }
        if (!mLabCalled && TitleShows()) {
            CallUpLab();
            return;
        }
        if (ShopOpen() && ++mSettled == kSettledUpdates)
            SaveShot("lab.png");
    }

private:
    const char* ProbeName() const override { return "store_probe"; }

    void Saved(const std::string& shot) override
    {
        if (shot == "lab.png")
            CheckAndLeaveLab();
    }

    bool TitleShows() { return mTitleScreen && mWidgetManager->HasWidget(mTitleScreen); }
    bool LabShows() { return mStore && mWidgetManager->HasWidget(mStore) && !mStore->mDone; }
    // The lab in its shop, the slot machine and the zoom over, Done shown.
    bool ShopOpen()
    {
        return LabShows() && mStore->mState == AppLib::STORE_STATE_SHOPPING && !mStore->mZooming
            && mStore->mDoneButton->mVisible;
    }

    // A creature of four limbs in a snail helmet, 1,234 coins, three hearts
    // two and a half full and two lives, and a fresh offer wanted; then the
    // lab, as the flow shows it.
    void CallUpLab()
    {
        mLabCalled = true;
        mProfile->SetLegTypeCount(4);
        for (const char16_t* line : { u"set money 1234", u"set heartcount 3", u"set maxhearts 3", u"set hitpoints 50",
                 u"set helmettype snail", u"set helmethitpoints 40", u"set continues 2",
                 u"set rerolllabitems 1" })
            RunConsoleLine(line);
        QueueScreen(AppLib::SCREEN_STORE);
        FadeOut(mTitleScreen);
    }

    // The lab shows its creature with bubbles rising from it and the fresh
    // offer in its slots, in the shop, with the focus on Done; Enter leaves
    // it.
    void CheckAndLeaveLab()
    {
        if (const std::string fault = LabOfferFault(*mStore, *mProfile); !fault.empty())
            Fail(fault);
        if (!mStore->mKrelhead || mStore->mKrelhead->GetNumLegs() != 4)
            Fail("the lab's creature does not have the profile's four limbs");
        else if (mStore->mGlassJars.empty() || mStore->mGlassJars[0]->mBubbles.empty())
            Fail("no bubbles rise from the lab's creature");
        else if (mStore->mState != AppLib::STORE_STATE_SHOPPING)
            Fail("the lab is not in the shop");
        if (PressEnterOn(mStore->mDoneButton, "the lab's Done button") && !mStore->mDone)
            Fail("Enter did not leave the lab");
        Finish();
    }

    int mUpdatesLoaded = 0;
    int mSettled = 0;
    bool mLabCalled = false;
};

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "store_probe <screenshot folder>", []() -> AppLib::AppBase* { return new StoreProbe(); });
}
