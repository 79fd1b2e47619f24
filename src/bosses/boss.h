#pragma once

#include "src/bosses/orbitingenemy.h"

#include <functional>
#include <string>
#include <vector>

namespace AnimLib {
class Anim;
}

namespace AppLib {

class BaseGame;
class Megasplosion;
class Particle;

// The arrival of a large mini-boss (the shooter mini-boss, the centipede):
// the running music fades for the enemy's own song, "SOUND_HUGEWAVE" plays
// and the board, when there is one, shows "largeenemy" shaded red to
// yellow.
void AnnounceLargeEnemy(GameObject& enemy, BaseGame* board);
// A large mini-boss's loot: 3, 1 or 5 gold coins (60, 20 and 20 in a
// hundred) in place of the list's entries.
void RollMiniBossGold(std::vector<int>& loot);
// How a burst's ground debris flies: its images ("<imagePrefix>1" to
// "<imagePrefix>5") and the bounds of their scale, its particle layer, the
// bounds of its upward speed and of its gravity, in board heights per step;
// the bounds of its piece count (the upper one never reached), where it
// centres from the point (in board widths and heights), the bounds of its
// sideways speed (board widths per step) and of its spin either way (half
// turns per second; 0 leaves the pieces unturned). The defaults are a
// stomp's crater.
struct CraterDebris {
    std::string imagePrefix = "images/bosses/tankboss/TankBoss_crater_particle";
    float minScale = 1.0f;
    float maxScale = 1.5f;
    int layer = 32;
    float riseMin = -0.008f;
    float riseMax = -0.007f;
    float gravityMin = 0.0002f;
    float gravityMax = 0.0005f;
    int minCount = 15;
    int maxCount = 30;
    Vec2 offset { 0.0f, 0.05f };
    float driftMin = -0.002f;
    float driftMax = 0.002f;
    float spin = 0;
};
// What a stomp or a hammer blow leaves at the point on the stomper's board:
// a crater that stays 20 s and its ground debris. Nothing off a board.
void ThrowCraterBurst(GameObject& stomper, Vec2 point, const CraterDebris& debris = {});
// Pieces of ground debris (15 to 29 by default) thrown upward from just
// below the point, spread by the stomper's radius, on the stomper's board.
// Nothing off a board.
void ThrowGroundDebris(GameObject& stomper, Vec2 point, const CraterDebris& debris);
// A city boss's death clears the street ahead: from the first block of the
// board's city whose left x lies beyond x, the blocks without a building
// are removed with their objects up to the first that holds one, which
// stays with every block after it. Nothing on a board that is no city.
void ClearCityAhead(BaseGame& board, int x);
// A city boss's armour flies off: for each of the anim's objects "chunk0",
// "chunk1", ... (at most 100, up to the first missing) a particle playing
// that label of its own copy of the anim, starting where the object lies
// and flung upward and away from the boss's origin, fading over 1000
// steps, on the particle layer of the board given, else the boss's. The
// objects may carry a suffix after the number ("chunk0placement" ...); a
// part's pieces start from its place in the world.
void ThrowAnimChunks(
    GameObject& boss, int layer, const std::string& objectSuffix = std::string(), BaseGame* board = nullptr);
// One such piece: a particle playing the label of its own copy of the
// source's anim, at the point, flung upward and away from the other point,
// fading over 1000 steps, its gravity scaled by the board's height (0.3 of
// it for a ground-crush-proof source).
Particle* MakeAnimChunk(GameObject& source, const std::string& label, Vec2 at, Vec2 awayFrom, BaseGame& board);
// The board's far-right point moves right to the furthest object still
// carrying the level-boss flag (it never moves left).
void ReachFarRightToLevelMembers(BaseGame& board);
// A city boss's arrival clears its way: walking the board's objects in
// order (the boss itself skipped), the NPCs standing at fromX or beyond
// are set dead until another level boss is met, which ends the walk and is
// answered; null when the walk reached the end.
GameObject* ClearNpcsUpToLevelBoss(BaseGame& board, GameObject& boss, float fromX);
// A city boss shows itself: visible, marked seen in the profile, the
// warning banner with the boss's name (a text key) on the board, the
// boss's own music.
void AnnounceCityBoss(GameObject& boss, BaseGame& board, const char* nameKey);
// The NPCs ahead of the view (100 screen-scaled pixels past its right
// edge and beyond) are set dead.
void ClearNpcsAheadOfView(BaseGame& board);
// Where the body's anim draws its named object, as the position of a part
// placed there: in the body's space for a child of the body, else in the
// world. False (out untouched) without the object.
bool PlacementPos(GameObject& body, const std::string& name, bool child, Vec2* out);
// Where a city boss's arena ends: the level's end once the street has been
// lengthened, or short of another level boss, which bounds it.
struct CityArena {
    float end;
    bool bounded;
};
// A city boss's arena on the board: the street lengthened by calls of 15
// blocks to 2.5 screens past the level's end; the boss put half a screen
// before that end at the board's height for a moment; the NPCs from two
// screens before it on set dead, up to another level boss, which bounds the
// arena 1.25 screens before itself; without one, blocks by calls of 4 for
// 12.5 screens more beyond. Each loop ends when the city cannot grow. The
// street steps are skipped on a board that is no city.
CityArena BuildCityArena(GameObject& boss, BaseGame& board);
// A city boss killed: its anim and each part's play "death" once at
// normal speed, and every missile in flight on its board takes a killing
// hit from the board's player (so the kill counts for the player).
void PlayDeathAndBlowUpMissiles(GameObject& boss, const std::vector<GameObject*>& parts);
// Every object of the board that the test picks and that is not dead yet
// takes a killing hit from the board's player at its own position: it
// blows up, and counts as the player's.
void BlowUpOnBoard(BaseGame& board, const std::function<bool(GameObject&)>& picks);
// The boss and every child stop colliding and damaging.
void StopColliding(GameObject& boss);
// A city boss's death blast clears the street (ClearCityAhead) from 1.1
// board widths right of the view's left edge.
void ClearStreetAheadOfView(BaseGame& board);
// That, and the far-right point moved out to the rightmost level member, if
// beyond it.
void ClearArenaAhead(BaseGame& board);
// A boss part's damage level rose: the count of level-1 explosions about
// it (scale 1.0 to 1.25, spread 1.0), the i-th (from 1) going off after
// i x 0.2 to 0.25 s when it has not gone off yet.
void ExplodeInStages(GameObject& part, int count);
// One such explosion, going off after the seconds the delay draws (drawn
// after the size, and only while it has not gone off yet); null when none
// was made (off a board).
GameObject* ExplodeAfter(GameObject& part, const std::function<float()>& delay);

// The base of every boss that fights as one body with parts. It gives a
// boss its boss-sized defaults (1600 hit points, large, shockable, never
// frozen, pushed, spun or shaken), the level-end loot, an optional orbit
// round the player (mOrbiting), the removal of stray wave enemies
// (RemoveAllEnemies) and the shared end of every boss death: the full-screen
// overlay (StartMegasplosion) whose "explode" event runs the death blast
// (DeathBlast) with the level bookkeeping.
//
// Life of a boss:
// 1. Made by class name; Load builds the overlay; the level set-up marks
//    it as the level boss (GAMEFLAG_LEVEL_MEMBER: the level cannot end
//    while it carries the flag) and adds it to the board (AddedToBoard
//    fills the loot list).
// 2. Fighting: Update every game step; hits through TakeHit (knocked back
//    while the orbit is active). A boss shows itself on the heads-up
//    display with BaseGame::SetBoss when its fight begins; the base does
//    not.
// 3. Killed: Enemy::TakeHit calls Die, which keeps the boss on the board
//    (no kill delay) for its death sequence; its hit points stay -1.
// 4. The death sequence, the subclass's own, ends in StartMegasplosion;
//    the overlay's "explode" event (or one of the boss's own anim) calls
//    DeathBlast, which clears the level-boss flag while the player lives.
// 5. The end of the boss's own anim (AnimDone) clears the flag too; once
//    its anim and the overlay's have stopped, Update removes the boss
//    unless mRemoveWhenDone was cleared.
//
// How a subclass builds on it (every override calls its base operation):
// - Load binds the boss's anim first, then calls Boss::Load (which reads
//   the anim's particle placements and damage stages).
// - Die starts the subclass's death sequence after Boss::Die.
// - DeathBlast adds the subclass's own effects to Boss::DeathBlast.
// - AnimEvent and AnimDone handle the subclass's events and pass the rest
//   on: "explode" must reach Boss::AnimEvent, and the end of the boss's own
//   anim Boss::AnimDone.
// - Update runs Boss::Update first; a boss that decides its removal itself
//   clears mRemoveWhenDone.
//
// Not registered: the bosses themselves are. Main thread only.
class Boss : public OrbitingEnemy {
public:
    // The values above; mHard from the game type now.
    Boss();
    // Lets go of an overlay it still holds (set dead on a board, which
    // deletes it; deleted here otherwise).
    ~Boss() override;

