#pragma once

#include "src/bosses/boss.h"
#include "src/bosses/enemycallin.h"

#include <array>
#include <map>
#include <string>

namespace AppLib {

class EyeObject;
class HatObject;
class KnifeBlock;
class Mallet;
class TreadsObject;

// The tank boss, registered as "TankBoss": a body on caterpillar treads
// carrying a slamming mallet arm, a knife block that throws hatchets, an
// eye, a smoking hat and two treads. The body anim
// "images/bosses/tankboss/tankboss_body.m5k" says through its named
// pictures where the parts go ("ARM_PLACEMENT", "EYE_PLACEMENT",
// "KNIFEBLOCK_PLACEMENT", "TREAD_PLACEMENT0", "TREAD_PLACEMENT1"); the hat
// sits on the knife block's "hat_placement". The parts are no children of
// the boss: it moves them onto their placements every tick and draws them
// in the body anim's drawing order (the board never draws them itself);
// the hat never joins the board, the boss updates and draws it.
//
// The body ignores hits: the eye is its only vulnerable spot and hands
// every hit to TakePartHit. A freeze of the body or of any part slows them
// all together until the boss starts dying; a shock reaches every part.
//
// Its life is the states of mState: added to a city board it lengthens the
// street into its arena and waits hidden (Waiting); it keeps two screens
// ahead of the player (Approaching), shows its banner and puts its parts on
// the board (Revealing), backs into view (Reversing) and fights
// (Fighting, tankbossfight.cpp): mallet slams, drives, hatchet volleys,
// planes. Killed, it blows up (Dying), its overlay plays (Exploding) and
// the blast clears the street ahead and throws its chunks (Dead,
// tankbossdeath.cpp). On a board that is no city the street steps are
// skipped.
class TankBoss : public Boss {
public:
    enum State {
        STATE_WAITING = 0,
        STATE_APPROACHING = 1,
        STATE_REVEALING = 2,
        STATE_REVERSING = 3,
        STATE_FIGHTING = 4,
        STATE_DYING = 5,
        STATE_EXPLODING = 6,
        STATE_DEAD = 7,
    };

    // 4000 hit points, standing still, weight 10, slow motion at its death,
    // never removed by the boss base; builds its parts.
    TankBoss();
    // The image folder released; the hat and the parts still held deleted.
    ~TankBoss() override;

    // The body's "SLAM" and the knife block's ends return them to "IDLE";
    // the mallet's ends go to the mallet (the body and knife block recoil
    // with "SLAM" as the mallet's slam ends); the hat's "slam exhaust" end
    // returns it to "exhaust"; the rest to the boss base.
    void AnimDone(AnimLib::Anim* anim) override;
    // The mallet's events first to the mallet; "fire" throws the queued
    // hatchets, "preexplode" starts the overlay; the rest to the boss base.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // A placement's part drawn there (the hat right after the knife block).
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    // The folder, the body, the parts' anims, the treads' "IDLE", the boss's
    // load, the damage layers.
    void Load() override;
    // The arena: NPC placement off, the boss three quarters of a screen
    // before the level's end, the street lengthened (the NPCs in its way
    // gone up to another level member), the mallet's damage, hidden.
    void AddedToBoard(BaseGame* board) override;
    // The parts handed to the board's removal (or deleted off a board).
    void RemovedFromBoard(BaseGame* board) override;
    // The parts placed; unless shocked the far right ahead of it, the
    // state's step and the boss's update.
    void Update() override;
    // The body at its world position; its placements draw the parts. In
    // state Dead an overlay of mWhiteFade while it is above 0.
    void Draw(IGraphicsDevice* device) override;
    // Nothing: hits reach the boss only through its eye.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // The body anim's first frame in place.
    void FinishAddedToBoard() override;
    // The boss and every placed part; not the hat.
    void SetScale(Vec2 scale) override;
    // The boss and every placed part; nothing from Dying on.
    void Freeze(float seconds) override;
    // The boss and every placed part, with the source.
    void Shock(float seconds, GameObject* source) override;
    // Only the eye's hits (those TakePartHit passes on) count.
    bool CanBeHitBy(GameObject* attacker) override;
    // The death: player invulnerable, explosions, "death" on body and parts.
    void Die(GameObject* killer) override;
    // The street ahead cleared, the wave number rolled back, the chunks
    // thrown, then the boss's blast.
    void DeathBlast() override;
    // The shared three-stage level.
    int GetDamageLevel() override;

