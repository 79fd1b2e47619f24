#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/imageref.h"
#include "appframework/matrix3.h"
#include "appframework/rect.h"
#include "appframework/vec2.h"
#include "src/collisionbounds.h"
#include "src/collisionedge.h"
#include "src/gameobjectlistener.h"
#include "src/placement.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class IGraphicsDevice;
class Image;

namespace AppLib {

class BaseGame;
class Coin;
class Enemy;
class EnemyVehicle;
class GameObjectShadow;
class Particle;
class PlayerObject;
class Projectile;
class SoundInstance;
struct Contact;

// Everything that lives on the playing field: the player's head and limbs,
// enemies, bosses and their parts, props, coins, explosions, particles and
// shadows.
//
// Life of an object: the object factory creates it by class name (the
// constructor reads the base parameters from the empty-named group, the
// factory then names the class, loads the object and reads the class's own
// parameters); its creator places it on the board or under a parent; the
// board updates it once per game step and draws it; it takes part in
// collisions and damage; it leaves through its dead flag and is deleted by
// the object manager one update after the board removed it.
//
// Ownership: an object belongs to exactly one of the code that created it
// and has not placed it yet, the board, its parent (while in the parent's
// child list) or the object manager (while queued for deletion). Pointers
// between objects (owner, parent, board, shadow, listeners) are not owning.
//
// Every timer is a float in seconds counted down by the system manager's
// update interval once per game step; speeds, spins and pushes are amounts
// per step. The game application must exist while objects are made: they
// read the screen size of its system manager and its parameter store.
// Main thread only.
//
// Subclasses keep the order of the virtual operations below and append
// their own after EmitSmoke. Members are public: the board, the
// application's tables and the screens read and write them directly.
class GameObject : public AnimLib::AnimListener, protected GameObjectListener {
public:
    // Bits of mFlags. The low 16 bits are type bits, which the masks
    // mCollideFlags and mDamageFlags select; the rest change behaviour.
    enum : uint32_t {
        FLAG_ENEMY = 0x1,
        FLAG_LIMB = 0x2,
        FLAG_PLAYER_SHOT = 0x4,
        FLAG_WALL = 0x8,
        FLAG_CLEARABLE = 0x10,
        FLAG_SORT_BY_Y = 0x20,
        FLAG_ENEMY_SHOT = 0x40,
        FLAG_LARGE = 0x80,
        FLAG_CLOAKED = 0x100,
        FLAG_AUTO_FLIP = 0x10000,
        FLAG_NO_FLIP = 0x20000,
        FLAG_GROUND_CRUSH_PROOF = 0x40000,
        FLAG_WRAP_BEHIND = 0x80000,
        FLAG_PAIR_A = 0x100000,
        FLAG_PAIR_B = 0x200000,
        FLAG_SHOCKABLE = 0x400000,
        FLAG_PICKUP = 0x800000,
        FLAG_NO_FLIP_COOLDOWN = 0x1000000,
        // Set by ground tanks, the nuclear tanker and two submarine kinds;
        // nothing tests it.
        FLAG_UNTESTED_GROUND = 0x2000000,
        FLAG_NOT_EDIBLE = 0x4000000,
        FLAG_ALL_CONTACTS = 0x8000000,
        // Set by the drone; nothing tests it.
        FLAG_UNTESTED_DRONE = 0x10000000,
    };
    // The type bits of a flag word.
    static constexpr uint32_t kTypeBits = 0xFFFF;
    // The flag word's type is among those of the mask.
    static bool TypesMeet(uint32_t flags, uint32_t mask) { return (flags & mask & kTypeBits) != 0; }

    // Bits of mGameFlags, the board's bookkeeping.
    enum : uint32_t {
        GAMEFLAG_WAVE_MEMBER = 0x1, // an enemy counted as a live member of a wave
        GAMEFLAG_LEVEL_MEMBER = 0x2, // a boss or building that must die for the level to end
        GAMEFLAG_NPC = 0x8, // an npc the board placed
    };

    // Values of mCollisionType.
    enum CollisionType {
        COLLISION_NONE = 0,
        COLLISION_RADIAL = 1,
        COLLISION_POLY = 2,
    };

    // The key mHitCooldowns files hits without an attacker under; ids are
    // never negative.
    static constexpr int kNoAttackerKey = -1;

    // Sets the defaults, takes the next id and reads the base parameters
    // from the empty-named group (the class is not named yet).
    GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // ---------------------------------------------------------------------
    // Virtual operations, in their fixed order.

    // Detaches from the parent, releases the animations and queues the
    // children it still holds for deletion (they go one update later). The
    // object must be off the board already.
    virtual ~GameObject();

    // Finds the animation's particle placements ("particle0", "particle1",
    // ... up to the first missing label) and its damage stages.
    virtual void Load();
    // The board the object joins or leaves, passed on to the children.
    // Joining makes the drop shadow when a shadow image is named; leaving
    // tells the parent and the listeners, takes the shadow off the board and
    // queues it for deletion.
    virtual void AddedToBoard(BaseGame* board);
    virtual void RemovedFromBoard(BaseGame* board);

    // The per-step update: timers, animation, speed and motion, the
    // children (dead ones are removed and queued after the walk), bounds,
    // facing, on-screen tracking and the kill delay. GetTimeScale is the
    // factor on animation time; speeds and pushes are per step.
    virtual void Update();
    virtual float GetTimeScale();
    virtual void UpdateAnim();
    virtual void UpdateSpeed();
    virtual void Move();
    virtual void UpdateShadowPos();
    virtual void UpdateLoopSound();

    // Drawing through the parent transform, at the world position
    // (gameobjectdraw.cpp). DrawAt draws nothing while the
    // object is invisible; otherwise the visible children by z-order (those
    // below 0 behind the object, equal ones in list order), the shake offset
    // moving the device origin, a frozen or hit-flashed object tinted
    // through the colour shader's registers (children share the tint), and
    // a cloaked one as a rippling ghost through the cloak shader. It leaves
    // the device as it found it (origin, draw mode, render target, shader
    // and colour registers) but for the colour, which ends opaque white.
    virtual void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform);
    virtual void Draw(IGraphicsDevice* device);
    // The debug overlay (gameobjectdebug.cpp), in board coordinates: the
    // heading, the collision polygon with its normals (a marked edge red)
    // or circle, and a marker at the world position; brighter while the
    // object can collide. Colour and draw mode are restored. Overrides
    // add their own and call this.
    virtual void DrawDebug(IGraphicsDevice* device);

