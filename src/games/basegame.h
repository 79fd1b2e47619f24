#pragma once

#include "appframework/buttonwidget.h"
#include "appframework/color.h"
#include "appframework/console.h"
#include "appframework/imageref.h"
#include "appframework/rect.h"
#include "appframework/vec2.h"
#include "appframework/widget.h"
#include "src/coin.h"
#include "src/contact.h"
#include "src/diagnosticsscreen.h"
#include "src/gameobjectlistener.h"
#include "src/games/backgroundlayer.h"
#include "src/games/bannermessage.h"
#include "src/games/cloakpictures.h"
#include "src/games/collisionbroadphase.h"
#include "src/games/collisioncandidates.h"
#include "src/games/depthdrawlist.h"
#include "src/games/spawnchoice.h"
#include "src/levelsmanager.h"
#include "src/parmsscreen.h"
#include "src/particlemanager.h"
#include "src/scriptreader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class IGraphicsDevice;
class IGraphicsPixelShader;
class Image;
class LivesUI;
class MoneyBag;
class ShellBank;
class StatusMessage;

namespace AppLib {

class AnimButtonWidget;
class BaseGameListener;
struct EnemyTypeInfo;
class GameApp;
class GameObject;
class HeartUI;
class Particle;
extern GameApp* gGameApp;

// The playing field ("the board"): the widget that fills the screen while a
// level is played. It owns every game object of the level, runs the fixed
// game step, resolves collisions, keeps the camera, the depth and particle
// layers and the heads-up display objects, and is the base of every game
// mode, which overrides some of its virtual operations and calls the base
// versions. It is registered in the game-mode registry as "BaseGame".
//
// The operations are spread over files by concern: basegame.cpp
// (construction, parameters, widget hooks, accessors), basegametick.cpp
// (the game step, pausing), basegameobjects.cpp (the object list and the
// collision pass), basegamelayers.cpp (depth and particle layers),
// basegamecamera.cpp (camera, view, ground line, screen shake),
// basegamebackground.cpp (background layers and parallax bands),
// basegamedraw.cpp (drawing and water effects), basegameinput.cpp (player
// input and the developer keys), basegamelevel.cpp (setting a level up and
// clearing it), basegamelevelend.cpp (winning, recording and losing a
// level), basegamescripts.cpp (level scripts, their parameters and the boss
// display), basegameloot.cpp (loot drops and pickups), basegamewaves.cpp
// (the level's enemy classes and its waves), basegamespawn.cpp (spawning,
// formations and npcs), basegamehud.cpp (the heads-up display, banners and
// status messages), basegameconsole.cpp (console commands and the re-reading
// of parameters) and basegamedebug.cpp (diagnostics and debug views).
//
// Time: every timer is a float in seconds counted down by the system
// manager's update interval once per game step. Main thread only.
class BaseGame : public Widget,
                 public ParmsListener,
                 public Console::Listener,
                 public ButtonListener,
                 public DiagnosticsScreen,
                 public GameObjectListener,
                 public ScriptEngine::Listener {
public:
    using ObjectList = std::vector<GameObject*>;

    // Orders the contacts of one pass by object id: the order does not
    // depend on addresses or on positions in mObjects.
    struct ObjectIdLess {
        bool operator()(const GameObject* a, const GameObject* b) const;
    };
    // The contacts of one collision pass, by the object they are for.
    using ContactMap = std::map<GameObject*, std::vector<Contact>, ObjectIdLess>;

    // The game state.
    enum : int {
        STATE_PLAYING = 0,
        STATE_FINISHED = 1,
        STATE_NOT_STARTED = 3,
    };

    // The number of depth layers and particle layers; depth layers 0 to 39
    // are used, layer 40 never gets buckets.
    static constexpr int kLayerCount = 41;
    static constexpr int kLastDrawnLayer = 39;

    // A complete, empty board of screen size, in the game state "not
    // started", that has run its sublevel's start script. Game modes are
    // made by the registry with no arguments: they take the running
    // application.
    explicit BaseGame(GameApp* app = gGameApp);
    // Takes the award object and everything of the level off the board,
    // deletes them with what is queued for deletion and leaves the
    // application's lists.
    ~BaseGame() override;
    BaseGame(const BaseGame&) = delete;
    BaseGame& operator=(const BaseGame&) = delete;

    // ---------------------------------------------------------------------
    // Widget operations.

    // The pause button joins as a child, at the top right, and the board
    // takes the focus.
    void AddedToManager(WidgetManager* manager) override;
    // The pause button leaves first.
    void RemovedFromManager(WidgetManager* manager) override;
    // Pauses when another widget has the focus; otherwise runs Tick
    // "Game speed" times, stopping once the board has left the widgets.
    void Update() override;
    void Draw(IGraphicsDevice* device) override;
    // The new rectangle; every depth list 0 to 39 gets one bucket per pixel
    // row.
    void Resize(int x, int y, int width, int height) override;
    // A console line; getting the focus resumes the game, losing it pauses
    // the game at the next Update.
    void GotFocus() override;
    void LostFocus() override;
    // Player input (basegameinput.cpp). Escape (KeyChar) and the release of
    // a pad's Start button open the pause menu; the mouse buttons are held
    // for ProcessInput; KeyDown works the developer keys while the
    // application's debug keys are on. Both key operations answer true.
    bool KeyChar(char16_t character) override;
    bool KeyDown(int virtualKey) override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button) override;
    void JoyButtonUp(int pad, int button) override;

