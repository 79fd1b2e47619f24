// Generates the game's content: fonts, pictures, anims, sounds, music, the
// levels, the texts, the parameters, the resource manifest and the store's
// table, all made by this program.
//
//   samplecontent <folder>           writes <folder>/data.qzd
//   samplecontent --loose <folder>   writes the same files into <folder>
//
// The same program gives the same bytes: nothing depends on the time, the
// machine's fonts configuration or a random seed. The archive replaces one
// already there only once it is complete. Exit status 0 on success, 1 on
// any error (with the reason on standard error), 2 for wrong arguments.
//
// Each family of content (families/) adds its files and their entries in
// the tables; a new family is one more file and one more entry in
// Families().

#include "content/content.h"
#include "content/contentfolder.h"
#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/typefaces.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace SampleContent;

// The anims whose stills some family draws from.
std::set<StillOfAnim> StillsDrawnFrom()
{
    std::set<StillOfAnim> stills;
    for (const Family& family : Families()) {
        if (family.stillsDrawnFrom) {
            const std::set<StillOfAnim> own = family.stillsDrawnFrom();
            stills.insert(own.begin(), own.end());
        }
    }
    return stills;
}

// Runs every family into the folder, then writes the tables.
void Generate(ContentFolder& folder, const std::string& scratchFolder)
{
    KeepStillsOf(StillsDrawnFrom());
    Typefaces typefaces;
    Canvas::SetTypefaces(&typefaces);
    Content content(folder, typefaces, scratchFolder);
    for (const Family& family : Families()) {
        try {
            family.add(content);
        } catch (const std::exception& error) {
            Canvas::SetTypefaces(nullptr);
            throw std::runtime_error(std::string(family.name) + ": " + error.what());
        }
    }
    WriteTables(content);
    Canvas::SetTypefaces(nullptr);
}

void Run(bool loose, const std::filesystem::path& target)
{
    ScratchFolder scratch;
    std::error_code error;
    std::filesystem::create_directories(target, error);
    if (error)
        throw std::runtime_error("cannot make the folder " + target.string());
    if (loose) {
        ContentFolder folder(target);
        Generate(folder, scratch.Path().string());
        std::printf(
            "samplecontent: wrote %zu files into %s\n", folder.Paths().size(), target.string().c_str());
        return;
    }
    ContentFolder folder(scratch.Path() / "content");
    Generate(folder, scratch.Path().string());
    const std::string archive = (target / "data.qzd").string();
    folder.PackArchive(archive);
    std::printf("samplecontent: wrote %zu files to %s\n", folder.Paths().size(), archive.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool loose = !arguments.empty() && arguments.front() == "--loose";
    if (loose)
        arguments.erase(arguments.begin());
    if (arguments.size() != 1 || arguments[0].empty() || arguments[0][0] == '-') {
        std::fprintf(stderr,
            "usage: samplecontent <folder>           writes <folder>/data.qzd\n"
            "       samplecontent --loose <folder>   writes the content as loose files\n");
        return 2;
    }
    try {
        Run(loose, arguments[0]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "samplecontent: %s\n", error.what());
        return 1;
    }
}
