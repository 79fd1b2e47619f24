/*
 * Sets up the first city level's board. After the city content is made, every person and each
 * clearable object on the first screen is killed, and the booth object is created and placed. Its
 * id is kept so that later lookups find it by id. While the booth is in its cutscene state, the
 * board's update is skipped.
 */
#include "src/games/dcfirstcitygame.h"

#include "src/dcbooth.h"
#include "src/gameobject.h"
#include "src/objectfactory.h"
#include "src/person.h"

namespace AppLib {

REGISTER_GAME_MODE(DCFirstCityGame);

namespace {

constexpr const char* kBoothClass = "dcbooth";
constexpr float kBoothAt = 0.6f;
constexpr int kBoothZOrder = 32;

} // namespace

DCFirstCityGame::DCFirstCityGame(GameApp* app)
    : CityGame(app)
{
}

DCFirstCityGame::~DCFirstCityGame() = default;

DCBooth* DCFirstCityGame::GetBooth()
{
    // A cast by id rather than a stored pointer: a removed booth, or another kind of object under
    // the id, yields null.
    return mBoothId >= 0 ? dynamic_cast<DCBooth*>(GetObjectById(mBoothId)) : nullptr;
}

void DCFirstCityGame::Update()
{
    DCBooth* booth = GetBooth();
    if (booth && booth->mState == DCBooth::STATE_CUTSCENE)
        return;
    CityGame::Update();
}

void DCFirstCityGame::CreateLevelContent()
{
    // The base content comes first so the clearing sees it; the booth comes after so it is not
    // cleared.
    CityGame::CreateLevelContent();
    ClearStreetStart();
    PlaceBooth();
}

void DCFirstCityGame::ClearStreetStart()
{
    const float firstScreen = static_cast<float>(mWidth);
    for (GameObject* object : mObjects) {
        const bool person = dynamic_cast<Person*>(object) != nullptr;
        const bool clearable = (object->mFlags & GameObject::FLAG_CLEARABLE) && object->GetPos().x < firstScreen;
        if (person || clearable)
            object->SetDead(true);
    }
}

void DCFirstCityGame::PlaceBooth()
{
    GameObject* booth = GetObjectFactory().CreateObjectByName(kBoothClass, true, false);
    if (!booth)
        return;
    booth->SetPosXY(kBoothAt * static_cast<float>(mWidth), static_cast<float>(GetGroundY()));
    booth->SetZOrder(kBoothZOrder);
    AddObject(booth, true);
    mBoothId = booth->mId;
}

} // namespace AppLib
