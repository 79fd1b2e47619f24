// The shell award screen:
//
//   waiting    mTimer (0.5 s) runs           the shells wait in the bag
//   popping    every 0.2 s the bag pops      its event "pop" launches one
//   finishing  the bag found empty           done shows once all have landed
//
// A shell rises from the bag's "shellpos", drawn inside the bag, until its
// speed turns downward; then it falls in front of the bag, drifting towards
// the bank, and lands at the bank's height.

#include "src/shellawardscreen.h"

#include "appframework/animlib/anim.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"
#include "src/particle.h"
#include "src/playerprofile.h"
#include "src/shellbank.h"

#include <cmath>
#include <cstring>

namespace AppLib {

namespace {

constexpr float kPi = 3.14159265f;
constexpr const char* kScreenAnim = "images/awardscreen/awardscreen_shells.m5k";
constexpr const char* kBagAnim = "images/awardscreen/award_shellbag.m5k";
constexpr const char* kGlowAnim = "images/awardscreen/award_shellbag_glow.m5k";
constexpr const char* kEmbossedImage = "images/awardscreen/shell_embossed";
constexpr const char* kSparkleImage = "images/vehicles/particle_sparkle";
constexpr const char* kPopSound = "SOUND_POOF2";
constexpr const char* kLandSound = "sounds/shell";
// The profile text of won shell letters. It is read each time the screen is added and erased by
// the done button.
constexpr const char* kShellsWonKey = "shellswon";
constexpr const char* kPopLabel = "pop";
constexpr const char* kPopEvent = "pop";
// This name serves twice: as the bag anim's object where a shell starts, and as the draw group
// after which rising shells are drawn, so they appear inside the bag.
constexpr const char* kShellPlace = "shellpos";
// The screen animation's group. The grid and the bank are drawn when it ends, which puts them
// beneath the later layers.
constexpr const char* kGridGroup = "separator";
constexpr const char* kHugeFont = "FONT_AWARDSCREEN_HUGE";
constexpr const char* kBigFont = "FONT_AWARDSCREEN_BIG";

const Color kWhite(255, 255, 255, 255);

} // namespace

ShellAwardScreen::Shell::Shell(CoinKind kind)
    : Coin(nullptr, kind)
{
}

// ---------------------------------------------------------------------------
// Construction and teardown

ShellAwardScreen::ShellAwardScreen(GameApp* app)
    : AwardScreen(app)
{
    // The award screen's own animation is released before the shells' animation replaces it, so
    // only one is held.
    if (mAnim)
        mAnim->Release();
    mAnim = AnimLib::GetAnim(kScreenAnim);
    // The screen listens to its animation so that EndNamedDraw sees the "separator" group.
    if (mAnim)
        mAnim->mListener = this;
    mShellBag = MakeListenedObject(kBagAnim);
    mShellBagGlow = MakeListenedObject(kGlowAnim);
    mShellBank = new ShellBank();
    // The bank's count starts from the profile's escrow shells, and each landing adds its value on
    // top.
    mShellBank->mShellCount = app->mProfile->GetEscrowShells();
}

GameObject* ShellAwardScreen::MakeListenedObject(const char* anim)
{
    auto* object = new GameObject();
    object->SetAnimByName(anim);
    // The listener can be set only once the object has an anim. An object whose anim fails to load
    // is returned unlistened.
    if (AnimLib::Anim* bound = object->GetAnim())
        bound->mListener = this;
    return object;
}

ShellAwardScreen::~ShellAwardScreen()
{
    // Shells still held here are deleted without credit. Crediting happens only in
    // RemovedFromManager and LandShell.
    delete mShellBag;
    delete mShellBagGlow;
    delete mShellBank;
    mSparkles.Clear();
    DeleteShells();
}

void ShellAwardScreen::DeleteShells()
{
    for (Shell* shell : mWaitingShells)
        delete shell;
    for (Shell* shell : mFlyingShells)
        delete shell;
    // Clearing after deleting leaves no freed pointers in the lists. A later call, such as the
    // destructor's after RemovedFromManager, then deletes nothing.
    mWaitingShells.clear();
    mFlyingShells.clear();
}

void ShellAwardScreen::AddedToManager(WidgetManager* manager)
{
    AwardScreen::AddedToManager(manager);
    mShellsWon = mApp->mProfile->GetString(kShellsWonKey, std::string());
    mState = STATE_WAITING;
    // The start delay before the first pop, 0.5 s with the given tuning.
    mTimer = GetTuningFloat(0, TUNING_KEY, 0.5f);
    mShellBag->PlayAnim("idle", true);
    // The glow goes back to its first frame each time the screen is added.
    if (AnimLib::Anim* glow = mShellBagGlow->GetAnim())
        glow->GotoFrame(0, true);
    mDoneButton->SetVisible(false);
    mScrollX = 0.0f;
    mScrollY = 0.0f;
    mSparkleTimer = 0.0f;
    // Loads the grid tile into mEmbossedImage before ScrollGrid measures it in the Update below.
    mApp->GetImage(mEmbossedImage, kEmbossedImage, true, false);
    MakeShells();
    // One update runs so the bag, the bank and the grid's cell size are set before the first draw.
    Update();
    // The sparkles are pre-run for 150 steps by default, each using StepSeconds, so the bag
    // already has a cloud around it when shown.
    const int warmUp = GetTuningInt(0, TUNING_KEY, 150);
    for (int i = 0; i < warmUp; ++i)
        UpdateBagSparkles();
}

void ShellAwardScreen::MakeShells()
{
    // Letters are taken from the front, so shells wait in the text's order. "Gs" gives a gold
    // shell and then a silver one, and mShellsWon ends empty.
    while (!mShellsWon.empty()) {
        const char letter = mShellsWon.front();
        mShellsWon.erase(mShellsWon.begin());
        const bool gold = letter == 'G' || letter == 'g';
        mWaitingShells.push_back(new Shell(gold ? COIN_GOLD_SHELL : COIN_SILVER_SHELL));
    }
}

// The profile was saved by the done button before this: what is credited
// here is saved with the next save.
void ShellAwardScreen::RemovedFromManager(WidgetManager* manager)
{
    AwardScreen::RemovedFromManager(manager);
    // Waiting shells are credited first, then flying ones, then all are deleted. Nothing won is
    // lost if the screen closes early, but the bank's count is not changed here.
    for (const Shell* shell : mWaitingShells)
        BankShell(*shell);
    for (const Shell* shell : mFlyingShells)
        BankShell(*shell);
    DeleteShells();
}

void ShellAwardScreen::BankShell(const Shell& shell)
{
    PlayerProfile& profile = *mApp->mProfile;
    // Both the running total and the spendable count grow by the coin's value. The bank's
    // displayed count is raised separately, in LandShell.
    profile.AddInt("totalshells", shell.mValue);
    profile.SetShells(profile.GetShells() + shell.mValue);
}

// ---------------------------------------------------------------------------
// The step

void ShellAwardScreen::Update()
{
    AwardScreen::Update();
    const auto width = static_cast<float>(mWidth);
    const auto height = static_cast<float>(mHeight);
    // With the given tuning on a 1024×768 screen, the bag sits at (512, 288) and the bank at
    // (486.4, 706.56).
    mShellBag->SetPosXY(
        GetTuningFloat(0, TUNING_KEY, 0.5f) * width, GetTuningFloat(0, TUNING_KEY, 0.375f) * height);
    mShellBag->SetScaleUniform(GetTuningFloat(0, TUNING_KEY, 1.0f));
    mShellBag->Update();
    // The glow copies the bag's position after the bag's update, so both use this step's place.
    mShellBagGlow->SetPos(mShellBag->GetPos());
    mShellBagGlow->Update();
    mShellBank->Update();
    // UpdateState only starts the bag's pop anim. Shells are launched from its "pop" event,
    // through AnimEvent.
    UpdateState();
    // A second step: the bank's anim and its stay-open time run at twice
    // the rate of the playing field's bank.
    mShellBank->SetScaleUniform(GetTuningFloat(0, TUNING_KEY, 1.0f));
    mShellBank->SetPosXY(
        GetTuningFloat(0, TUNING_KEY, 0.475f) * width, GetTuningFloat(0, TUNING_KEY, 0.92f) * height);
    mShellBank->Update();
    // The bank is kept open while any shell flies, so it closes only after the last landing plus
    // its stay-open time.
    if (!mFlyingShells.empty())
        mShellBank->Open();
    // Flights run after the bank has been placed, because MoveShell lands shells at the bank's
    // current height and steers them towards its x.
    UpdateFlights();
    UpdateBagSparkles();
    ScrollGrid();
}

void ShellAwardScreen::UpdateState()
{
    const float dt = StepSeconds();
    switch (mState) {
    case STATE_WAITING:
        // While waiting, only the start delay counts down; nothing pops.
        mTimer -= dt;
        if (mTimer <= 0.0f)
            mState = STATE_POPPING;
        break;
    case STATE_POPPING:
        // The bank is held open throughout popping, even before the first shell is in the air.
        mShellBank->Open();
        mTimer -= dt;
        if (mTimer > 0.0f)
            break;
        // The bag is checked only when the timer runs out. If a pop's event has not fired yet, its
        // shell is still waiting and gets another pop. With no shells won, the first popping step
        // finds the timer already spent and the bag empty, so finishing starts at once.
        if (mWaitingShells.empty()) {
            mState = STATE_FINISHING;
        } else {
            // The shell leaves at the anim's event "pop".
            mShellBag->PlayAnim(kPopLabel, false);
            mTimer = GetTuningFloat(0, TUNING_KEY, 0.2f);
        }
        break;
    case STATE_FINISHING:
        // The button is shown only when no shell is in the air. The visibility check keeps
        // ShowDoneButton from being called every step.
        if (mFlyingShells.empty() && mDoneButton && !mDoneButton->mVisible)
            ShowDoneButton();
        break;
    }
}

void ShellAwardScreen::UpdateFlights()
{
    const float dt = StepSeconds();
    // A landed shell is replaced at its index by the next one.
    for (size_t i = 0; i < mFlyingShells.size();) {
        Shell* shell = mFlyingShells[i];
        if (AnimLib::Anim* anim = shell->GetAnim())
            anim->Update(dt);
        if (MoveShell(shell)) {
            LandShell(shell);
            mFlyingShells.erase(mFlyingShells.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

bool ShellAwardScreen::MoveShell(Shell* shell)
{
    const Vec2 pos = shell->GetPos();
    const Vec2 bank = mShellBank->GetPos();
    const float y = pos.y + shell->mVelY;
    float x = pos.x + shell->mVelocity.x;
    if (shell->mVelY > 0.0f) {
        // Once mVelY is positive the shell falls, and its x closes 1 % of the gap to the bank each
        // step instead of using mVelocity.x. From x 400 with the bank at 500, x becomes 401.
        x = pos.x + GetTuningFloat(0, TUNING_KEY, 0.01f) * (bank.x - pos.x);
        shell->mRising = false;
    }
    // The new y is tested before the move, so a landing shell is never drawn at or below the
    // bank's height.
    if (y >= bank.y)
        return true;
    shell->SetPosXY(x, y);
    // Gravity scales with the screen height over 768: at 1536 high, 0.2 becomes 0.4 per step. A
    // launch at −5 reaches +0.2 after 26 steps, so the shell rises for about that long.
    const float k = static_cast<float>(mApp->GetSystem().GetScreenHeight()) / 768.0f;
    shell->mVelY += GetTuningFloat(0, TUNING_KEY, 0.2f) * k;
    return false;
}

void ShellAwardScreen::LandShell(Shell* shell)
{
    // The profile is credited before the bank shows the value. The shell is deleted here, so the
    // caller must erase it from mFlyingShells without touching it again.
    BankShell(*shell);
    mShellBank->mShellCount += shell->mValue;
    mApp->PlaySound(kLandSound, 1.0f, false, true, false);
    delete shell;
}

void ShellAwardScreen::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    // The guard ignores any "pop" that arrives once the bag is empty.
    if (event == kPopEvent && !mWaitingShells.empty())
        LaunchShell();
}

void ShellAwardScreen::LaunchShell()
{
    Shell* shell = mWaitingShells.front();
    mWaitingShells.erase(mWaitingShells.begin());
    Vec2 start;
    // The shell starts at the bag anim's "shellpos" object, taken as an offset from the bag's
    // position. Without an anim, start keeps its default value.
    if (AnimLib::Anim* bag = mShellBag->GetAnim())
        bag->GetObjectPos(&start, kShellPlace);
    const Vec2 bagPos = mShellBag->GetPos();
    const float k = static_cast<float>(mApp->GetSystem().GetScreenHeight()) / 768.0f;
    // The horizontal speed is random within ±1 pixel per step and the upward speed is 5, both at
    // 768 high and scaled by screen height like gravity.
    shell->mVelocity.x = RandomFloatRange(-1.0f, 1.0f) * GetTuningFloat(0, TUNING_KEY, 1.0f) * k;
    shell->mVelY = GetTuningFloat(0, TUNING_KEY, -5.0f) * k;
    shell->SetPosXY(start.x + bagPos.x, start.y + bagPos.y);
    mFlyingShells.push_back(shell);
    mApp->PlaySound(kPopSound, 1.0f, false, true, false);
}

void ShellAwardScreen::UpdateBagSparkles()
{
    const float dt = StepSeconds();
    mSparkleTimer -= dt;
    // At most one sparkle is made per call. When a step is longer than the 0.005 s interval, the
    // update rate limits the rate, not the interval.
    if (mSparkleTimer <= 0.0f) {
        ImageRef image;
        mApp->GetImage(image, kSparkleImage, true, false);
        auto* sparkle = new Particle(image);
        sparkle->SetPos(mShellBag->GetPos());
        sparkle->mAdditive = GetTuningInt(0, TUNING_KEY, 1) != 0;
        sparkle->SetScaleUniform(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.5f)));
        sparkle->SetAngle(RandomFloatRange(0.0f, 2.0f * kPi));
        // The angular velocity and scale rate are multiplied by the step length dt; the alpha rate
        // below is not.
        sparkle->mAngularVelocity
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -1.0f), GetTuningFloat(0, TUNING_KEY, 1.0f))
            * kPi * dt;
        sparkle->mScaleRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.1f), GetTuningFloat(0, TUNING_KEY, 0.2f)) * dt;
        sparkle->mAlpha = 1.0f;
        sparkle->mAlphaRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.01f), GetTuningFloat(0, TUNING_KEY, -0.003f));
        sparkle->mVelocityFactorRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.0f), GetTuningFloat(0, TUNING_KEY, 0.0f));
        sparkle->SetLifetime(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.0f), GetTuningFloat(0, TUNING_KEY, 0.0f)));
        const float direction = RandomFloatRange(0.0f, 2.0f * kPi);
        // The speed is a fraction of the screen width: 0.0004 to 0.0005 of 1024 is about 0.41 to
        // 0.51 pixels, in a random direction.
        const float speed
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.0004f), GetTuningFloat(0, TUNING_KEY, 0.0005f))
            * static_cast<float>(mWidth);
        sparkle->mVelocity = { std::cos(direction) * speed, std::sin(direction) * speed };
        mSparkles.Add(sparkle);
        mSparkleTimer = GetTuningFloat(0, TUNING_KEY, 0.005f);
    }
    mSparkles.Update();
}

