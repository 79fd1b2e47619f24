// Makes two game objects in a fresh process and prints their ids, so tests
// can check the first id a process hands out.
#include "src/gameobject.h"
#include "support/game_world.h"

#include <cstdio>

int ObjectProbeMain(int, char**)
{
    GameWorld world;
    AppLib::GameObject first;
    AppLib::GameObject second;
    std::printf("ids %d %d\n", first.mId, second.mId);
    return 0;
}
