/*
 * Keeps every game object in a table by id from construction to destruction, reads each object's
 * base values from the parameter store by its class groups through lookups kept per group, and
 * runs one step of its life in Update. Objects form a tree: AddChild, RemoveChild and the
 * destructor keep mChildren and each child's mParent in step, and joining or leaving a board walks
 * down the tree. Placement matrices are cached per object and composed up the parent chain for
 * world positions, while UpdateBounds refreshes the radius and the collision edges only after
 * MarkTransformDirty. Deletion goes through the object manager's queue.
 */
#include "src/gameobject.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobjectmanager.h"
#include "src/games/basegame.h"
#include "src/parmstore.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>

namespace AppLib {

namespace {

// The id of the next object made.
int gNextObjectId = 1000;

// Lengths are written for a screen 768 pixels high.
constexpr float kReferenceScreenHeight = 768.0f;

// Compared with the application's game type in LoadParms: only in this type, and only when the
// group has a "Hit points hard" parameter, is that value used in place of "Hit points".
const std::string kHardGameType = "hard";

// The names of the base parameters, made once rather than for every read.
const std::string kHitPoints = "Hit points";
const std::string kHitPointsHard = "Hit points hard";
const std::string kScale = "Scale";
const std::string kPreviewScale = "Preview Scale";
const std::string kSpeed = "Speed";
const std::string kSpeedVariation = "Speed variation";
const std::string kExplosionScale = "Explosion scale";
const std::string kExplosionLevel = "Explosion level";
const std::string kDecloakDist = "Decloak dist";
const std::string kDifficulty = "Difficulty";

// The look-ups of the base parameters and texts for one parameters group
// and information group, kept from one object to the next: objects are
// made during the step (bubbles, debris, shots), and each would otherwise
// look every key up again by its text. Each slot answers only while the
// store or the text table it was found in is unchanged (see the slots).
struct BaseParmsLookups {
    // The text keys are built once per info group, for example "Fish" gives "FishName" and
    // "FishDescription", so no string is concatenated per object.
    explicit BaseParmsLookups(const std::string& infoGroup)
        : nameKey(infoGroup + "Name")
        , descriptionKey(infoGroup + "Description")
    {
    }

    // One slot per base parameter, each passed together with its group and key to the store's
    // reads; hitPointsHard is used only in the hard game type.
    ParmStore::Slot hitPoints;
    ParmStore::Slot hitPointsHard;
    ParmStore::Slot scale;
    ParmStore::Slot previewScale;
    ParmStore::Slot speed;
    ParmStore::Slot speedVariation;
    ParmStore::Slot explosionScale;
    ParmStore::Slot explosionLevel;
    ParmStore::Slot decloakDist;
    ParmStore::Slot difficulty;
    const std::string nameKey;
    const std::string descriptionKey;
    LocalizedStringSlot name;
    LocalizedStringSlot description;
};

// The look-ups of a parameters group and an information group, made on
// first use. Groups are compared exactly: two spellings of one group just
// keep two sets of slots.
BaseParmsLookups& BaseParmsLookupsOf(const std::string& group, const std::string& infoGroup)
{
    // Keyed by parameter group, then by info group, and never erased. References into a
    // std::unordered_map stay valid across rehashing, so a returned reference stays usable while
    // later groups are added.
    static std::unordered_map<std::string, std::unordered_map<std::string, BaseParmsLookups>> lookups;
    auto& byInfoGroup = lookups[group];
    auto found = byInfoGroup.find(infoGroup);
    if (found == byInfoGroup.end())
        found = byInfoGroup.emplace(infoGroup, BaseParmsLookups(infoGroup)).first;
    return found->second;
}

// Dereferences gGameApp, so no object may be made or used before the application exists.
SystemManager& GameSystem()
{
    return gGameApp->GetSystem();
}

// Dereferences the application's parameter store, so LoadParms needs both gGameApp and its store
// to be present.
ParmStore& GameParms()
{
    return *gGameApp->mParmStore;
}

// The object is not deleted here: the object manager's queue deletes it later, so the caller may
// still touch it for the rest of the step.
void QueueForDeletion(GameObject* object)
{
    GameObjectManager::Get()->QueueDelete(object);
}

using LiveObjectMap = std::unordered_map<int, GameObject*>;

// Every object that exists, by id, and the map nodes of deleted objects,
// kept for the objects made next: objects come and go all through play
// (bubbles, debris, shots), and each would otherwise allocate a node and
// free it again. One static, so that both live as long as each other.
struct LiveObjectTable {
    LiveObjectMap objects;
    std::vector<LiveObjectMap::node_type> spareNodes;
};

// Created on first use, so objects made during static initialisation elsewhere still find it.
LiveObjectTable& LiveObjectsAndSpares()
{
    static LiveObjectTable table;
    return table;
}

LiveObjectMap& LiveObjects()
{
    return LiveObjectsAndSpares().objects;
}

// Reuses a spare node when there is one, so only the first objects up to the peak live count
// allocate a map node.
void AddLiveObject(int id, GameObject* object)
{
    LiveObjectTable& table = LiveObjectsAndSpares();
    if (table.spareNodes.empty()) {
        table.objects[id] = object;
        return;
    }
    // The node's key and value are rewritten in place before reinsertion; a node_type allows
    // writing its key while it is outside the map.
    LiveObjectMap::node_type node = std::move(table.spareNodes.back());
    table.spareNodes.pop_back();
    node.key() = id;
    node.mapped() = object;
    table.objects.insert(std::move(node));
}

void RemoveLiveObject(int id)
{
    LiveObjectTable& table = LiveObjectsAndSpares();
    // extract returns an empty node when the id is absent, so nothing is kept then. Spares grow by
    // one per removal and shrink by one per addition, so there are never more than the peak number
    // of live objects.
    if (LiveObjectMap::node_type node = table.objects.extract(id))
        table.spareNodes.push_back(std::move(node));
}

// Bit 0 of an animation's header flags: it places its origin by its
// "center" marker.
constexpr uint32_t kAnimHeaderCenterMarker = 0x1;

// Angles of the facing decision, in the precision headings are kept in.
constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);
constexpr float kQuarterPi = static_cast<float>(M_PI * 0.25);
constexpr float kHalfPi = static_cast<float>(M_PI * 0.5);
constexpr float kThreeQuarterPi = static_cast<float>(M_PI * 0.75);
constexpr float kFiveQuarterPi = static_cast<float>(M_PI * 1.25);
constexpr float kThreeHalfPi = static_cast<float>(M_PI * 1.5);
constexpr float kSevenQuarterPi = static_cast<float>(M_PI * 1.75);

// Puts the animation back on its first frame.
void RewindToFirstFrame(AnimLib::Anim& anim)
{
    // Image animations are put on frame 0 directly; every other kind is rewound.
    if (anim.mKind == AnimLib::ANIM_KIND_IMAGE)
        anim.SetFrame(0);
    else
        anim.Rewind();
}

} // namespace