void ShellAwardScreen::ScrollGrid()
{
    Image* tile = mEmbossedImage.Get();
    const float dt = StepSeconds();
    // A cell is the tile plus a gap (20 pixels as given); without the tile it is the gap alone.
    mTileWidth = static_cast<float>((tile ? tile->GetWidth() : 0) + GetTuningInt(0, TUNING_KEY, 20));
    mTileHeight = static_cast<float>((tile ? tile->GetHeight() : 0) + GetTuningInt(0, TUNING_KEY, 20));
    mScrollX -= GetTuningFloat(0, TUNING_KEY, 50.0f) * dt;
    mScrollY -= GetTuningFloat(0, TUNING_KEY, 25.0f) * dt;
    // The offsets fall by 50 and 25 pixels per second and wrap by two cells, the checkerboard's
    // period, so the pattern never jumps. With a 60-pixel cell, an mScrollX below −120 gets 120
    // added.
    if (mScrollX < -GetTuningFloat(0, TUNING_KEY, 2.0f) * mTileWidth)
        mScrollX += GetTuningFloat(0, TUNING_KEY, 2.0f) * mTileWidth;
    if (mScrollY < -GetTuningFloat(0, TUNING_KEY, 2.0f) * mTileHeight)
        mScrollY += GetTuningFloat(0, TUNING_KEY, 2.0f) * mTileHeight;
}

