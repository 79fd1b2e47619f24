#pragma once

#include "appframework/appbase.h"
#include "appframework/color.h"
#include "appframework/console.h"
#include "appframework/graphicsdevice.h"
#include "appframework/imageref.h"
#include "appframework/rect.h"
#include "src/colorfade.h"
#include "src/iteminfo.h"
#include "src/levelsmanager.h"
#include "src/parmsscreen.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class IGraphicsPixelShader;
class Image;
class ParmStore;
class PauseMenu;
class PlayerProfile;

namespace AnimLib {
class AnimManager;
} // namespace AnimLib

namespace AppLib {

class AwardScreen;
class BaseGame;
class Buffer;
class ColorFade;
class Compendium;
class CreditsScreen;
class Cutscene;
class DeathScreen;
class DiagnosticsScreen;
class EnemyChooserScreen;
class GameObject;
class IAchievementManager;
class LevelMap;
class LivesScreen;
class MedalsScreen;
class ParmsScreen;
class ShellStore;
class StatusWidget;
class Store;
class TitleScreen;

namespace ScriptEngine {
class Listener;
} // namespace ScriptEngine

// The factor on the game's lengths, which are written for a screen 768
// pixels high: the screen height over 768.
float ScreenScale();
// The length of one game step in seconds, read afresh at every use.
float StepSeconds();

// The ids of the screen queue.
enum ScreenId {
    SCREEN_TITLE = 2,
    SCREEN_STORE = 3,
    SCREEN_CUTSCENE = 4,
    SCREEN_LEVELMAP = 5,
    SCREEN_GAME = 6,
    SCREEN_SHELLSTORE = 7,
    SCREEN_SHELLSTORE_PLAIN = 8,
    SCREEN_DEATH = 9,
    SCREEN_CREDITS = 10,
    SCREEN_AWARD = 11,
    SCREEN_COMPENDIUM = 12,
    SCREEN_MEDALS = 13,
    SCREEN_LIVES = 14,
    SCREEN_ENEMYCHOOSER = 15,
    // No screen: the set-up of a new game.
    SCREEN_NEWGAME = 16,
};

// The pixel shaders SetShader selects.
enum ShaderType {
    SHADER_NONE = 0,
    SHADER_BASIC = 1,
    SHADER_BRIGHTEN = 2,
    SHADER_SATURATE = 3,
    SHADER_TWOTEX = 4,
    SHADER_MASK = 5,
    SHADER_DISTORT = 6,
    SHADER_SOBEL = 7,
    SHADER_SOBEL2TEX = 8,
    SHADER_BLUR = 9,
    SHADER_DESATURATE = 10,
    SHADER_CLOAK = 11,
    SHADER_GRAYSCALE = 12,
};

// The game types; each names the script group of its rules.
enum GameType {
    GAMETYPE_ADVENTURE = 0,
    GAMETYPE_NORMAL = 1,
    GAMETYPE_HARD = 2,
    GAMETYPE_ENDLESS = 3,
};

// The game's one application object. Its construction brings the program
// from an empty process to a loaded profile: it names the product, opens
// the data archive (the only source of relative paths from then on), fixes
// the logical screen at 1366 x 768 with a window of the same shape, reads
// the parameters, the localised strings and the levels data, runs the
// start-up script, makes one player profile per script group of the levels
// data and loads the save file. Its initialisation prepares what the title
// screen needs (texture check, animation cache, pixel shaders and render
// targets, the console, the resource groups "Init" and "TitleScreen", the
// fade and the start-up logo) and loads the group "Game" on the loading
// thread; the main thread then takes the results over once.
//
// It owns the parameter store, the levels data and the profiles, and
// writes the save file. As the graphics device's listener it redraws the
// finished frame as a pencil sketch while the sketch mode is on; as the
// tuning screen's listener it reads its settings again after every edit.
// Main thread only, except LoadingThreadProc.
class GameApp : public AppBase,
                public Console::Listener,
                public IGraphicsDevice::GraphicsDeviceListener,
                public FadeFXListener,
                public ParmsListener {
public:
    // The logical screen every widget is laid out in.
    static constexpr int kScreenWidth = 1366;
    static constexpr int kScreenHeight = 768;

    // Over the process's system manager, with the data archive "data.qzd"
    // of the working folder.
    GameApp();
    // Over the given system manager, which must outlive the application,
    // with the data archive at the given path. Without the archive the
    // process ends with exit status 1 after saying so.
    GameApp(SystemManager& system, const std::string& archivePath);
    // Writes the save file a last time, then frees what the application
    // owns.
    ~GameApp() override;

    // Start-up on the main thread: ends the process (status -1) on a device
    // whose textures cannot be 2048 pixels wide and high; a resource group
    // "Init" or "TitleScreen" that fails to load is shown and quits the
    // game. Shows the start-up logo with the title screen queued after it
    // and starts the loading thread.
    void Init() override;
    // The loading thread: loads the group "Game", counting what it loaded.
    // A failure is recorded for the main thread, which shows it and quits.
    void LoadingThreadProc() override;
    // Main thread, once, after the loading thread: the menu fonts advance
    // two pixels more after each character, the controller buttons "a" and
    // "b" can be drawn inside text, and the title screen leaves its loading
    // state. Nothing but the resource manager's after-loading flag when the
    // loading failed.
    void LoadingThreadCompleted() override;
    // The base's settings, then the console's history.
    void SaveSettings() override;
    // Forgets the images text drawing embeds by name.
    void BeginShutdown() override;
    // Deletes the widget; after a playing field, also the animations and
    // images nothing uses any more.
    void SafeDeleteWidget(Widget* widget) override;
    // The game reads only "level": a level number and a sublevel letter
    // ("3b" is level 3, sublevel 1; the letter's case does not matter) into
    // mStartLevel and mStartSublevel; an empty value is ignored. The base's
    // switches are not read.
    void HandleCmdLineParam(const std::string& name, const std::string& value) override;

    // 1 from the 20th to the 31st of December (month 1 to 12), else 0.
    static int HolidayModeFor(int month, int day);
    // Whether the device's textures can be 2048 pixels wide and high.
    static bool HasLargeEnoughTextures(IGraphicsDevice* device);

    // Frame hooks. Update runs the base's update, then counts down the
    // delayed fades of songs started with PlayMusic.
    void Update() override;
    // The base's overlay, then the selected diagnostics overlay.
    void DrawOverlay(IGraphicsDevice* device) override;
    // Developer keys: Tab selects the next diagnostics overlay, and none
    // after the last; F2 shows or hides the status panel.
    bool HandleDebugKey(int key) override;
    // Takes the first entry of the page out of mDiagnosticsScreens; when
    // one went, a selection past the new last entry moves onto it (-1 when
    // none is left). A page not listed changes nothing.
    void RemoveDiagnosticsScreen(DiagnosticsScreen* screen);
    // Esc acts on the open console as F1 does.
    void KeyChar(int character) override;
    // Pauses the music and the playing field while the window is inactive;
    // on return resumes them (a playing field only when it has the focus)
    // and reloads the levels data when its files changed.
    void AppActivated() override;
    void AppDeactivated() override;
    // A dialog in the game's style (fonts, black colours, wider spacing),
    // not yet added.
    Dialog* NewStyledDialog(int id, const std::string& header, const std::string& lines,
        const std::string& footer, int buttonMode);

    // Settings of the parameter store ("Game": sound repeat tolerance,
    // cutscenes, level maps, HUD) and the profile's debug drawing; a missing
    // parameter is added with the current value.
    void RegisterAppParms();
    // A value was changed in the tuning screen: the settings are read again.
    void ParmsChanged(ParmEntry* changed) override;

    // Debug switches. The playing field and the objects draw their debug
    // shapes while the switch is on; the profile keeps it as "Draw debug".
    static void SetDrawDebug(bool on);

    // Music. Without a music interface nothing plays and LoadMusic answers
    // false.
    // Loads the song file; songId becomes its id (-1 when it did not load).
    static bool LoadMusic(const std::string& path, int& songId);
    // Plays the song looping at the current music volume.
    void PlayMusic(int songId);
    // Fades every song out over the seconds (at once for 0 or less) and
    // forgets the started songs.
    void StopMusic(float seconds);
    // Stops one song and forgets it.
    static void StopSong(int songId);
    // Stores the music volume and applies it (0 while music is muted); the
    // sound manager's music channel is left alone.
    void ApplyMusicVolume(double volume);

    // Shaders and full-screen passes. SetShader binds the shader of the
    // ShaderType (none for 0); any other value is reported and binds none.
    void SetShader(int type);
    // Binds the basic shader with its colour registers reset (multiply 1,
    // add 0).
    void UseBasicShader(IGraphicsDevice* device);
    // Blurs what has been drawn so far: a half-size copy goes back and
    // forth between the two blur targets through the blur shader, passes
    // times, and is drawn stretched over the screen. Ends with the basic
    // shader bound.
    static void BeginBlurPass(IGraphicsDevice* device, int passes, float strength);
    // Runs what has been drawn so far through the desaturate shader (amount
    // 1 keeps the colour, 0 is grey), by way of the device's scratch target.
    static void BeginSaturatePass(IGraphicsDevice* device, float amount);
    // While the sketch mode is on, redraws the finished frame as a pencil
    // sketch over paper.
    void BeforePresent() override;
    // Binds the basic shader again.
    void DeviceReset() override;

    // The screen queue and its fades. QueueScreen appends a ScreenId
    // unless the queue holds it already.
    void QueueScreen(int id);
    bool IsScreenQueued(int id) const;
    // The flow controller, called by every screen when it is finished:
    // keeps the run's values in the profile up to date, queues the screens
    // to come unless the caller queued them, and starts covering the
    // screen.
    void ScreenDone(Widget* screen);
    // Runs the script "GameRules" of the current game type's group.
    void ApplyGameRules();
    // Starts covering the screen; the screen is the fade's id.
    void FadeOut(Widget* screen);
    // Starts uncovering in the fade colour, with id 0.
    void FadeIn();
    // The fade of id has ended. Once a screen is covered: disposes of it,
    // runs the new-game set-up when that is queued first, builds the screen
    // of the front id, pops it and uncovers. Nothing for id 0 (the end of
    // uncovering) or an empty queue.
    void FadeFXDone(std::uintptr_t id) override;

    // The title screen: shown (made when there is none) and focused, after
    // the playing field, the award screen, the credits, the tuning screen
    // and the pause menu went.
    void ShowTitleScreen();
    // Takes the title screen out of the widgets (keeping it) and starts the
    // game: the playing field of the current sublevel's game mode (the
    // endless mode for the endless game type), set up on the profile's
    // level and sublevel. When that mode cannot be made, the title screen
    // comes back and the queue is emptied.
    void HideTitleScreen();
    void KillTitleScreen();
    // Each builds its screen, full-screen and focused, after disposing of
    // the screens it replaces, and stops the music (the level map keeps it,
    // keeps its own size and pauses the playing field).
    void ShowStore();
    void ShowCredits();
    void ShowEnemyChooser();
    void ShowLivesScreen();
    // Not focused.
    void ShowDeathScreen();
    void ShowCompendium();
    void ShowMedals();
    void ShowLevelMap();
    // The shell shop with its flag set as given.
    void ShowShellStore(bool flag);
    // The shops are deleted at once, after the save file was written.
    void KillStore();
    void KillShellStore();
    void KillDeathScreen();
    void KillCompendium();
    void KillAwardScreen();
    // Writes the save file and takes the playing field away, and stops the
    // music.
    void KillBoard();
    // The pause menu, on top of the playing field or the title screen,
    // without a fade; made once and kept.
    void ShowPauseMenu();
    void KillPauseMenu();
    void HideParmsScreen();

    // Game types. The current type names the script group of the rules.
    std::string GetGameType() const { return mGameType; }
    bool IsHardGame() const;
    // mGameType becomes the lower-cased name, and its "GameRules" run.
    void SetGameType(const std::string& name);
    void ApplyTryAgainRules();
    // The enemy chooser is due: not queued yet, no endless game, seen fewer
    // than 8 times and at least two enemies unlocked.
    bool ShouldShowEnemyChooser();
    // A fresh run on the "normal" profile: its "newgame" script, the run's
    // values reset, and the shell shop and the enemy chooser queued when
    // due.
    void NewGame();
    // NewGame, then the flow goes on from the death screen when that is
    // shown, else from the title screen.
    void StartNewGame();
    // A run from the last checkpoint at or before the profile's level:
    // the profile prepared, the enemy chooser queued before the level map
    // when due, and the game queued.
    void SetUpNewGame();
    std::u16string GetUserName() const;
    void SetUserName(const std::u16string& name);

    // Awards and the end of a run. ShowAwardScreen shows the award (the
    // current sublevel's for an empty name), unlocking it when new, in
    // place of the playing field; with present set the award comes in a
    // present; a title key gives the screen its heading.
    void ShowAwardScreen(bool present, std::string award, const std::string& titleKey);
    // What the sublevels before (level, sublevel) award: their scripts run,
    // their awards, enemies and bosses unlocked.
    void GiveAwardsUpTo(int level, int sublevel);
    // The run is lost: the profile goes back to a fresh run's start,
    // keeping the last level reached and the limbs it ended with.
    void LoseGame();
    // Adds the life's game time and limbs to the store platform's
    // statistics and clears the game time.
    void RecordGameStats();
    // A board of the current sublevel's game mode, never shown, chooses the
    // coming level's enemies.
    void PrepareNextLevel();

    // The developer's console commands (see PrintHelp for the list): true
    // for each of them, also when it only printed its usage; false for any
    // other first word. They act on the current profile; "level" starts
    // the playing field, paused, on the level given.
    bool HandleCommand(const std::vector<std::string>& words) override;
    // One line per command, in the order of the list.
    void PrintHelp() override;

    // Application parameters, by lower-cased name. Scripts set them with
    // "setappparm".
    virtual void SetAppParm(const std::string& name, const std::string& value);
    // The value; a name not present is entered with the empty value.
    virtual std::string GetAppParm(const std::string& name);
    // The value as a number; 0 for an empty or non-numeric value.
    virtual int GetAppParmInt(const std::string& name);

    // Runs a script of the levels data, statement by statement (see
    // scriptreader.h). The listener, when given, sees every statement
    // first. The runner's commands:
    //   set KEY VALUE, set KEY min A B: stores the value (or the smaller
    //     number) under the key; every argument may be "profile.rest" to
    //     name a profile of mProfiles, and arguments after the key are
    //     replaced by their profile's non-empty value under them;
    //   setappparm NAME VALUE: an application parameter, taken literally;
    //   award NAME [title TEXT]: the award request, and SCREEN_AWARD queued;
    //   call GROUP.SCRIPT: runs that script of the levels data at once,
    //     without the listener.
    // Anything else, and too few words, does nothing.
    void RunScript(std::string text, ScriptEngine::Listener* listener);

    // The save file. SaveGame writes the profiles and the game type to the
    // save file and its extended copy in the data folder (and to the cloud
    // copies when the system manager keeps them): true when both were
    // written. A file that failed to load is first kept beside itself as
    // "<name>.bad".
    bool SaveGame();
    // Resets the game data, then reads the save file (the main file, else
    // the older ".sav" name, else the extended copy); true when one was
    // read. When the main file fails its header, version or checksum and
    // the extended copy passes all three, the extended copy is read.
    bool LoadGame();
    // Throws away every profile and makes one fresh profile per script
    // group of the levels data, each running its group's "init" script.
    void ResetGameData();
    // The data folder followed by "krelstorm.sv2" (or "krelstorm.sav" when
    // oldFormat), with "x" appended for the extended copy.
    static std::string GetSaveFileName(bool extended, bool oldFormat);
    // Resets the game data on the application and deletes the local save
    // file and its extended copy; the next save writes the fresh state.
    static void EraseSaveGame();

    // "adventure", "normal", "hard", "endless"; empty for any other value.
    static std::string GetGameTypeName(int type);
    // mGameType becomes the lower-cased name, and the current profile the
    // one named "normal", whatever the type: every game type plays on it.
    void SetGameProfile(const std::string& name);

    // The medal check on the current profile, and the store platform's
    // achievements and statistics, through the achievements manager.
    static void CheckLegMedals();
    static void UnlockAchievement(const std::string& name);
    static void IncrementStat(const std::string& name, int delta);
    static bool SetStatInt(const std::string& name, int value);
    static bool GetStatInt(const std::string& name, int* value);
    // The achievements manager these forward to: the process's one unless
    // another was set (null goes back to it), as tests do.
    static void SetAchievementManager(IAchievementManager* manager);
    // The achievements manager the game talks to: the one set in its place,
    // else the process's; null when there is none.
    static IAchievementManager* GetAchievementManager();

    // ---------------------------------------------------------------------
    // Item and enemy tables and the queries over them (gameappitems.cpp).

    // Builds the legs table (limbs and helmets), the item table (buddies)
    // and the enemy-type table from one sample object of every class the
    // object factory holds, in the factory's order, then the hand-out order
    // of limb types. A class that cannot be made is left out and logged.
    // Main thread, once loading has finished.
    void BuildItemTables();
    // Reads the levels data's tables "gigaenemies" and "megaenemies" into
    // the enemy lists: attribute names lower-cased are the keys, values are
    // comma-separated class names, each trimmed.
    void ReadEnemyLists();
    // The list under the lower-cased key; an absent key is entered with an
    // empty list.
    std::vector<std::string>& GetGigaEnemyList(const std::string& key);
    std::vector<std::string>& GetMegaEnemyList(const std::string& key);

    // The first enemy-type record whose class name equals the name ignoring
    // case; null when none does.
    EnemyTypeInfo* GetEnemyTypeInfo(const std::string& className);
    // Appends a record to the enemy-type table, for tests that need enemy
    // types without building the tables.
    void AddEnemyTypeInfo(const EnemyTypeInfo& info);

    // The record whose name equals the name ignoring case, the legs table
    // searched first; null when none does.
    ItemInfo* FindItem(const std::string& name);
    // The found record's price, damage and type; 0, 0 and TYPE_NONE when
    // there is none.
    int GetItemPrice(const std::string& name);
    int GetItemDamage(const std::string& name);
    int GetItemType(const std::string& name);
    // The text "extralimb" for any tentacle name; else the found record's
    // display name (description); else the name itself.
    std::u16string GetItemDisplayName(const std::string& name);
    std::u16string GetItemDescription(const std::string& name);
    // The found record's label, else the name itself.
    std::u16string GetItemLabel(const std::string& name);
    // Limbs and helmets by leg index, their place in the legs table.
    int GetLegCount() const;
    // Empty outside the table.
    std::string GetLegName(int index) const;
    // The index of the first leg of that name (ignoring case); -1 when none.
    int GetLegIndex(const std::string& name) const;
    // The display name of the first leg named as that one; empty outside
    // the table.
    std::u16string GetLegDisplayName(int index) const;

    // The levels data; 0, empty or no award outside it.
    int GetLevelCount() const;
    int GetSublevelCount(int level) const;
    std::string GetSublevelAward(int level, int sublevel);
    std::u16string GetLevelName(int level) const;
    // Level and sublevel as a code of a digit from '1' and a letter from
    // 'A': level 2, sublevel 1 is "3B".
    static std::string FormatLevelCode(int level, int sublevel);
    // The level from the code's first character ('1' is 0). The sublevel
    // from the second character of a two-character code, or the third after
    // a '-' ("3-b"): a letter in either case counts from 'A', anything else
    // from '1' ("31" is sublevel 0); with neither the sublevel is -1. An
    // empty code writes nothing.
    static void ParseLevelCode(const std::string& code, int* level, int* sublevel);

    // The icon path of an item: a buddy's under "images/items/buddies/"
    // (halfSize: "images/items_halfsize/buddies/"); anything else is an
    // award icon "images/awardscreen/awards/award_<key>" (halfSize:
    // "awards_halfsize"), the key being "tentacle" for a tentacle name,
    // else the name without a final "leg".
    std::string GetItemIconPath(bool halfSize, const std::string& name);
    // The image of the icon path; an empty handle when it does not load or
    // there is no application.
    static ImageRef GetItemIcon(bool halfSize, const std::string& name);
    // The localised grade of a damage value, from "verylowdamage" (up to
    // 13) to "maxdamage" (above 150).
    static std::u16string GetDamageLevelName(int damage);
    // Asks the resource manager to load a folder of images ahead of use;
    // it loads nothing and says false, images loading on first use.
    bool LoadImageFolder(const std::string& folder);
    // Drops the resource manager's image records of the folder.
    void UnloadImageFolder(const std::string& folder);

    // The playing field, null when no game is on, and the screens; null
    // while not shown.
    BaseGame* mBoard = nullptr;
    AwardScreen* mAwardScreen = nullptr;
    Store* mStore = nullptr;
    ShellStore* mShellStore = nullptr;
    TitleScreen* mTitleScreen = nullptr;
    // The current profile: one of mProfiles, or the application's own
    // profile while no script group has made one. Never null; not owned.
    PlayerProfile* mProfile = nullptr;
    // One profile per script group of the levels data, by the group's name.
    std::unordered_map<std::string, std::unique_ptr<PlayerProfile>> mProfiles;
    // The current game type's name, lower case; written to the save file.
    std::string mGameType;
    ColorFade* mFadeFX = nullptr;
    // "properties/parms.txt"; outlives the profiles.
    std::unique_ptr<ParmStore> mParmStore;
    // "properties/levels.xml".
    std::unique_ptr<LevelsManager> mLevelsManager;
    ParmsScreen* mParmsScreen = nullptr;
    PauseMenu* mPauseMenu = nullptr;
    LevelMap* mLevelMap = nullptr;
    DeathScreen* mDeathScreen = nullptr;
    CreditsScreen* mCreditsScreen = nullptr;
    Compendium* mCompendium = nullptr;
    MedalsScreen* mMedalsScreen = nullptr;
    LivesScreen* mLivesScreen = nullptr;
    EnemyChooserScreen* mEnemyChooserScreen = nullptr;
    StatusWidget* mStatusWidget = nullptr;
    std::vector<DiagnosticsScreen*> mDiagnosticsScreens;
    // The fourteen pixel shaders, null until the initialisation loads them;
    // owned.
    IGraphicsPixelShader* mHueShiftShader = nullptr;
    IGraphicsPixelShader* mBrightenShader = nullptr;
    IGraphicsPixelShader* mBasicShader = nullptr;
    IGraphicsPixelShader* mSaturateShader = nullptr;
    IGraphicsPixelShader* mDesaturateShader = nullptr;
    IGraphicsPixelShader* mTwoTexShader = nullptr;
    IGraphicsPixelShader* mMaskShader = nullptr;
    IGraphicsPixelShader* mDistortShader = nullptr;
    IGraphicsPixelShader* mSobelShader = nullptr;
    IGraphicsPixelShader* mSobel2TexShader = nullptr;
    IGraphicsPixelShader* mBlurShader = nullptr;
    IGraphicsPixelShader* mCloakShader = nullptr;
    IGraphicsPixelShader* mGrayscaleShader = nullptr;
    IGraphicsPixelShader* mInvertShader = nullptr;
    ImageRef mPaperImage;
    ImageRef mSketchImage;
    Cutscene* mCutsceneScreen = nullptr;
    std::string mCutsceneName;
    // ScreenId values still to show.
    std::vector<int> mScreenQueue;
    // The award request of the script command "award".
    std::string mAwardName;
    std::string mAwardTitle;
    // The ScreenId shown last and the one before.
    int mCurrentScreen = 0;
    int mPreviousScreen = 0;
    bool mShowCutscenes = true;
    bool mShowLevelMaps = true;
    AnimLib::AnimManager* mAnimManager = nullptr;
    // The level and sublevel of the command line; -1 when none.
    int mStartLevel = -1;
    int mStartSublevel = -1;
    // Limbs and helmets, in the object factory's order; a limb's place is
    // its leg index.
    std::vector<ItemInfo> mLegs;
    // Buddies, in the object factory's order.
    std::vector<ItemInfo> mItems;
    // Enemy classes, in the object factory's order.
    std::vector<EnemyTypeInfo> mEnemyTypes;
    // Lower-cased limb types in the order they are handed out: "tentacle",
    // "snakeleg", the limbs the sublevels award in level order, then the
    // rest in the factory's order.
    std::vector<std::string> mLegTypeOrder;
    bool mDrawDebug = false;
    bool mDrawHUD = true;
    int mCurrentShader = 0;
    int mSelectedDiagnostics = -1;
    Color mFadeColor;
    // 1 from the 20th of December to the 31st.
    int mHolidayMode = 0;
    bool mSketchMode = false;
    // The window of the sketch texture drawn this frame.
    Rect mSketchSourceRect;
    // Render targets of half the screen's size, and of its size; owned.
    Image* mBlurTargets[2] = { nullptr, nullptr };
    Image* mFullscreenTarget = nullptr;
    // The loading results have been taken over (the base's own flag of the
    // same meaning is private to it).
    bool mLoadingTakenOver = false;
    bool mGameInProgress = false;
    // Toggled by the code word typed on the title screen.
    bool mTypedCodeFlag = false;
    // This application made the game-object manager and destroys it (a
    // second application in the same process, as tests have, uses the one
    // there is).
    bool mOwnsObjectManager = false;
    // The levels data's "gigaenemies" and "megaenemies": enemy class names
    // by lower-cased game type.
    std::unordered_map<std::string, std::vector<std::string>> mGigaEnemyLists;
    std::unordered_map<std::string, std::vector<std::string>> mMegaEnemyLists;
    // Songs started with PlayMusic, with the seconds left before they fade
    // out (counted down while above 0).
    std::map<int, float> mSongFadeDelays;
    std::map<std::string, std::string> mAppParms;
    // Bits of the application's state: APPFLAG_INVINCIBLE makes the board's
    // player object, its helmet and its buddies ignore hits (and the head
    // shocks). Nothing in the game sets it; tests do.
    enum : uint32_t { APPFLAG_INVINCIBLE = 0x1 };
    uint32_t mAppFlags = 0;
    bool IsInvincible() const { return (mAppFlags & APPFLAG_INVINCIBLE) != 0; }

private:
    // The screen flow's helpers (see gameappscreens.cpp and gameappflow.cpp).
    struct FlowFlags;
    // The sublevel the profile's level and sublevel name; null when none.
    LevelsManager::Sublevel* CurrentSublevel();
    // Runs the named script of the current game type's group; nothing when
    // the game type is empty.
    void RunGameTypeScript(const std::string& name);
    // Whether the screen is the member (a null member is no screen).
    static bool IsScreen(const Widget* screen, const Widget* member) { return member && screen == member; }
    // Takes the screen out of the widgets and hands it to the deferred
    // deletion; nothing for null.
    void DisposeWidgetLater(Widget* screen);
    // The same for a screen member, which becomes null.
    template <typename Screen> void DisposeLater(Screen*& member)
    {
        DisposeWidgetLater(member);
        member = nullptr;
    }
    // Disposes of the screens of the set (see gameappscreens.cpp), in the
    // order of its bits.
    void DisposeScreens(unsigned screens);
    // Sizes the screen to the whole screen when asked, adds it and focuses
    // it when asked.
    void AddScreen(Widget* screen, bool fullScreen, bool focus);
    void DisposeFadedScreen(std::uintptr_t id);
    void ShowQueuedScreen(int id);
    void ShowQueuedCutscene();
    void ShowQueuedAward();
    void ReturnToTitleScreen(const std::string& gameMode);
    void ApplyShellStorePurchases();
    void MoveOnAfterWonLevel(int& level, int sublevel, LevelsManager::Sublevel*& sublevelData);
    FlowFlags ComputeFlowFlags(
        Widget* screen, int level, int sublevel, LevelsManager::Sublevel* sublevelData);
    void QueueNextScreens(Widget* screen, const FlowFlags& flags);
    void QueueAfterDeath(const FlowFlags& flags);
    // At the end of a run that earned shells: whether the shell shop offers
    // anything the shells can pay for, logged.
    void AskShellStoreForAnOffer();
    void QueueLevelStart(const FlowFlags& flags);
    // The sublevel the checkpoint walk from the profile's level and
    // sublevel ends on.
    void FindCheckpoint(int& level, int& sublevel);

    // The initialisation's steps, in order.
    void CheckTextureSize();
    void LoadShaders();
    void MakeRenderTargets();
    void MakeConsole();
    // Loads a resource group at once; false, after showing the error and
    // asking to quit, when it failed.
    bool LoadGroupNow(const std::string& group);
    void MakeFade();
    void ShowStartupLogo();
    // The menu fonts' extra advance.
    void WidenMenuFonts();

    // The shaders in the order they are loaded (and deleted).
    std::vector<IGraphicsPixelShader**> ShaderMembers();
    // The shader member a ShaderType selects; null for none and unknown
    // values.
    IGraphicsPixelShader* ShaderOfType(int type);
    // Counts the sketch window's time down and picks a new one when due.
    void MoveSketchWindow();

    // The destructor's steps.
    void DeleteShadersAndTargets();
    void DeleteScreens();
    void DeleteOtherScreens();

    // The construction's steps, in order.
    void NameTheProduct();
    void OpenDataArchive(const std::string& archivePath);
    void SetUpScreenAndWindow();
    void LoadGameData();
    void MakeParmsScreen();
    void MakeStatusWidget();

    // The item and enemy tables' steps.
    void AddSampleToTables(const std::string& className, GameObject& sample);
    EnemyTypeInfo MakeEnemyTypeInfo(const std::string& className, GameObject& sample);
    void OrderLegTypes();

    // A fresh profile over the parameter store, with the medal check.
    std::unique_ptr<PlayerProfile> NewProfile();

    // The script runner; depth counts the scripts reached through "call".
    void RunScriptAt(const std::string& text, ScriptEngine::Listener* listener, int depth);
    void RunSet(const std::vector<std::string>& words, const std::string& script);
    void RunAward(const std::vector<std::string>& words);
    void RunCall(const std::vector<std::string>& words, int depth);
    // The profile a script word names before its first '.', else the
    // current profile; the word loses the name and the '.'.
    PlayerProfile* ProfileOfWord(std::string& word, const std::string& script);

    // The save file.
    struct SaveCopy;
    SaveCopy ReadSaveCopy(const std::string& path, bool scrambled);
    // Reads the profiles and the game type of a save; false when its marker
    // or version is wrong or a profile block is refused. A wrong checksum
    // keeps what was read, and is shown when reportMismatch is set.
    bool ParseSave(Buffer& buffer, bool reportMismatch);
    // Keeps a file that failed to load beside itself as "<name>.bad" before
    // it is written over; false when it could not be kept.
    bool KeepAsideIfDamaged(const std::string& path);
    bool WriteSaveCopy(const std::string& path, Buffer& bytes, const char* failureMessage);

    // The profile made before any script group has made one: at
    // construction (for the start-up script) and by each reset of the game
    // data. mProfile points to it while no script group exists.
    std::unique_ptr<PlayerProfile> mOwnProfile;
    // Save files that failed to load; each is kept aside before the next
    // save overwrites it.
    std::set<std::string> mDamagedSaves;
    std::unique_ptr<Console> mConsole;
};

// The application, from its construction to its destruction.
extern GameApp* gGameApp;

} // namespace AppLib
