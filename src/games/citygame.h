#pragma once

#include "appframework/imageref.h"
#include "appframework/rect.h"
#include "appframework/vec2.h"
#include "src/games/basegame.h"
#include "src/games/cityblock.h"

#include <string>
#include <vector>

namespace AnimLib {
class Anim;
}

namespace AppLib {

class GameApp;
class Particle;

// One loaded image of a city level (a back building, road tile,
// intersection or cloud), owned by the CityGame list that holds it.
struct CityAnimKind {
    // Owned copy, origin (0, 0); released with the kind.
    AnimLib::Anim* mAnim = nullptr;
    // The anim's rectangle as its file gives it (an image's offset and
    // size, a movie's stage); y is the level entry's y when it gives one.
    Rect mBounds;
};

// An invisible plain wall of one collision edge (from, to in its own
// frame) of the class name, which no anim replaces: the street's side
// walls and a boss's wall.
GameObject* MakeEdgeObject(const char* className, Vec2 from, Vec2 to);

// The game mode of the city levels, registered as "CityGame". The player's
// head rolls along a street that runs from x = 0 to the right, built whole
// at level start from the levels data: a row of blocks (CityBlock), each a
// ground tile with the objects that stand on it (back buildings behind the
// road, a decoration, and on some an enemy building the level must see
// destroyed), closed by invisible walls and a ground line. The camera
// follows the head and never goes back far; clouds drift across the sky;
// each enemy building brings a little over one building wave. A fresh
// attempt starts with the head walking on from the left edge.
//
// Bosses widen the street for their arenas (AddBlocks, AddBuildingBlock,
// mRoadTileIndex) and clear parts of it (RemoveBlock), reading mNextBlockX
// and mBlocks.
//
// The operations are spread over files: citygame.cpp (construction,
// parameters, set-up and level end of the board's sequence, kinds),
// citygamecontent.cpp (the level content), citygamestreet.cpp (blocks and
// the level end), citygametick.cpp (the step, camera, clouds, walk-on,
// waves and input) and citygamedraw.cpp (drawing). Positions are board
// pixels, y down. Main thread only.
class CityGame : public BaseGame {
public:
    explicit CityGame(GameApp* app = gGameApp);
    // Clears the board (blocks, kinds, clouds) before the board goes.
    ~CityGame() override;

    // ---------------------------------------------------------------------
    // Own virtual operations, after the board's.

    // Keeps at least five clouds drifting from right to left (one new cloud
    // a step at most), moves them and drops those wholly left of the view.
    virtual void UpdateClouds();
    // One more building wave to come.
    virtual void AddBuildingWave();

    // ---------------------------------------------------------------------
    // Set-up and level end (citygame.cpp, citygamecontent.cpp).

    // "citygame".
    std::string GetGameType() override;
    // The board's parameters, then "Min blocks between buildings" and "Max
    // blocks between buildings" of the group "Game".
    void LoadParms() override;
    // The head's share of the way to the rightmost level member, at most 1;
    // 0 without a head or such a point.
    float GetLevelProgress() override;
    // The board's layer; a layer named "sign" names the road sign's anim.
    void CreateLayer(int index, const LayerInfo& entry) override;
    // The board's plan over three waves; the count is not used.
    void PlanWaves(int first, int count) override;
    // The board's content, then the street: kinds, ground and walls, the
    // blocks with the enemy buildings, the blocks after the last one, the
    // first clouds and the hint's arrow.
    void CreateLevelContent() override;
    // The board's set-up on road tile 0; then 1.34 building waves for every
    // enemy building on the board (rounded up from 0.01).
    bool InitLevel(int level, int sublevel) override;
    // The board's npc entries, then the level's kinds.
    void DestroyLevelInfo() override;
    // The board's clearing, then the kinds, clouds and blocks go, and the
    // crater, walls and ground are forgotten.
    void ClearBoard() override;
    // The board's head; a fresh attempt at a level with "walkondestx" walks
    // on from the left edge with attacks off; otherwise the head starts in
    // the middle of the screen with attacks on, and the clearable objects
    // near it are killed.
    void CreatePlayer() override;
    // The siren when another level or sublevel was played last, then the
    // board's start.
    void StartPlaying() override;

    // ---------------------------------------------------------------------
    // The step (citygametick.cpp).

