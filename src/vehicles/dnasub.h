#pragma once

#include "appframework/imageref.h"
#include "src/vehicles/vehicle.h"

#include <string>
#include <vector>

namespace AppLib {

class DNA;

// The award carrier, registered as "DNASub": the sub that comes with the
// last wave of an under-water level, carrying a small award ball drawn on
// its anim's object "dna". It waits hidden and still for up to five
// seconds (at once when at most two live members are left), shows, and
// becomes hittable after one second in view; it speeds up as the last live
// member and never deals the player a killing blow. One hit point: its
// death, or any removal while the player lives, wins the level at its
// position (BaseGame::StartLevelWin, which does nothing once the level is
// finished, so the win starts once).
class DNASub : public EnemyVehicle {
public:
    // One hit point, a speed about 0.6, no shot, difficulty 15, not edible.
    DNASub();
    // Deletes the ball.
    ~DNASub() override;

    // "images/vehicles/DNA_sub.m5k", restarted, and a compact award ball.
    void Load() override;
    // The vehicle's joining (facing the player); then invisible and not
    // collidable until its update shows it and lets it be hit.
    void AddedToBoard(BaseGame* board) override;
    // The wait, the time in view, the last member's speed-up, the vehicle
    // update and the ball's.
    void Update() override;
    // Marked dead while the player lives: the level is won here.
    void SetDead(bool dead) override;
    // No hit at all on a player whose hit points the damage would use up.
    void DoDamage(Contact& contact) override;
    // The destruction effects; then, while the player lives, the level is
    // won here.
    void Die(GameObject* killer) override;
    // On the object "dna": the ball drawn in that object's place.
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;

    // The ball shown on the object "dna"; owned, null without one.
    DNA* mDNA = nullptr;
    // Seconds before the carrier shows.
    float mAppearDelay;
    // Seconds spent on screen while not yet hittable.
    float mOnScreenTime = 0;

protected:
    // Binds the anim of the file and restarts it.
    void LoadCarrierAnim(const std::string& file);
    // The picture drawn through the transform of the named object the anim
    // is about to draw, when that object is "dna".
    void DrawOnCarrierObject(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info, GameObject* picture);

private:
    // The board's live level and wave members; 0 off a board.
    int LiveMemberCount() const;
    // Counts the time on screen of a carrier that cannot be hit yet.
    void UpdateHittable();
    // The level's win at the carrier's position, unless the player is
    // killed (or there is none) or the carrier is off a board.
    void StartWin();
};

// The DNA explosion, registered as "DNAExplosion": the shockwave of a level
// won with an award ball. It plays the award sounds when it joins, grows
// its circle every update, destroys each enemy it touches (once), and once
// the circle spans the view and half a view on either side it sweeps every
// enemy and enemy shot off the board, without death effects, every update
// from then on. It never dies and never removes itself. The win places it
// in view coordinates.
class DNAExplosion : public GameObject {
public:
    // 10000 damage, the limb, player shot and enemy shot type bits, not
    // edible, handling all its contacts, meeting and damaging enemies, at
    // depth 37.
    DNAExplosion();
    ~DNAExplosion() override;

    // The picture "images/explosion/dna_explosion", when there is one.
    void Load() override;
    // The object's joining, then both award sounds.
    void AddedToBoard(BaseGame* board) override;
    // The object update, the growth and, on a board, the sweep.
    void Update() override;
    // The picture stretched over the circle, in white.
    void Draw(IGraphicsDevice* device) override;
    // A hit on an enemy not yet dead; the enemy is listed either way.
    void DoDamage(Contact& contact) override;
    // Nothing: the burst cannot be hurt.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Half the picture's width times the growth; 0 without a picture.
    float GetRadius() override;
    // Never an object already listed.
    bool CanDamage(GameObject* other, int flags) override;
    // Nothing: the burst cannot be pushed.
    void Push(float dx, float dy, bool add) override;
    // Never.
    bool IsKilled() override;

    ImageRef mImage;
    // Size factor of the circle.
    float mGrowth = 1.0f;
    // Ids of the objects already damaged (or found dead): an object made
    // later in a freed one's memory is not taken for it.
    std::vector<int> mHitObjects;

private:
    // Whether the circle spans the view and half a view on either side.
    bool CoversBoard();
    // Marks every other enemy and enemy shot on the board dead.
    void Sweep();
};

} // namespace AppLib

// The shell carrier, registered as "ShellSub": the award carrier of a level
// whose award is shells, reading the carrier's parameters ("DNASub"). It
// carries a shell picture on its object "dna" in place of the ball.
class ShellSub : public AppLib::DNASub {
public:
    ShellSub();
    // Deletes the shell.
    ~ShellSub() override;

    // "images/vehicles/shell_sub.m5k", restarted, and the shell on
    // "images/vehicles/dnasub_shell.m5k"; no ball.
    void Load() override;
    // The carrier's joining; the shell plays "idle", looping.
    void AddedToBoard(AppLib::BaseGame* board) override;
    // The carrier's update, then the shell's at its own scale.
    void Update() override;
    // On the object "dna": the shell drawn in that object's place.
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    // "DNASub".
    std::string GetParmsGroup() override;

    // The shell's picture; owned, null before Load.
    AppLib::GameObject* mShell = nullptr;
};