    // ---------------------------------------------------------------------
    // Own virtual operations, in their fixed order.

    // Input, drawing and display. TranslateMouseButton swaps the left (1)
    // and right (4) button codes while the profile asks for it.
    virtual int TranslateMouseButton(int button);
    virtual bool DrawSpecialLayer(IGraphicsDevice* device, BackgroundLayer* layer);
    virtual void DrawWorld(IGraphicsDevice* device);
    // Developer read-outs (basegamedebug.cpp). DrawObjectDebugInfo: a panel
    // of the object's identity, flags and collision data beside the board
    // point (x, y), moved to stay on the board. DrawDebugInfo: the ground
    // line (not under water), the player's position and held mouse
    // buttons, the active pad's state and the build stamp; centred on the
    // view when drawn in camera space.
    virtual void DrawObjectDebugInfo(IGraphicsDevice* device, GameObject* object, int x, int y);
    virtual void DrawDebugInfo(IGraphicsDevice* device);
    virtual void DrawHUD(IGraphicsDevice* device);
    virtual void DrawProgressBar(IGraphicsDevice* device);
    virtual void DrawShellBank(IGraphicsDevice* device);
    // Nothing calls it and nothing overrides it.
    virtual void BoardHook(void* unused);
    virtual bool UseWaterEffects(IGraphicsDevice* device);

    // One game step (basegametick.cpp).
    virtual void Tick();
    // Reads the keys, the held mouse buttons and the active pad once per
    // step (basegameinput.cpp) and calls one of the four input handlers,
    // or none: left and right held together attack at once and again once
    // both were held for the charged time, and call no roll; a shocked
    // player gets no handler. With the controls off nothing changes.
    virtual void ProcessInput();
    virtual void UpdateDelayedMessage();
    virtual void ShowDelayedMessage();
    virtual void CancelDelayedMessage();
    virtual void UpdateParallax(float speed);
    virtual void UpdateUI();
    virtual void PlaceShellBank();
    // The object pass of one step (basegameobjects.cpp).
    virtual void UpdateObjects();
    // Every particle layer once, 0 to 40, then the pickup layer.
    virtual void UpdateParticles();
    // The game mode's own step; nothing in the base.
    virtual void UpdateGameMode();
    virtual void AddWhirlpoolToBoard();
    // Pauses or resumes the game, the music and the sounds, and says so on
    // the console; nothing when the value is the current one.
    virtual void SetPaused(bool paused);
    virtual void CreatePlayer();
    virtual HeartUI* CreateHeartUI();

    // Objects (basegameobjects.cpp). AddObject puts an object on the board:
    // with addNow it is appended and told it joined, otherwise it waits in
    // mPendingObjects until the end of the next pass; either way it counts
    // as a wave or level member at once. Null is ignored.
    virtual void AddObject(GameObject* object, bool addNow);
    // Takes the object off the board without deleting it: it is told (also
    // when it was not on the board), its class count drops, an enemy drops
    // its loot while the board plays, and the listeners hear of it when it
    // was listed. A pending object leaves the pending list and is told, but
    // no listener hears of it. The result is the position in mObjects that
    // followed the object, or the end when it was not listed.
    virtual ObjectList::iterator RemoveObject(GameObject* object);
    virtual void DropLoot(GameObject* destroyed);
    // Kills the enemy vehicles and enemy shots on the board (sparing large
    // objects, and level members unless included); pending enemies and
    // enemy shots never join and are deleted.
    virtual void RemoveAllEnemies(bool includeLevelMembers);
    // Queues the particle on the layer (clamped to 0..40) and tells it it
    // joined the board; nothing while particles are off. Null is ignored.
    virtual void AddParticle(Particle* particle, int layer);
    // False in the base.
    virtual bool IsUnderwater();

    // Level set-up (basegamelevel.cpp). InitLevel sets the board up for
    // the sublevel and starts play; false, after a message and with the
    // title screen shown, when the sublevel does not exist.
    virtual bool InitLevel(int level, int sublevel);
    virtual void PlanWaves(int maxPicks, int minWaves);
    virtual void LoadEnemyChoices();
    virtual LevelsManager::Sublevel* GetSublevel();
    virtual void CreateLevelContent();
    // The background layers (basegamebackground.cpp): CreateLayers replaces
    // the layers with one for every layer entry of the sublevel, each with
    // a fresh state; CreateLayer builds one and appends it.
    virtual void CreateLayers();
    virtual void CreateLayer(int index, const LayerInfo& entry);
    virtual void ClearBoard();
    virtual void StartWave();
    virtual void UpdateSpawnWeights();
    virtual void CheckPlayerDeath();

