/*
 * The mime boss's core: construction, loading, arena set-up, the dispatch of each tick to a state
 * step, part placement, damage layers and drawing. Update places the parts first, then, unless the
 * boss is shocked, runs the step for mState; UpdateState answers whether the shared steps follow.
 * The treads live in mTreads and mPlacedParts, and mTreadsOnBoard decides whether the boss deletes
 * them or only sets them dead. The face shares a clone of the body's anim, whose frame is copied
 * every tick so that both show the same pose.
 */
#include "src/bosses/mimeboss.h"

#include "appframework/animlib/anim.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bosses/baguette.h"
#include "src/bosses/mimeface.h"
#include "src/bosses/mimelauncher.h"
#include "src/bosses/mimetreadsobject.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/games/citygame.h"
#include "src/objectfactory.h"

#include <algorithm>

namespace AppLib {

REGISTER_OBJECT_CLASS(MimeBoss);

namespace {

// The folder's images are loaded before the body anim is set.
constexpr const char* kFolder = "images/bosses/mimeboss";
constexpr const char* kBodyAnim = "images/bosses/mimeboss/mimeboss.m5k";
// The z order the boss keeps while in its arena.
constexpr int kArenaDepth = 33;
constexpr const char* kTreadPlacements[2] = { "innertrack_placement", "outertrack_placement" };
constexpr const char* kTreadAnims[2]
    = { "images/bosses/mimeboss/mimeboss_innertread.m5k", "images/bosses/mimeboss/mimeboss_outertread.m5k" };

// Tick counts divided by 60 give seconds, so 30 to 100 gives about 0.5 to 1.67 s. The call-in
// calls this function for each delay, so every delay is drawn anew.
float PlaneDelay()
{
    return RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 30.0f), GetTuningFloat(0, TUNING_KEY, 100.0f)) / 60.0f;
}

// The random timers, drawn in this order: drive, attack, gesture, launch.
float FirstDriveDelay()
{
    // 200 to 500 ticks gives about 3.33 to 8.33 s.
    return RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 200.0f), GetTuningFloat(0, TUNING_KEY, 500.0f)) / 60.0f;
}

float FirstAttackDelay()
{
    // 900 to 1200 ticks gives 15 to 20 s.
    return RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 900.0f), GetTuningFloat(0, TUNING_KEY, 1200.0f)) / 60.0f;
}

// Whole blocks of the city's block style in the length; none without a
// style to measure by.
int BlocksIn(CityGame& city, int length)
{
    const int width = city.GetAverageBlockWidth();
    // Integer division: a length of 1000 with blocks 300 wide gives 3 blocks.
    return width > 0 ? length / width : 0;
}

void AddCityBlocks(CityGame& city, int count)
{
    // Counts of zero or less add nothing.
    if (count > 0)
        city.AddBlocks(count, true);
}

float FirstGestureDelay()
{
    // Unlike the other delays, this range isn't divided by 60.
    return RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 5.0f), GetTuningFloat(0, TUNING_KEY, 9.0f));
}

} // namespace

// Members are initialized in their declared order, not the order written here, so reordering the
// declarations changes which random draw each timer gets.
MimeBoss::MimeBoss()
    : mNormalZOrder(GetZOrder())
    , mDriveTimer(FirstDriveDelay())
    , mPlaneCallIn([this] { return ChoosePlane(); }, PlaneDelay)
    , mAttackTimer(FirstAttackDelay())
    , mGestureTimer(FirstGestureDelay())
    , mFace(new MimeFace())
    , mBaguette(new Baguette())
    , mLaunchTimer((RandomFloatRange(100.0f, 200.0f) + 400.0f) / 60.0f)
    , mLauncher(new MimeLauncher())
    , mTarget(new GameObject())
{
    mFlags |= FLAG_ENEMY | FLAG_LARGE | FLAG_NOT_EDIBLE;
    mCollideFlags = FLAG_LIMB | FLAG_PLAYER_SHOT | FLAG_WALL;
    // The body deals no contact damage itself.
    mDamageFlags = 0;
    mTurnToTarget = false;
    mInvulnerable = false;
    mDifficulty = 65;
    mHitPoints = 4000;
    mMaxHitPoints = 4000;
    mBaseSpeed = 0;
    mSpeedVariation = 0;
    mDamage = 0;
    SetFreezeRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    SetShockRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    // The boss base doesn't remove the mime when it is done.
    mRemoveWhenDone = false;
    mSlowMotionOnDeath = true;
    AddChild(mFace);
    mTarget->SetVisible(false);
    mBaguette->SetOwner(this);
    AddChild(mBaguette);
}

