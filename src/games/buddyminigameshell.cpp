/*
 * The shell pickup, built on PowerupMine. Its loot and anim come from SetShellKind after
 * construction, and each Update adds sparkle bursts to a particle manager that the shell owns,
 * updates and draws. A death releases ten small bubbles and runs the pickup's loot decision. When
 * the board's player was not the killer, the shell also breaks into smoke debris, whose fade
 * ConfigureSmoke speeds up.
 */
#include "src/games/buddyminigameshell.h"

#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/games/buddyminigamefall.h"
#include "src/legs/sparkletrail.h"
#include "src/objectfactory.h"
#include "src/particle.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(ShellMine);

namespace {

// Loot codes of the three shells.
constexpr int kSilverShell = 7;
constexpr int kGoldShell = 8;
constexpr int kBlueShell = 9;

// Only the three loot codes map to an anim; for any other code the null result makes SetShellKind
// keep the anim it has.
const char* ShellAnim(int code)
{
    switch (code) {
    case kSilverShell:
        return "images/minigames/silvershell_powerup.m5k";
    case kGoldShell:
        return "images/minigames/goldshell_powerup.m5k";
    case kBlueShell:
        return "images/minigames/blueshell_powerup.m5k";
    default:
        return nullptr;
    }
}

constexpr int kPopBubbles = 10;
constexpr float kSparkleInterval = 0.04f;
constexpr float kDebrisFadeFactor = 4.0f;

} // namespace

ShellMine::ShellMine()
{
    mDamageFlags &= ~FLAG_LIMB;
}

ShellMine::~ShellMine()
{
    // The sparkles are cleared before the manager itself is destroyed.
    mParticles.Clear();
}

void ShellMine::SetShellKind(int code)
{
    // The loot is replaced, not added to, so a second call changes the shell's kind.
    mLootKinds = { code };
    if (const char* anim = ShellAnim(code)) {
        SetAnimByName(anim);
        // The debris pieces are the new anim's "particle" labels.
        GameObject::Load();
    }
    RewindAnim(*this);
}

void ShellMine::Update()
{
    PowerupMine::Update();
    // The timer starts at 0, so the first Update sparkles. After that, with 1/60 s steps it fires
    // every third step: 0.04 - 3 × 0.0167 is below 0.
    mSparkleTimer -= StepSeconds();
    if (mSparkleTimer <= 0) {
        EmitSparkles();
        mSparkleTimer = kSparkleInterval;
    }
    mParticles.Update();
}

void ShellMine::EmitSparkles()
{
    const Color white(255, 255, 255, 255);
    // The sparkles drift at (0, speed) to keep pace with the falling shell, one z order below the
    // shell.
    for (Particle* sparkle : MakeSparkleBurst(*this, white, { 0.0f, GetSpeed() })) {
        sparkle->SetZOrder(mZOrder - 1);
        mParticles.Add(sparkle);
    }
}

void ShellMine::Draw(IGraphicsDevice* device)
{
    Matrix3 placed;
    const Vec2 at = GetWorldPos();
    placed.Translate(at.x, at.y);
    DrawAt(device, &placed);
    mParticles.Draw(device);
}

void ShellMine::Die(GameObject* killer)
{
    // The bubbles come first, on every death.
    ReleaseBubbles(kPopBubbles, 0.5f, 0.75f);
    PowerupMine::Die(killer);
    // Anything but the player's touch breaks it, a fall off the board too.
    if (mBoard && (!killer || killer != mBoard->mPlayer))
        EmitSmoke(RandomIntRange(4, 7), nullptr);
}

void ShellMine::ConfigureSmoke(Particle* smoke)
{
    // This multiplies whatever rate the debris was given, so the speed-up keeps in proportion to
    // it.
    smoke->mAlphaRate *= kDebrisFadeFactor;
}

} // namespace AppLib
