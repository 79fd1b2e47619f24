/*
 * Runs a warp whirlpool through a state machine driven by Update. It fades in (APPEARING), then
 * sits with a blinking description and an arrow child (WAITING). A contact from the board's player
 * starts WARPING, which spirals the player into the centre and then, in FinishWarp, moves the
 * profile to the warp target and queues the store. A timeout or an edge instead starts CLOSING,
 * which fades out and kills the object. mFade is shared by every state and sets the draw opacity
 * and IsEnabled.
 */
#include "src/whirlpool.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/rect.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/levelsmanager.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace AppLib {

REGISTER_OBJECT_CLASS(Whirlpool);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kWhirlpoolAnim = "images/ocean/whirlpool.m5k";
constexpr const char* kArrowAnim = "images/ui/bouncing_arrow.m5k";
constexpr const char* kWarpSound = "sounds/whirlpool_warp";
constexpr const char* kDescriptionFont = "FONT_MENU_SMALL";

// The one-based "level-sublevel" of the text, made zero-based; false when
// the text does not hold two numbers.
bool ReadLevelCode(const std::string& text, int& level, int& sublevel)
{
    int oneBasedLevel = 0;
    int oneBasedSublevel = 0;
    // sscanf counts the numbers it read. Example: "3-2" gives level 2, sublevel 1; "3" alone
    // fails.
    if (std::sscanf(text.c_str(), "%d-%d", &oneBasedLevel, &oneBasedSublevel) != 2)
        return false;
    level = oneBasedLevel - 1;
    sublevel = oneBasedSublevel - 1;
    return true;
}

// The seconds of one game step.
float StepSeconds(BaseGame& board)
{
    return board.mApp->GetSystem().GetUpdateInterval();
}

} // namespace

Whirlpool::Whirlpool()
{
    // Assigns rather than adds, replacing any flags set before.
    mFlags = FLAG_ENEMY;
    mCollideFlags = FLAG_LIMB;
    mDamageFlags = 0x14;
    // The blink interval starts equal to the first timer.
    mBlinkTimer = GetTuningFloat(0, TUNING_KEY, 2.0f);
    mBlinkInterval = mBlinkTimer;
}

Whirlpool::~Whirlpool() = default;

void Whirlpool::Load()
{
    SetAnimByName(kWhirlpoolAnim);
    if (mAnim)
        mAnim->GotoFrame(0, true);
}

void Whirlpool::AddedToBoard(BaseGame* board)
{
    // Runs first: ReadWarpTarget needs the board it sets.
    GameObject::AddedToBoard(board);
    mState = STATE_APPEARING;
    mLifeTime = GetTuningFloat(0, TUNING_KEY, 9.0f);
    ReadWarpTarget();
    MakeArrow();
}

// Without a readable target naming a sublevel of the levels data, the warp
// leads back to the board's own sublevel and pays nothing: a target that
// does not exist would leave the run on no level at all.
void Whirlpool::ReadWarpTarget()
{
    mWarpLevel = mBoard ? mBoard->mLevelNum : 0;
    mWarpSublevel = mBoard ? mBoard->mSublevelNum : 0;
    mWarpCash = 0;
    if (!mBoard)
        return;
    GameApp& app = *mBoard->mApp;
    PlayerProfile& profile = *app.mProfile;
    int level = 0;
    int sublevel = 0;
    if (!ReadLevelCode(profile.GetString("whirlpoolwarp", std::string()), level, sublevel))
        return;
    if (!app.mLevelsManager || !app.mLevelsManager->GetSublevel(level, sublevel)) {
        app.GetSystem().LogLine("Whirlpool: \"whirlpoolwarp\" names no sublevel; the warp stays here");
        return;
    }
    mWarpLevel = level;
    mWarpSublevel = sublevel;
    // Cash is read only for a target that exists.
    mWarpCash = profile.GetInt("whirlpoolcash", 0);
}

void Whirlpool::MakeArrow()
{
    // Kept after AddChild, so Close can hide it.
    mArrow = new GameObject();
    mArrow->SetAnimByName(kArrowAnim);
    mArrow->SetAngle(GetTuningFloat(0, TUNING_KEY, -0.5f) * kPi);
    mArrow->PlayAnimIndex(0, true);
    AddChild(mArrow);
    mArrow->SetPosXY(0.0f, GetTuningFloat(0, TUNING_KEY, -100.0f) * ScreenScale());
}

