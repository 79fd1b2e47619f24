// The buddy minigame mix-in: the buddy, the timers, the shell patterns and
// the level end. The hazards it spawns are in buddyminigamehazards.cpp.

#include "src/games/buddyminigame.h"

#include "appframework/mtrandom.h"
#include "appframework/numparse.h"
#include "appframework/soundinstance.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/games/buddyminigameheartui.h"
#include "src/games/buddyminigameshell.h"
#include "src/games/buddyminigamezapper.h"
#include "src/iteminfo.h"
#include "src/legs/eelbuddy.h"
#include "src/legs/playerbuddy.h"
#include "src/objectfactory.h"
#include "src/playerobject.h"
#include "src/playerprofile.h"
#include "src/shellbank.h"

#include <algorithm>

namespace AppLib {

namespace {

// The first random delays, in seconds.
constexpr float kFirstDelayMin = 0.05f;
constexpr float kFirstDelayMax = 0.25f;
// Wave lengths in seconds.
constexpr float kLongWave = 33.0f;
// Wave 1 gets the short length, every later wave the long one.
constexpr float kShortWave = 17.5f;
// The buddy's health in the minigames.
constexpr int kBuddyMaxHitPoints = 100;
// 60 of 100 points in hearts of 20: three hearts filled out of five.
constexpr int kBuddyHitPoints = 60;
constexpr int kBuddyHitPointsPerHeart = 20;
// Where the buddy starts: just outside the edge it swims in from, low on
// the board (x screen scale).
constexpr float kStartOutside = 0.1f;
// Multiplied by the screen scale in CreatePlayer: on a 768-high screen the buddy starts at y 550.
constexpr float kStartHeight = 550.0f;
// Its turning anims play this many times as fast as outside the
// minigames.
constexpr float kTurnAnimSpeedScale = 3.0f;
// Loot codes of the shells.
constexpr int kSilverShell = 7;
constexpr int kGoldShell = 8;
constexpr int kBlueShell = 9;
// Placement of the shell patterns (x screen scale).
constexpr float kShellTop = -50.0f;
constexpr float kShellHalfWidth = 38.0f;
// Three-shell patterns use only places 0, 2 and 4, so they span the same height as five-shell
// ones.
constexpr int kShellPlaces = 5;

} // namespace

BuddyMiniGame::BuddyMiniGame(BaseGame* game)
    : mHazardTimer(RandomFloatRange(kFirstDelayMin, kFirstDelayMax))
    , mGame(game)
    , mPickupTimer(RandomFloatRange(kFirstDelayMin, kFirstDelayMax))
{
    // The resources of what falls later are loaded before play.
    ZapperSection warmUp;
    // The section and the missile exist only to load their resources: the section goes at the end
    // of the constructor, the missile is deleted straight after loading, and the sound instance is
    // released as soon as it is found.
    warmUp.Load();
    if (SoundInstance* missileSound = gGameApp->GetSoundInstanceByPath("SOUND_MISSILE"))
        missileSound->Release();
    if (GameObject* missile = GetObjectFactory().CreateObjectByName("homingmissile", true, false)) {
        missile->Load();
        delete missile;
    }
    // Every other method dereferences mGame unchecked, so a real board is needed before any of
    // them runs.
    if (mGame)
        mGame->mScreenEffectsEnabled = false;
}

BuddyMiniGame::~BuddyMiniGame() = default;

void BuddyMiniGame::InitMiniGame()
{
    // The pick lies between the first wave and the one before the last; UpdatePickupTimer spawns a
    // pattern on the first due check of that wave.
    mPickupWave = RandomIntRange(mGame->GetFirstWaveNum(), mGame->GetLastWaveNum() - 1);
    LevelsManager::Sublevel* sublevel = mGame->GetSublevel();
    const std::string odds = sublevel ? sublevel->GetParam("fiveshelloddspct") : std::string();
    // A missing or empty parameter keeps the default of 100.
    if (!odds.empty())
        mFiveShellOddsPct = StringToInt(odds);
}

void BuddyMiniGame::StartWave()
{
    const int wave = gGameApp->mProfile->GetWaveNum();
    // Wave 3 gives 33 s, wave 1 gives 17.5 s, and wave 0 gives 0, so UpdateMiniGame never counts
    // that wave down.
    const float length = wave > 1 ? kLongWave : wave == 1 ? kShortWave : 0.0f;
    mWaveTimer = length;
    mWaveTimerStart = length;
}

int BuddyMiniGame::GetWaveNum()
{
    return std::max(0, gGameApp->mProfile->GetWaveNum());
}

int BuddyMiniGame::GetLastWaveNum()
{
    return mGame->GetLastWaveNum();
}

// ---------------------------------------------------------------------------
// The game step

void BuddyMiniGame::UpdateMiniGame()
{
    // Runs before everything else: once the buddy is dead in play, every later step returns here,
    // so the shell bank is not opened and no timer runs.
    if (EndWhenBuddyKilled())
        return;
    if (mGame->mShellBank)
        mGame->mShellBank->Open();
    if (mGame->mStopSpawning)
        return;
    if (mWaveTimer > 0)
        mWaveTimer -= StepSeconds();
    mGame->PlaceShellBank();
    UpdateHazardTimer();
    if (mPickupsEnabled)
        UpdatePickupTimer();
}

bool BuddyMiniGame::EndWhenBuddyKilled()
{
    GameObject* buddy = mGame->mPlayer;
    if (!buddy || !buddy->IsKilled() || mGame->GetGameState() != BaseGame::STATE_PLAYING)
        return false;
    mGame->mStopSpawning = true;
    mGame->mDeathCountdown = 0;
    // Until the level and wave members are all gone, only spawning stops; the win waits for a
    // later step.
    if (mGame->mActiveLevelMemberCount == 0 && mGame->mActiveWaveMemberCount == 0)
        mGame->StartLevelWin(mGame->mWinPoint.x, mGame->mWinPoint.y);
    return true;
}

void BuddyMiniGame::UpdateHazardTimer()
{
    mHazardTimer -= StepSeconds();
    if (mHazardTimer > 0)
        return;
    const float wave = static_cast<float>(GetWaveNum());
    // At wave 2 the bounds are 8 and 44, a delay of 0.13 to 0.73 s; at wave 10 they are 0 and 20,
    // up to 0.33 s. The bounds are kept because UpdatePickupTimer draws from them too.
    mHazardDelayMin = 10.0f - wave;
    mHazardDelayMax = std::max(50.0f - 3.0f * wave, mHazardDelayMin);
    mHazardTimer = RandomFloatRange(mHazardDelayMin, mHazardDelayMax) / 60.0f;
    SpawnHazards();
}

void BuddyMiniGame::UpdatePickupTimer()
{
    mPickupTimer -= StepSeconds();
    if (mPickupTimer > 0)
        return;
    const int wave = GetWaveNum();
    if (mPickupWave == wave) {
        // GetWaveNum is never negative, so -2 can never match again and the sure pattern comes
        // once per level.
        mPickupWave = -2;
        SpawnShellPattern();
    } else if (RandomInt(15) == 0 && wave >= 1) {
        SpawnShellPattern();
    } else {
        mPickupTimer = RandomFloatRange(mHazardDelayMin, mHazardDelayMax) / 60.0f;
    }
}

void BuddyMiniGame::DrawShellBank(IGraphicsDevice* device)
{
    mGame->DrawShellBank(device);
}

// ---------------------------------------------------------------------------
// Shells

float BuddyMiniGame::FallSpeed()
{
    // Wave 0 gives 0.9 x s, wave 2 gives 2.1 x s.
    return (0.5f + static_cast<float>(GetWaveNum()) + 1.0f) * 0.6f * ScreenScale();
}

float BuddyMiniGame::PatternPause(float units)
{
    // 150 units at wave 3 give 150 / 3 / 60 = 0.83 s; at wave 0 they give 2.5 s.
    return units / static_cast<float>(std::max(GetWaveNum(), 1)) / 60.0f;
}

void BuddyMiniGame::SpawnShellPattern()
{
    // 1 is a column, 2 a line rising right, and any other value takes the line rising left.
    const int kind = RandomIntRange(1, 4);
    const bool five = static_cast<int>(RandomInt(100)) < mFiveShellOddsPct;
    const float fall = FallSpeed();
    const float scale = ScreenScale();
    const int width = mGame->mWidth;
    // Where place j lies, and the pause after the pattern.
    float x0 = 0;
    float pause = 0;
    if (kind == 1) {
        // A column starts between 35% and 65% across, truncated to whole units: at the middle of a
        // 1024-wide board, 512 - 38 = 474.
        x0 = static_cast<float>(static_cast<int>(RandomFloatRange(0.35f, 0.65f) * static_cast<float>(width)
            - kShellHalfWidth));
        pause = PatternPause(150.0f);
    } else if (kind == 2) {
        // A multiple of 100 from the left edge: a 1024-wide board gives width / 200 = 5 starts,
        // -38, 62 and so on.
        x0 = static_cast<float>(static_cast<int>(RandomInt(static_cast<uint32_t>(width / 200))) * 100)
            - kShellHalfWidth;
        pause = PatternPause(100.0f);
    } else {
        // The same hundreds, counted from the board's middle.
        x0 = static_cast<float>(width / 2) - kShellHalfWidth
            + static_cast<float>(static_cast<int>(RandomInt(static_cast<uint32_t>(width / 200))) * 100);
        pause = PatternPause(150.0f);
    }
    for (int j = 0; j < kShellPlaces; ++j) {
        const float step = static_cast<float>(j + 1);
        float x = x0;
        // The column stacks shells 100 apart above the top (-150, -250, ...); the diagonals step
        // 71 in x and y, about 100 along the line.
        float y = kShellTop - 100.0f * step;
        if (kind == 2) {
            x = x0 + 71.0f * step;
            y = kShellTop - 71.0f * step;
        } else if (kind == 3) {
            x = x0 - 71.0f * step;
            y = kShellTop - 71.0f * step;
        }
        if (!five && j % 2 != 0)
            continue;
        if (ShellMine* shell = CreateShellMine()) {
            // Pattern coordinates are in unscaled units and take the screen scale only here.
            shell->SetPos({ x * scale, y * scale });
            shell->SetTargetSpeed(fall);
        }
    }
    // Called when the timer has run out, so the next pickup check comes after about this pause.
    mPickupTimer += pause;
}

ShellMine* BuddyMiniGame::CreateShellMine()
{
    GameObject* made = GetObjectFactory().CreateObjectByName("ShellMine", true, false);
    auto* shell = dynamic_cast<ShellMine*>(made);
    // An object of another class is deleted and no shell is made; SpawnShellPattern then skips
    // that place.
    if (!shell) {
        delete made;
        return nullptr;
    }
    const float blueOdds = 30.0f / 80.0f;
    int code = kSilverShell;
    // Blue when a roll up to 50000 lands at or below 0.375; gold, checked only when not blue, when
    // a roll up to 10000 lands at or below 3.75; silver otherwise.
    if (blueOdds >= RandomFloat(50000.0f))
        code = kBlueShell;
    else if (10.0f * blueOdds >= RandomFloat(10000.0f))
        code = kGoldShell;
    shell->SetShellKind(code);
    shell->AddGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER);
    mGame->AddObject(shell, false);
    return shell;
}

