// The playing field's console commands: spawning objects, the camera, the
// wave state, damage, wave kinds and numbers, continues, money, limbs,
// buddies and queued spawns; the create-enemies
// switch; and the re-reading of parameters after they were edited.
//
// Words are compared exactly, case included. Numbers are the leading
// decimal digits of a word (0 without any); a position is a word "x,y" of
// two integers. A command that needs a word it was not given is handled and
// does nothing.

#include "src/games/basegame.h"

#include "appframework/numparse.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/iteminfo.h"
#include "src/objectfactory.h"
#include "src/playerobject.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace AppLib {

namespace {

using Words = std::vector<std::string>;

constexpr float kTwoPi = 6.28318530718f;

// The integer at the start of text, clamped to int; false without digits.
bool ReadInt(const char* text, const char** end, int& value)
{
    char* stop = nullptr;
    const long read = std::strtol(text, &stop, 10);
    if (stop == text)
        return false;
    value = static_cast<int>(std::clamp<long>(read, INT_MIN, INT_MAX));
    *end = stop;
    return true;
}

// A word of the form "x,y" as two integers (what follows them is ignored);
// false when it does not begin with two integers and a comma between.
bool ReadPosition(const std::string& word, int& x, int& y)
{
    const char* rest = nullptr;
    if (!ReadInt(word.c_str(), &rest, x) || *rest != ',')
        return false;
    return ReadInt(rest + 1, &rest, y);
}

bool StartsWithDigit(const std::string& word)
{
    return !word.empty() && std::isdigit(static_cast<unsigned char>(word[0]));
}

// ---------------------------------------------------------------------------
// Spawning

void PrintSpawnUsage()
{
    Console::Printf(gConsole, "spawn <object> [at <mouse|x,y>]   - spawns an instance of some game object");
    Console::Printf(gConsole, "possible objects:");
    const ObjectFactory& factory = GetObjectFactory();
    for (int i = 0; i < factory.GetCount(); ++i)
        Console::Printf(gConsole, "  %s", factory.GetObjectClassName(i).c_str());
    Console::Printf(gConsole, " ");
}

// The third word and after: a place, a formation of the class (the object
// is one more), or a message for the object.
void ApplySpawnOptions(BaseGame& board, GameObject* object, const Words& words)
{
    if (words.size() < 3)
        return;
    const std::string& option = words[2];
    if (option == "formation") {
        board.StartFormation(words[1], words.size() > 3 && words[3] == "arc" ? 1 : 0, -1);
        return;
    }
    if (words.size() < 4)
        return;
    const std::string& argument = words[3];
    if (option == "at") {
        int x = 0;
        int y = 0;
        if (argument == "mouse" && board.mWidgetManager) {
            const Vec2 view = board.GetViewOrigin();
            object->SetPos({ view.x + static_cast<float>(board.mWidgetManager->mLastMouseX),
                view.y + static_cast<float>(board.mWidgetManager->mLastMouseY) });
        } else if (StartsWithDigit(argument) && ReadPosition(argument, x, y)) {
            object->SetPosXY(static_cast<float>(x), static_cast<float>(y));
        }
    } else if (option == "send") {
        object->DoCommand(argument);
    }
}

// Every enemy type that is not large, on a circle round the view's centre
// well outside the view, flying in. A type the factory cannot make leaves
// its place on the circle empty.
void SpawnEnemyTypeRing(BaseGame& board)
{
    const std::vector<EnemyTypeInfo>& types = board.mApp->mEnemyTypes;
    if (types.empty())
        return;
    const float step = kTwoPi / static_cast<float>(types.size());
    const float radius = GetTuningFloat(0, TUNING_KEY, 1.1f) * static_cast<float>(board.mHeight);
    const Vec2 centre { board.GetViewOrigin().x + static_cast<float>(board.mWidth) / 2.0f,
        static_cast<float>(board.mHeight) / 2.0f };
    float angle = 0.0f;
    for (const EnemyTypeInfo& type : types) {
        if (type.mFlags & GameObject::FLAG_LARGE)
            continue;
        if (GameObject* object = GetObjectFactory().CreateObjectByName(type.mClassName, true, false)) {
            object->SetPos({ centre.x + radius * std::cos(angle), centre.y - radius * std::sin(angle) });
            object->UpdateBounds();
            object->UpdateHeading();
            object->SetSpeed(object->GetTargetSpeed());
            board.AddObject(object, false);
        }
        angle += step;
    }
}

bool Spawn(BaseGame& board, const Words& words)
{
    if (words.size() < 2) {
        PrintSpawnUsage();
        return true;
    }
    if (words[1] == "*") {
        SpawnEnemyTypeRing(board);
        return true;
    }
    GameObject* object = board.SpawnEnemy(words[1], false);
    if (!object) {
        Console::Printf(gConsole, "Unable to spawn '%s'", words[1].c_str());
        return true;
    }
    ApplySpawnOptions(board, object, words);
    board.AddObject(object, true);
    if (object->mFlags & GameObject::FLAG_ENEMY)
        object->Update();
    return true;
}

// ---------------------------------------------------------------------------
// Camera, damage and waves

bool Camera(BaseGame& board, const Words& words)
{
    if (words.size() < 2) {
        Console::Printf(gConsole, " camera pos %d,%d", static_cast<int>(board.mCameraPos.x),
            static_cast<int>(board.mCameraPos.y));
        return true;
    }
    int x = 0;
    int y = 0;
    if (ReadPosition(words[1], x, y)) {
        board.mCameraPos = { static_cast<float>(x), static_cast<float>(y) };
        board.mCameraTarget = board.mCameraPos;
    }
    return true;
}

bool Damage(BaseGame& board, const Words& words)
{
    if (words.size() < 2)
        return true;
    GameObject* object = board.GetObjectById(LeadingInt(words[1]));
    if (!object)
        return true;
    const int amount = words.size() > 2 ? LeadingInt(words[2]) : 0;
    const Vec2 at = object->GetWorldPos();
    object->TakeHit(nullptr, amount, at.x, at.y);
    return true;
}

const char* YesNo(bool value)
{
    return value ? "TRUE" : "FALSE";
}

bool Status(BaseGame& board, const Words& /*words*/)
{
    Console::Printf(gConsole, "   underwater = %s", YesNo(board.IsUnderwater()));
    Console::Printf(gConsole, "   mLastWaveNum = %d", board.mLastWaveNum);
    Console::Printf(gConsole, "   GetWaveNum() = %d", board.mApp->mProfile->GetWaveNum());
    Console::Printf(gConsole, "   IsOnLastWave() = %s", YesNo(board.IsOnLastWave()));
    Console::Printf(gConsole, "   GetSubsRemainingInWave() = %d", board.mSubsToSpawn);
    Console::Printf(gConsole, "   mActiveWaveMemberCount = %d", board.mActiveWaveMemberCount);
    Console::Printf(gConsole, "   mActiveLevelMemberCount = %d", board.mActiveLevelMemberCount);
    Console::Printf(gConsole, "   mSubAllowanceRemaining = %d", board.mSubAllowanceRemaining);
    Console::Printf(gConsole, "   mSubsToSpawn = %d", board.mSubsToSpawn);
    Console::Printf(
        gConsole, "   mInBetweenWavesCountdown = %.2f", static_cast<double>(board.mInBetweenWavesCountdown));
    Console::Printf(gConsole, "   mSubCountdown = %.2f", static_cast<double>(board.mSubCountdown));
    Console::Printf(gConsole, "   mSpawnLimitReachedCountdown = %.2f",
        static_cast<double>(board.mSpawnLimitReachedCountdown));
    Console::Printf(gConsole, " ");
    return true;
}

bool DoubleWave(BaseGame& board, const Words& /*words*/)
{
    board.mDoubleWaveQueued = true;
    return true;
}

bool NuclearWave(BaseGame& board, const Words& /*words*/)
{
    board.mNuclearWaveQueued = true;
    return true;
}

bool HugeWave(BaseGame& board, const Words& /*words*/)
{
    board.mHugeWaveQueued = true;
    return true;
}

bool SetWave(BaseGame& board, const Words& words)
{
    if (words.size() > 1)
        board.SetWaveNum(LeadingInt(words[1]));
    return true;
}

// A known enemy class spawns before any other choice, lower-cased as the
// spawner names classes.
bool Queue(BaseGame& board, const Words& words)
{
    if (words.size() > 1 && board.mApp->GetEnemyTypeInfo(words[1]))
        board.mQueuedSpawns.push_back(StringToLower(words[1]));
    return true;
}

// ---------------------------------------------------------------------------
// The profile: continues, money, limbs and buddies

bool Continues(BaseGame& board, const Words& words)
{
    PlayerProfile& profile = *board.mApp->mProfile;
    if (words.size() > 1)
        profile.SetContinues(LeadingInt(words[1]));
    Console::Printf(gConsole, "continues set to %d", profile.GetContinues());
    return true;
}

bool Money(BaseGame& board, const Words& words)
{
    if (words.size() < 2)
        return true;
    const int money = LeadingInt(words[1]);
    board.mApp->mProfile->SetMoney(money);
    Console::Printf(gConsole, "money set to %d", money);
    return true;
}

// "all" unlocks every limb type of the application, as the help says.
bool UnlockLeg(BaseGame& board, const Words& words)
{
    if (words.size() < 2)
        return true;
    PlayerProfile& profile = *board.mApp->mProfile;
    if (words[1] == "all") {
        for (const std::string& type : board.mApp->mLegTypeOrder)
            profile.UnlockItem(type);
    } else {
        profile.UnlockItem(words[1]);
    }
    return true;
}

bool AddBuddy(BaseGame& board, const Words& words)
{
    if (words.size() < 2)
        return true;
    auto* head = dynamic_cast<PlayerObject*>(board.mPlayer);
    if (!head || board.mApp->GetItemType(words[1]) != ItemInfo::TYPE_BUDDY)
        return true;
    board.mApp->mProfile->AddOwnedBuddy(words[1]);
    head->AddBuddyByName(words[1]);
    return true;
}

// ---------------------------------------------------------------------------
// Listing

bool List(BaseGame& board, const Words& words)
{
    if (words.size() < 2 || words[1] != "objects")
        return false;
    for (const auto& [group, count] : board.mClassCounts)
        Console::Printf(gConsole, "  %s = %d\n", group.c_str(), count);
    return true;
}

struct ConsoleCommand {
    const char* name;
    // False when the command turns the line down, so that the console
    // offers it to its next listener.
    bool (*run)(BaseGame& board, const Words& words);
};

const ConsoleCommand kCommands[] = {
    { "spawn", Spawn },
    { "camera", Camera },
    { "status", Status },
    { "damage", Damage },
    { "doublewave", DoubleWave },
    { "nuclearwave", NuclearWave },
    { "hugewave", HugeWave },
    { "setwave", SetWave },
    { "continues", Continues },
    { "unlockleg", UnlockLeg },
    { "money", Money },
    { "list", List },
    { "addbuddy", AddBuddy },
    { "queue", Queue },
};

} // namespace

