#include "src/games/collisionbroadphase.h"

#include "src/gameobject.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>

namespace AppLib {

namespace {

// Entries this many times larger than the median entry are checked on
// their own, so that one large object does not fill the grid.
constexpr float kWideEntryFactor = 8.0f;

// Adds the bounds of the object and its whole child tree, and widens the
// gate to the widest collision gate radius among them; false when one of
// them is not known.
bool AddTreeBounds(GameObject* object, CollisionBounds& bounds, float& gate)
{
    CollisionBounds own;
    if (!object->GetCollisionBounds(&own))
        return false;
    const float radius = std::fabs(object->GetCollisionGateRadius());
    if (!std::isfinite(radius))
        return false;
    gate = std::max(gate, radius);
    bounds.AddBounds(own);
    for (GameObject* child : object->mChildren) {
        if (!AddTreeBounds(child, bounds, gate))
            return false;
    }
    return true;
}

bool ByObject(const std::pair<GameObject*, uint32_t>& a, const std::pair<GameObject*, uint32_t>& b)
{
    return std::less<GameObject*>()(a.first, b.first);
}

// Entries marked near an object, one bit each in a set that is all clear
// before and after: read out in list order without sorting. Entries are
// marked from the first one asked for on.
class NearMarks {
public:
    NearMarks(std::vector<uint64_t>& bits, uint32_t firstEntry)
        : mBits(bits)
        , mFirstEntry(firstEntry)
    {
    }

    // Marks the entry when `near` holds; without a branch, since whether
    // it holds follows no pattern the processor could predict.
    void MarkIf(uint32_t entry, bool near)
    {
        mBits[entry / 64] |= uint64_t { near } << (entry % 64);
    }

