#include "src/bosses/boss.h"

#include "appframework/animlib/anim.h"
#include "appframework/color.h"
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

#include <algorithm>
#include <cmath>
#include <string>

namespace AppLib {

namespace {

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
    mZOrder = kBossDepth;
    mFlags = kBossFlags;
    mHitFlashStrength = GetTuningFloat(0, TUNING_KEY, 0.4f);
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
    Megasplosion* overlay = mMegasplosion;
    if (!overlay)
        return;
    mMegasplosion = nullptr;
    overlay->SetBoss(nullptr);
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
    ReleaseMegasplosion();
    mMegasplosion = new Megasplosion();
    mMegasplosion->Load();
    mMegasplosion->SetBoss(this);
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
    if (!(mFlags & FLAG_LARGE)) {
        mLootKinds.push_back(kLootRolled);
        return;
    }
    const auto roll = static_cast<int>(RandomInt(100));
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
    if (mHitPoints <= 0 && IsStopped(mAnim) && (!mMegasplosion || IsStopped(mMegasplosion->GetAnim()))
        && mRemoveWhenDone)
        SetDead(true);
}

void Boss::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    OrbitingEnemy::TakeHit(attacker, damage, x, y);
}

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
    SetKillDelay(0);
}

void Boss::AnimDone(AnimLib::Anim* anim)
{
    if (anim != mAnim || mHitPoints > 0)
        return;
    ClearGameFlags(GAMEFLAG_LEVEL_MEMBER);
    if (mBoard)
        mBoard->mWinPoint = GetWorldPos();
}

void Boss::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event == "explode")
        DeathBlast();
}

void Boss::StartMegasplosion()
{
    if (!mMegasplosion || !mBoard)
        return;
    mMegasplosion->SetPosXY(mScreenRect.x + mScreenRect.w / 2, mScreenRect.y + mScreenRect.h / 2);
    mMegasplosion->SetZOrder(kOverlayDepth);
    // Once on the board, it is never added twice.
    if (!mMegasplosion->mBoard)
        mBoard->AddObject(mMegasplosion, true);
    mMegasplosion->PlayAnimIndex(0, false);
}

void Boss::DeathBlast()
{
    Vec2 offset;
    if (Megasplosion* overlay = mMegasplosion; overlay && overlay->mBoard) {
        const Vec2 at = overlay->GetWorldPos();
        const Vec2 world = GetWorldPos();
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
    if (mSlowMotionOnDeath)
        mBoard->SetSlowMotionTime(GetTuningFloat(0, TUNING_KEY, 3.0f));
    mSmokeTrails = GetTuningInt(0, TUNING_KEY, 10);
    PlaySound("SOUND_EXPLOSION_BIG1", 0.0f, false, true);
    ExplodeAround(offset);
    mBoard->ShakeScreen(GetTuningFloat(0, TUNING_KEY, 0.005f) * static_cast<float>(mBoard->mHeight),
        GetTuningFloat(0, TUNING_KEY, 1.5f));
    mBoard->mScreenFlash = 1.0f;
    mBoard->mScreenFlashStep = -StepSeconds();
    if (mBoard->mPlayer && mBoard->mPlayer->GetHitPoints() > 0)
        EndLevelFight();
}

void Boss::ExplodeAround(Vec2 offset)
{
    const auto explode = [&](int level) -> BasicExplosion* {
        const float scale
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.25f));
        auto* explosion = dynamic_cast<BasicExplosion*>(Explode(scale, 1.0f, level));
        if (explosion) {
            const Vec2 at = explosion->GetPos();
            explosion->SetPos({ at.x + offset.x, at.y + offset.y });
        }
        return explosion;
    };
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
    float speed = GetTuningFloat(0, TUNING_KEY, 0.001f) * boardHeight;
    if (y > GetTuningFloat(0, TUNING_KEY, 0.75f) * boardHeight)
        speed *= GetTuningFloat(0, TUNING_KEY, 0.33f);
    else if (y > GetTuningFloat(0, TUNING_KEY, 0.5f) * boardHeight)
        speed *= GetTuningFloat(0, TUNING_KEY, 0.67f);
    return speed;
}

