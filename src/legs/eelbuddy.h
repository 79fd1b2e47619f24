#pragma once

#include "src/legs/playerbuddy.h"

#include <string>
#include <utility>
#include <vector>

namespace AppLib {

// The electric eel buddy ("EelBuddy"). Told to attack while awake, it
// shocks the whole screen at once: every visible, on-screen, shockable
// enemy stands paralysed for 5 to 7 seconds under a "JellyShock" (cloaked
// ones are revealed), every visible enemy shot on screen is destroyed, the
// screen flashes white and the eel shakes on the spot while its shock anim
// plays; then it sleeps out its "Attack cooldown".
//
// Attached to the head it is invulnerable and ignores hits; as a buddy
// minigame's player it takes them, and the board spawns nothing while it
// attacks.
class EelBuddy : public PlayerBuddy {
public:
    EelBuddy();
    ~EelBuddy() override;

    // ---------------------------------------------------------------------
    // Overrides of GameObject and PlayerObject.

    // Its anim swimming right (the bubble hidden), its radius, the sleep
    // marks, the shock effect's anim and one kept "jellyshock" so that the
    // shock's pictures stay loaded.
    void Load() override;
    void LoadParms() override;
    void AddedToBoard(BaseGame* board) override;
    // The shock effect's anim plays on once shown; the standard tick, the
    // attack's shake while attacking.
    void Update() override;
    // Shaken while attacking; the shock effect at the eel's place, the eel,
    // then the sleep marks while asleep.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;
    // 75 x 80 scaled pixels.
    std::pair<int, int> GetAnimSize() override;
    // Only as a minigame's player, and not while attacking.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    float GetAngle() override;
    bool GetFlipY() override;
    void SetTargetSpeed(float speed) override;
    bool CanDamage(GameObject* other, int flags) override;
    void DoDamage(Contact& contact) override;
    void Shock(float seconds, GameObject* source) override;
    bool IsShockable() override;
    std::string DoCommand(const std::string& command) override;
    // Awake: the screen-wide shock; asleep: a head shake.
    void Attack() override;
    // Nothing spawns while the eel attacks as the board's player.
    bool AllowsSpawning() override;
    ImageRef GetIconImage() override;
    // The end of the shock anim puts the eel to sleep; every end of a
    // one-shot anim brings back the looping swim or sleep anim.
    void AnimDone(AnimLib::Anim* anim) override;

    // ---------------------------------------------------------------------
    // Members.

    // Ids of the objects this wake period damaged; emptied when it wakes.
    std::vector<int> mHitList;
    // The attack's shake: its size in pixels (the sign flips every 0.08 s)
    // and the current vertical offset within it.
    float mJitterAmplitude = 0;
    float mJitterOffset = 0;
    // Seconds to the next flip of the shake.
    float mJitterTimer = 0;
    // The shock drawn over the eel ("eelbuddy_shock.m5k"); owned.
    AnimLib::Anim* mShockAnim = nullptr;
    float mShockScale = 1.0f;
    // Opacity of the shock effect: 0 until the first attack, then 1.0 for
    // good; above 0 the effect plays and is drawn.
    float mShockOpacity = 0;
    // Keeps the shock's pictures loaded; owned, never on a board.
    GameObject* mJellyShockKeeper = nullptr;
    // The attack reaches only objects on screen.
    bool mShockOnScreenOnly = true;

private:
    void StepState();
    // While attacking: standing, the shake's sign flipping every 0.08 s.
    void Jitter();
    // The board flashes white and fades back in about a third of a second.
    void FlashScreen();
    // Every enemy shot on screen is destroyed; every shockable enemy on
    // screen is shocked for the seconds, under its own "JellyShock", and
    // revealed when cloaked.
    void ShockTheBoard(float seconds);
    void ShockEnemy(GameObject& enemy, float seconds);
    void DrawShockEffect(IGraphicsDevice* device);
};

} // namespace AppLib
