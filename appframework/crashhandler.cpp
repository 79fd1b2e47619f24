#include "appframework/crashhandler.h"

#include "appframework/crashreport.h"
#include "appframework/fixedtext.h"
#include "appframework/mapfile.h"
#include "appframework/platform/dialogs.h"
#include "appframework/platform/files.h"
#include "appframework/platform/instancelock.h"
#include "appframework/platform/process.h"
#include "appframework/platform/threads.h"

#include <atomic>
#include <cstdlib>
#include <limits>

namespace AppLib {
namespace {

constexpr size_t kMaxFolderLength = 4095;
constexpr size_t kMaxLoginLength = 1000;
// A folder, a '/', the login name, "_crash", the number and ".txt".
constexpr size_t kMaxFilePathLength = kMaxFolderLength + kMaxLoginLength + 32;

using FolderText = FixedText<kMaxFolderLength>;
using FilePathText = FixedText<kMaxFilePathLength>;

// Set on the main thread at start-up; read when a report is made. Kept in
// fixed storage so that making a report needs no memory allocation.
FolderText gCrashFolder;
FolderText gDataFolder;
FixedText<kMaxLoginLength> gLoginName;
FixedText<1024> gComment;

// The one report a process makes.
std::atomic<uint32_t> gReportingThread { 0 };
CrashReportText gReportText;
FilePathText gPrefix;
FilePathText gFilePath;

// Stores a folder with '/' separators and no separator at its end (but "/").
void StoreFolder(const std::string& folder, FolderText& stored)
{
    std::string path = Platform::NativePath(folder);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    stored.Clear();
    stored.Append(path.c_str());
}

void ComposeFilePath(const char* prefix, int number, FilePathText& path)
{
    path.Clear();
    path.Append(prefix);
    path.Append("crash");
    path.AppendDecimal(number);
    path.Append(".txt");
}

// "<folder>/<login name>_", the folder created when missing.
void ComposePrefix(FilePathText& prefix)
{
    const FolderText& folder = gCrashFolder.IsEmpty() ? gDataFolder : gCrashFolder;
    const char* folderPath = folder.IsEmpty() ? "." : folder.CStr();
    Platform::MakeFolders(folderPath);
    prefix.Clear();
    prefix.Append(folderPath);
    prefix.Append('/');
    prefix.Append(gLoginName.CStr());
    prefix.Append('_');
}

std::string AnnotateFromMapFile(const std::string& report)
{
    const std::string path = MapFile::FindInFolder(".");
    MapFile map;
    if (path.empty() || !map.Load(path))
        return report;
    return map.Annotate(report);
}

} // namespace

void InstallCrashHandler()
{
    gLoginName.Clear();
    gLoginName.Append(Platform::LoginName().c_str(), kMaxLoginLength);
    if (gDataFolder.IsEmpty())
        StoreFolder(Platform::UserDataRoot(), gDataFolder);
    Platform::InstallCrashHandler(CrashFilter);
    static bool sRemovedAtExit = false;
    if (!sRemovedAtExit)
        sRemovedAtExit = std::atexit(RemoveCrashHandler) == 0;
}

void RemoveCrashHandler()
{
    Platform::RemoveCrashHandler();
}

void SetCrashReportFolder(const std::string& folder)
{
    StoreFolder(folder, gCrashFolder);
}

void SetCrashReportDataFolder(const std::string& folder)
{
    StoreFolder(folder, gDataFolder);
}

void SetCrashReportComment(const std::string& comment)
{
    gComment.Clear();
    gComment.Append(comment.c_str());
}

void CrashFilter(const Platform::CrashInfo& info)
{
    uint32_t reportingThread = 0;
    if (gReportingThread.compare_exchange_strong(reportingThread, info.threadId)) {
        WriteCrashReport(info);
    } else if (reportingThread != info.threadId) {
        // Another thread is making the report and will end the process.
        for (;;)
            Platform::SleepMilliseconds(1000);
    }
    Platform::EndCrashedProcess();
}

void WriteCrashReport(const Platform::CrashInfo& info)
{
    CrashReport(info, SymbolForm::Linked, gComment.CStr()).Compose(gReportText);
    ComposePrefix(gPrefix);
    const int number = SaveCrashFile(gPrefix.CStr(), gReportText.CStr(), gReportText.Size());

    // The report is safe on disk; what follows allocates and talks to the
    // display, and may never finish if the fault left the heap's or the
    // display's lock held. The process ends in time all the same.
    Platform::EndCrashedProcessAfter(kCrashShowSeconds);
    // The message box may run in a child process, which would inherit the
    // instance lock and, stuck on a lock of its own, keep it for good.
    Platform::InstanceLock::ReleaseForCrash();
    CrashReport(info, SymbolForm::Readable, gComment.CStr()).Compose(gReportText);
    const std::string report = AnnotateFromMapFile(gReportText.CStr());
    if (number >= 0) {
        ComposeFilePath(gPrefix.CStr(), number, gFilePath);
        Platform::OverwriteFile(gFilePath.CStr(), report.data(), report.size());
    }
    Platform::ShowMessageBox("Fatal error", report);
}

int SaveCrashFile(const char* prefix, const char* text, size_t size)
{
    FilePathText path;
    for (int number = 0; number < std::numeric_limits<int>::max(); ++number) {
        ComposeFilePath(prefix, number, path);
        int descriptor = -1;
        switch (Platform::CreateNewFile(path.CStr(), descriptor)) {
        case Platform::NewFile::Created:
            Platform::WriteAndClose(descriptor, text, size);
            return number;
        case Platform::NewFile::Exists:
            break;
        case Platform::NewFile::Failed:
            return -1;
        }
    }
    return -1;
}

__attribute__((no_sanitize("null"))) void TriggerDeliberateCrash()
{
    // Volatile all through, so that the compiler neither drops the write nor
    // replaces it with a trap instruction of its own.
    volatile int* volatile target = nullptr;
    *target = 0;
}

} // namespace AppLib
