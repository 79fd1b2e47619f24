/*
 * Common boss behaviour plus helpers shared by the mini-bosses and city bosses. Die leaves a boss
 * alive. An "explode" anim event, from the boss's anim or from its Megasplosion overlay (whose
 * listener is the boss), runs DeathBlast. Update then sets the boss dead once both anims have
 * stopped. The boss owns the overlay until the overlay is on the board, after which the board owns
 * it; ReleaseMegasplosion and DeathBlast are where that hand-off happens. The free functions
 * announce bosses, roll gold, throw crater debris and anim chunks, clear NPCs and city blocks
 * ahead, build the arena and stage explosions.
 */
#include "src/bosses/boss.h"

#include "appframework/animlib/anim.h"
#include "appframework/color.h"
#include "appframework/matrix3.h"
#include "appframework/strformat.h"
#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "src/bosses/bosswarningui.h"
#include "src/bosses/megasplosion.h"
#include "src/explosions.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/games/cityblock.h"
#include "src/games/citygame.h"
#include "src/particle.h"
#include "src/playerprofile.h"
#include "src/vehicles/missile.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace AppLib {

namespace {

// The player's limbs and shots are what a boss collides with.
constexpr uint32_t kPlayerSideTypes = GameObject::FLAG_LIMB | GameObject::FLAG_PLAYER_SHOT;
constexpr uint32_t kBossFlags = GameObject::FLAG_ENEMY | GameObject::FLAG_LARGE | GameObject::FLAG_SHOCKABLE
    | GameObject::FLAG_NOT_EDIBLE | GameObject::FLAG_ALL_CONTACTS;
constexpr int kBossDepth = 30;
constexpr int kOverlayDepth = 37;
constexpr int kBossCategory = 6;
// Loot list entries: one drop rolled by the board's odds, one gold coin.
constexpr int kLootRolled = 1;
constexpr int kLootGold = 2;
// The explosion levels of the blast.
constexpr int kDaddyExplosion = 2;
constexpr int kBasicExplosion = 1;

bool IsStopped(AnimLib::Anim* anim)
{
    // A missing anim counts as stopped, so a boss without one can still be removed.
    return !anim || anim->IsStopped();
}

} // namespace

Boss::Boss()
    : mHard(gGameApp->IsHardGame())
{
    mHitPoints = GetTuningInt(0, TUNING_KEY, 1600);
    mMaxHitPoints = mHitPoints;
    AddCollideFlags(kPlayerSideTypes, false);
    AddDamageFlags(FLAG_PLAYER_SHOT);
    AddDamageFlags(FLAG_LIMB);
    // mFlags is replaced, not or-ed, so the boss flags are exactly kBossFlags.
    mZOrder = kBossDepth;
    mFlags = kBossFlags;
    mHitFlashStrength = GetTuningFloat(0, TUNING_KEY, 0.4f);
    // Loot is chosen again when the boss joins the board.
    mLootKinds.clear();
    mSmokeTrails = GetTuningInt(0, TUNING_KEY, 5);
    mPlayerContactDamage = GetTuningInt(0, TUNING_KEY, 20);
}

Boss::~Boss()
{
    ReleaseMegasplosion();
}

void Boss::ReleaseMegasplosion()
{
    // The pointer is cleared and the overlay's back link removed, so neither object points at the
    // other afterwards.
    Megasplosion* overlay = mMegasplosion;
    if (!overlay)
        return;
    mMegasplosion = nullptr;
    overlay->SetBoss(nullptr);
    // The listener is dropped only if it is still this boss.
    if (AnimLib::Anim* anim = overlay->GetAnim(); anim && anim->mListener == this)
        anim->mListener = nullptr;
    // On a board it is the board's to delete once dead.
    if (overlay->mBoard)
        overlay->SetDead(true);
    else
        delete overlay;
}

// ---------------------------------------------------------------------------
// Loading and joining the board

void Boss::Load()
{
    // Any earlier overlay is released first, so repeated loads hold only one.
    ReleaseMegasplosion();
    mMegasplosion = new Megasplosion();
    mMegasplosion->Load();
    mMegasplosion->SetBoss(this);
    // Listening to the overlay's anim lets its "explode" event reach AnimEvent.
    if (AnimLib::Anim* anim = mMegasplosion->GetAnim())
        anim->mListener = this;
    GameObject::Load();
}

