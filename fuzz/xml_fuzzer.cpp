// The XML reader: the input is a set of files separated by zero bytes, the
// first "main.xml", the others "1.xml", "2.xml" and so on for includes to
// name; past the last file's separator zero bytes are the last file's. They are packed into a data archive that the file layer reads alone,
// so includes reach nothing outside the set. The reader must deliver items
// until the end or until it fails with an error text.

#include "fuzzworkspace.h"

#include "appframework/pakformat.h"
#include "appframework/pakinterface.h"
#include "appframework/pakwriter.h"
#include "appframework/xmlparser.h"

#include <string>
#include <vector>

namespace {

constexpr size_t kMaxFiles = 8;

std::vector<std::string> SplitFiles(const uint8_t* data, size_t size)
{
    std::vector<std::string> files(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && files.size() < kMaxFiles)
            files.emplace_back();
        else
            files.back() += static_cast<char>(data[i]);
    }
    return files;
}

std::string FileName(size_t index)
{
    return index == 0 ? "main.xml" : std::to_string(index) + ".xml";
}

std::string PackFiles(const std::vector<std::string>& files)
{
    const FuzzWorkspace& workspace = FuzzWorkspace::Get();
    Pak::PakSourceFolder root;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string name = FileName(i);
        root.files.push_back({ name, workspace.WriteFile("xml/" + name, files[i]) });
    }
    const std::string archive = workspace.PathOf("xml.qzd");
    std::string error;
    FuzzRequire(Pak::WritePakArchive(root, archive, Pak::ARCHIVE_MODE_PLAIN, error), "the file set packs");
    return archive;
}

void ReadAll(AppLib::XMLParser& parser)
{
    AppLib::XMLElement item;
    while (parser.NextElement(item))
        FuzzRequire(item.mKind != AppLib::XMLElement::KIND_NONE && item.mKind != AppLib::XMLElement::KIND_COMMENT,
            "delivered items have a kind");
    FuzzRequire(!parser.HasFailed() || !parser.GetErrorText().empty(), "a failed reader says why");
    FuzzRequire(!parser.NextElement(item), "a finished reader stays finished");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Pak::PakInterface& layer = FuzzWorkspace::Get().Layer();
    layer.SetDefaultSource(Pak::SOURCE_ARCHIVE_ONLY);
    FuzzRequire(layer.AddArchive(PackFiles(SplitFiles(data, size)), true), "the packed file set opens");
    AppLib::XMLParser parser;
    FuzzRequire(parser.OpenFile("main.xml"), "the main file opens");
    ReadAll(parser);
    layer.RemoveAllArchives();
    return 0;
}