// Ids count up from 1000, so the first object gets 1000 and the next 1001; 0 is never handed out,
// which SetOwner and GetLiveOwner use for no owner.
GameObject::GameObject()
{
    mId = gNextObjectId++;
    AddLiveObject(mId, this);
    const float screenHeight = static_cast<float>(GameSystem().GetScreenHeight());
    // Acceleration is scaled to the screen: at 768 pixels high it is 768 / 25600 = 0.03, the most
    // UpdateSpeed changes the speed by in one step.
    mAcceleration = screenHeight / 25600.0f;
    // The tuned distance is for a 768-high screen: 125 becomes 125 * 1080 / 768, about 175.8, on a
    // 1080-high screen.
    mDecloakDist = GetTuningFloat(0, TUNING_KEY, 125.0f) * screenHeight / kReferenceScreenHeight;
    mFreezeFactor = GetTuningFloat(0, TUNING_KEY, 0.25f);
    mExplosionScale = GetTuningFloat(0, TUNING_KEY, 0.55f);
    mExplosionLevel = GetTuningInt(0, TUNING_KEY, 1);
    mExplosionVolume = GetTuningFloat(0, TUNING_KEY, 1.0f);
    // The class has no name yet: this reads the empty-named group, whose
    // values thereby become the defaults of every class without its own.
    GameObject::LoadParms();
}

// Leaving the live table first means FindLiveObject, and so GetLiveOwner of anything it owns,
// answers null from here on.
GameObject::~GameObject()
{
    RemoveLiveObject(mId);
    UnloadOwnSong();
    if (mParent)
        mParent->EraseChild(this);
    ReleaseAnim(nullptr);
    // Each child is taken off the list and given a null parent before it is queued, so when the
    // child's own destructor runs later it does not call EraseChild on this object, which is gone
    // by then.
    while (!mChildren.empty()) {
        GameObject* child = mChildren.front();
        mChildren.erase(mChildren.begin());
        if (mBoard)
            child->RemovedFromBoard(mBoard);
        child->SetParent(nullptr);
        QueueForDeletion(child);
    }
    // Runs after ReleaseAnim, so the own animation and the pending ones are all released before
    // the object goes.
    ReleasePendingAnims();
    // A running collision pass must not look at it once it is gone.
    if (sGeometryLog)
        sGeometryLog->erase(std::remove(sGeometryLog->begin(), sGeometryLog->end(), this), sGeometryLog->end());
}

// ---------------------------------------------------------------------------
// Loading and parameters

void GameObject::Load()
{
    // Collects the labels particle0, particle1 and onward and stops at the first missing number:
    // with particle0, particle1 and particle3 only the first two are kept. Without an animation
    // the list stays empty.
    mParticlePlacements.clear();
    for (int n = 0; mAnim; ++n) {
        std::string label = StrFormat("particle%d", n);
        if (!mAnim->HasLabel(label))
            break;
        mParticlePlacements.push_back(std::move(label));
    }
    FindDamageAnims();
}

// Makes two lists: the labels named damage0, damage1 and onward, and the objects of that name that
// have a position in the animation. Each stops at its first gap.
void GameObject::FindDamageAnims()
{
    mDamageAnims.clear();
    mDamageLayers.clear();
    if (!mAnim)
        return;
    for (int n = 0;; ++n) {
        std::string label = StrFormat("damage%d", n);
        if (!mAnim->HasLabel(label))
            break;
        mDamageAnims.push_back(std::move(label));
    }
    // Positions are read on the first frame, so the object list does not depend on the frame that
    // was showing.
    RewindToFirstFrame(*mAnim);
    for (int n = 0;; ++n) {
        std::string name = StrFormat("damage%d", n);
        Vec2 position;
        if (!mAnim->GetObjectPos(&position, name))
            break;
        mDamageLayers.push_back(std::move(name));
    }
}

// Sets the animation's listener and builds the collision shape before reading values, then reads
// hit points, speed, explosion and decloak values from the parameter group and the preview scale
// and texts from the info group.
void GameObject::LoadParms()
{
    if (mAnim) {
        mAnim->mListener = this;
        BuildCollisionShape();
    }
    ParmStore& parms = GameParms();
    const std::string group = GetParmsGroup();
    const std::string infoGroup = GetInfoGroup();
    BaseParmsLookups& lookups = BaseParmsLookupsOf(group, infoGroup);

    // In the hard game type the hard value is used only when FindParm finds it; otherwise, and in
    // every other game type, the ordinary hit points are read.
    if (gGameApp->mGameType == kHardGameType && parms.FindParm(lookups.hitPointsHard, group, kHitPointsHard))
        parms.GetIntParm(lookups.hitPointsHard, group, kHitPointsHard, &mHitPoints);
    else
        parms.GetIntParm(lookups.hitPoints, group, kHitPoints, &mHitPoints);
    // Each load makes the object start at full health, whatever SetHitPoints raised the maximum to
    // before.
    mMaxHitPoints = mHitPoints;

    mDisplayName = GetLocalizedString(lookups.name, lookups.nameKey);
    mDisplayName2 = mDisplayName;
    mDescription = GetLocalizedString(lookups.description, lookups.descriptionKey);

    float scale = mScale.x;
    parms.GetFloatParm(lookups.scale, group, kScale, &scale);
    SetScaleUniform(scale);

    // The current preview scale is passed in as the starting value of the read.
    float previewScale = mPreviewScale.x;
    parms.GetFloatParm(lookups.previewScale, infoGroup, kPreviewScale, &previewScale);
    // Preview scales above 1 are cut to 1 and written back into the stored parameter, so 1.4
    // becomes 1.0 for this object and for every later reader of that parameter.
    if (previewScale > 1.0f) {
        previewScale = 1.0f;
        parms.FindParm(lookups.previewScale, infoGroup, kPreviewScale)->mFloatValue = previewScale;
    }
    mPreviewScale = { previewScale, previewScale };

    parms.GetFloatParm(lookups.speed, group, kSpeed, &mBaseSpeed);
    parms.GetFloatParm(lookups.speedVariation, group, kSpeedVariation, &mSpeedVariation);
    parms.GetFloatParm(lookups.explosionScale, group, kExplosionScale, &mExplosionScale);
    parms.GetIntParm(lookups.explosionLevel, group, kExplosionLevel, &mExplosionLevel);
    parms.GetFloatParm(lookups.decloakDist, group, kDecloakDist, &mDecloakDist);
    parms.GetIntParm(lookups.difficulty, group, kDifficulty, &mDifficulty);
}

