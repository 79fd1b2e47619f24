// The game application's developer console commands and its command line.

#include "src/gameapp.h"

#include "appframework/alloctracker.h"
#include "appframework/animlib/anim.h"
#include "appframework/numparse.h"
#include "appframework/resourcemanager.h"
#include "appframework/textutil.h"
#include "src/games/basegame.h"
#include "src/medals.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace AppLib {

namespace {

using Words = std::vector<std::string>;

// Any unlock argument starting with this prefix is routed to UnlockMedal.
constexpr const char* kMedalPrefix = "medal_";

// The medal of the table named exactly so; null when none is.
const MedalInfo* MedalNamed(const std::string& name)
{
    // A linear, case-sensitive search; the first medal whose name matches exactly wins.
    for (int i = 0; i < kNumMedals; ++i) {
        const MedalInfo* medal = GetMedalInfo(i);
        if (name == medal->mName)
            return medal;
    }
    return nullptr;
}

// With no argument it reports the setting. The argument is lowercased, so "ON" and "on" both work.
void CheatKeys(GameApp& app, const Words& words)
{
    if (words.size() < 2) {
        Console::Printf(gConsole, "cheatkeys are %s", app.mDebugKeys ? "ON" : "OFF");
        return;
    }
    const std::string setting = StringToLower(words[1]);
    if (setting == "on")
        app.mDebugKeys = true;
    else if (setting == "off")
        app.mDebugKeys = false;
    else
        Console::Printf(gConsole, "usage: cheatkeys [on|off]");
}

// The debug views over the playing field, as the pause menu's switch sets
// them.
void DrawDebug(GameApp& app, const Words& words)
{
    // This reads app.mDrawDebug but sets the value through the static SetDrawDebug.
    if (words.size() < 2) {
        Console::Printf(gConsole, "drawdebug is %s", app.mDrawDebug ? "ON" : "OFF");
        return;
    }
    const std::string setting = StringToLower(words[1]);
    if (setting == "on")
        GameApp::SetDrawDebug(true);
    else if (setting == "off")
        GameApp::SetDrawDebug(false);
    else
        Console::Printf(gConsole, "usage: drawdebug [on|off]");
}

// Prints one line per medal with optional flags, for example "name:  UNLOCKED   COLLECTED  ".
void Medals(GameApp& app, const Words& /*words*/)
{
    PlayerProfile& profile = *app.mProfile;
    for (int i = 0; i < kNumMedals; ++i) {
        const std::string name = GetMedalInfo(i)->mName;
        Console::Printf(gConsole, "%s:  %s%s", name.c_str(),
            profile.IsMedalAchieved(name) ? "UNLOCKED   " : "",
            profile.IsMedalCollected(name) ? "COLLECTED  " : "");
    }
}

// A name that matches no medal returns without printing anything.
void UnlockMedal(PlayerProfile& profile, const std::string& name)
{
    if (!MedalNamed(name))
        return;
    if (profile.IsMedalAchieved(name)) {
        Console::Printf(gConsole, "Medal is already unlocked");
        return;
    }
    profile.AddAchievedMedal(name);
    Console::Printf(gConsole, "Medal unlocked");
}

// With no argument it lists only the unlocked legs. Otherwise the keywords "none", "all" and
// "buddies" are tried first, then the medal prefix, then leg names, so a leg named like a keyword
// cannot be unlocked by name.
void Unlock(GameApp& app, const Words& words)
{
    PlayerProfile& profile = *app.mProfile;
    if (words.size() < 2) {
        Console::Printf(gConsole, "unlocked:");
        for (int i = 0; i < app.GetLegCount(); ++i) {
            const std::string leg = app.GetLegName(i);
            if (profile.IsItemUnlocked(leg))
                Console::Printf(gConsole, "  %s", leg.c_str());
        }
        return;
    }
    const std::string& item = words[1];
    if (item == "none") {
        profile.UnlockStartingStoreItems();
    } else if (item == "all") {
        for (int i = 0; i < app.GetLegCount(); ++i)
            profile.AddUnlockedItem(app.GetLegName(i));
    } else if (item == "buddies") {
        // This walks every entry of mItems, skipping those already owned as buddies. Each other
        // entry is unlocked and added as an owned buddy.
        for (const ItemInfo& buddy : app.mItems) {
            if (profile.IsBuddyOwned(buddy.mName))
                continue;
            profile.AddUnlockedItem(buddy.mName);
            profile.AddOwnedBuddy(buddy.mName);
        }
    } else if (item.compare(0, std::char_traits<char>::length(kMedalPrefix), kMedalPrefix) == 0) {
        UnlockMedal(profile, item);
    } else if (app.GetLegIndex(item) >= 0) {
        profile.AddUnlockedItem(item);
    } else {
        Console::Printf(gConsole, "unknown item name '%s' to unlock", item.c_str());
    }
}

// The level and sublevel of a console level code, inside the levels data:
// an unreadable code is clamped like any other.
void ClampedLevel(GameApp& app, const std::string& code, int& level, int& sublevel)
{
    // Both values are zeroed first, so whatever ParseLevelCode leaves untouched reads as level 0,
    // sublevel 0.
    level = 0;
    sublevel = 0;
    GameApp::ParseLevelCode(code, &level, &sublevel);
    // Negative values clamp to 0 and large ones to the last entry. With 3 levels, level 7 becomes
    // 2.
    level = std::max(level, 0);
    if (level >= app.GetLevelCount())
        level = app.GetLevelCount() - 1;
    sublevel = std::max(sublevel, 0);
    // The sublevel is clamped after the level because its limit is the count of the
    // already-clamped level.
    if (sublevel >= app.GetSublevelCount(level))
        sublevel = app.GetSublevelCount(level) - 1;
}

// With no argument it prints the current level code. With one, it jumps the profile there, grants
// every earlier award, leaves the title screen and pauses any board.
void Level(GameApp& app, const Words& words)
{
    PlayerProfile& profile = *app.mProfile;
    if (words.size() < 2) {
        const std::string code = GameApp::FormatLevelCode(profile.GetLevelNum(), profile.GetSublevelNum());
        Console::Printf(gConsole, " %s\n", code.c_str());
        return;
    }
    int level = 0;
    int sublevel = 0;
    ClampedLevel(app, words[1], level, sublevel);
    profile.SetLevel(level, sublevel);
    app.GiveAwardsUpTo(level, sublevel);
    app.HideTitleScreen();
    if (app.mBoard)
        app.mBoard->SetPaused(true);
}

void DumpLeaks(GameApp& /*app*/, const Words& /*words*/)
{
    DumpMemoryLeaks();
}

void DumpGpuLeaks(GameApp& app, const Words& /*words*/)
{
    // There may be no graphics device; then nothing is dumped.
    if (IGraphicsDevice* device = app.GetSystem().GetGraphicsDevice())
        device->DumpGpuLeaks();
}

// The resource manager keeps no leak report: there is nothing to show.
void DumpResourceLeaks(GameApp& /*app*/, const Words& /*words*/) { }

void DumpAnimLeaks(GameApp& app, const Words& /*words*/)
{
    if (app.mAnimManager)
        app.mAnimManager->DumpRefs();
}

void CleanResources(GameApp& app, const Words& /*words*/)
{
    if (app.mResourceManager)
        app.mResourceManager->CleanUnusedResources();
}

// The words are taken literally: no profile prefixes, unlike the script
// command of the same name.
void Set(GameApp& app, const Words& words)
{
    // Fewer than three words do nothing; any words past the third are ignored.
    if (words.size() >= 3)
        app.mProfile->SetString(words[1], words[2]);
}

// Neither erase touches the profiles in memory: the next save writes them
// again.
void EraseProfile(GameApp& app, const Words& /*words*/)
{
    // Both local save files are removed, with the first flag true and then false.
    app.GetSystem().DeleteFile(GameApp::GetSaveFileName(true, false));
    app.GetSystem().DeleteFile(GameApp::GetSaveFileName(false, false));
}

void EraseCloudProfile(GameApp& app, const Words& /*words*/)
{
    app.GetSystem().DeleteCloudFile(GameApp::GetSaveFileName(false, false));
    app.GetSystem().DeleteCloudFile(GameApp::GetSaveFileName(true, false));
}

// The name is matched against the first console word. The help text is printed by PrintHelp. The
// run function receives the whole word list, with the command name at index 0.
struct ConsoleCommand {
    const char* name;
    const char* help;
    void (*run)(GameApp& app, const Words& words);
};

// In the order of the help.
const ConsoleCommand kCommands[] = {
    { "cheatkeys", "cheatkeys <on|off> - returns cheatkey status or turns them on/off", CheatKeys },
    { "drawdebug", "drawdebug [on|off] - returns debug drawing status or turns it on/off", DrawDebug },
    { "unlock", "unlock [itemname] - unlocks item in the store or medal", Unlock },
    { "level", "level [levelnum-sublevelletter] - returns levelnum or sets new level e.g. 1-a", Level },
    { "set", "set <parmname> <value> - sets profile parm value", Set },
    { "medals", "medals - dumps medals status", Medals },
    { "dumpleaks", "dumpleaks - dumps unfreed leaked mem info", DumpLeaks },
    { "dumpgpuleaks", "dumpgpuleaks - dumps unfreed GPU mem info", DumpGpuLeaks },
    { "dumpresleaks", "dumpresleaks - dumps unfreed resource manager mem info", DumpResourceLeaks },
    { "dumpanimleaks", "dumpanimleaks- dumps unfreed anim info", DumpAnimLeaks },
    { "cleanres", "cleanres - cleans out unused resource manager mem", CleanResources },
    { "eraseprofile", "eraseprofile - erases local profile", EraseProfile },
    { "erasecloudprofile", "erasecloudprofile - erases Steam profile file", EraseCloudProfile },
};

} // namespace

// Returns false for an empty or unknown command, and true once a command has run.
bool GameApp::HandleCommand(const std::vector<std::string>& words)
{
    if (words.empty())
        return false;
    // Compared exactly: "CHEATKEYS" is no command of the game.
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
        [&words](const ConsoleCommand& candidate) { return words[0] == candidate.name; });
    if (command == std::end(kCommands))
        return false;
    command->run(*this, words);
    return true;
}

void GameApp::PrintHelp()
{
    for (const ConsoleCommand& command : kCommands)
        Console::Printf(gConsole, "%s", command.help);
}

// Only a non-empty "level" parameter is used. The level is the leading number as LeadingInt reads
// it, and the sublevel comes from the last character.
void GameApp::HandleCmdLineParam(const std::string& name, const std::string& value)
{
    if (name != "level" || value.empty())
        return;
    mStartLevel = LeadingInt(value);
    // A last character before 'a' (such as '-') leaves the sublevel
    // negative, and the title screen is not skipped.
    mStartSublevel = std::tolower(static_cast<unsigned char>(value.back())) - 'a';
}

} // namespace AppLib