bool BaseGame::HandleCommand(const std::vector<std::string>& words)
{
    if (words.empty())
        return false;
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
        [&words](const ConsoleCommand& candidate) { return words[0] == candidate.name; });
    if (command != std::end(kCommands))
        return command->run(*this, words);
    // The player head may know the word.
    return mPlayer && !mPlayer->DoCommand(words[0]).empty();
}

void BaseGame::PrintHelp()
{
    static const char* const kHelp[] = {
        "spawn <object> [at <mouse|x,y>] - spawns an instance of some game object",
        "camera [x,y] - returns camera pos or sets new one",
        "status - returns internal game variables",
        "damage <shipId> <damageval> - damages ship with damageval amount",
        "doublewave - queues a double wave",
        " nuclearwave - queues a nuclear wave",
        " hugewave - queues a huge wave",
        " setwave <n> - set wave num to n",
        "continues <n> - sets continues to n",
        "unlockleg all - unlocks all legs",
        "unlockleg <name> - unlocks leg 'name'",
        "money <n> - sets money to n",
    };
    for (const char* line : kHelp)
        Console::Printf(gConsole, "%s", line);
}

// ---------------------------------------------------------------------------
// Switches and parameters

void BaseGame::SetCreateEnemies(bool on)
{
    mCreateEnemies = on;
    mApp->mProfile->SetBool("Create enemies", on);
}

void BaseGame::ParmsChanged(ParmEntry* /*changed*/)
{
    // Without a player head (no level set up) only the objects and the
    // board read again.
    const int hitPoints = mPlayer ? mPlayer->GetHitPoints() : 0;
    for (size_t i = 0; i < mObjects.size(); ++i)
        mObjects[i]->LoadParms();
    if (mPlayer) {
        mPlayer->LoadParms();
        mPlayer->SetHitPoints(hitPoints);
    }
    LoadParms();
}

} // namespace AppLib
