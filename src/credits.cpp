/*
 * Runs the frame of the end-credits screen: it builds and tears down the anim, the arms and the
 * scene objects, answers anim callbacks and input, and updates and draws each frame. Update runs
 * its steps in a fixed order: the credits anim advances, objects made last frame join the live
 * list, the objects update and dead ones are freed, input becomes swings, then the battle, the
 * blows, the banners, the collapsed buildings and the timed sections run, and last come the arms
 * and the overlays. The credits anim, both arms and every building report to this screen as their
 * listener, and AnimDone tells them apart by pointer. Objects made during a step are queued in
 * mPendingObjects so that the list being walked never changes.
 */
#include "src/credits.h"

#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/musicinterface.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/creditsbuilding.h"
#include "src/creditssub.h"
#include "src/gameapp.h"
#include "src/playerprofile.h"
#include "src/statusmessage.h"

#include <algorithm>
#include <utility>

namespace AppLib {

namespace {

constexpr const char* kCreditsAnim = "images/credits/credits.m5k";
constexpr const char* kArmsAnim = "images/credits/arms.m5k";
constexpr const char* kHitOverlay = "images/ui/gethitoverlay.png";
// There are seven entries to match kBuildingCount, in order of appearance: three building anims
// twice over, with the statue last, so the final building of the land battle is the statue.
constexpr const char* kBuildingAnims[CreditsScreen::kBuildingCount] = {
    "images/city/new_york_city/breakablebuilding01.m5k",
    "images/city/new_york_city/breakablebuilding02.m5k",
    "images/city/new_york_city/breakablebuilding04.m5k",
    "images/city/new_york_city/breakablebuilding01.m5k",
    "images/city/new_york_city/breakablebuilding02.m5k",
    "images/city/new_york_city/breakablebuilding04.m5k",
    "images/bosses/statue.m5k",
};
// New buildings wait here, hidden, until the land battle puts the current one on a path.
constexpr float kOffScreen = -10000.0f;
// The character code of Escape as it reaches KeyChar.
constexpr char16_t kEscape = 27;

// mTimer is left at 0 here and gets its value at each restart.
CreditsSection Section(const char* key, float start, float duration, float x, float y)
{
    return { key, start, duration, x, y, 0.0f };
}

// Each timed row starts no earlier than the previous one's start plus its duration (78 + 7 = 85,
// 85 + 7 = 92 ≤ 95), so at most one timed block is due at a time.
std::array<CreditsSection, kCreditsSectionCount> MakeCreditsSections()
{
    return { {
        Section("credits_design", 0, 5, GetTuningFloat(0, TUNING_KEY, 1000), GetTuningFloat(0, TUNING_KEY, 200)),
        Section("credits_art", 0, 5, GetTuningFloat(0, TUNING_KEY, 1000), GetTuningFloat(0, TUNING_KEY, 200)),
        Section("credits_programming", 0, 5, GetTuningFloat(0, TUNING_KEY, 1000), GetTuningFloat(0, TUNING_KEY, 150)),
        Section("credits_music", 0, 5, GetTuningFloat(0, TUNING_KEY, 683), GetTuningFloat(0, TUNING_KEY, 500)),
        Section("credits_sound", 0, 5, GetTuningFloat(0, TUNING_KEY, 200), GetTuningFloat(0, TUNING_KEY, 600)),
        Section("credits_betatester", 78, 7, GetTuningFloat(0, TUNING_KEY, 200), GetTuningFloat(0, TUNING_KEY, 50)),
        Section("credits_beta2tester", 85, 7, GetTuningFloat(0, TUNING_KEY, 1150), GetTuningFloat(0, TUNING_KEY, 50)),
        Section("creditspr", 95, 5, GetTuningFloat(0, TUNING_KEY, 1150), GetTuningFloat(0, TUNING_KEY, 50)),
        Section("creditsmorethanks", 105, 5, GetTuningFloat(0, TUNING_KEY, 200), GetTuningFloat(0, TUNING_KEY, 650)),
        Section("creditsthanks", 115, 5, GetTuningFloat(0, TUNING_KEY, 200), GetTuningFloat(0, TUNING_KEY, 200)),
        Section("creditsnothanks", 125, 5, GetTuningFloat(0, TUNING_KEY, 1150), GetTuningFloat(0, TUNING_KEY, 650)),
    } };
}

} // namespace

std::array<CreditsSection, kCreditsSectionCount> gCreditsSections = MakeCreditsSections();
std::map<int, std::vector<GameObject*>> gCreditsDrawBuckets;

CreditsScreen::CreditsScreen(GameApp* app)
    : Cutscene(app, std::string(), true)
{
    // Making the screen the listener routes the anim's events and its end into AnimEvent and
    // AnimDone.
    mCreditsAnim = AnimLib::GetAnim(kCreditsAnim);
    if (mCreditsAnim)
        mCreditsAnim->mListener = this;
    SystemManager& system = app->GetSystem();
    // mWidth and mHeight, set here, are what the anim and the arms are centred on later.
    Resize(0, 0, system.GetScreenWidth(), system.GetScreenHeight());
    MakeArms();
    mHitOverlayImage = app->GetImageIfPresent(kHitOverlay);
}

void CreditsScreen::MakeArms()
{
    // Each arm gets its own arm anim with this screen as listener, so AnimDone can clear that
    // arm's swinging flag when a swing ends.
    for (GameObject*& arm : mArms) {
        arm = new GameObject();
        arm->SetAnimByName(kArmsAnim);
        if (AnimLib::Anim* anim = arm->GetAnim())
            anim->mListener = this;
    }
}

// Each listener is cleared before its anim is released or its owner deleted, so that no anim keeps
// a pointer to this screen.
CreditsScreen::~CreditsScreen()
{
    for (StatusMessage* message : mStatusMessages)
        delete message;
    if (mCreditsAnim) {
        mCreditsAnim->mListener = nullptr;
        mCreditsAnim->Release();
    }
    DeleteObjects();
    for (GameObject*& arm : mArms) {
        if (AnimLib::Anim* anim = arm->GetAnim())
            anim->mListener = nullptr;
        delete arm;
        arm = nullptr;
    }
}

void CreditsScreen::DeleteObjects()
{
    // Every building sits in one of these two lists, so deleting both frees the buildings too;
    // mBuildings only holds copies of those pointers and is just cleared.
    for (std::vector<GameObject*>* list : { &mObjects, &mPendingObjects }) {
        for (GameObject* object : *list)
            delete object;
        list->clear();
    }
    mBuildings.clear();
}

void CreditsScreen::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // Restart runs on every add, so putting the screen back in the manager starts the credits
    // over.
    Restart();
    mApp->mWidgetManager->SetFocus(this);
    // The music paused here is resumed in RemovedFromManager.
    if (MusicInterface* music = mApp->GetSystem().GetMusicInterface())
        music->PauseAllMusic();
}

