/*
 * Runs a swarm controller that never moves or draws itself but steers the SwarmPart members it
 * builds. AddedToBoard makes the members, hands them to the board and sets up the formation. Each
 * Update pulls the followers toward their places around the leader, the last entry of mParts, and,
 * for a scattering kind that has lost a member, counts down to the scatter. Members report their
 * leaving through RemovePart, which empties their entry and ends the swarm when none remain;
 * SetDead and RemovedFromBoard kill whatever members are still listed.
 */
#include "src/vehicles/swarm.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/vehicles/swarmpart.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(Swarm);
REGISTER_OBJECT_CLASS(FlyingSwarm);
REGISTER_OBJECT_CLASS(ScatteringSwarm);
REGISTER_OBJECT_CLASS(FlyingScatteringSwarm);

// Tuned defaults: 4 and 7 for the stored part range, and 5 for the number of members AddedToBoard
// builds.
Swarm::Swarm()
    : mMinParts(GetTuningInt(0, TUNING_KEY, 4))
    , mMaxParts(GetTuningInt(0, TUNING_KEY, 7))
    , mMemberCount(GetTuningInt(0, TUNING_KEY, 5))
{
    SetHitPoints(100);
    mMaxHitPoints = 100;
    mDifficulty = 0;
}

void Swarm::Load()
{
    SetAnimByName(mFlying ? "images/vehicles/mech_flyingspawn.m5k" : "images/vehicles/mech_spawn.m5k");
}

void Swarm::LoadParms()
{
    EnemyVehicle::LoadParms();
    const std::string group = GetParmsGroup();
    if (!group.empty()) {
        gGameApp->mParmStore->GetIntParm(group, "Min Parts", &mMinParts);
        gGameApp->mParmStore->GetIntParm(group, "Max Parts", &mMaxParts);
    }
    SetRadius(static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) * ScreenScale());
}

void Swarm::Draw(IGraphicsDevice* /*device*/) { }

float Swarm::AngleToPlayer()
{
    if (!mBoard || !mBoard->mPlayer)
        return 0;
    const Vec2 player = mBoard->mPlayer->GetWorldPos();
    return AngleToPoint(player.x, player.y);
}

// ---------------------------------------------------------------------------
// Building the swarm

void Swarm::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    for (int i = 0; i < mMemberCount; ++i) {
        // A member the factory could not make is skipped, so mParts may hold fewer than
        // mMemberCount entries.
        if (SwarmPart* member = MakeMember())
            mParts.push_back(member);
    }
    if (!mParts.empty())
        mParts.back()->SetTurnToTarget(true);
    // Also turns the swarm toward the player and gives every member the swarm's game flags before
    // any member is queued.
    UpdateFormation();
    // The leader is queued first.
    for (auto member = mParts.rbegin(); member != mParts.rend(); ++member)
        board->AddObject(*member, false);
    mPartCount = static_cast<int>(mParts.size());
    SetCollidable(false);
    Update();
}

std::string Swarm::MemberAnimFile() const
{
    if (mScattering)
        return mFlying ? "images/vehicles/mech_flyingswarmspawn.m5k" : "images/vehicles/mech_swarmspawn.m5k";
    return mFlying ? "images/vehicles/mech_flyingspawn.m5k" : "images/vehicles/mech_spawn.m5k";
}

SwarmPart* Swarm::MakeMember()
{
    GameObject* made = GetObjectFactory().CreateObjectByName("swarmpart", true, false);
    // The factory may return some other class under this name; anything that is not a SwarmPart is
    // deleted and no member results.
    auto* member = dynamic_cast<SwarmPart*>(made);
    if (!member) {
        delete made;
        return nullptr;
    }
    member->SetAnimByName(MemberAnimFile());
    // The member's anim events come to the swarm until the member leaves
    // it (RemovePart gives them back).
    if (AnimLib::Anim* anim = member->GetAnim())
        anim->mListener = this;
    member->SetSwarm(this);
    member->SetAngle(mAngle);
    member->SetPos(GetPos());
    member->SetSpeed(mBaseSpeed);
    member->SetTargetSpeed(mBaseSpeed);
    member->SetTurnToTarget(false);
    member->SetHitPoints(GetHitPoints());
    member->mMaxHitPoints = GetHitPoints();
    return member;
}

// ---------------------------------------------------------------------------
// Every tick

void Swarm::Update()
{
    UpdateFormation();
    if (mScatterCountdown <= 0)
        return;
    mScatterCountdown -= StepSeconds();
    // Scatter runs once, on the tick the countdown crosses zero; RemovePart cannot restart it
    // afterwards because mScattered is set.
    if (mScatterCountdown <= 0)
        Scatter();
}

void Swarm::Scatter()
{
    const float angle = GetTuningFloat(0, TUNING_KEY, 1.43117f);
    for (SwarmPart* member : mParts) {
        if (!member)
            continue;
        member->mScatterTime = RandomFloatRange(0.5f, 1.0f);
        member->mScatterAngle = RandomBool() ? -angle : angle;
        member->SetSpeed(member->GetTargetSpeed() * GetTuningFloat(0, TUNING_KEY, 5.0f));
        member->SetTurnToTarget(true);
    }
    mScattered = true;
}

