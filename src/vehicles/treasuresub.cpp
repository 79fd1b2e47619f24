/*
 * Runs the bonus sub: it joins beside one edge of the view, may wait hidden before appearing, then
 * crosses while weaving about a fixed heading and keeps its own list of sparkle particles that it
 * updates and draws relative to its position. Hits pass through TakeHit, which applies the
 * vehicle's hit, rolls coins from the damage actually taken, splits them into gold and silver and
 * marks any new damage stage. On death a separate burst of sparkles is handed to the board. A
 * super sub adds two delayed followers when it joins, and TreasurePlane reuses all of it with
 * another anim and the sub's parameter group.
 */
#include "src/vehicles/treasuresub.h"

#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/soundmanager.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/coin.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(TreasureSub);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kSparkleImage = "images/vehicles/particle_sparkle";
constexpr const char* kEntrySound = "sounds/treasuresub";
constexpr const char* kBoomSound = "sounds/treasuresub_boom";
// The particle layer of the death's sparkles.
constexpr int kSparkleLayer = 33;

// A point of the flattened ellipse about the sub's centre at the angle,
// its distance a random share (either way) of the radius.
Vec2 EllipsePoint(float angle, float radius)
{
    // Radius times a random factor from -1 to 1 times 0.8, with the default tuning; a negative
    // factor puts the point on the opposite side.
    const float distance = radius
        * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -1.0f), GetTuningFloat(0, TUNING_KEY, 1.0f))
        * GetTuningFloat(0, TUNING_KEY, 0.8f);
    // The y part is squashed by another 0.8 and negated: at angle pi/2 with distance 16 the point
    // is (0, -12.8).
    return { std::cos(angle) * distance, -GetTuningFloat(0, TUNING_KEY, 0.8f) * std::sin(angle) * distance };
}

} // namespace

int RollTreasureCoins(int damage)
{
    int coins = 0;
    // Integer division gives one roll per whole 5 of damage: damage 14 rolls twice, damage 4 not
    // at all.
    for (int roll = 0; roll < damage / 5; ++roll) {
        // With the default tuning a roll pays a coin when RandomInt(100) comes out below 10.
        if (static_cast<int>(RandomInt(100)) < GetTuningInt(0, TUNING_KEY, 10))
            ++coins;
    }
    return coins;
}

TreasurePayout SplitTreasureCoins(int count)
{
    // For example, 11 coins give 2 gold and 3 silver; 0 gives none of either.
    return { count / 4, count % 4 };
}

TreasureSub::TreasureSub()
{
    // With the default tuning 8.0 x 0.6 = 4.8, and the target speed starts equal to it.
    mBaseSpeed = GetTuningFloat(0, TUNING_KEY, 8.0f) * 0.6f;
    mTargetSpeed = mBaseSpeed;
    mSpeedVariation = GetTuningFloat(0, TUNING_KEY, 0.05f);
    SetHitPoints(20);
    mFlags |= FLAG_NOT_EDIBLE;
    mDamage = 1;
    mShotTimer = 0;
    mDifficulty = 15;
    mTurnToTarget = false;
}

TreasureSub::~TreasureSub()
{
    // Only this list is freed here; the sparkles of the death burst belong to the board.
    for (Particle* sparkle : mSparkles)
        delete sparkle;
}

void TreasureSub::Load()
{
    LoadAnim("images/vehicles/treasure_sub.m5k");
}

void TreasureSub::LoadAnim(const std::string& file)
{
    SetAnimByName(file);
    // Load clears the super flag, so "gosuper" only takes effect if it comes after Load and before
    // AddedToBoard, where followers are sent.
    SetSuper(false);
    RestartAnim();
    GameObject::Load();
}

void TreasureSub::SetSuper(bool super)
{
    mSuper = super;
}

std::string TreasureSub::DoCommand(const std::string& command)
{
    // Any other command answers with an empty string.
    if (command != "gosuper")
        return std::string();
    SetSuper(true);
    return "ok";
}

void TreasureSub::UpdateFacing(bool /*force*/)
{
    // Heading left flips it vertically; the force argument is not used, and the geometry is noted
    // only when the flip actually changes.
    const bool flip = !mHeadingRight;
    if (flip == mFlipY)
        return;
    mFlipY = flip;
    NoteGeometryChange();
}

