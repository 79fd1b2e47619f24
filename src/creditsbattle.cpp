// The playable part of the credits: the arms' input and swings, their
// blows, the submarines of the sea battle, the buildings of the land
// battle, and the bubbles.
#include "appframework/animlib/anim.h"
#include "appframework/joystickmanager.h"
#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/credits.h"
#include "src/creditsbuilding.h"
#include "src/creditsexplosion.h"
#include "src/creditsrisingbubble.h"
#include "src/creditssmallexplosion.h"
#include "src/creditssub.h"
#include "src/gameapp.h"
#include "src/statusmessage.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// Windows virtual-key codes of the keys that swing the arms.
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;
constexpr int kKeyA = 65;
constexpr int kKeyD = 68;
// Indexed by arm, 0 left and 1 right: the labels played in the arm anims.
constexpr const char* kSwingLabels[2] = { "leftarm", "rightarm" };
// The object in the arm anim whose position is where a blow lands.
constexpr const char* kSmack = "smack";
constexpr int kSubExplosionZ = 37;

// True only in the update where a source goes from up to down, so holding a key gives one swing.
bool Rose(bool now, bool before)
{
    return now && !before;
}

} // namespace

void CreditsScreen::PlayPitched(const std::string& sound, float pitch)
{
    // The pitch is random within plus or minus the given value; 2.0 gives anything from -2 to 2.
    mApp->PlaySoundFile(sound, 0.0f, RandomFloatRange(-pitch, pitch), 1.0f, false, true, false);
}

// With an active pad, the left or right of either stick, the d-pad, the
// shoulders and the triggers hold an arm's flag; without one the flags
// keep their values.
void CreditsScreen::UpdatePad()
{
    JoystickManager* pads = mApp->GetSystem().GetJoystickManager();
    if (!pads || pads->mActivePad < 0)
        return;
    const JoystickState& pad = pads->GetJoystickState(pads->mActivePad);
    // Threshold for the sticks: a left-stick x of -0.6 is past -0.5 and holds the left arm.
    const float stick = GetTuningFloat(0, TUNING_KEY, 0.5f);
    const float trigger = GetTuningFloat(0, TUNING_KEY, 0.5f);
    // Each arm listens to both sticks' x on its side, its d-pad direction, its shoulder and its
    // trigger.
    mPadHeld[0] = pad.mLeftX < -stick || pad.mRightX < -stick
        || (pad.mButtons & (JoystickState::kDpadLeft | JoystickState::kButtonLeftShoulder)) != 0
        || pad.mLeftTrigger > trigger;
    mPadHeld[1] = pad.mLeftX > stick || pad.mRightX > stick
        || (pad.mButtons & (JoystickState::kDpadRight | JoystickState::kButtonRightShoulder)) != 0
        || pad.mRightTrigger > trigger;
}

// An arm swings on a rising edge of any of its sources (arrow key, mouse
// button, pad, letter key) while it is not swinging already.
void CreditsScreen::UpdateSwings()
{
    SystemManager& system = mApp->GetSystem();
    // Arrows and letters keep separate edge states, so pressing A while Left is still held can
    // still swing the left arm.
    const bool arrows[2] = { system.IsKeyDown(kKeyLeft), system.IsKeyDown(kKeyRight) };
    const bool letters[2] = { system.IsKeyDown(kKeyA), system.IsKeyDown(kKeyD) };
    for (int arm = 0; arm < 2; ++arm) {
        Swing(arm,
            Rose(arrows[arm], mPrevArrowKeys[arm]) || Rose(mMouseHeld[arm], mPrevMouseHeld[arm])
                || Rose(mPadHeld[arm], mPrevPadHeld[arm]) || Rose(letters[arm], mPrevLetterKeys[arm]));
    }
    // The previous states are saved after every swing, so each edge is used exactly once; a press
    // during a swing is lost, not queued.
    for (int arm = 0; arm < 2; ++arm) {
        mPrevArrowKeys[arm] = arrows[arm];
        mPrevLetterKeys[arm] = letters[arm];
        mPrevMouseHeld[arm] = mMouseHeld[arm];
        mPrevPadHeld[arm] = mPadHeld[arm];
    }
}

