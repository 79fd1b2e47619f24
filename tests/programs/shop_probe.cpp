// Runs the game as its program does, on the data archive of the working
// folder, and takes a run to the shell shop. Each step waits for the one
// before:
// 1. Once the title screen shows, the player is given shells and the first
//    sublevel starts at the console ("level 1-a").
// 2. On its field "set continues 0" leaves no continue, and blows on the
//    head at the console ("damage") end the run, each once the last one's
//    freeze and hit flash have run out.
// 3. The death screen comes; Enter on its focused spend button sets a new
//    run up behind the shell shop.
// 4. "shellshop.png": the shell shop once its shelf has slid in, saved in
//    the folder given as the only argument; a click buys the item the
//    snakes' list button offers.
// 5. "shellaward.png": the award screen of the item bought, over the shop;
//    a click on its done button ends it.
// 6. Once the shop is idle again, a click buys the retaliation upgrade: the
//    second purchase earns a heart, and "shellbought.png" shows the
//    keeper's heart speech while it is held open.
// 7. Once the shop is idle again, a click on its done button ("TRY AGAIN"
//    after the death) leaves it, and the probe quits once the next screen
//    has taken its place.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time, a picture was not written, or the shop did not look or
// answer as it should, with the reason on standard error.
#include "appframework/mtrandom.h"
#include "appframework/textutil.h"
#include "probe_app.h"
#include "src/awardscreen.h"
#include "src/colorfade.h"
#include "src/deathscreen.h"
#include "src/games/basegame.h"
#include "src/playerobject.h"
#include "src/playerprofile.h"
#include "src/shellstore.h"
#include "src/shellstorebutton.h"
#include "src/titlescreen.h"

#include <string>

namespace {

constexpr uint32_t kRandomSeed = 7474;
// Updates after the loading before the whole run must have ended.
constexpr int kDeadline = 8000;
// Updates a screen shows uncovered before it is acted on: the field
// settles, the death screen's ghost rises, the shop's shelf slides in.
constexpr int kSettledUpdates = 60;
constexpr int kShells = 260;
// Updates the award screen shows before its picture: its flash has cleared.
constexpr int kAwardSettledUpdates = 150;
// Updates the heart speech's bubble is held open before its picture.
constexpr int kSpeechHeldUpdates = 50;
constexpr int kHearts = 3;

enum class Step { Title, Field, Death, Shop, Award, Upgrade, Bought, Done, Leaving };

class ShopProbe : public ProbeApp {
public:
    void LoadingThreadCompleted() override
    {
        // The shot prompt, seen twice before, does not cover the field.
        mProfile->SetInt("shottutorial", 2);
        GameApp::LoadingThreadCompleted();
    }

    void Update() override
    {
        GameApp::Update();
        if (!RunOn(kDeadline, [&] {
                return "the run did not reach the shell shop and leave it in time (step "
                    + std::to_string(static_cast<int>(mStep)) + ")";
            }))
            return;
        if (!mFadeFX->IsIdle() || ShotPending()) {
            mSettled = 0;
            return;
        }
        ++mSettled;
        switch (mStep) {
        case Step::Title:
            StartLevelOnceTitleShows();
            break;
        case Step::Field:
            EndTheRun();
            break;
        case Step::Death:
            SpendShells();
            break;
        case Step::Shop:
            if (ShopShows() && mSettled == kSettledUpdates)
                SaveShot("shellshop.png");
            break;
        case Step::Award:
            SaveAwardOnceSettled();
            break;
        case Step::Upgrade:
            if (ShopIdle())
                BuyUpgrade();
            break;
        case Step::Bought:
            SaveSpeechOnceHeld();
            break;
        case Step::Done:
            if (ShopIdle())
                LeaveShop();
            break;
        case Step::Leaving:
            if (!mShellStore)
                Finish();
            break;
        }
    }

private:
    const char* ProbeName() const override { return "shop_probe"; }