    // The collision tests of one object against the objects from the first
    // index on, and of its child tree; dead children are noted for
    // removal.
    virtual void CollideObject(GameObject* object, ContactMap& contacts, int firstIndex);
    // Appends the contacts of the object with every other object of the
    // board that collides with it; whether the list is not empty.
    virtual bool FindCollisions(GameObject* object, std::vector<Contact>& contacts, int flags);
    // Appends the contacts of the segment with the objects of the board
    // (but the ignored one) that collide with the ignored object or it with
    // them, unless flags has bit 2 or none is ignored: then with all;
    // whether the list is not empty.
    virtual bool FindSegmentCollisions(
        GameObject* ignored, Vec2 from, Vec2 to, std::vector<Contact>& contacts, int flags);

    // Camera (basegamecamera.cpp).
    virtual void SetCameraPos(float x, float y);
    virtual bool IsCameraScrolling();
    virtual void SetCameraScrolling(bool scrolling);

    // State and level end.
    virtual int GetGameState();
    virtual void RecordLevelComplete();
    // The profile's money and shells become its escrow: what it held when
    // the level began and every coin and shell the level spawned, picked
    // up or not. A level's end, the head's death and a warp pay so.
    void PayEscrow();
    virtual void SetLevelEndX(int x);
    virtual void PlayLevelMusic();
    // The game state becomes playing, the level music starts, the profile
    // notes the level as last played and the game resumes.
    virtual void StartPlaying();
    virtual bool IsPlaying();
    virtual bool IsLevelFinished();

    // Spawning and progress.
    virtual GameObject* SpawnEnemy(const std::string& className, bool addToBoard);
    virtual void PlaceInFormation(GameObject* object);
    virtual float GetSubSpawnInterval();
    // 0 in the base.
    virtual float GetLevelProgress();
    virtual void SetDisplayedProgress(float progress);
    // While frozen, the step leaves the displayed progress alone.
    virtual void SetProgressFrozen(bool frozen);
    virtual float GetDisplayedProgress();
    virtual float GetWaveProgress();
    virtual void PlaceNpcs(int xFrom, int xTo);
    virtual GameObject* CreateNpc(NpcSpawnInfo& entry, int classIndex, int x);
    virtual void StopSpawning();
    virtual int GetFirstWaveNum();
    virtual int GetLastWaveNum();
    virtual float GetBlueShellChanceMult();
    virtual float GetGoldShellChanceMult();

    // Player input (basegameinput.cpp): the player rolls, and a present
    // whirlpool is pushed (left moves it right) by a factor that grows
    // while a direction is held and falls back to 1 with none; the attack
    // is the player's.
    virtual void OnLeftInput();
    virtual void OnRightInput();
    virtual void OnNoDirectionInput();
    virtual void OnAttackInput();

    // Takes the award object off the board and hands it out: the caller
    // owns it. Null when there is none (also at a second call).
    virtual GameObject* DetachAwardObject();
    virtual void SetControlsEnabled(bool enabled);
    virtual bool AreControlsEnabled();
    virtual void FlashHitOverlay();
    // Slow motion: while the time runs, only every second step does its
    // work. The value replaces the old one.
    virtual void SetSlowMotionTime(float seconds);
    // The hit freeze: while the time runs, input, spawning, objects and
    // particles stand still and the screen shakes. The value replaces the
    // old one.
    virtual void SetFreezeTime(float seconds);
    virtual bool IsLevelComplete();
    virtual void SetShellLoot(bool on);
    virtual bool HasShellLoot();
    virtual bool AreDoubleWavesAllowed();
    virtual bool AreNuclearWavesAllowed();
    // The name the board was made under, lower case.
    virtual std::string GetGameType();
    virtual void GetSpawnChoices(std::vector<std::string>* out);
    virtual void SetupWaveRange(int level, int sublevel);
    virtual int GetBossPlanesWithLoot();
    virtual int GetBuildingPlanesWithLoot();
    virtual void DismissTutorial(void* tutorial);
    virtual float GetMsPerTick();

    // The boss display.
    virtual void SetBoss(int objectId);
    // No boss is shown; the title and its timers stay.
    virtual void ClearBoss();
    // The title shows for its full time again.
    virtual void ShowBossTitle();
    // While held, the step neither counts the title down nor slides it.
    virtual void SetBossTitleHeld(bool held);

    // True in the base.
    virtual bool IsWaveActive();
    virtual void RemoveDecorationsInRange(float x1, float x2);
    // Marks dead every clearable object but the spared one whose x lies in
    // [x1, x2].
    virtual void KillObjectsInRange(float x1, float x2, GameObject* spared);
    // False in the base.
    virtual bool IsOceanMode();
    virtual void SetBossHealthFraction(float fraction);
    virtual float GetBossHealthFraction();
    // Reads the board's parameters (group "Game") and tuning values; a
    // missing parameter is added with the current value.
    virtual void LoadParms();
    // Appends to mObjects, nothing else.
    virtual void AppendObject(GameObject* object);
    virtual void SpawnAwardSub();
    virtual bool ShouldIntroduceNewEnemies();
    virtual void UpdateSpawning();
    virtual void AdvanceWave();
    virtual bool ShouldStartHugeWave();
    virtual void DestroyLevelInfo();
    // Appends the item to the band and puts the layer's object, if any, on
    // it as a child.
    virtual void CreateLayerObjects(BackgroundLayer* layer, LayerState* state, GameObject* item);
    virtual void GetPlayerHearts(int* hitPoints, int* maxHearts, int* fullHearts);
    virtual bool IsSpawnChoice(const std::string& className, int level, int sublevel, int* waveDelay);
    // Runs the script text through the application with the board as the
    // script listener.
    virtual void RunScript(const std::string& script);
    // Chooses the enemy classes of the coming level and stores the choice
    // in the profile; safe on a board that was never added to the widgets.
    virtual void ChooseLevelEnemies();
    virtual Vec2 GetFarRight();
    virtual void SetFarRight(float x, float y);
    virtual void SetScriptParm(const std::string& name, const std::string& value);
    virtual std::string GetScriptParm(const std::string& name);