void Whirlpool::BeginGame()
{
    if (mBoard) {
        // Example: a width of 800 clears everything from -1000 up to x 1200.
        mBoard->KillObjectsInRange(
            -1000.0f, GetTuningFloat(0, TUNING_KEY, 1.5f) * static_cast<float>(mBoard->mWidth), nullptr);
    }
}

void Whirlpool::Update()
{
    GameObject::Update();
    if (!mBoard)
        return;
    switch (mState) {
    case STATE_APPEARING:
        UpdateAppearing();
        break;
    case STATE_WAITING:
        UpdateWaiting();
        break;
    case STATE_WARPING:
        UpdateWarping();
        break;
    case STATE_CLOSING:
        UpdateClosing();
        break;
    default:
        break;
    }
}

void Whirlpool::UpdateAppearing()
{
    // At a rate of 2 per second the whirlpool appears in half a second.
    mFade += GetTuningFloat(0, TUNING_KEY, 2.0f) * StepSeconds(*mBoard);
    if (mFade >= 1.0f) {
        mFade = 1.0f;
        mState = STATE_WAITING;
    }
}

void Whirlpool::UpdateWaiting()
{
    mLifeTime -= StepSeconds(*mBoard);
    if (mLifeTime <= 0) {
        // Closes and drops its collision masks, yet the blink below still runs this update.
        Close();
        mCollideFlags = 0;
        SetDamageFlags(0);
        SetCollidable(false);
    }
    // Pushed to an edge it closes as well, keeping its masks: the closing
    // state ignores contacts anyway.
    const float x = mPos.x;
    const float width = static_cast<float>(mBoard->mWidth);
    // Example: a width of 800 closes it left of 40 or right of 760.
    if (x >= GetTuningFloat(0, TUNING_KEY, 0.95f) * width || x <= GetTuningFloat(0, TUNING_KEY, 0.05f) * width)
        Close();
    UpdateBlink();
}

void Whirlpool::Close()
{
    mState = STATE_CLOSING;
    mShowText = false;
    if (mArrow)
        mArrow->SetVisible(false);
}

// The text shows for 2.0 s, hides for 0.9 s, shows for 1.6 s and so on,
// faster and faster, down to 0.1 s shown and 0.05 s hidden.
void Whirlpool::UpdateBlink()
{
    mBlinkTimer -= StepSeconds(*mBoard);
    if (mBlinkTimer > 0)
        return;
    mShowText = !mShowText;
    mBlinkInterval = std::max(GetTuningFloat(0, TUNING_KEY, 0.1f), mBlinkInterval - GetTuningFloat(0, TUNING_KEY, 0.2f));
    mBlinkTimer = mBlinkInterval;
    if (!mShowText)
        mBlinkTimer = GetTuningFloat(0, TUNING_KEY, 0.5f) * mBlinkInterval;
}

void Whirlpool::UpdateWarping()
{
    const float step = StepSeconds(*mBoard);
    // mSpinSpeed is radians per update and grows each step, so the spiral speeds up. The distance
    // shrinks 150 units a second; a head 300 away arrives in 2 seconds.
    mSpinSpeed += GetTuningFloat(0, TUNING_KEY, 0.5f) * kPi * step;
    mWarpAngle -= mSpinSpeed;
    mWarpDistance -= GetTuningFloat(0, TUNING_KEY, 150.0f) * step;
    if (mWarpDistance <= 0) {
        mWarpDistance = 0;
        FinishWarp();
    }
    // Still runs after FinishWarp, putting the head on the centre.
    PlaceHead();
}

void Whirlpool::FinishWarp()
{
    GameApp& app = *mBoard->mApp;
    PlayerProfile& profile = *app.mProfile;
    // The level is set before the screen queue is rebuilt and this board's screen ends.
    profile.SetLevel(mWarpLevel, mWarpSublevel);
    profile.SetBool("nostorecontinuesthislevel", true);
    app.mScreenQueue.clear();
    app.QueueScreen(SCREEN_STORE);
    app.ScreenDone(mBoard);
    // The coins and shells of the level so far are paid as at its end,
    // then the warp's cash on top.
    mBoard->PayEscrow();
    float coinChanceMult = 1.0f;
    app.mParmStore->GetFloatParm("Game", "Coin chance mult", &coinChanceMult);
    // 1.0 is the value the parameter call starts from. Example: cash 200 at 1.5 pays 300; the
    // product is truncated.
    profile.SetMoney(profile.GetMoney() + static_cast<int>(static_cast<float>(mWarpCash) * coinChanceMult));
    mState = STATE_DONE;
}

