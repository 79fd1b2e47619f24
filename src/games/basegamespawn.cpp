// Making the enemies of a wave and putting them on the playing field: the
// weighted pick of a class, the planned bonus enemy and the nuclear enemy
// that take a spawn's place, the entry just outside the view, formations,
// and the non-player characters placed along a level.

#include "src/games/basegame.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/iteminfo.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = 3.14159265358979f;

// The planned bonus of a wave.
enum : int {
    BONUS_NONE = 0,
    BONUS_AMBULANCE = 1,
    BONUS_TREASURE = 2,
};

bool IsGroundObject(GameObject* object)
{
    return (object->mFlags & GameObject::FLAG_SORT_BY_Y) != 0;
}

// Whether a bonus enemy seen for the nth time becomes its super form: never
// the first one.
bool RollSuper(int seen, int odds)
{
    return seen > 1
        && static_cast<int>(RandomInt(static_cast<uint32_t>(odds)))
        < gGameApp->mProfile->GetInt("supertreasureodds", 0);
}

} // namespace

// ---------------------------------------------------------------------------
// SpawnEnemy

GameObject* BaseGame::SpawnEnemy(const std::string& className, bool addToBoard)
{
    GameObject* object = nullptr;
    if (!className.empty()) {
        object = GetObjectFactory().CreateObjectByName(className, true, false);
        UpdateSpawnWeights();
    } else {
        UpdateSpawnWeights();
        if (mTotalSpawnWeight == 0)
            return nullptr;
        if (SpawnBonusEnemy())
            return nullptr;
        const std::string name = PickSpawnClass();
        ++mSpawnedPerClass[name];
        object = GetObjectFactory().CreateObjectByName(name, true, false);
        // A class that cannot be made yet (a nuclear wave before its
        // enemies exist) makes nothing; the factory has said so.
        if (!object)
            return nullptr;
        GameApp::IncrementStat("stat_spawned_" + object->GetParmsGroup(), 1);
    }
    if (!object)
        return nullptr;
    PlaceSpawnedObject(object);
    object->UpdateBounds();
    object->SetSpeed(object->GetTargetSpeed());
    object->ClearFlags(GameObject::FLAG_LARGE);
    object->ClearGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
    if (addToBoard)
        AddObject(object, true);
    return object;
}

// The wave's planned ambulance (only while the player is hurt) or treasure
// enemy comes on the spawn event its countdown reaches, in place of that
// spawn: on the board at once, never a wave member, and free of the wave's
// allowance. The plan's entry is used up either way.
bool BaseGame::SpawnBonusEnemy()
{
    if (mBonusSpawnCountdown <= 0 || --mBonusSpawnCountdown > 0)
        return false;
    const int waveKey = GetBonusEnemyWaveNum();
    const int kind = mWavePlan[waveKey];
    mWavePlan[waveKey] = BONUS_NONE;
    PlayerProfile& profile = *mApp->mProfile;
    std::string name;
    bool super = false;
    if (kind == BONUS_AMBULANCE) {
        // Without a head there is no one to heal: as at full health.
        const bool hurt = mPlayer && mPlayer->GetHitPoints() < mPlayer->mMaxHitPoints;
        if (hurt) {
            name = mAmbulanceClass;
            super = RollSuper(profile.AddInt("ambulancesseen", 1), GetTuningInt(0, TUNING_KEY, 100));
        }
    } else if (kind == BONUS_TREASURE) {
        name = mTreasureClass;
        super = RollSuper(profile.AddInt("treasuresseen", 1), GetTuningInt(0, TUNING_KEY, 100));
    }
    if (name.empty())
        return false;
    // A level may name a class that is not built: nothing comes, and the
    // spawn is spent as for any bonus.
    GameObject* bonus = GetObjectFactory().CreateObjectByName(name, true, false);
    if (!bonus)
        return true;
    GameApp::IncrementStat("stat_spawned_" + name, 1);
    bonus->UpdateBounds();
    bonus->SetSpeed(bonus->GetTargetSpeed());
    if (super)
        bonus->DoCommand("gosuper");
    AddObject(bonus, true);
    bonus->SetAngle(bonus->GetPos().x < 0.0f ? 0.0f : kPi);
    return true;
}

std::string BaseGame::PickSpawnClass()
{
    if (mNuclearWave
        && (mNuclearSubPending || static_cast<int>(RandomInt(100)) < GetTuningInt(0, TUNING_KEY, 25))) {
        mNuclearSubPending = false;
        return IsUnderwater() ? "nuclearsub" : "nuclearplane";
    }
    const int pick = static_cast<int>(RandomInt(static_cast<uint32_t>(mTotalSpawnWeight)));
    int sum = 0;
    for (const SpawnChoice& choice : mSpawnChoices) {
        sum += choice.mEffectiveWeight;
        if (sum > pick)
            return choice.mClassName;
    }
    return std::string();
}