void Boss::AddedToBoard(BaseGame* board)
{
    // A large boss keeps its depth; the vehicle faces the player while it
    // turns to its target.
    OrbitingEnemy::AddedToBoard(board);
    mLootKinds.clear();
    // A boss without the large flag gets a single rolled drop.
    if (!(mFlags & FLAG_LARGE)) {
        mLootKinds.push_back(kLootRolled);
        return;
    }
    const auto roll = static_cast<int>(RandomInt(100));
    // Rolls 0 to 99: below 60 gives 5 gold coins, 60 to 79 gives 1, and 80 or more gives 10; a
    // roll of 72 gives 1.
    const int coins = roll < 60 ? 5 : roll < 80 ? 1 : 10;
    mLootKinds.insert(mLootKinds.end(), static_cast<size_t>(coins), kLootGold);
}

// ---------------------------------------------------------------------------
// Update, hits and the never-moved

void Boss::Update()
{
    if (mOrbiting)
        OrbitingEnemy::Update();
    else
        EnemyVehicle::Update();
    // Removal needs all four conditions: no hit points left, the boss's anim stopped, the overlay
    // absent or stopped, and mRemoveWhenDone set.
    if (mHitPoints <= 0 && IsStopped(mAnim) && (!mMegasplosion || IsStopped(mMegasplosion->GetAnim()))
        && mRemoveWhenDone)
        SetDead(true);
}

void Boss::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    OrbitingEnemy::TakeHit(attacker, damage, x, y);
}

// Bosses ignore freezing, pushes, spin and shakes.
void Boss::Freeze(float /*seconds*/) { }

void Boss::Push(float /*dx*/, float /*dy*/, bool /*add*/) { }

void Boss::SetSpin(float /*spin*/, bool /*add*/) { }

void Boss::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/) { }

bool Boss::AlwaysDropsLoot()
{
    return true;
}

int Boss::GetCompendiumCategory()
{
    return kBossCategory;
}

// ---------------------------------------------------------------------------
// Death

void Boss::Die(GameObject* killer)
{
    GameObject::Die(killer);
    // The death sequence plays on the board; the boss decides when it goes.
    SetDead(false);
    // Kill delay 0 leaves removal entirely to the conditions in Update.
    SetKillDelay(0);
}

void Boss::AnimDone(AnimLib::Anim* anim)
{
    // Only the boss's own anim ending after death counts; the overlay's anim ending does not.
    if (anim != mAnim || mHitPoints > 0)
        return;
    // Once cleared, the boss is no longer found by the GAMEFLAG_LEVEL_MEMBER checks, such as
    // ClearNpcsUpToLevelBoss and ReachFarRightToLevelMembers.
    ClearGameFlags(GAMEFLAG_LEVEL_MEMBER);
    if (mBoard)
        mBoard->mWinPoint = GetWorldPos();
}

void Boss::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    // The overlay's anim reports to this boss, so the overlay's "explode" lands here too.
    if (event == "explode")
        DeathBlast();
}

void Boss::StartMegasplosion()
{
    if (!mMegasplosion || !mBoard)
        return;
    // The overlay is centred on the boss's screen rect: x 100 with width 200 puts it at x 200.
    mMegasplosion->SetPosXY(mScreenRect.x + mScreenRect.w / 2, mScreenRect.y + mScreenRect.h / 2);
    mMegasplosion->SetZOrder(kOverlayDepth);
    // Once on the board, it is never added twice.
    if (!mMegasplosion->mBoard)
        mBoard->AddObject(mMegasplosion, true);
    // Each call restarts the overlay from anim index 0.
    mMegasplosion->PlayAnimIndex(0, false);
}