// Both groups default to the class name; LoadParms reads through these two, so a class that
// returns other names reads other groups.
std::string GameObject::GetInfoGroup()
{
    return mClassName;
}

std::string GameObject::GetParmsGroup()
{
    return mClassName;
}

void GameObject::SetTypeName(const std::string& name)
{
    mTypeName = name;
}

// An unforced facing update, so it only acts under the conditions UpdateFacing checks.
void GameObject::UpdateHeading()
{
    UpdateFacing(false);
}

// ---------------------------------------------------------------------------
// Board membership and hierarchy

void GameObject::AddedToBoard(BaseGame* board)
{
    // The board may be null when a parent not on a board adds a child; then the children get null
    // too and no shadow is made.
    mBoard = board;
    // By index: a child may add children while it joins.
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->AddedToBoard(board);
    UpdateHeading();
    FinishAddedToBoard();
    // A shadow is made only once: an object that already has one, or whose shadow image name is
    // empty, gets none.
    if (!mShadowImageName.empty() && !mShadow && board)
        MakeShadow(board);
}

// Looks the shadow image up by name and does nothing when it is absent. The shadow is placed
// around the image's centre with integer halves (a 33-pixel-wide image gives an origin x of 16)
// and drawn at z order 26 plus a tuned value.
void GameObject::MakeShadow(BaseGame* board)
{
    ImageRef image = gGameApp->GetImageIfPresent(mShadowImageName);
    const Image* picture = image.Get();
    if (!picture)
        return;
    auto* shadow = new GameObjectShadow();
    mShadow = shadow;
    shadow->SetImage(image);
    shadow->SetOrigin(
        static_cast<float>(picture->GetWidth() / 2), static_cast<float>(picture->GetHeight() / 2));
    shadow->SetZOrder(26 + GetTuningInt(0, TUNING_KEY, 1));
    shadow->mName = GetInfoGroup() + "_shadow";
    // When the tuned switch is on, the shadow is scaled to the animation's width: an animation 120
    // wide over an image 80 wide gives 1.5, times the tuned 0.75, so 1.125.
    if (GetTuningInt(0, TUNING_KEY, 0) != 0 && mAnim && picture->GetWidth() > 0) {
        const float widthRatio
            = static_cast<float>(mAnim->mRect.width) / static_cast<float>(picture->GetWidth());
        shadow->SetScaleUniform(widthRatio * GetTuningFloat(0, TUNING_KEY, 0.75f));
    }
    shadow->SetOwner(this);
    // Removing before adding leaves this object on the shadow's listener list exactly once, so
    // ObjectRemoved clears mShadow when the shadow leaves the board.
    shadow->RemoveListener(this);
    shadow->mListeners.push_back(this);
    board->AddObject(shadow, true);
}

// Tells the parent and every listener first, then removes and queues the shadow, then takes the
// children off, and clears mBoard last.
void GameObject::RemovedFromBoard(BaseGame* board)
{
    if (mParent)
        mParent->ChildRemoved(this);
    // By index: a listener may take itself off the list when told.
    for (size_t i = 0; i < mListeners.size(); ++i)
        mListeners[i]->ObjectRemoved(this);
    if (mShadow) {
        GameObjectShadow* shadow = mShadow;
        // Taken off the shadow's listeners before the shadow leaves the board, so this object is
        // not called back about it; mShadow is cleared directly below.
        shadow->RemoveListener(this);
        if (mBoard)
            mBoard->RemoveObject(shadow);
        QueueForDeletion(shadow);
        mShadow = nullptr;
    }
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->RemovedFromBoard(board);
    mBoard = nullptr;
}

void GameObject::ObjectRemoved(GameObject* object)
{
    if (object && object == mShadow)
        mShadow = nullptr;
}

void GameObject::ChildDeadChanged(GameObject* /*child*/, bool /*dead*/) { }

// The parent is told on every call, even when the value does not change.
void GameObject::SetDead(bool dead)
{
    mDead = dead;
    if (mParent)
        mParent->ChildDeadChanged(this, dead);
}

void GameObject::ChildHit(GameObject* /*child*/) { }

void GameObject::AddChild(GameObject* child)
{
    // A null child would be listed and used; the object itself or one of
    // its ancestors as a child would make the tree a loop, which the
    // transforms and the update follow forever.
    if (!child) {
        GameSystem().LogLine("GameObject::AddChild: a null child was refused (%s)", mClassName.c_str());
        return;
    }
    if (child == this || IsAncestor(child)) {
        GameSystem().LogLine(
            "GameObject::AddChild: %s would become its own descendant; refused", child->mClassName.c_str());
        return;
    }
    // A child listed by two parents would be queued by the first to let it
    // go while the other still holds it.
    if (child->mParent && child->mParent != this)
        child->mParent->EraseChild(child);
    // If the child is already this object's child it is removed first (leaving the board and
    // losing its parent), so it is listed only once after the push.
    RemoveChild(child, false);
    mChildren.push_back(child);
    child->SetParent(this);
    // The child joins this object's board, which may be null.
    child->AddedToBoard(mBoard);
}

// Walks up from the parent, so the object itself does not count as its own ancestor.
bool GameObject::IsAncestor(const GameObject* object) const
{
    for (const GameObject* ancestor = mParent; ancestor; ancestor = ancestor->mParent) {
        if (ancestor == object)
            return true;
    }
    return false;
}

// The child leaves the board and loses its parent even when it was not in the list. The qualified
// call runs the base EraseChild whatever a subclass provides.
void GameObject::RemoveChild(GameObject* child, bool deleteLater)
{
    if (!child)
        return;
    GameObject::EraseChild(child);
    if (mBoard)
        child->RemovedFromBoard(mBoard);
    child->SetParent(nullptr);
    if (deleteLater)
        QueueForDeletion(child);
}

bool GameObject::SpareTest()
{
    return true;
}

void GameObject::SetParent(GameObject* parent)
{
    mParent = parent;
    NoteGeometryChange();
}