void Whirlpool::PlaceHead()
{
    GameObject* head = mBoard->mPlayer;
    if (!head)
        return;
    const Vec2 centre = GetWorldPos();
    // Undoes OnCollide's atan2(-dy, dx): cos × distance gives dx, and -sin × distance gives dy, so
    // the first placement leaves the head where it was.
    head->SetPos({ centre.x + std::cos(mWarpAngle) * mWarpDistance, centre.y - std::sin(mWarpAngle) * mWarpDistance });
    // The head turns with the spin.
    head->SetAngle(head->mAngle - mSpinSpeed);
}

void Whirlpool::UpdateClosing()
{
    mFade -= GetTuningFloat(0, TUNING_KEY, 1.0f) * StepSeconds(*mBoard);
    if (mFade <= 0) {
        SetDead(true);
        mFade = 0;
    }
}

void Whirlpool::OnCollide(Contact& contact)
{
    // Only in WAITING: the state change makes later contacts in the same warp do nothing.
    if (mState != STATE_WAITING || !mBoard || !mBoard->mPlayer || contact.other != mBoard->mPlayer)
        return;
    GameObject* head = mBoard->mPlayer;
    mState = STATE_WARPING;
    const float step = StepSeconds(*mBoard);
    mBoard->mScreenFlash = 0.01f;
    mBoard->mScreenFlashStep = GetTuningFloat(0, TUNING_KEY, 1.0f) * step;
    // A tuned rate of zero is replaced by minus one step.
    if (mBoard->mScreenFlashStep == 0.0f)
        mBoard->mScreenFlashStep = -step;
    mBoard->mApp->PlaySound(kWarpSound, 1.0f, false, true, false);
    const Vec2 centre = GetWorldPos();
    const Vec2 at = head->GetWorldPos();
    const float dx = at.x - centre.x;
    const float dy = at.y - centre.y;
    mWarpDistance = std::sqrt(dx * dx + dy * dy);
    mWarpAngle = std::atan2(-dy, dx);
    // Controls and invulnerability are not restored here.
    mBoard->SetControlsEnabled(false);
    head->SetInvulnerable(true);
    mSpinSpeed = 0;
}

void Whirlpool::DoDamage(Contact& contact)
{
    // Routes damage contacts from the player into the same warp start.
    if (mBoard && contact.other && contact.other == mBoard->mPlayer)
        OnCollide(contact);
}

void Whirlpool::Draw(IGraphicsDevice* device)
{
    // Example: mFade 0.5 gives alpha 127.
    device->SetColorRGBA(255, 255, 255, static_cast<int>(255.0f * mFade));
    GameObject::Draw(device);
    if (mState == STATE_WAITING && mShowText)
        DrawDescription(device);
}

void Whirlpool::DrawDescription(IGraphicsDevice* device)
{
    device->SetFontByName(kDescriptionFont);
    if (!device->GetFont())
        return;
    device->SetColorRGBA(255, 255, 255, 255);
    const float scale = ScreenScale();
    const int width = static_cast<int>(static_cast<float>(GetTuningInt(0, TUNING_KEY, 500)) * scale);
    const int height = static_cast<int>(static_cast<float>(GetTuningInt(0, TUNING_KEY, 300)) * scale);
    // A box 500 by 300 at scale 1, centred on x and starting 150 above the whirlpool.
    const int left = static_cast<int>(mPos.x - static_cast<float>(width / 2));
    const int top = static_cast<int>(mPos.y - static_cast<float>(GetTuningInt(0, TUNING_KEY, 150)) * scale);
    device->DrawStringInRectEx(GetLocalizedString("warpdesc"), Rect(left, top, width, height), true, false, true);
}

void Whirlpool::Shock(float /*seconds*/, GameObject* /*source*/) { }

void Whirlpool::Freeze(float /*seconds*/) { }

bool Whirlpool::IsEnabled()
{
    // True through the closing fade too, until mFade reaches 0.
    return mFade > 0;
}

} // namespace AppLib