// ---------------------------------------------------------------------------
// The buddy

void BuddyMiniGame::SetupBuddy(PlayerBuddy* buddy)
{
    buddy->mMaxHitPoints = kBuddyMaxHitPoints;
    buddy->SetHitPoints(kBuddyHitPoints);
    buddy->SetInvulnerable(false);
    buddy->mHitPointsPerHeart = kBuddyHitPointsPerHeart;
    // The meter may not exist yet; when it does, its maximum follows the buddy's.
    if (mGame->mHeartUI)
        mGame->mHeartUI->mMaxHitPoints = buddy->mMaxHitPoints;
}

std::string BuddyMiniGame::ChooseBuddyClass(bool skipNewBuddy)
{
    PlayerProfile& profile = *gGameApp->mProfile;
    const std::string newBuddy = profile.GetString("newbuddy", std::string());
    // An empty "newbuddy" counts as none.
    if (!skipNewBuddy && !newBuddy.empty())
        return newBuddy;
    std::vector<std::string> candidates;
    for (const std::string& item : profile.GetUnlockedItems()) {
        const ItemInfo* info = gGameApp->FindItem(item);
        // Unlocked items without item info, or of other types, are passed over.
        if (info && info->mType == ItemInfo::TYPE_BUDDY)
            candidates.push_back(item);
    }
    if (!candidates.empty())
        return candidates[RandomInt(static_cast<uint32_t>(candidates.size()))];
    // With no items at all the name is empty, which CreatePlayer treats as nothing made.
    return gGameApp->mItems.empty() ? std::string() : gGameApp->mItems.front().mName;
}

