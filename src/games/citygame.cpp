// The city game mode's construction, parameters, its steps of the board's
// level set-up and clearing, and the kinds of a level's images.

#include "src/games/citygame.h"

#include "appframework/animlib/anim.h"
#include "appframework/numparse.h"
#include "appframework/tuning.h"
#include "src/building.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/particle.h"
#include "src/playerobject.h"
#include "src/playerprofile.h"

#include <algorithm>

namespace AppLib {

REGISTER_GAME_MODE(CityGame);

// -1 matches no kind, so the first back building of the run may be of any kind.
int CityGame::sLastBackBuildingKind = -1;

namespace {

constexpr const char* kParmsGroup = "Game";
constexpr const char* kShellsAward = "shells";
constexpr const char* kSignLayer = "sign";
constexpr const char* kSirenSound = "SOUND_SIREN";

} // namespace

// ---------------------------------------------------------------------------
// Construction and parameters

CityGame::CityGame(GameApp* app)
    : BaseGame(app)
{
    // Start values of 2 and 5 through the tuning lookup; LoadParms may overwrite them from the
    // parameter store.
    mMinBlocksBetweenBuildings = GetTuningInt(0, TUNING_KEY, 2);
    mMaxBlocksBetweenBuildings = GetTuningInt(0, TUNING_KEY, 5);
}

CityGame::~CityGame()
{
    // In a destructor a virtual call reaches this class's version anyway; the qualification makes
    // that plain.
    CityGame::ClearBoard();
}

std::string CityGame::GetGameType()
{
    return "citygame";
}

void CityGame::LoadParms()
{
    BaseGame::LoadParms();
    ParmStore& parms = *mApp->mParmStore;
    parms.GetIntParm(kParmsGroup, "Min blocks between buildings", &mMinBlocksBetweenBuildings);
    parms.GetIntParm(kParmsGroup, "Max blocks between buildings", &mMaxBlocksBetweenBuildings);
}

void CityGame::PlanWaves(int first, int /*count*/)
{
    // The caller's count is replaced by the tuned 3.
    BaseGame::PlanWaves(first, GetTuningInt(0, TUNING_KEY, 3));
}

void CityGame::CreateLayer(int index, const LayerInfo& entry)
{
    BaseGame::CreateLayer(index, entry);
    // Other layers are created as usual and change nothing here.
    if (entry.mName != kSignLayer)
        return;
    // Only the first image names the sign, and an empty image list clears the name.
    mSignAnimName = entry.mImages.empty() ? std::string() : mLevelFolder + entry.mImages.front().mName;
}

// ---------------------------------------------------------------------------
// The board's set-up sequence

bool CityGame::InitLevel(int level, int sublevel)
{
    // Reset before the base set-up, so a boss's change in the last level does not carry over.
    mRoadTileIndex = 0;
    const bool result = BaseGame::InitLevel(level, sublevel);
    // The count is taken after the base set-up has placed the level's objects.
    const auto buildings = std::count_if(mObjects.begin(), mObjects.end(),
        [](GameObject* object) { return dynamic_cast<EnemyBuilding*>(object) != nullptr; });
    // The sum is truncated: 3 buildings give 3 × 1.34 + 0.99 = 5.01, so 5 waves; 1 gives 2.33, so
    // 2; 0 buildings give 0.
    mBuildingWavesLeft = static_cast<int>(static_cast<float>(buildings) * GetTuningFloat(0, TUNING_KEY, 1.34f)
        + GetTuningFloat(0, TUNING_KEY, 0.99f));
    return result;
}

void CityGame::DestroyLevelInfo()
{
    BaseGame::DestroyLevelInfo();
    ReleaseKinds(mBackBuildingKinds);
    ReleaseKinds(mRoadTileKinds);
    ReleaseKinds(mIntersectionKinds);
    ReleaseKinds(mCloudKinds);
}

void CityGame::ClearBoard()
{
    // Block objects are not on the board, so deleting the blocks below is what frees them.
    BaseGame::ClearBoard();
    ReleaseKinds(mBackBuildingKinds);
    ReleaseKinds(mCloudKinds);
    for (Particle* cloud : mClouds)
        QueueForDeletion(cloud);
    mClouds.clear();
    for (CityBlock* block : mBlocks)
        delete block;
    mBlocks.clear();
    // No block is in view any more: nothing draws a deleted one.
    mFirstVisibleBlock = -1;
    mLastVisibleBlock = -1;
    mLastBuildingBlock = -1;
    ReleaseKinds(mRoadTileKinds);
    ReleaseKinds(mIntersectionKinds);
    if (mCraterAnim)
        mCraterAnim->Release();
    mCraterAnim = nullptr;
    mGround = nullptr;
    mLeftWall = nullptr;
    mRightWall = nullptr;
    mRoadTileIndex = 0;
}

void CityGame::CreatePlayer()
{
    // Read first: the head made below is a new one.
    const bool killed = mApp->mProfile->GetPlayerKilled();
    BaseGame::CreatePlayer();
    const LevelsManager::Sublevel* sublevel = GetSublevel();
    // Without a sublevel the destination is 0, which turns the walk-on off.
    mWalkOnDestX = sublevel ? static_cast<float>(StringToInt(sublevel->GetParam("walkondestx"))) : 0.0f;
    PlayerObject* head = mPlayer ? mPlayer->AsPlayerObject() : nullptr;
    if (!head)
        return;
    const float width = static_cast<float>(mWidth);
    float startX = 0;
    // After a death the retry skips the walk-on.
    if (mWalkOnDestX != 0.0f && !killed) {
        mWalkingOn = true;
        // A factor of -0.2 starts the head off the left edge: a width of 800 gives x = -160.
        startX = GetTuningFloat(0, TUNING_KEY, -0.2f) * width;
        head->SetAttackEnabled(false, false);
    } else {
        startX = GetTuningFloat(0, TUNING_KEY, 0.5f) * width;
        // Measured from where the base put the head, before the move below. With the head at 100
        // and a width of 800, every clearable object at x ≤ 260 dies.
        const float reach = head->GetPos().x + GetTuningFloat(0, TUNING_KEY, 0.2f) * width;
        for (GameObject* object : mObjects) {
            if (object != mPlayer && (object->mFlags & GameObject::FLAG_CLEARABLE) && object->GetPos().x <= reach)
                object->SetDead(true);
        }
        head->SetAttackEnabled(true, false);
    }
    // y is the ground minus the radius, so the head rests on the ground line; its buddies move
    // with it.
    head->SetPosWithBuddies(startX, static_cast<float>(GetGroundY()) - head->GetRadius());
}

void CityGame::StartPlaying()
{
    const PlayerProfile& profile = *mApp->mProfile;
    // The siren sounds only when the level or sublevel differs from the last one played, so a
    // retry of the same one stays quiet.
    if (profile.GetLastLevelPlayed() != mLevelNum || profile.GetLastSublevelPlayed() != mSublevelNum)
        mApp->PlaySound(kSirenSound, 1.0f, false, true, false);
    BaseGame::StartPlaying();
}

// ---------------------------------------------------------------------------
// Queries

float CityGame::GetLevelProgress()
{
    // A far-right x of 0 or less would divide by zero or flip the sign, so the progress is 0 then.
    // A head at 1500 with a far right of 3000 gives 0.5; past it, 1.
    if (!mPlayer || mFarRight.x <= 0.0f)
        return 0.0f;
    return std::min(1.0f, mPlayer->GetPos().x / mFarRight.x);
}

bool CityGame::UseShellImages()
{
    return mAwardName == kShellsAward || mAwardUnlocked;
}

// ---------------------------------------------------------------------------
// Kinds

CityAnimKind* CityGame::LoadKind(const BackBuildingInfo& entry)
{
    const std::string name = mLevelFolder + entry.mName;
    AnimLib::Anim* anim = AnimLib::GetAnim(name);
    if (!anim) {
        mApp->GetSystem().LogLine("CityGame: unable to load the anim '%s'; it is left out", name.c_str());
        return nullptr;
    }
    // Origin (0, 0), so a block draws the image from its left x.
    anim->SetCenter(0.0f, 0.0f);
    auto* kind = new CityAnimKind();
    kind->mAnim = anim;
    // The file's rectangle, with only y replaced by the level's value; x and the size stay.
    kind->mBounds = anim->mRect;
    if (entry.mHasY)
        kind->mBounds.y = entry.mY;
    return kind;
}

CityAnimKind* CityGame::GetRoadTileKind()
{
    if (mRoadTileKinds.empty())
        return nullptr;
    const int last = static_cast<int>(mRoadTileKinds.size()) - 1;
    // Clamped: an index past the list gives the last kind and a negative one the first. With 3
    // kinds, index 5 gives kind 2.
    return mRoadTileKinds[static_cast<size_t>(std::clamp(mRoadTileIndex, 0, last))];
}

void CityGame::ReleaseKinds(std::vector<CityAnimKind*>& kinds)
{
    for (CityAnimKind* kind : kinds) {
        // A kind without an anim is still deleted.
        if (kind->mAnim)
            kind->mAnim->Release();
        delete kind;
    }
    kinds.clear();
}

} // namespace AppLib