void GameObject::ChildRemoved(GameObject* /*child*/) { }

// Removes only the first occurrence; geometry is marked changed only when one was found.
void GameObject::EraseChild(GameObject* child)
{
    const auto found = std::find(mChildren.begin(), mChildren.end(), child);
    if (found != mChildren.end()) {
        mChildren.erase(found);
        NoteGeometryChange();
    }
}

void GameObject::ChildDamaged(GameObject* /*child*/, GameObject* /*attacker*/) { }

void GameObject::FinishAddedToBoard() { }

void GameObject::TurnToPlayer() { }

// ---------------------------------------------------------------------------
// Positions and scale

void GameObject::SetPosXY(float x, float y)
{
    SetPos({ x, y });
}

// Marks the transform dirty but does not refresh the bounds: that waits for the next UpdateBounds.
void GameObject::SetPos(Vec2 pos)
{
    mPos = pos;
    MarkTransformDirty();
}

Vec2 GameObject::GetPos()
{
    return mPos;
}

Vec2 GameObject::GetWorldPos()
{
    // Without a parent the world position is the position itself: the
    // placement's move is its last step, so no matrix needs making.
    if (!mParent)
        return GetPos();
    Matrix3 world;
    GetWorldTransform(&world);
    // The world position is where the object's origin lands under the composed matrix.
    return world.TransformPoint({ 0, 0 });
}

Vec2 GameObject::GetCenterPos()
{
    return GetWorldPos();
}

Vec2 GameObject::GetAimPos()
{
    return GetPos();
}

Vec2 GameObject::GetCollisionPos()
{
    return GetWorldPos();
}

Vec2 GameObject::GetScale()
{
    return mScale;
}

void GameObject::SetScaleUniform(float scale)
{
    SetScale({ scale, scale });
}

void GameObject::SetScaleXY(float x, float y)
{
    SetScale({ x, y });
}

// Unlike SetPos, a new scale refreshes the radius and the collision shape at once.
void GameObject::SetScale(Vec2 scale)
{
    mScale = scale;
    NoteGeometryChange();
    UpdateBounds();
}

void GameObject::SetMaxScaleUniform(float scale)
{
    SetMaxScale({ scale, scale });
}

void GameObject::SetMaxScaleXY(float x, float y)
{
    SetMaxScale({ x, y });
}

// Only stored; nothing here applies it to the current scale.
void GameObject::SetMaxScale(Vec2 scale)
{
    mMaxScale = scale;
}

// The radius is half the larger side of the animation's bounds times the larger scale: bounds 40
// by 60 at scale (2, 1.5) give 60 * 0.5 * 2 = 60. Edges and children are refreshed only while the
// transform is dirty, and the flag is cleared after.
void GameObject::UpdateBounds()
{
    if (mAnim) {
        const Vec2 scale = GetScale();
        const float size = std::max(mAnim->mBounds.w, mAnim->mBounds.h);
        SetRadius(size * 0.5f * std::max(scale.x, scale.y));
    }
    BuildCollisionShape();
    if (!mTransformDirty)
        return;
    if (!mCollisionEdges.empty())
        TransformCollisionEdges();
    for (size_t i = 0; i < mChildren.size(); ++i) {
        mChildren[i]->MarkTransformDirty();
        mChildren[i]->UpdateBounds();
    }
    mTransformDirty = false;
}

// A polygon object without edges has its collision type set to none, so CanCollide then refuses it
// unless told to ignore the type.
void GameObject::ClearCollisionShape()
{
    mCollisionEdges.clear();
    mWorldEdges.clear();
    MarkTransformDirty();
    if (mCollisionType == COLLISION_POLY)
        mCollisionType = COLLISION_NONE;
}

// The mirror fields are set only when one of the two mirrors is on. The position is left unset:
// callers that need it add it.
Placement GameObject::ReadPlacement(bool useAngleOperation)
{
    Placement placement;
    placement.scale = GetScale();
    placement.mirrors = mMirrorX || mFlipY;
    if (placement.mirrors) {
        placement.mirrorX = mMirrorX;
        placement.flipY = GetFlipY();
    }
    placement.angle = useAngleOperation ? GetAngle() : mAngle;
    return placement;
}

void GameObject::GetLocalTransform(Matrix3* out, bool useAngleOperation)
{
    ReadPlacement(useAngleOperation).MakeMatrix(out, false);
}

// The matrix is rebuilt only when SameFormAs reports a change from the last placement built; the
// position is moved in on every call. The returned reference is the member itself, so the next
// call changes what it refers to.
const Matrix3& GameObject::GetPlacedTransform()
{
    Placement placement = ReadPlacement(true);
    placement.position = GetPos();
    if (!mPlacedMade || !placement.SameFormAs(mPlaced)) {
        placement.MakeMatrix(&mPlacedTransform, false);
        mPlacedMade = true;
        mPlaced = placement;
    }
    placement.MoveTo(&mPlacedTransform);
    return mPlacedTransform;
}

// Each parent's matrix is multiplied on the left, so a grandchild's result is grandparent times
// parent times its own.
void GameObject::GetWorldTransform(Matrix3* out)
{
    // The object's own placement, then each parent's around it.
    *out = GetPlacedTransform();
    for (GameObject* level = mParent; level; level = level->mParent)
        *out = level->GetPlacedTransform() * *out;
}

// Multiplied axis by axis up the chain: own (2, 1) under a parent of (0.5, 3) gives (1, 3).
void GameObject::GetWorldScale(Vec2* out)
{
    *out = GetScale();
    if (mParent) {
        Vec2 parentScale;
        mParent->GetWorldScale(&parentScale);
        out->x *= parentScale.x;
        out->y *= parentScale.y;
    }
}

// Sums the raw angles up the chain; GetAngle overrides are not consulted here.
float GameObject::GetWorldAngle()
{
    return mParent ? mAngle + mParent->GetWorldAngle() : mAngle;
}

// Keys are lowercased, so "Color" and "color" are one property.
void GameObject::SetProperty(const std::string& key, const std::string& value)
{
    mProperties[StringToLower(key)] = value;
}

// Reading a key that was never set stores and returns an empty value.
std::string GameObject::GetProperty(const std::string& key)
{
    return mProperties[StringToLower(key)];
}

void GameObject::RemoveListener(GameObjectListener* listener)
{
    const auto found = std::find(mListeners.begin(), mListeners.end(), listener);
    if (found != mListeners.end())
        mListeners.erase(found);
}

