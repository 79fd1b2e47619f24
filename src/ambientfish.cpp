/*
 * Runs each fish through waiting, turning and swimming away. While the fish waits, Update asks the
 * derived ReadyToTurn; Turn plays the turn label, and its end arrives through AnimDone.
 * StartEscape then sets the speeds and drift, which SwimAway keeps renewing until the fish is past
 * the view and marked dead. The escape speeds are multiples of mSwimSpeed, so a fish whose
 * TakeSize never ran escapes at zero speed. SwimAway dereferences mBoard, which Update checks
 * first.
 */
#include "src/ambientfish.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <utility>

namespace AppLib {

namespace {

constexpr const char* kSwimLabel = "swim";
constexpr const char* kTurnLabel = "turn";
constexpr const char* kSwimAwayLabel = "swim away";

} // namespace

AmbientFish::AmbientFish(std::string animName)
    : mAnimName(std::move(animName))
{
    mCollidable = false;
    mFlags = FLAG_CLEARABLE;
    mZOrder = GetTuningInt(0, TUNING_KEY, 34);
}

AmbientFish::~AmbientFish() = default;

void AmbientFish::LoadParms() { }

float AmbientFish::GetAngle()
{
    return 0.0f;
}

void AmbientFish::Load()
{
    // The label is asked for before the null check; if no anim of the name loads, the frame and
    // pace below are skipped and the fish keeps whatever PlayAnim left.
    SetAnimByName(mAnimName);
    PlayAnim(kSwimLabel, true);
    if (!mAnim)
        return;
    // Without the label there is no frame of it to jump to: the frame stays.
    const int32_t firstFrame = mAnim->FindLabel(kSwimLabel);
    if (firstFrame >= 0) {
        const auto frames = static_cast<uint32_t>(mAnim->GetFrameCount(kSwimLabel));
        // The start frame is the label's first frame plus a random offset drawn from the label's
        // frame count.
        mAnim->SetFrame(firstFrame + static_cast<int32_t>(RandomInt(frames)));
    }
    mAnim->mSpeed
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.8f), GetTuningFloat(0, TUNING_KEY, 1.0f));
}

void AmbientFish::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    TakeStartPlace();
}

void AmbientFish::TakeSize(float smallest, float largest)
{
    const float size = RandomFloatRange(smallest, largest);
    SetScaleUniform(size);
    // Without a board the level's speed scale counts as 1.
    const float speedScale = mBoard ? mBoard->mSpeedScale : 1.0f;
    // For example, size 1.2 at speed scale 1 gives a cruising speed between 2.7 and 3.6 pixels a
    // step.
    mSwimSpeed = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 2.25f), GetTuningFloat(0, TUNING_KEY, 3.0f))
        * speedScale * size;
}

float AmbientFish::BoardWidth() const
{
    return mBoard ? static_cast<float>(mBoard->mWidth) : 0.0f;
}

void AmbientFish::Update()
{
    GameObject::Update();
    // Both later steps need the board: SwimAway reads its view origin and width.
    if (!mBoard)
        return;
    // A turning fish does nothing here; only AnimDone moves it on.
    if (mState == STATE_WAITING) {
        if (ReadyToTurn())
            Turn();
    } else if (mState == STATE_SWIMMING_AWAY) {
        SwimAway();
    }
}

void AmbientFish::Turn()
{
    // The state is set before the label plays, so the end of "turn" reported through AnimDone
    // finds STATE_TURNING.
    mState = STATE_TURNING;
    if (!mAnim || !mAnim->HasLabel(kTurnLabel)) {
        StartEscape();
        return;
    }
    PlayAnim(kTurnLabel, false);
    mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 2.0f);
}

void AmbientFish::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (mState == STATE_TURNING)
        StartEscape();
}

void AmbientFish::StartEscape()
{
    mState = STATE_SWIMMING_AWAY;
    PlayAnim(kSwimAwayLabel, true);
    if (mAnim)
        mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 2.0f);
    // The dart starts at 2.5 times the cruising speed while the target is once the cruising speed,
    // so the fish slows after its burst.
    mTargetSpeed = GetTuningFloat(0, TUNING_KEY, 1.0f) * mSwimSpeed;
    mSpeed = GetTuningFloat(0, TUNING_KEY, 2.5f) * mSwimSpeed;
    mSpeedTimer = RandomFloat(GetTuningFloat(0, TUNING_KEY, 0.3f));
    mDriftTimer = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.1f), GetTuningFloat(0, TUNING_KEY, 0.3f));
    // The first drift is up to half a pixel a step either way, scaled with the screen.
    mDrift = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.5f), GetTuningFloat(0, TUNING_KEY, 0.5f))
        * ScreenScale();
}

void AmbientFish::SwimAway()
{
    // The drift applies on every update, whatever the timers say.
    SetPosXY(mPos.x, mPos.y + mDrift);
    const float viewLeft = mBoard->GetViewOrigin().x;
    // For example, with the view at x 0 and a board 800 wide, the fish is removed once it is past
    // x 1200.
    if (mPos.x > viewLeft + GetTuningFloat(0, TUNING_KEY, 1.5f) * BoardWidth()) {
        SetDead(true);
        return;
    }
    mSpeedTimer -= StepSeconds();
    // When the timer runs out, a new target between half and one and a half times the cruising
    // speed is drawn, along with a new wait of up to 0.3 seconds.
    if (mSpeedTimer <= 0) {
        mTargetSpeed
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 1.5f))
            * mSwimSpeed;
        mSpeedTimer = RandomFloat(GetTuningFloat(0, TUNING_KEY, 0.3f));
    }
    mDriftTimer -= StepSeconds();
    if (mDriftTimer <= 0) {
        // Later drifts use half the range of the first one.
        mDrift = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.25f), GetTuningFloat(0, TUNING_KEY, 0.25f))
            * ScreenScale();
        mDriftTimer
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.2f), GetTuningFloat(0, TUNING_KEY, 0.4f));
    }
}

} // namespace AppLib