    // 1.0.
    virtual float GetSpeedMultiplier();

    // Renders the animation (frame mDisplayValue, scaled by the preview
    // scale) into a render-target image; the animation's size (width,
    // height); a new render target of that size holding the object, named
    // after its information group, owned by the caller. Without an
    // animation nothing is drawn and no image made.
    virtual void StampImage(Image* target);
    virtual std::pair<int, int> GetAnimSize();
    virtual Image* CreateCachedImage(IGraphicsDevice* device);

    // Hook: a child's dead flag was set to the value (after it was set).
    virtual void ChildDeadChanged(GameObject* child, bool dead);
    // Stores mDead, then tells the parent, if any, through ChildDeadChanged.
    virtual void SetDead(bool dead);

    // The contact and damage protocol. The board hands every object with
    // contacts its list of the step once. HandleContacts handles each of
    // them with FLAG_ALL_CONTACTS (stopping at the kill unless a limb),
    // else one: an enemy's contact with the player object at once, or the
    // contact whose object moved furthest in its last step, an enemy's
    // preferred while none is chosen. HandleContact damages (CanDamage and
    // the other's CanBeHitBy) before the collision reaction (CanCollideWith
    // both ways, decided first). OnCollide is empty in the base. DoDamage
    // hits the contact's other object, if any, with GetDamage at the
    // contact point (TakeHit with this object as the attacker) and asks the
    // next Update to reload the damage timer; without an other object it
    // changes nothing. TakeHit ignores an attacker still in the hit
    // cooldowns, else enters it for GetHitCooldown seconds and tells the
    // listeners and the parent; it changes no hit points.
    virtual void HandleContacts(std::vector<Contact>& contacts);
    virtual void HandleContact(Contact& contact);
    virtual void OnCollide(Contact& contact);
    virtual void DoDamage(Contact& contact);
    virtual void TakeHit(GameObject* attacker, int damage, float x, float y);

    // Positions: mPos is relative to the parent. SetPosXY calls SetPos,
    // which stores and marks the transform dirty. The world position is the
    // origin through the world transform; the centre and collision positions
    // are the world position; the aim position is GetPos.
    virtual void SetPosXY(float x, float y);
    virtual void SetPos(Vec2 pos);
    virtual Vec2 GetPos();
    virtual Vec2 GetWorldPos();
    virtual Vec2 GetCenterPos();
    virtual Vec2 GetAimPos();
    virtual Vec2 GetCollisionPos();

    virtual int GetCollisionType();
    virtual const char* GetCollisionName();
    virtual void SetCollisionName(const char* name);
    virtual bool IsTransformDirty();
    // Sets mTransformDirty and notes a change of the collision geometry.
    void MarkTransformDirty();
    // While a board's collision pass runs, the position, turn, scale,
    // facing, polygon, radius or place in the tree of an object may change
    // only by its own update, or through the operations that call this
    // (SetPos, SetAngle, SetScale, SetRadius, the shape and transform
    // operations, AddChild, EraseChild, SetParent): it appends the object
    // to the list the pass hands to SetGeometryLog, so that the pass takes
    // its bounds again. Nothing happens while no pass runs, nor for a
    // top-level object that cannot collide.
    void NoteGeometryChange();
    // Answers the list that was set before.
    static std::vector<GameObject*>* SetGeometryLog(std::vector<GameObject*>* log);
    virtual void LockCollisionShape(bool locked);

    virtual void SetOwner(GameObject* owner);
    virtual void SetRadius(float radius);
    virtual float GetRadius();
    // (0, 0).
    virtual Vec2 GetOverheadOffset();
    // GetRadius.
    virtual float GetCollisionRadius();

    // Hooks: AddedToBoard calls FinishAddedToBoard last.
    virtual void FinishAddedToBoard();
    virtual void TurnToPlayer();

    // UpdateFacing(false); AddedToBoard calls it.
    virtual void UpdateHeading();

    // Animation binding. The object holds one reference to its animation.
    // SetAnim takes the caller's reference over, centres the origin (unless
    // the animation places it by its "center" marker), updates the bounds
    // and shows the first frame, still and silent. SetAnimByName binds the
    // animation, else the image, of the name, and listens to an animation;
    // with neither it shows a message and leaves the object without one.
    // SetOrigin calls SetAnimOrigin, which passes the point to the
    // animation when there is one; GetOrigin is the animation's origin,
    // (0, 0) without one. ReleaseAnim with null lets the bound animation
    // go. RefreshAnim is a hook.
    virtual void SetOrigin(float x, float y);
    virtual void SetAnimOrigin(float x, float y);
    virtual Vec2 GetOrigin();
    virtual void SetAnim(AnimLib::Anim* anim);
    virtual void SetImage(ImageRef image);
    virtual void SetAnimByName(std::string name);
    virtual void ReleaseAnim(AnimLib::Anim* anim);
    virtual AnimLib::Anim* GetAnim();
    virtual void PlayAnim(std::string label, bool loop);
    virtual void PlayAnimIndex(int frame, bool loop);
    virtual void RefreshAnim();

    // Stores the heading, marks the transform dirty and calls
    // UpdateFacing(false).
    virtual void SetAngle(float radians);
    virtual float GetAngle();
    virtual bool GetFlipY();

    virtual void SetSpeed(float speed);
    virtual float GetSpeed();
    virtual void SetTargetSpeed(float speed);
    virtual float GetTargetSpeed();
    virtual void SetDamage(int damage);
    virtual int GetDamage();

    // Every scale setter ends in SetScale, which stores and calls
    // UpdateBounds; every maximum-scale setter ends in SetMaxScale, which
    // only stores.
    virtual Vec2 GetScale();
    virtual void SetScaleUniform(float scale);
    virtual void SetScaleXY(float x, float y);
    virtual void SetScale(Vec2 scale);
    virtual void SetMaxScaleUniform(float scale);
    virtual void SetMaxScaleXY(float x, float y);
    virtual void SetMaxScale(Vec2 scale);