    // The board's step; unless a hit freeze runs, then the visible blocks
    // and their tiles, the camera after the head, the left wall behind the
    // view, the parallax of the camera's move and the hint's blink.
    void Tick() override;
    // The board's layers, the clouds, then every block object (the dead
    // ones leave their lists for deletion).
    void UpdateParallax(float dx) override;
    // The walk-on: the head rolls right, collides with nothing and nothing
    // spawns, until it has passed mWalkOnDestX on a step that turned it.
    void UpdateGameMode() override;
    // The board's wave; it uses up a building wave when one is left.
    void StartWave() override;
    // Whether the current wave used up a building wave (true before the
    // first).
    bool IsWaveActive() override;
    // No input reaches the head during the walk-on.
    void OnLeftInput() override;
    void OnRightInput() override;
    void OnNoDirectionInput() override;
    void OnAttackInput() override;
    // Switched off, the head also stops rolling at once.
    void SetControlsEnabled(bool enabled) override;

    // ---------------------------------------------------------------------
    // Drawing (citygamedraw.cpp).

    // The visible blocks right to left: every tile (each followed by its
    // block's first list), then every block's back buildings, then its
    // decorations; then the board's world.
    void DrawWorld(IGraphicsDevice* device) override;
    // The layer named "clouds" draws the clouds.
    bool DrawSpecialLayer(IGraphicsDevice* device, BackgroundLayer* layer) override;
    // The board's display, then the blinking roll-right hint.
    void DrawHUD(IGraphicsDevice* device) override;
    // The board's read-outs, then a magenta upright at the right wall.
    void DrawDebugInfo(IGraphicsDevice* device) override;

    // ---------------------------------------------------------------------
    // The street (citygamestreet.cpp).

    // The level end; the right wall (when there is one) moves there.
    void SetLevelEndX(int x) override;
    // Hides and kills the decorations whose x lies in [x1, x2].
    void RemoveDecorationsInRange(float x1, float x2) override;
    // Appends count road blocks of the current road tile at mNextBlockX,
    // each with a decoration when the level has some, and back buildings
    // behind them when asked; the level end and the right wall move to
    // mNextBackBuildingX. Without road tiles, or with a count below 1,
    // nothing changes.
    void AddBlocks(int count, bool withBackBuildings);
    // Appends a block that carries the building (on the board already):
    // on the tile given (the block takes it over), else on a copy of the
    // first intersection (of the current road tile without any; a block
    // without a tile when there is neither). The building stands at the
    // block's x and y plus the offset (mBuildingOffset for null). The level
    // end and the row of back buildings restart "buildingstart" after the
    // block's left edge.
    CityBlock* AddBuildingBlock(GameObject* building, AnimLib::Anim* tile, const Vec2* offset);
    // Deletes the block and closes the gap: later blocks, the y-sorted
    // board objects right of it, the level end and the far-right point move
    // left by its width. An index out of range does nothing.
    void RemoveBlock(int index);
    // Gives the back buildings of the blocks first to last to the blocks
    // they stand over and measures the blocks' extents again.
    void RehomeBackBuildings(int first, int last);
    // The width of the current road tile; 0 without road tiles.
    int GetAverageBlockWidth();

    // ---------------------------------------------------------------------
    // Plain operations.

    // A new cloud of a random cloud kind, anywhere across the board or just
    // off its right edge, drifting left; null without cloud kinds.
    Particle* AddCloud(bool anywhere);
    // The buildings show their shell pictures: the award is shells or the
    // player has it already.
    bool UseShellImages();
    // A kind of the image entry: its anim from the level folder at origin
    // (0, 0) and its bounds. Null, logged, when the anim does not load.
    CityAnimKind* LoadKind(const BackBuildingInfo& entry);
    // The road tile kind new blocks use: mRoadTileIndex, the last kind for
    // an index past them; null without road tiles.
    CityAnimKind* GetRoadTileKind();
    // Releases every kind's anim, deletes the kinds and empties the list.
    static void ReleaseKinds(std::vector<CityAnimKind*>& kinds);

    // ---------------------------------------------------------------------
    // Members.

