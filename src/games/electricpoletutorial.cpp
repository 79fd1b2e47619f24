/*
 * Sets up a city level where every npc record listing the pole class first gets a pole at 0.8 of
 * the board's width. The city's own content follows. The first electric pole then found among the
 * board's objects has its automatic shock turned off.
 */
#include "src/games/electricpoletutorial.h"

#include "src/electricpole.h"
#include "src/objectfactory.h"

#include <algorithm>

namespace AppLib {

REGISTER_GAME_MODE(ElectricPoleTutorialGame);

namespace {

constexpr const char* kPoleClass = "electricpole";
constexpr float kEarlyPoleAt = 0.8f;

} // namespace

ElectricPoleTutorialGame::ElectricPoleTutorialGame(GameApp* app)
    : CityGame(app)
{
}

ElectricPoleTutorialGame::~ElectricPoleTutorialGame() = default;

void ElectricPoleTutorialGame::CreateLevelContent()
{
    PlaceEarlyPoles();
    // The city's content copies the npc records afresh: the early poles'
    // places do not carry over.
    CityGame::CreateLevelContent();
    // Runs after the city content, so the street's poles are on the board when it searches.
    CalmFirstPole();
}

void ElectricPoleTutorialGame::PlaceEarlyPoles()
{
    const LevelsManager::Sublevel* sublevel = GetSublevel();
    if (!sublevel)
        return;
    // Works on a copy of the sublevel's records, so the sublevel itself is not changed.
    mNpcEntries = sublevel->mNpcs;
    // On a board 1000 wide the early pole stands at x = 800.
    const int x = static_cast<int>(kEarlyPoleAt * static_cast<float>(mWidth));
    for (NpcSpawnInfo& entry : mNpcEntries) {
        const auto pole = std::find(entry.mClassNames.begin(), entry.mClassNames.end(), kPoleClass);
        if (pole == entry.mClassNames.end())
            continue;
        entry.mMinX = x;
        entry.mNextX = x;
        // The index passed is the pole class's position in that record's class list.
        CreateNpc(entry, static_cast<int>(pole - entry.mClassNames.begin()), x);
    }
}

void ElectricPoleTutorialGame::CalmFirstPole()
{
    for (GameObject* object : mObjects) {
        if (auto* pole = dynamic_cast<ElectricPole*>(object)) {
            pole->mAutoShock = false;
            // Only the first pole met in board order is calmed.
            return;
        }
    }
}

} // namespace AppLib