void Boss::RemoveAllEnemies()
{
    if (!mBoard)
        return;
    for (GameObject* object : mBoard->mObjects) {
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
    const Color top(GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 0), GetTuningInt(0, TUNING_KEY, 0));
    const Color bottom(
        GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 0));
    board->AddBanner("FONT_MEGA", GetLocalizedString("largeenemy"), top, bottom);
}

void RollMiniBossGold(std::vector<int>& loot)
{
    const auto roll = static_cast<int>(RandomInt(100));
    const int coins = roll < 60 ? 3 : roll < 80 ? 1 : 5;
    loot.assign(static_cast<size_t>(coins), kLootGold);
}

void ThrowCraterBurst(GameObject& stomper, Vec2 point)
{
    BaseGame* board = stomper.mBoard;
    if (!board)
        return;
    constexpr int kCraterLayer = 26;
    constexpr int kDebrisLayer = 32;
    auto* crater = new Particle(std::string("images/bosses/tankboss/tankboss_crater.m5k"));
    if (AnimLib::Anim* anim = crater->GetAnim())
        anim->GotoFrame(0, false);
    crater->mAlphaRate = 0;
    crater->mScaleRate = 0;
    crater->SetPos(point);
    crater->SetLifetime(GetTuningFloat(0, TUNING_KEY, 20.0f));
    board->AddParticle(crater, kCraterLayer);

    const float width = static_cast<float>(board->mWidth);
    const float height = static_cast<float>(board->mHeight);
    const Vec2 centre { point.x + GetTuningFloat(0, TUNING_KEY, 0.0f) * width,
        point.y + GetTuningFloat(0, TUNING_KEY, 0.05f) * height };
    const float radius = stomper.GetRadius();
    const int count = RandomIntRange(GetTuningInt(0, TUNING_KEY, 15), GetTuningInt(0, TUNING_KEY, 30));
    for (int i = 0; i < count; ++i) {
        ImageRef image;
        gGameApp->GetImage(image,
            "images/bosses/tankboss/TankBoss_crater_particle" + std::to_string(RandomIntRange(1, 6)), false, false);
        auto* piece = new Particle(image);
        piece->SetPos({ centre.x
                + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.3f), GetTuningFloat(0, TUNING_KEY, 0.3f)) * radius,
            centre.y
                + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.05f), GetTuningFloat(0, TUNING_KEY, 0.05f))
                    * radius });
        piece->SetScaleUniform(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.5f)));
        piece->mScaleRate = 0;
        piece->mAlphaRate = 0;
        piece->mVelocity = {
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.002f), GetTuningFloat(0, TUNING_KEY, 0.002f)) * width,
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.008f), GetTuningFloat(0, TUNING_KEY, -0.007f))
                * height };
        piece->SetLifetime(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 4.0f), GetTuningFloat(0, TUNING_KEY, 8.0f)));
        piece->mGravity
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.0002f), GetTuningFloat(0, TUNING_KEY, 0.0005f)) * height;
        board->AddParticle(piece, kDebrisLayer);
    }
}

void ClearCityAhead(BaseGame& board, int x)
{
    auto* city = dynamic_cast<CityGame*>(&board);
    if (!city)
        return;
    const auto first = std::find_if(
        city->mBlocks.begin(), city->mBlocks.end(), [x](const CityBlock* block) { return block->mX > x; });
    const auto index = static_cast<int>(first - city->mBlocks.begin());
    while (index < static_cast<int>(city->mBlocks.size()) && !city->mBlocks[static_cast<size_t>(index)]->mHasBuilding)
        city->RemoveBlock(index);
}

void ClearArenaAhead(BaseGame& board)
{
    const int viewLeft = std::max(0, static_cast<int>(board.mCameraPos.x) - board.mWidth / 2);
    ClearCityAhead(board,
        static_cast<int>(static_cast<float>(viewLeft) + GetTuningFloat(0, TUNING_KEY, 1.1f) * static_cast<float>(board.mWidth)));
    float farRight = board.mFarRight.x;
    for (GameObject* object : board.mObjects) {
        if (object->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER))
            farRight = std::max(farRight, object->mPos.x);
    }
    board.mFarRight.x = farRight;
}