int TreasureSub::GetDamageLevel()
{
    return ThreeStageDamageLevel(*this);
}

// ---------------------------------------------------------------------------
// Arrival and leaving

void TreasureSub::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    gGameApp->mProfile->MarkObjectSeen(GetInfoGroup());
    // Underwater subs reverse their edge normals.
    mFlipNormals = (mFlags & FLAG_UNDERWATER) != 0;
    PlaceAtEntry(*board);
    if (mAppearDelay > 0)
        SetVisible(false);
    // Set again after the base class's joining, so the sub starts at its base speed.
    mTargetSpeed = mBaseSpeed;
    // Only a super sub sends followers, and the followers are not made super themselves.
    if (mSuper)
        SendFollowers(*board);
    UpdateDamageAnim(true);
    PlaySound(kEntrySound, 0.0f, false, true);
}

void TreasureSub::PlaceAtEntry(BaseGame& board)
{
    const float scale = ScreenScale();
    const float left = ViewLeft();
    // The default margin is 50 x screen scale: at scale 2 a right-heading sub starts 100 units
    // left of the view's left edge.
    const float margin = static_cast<float>(GetTuningInt(0, TUNING_KEY, 50)) * scale;
    float x;
    if (RandomBool()) {
        mHeadingRight = true;
        x = left - margin;
    } else {
        mHeadingRight = false;
        x = left + static_cast<float>(board.mWidth) + margin;
    }
    // Above the player; in the sea half the time below. Without a player
    // the middle of the field stands in for it.
    int offset;
    // On land the short-circuit always picks above (-234 to -174), with no random draw; underwater
    // a coin flip chooses above or below (166 to 186).
    if (!(mFlags & FLAG_UNDERWATER) || RandomBool())
        offset = RandomIntRange(GetTuningInt(0, TUNING_KEY, -234), GetTuningInt(0, TUNING_KEY, -174));
    else
        offset = RandomIntRange(GetTuningInt(0, TUNING_KEY, 166), GetTuningInt(0, TUNING_KEY, 186));
    const float playerY
        = board.mPlayer ? board.mPlayer->GetPos().y : static_cast<float>(board.mHeight) / 2.0f;
    SetPosXY(x, playerY + static_cast<float>(offset) * scale);
    mSwingUp = true;
    // Kept relative to the view so that WaitToAppear can place it against the view as it has
    // scrolled by then.
    mScreenX = x - left;
}

// Two more of its own kind, each waiting longer to appear; they are not
// super themselves.
void TreasureSub::SendFollowers(BaseGame& board)
{
    for (int i = 1; i <= 2; ++i) {
        GameObject* made = GetObjectFactory().CreateObjectByName(GetInfoGroup(), true, false);
        auto* follower = dynamic_cast<TreasureSub*>(made);
        // A null or foreign object from the factory is deleted and that follower is skipped.
        if (!follower) {
            delete made;
            continue;
        }
        // By default the followers wait 1.5 s and 3.0 s.
        follower->mAppearDelay = GetTuningFloat(0, TUNING_KEY, 1.5f) * static_cast<float>(i);
        board.AddObject(follower, false);
    }
}

void TreasureSub::RemovedFromBoard(BaseGame* board)
{
    SoundManager* sounds = gGameApp->GetSystem().GetSoundManager();
    const int id = gGameApp->GetSoundIdByPath(kEntrySound);
    // Id 0 would stop every sound; -1 is none.
    if (sounds && id > 0)
        sounds->StopSound(id);
    EnemyVehicle::RemovedFromBoard(board);
}

