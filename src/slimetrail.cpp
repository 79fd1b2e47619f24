#include "src/slimetrail.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/particle.h"

#include <algorithm>
#include <string>

namespace AppLib {

namespace {

constexpr const char* kBlobAnim = "images/city/common/trail_blobs.m5k";
constexpr const char* kTargetName = "slime rt";
// The blob anim's shapes are the labels "0" to "2".
constexpr int kBlobShapes = 3;
const Color kBlack { 0, 0, 0, 255 };
const Color kWhite { 255, 255, 255, 255 };

} // namespace

SlimeTrail::SlimeTrail() = default;

SlimeTrail::~SlimeTrail()
{
    for (Particle* blob : mBlobs)
        delete blob;
    delete mRenderTarget;
}

void SlimeTrail::AddedToBoard(BaseGame* board)
{
    SetAnimByName(kBlobAnim);
    GameObject::AddedToBoard(board);
    delete mRenderTarget;
    mRenderTarget = nullptr;
    if (board) {
        mRenderTarget = new Image(gGameApp->GetSystem().GetGraphicsDevice());
        mRenderTarget->SetName(kTargetName);
        mRenderTarget->InitRenderTarget(board->mWidth,
            static_cast<int>(static_cast<float>(GetTuningInt(0, TUNING_KEY, 150)) * ScreenScale()), true);
    }
    SetCollidable(false);
}

void SlimeTrail::AddBlob(float x, float y)
{
    if (!mAnim)
        return;
    const std::string shape = std::to_string(RandomIntRange(0, kBlobShapes));
    // The shape's first frame, still. A frame that ends its label would
    // tell the blob its anim is done, which kills a particle: the blob
    // hears nothing from its anim until the shape is set.
    AnimLib::Anim* copy = mAnim->Clone();
    copy->mCallbacksEnabled = false;
    auto* blob = new Particle(copy);
    copy->PlayLabel(false, shape);
    copy->Stop();
    copy->mCallbacksEnabled = true;
    blob->SetPosXY(x, y);
    blob->SetScaleUniform(
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.75f), GetTuningFloat(0, TUNING_KEY, 1.25f)));
    // It grows slowly and creeps down as it grows.
    blob->mScaleRate
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.0f), GetTuningFloat(0, TUNING_KEY, 0.001f));
    blob->mVelocity = { 0.0f, GetTuningFloat(0, TUNING_KEY, 2.5f) * blob->mScaleRate };
    blob->mGravity = 0;
    blob->mAlpha
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.65f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    blob->mAlphaRate
        = -RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.001f), GetTuningFloat(0, TUNING_KEY, 0.0025f));
    blob->mLifetime = 0;
    blob->mColor = kBlack;
    mBlobs.push_back(blob);
}

void SlimeTrail::Update()
{
    const float offScreenLimit = GetTuningFloat(0, TUNING_KEY, 5.0f);
    for (size_t i = 0; i < mBlobs.size();) {
        Particle* blob = mBlobs[i];
        if (blob->IsDead() || blob->mOffScreenTime > offScreenLimit) {
            mBlobs.erase(mBlobs.begin() + static_cast<std::ptrdiff_t>(i));
            delete blob;
            continue;
        }
        blob->Update();
        ++i;
    }
}

void SlimeTrail::Draw(IGraphicsDevice* device)
{
    if (!mRenderTarget || !mBoard)
        return;
    Image* savedTarget = device->GetRenderTarget();
    const int savedOriginX = device->mOriginX;
    const int savedOriginY = device->mOriginY;

    // The blobs blend with each other inside the strip first.
    device->SetRenderTarget(mRenderTarget);
    device->Clear(0);
    const float viewLeft = mBoard->GetViewOrigin().x;
    device->mOriginX = static_cast<int>(mBoard->mShakeOffset.x - viewLeft);
    device->mOriginY = static_cast<int>(mBoard->mShakeOffset.y);
    for (Particle* blob : mBlobs)
        blob->Draw(device);

    // Then the strip lies over the road once, at half opacity.
    device->SetRenderTarget(savedTarget);
    device->mOriginX = 0;
    device->SetColorRGBA(255, 255, 255, GetTuningInt(0, TUNING_KEY, 128));
    device->DrawImageAt(mRenderTarget, 0, static_cast<int>(mPos.y));
    device->SetColor(kWhite);
    device->mOriginX = savedOriginX;
    device->mOriginY = savedOriginY;
}

} // namespace AppLib
