/*
 * Drives the centipede leader through its phases and keeps the books of its segment chain. Update
 * dispatches on mPhase: Waiting polls ShouldCome about once a second, Delaying counts down and
 * raises the banner, and Announcing counts down, then builds the chain with CreateParts, hands a
 * large one the boss bar and moves to Active, where only the game-flag copy to the segments is
 * left. Segments report their loss through OnPartDestroyed, which keeps mParts, mPartsAlive and
 * the chain links consistent for GetHealthFraction.
 */
#include "src/bosses/centipedeboss.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bosses/boss.h"
#include "src/bosses/centipedebosspart.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(CentipedeBoss);

namespace {

constexpr int kMiniBossCategory = 5;
// The loot list entry of one drop rolled by the board's odds.
constexpr int kLootRolled = 1;

} // namespace

CentipedeBoss::CentipedeBoss()
{
    mFlags |= FLAG_ENEMY | FLAG_LARGE;
    SetHitPoints(100);
    mMaxHitPoints = 100;
    mDifficulty = 0;
    mGameFlags = GAMEFLAG_LEVEL_MEMBER;
    // The radius is a tuning value (default 100) times the screen scale.
    SetRadius(static_cast<float>(GetTuningInt(0, TUNING_KEY, 100)) * ScreenScale());
}

CentipedeBoss::~CentipedeBoss()
{
    // A null owner skips the callback in the segment's SetOwner and leaves OwnerCentipede null, so
    // a segment outliving the leader never calls back into it.
    for (CentipedeBossPart* part : mParts) {
        if (part)
            part->SetOwner(nullptr);
    }
}

void CentipedeBoss::Draw(IGraphicsDevice* /*device*/) { }

int CentipedeBoss::GetCompendiumCategory()
{
    return kMiniBossCategory;
}

float CentipedeBoss::GetHealthFraction()
{
    // Before its chain is built the bar has nothing to show.
    if (mPartCount == 0)
        return 0;
    // For example, 7 of 28 segments alive gives 0.25.
    return static_cast<float>(mPartsAlive) / static_cast<float>(mPartCount);
}

// ---------------------------------------------------------------------------
// Joining and leaving the board

void CentipedeBoss::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    SetCollidable(false);
    SetVisible(false);
    // A large one only rolls its gold here and stays in the default Waiting phase, so the phases
    // bring it in later.
    if (IsLarge()) {
        RollMiniBossGold(mLootKinds);
        return;
    }
    // A small one skips Waiting and Delaying: with 0.01 s left in Announcing it builds its chain
    // on the next update, and no banner is raised because only UpdateDelaying announces.
    PickEntryPoint();
    mPhase = PHASE_ANNOUNCING;
    mPhaseTimer = 0.01f;
    // Replaces any earlier loot list with one rolled entry.
    mLootKinds.assign(1, kLootRolled);
}

void CentipedeBoss::RemovedFromBoard(BaseGame* board)
{
    for (CentipedeBossPart* part : mParts) {
        if (part)
            part->SetDead(true);
    }
    EnemyVehicle::RemovedFromBoard(board);
}

void CentipedeBoss::PickEntryPoint()
{
    if (!mBoard)
        return;
    // 0 enters from the left, 1 from the top, anything else from the right.
    const auto side = RandomInt(3);
    // The margin of radius times a tuning factor (default 1.5) keeps the point just outside the
    // view.
    const float margin = GetRadius() * GetTuningFloat(0, TUNING_KEY, 1.5f);
    float band = static_cast<float>(mBoard->mHeight);
    // On land the chain enters in the upper half of the view.
    if (!IsGroundCrushProof())
        band *= GetTuningFloat(0, TUNING_KEY, 0.5f);
    // Coordinates here are relative to the view and shifted by ViewLeft below; with a width of
    // 1024 and a margin of 150, a right-side entry lands at ViewLeft() + 1174.
    const auto width = static_cast<uint32_t>(mBoard->mWidth);
    Vec2 entry;
    if (side == 0)
        entry = { -margin, static_cast<float>(RandomInt(static_cast<uint32_t>(band))) };
    else if (side == 1)
        entry = { static_cast<float>(RandomInt(width)), -margin };
    else
        entry = { static_cast<float>(width) + margin, static_cast<float>(RandomInt(static_cast<uint32_t>(band))) };
    SetPos({ ViewLeft() + entry.x, entry.y });
}

// ---------------------------------------------------------------------------
// The phases

void CentipedeBoss::Update()
{
    switch (mPhase) {
    case PHASE_WAITING:
        UpdateWaiting();
        break;
    case PHASE_DELAYING:
        // Delaying counts down here and runs UpdateDelaying once at zero; the early return skips
        // the segment flag copy on those frames.
        mPhaseTimer -= StepSeconds();
        if (mPhaseTimer > 0)
            return;
        UpdateDelaying();
        break;
    case PHASE_ANNOUNCING:
        UpdateAnnouncing();
        break;
    default:
        break;
    }
    // The segments carry the leader's bookkeeping: level boss, wave member.
    for (CentipedeBossPart* part : mParts) {
        if (part)
            part->SetGameFlags(GetGameFlags());
    }
}

void CentipedeBoss::UpdateWaiting()
{
    // The check runs once per tuning period, default 1 s.
    mCheckTimer += StepSeconds();
    if (mCheckTimer < GetTuningFloat(0, TUNING_KEY, 1.0f))
        return;
    mCheckTimer = 0;
    if (!ShouldCome())
        return;
    PickEntryPoint();
    // Tuning delay before the banner, default 4 s.
    mPhase = PHASE_DELAYING;
    mPhaseTimer = GetTuningFloat(0, TUNING_KEY, 4.0f);
}