    // The end of the boss's own anim while it is killed: the level-boss
    // flag is cleared and the board's win point is the boss's position.
    // Other anims (the overlay's) are ignored.
    void AnimDone(AnimLib::Anim* anim) override;
    // "explode", from the boss's own anim or the overlay's, runs DeathBlast;
    // other events are ignored.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // A new overlay (an older one let go first) whose anim reports to the
    // boss, then the object's load.
    void Load() override;
    // The vehicle's joining; then the loot list: for a large boss 5, 1 or
    // 10 gold coins (60, 20 and 20 in a hundred), else one chance drop.
    void AddedToBoard(BaseGame* board) override;
    // The orbit step while mOrbiting is set, else the plain vehicle update;
    // then a killed boss whose anim and overlay have stopped is removed
    // while mRemoveWhenDone is set.
    void Update() override;
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // A boss is never frozen, pushed, spun or shaken.
    void Freeze(float seconds) override;
    void Push(float dx, float dy, bool add) override;
    void SetSpin(float spin, bool add) override;
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;
    // Debris and smoke; the boss stays on the board (dead flag and kill
    // delay cleared) for its death sequence.
    void Die(GameObject* killer) override;
    // The big blast, clustered round the overlay: the overlay is handed to
    // the board (an overlay not yet started is let go, and the blast
    // clusters round the boss); slow motion (when asked for), the big explosion sound, ten
    // explosions with smoke trails, a screen shake of 1.5 s and a white
    // flash fading over a second. While the player lives, the board's
    // ordinary enemies and enemy shots go, the win point is the boss's
    // position, the loot is paid and the level-boss flag is cleared.
    void DeathBlast() override;
    // True: the loot is paid between waves too.
    bool AlwaysDropsLoot() override;
    // 6, the bosses' page of the compendium.
    int GetCompendiumCategory() override;