MimeBoss::~MimeBoss()
{
    // Each child is taken off the child list before it is deleted, so the list keeps no pointer to
    // freed memory.
    for (GameObject* child : { static_cast<GameObject*>(mFace), static_cast<GameObject*>(mBaguette) }) {
        RemoveChild(child, false);
        delete child;
    }
    delete mLauncher;
    delete mTarget;
    // Treads that were handed to the board are the board's to delete.
    if (!mTreadsOnBoard) {
        for (MimeTreadsObject* tread : mTreads)
            delete tread;
    }
}

// ---------------------------------------------------------------------------
// Loading and the arena

void MimeBoss::Load()
{
    gGameApp->LoadImageFolder(kFolder);
    SetAnimByName(kBodyAnim);
    if (mAnim) {
        // The face gets its own copy of the anim, so the face can be driven separately while still
        // matching the body.
        mFace->SetAnim(mAnim->Clone());
        mAnim->mListener = this;
    }
    MakeTreads();
    PlayAnim("IDLE", true);
    mLauncher->Load();
    mTarget->SetAnimByName("images/bosses/boss_target.m5k");
    // With the boss as the marker anim's listener, the marker's anim ends reach the boss.
    if (AnimLib::Anim* marker = mTarget->GetAnim())
        marker->mListener = this;
    Boss::Load();
    // Applied once the base load is done, for the current health.
    UpdateDamageLayers();
}

void MimeBoss::MakeTreads()
{
    // The map points at the treads about to be replaced, so it is emptied first.
    mPlacedParts.clear();
    for (int i = 0; i < 2; ++i) {
        // A second load replaces the treads it holds.
        if (!mTreadsOnBoard)
            delete mTreads[i];
        auto* tread = new MimeTreadsObject();
        tread->SetAnimByName(kTreadAnims[i]);
        tread->mClassName = "treads";
        tread->PlayAnim("IDLE", true);
        mTreads[i] = tread;
        mPlacedParts[kTreadPlacements[i]] = tread;
    }
    mTreadsOnBoard = false;
    // The inner tread is only drawn; the outer one is a solid part that
    // takes and deals no damage.
    mTreads[0]->SetCollideFlags(0, true);
    mTreads[0]->SetCollidable(false);
}

void MimeBoss::AddedToBoard(BaseGame* board)
{
    // The z order is read again here, before the arena depth overrides it.
    mNormalZOrder = GetZOrder();
    mLauncher->SetOwner(this);
    mLauncher->mMissileDamage = mShotDamage;
    SetSpeed(0);
    SetTargetSpeed(0);
    // The face starts with the boss's hit points.
    mFace->SetHitPoints(GetHitPoints());
    Boss::AddedToBoard(board);
    board->mNpcsEnabled = false;
    const auto width = static_cast<float>(board->mWidth);
    const float endX = static_cast<float>(board->mLevelEndX);
    // With the level end at 10000 and a width of 1000, the boss stands at x 8500.
    mStartPos = { endX - GetTuningFloat(0, TUNING_KEY, 1.5f) * width,
        static_cast<float>(board->GetGroundY()) - GetTuningFloat(0, TUNING_KEY, 0.0f) * board->mHeight };
    SetPosXY(mStartPos.x, mStartPos.y);
    BuildArena(*board);
    mInvulnerable = false;
    mState = STATE_PEEK_HIDDEN;
    SetZOrder(kArenaDepth);
    mStateTimer = 0;
    mShockTime = 0;
    // The arena ends some blocks before the city's end.
    if (auto* city = dynamic_cast<CityGame*>(board))
        AddCityBlocks(*city, GetTuningInt(0, TUNING_KEY, 8));
    // The entry timer is three times the board's milliseconds per tick.
    mEntryTimer = GetTuningFloat(0, TUNING_KEY, 3.0f) * board->GetMsPerTick();
    // One update here places the parts before the first draw.
    Update();
}

