// The death screen: construction, layout and texts, the ghost's drift,
// drawing with the distortion pass, and the two ways on.

#include "src/deathscreen.h"

#include "appframework/focuslinks.h"
#include "appframework/graphicsdevice.h"
#include "appframework/igraphicspixelshader.h"
#include "appframework/image.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/musicinterface.h"
#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"
#include "src/krelhead.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"
#include "src/progressname.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AppLib {

namespace {

constexpr const char* kScreenAnim = "images/ui/deathscreen.m5k";
constexpr const char* kParticlesAnim = "images/shellshop/shellshop_particles.m5k";
constexpr const char* kShaderPath = "shaders/distort_fullscreen.o";
constexpr const char* kDistortionTargetName = "deathscreen distortion rt";
constexpr const char* kCreatureTargetName = "deathscreen krel rt";
constexpr const char* kMusic = "music/funeral";
constexpr const char* kButtonFont = "FONT_BUTTON_LAB_BIG";
constexpr const char* kMainMenuButtonAnim = "images/lab/button_done.m5k";
constexpr const char* kSpendButtonAnim = "images/ui/tryagain.m5k";
constexpr const char* kTextFont = "FONT_MENU_SEMISMALL";
constexpr const char* kWaterDistortImage = "IMAGE_SHADER_WATER_DISTORT";
// The anim's group after which the background is distorted.
constexpr const char* kBackgroundDoneGroup = "bgdone";
// The shader constant register that receives the distortion strength.
constexpr int kDistortStrengthRegister = 4;

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = 2.0f * kPi;

const Color kWhite(255, 255, 255, 255);

// Within [-2 pi, 2 pi] again after one step of the wobble.
float WrapPhase(float phase)
{
    // With the default rate range one step moves the phase by about 0.005 pi at most, so a single
    // add or subtract of 2 pi brings it back; for example, 6.29 becomes about 0.007.
    if (phase < -kTwoPi)
        return phase + kTwoPi;
    if (phase > kTwoPi)
        return phase - kTwoPi;
    return phase;
}

// One axis of the ghost's steering: towards the goal, speeding up by the
// step, never faster than one pixel an update; it overshoots and swings
// about the goal.
float Steer(float velocity, float position, float goal, float dt)
{
    // Past the goal, the velocity drops by the tuned rate times dt, floored at -1; short of it,
    // the velocity rises, capped at +1. For example, at velocity 0.5 with the goal behind and dt
    // 0.016, it falls to 0.484, so it takes about 31 steps to turn around.
    if (position > goal)
        return std::max(GetTuningFloat(0, TUNING_KEY, -1.0f), velocity - GetTuningFloat(0, TUNING_KEY, 1.0f) * dt);
    return std::min(GetTuningFloat(0, TUNING_KEY, 1.0f), velocity + GetTuningFloat(0, TUNING_KEY, 1.0f) * dt);
}

// A render target of the size, named; not cleared.
Image* MakeRenderTarget(IGraphicsDevice* device, const char* name, int width, int height)
{
    // The screen owns both targets it makes and deletes them in its destructor.
    auto* target = new Image(device);
    target->SetName(name);
    target->InitRenderTarget(width, height, false);
    return target;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and teardown

DeathScreen::DeathScreen(GameApp* app)
    : mApp(app)
{
    mParticles = AnimLib::GetAnim(kParticlesAnim);
    if (mParticles) {
        // The screen is each anim's listener.
        mParticles->mListener = this;
        mParticles->PlayLabel(true, "idle");
    }
    mAnim = AnimLib::GetAnim(kScreenAnim);
    if (mAnim) {
        mAnim->ShowObject("en");
        mAnim->HideObject("sp");
        mAnim->mListener = this;
    }
    SystemManager& system = mApp->GetSystem();
    // Without a graphics device there is no shader and no targets. Drawing then skips the
    // distortion and the ghost, through the null checks in EndNamedDraw, DrawAll and
    // ClearOfMainMenu.
    if (IGraphicsDevice* device = system.GetGraphicsDevice()) {
        mDistortShader = device->CreatePixelShader(kShaderPath);
        // The distortion copy is at half the screen's resolution; for example, 1280x720 gives
        // 640x360.
        mDistortionTarget = MakeRenderTarget(
            device, kDistortionTargetName, system.GetScreenWidth() / 2, system.GetScreenHeight() / 2);
        const int side = system.GetScreenWidth() / 3;
        // The ghost's target is a square a third of the screen width on a side, for example 426 at
        // 1280.
        mCreatureTarget = MakeRenderTarget(device, kCreatureTargetName, side, side);
    }
    MakeButtons();
    MakeCreature();
    // Fills mMusicId; AddedToManager plays the music only when the id is not -1.
    GameApp::LoadMusic(kMusic, mMusicId);
}

void DeathScreen::MakeButtons()
{
    // Each entry carries the address of its pointer member, so one loop builds and stores both
    // buttons.
    const struct {
        int id;
        const char* anim;
        const char* label;
        AnimButtonWidget** member;
    } buttons[] = {
        { kMainMenuButtonId, kMainMenuButtonAnim, "mainmenu", &mMainMenuButton },
        { kSpendButtonId, kSpendButtonAnim, "spendyourshells", &mSpendButton },
    };
    for (const auto& made : buttons) {
        auto* button = new AnimButtonWidget(made.id, this);
        button->LoadAnim(made.anim);
        // Without its big face the button keeps its usual one.
        if (Font* font = mApp->GetFont(kButtonFont))
            button->SetFont(font);
        button->mLabel = GetLocalizedString(made.label);
        *made.member = button;
        AddWidget(button);
    }
    mSpendButton->SetGrowOnHighlight(false);
}

// The ghost wears the limbs the run ended with: the profile's "legtypes"
// stand in for "oldlegs" while the ring is built, and come back after.
void DeathScreen::MakeCreature()
{
    GameObject* made = GetObjectFactory().CreateObjectByName("Krelhead", true, false);
    mCreature = dynamic_cast<Krelhead*>(made);
    // Anything the factory makes that is not a Krelhead is deleted, and the screen goes on without
    // a ghost; every ghost step and draw checks mCreature.
    if (!mCreature) {
        delete made;
        return;
    }
    mCreature->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    PlayerProfile& profile = *mApp->mProfile;
    const PlayerProfile::StringList legTypes = profile.GetList("legtypes");
    profile.SetList("legtypes", PlayerProfile::StringList(profile.GetList("oldlegs")));
    mCreature->SyncLimbsWithProfile(true, true, true);
    // Attacks and sounds are off, so the ghost only drifts and is drawn.
    mCreature->SetAttackEnabled(false, false);
    mCreature->SetSoundMuted(true, true);
    profile.SetList("legtypes", legTypes);
}

DeathScreen::~DeathScreen()
{
    // If RemovedFromManager already ran, there are no children left to delete here.
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/false);
    if (MusicInterface* music = mApp->GetSystem().GetMusicInterface())
        music->UnloadMusic(mMusicId);
    // The screen owns the ghost, the shader and both targets, and holds one reference to each
    // anim.
    delete mCreature;
    delete mDistortShader;
    delete mDistortionTarget;
    delete mCreatureTarget;
    if (mAnim)
        mAnim->Release();
    if (mParticles)
        mParticles->Release();
}

// ---------------------------------------------------------------------------
// Joining and leaving the widget tree

void DeathScreen::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    PlayerProfile& profile = *mApp->mProfile;
    // The profile stores 0-based values and the screen shows them 1-based; for example, 0 and 2
    // show level 1, sublevel 3. WriteTexts subtracts 1 again for the lookup.
    mLevelShown = profile.GetInt("lastlevelreached", 0) + 1;
    mSublevelShown = profile.GetInt("lastsublevelreached", 0) + 1;
    // Laid out here rather than in the constructor, since the focus needs the manager.
    LayOut(manager);
    mApp->GetSystem().EndTimedLog();
    mApp->StopMusic(GetTuningFloat(0, TUNING_KEY, 0.5f));
    if (mMusicId != -1)
        mApp->PlayMusic(mMusicId);
    if (mAnim) {
        // Rewound and updated by zero, so every showing starts the anim over.
        mAnim->Rewind();
        mAnim->Update(0.0f, true);
        mAnim->ApplyCenterMarker();
    }
    StartWobble();
    // mGhostFade at zero makes the next UpdateGhost put the ghost at its start point and reload
    // its waypoints.
    mCreatureVel = Vec2();
    mGhostFade = 0.0f;
    WriteTexts();
}

