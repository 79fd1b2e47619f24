// The XML reader: the input is a set of files (see FileSetArchive) read from
// "main.xml" on, includes resolved within the set. The reader must deliver
// items until the end or until it fails with an error text.

#include "filesetarchive.h"
#include "fuzzworkspace.h"

#include "appframework/xmlparser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FileSetArchive files(data, size);
    AppLib::XMLParser parser;
    FuzzRequire(parser.OpenFile(FileSetArchive::kMainFile), "the main file opens");
    AppLib::XMLElement item;
    while (parser.NextElement(item)) {
        FuzzRequire(
            item.mKind != AppLib::XMLElement::KIND_NONE && item.mKind != AppLib::XMLElement::KIND_COMMENT,
            "delivered items have a kind");
    }
    FuzzRequire(!parser.HasFailed() || !parser.GetErrorText().empty(), "a failed reader says why");
    FuzzRequire(!parser.NextElement(item), "a finished reader stays finished");
    return 0;
}
