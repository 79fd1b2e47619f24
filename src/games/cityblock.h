#pragma once

#include <vector>

namespace AnimLib {
class Anim;
}

namespace AppLib {

class GameObject;

// One stretch of a city street: a ground tile and the objects that stand on
// it (objects drawn with the tile, back buildings behind the road, and
// decorations). The city mode makes the blocks, keeps them in x order,
// updates and draws the listed objects and destroys the blocks; bosses read
// and change them too.
//
// A block owns its tile copy and every object of its three lists. Those
// objects are never on the board's object list: the block alone updates,
// draws and deletes them. A list entry may be null; the operations skip
// null entries. Main thread only.
struct CityBlock {
    CityBlock() = default;
    // Deletes every listed object (the three lists in order), then releases
    // the tile when there is one.
    ~CityBlock();
    CityBlock(const CityBlock&) = delete;
    CityBlock& operator=(const CityBlock&) = delete;

    // Moves the block by dx: its x and extents, and every listed object.
    void Shift(int dx);
    // Deletes every listed object and empties the lists; the tile and the
    // block's place stay.
    void DeleteObjects();

    // Left x, where the tile is drawn with its origin; and the tile's y.
    int mX = 0;
    int mY = 0;
    // The leftmost and rightmost x covered by the block or its back
    // buildings.
    int mExtentLeft = 0;
    int mExtentRight = 0;
    // The tile's width.
    int mWidth = 0;
    // Owned copy, origin (0, 0); may be null.
    AnimLib::Anim* mTile = nullptr;
    std::vector<GameObject*> mObjects;
    std::vector<GameObject*> mBackBuildings;
    std::vector<GameObject*> mDecorations;
    // The three lists are drawn; the tile is drawn and animated (without
    // it the block draws nothing).
    bool mShowObjects = true;
    bool mShowTile = true;
    // The block was made for a building (CityGame::AddBuildingBlock).
    bool mHasBuilding = false;

private:
    // The three lists in their order.
    std::vector<std::vector<GameObject*>*> Lists();
};

} // namespace AppLib
