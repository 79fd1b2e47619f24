#pragma once

#include "appframework/vec2.h"
#include "src/gameobject.h"
#include "src/playerobject.h"

#include <string>
#include <vector>

class PlayerProfile;

namespace AppLib {

class Krelleg;
class SlimeTrail;
class SoundInstance;

// The player's head, the creature the player steers, registered as
// "Krelhead"; the playing field creates it by name as its player, and the
// store, the death screen and the level map make one as a preview (never
// put on a board) and fill its ring from the profile.
//
// The head carries a ring of limbs built from the profile's "legtypes"
// (krelheadlimbs.cpp), wears the helmet the profile names, rolls with the
// player's input and rests on the ground line on a street, where it leaves
// slime and throws asphalt grit, and lets bubbles rise under water
// (krelheadroll.cpp); it takes hits, roars and retaliates
// (krelheaddamage.cpp) and draws its limbs itself around its webbing
// (krelheaddraw.cpp).
//
// A street board is one where the head lacks FLAG_GROUND_CRUSH_PROOF; the
// board sets that flag on everything it takes while under water.
//
// Ownership: the limbs, the helmet and the slime trail are game objects
// owned by the head (its children) or by the board; the head only points
// to them. It owns the looping rolling sound it holds.
//
// Angles are radians: a heading a points along (cos a, -sin a) on screen.
// R below is the head radius, 55 pixels on a screen 768 high.
class Krelhead : public PlayerObject {
public:
    // Hit points from the application profile, no contact damage, type bits
    // FLAG_SHOCKABLE | 0x2, colliding with 0x79 (enemies, 0x8, 0x10, 0x20
    // and enemy shots) and damaging 0x49; then the parameters.
    Krelhead();
    // Stops and releases the rolling sound.
    ~Krelhead() override;

    // ---------------------------------------------------------------------
    // Overrides of AnimListener.

    // The roar ended: the head is hittable again and idles, looping.
    void AnimDone(AnimLib::Anim* anim) override;

    // With "Krel draw arms" on, the limbs' back parts are drawn once the
    // head's anim has drawn a named group whose name begins with "web";
    // the limbs are then hidden from the plain drawing of children.
    void EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;

    // ---------------------------------------------------------------------
    // Overrides of GameObject.

    // Binds "images/krel/head/head.m5k", plays "idle" looping at speed 1 and
    // measures the head radius. Without the anim the head goes without.
    void Load() override;
    // On a street: the drop shadow "images/krel/head/krel_shadow" at
    // (5, 10) x s; then the player object's joining; the board's progress
    // icon, "playerkilled" cleared, the webbing, the last position; on a
    // board that is not under water a slime trail joins it (at (0, ground
    // - 100 s), depth 28, after the pass) and the rolling sound is made,
    // stopped, at full volume.
    void AddedToBoard(BaseGame* board) override;
    // The slime trail is marked dead; then the object's leaving.
    void RemovedFromBoard(BaseGame* board) override;
    // One game step (krelheadroll.cpp): the player object's update, the
    // hurt voice's delay, the limbs placed; on a board the head rests on
    // the ground (street), its collision outline follows, grit flies
    // (street) or bubbles rise (under water); then the last position and
    // the helmet's placement.
    void Update() override;
    // The shadow lies on the ground line under the head.
    void UpdateShadowPos() override;
    // With "Krel draw arms" on, the limbs' front parts after the head,
    // shifted by its shake.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;
    // The object's overlay, then two red uprights 1.1 R either side of the
    // head and a red square on its centre.
    void DrawDebug(IGraphicsDevice* device) override;
    // Ignored while invulnerable, invincible as the board's player, roaring
    // or killed. A damaging hit counts "stat_damagedby_" + the type of the
    // attacker's owner (the attacker's own without one). A helmet with hit
    // points takes the whole hit. Otherwise a damaging hit costs at most a
    // heart, the roar is due a step later (0.2 s with "ZPMODE"), the board
    // flashes, shakes and freezes, the head retaliates, and the profile
    // learns the hit points or "playerkilled".
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // A limb or the helmet was hit: the head retaliates.
    void ChildHit(GameObject* child) override;
    // The head deals no contact damage; its limbs fight.
    void OnCollide(Contact& contact) override;
    // The head stops for the time, and every limb is shocked too.
    void Shock(float seconds, GameObject* source) override;
    // Not while invulnerable or invincible as the board's player.
    bool IsShockable() override;
    // Stores the position, then places every limb again (and resets its
    // scale): limbs never lag behind a moved head.
    void SetPos(Vec2 pos) override;
    // The world position plus (0, -25 s) turned by the heading.
    Vec2 GetCenterPos() override;
    // (0, -0.5) x the radius.
    Vec2 GetOverheadOffset() override;
    // 4.0 x 1.1 x R.
    float GetCollisionRadius() override;
    // The anim, listened to by the head, then the webbing.
    void SetAnim(AnimLib::Anim* anim) override;
    // The scale, then every limb's.
    void SetScale(Vec2 scale) override;
    // Raises the maximum when exceeded and writes the profile's
    // "hitpoints".
    void SetHitPoints(int hitPoints) override;
    // The object's parameters; in the group "Game": "Krel roll speed",
    // "Krel speed", "Krel leg center Y", "Krel draw arms"; the maximum hit
    // points (hearts x 20); then every limb's parameters.
    void LoadParms() override;
    // The head's flags change, then the same call goes to every child in
    // mChildren, in order: the whole creature follows, a nested head
    // passing it on further.
    void SetFlags(uint32_t flags) override;
    void AddFlags(uint32_t flags) override;
    void ClearFlags(uint32_t flags) override;