void MimeBoss::BuildArena(BaseGame& board)
{
    auto* city = dynamic_cast<CityGame*>(&board);
    const auto width = static_cast<float>(board.mWidth);
    const int endX = board.mLevelEndX;
    if (city)
        AddCityBlocks(*city,
            BlocksIn(*city, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 12.0f) * width + static_cast<float>(endX)) - endX));
    const float npcsFrom = mPos.x - GetTuningFloat(0, TUNING_KEY, 2.0f) * width;
    // Another level boss ahead in the list leaves out the arena's stretch.
    if (!ClearNpcsUpToLevelBoss(board, *this, npcsFrom) && city)
        AddCityBlocks(*city, BlocksIn(*city, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 12.5f) * width)));
    // The arena ends where the city would place its next block; on other boards it ends at the
    // level's end.
    mArenaEndX = city ? city->mNextBlockX : board.mLevelEndX;
}

void MimeBoss::RemovedFromBoard(BaseGame* board)
{
    for (MimeTreadsObject*& tread : mTreads) {
        // Held treads are deleted; treads on the board are only set dead, and the board removes
        // them.
        if (mTreadsOnBoard)
            tread->SetDead(true);
        else
            delete tread;
        // The slot is nulled either way, so no later step reuses the pointer.
        tread = nullptr;
    }
    mPlacedParts.clear();
    mTreadsOnBoard = false;
    Boss::RemovedFromBoard(board);
}

// ---------------------------------------------------------------------------
// The frame of a tick

void MimeBoss::Update()
{
    UpdateParts();
    // While shocked, only the object update runs; the state and the common steps wait.
    if (GetShockTime() > 0) {
        GameObject::Update();
        return;
    }
    if (mBoard)
        mBoard->SetFarRight(mPos.x + GetTuningFloat(0, TUNING_KEY, 1.0f) * static_cast<float>(mBoard->mWidth),
            mPos.y);
    if (UpdateState())
        UpdateCommonSteps();
}

bool MimeBoss::UpdateState()
{
    if (!mBoard)
        return true;
    switch (mState) {
    case STATE_PEEK_HIDDEN:
        UpdatePeekHidden();
        break;
    case STATE_PEEK_UP:
        UpdatePeekUp();
        break;
    case STATE_PEEK_DOWN:
        UpdatePeekDown();
        break;
    case STATE_WAITING:
        // Waiting and Dying return their own answer on whether the common steps run.
        return UpdateWaiting();
    case STATE_APPROACHING:
        UpdateApproaching();
        break;
    case STATE_REVEALING:
        UpdateRevealing();
        break;
    case STATE_REVERSING:
        UpdateReversing();
        break;
    case STATE_TARGETING:
        // Targeting only stops spawning here; its progress comes from the marker's anim ends.
        mBoard->StopSpawning();
        break;
    case STATE_FIGHTING:
        UpdateFighting();
        break;
    case STATE_DYING:
        return UpdateDying();
    case STATE_EXPLODING:
        UpdateExploding();
        break;
    case STATE_DEAD:
        mBoard->StopSpawning();
        // Dead skips the common steps entirely.
        return false;
    default:
        break;
    }
    return true;
}

