// Setting a level up on the playing field from the levels data (the player
// head, the bosses, the award ball, the music, the level script and the
// first wave), and clearing the board again.

#include "src/games/basegame.h"
#include "src/games/timedstep.h"

#include "appframework/mtrandom.h"
#include "appframework/musicinterface.h"
#include "appframework/numparse.h"
#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "src/building.h"
#include "src/dna.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/legs/heartui.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/particle.h"
#include "src/playerobject.h"
#include "src/playerprofile.h"
#include "src/shellbank.h"

#include <algorithm>
#include <cstdio>

namespace AppLib {

namespace {

// Used when the sublevel names no music.
constexpr const char* kDefaultSong = "music/music";
// Compared with the application's game type; only this type can bring a second boss.
constexpr const char* kHardGameType = "hard";

// "<level>-<sublevel>" as two numbers; a number that does not read keeps
// the value it had.
void ReadLevelPair(const std::string& text, int& level, int& sublevel)
{
    // For example "2-4" gives 2 and 4, "5" sets only the level, and text that starts with neither
    // number leaves both.
    std::sscanf(text.c_str(), "%d-%d", &level, &sublevel);
}

} // namespace

// ---------------------------------------------------------------------------
// InitLevel

bool BaseGame::InitLevel(int level, int sublevel)
{
    // The profile is used without a check, so one must exist before a level is set up.
    PlayerProfile& profile = *mApp->mProfile;
    SystemManager& system = mApp->GetSystem();
    // Every coin spawned in the level is booked here; the level's end or
    // the head's death pays it out.
    profile.SetEscrowMoney(profile.GetMoney());
    profile.SetEscrowShells(profile.GetShells());
    // After a tuned 2 or more failed runs, shell loot is switched on.
    if (profile.GetFailedRuns() >= GetTuningInt(0, TUNING_KEY, 2))
        SetShellLoot(true);
    ResetLevelState();
    const uint32_t startTicks = system.GetTickCount();
    system.LogLine("InitLevel: Level %d-%d", level + 1, sublevel + 1);
    // Bosses and per-class spawn counts from the last level are cleared before the new sublevel is
    // read.
    mBosses.clear();
    mSpawnedPerClass.clear();
    DestroyLevelInfo();
    system.LogLine("InitLevel: DestroyLevelInfo() complete");
    mLevelNum = level;
    mSublevelNum = sublevel;
    // The started level and sublevel reach the profile before the sublevel is checked, so they are
    // stored even for an invalid request.
    profile.SetInt("levelstarted", level);
    profile.SetInt("sublevelstarted", sublevel);

    LevelsManager::Sublevel* data = GetSublevel();
    // An unknown sublevel shows a message, goes to the title screen and reports failure before any
    // player or content is made.
    if (!data) {
        system.ShowMessage(StrFormat("Invalid sublevel %d requested for level %d", sublevel, level));
        mApp->ShowTitleScreen();
        return false;
    }
    ReadLevelSettings(*data);
    {
        TimedStep step(system, "Creating player");
        CreatePlayer();
    }
    {
        TimedStep step(system, "InitLevel:Award setup");
        SetUpAward();
    }
    // The heart meter made in ResetLevelState starts full at the new head's hit points.
    if (mHeartUI && mPlayer) {
        mHeartUI->mDisplayedHitPoints = mPlayer->GetHitPoints();
        mHeartUI->mFillTarget = mPlayer->GetHitPoints();
    }
    {
        TimedStep step(system, "InitLevel:UpdateUI");
        UpdateUI();
    }
    // The folder ends with a slash, so CreateBoss can join a tile name straight onto it.
    mLevelFolder = data->mFolder + "/";
    Console::Printf(gConsole, "BG path = '%s'", mLevelFolder.c_str());
    {
        TimedStep step(system, StrFormat("Loading texture folder '%s'", mLevelFolder.c_str()));
    }
    CreateLevelContent();
    CreateLayers();
    PlaceLevelContent();
    // CountLevelMembers runs after PlaceLevelContent has added the bosses.
    CountLevelMembers();
    {
        TimedStep step(system, "InitLevel: init wave");
        StartWave();
    }
    WarmUp();
    StartPlaying();
    Console::Printf(
        gConsole, "mCameraPos = %d,%d", static_cast<int>(mCameraPos.x), static_cast<int>(mCameraPos.y));
    if (mPlayer) {
        const Vec2 head = mPlayer->GetPos();
        Console::Printf(gConsole, "krel = %d,%d", static_cast<int>(head.x), static_cast<int>(head.y));
    }
    FinishSetUp(startTicks);

    const std::string spawnRate = data->GetParam("spawnratepct");
    // spawnratepct scales the spawn interval as a percentage after the rest of set-up: 50 halves
    // it and 200 doubles it.
    if (!spawnRate.empty())
        mSpawnInterval *= static_cast<float>(LeadingInt(spawnRate)) / 100.0f;
    return true;
}

void BaseGame::ResetLevelState()
{
    mDisplayedProgress = 0.0f;
    mProgressFrozen = false;
    mDeathCountdown = 0.0f;
    mDeathFade = 0.0f;
    mHitOverlayLevel = 0.0f;
    mHitOverlayTimer = 0.0f;
    mPlayerDeathHandled = false;
    // A level set up again on the same board replaces the ball and the
    // heart meter of the one before.
    if (mAwardObject) {
        RemoveObject(mAwardObject);
        delete mAwardObject;
    }
    // A fresh award ball is made on each set-up; ClearBoard keeps it off the deletion queue
    // because it is deleted here.
    mAwardObject = new DNA(this, true);
    mSlowMotionTime = 0.0f;
    mFreezeTime = 0.0f;
    mSlowMotionStepCounter = 0;
    // The old heart meter is queued for deletion rather than deleted at once, and a new one takes
    // its place.
    QueueForDeletion(mHeartUI);
    mHeartUI = CreateHeartUI();
    PlayerProfile& profile = *mApp->mProfile;
    // The flag is one-shot: it is cleared as it is read and gives the new meter the profile's
    // start hearts as extra hearts.
    if (profile.GetBool("fadelockedhearts", false)) {
        profile.SetBool("fadelockedhearts", false);
        mHeartUI->mExtraHearts = profile.GetStartHearts();
    }
}

void BaseGame::ReadLevelSettings(const LevelsManager::Sublevel& sublevel)
{
    PlayerProfile& profile = *mApp->mProfile;
    LoadEnemyChoices();
    SetControlsEnabled(true);
    mNpcsEnabled = true;

    // The setting defaults to "1-1" and is stored 1-based but kept 0-based, so "2-3" gives level
    // 1, sublevel 2.
    std::string minFormation = "1-1";
    mApp->mParmStore->GetStringParm("Game", "Min formation sublevel", &minFormation);
    int formationLevel = 1;
    int formationSublevel = 1;
    ReadLevelPair(minFormation, formationLevel, formationSublevel);
    mMinFormationLevel = formationLevel - 1;
    mMinFormationSublevel = formationSublevel - 1;

    mSpeedScale = sublevel.mSpeedScale;
    // Integer halves: a 1023-wide board gives 511.
    mWinPoint = { static_cast<float>(mWidth / 2), static_cast<float>(mHeight / 2) };
    Console::Printf(gConsole, "InitLevel %d", mLevelNum);
    // The money and shells at the start feed the money count and the shell bank.
    mLevelStartMoney = profile.GetMoney();
    mLevelStartShells = profile.GetShells();
    if (mShellBank)
        mShellBank->mShellCount = mLevelStartShells;
    mCameraPos = {};
    mWaveAdvancesLeft = 1;
    // Between 60% and 80% of the board width by default: a draw of 0.7 on a 1024 board gives 716.
    mNpcStartX = static_cast<int>(
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.6f), GetTuningFloat(0, TUNING_KEY, 0.8f))
        * static_cast<float>(mWidth));
    mProgressBarText = GetLocalizedString(sublevel.mProgressBarText);
    mProgressBarTextColor = profile.GetProgressBarTextColor();

    SetupWaveRange(mLevelNum, mSublevelNum);
    // The profile's wave is set one before mFirstWaveNum, which SetupWaveRange has just filled in.
    profile.SetWaveNum(mFirstWaveNum - 1);
    Console::Printf(gConsole, "SetWaveNum %d", profile.GetWaveNum());
    SetBonusEnemyWaveNum(profile.GetWaveNum());

    std::string song = sublevel.GetParam("music");
    if (song.empty())
        song = kDefaultSong;
    {
        TimedStep step(mApp->GetSystem(), StrFormat("Loading music '%s'", song.c_str()));
        GameApp::LoadMusic(song, mLevelSongId);
    }
    // The script parameter is named after the game type, as the type followed by "script".
    RunScript(sublevel.GetParam(mApp->GetGameType() + "script"));

    mAmbulanceClass = sublevel.GetParam("ambulance");
    mMaxAmbulances = LeadingInt(sublevel.GetParam("maxambulances"));
    // A first run sends ambulances all through the first six sublevels;
    // otherwise a level script's value goes before the sublevel's.
    if (profile.GetGameLapsCompleted() == 0 && mLevelNum == 0 && mSublevelNum < 6) {
        mAmbulanceOdds = 100;
    } else {
        std::string odds = GetScriptParm("ambulanceodds");
        if (odds.empty())
            odds = sublevel.GetParam("ambulanceodds");
        mAmbulanceOdds = LeadingInt(odds);
    }
    mTreasureClass = sublevel.GetParam("treasure");
    mShowProgressBar = sublevel.mDrawProgress;
}