void Boss::DeathBlast()
{
    Vec2 offset;
    if (Megasplosion* overlay = mMegasplosion; overlay && overlay->mBoard) {
        const Vec2 at = overlay->GetWorldPos();
        const Vec2 world = GetWorldPos();
        // The blast is shifted from the boss to wherever the overlay lies on the board.
        offset = { at.x - world.x, at.y - world.y };
        // The board owns it from now on; it leaves when its anim ends.
        if (AnimLib::Anim* anim = overlay->GetAnim())
            anim->mListener = nullptr;
        overlay->SetBoss(nullptr);
        mMegasplosion = nullptr;
    } else {
        // An overlay never started (the boss's own anim said "explode")
        // lies nowhere: the blast stays at the boss, and nothing would ever
        // own the overlay.
        ReleaseMegasplosion();
    }
    if (!mBoard)
        return;
    // 3 s of slow motion, only when the boss asks for it.
    if (mSlowMotionOnDeath)
        mBoard->SetSlowMotionTime(GetTuningFloat(0, TUNING_KEY, 3.0f));
    // Smoke trails rise from 5 to 10.
    mSmokeTrails = GetTuningInt(0, TUNING_KEY, 10);
    PlaySound("SOUND_EXPLOSION_BIG1", 0.0f, false, true);
    ExplodeAround(offset);
    // The shake scales with board height: 0.005 * 768 = 3.84, for 1.5 s.
    mBoard->ShakeScreen(GetTuningFloat(0, TUNING_KEY, 0.005f) * static_cast<float>(mBoard->mHeight),
        GetTuningFloat(0, TUNING_KEY, 1.5f));
    mBoard->mScreenFlash = 1.0f;
    mBoard->mScreenFlashStep = -StepSeconds();
    // The level fight ends only if the player is still alive.
    if (mBoard->mPlayer && mBoard->mPlayer->GetHitPoints() > 0)
        EndLevelFight();
}

void Boss::ExplodeAround(Vec2 offset)
{
    const auto explode = [&](int level) -> BasicExplosion* {
        const float scale
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.25f));
        // Only a BasicExplosion result is offset; other kinds stay where Explode put them.
        auto* explosion = dynamic_cast<BasicExplosion*>(Explode(scale, 1.0f, level));
        if (explosion) {
            const Vec2 at = explosion->GetPos();
            explosion->SetPos({ at.x + offset.x, at.y + offset.y });
        }
        return explosion;
    };
    // The counts are 2 loud large, 3 delayed silent large and 5 basic explosions, 10 in all.
    const int loud = GetTuningInt(0, TUNING_KEY, 2);
    const int delayed = GetTuningInt(0, TUNING_KEY, 3);
    const int basic = GetTuningInt(0, TUNING_KEY, 5);
    for (int i = 0; i < loud; ++i)
        explode(kDaddyExplosion);
    // Large ones going off silently a moment later, at half speed.
    for (int i = 0; i < delayed; ++i) {
        BasicExplosion* explosion = explode(kDaddyExplosion);
        if (!explosion)
            continue;
        explosion->mSoundKind = 0;
        // Each delayed explosion waits a random time between 0.05 and 0.25 before going off.
        explosion->mStageTimer
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.05f), GetTuningFloat(0, TUNING_KEY, 0.25f));
        explosion->SetSpeed(GetTuningFloat(0, TUNING_KEY, 0.5f));
    }
    for (int i = 0; i < basic; ++i)
        explode(kBasicExplosion);
}

void Boss::EndLevelFight()
{
    // The level boss (its flag still set) and large objects stay.
    mBoard->RemoveAllEnemies(false);
    mBoard->mWinPoint = GetWorldPos();
    mBoard->DropLoot(this);
    ClearGameFlags(GAMEFLAG_LEVEL_MEMBER);
}

float DeathSinkSpeed(float y, float boardHeight)
{
    // The lower the point, the slower the sink. With height 768 the speed is 0.768 above y 384,
    // about 0.515 from 384 to 576, and about 0.253 below 576.
    float speed = GetTuningFloat(0, TUNING_KEY, 0.001f) * boardHeight;
    if (y > GetTuningFloat(0, TUNING_KEY, 0.75f) * boardHeight)
        speed *= GetTuningFloat(0, TUNING_KEY, 0.33f);
    else if (y > GetTuningFloat(0, TUNING_KEY, 0.5f) * boardHeight)
        speed *= GetTuningFloat(0, TUNING_KEY, 0.67f);
    return speed;
}

bool DescentMeetsHead(Vec2 at, Vec2 head, float approachDistance, float boardHeight)
{
    // The descent is done within the approach distance of the head, or once y reaches the smaller
    // of the head's y and the board height.
    return std::hypot(at.x - head.x, at.y - head.y) <= approachDistance || at.y >= std::min(head.y, boardHeight);
}