    // The clouds in the sky, owned; not on the board, in board-widget
    // coordinates.
    std::vector<Particle*> mClouds;
    std::vector<CityAnimKind*> mCloudKinds;
    // The range of cloud speeds, pixels per step.
    float mCloudSpeedMin = 0;
    float mCloudSpeedMax = 0;
    // Where the next block and the next back building start.
    int mNextBlockX = 0;
    int mNextBackBuildingX = 0;
    // The street in x order; owned.
    std::vector<CityBlock*> mBlocks;
    // Blocks still owed to the sublevel's "minblocks".
    int mMinBlocks = 0;
    // Narrowest first.
    std::vector<CityAnimKind*> mBackBuildingKinds;
    std::vector<CityAnimKind*> mRoadTileKinds;
    // The tiles under buildings.
    std::vector<CityAnimKind*> mIntersectionKinds;
    // A building's place inside its block (the intersection's "center"),
    // the crater's offset from a building, and where the level end restarts
    // after a building block's left edge ("buildingstart").
    Vec2 mBuildingOffset;
    Vec2 mCraterOffset;
    int mBuildingStart = 0;
    // The level's crater anim, read by the buildings; owned, null for none.
    AnimLib::Anim* mCraterAnim = nullptr;
    // The anim of the level's "sign" layer; kept from level to level.
    std::string mSignAnimName;
    // Parameters "Min blocks between buildings" and "Max blocks between
    // buildings" (the maximum is never drawn).
    int mMinBlocksBetweenBuildings = 2;
    int mMaxBlocksBetweenBuildings = 5;
    // The blocks in view, by index; -1 for none.
    int mFirstVisibleBlock = -1;
    int mLastVisibleBlock = -1;
    // The invisible walls and ground; board objects, not owned.
    GameObject* mLeftWall = nullptr;
    GameObject* mRightWall = nullptr;
    GameObject* mGround = nullptr;
    // Building waves still to come, and whether the current wave used one.
    int mBuildingWavesLeft = 0;
    bool mBuildingWave = true;
    // The road tile kind new road blocks use; bosses change it.
    int mRoadTileIndex = 0;
    // The level-start walk-on runs, and the x where it ends.
    bool mWalkingOn = false;
    float mWalkOnDestX = 0;
    // The roll-right hint is on (switched by the intro mode and landmark
    // bosses), and was shown in this level.
    bool mShowRollRightHint = false;
    bool mRollRightHintShown = false;
    ImageRef mArrowSignImage;
    // The hint's blink: shown (1) or hidden (0), and seconds in that phase.
    int mHintBlinkOn = 0;
    float mHintBlinkTimer = 0;
    // The x from which the level content places npcs on the newest blocks.
    int mNpcRangeStart = 0;

    // The back-building kind placed last, for the whole run (-1 at first):
    // no two back buildings in a row are of one kind, across calls and
    // levels too.
    static int sLastBackBuildingKind;

private:
    // Steps of AddBlocks (citygamestreet.cpp).
    CityBlock* MakeRoadBlock(const CityAnimKind& kind);
    GameObject* MakeDecoration(const CityBlock& block, int tileWidth);
    int PlaceBackBuildings(int endX, int overlap, std::vector<GameObject*>& placed);
    int ChooseBackBuildingKind(int drawn, int endX, int overlap);
    void SpreadBackBuildings(const std::vector<CityBlock*>& blocks, int startX, int gap, int overlap);
    // Moves the right wall to (x, 0) when there is one.
    void MoveRightWall(int x);

    // Steps of CreateLevelContent (citygamecontent.cpp).
    void LoadLevelKinds(const LevelsManager::Sublevel& sublevel);
    void LoadCloudKinds(const LevelsManager::Sublevel& sublevel);
    void CreateGroundAndWalls();
    void AddBuildings(const LevelsManager::Sublevel& sublevel);
    void AddBlocksBeforeFirstBuilding(int firstX);
    const BuildingInfo* ChooseBuildingRecord(const LevelsManager::Sublevel& sublevel, int index,
        int buildings, int shortLeft, bool& isDnaBuilding);
    GameObject* CreateBuilding(const BuildingInfo& record, bool isDnaBuilding);
    void AddBlocksAtEnd();

    // Steps of Tick (citygametick.cpp).
    void FindVisibleBlocks();
    void AnimateVisibleTiles();
    void MoveCamera();
    void DragLeftWall();
    // While the camera is held (it does not scroll, or stands at its
    // limit, as a boss's arena keeps it), the head rolls no further right
    // than the view's right edge less its radius: the player never loses
    // it off screen, whatever walls the street has.
    void KeepHeadInHeldView();
    void BlinkHint();
    // Updates every object of the list; the dead ones leave it for
    // deletion.
    static void UpdateBlockObjects(std::vector<GameObject*>& list);
};

} // namespace AppLib
