// The title screen's life: joining and leaving the widget tree, the title
// animation, the holiday snow and hat, the loading bar and the typed codes.
// Its menu buttons are built and laid out in titlemenu.cpp, and act in
// titleactions.cpp.

#include "src/titlescreen.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/musicinterface.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/flyingbutton.h"
#include "src/gameapp.h"
#include "src/gameobject.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace AppLib {

namespace {

constexpr float kPi = 3.14159265f;
constexpr const char* kTitleSong = "music/titlescreen";
constexpr const char* kTitleAnim = "images/ui/loadscreen.m5k";
constexpr const char* kTitleSound = "SOUND_KRELSTORM";
constexpr const char* kSoundEvent = "sound";
constexpr const char* kSantaHat = "images/title/santahat";
constexpr const char* kSnowflake = "images/title/snowflake";
constexpr const char* kHatObject = "hat";
// The codes a player may type on the title screen, lower case.
constexpr const char16_t* kTypedCodes[] = { u"mossygrove" };
constexpr char16_t kEnter = 13;
constexpr char16_t kSpace = 32;

// Enter or Space typed while a shown, enabled mode button has the focus:
// the screen reports it clicked.
bool ChoosesFocusedMode(TitleScreen& screen, char16_t character)
{
    if (character != kEnter && character != kSpace)
        return false;
    Widget* focus = screen.mWidgetManager ? screen.mWidgetManager->mFocusWidget : nullptr;
    const bool mode = focus == screen.mNormalModeButton || focus == screen.mHardModeButton
        || focus == screen.mEndlessModeButton;
    if (!mode || !focus->mVisible || !focus->mMouseVisible || focus->mDisabled)
        return false;
    screen.ButtonClick(focus->mId);
    return true;
}

} // namespace

void SeekretShellsDialog::Listener::SeekretShellsEntered(std::u16string /*text*/) { }
void SeekretShellsDialog::Listener::SeekretShellsCancelled() { }

TitleScreen::TitleScreen(GameApp* app, bool loading)
    : mApp(app)
    , mLoading(loading)
{
    mApp->StopMusic(0.0f);
    SystemManager& system = mApp->GetSystem();
    system.StartTimedLog("Loading music '%s'", kTitleSong);
    GameApp::LoadMusic(kTitleSong, mMusicId);
    system.EndTimedLog();
    for (const int type : { GAMETYPE_NORMAL, GAMETYPE_HARD, GAMETYPE_ENDLESS, GAMETYPE_ADVENTURE }) {
        if (GameApp::GetGameTypeName(type) == mApp->GetGameType()) {
            mSelectedGameType = type;
            break;
        }
    }
}

TitleScreen::~TitleScreen()
{
    CloseConfirmDialog();
    RemoveAllWidgets(true, false);
    delete mLoadScreenAnim;
    if (MusicInterface* music = mApp->GetSystem().GetMusicInterface())
        music->UnloadMusic(mMusicId);
}

void TitleScreen::CloseConfirmDialog()
{
    if (!mConfirmDialog)
        return;
    mApp->mWidgetManager->RemoveWidget(mConfirmDialog);
    mApp->DeferDeleteWidget(mConfirmDialog);
    mConfirmDialog = nullptr;
}

void TitleScreen::FinishLoading()
{
    if (!mLoading)
        return;
    mLoading = false;
    RefreshButtons();
}

// ---------------------------------------------------------------------------
// Joining and leaving the widget tree

void TitleScreen::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    delete mLoadScreenAnim;
    mLoadScreenAnim = new GameObject();
    mLoadScreenAnim->SetAnimByName(kTitleAnim);
    if (AnimLib::Anim* anim = mLoadScreenAnim->GetAnim())
        anim->mListener = this;
    mLoadScreenAnim->PlayAnim("load", false);
    mApp->PlayMusic(mMusicId);
    if (!mLoading)
        RefreshButtons();
    Update();
    FocusFirst();
}

void TitleScreen::RemovedFromManager(WidgetManager* manager)
{
    RemoveAllWidgets(true, true);
    mStartButton = mContinueButton = mOptionsButton = mQuitButton = nullptr;
    mCompendiumButton = mMedalsButton = nullptr;
    mNormalModeButton = mHardModeButton = mEndlessModeButton = nullptr;
    Widget::RemovedFromManager(manager);
    mSnowflakes.clear();
}

