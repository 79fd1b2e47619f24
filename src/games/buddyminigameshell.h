#pragma once

#include "src/games/buddyminigamepowerup.h"
#include "src/particlemanager.h"

namespace AppLib {

// The shell pickup of the buddy minigames, registered as "ShellMine": a
// silver, gold or blue shell that sparkles as it falls and never hurts the
// buddy. Taken by the live buddy it pops with a few bubbles and the board
// drops the shell; any other end breaks it into debris that fades fast.
// Its kind comes from SetShellKind, which its creator calls right after
// making it (it loads no anim of its own).
class ShellMine : public PowerupMine {
public:
    // A pickup that does not damage limbs.
    ShellMine();
    // Deletes its sparkles.
    ~ShellMine() override;

    // Loot code 7 (silver), 8 (gold) or 9 (blue) becomes its loot and picks
    // its anim (whose "particle" labels become its debris); any other code
    // is its loot with the anim it has. The anim restarts from its first
    // frame, centred.
    void SetShellKind(int code);

    // The pickup's update, then the sparkles: one or two (each with a glow
    // twin) every 0.04 s, drifting with the shell.
    void Update() override;
    // The shell at its world position, its sparkles over it.
    void Draw(IGraphicsDevice* device) override;
    // 10 small bubbles, the pickup's death, and 4 to 6 debris pieces unless
    // the board's player took it.
    void Die(GameObject* killer) override;
    // Shell debris fades four times as fast as other debris.
    void ConfigureSmoke(Particle* smoke) override;

    // Seconds to the next sparkle burst.
    float mSparkleTimer = 0;
    // The shell's own sparkles; owned.
    ParticleManager mParticles;

private:
    // Steps of Update.
    void EmitSparkles();
};

} // namespace AppLib