    // Geometry tests. Intersects fills the contact's point and other object
    // when the two shapes overlap (never for an owner pair); it answers
    // whether the contact holds an other object. IntersectSegment appends
    // at most one contact for this object and each of its descendants that
    // the segment crosses (for a polygon, the crossing nearest the start).
    // ContainsPoint: within the radius of a circle, inside the world
    // polygon otherwise.
    virtual bool IntersectSegment(float x0, float y0, float x1, float y1, std::vector<Contact>* hits);
    virtual bool Intersects(GameObject* other, Contact* out);
    virtual bool ContainsPoint(const Vec2& point);
    // The box in world space outside which none of the tests above finds a
    // contact with this object as it stands: its collision position, a
    // circle's radius around it and its world polygon. Answers false when
    // the box is not known (a coordinate that is not a finite number). A
    // class whose tests reach further answers false too; the board's
    // collision pass then pairs it with every object. Children are not
    // included.
    virtual bool GetCollisionBounds(CollisionBounds* out);
    // The collision radius times the radius gate: two polygons whose
    // collision positions lie closer than the sum of theirs have their
    // shapes tested, and the first object of such a pair rebuilds its world
    // polygon when its transform changed (Intersects).
    float GetCollisionGateRadius();
    // Whether rebuilding the world polygon now (TransformCollisionEdges)
    // would change anything: the edges, normals or radius the transform
    // makes differ from those held, or the dirty mark it would clear is
    // one the next UpdateBounds goes by (ShapeBuildMarksTransformDirty). A
    // rebuild that changes nothing may happen at any pair, or at none.
    // When asked, *rebuilt becomes the box of the polygon a rebuild makes
    // (as GetCollisionBounds measures one); untouched without a rebuild.
    bool IsWorldPolygonStale(CollisionBounds* rebuilt = nullptr);

    // CanCollide: false for collision type NONE unless ignoreType, else
    // collidable and not dead.
    virtual void SetCollidable(bool collidable);
    virtual bool CanCollide(bool ignoreType);
    // How many times an object turned collidable, process-wide: the board's
    // collision pass takes its list of candidates again when this changes.
    static uint64_t CollidableTurns();
    virtual bool CanCollideWith(GameObject* other, int flags);
    virtual bool CanDamage(GameObject* other, int flags);
    // The type tests CanCollideWith and CanBeHitBy begin with (false for
    // null): where they fail, so do those rules. A kind that adds costlier
    // refusals to a rule asks these first.
    bool CollisionTypesMeet(const GameObject* other) const;
    bool DamageTypesMeet(const GameObject* attacker) const;

    // Stores the hit points, raising the maximum to them when exceeded.
    virtual void SetHitPoints(int hitPoints);
    virtual int GetHitPoints();

    virtual void SetSeesCloaked(bool sees);
    virtual bool CanSeeCloaked();
    virtual void SetEnabled(bool enabled);
    virtual bool IsEnabled();
    // Fetches the fields the board's walk reads of every object into the
    // processor's cache ahead of the walk reaching the object.
    void PrefetchWalkedFields() const
    {
        __builtin_prefetch(this);
        __builtin_prefetch(&mPos);
        // The board, which most updates ask where the view lies.
        __builtin_prefetch(&mBoard);
        __builtin_prefetch(&mDead);
        __builtin_prefetch(&mParent);
        // The radius, which the view tests read, beside the dirty mark
        // that moving writes.
        __builtin_prefetch(&mRadius);
        __builtin_prefetch(&mFlags);
        __builtin_prefetch(&mGameFlags);
        // The first fields of the object's own class, which follow these.
        __builtin_prefetch(reinterpret_cast<const char*>(this) + sizeof(GameObject));
    }
    virtual bool IsDead();
    virtual void SetSpareValue(float value);
    virtual float GetSpareValue();

    // Checked casts: null here; each class family answers itself.
    virtual Enemy* AsEnemy();
    virtual EnemyVehicle* AsEnemyVehicle();
    virtual Projectile* AsProjectile();
    virtual PlayerObject* AsPlayerObject();
    virtual Coin* AsCoin();

    // FLAG_LARGE.
    virtual bool IsLarge();

    // Nothing calls it.
    virtual void SpareHook();

    // Reads the base parameters: "Hit points" (or "Hit points hard" in the
    // hard game type when the group has it), "Scale", "Preview Scale" (at
    // most 1.0), "Speed", "Speed variation", "Explosion scale", "Explosion
    // level", "Decloak dist" and "Difficulty", each starting from the
    // member's current value and added to the store with it when missing;
    // and the localised name and description. Both groups are the
    // lower-cased class name here.
    virtual void LoadParms();
    virtual std::string GetInfoGroup();
    virtual std::string GetParmsGroup();

    // Shock: the object is shocked for the seconds and stops at once (speed
    // 0); while shocked its time scale is 0 and it does not move, and its
    // speed comes back only by its acceleration afterwards. The source is
    // the object that gave the shock, or null for none: the base ignores
    // it, composite objects pass it on to their parts. ShockFor shocks with
    // no source. GetShockOffset is (0, 0), GetShockScale 1.0; IsShockable
    // is FLAG_SHOCKABLE; IsShocked while GetShockTime is above 0.
    // ShockEnded is a hook.
    virtual void Shock(float seconds, GameObject* source);
    virtual Vec2 GetShockOffset();
    virtual float GetShockScale();
    virtual void ShockFor(float seconds);
    virtual float GetShockTime();
    virtual bool IsShockable();
    virtual bool IsShocked();
    virtual void ShockEnded();

    // Freeze. FreezeEnded is a hook.
    virtual void Freeze(float seconds);
    virtual float GetFreezeTime();
    virtual void SetFreezeRecovery(float rate);
    virtual float GetFreezeRecovery();
    virtual void SetShockRecovery(float rate);
    virtual float GetShockRecovery();
    virtual bool IsFrozen();
    virtual void FreezeEnded();

