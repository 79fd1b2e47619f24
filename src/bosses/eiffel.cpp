/*
 * Eiffel is a Monument that loads and places itself through shared helpers that take any landmark.
 * LoadLandmark sets the anim and centres it, AddLandmarkBlock adds the city's building block,
 * LandmarkDamageLevel gives two damage levels, and HoldCameraAtView stops the camera at the
 * current view. Die shortens the collapse and holds the camera only when it is called while the
 * tower still stands. Explosion points fall at random on lines from the tower's position to points
 * of its collision outline.
 */
#include "src/bosses/eiffel.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/games/basegame.h"
#include "src/games/citygame.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace AppLib {

REGISTER_OBJECT_CLASS(Eiffel);

Eiffel::Eiffel()
{
    mFlags |= FLAG_LARGE;
    mHitPoints = GetTuningInt(0, TUNING_KEY, 1600);
    mMaxHitPoints = mHitPoints;
}

void Eiffel::Load()
{
    LoadLandmark(*this, "images/bosses/Eiffel.m5k");
}

void Eiffel::AddedToBoard(BaseGame* board)
{
    Monument::AddedToBoard(board);
    // The tower's block is placed with no offset.
    const Vec2 corner { 0, 0 };
    AddLandmarkBlock(*this, &corner);
}

void Eiffel::Die(GameObject* killer)
{
    // The state is read before the base Die, so only the first call, while standing, shortens the
    // collapse.
    const bool standing = mDeathState == 0;
    Monument::Die(killer);
    if (!standing)
        return;
    // A tuned 4 s comes off the collapse timer.
    mCollapseEndTimer -= GetTuningFloat(0, TUNING_KEY, 4.0f);
    if (mBoard)
        HoldCameraAtView(*mBoard);
}

int Eiffel::GetDamageLevel()
{
    return LandmarkDamageLevel(*this);
}

Vec2* Eiffel::GetExplosionPoint(Vec2* out, float /*spread*/)
{
    *out = GetWorldPos();
    std::vector<Vec2> outline;
    Matrix3 matrix;
    if (!mAnim || !mAnim->GetObjectPoints(mCollisionName, &outline, &matrix) || outline.empty())
        return out;
    // The outline lies in the anim's space, whose origin is the tower's
    // position.
    const Vec2 origin = GetOrigin();
    // A random outline vertex is picked, then a random distance toward it.
    const Vec2& picked = outline[static_cast<size_t>(RandomInt(static_cast<int>(outline.size())))];
    const Vec2 point { picked.x - origin.x, picked.y - origin.y };
    const float length = std::hypot(point.x, point.y);
    if (length <= 0)
        return out;
    // A vertex at (300, 400) from the origin has length 500. A reach of 250 then moves the point
    // by (150, 200).
    const float reach = RandomFloat(length);
    *out = { out->x + point.x / length * reach, out->y + point.y / length * reach };
    return out;
}

void LoadLandmark(GameObject& landmark, const std::string& animName)
{
    landmark.SetAnimByName(animName);
    AnimLib::Anim* anim = landmark.GetAnim();
    if (!anim)
        return;
    // The anim is put on frame 0 and updated before the centre marker is applied, so the marker is
    // read from the first frame.
    anim->GotoFrame(0, true);
    anim->Update(0, true);
    anim->ApplyCenterMarker();
}

void AddLandmarkBlock(Monument& landmark, const Vec2* offset)
{
    auto* city = dynamic_cast<CityGame*>(landmark.mBoard);
    if (!city)
        return;
    const int extraBlocks = GetTuningInt(0, TUNING_KEY, 0);
    // A tuned count of extra blocks (0 by default) is added first, and only when it is positive.
    if (extraBlocks > 0)
        city->AddBlocks(extraBlocks, true);
    // A level without a "bgtile" names only its folder: the city's own
    // tile then.
    const std::string tileName = landmark.GetBgTileName();
    AnimLib::Anim* tile = tileName.empty() || tileName.back() == '/' ? nullptr : AnimLib::GetAnim(tileName);
    city->AddBuildingBlock(&landmark, tile, offset);
}

int LandmarkDamageLevel(GameObject& landmark)
{
    // The maximum is raised to the current hit points, so the share lost is never negative.
    if (landmark.mHitPoints > landmark.mMaxHitPoints)
        landmark.mMaxHitPoints = landmark.mHitPoints;
    // A maximum of 0 or less has no share lost.
    if (landmark.mMaxHitPoints <= 0)
        return 0;
    // With integer division and a maximum of 1600, 700 hit points give 2 × 900 / 1600 = 1, while
    // 900 give 0. The clamp keeps 0 or fewer hit points at level 1.
    const int level = 2 * (landmark.mMaxHitPoints - landmark.mHitPoints) / landmark.mMaxHitPoints;
    return std::clamp(level, 0, 1);
}

void HoldCameraAtView(BaseGame& board)
{
    // With width 1024 and the camera at 1500, the view starts at 988 and the limit becomes 1500.
    // With the camera at 300, the start clamps to 0 and the limit becomes 512.
    const int viewLeft = std::max(0, static_cast<int>(board.mCameraPos.x) - board.mWidth / 2);
    board.mCameraMaxX = viewLeft + board.mWidth / 2;
}

} // namespace AppLib
