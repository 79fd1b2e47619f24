// Runs the game as its program does, on the data archive of the working
// folder, and shows the creature's buddies on the field. Once the title
// screen shows, The Deep ("level 1-b") starts at the console with the
// random numbers seeded the same way every run; once the head has swum to
// the middle of the field each buddy takes its turn, one step each:
//
//   "buddy.png"   the puffer buddy, given at the console ("addbuddy
//                 PufferBuddy"), swims beside the head for a moment; a sub
//                 comes on at its side and the head attacks, and the
//                 puffer blows up into its spiky ball, hitting the sub. The
//                 game stands still while it is puffed up and the field is
//                 saved; the puffer's place is written to standard error
//                 ("buddy_probe: PufferBuddy at x y width height", the
//                 centre and a square about it in the picture).
//   "buddy-eel.png" the eel buddy, given at the console ("addbuddy
//                 EelBuddy"), swims beside the head for a moment; two subs
//                 come on either side and the head attacks: the screen
//                 flashes white, bolts crackle round the shaking eel and
//                 both subs hang shocked under their bolts. The field
//                 stands still a fifth of a second into the shock for the
//                 picture; the eel's place is written as the puffer's is.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time, a screenshot was not written or a buddy did not behave,
// with the reason on standard error.
#include "appframework/mtrandom.h"
#include "appframework/textutil.h"
#include "probe_app.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/eelbuddy.h"
#include "src/legs/pufferbuddy.h"
#include "src/playerobject.h"
#include "src/playerprofile.h"
#include "src/titlescreen.h"

#include <cstdio>
#include <string>

namespace {

constexpr uint32_t kRandomSeed = 9696;
// Updates after the loading before every picture must have been taken.
constexpr int kDeadline = 3000;
constexpr int kStartHearts = 5;
// Updates a new buddy swims with the head before it is shown at work.
constexpr int kSwimUpdates = 120;
// Where the sub comes on beside the buddy it is struck by.
constexpr float kSubBeside = 30.0f;
// The square about a buddy's centre written with its place.
constexpr int kPlaceSize = 160;

enum class Step { Title, HeadComing, PufferSwims, PufferPuffs, EelComing, EelSwims, SubsComing, EelShocks, Done };

// Updates of the eel's shock before its picture: the flash has faded to
// about half, the shock still plays.
constexpr int kEelShockUpdates = 20;
// Where the two subs come on, to either side of the head.
constexpr float kSubsAside = 260.0f;

class BuddyProbe : public ProbeApp {
public:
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
            Fail("the buddies did not show in time (step " + std::to_string(static_cast<int>(mStep)) + ")");
            return;
        }
        if (!mFadeFX->IsIdle() || ShotPending())
            return;
        switch (mStep) {
        case Step::Title:
            StartLevelOnceTitleShows();
            break;
        case Step::HeadComing:
            if (mBoard && HeadInPlace())
                GivePuffer();
            break;
        case Step::PufferSwims:
            if (++mStepUpdates == kSwimUpdates)
                PufferAttacksBySub();
            break;
        case Step::PufferPuffs:
            PictureThePuffedPuffer();
            break;
        case Step::EelComing:
            GiveEel();
            break;
        case Step::EelSwims:
            if (++mStepUpdates == kSwimUpdates)
                SubsComeByTheEel();
            break;
        case Step::SubsComing:
            if (++mStepUpdates == 2)
                EelAttacks();
            break;
        case Step::EelShocks:
            if (++mStepUpdates == kEelShockUpdates)
                PictureTheShock();
            break;
        case Step::Done:
            break;
        }
    }

