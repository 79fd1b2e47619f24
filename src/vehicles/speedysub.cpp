/*
 * Defines the fast subs and their air forms, which differ in anim, parameter group and a joining
 * sound. The superfast sub also recomputes its speed from the distance to the player, and only
 * then runs the usual vehicle update.
 */
#include "src/vehicles/speedysub.h"

#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(SpeedySub);
REGISTER_OBJECT_CLASS(SuperfastSub);
REGISTER_OBJECT_CLASS(SuperfastPlane);

SpeedySub::SpeedySub()
{
    mDifficulty = 35;
    mBaseSpeed = GetTuningFloat(0, TUNING_KEY, 0.75f);
    mTargetSpeed = mBaseSpeed;
}

void SpeedySub::Load()
{
    SetAnimByName("images/vehicles/speedysub.m5k");
}

void SpeedySub::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    // A random pitch between the tuning values −2 and 2.
    const float pitch
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f));
    PlaySound("SOUND_SPEEDY", pitch, false, true);
}

void SuperfastSub::Load()
{
    SetAnimByName("images/vehicles/Superfast_sub.m5k");
}

std::string SuperfastSub::GetParmsGroup()
{
    return "superfastsub";
}

void SuperfastSub::Update()
{
    if (mBoard && mBoard->mPlayer) {
        const Vec2 player = mBoard->mPlayer->GetWorldPos();
        const float distance = std::hypot(player.x - mPos.x, player.y - mPos.y);
        // Both thresholds scale with ScreenScale; at scale 1 they are 300 and 150.
        const float far = static_cast<float>(GetTuningInt(0, TUNING_KEY, 300)) * ScreenScale();
        const float near = static_cast<float>(GetTuningInt(0, TUNING_KEY, 150)) * ScreenScale();
        float speed = GetTuningFloat(0, TUNING_KEY, 0.75f) * mBaseSpeed;
        // The factor is 2 inside near, 1 at far and beyond, and linear between. At distance 225
        // with scale 1 it is 2 − 75/150 = 1.5, giving 0.75 × 1.5 = 1.125 times mBaseSpeed.
        if (distance <= near)
            speed *= 2.0f;
        else if (distance < far)
            speed *= 2.0f - (distance - near) / (far - near);
        // Both the current and the target speed get the value, so neither lags the other.
        mTargetSpeed = speed;
        mSpeed = speed;
    }
    SpeedySub::Update();
}

void SuperfastSub::DrawDebug(IGraphicsDevice* device)
{
    SpeedySub::DrawDebug(device);
    device->SetFontByName("FONT_MAIN");
    // Without the font, only the base overlay is drawn.
    if (!device->GetFont())
        return;
    // The device colour is saved before the text and restored after it.
    const Color saved = device->GetColor();
    device->SetColorRGB(255, 255, 255);
    device->DrawString(StringToWString(StrFormat("SPEED: %.2f", static_cast<double>(mSpeed))),
        static_cast<int>(mPos.x) + GetTuningInt(0, TUNING_KEY, 40),
        static_cast<int>(mPos.y) + GetTuningInt(0, TUNING_KEY, 0));
    device->SetColor(saved);
}

void SuperfastPlane::Load()
{
    SetAnimByName("images/vehicles/Superfast_plane.m5k");
}

} // namespace AppLib

REGISTER_OBJECT_CLASS(SpeedyPlane);

void SpeedyPlane::Load()
{
    SetAnimByName("images/vehicles/city_FastPlane.m5k");
}

std::string SpeedyPlane::GetParmsGroup()
{
    return "SpeedySub";
}