void MimeBoss::UpdateCommonSteps()
{
    if (mTarget->mVisible) {
        // The marker's anim advances only while the marker is visible.
        if (AnimLib::Anim* marker = mTarget->GetAnim())
            marker->Update(StepSeconds(), false);
    }
    Boss::Update();
    if (mAnim && mFace->GetAnim())
        mFace->GetAnim()->SetFrame(mAnim->GetFrame());
    if (!mBoard) {
        mOnScreen = false;
        return;
    }
    // This covers Revealing through Exploding, states 5 to 10; past 0.8 of the level, progress is
    // frozen.
    if (mState >= STATE_REVEALING && mState <= STATE_EXPLODING
        && mBoard->GetLevelProgress() > GetTuningFloat(0, TUNING_KEY, 0.8f))
        mBoard->SetProgressFrozen(true);
    const auto width = static_cast<float>(mBoard->mWidth);
    // The left edge of the view is clamped at 0; the boss counts as on screen when it lies within
    // two widths of that edge.
    const float viewLeft = std::max(0.0f, mBoard->mCameraPos.x - width / 2.0f);
    mOnScreen = GetWorldPos().x < viewLeft + GetTuningFloat(0, TUNING_KEY, 2.0f) * width;
}

// ---------------------------------------------------------------------------
// Parts

void MimeBoss::UpdateParts()
{
    // The longest freeze among the boss, its placed parts and its face is gathered.
    float freeze = GetFreezeTime();
    for (const auto& [name, part] : mPlacedParts) {
        freeze = std::max(freeze, part->GetFreezeTime());
        Vec2 at;
        if (PlacementPos(*this, name, part->mParent == this, &at))
            part->SetPosXY(at.x, at.y);
    }
    freeze = std::max(freeze, mFace->GetFreezeTime());
    Vec2 backpack;
    BodyObjectPos("backpack", &backpack);
    const Vec2 origin = GetOrigin();
    // Without a "backpack" object the offset is (0, 0), so the launcher sits at the position minus
    // the origin.
    mLauncher->SetPosXY(mPos.x + backpack.x - origin.x, mPos.y + backpack.y - origin.y);
    mLauncher->Update();
    if (freeze <= 0)
        return;
    // From Dying on, the freeze passed on is zero.
    if (mState >= STATE_DYING)
        freeze = 0;
    // A freeze of any one of them slows them all alike.
    for (const auto& [name, part] : mPlacedParts) {
        part->GameObject::Freeze(freeze);
        part->SetFreezeRecovery(GetFreezeRecovery());
        part->SetShockRecovery(GetShockRecovery());
    }
    mFace->SetFreezeRecovery(GetFreezeRecovery());
    mFace->SetShockRecovery(GetShockRecovery());
    // The boss keeps the shared freeze too.
    mFreezeTime = freeze;
}

void MimeBoss::PlayTreads(const char* label)
{
    for (MimeTreadsObject* tread : mTreads) {
        // Empty slots and treads without an anim are skipped.
        if (AnimLib::Anim* anim = tread ? tread->GetAnim() : nullptr)
            anim->PlayLabel(true, label);
    }
}

bool MimeBoss::BodyObjectPos(const std::string& name, Vec2* out)
{
    *out = {};
    // The output is reset first, so a missing anim or object leaves (0, 0).
    return mAnim && mAnim->GetObjectPos(out, name);
}

std::string MimeBoss::ChoosePlane()
{
    if (RandomInt(3) == 0)
        return mHard ? "cloakedheavyplane" : "cloakedplane";
    return mHard && mPhase == 2 ? "heavyplane" : "plane";
}

bool MimeBoss::BodyPointInWorld(const std::string& name, Vec2* out)
{
    Vec2 point;
    if (!BodyObjectPos(name, &point))
        return false;
    // Anim points lie in the anim's own space, whose origin is the boss's
    // position.
    const Vec2 world = GetWorldPos();
    const Vec2 origin = GetOrigin();
    *out = { world.x + point.x - origin.x, world.y + point.y - origin.y };
    return true;
}

