// The ocean game mode's construction, level set-up, award carrier, shot
// prompt and small queries.

#include "src/games/oceangame.h"

#include "appframework/strformat.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/krelhead.h"
#include "src/legs/krelleg.h"
#include "src/objectfactory.h"
#include "src/playerobject.h"
#include "src/playerprofile.h"
#include "src/shottutorial.h"

#include <algorithm>
#include <array>

namespace AppLib {

REGISTER_GAME_MODE(OceanGame);

namespace {

constexpr const char* kCausticsTag = "caustics";
constexpr const char* kAmbienceSound = "SOUND_UNDERWATER_AMBIENCE";
constexpr const char* kShellsAward = "shells";
constexpr const char* kShellCarrier = "shellsub";
constexpr const char* kDnaCarrier = "DNAsub";
constexpr const char* kShotCounter = "shottutorial";

// Enemies and bosses that fire shots at the creature: a level with one of
// them teaches about shots.
constexpr std::array<const char*, 5> kShootingClasses
    = { "pillbugboss", "shootersub", "doubleshootersub", "shooterminiboss", "robokrelboss" };
// Limbs that stop shots: a creature with one needs no teaching.
constexpr std::array<const char*, 2> kShotStoppingLimbs = { "turtleleg", "snappingturtleleg" };

// The name is lower-cased before the lookup, so "ShooterSub" matches "shootersub".
bool IsShootingClass(const std::string& name)
{
    const std::string lower = StringToLower(name);
    return std::any_of(kShootingClasses.begin(), kShootingClasses.end(),
        [&](const char* shooter) { return lower == shooter; });
}

// A null limb counts as not stopping shots. The group is compared as written, with no
// lower-casing.
bool IsShotStoppingLimb(Krelleg* limb)
{
    if (!limb)
        return false;
    const std::string group = limb->GetInfoGroup();
    return std::any_of(kShotStoppingLimbs.begin(), kShotStoppingLimbs.end(),
        [&](const char* name) { return group == name; });
}

CausticsInfo ReadCaustics(const LevelsManager::Sublevel& sublevel)
{
    CausticsInfo caustics;
    caustics.mStartLayer = sublevel.mCausticsStartLayer;
    caustics.mFrequency = sublevel.mCausticsFrequency;
    caustics.mAlphaMin = sublevel.mCausticsAlphaMin;
    caustics.mAlphaMax = sublevel.mCausticsAlphaMax;
    caustics.mLayerDiff = sublevel.mCausticsLayerDiff;
    caustics.mScaleXMin = sublevel.mCausticsScaleXMin;
    caustics.mScaleXMax = sublevel.mCausticsScaleXMax;
    caustics.mScaleYMin = sublevel.mCausticsScaleYMin;
    caustics.mScaleYMax = sublevel.mCausticsScaleYMax;
    caustics.mDAlphaMin = sublevel.mCausticsDAlphaMin;
    caustics.mDAlphaMax = sublevel.mCausticsDAlphaMax;
    caustics.mXDriftMin = sublevel.mCausticsXDriftMin;
    caustics.mXDriftMax = sublevel.mCausticsXDriftMax;
    caustics.mYDriftMin = sublevel.mCausticsYDriftMin;
    caustics.mYDriftMax = sublevel.mCausticsYDriftMax;
    caustics.mYOffset = sublevel.mCausticsYOffset;
    return caustics;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and destruction

OceanGame::OceanGame(GameApp* app)
    : BaseGame(app)
{
}

// Called by class name: during destruction this reaches OceanGame's own ClearBoard, never a
// derived mode's.
OceanGame::~OceanGame()
{
    OceanGame::ClearBoard();
    if (mShotTutorial)
        DismissTutorial(mShotTutorial);
}

// ---------------------------------------------------------------------------
// Level set-up

bool OceanGame::InitLevel(int level, int sublevel)
{
    // Reset before the board's set-up, so a level without a layer tagged "caustics" does not keep
    // the index from the level before.
    mCausticsLayer = 0;
    const bool result = BaseGame::InitLevel(level, sublevel);
    PreloadAwardCarrier();
    // The prompt shows only while the profile's "shottutorial" counter is below the tuning value
    // (default 2) and the level wants it.
    if (mApp->mProfile->GetInt(kShotCounter, 0) < GetTuningInt(0, TUNING_KEY, 2) && WantsShotTutorial())
        ShowShotTutorial();
    return result;
}

void OceanGame::PreloadAwardCarrier()
{
    // Made once and thrown away, so that its animations are in the cache
    // before the last wave; a class the factory does not know is passed
    // over without a word.
    delete GetObjectFactory().CreateObjectByName(GetAwardCarrierClass(), true, true);
}

std::string OceanGame::GetAwardCarrierClass()
{
    // Reads as (award is "shells" or unlocked) ? "shellsub" : "DNAsub". An unlocked DNA award
    // therefore also gets the shell carrier.
    return mAwardName == kShellsAward || mAwardUnlocked ? kShellCarrier : kDnaCarrier;
}

bool OceanGame::WantsShotTutorial()
{
    std::vector<std::string> choices;
    GetSpawnChoices(&choices);
    bool wanted = std::any_of(choices.begin(), choices.end(), IsShootingClass);
    // A boss may be missing from the list where its class could not be
    // made.
    wanted = wanted || std::any_of(mBosses.begin(), mBosses.end(), [](GameObject* boss) {
        return boss && IsShootingClass(boss->GetInfoGroup());
    });
    // A non-zero tuning value forces the prompt even with no shooter present.
    wanted = wanted || GetTuningInt(0, TUNING_KEY, 0) != 0;
    if (!wanted)
        return false;
    auto* head = dynamic_cast<Krelhead*>(mPlayer);
    // A player that is not a Krelhead gets no prompt. A head with no limbs at all does get one,
    // because none_of is true on an empty list.
    return head && std::none_of(head->mLimbs.begin(), head->mLimbs.end(), IsShotStoppingLimb);
}

void OceanGame::ShowShotTutorial()
{
    // A level set up again on the same board replaces the prompt of the one
    // before.
    if (mShotTutorial)
        DismissTutorial(mShotTutorial);
    // The prompt is sized to cover the whole board.
    mShotTutorial = new ShotTutorial(this);
    mShotTutorial->Resize(0, 0, mWidth, mHeight);
    mApp->mWidgetManager->AddWidget(mShotTutorial);
}

// The argument is ignored and whatever prompt is current is dismissed. The null check makes a
// second call do nothing.
void OceanGame::DismissTutorial(void* /*tutorial*/)
{
    if (!mShotTutorial)
        return;
    mApp->mWidgetManager->RemoveWidget(mShotTutorial);
    mApp->DeferDeleteWidget(mShotTutorial);
    // Clearing the pointer keeps ShowShotTutorial and the destructor from removing the same widget
    // again.
    mShotTutorial = nullptr;
}

void OceanGame::CreateLevelContent()
{
    BaseGame::CreateLevelContent();
    // The layers made next mark their own watery range.
    mFirstWateryLayer = -1;
    mLastWateryLayer = -1;
    // With a width of 1024, sea life is placed from x = 614 to x = 1024.
    PlaceNpcs(static_cast<int>(0.6f * static_cast<float>(mWidth)),
        static_cast<int>(1.0f * static_cast<float>(mWidth)));
    if (const LevelsManager::Sublevel* sublevel = GetSublevel())
        LoadWaterLight(*sublevel);
}

void OceanGame::LoadWaterLight(const LevelsManager::Sublevel& sublevel)
{
    SystemManager& system = mApp->GetSystem();
    system.StartTimedLog("Loading ocean caustics");
    // A level set up again on the same board replaces the pictures.
    mCausticImages.clear();
    mSunbeamImages.clear();
    for (const std::string& name : sublevel.mCausticsImages) {
        ImageRef image;
        mApp->GetImageCStr(image, (mLevelFolder + name).c_str(), true, false);
        // An image that fails to load is skipped, so the vectors can be shorter than the
        // sublevel's name lists.
        if (image.Get())
            mCausticImages.push_back(image);
    }
    mCaustics = ReadCaustics(sublevel);
    for (const std::string& name : sublevel.mSunbeamImages) {
        ImageRef image;
        mApp->GetImage(image, mLevelFolder + name, false, false);
        if (image.Get())
            mSunbeamImages.push_back(image);
    }
    system.EndTimedLog();
}

void OceanGame::CreateLayer(int index, const LayerInfo& entry)
{
    BaseGame::CreateLayer(index, entry);
    if (entry.mTag != kCausticsTag)
        return;
    if (const LevelsManager::Sublevel* sublevel = GetSublevel())
        mCausticsLayer = sublevel->mCausticsStartLayer + index;
}

void OceanGame::ClearBoard()
{
    BaseGame::ClearBoard();
    mCausticImages.clear();
    mSunbeamImages.clear();
}

void OceanGame::CreatePlayer()
{
    BaseGame::CreatePlayer();
    // A player that is not a PlayerObject is left where the board put it.
    PlayerObject* player = mPlayer ? mPlayer->AsPlayerObject() : nullptr;
    if (!player)
        return;
    // A positive speed scale starts the head at -0.1 of the width (off the left edge); otherwise
    // it starts at 1.1 (off the right). On a 1000-wide board that is -100 or 1100.
    const float x
        = mSpeedScale > 0.0f ? -0.1f * static_cast<float>(mWidth) : 1.1f * static_cast<float>(mWidth);
    player->SetPosWithBuddies(x, 0.5f * static_cast<float>(mHeight));
    player->SetAttackEnabled(false, true);
}

void OceanGame::StartPlaying()
{
    mApp->PlaySound(kAmbienceSound, 1.0f, false, true, false);
    BaseGame::StartPlaying();
}

// ---------------------------------------------------------------------------
// Waves

void OceanGame::SpawnAwardSub()
{
    // The carrier waits for a level with a last wave number set and for the current wave to reach
    // it.
    if (!IsUnderwater() || mLastWaveNum == 0 || GetWaveNum() < mLastWaveNum)
        return;
    // Dead objects are ignored. Any large object still alive holds the carrier back.
    const bool largeAlive = std::any_of(mObjects.begin(), mObjects.end(),
        [](GameObject* object) { return !object->mDead && object->IsLarge(); });
    if (largeAlive)
        return;
    // A class that fails to spawn returns null, and nothing is placed.
    if (GameObject* carrier = SpawnEnemy(GetAwardCarrierClass(), true))
        PlaceInFormation(carrier);
}

float OceanGame::GetLevelProgress()
{
    // For example, first wave 1 and last wave 4 make 4 waves. At wave 3, with 4 of 10 members left
    // to spawn, the result is 0.6/4 + 2/4 = 0.65.
    const int waves = mLastWaveNum - mFirstWaveNum + 1;
    if (waves <= 0)
        return 0.0f;
    // The max keeps a wave number below the first wave from making the progress negative.
    const float done = static_cast<float>(std::max(0, GetWaveNum() - mFirstWaveNum));
    const float inWave = mWaveTotal > 0
        ? static_cast<float>(mWaveTotal - mSubsToSpawn) / static_cast<float>(mWaveTotal)
        : 0.0f;
    return std::min(1.0f, inWave / static_cast<float>(waves) + done / static_cast<float>(waves));
}

// ---------------------------------------------------------------------------
// Fixed answers

bool OceanGame::IsUnderwater()
{
    return true;
}

bool OceanGame::IsOceanMode()
{
    return true;
}

std::string OceanGame::GetGameType()
{
    return "oceangame";
}

} // namespace AppLib