void ShowBossBanner(GameObject& boss, BaseGame& board, const std::string& nameKey)
{
    constexpr int kBannerDepth = 39;
    if (gGameApp->mProfile)
        gGameApp->mProfile->MarkObjectSeen(boss.GetInfoGroup());
    auto* banner = new BossWarningUI();
    banner->SetTexts(GetLocalizedString("ahugeenemy"), GetLocalizedString("isapproaching"), GetLocalizedString(nameKey));
    banner->SetZOrder(kBannerDepth);
    banner->SetPos({ static_cast<float>(board.mWidth / 2), static_cast<float>(board.mHeight / 2) });
    board.AddObject(banner, false);
}

void ClearNpcsAheadOfView(BaseGame& board)
{
    const Rect view = board.GetViewRect();
    const int reach = static_cast<int>(
        static_cast<float>(view.x + view.width) + static_cast<float>(GetTuningInt(0, TUNING_KEY, 100)) * ScreenScale());
    for (GameObject* object : board.mObjects) {
        if (object->HasGameFlags(GameObject::GAMEFLAG_NPC) && object->mPos.x >= static_cast<float>(reach))
            object->SetDead(true);
    }
}

namespace {

// One piece of armour: its own copy of the anim playing the label, at the
// object's place, flung upward and away from the boss's origin.
Particle* MakeArmourChunk(GameObject& boss, const std::string& label, Vec2 at)
{
    const Vec2 origin = boss.mPos;
    auto* chunk = new Particle();
    chunk->SetAnim(AnimLib::CloneAnim(boss.GetAnim()));
    chunk->PlayAnim(label, true);
    chunk->SetLifetime(0);
    chunk->mAlpha = 1.0f;
    chunk->mAlphaRate = RandomFloatRange(-0.001f, -0.001f);
    chunk->SetAngle(0);
    chunk->mAngularVelocity = RandomFloatRange(-0.05f, 0.05f) * static_cast<float>(M_PI);
    chunk->SetPos(at);
    const float direction = std::atan2(origin.y - at.y, at.x - origin.x);
    const float speed = RandomFloatRange(3.0f, 4.5f);
    // Always upward, whatever side of the origin the piece lies.
    chunk->mVelocity = { std::cos(direction) * speed, std::fabs(std::sin(direction)) * speed * -1.25f };
    chunk->mVelocityFactorRate = -0.0f;
    const float scale = RandomFloatRange(0.9f, 1.1f);
    chunk->SetScale({ scale, scale });
    chunk->mScaleRate = 0;
    chunk->mGravity = RandomFloatRange(0.00008f, 0.00008f) * static_cast<float>(boss.mBoard->mHeight);
    if (boss.mFlags & GameObject::FLAG_GROUND_CRUSH_PROOF)
        chunk->mGravity *= GetTuningFloat(0, TUNING_KEY, 0.3f);
    return chunk;
}

} // namespace

void ThrowAnimChunks(GameObject& boss, int layer, const char* objectFormat)
{
    AnimLib::Anim* anim = boss.GetAnim();
    if (!anim || !boss.mBoard)
        return;
    constexpr int kMostChunks = 100;
    for (int i = 0; i < kMostChunks; ++i) {
        const std::string label = StrFormat("chunk%d", i);
        Vec2 offset;
        if (!anim->GetObjectPos(&offset, StrFormat(objectFormat, i)))
            return;
        // Anim points lie in the anim's own space, whose origin is the
        // boss's position.
        const Vec2 origin = boss.GetOrigin();
        const Vec2 at { boss.mPos.x + offset.x - origin.x, boss.mPos.y + offset.y - origin.y };
        boss.mBoard->AddParticle(MakeArmourChunk(boss, label, at), layer);
    }
}

} // namespace AppLib