void GameObject::SetAngle(float radians)
{
    mAngle = radians;
    MarkTransformDirty();
    UpdateFacing(false);
}

float GameObject::GetAngle()
{
    return mAngle;
}

bool GameObject::GetFlipY()
{
    return mFlipY;
}

// Turns the heading into the vertical mirror: mFlipY is set when the heading points left.
// Unforced, it needs FLAG_AUTO_FLIP and an expired cooldown; FLAG_NO_FLIP stops it even when
// forced.
void GameObject::UpdateFacing(bool force)
{
    if (mFlags & FLAG_NO_FLIP)
        return;
    if (!force && (!(mFlags & FLAG_AUTO_FLIP) || mFlipCooldown > GetTuningFloat(0, TUNING_KEY, 0.0f)))
        return;
    // fmod keeps the sign, so negative headings are moved into 0 to 2π: -0.5 becomes about 5.78,
    // above 7π/4, so it counts as near horizontal and facing right.
    float angle = std::fmod(mAngle, kTwoPi);
    if (angle < 0)
        angle += kTwoPi;
    // Unforced, only a heading within 45 degrees of horizontal decides:
    // straight up and straight down keep the facing.
    const bool nearHorizontal = (kThreeQuarterPi < angle && angle < kFiveQuarterPi) || angle < kQuarterPi
        || angle > kSevenQuarterPi;
    if (!force && !nearHorizontal)
        return;
    // A heading of 3.0 lies between π/2 and 3π/2, so it faces left; with mFlipY false it is set
    // and, unless FLAG_NO_FLIP_COOLDOWN is set, the cooldown restarts.
    const bool facesLeft = kHalfPi < angle && angle < kThreeHalfPi;
    if (facesLeft == mFlipY)
        return;
    mFlipY = facesLeft;
    NoteGeometryChange();
    if (!(mFlags & FLAG_NO_FLIP_COOLDOWN))
        mFlipCooldown = GetTuningFloat(0, TUNING_KEY, 1.0f);
}

// ---------------------------------------------------------------------------
// Motion

void GameObject::Update()
{
    // The order matters: speed is settled before Move, children update after the parent has moved,
    // bounds after the children, and the facing after the cooldown has been aged this step.
    ++mUpdateCount;
    AgeHitCooldowns();
    UpdateExplosionQueue();
    UpdateDecloak();
    ++mUpdateTicks;
    // Most objects neither shake, nor hold children, nor wait to release an
    // animation: their steps for these are skipped without a call.
    if (mShakeOffsetTime > 0 || mShakeDuration > 0)
        UpdateShake();
    UpdateDamageTimer();
    UpdateHitFlash();
    UpdateAnim();
    UpdateStatusTimers();
    UpdateSpeed();
    Move();
    if ((mFlags & FLAG_CLOAKED) && !mOwner)
        CheckDecloakDist();
    if (!mChildren.empty())
        UpdateChildren();
    UpdateBounds();
    mFlipCooldown -= StepSeconds();
    UpdateFacing(false);
    if (!mPendingAnimReleases.empty())
        ReleasePendingAnims();
    UpdateOnScreen();
    UpdateKillDelay();
    UpdateLoopSound();
}

// Each entry counts down and is erased once it reaches zero: 0.25 with steps of 0.1 is erased on
// the third step.
void GameObject::AgeHitCooldowns()
{
    for (auto entry = mHitCooldowns.begin(); entry != mHitCooldowns.end();) {
        entry->second -= StepSeconds();
        if (entry->second <= 0)
            entry = mHitCooldowns.erase(entry);
        else
            ++entry;
    }
}

// Two timers: a timed offset set by SetShakeOffset clears when its time runs out, and a running
// shake picks a new random offset every mShakeInterval until mShakeDuration ends, which also
// clears the offset.
void GameObject::UpdateShake()
{
    if (mShakeOffsetTime > 0) {
        mShakeOffsetTime -= StepSeconds();
        if (mShakeOffsetTime <= 0)
            mShakeOffset = {};
    }
    if (mShakeDuration <= 0)
        return;
    mShakeDuration -= StepSeconds();
    if (mShakeDuration <= 0) {
        mShakeOffset = {};
        return;
    }
    mShakeIntervalTimer -= StepSeconds();
    if (mShakeIntervalTimer > 0)
        return;
    mShakeIntervalTimer = mShakeInterval;
    const float magnitude = RandomFloatRange(mShakeMin, mShakeMax);
    const float direction = RandomFloat(kTwoPi);
    // A jolt of no duration stays until the next one or the end of the shake.
    SetShakeOffsetXY(std::cos(direction) * magnitude, std::sin(direction) * magnitude, 0.0f);
}

// A request restarts the timer only when an interval is set; with an interval of zero it stays
// pending. The timer keeps falling below zero between requests.
void GameObject::UpdateDamageTimer()
{
    if (mDamageInterval != 0 && mDamageRequested) {
        mDamageTimer = mDamageInterval;
        mDamageRequested = false;
    }
    mDamageTimer -= StepSeconds();
}

// The peak is the largest remaining time seen during one flash: a flash of 0.3 raised to 0.5 part
// way through has a peak of 0.5. It is reset once the flash ends.
void GameObject::UpdateHitFlash()
{
    if (mHitFlashTime > 0) {
        mHitFlashPeak = std::max(mHitFlashPeak, mHitFlashTime);
        mHitFlashTime -= StepSeconds();
    } else {
        mHitFlashPeak = 0;
    }
}

// The recovery factors scale the countdown: a recovery of 2 ends a shock in half its time. Each
// end hook runs once, on the step the time crosses zero.
void GameObject::UpdateStatusTimers()
{
    if (mShockTime > 0) {
        mShockTime -= StepSeconds() * mShockRecovery;
        if (mShockTime <= 0)
            ShockEnded();
    }
    if (mFreezeTime > 0) {
        mFreezeTime -= StepSeconds() * mFreezeRecovery;
        if (mFreezeTime <= 0)
            FreezeEnded();
    }
}

void GameObject::UpdateChildren()
{
    // By index, the size read again each time: children added meanwhile are
    // updated in the same walk.
    std::vector<GameObject*> dead;
    for (size_t i = 0; i < mChildren.size(); ++i) {
        GameObject* child = mChildren[i];
        child->Update();
        if (child->IsDead())
            dead.push_back(child);
    }
    // Code in the walk may have removed or moved a dead child already:
    // removing it again would tell its listeners twice, or take it from
    // its new parent and queue it while that parent holds it.
    for (GameObject* child : dead) {
        if (std::find(mChildren.begin(), mChildren.end(), child) != mChildren.end())
            RemoveChild(child, true);
    }
}

