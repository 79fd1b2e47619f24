#pragma once

#include "src/legs/playerbuddy.h"

#include <string>
#include <vector>

namespace AppLib {

// The blow-up buddy ("PufferBuddy"): a small puffer fish that swims beside
// the head and, told to attack, blows itself up into a spiky ball that
// damages every enemy it touches once, shrinks back and sleeps (floating
// "z" marks over it) until its "Attack cooldown" has passed since the
// shrink began.
//
// Its states: awake (0) swimming; blowing up (STATE_ATTACKING, 2) standing,
// collidable from the anim's "attack" event; puffed (3) for one tick;
// shrinking (4); asleep (1) swimming slowly, not collidable; dead (1002)
// only as a minigame's player. Attached to the head it is invulnerable.
class PufferBuddy : public PlayerBuddy {
public:
    // The puffer's own states beside the base's.
    enum PuffState {
        STATE_PUFFED = 3,
        STATE_SHRINKING = 4,
    };

    PufferBuddy();
    ~PufferBuddy() override;

    // ---------------------------------------------------------------------
    // Overrides of GameObject and PlayerObject.

    // Its anim swimming right (the bubble hidden), its radius and the sleep
    // marks centred on their "center".
    void Load() override;
    void AddedToBoard(BaseGame* board) override;
    void Update() override;
    // Its own drawing, then the sleep marks while asleep.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;
    // 80 x 80 scaled pixels.
    std::pair<int, int> GetAnimSize() override;
    // The victim takes the puffer's damage; a victim that lost hit points
    // (with its parent's counted in) enters the hit list, and so does a
    // parent that takes hits for its children. "medal_pufferhits" is the
    // list's size after hitting an enemy of difficulty above 0.
    void DoDamage(Contact& contact) override;
    // Only as a minigame's player, and not while dead, blowing up or puffed.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    float GetAngle() override;
    bool GetFlipY() override;
    // Only awake or asleep; asleep and not returning at the sleeping speed;
    // 0 while shocked.
    void SetTargetSpeed(float speed) override;
    // Never an object of the hit list (or its parent, when the parent takes
    // hits for its children) twice a puff.
    bool CanDamage(GameObject* other, int flags) override;
    bool CanSeeCloaked() override;
    void LoadParms() override;
    void Shock(float seconds, GameObject* source) override;
    // Not while blowing up, puffed or shrinking, nor while shocked.
    bool IsShockable() override;
    std::string DoCommand(const std::string& command) override;
    // Awake: blows up ("blowup", "SOUND_PUFF", mirrored facing left);
    // asleep: shakes its head once.
    void Attack() override;
    ImageRef GetIconImage() override;
    // "attack": the puffer's spikes touch from now on.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    void AnimDone(AnimLib::Anim* anim) override;

    // ---------------------------------------------------------------------
    // Members.

    // Ids of the objects this puff damaged; emptied when it wakes.
    std::vector<int> mHitIds;
    // The cooldown runs outside sleep only while true.
    bool mRechargeEnabled = true;
    // Seconds left puffed up.
    float mPuffTimer = 0;
    // A turn anim is playing.
    bool mTurning = false;
    // The speed at the end of the last tick.
    float mLastSpeed = 0;

private:
    void StepState();
    void StartShrinking();
    // The object whose hits count: the victim's parent when it takes hits
    // for its children (the object model's SpareTest answers that: true
    // but for a centipede boss's part), else the victim.
    static GameObject* HitTaker(GameObject* victim);
    bool IsInHitList(const GameObject* object) const;
    // Hit points of the victim and of its parent, added up.
    static int HitPointsWithParent(GameObject* victim);
};

} // namespace AppLib
