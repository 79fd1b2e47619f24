/*
 * Runs the starfish buddy's dash attack and its way home as a small state machine driven from
 * Update. Attack records the home point and a punch count and calls PickNextTarget, which sets
 * either mTargetId or an empty mTargetPos. StepState then calls Dash each tick while attacking or
 * returning, and Dash hands arrival to Punch (followed by a pause in mPunchTimer that ends in
 * PickNextTarget) or to ComeHome. Punch goes through DoDamage, which while attacking spawns a
 * starsplosion rather than hurting directly. mPunchedObjects keeps one attack from choosing an
 * object twice, and mHitList is emptied whenever RunCooldown returns true.
 */
#include "src/legs/starfishbuddy.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace AppLib {

REGISTER_OBJECT_CLASS(StarfishBuddy);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kAnim = "images/krel/buddies/StarfishBuddy.m5k";
constexpr const char* kIcon = "images/minigames/starfishbuddy_icon";
// The player's creature (0x2), facing by its heading (0x10000) and every
// contact of a tick handled (0x8000000).
constexpr uint32_t kStarfishFlags
    = GameObject::FLAG_LIMB | GameObject::FLAG_AUTO_FLIP | GameObject::FLAG_ALL_CONTACTS;
// The starfish's own depth, reused as the splash's z order so the starsplosion draws at the
// starfish's depth.
constexpr int kStarfishDepth = 34;

// A random sound pitch between two tuned bounds (defaults -2 and 2), shared by the whoosh and the
// punch sounds.
float RandomPitch()
{
    return RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f));
}

} // namespace

StarfishBuddy::StarfishBuddy()
{
    // Invulnerable until 1 s after it first comes home from an attack.
    SetUpKind(kStarfishDepth, kStarfishFlags, FLAG_ENEMY | FLAG_ENEMY_SHOT);
}

StarfishBuddy::~StarfishBuddy()
{
    // The main anim goes with the object; the sleep marks are the
    // starfish's.
    ReleaseSleepMarker();
}

void StarfishBuddy::Load()
{
    SetAnimByName(kAnim);
    PlayAnim("swimright", true);
    // The radius is a tuned pixel count (default 75) times ScreenScale; with a scale of 2 it is
    // 150.
    SetRadius(ScreenScale() * static_cast<float>(GetTuningInt(0, TUNING_KEY, 75)));
    LoadSleepMarker();
    // The bubble part is hidden only when the anim actually loaded.
    if (mAnim)
        mAnim->HideObject("bubble");
}

void StarfishBuddy::LoadParms()
{
    LoadKindParms();
}

void StarfishBuddy::AddedToBoard(BaseGame* board)
{
    // Cached on joining so that IsEligibleTarget can skip mini jellies by comparing class indexes
    // on every search.
    mMiniJellyClassIndex = GetObjectFactory().GetObjectClassIndex("minijelly");
    JoinBoardNearOwner(board);
}

ImageRef StarfishBuddy::GetIconImage()
{
    return gGameApp->GetImageIfPresent(kIcon);
}

std::string StarfishBuddy::DoCommand(const std::string& command)
{
    return AnswerCommand(command);
}

// ---------------------------------------------------------------------------
// The attack: five dashes

void StarfishBuddy::Attack()
{
    // When StartAttack refuses, none of the attack state below is touched.
    if (!StartAttack())
        return;
    PlayAnim("blowupright", false);
    // Invulnerable for the whole attack; only the countdown that ComeHome starts clears it again,
    // in Update.
    SetInvulnerable(true);
    mHomePos = GetPos();
    // Each PickNextTarget call that starts a dash takes one away, so the default 5 gives five
    // dashes and the sixth call turns for home.
    mPunchesLeft = GetTuningInt(0, TUNING_KEY, 5);
    // Emptied so that objects chosen in an earlier attack may be chosen again.
    mPunchedObjects.clear();
    PickNextTarget();
}

void StarfishBuddy::PickNextTarget()
{
    if (mPunchesLeft <= 0) {
        PlayAnim("shrink", false);
        mTargetId = -1;
        mState = STATE_RETURNING;
        // The next update turns this into the way home.
        if (mBoard && mBoard->mPlayer)
            mTargetPos = mBoard->mPlayer->GetPos();
        return;
    }
    // The target goes into mPunchedObjects as soon as it is chosen, so later picks in this attack
    // skip it even if this dash never reaches it.
    if (GameObject* target = NearestTarget()) {
        mTargetId = target->mId;
        mPunchedObjects.push_back(target->mId);
    } else {
        // With nothing eligible the dash still goes somewhere and still uses up a punch. Without a
        // board the point is the current position: Dash arrives at once, Punch finds no target,
        // and only the pause follows.
        if (!mBoard)
            mTargetPos = GetPos();
        else if (mBoard->IsUnderwater())
            mTargetPos = PointAroundPlayer();
        else
            mTargetPos = PointAcrossTheView();
        mTargetId = -1;
    }
    PlayDashSounds();
    --mPunchesLeft;
    // Loads the new target's aim point into mTargetPos right away.
    UpdateTargetPos();
}

