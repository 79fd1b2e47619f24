/*
 * A slot-machine screen that shows which enemies the coming level brings. AddedToManager chooses
 * the level's enemies, keeps the unlocked kinds the sublevel offers and loads their icons. Update
 * then runs waiting, spinning (four random icons, redrawn at ticks that slow down near the end),
 * result (the profile's "vehiclechoices" in the first two slots) and finished, when it hands
 * control back through ScreenDone. A click skips ahead. Two profile counters shorten the spin and
 * the result for players who have seen the screen before.
 */
#include "src/enemychooserscreen.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/levelsmanager.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <memory>

namespace AppLib {

namespace {

constexpr const char* kFont = "FONT_BUTTON_LAB_HUGE";
constexpr const char* kIconFolder = "images/items/vehicles/";
constexpr const char* kTickSound = "SOUND_SLOTMACHINE_TICK";
constexpr const char* kChosenSound = "SOUND_ENEMIES_CHOSEN";
constexpr int kSlotCount = 4;
// Slots shown in the result.
constexpr size_t kShownChoices = 2;

bool IsNamedIn(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

EnemyChooserScreen::EnemyChooserScreen(GameApp* app)
    : mApp(app)
{
}

EnemyChooserScreen::~EnemyChooserScreen() = default;

// ---------------------------------------------------------------------------
// Set-up

void EnemyChooserScreen::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    SystemManager& system = mApp->GetSystem();
    Resize(0, 0, system.GetScreenWidth(), system.GetScreenHeight());
    // The coming level's enemies are chosen now, so that "vehiclechoices"
    // below is the new choice.
    mApp->PrepareNextLevel();
    mState = kWaiting;
    mTimer = GetTuningFloat(0, TUNING_KEY, 1.0f);
    mResultTimeFactor = 1.0f;
    mSpinDuration = GetTuningFloat(0, TUNING_KEY, 1.5f);

    PlayerProfile& profile = *mApp->mProfile;
    // The count is read before it is raised. On the first three visits (views 0 to 2) the result
    // time is unscaled; from the fourth on it is halved.
    const int views = profile.GetInt("enemychooserviews", 0);
    mDurationScale = views > GetTuningInt(0, TUNING_KEY, 2) ? GetTuningFloat(0, TUNING_KEY, 0.5f)
                                                            : GetTuningFloat(0, TUNING_KEY, 1.0f);
    profile.AddInt("enemychooserviews", 1);
    // Candidates are gathered before the icons load, because LoadIcons drops the kinds it cannot
    // show.
    GatherCandidates();
    mVehicleChoices = profile.GetList("vehiclechoices");
    LoadIcons();

    mSpinTime = 0.0f;
    mTickTimer = 0.0f;
    mTickInterval = GetTuningFloat(0, TUNING_KEY, 0.1f);
    // Experienced players get a quicker spin.
    if (profile.GetInt("enemychooserseen", 0) > GetTuningInt(0, TUNING_KEY, 2)) {
        // The spin's length and the ticks within it shrink together, so the spin keeps roughly the
        // same number of ticks. "enemychooserseen" is raised only in EndSpin.
        mSpinDuration *= GetTuningFloat(0, TUNING_KEY, 0.33f);
        mTickInterval *= GetTuningFloat(0, TUNING_KEY, 0.33f);
    }
    const float scale = ScreenScale();
    // A square box, 118 by 118 at scale 1, that each icon is fitted into.
    mIconRect = { 0, 0, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 118.0f) * scale),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 118.0f) * scale) };
}

void EnemyChooserScreen::GatherCandidates()
{
    PlayerProfile& profile = *mApp->mProfile;
    mCandidates = profile.GetList("unlockedenemies");
    // A sublevel the levels data lacks offers nothing.
    std::vector<std::string> offered;
    if (const LevelsManager::Sublevel* sublevel
        = mApp->mLevelsManager->GetSublevel(profile.GetLevelNum(), profile.GetSublevelNum())) {
        SplitString(sublevel->mBaseEnemies, offered, ",");
        SplitString(sublevel->mEnemyChoices, offered, ",");
    }
    // A candidate stays only if the sublevel names it as a base enemy or an enemy choice; the
    // order of the unlocked list is kept.
    mCandidates.erase(std::remove_if(mCandidates.begin(), mCandidates.end(),
                          [&](const std::string& name) { return !IsNamedIn(offered, name); }),
        mCandidates.end());
}