    void Saved(const std::string& shot) override
    {
        if (shot == "shellshop.png")
            CheckShopAndBuyListItem();
        else if (shot == "shellaward.png")
            CheckAwardAndEndIt();
        else if (shot == "shellbought.png")
            CheckHeartSpeech();
    }

    void NextStep(Step step)
    {
        mStep = step;
        mSettled = 0;
    }

    bool Shows(AppLib::Widget* screen) { return screen && mWidgetManager->HasWidget(screen); }
    bool ShopShows() { return Shows(mShellStore); }
    // No purchase effect runs or waits, and done shows.
    bool ShopIdle()
    {
        return ShopShows() && mShellStore->mEffectKind == AppLib::SHELLSHOP_EFFECT_NONE
            && mShellStore->mEffectQueue.empty() && mShellStore->mDoneButton
            && mShellStore->mDoneButton->mVisible;
    }

    // 1. Shells to spend, and the first sublevel.
    void StartLevelOnceTitleShows()
    {
        if (!Shows(mTitleScreen))
            return;
        SeedRandom(kRandomSeed);
        RunConsoleLine(u"set shells " + StringToWString(std::to_string(kShells)));
        // A run started at the console brings no hearts of its own: the
        // head would come on the field dead.
        RunConsoleLine(u"set heartcount " + StringToWString(std::to_string(kHearts)));
        RunConsoleLine(u"set hitpoints "
            + StringToWString(std::to_string(kHearts * PlayerProfile::GetHitPointsPerHeart())));
        RunConsoleLine(u"level 1-a");
        if (!mBoard) {
            Fail("the console did not start the first sublevel");
            return;
        }
        // The console leaves the new field paused under it; closing it
        // gives the field the focus again, which resumes the game.
        mWidgetManager->SetFocus(nullptr);
        mWidgetManager->SetFocus(mBoard);
        NextStep(Step::Field);
    }

    // 2. No continue left, and a blow that ends the run.
    void EndTheRun()
    {
        if (Shows(mDeathScreen)) {
            NextStep(Step::Death);
            return;
        }
        if (!Shows(mBoard) || !mBoard->mPlayer || mBoard->mPlayer->IsKilled())
            return;
        // Each blow waits for the last one's freeze and flash to run out: a
        // blow that does not land still freezes the field again, and a
        // frozen field never runs the flash out.
        if (mBoard->mFreezeTime > 0 || mBoard->mPlayer->mHitFlashTime > 0)
            return;
        RunConsoleLine(u"set continues 0");
        RunConsoleLine(u"damage " + StringToWString(std::to_string(mBoard->mPlayer->mId)) + u" 1000");
    }

    // 3. Enter on the focused spend button: a new run behind the shell shop.
    void SpendShells()
    {
        if (mSettled != kSettledUpdates)
            return;
        if (!PressEnterOn(mDeathScreen->mSpendButton, "the death screen's spend button"))
            return;
        if (mScreenQueue.empty() || mScreenQueue.front() != AppLib::SCREEN_SHELLSTORE)
            Fail("spending the shells did not lead to the shell shop");
        NextStep(Step::Shop);
    }