void CreditsScreen::RemovedFromManager(WidgetManager* manager)
{
    if (mCreditsAnim)
        StopCreditsAnim();
    Widget::RemovedFromManager(manager);
    if (MusicInterface* music = mApp->GetSystem().GetMusicInterface())
        music->ResumeAllMusic();
}

void CreditsScreen::StopCreditsAnim()
{
    mCreditsAnim->StopSounds();
    mCreditsAnim->Stop();
}

void CreditsScreen::Restart()
{
    mApp->StopMusic(0.0f);
    if (mCreditsAnim) {
        StopCreditsAnim();
        // A stopped anim stands still: it plays again from its first frame.
        mCreditsAnim->GotoFrame(0, false);
        mCreditsAnim->ApplyCenterMarker();
    }
    mState = CREDITS_INTRO;
    mBubbleTimer = 0.0f;
    // The first submarine comes this many seconds into the sea battle, since only UpdateSeaBattle
    // counts this timer down.
    mSubTimer = GetTuningFloat(0, TUNING_KEY, 5.0f);
    mSectionIndex = 0;
    mMarkerArmed = true;
    mTimedSectionAlpha = 0.0f;
    mTimedSection = -1;
    mShowInstructions = true;
    // MakeBuildings must come after DeleteObjects, which empties mBuildings; the new buildings
    // wait in mPendingObjects.
    DeleteObjects();
    ResetSectionTimers();
    // This stays 0 until SetUpBuildingPaths sets it when the land battle begins.
    mBuildingDelay = 0.0f;
    MakeBuildings();
    mBuildingIndex = 0;
    mBuildingCollapsing = false;
    mRisingBubblesDone = false;
}