GameObject* MimeBoss::Player()
{
    return mBoard ? mBoard->mPlayer : nullptr;
}

float MimeBoss::PlayerX()
{
    const GameObject* player = Player();
    return player ? player->mPos.x : 0.0f;
}

// ---------------------------------------------------------------------------
// Damage layers

int MimeBoss::GetDamageLevel()
{
    return ThreeStageDamageLevel(*this);
}

void MimeBoss::UpdateDamageLayers()
{
    const int level = GetDamageLevel();
    // The body and every placed part show the same level.
    AppLib::ShowOnlyDamageLayer(mAnim, level);
    for (const auto& [name, part] : mPlacedParts)
        AppLib::ShowOnlyDamageLayer(part->GetAnim(), level);
}

// ---------------------------------------------------------------------------
// Drawing

void MimeBoss::Draw(IGraphicsDevice* device)
{
    Matrix3 at;
    const Vec2 world = GetWorldPos();
    at.Translate(world.x, world.y);
    // The body is drawn at a plain world translation; the parts are drawn through BeginNamedDraw.
    DrawAt(device, &at);
    if (!mTarget->mVisible)
        return;
    // When the placement is missing, the marker keeps its last position.
    if (Vec2 placement; BodyPointInWorld("target_placement", &placement))
        mTarget->SetPosXY(placement.x, placement.y);
    mTarget->Draw(device);
}

void MimeBoss::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    if (!info->name || !info->matrix)
        return;
    const std::string name = info->name;
    GameObject* part = nullptr;
    // "backpack" maps to the launcher; other names are looked up among the placed parts, and
    // unknown names draw nothing.
    if (name == "backpack") {
        part = mLauncher;
    } else {
        const auto found = mPlacedParts.find(name);
        if (found == mPlacedParts.end())
            return;
        part = found->second;
    }
    // Drawn at the placement's transform, which already holds the body's;
    // the board does not draw the hidden treads itself.
    if (AnimLib::Anim* anim = part->GetAnim())
        anim->Draw(device, info->matrix);
}

// ---------------------------------------------------------------------------
// Small overrides

void MimeBoss::TakeHit(GameObject* /*attacker*/, int /*damage*/, float /*x*/, float /*y*/) { }

Vec2 MimeBoss::GetAimPos()
{
    Vec2 face;
    // Without the face placement, the plain position is used.
    return BodyPointInWorld("faceplacement", &face) ? face : GetPos();
}

void MimeBoss::FinishAddedToBoard()
{
    Boss::FinishAddedToBoard();
    // An update by zero time applies the current frame without advancing it.
    if (mAnim)
        mAnim->Update(0, false);
}

void MimeBoss::SetScale(Vec2 scale)
{
    Boss::SetScale(scale);
    // The parts take the same scale so that they fit their placements.
    for (const auto& [name, part] : mPlacedParts)
        part->SetScale(scale);
}

Vec2 MimeBoss::GetShockOffset()
{
    const float scale = ScreenScale();
    // At a screen scale of 2 this gives (0, -300).
    return { static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) * scale,
        static_cast<float>(GetTuningInt(0, TUNING_KEY, -150)) * scale };
}

float MimeBoss::GetShockScale()
{
    return GetTuningFloat(0, TUNING_KEY, 0.75f);
}

void MimeBoss::Freeze(float seconds)
{
    // Calling GameObject::Freeze directly skips any freeze handling in Boss.
    GameObject::Freeze(seconds);
}

GameObject* MimeBoss::Explode(float scale, float spread, int level)
{
    // The spread is multiplied by the tuning factor, so 100 becomes 50 at 0.5.
    return Boss::Explode(scale, spread * GetTuningFloat(0, TUNING_KEY, 0.5f), level);
}

} // namespace AppLib