void Swarm::UpdateFormation()
{
    if (mScattered)
        return;
    SetAngle(AngleToPlayer());
    if (mParts.empty())
        return;
    SwarmPart* leader = mParts.back();
    if (!leader || leader->mDetached)
        return;

    // The spacing unit is a tuned 60 times the screen scale; forward follows the leader's heading
    // with y flipped, and the second vector is perpendicular to it.
    const float d = static_cast<float>(GetTuningInt(0, TUNING_KEY, 60)) * ScreenScale();
    const Vec2 p = leader->GetPos();
    const float a = leader->GetWorldAngle();
    const Vec2 forward { d * std::cos(a), -d * std::sin(a) };
    const Vec2 right { d * std::sin(a), d * std::cos(a) };
    const float front = GetTuningFloat(0, TUNING_KEY, 0.5f);
    const float back = GetTuningFloat(0, TUNING_KEY, 0.25f);
    const float outer = GetTuningFloat(0, TUNING_KEY, 1.0f);
    const float inner = GetTuningFloat(0, TUNING_KEY, 0.5f);
    // Forward and sideways shares of each place, by index; the leader's is
    // its own position.
    const float places[4][2] = { { front, outer }, { front, -outer }, { back, inner }, { back, -inner } };

    // A leader just wrapped ahead turns to the player, and in this same call its followers jump to
    // their places and its heading; the flag is cleared at the end.
    const bool snap = leader->mSnapToFormation;
    if (snap)
        leader->SetAngle(leader->AngleTo(mBoard ? mBoard->mPlayer : nullptr));
    const float heading = leader->mAngle;
    const float ease = GetTuningFloat(0, TUNING_KEY, 0.1f);
    for (size_t i = 0; i < mParts.size(); ++i) {
        SwarmPart* member = mParts[i];
        if (!member || member->mDetached)
            continue;
        member->mGameFlags = GetGameFlags();
        // Only indexes 0 to 3 have places; a follower at index 4 or later keeps its own course but
        // still gets the game flags.
        if (member == leader || i >= 4)
            continue;
        // Example: with d 60 and the leader at (100, 100) facing 0, index 0's place is (130, 160),
        // index 1's is (130, 40) and index 2's is (115, 130).
        const Vec2 place { p.x + places[i][0] * forward.x + places[i][1] * right.x,
            p.y + places[i][0] * forward.y + places[i][1] * right.y };
        if (snap) {
            member->SetPos(place);
            member->SetAngle(heading);
        } else {
            const Vec2 at = member->GetPos();
            // With the default tenth, a follower at x 100 whose place is at x 130 moves to 103
            // this tick.
            member->SetPos({ at.x + ease * (place.x - at.x), at.y + ease * (place.y - at.y) });
            member->SetAngle(member->mAngle + ease * AngleDiff(member->mAngle, heading));
        }
    }
    leader->mSnapToFormation = false;
}

// ---------------------------------------------------------------------------
// Members leaving

void Swarm::RemovePart(SwarmPart* part)
{
    // Checked before the list is searched, so a member the swarm has already forgotten also starts
    // the countdown, which defaults to 0.25 s.
    if (mScattering && !mScattered && mScatterCountdown <= 0)
        mScatterCountdown = GetTuningFloat(0, TUNING_KEY, 0.25f);
    for (SwarmPart*& entry : mParts) {
        if (entry != part)
            continue;
        --mPartCount;
        const Vec2 lastPlace = part->GetPos();
        // Nulled rather than erased, so indexes, and with them the formation places and the leader
        // at the back, stay fixed.
        entry = nullptr;
        // The member's anim speaks to the member again: it may outlive
        // the swarm.
        if (AnimLib::Anim* anim = part->GetAnim(); anim && anim->mListener == this)
            anim->mListener = part;
        if (mPartCount == 0) {
            // Reached only when every entry is null, so the swarm's own SetDead runs KillMembers
            // over an empty list.
            SetPos(lastPlace);
            SetDead(true);
        }
        return;
    }
}

void Swarm::RemovedFromBoard(BaseGame* board)
{
    KillMembers();
    EnemyVehicle::RemovedFromBoard(board);
}

void Swarm::KillMembers()
{
    // By index: each member that leaves empties its own entry.
    for (size_t i = 0; i < mParts.size(); ++i) {
        // A member's SetDead may call back into RemovePart, which nulls this same entry; the entry
        // is nulled here as well for members that no longer find their swarm.
        if (mParts[i])
            mParts[i]->SetDead(true);
        mParts[i] = nullptr;
    }
}

void Swarm::SetDead(bool dead)
{
    KillMembers();
    EnemyVehicle::SetDead(dead);
}

// ---------------------------------------------------------------------------
// The kinds

FlyingSwarm::FlyingSwarm()
{
    mFlying = true;
}

std::string FlyingSwarm::GetParmsGroup()
{
    return "swarm";
}

ScatteringSwarm::ScatteringSwarm()
{
    mScattering = true;
}

std::string ScatteringSwarm::GetParmsGroup()
{
    return "scatteringswarm";
}

FlyingScatteringSwarm::FlyingScatteringSwarm()
{
    // mScattering comes from ScatteringSwarm's constructor, which runs first; this adds the flying
    // anims, and the group stays "scatteringswarm".
    mFlying = true;
}

} // namespace AppLib