void CreditsScreen::MakeBuildings()
{
    // All buildings share one hit-point total; HitBuilding takes its blow damage from it.
    const int hitPoints = GetTuningInt(0, TUNING_KEY, 100);
    const int zOrder = GetTuningInt(0, TUNING_KEY, 50);
    for (const char* animName : kBuildingAnims) {
        auto* building = new CreditsBuilding(this);
        building->SetAnimByName(animName);
        building->Load();
        building->SetHitPoints(hitPoints);
        building->mMaxHitPoints = hitPoints;
        if (AnimLib::Anim* anim = building->GetAnim())
            anim->mListener = this;
        building->SetPosXY(kOffScreen, kOffScreen);
        mBuildings.push_back(building);
        building->SetZOrder(zOrder);
        building->SetVisible(false);
        // The building is shown at damage level 0 from the start.
        building->PlayAnim("damage0", false);
        mPendingObjects.push_back(building);
    }
}

// Only the sea battle, the land battle and the end have side effects; any other state is only
// stored. AnimEvent enters the sea states directly, without going through here.
void CreditsScreen::SetState(int state)
{
    mState = state;
    if (state == CREDITS_SEA_BATTLE)
        mBubbleTimer = 0.0f;
    else if (state == CREDITS_LAND_BATTLE)
        SetUpBuildingPaths();
    else if (state == CREDITS_ENDED)
        EndCredits();
}

void CreditsScreen::EndCredits()
{
    mApp->mProfile->MarkCutsceneSeen("endcredits");
    if (mScreenDoneOnEnd) {
        mApp->mScreenQueue.clear();
        mApp->QueueScreen(SCREEN_TITLE);
        mApp->ScreenDone(this);
    } else {
        mDone = true;
    }
    // Stopping the anim stops its sounds too; this matters when the menu, not ScreenDone, takes
    // the screen away.
    if (mCreditsAnim)
        StopCreditsAnim();
}

void CreditsScreen::AnimDone(AnimLib::Anim* anim)
{
    // The arms are checked first, because the end of an arm's anim only ends that swing.
    for (int arm = 0; arm < 2; ++arm) {
        if (anim && anim == mArms[arm]->GetAnim()) {
            mArmSwinging[arm] = false;
            return;
        }
    }
    // The end of the credits anim ends the credits the same way the skip button does.
    if (anim && anim == mCreditsAnim) {
        SetState(CREDITS_ENDED);
        return;
    }
    // Any other anim is looked up among the buildings.
    BuildingAnimDone(anim);
}

// A building's anim ended: its glass stops, and a collapsed building
// hands over to the next one half a second later.
void CreditsScreen::BuildingAnimDone(AnimLib::Anim* anim)
{
    for (CreditsBuilding* building : mBuildings) {
        if (!anim || building->GetAnim() != anim)
            continue;
        building->mGlassBurst = false;
        // A building still standing only loses its glass burst; only one below 1 hit point moves
        // the index on.
        if (building->GetHitPoints() >= 1)
            continue;
        ++mBuildingIndex;
        mBuildingCollapsing = false;
        // After the last building (index 6 becomes 7 of 7) no delay is set, and UpdateLandBattle
        // returns at once from then on.
        if (mBuildingIndex < static_cast<int>(mBuildings.size()))
            mBuildingDelay = GetTuningFloat(0, TUNING_KEY, 0.5f);
    }
}

