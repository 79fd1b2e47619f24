#pragma once

#include "appframework/console.h"
#include "appframework/imageref.h"
#include "src/bosses/boss.h"
#include "src/games/basegamelistener.h"

#include <map>
#include <string>
#include <vector>

namespace AnimLib {
class Anim;
}

namespace AppLib {

class WhiteHouseArm;
class WhiteHouseBellArm;
class WhiteHouseHead;
class WhiteHouseLeg;

// Breaks the object's picture into flying chunks: its anim jumps to the
// first frame of "explode", and for each object "chunk0placement",
// "chunk1placement", ... of that frame (up to the first missing) a copy of
// the anim playing "chunk<i>" flies up and away on particle layer 35.
void SpawnChunkParticles(GameObject* object);

// The walking building, registered as "WhiteHouse": the boss of a city
// street's end. Its body anim "images/bosses/whitehouse/mechforce1_body.m5k"
// places its parts on named objects: the gun arm ("innerarm_placement"),
// the bell arm ("outerarm_placement"), the eagle ("eagle_placement"), the
// missile launcher ("launcher_placement") and, until it detaches, the head
// ("head_placement"), which is a boss of its own on the board. Two legs
// without pictures of their own give it the collision shapes
// "collision_inner" and "collision_outer" and pass their hits to it.
//
// Added to a city board it builds its arena block, the fence and a long
// street before it, and waits hidden under the ground. Its life is mState:
// 0-1 waiting for the street to clear and the fence to fall, 2-7 the
// entry (the player turned upright, the camera panned, the building rising
// with a banner), 8 the fight (walking on planted feet, stomps, missile
// salvos, planes; whitehousefight.cpp), 9-11 the death (queued explosions
// with a growing shake, chunks and loot, the death blast;
// whitehousedeath.cpp). Freezing any attached piece freezes them all.
class WhiteHouse : public Boss, public BaseGameListener, public Console::Listener {
public:
    enum State {
        STATE_HIDDEN = 0,
        STATE_WAITING = 1,
        STATE_AWAITING_PLAYER = 2,
        STATE_AWAITING_VIEW = 3,
        STATE_PANNING = 4,
        STATE_BEFORE_RISE = 5,
        STATE_RISING = 6,
        STATE_RISEN = 7,
        STATE_FIGHTING = 8,
        STATE_DYING = 9,
        STATE_GONE = 10,
        STATE_BLASTED = 11,
    };

    // 8000 hit points, standing still, never removed by the boss base, slow
    // motion at its death blast; builds its head, arms, eagle, legs,
    // launcher and rising ground.
    WhiteHouse();
    // Hands the head and the parts to the deletion queue, deletes the
    // rising ground it still holds.
    ~WhiteHouse() override;

    // The anims of body, arms, head, eagle, launcher and rising ground, the
    // grass tile, the ground overlay, then the boss's load.
    void Load() override;
    // The wall, the arena block, the fence and the street; hidden in state
    // 0 with every anim stopped; the head on the board; the console command.
    void AddedToBoard(BaseGame* board) override;
    // The camera limit kept; off-screen clearable props from the nearest
    // level boss to the left (or the start) on are cleared away.
    void BeginGame() override;
    // The console command, the rising ground and the wall go; the arms are
    // let go and set dead.
    void RemovedFromBoard(BaseGame* board) override;
    // The frame of a tick: planted feet, parts placed, the state's step,
    // the board's bookkeeping (whitehousefight.cpp).
    void Update() override;
    // Legs' hits arrive here too; the head's own touch and hits within an
    // attacker's cooldown change nothing (whitehousedeath.cpp).
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    void Die(GameObject* killer) override;
    void DeathBlast() override;
    // The body's health, or once it has none the head's.
    float GetHealthFraction() override;
    // 0 at full health, then one per third lost; 3 at 0 hit points.
    int GetDamageLevel() override;
    // The body's scale, the head's too.
    void SetScale(Vec2 scale) override;
    // The body and every placed part.
    void Shock(float seconds, GameObject* source) override;
    Vec2 GetShockOffset() override;
    float GetShockScale() override;
    // The body's shake, the head's too.
    void SetShakeOffsetXY(float x, float y, float seconds) override;
    void ChildRemoved(GameObject* child) override;
    void ObjectRemoved(GameObject* object) override;
    // "detach": the head detaches (also reported handled without a head).
    bool HandleCommand(const std::vector<std::string>& words) override;
    void PrintHelp() override { }

    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    void AnimDone(AnimLib::Anim* anim) override;
    // The pupil spins; the ground marker is never drawn; the shadow is
    // drawn with the basic shader.
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    void EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;