void CreditsScreen::Swing(int arm, bool pressed)
{
    // A press while the arm is still swinging is dropped; AnimDone clears the flag when the swing
    // ends.
    if (!pressed || mArmSwinging[arm])
        return;
    // Any swing counts as knowing the controls, so the instructions are never shown after one.
    mShowInstructions = false;
    mArms[arm]->PlayAnim(kSwingLabels[arm], false);
    mArmSwinging[arm] = true;
    // Allows exactly one blow for this swing, as UpdateBlows sets this flag when its blow lands.
    mArmHitDone[arm] = false;
    PlayPitched(StrFormat("sounds/whip%d", RandomIntRange(1, 4)), GetTuningFloat(0, TUNING_KEY, 1.0f));
}

void CreditsScreen::UpdateBattle(float dt)
{
    // The sea wrap-up has no step of its own: no new submarines or bubbles, though blows still
    // reach the remaining ones.
    if (mState == CREDITS_SEA_BATTLE)
        UpdateSeaBattle(dt);
    else if (mState == CREDITS_LAND_BATTLE)
        UpdateLandBattle(dt);
    else if (mState == CREDITS_LAND_WRAPUP)
        SinkBuildings(GetTuningFloat(0, TUNING_KEY, 10.0f) * ScreenScale(),
            static_cast<float>(mHeight) + GetTuningFloat(0, TUNING_KEY, 1500.0f));
}

void CreditsScreen::UpdateSeaBattle(float dt)
{
    const float s = ScreenScale();
    mSubTimer -= dt;
    if (mSubTimer <= 0.0f) {
        mSubTimer = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 3.0f), GetTuningFloat(0, TUNING_KEY, 5.0f));
        auto* sub = new CreditsSub();
        // The height is the midpoint of two tuned heights: (61 + 141) / 2 = 101 at scale 1.
        const float y = (GetTuningFloat(0, TUNING_KEY, 61.0f) * s + GetTuningFloat(0, TUNING_KEY, 141.0f) * s) * 0.5f;
        float x = 0.0f;
        // Half of the submarines are mirrored, turned to 1.25 pi and start at 650; the others turn
        // to 1.75 pi and start at 710.
        if (RandomBool()) {
            sub->mMirrored = true;
            sub->SetAngle(GetTuningFloat(0, TUNING_KEY, 1.25f) * kPi);
            x = GetTuningFloat(0, TUNING_KEY, 650.0f) * s;
        } else {
            sub->mMirrored = false;
            sub->SetAngle(GetTuningFloat(0, TUNING_KEY, 1.75f) * kPi);
            x = GetTuningFloat(0, TUNING_KEY, 710.0f) * s;
        }
        sub->SetPos({ x, y });
        mPendingObjects.push_back(sub);
    }
    mBubbleTimer -= dt;
    if (mBubbleTimer <= 0.0f) {
        // Bubbles come every 0.01 to 0.03 seconds while the sea battle lasts.
        mBubbleTimer = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.01f), GetTuningFloat(0, TUNING_KEY, 0.03f));
        mPendingObjects.push_back(new CreditsBubble());
    }
}

// The current building shows after its delay, then rises along its path
// to the top, where it stays.
void CreditsScreen::UpdateLandBattle(float dt)
{
    const int count = static_cast<int>(mBuildings.size());
    if (mBuildingIndex >= count)
        return;
    CreditsBuilding* building = mBuildings[static_cast<size_t>(mBuildingIndex)];
    // The delay runs down first. When it ends, the building picks a side (mirrored on the right
    // path) and shows, and it starts rising in the next update.
    if (mBuildingDelay > 0.0f) {
        mBuildingDelay -= dt;
        if (mBuildingDelay <= 0.0f) {
            mBuildingOnLeftPath = RandomBool();
            building->mMirrored = !mBuildingOnLeftPath;
            mBuildingRise = 0.0f;
            mBuildingCollapsing = false;
            building->SetVisible(true);
        }
        return;
    }
    if (mBuildingRise >= 1.0f)
        return;
    // At 0.33 per second, a full rise takes about three seconds.
    mBuildingRise = std::min(1.0f, mBuildingRise + GetTuningFloat(0, TUNING_KEY, 0.33f) * dt);
    // An anim without path points gives no path: the building stays put.
    const CatmullRomSpline& path = mBuildingOnLeftPath ? mLeftPath : mRightPath;
    if (path.IsEmpty())
        return;
    // The point's z is the scale taken from the anim's path marker.
    const Vec3 point = path.Evaluate(mBuildingRise);
    building->SetPosXY(point.x, point.y);
    building->SetScaleUniform(point.z);
}

