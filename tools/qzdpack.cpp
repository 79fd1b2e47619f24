// Builds a data archive ("data.qzd") from a folder tree.
//
//   qzdpack [--plain] <folder> <archive>
//
// Every file below the folder is stored under its path relative to the
// folder, in lower case; folders become archive folders. Contents are
// scrambled unless --plain is given. Symbolic links are skipped with a
// warning. Exit status 0 on success, 1 on any error (no archive is left).

#include "appframework/pakformat.h"
#include "appframework/pakwriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int Usage()
{
    fprintf(stderr, "usage: qzdpack [--plain] <folder> <archive>\n");
    return 1;
}

size_t CountFiles(const Pak::PakSourceFolder& folder)
{
    size_t count = folder.files.size();
    for (const Pak::PakSourceFolder& child : folder.folders)
        count += CountFiles(child);
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    int16_t mode = Pak::ARCHIVE_MODE_SCRAMBLED;
    if (!arguments.empty() && arguments.front() == "--plain") {
        mode = Pak::ARCHIVE_MODE_PLAIN;
        arguments.erase(arguments.begin());
    }
    if (arguments.size() != 2 || arguments[0].empty() || arguments[0][0] == '-')
        return Usage();

    Pak::PakSourceFolder root;
    std::vector<std::string> skippedLinks;
    std::string error;
    if (!Pak::ScanPakSourceFolder(arguments[0], root, skippedLinks, error)) {
        fprintf(stderr, "qzdpack: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& link : skippedLinks)
        fprintf(stderr, "qzdpack: skipping the symbolic link %s\n", link.c_str());
    if (!Pak::WritePakArchive(root, arguments[1], mode, error)) {
        fprintf(stderr, "qzdpack: %s\n", error.c_str());
        return 1;
    }
    printf("qzdpack: wrote %zu files to %s\n", CountFiles(root), arguments[1].c_str());
    return 0;
}