// The main-menu button in the top right corner, the spend button below
// the middle with the focus; the pad moves between them.
void DeathScreen::LayOut(WidgetManager* manager)
{
    const float s = ScreenScale();
    mMainMenuButton->Move(
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.95f) * static_cast<float>(mWidth)
            - static_cast<float>(mMainMenuButton->mWidth)),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.05f) * static_cast<float>(mHeight)));
    mSpendButton->Move(static_cast<int>(GetTuningFloat(0, TUNING_KEY, 681.0f) * s
                           - static_cast<float>(mSpendButton->mWidth / 2)),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 521.0f) * s));
    mSpendButton->mFocusUp = mMainMenuButton;
    mSpendButton->mFocusRight = mMainMenuButton;
    mMainMenuButton->mFocusDown = mSpendButton;
    mMainMenuButton->mFocusLeft = mSpendButton;
    LinkTabOrder({ mSpendButton, mMainMenuButton });
    manager->SetFocus(mSpendButton);
}

void DeathScreen::StartWobble()
{
    // A random phase in [-2 pi, 2 pi], with x a quarter of pi ahead. Both axes share one rate of
    // up to about 0.005 pi per update, so their phase gap stays fixed.
    const float phase = RandomFloatRange(-2.0f, 2.0f) * kPi;
    mWobblePhaseY = phase;
    mWobblePhaseX = phase + kPi / 4.0f;
    const float rate = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.005f), GetTuningFloat(0, TUNING_KEY, 0.005f))
        * kPi;
    mWobbleRateX = rate;
    mWobbleRateY = rate;
}

