#include "src/levelsmanager.h"

#include "src/levelsparser.h"

#include "appframework/numparse.h"
#include "appframework/strformat.h"
#include "appframework/textutil.h"
#include "appframework/xmlparser.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

bool SameFileTime(const FileTimeRecord& a, const FileTimeRecord& b)
{
    return a.lastWriteLow == b.lastWriteLow && a.lastWriteHigh == b.lastWriteHigh
        && a.creationLow == b.creationLow && a.creationHigh == b.creationHigh;
}

// A wave number summed in 64 bits, held to the range of an int: the counts a
// file gives may each be as large as an int, and their sums larger.
int ClampedToInt(int64_t value)
{
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

std::string LevelsManager::Sublevel::GetParam(const std::string& key) const
{
    const auto found = mAttributes.find(key);
    return found == mAttributes.end() ? std::string() : found->second;
}

std::string LevelsManager::Level::GetParam(const std::string& key) const
{
    const auto found = mAttributes.find(key);
    return found == mAttributes.end() ? std::string() : found->second;
}

std::string LevelsManager::ScriptGroup::GetScript(const std::string& name) const
{
    const auto found = mScripts.find(StringToLower(name));
    return found == mScripts.end() ? std::string() : found->second;
}

bool LevelsManager::Load(std::string path)
{
    LevelsParser parser(this);
    mFileName = path;
    mFileTimes.clear();
    mFileTimes[path] = SYS()->GetFileTime(path);

    auto reader = std::make_unique<AppLib::XMLParser>();
    // A reader that cannot open the file reports it as its error while parsing.
    reader->OpenFile(path);
    parser.SetReader(std::move(reader));
    const bool read = parser.ParseLevels();

    // Numbered over whatever was read, even after an error: the game goes on
    // with these levels either way.
    ComputeStartWaves();

    mErrorText = parser.GetErrorText();
    if (!mErrorText.empty())
        SYS()->LogLine("Levels file %s: %s", path.c_str(), WStringToUtf8(mErrorText).c_str());
    return read;
}

// Each sublevel starts where the earlier sublevels of its level end, shifted
// by every "startwavediff" given so far in the whole file (the sums run on
// across levels). A "startwave" restarts its level's count there (and is
// shifted too); a "fixedstartwave" keeps its value unshifted and restarts the
// count there. Level 0 with (waves 5), (waves 4, diff 2), (fixed 20, waves 3),
// (waves 6) thus starts its sublevels at 0, 7, 20 and 25, and a level after it
// at 2. Every count may be as large as an int, so the sums run in 64 bits and
// a start wave past the largest int stays at the largest int.
void LevelsManager::ComputeStartWaves()
{
    int64_t diff = 0;
    int64_t diffHard = 0;
    for (Level& level : mLevels) {
        int64_t running = 0;
        int64_t runningHard = 0;
        for (Sublevel& sublevel : level.mSublevels) {
            if (sublevel.mStartWave > 0)
                running = sublevel.mStartWave;
            diff += sublevel.mStartWaveDiff;
            diffHard += sublevel.mStartWaveDiffHard;
            if (!sublevel.mFixedStartWave) {
                sublevel.mStartWave = std::max(0, ClampedToInt(diff + running));
                sublevel.mStartWaveHard = std::max(0, ClampedToInt(runningHard + diffHard));
            }
            running += std::max(sublevel.mBuildings, sublevel.mWaves);
            runningHard += std::max(sublevel.mBuildingsHard, sublevel.mWavesHard);
        }
    }
}

bool LevelsManager::ReloadIfChanged()
{
    int changed = 0;
    for (auto& [path, time] : mFileTimes) {
        const FileTimeRecord now = SYS()->GetFileTime(path);
        if (!SameFileTime(now, time)) {
            time = now;
            ++changed;
        }
    }
    if (changed == 0)
        return false;

    mLevels.clear();
    mFileTimes.clear();
    Load(mFileName);
    return true;
}

const LevelsManager::Sublevel* LevelsManager::FindSublevel(int level, int sublevel) const
{
    if (level < 0 || level >= static_cast<int>(mLevels.size()))
        return nullptr;
    const std::vector<Sublevel>& sublevels = mLevels[level].mSublevels;
    if (sublevel < 0 || sublevel >= static_cast<int>(sublevels.size()))
        return nullptr;
    return &sublevels[sublevel];
}

bool LevelsManager::IsHardGame() const
{
    return mRunState.gameType && mRunState.gameType() == "hard";
}

int LevelsManager::GetSublevelCount(int level) const
{
    if (level < 0 || level >= static_cast<int>(mLevels.size()))
        return 0;
    return static_cast<int>(mLevels[level].mSublevels.size());
}

LevelsManager::Sublevel* LevelsManager::GetSublevel(int level, int sublevel)
{
    return const_cast<Sublevel*>(FindSublevel(level, sublevel));
}

std::u16string LevelsManager::GetLevelName(int level) const
{
    if (level < 0 || level >= static_cast<int>(mLevels.size()))
        return std::u16string();
    return mLevels[level].mName;
}

std::string LevelsManager::GetLevelMapAnim(int level) const
{
    if (level < 0 || level >= static_cast<int>(mLevels.size()))
        return std::string();
    return mLevels[level].mMapAnim;
}

std::string LevelsManager::GetLevelMapPathAnim(int level) const
{
    if (level < 0 || level >= static_cast<int>(mLevels.size()))
        return std::string();
    return mLevels[level].mMapPathAnim;
}

BossInfo* LevelsManager::GetSublevelBoss(int level, int sublevel, int i)
{
    Sublevel* found = GetSublevel(level, sublevel);
    if (found == nullptr || i < 0 || i >= static_cast<int>(found->mBosses.size()))
        return nullptr;
    return &found->mBosses[i];
}

int LevelsManager::GetStartWave(int level, int sublevel) const
{
    const Sublevel* found = FindSublevel(level, sublevel);
    if (found == nullptr)
        return 0;
    const int offset = mRunState.profileStartWave ? mRunState.profileStartWave() : 0;
    return ClampedToInt(static_cast<int64_t>(found->mStartWave) + offset);
}

int LevelsManager::GetWaveCount(int level, int sublevel) const
{
    const Sublevel* found = FindSublevel(level, sublevel);
    if (found == nullptr)
        return 0;
    return IsHardGame() && found->mWavesHard >= 1 ? found->mWavesHard : found->mWaves;
}

int LevelsManager::GetBuildingCount(int level, int sublevel) const
{
    const Sublevel* found = FindSublevel(level, sublevel);
    if (found == nullptr)
        return 0;
    return IsHardGame() && found->mBuildingsHard >= 1 ? found->mBuildingsHard : found->mBuildings;
}

int LevelsManager::GetShortBuildingCount(int level, int sublevel) const
{
    const Sublevel* found = FindSublevel(level, sublevel);
    if (found == nullptr)
        return 0;
    return IsHardGame() && found->mShortBuildingsHard >= 1 ? found->mShortBuildingsHard
                                                           : found->mShortBuildings;
}

const std::map<std::u16string, std::u16string>* LevelsManager::GetTable(const std::u16string& name) const
{
    const auto found = mTables.find(name);
    return found == mTables.end() ? nullptr : &found->second;
}

LevelsManager::ScriptGroup& LevelsManager::GetScriptGroup(const std::string& name)
{
    return mScriptGroups[StringToLower(name)];
}

std::string LevelsManager::GetScriptGroupName(int i) const
{
    if (i < 0 || i >= static_cast<int>(mScriptGroups.size()))
        return std::string();
    return std::next(mScriptGroups.begin(), i)->first;
}

std::string LevelsManager::GetScript(const std::string& group, const std::string& name)
{
    return GetScriptGroup(group).GetScript(name);
}

std::string LevelsManager::GetDeathScript(const std::string& group, int n)
{
    return GetScript(group, StrFormat("death%d", n));
}

int LevelsManager::GetMaxDeathScriptNumber(const std::string& group) const
{
    const auto found = mScriptGroups.find(StringToLower(group));
    if (found == mScriptGroups.end())
        return 0;
    int largest = 0;
    for (const auto& [name, script] : found->second.mScripts) {
        if (name.compare(0, 5, "death") == 0)
            largest = std::max(largest, StringToInt(name.substr(5)));
    }
    return largest;
}
