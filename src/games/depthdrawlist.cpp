/*
 * Keeps one intrusive list per bucket through the objects' mDrawPrev and mDrawNext. Insert appends
 * to the tail of the bucket that BucketOf picks, and Draw walks the buckets from 0 upwards, each
 * from its head.
 */
#include "src/games/depthdrawlist.h"

#include "src/gameobject.h"

namespace AppLib {

void DepthDrawList::SetBucketCount(int count)
{
    mBuckets.reset();
    mBucketCount = count > 0 ? count : 0;
    if (mBucketCount > 0)
        mBuckets = std::make_unique<Bucket[]>(static_cast<size_t>(mBucketCount));
}

void DepthDrawList::Clear()
{
    for (int i = 0; i < mBucketCount; ++i)
        mBuckets[i] = Bucket();
}

int DepthDrawList::BucketOf(float sortKey) const
{
    if (mBucketCount == 0)
        return 0;
    const float last = static_cast<float>(mBucketCount - 1);
    // Clamped while still a float: a huge key would overflow the int, and
    // a NaN fails every comparison, so it lands in bucket 0.
    float index = last * sortKey;
    // With 5 buckets a key of 0.5 gives 4 x 0.5 = 2; a key of 3 gives 12, clamped to 4; a negative
    // key or NaN gives 0.
    if (!(index > 0.0f))
        index = 0.0f;
    else if (index > last)
        index = last;
    return static_cast<int>(index);
}

void DepthDrawList::Insert(GameObject* object)
{
    if (mBucketCount == 0)
        return;
    Bucket& bucket = mBuckets[BucketOf(object->GetSortDepth())];
    // A fresh tail, so the draw walk stops here even if the object still holds links from an
    // earlier frame.
    object->mDrawNext = nullptr;
    if (!bucket.first) {
        object->mDrawPrev = nullptr;
        bucket.first = object;
    } else {
        object->mDrawPrev = bucket.last;
        bucket.last->mDrawNext = object;
    }
    bucket.last = object;
}

void DepthDrawList::Draw(IGraphicsDevice* device)
{
    for (int i = 0; i < mBucketCount; ++i) {
        for (GameObject* object = mBuckets[i].first; object; object = object->mDrawNext)
            object->Draw(device);
    }
}

} // namespace AppLib