void CreditsScreen::SinkBuildings(float step, float floor)
{
    for (CreditsBuilding* building : mBuildings) {
        const Vec2 at = building->GetPos();
        // The step is added each frame, so a building ends anywhere up to one step past the floor.
        if (at.y < floor)
            building->SetPos({ at.x, at.y + step });
    }
}

// A swing's blow lands at the first frame of the swing that shows the
// "smack" object.
void CreditsScreen::UpdateBlows()
{
    for (int arm = 0; arm < 2; ++arm) {
        AnimLib::Anim* anim = mArms[arm]->GetAnim();
        Vec2 smack;
        // The blow waits until the arm is swinging, has not landed yet this swing, and the smack
        // object appears in the current frame.
        if (!mArmSwinging[arm] || mArmHitDone[arm] || !anim || !anim->GetObjectPos(&smack, kSmack))
            continue;
        mArmHitDone[arm] = true;
        const Vec2 armAt = mArms[arm]->GetPos();
        // The smack position is taken relative to the arm's position, which Update has just set to
        // the screen centre.
        LandBlow({ armAt.x + smack.x, armAt.y + smack.y });
    }
}

void CreditsScreen::LandBlow(Vec2 at)
{
    // Blows hit submarines in both sea states; in the intro and the land wrap-up they hit nothing.
    if (mState == CREDITS_LAND_BATTLE)
        HitBuilding(at);
    else if (mState == CREDITS_SEA_BATTLE || mState == CREDITS_SEA_WRAPUP)
        HitSubs(at);
}

// Only a building that has risen far enough, is not between two, and
// stands, takes the blow: 5 hit points, a new damage level its shake and
// glass, the last of them its collapse.
void CreditsScreen::HitBuilding(Vec2 at)
{
    const int count = static_cast<int>(mBuildings.size());
    // Blows are ignored before the building is 60 percent up its path, and during the delay
    // between buildings.
    if (mBuildingIndex >= count || mBuildingDelay > 0.0f || mBuildingRise < GetTuningFloat(0, TUNING_KEY, 0.6f))
        return;
    CreditsBuilding* building = mBuildings[static_cast<size_t>(mBuildingIndex)];
    // A building already collapsing takes no more blows.
    if (building->GetHitPoints() <= 0)
        return;
    building->PlaySound("SOUND_ROCK_CRUMBLE", RandomFloatRange(0.0f, GetTuningFloat(0, TUNING_KEY, 5.0f)), false, true);
    PlayPitched(StrFormat("sounds/whipcrack%d", RandomIntRange(1, 3)), GetTuningFloat(0, TUNING_KEY, 1.0f));
    // The last building's debris flies from nearer the middle.
    if (mBuildingIndex == count - 1)
        at.x += GetTuningFloat(0, TUNING_KEY, 0.4f) * (static_cast<float>(mWidth / 2) - at.x);
    building->EmitSmoke(static_cast<int>(RandomInt(static_cast<uint32_t>(GetTuningInt(0, TUNING_KEY, 15)))), &at);
    const int oldLevel = building->CreditsDamageLevel();
    // Each blow takes 5, so a building of 100 hit points lasts twenty blows.
    building->SetHitPoints(building->GetHitPoints() - GetTuningInt(0, TUNING_KEY, 5));
    if (building->GetHitPoints() <= 0) {
        CollapseBuilding(building);
        return;
    }
    const int level = building->CreditsDamageLevel();
    // Glass bursts only when a blow crosses into a new damage level; every blow plays the shake of
    // the current level.
    if (level != oldLevel)
        building->mGlassBurst = true;
    building->PlayAnim(StrFormat("damage%dshake", level), false);
}

void CreditsScreen::CollapseBuilding(CreditsBuilding* building)
{
    building->mGlassBurst = true;
    building->PlayAnim("collapse", false);
    // This flag drives the small explosions in UpdateCollapsedBuildings; BuildingAnimDone clears
    // it when "collapse" ends.
    mBuildingCollapsing = true;
    PlayPitched("SOUND_EXPLOSION", GetTuningFloat(0, TUNING_KEY, 2.0f));
    auto* blast = new CreditsExplosion();
    const Vec2 blastScale = blast->GetScale();
    const float grow = building->GetScale().x * GetTuningFloat(0, TUNING_KEY, 1.0f);
    blast->SetScaleXY(blastScale.x * grow, blastScale.y * grow);
    // One above the building, so the blast draws over it.
    blast->SetZOrder(building->GetZOrder() + 1);
    const Vec2 at = building->GetPos();
    // At scale 1 the blast sits 200 pixels above the building's position.
    blast->SetPos({ at.x, at.y - GetTuningFloat(0, TUNING_KEY, 200.0f) * ScreenScale() });
    mPendingObjects.push_back(blast);
    building->PlaySound(RandomBool() ? "SOUND_GLASS1" : "SOUND_GLASS2", 0.0f, false, true);
}

