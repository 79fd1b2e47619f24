/*
 * Keeps a dragged window's client rectangle at the game's aspect ratio. The edge being dragged
 * decides which dimension leads: side edges and bottom corners keep the width, while top edges,
 * top corners and the bottom edge keep the height. The leading dimension snaps to the game's exact
 * size when it is within 5 % of it, and the other dimension is computed from screenWidth /
 * screenHeight. It uses no shared state.
 */
#include "appframework/drivers/windows/windowgeometry.h"

#include <cmath>

namespace {

// Within 5 % of the game's size counts as exactly the game's size.
bool NearGameSize(int size, int gameSize)
{
    // Example: 812 against a game width of 800 gives |1.015 - 1| = 0.015, which is below 0.05, so
    // it snaps; 750 gives 0.0625 and does not.
    return std::fabs(static_cast<float>(size) / static_cast<float>(gameSize) - 1.0f) < 0.05f;
}

} // namespace

ClientEdges SnapClientToAspect(uint64_t edge, ClientEdges client, int screenWidth, int screenHeight)
{
    // A zero or negative game size would make the aspect a division by zero, so the rectangle
    // comes back as proposed.
    if (screenWidth <= 0 || screenHeight <= 0)
        return client;
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    switch (edge) {
    case Platform::EdgeLeft:
    case Platform::EdgeRight:
    case Platform::EdgeBottomLeft:
    case Platform::EdgeBottomRight: {
        int width = client.right - client.left;
        if (NearGameSize(width, screenWidth)) {
            width = screenWidth;
            if (edge == Platform::EdgeLeft || edge == Platform::EdgeBottomLeft)
                client.left = client.right - width;
            else
                client.right = client.left + width;
        }
        // Height follows width, truncated toward zero: with a 1000x800 game (aspect 1.25), a
        // client 900 wide gets 720 rows.
        client.bottom = client.top + static_cast<int>(static_cast<float>(width) / aspect);
        break;
    }
    case Platform::EdgeTop:
    case Platform::EdgeTopRight:
    case Platform::EdgeBottom:
    case Platform::EdgeTopLeft: {
        int height = client.bottom - client.top;
        if (NearGameSize(height, screenHeight)) {
            height = screenHeight;
            // Only a bottom drag keeps the top fixed; the top-side drags move the top so that the
            // bottom stays where it was.
            if (edge == Platform::EdgeBottom)
                client.bottom = client.top + height;
            else
                client.top = client.bottom - height;
        }
        // The top-left corner keeps the right edge and moves the left one; every other edge in
        // this group keeps the left edge.
        if (edge == Platform::EdgeTopLeft)
            client.left = client.right - static_cast<int>(static_cast<float>(height) * aspect);
        else
            client.right = client.left + static_cast<int>(static_cast<float>(height) * aspect);
        break;
    }
    // Any other edge value leaves the rectangle unchanged.
    default:
        break;
    }
    return client;
}