void Boss::RemoveAllEnemies()
{
    if (!mBoard)
        return;
    for (GameObject* object : mBoard->mObjects) {
        // Only live wave members that have spent time off screen are removed; those that have not
        // stay.
        if (!object->IsDead() && object->HasGameFlags(GAMEFLAG_WAVE_MEMBER) && object->mOffScreenTime > 0)
            object->SetDead(true);
    }
}

// ---------------------------------------------------------------------------
// Shared by the mini-bosses

void AnnounceLargeEnemy(GameObject& enemy, BaseGame* board)
{
    enemy.StopMusicDelayed();
    gGameApp->PlaySound("SOUND_HUGEWAVE", 1.0f, false, true, false);
    if (!board)
        return;
    // The banner is red on top and yellow at the bottom.
    const Color top(GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 0), GetTuningInt(0, TUNING_KEY, 0));
    const Color bottom(
        GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 0));
    board->AddBanner("FONT_MEGA", GetLocalizedString("largeenemy"), top, bottom);
}

void RollMiniBossGold(std::vector<int>& loot)
{
    const auto roll = static_cast<int>(RandomInt(100));
    // Below 60 gives 3 coins, 60 to 79 gives 1, and 80 or more gives 5. assign replaces whatever
    // loot was already there.
    const int coins = roll < 60 ? 3 : roll < 80 ? 1 : 5;
    loot.assign(static_cast<size_t>(coins), kLootGold);
}

void ThrowCraterBurst(GameObject& stomper, Vec2 point, const CraterDebris& debris)
{
    BaseGame* board = stomper.mBoard;
    if (!board)
        return;
    constexpr int kCraterLayer = 26;
    auto* crater = new Particle(std::string("images/bosses/tankboss/tankboss_crater.m5k"));
    // Frame 0, with no fade or growth, so the crater sits unchanged for 20 s at layer 26.
    if (AnimLib::Anim* anim = crater->GetAnim())
        anim->GotoFrame(0, false);
    crater->mAlphaRate = 0;
    crater->mScaleRate = 0;
    crater->SetPos(point);
    crater->SetLifetime(GetTuningFloat(0, TUNING_KEY, 20.0f));
    board->AddParticle(crater, kCraterLayer);
    ThrowGroundDebris(stomper, point, debris);
}

void ThrowGroundDebris(GameObject& stomper, Vec2 point, const CraterDebris& debris)
{
    BaseGame* board = stomper.mBoard;
    if (!board)
        return;
    const float width = static_cast<float>(board->mWidth);
    const float height = static_cast<float>(board->mHeight);
    // The debris offset is a fraction of the board: (0.1, 0) on an 800-wide board moves the centre
    // 80 pixels right.
    const Vec2 centre { point.x + debris.offset.x * width, point.y + debris.offset.y * height };
    const float radius = stomper.GetRadius();
    const int count = RandomIntRange(debris.minCount, debris.maxCount);
    for (int i = 0; i < count; ++i) {
        ImageRef image;
        // Each piece takes an image named by the prefix plus a number from RandomIntRange(1, 6).
        gGameApp->GetImage(image, debris.imagePrefix + std::to_string(RandomIntRange(1, 6)), false, false);
        auto* piece = new Particle(image);
        // Pieces scatter ±0.3 of the stomper's radius across and ±0.05 of it up and down.
        piece->SetPos({ centre.x
                + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.3f), GetTuningFloat(0, TUNING_KEY, 0.3f)) * radius,
            centre.y
                + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.05f), GetTuningFloat(0, TUNING_KEY, 0.05f))
                    * radius });
        piece->SetScaleUniform(RandomFloatRange(debris.minScale, debris.maxScale));
        piece->mScaleRate = 0;
        piece->mAlphaRate = 0;
        // Drift is a fraction of board width; rise and gravity are fractions of board height.
        piece->mVelocity = { RandomFloatRange(debris.driftMin, debris.driftMax) * width,
            RandomFloatRange(debris.riseMin, debris.riseMax) * height };
        piece->SetLifetime(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 4.0f), GetTuningFloat(0, TUNING_KEY, 8.0f)));
        piece->mGravity = RandomFloatRange(debris.gravityMin, debris.gravityMax) * height;
        // Spin is given per step in units of π, and only when the debris has a non-zero spin.
        if (debris.spin != 0)
            piece->mAngularVelocity
                = RandomFloatRange(-debris.spin, debris.spin) * static_cast<float>(M_PI) * StepSeconds();
        board->AddParticle(piece, debris.layer);
    }
}

