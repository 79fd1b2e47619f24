// The award screen: construction, set-up, the plain display, drawing,
// input and teardown. The present's sequence is in awardpresent.cpp, the
// end of the game in awardendofgame.cpp.

#include "src/awardscreen.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/musicinterface.h"
#include "appframework/soundinstance.h"
#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/dna.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/iteminfo.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cstring>

namespace AppLib {

namespace {

constexpr const char* kScreenAnim = "images/awardscreen/awardscreen.m5k";
constexpr const char* kMusic = "music/awardscreen";
constexpr const char* kButtonAnim = "images/lab/button_done.m5k";
constexpr const char* kButtonFont = "FONT_BUTTON_LAB_BIG";
constexpr const char* kBigFont = "FONT_AWARDSCREEN_BIG";
constexpr const char* kHugeFont = "FONT_AWARDSCREEN_HUGE";
// The award that ends the game, in any case.
constexpr const char* kEndOfGameAward = "win";
constexpr const char* kHeartAward = "heart";
// The groups of the screen animation after which the ball's two layers
// are drawn.
constexpr const char* kBackGroup = "placement";
constexpr const char* kFrontGroup = "award";

const Color kWhite(255, 255, 255, 255);

// Compares two strings without regard to case by lowering both, so "WIN" matches kEndOfGameAward.
bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    return StringToLower(a) == StringToLower(b);
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and set-up

AwardScreen::AwardScreen(GameApp* app)
    : mApp(app)
{
    // The ball comes before the screen animation. From here on mAwardBall is never null.
    TakeAwardBall();
    mAnim = AnimLib::GetAnim(kScreenAnim);
    if (mAnim)
        mAnim->mListener = this;
}

void AwardScreen::TakeAwardBall()
{
    // A field whose ball has already gone hands over none: the screen then
    // makes its own, as without a field.
    if (mApp->mBoard)
        mAwardBall = dynamic_cast<DNA*>(mApp->mBoard->DetachAwardObject());
    // The dynamic_cast gives null when the detached object is not a DNA, and that case also falls
    // back to a new ball.
    if (!mAwardBall)
        mAwardBall = CreateAwardBall();
    // A ball taken from the field may carry the field's scale and activity; both are reset here.
    mAwardBall->SetActive(false);
    mAwardBall->SetScaleXY(1.0f, 1.0f);
}

DNA* AwardScreen::CreateAwardBall()
{
    auto* ball = new DNA(nullptr, false);
    ball->mShowRungs = false;
    ball->SetActive(false);
    ball->SetGrowing(false);
    SystemManager& system = mApp->GetSystem();
    // Truncated to whole pixels: a width of 1366 × 0.5 gives x = 683.
    const auto x = static_cast<float>(
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(system.GetScreenWidth())));
    const auto y = static_cast<float>(
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.4f) * static_cast<float>(system.GetScreenHeight())));
    ball->SetPosXY(x, y);
    // The flight of a ball goes to its target: this one has arrived.
    ball->mTarget = { x, y };
    return ball;
}

AwardScreen::~AwardScreen()
{
    if (MusicInterface* music = mApp->GetSystem().GetMusicInterface())
        music->UnloadMusic(mMusicId);
    // The button is taken out of the children before RemoveAllWidgets deletes the rest, so only
    // the deferred deletion reaches it.
    if (mDoneButton) {
        RemoveWidget(mDoneButton);
        mApp->DeferDeleteWidget(mDoneButton);
        mDoneButton = nullptr;
    }
    DeleteConfetti();
    delete mAwardBall;
    if (mAnim)
        mAnim->Release();
    if (mFeatureAnim)
        mFeatureAnim->Release();
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/false);
    delete mPresent;
    // A screen destroyed mid-shake still holds the rattle, so it is stopped before its reference
    // is released.
    if (mShakeSound) {
        mShakeSound->Stop(false);
        mShakeSound->Release();
    }
}