// Ground objects enter at the ground line just beyond a view edge, facing
// in; all others on a random side of the board just outside it (from below
// only under water).
void BaseGame::PlaceSpawnedObject(GameObject* object)
{
    if (!object->GetAnim())
        object->Load();
    object->UpdateBounds();
    const float radius = object->GetRadius();
    const float margin = GetTuningFloat(0, TUNING_KEY, 1.5f) * radius;
    if (IsGroundObject(object)) {
        const Rect view = GetViewRect();
        const float y = static_cast<float>(GetGroundY());
        if (RandomBool()) {
            object->SetAngle(0.0f);
            object->SetPos({ static_cast<float>(view.x) - radius, y });
        } else {
            object->SetAngle(kPi);
            object->SetPos({ static_cast<float>(view.x + view.width) + radius, y });
        }
        AvoidSpawnOverlap(object);
        return;
    }

    const bool underwater = IsUnderwater();
    const int side = static_cast<int>(RandomInt(underwater ? 4 : 3));
    const float width = static_cast<float>(mWidth);
    const float height = static_cast<float>(mHeight);
    const float sideDepth
        = underwater ? GetTuningFloat(0, TUNING_KEY, 0.9f) : GetTuningFloat(0, TUNING_KEY, 0.7f);
    Vec2 at;
    switch (side) {
    case 0:
        at = { GetTuningFloat(0, TUNING_KEY, 0.0f) * width - margin,
            RandomFloatRange(0.0f, sideDepth * height) };
        break;
    case 1:
        at = { RandomFloatRange(0.0f, GetTuningFloat(0, TUNING_KEY, 0.9f) * width),
            GetTuningFloat(0, TUNING_KEY, 0.0f) * height - margin };
        break;
    case 2:
        at = { GetTuningFloat(0, TUNING_KEY, 1.0f) * width + margin,
            RandomFloatRange(0.0f, sideDepth * height) };
        break;
    default:
        at = { RandomFloatRange(0.0f, GetTuningFloat(0, TUNING_KEY, 0.9f) * width),
            GetTuningFloat(0, TUNING_KEY, 1.0f) * height + margin };
        break;
    }
    at.x += std::max(0.0f, mCameraPos.x - width / 2.0f);
    object->SetPos(at);
}

// A class with "use scaled weight" halves its weight per live instance.
void BaseGame::UpdateSpawnWeights()
{
    mTotalSpawnWeight = 0;
    for (SpawnChoice& choice : mSpawnChoices) {
        int weight = choice.mWeight;
        if (choice.mUseScaledWeight) {
            for (int live = mClassCounts[choice.mClassName]; live > 0 && weight > 0; --live)
                weight /= 2;
        }
        choice.mEffectiveWeight = weight;
        mTotalSpawnWeight += weight;
    }
}

// Each wave shortens the interval by two steps, down to ten steps; a
// double wave halves what that leaves.
float BaseGame::GetSubSpawnInterval()
{
    const float step = mApp->GetSystem().GetUpdateInterval();
    float interval = mSpawnInterval - 2.0f * static_cast<float>(GetWaveNum()) * step;
    if (10.0f * step > interval)
        interval = 10.0f * step;
    if (mDoubleWave)
        interval *= 0.5f;
    return interval;
}

// ---------------------------------------------------------------------------
// Formations

void BaseGame::StartFormation(const std::string& className, int mode, int count)
{
    mFormationClass = className;
    mFormationMode = mode;
    mFormationCount = count > 0 ? count : mFormationSize;
    if (mode != 1)
        return;
    if (IsUnderwater()) {
        // A full circle round the view.
        mFormationAngle = GetTuningFloat(0, TUNING_KEY, 0.1875f) * kPi;
        mFormationAngleStep = 2.0f * kPi / static_cast<float>(mFormationCount);
    } else {
        // An arc over the top of the view, from left to right.
        const float edge = GetTuningFloat(0, TUNING_KEY, 0.05f) * kPi;
        mFormationAngle = kPi - edge;
        mFormationAngleStep = (edge - (kPi - edge)) / static_cast<float>(mFormationCount);
    }
}

// Every spawn of a wave passes here and becomes a wave member; an arc
// formation first sets a flying or swimming one on its circle, just
// outside the view.
void BaseGame::PlaceInFormation(GameObject* object)
{
    if (!IsGroundObject(object) && mFormationCount > 0 && mFormationMode == 1) {
        const int width = mWidth;
        const int height = mHeight;
        const float radius = GetTuningFloat(0, TUNING_KEY, 1.25f)
            * std::sqrt(static_cast<float>(((width / 2) * width) / 2 + ((height / 2) * height) / 2));
        const Vec2 centre { std::max(0.0f, mCameraPos.x - static_cast<float>(width) / 2.0f)
                + static_cast<float>(width) / 2.0f,
            static_cast<float>(height) / 2.0f };
        Vec2 at { centre.x + std::cos(mFormationAngle) * radius,
            centre.y - std::sin(mFormationAngle) * radius };
        const float margin = GetTuningFloat(0, TUNING_KEY, 1.5f) * object->GetRadius();
        const Rect view = GetViewRect();
        if (at.y < static_cast<float>(view.y))
            at.y = static_cast<float>(view.y) - margin;
        else if (at.y > static_cast<float>(view.y + view.height))
            at.y = static_cast<float>(view.y + view.height) + margin;
        if (at.x < static_cast<float>(view.x))
            at.x = static_cast<float>(view.x) - margin;
        else if (at.x > static_cast<float>(view.x + view.width))
            at.x = static_cast<float>(view.x + view.width) + margin;
        object->SetPos(at);
        mFormationAngle += mFormationAngleStep;
    }
    object->TurnToPlayer();
    object->UpdateHeading();
    object->UpdateFacing(true);
    object->AddGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER);
    if (mFormationCount > 0 && --mFormationCount == 0)
        mFormationClass.clear();
}