void ClearCityAhead(BaseGame& board, int x)
{
    auto* city = dynamic_cast<CityGame*>(&board);
    if (!city)
        return;
    // Finds the first block starting past x, then removes the block at that index while it has no
    // building, stopping at a block with a building or at the end of the list.
    const auto first = std::find_if(
        city->mBlocks.begin(), city->mBlocks.end(), [x](const CityBlock* block) { return block->mX > x; });
    const auto index = static_cast<int>(first - city->mBlocks.begin());
    while (index < static_cast<int>(city->mBlocks.size()) && !city->mBlocks[static_cast<size_t>(index)]->mHasBuilding)
        city->RemoveBlock(index);
}

void ClearStreetAheadOfView(BaseGame& board)
{
    // The left view edge is kept at 0 or more. With the camera at 1000 on an 800-wide board, the
    // left edge is 600 and clearing starts at 600 + 880 = 1480.
    const int viewLeft = std::max(0, static_cast<int>(board.mCameraPos.x) - board.mWidth / 2);
    ClearCityAhead(board,
        static_cast<int>(static_cast<float>(viewLeft) + GetTuningFloat(0, TUNING_KEY, 1.1f) * static_cast<float>(board.mWidth)));
}

void ClearArenaAhead(BaseGame& board)
{
    ClearStreetAheadOfView(board);
    // Then the far-right bound is pushed out to every level member.
    ReachFarRightToLevelMembers(board);
}

Particle* MakeAnimChunk(GameObject& source, const std::string& label, Vec2 at, Vec2 awayFrom, BaseGame& board)
{
    auto* chunk = new Particle();
    chunk->SetAnim(AnimLib::CloneAnim(source.GetAnim()));
    chunk->PlayAnim(label, true);
    chunk->SetLifetime(0);
    chunk->mAlpha = 1.0f;
    chunk->mAlphaRate = RandomFloatRange(-0.001f, -0.001f);
    chunk->SetAngle(0);
    chunk->mAngularVelocity = RandomFloatRange(-0.05f, 0.05f) * static_cast<float>(M_PI);
    chunk->SetPos(at);
    // The direction points horizontally away from awayFrom. A piece straight above the origin gets
    // π/2 and velocity (0, -1.25 * speed); a piece level with it moves sideways only.
    const float direction = std::atan2(awayFrom.y - at.y, at.x - awayFrom.x);
    const float speed = RandomFloatRange(3.0f, 4.5f);
    // Always upward, whatever side of the other point the piece lies.
    chunk->mVelocity = { std::cos(direction) * speed, std::fabs(std::sin(direction)) * speed * -1.25f };
    chunk->mVelocityFactorRate = -0.0f;
    const float scale = RandomFloatRange(0.9f, 1.1f);
    chunk->SetScale({ scale, scale });
    chunk->mScaleRate = 0;
    chunk->mGravity = RandomFloatRange(0.00008f, 0.00008f) * static_cast<float>(board.mHeight);
    // Chunks from a ground-crush-proof source fall with 0.3 of the gravity.
    if (source.mFlags & GameObject::FLAG_GROUND_CRUSH_PROOF)
        chunk->mGravity *= GetTuningFloat(0, TUNING_KEY, 0.3f);
    return chunk;
}

void ThrowAnimChunks(GameObject& boss, int layer, const std::string& objectSuffix, BaseGame* board)
{
    AnimLib::Anim* anim = boss.GetAnim();
    if (!board)
        board = boss.mBoard;
    if (!anim || !board)
        return;
    // A part's position lies in its parent's space.
    const Vec2 origin = boss.mParent ? boss.GetWorldPos() : boss.mPos;
    constexpr int kMostChunks = 100;
    // Labels chunk0, chunk1 and so on are read in order, up to 100. The first missing label ends
    // the loop, so a gap cuts off every later chunk.
    for (int i = 0; i < kMostChunks; ++i) {
        const std::string label = StrFormat("chunk%d", i);
        Vec2 offset;
        if (!anim->GetObjectPos(&offset, label + objectSuffix))
            return;
        // Anim points lie in the anim's own space, whose origin is the
        // boss's position.
        const Vec2 animOrigin = boss.GetOrigin();
        // The boss at (500, 300), an offset of (40, 10) and an anim origin of (20, 0) place the
        // chunk at (520, 310).
        const Vec2 at { origin.x + offset.x - animOrigin.x, origin.y + offset.y - animOrigin.y };
        board->AddParticle(MakeAnimChunk(boss, label, at, origin, *board), layer);
    }
}

