/*
 * Drives a pedestrian through standing, running, waiting to fall, falling and landing.
 * SetAnimByName binds the animation and picks the colours and the voice, and AddedToBoard takes
 * the speed and ground line from the board. Update then runs one step of the current state, but
 * only while the person is on screen. Run and Fall start the run and the fall; a landed person
 * leaves that state only when "land" ends and AnimDone is called. The draw callbacks share mTint
 * to colour each named body part.
 */
#include "src/person.h"

#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace AppLib {

REGISTER_OBJECT_CLASS(Person);

namespace {

constexpr int kPersonDepth = 32;
const Color kWhite { 255, 255, 255, 255 };

// The colours a part is drawn in, one picked at random per person. White
// and near-black are in the shirts twice: twice as likely.
struct PartTable {
    const char* part;
    std::vector<Color> colors;
};

// Built once on first use. Each table is indexed by a random value below its size, so no table may
// be empty.
const std::vector<PartTable>& PartTables()
{
    static const std::vector<PartTable> tables = {
        { "legs",
            { { 53, 71, 162 }, { 122, 125, 127 }, { 72, 39, 30 }, { 152, 131, 111 }, { 95, 102, 119 } } },
        { "body",
            { { 255, 255, 255 }, { 255, 255, 255 }, { 30, 30, 30 }, { 30, 30, 30 }, { 220, 30, 30 },
                { 145, 230, 250 }, { 20, 60, 130 }, { 130, 130, 130 }, { 115, 205, 90 }, { 185, 165, 90 },
                { 255, 240, 100 }, { 150, 65, 195 } } },
        { "hair", { { 190, 93, 7 }, { 76, 43, 14 }, { 232, 201, 30 }, { 0, 0, 0 }, { 111, 82, 11 } } },
        { "skin",
            { { 190, 150, 115 }, { 223, 197, 174 }, { 125, 95, 69 }, { 74, 46, 22 }, { 235, 219, 206 } } },
    };
    return tables;
}

const char* const kMaleScreams[] = { "SOUND_SCREAM_MALE1", "SOUND_SCREAM_MALE2", "SOUND_SCREAM_MALE3" };
const char* const kFemaleScreams[]
    = { "SOUND_SCREAM_FEMALE1", "SOUND_SCREAM_FEMALE2", "SOUND_SCREAM_FEMALE3" };

// Each call draws a fresh speed, so people animate out of step with each other, and a runner's
// speed differs from its idle speed.
float RandomAnimSpeed()
{
    return RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.8f), GetTuningFloat(0, TUNING_KEY, 1.2f));
}

} // namespace

// This ground line scales to the screen and only holds until AddedToBoard sets it from the board.
Person::Person()
{
    mFlags = FLAG_SORT_BY_Y;
    mCollideFlags = FLAG_ENEMY | FLAG_LIMB;
    mDamageFlags = 0;
    mZOrder = kPersonDepth;
    mHitPoints = 1;
    mMaxHitPoints = 1;
    mDamage = 0;
    mGroundY = GetTuningFloat(0, TUNING_KEY, 600.0f) * ScreenScale();
    BuildCollisionShape();
}

Person::~Person() = default;

// ---------------------------------------------------------------------------
// Assembly and joining

void Person::SetAnimByName(std::string name)
{
    GameObject::SetAnimByName(name);
    if (mAnim) {
        // The one-step update moves the new idle off its first frame at once. The listener sends
        // the end of each animation to AnimDone.
        mAnim->PlayLabel(false, "idle");
        mAnim->mSpeed = RandomAnimSpeed();
        mAnim->Update(StepSeconds(), false);
        mAnim->mListener = this;
    }
    // Runs even without an animation. Such a person still gets colours, and ReadKind leaves it
    // female.
    PickPartColors();
    ReadKind();
}

void Person::PickPartColors()
{
    for (const PartTable& table : PartTables())
        mPartColors[table.part] = table.colors[RandomInt(static_cast<uint32_t>(table.colors.size()))];
}

void Person::ReadKind()
{
    mKind = KIND_FEMALE;
    if (!mAnim)
        return;
    Vec2 at;
    // The kangaroo marker is probed first, but "male" wins. A frame with both markers is male, and
    // a frame with none of the three is female.
    const bool kangaroo = mAnim->GetObjectPos(&at, "kangaroo");
    if (mAnim->GetObjectPos(&at, "male"))
        mKind = KIND_MALE;
    else if (mAnim->GetObjectPos(&at, "mime") || kangaroo)
        mKind = KIND_SILENT;
}

