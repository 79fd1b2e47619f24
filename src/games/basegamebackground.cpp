// The playing field's background layers and the parallax bands.
//
// Every layer entry of the sublevel becomes a BackgroundLayer, with a
// LayerState beside it. A layer tagged "parallax" is an endless band of its
// pictures: each call of UpdateParallax moves the band sideways by the
// scroll amount, drops the pictures that left on the trailing side and adds
// at most one new picture at the leading edge. Watery layers also advance
// the six values the board's water shader reads.

#include "src/games/basegame.h"

#include "appframework/animlib/anim.h"
#include "appframework/animlib/animsprite.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/layerdrawitem.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace AppLib {

namespace {

constexpr const char* kParallaxTag = "parallax";
constexpr const char* kAdditiveFlag = "additive";
constexpr const char* kWateryFlag = "watery";
constexpr float kPi = static_cast<float>(M_PI);

// The right edge of a band before its first picture is walked.
constexpr float kNoPreviousEdge = -100000.0f;

// The x of the anim's origin; 0 without an anim.
float OriginX(const AnimLib::Anim* anim)
{
    return anim ? anim->GetOrigin()->x : 0.0f;
}

// The width of the anim's bounding rectangle; 0 without an anim.
float BoundsWidth(const AnimLib::Anim* anim)
{
    return anim ? anim->mBounds.w : 0.0f;
}

// Puts a new copy of a band picture on its first frame.
void StartAtFirstFrame(AnimLib::Anim& anim)
{
    bool stopped = false;
    if (anim.mKind == AnimLib::ANIM_KIND_BAKED) {
        if (anim.GetFrames().empty()) {
            anim.mStopped = true;
            stopped = true;
        } else {
            anim.mCurFrame = 0.0f;
            anim.mPrevFrame = -1.0f;
            anim.mLoop = true;
            anim.mStopped = false;
            anim.mLabelStart = 0;
        }
    } else if (anim.mKind == AnimLib::ANIM_KIND_MOVIE && anim.mRootSpriteInstance) {
        anim.mRootSpriteInstance->ClearDisplayList();
        anim.mRootSpriteInstance->SeekFrame(0);
    }
    if (!stopped) {
        anim.Update(0.0f, true);
        anim.ApplyCenterMarker();
    }
    anim.SetCenter(0.0f, 0.0f);
    anim.Update(0.0f, false);
}

// Reads the watery strength from a draw flag "watery:N" (N percent).
void ReadWateryStrength(const std::string& flag, float* strength)
{
    const size_t prefix = std::string(kWateryFlag).size();
    if (flag.size() > prefix + 1 && flag[prefix] == ':')
        *strength = static_cast<float>(std::atoi(flag.c_str() + prefix + 1)) / 100.0f;
}

} // namespace

void BaseGame::CreateLayers()
{
    // The layers of a level set up before on this board go first: a second
    // set-up would otherwise draw every layer twice.
    DestroyLayers();
    if (LevelsManager::Sublevel* sublevel = GetSublevel()) {
        for (size_t i = 0; i < sublevel->mLayers.size(); ++i)
            CreateLayer(static_cast<int>(i), sublevel->mLayers[i]);
    }
    mApp->GetSystem().EndTimedLog();
    mLayerStates.clear();
    mLayerStates.resize(mLayers.size());
    for (size_t i = 0; i < mLayers.size(); ++i) {
        mLayerStates[i].mLeftEdge = static_cast<float>(mLayers[i]->mStartX);
        mLayerStates[i].mRightEdge = static_cast<float>(mLayers[i]->mStartX);
    }
}

