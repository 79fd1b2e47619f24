#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Pak {

// The items of a folder by name, for look-ups: a table of hashed names that
// a look-up mostly finds in one slot, where a search tree visits a node on
// each of its levels, each of which may have left the processor's caches
// while files are read. Items are those of a map from name to
// std::unique_ptr<Item> whose keys equal the items' mName; the map stays
// the folder's own record (and its order, for listings) and must not change
// after the index is built.
template <typename Item> class PakNameIndex {
public:
    // Indexes every item of the map under its name.
    template <typename Map> void Build(const Map& items)
    {
        size_t size = 1;
        while (size < 2 * items.size())
            size *= 2;
        mSlots.assign(items.empty() ? 0 : size, Slot());
        for (const auto& named : items) {
            Item* item = named.second.get();
            const uint64_t hash = Hash(item->mName);
            size_t at = static_cast<size_t>(hash) & (mSlots.size() - 1);
            while (mSlots[at].item != nullptr)
                at = (at + 1) & (mSlots.size() - 1);
            mSlots[at] = { hash, item };
        }
    }

    // The item of that name, or null.
    Item* Find(std::string_view name) const
    {
        if (mSlots.empty())
            return nullptr;
        const uint64_t hash = Hash(name);
        // At most half the slots are taken: the probe meets an empty one.
        for (size_t at = static_cast<size_t>(hash) & (mSlots.size() - 1); mSlots[at].item != nullptr;
             at = (at + 1) & (mSlots.size() - 1)) {
            if (mSlots[at].hash == hash && mSlots[at].item->mName == name)
                return mSlots[at].item;
        }
        return nullptr;
    }

private:
    struct Slot {
        uint64_t hash = 0;
        Item* item = nullptr;
    };

    static uint64_t Hash(std::string_view name) { return std::hash<std::string_view>()(name); }

    std::vector<Slot> mSlots;
};

} // namespace Pak
