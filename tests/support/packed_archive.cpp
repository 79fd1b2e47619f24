/*
 * Packs a map of archive paths to bytes into an archive file. Each entry is written to disk in the
 * temporary folder, and Add hangs its disk path in a folder tree that mirrors the slash-separated
 * name. The pak writer then turns that tree into the archive.
 */
#include "support/packed_archive.h"

#include "appframework/pakwriter.h"
#include "support/temp_dir.h"

namespace {

// Places the file at its path inside the root, making the folders on the way.
void Add(Pak::PakSourceFolder& root, const std::string& name, const std::string& diskPath)
{
    Pak::PakSourceFolder* folder = &root;
    size_t start = 0;
    // For "images/ui/a.png", this makes or reuses folders "images" then "ui" and adds the file
    // "a.png". A name without a slash goes straight into the root.
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', start)) {
        const std::string part = name.substr(start, slash - start);
        start = slash + 1;
        Pak::PakSourceFolder* child = nullptr;
        for (Pak::PakSourceFolder& existing : folder->folders) {
            if (existing.name == part)
                child = &existing;
        }
        if (!child) {
            folder->folders.push_back({ part, {}, {} });
            child = &folder->folders.back();
        }
        folder = child;
    }
    folder->files.push_back({ name.substr(start), diskPath });
}

} // namespace

std::string PackArchive(const TempDir& folder, const std::map<std::string, std::string>& content,
    const std::string& archiveName, std::string& error)
{
    Pak::PakSourceFolder root;
    for (const auto& [name, bytes] : content)
        Add(root, name, folder.Write("content/" + name, bytes));
    const std::string path = folder.File(archiveName);
    // An empty path means the writer failed, and error holds the reason.
    return Pak::WritePakArchive(root, path, 0, error) ? path : std::string();
}
