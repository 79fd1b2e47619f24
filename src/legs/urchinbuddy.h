#pragma once

#include "src/legs/playerbuddy.h"

#include <string>
#include <utility>
#include <vector>

namespace AppLib {

// The sea-urchin buddy ("UrchinBuddy"): told to attack, it fires a volley
// of 12 rings of 8 quills, one quill for each "fire" event of its attack
// anim ("attack_left"/"attack_right" once, then "attackloop_left"/
// "attackloop_right" again and again while quills are left), each quill
// turned 45 degrees clockwise from the last, starting straight up. After
// the last quill it sleeps; the cooldown counts from the attack.
//
// Attached to the head it stands still while it fires. As the board's
// player in its own minigame it keeps moving while it fires, its attack
// anim following the direction it moves in, and it is drawn rolling by its
// place on the board. It takes hits only there.
class UrchinBuddy : public PlayerBuddy {
public:
    UrchinBuddy();
    ~UrchinBuddy() override;

    // ---------------------------------------------------------------------
    // Overrides of GameObject and PlayerObject.

    // Its anim swimming right (the bubble hidden), its radius, the sleep
    // marks, and the quill's anim cached by one quill made and deleted.
    void Load() override;
    // The buddy's parameters, then "Attack cooldown" of its group.
    void LoadParms() override;
    void AddedToBoard(BaseGame* board) override;
    void Update() override;
    // Its own drawing, then the sleep marks while asleep.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;
    // The heading while it swims beside a head on a board; otherwise (its
    // minigame's player, or on no board) its rolling angle.
    float GetAngle() override;
    // Awake: 96 more quill headings queued behind any left over, and the
    // attack anim of its direction; asleep: shakes its head once.
    void Attack() override;
    // "fire": the next queued quill flies.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The repeated part while quills are left; after the last one it
    // sleeps.
    void AnimDone(AnimLib::Anim* anim) override;
    // Only as a minigame's player, and not while dead or attacking.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    std::string DoCommand(const std::string& command) override;
    // Also while attacking (its minigame's player moves on); asleep and not
    // returning at the sleeping speed; 0 while shocked.
    void SetTargetSpeed(float speed) override;
    void Shock(float seconds, GameObject* source) override;
    bool IsShockable() override;
    // Never an object of the hit list twice between two wake-ups.
    bool CanDamage(GameObject* other, int flags) override;
    void DoDamage(Contact& contact) override;
    bool GetFlipY() override;
    // 100 x 100 scaled pixels.
    std::pair<int, int> GetAnimSize() override;
    ImageRef GetIconImage() override;

    // ---------------------------------------------------------------------
    // Members, in their fixed order.

    // Ids of the objects hit since the urchin last woke.
    std::vector<int> mHitList;
    // Headings (radians) of the quills still to fire, the next one first.
    std::vector<float> mPendingQuills;
    // The drawing angle as its minigame's player: upright at the board's
    // middle, turned as it rolls away from it.
    float mRollAngle = 0;

private:
    bool IsBoardPlayer();
    // Attacking as its minigame's player: the attack anim turns with the
    // motion, keeping its place in the label.
    void TurnAttackWithMotion();
    void SwitchAttackSide(int side, const char* loopFrom, const char* loopTo, const char* firstTo);
    void FireNextQuill();
};

} // namespace AppLib
