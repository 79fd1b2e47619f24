#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace AppLib {

class GameObject;

// The positions in the board's object list of the objects that can take
// part in a collision test: those collidable when the list was taken. A
// pair with an object that is not collidable tests nothing (nor its
// children), so the collision pass walks only these instead of every
// bubble and speck on the board.
//
// Objects appended to the board's list are looked at when a walk first
// meets them. The rest stays true while no object turns collidable and
// none leaves the list: an object turns collidable only through
// GameObject::SetCollidable, which counts such turns, and the board says
// when it took an object off: where from, when it knows, and the positions
// follow; else the list is taken again on the next walk, as after a turn.
class CollisionCandidates {
public:
    using ObjectList = std::vector<GameObject*>;

    // The board's list lost an entry.
    void Invalidate();
    // The board's list lost the entries at these places (ascending, as they
    // were before), the others keeping their order: the positions follow
    // without a new look at every object's flag.
    void Drop(const std::vector<size_t>& places);

    // Calls visit(object) for every object at position `first` or later
    // that may collide, in list order, up to the list's length at the call.
    template <class Visit> void ForEachFrom(const ObjectList& objects, size_t first, Visit visit)
    {
        Refresh(objects);
        const size_t end = objects.size();
        for (size_t k = FirstCandidateAtOrAfter(first); k < mPositions.size() && mPositions[k] < end; ++k)
            visit(objects[mPositions[k]]);
    }

    // The positions of the objects that may collide, in list order, brought
    // up to date with the list.
    const std::vector<size_t>& Positions(const ObjectList& objects);
    // How many times the positions were taken anew rather than extended.
    uint64_t Retakes() const;

private:
    void Refresh(const ObjectList& objects);
    size_t FirstCandidateAtOrAfter(size_t first) const;

    std::vector<size_t> mPositions;
    // The length of the board's list when the positions were taken.
    size_t mListedSize = 0;
    // GameObject::CollidableTurns() when the positions were taken.
    uint64_t mCollidableTurns = 0;
    uint64_t mRetakes = 0;
    bool mValid = false;
};

} // namespace AppLib