    // ---------------------------------------------------------------------
    // Overrides of PlayerObject.

    // Stores the profile and rebuilds the ring, the helmet and the buddies
    // from it, limbs in place at once.
    void SetProfile(PlayerProfile* profile) override;
    // Every tick a direction is held: one roll step (left -1, right +1);
    // the first one starts the rolling sound, looping.
    void RollLeft() override;
    void RollRight() override;
    // Every tick no direction is held: the rolling sound stops.
    void StopRolling() override;
    // Stores the switch and passes it to every limb; refresh restarts the
    // limbs' looping labels.
    void SetAttackEnabled(bool enable, bool refresh) override;
    // The player object's, unchanged.
    void AddBuddyByName(std::string className) override;
    // Listed once; the buddy moves to the head, which becomes its owner,
    // and joins the head's board.
    void AddBuddy(PlayerObject* buddy) override;
    // Every buddy ready to strike is told "attack", in list order.
    void Attack() override;
    // Hearts x 20 hit points, and the helmet repaired.
    void RestoreHitPoints() override;

    // ---------------------------------------------------------------------
    // Own virtual operations, in their fixed order.

    // Kills and detaches every limb, then every other child (the helmet
    // among them); the ring is empty after.
    virtual void ClearLimbs();
    // Matches the ring to the profile's "legtypes" (krelheadlimbs.cpp): a
    // slot whose limb has the listed kind keeps it, any other gets a new
    // limb of the kind (announce: its looping label restarts at a random
    // frame). A kind that makes no limb shows "Unable to create leg type
    // '<kind>'" and ends the sync there, its slot left empty. A shorter
    // list keeps the extra limbs. Then: a pair of tentacles is mirrored,
    // the limbs are placed, the webbing set, the helmet worn, the limbs
    // snapped to their slots (snapAngles), one still roll step and one
    // update run, and the buddies are made anew (syncBuddies).
    virtual void SyncLimbsWithProfile(bool announce, bool snapAngles, bool syncBuddies);
    // Asks the slime trail for a blob near the point, unless the last point
    // accepted by any head lies less than 5.5 pixels away horizontally.
    virtual void DropSlime(float x, float y);

    // ---------------------------------------------------------------------
    // The limb ring (krelheadlimbs.cpp).
    //
    // Slot i of n sits at the ring angle i x 2 pi / n, a quarter turn less
    // from three limbs on (slot 0 hangs down); the ring's centre lies
    // (0, F x R + mLegCenterY) from the head, F = 0.55 for two limbs, 0.42
    // for three, 0.36 otherwise, and its radius is 0.3 x R. A ring entry is
    // null where a limb could not be made; every ring operation skips it.

    // A limb of the class for the slot, or null: an object of another class
    // is deleted, and a slot past the ring (above its size when inserting,
    // at or above it otherwise) is refused the same way. The limb is scaled
    // as the head, at the slot's ring angle (inserted at the slot, or
    // stored into it; a negative slot leaves the ring as it is), its origin
    // (0, its anim's origin y), owned by the head, under water with it, a
    // child of the head, its attacks off.
    Krelleg* CreateLimb(int slot, bool insert, std::string className);
    // The ring angle of the slot among count limbs (-1: the ring's size);
    // -1.0 for a slot at or past the count.
    float GetLimbAngle(int slot, int count = -1);
    // Sets the slot's target angle and places the limb at its current one.
    void PlaceLimb(int slot);
    // Each limb placed, then its scale reset.
    void PlaceAndResetLimbs();
    // Takes the worn helmet off (queued for deletion) and, for a type, puts
    // on a new one made by name; an unknown type leaves the head bare.
    void SetHelmet(const std::string& helmetType);
    // The item name of the worn helmet (its type name); empty without one.
    std::string GetHelmetName();
    // Under water with three or four limbs the anim shows the webbing and
    // overlay made for the ocean, otherwise the city ones.
    void UpdateWebbing();
    // The ring's entries, empty ones counted.
    int GetNumLegs();

