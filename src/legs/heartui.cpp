/*
 * Keeps and draws the health row. Each Update adds half a heart of any counted fill and creates
 * hearts up to the larger of the heart count and mExtraHearts. It lays the row out again when the
 * shown value changed or a heart was added, then updates each heart and its blinking. It deletes
 * the extra hearts once all of them have finished blinking. LayOut gives each heart its share of
 * half hearts, two fewer for each heart along the row. Whether the value fell since the last
 * layout (mShownHitPoints) decides the pulses and fragments. Drawing moves the device origin by
 * the row's position and restores it afterwards.
 */
#include "src/legs/heartui.h"

#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/heart.h"
#include "src/particle.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr const char* kHeartAnim = "images/ui/heart.m5k";
constexpr float kPi = static_cast<float>(M_PI);

int HitPointsPerHeart()
{
    return GetTuningInt(0, TUNING_KEY, 20);
}

int HalfHeart()
{
    // With the default 20 hit points per heart, a half heart is 10.
    return HitPointsPerHeart() / 2;
}

bool IsFinishedBlinking(const Heart* heart)
{
    // A blinking heart whose period has reached 0 is finished.
    return heart->mBlinking && heart->mBlinkPeriod <= 0;
}

} // namespace

HeartUI::HeartUI(BaseGame* board)
    : mFragmentBoard(board)
{
}

HeartUI::~HeartUI()
{
    for (Heart* heart : mHearts)
        delete heart;
}

// ---------------------------------------------------------------------------
// The step

void HeartUI::Update()
{
    // The fill runs first, so LayOut sees this step's displayed value.
    const bool grew = FillStep();
    const bool changed = grew || mDisplayedHitPoints != mShownHitPoints;
    const bool added = AddMissingHearts();
    if (added || changed)
        LayOut();
    for (Heart* heart : mHearts)
        UpdateHeart(heart);
    DropFinishedExtraHearts();
}

bool HeartUI::FillStep()
{
    if (mFillTarget <= mDisplayedHitPoints)
        return false;
    // Example: displayed 30 with target 55 shows 40, then 50, then 55, one step each.
    mDisplayedHitPoints = std::min(mDisplayedHitPoints + HalfHeart(), mFillTarget);
    return true;
}

bool HeartUI::AddMissingHearts()
{
    const int count = GetHeartCount();
    // A negative count or extra count gives no hearts, not a huge size_t.
    const size_t wanted = static_cast<size_t>(std::max({ count, mExtraHearts, 0 }));
    bool added = false;
    while (mHearts.size() < wanted) {
        auto* heart = new Heart();
        heart->Load();
        heart->PlayAnim("idle", true);
        // Indexes at or past the heart count are extras.
        if (static_cast<int>(mHearts.size()) >= count) {
            // An extra heart: full, blinking out from a one-second phase.
            const float period = GetTuningFloat(0, TUNING_KEY, 1.0f);
            heart->mBlinking = true;
            heart->mBlinkOn = true;
            heart->mBlinkTimer = period;
            heart->mBlinkPeriod = period;
            heart->mState = Heart::HEART_FULL;
        }
        mHearts.push_back(heart);
        added = true;
    }
    return added;
}

void HeartUI::LayOut()
{
    // A drop is measured against the last layout, not against the previous step.
    const bool dropped = mDisplayedHitPoints < mShownHitPoints;
    // Example: 50 hit points give 5 halves, so the hearts get 5, 3, 1 and -1, which makes them
    // full, full, half and empty.
    int halves = mDisplayedHitPoints / HalfHeart();
    for (size_t i = 0; i < mHearts.size(); ++i) {
        LayOutHeart(static_cast<int>(i), halves, dropped);
        halves -= 2;
    }
    // Recording the value here keeps Update from laying the row out again until it changes.
    mShownHitPoints = mDisplayedHitPoints;
}

void HeartUI::LayOutHeart(int index, int halves, bool dropped)
{
    Heart* heart = mHearts[static_cast<size_t>(index)];
    Vec2 place;
    GetHeartPos(&place, index);
    heart->SetPos(place);
    const int before = heart->mState;
    if (halves == 1)
        heart->SetHalf();
    else
        heart->SetFull(heart->mBlinking || halves > 1);

    if (dropped) {
        // On a drop, hearts that still hold something pulse; a heart that has just emptied throws
        // a fragment, but only with a board.
        if (halves > 0)
            heart->PlayAnim("pulse", false);
        else if (before != Heart::HEART_EMPTY && mFragmentBoard)
            ThrowFragment(index);
    } else if (heart->mState != before) {
        heart->PlayAnim(heart->mState != Heart::HEART_EMPTY ? "pulse" : "empty", false);
    }

    // One heart or less left: the first heart pulses until health is back
    // above it.
    if (index != 0 || heart->mState == Heart::HEART_EMPTY)
        return;
    // Shares of 1 or 2 halves mean one heart or less: the warning pulse loops. The first heart
    // goes back to "idle" only if the previous layout was at that level.
    if (halves == 1 || halves == 2)
        heart->PlayAnim("pulse_warning", true);
    else if (halves > 2 && mShownHitPoints / HalfHeart() <= 2)
        heart->PlayAnim("idle", true);
}

