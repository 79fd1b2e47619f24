#include "src/games/collisioncandidates.h"

#include "src/gameobject.h"

#include <algorithm>

namespace AppLib {

void CollisionCandidates::Invalidate()
{
    mValid = false;
}

void CollisionCandidates::Drop(const std::vector<size_t>& places)
{
    if (!mValid)
        return;
    // Each kept position moves down by the places dropped before it.
    size_t kept = 0;
    size_t dropped = 0;
    for (const size_t position : mPositions) {
        while (dropped < places.size() && places[dropped] < position)
            ++dropped;
        if (dropped < places.size() && places[dropped] == position)
            continue;
        mPositions[kept++] = position - dropped;
    }
    mPositions.resize(kept);
    // Entries appended since the last look are looked at from their new
    // places on.
    const auto listedDropped
        = static_cast<size_t>(std::lower_bound(places.begin(), places.end(), mListedSize) - places.begin());
    mListedSize -= listedDropped;
}

void CollisionCandidates::Refresh(const ObjectList& objects)
{
    const bool current
        = mValid && mCollidableTurns == GameObject::CollidableTurns() && objects.size() >= mListedSize;
    if (!current) {
        mPositions.clear();
        mListedSize = 0;
        ++mRetakes;
    }
    // Objects appended since are listed by their own flag.
    for (size_t i = mListedSize; i < objects.size(); ++i) {
        if (objects[i]->mCollidable)
            mPositions.push_back(i);
    }
    mListedSize = objects.size();
    mCollidableTurns = GameObject::CollidableTurns();
    mValid = true;
}

const std::vector<size_t>& CollisionCandidates::Positions(const ObjectList& objects)
{
    Refresh(objects);
    return mPositions;
}

uint64_t CollisionCandidates::Retakes() const
{
    return mRetakes;
}

size_t CollisionCandidates::FirstCandidateAtOrAfter(size_t first) const
{
    return static_cast<size_t>(
        std::lower_bound(mPositions.begin(), mPositions.end(), first) - mPositions.begin());
}

} // namespace AppLib
