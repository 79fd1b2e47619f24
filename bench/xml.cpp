// XML reading: a 2 MB file laid out like the game's level files (levels of
// waves of vehicles with attributes, some text with entities, comments)
// read from disk and taken item by item through XMLParser. The peer is
// libexpat reading the same file and parsing it with handlers that keep
// each element's name, attributes and text, as the items do.

#include "bench/comparison.h"

#include "appframework/xmlelement.h"
#include "appframework/xmlparser.h"

#include <expat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The generator stops at the first level boundary past this size, so the file ends up a little
// larger.
constexpr size_t kFileSize = 2 * 1024 * 1024;

// Set once in main from the folder mkdtemp made; gPath is the file inside it that both readers
// open.
std::string gFolder;
std::string gPath;

// Writes levels until the file reaches kFileSize.
void WriteLevels(const std::string& path)
{
    const char* const vehicles[] = { "tank", "jeep", "boat", "helicopter", "submarine" };
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n<levels>\n";
    // The size is checked only before each level, so the file exceeds kFileSize by less than one
    // level plus the closing tag.
    for (int level = 0; out.tellp() < static_cast<std::streamoff>(kFileSize); ++level) {
        out << "  <level name=\"Harbour " << level << "\" id=\"" << level << "\" time=\"" << 60 + level % 90
            << "\">\n";
        out << "    <!-- waves of level " << level << " -->\n";
        out << "    <intro>Smash the harbour &amp; everything in it before the fleet arrives.</intro>\n";
        for (int wave = 0; wave < 6; ++wave) {
            out << "    <wave delay=\"" << wave * 2.5 << "\" count=\"8\">\n";
            for (int vehicle = 0; vehicle < 8; ++vehicle) {
                // Kinds and positions rotate without randomness, so every run writes the same
                // file: level 0, wave 1, vehicle 2 gives index 3, "helicopter", x = (194 + 13) %
                // 1366 = 207, y = 122 % 768 = 122.
                out << "      <vehicle type=\"" << vehicles[(level + wave + vehicle) % 5] << "\" x=\""
                    << (vehicle * 97 + wave * 13) % 1366 << "\" y=\"" << (vehicle * 61 + level) % 768
                    << "\" health=\"" << 10 + vehicle * 5 << "\" speed=\"" << 1.25 + vehicle * 0.5
                    << "\"/>\n";
            }
            out << "    </wave>\n";
        }
        out << "  </level>\n";
    }
    out << "</levels>\n";
    std::ofstream(path, std::ios::binary) << out.str();
}

void ReadOurs(benchmark::State& state)
{
    int64_t items = 0;
    // Each iteration opens the file afresh, so the disk read is timed on both sides.
    for (auto _ : state) {
        AppLib::XMLParser parser;
        if (!parser.OpenFile(gPath)) {
            state.SkipWithError("the file did not open");
            return;
        }
        AppLib::XMLElement item;
        while (parser.NextElement(item)) {
            // Touching each item's value keeps the read from being optimised away.
            benchmark::DoNotOptimize(item.mValue.data());
            ++items;
        }
        // NextElement returns false both at the end and on an error; only HasFailed tells them
        // apart.
        if (parser.HasFailed()) {
            state.SkipWithError("the file did not parse");
            return;
        }
    }
    // The total over all iterations divided by their number gives the items per pass.
    state.counters["items"] = static_cast<double>(items) / static_cast<double>(state.iterations());
}

// What the expat handlers keep of the element being read.
struct ExpatItem {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
    int64_t items = 0;
};

// Expat passes attributes as a null-terminated array of name and value pairs, hence the step of
// two.
void StartElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto* item = static_cast<ExpatItem*>(data);
    item->name = name;
    item->attributes.clear();
    for (int i = 0; attributes[i]; i += 2)
        item->attributes[attributes[i]] = attributes[i + 1];
    // Both opening and closing tags count as items.
    ++item->items;
}

void EndElement(void* data, const XML_Char* name)
{
    auto* item = static_cast<ExpatItem*>(data);
    item->name = name;
    ++item->items;
}

void Text(void* data, const XML_Char* text, int length)
{
    // Each run of character data replaces the text kept before it.
    static_cast<ExpatItem*>(data)->text.assign(text, static_cast<size_t>(length));
}

void ReadPeer(benchmark::State& state)
{
    int64_t items = 0;
    for (auto _ : state) {
        std::ifstream in(gPath, std::ios::binary);
        // The whole file is read into memory first, so expat parses it in a single final call.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        XML_Parser parser = XML_ParserCreate(nullptr);
        ExpatItem item;
        XML_SetUserData(parser, &item);
        XML_SetElementHandler(parser, StartElement, EndElement);
        XML_SetCharacterDataHandler(parser, Text);
        const bool parsed
            = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
        // Freeing the parser before checking the result releases it on the error path too.
        XML_ParserFree(parser);
        if (!parsed) {
            state.SkipWithError("the file did not parse");
            return;
        }
        items += item.items;
    }
    state.counters["items"] = static_cast<double>(items) / static_cast<double>(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    char folder[] = "/tmp/krelstorm-xml-bench-XXXXXX";
    // mkdtemp fills in the X's and creates the folder; on failure the benchmark exits with status
    // 1.
    if (!mkdtemp(folder))
        return 1;
    gFolder = folder;
    gPath = gFolder + "/levels.xml";
    WriteLevels(gPath);
    Bench::RegisterComparison("xml", ReadOurs, ReadPeer);
    const int status = Bench::RunComparisons(argc, argv, [](const Bench::ComparisonReporter& reporter) {
        Bench::PrintComparison(reporter, "xml", "XML, 2 MB levels file item by item", "libexpat");
    });
    // The generated file and its folder are removed once both readers have run.
    std::filesystem::remove_all(gFolder);
    return status;
}