void CreditsScreen::AnimEvent(AnimLib::Anim* anim, std::string event)
{
    // Events from the arm anims are ignored.
    if (anim && (anim == mArms[0]->GetAnim() || anim == mArms[1]->GetAnim()))
        return;
    // The curtain of rising bubbles comes only with the first "seabattle" after a restart.
    if (event == "seabattle") {
        mState = CREDITS_SEA_BATTLE;
        mBubbleTimer = 0.0f;
        if (!mRisingBubblesDone) {
            mRisingBubblesDone = true;
            MakeBubbleCurtain();
        }
    } else if (event == "wrapup") {
        // A "wrapup" in any other state does nothing.
        if (mState == CREDITS_SEA_BATTLE)
            mState = CREDITS_SEA_WRAPUP;
        else if (mState == CREDITS_LAND_BATTLE)
            SetState(CREDITS_LAND_WRAPUP);
    } else if (event == "landbattle") {
        SetState(CREDITS_LAND_BATTLE);
    } else if (event == "divedive") {
        MakeBubbleRow();
    }
}

void CreditsScreen::ButtonClick(int id)
{
    if (id == kSkipButtonId)
        SetState(CREDITS_ENDED);
}

bool CreditsScreen::KeyChar(char16_t character)
{
    if (character == kEscape)
        ShowSkipButton();
    return true;
}

void CreditsScreen::GotFocus()
{
    Widget::GotFocus();
}

void CreditsScreen::MouseDown(int /*x*/, int /*y*/, int button, int /*clickCount*/)
{
    const bool swapped = mApp->mProfile->GetSwapMouseButtons();
    if (button == kMouseLeft)
        mMouseHeld[swapped ? 1 : 0] = true;
    else if (button == kMouseRight)
        mMouseHeld[swapped ? 0 : 1] = true;
}

void CreditsScreen::MouseUp(int /*x*/, int /*y*/, int button)
{
    const bool swapped = mApp->mProfile->GetSwapMouseButtons();
    if (button == kMouseLeft)
        mMouseHeld[swapped ? 1 : 0] = false;
    else if (button == kMouseRight)
        mMouseHeld[swapped ? 0 : 1] = false;
}

void CreditsScreen::Update()
{
    Widget::Update();
    const float dt = StepSeconds();
    if (mCreditsAnim)
        mCreditsAnim->Update(dt);
    // Pending objects join before the update, so whatever was added last frame updates this frame,
    // and whatever is made now waits for the next one.
    JoinPendingObjects();
    const int liveSubs = UpdateObjects();
    UpdatePad();
    // Input is read only in a battle or while a submarine lives, so during the sea wrap-up the
    // player can still hit the submarines that are left.
    if (mState == CREDITS_SEA_BATTLE || mState == CREDITS_LAND_BATTLE || liveSubs > 0)
        UpdateSwings();
    // The arms are centred again each frame, before UpdateBlows reads their position.
    for (GameObject* arm : mArms)
        arm->SetPosXY(static_cast<float>(mWidth / 2), static_cast<float>(mHeight / 2));
    UpdateBattle(dt);
    UpdateBlows();
    UpdateSectionBanners();
    UpdateCollapsedBuildings();
    UpdateTimedSections(dt);
    // The arms advance only after UpdateBlows has read their smack point for this frame.
    for (GameObject* arm : mArms)
        arm->Update();
    UpdateOverlays(dt);
}

void CreditsScreen::JoinPendingObjects()
{
    mObjects.insert(mObjects.end(), mPendingObjects.begin(), mPendingObjects.end());
    mPendingObjects.clear();
}

