#include "src/bubble.h"

#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <cmath>
#include <math.h>

namespace AppLib {

REGISTER_OBJECT_CLASS(Bubble);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// The depth the creature's bubbles are drawn at.
constexpr int kCreatureBubbleDepth = 30;
// The depth of the large vehicles' wake bubbles.
constexpr int kWakeBubbleDepth = 30;

} // namespace

Bubble::Bubble()
{
    mLifetime = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    SetCollidable(false);
}

Bubble::~Bubble() = default;

void Bubble::Load()
{
    SetImage(gGameApp->GetImageIfPresent("IMAGE_BUBBLE"));
}

void DriftLikeBubble(GameObject& object, float& lifetime, BubbleHeading& heading)
{
    // A heading that is not a number is taken every time: it never equals
    // itself. (Zero's sign makes no difference: the sine's sign is lost in
    // the sum below.)
    if (object.mAngle != heading.angle) {
        heading.angle = object.mAngle;
        sincosf(object.mAngle, &heading.sine, &heading.cosine);
    }
    const float x = object.mPos.x + (heading.cosine * object.mSpeed - 2.0f + RandomFloat(4.0f));
    const float y = object.mPos.y - (heading.sine * object.mSpeed - 2.0f + RandomFloat(4.0f));
    // Stored as one: the view test right after reads the position whole,
    // which two separate stores would keep waiting until both are written.
    object.mPos = { x, y };
    object.MarkTransformDirty();
    lifetime -= gGameApp->GetSystem().GetUpdateInterval();
    if (lifetime <= 0)
        object.SetDead(true);
}

void Bubble::Update()
{
    DriftLikeBubble(*this, mLifetime, mHeading);
    mOnScreen = !mBoard || !mBoard->IsObjectOutsideView(this);
}

GameObject* MakeCreatureBubble(bool quiet)
{
    GameObject* bubble = GetObjectFactory().CreateObjectByName("bubble", true, quiet);
    if (!bubble)
        return nullptr;
    const float opacity
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.25f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    if (auto* rising = dynamic_cast<Bubble*>(bubble))
        rising->mOpacity = opacity;
    return bubble;
}

void ReleaseCreatureBubble(BaseGame& board, GameObject& bubble)
{
    ReleaseBubble(board, bubble, GetTuningFloat(0, TUNING_KEY, 0.2f), GetTuningFloat(0, TUNING_KEY, 0.5f));
}

void ReleaseBubble(BaseGame& board, GameObject& bubble, float minScale, float maxScale)
{
    bubble.SetAngle(board.mSpeedScale > 0 ? kPi : 0.0f);
    bubble.SetSpeed(GetTuningFloat(0, TUNING_KEY, 5.0f)
        * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 7.0f), GetTuningFloat(0, TUNING_KEY, 15.0f))
        / GetTuningFloat(0, TUNING_KEY, 30.0f));
    bubble.SetScaleUniform(RandomFloatRange(minScale, maxScale));
    bubble.SetZOrder(kCreatureBubbleDepth);
    board.AddObject(&bubble, false);
}

void ReleaseWakeBubble(BaseGame& board, GameObject& made, float heading, float maxScale)
{
    auto* bubble = dynamic_cast<Bubble*>(&made);
    if (bubble)
        bubble->mOpacity = RandomFloatRange(0.25f, 1.0f);
    made.SetSpeed(RandomFloatRange(7.0f, 15.0f) / 30.0f);
    made.SetAngle(heading);
    made.SetScaleUniform(RandomFloatRange(0.25f, maxScale));
    made.SetZOrder(kWakeBubbleDepth);
    if (bubble)
        bubble->mLifetime *= RandomFloatRange(0.25f, 0.75f);
    board.AddObject(&made, false);
}

void Bubble::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(255, 255, 255, static_cast<int>(mOpacity * 255.0f));
    GameObject::Draw(device);
    device->SetColorRGBA(255, 255, 255, 255);
}

} // namespace AppLib
