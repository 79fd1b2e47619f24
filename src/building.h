#pragma once

#include "src/enemy.h"

#include <string>

namespace AppLib {

// The destructible building of the city levels, registered as
// "EnemyBuilding": an enemy that stands on a city block, drawn from one
// animation. The city mode makes each one from the level's building
// records, sets the two flags below, puts it on the board and stands it on
// a block of its own; the level is won once every building is down.
//
// On a board the building makes its crater (a copy of the city's crater
// anim, drawn under it, started by the destruction) and, as the final
// building or on a shell-loot level, its blinking bulbs (drawn only on the
// final one, at the placement "lightbulbs"). Hits show three damage levels
// through the labels "damage0shake".."damage2shake", shed glass at the
// frames holding the object "glass", and throw people out of the windows
// "jumper0", "jumper1", ... at a level change. Destroyed, it either plays
// "collapse" or, without that label, sinks into the ground; the ruin stays
// on the board, uncollidable and no longer a level member (buildinghit.cpp
// and buildingcollapse.cpp). It is never pushed, spun or jolted. Main
// thread only.
class EnemyBuilding : public Enemy {
public:
    // An enemy that sorts by y, is a wall and is not edible, neither pairs
    // with vehicles nor can be shocked, collides with y-sorted objects too,
    // draws at depth 30, brightens only slightly when hit, and is heavy
    // (mass 10): the rolling head stops at it.
    EnemyBuilding();
    // Releases the crater and the bulbs.
    ~EnemyBuilding() override;

    // The end of a label that does not loop (see buildingcollapse.cpp); the
    // crater's end plays its "embers".
    void AnimDone(AnimLib::Anim* anim) override;
    // The bulbs over the final building's "lightbulbs" placement.
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    // Nothing: the building loads when an animation is set.
    void Load() override;
    // The enemy's set-up, then the bulbs and the crater.
    void AddedToBoard(BaseGame* board) override;
    // The enemy update; then, unless marked under water, the crater, the
    // bulbs, the glass, the blast delay and the collapse; always the
    // huge-wave trigger and the collapse end.
    void Update() override;
    // The crater (under the building), then the building, clipped a little
    // under the ground once it sinks (and so its ruin).
    void Draw(IGraphicsDevice* device) override;
    void DrawDebug(IGraphicsDevice* device) override;
    // See buildinghit.cpp.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // A point 0.4 radius above the base, which shooters aim at.
    Vec2 GetAimPos() override;
    // Binds the animation as any object does, listens to it and loads what
    // the new animation carries (particle sequences, damage stages).
    void SetAnim(AnimLib::Anim* anim) override;
    // Bubbles pass through buildings.
    bool CanCollideWith(GameObject* other, int flags) override;
    // The enemy's parameters, then whether buildings are climbable (the
    // parameter "Buildings climbable" of the group "Game").
    void LoadParms() override;
    void Push(float dx, float dy, bool add) override;
    void SetSpin(float spin, bool add) override;
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;
    // Destruction, at most once (buildinghit.cpp).
    void Die(GameObject* killer) override;
    // The three-stage rule of the armoured vehicles.
    int GetDamageLevel() override;
    // Buildings and monuments.
    int GetCompendiumCategory() override;
    // The base rectangle widened to hold the crater.
    void UpdateScreenRect() override;
    // The smoke point while a smoking burst is made; else a random point
    // in the middle three fifths of the animation's bounds (its position
    // without an animation). The spread is not used.
    Vec2* GetExplosionPoint(Vec2* out, float spread) override;

    // A copy of the city's crater anim, stopped, with the city's offset;
    // none off a city board or when the city has none. Monuments have none.
    virtual void CreateCrater();

    // The level data's attribute "bgtilename" of this object: the ground
    // tile of its block; empty when the level gives none.
    std::string GetBgTileName();
    // One explosion of the collapse, one in four of them followed by a
    // burst of smoking debris from near it. The argument is not used.
    void CollapseExplosion(bool unused);

    float mRumbleTimer = 0;
    bool mDamageShakePlaying = false;
    Vec2 mRumbleOffset;
    bool mCollapsing = false;
    // The damage level last shown (GameObject::mDamageLevel is the damage
    // anims' own).
    int mShownLevel = 0;
    float mCollapseBlastDelay = 0;
    // Owned copies.
    AnimLib::Anim* mCraterAnim = nullptr;
    Vec2 mCraterOffset;
    bool mGlassBreaking = false;
    int mJumperCount = 0;
    int mGlassFrame = -1;
    // The level's final building (the one that carries the award), and a
    // level whose loot is shells; set by the city mode before the building
    // joins the board.
    bool mIsFinalBuilding = false;
    bool mShellLoot = false;
    AnimLib::Anim* mBulbsAnim = nullptr;
    float mCollapseEndTimer = 0;
    // 0 standing, 1 destroyed and collapsing, 2 its collapse anim ended.
    int mDeathState = 0;
    bool mEmitAtSmokePoint = false;
    Vec2 mSmokePoint;
    // Where the building stood when it was destroyed: the crater stays
    // there while the building sinks under it.
    Vec2 mFallenAt;
    // The building's place inside its block when it is a level's boss:
    // the boss element's position, copied by the level set-up.
    Vec2 mBlockOffset;

private:
    // The position the crater is placed from: the building's own, or where
    // it stood once destroyed.
    Vec2 CraterBase() const;
    // Steps of Update.
    void UpdateGlass();
    void ThrowGlassShard(Vec2 at);
    void UpdateCollapse();
    void UpdateSinking();
    void MakeGroundFlash();
    void UpdateHugeWaveTrigger();
    void UpdateCollapseEnd();
    // Steps of TakeHit and Die.
    void ShowDamageLevel(int level);
    void ThrowJumpers();
    void PlayGlassSound(float pitch);
    bool HasCollapseLabel() const;
    int CurrentFrame() const;
};

} // namespace AppLib