    // Moves the part to the body anim's named object (nothing without it):
    // in the body's space for a child, in the world otherwise.
    void PlacePartAt(GameObject* part, const std::string& placement);
    // Every part, the attached head and the launcher placed; the longest
    // freeze among the attached pieces reaches all.
    void UpdateParts();
    // The body and the arms play "idle" looped; in the fight the walk ends.
    void PlayIdle();
    void StartWalking();
    void ResetWalkTimer();
    // The eagle plays "screech" once.
    void Screech();
    // The fight's step: walking, salvos, planes.
    void UpdateAttacks();
    // The damage looks of the body, the bell arm and the eagle.
    void UpdateDamageLayers();
    // The head detaches (when there is one) and is the body's from then on.
    void DetachHead();

    int mDamageLevel = 0;
    int mState = STATE_HIDDEN;
    float mStateTimer = 0;
    // Null once gone from the board or the body.
    WhiteHouseArm* mArm;
    WhiteHouseBellArm* mBellArm;
    WhiteHouseHead* mHead;
    GameObject* mEagle;
    WhiteHouseLeg* mInnerLeg;
    WhiteHouseLeg* mOuterLeg;
    // The placed parts: arm, bell arm, eagle.
    std::vector<GameObject*> mParts;
    // Placement name to the part placed there, walked in key order.
    std::map<std::string, GameObject*> mPartPlacements;
    float mWalkTimer;
    int mDamageStage = 0;
    int mPlaneCycle = 0;
    float mPlaneTimer = 0;
    int mPlanesSpawned = 0;
    Vec2 mGroundTrackPos;
    int mSavedCameraMaxX = 0;
    // The invisible arena wall "whitehousewall"; the board's.
    GameObject* mWall = nullptr;
    float mDeathShake = 0;
    bool mWalking = false;
    GameObject* mLauncher;
    // The arena fence; the board's. Null when none could be made.
    GameObject* mFence = nullptr;
    float mLauncherTimer;
    float mMissileTargetX = 0;
    // The rising ground; the body's until it leaves the board.
    GameObject* mRising;
    ImageRef mGroundOverlay;
    float mArenaX = 0;
    int mBlueSalvo = 0;
    float mSavedShaderConstants[2][4] = {};
    int mSavedShader = 0;
    bool mTurningPlayer = true;

    // The pupil's spin, shared by every walking building for the whole run.
    static inline float sPupilAngle = 0;

private:
    // Steps of AddedToBoard.
    void BuildWall(BaseGame* board);
    void BuildStreet(BaseGame* board);
    // Steps of Update (whitehousefight.cpp).
    void KeepFeetPlanted();
    void UpdateState();
    void UpdateWaiting();
    void AlignNearTrees();
    void StopThePlayer();
    void UpdatePanning();
    void EndRise();
    void StartFight();
    void KeepArena();
    void UpdateWalking();
    void UpdateSalvos();
    void UpdatePlanes();
    void FireSalvo();
    void Stomp();
    // The death's steps (whitehousedeath.cpp).
    void UpdateDying();
    void Vanish();
    bool HeadLivesOn();
    // The player, or null.
    GameObject* Player();
    bool IsHardType();
    // The fence while it stands on the board with hit points.
    bool FenceStands();
};

} // namespace AppLib