    // A hit the eye took: blocked while invulnerable, else the boss's hit;
    // a new damage level brings explosions and new damage layers.
    virtual void TakePartHit(GameObject* part, int damage, float x, float y);

    // Every placed part on its placement, the hat on the knife block; the
    // longest freeze among them reaches all (from Dying on none).
    void UpdateParts();
    void UpdateHat();
    // "damage<level>" shown on the body and every placed part.
    void UpdateDamageLayers();
    static void ShowDamageLayers(AnimLib::Anim* anim, int level);
    // The slam cycle of the fight.
    void UpdateMalletCycle();
    // The queued hatchets thrown by the knife block once it is ready.
    void LaunchHatchets();
    // The class of the next plane called in: "plane", in phase 2 of hard
    // mode one in three a "heavyplane".
    std::string ChoosePlane();

    int mLastDamageLevel = 0;
    int mArenaEndX = 0;
    int mState = STATE_WAITING;
    float mStateTimer = 0;
    // The overlay drawn in state Dead; nothing raises it.
    float mWhiteFade = 0;
    int mPhase = 0;
    float mDriveTimer;
    float mLaunchTimer;
    // The planes of phase 2 (of hard mode from phase 1): runs of ten on,
    // ten off, 0.5 to 1.7 s apart.
    EnemyCallIn mPlaneCallIn;
    // Placement name to the part placed and drawn there, walked in key
    // order.
    std::map<std::string, GameObject*> mPlacedParts;
    Mallet* mMallet;
    EyeObject* mEye;
    KnifeBlock* mKnifeBlock;
    std::array<TreadsObject*, 2> mTreads;
    // Never on the board; null once handed over or deleted.
    HatObject* mHat;
    bool mMalletDown = false;
    float mSlamTimer;
    int mNextFirePos = 0;
    int mPendingHatchets = 0;
    float mDeathShake = 0;
    float mEntryTimer = 0;

private:
    // Steps of AddedToBoard and Update.
    void BuildArena(BaseGame* board);
    void UpdateState();
    void KeepProgress();
    void UpdateOnScreen();
    // Entrance and fight states (tankbossfight.cpp).
    bool UpdateWaiting();
    void UpdateApproaching();
    void Announce(int limit);
    void UpdateRevealing();
    void UpdateReversing();
    void UpdateFighting();
    void UpdateDriving();
    void UpdateHatchetClock();
    void UpdatePhase();
    void UpdatePlanes();
    void ThrowHatchets(AnimLib::Anim* anim);
    void ThrowHatchet(AnimLib::Anim* anim, float targetX);
    // The mallet's slam ended: body and knife block play "SLAM".
    void Recoil();
    // Death states (tankbossdeath.cpp).
    void UpdateDying();
    // The body's "preexplode": the overlay, the HUD's boss gone.
    void Preexplode();
    void PlayDeathAnims();
    void RollBackWaves();
    // Both treads play the label, looping.
    void PlayTreads(const char* label);
    GameObject* Player();
    // The view's left edge: camera x less half the board's width, at least 0.
    int ViewLeft();
    // The placement's point in the world: the named object's matrix through
    // the object's own scale, mirror and rotation, less its anim's origin.
    static bool PlacementPos(GameObject& object, const std::string& name, Vec2* local);
};

} // namespace AppLib