    // ---------------------------------------------------------------------
    // Interface operations.

    // The pause button (id 0) opens the pause menu.
    void ButtonClick(int id) override;
    // The board's console commands (basegameconsole.cpp; PrintHelp lists
    // them). A word the board does not know goes to the player head, and
    // is handled when the head answers with text.
    bool HandleCommand(const std::vector<std::string>& words) override;
    void PrintHelp() override;
    // Every object, then the player head, reads its parameters again (the
    // head keeps its hit points), then the board does.
    void ParmsChanged(ParmEntry* changed) override;
    // The diagnostics page: level, wave and frame rate in a dark box at
    // the top right.
    void DrawDiagnostics(IGraphicsDevice* device) override;
    // The script command "setparm NAME VALUE" stores a script parameter;
    // it counts as handled with fewer words too. Any other command is left
    // to the script runner.
    bool HandleScriptCommand(std::vector<std::string>& words) override;

    // ---------------------------------------------------------------------
    // Plain operations.

    bool IsPaused() const { return mPaused; }
    // Whether the spawner makes enemies; kept in the profile's "Create
    // enemies".
    void SetCreateEnemies(bool on);
    // A status message shown at once, near the top of the board.
    void ShowStatusMessage(const std::u16string& text);
    // Appends a banner of the font, text and colours to the banner list;
    // the pointer is valid until the list next changes.
    BannerMessage* AddBanner(std::string fontId, std::u16string text, Color topColor, Color bottomColor);
    // A pickup of the kind at the point, booked in the profile and flying
    // to its counter; the listeners hear of it when notify is set. Null for
    // kind 9 (no pickup).
    Coin* SpawnCoin(CoinKind kind, GameObject* source, bool notifyListeners, float x, float y);
    // The profile's "bonusenemywavenum".
    static void SetBonusEnemyWaveNum(int waveNum);
    // The profile's "bonusenemywavenum", 0 when unset.
    int GetBonusEnemyWaveNum();
    // The profile's wave number; SetWaveNum stores it and says so on the
    // console.
    int GetWaveNum();
    void SetWaveNum(int waveNum);
    // Under water, on or past the sublevel's last wave (none when it is 0).
    bool IsOnLastWave();
    // Appends the class (lower case) to the spawn choices with its record's
    // appearance weight, three times that for the level's base enemy, and
    // its flags and marks; the weight joins the total.
    void AddSpawnChoice(const std::string& className, const EnemyTypeInfo& record);
    // Starts a formation of the class (basegamespawn.cpp): mode 0 only
    // repeats the class for count spawns (the formation size for a count
    // of 0 or less), mode 1 also sets them on an arc round the view.
    void StartFormation(const std::string& className, int mode, int count);
    // Pushes a new object sideways out of a level member it overlaps,
    // towards the side of the view it stands on.
    void AvoidSpawnOverlap(GameObject* object);

    // Level end (basegamelevelend.cpp). StartLevelWin: the level is won,
    // its award effects starting at the point; nothing once finished.
    void StartLevelWin(float x, float y);
    // The game state becomes finished, the game type's "finishedlevel"
    // script runs and the level-end countdown starts; nothing once
    // finished.
    void SetLevelFinished();
    // Says on the board that the levels data was read again.
    void OnLevelsReloaded();
    // Stores the level's building count and says so on the console.
    void SetBuildingCount(int count);

    // Objects: the object when it is on the board, else null; the first
    // object with the id, else null; a board listener taken off the list.
    GameObject* FindObject(GameObject* object);
    GameObject* GetObjectById(int id);
    void RemoveListener(BaseGameListener* listener);

    // The state of the background layer; null for an index out of range.
    LayerState* GetLayerState(int index);
    // Drawing helpers (basegamedraw.cpp): lets every object of the capture
    // list copy the picture behind it; the full-screen water distortion.
    void CopyRenderTargets(IGraphicsDevice* device);
    void DrawWaterDistortion(IGraphicsDevice* device);

    // Depth layers (basegamelayers.cpp): empties the buckets of layers 0
    // to 39; links the objects of the board for a frame (all but the player
    // head that are on screen or drawn at layer 39 and above, and not dead)
    // into layer clamp(z-order, 0, 39).
    void ClearDrawLists();
    void LinkObjectsForDrawing();

