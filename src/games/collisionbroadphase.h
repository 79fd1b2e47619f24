#pragma once

#include "src/collisionbounds.h"
#include "src/games/collisioncandidates.h"
#include "src/games/collisiongrid.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace AppLib {

class GameObject;

// The broad phase of the board's collision pass: of the collision
// candidates from a position on, it picks those whose world bounds (their
// own and their child tree's) overlap an object's, and hands them over in
// list order, the order in which a walk over every candidate meets them.
// A pair it leaves out could not make a contact: outside its bounds an
// object's tests find none (GameObject::GetCollisionBounds). Nor could it
// rebuild the object's polygon in a way that shows: while a rebuild would
// change it (GameObject::IsWorldPolygonStale), the object's bounds reach
// over the radius gates of every candidate, and the widest gate among
// them, so the rebuild happens at the same pair as in a walk over all.
//
// Between BeginPass and EndPass the bounds are taken at the first query and
// again whenever the candidates are retaken (an object turned collidable or
// left the list). Objects appended during the pass are bounded when first
// met. A later object that changes its geometry by another object's doing
// (GameObject::NoteGeometryChange) is bounded anew; an object changes only
// through its own update once the walk has passed it, when it is no longer
// paired as a later object.
//
// Every candidate is handed over, as in a walk over all of them, for an
// object whose bounds are not known, and outside a pass; a candidate whose
// bounds are not known is handed over to every object.
class CollisionBroadPhase {
public:
    using ObjectList = std::vector<GameObject*>;

    CollisionBroadPhase() = default;
    CollisionBroadPhase(const CollisionBroadPhase&) = delete;
    CollisionBroadPhase& operator=(const CollisionBroadPhase&) = delete;
    // Ends a pass left running.
    ~CollisionBroadPhase();

    // A pass begins: geometry changes are noted until EndPass.
    void BeginPass();
    void EndPass();

    // Calls visit(candidate) for each collision candidate at position
    // `first` or later, up to the list's length at the call, whose bounds
    // overlap the object's, in list order.
    template <class Visit>
    void ForEachNear(
        const ObjectList& objects, size_t first, GameObject* object, CollisionCandidates& candidates, Visit visit)
    {
        if (!mInPass || !FindNear(objects, first, object, candidates)) {
            candidates.ForEachFrom(objects, first, visit);
            return;
        }
        for (const uint32_t entry : mNear)
            visit(mEntries[entry].object);
    }

private:
    struct Entry {
        GameObject* object = nullptr;
        size_t position = 0;
        CollisionBounds bounds;
        bool known = false;
        // In the grid, by the bounds it had when the grid was laid.
        bool gridded = false;
        // Checked on its own rather than through the grid.
        bool loose = false;
    };

    // Fills mNear with the entries near the object, in list order; false
    // when every candidate is to be handed over.
    bool FindNear(const ObjectList& objects, size_t first, GameObject* object, CollisionCandidates& candidates);
    // Brings the entries up to date with the candidates and the noted
    // changes.
    void Sync(const ObjectList& objects, size_t first, CollisionCandidates& candidates);
    void Rebuild(const ObjectList& objects, const std::vector<size_t>& positions);
    void AddEntry(GameObject* object, size_t position);
    void Bound(Entry& entry);
    static CollisionGrid::Box GridBox(const Entry& entry, uint32_t index);
    // Takes the entry out of the grid: it is checked on its own from now.
    void MakeLoose(uint32_t index);
    void ApplyChanges(const ObjectList& objects, size_t first);
    // The entry of a top-level object; -1 when it has none.
    int64_t FindEntry(GameObject* object) const;

    std::vector<Entry> mEntries;
    // The bounded entries when the entries were made, but for the larger
    // ones, which are loose from the start, and those made loose since.
    CollisionGrid mGrid;
    // Kept between builds of the grid so that a build allocates nothing.
    std::vector<float> mSizes;
    std::vector<CollisionGrid::Box> mBoxes;
    // The widest collision gate radius of the bounded entries' objects.
    float mWidestGate = 0;
    std::vector<uint32_t> mLoose;
    // Every entry by its object, for the noted changes.
    std::vector<std::pair<GameObject*, uint32_t>> mByObject;
    // The objects whose geometry changed since the last query.
    std::vector<GameObject*> mChanges;
    // The list an enclosing pass (another board's) noted into; it is told
    // every change too.
    std::vector<GameObject*>* mOuterChanges = nullptr;
    std::vector<uint32_t> mNear;
    // The entries near the object, one bit each, while a query gathers
    // them: read out in list order without sorting. All clear between
    // queries.
    std::vector<uint64_t> mNearBits;
    // CollisionCandidates::Retakes() when the entries were made.
    uint64_t mRetakes = 0;
    bool mBuilt = false;
    bool mInPass = false;
};

} // namespace AppLib
