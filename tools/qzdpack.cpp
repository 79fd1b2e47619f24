// Builds a data archive ("data.qzd") from a folder tree, or lists one.
//
//   qzdpack [--plain] <folder> <archive>
//   qzdpack --list <archive>
//
// Every regular file below the folder is stored under its path relative to
// the folder, in lower case; folders become archive folders. Contents are
// scrambled unless --plain is given. Symbolic links, pipes, sockets and
// devices are skipped with a warning, and so is the archive itself when it
// is written into the folder it packs. The archive is written beside its
// place and put there only once it is complete: a failed run leaves an
// archive already there as it was. --list prints every file of an archive,
// its path and its size in bytes, one per line. Exit status 0 on success, 1
// on any error.

#include "appframework/pakarchive.h"
#include "appframework/pakformat.h"
#include "appframework/pakwriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int Usage()
{
    fprintf(stderr,
        "usage: qzdpack [--plain] <folder> <archive>\n"
        "       qzdpack --list <archive>\n");
    return 1;
}

size_t CountFiles(const Pak::PakSourceFolder& folder)
{
    size_t count = folder.files.size();
    for (const Pak::PakSourceFolder& child : folder.folders)
        count += CountFiles(child);
    return count;
}

// Prints the files of the folder, then those of its sub-folders, each path
// from the archive's root.
void ListFolder(const Pak::PakFolder& folder, const std::string& prefix)
{
    for (const auto& [name, entry] : folder.mFiles)
        printf("%s%s\t%u\n", prefix.c_str(), name.c_str(), entry->mDataSize);
    for (const auto& [name, child] : folder.mFolders)
        ListFolder(*child, prefix + name + "/");
}

int List(const std::string& path)
{
    Pak::PakArchive archive;
    if (!archive.OpenArchive(path, false)) {
        fprintf(stderr, "qzdpack: %s\n", archive.GetErrorText().c_str());
        return 1;
    }
    ListFolder(archive.GetRoot(), "");
    return 0;
}

int Pack(const std::string& folder, const std::string& archivePath, int16_t mode)
{
    Pak::PakSourceFolder root;
    std::vector<Pak::PakSkippedEntry> skipped;
    std::string error;
    if (!Pak::ScanPakSourceFolder(folder, root, skipped, error, archivePath)) {
        fprintf(stderr, "qzdpack: %s\n", error.c_str());
        return 1;
    }
    for (const Pak::PakSkippedEntry& entry : skipped)
        fprintf(stderr, "qzdpack: skipping %s: %s\n", entry.path.c_str(), entry.reason.c_str());
    if (!Pak::WritePakArchive(root, archivePath, mode, error)) {
        fprintf(stderr, "qzdpack: %s\n", error.c_str());
        return 1;
    }
    printf("qzdpack: wrote %zu files to %s\n", CountFiles(root), archivePath.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 2 && arguments[0] == "--list")
        return List(arguments[1]);
    int16_t mode = Pak::ARCHIVE_MODE_SCRAMBLED;
    if (!arguments.empty() && arguments.front() == "--plain") {
        mode = Pak::ARCHIVE_MODE_PLAIN;
        arguments.erase(arguments.begin());
    }
    if (arguments.size() != 2 || arguments[0].empty() || arguments[0][0] == '-')
        return Usage();
    return Pack(arguments[0], arguments[1], mode);
}
