#pragma once

#include "appframework/platform/desktop.h"

#include <cstdint>

using Platform::ClientEdges;

// Window geometry rules of the system manager, as pure functions.

// Keeps the game's aspect ratio while the user drags the given edge
// (Platform::SizingEdge) of the client rectangle: the dragged dimension leads,
// snaps to the game's exact size within 5 %, and the other follows.
ClientEdges SnapClientToAspect(uint64_t edge, ClientEdges client, int screenWidth, int screenHeight);
