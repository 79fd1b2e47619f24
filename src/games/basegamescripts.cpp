// The playing field's level scripts and their parameters, the boss display
// (which object is the level's boss, its title and its health bar) and the
// loot counts that bosses and landmark buildings ask for.

#include "src/games/basegame.h"

#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/playerprofile.h"

namespace AppLib {

namespace {

constexpr const char* kSetParmCommand = "setparm";

} // namespace

// ---------------------------------------------------------------------------
// Level scripts

void BaseGame::RunScript(const std::string& script)
{
    mApp->RunScript(script, this);
}

bool BaseGame::HandleScriptCommand(std::vector<std::string>& words)
{
    if (words.empty() || words[0] != kSetParmCommand)
        return false;
    // Too short a line sets nothing but is still the board's.
    if (words.size() >= 3)
        SetScriptParm(words[1], words[2]);
    return true;
}

void BaseGame::SetScriptParm(const std::string& name, const std::string& value)
{
    mScriptParms[StringToLower(name)] = value;
}

std::string BaseGame::GetScriptParm(const std::string& name)
{
    const auto found = mScriptParms.find(StringToLower(name));
    return found == mScriptParms.end() ? std::string() : found->second;
}

// ---------------------------------------------------------------------------
// The boss display

void BaseGame::SetBoss(int objectId)
{
    mBossId = objectId;
    mBossBarTimer = GetTuningFloat(0, TUNING_KEY, 2.0f);
    GameObject* boss = GetObjectById(objectId);
    // An id no object on the board has keeps its place: no title, an empty
    // bar, and nothing seen in the compendium.
    if (!boss) {
        SetBossHealthFraction(0.0f);
        return;
    }
    const std::string group = boss->GetInfoGroup();
    mApp->mProfile->UnlockEnemy(StringToLower(group));
    ShowBossTitle();
    SetBossHealthFraction(boss->GetHealthFraction());
    mBossTitle = GetLocalizedString(group + "_compendium_name");
}

void BaseGame::ClearBoss()
{
    mBossId = -1;
}

void BaseGame::ShowBossTitle()
{
    mBossTitleTimer = GetTuningFloat(0, TUNING_KEY, 2.0f);
    mBossTitleShown = true;
}

void BaseGame::SetBossTitleHeld(bool held)
{
    mBossTitleHeld = held;
}

void BaseGame::SetBossHealthFraction(float fraction)
{
    mBossHealthFraction = fraction;
}

float BaseGame::GetBossHealthFraction()
{
    return mBossHealthFraction;
}

// ---------------------------------------------------------------------------
// Loot counts

int BaseGame::GetBossPlanesWithLoot()
{
    return mBossPlanesWithLoot;
}

int BaseGame::GetBuildingPlanesWithLoot()
{
    return mBuildingPlanesWithLoot;
}

} // namespace AppLib