    // Hook: a child accepted a hit.
    virtual void ChildHit(GameObject* child);

    virtual void SetFreezeFactor(float factor);
    virtual float GetFreezeFactor();

    // The hierarchy; a parent owns its children. AddChild holds a child
    // once, at the end, taking it from another parent first; it refuses
    // null, the object itself and its ancestors. RemoveChild takes the
    // child off the board with this object and, with deleteLater, queues it
    // for deletion. EraseChild only drops the pointer from the list.
    // SetParent only stores the parent. SpareTest answers true and nothing
    // calls it. ChildRemoved and ChildDamaged are hooks; ChildDamaged gets
    // the attacker that hurt the child.
    virtual void AddChild(GameObject* child);
    virtual void RemoveChild(GameObject* child, bool deleteLater);
    virtual bool SpareTest();
    virtual void SetParent(GameObject* parent);
    virtual void ChildRemoved(GameObject* child);
    virtual void EraseChild(GameObject* child);
    virtual void ChildDamaged(GameObject* child, GameObject* attacker);

    // Facing from the heading (flipped while it points left, within 45
    // degrees of horizontal, at most once per cooldown unless forced); the
    // radius from the animation and the world polygon.
    virtual void UpdateFacing(bool force);
    virtual void UpdateBounds();

    virtual int GetZOrder();
    virtual void SetZOrder(int zOrder);
    virtual int GetDepth();
    virtual void SetDepth(int depth);

    // Push and SetSpin act only on an object without a parent: they set
    // the value, or add to it.
    virtual void Push(float dx, float dy, bool add);
    virtual Vec2 GetPushVelocity();
    virtual void SetSpin(float spin, bool add);
    virtual float GetSpin();

    // The translation of the animation placement "tip" (the anim's own
    // coordinates), through the world transform unless local: without the
    // marker the world position, or (0, 0) locally; (0, 0) without an anim.
    virtual void GetTipPos(Vec2* out, bool local);

    // Set, or in and and out the three flag words. With alsoDamage the
    // collide operations apply the same mask to the damage word through the
    // matching damage operation.
    virtual void SetFlags(uint32_t flags);
    virtual void AddFlags(uint32_t flags);
    virtual void ClearFlags(uint32_t flags);
    virtual void SetDamageFlags(uint32_t flags);
    virtual void AddDamageFlags(uint32_t flags);
    virtual void ClearDamageFlags(uint32_t flags);
    virtual void SetCollideFlags(uint32_t flags, bool alsoDamage);
    virtual void AddCollideFlags(uint32_t flags, bool alsoDamage);
    virtual void ClearCollideFlags(uint32_t flags, bool alsoDamage);

    // Cloaking.
    virtual void Cloak();
    virtual void Decloak(bool playSound, bool clearNow, bool countReveal);
    virtual void CheckDecloakDist();
    virtual void SetDecloakDist(float distance);
    virtual float GetDecloakDist();
    virtual bool IsCloaked();
    virtual bool IsDecloaking();
    virtual void UpdateDecloak();
    // A cloaked object's picture (gameobjectdraw.cpp): the alpha it is
    // drawn at, the size of the render target it is drawn into (the anim's
    // rectangle and a margin for the ripple), and its drawing, centred, into
    // the shared render target of that size and the tag (none without the
    // cloak's normal map or off-screen targets).
    int GetCloakAlpha();
    void GetCloakPictureSize(int* width, int* height);
    ImageRef DrawCloakPicture(IGraphicsDevice* device, int tag);

    virtual bool CanBeHitBy(GameObject* attacker);

    virtual void SetVisible(bool visible);

    // The collision polygon from the animation shape mCollisionName:
    // GetAnimShape gives the shape's outline placed in the anim's space;
    // BuildCollisionShape turns its points (less the origin, plus
    // mCollisionOffset) into model edges, closed unless the last point lies
    // within 1 of the first, and makes the type POLY when it made an edge.
    // A shape that is missing or gives no edge turns POLY into NONE. A
    // locked shape is kept. While the anim shows the same baked frame and
    // nothing else changed the polygon, the edges are kept as they are
    // (GetAnimShape is not asked again).
    virtual bool GetAnimShape(const std::string& name, std::vector<Vec2>* points, Matrix3* transform);
    virtual void BuildCollisionShape();
    // Whether BuildCollisionShape always marks the transform dirty, so that
    // UpdateBounds never goes by a dirty mark left from before: the base's
    // does unless the shape is locked. A class whose build keeps the mark
    // as it was answers false.
    virtual bool ShapeBuildMarksTransformDirty();

    virtual void SetInvulnerable(bool invulnerable);
    virtual bool IsInvulnerable();

    // The setters store the jolt and how long it lasts.
    virtual void SetShakeOffsetXY(float x, float y, float seconds);
    virtual void SetShakeOffset(const Vec2& offset, float seconds);
    virtual Vec2 GetShakeOffset();
    virtual void Shake(float minMagnitude, float maxMagnitude, float interval, float duration);

    // HasGameFlags, AddGameFlags and ClearGameFlags go through these two,
    // so an override sees every change.
    virtual uint32_t GetGameFlags();
    virtual void SetGameFlags(uint32_t flags);
    virtual void AddGameFlags(uint32_t flags);

    // The key of the board's depth lists (mDepth, plus the height on the
    // board as a fraction for FLAG_SORT_BY_Y); whether the object's screen
    // rectangle overlaps the board's view (never without a board or an
    // animation).
    virtual float GetSortDepth();
    virtual bool IsOnScreen();

    // A debug command; "" when the object does not understand it.
    virtual std::string DoCommand(const std::string& command);

    // Hook: the level is ready to play.
    virtual void BeginGame();

