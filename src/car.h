#pragma once

#include "src/gameobject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace AppLib {

// A parked car of the city street, registered as "Car": wrecked by the
// first hit it accepts (the street props' rule, CityPropCanBeHitBy). The
// wreck plays "crushed" (now and then "crushed2" when the animation has
// it), shakes, crunches, sometimes sounds its alarm, throws glass and
// pieces of itself (the animation's labels "particle1", "particle2", ...)
// and stays on the street as a wreck nothing collides with. The board's npc
// placement gives it its animation. A car never leaves the board by
// itself. Offsets are pixels, timers seconds. Main thread only.
class Car : public GameObject {
public:
    // Clearable and sorted by y, colliding with the player's creature,
    // damaging nothing, at depth 32, one hit point, its collision outline
    // 10 pixels (at a 768-pixel screen) higher than the animation's.
    Car();
    ~Car() override;

    // Depth 32 again, then the base joining.
    void AddedToBoard(BaseGame* board) override;
    // The base update, then the shake: it replaces any shake of the base.
    void Update() override;
    // The contact's other object hits the car (through the virtual
    // TakeHit), damage 0, at the contact point.
    void OnCollide(Contact& contact) override;
    // An accepted hit on a car with hit points wrecks it, whatever the
    // damage: the base hit, no hit points left, Die.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Binds the animation, plays it from frame 0 looping and notes its
    // "crushed2" label and its pieces' labels.
    void SetAnimByName(std::string name) override;
    // Nothing: a car reads no parameters.
    void LoadParms() override;
    bool CanBeHitBy(GameObject* attacker) override;
    // Wrecks the car (see car.cpp); the killer is not used.
    void Die(GameObject* killer) override;

    using GameObject::Shake;
    // Shakes for half a second.
    virtual void Shake();
    // Throws 15 to 19 pieces, each a still copy of one of the piece labels;
    // none without such labels.
    virtual void SpawnDebris();

    // The animation has "crushed2".
    bool mHasCrushed2 = false;
    // Seconds of shaking left, and until the next jolt.
    float mShakeTime = 0;
    float mJoltTimer = 0;
    // The current jolt: the drawing offset in pixels.
    Vec2 mJoltOffset;
    // "particle1", "particle2", ... up to the first the animation lacks.
    std::vector<std::string> mDebrisLabels;

private:
    // The glass the wreck throws: 30 shards of "images/city/common/glass"
    // on particle layer 33.
    void ThrowGlass();
};

} // namespace AppLib

// The big truck of the street, registered as "Truck": never wrecked, it is
// crushed in up to three stages ("crush1" to "crush3"), one for each third
// of its length a hit reaches, from left to right; stages only rise. It
// keeps its hit points and stays collidable. It loads its own animation.
class Truck : public AppLib::Car {
public:
    ~Truck() override;

    // "images/city/common/city_car9.m5k", "idle" played once.
    void Load() override;
    // Any attacker; the hit's x picks the stage. A truck of no size
    // (radius 0 or less) is crushed by nothing.
    void TakeHit(AppLib::GameObject* attacker, int damage, float x, float y) override;

    // The highest stage reached (0 to 2), -1 for none.
    int32_t mCrushLevel = -1;
};