void StarfishBuddy::PlayDashSounds()
{
    PlaySound(StrFormat("SOUND_KARATE%d", RandomIntRange(1, 6)), RandomFloatRange(-2.0f, 2.0f), false, true);
    PlaySound("SOUND_KARATE_WHOOSH", RandomPitch(), false, true);
}

GameObject* StarfishBuddy::NearestTarget()
{
    // While its own damage timer runs the starfish may hit nothing.
    if (!mBoard || mDamageTimer > 0)
        return nullptr;
    // Distance runs to each object's aim point, the same point UpdateTargetPos later steers
    // toward.
    const Vec2 at = GetWorldPos();
    GameObject* nearest = nullptr;
    // Starting at the largest float lets the first eligible object always win.
    float nearestDistance = std::numeric_limits<float>::max();
    for (GameObject* object : mBoard->mObjects) {
        if (!IsEligibleTarget(*object))
            continue;
        const Vec2 aim = object->GetAimPos();
        const float distance = std::hypot(aim.x - at.x, aim.y - at.y);
        // Only a strictly nearer one: on a tie the earlier in the list wins.
        if (distance < nearestDistance) {
            nearest = object;
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool StarfishBuddy::IsEligibleTarget(GameObject& object)
{
    if (object.IsDead() || &object == mParent)
        return false;
    // While the starfish is cloaked, only objects that can see cloaked objects are targets.
    if ((mFlags & FLAG_CLOAKED) && !object.CanSeeCloaked())
        return false;
    // The type bits are the low 16 bits and must share one with mDamageFlags; shots, walls,
    // clearables and pickups are refused even when they share a bit.
    const uint32_t type = object.mFlags & 0xFFFFu;
    if (!(type & mDamageFlags)
        || (object.mFlags & (FLAG_ENEMY_SHOT | FLAG_WALL | FLAG_CLEARABLE | FLAG_PICKUP)))
        return false;
    if (!object.mOnScreen || !object.mVisible || !object.CanCollide(false))
        return false;
    if (object.IsInvulnerable() || object.IsCloaked() || object.mClassIndex == mMiniJellyClassIndex)
        return false;
    // A linear search is enough: the list holds at most one id per dash of this attack.
    return std::find(mPunchedObjects.begin(), mPunchedObjects.end(), object.mId) == mPunchedObjects.end();
}

Vec2 StarfishBuddy::PointAroundPlayer()
{
    // The circle's centre is the player's aim point, or the starfish itself when there is no
    // player.
    const Vec2 centre = mBoard->mPlayer ? mBoard->mPlayer->GetAimPos() : GetPos();
    const Vec2 at = GetPos();
    // The starfish's angle as seen from the centre (y negated), plus 0.5 to 1.5 times pi. For
    // example, a starfish straight right of the centre gives 0, and the added half to one and a
    // half turns of pi put the point left of the centre.
    const float angle = std::atan2(-(at.y - centre.y), at.x - centre.x)
        + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 1.5f)) * kPi;
    // With both random bounds at 1.0 and the factor at 0.5, a board 768 high gives a radius of
    // 384.
    const float radius
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.0f))
        * GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(mBoard->mHeight);
    return { centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius };
}

Vec2 StarfishBuddy::PointAcrossTheView()
{
    const float width = static_cast<float>(mBoard->mWidth);
    const float height = static_cast<float>(mBoard->mHeight);
    // The view's left edge is the camera's x minus half the width, never below 0.
    const float left = std::max(0.0f, mBoard->mCameraPos.x - width / 2.0f);
    float across;
    // In the left half of the view the point lies 0.6 to 0.9 of the way across, otherwise 0.1 to
    // 0.4, so the dash crosses the view. For example, with width 1024, left 0 and x 200, the
    // point's x falls between about 614 and 922.
    if (GetPos().x < left + width / 2.0f)
        across = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.6f), GetTuningFloat(0, TUNING_KEY, 0.9f));
    else
        across = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.1f), GetTuningFloat(0, TUNING_KEY, 0.4f));
    const float down
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.1f), GetTuningFloat(0, TUNING_KEY, 0.9f));
    // The height fraction has no camera offset; it is taken from the board's top.
    return { left + across * width, down * height };
}