void EnemyChooserScreen::LoadIcons()
{
    std::vector<std::string> kept;
    for (const std::string& name : mCandidates) {
        // A short-lived object of the kind is made only to ask whether it is large and what its
        // preview scale is; unique_ptr deletes it. Large kinds and names the factory cannot make
        // are dropped.
        std::unique_ptr<GameObject> object(GetObjectFactory().CreateObjectByName(name, true, false));
        if (!object || object->IsLarge())
            continue;
        SlotIcon icon;
        mApp->GetImage(icon.mImage, kIconFolder + name, true, false);
        icon.mScale = object->GetPreviewScale().x;
        mIcons[name] = icon;
        kept.push_back(name);
    }
    mCandidates = std::move(kept);
}

void EnemyChooserScreen::RemovedFromManager(WidgetManager* manager)
{
    Widget::RemovedFromManager(manager);
}

// ---------------------------------------------------------------------------
// The spin

void EnemyChooserScreen::RollSlots()
{
    // Each slot takes a different icon, because a pick is removed from the pool. With fewer than
    // four icons the remaining slots get an empty icon, which DrawSlot shows as "?".
    mSlots.clear();
    std::vector<SlotIcon> pool;
    for (const auto& [name, icon] : mIcons)
        pool.push_back(icon);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (pool.empty()) {
            mSlots.emplace_back();
            continue;
        }
        const auto pick = pool.begin() + RandomInt(static_cast<uint32_t>(pool.size()));
        mSlots.push_back(*pick);
        pool.erase(pick);
    }
}

void EnemyChooserScreen::Update()
{
    Widget::Update();
    const float dt = StepSeconds();
    switch (mState) {
    case kWaiting:
        mTimer -= dt;
        if (mTimer <= 0) {
            RollSlots();
            mState = kSpinning;
        }
        break;
    case kSpinning:
        UpdateSpin(dt);
        break;
    case kResult:
        // After a click mResultTimeFactor is 10 by default, so the 1.5 s result ends after 0.15 s.
        mTimer -= dt * mResultTimeFactor;
        if (mTimer <= 0) {
            mState = kFinished;
            // The state changes before ScreenDone, so any later Update does nothing.
            mApp->ScreenDone(this);
        }
        break;
    default:
        break;
    }
}

void EnemyChooserScreen::UpdateSpin(float dt)
{
    mTickTimer -= dt;
    mSpinTime += dt;
    // The spin's time is checked before the tick, so the last step ends the spin instead of
    // rolling again.
    if (mSpinTime >= mSpinDuration) {
        EndSpin();
        return;
    }
    if (mTickTimer > 0)
        return;
    RollSlots();
    mApp->PlaySoundFile(kTickSound, 0.0f,
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)), 1.0f, false,
        true, true);
    // The machine slows down towards the end.
    if (mSpinTime > GetTuningFloat(0, TUNING_KEY, 0.67f) * mSpinDuration)
        mTickInterval *= GetTuningFloat(0, TUNING_KEY, 1.5f);
    mTickTimer = mTickInterval;
}

void EnemyChooserScreen::EndSpin()
{
    mApp->mProfile->AddInt("enemychooserseen", 1);
    mState = kResult;
    mApp->PlaySound(kChosenSound, 1.0f, false, true, false);
    mTimer = GetTuningFloat(0, TUNING_KEY, 1.5f) * mDurationScale;
    mSlots.clear();
    // At most two chosen kinds are shown. operator[] gives an empty icon, drawn as "?", for a
    // choice that has no loaded icon. The resize pads the result to four slots.
    const size_t shown = std::min(kShownChoices, mVehicleChoices.size());
    for (size_t i = 0; i < shown; ++i)
        mSlots.push_back(mIcons[mVehicleChoices[i]]);
    mSlots.resize(kSlotCount);
}