private:
    const char* ProbeName() const override { return "buddy_probe"; }

    void Saved(const std::string& shot) override
    {
        if (shot == "buddy.png")
            GoOnAfterPicture(Step::EelComing);
        else if (shot == "buddy-eel.png")
            Finish();
    }

    // The Deep starts as a player types it at the console over the title,
    // with hearts to last.
    void StartLevelOnceTitleShows()
    {
        if (!mTitleScreen || !mWidgetManager->HasWidget(mTitleScreen))
            return;
        SeedRandom(kRandomSeed);
        const std::u16string hearts = StringToWString(std::to_string(kStartHearts));
        RunConsoleLine(u"set heartcount " + hearts);
        RunConsoleLine(u"set hitpoints " + StringToWString(std::to_string(kStartHearts * 20)));
        RunConsoleLine(u"level 1-b");
        if (!mBoard) {
            Fail("the console started no field");
            return;
        }
        // The console leaves the new field paused under it; the focus
        // resumes it.
        mWidgetManager->SetFocus(nullptr);
        mWidgetManager->SetFocus(mBoard);
        mStep = Step::HeadComing;
    }

    // An under-water board brings the head in from the side: it is in place
    // once it has reached the middle of the field.
    bool HeadInPlace()
    {
        AppLib::GameObject* head = mBoard->mPlayer;
        return head && head->GetPos().x == static_cast<float>(mBoard->mWidth / 2);
    }

    // The puffer ---------------------------------------------------------

    void GivePuffer()
    {
        RunConsoleLine(u"addbuddy PufferBuddy");
        mPufferId = 0;
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (dynamic_cast<AppLib::PufferBuddy*>(object))
                mPufferId = object->mId;
        }
        if (mPufferId == 0) {
            Fail("the console's addbuddy put no puffer on the field");
            return;
        }
        mStep = Step::PufferSwims;
        mStepUpdates = 0;
    }

    AppLib::PufferBuddy* Puffer() { return dynamic_cast<AppLib::PufferBuddy*>(mBoard->GetObjectById(mPufferId)); }

    // A sub comes on beside the puffer and the head attacks.
    void PufferAttacksBySub()
    {
        AppLib::PufferBuddy* puffer = Puffer();
        auto* head = dynamic_cast<AppLib::PlayerObject*>(mBoard->mPlayer);
        if (!puffer || !head) {
            Fail("the puffer or the head is gone before the attack");
            return;
        }
        const Vec2 at = puffer->GetPos();
        RunConsoleLine(StringToWString("spawn Sub at " + std::to_string(static_cast<int>(at.x + kSubBeside)) + ","
            + std::to_string(static_cast<int>(at.y))));
        head->Attack();
        if (puffer->mState != AppLib::PlayerBuddy::STATE_ATTACKING) {
            Fail("the puffer did not blow up when the head attacked");
            return;
        }
        mStep = Step::PufferPuffs;
    }

    // The puffer fully blown up, having hit the sub: the field stands still
    // for its picture.
    void PictureThePuffedPuffer()
    {
        AppLib::PufferBuddy* puffer = Puffer();
        if (!puffer || puffer->mState == AppLib::PlayerBuddy::STATE_RECHARGING) {
            Fail("the puffer slept without being pictured puffed up");
            return;
        }
        if (puffer->mState != AppLib::PufferBuddy::STATE_PUFFED)
            return;
        if (puffer->mHitIds.empty()) {
            Fail("the puffed-up puffer hit no sub");
            return;
        }
        mFrozen = true;
        mBoard->mGameSpeed = 0;
        WritePlace("PufferBuddy", *puffer);
        mStep = Step::Done;
        SaveShot("buddy.png");
    }

    // The field moves again after a picture, and the next buddy's turn
    // comes.
    void GoOnAfterPicture(Step next)
    {
        mFrozen = false;
        mBoard->mGameSpeed = 1;
        mStep = next;
        mStepUpdates = 0;
    }

    // The eel ------------------------------------------------------------

    void GiveEel()
    {
        RunConsoleLine(u"addbuddy EelBuddy");
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (dynamic_cast<AppLib::EelBuddy*>(object))
                mEelId = object->mId;
        }
        if (mEelId == 0) {
            Fail("the console's addbuddy put no eel on the field");
            return;
        }
        mStep = Step::EelSwims;
        mStepUpdates = 0;
    }

    AppLib::EelBuddy* Eel() { return dynamic_cast<AppLib::EelBuddy*>(mBoard->GetObjectById(mEelId)); }

    // Two subs come on, one to either side of the head.
    void SubsComeByTheEel()
    {
        const Vec2 head = mBoard->mPlayer->GetPos();
        for (const float side : { -1.0f, 1.0f }) {
            RunConsoleLine(StringToWString("spawn Sub at " + std::to_string(static_cast<int>(head.x + side * kSubsAside))
                + "," + std::to_string(static_cast<int>(head.y - 60.0f * side))));
        }
        mStep = Step::SubsComing;
        mStepUpdates = 0;
    }

    void EelAttacks()
    {
        AppLib::EelBuddy* eel = Eel();
        auto* head = dynamic_cast<AppLib::PlayerObject*>(mBoard->mPlayer);
        if (!eel || !head) {
            Fail("the eel or the head is gone before the attack");
            return;
        }
        head->Attack();
        if (eel->mState != AppLib::PlayerBuddy::STATE_ATTACKING) {
            Fail("the eel did not shock when the head attacked");
            return;
        }
        mStep = Step::EelShocks;
        mStepUpdates = 0;
    }

    // The number of subs on the field hanging under a shock.
    int ShockedSubs()
    {
        int shocked = 0;
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (object->GetInfoGroup() != "sub" || !object->IsShocked())
                continue;
            for (AppLib::GameObject* child : object->mChildren)
                shocked += child->GetInfoGroup() == "jellyshock" ? 1 : 0;
        }
        return shocked;
    }

    void PictureTheShock()
    {
        AppLib::EelBuddy* eel = Eel();
        if (!eel || eel->mState != AppLib::PlayerBuddy::STATE_ATTACKING) {
            Fail("the eel's shock ended before its picture");
            return;
        }
        if (ShockedSubs() < 2) {
            Fail("the eel's shock left a sub unshocked");
            return;
        }
        mFrozen = true;
        mBoard->mGameSpeed = 0;
        WritePlace("EelBuddy", *eel);
        mStep = Step::Done;
        SaveShot("buddy-eel.png");
    }

    // The buddy's centre in the picture, with a square about it.
    void WritePlace(const char* kind, AppLib::GameObject& buddy)
    {
        const Vec2 at = buddy.GetWorldPos();
        const float left = mBoard->GetViewOrigin().x;
        std::fprintf(stderr, "%s: %s at %d %d %d %d\n", ProbeName(), kind,
            static_cast<int>(at.x - left) - kPlaceSize / 2, static_cast<int>(at.y) - kPlaceSize / 2, kPlaceSize,
            kPlaceSize);
    }

    int mUpdatesLoaded = 0;
    Step mStep = Step::Title;
    int mStepUpdates = 0;
    bool mFrozen = false;
    int mPufferId = 0;
    int mEelId = 0;
};

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "buddy_probe <screenshot folder>", []() -> AppLib::AppBase* { return new BuddyProbe(); });
}