// The heading is set before the end-of-game return. The name and description are cleared first, so
// a screen set up again keeps none of its earlier texts.
void AwardScreen::SetupAward(const std::string& award, bool isNew)
{
    mAwardName = award;
    mHeading = GetLocalizedString(isNew ? "newdna" : "owneddna");
    mName.clear();
    mDescription.clear();
    if (EqualsIgnoringCase(award, kEndOfGameAward)) {
        SetupEndOfGame();
        return;
    }
    PlayerProfile& profile = *mApp->mProfile;
    // handled marks the tentacle and heart awards, whose texts are already set. The others take
    // their texts from the item data or the string table below.
    bool handled = true;
    if (IsTentacleType(award)) {
        mName = GetLocalizedString("extralimb");
        mDescription = FillNumberField(GetLocalizedString("uptoxlimbs"), profile.GetMaxLegs());
    } else if (EqualsIgnoringCase(award, kHeartAward)) {
        mDescription = FillNumberField(GetLocalizedString("uptoxhearts"), profile.GetHeartCount());
        mName = GetLocalizedString("heart");
    } else {
        handled = false;
    }

    const ItemInfo* item = mApp->FindItem(mAwardName);
    if (!item) {
        // An award that is neither an item nor handled takes its name from the string table under
        // its own key and its description under key + "desc". It also drops the word "dna" and the
        // ball's back layer.
        if (!handled) {
            mName = GetLocalizedString(mAwardName);
            mDescription = GetLocalizedString(mAwardName + "desc");
            mShowDna = false;
        }
        return;
    }
    // Only limb and helmet items fill the texts left empty and set the ball's icon; other item
    // types keep what the branches above set.
    if (item->mType != ItemInfo::TYPE_LIMB && item->mType != ItemInfo::TYPE_HELMET)
        return;
    if (mDescription.empty())
        mDescription = mApp->GetLegDisplayName(mApp->GetLegIndex(mAwardName));
    if (mName.empty())
        mName = mApp->GetItemDescription(mAwardName);
    // A ball taken from the field may already carry an icon; it is kept.
    if (mAwardBall && !mAwardBall->mIcon.Get())
        mAwardBall->SetAwardIcon(mAwardName);
}

// ---------------------------------------------------------------------------
// Joining and leaving the widget tree

void AwardScreen::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // At the end of the game no music is loaded, so mMusicId stays -1 and PlayMusic is skipped.
    // The StopMusic call still fades out whatever plays.
    if (!mEndOfGame)
        GameApp::LoadMusic(kMusic, mMusicId);
    mApp->StopMusic(GetTuningFloat(0, TUNING_KEY, 0.5f));
    if (mPlayMusic && mMusicId != -1)
        mApp->PlayMusic(mMusicId);
    // The win is counted when the screen joins the manager, so RunCountLine then reads a count of
    // 1 on the first win.
    if (mEndOfGame)
        CountWin();
    CreateDoneButton(manager);
    if (mAnim) {
        mAnim->PlayLabel(true, "fadeout");
        mAnim->HideObject("alreadyowned");
    }
}

void AwardScreen::CreateDoneButton(WidgetManager* manager)
{
    mDoneButton = new AnimButtonWidget(kDoneButtonId, this);
    // Without its big face the button keeps its usual one.
    if (Font* font = mApp->GetFont(kButtonFont))
        mDoneButton->SetFont(font);
    mDoneButton->LoadAnim(kButtonAnim);
    mDoneButton->mLabel = GetLocalizedString("done");
    mDoneButton->mLabelColor = kWhite;
    mDoneButton->SetColor(0, kWhite);
    mDoneButton->SetColor(1, kWhite);
    SystemManager& system = mApp->GetSystem();
    // Bottom-right corner with a margin: a screen 1024 wide, a button 200 wide and a margin of 40
    // give x = 784.
    mDoneButton->Move(system.GetScreenWidth() - mDoneButton->mWidth - GetTuningInt(0, TUNING_KEY, 40),
        system.GetScreenHeight() - mDoneButton->mHeight - GetTuningInt(0, TUNING_KEY, 40));
    AddWidget(mDoneButton);
    // Hidden from the start; FinishPresent shows it for the present. At the end of the game only
    // the screen's own end follows.
    if (mPresentActive || mEndOfGame)
        mDoneButton->SetVisible(false);
    manager->SetFocus(mDoneButton);
}

// Runs once for each time the manager drops the screen; later runs find
// the button gone.
void AwardScreen::RemovedFromManager(WidgetManager* manager)
{
    DeleteConfetti();
    if (mDoneButton) {
        RemoveWidget(mDoneButton);
        mApp->DeferDeleteWidget(mDoneButton);
        mDoneButton = nullptr;
    }
    // The remaining children are released here without being deleted.
    RemoveAllWidgets(/*deleteWidgets=*/false, /*recurse=*/false);
    Widget::RemovedFromManager(manager);
}

// ---------------------------------------------------------------------------
// The step

void AwardScreen::Update()
{
    Widget::Update();
    const float dt = StepSeconds();
    if (mAnim)
        mAnim->Update(dt);
    if (mAwardBall) {
        mAwardBall->Update();
        // The ball's reveal grows each step and stops at 1. At a rate of 1.0 it takes about one
        // second.
        mAwardBall->mVisibleFraction
            = std::min(mAwardBall->mVisibleFraction + dt * GetTuningFloat(0, TUNING_KEY, 1.0f), 1.0f);
    }
    if (mFeatureAnim)
        mFeatureAnim->Update(dt);
    mParticles.Update();
    // Once the present has burst, only the present's own step moves the
    // white.
    if (!(mPresentActive && mPresentOpened) && mFlash > 0.0f)
        mFlash = std::max(mFlash - dt, 0.0f);
    if (mEndOfGame)
        UpdateConfetti();
    // The present's step runs after the fade above, so on the update where FinishPresent clears
    // mPresentActive the white stays at 1 for that frame.
    if (mPresentActive && mPresent)
        UpdatePresent();
}

