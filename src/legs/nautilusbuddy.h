#pragma once

#include "src/legs/playerbuddy.h"
#include "src/particlemanager.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace AppLib {

// The whirlpool buddy ("NautilusBuddy"). Told to attack, it leaves its
// owner and dashes to a point above the middle of the screen, trailing
// bubbles (phase 1); there it opens a spinning, growing whirlpool with a
// ring of orbiting particles that for 1.2 s captures every enemy vehicle
// and power-up mine on screen and draws them toward its centre (phase 2);
// the whirlpool unwinds for a second (phase 3), lets its captives go with
// their old settings, and the nautilus glides back to where it started
// (phase 4) and falls asleep beside its owner.
//
// A captured enemy is disarmed while held: no collision, no damage,
// invulnerable and kept shocked; a power-up mine is only pulled. The
// attack runs on mAttackPhase while mState stays awake: the nautilus never
// enters STATE_ATTACKING, and the cooldown the attack starts counts
// through it. It takes hits only as a minigame's player.
class NautilusBuddy : public PlayerBuddy {
public:
    // What the whirlpool saved of one captured object, to give back when it
    // lets the object go.
    struct CaptureRecord {
        int mId = 0;
        // Not owned; found again on the board by mId before each use.
        GameObject* mObject = nullptr;
        uint32_t mDamageFlags = 0;
        uint32_t mCollideFlags = 0;
        bool mCollidable = false;
        bool mInvulnerable = false;
        float mAngle = 0;
        float mSpeed = 0;
        float mTargetSpeed = 0;
    };

    // Values of mAttackPhase.
    enum AttackPhase {
        PHASE_NONE = 0,
        PHASE_DASH = 1,
        PHASE_WHIRLPOOL = 2,
        PHASE_UNWIND = 3,
        PHASE_RETURN = 4,
    };

    NautilusBuddy();
    // Lets every held object still on its board go as the release does, so
    // that none stays disarmed (a wave could never end); then frees the
    // swirl, the particles and the sleep marks.
    ~NautilusBuddy() override;

    // ---------------------------------------------------------------------
    // Overrides of GameObject and PlayerObject.

    // Its anim swimming right (the bubble hidden), its radius, the sleep
    // marks and the swirl's picture.
    void Load() override;
    // The buddy's parameters, then "Melee damage" and "Attack cooldown".
    void LoadParms() override;
    void AddedToBoard(BaseGame* board) override;
    // The particles, the attack phase with the pull of the held objects
    // (or, outside an attack, the angle, the fall while dead), the
    // cooldown, then following the owner, drifting and turning.
    void Update() override;
    // The swirl and its particles under the body, then the body at its spin
    // angle and the sleep marks while asleep.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;
    // The swim or sleep anim of its direction once a one-shot anim ends.
    void AnimDone(AnimLib::Anim* anim) override;
    // Only as a minigame's player and not dead; a power-up mine's hit
    // counts always, any other only outside an attack and while the
    // application is not invincible.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    std::string DoCommand(const std::string& command) override;
    // Ignored during an attack.
    void SetSpeed(float speed) override;
    void SetTargetSpeed(float speed) override;
    void Shock(float seconds, GameObject* source) override;
    // Neither during an attack nor while shocked.
    bool IsShockable() override;
    bool CanDamage(GameObject* other, int flags) override;
    // Outside an attack, or against a power-up mine: the victim takes the
    // nautilus's damage once between two wake-ups.
    void DoDamage(Contact& contact) override;
    // The spin angle: the heading outside an attack.
    float GetAngle() override;
    bool GetFlipY() override;
    // 100 x 100 scaled pixels.
    std::pair<int, int> GetAnimSize() override;
    // Starts the whirlpool attack while awake and not attacking; asleep it
    // shakes its head once.
    void Attack() override;
    ImageRef GetIconImage() override;

    // Forgets every capture record, restoring nothing.
    void ClearCaptured();
    // The whirlpool's centre for the angle (radians, 0 to pi): on a circle
    // of 250 scaled pixels about the middle of the visible board.
    Vec2 WhirlpoolPoint(float angle);

    // ---------------------------------------------------------------------
    // Members, in their fixed order.

    // Seconds left in the unwind.
    float mUnwindTime = 0;
    // Ids of the objects hit since the nautilus last woke.
    std::vector<int> mHitList;
    // Where the current glide ends: the whirlpool's centre in phases 1 to
    // 3, the dash's start in phase 4.
    Vec2 mWhirlpoolPos;
    int mAttackPhase = PHASE_NONE;
    // The angle the body is drawn at: the heading outside an attack.
    float mSpinAngle = 0;
    // Where the current glide starts.
    Vec2 mStartPos;
    // The heading at the start of the attack.
    float mSavedAngle = 0;
    // The whirlpool's radius, its growth per tick and its cap (pixels).
    float mWhirlRadius = 0;
    float mWhirlGrowth = 0;
    float mWhirlMaxRadius = 0;
    // Progress of the dash or the return, 0 to 1.
    float mGlide = 0;
    // The held objects by id, in ascending id order.
    std::map<int, std::unique_ptr<CaptureRecord>> mCaptured;
    // The whirlpool's own particle layer (not one of the board's).
    ParticleManager mParticles;
    // Seconds left in the whirlpool phase.
    float mPullTime = 0;
    // The spinning swirl picture, drawn under the body; never on a board.
    std::unique_ptr<GameObject> mSwirl;
    // The swirl's opacity factor, 0 to 1.
    float mSwirlFade = 0;

private:
    // The phases of the attack (nautiluswhirlpool.cpp).
    void StepAttack();
    void Dash();
    void EmitDashBubbles();
    void Whirl();
    void EmitWhirlpoolParticle();
    void CaptureOnScreen();
    void PullCaptured();
    void Unwind();
    void Release();
    void ReleaseCaptured();
    void Return();
    // A capture record's object while it is still on the board.
    GameObject* CapturedObject(int id);
};

} // namespace AppLib