void BaseGame::CreateLayer(int index, const LayerInfo& entry)
{
    auto layer = std::make_unique<BackgroundLayer>();
    for (const std::string& flag : entry.mDrawFlags) {
        if (flag == kAdditiveFlag)
            layer->mFlags |= BackgroundLayer::FLAG_ADDITIVE;
        if (flag.compare(0, std::string(kWateryFlag).size(), kWateryFlag) != 0)
            continue;
        layer->mFlags |= BackgroundLayer::FLAG_WATERY;
        ReadWateryStrength(flag, &layer->mWateryStrength);
        if (mFirstWateryLayer == -1)
            mFirstWateryLayer = index;
        mLastWateryLayer = index;
    }
    for (const BackBuildingInfo& picture : entry.mImages) {
        const std::string name = mLevelFolder + picture.mName;
        AnimLib::Anim* anim = AnimLib::GetAnim(name);
        if (!anim)
            mApp->GetSystem().ShowMessage(StrFormat("Unable to find layer anim '%s'", name.c_str()));
        layer->mAnims.push_back(anim);
        layer->mAnimNames.push_back(name);
        layer->mPictureY.push_back(
            picture.mHasY ? static_cast<float>(picture.mY) : (anim ? anim->mBounds.y : 0.0f));
    }
    layer->mSpacingMin = entry.mSpacingMin;
    layer->mSpacingMax = entry.mSpacingMax;
    layer->mStartX = entry.mStartX;
    layer->mScrollScale = entry.mScrollScale;
    layer->mObject = entry.mObject;
    layer->mVelocityX = entry.mVelocityX;
    layer->mVelocityY = entry.mVelocityY;
    layer->mTag = entry.mTag;
    layer->mName = entry.mName;
    layer->mColor = entry.mColor;
    layer->mVisible = entry.mVisible;
    mLayers.push_back(std::move(layer));
}

void BaseGame::UpdateParallax(float speed)
{
    if (!mParticlesOn)
        return;
    // The lists are parallel after CreateLayers; a game mode that appends a
    // layer of its own gets a state at its next CreateLayers.
    const size_t count = std::min(mLayers.size(), mLayerStates.size());
    for (size_t i = 0; i < count; ++i) {
        BackgroundLayer& layer = *mLayers[i];
        LayerState& state = mLayerStates[i];
        if (layer.mAnims.empty() || !layer.mVisible)
            continue;
        const float scroll = mSpeedScale * speed * layer.mScrollScale + layer.mVelocityX;
        if (layer.mTag != kParallaxTag || !state.mVisible)
            continue;
        state.mRightEdge = 0.0f;
        state.mLeftEdge = static_cast<float>(mWidth);
        if (layer.mFlags & BackgroundLayer::FLAG_WATERY)
            UpdateWater(static_cast<int>(i), layer, state);
        ScrollBand(state, scroll);
        const bool leadingEdgeOpen = state.mObjects.empty() || (scroll >= 0 && state.mRightEdge < mWidth)
            || (scroll < 0 && state.mLeftEdge > 0);
        if (leadingEdgeOpen)
            AddBandPicture(layer, state, scroll);
    }
}

void BaseGame::UpdateWater(int index, BackgroundLayer& layer, LayerState& state)
{
    const int a = GetTuningInt(0, TUNING_KEY, 3) + (index - mFirstWateryLayer);
    const int b = GetTuningInt(0, TUNING_KEY, 3) + (mLastWateryLayer - mFirstWateryLayer);
    const float f = static_cast<float>(a) / static_cast<float>(b);
    float g = f;
    for (int squarings = GetTuningInt(0, TUNING_KEY, 1); squarings > 0; --squarings)
        g *= g;
    float* w = state.mWater;
    w[0] -= GetTuningFloat(0, TUNING_KEY, -0.003f) * g;
    if (w[0] < -1.0f)
        w[0] += 1.0f;
    w[1] -= GetTuningFloat(0, TUNING_KEY, -0.001f) * g;
    if (w[1] < -1.0f)
        w[1] += 1.0f;
    w[3] -= GetTuningFloat(0, TUNING_KEY, -0.001f) * g;
    if (w[3] < -(GetTuningFloat(0, TUNING_KEY, 2.0f) * kPi))
        w[3] += GetTuningFloat(0, TUNING_KEY, 2.0f) * kPi;
    w[2] -= GetTuningFloat(0, TUNING_KEY, -0.001f) * g;
    if (w[2] < -(GetTuningFloat(0, TUNING_KEY, 2.0f) * kPi))
        w[2] += GetTuningFloat(0, TUNING_KEY, 2.0f) * kPi;
    w[5] = GetTuningFloat(0, TUNING_KEY, 0.02f) * f;
    w[4] = GetTuningFloat(0, TUNING_KEY, 0.5f)
        + GetTuningFloat(0, TUNING_KEY, 0.4f) * (layer.mWateryStrength * f);
}

