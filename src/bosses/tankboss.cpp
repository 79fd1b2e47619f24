/*
 * Builds the tank's parts in the constructor and owns them through mPlacedParts, keyed by the body
 * anim's placement names, plus mHat. AddedToBoard builds the arena and hides the boss. Each Update
 * first moves the parts onto the body's placements, then runs the current state's step, and
 * BeginNamedDraw draws each part where the body anim names it. Freezes and shocks fan out to every
 * placed part, hits on the body do nothing, and only the eye passes CanBeHitBy. RemovedFromBoard
 * hands over or deletes the parts and clears the map, so the destructor deletes only what is still
 * held.
 */
#include "src/bosses/tankboss.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bosses/eyeobject.h"
#include "src/bosses/hatobject.h"
#include "src/bosses/knifeblock.h"
#include "src/bosses/mallet.h"
#include "src/bosses/treadsobject.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/games/citygame.h"
#include "src/objectfactory.h"

#include <algorithm>

namespace AppLib {

REGISTER_OBJECT_CLASS(TankBoss);

namespace {

constexpr const char* kFolder = "images/bosses/tankboss";
constexpr float kTicksPerSecond = 60.0f;

// Seconds of a random number of sixtieths between the tuning bounds.
float RandomSixtieths(float low, float high)
{
    // Example: bounds 200 and 500 give about 3.33 to 8.33 s.
    return RandomFloatRange(GetTuningFloat(0, TUNING_KEY, low), GetTuningFloat(0, TUNING_KEY, high)) / kTicksPerSecond;
}

} // namespace

// mLaunchTimer is 400 to 600 sixtieths plus 300 more, about 11.67 to 15 s. The plane gap is 30 to
// 100 sixtieths, about 0.5 to 1.67 s.
TankBoss::TankBoss()
    : mDriveTimer(RandomSixtieths(200, 500))
    , mLaunchTimer(RandomSixtieths(400, 600) + GetTuningFloat(0, TUNING_KEY, 300.0f) / kTicksPerSecond)
    , mPlaneCallIn([this] { return ChoosePlane(); }, [] { return RandomSixtieths(30, 100); })
    , mMallet(new Mallet())
    , mEye(new EyeObject())
    , mKnifeBlock(new KnifeBlock())
    , mTreads { nullptr, nullptr }
    , mHat(new HatObject())
    , mSlamTimer(GetTuningFloat(0, TUNING_KEY, 400.0f) / kTicksPerSecond)
{
    mInvulnerable = false;
    mShotClassName.clear();
    mFlags |= FLAG_LARGE | FLAG_NOT_EDIBLE;
    mTurnToTarget = false;
    // It collides with walls and damages walls only.
    mCollideFlags = FLAG_WALL;
    SetDamageFlags(FLAG_WALL);
    SetRightOfWay(10);
    mDifficulty = 65;
    mHitPoints = 4000;
    mMaxHitPoints = 4000;
    mBaseSpeed = 0;
    mSpeedVariation = 0;
    mDamage = 0;
    SetFreezeRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    SetShockRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    mRemoveWhenDone = false;
    mSlowMotionOnDeath = true;
    for (TreadsObject*& tread : mTreads) {
        tread = new TreadsObject();
        tread->mFlags |= FLAG_NOT_EDIBLE;
    }
    // The eye needs this back-pointer to reach the boss.
    mEye->mBoss = this;
    // The hat's anim ends reach the boss through its owner.
    mHat->SetOwner(this);
    // The hat is left out of this map, so it is neither placed nor scaled, frozen or shocked with
    // the parts. Each part takes the boss's freeze and shock recovery.
    const std::pair<const char*, GameObject*> placed[] = { { "ARM_PLACEMENT", mMallet }, { "EYE_PLACEMENT", mEye },
        { "KNIFEBLOCK_PLACEMENT", mKnifeBlock }, { "TREAD_PLACEMENT0", mTreads[0] },
        { "TREAD_PLACEMENT1", mTreads[1] } };
    for (const auto& [name, part] : placed) {
        mPlacedParts[name] = part;
        part->SetFreezeRecovery(GetFreezeRecovery());
        part->SetShockRecovery(GetShockRecovery());
    }
}

TankBoss::~TankBoss()
{
    // Guarded because the app may already be gone when the boss is destroyed.
    if (gGameApp)
        gGameApp->UnloadImageFolder(kFolder);
    delete mHat;
    // The map is empty after RemovedFromBoard, so parts already handed over are not deleted twice.
    for (const auto& [name, part] : mPlacedParts)
        delete part;
    mPlacedParts.clear();
}

void TankBoss::Load()
{
    gGameApp->LoadImageFolder(kFolder);
    SetAnimByName("images/bosses/tankboss/tankboss_body.m5k");
    if (mAnim)
        mAnim->mListener = this;
    mKnifeBlock->Load();
    mKnifeBlock->mCollidable = false;
    mMallet->Load();
    if (AnimLib::Anim* arm = mMallet->GetAnim())
        arm->mListener = this;
    mEye->Load();
    mHat->Load();
    for (TreadsObject* tread : mTreads) {
        tread->SetAnimByName("images/bosses/tankboss/Tankboss_treads.m5k");
        tread->mClassName = "treads";
        if (AnimLib::Anim* anim = tread->GetAnim())
            anim->PlayLabel(true, "IDLE");
    }
    Boss::Load();
    if (mAnim)
        mAnim->PlayLabel(true, "IDLE");
    // Shows the layer for the current hit points once every anim is loaded.
    UpdateDamageLayers();
}

// ---------------------------------------------------------------------------
// The arena

void TankBoss::AddedToBoard(BaseGame* board)
{
    SetSpeed(0);
    SetTargetSpeed(0);
    mEntryTimer = GetTuningFloat(0, TUNING_KEY, 3.0f) * board->GetMsPerTick();
    Boss::AddedToBoard(board);
    // Stops NPC placement for the rest of the board's run.
    board->mNpcsEnabled = false;
    BuildArena(board);
    // These are set again after the boss base's joining.
    mInvulnerable = false;
    mStateTimer = 0;
    mShockTime = 0;
    mMallet->SetDamage(mShotDamage);
    if (auto* city = dynamic_cast<CityGame*>(board)) {
        // A tuned count of zero or less adds no closing blocks.
        const int closing = GetTuningInt(0, TUNING_KEY, 8);
        if (closing > 0)
            city->AddBlocks(closing, true);
    }
    // Hidden until the entrance reveals it. The Update call places the parts at once.
    SetVisible(false);
    Update();
}

void TankBoss::BuildArena(BaseGame* board)
{
    const auto width = static_cast<float>(board->mWidth);
    const auto height = static_cast<float>(board->mHeight);
    const int end = board->mLevelEndX;
    // Example: width 800 and level end 10000 put the boss at x 9400, and 0.075 of the height above
    // the ground.
    SetPos({ static_cast<float>(end) - GetTuningFloat(0, TUNING_KEY, 0.75f) * width,
        static_cast<float>(board->GetGroundY()) - GetTuningFloat(0, TUNING_KEY, 0.075f) * height });
    auto* city = dynamic_cast<CityGame*>(board);
    // No city or no block style to average: no blocks are added.
    const int blockWidth = city ? city->GetAverageBlockWidth() : 0;
    // The length is floored to whole blocks, so anything under one block adds none.
    const auto addBlocks = [&](int length) {
        if (blockWidth > 0 && length / blockWidth > 0)
            city->AddBlocks(length / blockWidth, true);
    };
    // Twelve screens are added beyond the end. Example: width 800 gives 9600, and an average block
    // of 400 gives 24 blocks.
    addBlocks(static_cast<int>(GetTuningFloat(0, TUNING_KEY, 12.0f) * width + static_cast<float>(end)) - end);
    bool reachedEnd = true;
    // The scan stops at the first other level member, so NPCs after it are kept. NPCs up to two
    // screens behind the boss or anywhere ahead of it are removed.
    for (GameObject* object : board->mObjects) {
        if (object == this)
            continue;
        if (object->HasGameFlags(GAMEFLAG_LEVEL_MEMBER)) {
            reachedEnd = false;
            break;
        }
        if (object->HasGameFlags(GAMEFLAG_NPC)
            && object->mPos.x >= mPos.x - GetTuningFloat(0, TUNING_KEY, 2.0f) * width)
            object->SetDead(true);
    }
    // Only when no other level member remains are 12.5 more screens of blocks added.
    if (reachedEnd)
        addBlocks(static_cast<int>(GetTuningFloat(0, TUNING_KEY, 12.5f) * width));
    // Read after the blocks were added, so a city arena ends at the new street end.
    mArenaEndX = city ? city->mNextBlockX : board->mLevelEndX;
}

void TankBoss::RemovedFromBoard(BaseGame* board)
{
    for (const auto& [name, part] : mPlacedParts) {
        // A part already on the board is only marked dead and left to the board's removal.
        if (part->mBoard) {
            part->SetDead(true);
            continue;
        }
        // A part that would join the board at the end of the pass leaves
        // its waiting list before it goes.
        BaseGame::ObjectList& pending = board->mPendingObjects;
        if (std::find(pending.begin(), pending.end(), part) != pending.end())
            board->RemoveObject(part);
        delete part;
    }
    mPlacedParts.clear();
    // The hat normally never joins, so it is deleted here.
    if (mHat && mHat->mBoard)
        mHat->SetDead(true);
    else
        delete mHat;
    // Nulled so the destructor's delete does nothing.
    mHat = nullptr;
    Boss::RemovedFromBoard(board);
}

void TankBoss::FinishAddedToBoard()
{
    Boss::FinishAddedToBoard();
    // Puts the body anim at its first frame, so the placements exist before the first tick.
    if (mAnim)
        mAnim->Update(0, false);
}

// ---------------------------------------------------------------------------
// The frame of a tick

void TankBoss::Update()
{
    // The parts follow the body even while it is shocked or off a board.
    UpdateParts();
    // While shocked there is no far-right push and no state step, only the base update.
    if (!mBoard || GetShockTime() > 0) {
        Boss::Update();
        return;
    }
    // The board's far right is kept one screen ahead of the boss.
    mBoard->SetFarRight(mPos.x + GetTuningFloat(0, TUNING_KEY, 1.0f) * static_cast<float>(mBoard->mWidth), mPos.y);
    // Waiting ends the tick while it keeps waiting; the tick that ends it
    // goes on with the common steps only.
    if (mState == STATE_WAITING) {
        if (!UpdateWaiting())
            return;
    } else {
        UpdateState();
    }
    // Once exploding or dead, progress, the base update and the on-screen check all stop.
    if (mState == STATE_EXPLODING || mState == STATE_DEAD)
        return;
    KeepProgress();
    Boss::Update();
    UpdateOnScreen();
}

void TankBoss::UpdateState()
{
    switch (mState) {
    case STATE_APPROACHING:
        UpdateApproaching();
        break;
    case STATE_REVEALING:
        UpdateRevealing();
        break;
    case STATE_REVERSING:
        UpdateReversing();
        break;
    case STATE_FIGHTING:
        UpdateFighting();
        break;
    case STATE_DYING:
        UpdateDying();
        break;
    case STATE_EXPLODING:
    case STATE_DEAD:
        // Spawning is stopped again on every tick of these states.
        mBoard->StopSpawning();
        break;
    default:
        break;
    }
}

void TankBoss::KeepProgress()
{
    // Relies on the enum order, Revealing 2 to Dying 5. Example: progress 0.85 during the fight
    // freezes progress.
    if (mState >= STATE_REVEALING && mState <= STATE_DYING
        && mBoard->GetLevelProgress() > GetTuningFloat(0, TUNING_KEY, 0.8f))
        mBoard->SetProgressFrozen(true);
}

void TankBoss::UpdateOnScreen()
{
    if (!mBoard) {
        mOnScreen = false;
        return;
    }
    // Example: camera x 5000 and width 800 give a view left of 4600, so the boss counts as on
    // screen below x 6200.
    mOnScreen = GetWorldPos().x
        < static_cast<float>(ViewLeft()) + GetTuningFloat(0, TUNING_KEY, 2.0f) * static_cast<float>(mBoard->mWidth);
}

int TankBoss::ViewLeft()
{
    // Clamped so the view never starts left of 0.
    return std::max(0, static_cast<int>(mBoard->mCameraPos.x) - mBoard->mWidth / 2);
}

GameObject* TankBoss::Player()
{
    return mBoard ? mBoard->mPlayer : nullptr;
}

// ---------------------------------------------------------------------------
// Parts

bool TankBoss::PlacementPos(GameObject& object, const std::string& name, Vec2* local)
{
    AnimLib::Anim* anim = object.GetAnim();
    Matrix3 placement;
    // On failure *local is left untouched.
    if (!anim || !anim->GetNamedObjectMatrix(name, &placement))
        return false;
    *local = placement.TransformPoint({ 0, 0 });
    // A tuned switch, on as given, moves the point by the anim's origin.
    if (GetTuningInt(0, TUNING_KEY, 1) != 0) {
        const Vec2 origin = object.GetOrigin();
        *local = { local->x - origin.x, local->y - origin.y };
    }
    return true;
}

void TankBoss::UpdateParts()
{
    float freeze = mFreezeTime;
    Matrix3 world;
    GetWorldTransform(&world);
    for (const auto& [name, part] : mPlacedParts) {
        // From Dying on, each part's freeze is cleared every tick, and only the boss's own freeze
        // time is spread.
        if (mState < STATE_DYING)
            freeze = std::max(freeze, part->GetFreezeTime());
        else
            part->GameObject::Freeze(0);
        Vec2 at;
        // Placements come from the body anim and are mapped through the boss's world transform.
        if (PlacementPos(*this, name, &at))
            part->SetPos(world.TransformPoint(at));
    }
    UpdateHat();
    // With no freeze anywhere, nothing is spread and recoveries are not reset.
    if (freeze <= 0)
        return;
    // A freeze of any one of them slows them all alike.
    for (const auto& [name, part] : mPlacedParts) {
        part->GameObject::Freeze(freeze);
        part->SetFreezeRecovery(GetFreezeRecovery());
        part->SetShockRecovery(GetShockRecovery());
    }
    mFreezeTime = freeze;
}

void TankBoss::UpdateHat()
{
    if (!mHat)
        return;
    Vec2 at;
    // Without the knife block's placement, the hat keeps its last position but is still updated.
    if (mKnifeBlock && PlacementPos(*mKnifeBlock, "hat_placement", &at)) {
        Matrix3 local;
        mKnifeBlock->GetLocalTransform(&local, true);
        at = local.TransformPoint(at);
        const Vec2 block = mKnifeBlock->GetWorldPos();
        mHat->SetPos({ at.x + block.x, at.y + block.y });
        mHat->SetVisible(true);
    }
    // Calls GameObject::Update directly because the board never updates the hat.
    mHat->GameObject::Update();
}

void TankBoss::ShowDamageLayers(AnimLib::Anim* anim, int level)
{
    if (!anim)
        return;
    // Layers "damage0" to "damage2"; a level outside 0 to 2 hides all three.
    for (int i = 0; i < 3; ++i) {
        const std::string layer = "damage" + std::to_string(i);
        if (i == level)
            anim->ShowObject(layer);
        else
            anim->HideObject(layer);
    }
}

void TankBoss::UpdateDamageLayers()
{
    const int level = ThreeStageDamageLevel(*this);
    ShowDamageLayers(mAnim, level);
    for (const auto& [name, part] : mPlacedParts)
        ShowDamageLayers(part->GetAnim(), level);
}

int TankBoss::GetDamageLevel()
{
    return ThreeStageDamageLevel(*this);
}

// ---------------------------------------------------------------------------
// Drawing

void TankBoss::Draw(IGraphicsDevice* device)
{
    Boss::Draw(device);
    // Nothing raises the fade, so the overlay is drawn only once something
    // does.
    if (mState != STATE_DEAD || mWhiteFade <= 0 || !mBoard)
        return;
    // Example: a fade of 0.5 gives 127 on every channel, alpha included.
    const int fade = static_cast<int>(mWhiteFade * 255.0f);
    device->SetColorRGBA(fade, fade, fade, fade);
    // Starting at the negated device origin, the rectangle covers the board from the screen's
    // corner.
    device->FillRect(-device->mOriginX, -device->mOriginY, mBoard->mWidth, mBoard->mHeight);
    // Reset to opaque white so later drawing is not tinted.
    device->SetColor(Color(255, 255, 255, 255));
}

void TankBoss::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    if (!info->name || !info->matrix)
        return;
    const auto found = mPlacedParts.find(info->name);
    if (found == mPlacedParts.end())
        return;
    GameObject* part = found->second;
    // The part is visible only for this draw and hidden again, so it only ever appears through its
    // placement.
    part->SetVisible(true);
    part->Draw(device);
    part->SetVisible(false);
    // The hat is drawn right after the knife block, on top of it.
    if (part == mKnifeBlock && mHat)
        mHat->Draw(device);
}

// ---------------------------------------------------------------------------
// Scale, freezes, shocks and hits

void TankBoss::SetScale(Vec2 scale)
{
    Boss::SetScale(scale);
    for (const auto& [name, part] : mPlacedParts)
        part->SetScale(scale);
}

void TankBoss::Freeze(float seconds)
{
    // From Dying on, new freezes are ignored.
    if (mState >= STATE_DYING)
        return;
    GameObject::Freeze(seconds);
    for (const auto& [name, part] : mPlacedParts)
        part->GameObject::Freeze(seconds);
}

void TankBoss::Shock(float seconds, GameObject* source)
{
    // Sets the shock time directly and stops the body; each part gets its own Shock with the
    // source.
    mShockTime = seconds;
    SetSpeed(0);
    for (const auto& [name, part] : mPlacedParts)
        part->Shock(seconds, source);
}

bool TankBoss::CanBeHitBy(GameObject* attacker)
{
    // A null attacker is refused.
    return attacker && attacker == mEye;
}

// Hits on the body are ignored; damage arrives only through TakePartHit.
void TankBoss::TakeHit(GameObject* /*attacker*/, int /*damage*/, float /*x*/, float /*y*/) { }

} // namespace AppLib
