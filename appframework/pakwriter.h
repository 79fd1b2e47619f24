#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Building data archives in the format PakArchive reads (see pakformat.h),
// for the packer tool and for tests.
namespace Pak {

struct PakSourceFile {
    std::string name; // the name stored in the archive
    std::string diskPath; // where its bytes are read from while writing
};

struct PakSourceFolder {
    std::string name;
    std::vector<PakSourceFolder> folders;
    std::vector<PakSourceFile> files;
};

// An entry of a source folder that is not packed, and why.
struct PakSkippedEntry {
    std::string path;
    std::string reason; // "a symbolic link", "not a regular file", "the archive itself"
};

// Collects the tree below a disk folder, names as they are on disk. Only
// folders and regular files are taken: symbolic links are not followed, and
// pipes, sockets and devices (whose reading could wait for ever) are left
// out, as is the file excludedFile names when it lies in the tree (an
// archive written into the folder it packs); all go to skipped. False, with
// the reason in error, when a folder cannot be read or the tree is nested
// deeper than an archive may be.
bool ScanPakSourceFolder(const std::string& folder, PakSourceFolder& root,
    std::vector<PakSkippedEntry>& skipped, std::string& error,
    const std::string& excludedFile = std::string());

// Writes the tree as an archive: header with the given mode (4 scrambles the
// contents), then the folders depth first, each file's bytes after its
// name. Names are stored in lower case. The archive is written to a
// temporary file beside the path and takes the path's place only once it is
// complete, so a file already there stays as it was until then. False, with
// the reason in error, nothing at the path changed and no temporary file
// left, when a name is empty, longer than 255 bytes, not one path component,
// or equal to another in its folder once lower-cased, when a file is larger
// than 2 GiB or the archive would reach 4 GiB, or when reading or writing
// fails. The root's name is written as given.
bool WritePakArchive(
    const PakSourceFolder& root, const std::string& archivePath, int16_t mode, std::string& error);

} // namespace Pak
