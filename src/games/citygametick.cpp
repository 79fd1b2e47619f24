// The city game mode's step: the blocks in view and their tiles, the camera
// after the head, the left wall dragged behind the view, the parallax of
// the camera's move with the clouds and the block objects, the roll-right
// hint's blink; the level-start walk-on and the input it holds back; the
// building waves.
//
// The view's left edge is max(0, camera x - half the board's width).

#include "src/games/citygame.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/particle.h"
#include "src/playerobject.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

// Lengths written for a screen 768 pixels high.
constexpr float kDesignHeight = 768.0f;
// Clouds normally end in UpdateClouds once they pass the view's left edge; this lifetime is only
// an upper bound on their life as particles.
constexpr float kCloudLifetime = 100000.0f;

} // namespace

// ---------------------------------------------------------------------------
// The step

void CityGame::Tick()
{
    // The view's left edge is taken before the base tick so that the difference afterwards is the
    // camera's move this tick; for example, 400 before and 412 after passes 12 to the parallax.
    const float oldViewLeft = GetViewOrigin().x;
    BaseGame::Tick();
    // While frozen, the base tick still runs but the blocks, camera, wall, parallax and hint are
    // all left as they were.
    if (mFreezeTime > 0.0f)
        return;
    FindVisibleBlocks();
    AnimateVisibleTiles();
    if (IsCameraScrolling())
        MoveCamera();
    KeepHeadInHeldView();
    DragLeftWall();
    UpdateParallax(GetViewOrigin().x - oldViewLeft);
    BlinkHint();
}

void CityGame::FindVisibleBlocks()
{
    const float width = static_cast<float>(mWidth);
    const float left = GetViewOrigin().x;
    // With the default tunings and a board 1000 wide whose view starts at 2000, the limits are
    // 1950 and 3250. The first visible block is the first whose right extent reaches 1950, and the
    // walk stops at the first block starting at or past 3250, so the blocks must be in
    // left-to-right order.
    const float leftLimit = left + GetTuningFloat(0, TUNING_KEY, -0.05f) * width;
    const float rightLimit = left + GetTuningFloat(0, TUNING_KEY, 1.25f) * width;
    mFirstVisibleBlock = -1;
    mLastVisibleBlock = -1;
    for (int i = 0; i < static_cast<int>(mBlocks.size()); ++i) {
        const CityBlock& block = *mBlocks[static_cast<size_t>(i)];
        if (mFirstVisibleBlock == -1 && static_cast<float>(block.mExtentRight) >= leftLimit)
            mFirstVisibleBlock = i;
        if (static_cast<float>(block.mExtentLeft) >= rightLimit)
            break;
        mLastVisibleBlock = i;
    }
    // This is reached when the first block in range already starts past the right limit; the last
    // index then takes the first one's index, which is -1 when there are no blocks.
    if (mLastVisibleBlock == -1)
        mLastVisibleBlock = mFirstVisibleBlock;
}

void CityGame::AnimateVisibleTiles()
{
    const float step = mApp->GetSystem().GetUpdateInterval();
    // The walk goes from the last index down to the first; the i >= 0 test ends it at once when
    // both indexes are -1.
    for (int i = mLastVisibleBlock; i >= mFirstVisibleBlock && i >= 0; --i) {
        CityBlock& block = *mBlocks[static_cast<size_t>(i)];
        if (block.mShowTile && block.mTile)
            block.mTile->Update(step);
    }
}

void CityGame::MoveCamera()
{
    if (!mPlayer)
        return;
    const float head = mPlayer->GetPos().x;
    float x = mCameraPos.x;
    // Lengths are scaled by the screen height: at 1536 pixels the scale is 2 and the default dead
    // zone becomes 100.
    const float screenScale = static_cast<float>(mApp->GetSystem().GetScreenHeight()) / kDesignHeight;
    const float deadZone = static_cast<float>(GetTuningInt(0, TUNING_KEY, 50)) * screenScale;
    const float dx = head - mCameraPos.x;
    // Outside the dead zone the camera closes 5% of the gap each tick; a gap of 200 moves it by
    // 10. Inside it, with left scrolling off, the camera is only kept no further left than the
    // left wall.
    if (std::fabs(dx) >= deadZone)
        x = mCameraPos.x + GetTuningFloat(0, TUNING_KEY, 0.05f) * dx;
    else if (!mAllowLeftScroll && mLeftWall)
        x = std::max(x, mLeftWall->GetPos().x);
    x = std::min(x, static_cast<float>(mCameraMaxX));
    // The camera never goes back far behind the rightmost point it reached.
    const float back = mAllowLeftScroll ? GetTuningFloat(0, TUNING_KEY, 1.0f) : GetTuningFloat(0, TUNING_KEY, 0.125f);
    // The floor only rises. On a board 1000 wide with left scrolling off, a camera reaching 3000
    // lifts the floor to 2875; with left scrolling on it lifts it to 2000.
    mMinCameraX = std::max(mMinCameraX, x - static_cast<float>(mWidth) * back);
    SetCameraPos(std::max(x, mMinCameraX), mCameraPos.y);
}

