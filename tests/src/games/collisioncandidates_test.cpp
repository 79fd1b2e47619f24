// The collision candidates of a board's list: after entries leave by their
// places, the positions must be those a fresh look at the shorter list
// gives, objects appended since the last look included.

#include "src/games/collisioncandidates.h"

#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::CollisionCandidates;
using AppLib::GameObject;

class CollisionCandidatesTest : public ::testing::Test {
protected:
    // A list of objects, collidable where the pattern says 1.
    void MakeList(const std::vector<int>& collidable)
    {
        for (const int flag : collidable) {
            owned.push_back(std::make_unique<ProbeObject>());
            owned.back()->SetCollidable(flag != 0);
            list.push_back(owned.back().get());
        }
    }
    void Erase(const std::vector<size_t>& places)
    {
        for (auto place = places.rbegin(); place != places.rend(); ++place)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(*place));
    }
    std::vector<size_t> FreshPositions()
    {
        CollisionCandidates fresh;
        return fresh.Positions(list);
    }

    BoardWorld world;
    std::vector<std::unique_ptr<ProbeObject>> owned;
    CollisionCandidates::ObjectList list;
};

TEST_F(CollisionCandidatesTest, AfterEntriesLeaveByTheirPlacesThePositionsAreThoseOfAFreshLook)
{
    const struct {
        const char* name;
        std::vector<int> looked;
        // Appended after the last look, before the entries leave.
        std::vector<int> appended;
        std::vector<size_t> places;
    } cases[] = {
        { "quiet ones before candidates", { 1, 0, 1, 0, 0, 1 }, {}, { 1, 3 } },
        { "candidates leave", { 1, 1, 0, 1, 1 }, {}, { 0, 3, 4 } },
        { "every entry leaves", { 1, 0, 1 }, {}, { 0, 1, 2 } },
        { "nothing leaves", { 0, 1, 1 }, {}, {} },
        { "appended ones leave too", { 1, 0, 1 }, { 1, 0, 1 }, { 1, 3, 4 } },
        { "only appended ones leave", { 0, 1 }, { 1, 1, 0 }, { 2, 4 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        owned.clear();
        list.clear();
        MakeList(c.looked);
        CollisionCandidates candidates;
        candidates.Positions(list);
        MakeList(c.appended);
        Erase(c.places);
        candidates.Drop(c.places);
        EXPECT_EQ(candidates.Positions(list), FreshPositions());
        EXPECT_EQ(candidates.Retakes(), 1u) << "followed, not taken again";
    }
}

TEST_F(CollisionCandidatesTest, EntriesLeavingBeforeAnyLookLeaveTheFirstLookWhole)
{
    MakeList({ 1, 0, 1, 1 });
    CollisionCandidates candidates;
    const std::vector<size_t> places = { 0, 2 };
    Erase(places);
    candidates.Drop(places);
    EXPECT_EQ(candidates.Positions(list), FreshPositions());
}

} // namespace
