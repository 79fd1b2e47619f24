/*
 * Starts a shark three quarters across the board heading left and lets it turn right only once no
 * sea bass remains left of it; the start and turn steps are hooks overridden from AmbientFish.
 */
#include "src/minishark.h"

#include "appframework/tuning.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(MiniShark);

MiniShark::MiniShark()
    : AmbientFish("images/ocean/common/greatwhiteshark.m5k")
{
}

void MiniShark::TakeStartPlace()
{
    TakeSize(GetTuningFloat(0, TUNING_KEY, 0.9f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    mAngle = static_cast<float>(M_PI);
    mSpeed = GetTuningFloat(0, TUNING_KEY, 1.15f);
    // Target equals the start speed, so the shark begins already at the speed it aims for.
    mTargetSpeed = mSpeed;
    SetPosXY(GetTuningFloat(0, TUNING_KEY, 0.75f) * BoardWidth(), mPos.y);
}

bool MiniShark::ReadyToTurn()
{
    if (SeabassAhead())
        return false;
    mAngle = 0;
    return true;
}

bool MiniShark::SeabassAhead()
{
    // The index is looked up on every check; any such object with a smaller x counts, whatever its
    // height.
    const int seabassClass = GetObjectFactory().GetObjectClassIndex("seabass");
    for (GameObject* object : mBoard->mObjects) {
        if (object->mClassIndex == seabassClass && object->mPos.x < mPos.x)
            return true;
    }
    return false;
}

} // namespace AppLib