void StarfishBuddy::UpdateTargetPos()
{
    if (mState == STATE_RETURNING) {
        mTargetPos = mHomePos;
        return;
    }
    if (mTargetId == -1)
        return;
    // When the target has left the board the id becomes -1 and mTargetPos keeps its last aim
    // point, so the dash ends there and Punch finds nobody.
    GameObject* target = mBoard ? mBoard->GetObjectById(mTargetId) : nullptr;
    if (target)
        mTargetPos = target->GetAimPos();
    else
        mTargetId = -1;
}

// ---------------------------------------------------------------------------
// The tick

void StarfishBuddy::Update()
{
    if (mInvulnerableTime > 0) {
        // The countdown only runs after ComeHome sets it; crossing zero ends the invulnerability.
        mInvulnerableTime -= StepSeconds();
        if (mInvulnerableTime <= 0)
            SetInvulnerable(false);
    }
    // Read before StepState, so a countdown that was running at the start of the tick still runs
    // even if StepState changes the state.
    const bool counting = IsCountingDown();
    StepState();
    if ((mState == STATE_RECHARGING || counting) && RunCooldown())
        mHitList.clear();
    FollowAndDrift();
    // The heading is drawn while attacking; otherwise the tilt from RestingAngle.
    mDrawAngle = mState == STATE_ATTACKING ? mAngle : RestingAngle();
}

void StarfishBuddy::StepState()
{
    switch (mState) {
    case STATE_DEAD:
        SinkOrRiseWhileDead();
        break;
    case STATE_ATTACKING:
        // The speed is zeroed because all motion during the attack comes from Dash's SetPos.
        SetSpeed(0);
        // Past the starfish's own rule, which refuses target speeds while
        // attacking.
        GameObject::SetTargetSpeed(0);
        // During the pause after a punch the starfish does not move; when the pause runs out the
        // next dash is chosen.
        if (mPunchTimer > 0) {
            mPunchTimer -= StepSeconds();
            if (mPunchTimer <= 0)
                PickNextTarget();
        } else {
            Dash();
        }
        break;
    case STATE_RETURNING:
        Dash();
        break;
    default:
        break;
    }
}

void StarfishBuddy::Dash()
{
    UpdateTargetPos();
    const Vec2 at = GetPos();
    const Vec2 way { mTargetPos.x - at.x, mTargetPos.y - at.y };
    const float distance = std::hypot(way.x, way.y);
    const bool returning = mState == STATE_RETURNING;
    // Arrival radius in scaled pixels: 75 while attacking (a punch lands from that far), 10 while
    // returning.
    const float arrival
        = static_cast<float>(returning ? GetTuningInt(0, TUNING_KEY, 10) : GetTuningInt(0, TUNING_KEY, 75))
        * ScreenScale();
    if (distance < arrival) {
        if (returning) {
            ComeHome();
        } else {
            Punch();
            mPunchTimer = GetTuningFloat(0, TUNING_KEY, 0.15f);
        }
        return;
    }
    // Scaled pixels per update, 25 attacking and 5 returning. Taking the smaller of speed and
    // distance never overshoots: returning from 12 px it steps 5, then is 7 px away, inside 10,
    // and comes home.
    const float speed
        = (returning ? GetTuningFloat(0, TUNING_KEY, 5.0f) : GetTuningFloat(0, TUNING_KEY, 25.0f))
        * ScreenScale();
    const float step = std::min(speed, distance);
    // The division happens only when distance is at least the arrival radius, so it is nonzero
    // whenever that radius is positive.
    SetPos({ at.x + way.x / distance * step, at.y + way.y / distance * step });
}

void StarfishBuddy::Punch()
{
    // With no live target nothing is hit, but Dash still starts the pause.
    GameObject* target = mBoard && mTargetId != -1 ? mBoard->GetObjectById(mTargetId) : nullptr;
    if (!target)
        return;
    // The contact point is the starfish's own position, not the target's.
    Contact contact;
    contact.other = target;
    const Vec2 at = GetPos();
    contact.x = at.x;
    contact.y = at.y;
    // Going through DoDamage makes the attacking branch spawn the starsplosion.
    DoDamage(contact);
    PlaySound("SOUND_PUNCH1", RandomPitch(), false, true);
}

void StarfishBuddy::ComeHome()
{
    mState = STATE_RECHARGING;
    // One tuned second of invulnerability after coming home, counted down in Update.
    mInvulnerableTime = GetTuningFloat(0, TUNING_KEY, 1.0f);
    mSpeedScale = mSleepSpeedScale;
    mShaking = false;
    mMirrorX = false;
    mFlipY = false;
    mDrawAngle = 0;
    PickTargetSpeed();
    SetCollidable(false);
    mSwimDir = SWIM_RIGHT;
    PlayAnim("sleep_swimright", true);
}