void BuddyMiniGame::CreatePlayer()
{
    PlayerObject* player = nullptr;
    // A "newbuddy" that makes no player object gives way to the unlocked
    // pick.
    for (const bool skipNewBuddy : { false, true }) {
        const std::string name = ChooseBuddyClass(skipNewBuddy);
        GameObject* made = name.empty() ? nullptr : GetObjectFactory().CreateObjectByName(name, true, false);
        player = made ? made->AsPlayerObject() : nullptr;
        if (player)
            break;
        gGameApp->GetSystem().LogLine("BuddyMiniGame::CreatePlayer: '%s' makes no player", name.c_str());
        // A made object that is not a player is deleted before the next pass.
        delete made;
    }
    if (!player)
        return;
    player->SetProfile(gGameApp->mProfile);
    player->AddFlags(GameObject::FLAG_LIMB);
    player->AddCollideFlags(GameObject::FLAG_ENEMY, true);
    PlayerBuddy* buddy = player->AsPlayerBuddy();
    if (buddy) {
        SetupBuddy(buddy);
        buddy->mTurnAnimSpeedScale = kTurnAnimSpeedScale;
        buddy->SetSleepSpeedScale(1.0f);
        mGame->mProgressHeadImage = buddy->GetIconImage();
        // Null when CreatePlayer runs before CreateHeartUI; the meter's icon is then left unset.
        if (mHeartUI)
            mHeartUI->mBuddyIcon = buddy->GetIconImage();
    }
    if (mGame->mPlayer) {
        // Taken off the board before deletion, so the board holds no pointer to the freed player.
        mGame->RemoveObject(mGame->mPlayer);
        delete mGame->mPlayer;
    }
    mGame->mPlayer = player;
    mGame->AddObject(player, true);
    // Placed once on the board: a buddy joining a board settles near its
    // owner, and a minigame's buddy has none.
    const float width = static_cast<float>(mGame->mWidth);
    // A positive speed scale starts the buddy left of the board: on a 1024-wide board at x -102.4,
    // otherwise at 1126.4. The height scales with the screen; the width does not.
    const float x = mGame->mSpeedScale > 0 ? -kStartOutside * width : (1.0f + kStartOutside) * width;
    player->SetPosXY(x, kStartHeight * ScreenScale());
    if (auto* eel = dynamic_cast<EelBuddy*>(player))
        eel->mShockOnScreenOnly = false;
}

BuddyHeartUI* BuddyMiniGame::CreateHeartUI()
{
    // Each call makes a new meter and replaces the pointer kept here.
    mHeartUI = new BuddyHeartUI(mGame);
    return mHeartUI;
}

} // namespace AppLib