// On land a sub that fell behind after passing the player is gone; one
// the camera outran is moved ahead and heads left. Without a player there
// is no one to pass: it is gone too.
void TreasureSub::WrapAhead()
{
    const float x = GetWorldPos().x;
    GameObject* player = mBoard ? mBoard->mPlayer : nullptr;
    const bool passed
        = !player || (mHeadingRight ? x > player->GetWorldPos().x : x <= player->GetWorldPos().x);
    if (passed) {
        SetDead(true);
        return;
    }
    EnemyVehicle::WrapAhead();
    const float wrappedX = GetWorldPos().x;
    // The heading flag becomes true only if the wrap moved it to a smaller x.
    mHeadingRight = wrappedX < x;
    // Angle pi once it lies at or right of the view's left edge, 0 otherwise; the base angle
    // follows so the weave centres on the new heading.
    SetAngle(ViewLeft() <= wrappedX ? kPi : 0.0f);
    mBaseAngle = mAngle;
}

// ---------------------------------------------------------------------------
// Update

void TreasureSub::Update()
{
    // While waiting even the vehicle's own update is skipped.
    if (WaitToAppear())
        return;
    EnemyVehicle::Update();
    // A carried sub neither weaves, ages nor updates its sparkles.
    if (mOwner)
        return;
    // Only the first active update sees age 0: it heads right if it lies left of the view's left
    // edge, otherwise left, and left when it has no board.
    if (mAge == 0) {
        const float heading = mBoard && mPos.x < ViewLeft() ? 0.0f : kPi;
        SetAngle(heading);
        mBaseAngle = heading;
    }
    // A fixed 1/60 per update, independent of the step time.
    mAge += 1.0f / 60.0f;
    Weave();
    UpdateSparkles();
}

// Whether it still waits; the update in which the wait ends it shows at
// its entry point in the view as it is now.
bool TreasureSub::WaitToAppear()
{
    if (mAppearDelay <= 0)
        return false;
    mAppearDelay -= StepSeconds();
    if (mAppearDelay > 0)
        return true;
    // Without a board the stored x is used as it is.
    SetPosXY((mBoard ? ViewLeft() : 0.0f) + mScreenX, mPos.y);
    SetVisible(true);
    return false;
}

// 0.1 pi a second either way of the base heading, up to 0.1 pi off it.
void TreasureSub::Weave()
{
    // With both defaults at 0.1 pi the heading reaches an edge in one second; the check follows
    // the step, so it can overshoot by up to one step.
    const float amplitude = GetTuningFloat(0, TUNING_KEY, 0.1f) * kPi;
    const float step = GetTuningFloat(0, TUNING_KEY, 0.1f) * kPi * StepSeconds();
    if (mSwingUp) {
        SetAngle(mAngle + step);
        if (mAngle >= mBaseAngle + amplitude)
            mSwingUp = false;
    } else {
        SetAngle(mAngle - step);
        if (mAngle <= mBaseAngle - amplitude)
            mSwingUp = true;
    }
}

void TreasureSub::UpdateSparkles()
{
    mSparkleTimer -= StepSeconds();
    if (mSparkleTimer <= 0) {
        // A base count plus a random extra, both tuning values.
        const int count
            = GetTuningInt(0, TUNING_KEY, 1) + static_cast<int>(RandomInt(GetTuningInt(0, TUNING_KEY, 1)));
        for (int i = 0; i < count; ++i)
            AddSparkle();
        // The timer starts at 0, so the first active update already adds sparkles.
        mSparkleTimer
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.2f), GetTuningFloat(0, TUNING_KEY, 0.3f));
    }
    for (auto sparkle = mSparkles.begin(); sparkle != mSparkles.end();) {
        (*sparkle)->Update();
        // Each dead particle is deleted before erase, which returns the next position to visit.
        if ((*sparkle)->IsDead()) {
            delete *sparkle;
            sparkle = mSparkles.erase(sparkle);
        } else {
            ++sparkle;
        }
    }
}