void PlayDeathAndBlowUpMissiles(GameObject& boss, const std::vector<GameObject*>& parts)
{
    boss.PlayAnim("death", false);
    if (AnimLib::Anim* anim = boss.GetAnim())
        anim->mSpeed = 1.0f;
    for (GameObject* part : parts) {
        part->PlayAnim("death", false);
        if (AnimLib::Anim* anim = part->GetAnim())
            anim->mSpeed = 1.0f;
    }
    // Every live Missile on the board goes up with the boss.
    if (boss.mBoard)
        BlowUpOnBoard(*boss.mBoard, [](GameObject& object) { return dynamic_cast<Missile*>(&object) != nullptr; });
}

void BlowUpOnBoard(BaseGame& board, const std::function<bool(GameObject&)>& picks)
{
    constexpr int kKillingHit = 10000;
    // Copied: a hit may take an object off the list.
    const BaseGame::ObjectList objects = board.mObjects;
    for (GameObject* object : objects) {
        // Dead objects are skipped; each picked object takes 10000 damage credited to the player,
        // at its own position.
        if (picks(*object) && !object->IsDead())
            object->TakeHit(board.mPlayer, kKillingHit, object->mPos.x, object->mPos.y);
    }
}

void StopColliding(GameObject& boss)
{
    boss.SetCollidable(false);
    boss.SetDamageFlags(0);
    // Only direct children stop; their own children keep colliding.
    for (GameObject* child : boss.mChildren) {
        child->SetCollidable(false);
        child->SetDamageFlags(0);
    }
}

GameObject* ClearNpcsUpToLevelBoss(BaseGame& board, GameObject& boss, float fromX)
{
    // A copy: an NPC set dead may leave the list.
    const BaseGame::ObjectList objects = board.mObjects;
    for (GameObject* object : objects) {
        // The first other level member in list order is returned. NPCs earlier in the list at or
        // past fromX are set dead, and those after it are left alone.
        if (object == &boss)
            continue;
        if (object->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER))
            return object;
        if (object->HasGameFlags(GameObject::GAMEFLAG_NPC) && object->mPos.x >= fromX)
            object->SetDead(true);
    }
    return nullptr;
}

namespace {

// Blocks by calls of the count until the measure has grown by the length,
// or a call adds none.
template <typename Measure>
void GrowCity(CityGame& city, int count, int length, Measure measure)
{
    const int start = measure();
    // With a length of 2000 and the measure at 5000, batches are added until the measure reaches
    // 7000 or more.
    while (measure() - start < length) {
        const int before = measure();
        city.AddBlocks(count, true);
        // A batch that adds nothing ends the loop instead of repeating forever.
        if (measure() == before)
            return;
    }
}

} // namespace

CityArena BuildCityArena(GameObject& boss, BaseGame& board)
{
    const auto width = static_cast<float>(board.mWidth);
    auto* city = dynamic_cast<CityGame*>(&board);
    // Room for the approach beyond the level's end.
    const int target = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 2.5f) * width
        + static_cast<float>(board.mLevelEndX) + GetTuningFloat(0, TUNING_KEY, 0.0f));
    // The city grows in two passes. First the level end grows by 2.5 screen widths here. Then, if
    // no other level member bounds the arena, 12.5 more widths are added in batches of 4, measured
    // at the next block's x.
    if (city)
        GrowCity(*city, GetTuningInt(0, TUNING_KEY, 15), target - board.mLevelEndX, [&] { return board.mLevelEndX; });
    CityArena arena { static_cast<float>(board.mLevelEndX), false };
    // The boss stands half a screen short of the level end, at the board's bottom. With width 800
    // and the end at 7000, the boss is at 6600 and NPCs are cleared from 5000.
    boss.SetPosXY(arena.end - GetTuningFloat(0, TUNING_KEY, 0.5f) * width, static_cast<float>(board.mHeight));
    if (const GameObject* other
        = ClearNpcsUpToLevelBoss(board, boss, boss.mPos.x - GetTuningFloat(0, TUNING_KEY, 2.0f) * width)) {
        // A level member at 8000 on an 800-wide board caps the end at 7000.
        arena.end = std::min(arena.end, other->mPos.x - GetTuningFloat(0, TUNING_KEY, 1.25f) * width);
        arena.bounded = true;
        return arena;
    }
    // The arena itself lies beyond.
    if (city)
        GrowCity(*city, GetTuningInt(0, TUNING_KEY, 4),
            static_cast<int>(std::ceil(GetTuningFloat(0, TUNING_KEY, 12.5f) * width)), [&] { return city->mNextBlockX; });
    return arena;
}

