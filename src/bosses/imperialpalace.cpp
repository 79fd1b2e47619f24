/*
 * Registers the imperial palace with the object factory and builds it as a large Monument with
 * tuned hit points. On a city board it claims its own landmark block and shifts its position. Its
 * death also holds the camera at the view.
 */
#include "src/bosses/imperialpalace.h"

#include "appframework/tuning.h"
#include "src/bosses/eiffel.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/games/citygame.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(ImperialPalace);

ImperialPalace::ImperialPalace()
{
    mFlags |= FLAG_LARGE;
    mHitPoints = GetTuningInt(0, TUNING_KEY, 1600);
    // The maximum is copied from the starting value, so the palace starts at full health.
    mMaxHitPoints = mHitPoints;
}

void ImperialPalace::Load()
{
    LoadLandmark(*this, "images/bosses/ImperialPalace.m5k");
}

void ImperialPalace::AddedToBoard(BaseGame* board)
{
    Monument::AddedToBoard(board);
    // On boards that are not a CityGame, the block and the shift are skipped.
    if (!dynamic_cast<CityGame*>(board))
        return;
    AddLandmarkBlock(*this, nullptr);
    const float scale = ScreenScale();
    mPos.x += static_cast<float>(GetTuningInt(0, TUNING_KEY, 30)) * scale;
    mPos.y += static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) * scale;
    // The position is changed directly, so the transform is flagged to be rebuilt.
    mTransformDirty = true;
}

void ImperialPalace::Die(GameObject* killer)
{
    // The state is read before Monument::Die changes it, so only a death from the standing state
    // holds the camera.
    const bool standing = mDeathState == 0;
    Monument::Die(killer);
    if (standing && mBoard)
        HoldCameraAtView(*mBoard);
}

int ImperialPalace::GetDamageLevel()
{
    return LandmarkDamageLevel(*this);
}

} // namespace AppLib