void HeartUI::UpdateHeart(Heart* heart)
{
    heart->Update();
    if (!heart->mBlinking || heart->mBlinkPeriod <= 0)
        return;
    // The blink counts in the system's update interval, not in game steps.
    heart->mBlinkTimer -= gGameApp->GetSystem().GetUpdateInterval();
    if (heart->mBlinkTimer > 0)
        return;
    if (!heart->mBlinkOn) {
        // Each visible phase is shorter than the one before, by a quarter
        // but at most 0.15 seconds, until it is too short to see.
        float& period = heart->mBlinkPeriod;
        // Example from a period of 1.0: 1.0 - min(0.25, 0.15) = 0.85, then 0.7, 0.55 and so on;
        // once the quarter is below 0.15 it shrinks by a quarter, until it is at most 0.02, which
        // becomes 0.
        period
            -= std::min(GetTuningFloat(0, TUNING_KEY, 0.25f) * period, GetTuningFloat(0, TUNING_KEY, 0.15f));
        if (period <= GetTuningFloat(0, TUNING_KEY, 0.02f))
            period = 0;
    }
    // The on phase lasts the full period; the off phase set just below lasts half of it.
    heart->mBlinkTimer = heart->mBlinkPeriod;
    heart->mBlinkOn = !heart->mBlinkOn;
    if (!heart->mBlinkOn)
        heart->mBlinkTimer = heart->mBlinkPeriod * GetTuningFloat(0, TUNING_KEY, 0.5f);
    // A heart is hidden for good once its period is 0.
    heart->SetVisible(heart->mBlinkPeriod > 0 && heart->mBlinkOn);
}

void HeartUI::DropFinishedExtraHearts()
{
    // Nothing is dropped while any extra heart is still blinking; all of them go together.
    bool anyBlinking = false;
    for (const Heart* heart : mHearts) {
        if (!heart->mBlinking)
            continue;
        anyBlinking = true;
        if (!IsFinishedBlinking(heart))
            return;
    }
    if (!anyBlinking)
        return;
    const auto finished = std::remove_if(mHearts.begin(), mHearts.end(), [](Heart* heart) {
        if (!heart->mBlinking)
            return false;
        delete heart;
        return true;
    });
    mHearts.erase(finished, mHearts.end());
    // Resetting the count keeps AddMissingHearts from making the extras again.
    mExtraHearts = 0;
}

void HeartUI::ThrowFragment(int index)
{
    AnimLib::Anim* anim = AnimLib::GetAnim(kHeartAnim);
    if (!anim)
        return;
    const float scale = ScreenScale();
    // The hit points lost since the last layout; a whole heart's worth or more throws a full-heart
    // fragment.
    const int lost = mShownHitPoints - mDisplayedHitPoints;
    Vec2 start = mHearts[static_cast<size_t>(index)]->GetPos();
    const bool whole = lost >= HitPointsPerHeart();
    // Example: an old value of 30 gives 3 halves, which is odd, so a lost 20 started halfway
    // between this heart and the one before.
    if (whole && (mShownHitPoints / HalfHeart()) % 2 == 1) {
        // The old value ended in a half heart: the lost heart's worth sat
        // across this heart and the one before.
        Vec2 before;
        GetHeartPos(&before, index - 1);
        start.x = (before.x + start.x) / 2.0f;
    }

    auto* fragment = new Particle(anim);
    // A whole fragment hides "half" and shows the full picture; otherwise only the half is shown.
    fragment->mAnim->HideObject(whole ? "half" : "full");
    fragment->PlayAnim("idle", true);
    fragment->SetAngle(0.0f);
    fragment->SetPos(start);
    fragment->mAngularVelocity
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.01f), GetTuningFloat(0, TUNING_KEY, 0.01f)) * kPi;
    fragment->mAlpha = GetTuningFloat(0, TUNING_KEY, 1.1f);
    fragment->mAlphaRate = GetTuningFloat(0, TUNING_KEY, -0.005f);
    fragment->mScaleRate = GetTuningFloat(0, TUNING_KEY, 0.0f);
    fragment->mGravity = GetTuningFloat(0, TUNING_KEY, 0.025f) * scale;
    fragment->mVelocity = {
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.6f), GetTuningFloat(0, TUNING_KEY, 0.6f)) * scale,
        GetTuningFloat(0, TUNING_KEY, -0.5f) * scale
    };
    mFragmentBoard->mPickupLayer.Add(fragment);
}

// ---------------------------------------------------------------------------
// Drawing and places

void HeartUI::Draw(IGraphicsDevice* device)
{
    const int originX = device->mOriginX;
    const int originY = device->mOriginY;
    // The hearts' positions are relative to the row, so the origin is shifted for them and put
    // back afterwards.
    device->mOriginX = static_cast<int>(static_cast<float>(originX) + mPos.x);
    device->mOriginY = static_cast<int>(static_cast<float>(originY) + mPos.y);
    for (Heart* heart : mHearts) {
        if (!heart->mVisible)
            continue;
        if (heart->mBlinking)
            device->SetColorRGBA(255, 255, 255, GetTuningInt(0, TUNING_KEY, 166));
        heart->Draw(device);
        if (heart->mBlinking)
            device->SetColorRGBA(255, 255, 255, 255);
    }
    device->mOriginX = originX;
    device->mOriginY = originY;
}

void HeartUI::GetHeartPos(Vec2* out, int index)
{
    const float scale = ScreenScale();
    const int last = static_cast<int>(mHearts.size()) - 1;
    // The index is clamped only above, so -1 (used by ThrowFragment) lands one spacing left of the
    // first heart.
    const int heart = std::min(index, last);
    // Each length is whole pixels before the hearts are counted along.
    const int left = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 50.0f) * scale);
    const int spacing = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 45.0f) * scale);
    const int top = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 50.0f) * scale);
    out->x = static_cast<float>(left + heart * spacing);
    out->y = static_cast<float>(top);
}

int HeartUI::GetHeartCount()
{
    const PlayerProfile& profile = *gGameApp->mProfile;
    // The smaller of the two profile values is used.
    return std::min(profile.GetHeartCount(), profile.GetMaxHearts());
}

} // namespace AppLib