    // The view (basegamecamera.cpp): its top-left corner (the camera's x
    // less half the board width, never left of 0; y is 0), and the view in
    // whole numbers.
    Vec2 GetViewOrigin();
    Rect GetViewRect();
    // Whether the point lies outside the view widened by 5% of the board's
    // width or height on every side; the second form's flag is ignored.
    bool IsOffScreen(const Vec2& point, bool ignored = false);
    bool IsOffScreen(float x, float y);
    // Whether the object lies wholly left or wholly right of the view (a
    // null object does).
    bool IsObjectOutsideView(GameObject* object);
    // A shot of the player's side joins the board at the player's depth
    // (33) after the current pass; the second argument is not used.
    void AddPlayerShot(GameObject* shot, int unused = 0);
    // The y of the ground line; the argument is ignored.
    int GetGroundY();
    int GetGroundY(float ignored);
    // Starts a screen shake of the magnitude for the seconds, replacing one
    // that runs.
    void ShakeScreen(float magnitude, float duration);
    // One step of the running shake.
    void UpdateShake();

    // ---------------------------------------------------------------------
    // Members.

    // Links and owned helpers.
    GameApp* mApp;
    // A child widget of the board; owned.
    AnimButtonWidget* mPauseButton = nullptr;
    // The player head on the board; null without one.
    GameObject* mPlayer = nullptr;
    // The heart meter; null until a level is set up.
    HeartUI* mHeartUI = nullptr;
    // The heads-up counters; owned, updated every step.
    MoneyBag* mMoneyBag = nullptr;
    ShellBank* mShellBank = nullptr;
    LivesUI* mLivesUI = nullptr;
    // The level's award object; owned.
    GameObject* mAwardObject = nullptr;
    // The level's whirlpool; cleared when it leaves the board.
    GameObject* mWhirlpool = nullptr;
    float mWhirlpoolAccel = 1.0f;

    // Objects and collision bookkeeping.
    // The objects on the board, in update order; owned. Changed only by
    // AppendObject (at the end) and RemoveObject: the collision candidates
    // rely on it.
    ObjectList mObjects;
    // Objects waiting to join at the end of the next pass; owned.
    ObjectList mPendingObjects;
    // The objects of mObjects the collision pass tests, and the broad phase
    // that pairs an object only with those near it.
    CollisionCandidates mCollisionCandidates;
    CollisionBroadPhase mBroadPhase;
    // Instances per information group on the board.
    std::map<std::string, int> mClassCounts;
    // Scratch list of one pass: the objects it found dead.
    ObjectList mDeadObjects;
    // Told of removals and coin spawns; not owned.
    std::vector<BaseGameListener*> mListeners;
    // Live wave members, level members, ground vehicles among the wave
    // members, and large objects, as the last pass counted them.
    int mActiveWaveMemberCount = 0;
    int mActiveLevelMemberCount = 0;
    int mActiveGroundMemberCount = 0;
    int mActiveLargeCount = 0;
    // Level members present when the level was set up.
    int mLevelMemberTotal = 0;
    // Where the level win starts: the spot of the last counted member that
    // died.
    Vec2 mWinPoint;

    // Layers.
    // Coins and shells, updated after the other particle layers.
    ParticleManager mPickupLayer;
    ParticleManager mParticleLayers[kLayerCount];
    DepthDrawList mDrawLists[kLayerCount];
    // The cloaked objects' pictures of the frame being drawn.
    CloakPictures mCloakPictures;
    // 1 / board height; 0 for a height of 0.
    float mInvHeight = 0;
    // The sublevel's background layers and, index for index, their states.
    std::vector<std::unique_ptr<BackgroundLayer>> mLayers;
    std::vector<LayerState> mLayerStates;
    // Objects that copy the picture behind them each frame; not owned.
    ObjectList mCaptureObjects;
    // Particles are queued and drawn.
    bool mParticlesOn = true;

    // Camera and view.
    Vec2 mCameraPos;
    // The point the scrolling game modes move the camera towards.
    Vec2 mCameraTarget;
    bool mCameraScrolling = true;
    // The x where the built level ends: the board width as made.
    int mLevelEndX = 0;
    // The rightmost point of the level's objects.
    Vec2 mFarRight;
    // The largest x the camera centre may reach: the level's end less half
    // the board's width, set by InitLevel.
    int mCameraMaxX = 0;
    // The lowest x the camera centre may reach; the scrolling game modes
    // raise it as the camera moves on.
    float mMinCameraX = 0;
    bool mAllowLeftScroll = false;
    // Background scroll factor.
    float mParallaxSpeed = 0;
    // The screen shake: seconds it still runs, its magnitude, the current
    // offset of the picture and the seconds to its next change.
    float mShakeTime = 0;
    float mShakeMagnitude = 0;
    Vec2 mShakeOffset;
    float mShakeStepTimer = 0;
    // A white full-screen flash: level 0..1 and its change per step.
    float mScreenFlash = 0;
    float mScreenFlashStep = 0;