// ---------------------------------------------------------------------------
// Input

void ShellAwardScreen::MouseDown(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/)
{
    // A press shows the done button at once, even while shells are still in the air.
    ShowDoneButton();
}

void ShellAwardScreen::JoyButtonDown(int /*pad*/, int /*button*/)
{
    ShowDoneButton();
}

void ShellAwardScreen::ButtonClick(int id)
{
    if (id == kDoneButtonId) {
        // The letters are erased before the save. Otherwise a reload would award the same shells
        // again when the screen is next added.
        mApp->mProfile->EraseValue(kShellsWonKey);
        mApp->SaveGame();
    }
    AwardScreen::ButtonClick(id);
}

// ---------------------------------------------------------------------------
// Drawing

void ShellAwardScreen::Draw(IGraphicsDevice* device)
{
    device->SetColor(kWhite);
    if (mAnim) {
        const Matrix3 identity;
        mAnim->Draw(device, &identity);
    }
    // The glow and the sparkles are drawn before the bag so they sit behind it; the falling shells
    // are drawn after it so they cover it.
    mShellBagGlow->Draw(device);
    mSparkles.Draw(device);
    mShellBag->Draw(device);
    DrawShells(device, false);
    DrawTexts(device);
}

void ShellAwardScreen::DrawShells(IGraphicsDevice* device, bool rising)
{
    for (Shell* shell : mFlyingShells) {
        if (shell->mRising == rising)
            shell->Draw(device);
    }
}

