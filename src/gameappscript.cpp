// The script runner of the game application.

#include "src/gameapp.h"

#include "appframework/numparse.h"
#include "appframework/strformat.h"
#include "src/levelsmanager.h"
#include "src/playerprofile.h"
#include "src/scriptreader.h"

#include <algorithm>

namespace AppLib {

namespace {

// Scripts may call scripts that call scripts; a chain deeper than this is
// taken for a script that calls itself, and its next call is not run.
constexpr int kMaxCallDepth = 32;

} // namespace

// Top-level scripts start at depth 0.
void GameApp::RunScript(std::string text, ScriptEngine::Listener* listener)
{
    RunScriptAt(text, listener, 0);
}

void GameApp::RunScriptAt(const std::string& text, ScriptEngine::Listener* listener, int depth)
{
    // Each line is split into words; blank lines are skipped.
    ScriptReader reader(text);
    while (reader.HasMoreLines()) {
        std::vector<std::string>& words = reader.NextLineWords();
        if (words.empty())
            continue;
        // A listener that handles a line stops the built-in commands for it. Nested calls pass no
        // listener, so the listener sees only the top-level script.
        if (listener && listener->HandleScriptCommand(words))
            continue;
        const std::string& command = words[0];
        // Unknown commands are ignored, as is setappparm with fewer than three words.
        if (command == "set")
            RunSet(words, text);
        else if (command == "setappparm" && words.size() >= 3)
            SetAppParm(words[1], words[2]);
        else if (command == "award")
            RunAward(words);
        else if (command == "call")
            RunCall(words, depth);
    }
}

void GameApp::RunSet(const std::vector<std::string>& words, const std::string& script)
{
    if (words.size() < 3)
        return;
    // The first argument is the key and may name a profile as "profile.key". Each later word is
    // replaced by its value in its profile when that value is non-empty: for example, "set a b"
    // with b holding "5" stores "5" under a. With "set x min 3 7", x becomes "3".
    std::vector<std::string> arguments(words.begin() + 1, words.end());
    PlayerProfile* keyProfile = ProfileOfWord(arguments[0], script);
    for (size_t i = 1; i < arguments.size(); ++i) {
        PlayerProfile* profile = ProfileOfWord(arguments[i], script);
        std::string value = profile->GetString(arguments[i], std::string());
        if (!value.empty())
            arguments[i] = std::move(value);
    }
    if (arguments[1] == "min" && arguments.size() >= 4)
        arguments[1] = StrFormat("%d", std::min(StringToInt(arguments[2]), StringToInt(arguments[3])));
    keyProfile->SetString(arguments[0], arguments[1]);
}

// A dotted word loses its prefix in place; an unknown profile name shows a message and falls back
// to the current profile.
PlayerProfile* GameApp::ProfileOfWord(std::string& word, const std::string& script)
{
    const size_t dot = word.find('.');
    if (dot == std::string::npos)
        return mProfile;
    const std::string name = word.substr(0, dot);
    word.erase(0, dot + 1);
    const auto found = mProfiles.find(name);
    if (found != mProfiles.end())
        return found->second.get();
    mSystem.ShowMessage(StrFormat("Invalid profile name '%s' in script '%s", name.c_str(), script.c_str()));
    return mProfile;
}

void GameApp::RunAward(const std::vector<std::string>& words)
{
    if (words.size() < 2)
        return;
    // Each award queues a screen, but the name and title are single fields, so a later award
    // overwrites an earlier one that has not shown yet.
    mAwardName = words[1];
    if (words.size() >= 4 && words[2] == "title")
        mAwardTitle = words[3];
    mScreenQueue.push_back(SCREEN_AWARD);
}

void GameApp::RunCall(const std::vector<std::string>& words, int depth)
{
    if (words.size() < 2)
        return;
    const std::string& target = words[1];
    // The target must be "group.script"; a name without a dot or an empty script does nothing.
    const size_t dot = target.find('.');
    if (dot == std::string::npos)
        return;
    const std::string script = mLevelsManager->GetScript(target.substr(0, dot), target.substr(dot + 1));
    if (script.empty())
        return;
    // The depth is checked only once a script has been found. With the top level at 0, chains up
    // to 32 nested calls run, and the 33rd is logged and skipped.
    if (depth >= kMaxCallDepth) {
        mSystem.LogLine("RunScript: 'call %s' is nested %d scripts deep; not run", target.c_str(), depth + 1);
        return;
    }
    RunScriptAt(script, nullptr, depth + 1);
}

} // namespace AppLib