float StarfishBuddy::RestingAngle()
{
    // Only the minigame's player tilts; attached it is drawn level.
    if (!mBoard || mBoard->mPlayer != this)
        return 0.0f;
    // For example, board width 1024, x 312 and scale 1 give 200 × pi × 0.005 = pi radians; right
    // of the middle the tilt turns negative.
    const float offCentre = static_cast<float>(mBoard->mWidth) / 2.0f - GetPos().x;
    return offCentre * ScreenScale() * kPi * GetTuningFloat(0, TUNING_KEY, 0.005f);
}

void StarfishBuddy::SetTargetSpeed(float speed)
{
    SetTargetSpeedUnlessAttacking(speed);
}

void StarfishBuddy::AnimDone(AnimLib::Anim* /*anim*/)
{
    // No swim anim is swapped in while attacking or dead.
    if (mState == STATE_ATTACKING || mState == STATE_DEAD)
        return;
    const bool left = mSwimDir == SWIM_LEFT;
    if (left || mSwimDir == SWIM_RIGHT) {
        // Swimming home uses the sleep anims, as recharging does.
        const bool asleep = mState == STATE_RECHARGING || mState == STATE_RETURNING;
        if (asleep)
            PlayAnim(left ? "sleep_swimleft" : "sleep_swimright", true);
        else
            PlayAnim(left ? "swimleft" : "swimright", true);
        // A newly played anim is given the stored anim speed again.
        if (mAnim)
            mAnim->mSpeed = mAnimSpeed;
    }
    mShaking = false;
}

// ---------------------------------------------------------------------------
// Touching, damage and hits

bool StarfishBuddy::CanDamage(GameObject* other, int flags)
{
    const bool idlePlayer
        = mBoard && mBoard->mPlayer == this && (mState == STATE_AWAKE || mState == STATE_RECHARGING);
    if (idlePlayer)
        return PlayerBuddy::CanDamage(other, flags);
    // Otherwise only the current dash target may be damaged, so a dash hits nothing on its way.
    return other && other->mId == mTargetId;
}

void StarfishBuddy::DoDamage(Contact& contact)
{
    GameObject* other = contact.other;
    if (!other)
        return;
    // Pickups, and any contact outside an attack, take the base's damage instead of a splash.
    if (mState == STATE_ATTACKING && !(other->mFlags & FLAG_PICKUP)) {
        GameObject* splash = GetObjectFactory().CreateObjectByName("starsplosion", true, false);
        // The splash carries the starfish's damage, world position and angle; when it cannot be
        // added to a board it is deleted, and deleting a null pointer does nothing.
        if (splash && mBoard) {
            splash->SetDamage(GetDamage());
            splash->SetPos(GetWorldPos());
            splash->SetAngle(GetWorldAngle());
            splash->SetZOrder(kStarfishDepth);
            mBoard->AddObject(splash, true);
        } else {
            delete splash;
        }
    } else {
        PlayerBuddy::DoDamage(contact);
    }
    // The victim is listed even when no splash was made.
    mHitList.push_back(other->mId);
}

bool StarfishBuddy::CanCollideWith(GameObject* other, int flags)
{
    return mState != STATE_RETURNING && PlayerBuddy::CanCollideWith(other, flags);
}

bool StarfishBuddy::CanBeHitBy(GameObject* attacker)
{
    return mState != STATE_RETURNING && PlayerBuddy::CanBeHitBy(attacker);
}

void StarfishBuddy::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // Outside a buddy minigame every hit is ignored.
    if (!IsHitByMinigame())
        return;
    TakeMinigameHit(attacker, damage, x, y, "deathleft", "deathright");
}

void StarfishBuddy::Shock(float seconds, GameObject* /*source*/)
{
    ShockOnce(seconds);
}

bool StarfishBuddy::IsShockable()
{
    return mState != STATE_ATTACKING && mState != STATE_RETURNING && mInvulnerableTime <= 0 && !IsShocked();
}

// ---------------------------------------------------------------------------
// Drawing

void StarfishBuddy::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    PlayerBuddy::DrawAt(device, parentTransform);
    // The sleep marks are drawn after the body, so they lie on top.
    DrawSleepMarker(device, parentTransform);
}

std::pair<int, int> StarfishBuddy::GetAnimSize()
{
    const float scale = ScreenScale();
    const int width = static_cast<int>(static_cast<float>(GetTuningInt(0, TUNING_KEY, 75)) * scale);
    // Only the width is tuned; the height is always 75 scaled pixels.
    return { width, static_cast<int>(75.0f * scale) };
}

float StarfishBuddy::GetAngle()
{
    return mDrawAngle;
}

bool StarfishBuddy::GetFlipY()
{
    return false;
}

} // namespace AppLib
