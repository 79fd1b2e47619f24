// The data archive: the input is an archive file. It is added to the file
// layer twice, read from the disk and preloaded; an accepted archive then has
// every entry read back through the layer the ways the loaders read, and
// each read must give exactly the entry's bytes. A damaged archive must be
// refused with a reason.

#include "fuzzworkspace.h"

#include "appframework/pakarchive.h"
#include "appframework/pakinterface.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A stored entry and the layer path that names it.
struct StoredEntry {
    std::string path;
    const Pak::PakEntry* entry;
};

void CollectEntries(
    const Pak::PakFolder& folder, const std::string& prefix, std::vector<StoredEntry>& entries)
{
    for (const auto& [name, entry] : folder.mFiles)
        entries.push_back({ prefix + name, entry.get() });
    for (const auto& [name, child] : folder.mFolders)
        CollectEntries(*child, prefix + name + "/", entries);
}

// The entry's contents read straight from the archive, descrambled.
std::string Contents(const Pak::PakArchive& archive, const Pak::PakEntry& entry)
{
    std::string bytes(entry.mDataSize, '\0');
    auto* data = reinterpret_cast<uint8_t*>(bytes.data());
    FuzzRequire(
        archive.ReadEntryData(entry, 0, data, bytes.size()) == bytes.size(), "an accepted entry reads whole");
    entry.DescrambleArchiveData(data, bytes.size(), 0);
    return bytes;
}

// Reads the file line by line as the text loaders do; the lines, carriage
// returns dropped, must put its contents together again.
void CheckLines(Pak::PakInterface& layer, const std::string& path, const std::string& contents)
{
    Pak::PFileHandle* file = layer.FOpen(path, "rt", Pak::SOURCE_ARCHIVE_ONLY);
    FuzzRequire(file != nullptr, "an entry opens by its path");
    std::string joined;
    char line[64];
    while (layer.FGetS(line, sizeof line, file) != nullptr)
        joined += line;
    FuzzRequire(layer.FEof(file), "lines run to the end of the entry");
    layer.FClose(file);
    std::string expected;
    for (char c : contents) {
        if (c != '\r')
            expected += c;
    }
    // A zero byte in the file ends the text of its line, as with fgets.
    if (contents.find('\0') == std::string::npos)
        FuzzRequire(joined == expected, "the lines are the entry's text");
}

// Reads the entry in pieces, seeking back and forth, against its contents.
void CheckPieces(Pak::PakInterface& layer, const std::string& path, const std::string& contents)
{
    Pak::PFileHandle* file = layer.FOpen(path, "rb", Pak::SOURCE_ARCHIVE_ONLY);
    FuzzRequire(file != nullptr, "an entry opens by its path");
    const int32_t size = static_cast<int32_t>(contents.size());
    char piece[7];
    for (int32_t start = size; start > 0;) {
        start = start > 7 ? start - 7 : 0;
        layer.FSeek(file, start, SEEK_SET);
        const int32_t got = layer.FRead(piece, 1, sizeof piece, file);
        FuzzRequire(got == std::min<int32_t>(7, size - start), "a piece reads up to the end");
        FuzzRequire(contents.compare(start, got, piece, got) == 0, "a piece holds the entry's bytes");
    }
    layer.FSeek(file, 1, SEEK_END);
    FuzzRequire(layer.FTell(file) == std::max(size - 1, 0), "seeks from the end stay inside");
    layer.FClose(file);
}

// Every file the layer's search of each folder finds must be in the tree.
void CheckSearch(Pak::PakInterface& layer, const Pak::PakFolder& folder, const std::string& prefix)
{
    AppLib::FileInfo info;
    Pak::PFindData* search = layer.FindFirstFile(prefix + "*", info);
    for (bool found = search != nullptr; found; found = layer.FindNextFile(search, info)) {
        const auto entry = folder.mFiles.find(info.mName);
        FuzzRequire(entry != folder.mFiles.end() && entry->second->mDataSize == info.mSize,
            "a search finds the folder's files");
    }
    layer.FindClose(search);
    for (const auto& [name, child] : folder.mFolders) {
        if (Pak::NormaliseArchivePath(name) == name)
            CheckSearch(layer, *child, prefix + name + "/");
    }
}

void CheckArchive(const std::string& path, bool preload)
{
    Pak::PakInterface& layer = FuzzWorkspace::Get().Layer();
    Pak::PakArchive archive;
    const bool opened = archive.OpenArchive(path, preload);
    FuzzRequire(opened == layer.AddArchive(path, preload), "the layer accepts what the reader accepts");
    FuzzRequire(opened == layer.GetArchiveErrorText().empty(), "a refused archive says why");
    if (!opened)
        return;

    std::vector<StoredEntry> entries;
    CollectEntries(archive.GetRoot(), "", entries);
    for (const StoredEntry& stored : entries) {
        const std::string contents = Contents(archive, *stored.entry);
        // The layer folds case in look-ups: an entry stored with capitals
        // cannot be opened, and one in look-up form must be.
        if (Pak::NormaliseArchivePath(stored.path) != stored.path)
            continue;
        std::string whole;
        FuzzRequire(Pak::ReadWholeFile(stored.path, Pak::SOURCE_ARCHIVE_ONLY, whole) == Pak::READ_WHOLE_OK,
            "an entry reads whole through the layer");
        FuzzRequire(whole == contents, "the layer gives the entry's bytes");
        CheckLines(layer, stored.path, contents);
        CheckPieces(layer, stored.path, contents);
    }
    CheckSearch(layer, archive.GetRoot(), "");
    layer.RemoveAllArchives();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzWorkspace::Get().WriteFile("data.qzd", data, size);
    CheckArchive(path, false);
    CheckArchive(path, true);
    return 0;
}
