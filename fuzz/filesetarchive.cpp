/*
 * Mounts one fuzz input, split into a small file set, on the shared file layer for the object's
 * lifetime. The constructor splits the bytes, PackFiles writes each part to the scratch folder
 * under its index name and packs them into a plain archive, then the layer is set to read archives
 * only; the destructor drops every archive.
 */
#include "filesetarchive.h"

#include "fuzzworkspace.h"

#include "appframework/pakformat.h"
#include "appframework/pakinterface.h"
#include "appframework/pakwriter.h"

namespace {

std::string PackFiles(const std::vector<std::string>& files)
{
    const FuzzWorkspace& workspace = FuzzWorkspace::Get();
    Pak::PakSourceFolder root;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string name = FileSetArchive::FileName(i);
        root.files.push_back({ name, workspace.WriteFile("fileset/" + name, files[i]) });
    }
    const std::string archive = workspace.PathOf("fileset.qzd");
    std::string error;
    FuzzRequire(Pak::WritePakArchive(root, archive, Pak::ARCHIVE_MODE_PLAIN, error), "the file set packs");
    return archive;
}

} // namespace

FileSetArchive::FileSetArchive(const uint8_t* data, size_t size)
{
    Pak::PakInterface& layer = FuzzWorkspace::Get().Layer();
    // This is set before the archive is added, so names a file includes find nothing on the disk.
    layer.SetDefaultSource(Pak::SOURCE_ARCHIVE_ONLY);
    FuzzRequire(layer.AddArchive(PackFiles(SplitFiles(data, size)), true), "the packed file set opens");
}

FileSetArchive::~FileSetArchive()
{
    FuzzWorkspace::Get().Layer().RemoveAllArchives();
}

std::vector<std::string> FileSetArchive::SplitFiles(const uint8_t* data, size_t size)
{
    // The list starts with one empty file, so an empty input still gives an empty main.xml. With
    // kMaxFiles 8, only seven zeros split the input, so "a\0b\0" gives "a", "b" and "".
    std::vector<std::string> files(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && files.size() < kMaxFiles)
            files.emplace_back();
        else
            files.back() += static_cast<char>(data[i]);
    }
    return files;
}

std::string FileSetArchive::FileName(size_t index)
{
    return index == 0 ? kMainFile : std::to_string(index) + ".xml";
}