void BaseGame::SetUpAward()
{
    mAwardName = mApp->GetSublevelAward(mLevelNum, mSublevelNum);
    mAwardUnlocked = mApp->mProfile->IsItemUnlocked(mAwardName);
    // "WIN" hides the award ball and keeps its name, unlocked or not.
    if (mAwardName == "WIN") {
        if (mAwardObject)
            mAwardObject->SetVisible(false);
        return;
    }
    // An award the player has already pays shells.
    if (mAwardUnlocked)
        mAwardName = "shells";
    // Only a DNA ball with a non-empty award gets an icon.
    if (DNA* ball = dynamic_cast<DNA*>(mAwardObject); ball && !mAwardName.empty())
        ball->SetAwardIcon(mAwardName);
}

void BaseGame::PlaceLevelContent()
{
    SystemManager& system = mApp->GetSystem();
    {
        TimedStep step(system, "InitLevel: creating parallax anims");
        // The camera starts at the board's centre and aims there too.
        mCameraPos = { static_cast<float>(mWidth / 2), static_cast<float>(mHeight / 2) };
        mCameraTarget = mCameraPos;
        if (mPlayer)
            mPlayer->Update();
        mDelayedMessageTimer = 0.0f;
        mInBetweenWavesCountdown = GetTuningFloat(0, TUNING_KEY, 1.4f);
    }
    {
        TimedStep step(system, "InitLevel: Placing bosses");
        for (GameObject* boss : mBosses)
            AddObject(boss, true);
    }
    // The spawn countdown starts at one full interval, before InitLevel applies spawnratepct.
    mSubCountdown = mSpawnInterval;
    mHugeWaveQueued = false;
    mHugeWavesLeft = 1;
    {
        TimedStep step(system, "InitLevel: inital updates");
        UpdateParallax(0.0f);
        UpdateObjects();
    }
}