void CityGame::KeepHeadInHeldView()
{
    // The head is held only while the camera is not scrolling or has reached its maximum. It is
    // then kept within its radius of the view's right edge: with the view at 2000, a width of 1000
    // and a radius of 40, x is capped at 2960.
    if (!mPlayer || (IsCameraScrolling() && mCameraPos.x < static_cast<float>(mCameraMaxX)))
        return;
    const float rightmost = GetViewOrigin().x + static_cast<float>(mWidth) - mPlayer->GetRadius();
    const Vec2 at = mPlayer->GetPos();
    if (at.x > rightmost)
        mPlayer->SetPosXY(rightmost, at.y);
}

void CityGame::DragLeftWall()
{
    if (mAllowLeftScroll || !mLeftWall)
        return;
    const float radius = mPlayer ? mPlayer->GetRadius() : 0.0f;
    // With the view at 2000, a radius of 40 and a width of 1000, the target is 2000 - 20 - 100 =
    // 1880.
    const float target = GetViewOrigin().x + GetTuningFloat(0, TUNING_KEY, -0.5f) * radius
        + GetTuningFloat(0, TUNING_KEY, -0.1f) * static_cast<float>(mWidth);
    // The wall never moves left.
    if (target > mLeftWall->GetPos().x)
        mLeftWall->SetPosXY(target, mLeftWall->GetPos().y);
}

void CityGame::BlinkHint()
{
    // Resetting both fields here means each new showing of the hint starts in the off phase with a
    // fresh timer.
    if (!mShowRollRightHint) {
        mHintBlinkOn = 0;
        mHintBlinkTimer = 0.0f;
        return;
    }
    mHintBlinkTimer += mApp->GetSystem().GetUpdateInterval();
    // The phase flips each time more than half a second of update intervals has piled up.
    if (mHintBlinkTimer > GetTuningFloat(0, TUNING_KEY, 0.5f)) {
        mHintBlinkTimer = 0.0f;
        mHintBlinkOn = 1 - mHintBlinkOn;
    }
}

void CityGame::UpdateParallax(float dx)
{
    // The base parallax takes the camera's move first; then the clouds and every block's objects,
    // back buildings and decorations are updated, whether or not the block is in view.
    BaseGame::UpdateParallax(dx);
    UpdateClouds();
    for (CityBlock* block : mBlocks) {
        UpdateBlockObjects(block->mObjects);
        UpdateBlockObjects(block->mBackBuildings);
        UpdateBlockObjects(block->mDecorations);
    }
}

void CityGame::UpdateBlockObjects(std::vector<GameObject*>& list)
{
    // The index advances only past kept entries, since erasing moves the next entry into slot i.
    // Null entries are kept. Dead objects leave the list and are queued for deletion instead of
    // being freed at once.
    for (size_t i = 0; i < list.size();) {
        GameObject* object = list[i];
        if (object)
            object->Update();
        if (!object || !object->IsDead()) {
            ++i;
            continue;
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        QueueForDeletion(object);
    }
}

// ---------------------------------------------------------------------------
// Clouds

Particle* CityGame::AddCloud(bool anywhere)
{
    if (mCloudKinds.empty())
        return nullptr;
    // The anim is cloned so that each cloud plays its own copy of the kind's anim.
    const CityAnimKind& kind = *mCloudKinds[RandomInt(static_cast<uint32_t>(mCloudKinds.size()))];
    AnimLib::Anim* anim = AnimLib::CloneAnim(kind.mAnim);
    auto* cloud = new Particle(anim);
    const float width = static_cast<float>(mWidth);
    // A cloud placed anywhere gets a random x across the board; otherwise it starts one anim width
    // past the right edge. Its y lies between 2% and 30% of the board height.
    const float x = anywhere ? RandomFloat(width) : (anim ? static_cast<float>(anim->mRect.width) : 0.0f) + width;
    const float y = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.02f), GetTuningFloat(0, TUNING_KEY, 0.3f))
        * static_cast<float>(mHeight);
    cloud->SetPosXY(x, y);
    // A cloud moves only by drifting left at a speed drawn between the two limits; gravity, spin,
    // scaling and velocity decay are all set to zero.
    cloud->mVelocity = { -RandomFloatRange(mCloudSpeedMin, mCloudSpeedMax), 0.0f };
    cloud->mGravity = 0.0f;
    cloud->mAngularVelocity = 0.0f;
    cloud->mScaleRate = 0.0f;
    cloud->mVelocityFactorRate = 0.0f;
    // A cloud keeps its opacity: the particle's own fade would end it
    // within a second.
    cloud->mAlphaRate = 0.0f;
    cloud->SetLifetime(kCloudLifetime);
    mClouds.push_back(cloud);
    return cloud;
}

