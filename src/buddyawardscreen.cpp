/*
 * Buddy award screen in which one scene anim drives everything through its listener callbacks. The
 * "hatch" event sets mTextShown and starts the done button's countdown, which Update runs down.
 * BeginNamedDraw is called while the scene draws and replaces the placeholder with the glow and
 * the buddy anim. Update advances the glow and the buddy only while the scene's current frame has
 * the placeholder, so both stand still otherwise. SetupAward fills in the name and description
 * lines, and DrawTexts lays them out scaled from a 768-pixel-high layout.
 */
#include "src/buddyawardscreen.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"
#include "src/playerprofile.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = 3.14159265f;
constexpr const char* kSceneAnim = "images/awardscreen/buddy screen.m5k";
constexpr const char* kGlowAnim = "images/awardscreen/buddy_selector_glow.m5k";
constexpr const char* kBuddyAnimPattern = "images/awardscreen/buddyaward_%s.m5k";
constexpr const char* kHugeFont = "FONT_AWARDSCREEN_HUGE";
constexpr const char* kBigFont = "FONT_AWARDSCREEN_BIG";
constexpr const char* kHatchEvent = "hatch";
constexpr const char* kPlaceholder = "buddy_placement";

const Color kWhite(255, 255, 255, 255);

// The anim of the name at its first frame, looping or played once; null
// when it does not load.
AnimLib::Anim* AnimAtStart(const std::string& name, bool loop)
{
    AnimLib::Anim* anim = AnimLib::GetAnim(name);
    if (anim)
        anim->GotoFrame(0, loop);
    return anim;
}

} // namespace

BuddyAwardScreen::BuddyAwardScreen(GameApp* app)
    : AwardScreen(app)
{
    mSceneAnim = AnimAtStart(kSceneAnim, false);
    // As the listener, this screen receives the scene's events and named-draw callbacks.
    if (mSceneAnim)
        mSceneAnim->mListener = this;
    mGlowAnim = AnimAtStart(kGlowAnim, true);
    mHugeFont = app->GetFont(kHugeFont);
    mBigFont = app->GetFont(kBigFont);
    mPlayMusic = false;
}

BuddyAwardScreen::~BuddyAwardScreen()
{
    if (mSceneAnim) {
        // The listener is cleared before the release, so the anim keeps no pointer to this screen
        // if it lives on.
        mSceneAnim->mListener = nullptr;
        mSceneAnim->Release();
    }
    if (mGlowAnim)
        mGlowAnim->Release();
    if (mBuddyAnim)
        mBuddyAnim->Release();
}

// ---------------------------------------------------------------------------
// Set-up

void BuddyAwardScreen::SetupAward(const std::string& award, bool /*isNew*/)
{
    mApp->mProfile->SetString("newbuddy", award);
    // For example, award "x" gives "images/awardscreen/buddyaward_x.m5k"; a missing anim leaves
    // mBuddyAnim null.
    mBuddyAnim = AnimAtStart(StrFormat(kBuddyAnimPattern, award.c_str()), true);
    mBuddyName = GetLocalizedString("buddyscreen" + award + "name");
    SplitDescription(GetLocalizedString("buddyscreen" + award + "desc"));
}

// Example: "A\bB\nC" gives the huge line "AB" and the normal line "C". A backslash-b marks its
// whole line, wherever it appears in it. Lines are appended and never cleared, so a second set-up
// would add to the first set.
void BuddyAwardScreen::SplitDescription(const std::u16string& text)
{
    std::u16string line;
    int huge = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The i + 1 bound keeps the lookahead inside the text; a backslash in the last position is
        // kept as text.
        const bool escape = text[i] == u'\\' && i + 1 < text.size();
        if (escape && text[i + 1] == u'n') {
            mDescLines.push_back(line);
            mDescLineHuge.push_back(huge);
            line.clear();
            huge = 0;
            ++i;
        } else if (escape && text[i + 1] == u'b') {
            huge = 1;
            ++i;
        } else {
            line += text[i];
        }
    }
    if (!line.empty()) {
        mDescLines.push_back(line);
        mDescLineHuge.push_back(huge);
    }
}

void BuddyAwardScreen::AddedToManager(WidgetManager* manager)
{
    AwardScreen::AddedToManager(manager);
    mDoneButton->SetVisible(false);
    // On a 1024 × 768 screen, the button moves to (844, 672).
    mDoneButton->Move(static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.825f) * static_cast<float>(mWidth)),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.875f) * static_cast<float>(mHeight)));
}

// ---------------------------------------------------------------------------
// The step

