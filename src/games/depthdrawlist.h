#pragma once

#include <memory>

class IGraphicsDevice;

namespace AppLib {

class GameObject;

// One depth layer of the playing field: the objects of the layer, linked
// for one frame into buckets by their sort key (GetSortDepth, 0 drawn
// first, 1 last) and drawn bucket by bucket. Objects of one bucket keep the
// order of insertion. The objects are linked through their mDrawPrev and
// mDrawNext members, which only these lists write; an object is in one
// bucket at a time, and the lists hold no ownership.
//
// Linking costs one multiplication and one append per object: the bucket
// array is allocated only by SetBucketCount, never while linking. A list
// without buckets (as made, or sized to 0) links and draws nothing. Main
// thread only.
class DepthDrawList {
public:
    DepthDrawList() = default;
    DepthDrawList(const DepthDrawList&) = delete;
    DepthDrawList& operator=(const DepthDrawList&) = delete;

    // Drops the bucket array and makes one of count empty buckets (none
    // for 0 or less).
    void SetBucketCount(int count);
    int GetBucketCount() const { return mBucketCount; }
    // Empties every bucket; the objects' links are left as they are and are
    // written again when the objects are inserted.
    void Clear();
    // Appends the object to the bucket of its sort key: (count - 1) x key,
    // clamped to the buckets before it is made a whole number (a key that
    // is not a number goes to bucket 0). Nothing without buckets.
    void Insert(GameObject* object);
    // Draws every linked object (its Draw), bucket 0 first.
    void Draw(IGraphicsDevice* device);

    // The bucket an object of the key goes to; 0 without buckets.
    int BucketOf(float sortKey) const;
    // The first object linked into the bucket; null when it is empty.
    GameObject* FirstIn(int bucket) const { return mBuckets[bucket].first; }

private:
    struct Bucket {
        GameObject* first = nullptr;
        GameObject* last = nullptr;
    };

    int mBucketCount = 0;
    std::unique_ptr<Bucket[]> mBuckets;
};

} // namespace AppLib