    // Sounds placed by the object's position (gameobjectsound.cpp); pitch
    // in semitones. A muted object plays nothing; otherwise the application
    // plays the sound at GetSoundPan and GetSoundVolume, unless the same
    // sound started too recently. The instance, or null, is the sound
    // manager's: one played with autoRelease must not be used after it
    // ended. PlaySound plays a resource id or sound path through
    // PlaySoundId.
    virtual SoundInstance* PlaySound(const std::string& name, float pitch, bool loop, bool autoRelease);
    virtual SoundInstance* PlaySoundId(int soundId, float pitch, bool loop, bool autoRelease);
    // Off a board: 0 and 1. On one: the pan runs from -0.5 at the view's
    // left edge to 0.5 at its right edge and on beyond it; the volume is
    // full within 0.7 screen widths of the view's centre, silent beyond
    // one screen width, and falls evenly in between. Only x counts.
    virtual float GetSoundPan();
    virtual float GetSoundVolume();
    // Stops the sounds the bound animation started (tagged with its serial
    // number).
    virtual void StopAnimSounds();

    // Killed below 1 hit point. FLAG_GROUND_CRUSH_PROOF.
    virtual bool IsKilled();
    virtual bool IsGroundCrushProof();

    // Death effects. ConfigureSmoke and DeathBlast are hooks.
    virtual void Die(GameObject* killer);
    virtual void ConfigureSmoke(Particle* smoke);
    virtual void SpawnNuclearExplosion();
    virtual void DeathBlast();

    virtual void SetKillDelay(float seconds);
    virtual float GetKillDelay();

    virtual bool OverlapsPlayer();

    // False.
    virtual bool AlwaysDropsLoot();

    virtual bool GetSpareFlag2();
    virtual void SetSpareFlag2(bool flag);

    // False.
    virtual bool IsNuclear();

    // Seconds an attacker waits before it may hit the object again.
    virtual float GetHitCooldown();

    // Both 0; the limbs answer theirs for the item tables.
    virtual int GetDamagePerSecond();
    virtual int GetShotDamage();

    // Damage looks: the stages FindDamageAnims found, and the stage shown.
    // A name out of range is the empty string.
    virtual int GetDamageAnimCount();
    virtual const std::string& GetDamageAnimName(int index);
    virtual int GetDamageLayerCount();
    virtual const std::string& GetDamageLayerName(int index);
    virtual void UpdateDamageAnim(bool force);
    virtual int GetDamageLevel();
    // Collects the labels "damage0", "damage1", ... of the animation (up to
    // the first missing one), rewinds it to its first frame and collects
    // the objects of those names in that frame.
    virtual void FindDamageAnims();

    // Compendium data. The category is 0 here.
    virtual int GetCompendiumCategory();
    virtual float GetToughness();
    virtual std::u16string GetToughnessText();
    virtual std::u16string GetSpeedText();
    virtual Vec2 GetPreviewScale();
    virtual float GetHealthFraction();

    // The factory gives the parameters group.
    virtual void SetTypeName(const std::string& name);
    const std::string& GetTypeName() const { return mTypeName; }

    // The object's own music (gameobjectsound.cpp). StartMusic loads the
    // song of the property "musicname" as a new song, without playing it,
    // and reads the delay of "musicdelay" (seconds); HasLoopSound while
    // mLoopSound is not -1. StopMusicDelayed fades every song out and
    // starts the object's song, from its start and looping, the delay
    // later (UpdateLoopSound counts it down once per Update); without a
    // song it does nothing.
    virtual void StartMusic();
    virtual bool HasLoopSound();
    virtual void StopMusicDelayed();

    virtual void EmitBubbles();

    // False.
    virtual bool IsGroundVehicle();

    virtual int GetExplosionLevel();
    virtual void SetExplosionLevel(int level);
    virtual float GetExplosionScale();
    virtual void SetExplosionScale(float scale);

    virtual void UpdateScreenRect();

    // Explosions and smoke.
    virtual GameObject* Explode(float scale, float spread, int level);
    virtual Vec2* GetExplosionPoint(Vec2* out, float spread);
    virtual void UpdateExplosionQueue();
    virtual void EmitSmoke(int count, const Vec2* at);

    // ---------------------------------------------------------------------
    // Plain operations.

    // Whether any bit of the mask is set.
    bool HasGameFlags(uint32_t mask) { return (GetGameFlags() & mask) != 0; }
    void ClearGameFlags(uint32_t mask) { SetGameFlags(GetGameFlags() & ~mask); }

    // Releases every animation waiting in mPendingAnimReleases.
    void ReleasePendingAnims();

    // Sets mSoundMuted; when recursive, every child in mChildren follows,
    // with its subtree.
    void SetSoundMuted(bool mute, bool recursive);

    // Transforms through the tree: a point is scaled, then mirrored, then
    // rotated (local), then moved to the position, level by level up to the
    // root. The local transform takes its angle from GetAngle when asked,
    // else from mAngle.
    void GetLocalTransform(Matrix3* out, bool useAngleOperation);
    void GetWorldTransform(Matrix3* out);
    // The local transform moved to the position: one level of the world
    // transform, made again only when its placement changed.
    const Matrix3& GetPlacedTransform();
    // The scales multiplied and the angles added up the tree.
    void GetWorldScale(Vec2* out);
    float GetWorldAngle();

    // Text properties under lower-cased keys. Reading a missing key enters
    // it with an empty value.
    void SetProperty(const std::string& key, const std::string& value);
    std::string GetProperty(const std::string& key);

    // Takes the listener out of mListeners; registering is this followed by
    // an append, so no listener is held twice.
    void RemoveListener(GameObjectListener* listener);

    // Builds the world polygon and its normals from mCollisionEdges, and
    // the radius: the farthest polygon point times the larger scale
    // component. Nothing happens without model edges.
    void TransformCollisionEdges();
    // Drops the polygon: both edge lists emptied, the transform marked
    // dirty, and a POLY collision type becomes NONE (RADIAL and NONE stay).
    // BuildCollisionShape may make it again from the animation.
    void ClearCollisionShape();

    // Copies the screen behind the object for the board's capture list.
    // The base object keeps no picture of its own: it only logs.
    void CaptureBackground(IGraphicsDevice* device, Image* screen);

    // The heading from the world position towards the point, and towards
    // the target's world position (0 for none).
    float AngleToPoint(float x, float y);
    float AngleTo(GameObject* target);

    // The key of an attacker in mHitCooldowns: its id, or kNoAttackerKey
    // for none. Keyed by id, a new attacker never inherits the cooldown of
    // a deleted one whose memory it reuses.
    static int HitCooldownKey(const GameObject* attacker);