// A sparkle that fades in and out about the sub, growing and turning, with
// an additive glow of half its size over it.
void TreasureSub::AddSparkle()
{
    const float step = StepSeconds();
    const ImageRef image = gGameApp->GetImageIfPresent(kSparkleImage);
    auto* sparkle = new Particle(image);
    // The position is relative to the sub; DrawSparkles translates to the sub before drawing.
    sparkle->SetPos(EllipsePoint(RandomFloat(2.0f * kPi), GetRadius()));
    sparkle->mAdditive = GetTuningInt(0, TUNING_KEY, 0) != 0;
    sparkle->SetScaleUniform(
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.45f), GetTuningFloat(0, TUNING_KEY, 0.55f)));
    sparkle->SetAngle(RandomFloat(2.0f) * kPi);
    // The rates are multiplied by the step time once, when the sparkle is made.
    sparkle->mAngularVelocity
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -3.0f), GetTuningFloat(0, TUNING_KEY, 3.0f)) * step
        * kPi;
    sparkle->mScaleRate
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.4f), GetTuningFloat(0, TUNING_KEY, 1.0f)) * step;
    sparkle->mAlpha = 0;
    sparkle->mAlphaRate
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.02f), GetTuningFloat(0, TUNING_KEY, 0.025f));
    sparkle->mParticleFlags |= Particle::FLAG_BOUNCE_ALPHA;
    sparkle->SetLifetime(0);
    mSparkles.push_back(sparkle);
    // The glow goes into the same list, so it is updated, drawn and freed with the sparkles.
    if (GetTuningInt(0, TUNING_KEY, 1) != 0)
        mSparkles.push_back(MakeGlowCopy(*sparkle, image, GetTuningFloat(0, TUNING_KEY, 0.5f)));
}

// ---------------------------------------------------------------------------
// Drawing

void TreasureSub::Draw(IGraphicsDevice* device)
{
    Matrix3 transform;
    const Vec2 world = GetWorldPos();
    transform.Translate(world.x, world.y);
    DrawAt(device, &transform);
    if (GetTuningInt(0, TUNING_KEY, 1) != 0)
        DrawSparkles(device);
}

void TreasureSub::DrawSparkles(IGraphicsDevice* device)
{
    // The offset is truncated to whole units and uses mPos, not the world position; the draw mode
    // is reset to 0 before the translation is undone.
    const int dx = static_cast<int>(mPos.x);
    const int dy = static_cast<int>(mPos.y);
    device->Translate(dx, dy);
    for (Particle* sparkle : mSparkles)
        sparkle->Draw(device);
    device->SetDrawMode(0);
    device->Translate(-dx, -dy);
}

// ---------------------------------------------------------------------------
// Hits, coins and death

void TreasureSub::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // Damage counts only up to the hit points left: a 30-damage hit on 12 points rolls as 12,
    // which is two rolls.
    damage = std::min(damage, GetHitPoints());
    const int hitPointsBefore = GetHitPoints();
    const int levelBefore = mDamageLevel;
    EnemyVehicle::TakeHit(attacker, damage, x, y);
    // A refused hit (a destroyed sub, a cooldown, an invulnerable one)
    // takes nothing and pays nothing.
    if (GetHitPoints() == hitPointsBefore)
        return;
    int coins = RollTreasureCoins(damage);
    // A killing hit that rolled nothing still pays one coin.
    if (coins == 0 && GetHitPoints() < 1)
        coins = 1;
    PayCoins(coins);
    // Compared with the level saved before the hit.
    if (GetDamageLevel() > levelBefore)
        ShowNewDamageStage();
}

void TreasureSub::PayCoins(int count)
{
    // Without a board, or with no coins, nothing spawns.
    if (!mBoard || count <= 0)
        return;
    const TreasurePayout payout = SplitTreasureCoins(count);
    const float spread = GetRadius() * GetTuningFloat(0, TUNING_KEY, 0.5f);
    const Vec2 world = GetWorldPos();
    const float left = ViewLeft();
    // Gold coins come first: 6 coins give one gold, then two silver, each scattered within half a
    // radius.
    for (int i = 0; i < payout.gold + payout.silver; ++i) {
        const CoinKind kind = i < payout.gold ? COIN_GOLD : COIN_SILVER;
        // The x is given relative to the view's left edge, the y as the world y.
        mBoard->SpawnCoin(kind, this, true, world.x - left + RandomFloatRange(-spread, spread),
            world.y + RandomFloatRange(-spread, spread));
        // One points sound per payout, at a random pitch from -3 to 3.
        if (i == 0) {
            const float pitch
                = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -3.0f), GetTuningFloat(0, TUNING_KEY, 3.0f));
            gGameApp->PlaySoundFile("SOUND_POINTS", 0.0f, pitch, 1.0f, false, true, false);
        }
    }
}

