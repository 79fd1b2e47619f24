// The replay program of the fuzz targets in the test build:
//
//     fuzz_replay <target> <input file or folder>...
//
// feeds the named target's input function each file named once, and every
// file of each folder named (in name order). A finding fails the way it did
// under libFuzzer: a sanitizer report or an abort.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Each target's input function, compiled under the name FuzzInput_<target>.
#define FUZZ_TARGET(name) extern "C" int FuzzInput_##name(const uint8_t* data, size_t size);
#include "fuzztargets.inc"
#undef FUZZ_TARGET

namespace {

using FuzzInput = int (*)(const uint8_t* data, size_t size);

struct FuzzTarget {
    const char* name;
    FuzzInput input;
};

#define FUZZ_TARGET(name) { #name, FuzzInput_##name },
constexpr FuzzTarget kTargets[] = {
#include "fuzztargets.inc"
};
#undef FUZZ_TARGET

// The input function of the target of the name; null for none.
FuzzInput FindTarget(const char* name)
{
    for (const FuzzTarget& target : kTargets) {
        if (std::strcmp(target.name, name) == 0)
            return target.input;
    }
    return nullptr;
}

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& argument)
{
    if (!std::filesystem::is_directory(argument))
        return { argument };
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(argument)) {
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

bool Replay(FuzzInput fuzzInput, const std::filesystem::path& input)
{
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", input.c_str());
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fuzzInput(bytes.data(), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const FuzzInput fuzzInput = argc > 1 ? FindTarget(argv[1]) : nullptr;
    if (!fuzzInput) {
        std::fprintf(stderr, "usage: fuzz_replay <target> <input file or folder>...\n");
        return 2;
    }
    size_t replayed = 0;
    for (int i = 2; i < argc; ++i) {
        for (const auto& input : InputsOf(argv[i])) {
            if (!Replay(fuzzInput, input))
                return 1;
            ++replayed;
        }
    }
    std::printf("replayed %zu inputs\n", replayed);
    // A corpus that has gone missing must not pass as replayed.
    return replayed > 0 ? 0 : 1;
}