void BaseGame::CountLevelMembers()
{
    // mFarRight starts at the zero vector, so a member is taken only if its x is above 0, and with
    // no members it stays zero.
    mFarRight = {};
    mLevelMemberTotal = 0;
    for (GameObject* object : mObjects) {
        if (!(object->GetGameFlags() & GameObject::GAMEFLAG_LEVEL_MEMBER))
            continue;
        ++mLevelMemberTotal;
        const Vec2 at = object->GetWorldPos();
        // On equal x the first member found is kept.
        if (at.x > mFarRight.x)
            mFarRight = at;
    }
}

void BaseGame::WarmUp()
{
    TimedStep step(mApp->GetSystem(), "InitLevel: Do some updates");
    // The background and the particles settle before play, with no enemy
    // made meanwhile.
    const bool createEnemies = mCreateEnemies;
    mCreateEnemies = false;
    // 400 steps under water and 100 otherwise, by default.
    const int steps = IsUnderwater() ? GetTuningInt(0, TUNING_KEY, 400) : GetTuningInt(0, TUNING_KEY, 100);
    for (int i = 0; i < steps; ++i) {
        UpdateParticles();
        UpdateParallax(mParallaxSpeed);
    }
    // mCreateEnemies gets back the value it had, not simply true.
    mCreateEnemies = createEnemies;
}

