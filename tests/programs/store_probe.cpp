// Runs the game as its program does, on the data archive of the working
// folder, and shows the lab. Once the title screen shows
// uncovered, the profile is given a creature of four limbs, a worn snail
// helmet, money, hearts and lives and the puffer just won (the limbs
// directly, the rest at the console), a fresh offer is asked for as a new
// game's script asks for it, and the lab is called up as the screen flow
// calls it. Once the lab's slot
// machine has shown the fresh offer and the lab has settled in its shop
// (the creature's bubbles rising), it is saved as "lab.png" in the folder
// given as the only argument: the offer holds the puffer, named on its
// slot. The enemy preview is bought at the console
// ("storepreviewpanel") with four enemy kinds chosen for the coming level,
// the first sublevel whose boss the player has not met and must not see:
// the preview button opens the enemy panel ("labenemies.png") and Enter on
// its back button closes it. With the pointer, the first offered limb is
// then dragged from its slot onto a limb of the creature and bought, and an
// extra limb is bought: its slot chosen on the ring ("labplacing.png", the
// hints showing) and released ("labbought.png", five limbs). Enter then
// leaves the lab by its Done button, and the run ends.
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
#include "src/enemyinfopanel.h"
#include "src/enemypanelbutton.h"
#include "src/glassjar.h"
#include "src/krelhead.h"
#include "src/legpanel.h"
#include "src/legs/krelleg.h"
#include "src/levelsmanager.h"
#include "src/playerprofile.h"
#include "src/store.h"
#include "src/titlescreen.h"

#include <cmath>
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
        if (!RunOn(kDeadline, [&] { return "the lab did not show in time"; }))
            return;
        if (!mFadeFX->IsIdle() || ShotPending()) {
            mSettled = 0;
            return;
        }
        if (!mLabCalled && TitleShows()) {
            CallUpLab();
            return;
        }
        if (mStep == Step::Enemies && EnemyPanelOpen() && ++mSettled == kSettledUpdates)
            SaveShot("labenemies.png");
        else if (mStep == Step::Placing && ++mSettled == kSettledUpdates)
            SaveShot("labplacing.png");
        else if (mStep == Step::Bought && ShopOpen() && ++mSettled == kSettledUpdates)
            SaveShot("labbought.png");
        else if (mStep == Step::Offer && ShopOpen() && ++mSettled == kSettledUpdates)
            SaveShot("lab.png");
    }