// The previous state is kept in mWasOnScreen, so a caller can see the step on which the object
// came on or went off; the time off screen resets whenever it shows.
void GameObject::UpdateOnScreen()
{
    if (!mBoard || !mAnim)
        return;
    mWasOnScreen = mOnScreen;
    mOnScreen = IsOnScreen();
    if (mOnScreen)
        mOffScreenTime = 0;
    else
        mOffScreenTime += StepSeconds();
}

// A positive delay counts down and kills the object once; zero or less means no delay.
void GameObject::UpdateKillDelay()
{
    if (mKillDelay <= 0)
        return;
    mKillDelay -= StepSeconds();
    if (mKillDelay <= 0)
        SetDead(true);
}

// Frozen gives the freeze factor; shocked multiplies by a tuned whole number, whose default of 0
// stops the animation altogether.
float GameObject::GetTimeScale()
{
    float scale = 1.0f;
    if (IsFrozen())
        scale = GetFreezeFactor();
    if (IsShocked())
        scale *= static_cast<float>(GetTuningInt(0, TUNING_KEY, 0));
    return scale;
}

void GameObject::UpdateAnim()
{
    if (mAnim)
        mAnim->Update(StepSeconds() * GetTimeScale(), false);
}

void GameObject::UpdateSpeed()
{
    const float target = IsShocked() ? 0.0f : mTargetSpeed;
    if (target > mSpeed)
        mSpeed = std::min(target, mSpeed + mAcceleration);
    else if (mSpeed > target)
        mSpeed = std::max(target, mSpeed - mAcceleration);
}

// Heading 0 moves toward growing x; y is subtracted, so a heading of π/2 moves toward smaller y. A
// push is added on top and then damped by a tuned factor each step, 0.9925 by default.
void GameObject::Move()
{
    mPrevPos = mPos;
    Vec2 position = GetPos();
    bool moved = false;
    if (mSpeed != 0 && !IsShocked()) {
        float step = IsFrozen() ? mFreezeFactor * mSpeed : mSpeed;
        step *= GetSpeedMultiplier();
        position.x += std::cos(mAngle) * step;
        position.y -= std::sin(mAngle) * step;
        moved = true;
    }
    if (mPushVelocity.x * mPushVelocity.x + mPushVelocity.y * mPushVelocity.y > 0) {
        const Vec2 push = GetPushVelocity();
        position.x += push.x;
        position.y += push.y;
        const float damping = GetTuningFloat(0, TUNING_KEY, 0.9925f);
        mPushVelocity.x *= damping;
        mPushVelocity.y *= damping;
        moved = true;
    }
    if (moved) {
        SetPos(position);
        // Updated only on steps that move: going from (0, 0) to (3, 4) gives 5.
        mStepLength = std::hypot(position.x - mPrevPos.x, position.y - mPrevPos.y);
        MarkTransformDirty();
    }
    // Runs every step, so the shadow follows moves made by parents or SetPos too.
    UpdateShadowPos();
}

void GameObject::UpdateShadowPos()
{
    if (!mShadow)
        return;
    const Vec2 world = GetWorldPos();
    mShadow->SetPos({ world.x + mShadowOffset.x, world.y + mShadowOffset.y });
}

// The y difference is taken in the opposite order to x, matching Move: a point straight above, at
// smaller y, gives π/2.
float GameObject::AngleToPoint(float x, float y)
{
    const Vec2 world = GetWorldPos();
    return std::atan2(world.y - y, x - world.x);
}

float GameObject::AngleTo(GameObject* target)
{
    if (!target)
        return 0;
    const Vec2 position = target->GetWorldPos();
    return AngleToPoint(position.x, position.y);
}

float GameObject::GetSpeedMultiplier()
{
    return 1.0f;
}

void GameObject::SetSpeed(float speed)
{
    mSpeed = speed;
}

float GameObject::GetSpeed()
{
    return mSpeed;
}

void GameObject::SetTargetSpeed(float speed)
{
    mTargetSpeed = speed;
}

float GameObject::GetTargetSpeed()
{
    return mTargetSpeed;
}

// Objects with a parent ignore pushes; with add the push is summed onto the current one, otherwise
// it replaces it.
void GameObject::Push(float dx, float dy, bool add)
{
    if (mParent)
        return;
    if (add)
        mPushVelocity = { mPushVelocity.x + dx, mPushVelocity.y + dy };
    else
        mPushVelocity = { dx, dy };
}

Vec2 GameObject::GetPushVelocity()
{
    return mPushVelocity;
}

void GameObject::SetSpin(float spin, bool add)
{
    if (mParent)
        return;
    mSpin = add ? mSpin + spin : spin;
}

float GameObject::GetSpin()
{
    return mSpin;
}

void GameObject::SetShakeOffsetXY(float x, float y, float seconds)
{
    SetShakeOffset({ x, y }, seconds);
}

// A time of zero or less never clears the offset by itself: it stays until replaced or a shake
// ends.
void GameObject::SetShakeOffset(const Vec2& offset, float seconds)
{
    mShakeOffset = offset;
    mShakeOffsetTime = seconds;
}

Vec2 GameObject::GetShakeOffset()
{
    return mShakeOffset;
}

bool GameObject::IsOnScreen()
{
    // Without an animation there is no rectangle to place: off screen.
    if (!mBoard || !mAnim)
        return false;
    UpdateScreenRect();
    const Rect view = mBoard->GetViewRect();
    const float viewX = static_cast<float>(view.x);
    const float viewY = static_cast<float>(view.y);
    // Touching the view's edge is not overlapping it.
    return !(viewX >= mScreenRect.x + mScreenRect.w || viewY >= mScreenRect.y + mScreenRect.h
        || mScreenRect.x >= viewX + static_cast<float>(view.width)
        || mScreenRect.y >= viewY + static_cast<float>(view.height));
}

