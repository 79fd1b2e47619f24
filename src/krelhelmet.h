#pragma once

#include "appframework/vec2.h"
#include "src/gameobject.h"

#include <string>

namespace AppLib {

// A helmet the player's head wears, bought in the store: a child of the
// head that takes every hit meant for the head while it has hit points. Its
// anim's labels "damage0", "damage1", ... show its wear; passing to the next
// one it wobbles and smokes, and at 0 hit points it breaks (plays
// "explode", smokes and hides). Whatever hits it takes a crushing 10000 hit
// from the head. Its hit points are kept in the profile's
// "helmethitpoints" between levels.
//
// A limb-type object in no collision: the head hands it hits. The kinds
// below differ only in name, picture and hit points.
class KrelHelmet : public GameObject {
public:
    // The kind's lower-case name, the parameter group of its "Hit points".
    explicit KrelHelmet(std::string helmetName);
    ~KrelHelmet() override;

    // ---------------------------------------------------------------------
    // Overrides of GameObject.

    // At 0 hit points the end of the anim hides the helmet.
    void AnimDone(AnimLib::Anim* anim) override;
    // Nothing: each kind binds its own anim.
    void Load() override;
    // Joins the board, then shows the picture of its hit points.
    void AddedToBoard(BaseGame* board) override;
    // The object update and collision shape, then the wobble of a stage
    // change: a new offset of up to 2 x 1.5 pixels every 0.2 to 0.25 s for
    // 0.5 s, drawn as the shake offset; (0, 0) after.
    void Update() override;
    // A hit handed over by the head (see the source for the steps). Ignored
    // without damage, when broken, for 0.5 s after a taken hit, and while
    // invincible on the board's player.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Binds the anim, finds its particle placements and damage labels and
    // shows the picture of the hit points; the same for a name.
    void SetAnim(AnimLib::Anim* anim) override;
    void SetAnimByName(std::string name) override;
    // "Hit points" of the kind's group, "Price" of the information group,
    // then the object's parameters (whose "Hit points" of the same group
    // set hit points and maximum).
    void LoadParms() override;
    // The integer part of (max - hp) / (max / count) with count the damage
    // labels, at most count - 1 (so -1 without labels); 0 before that cap
    // when the maximum is 0 or less.
    int GetDamageLevel() override;
    // The helmet shows its stages itself (below): the object model's stage
    // update after a hit would replay a stage over "explode".
    void UpdateDamageAnim(bool force) override;

    // ---------------------------------------------------------------------
    // Own virtual operations, in their fixed order.

    // Plays the damage label of the hit points once and shows the helmet;
    // hides a broken one.
    virtual void UpdateDamageAnim();
    // Full hit points, visible, the first picture.
    virtual void Restore();

    // ---------------------------------------------------------------------
    // Members.

    std::string mHelmetName;
    // The damage level the last hit showed.
    int mShownDamageLevel = 0;
    // The labels "damage0", "damage1", ... up to the first missing one.
    int mDamageAnimCount = 0;
    // Seconds of wobble left, and until the next wobble offset.
    float mWobbleTime = 0;
    float mWobbleStepTimer = 0;
    Vec2 mWobbleOffset;

private:
    // Steps of TakeHit.
    bool RefusesHit(int damage);
    void Break();
    void ShowNextStage(int level);
    void MakeHeadImmune();
    void ShakeBoard();
    // Steps of Update.
    void UpdateWobble();
};

// The helmet kinds, registered under their class names; each binds
// "images/krel/head/helmet_<name>.m5k" and starts on "damage0".
class Snail : public KrelHelmet {
public:
    Snail();
    void Load() override;
};

class Coral : public KrelHelmet {
public:
    Coral();
    void Load() override;
};

class Conch : public KrelHelmet {
public:
    Conch();
    void Load() override;
};

class Horseshoe : public KrelHelmet {
public:
    Horseshoe();
    void Load() override;
};

class Scallop : public KrelHelmet {
public:
    Scallop();
    void Load() override;
};

} // namespace AppLib