bool CentipedeBoss::ShouldCome()
{
    if (!mBoard)
        return false;
    if (!mBoard->mCreateEnemies)
        return true;
    // The last wave, with no subs left to spawn and an active member count equal to a tuning value
    // (default 0).
    return mBoard->IsOnLastWave() && mBoard->mSubsToSpawn == 0
        && mBoard->mActiveWaveMemberCount == GetTuningInt(0, TUNING_KEY, 0);
}

void CentipedeBoss::UpdateDelaying()
{
    mPhase = PHASE_ANNOUNCING;
    // Seconds of banner before the chain appears, default 5.
    mPhaseTimer = GetTuningFloat(0, TUNING_KEY, 5.0f);
    AnnounceLargeEnemy(*this, mBoard);
}

void CentipedeBoss::UpdateAnnouncing()
{
    mPhaseTimer -= StepSeconds();
    if (mPhaseTimer <= 0) {
        CreateParts();
        // Only a large centipede takes the board's boss bar.
        if (IsLarge() && mBoard)
            mBoard->SetBoss(mId);
        // The base update runs only on this one frame; in Active the leader never updates itself
        // again and so never moves.
        EnemyVehicle::Update();
        gGameApp->mProfile->MarkObjectSeen(GetInfoGroup());
        mPhase = PHASE_ACTIVE;
    }
    UpdateLoopSound();
}

// ---------------------------------------------------------------------------
// The chain

void CentipedeBoss::CreateParts()
{
    // A tuning switch (default off) moves the leader to a tuned point before the chain is built
    // there.
    if (GetTuningInt(0, TUNING_KEY, 0) != 0)
        SetPos({ static_cast<float>(GetTuningInt(0, TUNING_KEY, 512)),
            static_cast<float>(GetTuningInt(0, TUNING_KEY, 100)) });
    // Tuning count, default 28; a small centipede halves it to 14.
    int count = GetTuningInt(0, TUNING_KEY, 28);
    if (!IsLarge())
        count /= 2;
    CentipedeBossPart* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        CentipedeBossPart* part = MakePart(i, previous);
        // A factory failure ends the chain short, and the counts below then match what was made.
        if (!part)
            break;
        mParts.push_back(part);
        previous = part;
    }
    if (mParts.empty())
        return;
    mParts.back()->BecomeTail();
    // The head picks its first weave side on its first update.
    mParts.front()->mWeaveTimer = 0;
    if (mBoard) {
        // Queued from tail to head.
        for (auto part = mParts.rbegin(); part != mParts.rend(); ++part)
            mBoard->AddObject(*part, false);
    }
    // Both counts start at the built size; only OnPartDestroyed lowers mPartsAlive.
    mPartsAlive = static_cast<int>(mParts.size());
    mPartCount = mPartsAlive;
}

CentipedeBossPart* CentipedeBoss::MakePart(int index, CentipedeBossPart* previous)
{
    // Null when the factory makes nothing or an object of another type.
    auto* part = dynamic_cast<CentipedeBossPart*>(
        GetObjectFactory().CreateObjectByName("centipedebosspart", true, false));
    if (!part)
        return nullptr;
    part->mCloaked = mCloaked;
    part->SetAngle(part->AngleTo(mBoard ? mBoard->mPlayer : nullptr));
    // The head gets no leader and settles "open"; every other segment starts armoured behind the
    // previous one, linked both ways.
    part->SetLeader(previous);
    if (previous)
        previous->mFollower = part;
    part->mIndex = index;
    part->SetOwner(this);
    // Every segment takes the leader's maximum (100), replacing its own 20.
    part->SetHitPoints(mMaxHitPoints);
    // Only every seventh segment starts hittable: with 28 segments, indices 0, 7, 14 and 21.
    part->SetInvulnerable(index % 7 != 0);
    // All segments start stacked on the leader's position.
    part->SetPos(GetPos());
    if (!IsLarge())
        part->AddFlags(FLAG_WRAP_AHEAD);
    return part;
}

void CentipedeBoss::OnPartDestroyed(CentipedeBossPart* part)
{
    const int index = part->mIndex;
    // A stale index or an already cleared slot does nothing, so a second report cannot count a
    // segment twice.
    if (index < 0 || index >= static_cast<int>(mParts.size()) || mParts[index] != part)
        return;
    --mPartsAlive;
    const Vec2 lastPlace = part->GetPos();
    mParts[index] = nullptr;
    // The segment behind loses its leader and, through SetLeader, becomes a new head that opens
    // and flees.
    if (CentipedeBossPart* follower = part->mFollower)
        follower->SetLeader(nullptr);
    if (CentipedeBossPart* leader = part->mLeader) {
        leader->mFollower = nullptr;
        // The segment ahead becomes a tail only if it is a follower itself; a lone head stays a
        // head.
        if (leader->mLeader)
            leader->BecomeTail();
    }
    // Out of the chain, the segment points at none of it any more.
    part->mLeader = nullptr;
    part->mFollower = nullptr;
    // With the last segment gone the leader moves to where it died and is marked dead.
    if (mPartsAlive == 0) {
        SetPos(lastPlace);
        SetDead(true);
    }
}

} // namespace AppLib
