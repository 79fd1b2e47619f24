#include "src/vehicles/cloaker.h"

#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

namespace {

// How many objects ahead of the scan their flags are fetched.
constexpr int kScanFetchAhead = 8;

} // namespace

REGISTER_OBJECT_CLASS(Cloaker);

Cloaker::Cloaker()
{
    SetCollideFlags(FLAG_LIMB | FLAG_PLAYER_SHOT, false);
    SetDamageFlags(FLAG_LIMB);
    mDifficulty = 55;
    SetHitPoints(60);
}

void Cloaker::Load()
{
    SetAnimByName("images/vehicles/masscloaker.m5k");
}

std::string Cloaker::GetParmsGroup()
{
    return "Cloaker";
}

void Cloaker::AddedToBoard(BaseGame* board)
{
    Sub::AddedToBoard(board);
    UpdateHeading();
    AddEscort(GetTuningFloat(0, TUNING_KEY, 80.0f) * ScreenScale());
    AddEscort(GetTuningFloat(0, TUNING_KEY, -80.0f) * ScreenScale());
}

void Cloaker::AddEscort(float distance)
{
    GameObject* escort = GetObjectFactory().CreateObjectByName("sub", true, false);
    if (!escort)
        return;
    const float angle = GetWorldAngle();
    escort->SetPos({ mPos.x + distance * std::sin(angle), mPos.y + distance * std::cos(angle) });
    escort->Cloak();
    mBoard->AddObject(escort, false);
    mCloakedIds.push_back(escort->mId);
}

void Cloaker::Update()
{
    Sub::Update();
    if (!mOwner && GetHitPoints() > 0 && mBoard)
        Scan();
}

void Cloaker::Scan()
{
    const BaseGame::ObjectList& objects = mBoard->mObjects;
    const int count = static_cast<int>(objects.size());
    const float radius = static_cast<float>(GetTuningInt(0, TUNING_KEY, 200)) * ScreenScale();
    for (int i = mScanIndex; i < count; ++i) {
        // The scan reads a few fields of every object on the board, each
        // likely out of the caches: they are fetched some objects ahead.
        if (i + kScanFetchAhead < count)
            __builtin_prefetch(&objects[static_cast<size_t>(i + kScanFetchAhead)]->mFlags);
        GameObject* object = objects[static_cast<size_t>(i)];
        if (!ShouldCloak(object, radius))
            continue;
        object->Cloak();
        object->SetCollidable(true);
        mCloakedIds.push_back(object->mId);
    }
    // Past the bound the window starts again at the list's head; with a
    // short list most updates examine nothing.
    mScanIndex += count;
    if (mScanIndex >= GetTuningInt(0, TUNING_KEY, 20))
        mScanIndex = 0;
}

bool Cloaker::ShouldCloak(GameObject* object, float radius)
{
    if (object == this || !(object->mFlags & FLAG_ENEMY) || (object->mFlags & FLAG_CLOAKED)
        || !object->CanCollide(false))
        return false;
    const float dx = object->mPos.x - mPos.x;
    const float dy = object->mPos.y - mPos.y;
    return dx * dx + dy * dy <= radius * radius;
}

void Cloaker::Die(GameObject* killer)
{
    Sub::Die(killer);
    if (!mBoard)
        return;
    for (const int id : mCloakedIds) {
        GameObject* object = mBoard->GetObjectById(id);
        if (!object)
            continue;
        object->Decloak(true, false, false);
        // A wreck waiting out its kill delay stays out of collisions.
        if (!object->IsKilled())
            object->SetCollidable(true);
    }
}

} // namespace AppLib