// In endless mode the waves (this run's, the best ever); otherwise the
// sublevel reached, named as its progress bar names it, and a word of
// encouragement.
void DeathScreen::WriteTexts()
{
    PlayerProfile& profile = *mApp->mProfile;
    if (mApp->GetGameType() == GameApp::GetGameTypeName(GAMETYPE_ENDLESS)) {
        mLine1 = FillNumberField(GetLocalizedString("gameoverendless"), profile.GetInt("endlessrunhighwave", 0));
        mLine2 = FillNumberField(
            GetLocalizedString("gameoverendlesshighest"), profile.GetInt("endlesshighestwaveever", 0));
        mLine2Color = Color(155, 255, 140);
        return;
    }
    // A position outside the levels data names no sublevel: an empty name.
    const LevelsManager::Sublevel* reached
        = mApp->mLevelsManager->GetSublevel(mLevelShown - 1, mSublevelShown - 1);
    // SublevelProgressName takes the 0-based sublevel index.
    const std::u16string place = reached ? SublevelProgressName(*reached, mSublevelShown - 1) : std::u16string();
    mLine1 = FillTextField(GetLocalizedString("gameoverlevel"), place);
    mLine2 = GetLocalizedString("getfurther");
    mLine2Color = Color(GetTuningInt(0, TUNING_KEY, 213), GetTuningInt(0, TUNING_KEY, 255),
        GetTuningInt(0, TUNING_KEY, 254));
}

void DeathScreen::RemovedFromManager(WidgetManager* manager)
{
    // Children are deleted here, so the destructor's own sweep finds none.
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/false);
    mSpendButton = nullptr;
    mMainMenuButton = nullptr;
    Widget::RemovedFromManager(manager);
}

// ---------------------------------------------------------------------------
// The step

void DeathScreen::Update()
{
    Widget::Update();
    const float dt = StepSeconds();
    if (mAnim)
        mAnim->Update(dt);
    if (mParticles)
        mParticles->Update(dt);
    // The wobble advances per update, not per second, so its speed follows the update rate.
    mWobblePhaseX = WrapPhase(mWobblePhaseX + mWobbleRateX);
    mWobblePhaseY = WrapPhase(mWobblePhaseY + mWobbleRateY);
    if (mCreature)
        UpdateGhost(dt);
}

void DeathScreen::UpdateGhost(float dt)
{
    mCreature->Update();
    const auto width = static_cast<float>(mWidth);
    const auto height = static_cast<float>(mHeight);
    // mGhostFade only grows after this reset, so it runs once per showing; the Retarget call then
    // takes the first waypoint as the goal.
    if (mGhostFade == 0.0f) {
        mCreaturePos = { GetTuningFloat(0, TUNING_KEY, 0.6f) * width, GetTuningFloat(0, TUNING_KEY, 0.9f) * height };
        mWaypoints.clear();
        mWaypoints.push_back(
            { GetTuningFloat(0, TUNING_KEY, 0.8f) * width, GetTuningFloat(0, TUNING_KEY, 0.5f) * height });
        mWaypoints.push_back(
            { GetTuningFloat(0, TUNING_KEY, 0.9f) * width, GetTuningFloat(0, TUNING_KEY, 0.3f) * height });
        Retarget();
    }
    mRetargetTimer -= dt;
    if (mRetargetTimer <= 0.0f)
        Retarget();
    // Fades in over a tuned time (default 1 s, so about 60 steps at dt 0.016), capped at 1.
    mGhostFade = std::min(1.0f, mGhostFade + GetTuningFloat(0, TUNING_KEY, 1.0f) * dt);
    // The position moves by the old velocity before steering changes it. Velocities are pixels per
    // update, at most one on each axis.
    mCreaturePos.x += mCreatureVel.x;
    mCreaturePos.y += mCreatureVel.y;
    mCreatureVel.x = Steer(mCreatureVel.x, mCreaturePos.x, mCreatureGoal.x, dt);
    mCreatureVel.y = Steer(mCreatureVel.y, mCreaturePos.y, mCreatureGoal.y, dt);
}