    // Game state and timing.
    int mGameState = STATE_NOT_STARTED;
    bool mPaused = false;
    // Game steps per widget update.
    int mGameSpeed = 1;
    // Part of a second not yet counted into the profile's "gametime".
    float mGameTimeAccumulator = 0;
    float mSlowMotionTime = 0;
    float mFreezeTime = 0;
    // Calls of Tick left before slow motion does the next worked step.
    int mSlowMotionStepCounter = 0;
    // Runs after the level is won; at its end the next screen follows.
    float mLevelEndCountdown = 0;
    bool mShowAwardScreen = false;
    // The sublevel's award ("shells" once it is unlocked), and whether the
    // player had it unlocked when the level was set up.
    std::string mAwardName;
    bool mAwardUnlocked = false;
    // Runs from the step the player head is found killed; at its end the
    // level is lost. The death fade greys the picture out (0..1).
    float mDeathCountdown = 0;
    float mDeathFade = 0;
    // The death of the current player head has been handled: the death
    // countdown starts once per head, however long it stays killed.
    // InitLevel resets it.
    bool mPlayerDeathHandled = false;
    bool mControlsEnabled = true;
    bool mCreateEnemies = true;
    int mLevelNum = 0;
    int mSublevelNum = 0;
    // The registered name the board was made under, lower case.
    std::string mGameType;

    // Waves and spawning.
    float mSpawnInterval = 1.25f;
    float mSubCountdown = 1.25f;
    float mInBetweenWavesCountdown = 1.4f;
    int mSubsToSpawn = 5;
    int mWaveTotal = 0;
    int mWaveSpawnCount = 0;
    int mSubAllowanceRemaining = 0;
    bool mStopSpawning = false;
    int mFormationSize = 0;
    int mMinFormationLevel = 0;
    int mMinFormationSublevel = 0;
    int mSubsToSpawnBase = 0;
    int mSpawnMultPerWave = 0;
    int mFirstWaveNum = 0;
    int mLastWaveNum = 0;
    bool mHugeWave = false;
    bool mDoubleWave = false;
    bool mNuclearWave = false;
    bool mNuclearSubPending = false;
    bool mHugeWaveQueued = false;
    bool mDoubleWaveQueued = false;
    bool mNuclearWaveQueued = false;
    int mHugeWavesLeft = 1;
    float mCoinChanceMult = 1.0f;
    int mBossPlanesWithLoot = 0;
    int mBuildingPlanesWithLoot = 0;
    float mInstantBuddyAttackTime = 0;
    float mChargedBuddyAttackTime = 0;
    // Spawns per class name in this level.
    std::map<std::string, int> mSpawnedPerClass;
    // The wave countdown while the wave waits for its members, once its
    // spawning has ended.
    float mSpawnLimitReachedCountdown = 0;
    // The formation in progress: its class (empty for none), spawns left,
    // mode (0 plain, 1 arc) and the angle of its next arc place and the
    // step added after each, in radians.
    std::string mFormationClass;
    int mFormationCount = 0;
    int mFormationMode = 0;
    float mFormationAngle = 0;
    float mFormationAngleStep = 0;
    // The enemy classes admitted to the current wave, and the sum of their
    // effective weights.
    std::vector<SpawnChoice> mSpawnChoices;
    int mTotalSpawnWeight = 0;
    // Class names that spawn before any other, first in front.
    std::vector<std::string> mQueuedSpawns;
    // The bonus enemy of each wave number (keyed by "bonusenemywavenum"):
    // 0 none, 1 an ambulance, 2 a treasure enemy.
    std::map<int, int> mWavePlan;
    // The waves of one pass through every sublevel; 0 until counted.
    int mTotalGameWaves = 0;
    // The current wave introduces one new enemy class; one was introduced
    // on this board (never cleared); the next spawn event may start a
    // formation.
    bool mNewEnemyWave = false;
    bool mNewEnemyIntroduced = false;
    bool mFormationAllowed = false;
    // The level's enemy classes, the sublevel's base enemies and other
    // enemies to choose from (lower case), and the current base enemy.
    std::vector<std::string> mLevelEnemies;
    std::vector<std::string> mBaseEnemyChoices;
    std::vector<std::string> mEnemyChoices;
    std::string mBaseEnemy;
    // Listed enemy classes without an enemy-type record, said once each.
    std::set<std::string> mReportedUnknownEnemies;
    // How often the wave number may still go up on land.
    int mWaveAdvancesLeft = 0;
    // Spawn events left before the wave's planned bonus enemy; 0 for none.
    int mBonusSpawnCountdown = 0;
    // The level's ambulance and treasure enemy classes, the most
    // ambulances a level sends and the percentage odds of one.
    std::string mAmbulanceClass;
    std::string mTreasureClass;
    int mMaxAmbulances = 0;
    int mAmbulanceOdds = 0;
    // The board's own copy of the sublevel's npc entries; npcs are placed
    // only while enabled.
    std::vector<NpcSpawnInfo> mNpcEntries;
    bool mNpcsEnabled = false;

    // Player input: how long left and right have been held without a
    // break (0 when not held), the translated mouse buttons held, and
    // whether the active pad asks for left or right this step.
    float mLeftHoldTime = 0;
    float mRightHoldTime = 0;
    bool mLeftMouseHeld = false;
    bool mRightMouseHeld = false;
    bool mPadLeft = false;
    bool mPadRight = false;

