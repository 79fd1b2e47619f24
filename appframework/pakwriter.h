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

// Collects the tree below a disk folder, names as they are on disk.
// Symbolic links are not followed; their paths go to skippedLinks. False,
// with the reason in error, when a folder cannot be read or the tree is
// nested deeper than an archive may be.
bool ScanPakSourceFolder(const std::string& folder, PakSourceFolder& root,
    std::vector<std::string>& skippedLinks, std::string& error);

// Writes the tree as an archive: header with the given mode (4 scrambles the
// contents), then the folders depth first, each file's bytes after its
// name. Names are stored in lower case. False, with the reason in error and
// no archive left behind, when a name is empty, longer than 255 bytes, not
// one path component, or equal to another in its folder once lower-cased,
// when a file is larger than 2 GiB or the archive would reach 4 GiB, or
// when reading or writing fails. The root's name is written as given.
bool WritePakArchive(
    const PakSourceFolder& root, const std::string& archivePath, int16_t mode, std::string& error);

} // namespace Pak
