#pragma once

#include "appframework/imageref.h"
#include "src/games/basegame.h"

#include <string>
#include <vector>

namespace AppLib {

class GameApp;
class ShotTutorial;

// The settings of a sublevel's caustic light patches, copied from its
// layer tagged "caustics" when a level is set up.
struct CausticsInfo {
    // Added to the index of the layer tagged "caustics": the particle layer
    // of the upper band.
    int mStartLayer = 0;
    // Each world step makes 0 to trunc(1 + 100 x frequency) - 1 patches.
    float mFrequency = 0.2f;
    // The range of a patch's peak opacity; the band's extra opacity (once
    // for the upper band, twice for the lower).
    float mAlphaMin = 0.09f;
    float mAlphaMax = 0.12f;
    float mLayerDiff = 0.0025f;
    float mScaleXMin = 0.5f;
    float mScaleXMax = 1.0f;
    float mScaleYMin = 0.3f;
    float mScaleYMax = 0.75f;
    // The range of the opacity change per step.
    float mDAlphaMin = 0.001f;
    float mDAlphaMax = 0.005f;
    // The ranges of a patch's own drift per step.
    float mXDriftMin = 0;
    float mXDriftMax = 0;
    float mYDriftMin = -0.01f;
    float mYDriftMax = 0.01f;
    // Added to every patch's y.
    float mYOffset = 0;
};

// The game mode of the under-water levels, registered as "OceanGame": the
// playing field with an under-water backdrop (caustic light patches,
// sunbeams, drifting specks, a stream of ambient sea life), a player head
// that swims in from the side the level comes from and settles in the
// middle of the screen, an award carrier on the last wave, and a one-time
// prompt about enemy shots. It is the base of every under-water mode.
//
// The shell loot, the double waves and the choice of the level's enemies
// are the board's. Set-up and queries live in oceangame.cpp, the per-step world (centring,
// sea life, water effects) in oceangameworld.cpp. Main thread only.
class OceanGame : public BaseGame {
public:
    explicit OceanGame(GameApp* app = gGameApp);
    // Clears the board, takes the shot prompt out of the widgets and hands
    // it to the application's deferred deletion. Every under-water mode
    // ends its destruction with this.
    ~OceanGame() override;

    // ---------------------------------------------------------------------
    // The per-step world (oceangameworld.cpp).

    // The board's step, then the world's parallax at the board's speed
    // unless a hit freeze runs.
    void Tick() override;
    // The board's layers, then the sea-life stream, then (with water
    // effects on) specks, sunbeams and caustic patches, all moving with the
    // scroll of the speed.
    void UpdateParallax(float speed) override;
    // Slides the player towards the centre of the board; on arrival the
    // whirlpool (if any) joins and the attack comes on.
    void UpdateGameMode() override;

    // ---------------------------------------------------------------------
    // Set-up (oceangame.cpp).

    // The board's player head, placed off screen on the side the level
    // comes from, its attack off until it reaches the centre.
    void CreatePlayer() override;
    // True.
    bool IsUnderwater() override;
    // The board's set-up, then the award carrier's preload and, when the
    // level has shooting enemies and the head no shot-stopping limb, the
    // shot prompt. The ocean steps run whatever the board answered; its
    // answer is returned.
    bool InitLevel(int level, int sublevel) override;
    // The board's content, the watery layer marks reset, the sea life
    // placed from 0.6 to 1.0 of the board's width, and the caustic and
    // sunbeam images loaded (those that do not load are left out).
    void CreateLevelContent() override;
    // The board's layer; a layer tagged "caustics" sets the caustics layer
    // to its index plus the caustics' start layer.
    void CreateLayer(int index, const LayerInfo& entry) override;
    // The board's clearing, then the caustic and sunbeam images released.
    void ClearBoard() override;
    // The ambience sound once, then the board's start.
    void StartPlaying() override;
    // min(1, (the current wave's spawned share + the waves done) / the
    // level's waves); 0 for a level without waves, and a wave of no
    // members adds no share.
    float GetLevelProgress() override;
    // "oceangame".
    std::string GetGameType() override;
    // Takes the shot prompt out of the widgets and hands it to the deferred
    // deletion; the argument is not used.
    void DismissTutorial(void* tutorial) override;
    // True.
    bool IsOceanMode() override;
    // On the last wave, with no large object alive: the award carrier
    // spawned and placed in formation.
    void SpawnAwardSub() override;

    // ---------------------------------------------------------------------
    // Plain operations.

    // The award carrier's class: "shellsub" for shells or an award already
    // unlocked, else "DNAsub".
    std::string GetAwardCarrierClass();
    // Whether the level wants the shot prompt: a shooting enemy among the
    // spawn choices or a shooting boss, and a head without a shot-stopping
    // limb.
    bool WantsShotTutorial();
    // The peak opacity of a caustic patch drawn with the peak at rel (0 at
    // the top of its band, 1 at the bottom): patches near the top edge of a
    // band stay faint.
    static float CausticPatchPeak(float peak, float rel);

    // ---------------------------------------------------------------------
    // Members.

    // The loaded caustic and sunbeam images; released by ClearBoard.
    std::vector<ImageRef> mCausticImages;
    std::vector<ImageRef> mSunbeamImages;
    // The particle layer of the upper caustic band (the lower band uses the
    // next one); 0 until a layer tagged "caustics" is made.
    int mCausticsLayer = 0;
    CausticsInfo mCaustics;
    // The shot prompt while it is up, else null. It is a widget of the
    // application's widget manager, not of the board; the game alone
    // removes it.
    ShotTutorial* mShotTutorial = nullptr;

private:
    // The caustic and sunbeam pictures (those that load) and the caustics'
    // settings of the sublevel.
    void LoadWaterLight(const LevelsManager::Sublevel& sublevel);
    // Steps of InitLevel.
    void PreloadAwardCarrier();
    void ShowShotTutorial();
    // The player reached the centre.
    void PlayerArrived();
    // Steps of UpdateParallax (oceangameworld.cpp).
    void StreamSeaLife(float speed);
    void PlaceSeaLifeMember(NpcSpawnInfo& entry);
    void EmitWaterSpeck(float speed);
    void EmitSunbeams(float speed);
    void EmitCausticPatches(float speed);
    void EmitCausticPatch(float speed);
    // The scroll scale of the background layer at the index: the last
    // layer's for an index past the list (the first's below 0), 1.0
    // without layers.
    float LayerScrollScale(int index);
};

} // namespace AppLib
