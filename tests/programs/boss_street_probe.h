#pragma once

// The base of the probes that play one boss's fight (or a few in a row):
// the player's hearts set before the game starts, the first sublevel
// started by its name once the title screen shows, and the probe's steps
// run one update at a time while the field is up, no fade covers it and no
// picture is pending. A step is named by a text, which a late run reports;
// the updates a step has counted start again at each new step. Two steps
// are the same in every fight: "blast" saves the death blast's picture a
// set number of updates in, and "level end" ends the run once the level is
// over.
//
// It also holds what the fights' steps share: finding a kind of object on
// the board, where an object stands across the view, rolling right until it
// stands in view, holding the head still far to the side, the strikes of the
// head and of its limbs, striking the waves down until the boss comes, and
// the next sublevel once a level is over.

#include "named_steps_probe.h"
#include "src/colorfade.h"
#include "src/gameobject.h"
#include "src/playerobject.h"
#include "src/playerprofile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// How far across the view a head held aside stands.
inline constexpr float kAside = 0.08f;

// How a boss probe's run starts and how long it may take.
struct BossStreetRun {
    // The sublevel started once the title shows, by its name.
    std::u16string sublevel;
    uint32_t seed = 0;
    // Updates after the loading before the whole run must have ended.
    int deadline = 0;
    int startHearts = 0;
    // What a late run reports, followed by the step it was on.
    std::string late;
    std::string firstStep;
    // The shot prompt counts as seen twice: it does not cover the field.
    bool shotPromptSeen = false;
    // The sublevel's first wave is made its last: the boss comes at once.
    bool lastWaveAtOnce = false;
    // The picture of the "blast" step, and the updates into the step
    // before it.
    std::string blastShot;
    int blastUpdates = 0;
};

class BossStreetProbe : public NamedStepsProbe<ProbeApp> {
public:
    explicit BossStreetProbe(BossStreetRun run)
        : NamedStepsProbe(run.firstStep)
        , mRun(std::move(run))
    {
    }

    void LoadingThreadCompleted() override
    {
        mProfile->SetHitPoints(mRun.startHearts * PlayerProfile::GetHitPointsPerHeart());
        if (mRun.shotPromptSeen)
            mProfile->SetInt("shottutorial", 2);
        GameApp::LoadingThreadCompleted();
    }

    void Update() final
    {
        GameApp::Update();
        if (!RunOn(mRun.deadline, [&] { return mRun.late + mStep; }))
            return;
        if (StartSublevelOnceTitleShows(mRun.sublevel, mRun.seed) && mRun.lastWaveAtOnce)
            MakeFirstWaveLast();
        // A street's title movie plays before its board is the one to drive.
        if (!mBoard || mCutsceneScreen || !mFadeFX->IsIdle() || ShotPending())
            return;
        if (mStep == "blast")
            SaveShotAfter(mRun.blastUpdates, mRun.blastShot);
        else if (mStep == "level end")
            FinishOnceLevelIsOver();
        else
            UpdateStep();
    }

protected:
    // Counts one update of the step; true at the update'th.
    bool CountTo(int updates) { return ++mStepUpdates == updates; }
    // Counts one update of the step; true from the update'th on (for a
    // picture that waits for something more after a while).
    bool CountedPast(int updates) { return ++mStepUpdates >= updates; }

    // The picture, once the step has counted that many updates (such as
    // the chunks of a death blast in the air).
    void SaveShotAfter(int updates, const std::string& shot)
    {
        if (CountTo(updates))
            SaveShot(shot);
    }

    // The run ends once the level is over: on land once no level member
    // lives (the object pass finishes it), under water once its last wave
    // is cleared.
    void FinishOnceLevelIsOver()
    {
        if (LevelOver())
            Finish();
    }
    bool LevelOver() { return mBoard->IsLevelFinished() || mBoard->IsLevelComplete(); }

    // Once the level is over, the next sublevel of the name starts (with
    // its first wave made its last when `lastWaveAtOnce`); true when it
    // started now.
    bool StartOnceLevelIsOver(const std::u16string& sublevel, bool lastWaveAtOnce)
    {
        if (!LevelOver() || !StartSublevel(sublevel))
            return false;
        if (lastWaveAtOnce)
            MakeFirstWaveLast();
        return true;
    }

    // The console's "setwave 2": the sublevel's first wave is its last. The
    // field gets the focus back after the console's line.
    void MakeFirstWaveLast()
    {
        RunConsoleLine(u"setwave 2");
        FocusBoard();
    }