// Updates every object in order; one that dies in its update is deleted
// at once. Answers the live submarines.
int CreditsScreen::UpdateObjects()
{
    int liveSubs = 0;
    // i moves on only when the object stays, because erasing shifts the next object into slot i.
    for (size_t i = 0; i < mObjects.size();) {
        GameObject* object = mObjects[i];
        object->Update();
        if (object->IsDead()) {
            mObjects.erase(mObjects.begin() + static_cast<std::ptrdiff_t>(i));
            delete object;
            continue;
        }
        // A submarine that CheckEscape marks dead still counts this frame; it is freed at the next
        // update's IsDead check.
        if (dynamic_cast<CreditsSub*>(object)) {
            ++liveSubs;
            CheckEscape(object);
        }
        ++i;
    }
    return liveSubs;
}

void CreditsScreen::UpdateOverlays(float dt)
{
    // The overlay fades linearly: at a rate of 2 per second, a full overlay is gone after half a
    // second.
    if (mHitOverlayAlpha > 0.0f)
        mHitOverlayAlpha = std::max(0.0f, mHitOverlayAlpha - GetTuningFloat(0, TUNING_KEY, 2.0f) * dt);
    // A skip button left alone hides again, and Escape must reach the
    // screen once more: the focus comes back to it, as the cutscene's does.
    UpdateSkipButton(dt);
    for (BannerMessage& banner : mBanners)
        banner.Update();
    // Finished banners are removed only after every banner has had its update.
    mBanners.erase(std::remove_if(mBanners.begin(), mBanners.end(),
                       [](const BannerMessage& banner) { return banner.mDone; }),
        mBanners.end());
    for (auto message = mStatusMessages.begin(); message != mStatusMessages.end();) {
        (*message)->Update();
        if ((*message)->mDone) {
            delete *message;
            // erase returns the next element, so no message is skipped.
            message = mStatusMessages.erase(message);
        } else {
            ++message;
        }
    }
}

void CreditsScreen::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(255, 255, 255, 255);
    if (mCreditsAnim) {
        Matrix3 centre;
        // Integer halving: a 1365-pixel width centres the anim at 682.
        centre.Translate(static_cast<float>(mWidth / 2), static_cast<float>(mHeight / 2));
        mCreditsAnim->Draw(device, &centre);
    } else {
        // Without the anim, a flat fill stands in for the whole scene behind the objects.
        device->SetColor(mBackgroundColor);
        device->FillRect(0, 0, mWidth, mHeight);
    }
    device->SetColorRGBA(255, 255, 255, 255);
    DrawObjects(device);
    DrawArms(device);
    for (BannerMessage& banner : mBanners)
        banner.Draw(device);
    for (StatusMessage* message : mStatusMessages)
        message->Draw(device, false);
    if (mTimedSection >= 0)
        DrawTimedSection(device);
    DrawHitOverlay(device);
    device->SetColorRGBA(255, 255, 255, 255);
}

void CreditsScreen::DrawObjects(IGraphicsDevice* device)
{
    // The buckets are rebuilt each frame, so a changed z-order takes effect at once. The arms are
    // not in them and draw after every object.
    gCreditsDrawBuckets.clear();
    for (GameObject* object : mObjects)
        gCreditsDrawBuckets[object->GetZOrder()].push_back(object);
    for (const auto& bucket : gCreditsDrawBuckets) {
        for (GameObject* object : bucket.second)
            object->Draw(device);
    }
}

void CreditsScreen::DrawArms(IGraphicsDevice* device)
{
    for (int arm = 0; arm < 2; ++arm) {
        if (mArmSwinging[arm])
            mArms[arm]->Draw(device);
    }
}

void CreditsScreen::DrawHitOverlay(IGraphicsDevice* device)
{
    Image* overlay = mHitOverlayImage.Get();
    // Nothing is drawn once the overlay has fully faded or when its image is missing.
    if (mHitOverlayAlpha <= 0.0f || !overlay)
        return;
    // The alpha is truncated: 0.5 gives 127.
    device->SetColorRGBA(255, 255, 255, static_cast<int>(mHitOverlayAlpha * 255.0f));
    device->DrawImageStretched(overlay, 0, 0, mWidth, mHeight);
    device->SetColorRGBA(255, 255, 255, 255);
}

} // namespace AppLib
