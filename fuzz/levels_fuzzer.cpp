// The levels file: the input is a set of files (see FileSetArchive), the
// levels file "main.xml" and the files its sublevels include ("1.xml" and
// so on). Loading must end with the levels read so far, in success or with a
// recorded error, and every level read must answer the queries.

#include "filesetarchive.h"
#include "fuzzworkspace.h"

#include "src/levelsmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FileSetArchive files(data, size);
    LevelsManager levels;
    levels.SetRunState({ [] { return std::string("hard"); }, [] { return 1; } });
    const bool read = levels.Load(FileSetArchive::kMainFile);
    FuzzRequire(!read || levels.GetErrorText().empty(), "a load that succeeded recorded no error");

    for (int level = 0; level < static_cast<int>(levels.mLevels.size()); ++level) {
        levels.GetLevelName(level);
        for (int i = 0; i < levels.GetSublevelCount(level); ++i) {
            const LevelsManager::Sublevel* sublevel = levels.GetSublevel(level, i);
            FuzzRequire(sublevel != nullptr, "every counted sublevel is there");
            FuzzRequire(sublevel->mFixedStartWave || sublevel->mStartWave >= 0,
                "numbered start waves are not negative");
            for (size_t n = 1; n < sublevel->mNpcs.size(); ++n)
                FuzzRequire(
                    sublevel->mNpcs[n - 1].mWeight >= sublevel->mNpcs[n].mWeight, "npcs sorted by weight");
            levels.GetStartWave(level, i);
            levels.GetWaveCount(level, i);
            levels.GetSublevelBoss(level, i, 0);
        }
    }
    for (int i = 0; i < static_cast<int>(levels.mScriptGroups.size()); ++i)
        levels.GetMaxDeathScriptNumber(levels.GetScriptGroupName(i));
    return 0;
}
