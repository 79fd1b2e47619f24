/*
 * Checks that a PakNameIndex built from a name-keyed map of owned items returns each item's
 * pointer for its exact name, and null for near misses at many sizes and after rebuilding with an
 * empty map.
 */
#include "appframework/paknameindex.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

struct Named {
    std::string mName;
};

using NamedMap = std::map<std::string, std::unique_ptr<Named>, std::less<>>;

// Item i is named "f<i>.bin", which is also its key.
NamedMap MakeItems(int count)
{
    NamedMap items;
    for (int i = 0; i < count; ++i) {
        const std::string name = "f" + std::to_string(i) + ".bin";
        items[name] = std::make_unique<Named>(Named { name });
    }
    return items;
}

TEST(PakNameIndex, FindsEveryItemAndNothingElseAtAnyFill)
{
    // Sizes around the powers of two the table grows by, so that probes
    // wrap past the table's end and runs of taken slots form.
    for (const int count : { 0, 1, 2, 3, 4, 5, 63, 64, 65, 1000 }) {
        const NamedMap items = MakeItems(count);
        Pak::PakNameIndex<Named> index;
        index.Build(items);
        for (const auto& [name, item] : items)
            EXPECT_EQ(index.Find(name), item.get()) << count << " " << name;
        // Near misses: empty, prefixes, a case change, a trailing space, and the name one past the
        // last item.
        const std::string absent[]
            = { "", "f", "f0", "f0.bi", "F0.bin", "f0.bin ", "f" + std::to_string(count) + ".bin" };
        for (const std::string& name : absent)
            EXPECT_EQ(index.Find(name), nullptr) << count << " '" << name << "'";
    }
}

TEST(PakNameIndex, BuildingAgainForgetsTheEarlierItems)
{
    Pak::PakNameIndex<Named> index;
    const NamedMap many = MakeItems(100);
    index.Build(many);
    const NamedMap none;
    // Rebuilding with an empty map must leave no earlier item findable.
    index.Build(none);
    EXPECT_EQ(index.Find("f0.bin"), nullptr);
}

} // namespace