void BaseGame::FinishSetUp(uint32_t startTicks)
{
    SystemManager& system = mApp->GetSystem();
    // The camera may scroll until the level end is half a board from the left: an end of 5000 on a
    // 1024 board gives 4488.
    mCameraMaxX = static_cast<int>(
        static_cast<float>(mLevelEndX) - static_cast<float>(mWidth) * GetTuningFloat(0, TUNING_KEY, 0.5f));
    {
        TimedStep step(system, "InitLevel: calling BeginGame() on objects");
        // By index: an object may add others as it begins.
        for (size_t i = 0; i < mObjects.size(); ++i)
            mObjects[i]->BeginGame();
    }
    // BaseGame::Update is named outright, so an override in a derived game is not the one run
    // here.
    BaseGame::Update();
    system.ResetFrameTimer();
    system.LogLine(
        "InitLevel: total time = %.03f", static_cast<double>(system.GetTickCount() - startTicks) / 1000.0);
    ChooseLevelEnemies();
    PlanWaves(-1, 1);
    mBonusSpawnCountdown = 0;
}

// ---------------------------------------------------------------------------
// Level content

void BaseGame::CreateLevelContent()
{
    const LevelsManager::Sublevel* sublevel = GetSublevel();
    // Without sublevel data nothing is made, not even the whirlpool.
    if (!sublevel)
        return;
    CopyNpcEntries(*sublevel);
    for (const BossInfo& entry : BossesToPlace(*sublevel)) {
        // A class the factory does not know makes no boss; the factory has
        // said so.
        if (GameObject* boss = CreateBoss(entry))
            mBosses.push_back(boss);
    }
    CacheEnemyAnims(*sublevel);
    CreateWhirlpool();
}

void BaseGame::CopyNpcEntries(const LevelsManager::Sublevel& sublevel)
{
    // Each entry gets its first x from its minimum plus a random part of its max spacing or, with
    // no minimum (−1), from a distance ahead plus a random part of its min spacing; on a 1024
    // board that distance is 512 on land and 2560 under water.
    mNpcEntries = sublevel.mNpcs;
    const float ahead
        = IsUnderwater() ? GetTuningFloat(0, TUNING_KEY, 2.5f) : GetTuningFloat(0, TUNING_KEY, 0.5f);
    for (NpcSpawnInfo& entry : mNpcEntries) {
        if (entry.mMinX != -1) {
            entry.mNextX
                = entry.mMinX + static_cast<int>(RandomInt(static_cast<uint32_t>(entry.mMaxSpacing)));
        } else {
            entry.mNextX = static_cast<int>(static_cast<float>(mWidth) * ahead
                + static_cast<float>(RandomInt(static_cast<uint32_t>(entry.mMinSpacing))));
        }
    }
}

std::vector<BossInfo> BaseGame::BossesToPlace(const LevelsManager::Sublevel& sublevel)
{
    std::vector<BossInfo> entries = sublevel.mBosses;
    // The hard game may bring the boss of the same sublevel of an earlier
    // level along, first.
    if (mApp->GetGameType() != kHardGameType || entries.empty()
        || sublevel.GetParam("dosecondboss") != "true")
        return entries;
    LevelsManager& levels = *mApp->mLevelsManager;
    // The earlier level comes from RandomInt over mLevelNum and is used only if it has a sublevel
    // at this index.
    const int earlier = static_cast<int>(RandomInt(static_cast<uint32_t>(mLevelNum)));
    if (mSublevelNum >= levels.GetSublevelCount(earlier))
        return entries;
    const LevelsManager::Sublevel* other = levels.GetSublevel(earlier, mSublevelNum);
    // Only that level's first boss goes in front; a sublevel with no bosses adds nothing.
    if (other && !other->mBosses.empty())
        entries.insert(entries.begin(), other->mBosses.front());
    return entries;
}