    // Display and level content.
    // Owned.
    std::vector<StatusMessage*> mStatusMessages;
    // A message shown once its countdown runs out.
    std::u16string mDelayedMessage;
    float mDelayedMessageTimer = 0;
    // In the order added.
    std::vector<BannerMessage> mBanners;
    // Values the level scripts set with "setparm", by lower-cased name;
    // kept for the board's whole life.
    std::map<std::string, std::string> mScriptParms;
    // The boss display: the boss's object id (-1 for none), its health
    // fraction, the title's timer, offset, shown and held flags and text,
    // and the health bar's timer and pictures. While the bar timer runs the
    // progress bar slides down out of the boss panel's way
    // (mProgressBarOffsetY).
    int mBossId = -1;
    float mBossHealthFraction = 0;
    float mBossTitleTimer = 0;
    Vec2 mBossTitleOffset;
    bool mBossTitleShown = false;
    bool mBossTitleHeld = false;
    std::u16string mBossTitle;
    float mBossBarTimer = 0;
    ImageRef mBossBarEmptyImage;
    ImageRef mBossBarFilledImage;
    // The progress bar: the shown progress, whether the step leaves it
    // alone, and the head marker.
    float mDisplayedProgress = 0;
    bool mProgressFrozen = false;
    ImageRef mProgressHeadImage;
    // Moves the progress bar down (pixels): the step slides it down, up to
    // 300 x the screen scale, while a boss is shown, and back up after.
    float mProgressBarOffsetY = 0;
    // The bar's label and its colour.
    std::u16string mProgressBarText;
    Color mProgressBarTextColor;
    // The red hit overlay: level, timer and picture.
    float mHitOverlayLevel = 0;
    float mHitOverlayTimer = 0;
    ImageRef mHitOverlayImage;
    // What the heads-up display shows.
    bool mShowHUD = true;
    bool mShowMoney = true;
    bool mShowHearts = true;
    bool mShowProgressBar = true;
    bool mShowParticles = true;
    // 0 with the display in place; at 1 the lower display is pushed down
    // and the upper one up, each by a fifth of the board's height.
    float mHudSlide = 0;
    // The water: the watery tile, the distortion render target (half the
    // board's size) and its pixel shader, and whether the effects are on.
    ImageRef mWateryTileImage;
    Image* mDistortTarget = nullptr;
    IGraphicsPixelShader* mDistortShader = nullptr;
    bool mDoWaterFx = true;
    int mLevelSongId = -1;
    int mFirstWateryLayer = -1;
    int mLastWateryLayer = -1;
    // The death grey-out is drawn while set.
    bool mGreyOutOnDeath = true;
    // The full-screen saturate and blur passes are drawn while set; the
    // buddy minigames draw without them.
    bool mScreenEffectsEnabled = true;

    // What InitLevel reads for the level and its game modes: the
    // background path (the sublevel's folder and "/"), the bosses it made
    // in placement order (on the board, or owned by whoever took them
    // off), the sublevel's speed scale, the money and shells at the level's
    // start, and an x from which the city modes place npcs.
    std::string mLevelFolder;
    std::vector<GameObject*> mBosses;
    float mSpeedScale = 1.0f;
    int mLevelStartMoney = 0;
    int mLevelStartShells = 0;
    int mNpcStartX = 0;
    // The city modes: the index of the last block that carries a building
    // (-1 for none), and the level's enemy buildings.
    int mLastBuildingBlock = -1;
    int mBuildingCount = 0;

protected:
    // Queues the object for deletion unless it is queued already.
    static void QueueForDeletion(GameObject* object);

private:
    // Steps of the tick (basegametick.cpp), each of one worked step.
    void CountGameTime();
    bool SkipForSlowMotion();
    void UpdateHudCounters();
    void RunWorkedStep();
    void RunFrozenStep();
    void CountDownLevelEnd();
    void KeepHeartsWithinHead();
    void EaseDisplayedProgress();
    void UpdateBossDisplay();
    void UpdateScreenFlash();
    // Each banner one step, in order; the done ones leave the list.
    void UpdateBanners();
    // The death countdown: the level is lost when it runs out.
    void UpdateDeath();

    // The pair's contacts (basegameobjects.cpp); a can collide (the caller
    // asked), and the tests in between change nothing.
    void CollidePair(GameObject* a, GameObject* b, ContactMap& contacts);
    // The contacts of a pair that may collide, when the two touch.
    void TouchPair(GameObject* a, GameObject* b, ContactMap& contacts);
    // The object's place in mObjects, looked for from `from` on and then
    // from the start; the end when it is not listed.
    ObjectList::iterator FindListed(GameObject* object, size_t from);
    // RemoveObject's steps but the erase, the search starting at `from`;
    // the object's place in mObjects, or the end when it is not listed.
    ObjectList::iterator DetachObject(GameObject* object, size_t from);
    // Takes the dead objects of the pass off the board in order, as
    // RemoveObject would one by one, and queues them for deletion; the
    // list is closed up once at the end, not once for each.
    void RemoveDeadObjects();

    // Registers with the application's diagnostics pages, the tuning
    // screen and the console; and leaves them.
    void JoinApplicationLists();
    void LeaveApplicationLists();
    // The start script of the current sublevel, when there is one.
    void RunStartScript();