void ReachFarRightToLevelMembers(BaseGame& board)
{
    // The far-right bound only ever moves right.
    float farRight = board.mFarRight.x;
    for (GameObject* object : board.mObjects) {
        if (object->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER))
            farRight = std::max(farRight, object->mPos.x);
    }
    board.mFarRight.x = farRight;
}

void AnnounceCityBoss(GameObject& boss, BaseGame& board, const char* nameKey)
{
    constexpr int kBannerDepth = 39;
    boss.SetVisible(true);
    // The seen mark needs a loaded profile.
    if (gGameApp->mProfile)
        gGameApp->mProfile->MarkObjectSeen(boss.GetInfoGroup());
    auto* banner = new BossWarningUI();
    banner->SetTexts(
        GetLocalizedString("ahugeenemy"), GetLocalizedString("isapproaching"), GetLocalizedString(nameKey));
    banner->SetZOrder(kBannerDepth);
    // The banner is centred on the board.
    banner->SetPos({ static_cast<float>(board.mWidth / 2), static_cast<float>(board.mHeight / 2) });
    board.AddObject(banner, false);
    boss.StopMusicDelayed();
}

void ClearNpcsAheadOfView(BaseGame& board)
{
    const Rect view = board.GetViewRect();
    // NPCs lying 100 pixels (at screen scale 1) or more past the view's right edge are set dead.
    const int reach = static_cast<int>(
        static_cast<float>(view.x + view.width) + static_cast<float>(GetTuningInt(0, TUNING_KEY, 100)) * ScreenScale());
    for (GameObject* object : board.mObjects) {
        if (object->HasGameFlags(GameObject::GAMEFLAG_NPC) && object->mPos.x >= static_cast<float>(reach))
            object->SetDead(true);
    }
}

bool PlacementPos(GameObject& body, const std::string& name, bool child, Vec2* out)
{
    AnimLib::Anim* anim = body.GetAnim();
    Matrix3 placement;
    // On failure, out is left untouched.
    if (!anim || !anim->GetNamedObjectMatrix(name, &placement))
        return false;
    // The named object's position is its matrix applied to (0, 0).
    Vec2 at = placement.TransformPoint({ 0, 0 });
    // The body's origin is subtracted unless the tuning value is 0.
    if (GetTuningInt(0, TUNING_KEY, 1) != 0) {
        const Vec2 origin = body.GetOrigin();
        at = { at.x - origin.x, at.y - origin.y };
    }
    // A child placement stays in the body's own space; otherwise it is taken to world space by the
    // body's world transform.
    if (!child) {
        Matrix3 world;
        body.GetWorldTransform(&world);
        at = world.TransformPoint(at);
    }
    *out = at;
    return true;
}

void ExplodeInStages(GameObject& part, int count)
{
    for (int i = 1; i <= count; ++i) {
        // The i-th explosion waits i times 0.2 to 0.25. With count 3 that gives about 0.2 to 0.25,
        // 0.4 to 0.5 and 0.6 to 0.75.
        ExplodeAfter(part, [i] {
            return static_cast<float>(i)
                * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.2f), GetTuningFloat(0, TUNING_KEY, 0.25f));
        });
    }
}

GameObject* ExplodeAfter(GameObject& part, const std::function<float()>& delay)
{
    const float scale = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.25f));
    GameObject* made = part.Explode(scale, 1.0f, 1);
    auto* explosion = dynamic_cast<BasicExplosion*>(made);
    // The delay applies only to a BasicExplosion still waiting; anything else Explode returns goes
    // off as made.
    if (explosion && explosion->mStage == BasicExplosion::STAGE_WAITING)
        explosion->mStageTimer = delay();
    return made;
}

} // namespace AppLib