void CityGame::UpdateClouds()
{
    // At most one cloud is added per tick, while there are fewer than five.
    if (static_cast<int>(mClouds.size()) < GetTuningInt(0, TUNING_KEY, 5))
        AddCloud(false);
    // With a width of 1000 the edge is -10. A cloud ends once its x plus half the larger side of
    // its anim falls below that.
    const float leftEdge = GetTuningFloat(0, TUNING_KEY, -0.01f) * static_cast<float>(mWidth);
    for (size_t i = 0; i < mClouds.size();) {
        Particle* cloud = mClouds[i];
        cloud->Update();
        const auto [animWidth, animHeight] = cloud->GetAnimSize();
        const float right = cloud->GetWorldPos().x
            + 0.5f * std::max(static_cast<float>(animWidth), static_cast<float>(animHeight));
        if (leftEdge > right)
            cloud->SetDead(true);
        if (!cloud->IsDead()) {
            ++i;
            continue;
        }
        mClouds.erase(mClouds.begin() + static_cast<std::ptrdiff_t>(i));
        QueueForDeletion(cloud);
    }
}

// ---------------------------------------------------------------------------
// The walk-on and the input

void CityGame::UpdateGameMode()
{
    if (!mWalkingOn || !mPlayer)
        return;
    PlayerObject* head = mPlayer->AsPlayerObject();
    if (!head)
        return;
    // During the walk-on, the head passes through everything and nothing spawns.
    head->SetCollidable(false);
    mStopSpawning = true;
    const float before = head->mAngle;
    head->RollRight();
    const float after = head->mAngle;
    // The walk-on ends only when the head has reached its destination and this tick's roll raised
    // its angle; the head then collides again and can attack.
    if (head->GetPos().x >= mWalkOnDestX && after > before) {
        head->SetCollidable(true);
        head->SetAttackEnabled(true, false);
        mWalkingOn = false;
        return;
    }
    StopSpawning();
}

// Directional and attack input is swallowed for the whole walk-on.
void CityGame::OnLeftInput()
{
    if (!mWalkingOn)
        BaseGame::OnLeftInput();
}

void CityGame::OnRightInput()
{
    if (!mWalkingOn)
        BaseGame::OnRightInput();
}

void CityGame::OnNoDirectionInput()
{
    if (!mWalkingOn)
        BaseGame::OnNoDirectionInput();
}

void CityGame::OnAttackInput()
{
    if (!mWalkingOn)
        BaseGame::OnAttackInput();
}

void CityGame::SetControlsEnabled(bool enabled)
{
    // Disabling the controls also sends no-direction input, which the walk-on swallows as well.
    BaseGame::SetControlsEnabled(enabled);
    if (!enabled)
        OnNoDirectionInput();
}

// ---------------------------------------------------------------------------
// Building waves

void CityGame::StartWave()
{
    BaseGame::StartWave();
    // Each wave after the base start is a building wave only while any are queued, and it uses up
    // one of them.
    mBuildingWave = mBuildingWavesLeft > 0;
    if (mBuildingWave)
        --mBuildingWavesLeft;
}

void CityGame::AddBuildingWave()
{
    ++mBuildingWavesLeft;
}

bool CityGame::IsWaveActive()
{
    // Only a building wave counts as active here.
    return mBuildingWave;
}

} // namespace AppLib