void Person::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    if (!board)
        return;
    // The run speed is a share of the board width. With tuned shares of 0.001 and 0.0015 on a
    // 1000-wide board, it is 1 to 1.5 pixels per step.
    mRunSpeed
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.001f), GetTuningFloat(0, TUNING_KEY, 0.0015f))
        * static_cast<float>(board->mWidth);
    mGroundY = static_cast<float>(board->GetGroundY()) + GetTuningFloat(0, TUNING_KEY, 70.0f) * ScreenScale();
    // The person stays out of collisions until Run switches them on.
    SetCollidable(false);
    mReactionDelay = RandomFloat(GetTuningFloat(0, TUNING_KEY, 0.75f));
}

// ---------------------------------------------------------------------------
// The state machine

void Person::Update()
{
    GameObject::Update();
    // Off screen nothing runs, no timer either: a runner that outran the
    // view waits just past its edge.
    if (!mOnScreen || !mBoard)
        return;
    switch (mState) {
    case STATE_STANDING:
        UpdateStanding();
        break;
    case STATE_RUNNING:
        UpdateRunning();
        break;
    case STATE_WAITING_TO_FALL:
        UpdateWaitingToFall();
        break;
    case STATE_FALLING:
        UpdateFalling();
        break;
    default:
        // Landed: the end of "land" sets it running.
        break;
    }
}

void Person::UpdateStanding()
{
    GameObject* player = mBoard->mPlayer;
    if (!player)
        return;
    // Only the horizontal distance counts. With 0.3 of a 1000-wide board, the player must be
    // within 300 pixels. Walking away pauses the countdown without resetting it, so short spells
    // nearby add up.
    const float distance = std::fabs(GetPos().x - player->GetPos().x);
    if (distance >= GetTuningFloat(0, TUNING_KEY, 0.3f) * static_cast<float>(mBoard->mWidth))
        return;
    mReactionDelay -= StepSeconds();
    if (mReactionDelay <= 0)
        Run();
}

void Person::UpdateRunning()
{
    const float width = static_cast<float>(mBoard->mWidth);
    const float height = static_cast<float>(mBoard->mHeight);
    // A fresh step is drawn on every update, 1 to 1.5 times the base speed. The jitter is up to a
    // tenth of that step.
    const float step
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.5f))
        * mRunSpeed;
    const float jitter = RandomFloat(GetTuningFloat(0, TUNING_KEY, 0.1f)) * step;
    const Vec2 at = GetPos();
    // The cooldown starts at zero and is set only on landing, so only a landed runner gets a spell
    // without probing. After the cooldown, every step probes until mBlocked is set.
    if (mProbeCooldown > 0)
        mProbeCooldown -= StepSeconds();
    else if (SeesObstacle(at))
        mBlocked = true;

    // With mDriftY off, y stays fixed. A blocked runner's y grows by a fixed share of the board
    // height each step instead of the jitter.
    float dy = jitter;
    if (!mDriftY)
        dy = 0;
    else if (mBlocked)
        dy = GetTuningFloat(0, TUNING_KEY, 0.0015f) * height;
    const float x = at.x + step;
    SetPos({ x, at.y + dy });

    // The runner dies past 1.5 widths right of the view's left edge, or half a width left of that
    // edge. With the view at 2000 and a width of 1000, it lives only between 1500 and 3500.
    const float viewLeft = mBoard->GetViewOrigin().x;
    if (x > viewLeft + GetTuningFloat(0, TUNING_KEY, 1.5f) * width
        || viewLeft - GetTuningFloat(0, TUNING_KEY, 0.5f) * width > x)
        SetDead(true);
}

bool Person::SeesObstacle(Vec2 at)
{
    const float width = static_cast<float>(mBoard->mWidth);
    // The probe is a segment a tenth of the board height above the feet, reaching a fifth of the
    // board width ahead. The contacts are dropped; only whether any were found counts.
    const float y = at.y - GetTuningFloat(0, TUNING_KEY, 0.1f) * static_cast<float>(mBoard->mHeight);
    std::vector<Contact> contacts;
    return mBoard->FindSegmentCollisions(
        this, { at.x, y }, { at.x + GetTuningFloat(0, TUNING_KEY, 0.2f) * width, y }, contacts, 0);
}