void ShellAwardScreen::EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    // Both the bag's and the screen's anims call this. A null or unmatched name draws nothing
    // extra.
    if (!info->name)
        return;
    if (std::strcmp(info->name, kShellPlace) == 0)
        DrawShells(device, true);
    else if (std::strcmp(info->name, kGridGroup) == 0)
        DrawGrid(device);
}

// Full-size and half-size shells alternate in a checkerboard; the grid
// and the bank lie under the animation's later layers.
void ShellAwardScreen::DrawGrid(IGraphicsDevice* device)
{
    // A tuning flag turns on draw mode 1. Mode 0 is restored at the end, before the bank is drawn.
    if (GetTuningInt(0, TUNING_KEY, 1) != 0)
        device->SetDrawMode(1);
    device->SetColorRGBA(255, 255, 255, GetTuningInt(0, TUNING_KEY, 128));
    Image* tile = mEmbossedImage.Get();
    const int cellWidth = static_cast<int>(mTileWidth);
    const int cellHeight = static_cast<int>(mTileHeight);
    const float smallScale = GetTuningFloat(0, TUNING_KEY, 0.5f);
    // A missing tile or a zero-size cell skips the grid. The size check also keeps the loops from
    // never advancing.
    if (tile && cellWidth > 0 && cellHeight > 0) {
        const auto width = static_cast<float>(mWidth);
        const auto height = static_cast<float>(mHeight);
        int row = 0;
        for (float y = mScrollY + GetTuningFloat(0, TUNING_KEY, 0.0f) * height; y < height;
             y += static_cast<float>(cellHeight), ++row) {
            // Rows start alternately with a full and a small tile, and the scale flips after each
            // cell, which makes the checkerboard.
            float scale = row % 2 == 0 ? GetTuningFloat(0, TUNING_KEY, 1.0f) : smallScale;
            for (float x = mScrollX + GetTuningFloat(0, TUNING_KEY, 0.0f) * width; x < width;
                 x += static_cast<float>(cellWidth)) {
                const int w = static_cast<int>(static_cast<float>(tile->GetWidth()) * scale);
                const int h = static_cast<int>(static_cast<float>(tile->GetHeight()) * scale);
                // Each tile is centred in its cell using integer halves. With a 40-pixel tile in a
                // 60-pixel cell, a full tile starts at x + 30 − 20 and a half-size one at x + 30 −
                // 10.
                device->DrawImageStretched(tile,
                    static_cast<int>(x + static_cast<float>(cellWidth / 2) - static_cast<float>(w / 2)),
                    static_cast<int>(y + static_cast<float>(cellHeight / 2) - static_cast<float>(h / 2)), w,
                    h);
                scale = scale < 1.0f ? 1.0f : smallScale;
            }
        }
    }
    device->SetDrawMode(0);
    // The bank is drawn here, under the animation's later layers, rather than in Draw.
    mShellBank->Draw(device);
}

void ShellAwardScreen::DrawTexts(IGraphicsDevice* device)
{
    const auto height = static_cast<float>(mHeight);
    // Each text is centred horizontally and skipped when its font is missing.
    if (Font* huge = mApp->GetFont(kHugeFont)) {
        device->SetFont(huge);
        const std::u16string title = GetLocalizedString("yougotshells");
        device->DrawString(title, (mWidth - device->StringWidth(title)) / 2,
            static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.15f) * height));
    }
    if (Font* big = mApp->GetFont(kBigFont)) {
        device->SetFont(big);
        const std::u16string saving = GetLocalizedString("saveupshells");
        device->DrawString(saving, (mWidth - device->StringWidth(saving)) / 2,
            static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.7f) * height));
    }
}

} // namespace AppLib