void EnemyChooserScreen::MouseDown(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/)
{
    // A click before the spin starts it. A spin time past the duration makes the next UpdateSpin
    // call EndSpin. The factor speeds up the result countdown, which also makes a click during the
    // result shorten it.
    if (mState < kSpinning)
        mState = kSpinning;
    mSpinTime = mSpinDuration + 1.0f;
    mResultTimeFactor = GetTuningFloat(0, TUNING_KEY, 10.0f);
}

// ---------------------------------------------------------------------------
// Drawing

void EnemyChooserScreen::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(0, 0, 0, 255);
    device->FillRect(0, 0, mWidth, mHeight);
    device->SetColorRGBA(255, 255, 255, 255);
    device->SetFont(mApp->GetFont(kFont));
    const auto height = static_cast<float>(mHeight);
    DrawCentred(device, GetLocalizedString("enemychooser1"), mWidth / 2,
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.2f) * height));
    DrawCentred(device, GetLocalizedString("enemychooser2"), mWidth / 2,
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.3f) * height));

    const int spacing = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.1f) * static_cast<float>(mWidth));
    const int count = static_cast<int>(mSlots.size());
    // This centres the row. Example: width 800, spacing 80, four slots: firstX = 400 - 120 = 280,
    // and the slots sit at 280, 360, 440 and 520.
    const int firstX = mWidth / 2 - ((count - 1) * spacing) / 2;
    const int yNumber = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.5f) * height);
    // The icon line sits 150 scaled units below the numbers.
    const int yIcon = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 150.0f) * ScreenScale() + static_cast<float>(yNumber));
    for (int i = 0; i < count; ++i) {
        // The slots the result leaves empty fade out to the right.
        if (i == 2)
            device->SetColorRGBA(255, 255, 255, 64);
        else if (i == 3)
            device->SetColorRGBA(255, 255, 255, 32);
        DrawSlot(device, mSlots[i], firstX + i * spacing, yNumber, yIcon, i + 1);
    }
    device->SetColorRGBA(255, 255, 255, 255);
}

void EnemyChooserScreen::DrawSlot(
    IGraphicsDevice* device, const SlotIcon& slot, int x, int yNumber, int yIcon, int number)
{
    DrawCentred(device, WStrFormat(u"%d.", number), x, yNumber);
    // Before the spin only the slot numbers show.
    if (mState < kSpinning)
        return;
    Image* image = slot.mImage.Get();
    if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0) {
        const float lift = GetTuningFloat(0, TUNING_KEY, 0.0f) * ScreenScale();
        DrawCentred(device, u"?", x, static_cast<int>(static_cast<float>(yIcon) + lift));
        return;
    }
    const auto imageWidth = static_cast<float>(image->GetWidth());
    const auto imageHeight = static_cast<float>(image->GetHeight());
    // Example: icon box 118, image 236 by 118, mScale 1.2: min(0.5, 1) × 1.2 = 0.6, giving a 141
    // by 70 picture.
    const float fit = std::min(static_cast<float>(mIconRect.width) / imageWidth,
                          static_cast<float>(mIconRect.height) / imageHeight)
        * slot.mScale;
    const int width = static_cast<int>(imageWidth * fit);
    const int height = static_cast<int>(imageHeight * fit);
    // Centred 40 (scaled) above the icon line.
    const int top = static_cast<int>(
        GetTuningFloat(0, TUNING_KEY, -40.0f) * ScreenScale() + static_cast<float>(yIcon) - static_cast<float>(height / 2));
    device->DrawImageStretched(image, x - width / 2, top, width, height);
}

void EnemyChooserScreen::DrawCentred(IGraphicsDevice* device, const std::u16string& text, int x, int y)
{
    // Without a font no text is drawn and no string width is asked for.
    if (!device->GetFont())
        return;
    device->DrawString(text, x - device->StringWidth(text) / 2, y);
}

} // namespace AppLib