private:
    const char* ProbeName() const override { return "store_probe"; }

    void Saved(const std::string& shot) override
    {
        mSettled = 0;
        if (shot == "lab.png")
            CheckLabAndOpenEnemyPanel();
        else if (shot == "labenemies.png")
            CheckEnemiesAndBuy();
        else if (shot == "labplacing.png")
            PlaceLimb();
        else if (shot == "labbought.png")
            CheckBoughtAndLeave();
    }

    enum class Step { Offer, Enemies, Placing, Bought };

    bool TitleShows() { return mTitleScreen && mWidgetManager->HasWidget(mTitleScreen); }
    bool LabShows() { return mStore && mWidgetManager->HasWidget(mStore) && !mStore->mDone; }
    // The lab in its shop, the slot machine and the zoom over, Done shown.
    bool ShopOpen()
    {
        return LabShows() && mStore->mState == AppLib::STORE_STATE_SHOPPING && !mStore->mZooming
            && mStore->mDoneButton->mVisible;
    }
    bool EnemyPanelOpen()
    {
        return LabShows() && mStore->mState == AppLib::STORE_STATE_ENEMY_PANEL
            && mStore->mEnemyInfoPanel->mVisible;
    }

    // A creature of four limbs in a snail helmet, 1,234 coins, three hearts
    // two and a half full, two lives and the puffer just won, and a fresh
    // offer wanted; then the lab, as the flow shows it.
    void CallUpLab()
    {
        mLabCalled = true;
        mProfile->SetLegTypeCount(4);
        for (const char16_t* line : { u"set money 1234", u"set heartcount 3", u"set maxhearts 3",
                 u"set hitpoints 50", u"set helmettype snail", u"set helmethitpoints 40", u"set continues 2",
                 u"set rerolllabitems 1", u"set storepreviewpanel 1", u"set newbuddy pufferbuddy" })
            RunConsoleLine(line);
        mProfile->SetList("spawnchoices", { "sub", "heavysub", "cloakedsub", "plane" });
        ComeBeforeSecretBoss();
        QueueScreen(AppLib::SCREEN_STORE);
        FadeOut(mTitleScreen);
    }

    // The coming sublevel: the first of the first level whose boss stays a
    // secret until met.
    void ComeBeforeSecretBoss()
    {
        for (int sublevel = 0; sublevel < mLevelsManager->GetSublevelCount(0); ++sublevel) {
            const BossInfo* boss = mLevelsManager->GetSublevelBoss(0, sublevel, 0);
            if (boss && boss->mHidePreviewIfUnseen) {
                mProfile->SetLevel(0, sublevel);
                return;
            }
        }
        Fail("no sublevel keeps its boss a secret");
    }

    // The lab shows its creature with bubbles rising from it and the fresh
    // offer in its slots, the puffer's named, in the shop, with the focus
    // on Done; then the enemy panel opens.
    void CheckLabAndOpenEnemyPanel()
    {
        if (const std::string fault = LabOfferFault(*mStore, *mProfile); !fault.empty())
            Fail(fault);
        else if (!PufferOffered())
            Fail("the lab does not offer the puffer just won by its name");
        if (!mStore->mKrelhead || mStore->mKrelhead->GetNumLegs() != 4)
            Fail("the lab's creature does not have the profile's four limbs");
        else if (mStore->mGlassJars.empty() || mStore->mGlassJars[0]->mBubbles.empty())
            Fail("no bubbles rise from the lab's creature");
        else if (mStore->mState != AppLib::STORE_STATE_SHOPPING)
            Fail("the lab is not in the shop");
        else
            OpenEnemyPanel();
    }

    bool PufferOffered()
    {
        for (AppLib::AnimButtonWidget* slot : mStore->mLegPanel->mButtons) {
            if (slot->mItemName == "pufferbuddy")
                return !slot->mLabel.empty() && !slot->mHintText.empty();
        }
        return false;
    }

    void OpenEnemyPanel()
    {
        if (!mStore->mEnemyPreviewButton->mVisible) {
            Fail("the bought enemy preview shows no button");
            return;
        }
        Click(mStore->mEnemyPreviewButton);
        if (!EnemyPanelOpen())
            Fail("the enemy preview button did not open the enemy panel");
        mStep = Step::Enemies;
    }

    // The four chosen kinds and the unmet mini-boss, black; Enter on the
    // focused back button closes the panel; then the purchases.
    void CheckEnemiesAndBuy()
    {
        const AppLib::Widget* last = mStore->mEnemyInfoPanel->mButtonPanel->mWidgets.empty()
            ? nullptr
            : mStore->mEnemyInfoPanel->mButtonPanel->mWidgets.back();
        const auto* boss = dynamic_cast<const AppLib::EnemyPanelButton*>(last);
        if (mStore->mEnemyChoices.size() != 4 || mStore->mEnemyInfoPanel->mButtonPanel->mWidgets.size() != 5)
            Fail("the enemy panel does not show the four chosen kinds and the boss");
        else if (!boss || !boss->mIconSilhouette || boss->mHintText != u"???")
            Fail("the unmet boss is not a black secret");
        else if (PressEnterOn(mStore->mEnemyInfoPanel->mBottomButton, "the enemy panel's back button")
            && mStore->mState != AppLib::STORE_STATE_SHOPPING)
            Fail("Enter on the back button did not close the enemy panel");
        else if (DragFirstLimbOn())
            ChooseExtraLimbSlot();
    }

    // The pointer at the distance and ring angle from the creature's head.
    void PointAt(float angle, float distance)
    {
        const Vec2 head = mStore->mKrelhead->GetPos();
        mWidgetManager->MouseMove(static_cast<int>(head.x + std::cos(angle) * distance),
            static_cast<int>(head.y - std::sin(angle) * distance));
    }

    // The first offered limb the creature may take, clicked up from its
    // slot, carried over the first limb it may replace and dropped there:
    // bought. (A helmet repair may stand first in the offer.)
    bool DragFirstLimbOn()
    {
        AppLib::AnimButtonWidget* slot = nullptr;
        for (AppLib::AnimButtonWidget* button : mStore->mLegPanel->mButtons) {
            if (!slot && button->mId >= AppLib::Store::kFirstSlotId
                && button->mId <= AppLib::Store::kLastSlotId && !button->mDisabled
                && GetItemType(button->mItemName) == AppLib::ItemInfo::TYPE_LIMB)
                slot = button;
        }
        if (!slot) {
            Fail("the lab offers no limb to buy");
            return false;
        }
        const std::string item = slot->mItemName;
        const int money = mProfile->GetMoney();
        Click(slot);
        if (mStore->mState != AppLib::STORE_STATE_DRAGGING) {
            Fail("clicking the first slot did not pick its limb up");
            return false;
        }
        size_t target = 0;
        while (target < mStore->mEligibleLimbs.size() && !mStore->mEligibleLimbs[target])
            ++target;
        if (target == mStore->mEligibleLimbs.size()) {
            Fail("no limb of the creature may take the offered limb");
            return false;
        }
        PointAt(mStore->mLimbAngles[target], 100.0f);
        const int x = static_cast<int>(mStore->mMousePos.x);
        const int y = static_cast<int>(mStore->mMousePos.y);
        mWidgetManager->MouseDown(x, y, kMouseLeft, 0);
        mWidgetManager->MouseUp(x, y, kMouseLeft);
        if (mProfile->GetLegTypes()[target] != item || mProfile->GetMoney() != money - slot->mPrice) {
            Fail("the dragged limb was not bought onto the creature");
            return false;
        }
        return true;
    }

    // The add-a-limb button clicked with four limbs: the pointer picks the
    // third of five slots, where the preview limb grows.
    void ChooseExtraLimbSlot()
    {
        Click(mStore->mAddLegButton);
        if (mStore->mState != AppLib::STORE_STATE_PLACING_LIMB) {
            Fail("the add-a-limb button did not ask for the new limb's slot");
            return;
        }
        PointAt(mStore->mLimbAngles[2], 120.0f);
        if (mStore->mDropLimbIndex != 2 || !mStore->mKrelhead->mLimbs[2]->mPlacementPreview)
            Fail("the pointer did not choose the third slot for the new limb");
        mStep = Step::Placing;
    }

    // The release buys the limb at the chosen slot.
    void PlaceLimb()
    {
        const int money = mProfile->GetMoney();
        const int x = static_cast<int>(mStore->mMousePos.x);
        const int y = static_cast<int>(mStore->mMousePos.y);
        mWidgetManager->MouseDown(x, y, kMouseLeft, 0);
        mWidgetManager->MouseUp(x, y, kMouseLeft);
        if (mStore->mKrelhead->GetNumLegs() != 5 || mProfile->GetMoney() >= money)
            Fail("releasing over the chosen slot did not buy the fifth limb");
        mStep = Step::Bought;
    }

    // Five limbs, back in the shop; Enter leaves.
    void CheckBoughtAndLeave()
    {
        if (mStore->mKrelhead->mLimbs[2]->mPlacementPreview)
            Fail("the bought limb is still drawn as a preview");
        if (PressEnterOn(mStore->mDoneButton, "the lab's Done button") && !mStore->mDone)
            Fail("Enter did not leave the lab");
        Finish();
    }

    int mSettled = 0;
    bool mLabCalled = false;
    Step mStep = Step::Offer;
};

} // namespace

int StoreProbeMain(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "store_probe <screenshot folder>", []() -> AppLib::AppBase* { return new StoreProbe(); });
}