    // Objects by id while they exist: the constructor enters an object, the
    // destructor takes it out, so a stale id finds null. Ids are never
    // reused.
    static GameObject* FindLiveObject(int id);
    // The owner SetOwner named, while it exists; null for none or a deleted
    // one. Code that follows the owner chain goes through this, never
    // through mOwner, which a deleted owner leaves dangling.
    GameObject* GetLiveOwner();
    // The attacker followed up its live owners to the topmost: the one a
    // kill counts for (a shot's kill counts for whoever fired it). Null for
    // a null attacker.
    static GameObject* GetKillCredit(GameObject* attacker);

    // Explosions: appends the level count times to the explosion queue,
    // which the update plays one entry at a time. The explosion sound, at
    // most one every 200 ms across all objects.
    void QueueExplosions(int level, int count);
    void PlayExplosionSound(bool small);
    // Smoke debris. The next piece gets a smoke trail: the object is
    // destroyed (or trails are forced) and trails are left. Every piece of
    // a burst rises: trails are due and the object is not ground-crush-
    // proof. MakeSmokePuff makes one piece as EmitSmoke throws it, not yet
    // on a layer (the caller adds it): the first frame of one of the
    // particle sequences (none without), fading over 2.9 to 5.6 s, spinning,
    // at the point, flung 1 to 4.5 pixels a step in an upward fan when it
    // rises, else any way about the heading (the direction, radians with y
    // up, written out), falling.
    bool SmokeTrailsDue();
    bool SmokeRisesAll();
    Particle* MakeSmokePuff(bool rises, Vec2 at, float* direction);
    // The system tick (ms) when an explosion sound last played.
    static uint32_t sLastExplosionSoundTime;

    // Members that other objects' code reads under these names.
    float GetMass() const { return mMass; }
    void SetMass(float mass) { mMass = mass; }
    float GetRightOfWay() const { return mRightOfWay; }
    void SetRightOfWay(float value) { mRightOfWay = value; }
    int GetPrice() const { return mPrice; }
    void SetPrice(int price) { mPrice = price; }
    bool IsSelected() const { return mSelected; }
    void SetSelected(bool selected) { mSelected = selected; }
    Vec2 GetStampOffset() const { return mStampOffset; }
    void SetStampOffset(Vec2 offset) { mStampOffset = offset; }
    bool IsElectric() const { return mElectric; }
    void SetElectric(bool electric) { mElectric = electric; }

    // ---------------------------------------------------------------------
    // Members, in their fixed order.