// The hit took the sub to a new damage stage: it shows it, wobbles, and a
// small explosion throws off debris.
void TreasureSub::ShowNewDamageStage()
{
    UpdateDamageAnim(false);
    mHitWobbleTimer = GetTuningFloat(0, TUNING_KEY, 0.4f);
    QueueExplosions(0, GetTuningInt(0, TUNING_KEY, 1));
    EmitSmoke(GetTuningInt(0, TUNING_KEY, 3), nullptr);
}

void TreasureSub::Die(GameObject* killer)
{
    // The base destruction comes first, then the boom and the burst.
    EnemyVehicle::Die(killer);
    PlaySound(kBoomSound, 0.0f, false, true);
    BurstIntoSparkles();
}

// 25 to 44 sparkles flying out from about the sub, each with its glow,
// slowing, fading and sinking.
void TreasureSub::BurstIntoSparkles()
{
    // Without a board no burst is made.
    if (!mBoard)
        return;
    const float step = StepSeconds();
    const ImageRef image = gGameApp->GetImageIfPresent(kSparkleImage);
    const Vec2 world = GetWorldPos();
    const auto width = static_cast<float>(mBoard->mWidth);
    const auto height = static_cast<float>(mBoard->mHeight);
    // By default 25 plus RandomInt(20).
    const int count
        = GetTuningInt(0, TUNING_KEY, 25) + static_cast<int>(RandomInt(GetTuningInt(0, TUNING_KEY, 20)));
    for (int i = 0; i < count; ++i) {
        const float angle = RandomFloat(2.0f * kPi);
        const Vec2 offset = EllipsePoint(angle, GetRadius());
        auto* sparkle = new Particle(image);
        sparkle->SetPosXY(world.x + offset.x, world.y + offset.y);
        sparkle->mAdditive = GetTuningInt(0, TUNING_KEY, 0) != 0;
        sparkle->SetScaleUniform(GetTuningFloat(0, TUNING_KEY, 1.0f));
        sparkle->SetAngle(RandomFloat(2.0f) * kPi);
        sparkle->mAngularVelocity
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -3.0f), GetTuningFloat(0, TUNING_KEY, 3.0f))
            * step * kPi;
        sparkle->mScaleRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.1f), GetTuningFloat(0, TUNING_KEY, 0.2f))
            * step;
        sparkle->mAlpha = 1.0f;
        sparkle->mAlphaRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.02f), GetTuningFloat(0, TUNING_KEY, -0.005f));
        sparkle->mVelocityFactorRate = RandomFloatRange(
            GetTuningFloat(0, TUNING_KEY, -0.001f), GetTuningFloat(0, TUNING_KEY, -0.0005f));
        // The speed is a share of the board width: 3 to 5 for a board 1000 wide.
        const float speed
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.003f), GetTuningFloat(0, TUNING_KEY, 0.005f))
            * width;
        sparkle->mVelocity = { speed * std::cos(angle), speed * std::sin(angle) };
        sparkle->SetLifetime(0);
        // Gravity scales with the board height.
        sparkle->mGravity = GetTuningFloat(0, TUNING_KEY, 0.0001f) * height;
        // The glow is copied from the finished sparkle before the sparkle is handed to the board.
        Particle* glow = GetTuningInt(0, TUNING_KEY, 1) != 0
            ? MakeGlowCopy(*sparkle, image, GetTuningFloat(0, TUNING_KEY, 0.5f))
            : nullptr;
        // These go to the board, not to mSparkles, so they outlive the sub.
        mBoard->AddParticle(sparkle, kSparkleLayer);
        if (glow) {
            glow->SetLifetime(0);
            mBoard->AddParticle(glow, kSparkleLayer);
        }
    }
}

} // namespace AppLib

REGISTER_OBJECT_CLASS(TreasurePlane);

void TreasurePlane::Load()
{
    LoadAnim("images/vehicles/treasure_plane.m5k");
}

std::string TreasurePlane::GetParmsGroup()
{
    // The plane reads the same parameter group as the sub.
    return "treasuresub";
}