GameObject* BaseGame::CreateBoss(const BossInfo& entry)
{
    TimedStep step(mApp->GetSystem(), StrFormat("InitLevel: creating boss '%s'", entry.mName.c_str()));
    GameObject* boss = GetObjectFactory().CreateObjectByName(entry.mName, true, false);
    if (!boss)
        return nullptr;
    // Marked as a level member so CountLevelMembers counts it.
    boss->AddGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
    boss->SetProperty("musicname", entry.mMusic);
    // The delay is passed as text in %f form, so 2.5 becomes "2.500000".
    boss->SetProperty("musicdelay", StrFormat("%f", static_cast<double>(entry.mMusicDelay)));
    boss->SetProperty("bgtilename", mLevelFolder + entry.mBgTile);
    // Only building bosses take the entry's position, as their block offset.
    if (auto* building = dynamic_cast<EnemyBuilding*>(boss))
        building->mBlockOffset = { entry.mPosX, entry.mPosY };
    boss->StartMusic();
    return boss;
}

void BaseGame::CacheEnemyAnims(const LevelsManager::Sublevel& sublevel)
{
    // Each enemy is made once and thrown away, so that its animations are
    // in the cache before its first appearance in a wave.
    const std::string gameType = mApp->GetGameType();
    for (const SublevelEnemyInfo& entry : sublevel.mEnemies) {
        // An entry with no game mode is cached for every type; one naming another mode is skipped.
        if (!entry.mGameMode.empty() && entry.mGameMode != gameType)
            continue;
        TimedStep step(
            mApp->GetSystem(), StrFormat("InitLevel: caching enemy anim for '%s'", entry.mName.c_str()));
        delete GetObjectFactory().CreateObjectByName(entry.mName, true, true);
    }
}

void BaseGame::CreateWhirlpool()
{
    PlayerProfile& profile = *mApp->mProfile;
    const std::string where = profile.GetString("whirlpoollevel", std::string());
    // All three profile entries are needed: allowed, purchased and a level to appear in.
    if (!profile.GetBool("whirlpoolallowed", false) || !profile.GetBool("whirlpoolpurchased", false)
        || where.empty())
        return;
    int level = 0;
    int sublevel = 0;
    ReadLevelPair(where, level, sublevel);
    // The stored pair is 1-based, so "2-1" matches level index 1, sublevel 0.
    if (level - 1 != mLevelNum || sublevel - 1 != mSublevelNum)
        return;
    // A class that cannot be made gives no whirlpool; the factory has said
    // so.
    mWhirlpool = GetObjectFactory().CreateObjectByName("whirlpool", true, false);
    if (mWhirlpool) {
        // It is not put on the board here; AddWhirlpoolToBoard does that later.
        mWhirlpool->SetPosXY(static_cast<float>(mWidth) * GetTuningFloat(0, TUNING_KEY, 0.25f),
            mPlayer ? mPlayer->GetPos().y : 0.0f);
    }
}

void BaseGame::AddWhirlpoolToBoard()
{
    // A whirlpool whose mBoard is already set is on the board.
    if (!mWhirlpool || mWhirlpool->mBoard)
        return;
    // Once waiting to join, it is not queued a second time.
    if (std::find(mPendingObjects.begin(), mPendingObjects.end(), mWhirlpool) != mPendingObjects.end())
        return;
    AddObject(mWhirlpool, false);
}

// ---------------------------------------------------------------------------
// The player, the heart meter and play

