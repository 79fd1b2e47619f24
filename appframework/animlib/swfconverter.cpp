/*
 * Converts the Flash movies found under a folder into ".m5k" files written beside them.
 * ConvertSwfFolder stores the options in the process-wide state and then calls
 * ConvertSwfFolderWalk. The walk lists the folder, passes each file entry to VisitFile and, when
 * recursing, calls itself again on each subfolder. VisitFile keeps only ".swf" names that match no
 * ignore pattern and derives the ".m5k" path. It then asks NeedsConverting whether that output is
 * missing or stale before ConvertMovie loads the movie, packs it and writes it. The walk reads the
 * ignore patterns on every file, so they must be added before it starts.
 */
#include "appframework/animlib/swfconverter.h"

#include "appframework/animlib/anim.h"
#include "appframework/pathutil.h"
#include "appframework/platform/files.h"
#include "appframework/textutil.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace AnimLib {

namespace {

// The length of ".swf" and of ".m5k" alike, so one cut serves both the extension test and the
// building of the output path.
constexpr size_t kExtensionLength = 4;

struct ConverterState {
    std::vector<std::string> ignorePatterns;
    bool verbose = false;
    bool force = false;
    bool recurse = false;
    bool dumpAtlases = false;
};

// One state per process, created on first use. The walk reads its options from here on every visit
// instead of passing them down.
ConverterState& State()
{
    static ConverterState state;
    return state;
}

bool IsMovieName(const std::string& name)
{
    // The test ignores case, so "intro.SWF" counts, while a name of exactly "swf" is too short to
    // match.
    return name.size() >= kExtensionLength
        && StringToLower(name.substr(name.size() - kExtensionLength)) == ".swf";
}

bool IsIgnored(const std::string& moviePath)
{
    for (const std::string& pattern : State().ignorePatterns) {
        if (WildcardMatch(pattern.c_str(), moviePath.c_str()))
            return true;
    }
    return false;
}

// Whether the ".m5k" file is to be written for a movie last written at
// movieTime.
bool NeedsConverting(const std::string& m5kPath, int64_t movieTime)
{
    // A missing or unopenable output is converted whatever the options are. Force is looked at
    // only after that.
    FILE* file = Platform::OpenForReading(m5kPath);
    if (!file)
        return true;
    std::fclose(file);
    if (State().force)
        return true;
    Platform::FileStat stat;
    if (!Platform::StatPath(m5kPath, stat))
        return true;
    // Only a strictly newer movie triggers conversion, so equal times leave the output as it is.
    return movieTime > stat.writeTime;
}

void ConvertMovie(const std::string& moviePath, const std::string& m5kPath)
{
    Anim anim;
    if (!anim.LoadAnim(false, false, moviePath)) {
        ConverterPrintf("Error loading SWF for '%s'\n", moviePath.c_str());
        return;
    }
    // The atlases are packed before the anim is written out as ".m5k".
    anim.PackAtlases(State().dumpAtlases);
    anim.WriteM5k(m5kPath);
    ConverterPrintf("DONE\n");
}

void VisitFile(const std::string& folder, const Platform::FolderEntry& entry)
{
    if (!IsMovieName(entry.name))
        return;
    const std::string moviePath = folder.empty() ? entry.name : folder + "/" + entry.name;
    if (IsIgnored(moviePath)) {
        if (State().verbose)
            ConverterPrintf("Ignoring %s\n", moviePath.c_str());
        return;
    }
    // For example, "art/intro.swf" gives "art/intro.m5k".
    const std::string m5kPath = moviePath.substr(0, moviePath.size() - kExtensionLength) + ".m5k";
    if (NeedsConverting(m5kPath, entry.stat.writeTime))
        ConvertMovie(moviePath, m5kPath);
    else if (State().verbose)
        ConverterPrintf("%s is already up to date\n", m5kPath.c_str());
}

} // namespace

void AddSwfIgnorePattern(const std::string& pattern)
{
    State().ignorePatterns.push_back(pattern);
}

void ConvertSwfFolder(
    const std::string& folderPattern, bool force, bool recurse, bool verbose, bool dumpAtlases)
{
    ConverterState& state = State();
    state.force = force;
    state.recurse = recurse;
    state.verbose = verbose;
    state.dumpAtlases = dumpAtlases;
    ConvertSwfFolderWalk(folderPattern);
}

void ConvertSwfFolderWalk(const std::string& folderPattern)
{
    if (State().verbose)
        ConverterPrintf("Processing folder '%s'\n", Platform::GetCurrentFolder().c_str());
    // A pattern without a folder lists the current folder: its entries'
    // paths are their bare names.
    const std::string folder = GetFileDir(folderPattern);
    std::vector<Platform::FolderEntry> entries;
    if (!Platform::ListFolder(folderPattern, entries)) {
        // A folder that is not on disk (a game playing from its archive has
        // none) holds nothing to convert; one that is there but cannot be
        // read is reported.
        Platform::FileStat stat;
        if (Platform::StatPath(folder.empty() ? "." : folder, stat) && stat.isFolder)
            ConverterPrintf("Error in FindFirstFile\n");
        return;
    }
    for (const Platform::FolderEntry& entry : entries) {
        if (entry.isFile)
            VisitFile(folder, entry);
        else if (entry.isFolder && State().recurse && entry.name[0] != '.')
            ConvertSwfFolderWalk((folder.empty() ? entry.name : folder + "/" + entry.name) + "/*");
    }
}

bool WildcardMatch(const char* pattern, const char* subject)
{
    // Both strings advance together. On '*' the rest of the pattern is tried at every later
    // subject position: "*.swf" against "a.swf" succeeds when ".swf" matches from offset 1.
    for (;; ++pattern, ++subject) {
        if (*pattern == '\0')
            return *subject == '\0';
        if (*pattern == '*') {
            if (pattern[1] == '\0' || *subject == '\0')
                return true;
            for (const char* rest = subject; *rest != '\0'; ++rest) {
                if (WildcardMatch(pattern + 1, rest))
                    return true;
            }
            return false;
        }
        if (*subject == '\0' || (*pattern != '?' && *pattern != *subject))
            return false;
    }
}

void ConverterPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    // Flushed at once, so progress lines appear in order even when the output is piped.
    std::fflush(stdout);
}

} // namespace AnimLib
