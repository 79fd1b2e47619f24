// The walking building's structure: its parts, its set-up on a city board
// (the arena block, the fence and the long street before it), the placing
// of its parts every tick, its listener duties and its draw hooks.

#include "src/bosses/whitehouse.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bosses/whitehousearm.h"
#include "src/bosses/whitehousebellarm.h"
#include "src/bosses/whitehousehead.h"
#include "src/bosses/whitehouseleg.h"
#include "src/gameapp.h"
#include "src/gameobjectmanager.h"
#include "src/games/basegame.h"
#include "src/games/citygame.h"
#include "src/levelsmanager.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cstring>

namespace AppLib {

REGISTER_OBJECT_CLASS(WhiteHouse);

namespace {

constexpr const char* kFolder = "images/bosses/whitehouse/";
// Defaults for tuned values: hit points, and the freeze and shock recovery.
constexpr int kHitPoints = 8000;
constexpr float kRecovery = 10.0f;
// Blocks laid in one go after the arena block, and the street's length
// before the arrival point, in board widths.
constexpr int kArenaBlocks = 4;
constexpr float kStreetWidths = 12.5f;
constexpr float kFenceOffsetX = 200.0f;
constexpr float kFenceY = 575.0f;

std::string Art(const char* name)
{
    return std::string(kFolder) + name;
}

} // namespace

WhiteHouse::WhiteHouse()
    : mArm(new WhiteHouseArm())
    , mBellArm(new WhiteHouseBellArm())
    , mHead(new WhiteHouseHead())
    , mEagle(new GameObject())
    , mInnerLeg(new WhiteHouseLeg())
    , mOuterLeg(new WhiteHouseLeg())
    , mWalkTimer(RandomFloatRange(100.0f, 500.0f) / 60.0f)
    , mLauncher(new GameObject())
    , mLauncherTimer((RandomFloatRange(400.0f, 600.0f) + 900.0f) / 60.0f)
    , mRising(new GameObject())
{
    mFlags |= FLAG_SORT_BY_Y | FLAG_LARGE | FLAG_NOT_EDIBLE;
    SetCollideFlags(6, false);
    SetDamageFlags(0);
    mTurnToTarget = false;
    mTargetSpeed = 0;
    mHitPoints = GetTuningInt(0, TUNING_KEY, kHitPoints);
    mMaxHitPoints = mHitPoints;
    mRemoveWhenDone = false;
    mSlowMotionOnDeath = true;
    SetFreezeRecovery(GetTuningFloat(0, TUNING_KEY, kRecovery));
    SetShockRecovery(GetTuningFloat(0, TUNING_KEY, kRecovery));
    // The arms and eagle are placed each tick from the body anim's named objects, and mParts holds
    // them for shock and deletion. The head is placed separately, only while attached.
    const std::pair<const char*, GameObject*> placed[]
        = { { "innerarm_placement", mArm }, { "outerarm_placement", mBellArm }, { "eagle_placement", mEagle } };
    for (const auto& [name, part] : placed) {
        mPartPlacements[name] = part;
        mParts.push_back(part);
        part->SetFreezeRecovery(GetFreezeRecovery());
        part->SetShockRecovery(GetShockRecovery());
    }
    mArm->SetZOrder(-1);
    mHead->SetZOrder(mZOrder - 2);
    // Legs are children that collide by the body anim's shapes, with the body's hit points.
    for (const auto& [leg, shape] :
        { std::pair { mInnerLeg, "collision_inner" }, std::pair { mOuterLeg, "collision_outer" } }) {
        leg->SetCollisionName(shape);
        leg->mFlags = FLAG_ENEMY | FLAG_NOT_EDIBLE;
        leg->SetCollideFlags(6, false);
        leg->SetDamageFlags(0);
        leg->mHitPoints = mHitPoints;
        leg->mMaxHitPoints = mHitPoints;
        AddChild(leg);
    }
    mLauncher->SetZOrder(-1);
    AddChild(mLauncher);
    mArm->SetOwner(this);
    mBellArm->SetOwner(this);
    AddGameFlags(GAMEFLAG_LEVEL_MEMBER);
}

WhiteHouse::~WhiteHouse()
{
    // The wall belongs to the board; it is only marked dead.
    if (mWall)
        mWall->SetDead(true);
    // The queue deletes each object once, whoever queued it first.
    GameObjectManager* manager = GameObjectManager::Get();
    if (mHead && manager)
        manager->QueueDelete(mHead);
    // Each part is detached from the children before it is queued, or deleted at once when there
    // is no manager.
    for (GameObject* part : mParts) {
        RemoveChild(part, false);
        if (manager)
            manager->QueueDelete(part);
        else
            delete part;
    }
    // After RemovedFromBoard, mRising is null and this deletes nothing.
    delete mRising;
    mGroundOverlay.Release();
}

void WhiteHouse::Load()
{
    SetAnimByName(Art("mechforce1_body.m5k"));
    mArm->Load();
    mHead->Load();
    mBellArm->Load();
    mEagle->SetAnimByName(Art("mechforce1_eagle.m5k"));
    mLauncher->SetAnimByName(Art("mechforce1_launcher.m5k"));
    // The launcher idles in a loop and reports its anim events to the body.
    if (AnimLib::Anim* anim = mLauncher->GetAnim()) {
        anim->mListener = this;
        anim->PlayLabel(true, "idle");
    }
    // Only the cache's entry under the image's name is wanted (the street
    // looks the boss's tile up by it): the copy goes at once.
    ImageRef grass;
    gGameApp->GetImage(grass, Art("grassbeard"), false, false);
    if (AnimLib::Anim* copy = grass.Get() ? AnimLib::GetAnimFromImage(grass) : nullptr)
        copy->Release();
    mRising->SetAnimByName(Art("mechforce1_rising.m5k"));
    // The ground overlay is kept: its half width sets the body's x in BuildStreet, and the
    // destructor releases it.
    gGameApp->GetImage(mGroundOverlay, Art("ground_overlay"), false, false);
    // Base loading comes last, after every part's anim.
    Boss::Load();
}

// ---------------------------------------------------------------------------
// Set-up on the board

void WhiteHouse::AddedToBoard(BaseGame* board)
{
    Boss::AddedToBoard(board);
    // It moves only by planting its feet: no speed of its parameters.
    SetTargetSpeed(0);
    SetSpeed(0);
    // Removing first keeps the body in the listener list only once, at its end.
    board->RemoveListener(this);
    board->mListeners.push_back(this);
    BuildWall(board);
    mRising->SetScale(GetScale());
    board->AddObject(mRising, false);
    UpdateDamageLayers();
    board->mNpcsEnabled = false;
    BuildStreet(board);
    mWalking = false;
    // The head draws just below the body (29 against 30) and starts in state 0, attached.
    SetZOrder(30);
    if (mHead) {
        mHead->SetZOrder(29);
        mHead->mHeadState = 0;
    }
    // The anims of all parts, the head and the body stand still until something restarts them.
    for (const auto& [name, part] : mPartPlacements) {
        if (AnimLib::Anim* anim = part->GetAnim())
            anim->Stop();
    }
    for (GameObject* object : { static_cast<GameObject*>(mHead), static_cast<GameObject*>(this) }) {
        if (AnimLib::Anim* anim = object ? object->GetAnim() : nullptr)
            anim->Stop();
    }
    if (mHead) {
        board->AddObject(mHead, false);
        mHead->SetVisible(false);
    }
    // Parts are placed only after BuildStreet has moved the body, and the rising overlay then
    // joins it at the same spot.
    UpdateParts();
    mRising->SetPos(mPos);
    if (AnimLib::Anim* anim = mRising->GetAnim())
        anim->mListener = this;
    if (gConsole)
        gConsole->AddListener(this, 0);
}

void WhiteHouse::BuildWall(BaseGame* board)
{
    // A vertical edge from (0, board height) to (0, 0) in the wall's own space, colliding with
    // limbs.
    mWall = MakeEdgeObject("whitehousewall", { 0.0f, static_cast<float>(board->mHeight) }, { 0.0f, 0.0f });
    mWall->TransformCollisionEdges();
    mWall->SetCollideFlags(FLAG_LIMB, true);
    board->AddObject(mWall, true);
}

void WhiteHouse::BuildStreet(BaseGame* board)
{
    mState = STATE_HIDDEN;
    SetVisible(false);
    auto* city = dynamic_cast<CityGame*>(board);
    // Off a city there is no street: the body stands where it was put.
    if (!city)
        return;
    // start is where the arena block begins; the street's length is measured from it.
    const int start = city->mNextBlockX;
    city->AddBuildingBlock(this, AnimLib::GetAnim(GetProperty("bgtilename")), nullptr);
    // The arena x is where the block after the arena block begins.
    mArenaX = static_cast<float>(city->mNextBlockX);
    city->mRoadTileIndex = 1;
    city->AddBlocks(GetTuningInt(0, TUNING_KEY, kArenaBlocks), false);
    // The body stands half the ground overlay's width past that x, on the ground line. Without the
    // overlay it stands right at it.
    SetPos({ mArenaX + static_cast<float>(mGroundOverlay.Get() ? mGroundOverlay.Get()->GetWidth() / 2 : 0),
        static_cast<float>(board->GetGroundY()) });
    mFence = GetObjectFactory().CreateObjectByName("fence", true, false);
    if (mFence) {
        // By default the fence stands 200 left of the arena x, at y 575.
        mFence->SetPos({ mArenaX - GetTuningFloat(0, TUNING_KEY, kFenceOffsetX), GetTuningFloat(0, TUNING_KEY, kFenceY) });
        board->AddObject(mFence, false);
    }
    city->mRoadTileIndex = 1;
    city->AddBlocks(GetTuningInt(0, TUNING_KEY, kArenaBlocks), false);
    const LevelsManager::Sublevel* sublevel = board->GetSublevel();
    // Sublevels whose name contains "TEST" get no long street.
    if (sublevel && sublevel->mName.find(u"TEST") != std::u16string::npos)
        return;
    const float length = GetTuningFloat(0, TUNING_KEY, kStreetWidths) * static_cast<float>(board->mWidth);
    // Groups of 4 blocks are laid until the street reaches 12.5 board widths from start; a
    // 1024-wide board needs 12800.
    do {
        const int before = city->mNextBlockX;
        city->AddBlocks(GetTuningInt(0, TUNING_KEY, kArenaBlocks), false);
        // A city without road tiles cannot grow.
        if (city->mNextBlockX == before)
            break;
    } while (static_cast<float>(city->mNextBlockX - start) < length);
}

void WhiteHouse::BeginGame()
{
    Boss::BeginGame();
    if (!mBoard)
        return;
    // The camera's right limit is saved before the fight.
    mSavedCameraMaxX = mBoard->mCameraMaxX;
    // from becomes the x of the closest level member left of the body, or 0 if there is none. The
    // body itself is excluded, since its x is not below its own.
    float from = 0;
    for (GameObject* object : mBoard->mObjects) {
        if (object->HasGameFlags(GAMEFLAG_LEVEL_MEMBER) && object->mPos.x < mPos.x && object->mPos.x >= from)
            from = object->mPos.x;
    }
    // Clearable objects at or past that x that are off screen are killed.
    for (GameObject* object : mBoard->mObjects) {
        if ((object->mFlags & FLAG_CLEARABLE) && object->mPos.x >= from && !object->mOnScreen)
            object->SetDead(true);
    }
}

void WhiteHouse::RemovedFromBoard(BaseGame* board)
{
    if (gConsole)
        gConsole->RemoveListener(this);
    // These are nulled after being marked dead, so the destructor touches neither of them.
    if (mRising) {
        mRising->SetDead(true);
        mRising = nullptr;
    }
    if (mWall) {
        mWall->SetVisible(false);
        mWall->SetDead(true);
        mWall = nullptr;
    }
    board->RemoveListener(this);
    Boss::RemovedFromBoard(board);
    // The arms are disowned and marked dead after the base removal.
    for (GameObject* arm : { static_cast<GameObject*>(mArm), static_cast<GameObject*>(mBellArm) }) {
        if (arm) {
            arm->SetOwner(nullptr);
            arm->SetDead(true);
        }
    }
}

// ---------------------------------------------------------------------------
// Parts

void WhiteHouse::PlacePartAt(GameObject* part, const std::string& placement)
{
    Matrix3 object;
    // Without the named object, the part keeps its position.
    if (!mAnim || !mAnim->GetNamedObjectMatrix(placement, &object))
        return;
    Matrix3 local;
    GetLocalTransform(&local, true);
    // The body's scale, mirroring and turn without its position.
    local.m[2] = 0;
    local.m[5] = 0;
    const Vec2 origin = GetOrigin();
    // Passing the point (0, 0) through the placement and the body's turn gives the part's offset,
    // which is then taken relative to the body's origin.
    Vec2 at = (object * local).TransformPoint({ 0, 0 });
    at = { at.x - origin.x, at.y - origin.y };
    // Children stay in the body's space; other parts get world coordinates.
    if (part->mParent != this) {
        Matrix3 world;
        GetWorldTransform(&world);
        at = world.TransformPoint(at);
    }
    part->SetPos(at);
}

void WhiteHouse::UpdateParts()
{
    // The longest freeze among the body, placed parts and legs is applied to the body, the placed
    // parts and the attached head.
    float freeze = GetFreezeTime();
    for (const auto& [name, part] : mPartPlacements) {
        freeze = std::max(freeze, part->GetFreezeTime());
        PlacePartAt(part, name);
    }
    for (WhiteHouseLeg* leg : { mInnerLeg, mOuterLeg }) {
        freeze = std::max(freeze, leg->GetFreezeTime());
        leg->SetFreezeRecovery(GetFreezeRecovery());
        leg->SetShockRecovery(GetShockRecovery());
    }
    // The head follows the body only in head states 0 and 1.
    const bool headAttached = mHead && mHead->mHeadState < 2;
    if (freeze > 0) {
        // In states beyond STATE_FIGHTING, a freeze is cleared instead.
        if (mState > STATE_FIGHTING)
            freeze = 0;
        for (const auto& [name, part] : mPartPlacements) {
            part->Freeze(freeze);
            part->SetFreezeRecovery(GetFreezeRecovery());
            part->SetShockRecovery(GetShockRecovery());
        }
        GameObject::Freeze(freeze);
        if (headAttached) {
            mHead->Freeze(freeze);
            mHead->SetFreezeRecovery(GetFreezeRecovery());
            mHead->SetShockRecovery(GetShockRecovery());
        }
    }
    if (headAttached)
        PlacePartAt(mHead, "head_placement");
    Matrix3 launcher;
    // The launcher, a child, takes the placement's translation directly.
    if (mAnim && mAnim->GetNamedObjectMatrix("launcher_placement", &launcher))
        mLauncher->SetPos(launcher.TransformPoint({ 0, 0 }));
}

// ---------------------------------------------------------------------------
// Listener duties

void WhiteHouse::ObjectRemoved(GameObject* object)
{
    // Pointers to a removed part are cleared so later loops and the destructor never touch it.
    if (object == mArm)
        mArm = nullptr;
    else if (object == mHead)
        mHead = nullptr;
    else if (object == mBellArm)
        mBellArm = nullptr;
    for (auto it = mPartPlacements.begin(); it != mPartPlacements.end();) {
        if (it->second == object)
            it = mPartPlacements.erase(it);
        else
            ++it;
    }
    mParts.erase(std::remove(mParts.begin(), mParts.end(), object), mParts.end());
}

void WhiteHouse::ChildRemoved(GameObject* child)
{
    Boss::ChildRemoved(child);
    // Removed children, such as the legs, the launcher and the parts, are cleared the same way.
    ObjectRemoved(child);
}

void WhiteHouse::SetScale(Vec2 scale)
{
    Boss::SetScale(scale);
    UpdateBounds();
    // The head is a separate board object, so it follows the scale and shake by hand.
    if (mHead)
        mHead->SetScale(scale);
}

void WhiteHouse::SetShakeOffsetXY(float x, float y, float seconds)
{
    Boss::SetShakeOffsetXY(x, y, seconds);
    if (mHead)
        mHead->SetShakeOffsetXY(x, y, seconds);
}

void WhiteHouse::Shock(float seconds, GameObject* source)
{
    // Only the arms and eagle in mParts are shocked with the body; the legs and head are left out.
    mShockTime = seconds;
    SetSpeed(0);
    for (GameObject* part : mParts)
        part->Shock(seconds, source);
}

Vec2 WhiteHouse::GetShockOffset()
{
    // By default the shock mark is offset -150 scaled units in y, at 0.75 scale.
    return { 0.0f, GetTuningFloat(0, TUNING_KEY, -150.0f) * ScreenScale() };
}

float WhiteHouse::GetShockScale()
{
    return GetTuningFloat(0, TUNING_KEY, 0.75f);
}

// ---------------------------------------------------------------------------
// Draw hooks

void WhiteHouse::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    // Nothing drawn by the rising overlay's anim is touched.
    if (!info->name || (mRising && info->anim == mRising->GetAnim()))
        return;
    if (std::strcmp(info->name, "groundtrack") == 0) {
        info->mode = AnimLib::AnimCallbackInfo::kSuppress;
    } else if (std::strcmp(info->name, "pupil") == 0) {
        if (mState == STATE_BLASTED) {
            info->mode = AnimLib::AnimCallbackInfo::kSuppress;
            return;
        }
        // sPupilAngle is shared by every instance and grows 0.5 degrees each time a pupil is
        // drawn, not per second.
        sPupilAngle += GetTuningFloat(0, TUNING_KEY, 0.5f);
        // Drawn here turned, in place of the record (the anim hands its
        // listeners a fixed matrix).
        if (info->image && info->matrix) {
            Matrix3 spin;
            spin.RotateDeg(sPupilAngle);
            device->DrawImageMatrixAt(info->image, *info->matrix * spin, 0, 0);
            info->mode = AnimLib::AnimCallbackInfo::kSuppress;
        }
    } else if (std::strcmp(info->name, "shadow") == 0) {
        // The shadow is drawn with the basic shader; the current shader and 8 constants are saved
        // for EndNamedDraw to restore.
        mSavedShader = gGameApp->mCurrentShader;
        device->GetPixelShaderConstant(0, &mSavedShaderConstants[0][0], 8);
        gGameApp->UseBasicShader(device);
    }
}

void WhiteHouse::EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    // Restores only after a shadow, pairing with BeginNamedDraw.
    if (!info->name || std::strcmp(info->name, "shadow") != 0 || (mRising && info->anim == mRising->GetAnim()))
        return;
    gGameApp->SetShader(mSavedShader);
    device->SetPixelShaderConstants(0, &mSavedShaderConstants[0][0], 8);
}

GameObject* WhiteHouse::Player()
{
    return mBoard ? mBoard->mPlayer : nullptr;
}

bool WhiteHouse::IsHardType()
{
    return gGameApp && gGameApp->GetGameType() == "hard";
}

bool WhiteHouse::FenceStands()
{
    // The fence stands while it is still on the board with hit points left.
    return mFence && mBoard && mBoard->FindObject(mFence) && mFence->mHitPoints > 0;
}

} // namespace AppLib