Widget* TitleScreen::FirstFocus() const
{
    if (mContinueButton && mContinueButton->mVisible)
        return mContinueButton;
    return mStartButton;
}

void TitleScreen::FocusFirst()
{
    if (Widget* first = FirstFocus())
        mApp->mWidgetManager->SetFocus(first);
}

// ---------------------------------------------------------------------------
// The step

void TitleScreen::Update()
{
    Widget::Update();
    mParticles.Update();
    // The medals button that pops in after its delay joins the focus links
    // then: they were laid while it was hidden (links laid with it shown
    // lead right from the normal mode to it).
    if (mMedalsButton && mMedalsButton->mVisible && mNormalModeButton->mFocusRight != mMedalsButton)
        LayoutButtons();
    if (mConfirmDialog && mConfirmDialog->mDone)
        CloseConfirmDialog();
    if (mLoadScreenAnim)
        mLoadScreenAnim->Update();
    if (mApp->mHolidayMode == 1)
        UpdateSnow();
}

// Flakes fall from above the screen; one that has left it well behind
// (strictly past a quarter of the screen beyond an edge, or below) melts.
void TitleScreen::UpdateSnow()
{
    if (mSnowflakes.size() < kMaxSnowflakes && RandomInt(2) == 0)
        SpawnSnowflake();
    const float width = static_cast<float>(mWidth);
    const float height = static_cast<float>(mHeight);
    const auto gone = [width, height](const Snowflake& flake) {
        return flake.y > GetTuningFloat(0, TUNING_KEY, 1.25f) * height
            || flake.x < GetTuningFloat(0, TUNING_KEY, -0.25f) * width
            || flake.x > GetTuningFloat(0, TUNING_KEY, 1.25f) * width;
    };
    mSnowflakes.erase(std::remove_if(mSnowflakes.begin(), mSnowflakes.end(), gone), mSnowflakes.end());
    for (Snowflake& flake : mSnowflakes) {
        flake.x += flake.vx;
        flake.y += flake.vy;
        flake.flipX += flake.flipSpeedX;
        flake.flipY += flake.flipSpeedY;
        flake.angle += flake.spin;
    }
}

// The random numbers are drawn in the order of the fields.
void TitleScreen::SpawnSnowflake()
{
    Snowflake flake;
    flake.x = static_cast<float>(RandomInt(static_cast<uint32_t>(std::max(mWidth, 0))));
    flake.y = GetTuningFloat(0, TUNING_KEY, -0.2f) * static_cast<float>(mHeight);
    flake.vx = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.1f), GetTuningFloat(0, TUNING_KEY, 0.1f));
    flake.vy = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 2.0f));
    flake.flipX = RandomFloatRange(-1.0f, 1.0f);
    flake.flipY = RandomFloatRange(-1.0f, 1.0f);
    flake.flipSpeedX
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.01f), GetTuningFloat(0, TUNING_KEY, 0.01f));
    flake.flipSpeedY
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.01f), GetTuningFloat(0, TUNING_KEY, 0.01f));
    flake.size = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.2f), GetTuningFloat(0, TUNING_KEY, 0.5f));
    flake.angle = RandomFloat(kPi);
    flake.spin
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.05f), GetTuningFloat(0, TUNING_KEY, 0.05f));
    mSnowflakes.push_back(flake);
}

// ---------------------------------------------------------------------------
// Drawing

void TitleScreen::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(255, 255, 255, 255);
    device->SetPremultipliedAlpha(true, false);
    device->SetDrawMode(0);
    mApp->UseBasicShader(device);
    if (mLoadScreenAnim) {
        mLoadScreenAnim->SetPosXY(static_cast<float>(mWidth / 2), static_cast<float>(mHeight / 2));
        mLoadScreenAnim->Draw(device);
    }
    const int shader = mApp->mCurrentShader;
    device->SetColorRGBA(255, 255, 255, 255);
    if (mApp->mHolidayMode == 1)
        DrawHoliday(device);
    device->SetDrawMode(0);
    device->SetColorRGBA(255, 255, 255, 255);
    if (mLoading)
        DrawLoadingBar(device);
    mApp->SetShader(shader);
    DeferOverlay(0);
}