    // Links of the board's per-depth draw lists; only those lists write them.
    GameObject* mDrawPrev = nullptr;
    GameObject* mDrawNext = nullptr;
    // Coin kinds the board's loot roll drops when the object is destroyed.
    std::vector<int> mLootKinds;
    // Named texts, keys lower-cased.
    std::map<std::string, std::string> mProperties;
    // Advanced at the start of every Update.
    int mUpdateCount = 0;
    // Parameter "Difficulty".
    int mDifficulty = 1;
    // The board the object is on; null off the board.
    BaseGame* mBoard = nullptr;
    int mCollisionType = COLLISION_RADIAL;
    // The animation shape used as collision polygon.
    std::string mCollisionName = "collision";
    // The collision polygon in model space and in world space, with one
    // normal per world edge.
    std::vector<CollisionEdge> mCollisionEdges;
    std::vector<CollisionEdge> mWorldEdges;
    std::vector<Vec2> mWorldNormals;
    // Bounding box of the polygon in model space, truncated to integers.
    Rect mCollisionBounds;
    // BuildCollisionShape keeps the current edges while set.
    bool mCollisionShapeLocked = false;
    // Added to the polygon points.
    Vec2 mCollisionOffset;
    // Written only by SetCollidable, which counts the turns to true.
    bool mCollidable = true;
    bool mEnabled = true;
    // Position of the class in the factory.
    int mClassIndex = 0;
    // Serial number: the first object of the process has 1000, each later
    // one the next number.
    int mId = 0;
    // Relative to the parent (the world position without one).
    Vec2 mPos;
    // Position before the last Move, and the distance it covered.
    Vec2 mPrevPos;
    float mStepLength = 0;
    // Heading and draw rotation, radians.
    float mAngle = 0;
    float mSpeed = 0;
    // Largest change of mSpeed per step: screen height / 25600.
    float mAcceleration = 0;
    float mTargetSpeed = 0;
    // Added by Move and damped there.
    Vec2 mPushVelocity;
    // Angle added per step by the enemy update.
    float mSpin = 0;
    // Scale of the object and its children.
    Vec2 mScale { 1.0f, 1.0f };
    // Cap of particle growth; 0 for none.
    Vec2 mMaxScale;
    // Removal request.
    bool mDead = false;
    // CanDamage needs the timer at or below 0; a hit reloads it from the
    // interval.
    float mDamageTimer = 0;
    float mDamageInterval = 0;
    // Dealt by DoDamage.
    int mDamage = 0;
    // The next Update reloads mDamageTimer from a non-zero mDamageInterval
    // and clears this; DoDamage sets it.
    bool mDamageRequested = true;
    // Registered class name, lower-cased; set by the factory.
    std::string mClassName;
    // Creator or shooter: kills are credited along the owner chain, and an
    // object never collides with its owner.
    GameObject* mOwner = nullptr;
    GameObject* mParent = nullptr;
    // In insertion order; each is owned by this object.
    std::vector<GameObject*> mChildren;
    // Collision radius.
    float mRadius = 0;
    // The world transform changed; UpdateBounds rebuilds the world polygon
    // and clears it.
    bool mTransformDirty = true;
    // Parameter "Hit points" and its maximum.
    int mHitPoints = 0;
    int mMaxHitPoints = 0;
    // Seconds of hit flash left, the largest of the current flash, and the
    // flash intensity factor.
    float mHitFlashTime = 0;
    float mHitFlashPeak = 0;
    float mHitFlashStrength = 1.0f;
    // The decloak fade: seconds left and its start value.
    float mDecloakFade = 0;
    float mDecloakFadeStart = 0;
    // Parameter "Decloak dist": 125 x screen height / 768.
    float mDecloakDist = 0;
    bool mDecloaking = false;
    bool mDecloakSoundPlayed = false;
    // Attackers that hit recently (by HitCooldownKey), with seconds left.
    std::map<int, float> mHitCooldowns;
    float mSpareValue = 1.0f;
    // Draw layer index.
    int mZOrder = 30;
    // Base of the draw sort key.
    int mDepth = 0;
    // Advanced in the middle of every Update.
    int mUpdateTicks = 0;
    // Type and behaviour bits (FLAG_*), and the type bits this object
    // damages and collides with.
    uint32_t mFlags = 0;
    uint32_t mDamageFlags = 0;
    uint32_t mCollideFlags = 0;
    // Drawn mirrored horizontally, and vertically.
    bool mMirrorX = false;
    bool mFlipY = false;
    // The placement GetPlacedTransform last made its matrix of (its
    // position as it was then: a move only sets the translation), and that
    // matrix; none yet while not made.
    Placement mPlaced;
    Matrix3 mPlacedTransform;
    bool mPlacedMade = false;
    // Seconds before the facing may flip again.
    float mFlipCooldown = 0;
    // Reverses the world edge normals.
    bool mFlipNormals = false;
    // May collide with, damage and be hit by cloaked objects.
    bool mSeesCloaked = false;
    // Free name; a shadow's is its owner's information group + "_shadow".
    std::string mName;
    bool mVisible = true;
    // Status effects: seconds left, the factor on time and speed while
    // frozen, and the rates at which the freeze and the shock run out.
    float mShockTime = 0;
    float mFreezeTime = 0;
    float mFreezeFactor = 0;
    float mFreezeRecovery = 1.0f;
    float mShockRecovery = 1.0f;
    // Hits are refused while set.
    bool mInvulnerable = false;
    // A shake jolt: drawing offset and seconds it lasts; Shake's parameters
    // and timers.
    Vec2 mShakeOffset;
    float mShakeOffsetTime = 0;
    float mShakeMin = 0;
    float mShakeMax = 0;
    float mShakeDuration = 0;
    float mShakeInterval = 0;
    float mShakeIntervalTimer = 0;
    // GAMEFLAG_* bits.
    uint32_t mGameFlags = 0;
    // On screen in this update and in the previous one, and seconds spent
    // off screen.
    bool mOnScreen = true;
    bool mWasOnScreen = true;
    float mOffScreenTime = 0;
    // Parameter "Preview Scale": the still picture that menus show.
    Vec2 mPreviewScale { 1.0f, 1.0f };
    // Animation frame StampImage shows.
    int mDisplayValue = 0;
    // Parameters "Speed" and "Speed variation".
    float mBaseSpeed = 0;
    float mSpeedVariation = 0;
    // The object plays no sounds while set.
    bool mSoundMuted = false;
    // On-screen bounding rectangle.
    AnimLib::FRect mScreenRect;
    // Parameters "Explosion scale" and "Explosion level" (the number of
    // explosions Die spawns); the volume factor of each death explosion.
    float mExplosionScale = 0;
    int mExplosionLevel = 0;
    float mExplosionVolume = 0;
    // Explosion levels waiting in the explosion queue, oldest first, and
    // seconds until the next one.
    std::vector<int> mPendingExplosions;
    float mExplosionTimer = 0;
    // The explosions Die makes: 0 small, 2 large, otherwise basic.
    int mDeathExplosionLevel = 1;
    // Die gives its first explosion the small sound.
    bool mSmallDeathSound = false;
    // Animation labels "particle0", "particle1", ... found by Load.
    std::vector<std::string> mParticlePlacements;
    // Smoke trails still to be made; made even with hit points left when
    // forced.
    int mSmokeTrails = 0;
    bool mForceSmokeTrails = false;
    // SetDead(true) when it runs out.
    float mKillDelay = 0;
    bool mSpareFlag2 = false;
    // Buildings take it from the parameter "Buildings climbable" (group
    // "Game"); no rule of the game consults it.
    bool mClimbable = false;
    // Damage stages played as labels and shown as layers of one frame, and
    // the stage last shown.
    std::vector<std::string> mDamageAnims;
    std::vector<std::string> mDamageLayers;
    int mDamageLevel = 0;
    // The parameters group, given by the factory.
    std::string mTypeName;
    // Song id of the object's own music (-1 for none) and its timer; the
    // delay from the property "musicdelay", set before use.
    int mLoopSound = -1;
    float mLoopSoundTimer = 0;
    float mMusicDelay = 0;
    // The drop shadow made on joining the board; not owned.
    GameObjectShadow* mShadow = nullptr;
    // Shadow position relative to the object's world position.
    Vec2 mShadowOffset;
    // Image of the drop shadow; empty for none.
    std::string mShadowImageName;
    // The bound animation; one reference held.
    AnimLib::Anim* mAnim = nullptr;
    // Released at the next Update, or by the destructor.
    std::vector<AnimLib::Anim*> mPendingAnimReleases;
    // Localised name and description, and a second copy of the name.
    std::u16string mDisplayName;
    std::u16string mDescription;
    std::u16string mDisplayName2;
    // Told of removal and hits; never holds one listener twice.
    std::vector<GameObjectListener*> mListeners;

