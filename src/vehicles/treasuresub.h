#pragma once

#include "src/vehicles/vehicle.h"

#include <string>
#include <vector>

namespace AppLib {

class Particle;

// The bonus enemy, registered as "TreasureSub": the board's spawner sends
// it now and then in place of an enemy. It enters beside the left or right
// edge of the view, well above the player (in the sea half the time
// below), and crosses the view once at speed 4.8, weaving 18 degrees about
// its line, never homing on the player, glittering all the while. Every 5
// damage of a hit has a tenth of a chance to pay a coin (a killing hit
// always pays one): four make a gold coin. Destroyed it bursts into
// sparkles. On land it is gone once it has fallen behind after passing the
// player. Told "gosuper" before it joins, it brings two more, 1.5 s apart.
class TreasureSub : public EnemyVehicle {
public:
    // Speed 4.8, 20 hit points, 1 contact damage, no shot, difficulty 15;
    // not turning to the player, never eaten.
    TreasureSub();
    // Deletes its sparkles.
    ~TreasureSub() override;

    // "images/vehicles/treasure_sub.m5k", restarted; not super.
    void Load() override;
    // Seen by the profile; the entry point beside the view, hidden while it
    // waits to appear; a super sub's followers; the entry sound.
    void AddedToBoard(BaseGame* board) override;
    // Stops the entry sound.
    void RemovedFromBoard(BaseGame* board) override;
    // Waiting to appear: nothing else until the wait is over, when it shows
    // at its entry point in the current view. Then the vehicle's update,
    // the weave and the sparkles.
    void Update() override;
    // The sub, then its sparkles over it.
    void Draw(IGraphicsDevice* device) override;
    // The vehicle's hit, counted up to the hit points left; then the coins
    // the hit pays and, on a new damage stage, a wobble, a small explosion
    // and debris.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Mirrored exactly while it heads left.
    void UpdateFacing(bool force) override;
    // "gosuper" makes it super ("ok"); anything else is not understood
    // ("").
    std::string DoCommand(const std::string& command) override;
    // The destruction effects, the boom and a cloud of sparkles.
    void Die(GameObject* killer) override;
    // The shared three-stage level.
    int GetDamageLevel() override;
    // Gone once past the player; otherwise ahead again, heading left.
    void WrapAhead() override;

    virtual void SetSuper(bool super);

    // Its sparkles, drawn about its position.
    void DrawSparkles(IGraphicsDevice* device);

    // Grows by 1/60 every active update; 0 until the first.
    float mAge = 0;
    // The heading it weaves about.
    float mBaseAngle = 0;
    // The weave turns the heading up.
    bool mSwingUp = true;
    bool mHeadingRight = true;
    // Seconds to the next sparkle.
    float mSparkleTimer = 0;
    // Owned; positions relative to the sub.
    std::vector<Particle*> mSparkles;
    bool mSuper = false;
    // Seconds it waits, hidden and idle, before it appears.
    float mAppearDelay = 0;
    // Its x relative to the view's left edge when it joined.
    float mScreenX = 0;

protected:
    // Load's steps on the anim of the file.
    void LoadAnim(const std::string& file);

private:
    // Steps of AddedToBoard, Update and TakeHit.
    void PlaceAtEntry(BaseGame& board);
    void SendFollowers(BaseGame& board);
    bool WaitToAppear();
    void Weave();
    void UpdateSparkles();
    void AddSparkle();
    void PayCoins(int count);
    void ShowNewDamageStage();
    void BurstIntoSparkles();
};

// How many coins a hit of the damage pays: a tenth of a chance for every
// whole 5 of it (one random roll each).
int RollTreasureCoins(int damage);

// The coins a payout of the count is made of: a gold coin for every four,
// silver for the rest.
struct TreasurePayout {
    int gold;
    int silver;
};
TreasurePayout SplitTreasureCoins(int count);

} // namespace AppLib

// The treasure sub's air form, registered as "TreasurePlane": it reads the
// treasure sub's parameters.
class TreasurePlane : public AppLib::TreasureSub {
public:
    // "images/vehicles/treasure_plane.m5k", restarted; not super.
    void Load() override;
    // "treasuresub".
    std::string GetParmsGroup() override;
};