void BuddyAwardScreen::Update()
{
    Widget::Update();
    const float dt = StepSeconds();
    if (mSceneAnim)
        mSceneAnim->Update(dt);
    if (PlaceholderShows()) {
        // The glow turns by a fixed 0.001π each step, whatever the step's length, and the angle is
        // never wrapped.
        mGlowAngle += GetTuningFloat(0, TUNING_KEY, 0.001f) * kPi;
        if (mGlowAnim)
            mGlowAnim->Update(dt);
        if (mBuddyAnim)
            mBuddyAnim->Update(dt);
    }
    if (mTextShown) {
        mBobPhase += GetTuningFloat(0, TUNING_KEY, 2.0f) * dt;
        // One subtraction is enough because a step adds far less than 2π.
        if (mBobPhase >= 2.0f * kPi)
            mBobPhase -= 2.0f * kPi;
    }
    // The delay fires only once: after ShowDoneButton it stays at or below zero and is not counted
    // again.
    if (mButtonDelay > 0.0f) {
        mButtonDelay -= dt;
        if (mButtonDelay <= 0.0f)
            ShowDoneButton();
    }
}

bool BuddyAwardScreen::PlaceholderShows() const
{
    Vec2 place;
    // The placeholder is present only on the scene frames that contain it.
    return mSceneAnim && mSceneAnim->GetObjectPos(&place, kPlaceholder);
}

void BuddyAwardScreen::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event != kHatchEvent)
        return;
    // -1 means that no award music is loaded.
    if (mMusicId != -1)
        mApp->PlayMusic(mMusicId);
    mTextShown = true;
    // A button that already shows, for instance after an earlier press, gets no new delay.
    if (mDoneButton && !mDoneButton->mVisible)
        mButtonDelay = GetTuningFloat(0, TUNING_KEY, 1.0f);
}

void BuddyAwardScreen::MouseDown(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/)
{
    ShowDoneButton();
}

void BuddyAwardScreen::JoyButtonDown(int /*pad*/, int /*button*/)
{
    ShowDoneButton();
}

// ---------------------------------------------------------------------------
// Drawing

void BuddyAwardScreen::Draw(IGraphicsDevice* device)
{
    device->SetColor(kWhite);
    device->SetDrawMode(0);
    if (mSceneAnim) {
        Matrix3 centre;
        // Integer halves, so on odd sizes the centre is rounded down.
        centre.Translate(static_cast<float>(mWidth / 2), static_cast<float>(mHeight / 2));
        mSceneAnim->Draw(device, &centre);
    }
    if (mTextShown)
        DrawTexts(device);
}

void BuddyAwardScreen::DrawTexts(IGraphicsDevice* device)
{
    // k scales from a 768-pixel-high layout; on a 1536-high screen k = 2, and the name sits at
    // 320.
    const float k = static_cast<float>(mApp->GetSystem().GetScreenHeight()) / 768.0f;
    DrawCentred(device, mBigFont, GetLocalizedString("youhavefound"),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 85.0f) * k));
    DrawCentred(device, mHugeFont, mBuddyName, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 160.0f) * k));

    const int width = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.9f) * static_cast<float>(mWidth));
    // The area is centred across the screen, tuned to 0.9 of its width and starting at 650 × k.
    Rect area(mWidth / 2 - width / 2, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 650.0f) * k), width,
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 1.0f) * static_cast<float>(mHeight)));
    const float lineStep = GetTuningFloat(0, TUNING_KEY, 60.0f) * k;
    for (size_t i = 0; i < mDescLines.size(); ++i) {
        device->SetFont(mDescLineHuge[i] ? mHugeFont : mBigFont);
        device->DrawStringInRect(mDescLines[i], area, true, false);
        // Each line moves down by a fixed 60 × k, whatever its font.
        area.y = static_cast<int>(static_cast<float>(area.y) + lineStep);
    }
}

void BuddyAwardScreen::DrawCentred(IGraphicsDevice* device, Font* font, const std::u16string& text, int y)
{
    if (!font)
        return;
    device->SetFont(font);
    // Half the string's width is taken off the centre so that the text straddles it.
    device->DrawString(text, mWidth / 2 - device->StringWidth(text) / 2, y);
}

// The glow and the buddy are drawn in the placeholder's own space, about
// its origin.
void BuddyAwardScreen::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    // The name is lowered first, so any letter case of the placeholder matches.
    if (!info->name || StringToLower(info->name) != kPlaceholder)
        return;
    if (mGlowAnim) {
        Matrix3 turn;
        turn.Rotate(mGlowAngle);
        // The rotation comes after the placeholder's matrix, so it acts in the placeholder's
        // space.
        const Matrix3 glow = *info->matrix * turn;
        mGlowAnim->Draw(device, &glow);
    }
    if (mBuddyAnim) {
        const float k = static_cast<float>(mApp->GetSystem().GetScreenHeight()) / 768.0f;
        Matrix3 bob;
        // The buddy rises and falls by up to 10 × k pixels, following the sine of the bob phase.
        bob.Translate(0.0f, GetTuningFloat(0, TUNING_KEY, 10.0f) * k * std::sin(mBobPhase));
        const Matrix3 buddy = *info->matrix * bob;
        mBuddyAnim->Draw(device, &buddy);
    }
    // Suppressed so that the placeholder's own art is not drawn.
    info->mode = AnimLib::AnimCallbackInfo::kSuppress;
}

} // namespace AppLib
