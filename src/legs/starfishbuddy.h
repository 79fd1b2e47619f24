#pragma once

#include "appframework/vec2.h"
#include "src/legs/playerbuddy.h"

#include <string>
#include <utility>
#include <vector>

namespace AppLib {

// The karate buddy ("StarfishBuddy"). Told to attack while awake, it
// makes five dashes, each to the nearest enemy on screen it has not chosen
// yet in this attack (or, with none left, to an empty point), bursting a
// "Starsplosion" with its "Melee damage" on each enemy it reaches and
// pausing 0.15 s after each; then it shrinks, swims back to where the
// attack began and sleeps out the rest of its "Attack cooldown".
//
// It is invulnerable from its making until 1 s after it first comes home
// from an attack; attached to the head it ignores every hit, and only as a
// buddy minigame's player can it be hurt.
class StarfishBuddy : public PlayerBuddy {
public:
    // The starfish's own state beside the base's: the attack is over and
    // it swims home, touching nothing and not to be hit.
    enum StarfishState {
        STATE_RETURNING = 3,
    };

    StarfishBuddy();
    ~StarfishBuddy() override;

    // ---------------------------------------------------------------------
    // Overrides of GameObject and PlayerObject.

    // Its anim swimming right (the bubble hidden), its radius and the sleep
    // marks centred on their "center".
    void Load() override;
    void LoadParms() override;
    // Joins the board near its owner and learns the mini jelly's class.
    void AddedToBoard(BaseGame* board) override;
    // The invulnerable time, the standard tick with the dashes, then the
    // angle it is drawn at.
    void Update() override;
    // Its drawing, then the sleep marks while asleep.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;
    // 75 x 75 scaled pixels.
    std::pair<int, int> GetAnimSize() override;
    // Only as a minigame's player, and not while attacking.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    bool CanCollideWith(GameObject* other, int flags) override;
    bool CanBeHitBy(GameObject* attacker) override;
    // As the board's player while awake or asleep, the object's own test;
    // otherwise only the current target.
    bool CanDamage(GameObject* other, int flags) override;
    // Attacking: a starsplosion at the starfish (the victim need not be
    // touched by it; the splash does the damage). Otherwise the object's
    // own damage. Either way the victim enters the hit list.
    void DoDamage(Contact& contact) override;
    // The angle it is drawn at.
    float GetAngle() override;
    bool GetFlipY() override;
    void SetTargetSpeed(float speed) override;
    void Shock(float seconds, GameObject* source) override;
    // Not while attacking or returning, invulnerable or shocked.
    bool IsShockable() override;
    std::string DoCommand(const std::string& command) override;
    // Awake: the five dashes; asleep: a head shake.
    void Attack() override;
    ImageRef GetIconImage() override;
    // The end of a one-shot anim brings back the looping swim or sleep
    // anim (sleeping also while it swims home); none while attacking.
    void AnimDone(AnimLib::Anim* anim) override;

    // ---------------------------------------------------------------------
    // Own operations.

    // The next dash: to the nearest eligible object, or to an empty point;
    // after the last one the starfish shrinks and turns for home.
    void PickNextTarget();
    // Home while returning; otherwise the target's aim point while the
    // target is on the board (a target gone leaves the point as it was).
    void UpdateTargetPos();

    // ---------------------------------------------------------------------
    // Members.

    // Ids of the objects it damaged this wake period; emptied when it wakes.
    std::vector<int> mHitList;
    // Board id of the object being dashed at; -1 for none.
    int mTargetId = -1;
    // Seconds of the pause after a punch.
    float mPunchTimer = 0;
    // Where the current attack began.
    Vec2 mHomePos;
    // The point of the current dash.
    Vec2 mTargetPos;
    // Radians; GetAngle answers it.
    float mDrawAngle = 0;
    int mPunchesLeft = 0;
    // Ids of the objects chosen in this attack: ids, not addresses, so that
    // an object made later in a freed one's storage is not taken for it.
    std::vector<int> mPunchedObjects;
    // Seconds until the starfish becomes vulnerable.
    float mInvulnerableTime = 0;
    // The factory's class index of "minijelly", learnt on joining a board.
    int mMiniJellyClassIndex = -1;

private:
    void StepState();
    // Straight toward the target point; on arrival a punch (attacking) or
    // sleep (returning).
    void Dash();
    void Punch();
    void ComeHome();
    bool IsEligibleTarget(GameObject& object);
    GameObject* NearestTarget();
    // The empty points of a dash without a target: on a circle of half the
    // board's height about the player under water, else in the far half of
    // the view.
    Vec2 PointAroundPlayer();
    Vec2 PointAcrossTheView();
    void PlayDashSounds();
    // The tilt of the minigame's player toward the middle; 0 attached.
    float RestingAngle();
};

} // namespace AppLib
