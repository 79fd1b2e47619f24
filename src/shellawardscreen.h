#pragma once

#include "appframework/imageref.h"
#include "src/awardscreen.h"
#include "src/coin.h"
#include "src/particlemanager.h"

#include <string>
#include <vector>

class ShellBank;

namespace AppLib {

// The award screen of shells (the award "shells"). The won shells, one
// letter each in the profile text "shellswon" ("g" or "G" gold, anything
// else silver), pop one by one out of a bag in the middle of the screen,
// fly up and fall into a shell bank at the bottom, which counts them; each
// is credited to the profile ("shells" and "totalshells") as it lands. The
// bag glows and throws sparkles over a scrolling grid of embossed shells
// ("images/awardscreen/awardscreen_shells.m5k" in place of the award
// screen's animation). The done button shows once the last shell has
// landed, or at once on a mouse or game-controller press; it erases
// "shellswon" and saves the game before the screen ends. Shells still in
// the bag or in the air when the screen leaves the widget tree are credited
// then (not shown by the bank).
//
// It keeps the award screen's done button, music, keys, set-up and
// AnimDone, and runs the award screen's update first in its own; it draws
// everything itself (no ball, texts, present or white flash). Speeds are
// pixels per update; timers seconds. Main thread only.
class ShellAwardScreen : public AwardScreen {
public:
    // A shell on its way from the bag to the bank: a free coin (kind 5
    // silver or 6 gold) that the screen advances, moves and draws itself.
    // Its horizontal speed is the coin's mVelocity.x.
    class Shell : public Coin {
    public:
        explicit Shell(CoinKind kind);

        // Set until the shell starts to fall.
        bool mRising = true;
        // Vertical speed, negative upward.
        float mVelY = 0.0f;
    };

    // The award screen with the shells' animation in place of its own, the
    // bag and its glow (listened to) and the bank, counting from the
    // profile's escrow shells.
    explicit ShellAwardScreen(GameApp* app);
    // Deletes the bag, the glow, the bank, the sparkles and every shell left
    // (uncredited).
    ~ShellAwardScreen() override;

    // The award screen's (the music starts), then: the shells of
    // "shellswon" wait in the bag, the bag idles, the done button hides,
    // and one update and 150 sparkle steps run so that the sparkles are
    // under way when the screen shows.
    void AddedToManager(WidgetManager* manager) override;
    // The award screen's; then every shell not landed is credited and
    // deleted.
    void RemovedFromManager(WidgetManager* manager) override;
    // The award screen's step, the bag, the glow, the bank (twice), the
    // pops, the flights, the sparkles and the scrolling grid.
    void Update() override;
    // The animation (with the grid and the bank after its "separator"),
    // the glow, the sparkles, the bag (with the rising shells inside), the
    // falling shells and the two texts.
    void Draw(IGraphicsDevice* device) override;
    // Any press shows the done button.
    void MouseDown(int x, int y, int button, int clickCount) override;
    void JoyButtonDown(int pad, int button) override;

    // The done button erases "shellswon" and saves the game; then the
    // award screen's.
    void ButtonClick(int id) override;
    // The bag's "pop" launches the next shell.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // "shellpos" (the bag's): the rising shells; "separator" (the
    // animation's): the grid and the bank.
    void EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;

    // The shell's value added to the profile's "totalshells" and "shells".
    void BankShell(const Shell& shell);
    // One step of the bag's sparkle burst: a new sparkle when due, then the
    // sparkles' step.
    void UpdateBagSparkles();
    // The flying shells whose mRising equals the flag, in order.
    void DrawShells(IGraphicsDevice* device, bool rising);

    // Values of mState.
    enum : int {
        STATE_WAITING = 0,
        STATE_POPPING = 1,
        STATE_FINISHING = 2,
    };

    // Owned; never null.
    GameObject* mShellBag = nullptr;
    GameObject* mShellBagGlow = nullptr;
    ::ShellBank* mShellBank = nullptr;
    int mState = STATE_WAITING;
    // Seconds left of the start delay, then until the next pop.
    float mTimer = 0.0f;
    // Letters not yet made into shells.
    std::string mShellsWon;
    // Owned; in the bag in launch order, and in the air.
    std::vector<Shell*> mWaitingShells;
    std::vector<Shell*> mFlyingShells;
    ParticleManager mSparkles;
    float mSparkleTimer = 0.0f;
    // The background tile.
    ImageRef mEmbossedImage;
    // Offset of the grid, pixels; both fall and wrap by two cells.
    float mScrollX = 0.0f;
    float mScrollY = 0.0f;
    // One cell of the grid, pixels; set every update.
    float mTileWidth = 0.0f;
    float mTileHeight = 0.0f;

private:
    void UpdateState();
    void UpdateFlights();
    // Moves the shell one step; true when it has reached the bank's height
    // and landed (credited, counted and deleted by the caller).
    bool MoveShell(Shell* shell);
    void LandShell(Shell* shell);
    void LaunchShell();
    void ScrollGrid();
    void DrawGrid(IGraphicsDevice* device);
    void DrawTexts(IGraphicsDevice* device);
    void MakeShells();
    void DeleteShells();
    // The bag, the glow and the bank with the anims of their files; the bag
    // and glow tell this screen of their anims' events and groups.
    GameObject* MakeListenedObject(const char* anim);
};

} // namespace AppLib