    // Steps of InitLevel (basegamelevel.cpp).
    void ResetLevelState();
    void ReadLevelSettings(const LevelsManager::Sublevel& sublevel);
    void SetUpAward();
    void PlaceLevelContent();
    void CountLevelMembers();
    void WarmUp();
    void FinishSetUp(uint32_t startTicks);
    // Steps of CreateLevelContent.
    void CopyNpcEntries(const LevelsManager::Sublevel& sublevel);
    std::vector<BossInfo> BossesToPlace(const LevelsManager::Sublevel& sublevel);
    GameObject* CreateBoss(const BossInfo& entry);
    void CacheEnemyAnims(const LevelsManager::Sublevel& sublevel);
    void CreateWhirlpool();

    // Steps of StartLevelWin (basegamelevelend.cpp).
    void BookAward();
    void WinGame();
    void AwardShells();
    void ShowAwardEffects(float x, float y);
    void FlyAwardBall(float x, float y, float viewLeft);
    // The seconds of one game step.
    float StepSeconds();

    // Steps of UpdateParallax (basegamebackground.cpp): the water values of
    // a watery layer, the walk over a band's pictures at the scroll amount,
    // and a new picture at its leading edge.
    void UpdateWater(int index, BackgroundLayer& layer, LayerState& state);
    void ScrollBand(LayerState& state, float scroll);
    void AddBandPicture(BackgroundLayer& layer, LayerState& state, float scroll);
    // Destroys every layer state and background layer.
    void DestroyLayers();

    // Steps of Draw (basegamedraw.cpp).
    void DrawBackgroundLayer(IGraphicsDevice* device, int index);
    void DrawWateryTile(IGraphicsDevice* device, GameObject* object, const LayerState& state);
    void DrawOverlays(IGraphicsDevice* device);

    // The debug views (basegamedebug.cpp), drawn over the world in camera
    // space while the application's draw-debug switch is on: every linked
    // object's and the player's debug overlay, the debug text, and the
    // panel of the topmost object under the mouse beside the pointer.
    void DrawDebugViews(IGraphicsDevice* device);
    void DrawPlayerDebugText(IGraphicsDevice* device, Font* font);
    // The object linked for drawing that is drawn last among those holding
    // the board point; null for none.
    GameObject* TopmostObjectAt(const Vec2& point);

    // Steps of DropLoot and SpawnCoin (basegameloot.cpp): the pickup kind
    // of a rolled entry (-1 for none); the second-wave rescue roll; one
    // pickup of a destroyed object with its sound; a pickup booked and
    // queued.
    int RollPickup(float difficulty, bool shells, int totalShells);
    bool IsRescueDrop();
    void DropPickup(CoinKind kind, GameObject* destroyed, bool firstEntry);
    void PlayPickupSound(CoinKind kind);
    Coin* MakePickup(CoinKind kind, float x, float y);
    // Steps of ChooseLevelEnemies (basegamewaves.cpp).
    void UnlockSublevelEnemies(bool lapped);
    void ChooseBaseEnemy(const std::string& gameType, int level, int sublevel);
    void AddMandatoryBigEnemies(const std::string& gameType, int& remaining);
    void FillUpLevelEnemies(int remaining, const std::vector<std::string>& hardOnly);
    void BuildLevelSpawnChoices();
    // Step of SetupWaveRange: the sublevel's first wave numbered over the
    // whole game, in 64 bits (the file's counts may be as large as an int).
    int64_t GameWideFirstWave(LevelsManager& levels, int level, int sublevel);
    // The enemy-type record of the class; null, said once on the console,
    // when there is none.
    EnemyTypeInfo* FindEnemyType(const std::string& className);
    // Steps of StartWave.
    void IntroduceNewEnemy(std::vector<std::string>& classes);
    void AdmitWaveClasses(const std::vector<std::string>& classes, int waveNum);
    void StartHugeWave();
    void StartDoubleWave();
    void StartNuclearWave();
    // Steps of UpdateSpawning: one spawn event and the class of one of its
    // spawns (empty: the weighted pick).
    void RunSpawnEvent();
    std::string NextSpawnClass();
    std::string StartRandomFormation();
    // Steps of SpawnEnemy (basegamespawn.cpp): the planned bonus enemy
    // made in place of this spawn (false when none was made), the class of
    // the weighted or nuclear pick, and the placement of a new object.
    bool SpawnBonusEnemy();
    std::string PickSpawnClass();
    void PlaceSpawnedObject(GameObject* object);

    // Steps of the heads-up display (basegamehud.cpp): the money chest with
    // its count and the shell counter, the boss panel; the status messages
    // (a done one is deleted, and none is skipped) and the hit overlay of
    // UpdateUI.
    void DrawMoney(IGraphicsDevice* device);
    void DrawBossPanel(IGraphicsDevice* device);
    void UpdateStatusMessages();
    void UpdateHitOverlay();
    // The lives counter's shown place, scaled with the screen, and its hidden
    // place to the left of it.
    void PlaceLivesCounter();

    // Steps of the input (basegameinput.cpp).
    void ReadActivePad();
    void PushWhirlpool(float step);
    // The developer keys: the object under the mouse dies; a limb slot
    // changes; the full limb set and hearts.
    void KillObjectUnderMouse();
    void ChangeLimbSlot(int slot, bool shift, bool alt);
    void GiveFullLimbsAndHearts(bool alt);
};

} // namespace AppLib