void Person::UpdateWaitingToFall()
{
    // Draw shows nothing in this state, so the person appears and screams only once the delay has
    // run out.
    mFallDelay -= StepSeconds();
    if (mFallDelay > 0)
        return;
    mState = STATE_FALLING;
    if (!mScreamed)
        Scream();
}

void Person::UpdateFalling()
{
    const float step = StepSeconds();
    // Fall leaves mFallSpeed at 0, so the person hangs in place while it grows. Growing from 0.7
    // at 2 per second, it reaches full size in 0.15 s.
    if (mFallScale < 1.0f) {
        // It first grows to its full size, still at its speed.
        mFallScale = std::min(1.0f, mFallScale + GetTuningFloat(0, TUNING_KEY, 2.0f) * step);
    } else {
        const float scale = ScreenScale();
        // The speed grows each step, up to a cap that scales with the step length.
        mFallSpeed = std::min(mFallSpeed + GetTuningFloat(0, TUNING_KEY, 3.5f) * scale * step,
            GetTuningFloat(0, TUNING_KEY, 200.0f) * scale * step);
    }
    const Vec2 at = GetPos();
    float y = at.y + mFallSpeed;
    SetScaleUniform(mFallScale);
    if (y >= mGroundY) {
        y = mGroundY;
        mState = STATE_LANDED;
        // The cooldown stops a fresh runner from probing for obstacles at once. The end of the
        // non-looping "land" calls Run through AnimDone.
        mProbeCooldown
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 2.0f));
        PlayAnim("land", false);
    }
    SetPos({ at.x, y });
}

void Person::Run()
{
    SetCollidable(true);
    mState = STATE_RUNNING;
    // The state and collisions change even without an animation, but the early return skips the
    // scream.
    if (!mAnim)
        return;
    PlayAnim("run", true);
    mAnim->mSpeed = RandomAnimSpeed();
    if (!mScreamed)
        Scream();
}

void Person::Fall()
{
    mState = STATE_WAITING_TO_FALL;
    mFallDelay = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.25f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    PlayAnim("fall", true);
    mFallScale = GetTuningFloat(0, TUNING_KEY, 0.7f);
    SetScaleUniform(mFallScale);
    mFallSpeed = 0;
}

void Person::Scream()
{
    const char* const* screams = nullptr;
    if (mKind == KIND_MALE)
        screams = kMaleScreams;
    else if (mKind == KIND_FEMALE)
        screams = kFemaleScreams;
    if (screams) {
        // The bound 3 must match the length of both scream arrays.
        const char* scream = screams[RandomInt(3)];
        PlaySound(scream,
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)),
            false, true);
    }
    // This is set for a silent person too, so no later call tries to scream again.
    mScreamed = true;
}

void Person::AnimDone(AnimLib::Anim* /*anim*/)
{
    // When an idle ends, the next idle is picked at random between "idle" and "idle2",
    // non-looping, so its end comes back here too. When "land" ends, the person runs. In other
    // states, the end of an animation is ignored.
    if (mState == STATE_STANDING)
        PlayAnim(RandomInt(20) == 1 ? "idle2" : "idle", false);
    else if (mState == STATE_LANDED)
        Run();
}

// ---------------------------------------------------------------------------
// Drawing and hits

void Person::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    // A placement with no name, or one not named after a part, keeps the last part's tint,
    // possibly one from the previous frame.
    if (!info->name)
        return;
    const auto part = mPartColors.find(info->name);
    if (part == mPartColors.end())
        return;
    mTint = part->second;
    device->SetColor(mTint);
}

void Person::PreDrawChild(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* /*info*/)
{
    device->SetColor(mTint);
}

void Person::Draw(IGraphicsDevice* device)
{
    if (!mOnScreen || mState == STATE_WAITING_TO_FALL)
        return;
    const Vec2 at = GetWorldPos();
    Matrix3 transform;
    transform.Translate(at.x, at.y);
    DrawAt(device, &transform);
    // The colour goes back to white so that later draws by other objects are not tinted.
    device->SetColor(kWhite);
}

void Person::TakeHit(GameObject* /*attacker*/, int /*damage*/, float /*x*/, float /*y*/) { }

void Person::LoadParms() { }

bool Person::CanBeHitBy(GameObject* attacker)
{
    return attacker && mBoard && attacker == mBoard->mPlayer;
}

void Person::Die(GameObject* /*killer*/) { }

} // namespace AppLib
