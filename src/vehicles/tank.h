#pragma once

#include "src/vehicles/shootersub.h"
#include "src/vehicles/vehicle.h"

#include <string>

namespace AppLib {

// The ground enemy of the city, registered as "Tank". It drives along the
// ground line and stops (for at least a second of time it is not firing)
// behind a building, behind a tank of its own class just ahead or against
// anything with a greater right of way. Once past the player it turns
// around for good. While at least 30 x screen scale inside both edges of
// the view it lobs up to three shells ("tankshot") at the player, from its
// "tip", 4 x a random attack cooldown apart. Three damage stages are each
// marked once with a small blast and smoke; it dies with three smoking
// debris pieces. While carried (it has an owner) it neither drives nor
// turns, its anim frozen. A stopped tank counts as a ground vehicle, so it
// never holds a wave open.
class Tank : public EnemyVehicle {
public:
    // 100 hit points, difficulty 65, speed 0.3, right of way 5, a ground
    // shadow; sorted by height, neither auto-flipping nor wrapping ahead
    // until its convoy check says so.
    Tank();

    // "images/vehicles/city_tank.m5k", "idle" looping, damage stage 0.
    void Load() override;
    // Staggered up to 25 x screen scale above the ground line it was put
    // on; placed just left of the view, facing right, while a stopped tank
    // of its class stands right of the player; it starts from rest.
    void AddedToBoard(BaseGame* board) override;
    // The vehicle update, the shot timer held outside the view's inner
    // band; then, unless carried: held on the ground, the stop timer or
    // the look-ahead probe, the convoy check, and turning around.
    void Update() override;
    // Stopped by a non-player object of a greater right of way.
    void OnCollide(Contact& contact) override;
    // The enemy's hit; each new damage stage marked once while alive.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Carried: its anim stops where it stands.
    void SetOwner(GameObject* owner) override;
    // The first frame applied at once; edge normals not reversed.
    void FinishAddedToBoard() override;
    // Only sideways, and only without a parent.
    void Push(float dx, float dy, bool add) override;
    // Three of its debris pieces trail smoke.
    void Die(GameObject* killer) override;
    // ThreeStageDamageLevel.
    int GetDamageLevel() override;
    // While stopped.
    bool IsGroundVehicle() override;
    // Only well inside the view, and while shells are left: "shoot" (or
    // "stop shoot" while stopped); the timer re-armed while any are left.
    void Shoot() override;
    // "fire" lobs a shell.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The end of a shoot label leaves the anim on its last frame; any
    // other ending plays the idle label again.
    void AnimDone(AnimLib::Anim* anim) override;

    // The length of the probe ahead: 0.4 radii.
    virtual float GetLookAheadDistance();
    // Drives at its base speed again, "idle" unless firing.
    virtual void StartMoving();
    // Halts, one step back, for at least a second; "stop idle" unless
    // firing.
    virtual void StopMoving();

    // Whether the tank's screen rectangle lies well inside the view (see
    // IsWellInsideView). Never off a board.
    bool IsInsideView();

    bool mStopped = false;
    // The damage stage whose effects were last played.
    int mShownDamageLevel = 0;
    float mConvoyCheckTimer = 0;
    // The height it is held at.
    float mGroundY = 0;
    // Seconds it stays stopped.
    float mStopTimer = 0;
    // Shells (or rockets) still to fire.
    int mShotsLeft = 3;
    // A shoot label is playing.
    bool mFiring = false;
};

// The tank's shell, registered as "TankShot": a shooter's shot without a
// lifetime of its own that falls ever faster while it flies, so that it
// flies a parabola and bursts where it meets a limb or the ground.
class TankShot : public ShooterSubShot {
public:
    TankShot();

    // The shot's update, then the fall.
    void Update() override;

    // Vertical speed gravity has added.
    float mFallSpeed = 0;
};

// The rocket launcher on tracks, registered as "MissileTank": drives,
// stops, turns and takes damage as a tank, but its "fire" event launches a
// "missile" straight up from its "rocket", aimed at a random point of the
// ground line across the middle half of the view. It fires two in its
// life; its idle labels show whether a rocket is still loaded.
class MissileTank : public Tank {
public:
    // "images/vehicles/city_rockettank_ed.m5k", "idle" looping.
    void Load() override;
    // 1.25 radii.
    float GetLookAheadDistance() override;
    // Drives at its base speed again, on its loaded or empty idle label.
    void StartMoving() override;
    // "fire" launches a missile.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // Firing ends and the idle label fitting its state plays at once.
    void AnimDone(AnimLib::Anim* anim) override;

protected:
    // Load's steps on the anim of the file.
    void LoadAnim(const std::string& file);

private:
    // "idle", "idle no rocket", "stop idle" or "stop no rocket".
    std::string IdleLabel(bool stopped) const;
};

// The giant missile tank, registered as "GigaTank": a missile tank with
// its own anim and shadow whose death bursts it into six tumbling chunks.
class GigaTank : public MissileTank {
public:
    GigaTank();

    // "images/vehicles/giga_tank.m5k".
    void Load() override;
    // The object's death (no smoke trails of its own), then the chunks.
    void Die(GameObject* killer) override;
};

// The ground driving that the tank and the nuclear tanker share.

// The ground vehicles' part of construction: no speed variation, target
// speed 0.5 x screen scale, right of way 5, the ground shadow, hittable,
// not turning to a target, and the ground flags and masks.
void SetUpGroundVehicle(EnemyVehicle& vehicle);

// Joining the board: staggered up to 25 x screen scale above the height it
// was put at (the ground line), which becomes *groundY; moved just left of
// the view, facing right, while the convoy is not moving; starting from
// rest toward its target speed.
void PlaceOnGround(EnemyVehicle& vehicle, float* groundY);
// Whether the probe of the length from the vehicle's "tip" along its world
// heading meets a building it collides with, or an object of its own class
// ahead of it within that length.
bool IsWayBlocked(EnemyVehicle& vehicle, float lookAhead);
// Counts the convoy timer down; when it runs out the vehicle may wrap
// ahead only while the convoy is moving, and the next check comes 0.5 to
// 1 s later.
void CheckConvoy(EnemyVehicle& vehicle, float* timer);
// Facing left (within 0.2 of pi) it stays flipped; once right of the
// player it turns to face left for good.
void TurnAroundOncePast(EnemyVehicle& vehicle);
// Whether a rectangle lies at least 30 x screen scale inside both edges of
// the board's view.
bool IsWellInsideView(BaseGame& board, const AnimLib::FRect& rect);

// False while an enemy of the vehicle's class other than itself stands
// stopped (target speed 0) right of the board's player; true otherwise,
// and always off a board or without a player.
bool IsConvoyMoving(GameObject* vehicle);

// The damage-stage effects of the ground vehicles: when the vehicle's
// stage has risen above the one shown, it is noted, a small explosion
// sounds and bursts, the stage's damage layer shows and smoke flies.
// Answers whether the stage rose.
bool MarkDamageStage(EnemyVehicle& vehicle, int* shownLevel);
// What marks a new damage stage: the small explosion sound, a small
// explosion with a puff or two of smoke, the damage layer of the stage and
// five to fourteen debris pieces.
void PlayDamageStageEffects(EnemyVehicle& vehicle);

} // namespace AppLib