// Builds an axis-aligned box around the four corners of the animation's bounds, using only the
// turning and scaling part of the placed matrix plus the world position. Bounds (-10, -5, 20, 10)
// at scale 2 without turning and world (100, 50) give (80, 40, 40, 20).
void GameObject::UpdateScreenRect()
{
    if (!mAnim)
        return;
    // The placement less its move: the one the object is drawn and tested
    // with, already made.
    const Matrix3& placed = GetPlacedTransform();
    const Vec2 world = GetWorldPos();
    const AnimLib::FRect& bounds = mAnim->mBounds;
    const Vec2 corners[] = { { bounds.x, bounds.y }, { bounds.x + bounds.w, bounds.y },
        { bounds.x, bounds.y + bounds.h }, { bounds.x + bounds.w, bounds.y + bounds.h } };
    float left = 0, top = 0, right = 0, bottom = 0;
    for (size_t i = 0; i < std::size(corners); ++i) {
        const Vec2 corner = corners[i];
        const float x = placed.m[0] * corner.x + placed.m[1] * corner.y + world.x;
        const float y = placed.m[3] * corner.x + placed.m[4] * corner.y + world.y;
        left = i == 0 ? x : std::min(left, x);
        top = i == 0 ? y : std::min(top, y);
        right = i == 0 ? x : std::max(right, x);
        bottom = i == 0 ? y : std::max(bottom, y);
    }
    mScreenRect = { left, top, right - left, bottom - top };
}

// ---------------------------------------------------------------------------
// Animation binding

void GameObject::SetOrigin(float x, float y)
{
    SetAnimOrigin(x, y);
}

void GameObject::SetAnimOrigin(float x, float y)
{
    if (mAnim)
        mAnim->SetOrigin(x, y);
}

Vec2 GameObject::GetOrigin()
{
    return mAnim ? *mAnim->GetOrigin() : Vec2 {};
}

// Setting the animation already held does nothing, so it is not primed again. The old animation is
// released first.
void GameObject::SetAnim(AnimLib::Anim* anim)
{
    if (anim == mAnim)
        return;
    ReleaseAnim(nullptr);
    mAnim = anim;
    if (anim) {
        if (anim->mCenterFlags & kAnimHeaderCenterMarker) {
            // The marker places the origin; playing a label must not move it.
            anim->mUseCenter = false;
        } else {
            // The origin goes to the integer centre of the animation's rectangle: 33 by 20 gives
            // (16, 10).
            SetAnimOrigin(
                static_cast<float>(anim->mRect.width / 2), static_cast<float>(anim->mRect.height / 2));
        }
    }
    MarkTransformDirty();
    UpdateBounds();
    if (mAnim)
        PrimeAnim();
}

void GameObject::PrimeAnim()
{
    // The first frame shows and stands still until a label or a frame is
    // played; priming plays none of its sounds.
    mAnim->SetSoundsEnabled(false);
    mAnim->Update(0.0f, true);
    mAnim->Stop();
    mAnim->SetSoundsEnabled(true);
}

// A null image changes nothing: the current animation stays.
void GameObject::SetImage(ImageRef image)
{
    if (image.Get())
        SetAnim(AnimLib::GetAnimFromImage(image));
}

// The current animation is released first, so a name that is found nowhere leaves the object
// without one. Named animations are tried before images; only the named path sets the listener
// here.
void GameObject::SetAnimByName(std::string name)
{
    ReleaseAnim(nullptr);
    if (AnimLib::Anim* anim = AnimLib::GetAnim(name)) {
        SetAnim(anim);
        if (mAnim)
            mAnim->mListener = this;
        return;
    }
    ImageRef image = gGameApp->GetImageIfPresent(name);
    if (image.Get()) {
        SetImage(image);
        return;
    }
    GameSystem().ShowMessage(StrFormat("GameAnim::GameAnim() Unable to find image '%s'", name.c_str()));
}

// With null, the object's own animation is released. The listener is cleared only when it is this
// object, and mAnim only when the released animation is its own.
void GameObject::ReleaseAnim(AnimLib::Anim* anim)
{
    if (!anim)
        anim = mAnim;
    if (!anim)
        return;
    if (anim->mListener == this)
        anim->mListener = nullptr;
    if (anim == mAnim)
        mAnim = nullptr;
    anim->Release();
}

void GameObject::ReleasePendingAnims()
{
    // The list is emptied before releasing, so anything queued while releasing waits for the next
    // call.
    std::vector<AnimLib::Anim*> pending;
    pending.swap(mPendingAnimReleases);
    for (AnimLib::Anim* anim : pending)
        ReleaseAnim(anim);
}

AnimLib::Anim* GameObject::GetAnim()
{
    return mAnim;
}

void GameObject::PlayAnim(std::string label, bool loop)
{
    if (mAnim)
        mAnim->PlayLabel(loop, label);
}

void GameObject::PlayAnimIndex(int frame, bool loop)
{
    if (mAnim)
        mAnim->GotoFrame(frame, loop);
}

void GameObject::RefreshAnim() { }

// The bounds are truncated: 40.9 wide gives 40.
std::pair<int, int> GameObject::GetAnimSize()
{
    if (!mAnim)
        return { 0, 0 };
    return { static_cast<int>(mAnim->mBounds.w), static_cast<int>(mAnim->mBounds.h) };
}

void GameObject::SetVisible(bool visible)
{
    mVisible = visible;
}

int GameObject::GetZOrder()
{
    return mZOrder;
}

void GameObject::SetZOrder(int zOrder)
{
    mZOrder = zOrder;
}

int GameObject::GetDepth()
{
    return mDepth;
}

void GameObject::SetDepth(int depth)
{
    mDepth = depth;
}

// ---------------------------------------------------------------------------
// Collision shape and geometry

int GameObject::GetCollisionType()
{
    return mCollisionType;
}

const char* GameObject::GetCollisionName()
{
    return mCollisionName.c_str();
}

void GameObject::SetCollisionName(const char* name)
{
    mCollisionName = name ? name : "";
}

bool GameObject::IsTransformDirty()
{
    return mTransformDirty;
}

std::vector<GameObject*>* GameObject::sGeometryLog = nullptr;

// Returns the log that was set before, so a caller can put it back when its pass ends.
std::vector<GameObject*>* GameObject::SetGeometryLog(std::vector<GameObject*>* log)
{
    std::vector<GameObject*>* before = sGeometryLog;
    sGeometryLog = log;
    return before;
}

void GameObject::LockCollisionShape(bool locked)
{
    mCollisionShapeLocked = locked;
}

// The id is kept next to the pointer, so GetLiveOwner answers null once the owner is deleted.
void GameObject::SetOwner(GameObject* owner)
{
    mOwner = owner;
    mOwnerId = owner ? owner->mId : 0;
}