    // 4. The shelf at rest with the first heart level's buttons on it, done
    // reading "TRY AGAIN"; a click buys the snakes' item.
    void CheckShopAndBuyListItem()
    {
        AppLib::ShellStore& shop = *mShellStore;
        AppLib::ShellStoreButton* snakes = shop.FindButton("dna0");
        if (!shop.mButtonPanel || shop.mButtonPanel->mX != 0)
            Fail("the shop's shelf has not slid in");
        else if (shop.mButtonPanel->mWidgets.size() != 6)
            Fail("the shop does not offer the first heart level's six buttons");
        else if (!shop.mDoneButton || !shop.mDoneButton->mVisible || shop.mDoneButton->mLabel != u"TRY AGAIN")
            Fail("the shop's done button does not offer to try again");
        else if (!snakes || snakes->mDisabled)
            Fail("the snakes' list button cannot be bought");
        if (!gProbeFailure.empty()) {
            Finish();
            return;
        }
        const int shells = mProfile->GetShells();
        const int price = snakes->mPrice;
        mBoughtItem = snakes->mItemName;
        Click(snakes);
        if (mProfile->GetShells() != shells - price || !mProfile->IsItemUnlocked(mBoughtItem))
            Fail("a click on the snakes' list button did not buy its item (shells " + std::to_string(shells)
                + " -> " + std::to_string(mProfile->GetShells()) + ", effect "
                + std::to_string(shop.mEffectKind) + ")");
        NextStep(Step::Award);
    }

    // 5. The award screen over the shop, once its flash has cleared.
    void SaveAwardOnceSettled()
    {
        AppLib::AwardScreen* award = mShellStore ? mShellStore->mAwardScreen : nullptr;
        if (!Shows(award))
            mSettled = 0;
        else if (mSettled == kAwardSettledUpdates)
            SaveShot("shellaward.png");
    }

    void CheckAwardAndEndIt()
    {
        AppLib::AwardScreen& award = *mShellStore->mAwardScreen;
        if (award.mAwardName != mBoughtItem)
            Fail("the award screen does not show the item bought");
        else if (!award.mDoneButton || !award.mDoneButton->mVisible)
            Fail("the award screen shows no done button");
        else if (mShellStore->mDoneButton->mVisible)
            Fail("the shop's done button shows during the award");
        if (!gProbeFailure.empty()) {
            Finish();
            return;
        }
        Click(award.mDoneButton);
        NextStep(Step::Upgrade);
    }

    // 6. The retaliation upgrade, the second purchase: a heart.
    void BuyUpgrade()
    {
        const int hearts = mProfile->GetStartHearts();
        const int shells = mProfile->GetShells();
        const int level = mProfile->GetRetaliationLevel();
        const int price = mShellStore->mRetaliationButton->mPrice;
        Click(mShellStore->mRetaliationButton);
        if (mProfile->GetRetaliationLevel() != level + 1 || mProfile->GetShells() != shells - price)
            Fail("a click on the retaliation button did not buy it");
        else if (mProfile->GetStartHearts() != hearts + 1)
            Fail("the second purchase did not earn a heart");
        NextStep(Step::Bought);
    }

    void SaveSpeechOnceHeld()
    {
        AppLib::ShellStore& shop = *mShellStore;
        if (shop.mEffectKind != AppLib::SHELLSHOP_EFFECT_HEARTSPEECH
            || shop.mSpeechState != AppLib::SPEECH_HOLDING)
            mSettled = 0;
        else if (mSettled == kSpeechHeldUpdates)
            SaveShot("shellbought.png");
    }

    void CheckHeartSpeech()
    {
        AppLib::ShellStore& shop = *mShellStore;
        if (shop.mSpeechText.empty() || shop.mSpeechText != shop.mSpeechTextTrapped)
            Fail("the keeper does not say the heart speech");
        else if (shop.mDisplayedShells != mProfile->GetShells())
            Fail("the shell counter does not show the shells left");
        NextStep(Step::Done);
    }

    // 7. Done leaves the shop.
    void LeaveShop()
    {
        Click(mShellStore->mDoneButton);
        if (mFadeFX->IsIdle())
            Fail("the done button did not leave the shop");
        NextStep(Step::Leaving);
    }

    Step mStep = Step::Title;
    // The item of the snakes' list button when it was clicked.
    std::string mBoughtItem;
    int mSettled = 0;
};

} // namespace

int ShopProbeMain(int argc, char** argv)
{
    return RunProbe(argc, argv, "shop_probe <folder>", []() -> AppLib::AppBase* { return new ShopProbe(); });
}
