/*
 * ContentFolder checks each content path once, makes its folders and hands back the disk path.
 * WriteText and WriteBytes go through Claim, so every written file ends up in the path set.
 * PackArchive rebuilds a folder tree from that set for the archive writer, pointing each entry at
 * its file under the root. ScratchFolder makes a uniquely named folder with mkdtemp and removes
 * it, with everything in it, in its destructor.
 */
#include "content/contentfolder.h"

#include "appframework/pakformat.h"
#include "appframework/pakwriter.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace SampleContent {

namespace {

// Only the ASCII capitals fail, so "images/UI/a.png" stops at 'U'. Digits, punctuation and bytes
// above 127 all pass.
bool IsLowerCase(const std::string& text)
{
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z')
            return false;
    }
    return true;
}

// The folder of the source tree that holds the path's parent folders,
// made on the way.
Pak::PakSourceFolder& FolderFor(Pak::PakSourceFolder& root, const std::filesystem::path& path)
{
    Pak::PakSourceFolder* folder = &root;
    // For "images/ui/paper.png" the parts are "images" and "ui". A top-level file has an empty
    // parent, so the root itself is returned.
    for (const std::filesystem::path& part : path.parent_path()) {
        Pak::PakSourceFolder* found = nullptr;
        for (Pak::PakSourceFolder& child : folder->folders) {
            if (child.name == part.string())
                found = &child;
        }
        if (found == nullptr) {
            folder->folders.push_back(Pak::PakSourceFolder { part.string(), {}, {} });
            // The pointer is taken after push_back, because push_back may move the children
            // already in the vector.
            found = &folder->folders.back();
        }
        folder = found;
    }
    return *folder;
}

} // namespace

ContentFolder::ContentFolder(std::filesystem::path root)
    : mRoot(std::move(root))
{
}

std::string ContentFolder::Claim(const std::string& path)
{
    // A leading '/' would make mRoot / path drop the root and point outside the folder.
    if (path.empty() || path.front() == '/' || !IsLowerCase(path))
        throw std::runtime_error("not a content path in lower case: " + path);
    if (!mPaths.insert(path).second)
        throw std::runtime_error("written twice: " + path);
    const std::filesystem::path diskPath = mRoot / path;
    std::error_code error;
    // The error_code overload turns a failure into the runtime_error below. A folder that already
    // exists is not an error.
    std::filesystem::create_directories(diskPath.parent_path(), error);
    if (error)
        throw std::runtime_error("cannot make the folder " + diskPath.parent_path().string());
    return diskPath.string();
}

void ContentFolder::WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, text);
}

void ContentFolder::WriteBytes(const std::string& path, const std::string& bytes)
{
    const std::string diskPath = Claim(path);
    std::ofstream file(diskPath, std::ios::binary);
    file << bytes;
    file.close();
    // Closing first flushes the stream, so a failed flush also shows in the stream's state.
    if (!file)
        throw std::runtime_error("cannot write " + diskPath);
}

void ContentFolder::PackArchive(const std::string& archivePath) const
{
    // The set holds the paths in byte order, so folders and files are
    // listed in name order and the archive's bytes follow from the content
    // alone.
    Pak::PakSourceFolder root;
    for (const std::string& path : mPaths) {
        const std::filesystem::path relative(path);
        FolderFor(root, relative)
            .files.push_back(
                Pak::PakSourceFile { relative.filename().string(), (mRoot / relative).string() });
    }
    std::string error;
    // On failure, WritePakArchive leaves its message in error.
    if (!Pak::WritePakArchive(root, archivePath, Pak::ARCHIVE_MODE_SCRAMBLED, error))
        throw std::runtime_error(error);
}

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "samplecontent-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, which is why it gets the string's writable buffer.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    mPath = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // Errors are ignored so that the destructor never throws.
    std::filesystem::remove_all(mPath, ignored);
}

} // namespace SampleContent