void DeathScreen::Retarget()
{
    // A random 2 to 5 s for free goals; a waypoint overrides this with a fixed 3 s.
    mRetargetTimer = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 2.0f), GetTuningFloat(0, TUNING_KEY, 5.0f));
    if (!mWaypoints.empty()) {
        mCreatureGoal = ClearOfMainMenu(mWaypoints.front());
        mWaypoints.erase(mWaypoints.begin());
        mRetargetTimer = GetTuningFloat(0, TUNING_KEY, 3.0f);
        return;
    }
    // Once the waypoints are used up, free goals fall 75 to 90 percent across and 30 to 70 percent
    // down the screen.
    const float x = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.75f), GetTuningFloat(0, TUNING_KEY, 0.9f));
    const float y = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.3f), GetTuningFloat(0, TUNING_KEY, 0.7f));
    mCreatureGoal = ClearOfMainMenu({ x * static_cast<float>(mWidth), y * static_cast<float>(mHeight) });
}

// The ghost's picture reaches half its target's height above its centre,
// and the steering swings it past its goal by up to about 50 pixels.
Vec2 DeathScreen::ClearOfMainMenu(Vec2 goal) const
{
    if (!mMainMenuButton || !mCreatureTarget)
        return goal;
    const float swing = GetTuningFloat(0, TUNING_KEY, 50.0f) * ScreenScale();
    // For example, with the button's bottom at 80, a 426-high target and scale 1, the goal's y is
    // kept at 80 + 213 + 50 = 343 or more.
    const float lowest = static_cast<float>(mMainMenuButton->mY + mMainMenuButton->mHeight)
        + static_cast<float>(mCreatureTarget->GetHeight() / 2) + swing;
    goal.y = std::max(goal.y, lowest);
    return goal;
}

// ---------------------------------------------------------------------------
// Drawing

void DeathScreen::Draw(IGraphicsDevice* device)
{
    const float s = ScreenScale();
    device->SetColor(kWhite);
    Matrix3 centre;
    centre.Translate(static_cast<float>(mWidth / 2), static_cast<float>(mHeight / 2));
    if (mAnim)
        mAnim->Draw(device, &centre);
    if (mParticles)
        mParticles->DrawAt(device, mWidth / 2, mHeight / 2, 1.0f, 0.0f);

    device->SetFont(mApp->GetFont(kTextFont));
    device->SetColorRGB(
        GetTuningInt(0, TUNING_KEY, 213), GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 254));
    // The first line is centred horizontally at a scaled height; the second goes in a scaled box
    // centred below it.
    device->DrawString(mLine1, mWidth / 2 - device->StringWidth(mLine1) / 2,
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 350.0f) * s));
    device->SetColor(mLine2Color);
    const int boxWidth = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 400.0f) * s);
    const Rect box(mWidth / 2 - boxWidth / 2, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 450.0f) * s), boxWidth,
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 400.0f) * s));
    device->DrawStringInRectEx(mLine2, box, true, false, true);
}

// The ghost lies over the buttons, added in cyan.
void DeathScreen::DrawAll(IGraphicsDevice* device)
{
    Widget::DrawAll(device);
    if (!mCreature || !mCreatureTarget)
        return;
    // Alpha follows mGhostFade, from 0 up to the tuned 200 at full fade.
    device->SetColorRGBA(GetTuningInt(0, TUNING_KEY, 16), GetTuningInt(0, TUNING_KEY, 255),
        GetTuningInt(0, TUNING_KEY, 255), static_cast<int>(GetTuningFloat(0, TUNING_KEY, 200.0f) * mGhostFade));
    device->SetDrawMode(1);
    device->DrawImageAt(mCreatureTarget,
        static_cast<int>(mCreaturePos.x - static_cast<float>(mCreatureTarget->GetWidth() / 2)),
        static_cast<int>(mCreaturePos.y - static_cast<float>(mCreatureTarget->GetHeight() / 2)));
    // White and draw mode 0 restored for later drawing.
    device->SetColor(kWhite);
    device->SetDrawMode(0);
}