void BaseGame::CreatePlayer()
{
    // The head of a level set up before leaves the board before it goes.
    if (mPlayer) {
        RemoveObject(mPlayer);
        delete mPlayer;
        mPlayer = nullptr;
    }
    // A head the factory cannot make leaves mPlayer null and nothing is added.
    mPlayer = GetObjectFactory().CreateObjectByName("krelhead", true, false);
    if (!mPlayer)
        return;
    if (PlayerObject* head = mPlayer->AsPlayerObject())
        head->SetProfile(mApp->mProfile);
    // Hit points come from the profile before the head joins the board.
    mPlayer->SetHitPoints(mApp->mProfile->GetHitPoints());
    AddObject(mPlayer, true);
}

HeartUI* BaseGame::CreateHeartUI()
{
    // The caller owns the meter; ResetLevelState and ClearBoard hand it to QueueForDeletion.
    return new HeartUI(this);
}

void BaseGame::StartPlaying()
{
    mGameState = STATE_PLAYING;
    PlayLevelMusic();
    mApp->mProfile->SetLastPlayed(mLevelNum, mSublevelNum);
    SetPaused(false);
}

void BaseGame::PlayLevelMusic()
{
    mApp->PlayMusic(mLevelSongId);
    if (MusicInterface* music = mApp->GetSystem().GetMusicInterface())
        music->ResumeAllMusic();
}

bool BaseGame::IsPlaying()
{
    return mGameState == STATE_PLAYING;
}

bool BaseGame::IsLevelFinished()
{
    return mGameState == STATE_FINISHED;
}

LevelsManager::Sublevel* BaseGame::GetSublevel()
{
    // Null when there is no levels manager, besides whatever the manager gives for an unknown
    // pair.
    return mApp->mLevelsManager ? mApp->mLevelsManager->GetSublevel(mLevelNum, mSublevelNum) : nullptr;
}

void BaseGame::DestroyLevelInfo()
{
    mNpcEntries.clear();
}

// ---------------------------------------------------------------------------
// ClearBoard

void BaseGame::ClearBoard()
{
    // Particles are taken off the board here, so their layers find them off
    // it and each leaves once.
    for (ParticleManager& layer : mParticleLayers) {
        // Both the live and the pending particles leave the board before the layer is cleared.
        for (std::vector<Particle*>* list : { &layer.mParticles, &layer.mPending }) {
            for (size_t i = 0; i < list->size(); ++i)
                RemoveObject((*list)[i]);
        }
        layer.Clear();
    }
    mPickupLayer.Clear();
    mGameState = STATE_NOT_STARTED;
    DestroyLayers();
    mCameraPos = {};
    mCameraTarget = {};
    mMinCameraX = 0.0f;
    mLevelEndCountdown = 0.0f;
    mCameraScrolling = true;
    if (mPlayer) {
        RemoveObject(mPlayer);
        QueueForDeletion(mPlayer);
        // The head is queued rather than deleted, and mPlayer is cleared so CreatePlayer does not
        // remove it a second time.
        mPlayer = nullptr;
    }
    // The award ball leaves the board but stays with the board, which
    // deletes it itself: queued here too, it would be deleted twice.
    ObjectList removed;
    // Objects are taken from the front until none is left, which relies on RemoveObject taking
    // each one out of mObjects.
    while (!mObjects.empty()) {
        GameObject* object = mObjects.front();
        RemoveObject(object);
        if (object != mAwardObject)
            removed.push_back(object);
    }
    for (GameObject* pending : mPendingObjects) {
        if (pending != mAwardObject)
            QueueForDeletion(pending);
    }
    mPendingObjects.clear();
    for (GameObject* object : removed)
        QueueForDeletion(object);
    // The whirlpool goes with the level, on the board or not yet on it.
    QueueForDeletion(mWhirlpool);
    mWhirlpool = nullptr;
    mBosses.clear();
    // Nothing reaches the heart meter once it is queued.
    QueueForDeletion(mHeartUI);
    mHeartUI = nullptr;
    // The song is unloaded only when an id was set; −1 means none.
    if (MusicInterface* music = mApp->GetSystem().GetMusicInterface(); music && mLevelSongId != -1)
        music->UnloadMusic(mLevelSongId);
}

} // namespace AppLib
