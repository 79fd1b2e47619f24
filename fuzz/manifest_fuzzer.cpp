// The resource manifest: the input is a set of files (see FileSetArchive),
// the manifest "main.xml" and the files its includes name. Reading it must
// end in success or in a recorded error that says why.

#include "filesetarchive.h"
#include "fuzzworkspace.h"

#include "appframework/resourcemanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FileSetArchive files(data, size);
    AppLib::ResourceManager manager(nullptr, nullptr);
    const bool read = manager.ParseResourcesFile(FileSetArchive::kMainFile);
    FuzzRequire(read == !manager.HadError(), "the answer tells whether an error was recorded");
    FuzzRequire(read || !manager.GetErrorText().empty(), "a refused manifest says why");
    return 0;
}