// One blow ends every submarine within its reach, which grows with the
// submarine.
void CreditsScreen::HitSubs(Vec2 at)
{
    const float reach = GetTuningFloat(0, TUNING_KEY, 400.0f) * ScreenScale();
    for (GameObject* object : mObjects) {
        const Vec2 pos = object->GetPos();
        // Reach grows with each object's x scale: a submarine at half size is hit within 200 when
        // the reach is 400.
        if (std::hypot(pos.x - at.x, pos.y - at.y) > reach * object->GetScale().x)
            continue;
        // The IsDead test keeps an already-hit submarine from exploding a second time in the same
        // frame.
        if (!dynamic_cast<CreditsSub*>(object) || object->IsDead())
            continue;
        ExplodeSub(object);
        PlayPitched(StrFormat("sounds/whipcrack%d", RandomIntRange(1, 3)), GetTuningFloat(0, TUNING_KEY, 1.0f));
        // Marked only; UpdateObjects deletes it at the next update.
        object->SetDead(true);
    }
}

void CreditsScreen::ExplodeSub(GameObject* sub)
{
    auto* blast = new CreditsExplosion();
    const float scale = GetTuningFloat(0, TUNING_KEY, 1.25f) * sub->GetScale().x;
    blast->SetScaleXY(scale, scale);
    blast->SetPos(sub->GetPos());
    blast->mAngle = RandomFloatRange(0.0f, 2.0f * kPi);
    // The angle is written directly, so the transform has to be marked stale here.
    blast->MarkTransformDirty();
    blast->UpdateFacing(false);
    blast->SetZOrder(kSubExplosionZ);
    PlayPitched("SOUND_EXPLOSION", GetTuningFloat(0, TUNING_KEY, 2.0f));
    mPendingObjects.push_back(blast);
}

// A submarine grown to full size reaches the viewer: it blows up and hurts
// the creature; the first time, the controls are shown.
void CreditsScreen::CheckEscape(GameObject* sub)
{
    // Nothing happens until the submarine's x scale reaches 1.
    if (sub->GetScale().x < GetTuningFloat(0, TUNING_KEY, 1.0f))
        return;
    if (mShowInstructions) {
        // The text depends on whether input is currently from a gamepad. It sits at half the width
        // and a fifth of the height.
        const bool pad = mApp->mWidgetManager->mInputMode == WidgetManager::kInputGamepad;
        mStatusMessages.push_back(
            new StatusMessage(GetLocalizedString(pad ? "endcredits_instructionsjoy" : "endcredits_instructions"),
                mApp->GetFont("FONT_MEGA"), static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(mWidth)),
                static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.2f) * static_cast<float>(mHeight)),
                GetTuningFloat(0, TUNING_KEY, 3.0f)));
        mShowInstructions = false;
    }
    ExplodeSub(sub);
    sub->SetDead(true);
    PlayPitched("SOUND_HURT", GetTuningFloat(0, TUNING_KEY, 2.0f));
    // The overlay starts fully opaque and fades in UpdateOverlays.
    mHitOverlayAlpha = 1.0f;
    PlayPitched(RandomBool() ? "sounds/growl" : "sounds/growl2", GetTuningFloat(0, TUNING_KEY, 2.0f));
}

// Visible buildings' anims advance a second step; collapsed ones sink; a
// collapsing one throws small explosions from its bounds.
void CreditsScreen::UpdateCollapsedBuildings()
{
    const float floor = static_cast<float>(mHeight) + GetTuningFloat(0, TUNING_KEY, 1400.0f);
    const float step = GetTuningFloat(0, TUNING_KEY, 10.0f) * ScreenScale();
    for (CreditsBuilding* building : mBuildings) {
        // Hidden buildings, still waiting or never reached, get no extra update here.
        if (!building->mVisible)
            continue;
        building->Update();
        AnimLib::Anim* anim = building->GetAnim();
        const Vec2 at = building->GetPos();
        // A collapsed building starts to sink only once its collapse anim has stopped, and stops
        // sinking at the floor.
        if (building->GetHitPoints() < 1 && anim && anim->IsStopped() && at.y < floor)
            building->SetPos({ at.x, at.y + step });
    }
    // A 5-in-100 draw each frame while the current building collapses.
    if (mBuildingCollapsing && RandomInt(100) < 5)
        AddCollapseExplosion();
}