void BaseGame::AvoidSpawnOverlap(GameObject* object)
{
    const Vec2 start = object->GetPos();
    const float viewCentre = std::max(0.0f, mCameraPos.x - static_cast<float>(mWidth) / 2.0f)
        + static_cast<float>(mWidth) / 2.0f;
    const bool leftSide = viewCentre > start.x;
    for (GameObject* other : mObjects) {
        if (!other->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER) || !other->CanCollide(false))
            continue;
        const Vec2 at = other->GetPos();
        if (std::fabs(at.x - start.x) >= other->GetRadius() + object->GetRadius())
            continue;
        const float distance = object->GetRadius() + other->GetRadius() * GetTuningFloat(0, TUNING_KEY, 1.1f);
        const Vec2 now = object->GetPos();
        const float x = leftSide ? std::min(now.x, at.x - distance) : std::max(now.x, at.x + distance);
        object->SetPos({ x, now.y });
    }
}

// ---------------------------------------------------------------------------
// Non-player characters

// Clusters of npcs along [xFrom, xTo), each entry at its weight once its
// spacing since the last of its clusters has passed; mandatory entries
// first whenever they have npcs left.
void BaseGame::PlaceNpcs(int xFrom, int xTo)
{
    if (!mNpcsEnabled)
        return;
    int total = 0;
    for (const NpcSpawnInfo& entry : mNpcEntries)
        total += entry.mWeight;
    if (total <= 0)
        return;
    int x = xFrom;
    while (x < xTo) {
        const int pick = static_cast<int>(RandomInt(static_cast<uint32_t>(total)));
        int sum = 0;
        NpcSpawnInfo* chosen = nullptr;
        for (NpcSpawnInfo& entry : mNpcEntries) {
            if (entry.mMaxCount <= 0)
                continue;
            if (entry.mMandatory) {
                chosen = &entry;
                break;
            }
            sum += entry.mWeight;
            if (entry.mNextX <= x && sum >= pick) {
                chosen = &entry;
                break;
            }
        }
        if (!chosen)
            return;
        const int cluster = RandomIntRange(chosen->mMinCluster, chosen->mMaxCluster);
        GameObject* last = nullptr;
        for (int i = 0; i < cluster; ++i) {
            const int classIndex
                = static_cast<int>(RandomInt(static_cast<uint32_t>(chosen->mClassNames.size())));
            if (GameObject* made = CreateNpc(*chosen, classIndex, x))
                last = made;
        }
        float next = static_cast<float>(x)
            + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.03f), GetTuningFloat(0, TUNING_KEY, 0.05f))
                * static_cast<float>(mWidth);
        if (last && last->GetAnim())
            next += static_cast<float>(last->GetAnim()->mRect.width);
        x = static_cast<int>(next);
    }
}

// An entry without class names, or whose class cannot be made, makes no
// npc: it is said on the console and the entry is left as it was.
GameObject* BaseGame::CreateNpc(NpcSpawnInfo& entry, int classIndex, int x)
{
    if (classIndex < 0 || classIndex >= static_cast<int>(entry.mClassNames.size())) {
        Console::Printf(gConsole, "CreateNpc: the npc entry has no class %d", classIndex);
        return nullptr;
    }
    GameObject* npc = GetObjectFactory().CreateObjectByName(entry.mClassNames[classIndex], true, false);
    if (!npc) {
        Console::Printf(
            gConsole, "CreateNpc: no npc of the class '%s'", entry.mClassNames[classIndex].c_str());
        return nullptr;
    }
    if (!entry.mImages.empty()) {
        const uint32_t image = RandomInt(static_cast<uint32_t>(entry.mImages.size()));
        npc->SetAnimByName(mLevelFolder + entry.mImages[image]);
    }
    if (entry.mMinY < 0 && entry.mMaxY < 0) {
        if (AnimLib::Anim* anim = npc->GetAnim()) {
            entry.mMinY = anim->mRect.y;
            entry.mMaxY = anim->mRect.y;
        }
    }
    const int y = RandomIntRange(entry.mMinY, entry.mMaxY);
    const int spread = static_cast<int>(RandomInt(static_cast<uint32_t>(entry.mClusterSpread)));
    npc->SetPosXY(static_cast<float>(x + spread), static_cast<float>(y));
    npc->AddGameFlags(GameObject::GAMEFLAG_NPC);
    AddObject(npc, true);
    --entry.mMaxCount;
    entry.mNextX = x + RandomIntRange(entry.mMinSpacing, entry.mMaxSpacing);
    return npc;
}

} // namespace AppLib