    // ---------------------------------------------------------------------
    // Drawing (krelheaddraw.cpp).

    // Draws the limbs, even slots first, each at its place on the head.
    void DrawLimbs(IGraphicsDevice* device, const Matrix3* parent, bool secondPass);

    // ---------------------------------------------------------------------
    // Rolling (krelheadroll.cpp).

    // One roll step in the direction (-1 left, +1 right, 0 none): the head
    // turns by the roll speed against the direction (clockwise on screen
    // rolling right), within [0, 2 pi); on a street it travels the roll
    // distance that way, stopping R before an object heavier than itself
    // (FLAG_PAIR_A objects aside), and drops slime when it moved. A killed
    // head does not roll.
    void RollStep(float direction);

    // ---------------------------------------------------------------------
    // Hits and the roar (krelheaddamage.cpp).

    // The hurt voice, its delay run out: a random roar (a random line of
    // mAltVoiceNames with "ZPMODE"), played once; immune while it plays.
    void PlayHurtVoice();
    // Immune for the length of the anim's label ("roar1" for an empty one;
    // 0 for a label the anim lacks).
    void SetVoiceTime(const std::string& label);
    // With the profile's "retaliationlevel" above 0, a retaliation blast at
    // the head that harms enemies only, radius 250, 375 or 500 pixels on a
    // screen 768 high for levels 1, 2 and higher.
    void Retaliate();

    // ---------------------------------------------------------------------
    // Members.

    // Parameter "Krel roll speed": radians per roll step.
    float mRollSpeed = 0;
    // Multiplies both the turn and the travel of a roll step; dolphin limbs
    // raise it.
    float mMoveSpeedFactor = 1.0f;
    // The ring, by slot; entries may be null.
    std::vector<Krelleg*> mLimbs;
    // Parameter "Krel leg center Y": pixels added to the ring's centre.
    int mLegCenterY = 0;
    // The worn helmet, a child of the head; null without one.
    GameObject* mHelmet = nullptr;
    // Parameter "Krel speed": pixels per roll step.
    float mTravelSpeed = 0;
    // Parameter "Krel draw arms": the head draws its limbs itself.
    bool mDrawArms = true;
    // Seconds between bubbles under water: while the heading stands, and
    // while it turns.
    float mBubbleIntervalStill = 0;
    float mBubbleIntervalTurning = 0;
    float mBubbleTimer = 0;
    // The heading at the previous bubble count: a head whose heading
    // differs is turning.
    float mReferenceAngle = 0;
    // R: 55 x screen height / 768.
    float mHeadRadius = 0;
    // The position at the end of the previous update: a head further right
    // moved right. (GameObject::mPrevPos is the object motion's own.)
    Vec2 mLastTickPos;
    // The slime trail on a street board; null otherwise.
    SlimeTrail* mSlimeTrail = nullptr;
    // DropSlime leaves slime only while set; a collapsing building switches
    // it off until its collapse anim ends.
    bool mSlimeTrailOn = true;
    // A roll input is held.
    bool mRolling = false;
    // The looping rolling sound on a street board; null otherwise.
    SoundInstance* mRollingSound = nullptr;
    // Hurt voice labels, and those while the profile's "ZPMODE" is set.
    std::vector<std::string> mRoarNames;
    std::vector<std::string> mAltVoiceNames;
    // Seconds until the hurt voice; 0 when idle.
    float mHurtVoiceDelay = 0;

private:
    // The ids of the helmet and the slime trail: the board or the head's
    // own update may delete either, and a stale pointer is never used.
    int mHelmetId = 0;
    int mSlimeTrailId = 0;

    // The profile the head was given, else the application's (previews
    // are never given one).
    PlayerProfile* Profile();
    // The helmet and the slime trail while they exist; null otherwise.
    GameObject* LiveHelmet();
    SlimeTrail* LiveSlimeTrail();
    // Whether the head is on a board out of water.
    bool OnStreet();
    // Steps of AddedToBoard and Update.
    void JoinStreet(BaseGame* board);
    void RestOnGround();
    void ThrowGrit();
    void EmitBubble();
    void PlaceHelmet();
    // Steps of RollStep on a street: the travel and its bump.
    void Travel(float dx);
    // Invulnerable, or invincible as the board's player.
    bool IgnoresHits();
    void CountDamageBy(GameObject* attacker);
    // Steps of SyncLimbsWithProfile.
    bool SyncSlot(int slot, const std::string& kind, bool announce);
    void WearProfileHelmet(PlayerProfile& profile);
    // The ring's centre relative to the head, for count limbs.
    Vec2 RingCentre(size_t count);
};

} // namespace AppLib