    // Weight in pushes and rams.
    float mMass = 1.0f;
    // What ground vehicles compare on contact: the larger value keeps going.
    float mRightOfWay = 1.0f;
    // Parameter "Price" of limbs, helmets and buddies.
    int mPrice = 0;
    // The store's pointer rests on this limb.
    bool mSelected = false;
    // Where StampImage draws the object.
    Vec2 mStampOffset;
    bool mElectric = false;
    // The id of mOwner (0 for none): GetLiveOwner finds the owner by it.
    int mOwnerId = 0;

protected:
    // Clears mShadow when the shadow leaves.
    void ObjectRemoved(GameObject* object) override;
    // The on-screen step of Update, which particles share: on a board and
    // with an animation, the on-screen flag moves to mWasOnScreen, is
    // measured again, and mOffScreenTime restarts at 0 on screen or grows
    // by the step off it. Nothing happens otherwise.
    void UpdateOnScreen();

private:
    // What BuildCollisionShape last made the polygon from and what it made,
    // so that an update showing the same baked frame builds nothing anew.
    struct CollisionShapeSource {
        const AnimLib::AnimFrame* frame = nullptr;
        std::string name;
        Vec2 origin;
        Vec2 offset;
        float closingGap = 0;
        int type = COLLISION_NONE;
        std::vector<CollisionEdge> edges;
    };
    // Whether the polygon was last built from this frame, with the same
    // shape name, origin, offset and closing gap, and is still as built.
    bool ShapeSourceUnchanged(const AnimLib::AnimFrame* frame);
    // The part of BuildCollisionShape that asks GetAnimShape and makes the
    // model edges anew; the frame shown is noted for the next build.
    void MakeCollisionShape(const AnimLib::AnimFrame* frame);
    // The world polygon, its normals and radius as the model edges make
    // them under the world transform (TransformCollisionEdges).
    void PlaceCollisionEdges(
        const Matrix3& world, std::vector<CollisionEdge>& edges, std::vector<Vec2>& normals, float& radius);
    // What places the model edges in the world: the world transform, the
    // larger scale component and the two normal flips.
    struct PolygonForm {
        Matrix3 world;
        float scale = 0;
        bool flipped = false;
        bool flipNormals = false;
    };
    // What the world polygon was last placed from and the radius placed:
    // placing it again from the same makes the same polygon to the bit.
    struct PolygonPlacement {
        PolygonForm form;
        float radius = 0;
        std::vector<CollisionEdge> model;
    };
    PolygonForm ReadPolygonForm(const Matrix3& world);
    // Whether the world polygon, its normals and radius are still those
    // placed from this form and the model edges held.
    bool WorldPolygonPlacedFrom(const PolygonForm& form);
    // The model edges and their bounds from the outline in the anim's
    // space: each point less the origin plus mCollisionOffset, closed
    // unless its ends lie within closingGapLimit (squared).
    void MakeShapeFromPoints(std::vector<Vec2> points, Vec2 origin, float closingGapLimit);

    // The first step of the destructor: the object's own song, if any, is
    // forgotten by the application and unloaded.
    void UnloadOwnSong();
    CollisionShapeSource mShapeSource;
    PolygonPlacement mPolygonPlacedFrom;

    // Steps of AddedToBoard, SetAnim and Update.
    void MakeShadow(BaseGame* board);
    void PrimeAnim();
    void AgeHitCooldowns();
    void UpdateShake();
    void UpdateDamageTimer();
    void UpdateHitFlash();
    void UpdateStatusTimers();
    void UpdateChildren();
    void UpdateKillDelay();
    // Steps of DrawAt: the tint's colour multiplier and addend (four floats
    // each, starting at 1 and 0), answering whether there is one; the
    // object's own animation, plain and as the cloak.
    bool WorkOutTint(float* mul, float* add);
    void DrawOwnAnim(IGraphicsDevice* device, const Matrix3& transform);
    void DrawCloaked(IGraphicsDevice* device, const Matrix3& transform);
    // Steps of Die and EmitSmoke: the dark specks a death scatters about
    // the world point, and the smoke emitter that trails the puff.
    void EmitDebris(Vec2 world);
    void EmitSmokeTrail(const Particle& puff);
    // Whether the object is an ancestor of this one.
    bool IsAncestor(const GameObject* object) const;
    // The local transform's makings as the getters answer now (the angle
    // from GetAngle when asked, else mAngle); without the position.
    Placement ReadPlacement(bool useAngleOperation);

    static uint64_t sCollidableTurns;
    static std::vector<GameObject*>* sGeometryLog;
};

// The drop shadow an object makes when it joins a board; its owner places
// it every step. It adds nothing to a game object: joining the board is the
// base's joining.
class GameObjectShadow : public GameObject {
public:
    void AddedToBoard(BaseGame* board) override;
};

// The damage stage of armoured enemies, buildings and bosses, from the
// share of the maximum hit points lost: 0 under a third, 1 under two
// thirds, 2 from there on (also for a destroyed object at -1). Hit points
// above the maximum first raise the maximum to them (the member is
// written). An object without a maximum (0 or less) is at stage 0.
int ThreeStageDamageLevel(GameObject& object);
// The same share before it is capped: 3 for a destroyed object at -1 hit
// points, more for one further below 0.
int LostThirds(GameObject& object);

// The signed turn from angle a to angle b, in [-pi, pi].
float AngleDiff(float a, float b);

// The point of the line through (x0, y0) and (x1, y1) closest to (px, py),
// with its parameter t along the segment (not clamped to [0, 1]); a segment
// of no length gives its start and t 0. Answers the distance between the
// point and the closest point.
float ClosestPointOnSegment(
    float x0, float y0, float x1, float y1, float px, float py, Vec2* closest, float* t);

// Inline: they run on every move, turn, shape build and pair of the
// collision pass.
inline void GameObject::MarkTransformDirty()
{
    mTransformDirty = true;
    NoteGeometryChange();
}

inline bool GameObject::CollisionTypesMeet(const GameObject* other) const
{
    if (!other)
        return false;
    // They form a pair (one carries FLAG_PAIR_A, the other FLAG_PAIR_B), or
    // each one's type is among those the other collides with.
    const bool pair = ((mFlags & FLAG_PAIR_A) && (other->mFlags & FLAG_PAIR_B))
        || ((mFlags & FLAG_PAIR_B) && (other->mFlags & FLAG_PAIR_A));
    return pair || (TypesMeet(other->mFlags, mCollideFlags) && TypesMeet(mFlags, other->mCollideFlags));
}

inline bool GameObject::DamageTypesMeet(const GameObject* attacker) const
{
    return attacker && TypesMeet(attacker->mDamageFlags, mFlags);
}

inline void GameObject::NoteGeometryChange()
{
    // A top-level object that cannot collide has no bounds in the pass (it
    // turns collidable only through SetCollidable, which makes the pass
    // take every bound again), and most objects on a board are of this
    // kind: the log stays short.
    if (sGeometryLog && (mParent || mCollidable))
        sGeometryLog->push_back(this);
}

} // namespace AppLib