    // The marked entries in order into `near`; the marks are cleared.
    void ReadOut(std::vector<uint32_t>& near)
    {
        near.clear();
        for (size_t word = mFirstEntry / 64; word < mBits.size(); ++word) {
            uint64_t bits = mBits[word];
            mBits[word] = 0;
            for (; bits != 0; bits &= bits - 1)
                near.push_back(static_cast<uint32_t>(word * 64 + static_cast<size_t>(__builtin_ctzll(bits))));
        }
    }

private:
    std::vector<uint64_t>& mBits;
    uint32_t mFirstEntry;
};

// How many candidates ahead of the bounding their fields are fetched.
constexpr size_t kBoundFetchAhead = 4;

// Fetches the fields a pair's rules read of the later object (its type,
// whether it can collide, its flags, its children) into the processor's
// cache: the objects near one another lie anywhere in memory.
void FetchPairedFields(const GameObject* object)
{
    __builtin_prefetch(object);
    __builtin_prefetch(&object->mCollisionType);
    __builtin_prefetch(&object->mCollidable);
    __builtin_prefetch(&object->mDead);
    __builtin_prefetch(&object->mChildren);
    __builtin_prefetch(&object->mFlags);
}

// Fetches the fields its bounds are taken from: its type, outline, offset,
// position, parent and radius.
void FetchBoundedFields(const GameObject* object)
{
    __builtin_prefetch(object);
    __builtin_prefetch(&object->mCollisionType);
    __builtin_prefetch(&object->mWorldEdges);
    __builtin_prefetch(&object->mCollisionOffset);
    __builtin_prefetch(&object->mPos);
    __builtin_prefetch(&object->mParent);
}

float LargerSide(const CollisionBounds& bounds)
{
    return std::max(bounds.maxX - bounds.minX, bounds.maxY - bounds.minY);
}

GameObject* TopLevel(GameObject* object)
{
    while (object->mParent)
        object = object->mParent;
    return object;
}

} // namespace

CollisionBroadPhase::~CollisionBroadPhase()
{
    EndPass();
}

void CollisionBroadPhase::BeginPass()
{
    mChanges.clear();
    // A pass inside another board's pass walks every candidate: the log
    // stays the outer pass's.
    std::vector<GameObject*>* outer = GameObject::SetGeometryLog(&mChanges);
    if (outer) {
        GameObject::SetGeometryLog(outer);
        return;
    }
    mBuilt = false;
    mInPass = true;
}

void CollisionBroadPhase::EndPass()
{
    if (!mInPass)
        return;
    GameObject::SetGeometryLog(nullptr);
    mChanges.clear();
    mInPass = false;
}

bool CollisionBroadPhase::FindNear(
    const ObjectList& objects, size_t first, GameObject* object, CollisionCandidates& candidates)
{
    Sync(objects, first, candidates);
    CollisionBounds bounds;
    if (!object->GetCollisionBounds(&bounds))
        return false;
    // Its first shape test with an object within the radius gates rebuilds
    // its polygon: while that would change anything, every such object is
    // met, so that the rebuild happens at the same pair, and so is every
    // object the rebuilt polygon reaches.
    CollisionBounds rebuilt;
    if (object->IsWorldPolygonStale(&rebuilt)) {
        bounds.AddBounds(rebuilt);
        bounds.AddCircle(object->GetCollisionPos(), std::fabs(object->GetCollisionGateRadius()) + mWidestGate);
        if (!bounds.IsKnown())
            return false;
    }

    // Entries are in list order: those from this one on are at `first` or
    // later.
    const auto firstEntry = static_cast<uint32_t>(
        std::partition_point(mEntries.begin(), mEntries.end(), [first](const Entry& entry) {
            return entry.position < first;
        }) - mEntries.begin());
    mNearBits.resize((mEntries.size() + 63) / 64);
    NearMarks marks(mNearBits, firstEntry);
    const bool inOrder
        = mGrid.Query(bounds, firstEntry, [&marks](uint32_t entry, bool overlaps) { marks.MarkIf(entry, overlaps); });
    // Entries the grid passed over would be missed by a query before them.
    if (!inOrder)
        return false;
    for (const uint32_t index : mLoose) {
        const Entry& entry = mEntries[index];
        marks.MarkIf(index, index >= firstEntry && (!entry.known || entry.bounds.Overlaps(bounds)));
    }
    marks.ReadOut(mNear);
    for (const uint32_t entry : mNear)
        FetchPairedFields(mEntries[entry].object);
    return true;
}

void CollisionBroadPhase::Sync(const ObjectList& objects, size_t first, CollisionCandidates& candidates)
{
    const std::vector<size_t>& positions = candidates.Positions(objects);
    if (!mBuilt || candidates.Retakes() != mRetakes) {
        // Every bound is taken now: the changes noted so far are in them.
        mChanges.clear();
        Rebuild(objects, positions);
        mRetakes = candidates.Retakes();
        mBuilt = true;
        return;
    }
    for (size_t k = mEntries.size(); k < positions.size(); ++k) {
        const auto index = static_cast<uint32_t>(mEntries.size());
        AddEntry(objects[positions[k]], positions[k]);
        // Into its place among the others.
        const auto last = mByObject.end() - 1;
        std::rotate(std::lower_bound(mByObject.begin(), last, *last, ByObject), last, mByObject.end());
        MakeLoose(index);
    }
    ApplyChanges(objects, first);
}

void CollisionBroadPhase::Rebuild(const ObjectList& objects, const std::vector<size_t>& positions)
{
    mWidestGate = 0;
    mEntries.clear();
    mLoose.clear();
    mByObject.clear();
    for (size_t k = 0; k < positions.size(); ++k) {
        if (k + kBoundFetchAhead < positions.size())
            FetchBoundedFields(objects[positions[k + kBoundFetchAhead]]);
        AddEntry(objects[positions[k]], positions[k]);
    }
    std::sort(mByObject.begin(), mByObject.end(), ByObject);

    mSizes.clear();
    for (const Entry& entry : mEntries) {
        if (entry.known)
            mSizes.push_back(LargerSide(entry.bounds));
    }
    float median = 0;
    if (!mSizes.empty()) {
        auto middle = mSizes.begin() + static_cast<std::ptrdiff_t>(mSizes.size() / 2);
        std::nth_element(mSizes.begin(), middle, mSizes.end());
        median = *middle;
    }
    const float wide = median * kWideEntryFactor;
    mBoxes.clear();
    for (uint32_t index = 0; index < mEntries.size(); ++index) {
        Entry& entry = mEntries[index];
        if (!entry.known || LargerSide(entry.bounds) > wide) {
            MakeLoose(index);
            continue;
        }
        mBoxes.push_back(GridBox(entry, index));
        entry.gridded = true;
    }
    mGrid.Build(mBoxes, median);
}

CollisionGrid::Box CollisionBroadPhase::GridBox(const Entry& entry, uint32_t index)
{
    return { entry.bounds.minX, entry.bounds.maxX, entry.bounds.minY, entry.bounds.maxY, index };
}

void CollisionBroadPhase::AddEntry(GameObject* object, size_t position)
{
    Entry entry;
    entry.object = object;
    entry.position = position;
    Bound(entry);
    mByObject.emplace_back(object, static_cast<uint32_t>(mEntries.size()));
    mEntries.push_back(entry);
}

void CollisionBroadPhase::Bound(Entry& entry)
{
    entry.bounds = CollisionBounds();
    float gate = 0;
    entry.known = AddTreeBounds(entry.object, entry.bounds, gate);
    if (entry.known)
        mWidestGate = std::max(mWidestGate, gate);
}

void CollisionBroadPhase::MakeLoose(uint32_t index)
{
    Entry& entry = mEntries[index];
    if (entry.loose)
        return;
    if (entry.gridded) {
        mGrid.Drop(GridBox(entry, index));
        entry.gridded = false;
    }
    entry.loose = true;
    mLoose.push_back(index);
}

void CollisionBroadPhase::ApplyChanges(const ObjectList& objects, size_t first)
{
    // The object whose update and pairs run now changed by its own doing.
    GameObject* current = first > 0 && first <= objects.size() ? objects[first - 1] : nullptr;
    for (GameObject* changed : mChanges) {
        GameObject* object = TopLevel(changed);
        // An object that cannot collide meets nothing, and turning
        // collidable again retakes the candidates.
        if (object == current || !object->mCollidable)
            continue;
        const int64_t index = FindEntry(object);
        if (index < 0)
            continue;
        Entry& entry = mEntries[static_cast<size_t>(index)];
        // The walk has passed it: it is not paired as a later object again.
        if (entry.position < first)
            continue;
        // Out of the grid by the bounds it was laid with, then bounded anew.
        MakeLoose(static_cast<uint32_t>(index));
        Bound(entry);
    }
    mChanges.clear();
}

int64_t CollisionBroadPhase::FindEntry(GameObject* object) const
{
    const auto found = std::lower_bound(mByObject.begin(), mByObject.end(), std::make_pair(object, 0u), ByObject);
    if (found == mByObject.end() || found->first != object)
        return -1;
    return found->second;
}

} // namespace AppLib