    // The board's first object of the kind for which `wanted` holds, or
    // null.
    template <class Kind, class Wanted> Kind* Find(Wanted wanted)
    {
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (auto* found = dynamic_cast<Kind*>(object); found && wanted(*found))
                return found;
        }
        return nullptr;
    }
    template <class Kind> Kind* Find()
    {
        return Find<Kind>([](Kind&) { return true; });
    }
    template <class Kind> Kind* FindLiving()
    {
        return Find<Kind>([](Kind& found) { return !found.IsDead(); });
    }

    // How far across the view the x lies: 0 at its left edge, 1 at its
    // right.
    float Across(float x) const
    {
        return (x - mBoard->GetViewOrigin().x) / static_cast<float>(mBoard->mWidth);
    }

    // Rolls right (the Right arrow key held) while the x lies further
    // across the view than `across`; true, the key let go, once it does
    // not.
    bool RollUntilInView(float x, float across)
    {
        const bool further = Across(x) > across;
        HoldRightKey(further);
        return !further;
    }

    // The head is held still near the view's left edge at mid-height, far
    // beyond the reach of a boss that sinks in at the middle (the ocean
    // game, which brings the head back to the middle, is undone every
    // update).
    void HoldTheHeadAside()
    {
        if (auto* head = dynamic_cast<AppLib::PlayerObject*>(mBoard->mPlayer))
            head->SetPosWithBuddies(kAside * static_cast<float>(mBoard->mWidth),
                0.5f * static_cast<float>(mBoard->mHeight));
    }

    // The boss started its fight with the head held aside beyond its
    // reach, at the distance (the run fails when it came within reach).
    void CheckFoughtFromAside(AppLib::GameObject& boss, float reach)
    {
        const Vec2 at = boss.GetPos();
        const Vec2 head = mBoard->mPlayer->GetPos();
        const float distance = std::hypot(at.x - head.x, at.y - head.y);
        std::fprintf(stderr, "%s: the fight began %.0f pixels from the head held aside\n", ProbeName(), distance);
        if (distance <= reach)
            Fail("the boss came within reach of the head held aside");
    }

    // The head cannot be hurt: nothing wears it out, and no hurt tint
    // colours the pictures.
    void KeepTheHeadUnhurt()
    {
        if (mBoard->mPlayer)
            mBoard->mPlayer->SetInvulnerable(true);
    }

    // A hit of the head's own body, whose contact damage brings any enemy
    // down at once. (The board's "damage" command hits with no attacker,
    // which enemies refuse.)
    void StrikeWithTheHead(AppLib::GameObject* enemy, int damage = 1)
    {
        if (!enemy)
            return;
        const Vec2 at = enemy->GetWorldPos();
        enemy->TakeHit(mBoard->mPlayer, damage, at.x, at.y);
    }

    // A hit of the head's first limb on the target at `at` (refused while
    // the limb's cooldown runs: the step tries again); the run fails when
    // the head has no limb.
    void StrikeWithALimb(AppLib::GameObject& target, int damage, Vec2 at)
    {
        for (AppLib::GameObject* limb : mBoard->mPlayer->mChildren) {
            if (limb->mFlags & AppLib::GameObject::FLAG_LIMB) {
                target.TakeHit(limb, damage, at.x, at.y);
                return;
            }
        }
        Fail("the head has no limb to strike with");
    }

    // Every living wave member for which `spared` does not hold is struck
    // down by the head at once (by id: a blow may take others off the
    // board).
    template <class Spared> void StrikeWaveMembersDown(Spared spared)
    {
        std::vector<int> members;
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (object->HasGameFlags(AppLib::GameObject::GAMEFLAG_WAVE_MEMBER) && !object->IsKilled()
                && !spared(object))
                members.push_back(object->mId);
        }
        for (const int id : members)
            StrikeWithTheHead(mBoard->GetObjectById(id));
    }
    void StrikeWaveMembersBut(AppLib::GameObject* boss)
    {
        StrikeWaveMembersDown([boss](AppLib::GameObject* object) { return object == boss; });
    }

private:
    BossStreetRun mRun;
};

// Runs the probe of the kind as the program's main, with the usage line
// for its one argument.
template <class Probe> int RunBossStreetProbe(int argc, char** argv, const char* usage)
{
    return RunProbe(argc, argv, usage, []() -> AppLib::AppBase* { return new Probe(); });
}
