#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace SampleContent {

// The folder the content is written into, file by file, under the paths
// the game reads them by ("images/ui/paper.png"). Paths are lower case
// (the archive stores its names so) and each is written once; the folder
// remembers them so that it can pack exactly them, in name order, into an
// archive. Every failure throws std::runtime_error.
class ContentFolder {
public:
    explicit ContentFolder(std::filesystem::path root);

    // The disk path of a content file, its folders made; the caller writes
    // the file there. A path given twice, or not in lower case, throws.
    std::string Claim(const std::string& path);
    void WriteText(const std::string& path, const std::string& text);
    // Claims the path and writes the bytes there as they are.
    void WriteBytes(const std::string& path, const std::string& bytes);

    const std::filesystem::path& Root() const { return mRoot; }
    const std::set<std::string>& Paths() const { return mPaths; }

    // Packs every written file into the archive (its contents scrambled),
    // which is replaced only once it is complete.
    void PackArchive(const std::string& archivePath) const;

private:
    std::filesystem::path mRoot;
    std::set<std::string> mPaths;
};

// A folder of its own under the system's temporary folder, removed with
// everything in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

} // namespace SampleContent