void BaseGame::ScrollBand(LayerState& state, float scroll)
{
    const float width = static_cast<float>(mWidth);
    const float leftLimit = width * GetTuningFloat(0, TUNING_KEY, -0.25f);
    const float rightLimit = width * GetTuningFloat(0, TUNING_KEY, 1.25f);
    const float joinDistance = GetTuningFloat(0, TUNING_KEY, 1.0f);
    float previousRight = kNoPreviousEdge;
    for (size_t i = 0; i < state.mObjects.size();) {
        GameObject* object = state.mObjects[i];
        Vec2 pos = object->GetPos();
        pos.x -= scroll;
        object->SetPos(pos);
        object->Update();
        AnimLib::Anim* anim = object->GetAnim();
        const float pictureWidth = BoundsWidth(anim);
        bool gone = false;
        if (scroll >= 0) {
            // Pictures a hair apart are joined, so no seam shows.
            float x = object->GetPos().x;
            const float gap = std::fabs(previousRight - x);
            if (gap > 0 && gap < joinDistance) {
                object->SetPosXY(previousRight, object->GetPos().y);
                x = previousRight;
            }
            const float right = x + pictureWidth;
            previousRight = right;
            state.mRightEdge = std::max(state.mRightEdge, right);
            gone = right < leftLimit;
        } else {
            const float left = object->GetPos().x - OriginX(anim);
            state.mLeftEdge = std::min(state.mLeftEdge, left);
            gone = left > rightLimit;
        }
        if (!gone) {
            ++i;
            continue;
        }
        object->RemovedFromBoard(this);
        state.mObjects.erase(state.mObjects.begin() + static_cast<std::ptrdiff_t>(i));
        delete object;
    }
}

void BaseGame::AddBandPicture(BackgroundLayer& layer, LayerState& state, float scroll)
{
    const int pick = static_cast<int>(RandomInt(static_cast<uint32_t>(layer.mAnims.size())));
    // A picture without an animation has no size to place by: the band
    // waits for another pick.
    AnimLib::Anim* anim = AnimLib::CloneAnim(layer.mAnims[pick]);
    if (!anim)
        return;
    auto* item = new LayerDrawItem();
    item->mAnim = anim;
    StartAtFirstFrame(*anim);
    float x = 0;
    if (scroll >= 0) {
        x = state.mRightEdge - GetTuningFloat(0, TUNING_KEY, 0.5f);
    } else {
        const int gap = RandomIntRange(layer.mSpacingMin, layer.mSpacingMax + 1);
        x = state.mLeftEdge + GetTuningFloat(0, TUNING_KEY, 0.5f)
            - (BoundsWidth(anim) - static_cast<float>(gap));
    }
    item->SetPosXY(x + OriginX(anim), layer.mPictureY[pick]);
    CreateLayerObjects(&layer, &state, item);
}

void BaseGame::CreateLayerObjects(BackgroundLayer* layer, LayerState* state, GameObject* item)
{
    state->mObjects.push_back(item);
    item->AddedToBoard(this);
    if (layer->mObject.empty())
        return;
    const size_t colon = layer->mObject.find(':');
    const std::string className = layer->mObject.substr(0, colon);
    Vec2 offset;
    if (colon != std::string::npos)
        std::sscanf(layer->mObject.c_str() + colon + 1, "%f,%f", &offset.x, &offset.y);
    // The factory reports a class it does not know.
    GameObject* object = GetObjectFactory().CreateObjectByName(className, true, false);
    if (!object)
        return;
    object->AddedToBoard(this);
    object->SetPos(offset);
    item->AddChild(object);
}

LayerState* BaseGame::GetLayerState(int index)
{
    if (index < 0 || index >= static_cast<int>(mLayerStates.size()))
        return nullptr;
    return &mLayerStates[static_cast<size_t>(index)];
}

void BaseGame::DestroyLayers()
{
    mLayerStates.clear();
    mLayers.clear();
}

} // namespace AppLib