// ---------------------------------------------------------------------------
// Drawing

void AwardScreen::Draw(IGraphicsDevice* device)
{
    device->SetColor(kWhite);
    if (mAnim) {
        const Matrix3 identity;
        mAnim->Draw(device, &identity);
    }
    // At most one of the three content draws runs each frame, and the end of the game takes
    // precedence over the present.
    if (mEndOfGame)
        DrawEndOfGame(device);
    else if (mPresentActive)
        DrawPresent(device);
    else
        DrawTexts(device);
    if (mFeatureAnim) {
        SystemManager& system = mApp->GetSystem();
        mFeatureAnim->DrawAt(device, system.GetScreenWidth() / 2, system.GetScreenHeight() / 2, 1.0f, 0.0f);
    }
    // The sparkles and the white come later, through DrawOverlay, so they cover the content drawn
    // here.
    DeferOverlay(0);
}

void AwardScreen::DrawTexts(IGraphicsDevice* device)
{
    const auto height = static_cast<float>(mApp->GetSystem().GetScreenHeight());
    device->SetColor(kWhite);
    DrawCentredText(
        device, kBigFont, mHeading, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.125f) * height));
    std::u16string name = mName;
    // The suffix is dropped when SetupAward cleared mShowDna for an award without item data.
    if (mShowDna)
        name += u" " + GetLocalizedString("dna");
    DrawCentredText(device, kHugeFont, name, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.7f) * height));
    DrawCentredText(
        device, kBigFont, mDescription, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.775f) * height));
}

void AwardScreen::DrawCentredText(
    IGraphicsDevice* device, const char* fontId, const std::u16string& text, int y)
{
    Font* font = mApp->GetFont(fontId);
    if (!font)
        return;
    device->SetFont(font);
    const int width = mApp->GetSystem().GetScreenWidth();
    // Centred x: on a screen 1024 wide, a text 300 wide starts at 362.
    device->DrawString(text, (width - device->StringWidth(text)) / 2, y);
}

void AwardScreen::DrawOverlay(IGraphicsDevice* device, int /*priority*/)
{
    mParticles.Draw(device);
    if (mFlash <= 0.0f)
        return;
    SystemManager& system = mApp->GetSystem();
    // The opacity follows the white: mFlash 0.5 gives alpha 127.
    device->SetColorRGBA(255, 255, 255, static_cast<int>(mFlash * 255.0f));
    device->FillRect(0, 0, system.GetScreenWidth(), system.GetScreenHeight());
    // Resets the colour so later drawing is not tinted by the flash's alpha.
    device->SetColor(kWhite);
}

// The ball draws at its own place; the groups only set where its layers
// fall in the animation's drawing order.
void AwardScreen::EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    // Unnamed groups draw nothing, and neither does any group while the present is shown.
    if (!info->name || mPresentActive || !mAwardBall)
        return;
    if (std::strcmp(info->name, kBackGroup) == 0) {
        if (mShowDna)
            mAwardBall->DrawBack(device);
    } else if (std::strcmp(info->name, kFrontGroup) == 0) {
        mAwardBall->DrawFront(device);
    }
}

// ---------------------------------------------------------------------------
// Input

bool AwardScreen::KeyChar(char16_t character)
{
    // Enter works only while the button is visible, so the present and the end of the game cannot
    // be skipped this way. Every character is swallowed.
    if (character == u'\r' && mDoneButton && mDoneButton->mVisible)
        ButtonClick(kDoneButtonId);
    return true;
}

void AwardScreen::ButtonClick(int id)
{
    if (id != kDoneButtonId)
        return;
    // mDone is set before the hand-off, so a shop polling the screen sees it even when mIsScreen
    // is clear and no hand-off happens.
    mDone = true;
    if (mIsScreen)
        mApp->ScreenDone(this);
}

void AwardScreen::AnimDone(AnimLib::Anim* anim)
{
    // The screen animation and the present also report their ends here; only the feature anim's
    // end counts.
    if (!anim || anim != mFeatureAnim)
        return;
    if (mEndOfGame) {
        // At the end of the game the music fades and the screen ends as if the button were
        // pressed.
        mApp->StopMusic(GetTuningFloat(0, TUNING_KEY, 0.5f));
        ButtonClick(kDoneButtonId);
    } else {
        ShowDoneButton();
    }
}

void AwardScreen::ShowDoneButton()
{
    // The button is null before AddedToManager and after RemovedFromManager.
    if (mDoneButton)
        mDoneButton->SetVisible(true);
}

} // namespace AppLib