// The hat sits where the title animation's "hat" object is in its current
// frame; the snowflakes squash as they flip and turn as they fall.
void TitleScreen::DrawHoliday(IGraphicsDevice* device)
{
    ImageRef hat;
    mApp->GetImage(hat, kSantaHat, true, false);
    Vec2 anchor;
    Matrix3 placement;
    AnimLib::Anim* anim = mLoadScreenAnim ? mLoadScreenAnim->GetAnim() : nullptr;
    if (anim && anim->GetObjectMatrix(kHatObject, &placement)) {
        const Vec2 at = mLoadScreenAnim->GetPos();
        anchor = { placement.m[2] + at.x, placement.m[5] + at.y };
    }
    const float offset = GetTuningFloat(0, TUNING_KEY, 100.0f);
    if (hat.Get())
        device->DrawImageRotatedCel(hat.Get(), static_cast<int>(anchor.x - offset),
            static_cast<int>(anchor.y - offset), 0.0f, true, GetTuningFloat(0, TUNING_KEY, 1.25f));

    ImageRef flakeImage;
    mApp->GetImage(flakeImage, kSnowflake, true, false);
    if (!flakeImage.Get())
        return;
    for (const Snowflake& flake : mSnowflakes) {
        Matrix3 transform;
        transform.Scale(std::cos(flake.flipX) * flake.size, std::cos(flake.flipY) * flake.size);
        transform.Rotate(flake.angle);
        transform.Translate(flake.x, flake.y);
        device->DrawImageMatrixAt(flakeImage.Get(), transform, 0, 0);
    }
}

// A yellow strip along the bottom edge, as wide as the share loaded.
void TitleScreen::DrawLoadingBar(IGraphicsDevice* device)
{
    const int fullWidth = mWidth;
    const int filled = static_cast<int>(static_cast<float>(fullWidth) * mApp->GetLoadingProgress());
    if (filled <= 0)
        return;
    const int barHeight = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 5.0f) * ScreenScale());
    device->SetColorRGBA(255, 255, 0, 255);
    device->FillRect(mWidth / 2 - fullWidth / 2, mHeight - barHeight, filled, barHeight);
    device->SetColorRGBA(255, 255, 255, 255);
}

void TitleScreen::DrawOverlay(IGraphicsDevice* device, int /*priority*/)
{
    mParticles.Draw(device);
}

// ---------------------------------------------------------------------------
// The title animation

void TitleScreen::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (mLoadScreenAnim)
        mLoadScreenAnim->PlayAnim("idle", true);
}

void TitleScreen::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event == kSoundEvent)
        mApp->PlaySound(kTitleSound, 1.0f, false, true, false);
}

// ---------------------------------------------------------------------------
// Typed codes

// Enter or Space typed on a shown mode button chooses its mode, as a
// click does; every other character goes to the typed codes.
bool TitleScreen::KeyChar(char16_t character)
{
    if (ChoosesFocusedMode(*this, character))
        return true;
    // The loading results are taken over on this thread: no flag of the
    // loading thread is read.
    if (mApp->mLoadingTakenOver) {
        mTypedCode.push_back(character);
        CheckTypedCodes();
    }
    return true;
}

void TitleScreen::CheckTypedCodes()
{
    for (char16_t& character : mTypedCode)
        character = static_cast<char16_t>(std::towlower(static_cast<wint_t>(character)));
    bool keep = false;
    for (const char16_t* code : kTypedCodes) {
        const std::u16string_view whole(code);
        if (mTypedCode == whole) {
            mApp->mTypedCodeFlag = !mApp->mTypedCodeFlag;
            if (!mApp->mTypedCodeFlag)
                mApp->SetShader(SHADER_BASIC);
        } else if (mTypedCode.size() < whole.size() && whole.substr(0, mTypedCode.size()) == mTypedCode) {
            keep = true;
        }
    }
    if (!keep)
        mTypedCode.clear();
}

// ---------------------------------------------------------------------------
// The secret-text dialog

void TitleScreen::SeekretShellsEntered(std::u16string /*text*/)
{
    CloseSeekretShellsDialog();
}

void TitleScreen::SeekretShellsCancelled()
{
    CloseSeekretShellsDialog();
}

void TitleScreen::CloseSeekretShellsDialog()
{
    if (!mSeekretShellsDialog)
        return;
    RemoveWidget(mSeekretShellsDialog);
    mApp->DeferDeleteWidget(mSeekretShellsDialog);
    mApp->mWidgetManager->SetFocus(this);
    mSeekretShellsDialog = nullptr;
}

} // namespace AppLib