void CreditsScreen::AddCollapseExplosion()
{
    if (mBuildingIndex >= static_cast<int>(mBuildings.size()))
        return;
    CreditsBuilding* building = mBuildings[static_cast<size_t>(mBuildingIndex)];
    AnimLib::Anim* anim = building->GetAnim();
    // Bounds of zero width or height give no explosion.
    if (!anim || anim->mBounds.w == 0.0f || anim->mBounds.h == 0.0f)
        return;
    const AnimLib::FRect& box = anim->mBounds;
    const float spread = GetTuningFloat(0, TUNING_KEY, 0.3f);
    auto* blast = new CreditsSmallExplosion();
    const Vec2 at = building->GetPos();
    // The point is the centre of the anim's bounds plus a random spread of 30 percent each way:
    // bounds 200 wide give up to ±60 pixels in x.
    blast->SetPos({ at.x + box.x + box.w * 0.5f + RandomFloatRange(-spread * box.w, spread * box.w),
        at.y + box.y + box.h * 0.5f + RandomFloatRange(-spread * box.h, spread * box.h) });
    blast->SetZOrder(building->GetZOrder() + 1);
    blast->SetScaleUniform(GetTuningFloat(0, TUNING_KEY, 1.0f));
    mPendingObjects.push_back(blast);
    building->PlayExplosionSound(false);
}

// The points of "buildingpoint<n>left" and "...right" in the anim's
// current frame, n from 0 until neither exists, appended to the paths.
void CreditsScreen::SetUpBuildingPaths()
{
    // The delay is set even without the anim, so the first building shows after a very short
    // pause.
    mBuildingDelay = GetTuningFloat(0, TUNING_KEY, 0.01f);
    if (!mCreditsAnim)
        return;
    const float halfWidth = static_cast<float>(mWidth / 2);
    const float halfHeight = static_cast<float>(mHeight / 2);
    // The search stops at the first n with neither point; an n with only a left or only a right
    // point goes on.
    for (int n = 0;; ++n) {
        bool found = false;
        for (const bool left : { true, false }) {
            Matrix3 placed;
            if (!mCreditsAnim->GetObjectMatrix(StrFormat("buildingpoint%d%s", n, left ? "left" : "right"), &placed))
                continue;
            found = true;
            const Vec2 at = placed.TransformPoint({ 0.0f, 0.0f });
            (left ? mLeftPath : mRightPath)
                .AddPoint({ halfWidth + at.x, halfHeight + at.y, std::fabs(placed.m[0]) });
        }
        if (!found)
            break;
    }
}

void CreditsScreen::MakeBubbleCurtain()
{
    const float step = GetTuningFloat(0, TUNING_KEY, 15.0f);
    const float height = static_cast<float>(mHeight);
    // Two rows of bubbles: one around the bottom edge, and one 50 to 80 pixels below it.
    for (float x = 0.0f; x < static_cast<float>(mWidth); x += step)
        AddRisingBubble(x + RandomFloatRange(-10.0f, 10.0f), height + RandomFloatRange(-30.0f, 30.0f));
    for (float x = 0.0f; x < static_cast<float>(mWidth); x += step)
        AddRisingBubble(x + RandomFloatRange(-10.0f, 10.0f), height + RandomFloatRange(50.0f, 80.0f));
}

// The row starts as deep as the screen is wide: below a landscape screen.
void CreditsScreen::MakeBubbleRow()
{
    const float step = GetTuningFloat(0, TUNING_KEY, 10.0f);
    const float width = static_cast<float>(mWidth);
    for (float x = 0.0f; x < width; x += step)
        AddRisingBubble(x + RandomFloatRange(-10.0f, 10.0f), width + RandomFloatRange(-10.0f, 10.0f));
}

void CreditsScreen::AddRisingBubble(float x, float y)
{
    auto* bubble = new CreditsRisingBubble();
    bubble->SetPos({ x, y });
    // Queued, so it joins mObjects at the next update.
    mPendingObjects.push_back(bubble);
}

} // namespace AppLib