GameObject* GameObject::FindLiveObject(int id)
{
    const auto found = LiveObjects().find(id);
    return found == LiveObjects().end() ? nullptr : found->second;
}

GameObject* GameObject::GetLiveOwner()
{
    return mOwnerId != 0 ? FindLiveObject(mOwnerId) : nullptr;
}

// Follows owners up to the last one still alive: a shot owned by a turret owned by a player
// credits the player. A null attacker gives null.
GameObject* GameObject::GetKillCredit(GameObject* attacker)
{
    GameObject* killer = attacker;
    // An owner chain that loops would be walked forever: no chain is longer
    // than the number of objects.
    size_t steps = LiveObjects().size();
    while (killer && steps-- > 0) {
        GameObject* owner = killer->GetLiveOwner();
        if (!owner)
            break;
        killer = owner;
    }
    return killer;
}

void GameObject::SetRadius(float radius)
{
    mRadius = radius;
    NoteGeometryChange();
}

float GameObject::GetRadius()
{
    return mRadius;
}

Vec2 GameObject::GetOverheadOffset()
{
    return {};
}

float GameObject::GetCollisionRadius()
{
    return GetRadius();
}

// ---------------------------------------------------------------------------
// Flags

void GameObject::SetFlags(uint32_t flags)
{
    mFlags = flags;
}

void GameObject::AddFlags(uint32_t flags)
{
    mFlags |= flags;
}

void GameObject::ClearFlags(uint32_t flags)
{
    mFlags &= ~flags;
}

void GameObject::SetDamageFlags(uint32_t flags)
{
    mDamageFlags = flags;
}

void GameObject::AddDamageFlags(uint32_t flags)
{
    mDamageFlags |= flags;
}

void GameObject::ClearDamageFlags(uint32_t flags)
{
    mDamageFlags &= ~flags;
}

// With alsoDamage the damage flags are set to the same bits.
void GameObject::SetCollideFlags(uint32_t flags, bool alsoDamage)
{
    mCollideFlags = flags;
    if (alsoDamage)
        SetDamageFlags(flags);
}

void GameObject::AddCollideFlags(uint32_t flags, bool alsoDamage)
{
    mCollideFlags |= flags;
    if (alsoDamage)
        AddDamageFlags(flags);
}

void GameObject::ClearCollideFlags(uint32_t flags, bool alsoDamage)
{
    mCollideFlags &= ~flags;
    if (alsoDamage)
        ClearDamageFlags(flags);
}

uint32_t GameObject::GetGameFlags()
{
    return mGameFlags;
}

void GameObject::SetGameFlags(uint32_t flags)
{
    mGameFlags = flags;
}

void GameObject::AddGameFlags(uint32_t flags)
{
    SetGameFlags(GetGameFlags() | flags);
}

bool GameObject::IsLarge()
{
    return (mFlags & FLAG_LARGE) != 0;
}

bool GameObject::IsShockable()
{
    return (mFlags & FLAG_SHOCKABLE) != 0;
}

bool GameObject::IsGroundCrushProof()
{
    return (mFlags & FLAG_GROUND_CRUSH_PROOF) != 0;
}

// ---------------------------------------------------------------------------
// Contacts and damage

void GameObject::SetCollidable(bool collidable)
{
    // Counts only turns from not collidable to collidable, so a caller comparing CollidableTurns
    // with an earlier reading can tell that some object became collidable in between.
    if (collidable && !mCollidable)
        ++sCollidableTurns;
    mCollidable = collidable;
}

uint64_t GameObject::sCollidableTurns = 0;

uint64_t GameObject::CollidableTurns()
{
    return sCollidableTurns;
}

// Dead or not collidable objects never collide; objects without a collision type only when the
// type is ignored.
bool GameObject::CanCollide(bool ignoreType)
{
    if (mCollisionType == COLLISION_NONE && !ignoreType)
        return false;
    return mCollidable && !mDead;
}

void GameObject::SetDamage(int damage)
{
    mDamage = damage;
}

int GameObject::GetDamage()
{
    return mDamage;
}

// Raising hit points above the maximum raises the maximum too; lowering never lowers it.
void GameObject::SetHitPoints(int hitPoints)
{
    mHitPoints = hitPoints;
    if (mHitPoints > mMaxHitPoints)
        mMaxHitPoints = mHitPoints;
}

int GameObject::GetHitPoints()
{
    return mHitPoints;
}

// Zero or negative hit points count as killed.
bool GameObject::IsKilled()
{
    return mHitPoints < 1;
}

void GameObject::SetInvulnerable(bool invulnerable)
{
    mInvulnerable = invulnerable;
}

bool GameObject::IsInvulnerable()
{
    return mInvulnerable;
}

float GameObject::GetHitCooldown()
{
    return GetTuningFloat(0, TUNING_KEY, 0.17f);
}

// Keys the cooldowns by the attacker's id; hits without an attacker share one key.
int GameObject::HitCooldownKey(const GameObject* attacker)
{
    return attacker ? attacker->mId : kNoAttackerKey;
}

// ---------------------------------------------------------------------------
// Simple state

void GameObject::SetSeesCloaked(bool sees)
{
    mSeesCloaked = sees;
}

bool GameObject::CanSeeCloaked()
{
    return mSeesCloaked;
}

void GameObject::SetEnabled(bool enabled)
{
    mEnabled = enabled;
}

bool GameObject::IsEnabled()
{
    return mEnabled;
}

bool GameObject::IsDead()
{
    return mDead;
}

void GameObject::SetSpareValue(float value)
{
    mSpareValue = value;
}

float GameObject::GetSpareValue()
{
    return mSpareValue;
}

void GameObject::SpareHook() { }

bool GameObject::GetSpareFlag2()
{
    return mSpareFlag2;
}

void GameObject::SetSpareFlag2(bool flag)
{
    mSpareFlag2 = flag;
}

// The base answers null for each of these kinds.
Enemy* GameObject::AsEnemy()
{
    return nullptr;
}

EnemyVehicle* GameObject::AsEnemyVehicle()
{
    return nullptr;
}

Projectile* GameObject::AsProjectile()
{
    return nullptr;
}

PlayerObject* GameObject::AsPlayerObject()
{
    return nullptr;
}

Coin* GameObject::AsCoin()
{
    return nullptr;
}

std::string GameObject::DoCommand(const std::string& /*command*/)
{
    return std::string();
}

void GameObject::BeginGame() { }

// ---------------------------------------------------------------------------
// GameObjectShadow

void GameObjectShadow::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
}

} // namespace AppLib