    // The overlay joins the board at the middle of the boss's screen
    // rectangle, over the explosions (depth 37), playing from its first
    // frame once. Nothing without an overlay or a board.
    virtual void StartMegasplosion();
    // The wave enemies that have been off screen for a while (any time
    // above 0) are set dead: no death, no loot, spawning untouched.
    virtual void RemoveAllEnemies();

    // The death overlay; the boss owns it until DeathBlast hands it to the
    // board. An overlay leaving the board or deleted clears it.
    Megasplosion* mMegasplosion = nullptr;
    // Update removes the killed boss once its anim and overlay have stopped.
    bool mRemoveWhenDone = true;
    // DeathBlast starts 3 s of slow motion.
    bool mSlowMotionOnDeath = false;
    // Update runs the orbit step instead of the plain vehicle update.
    bool mOrbiting = false;
    // The game type was "hard" when the boss was made; the base never reads
    // it.
    bool mHard;

protected:
    // The overlay is let go: no longer reporting to the boss, set dead on
    // a board, deleted otherwise.
    void ReleaseMegasplosion();

private:
    // Steps of DeathBlast: the explosions moved by the offset, and the
    // level's end while the player lives.
    void ExplodeAround(Vec2 offset);
    void EndLevelFight();
};

// Pixels a step a boss killed at height y sinks on a board of the height:
// a thousandth of the board, two thirds of that in the lower half and a
// third in the lowest quarter. Shared with the bosses that are no Boss.
float DeathSinkSpeed(float y, float boardHeight);

// Whether a boss sinking into view from above (at `at`) may start its
// fight with the head at `head`: once within the approach distance of it,
// or once sunk as low as the head or the board's bottom, so that a head
// waiting far to the side cannot let it sink out of reach for good.
bool DescentMeetsHead(Vec2 at, Vec2 head, float approachDistance, float boardHeight);

} // namespace AppLib