void DeathScreen::EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    // Acts only at the end of the anim's "bgdone" group: what was drawn by then is copied and
    // distorted, and later drawing lands on top undistorted.
    if (!info || !info->name || std::strcmp(info->name, kBackgroundDoneGroup) != 0 || !mDistortionTarget)
        return;
    // Saved so that drawing goes on in the current target after the ghost is rendered into its
    // own.
    Image* savedTarget = device->GetRenderTarget();
    device->CopyRenderTargetToImage(mDistortionTarget);
    // A tuned switch, on by default. When it is off, the copy is still made, but nothing is
    // distorted and the ghost's target is not redrawn.
    if (GetTuningInt(0, TUNING_KEY, 1) != 0) {
        device->BeginPerfEvent("Beginning distort shader");
        DistortBackground(device);
        // Back to the basic shader before the ghost is drawn, so the ghost is not distorted.
        mApp->UseBasicShader(device);
        RenderCreature(device);
        device->SetRenderTarget(savedTarget);
        device->EndPerfEvent();
    }
}

// The copy drawn back over the whole screen a little enlarged, its
// look-ups pushed about by the water's normal map, which wobbles.
void DeathScreen::DistortBackground(IGraphicsDevice* device)
{
    device->SetPixelShader(mDistortShader);
    device->SetPixelShaderConstant(kDistortStrengthRegister, GetTuningFloat(0, TUNING_KEY, 0.015f));
    const float inset = GetTuningFloat(0, TUNING_KEY, 0.02f);
    // An inset of 0.02 keeps the middle 96 percent, with the same margin, taken from the width, on
    // both axes; a 640x360 copy is read from (12, 12) at 614x345.
    const float keep = 1.0f - 2.0f * inset;
    const auto width = static_cast<float>(mDistortionTarget->GetWidth());
    const auto height = static_cast<float>(mDistortionTarget->GetHeight());
    const int margin = static_cast<int>(width * inset);
    const int keptWidth = static_cast<int>(width * keep);
    const int keptHeight = static_cast<int>(height * keep);
    const Rect copy(margin, margin, keptWidth, keptHeight);
    const auto wobbleX = static_cast<float>(keptWidth);
    const auto wobbleY = static_cast<float>(keptHeight);
    // The normal-map rectangle grows and shrinks by up to 10 percent with each axis's phase, so
    // the ripple pattern slides and stretches over time.
    const Rect normals(margin, margin,
        static_cast<int>(wobbleX + GetTuningFloat(0, TUNING_KEY, 0.1f) * std::sin(mWobblePhaseX) * wobbleX),
        static_cast<int>(wobbleY + GetTuningFloat(0, TUNING_KEY, 0.1f) * std::sin(mWobblePhaseY) * wobbleY));
    // Without the normal map the background stays as the copy left it.
    ImageRef normalMap = mApp->GetImageIfPresent(kWaterDistortImage);
    if (normalMap.Get())
        device->DrawImageDual(mDistortionTarget, normalMap.Get(), Rect(0, 0, mWidth, mHeight), copy, normals);
}

void DeathScreen::RenderCreature(IGraphicsDevice* device)
{
    if (!mCreature || !mCreatureTarget)
        return;
    device->SetRenderTarget(mCreatureTarget);
    // Cleared each frame so the ghost's previous picture does not remain.
    device->Clear(0);
    // Drawn at the target's centre; its place on screen comes from mCreaturePos in DrawAll.
    mCreature->SetPosXY(static_cast<float>(mCreatureTarget->GetWidth() / 2),
        static_cast<float>(mCreatureTarget->GetHeight() / 2));
    mCreature->Draw(device);
}

// ---------------------------------------------------------------------------
// Input

bool DeathScreen::KeyChar(char16_t character)
{
    // Only Enter acts, and it takes the spend path even when the main-menu button has the focus.
    if (character != u'\r')
        return false;
    ButtonClick(kSpendButtonId);
    return true;
}

void DeathScreen::ButtonClick(int id)
{
    if (id == kMainMenuButtonId) {
        // The queue is cleared so that the title screen comes next.
        mApp->mScreenQueue.clear();
        mApp->QueueScreen(SCREEN_TITLE);
        mApp->ScreenDone(this);
    } else if (id == kSpendButtonId) {
        // Sets up a new game with the store not shown, then hands the screen back to the screen
        // flow.
        mApp->SetUpNewGame();
        mApp->mProfile->SetShowStore(false);
        mApp->ScreenDone(this);
    }
}

} // namespace AppLib
