// The shell shop's update and its keeper: the purchase effects ended and
// started one at a time, done shown only while nothing happens, the
// buttons kept in line with the shells, the anims; the keeper's welcome,
// idle, blink and slap lines, and the speech bubble's timing.

#include "src/shellstore.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/soundinstance.h"
#include "appframework/soundmanager.h"
#include "appframework/stringtable.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/awardscreen.h"
#include "src/gameapp.h"
#include "src/mousetrap.h"
#include "src/playerprofile.h"
#include "src/shellstorebutton.h"

#include <cstdint>

namespace AppLib {

namespace {

constexpr const char* kSpeechFont = "FONT_SPEECH";
// The bubble starts at scale 0.25 and grows 5 per second until it passes 1.25 (about 0.2 s). It
// then shrinks 3 per second back to 1 (about 0.08 s), holds for 4 seconds, and closes from 1 at 3
// per second (about 0.33 s).
constexpr float kSpeechStartScale = 0.25f;
constexpr float kSpeechGrowRate = 5.0f;
constexpr float kSpeechOvershoot = 1.25f;
constexpr float kSpeechSettleRate = 3.0f;
constexpr float kSpeechHoldSeconds = 4.0f;
constexpr float kSpeechCloseRate = 3.0f;

// The texts of "<format>" for 0, 1, ... up to the first key without one.
std::vector<std::u16string> NumberedTexts(const char* format)
{
    std::vector<std::u16string> texts;
    for (int i = 0;; ++i) {
        // A key whose text comes back empty counts as missing, so the list stops there. If key 2
        // is missing, keys 3 and on are never read.
        std::u16string text = GetLocalizedString(StrFormat(format, i));
        if (text.empty())
            return texts;
        texts.push_back(std::move(text));
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The update

void ShellStore::Update()
{
    WidgetManager& manager = *mApp->mWidgetManager;
    // The Done button's visibility here is the one set by the previous update, because SetVisible
    // comes a few lines below.
    if ((!manager.mFocusWidget || manager.mFocusWidget == this) && mDoneButton && mDoneButton->mVisible)
        manager.SetFocus(mDoneButton);
    // The idle test comes after StepEffect, so it already reflects an effect that ended or started
    // in this step.
    StepEffect();
    const bool idle = mEffectQueue.empty() && mEffectKind == SHELLSHOP_EFFECT_NONE;
    if (mDoneButton)
        mDoneButton->SetVisible(idle);

    // Every anim moves by the fixed update interval; a null anim is skipped.
    const float dt = mApp->GetSystem().GetUpdateInterval();
    for (AnimLib::Anim* anim : { mShopAnim, mKeeperAnim, mParticlesAnim }) {
        if (anim)
            anim->Update(dt, false);
    }
    PlaceButtonPanel();
    mHeartUI->Update();
    mHeartUI->SetPosXY(0.0f, GetTuningFloat(0, TUNING_KEY, 690.0f) * ScreenScale());
    // While an effect runs, the buttons keep whatever state they have, and affordability is not
    // rechecked.
    if (mEffectKind == SHELLSHOP_EFFECT_NONE)
        EnableAffordableButtons();
    mDisplayedShells = mApp->mProfile->GetInt("shells", 0);
    UpdateSpeech();
}

void ShellStore::StepEffect()
{
    // Only one effect runs at a time. From NONE, the oldest queued kind is taken off the front and
    // started, at most one per step. An award ends only once the award screen reports done, and
    // waits while there is none. A heart speech ends once the bubble has fully closed. A heart
    // refill ends on the first step after it started.
    switch (mEffectKind) {
    case SHELLSHOP_EFFECT_NONE:
        if (!mEffectQueue.empty()) {
            const int kind = mEffectQueue.front();
            mEffectQueue.erase(mEffectQueue.begin());
            StartEffect(kind);
        }
        break;
    case SHELLSHOP_EFFECT_AWARD:
        if (mAwardScreen && mAwardScreen->mDone)
            EndAwardEffect();
        break;
    case SHELLSHOP_EFFECT_HEARTSPEECH:
        // Say sets SPEECH_NONE at once when the font is missing, so such a speech ends on the next
        // step.
        if (mSpeechState == SPEECH_NONE) {
            RestoreButtons();
            mEffectKind = SHELLSHOP_EFFECT_NONE;
        }
        break;
    case SHELLSHOP_EFFECT_HEARTREFILL:
        if (mMouseTrap)
            mMouseTrap->SetVisible(false);
        mEffectKind = SHELLSHOP_EFFECT_NONE;
        break;
    default:
        break;
    }
}

void ShellStore::EnableAffordableButtons()
{
    const int shells = mApp->mProfile->GetShells();
    for (ShellStoreButton* button : mButtons) {
        // Hidden and sold-out buttons are left untouched. A price equal to the shells enables the
        // button: price 10 with 10 shells gives enabled, and 11 gives disabled.
        if (button && button->mVisible && !button->mSoldOut)
            button->SetDisabled(button->mPrice > shells);
    }
}

// ---------------------------------------------------------------------------
// The keeper

void ShellStore::AnimDone(AnimLib::Anim* anim)
{
    // The label is read before any PlayLabel below replaces it.
    const std::string label = anim->GetCurrentLabel();
    // The shop and particle anims only switch from their entrance to idle; other labels ending on
    // them do nothing.
    if (anim == mShopAnim || anim == mParticlesAnim) {
        if (label == "entrance")
            anim->PlayLabel(true, "idle");
        return;
    }
    if (anim != mKeeperAnim)
        return;
    if (label == "entrance") {
        SayWelcome();
        return;
    }
    // The countdown drops only while no bubble shows, because of the short-circuit. From 3 it goes
    // 2 (idle), 1 (idle), 0 (slap), so the third ending slaps.
    if (mSpeechState == SPEECH_NONE && --mSpeechCountdown <= 0) {
        SaySlap();
        return;
    }
    PlayIdle();
}

void ShellStore::PlayIdle()
{
    // A blink is chosen when RandomInt(4) returns 0.
    mKeeperAnim->PlayLabel(false, RandomInt(4) == 0 ? "blink_idle" : "idle");
}

// The very first welcome is always the first line; a shop without any
// welcome line goes straight to its idle cycle.
void ShellStore::SayWelcome()
{
    const std::vector<std::u16string> lines = NumberedTexts("mudgillwelcome%d");
    // The profile counter rises on every welcome, even when there is no line to say.
    const int count = mApp->mProfile->AddInt("mudgillspeeches", 1);
    if (lines.empty()) {
        PlayIdle();
        return;
    }
    const uint32_t index = count <= 1 ? 0 : RandomInt(static_cast<uint32_t>(lines.size()));
    Say(lines[index]);
}

// Without any slap line the keeper only slaps.
void ShellStore::SaySlap()
{
    const std::vector<std::u16string> lines = NumberedTexts("mudgillslap%d");
    if (!lines.empty())
        Say(lines[RandomInt(static_cast<uint32_t>(lines.size()))]);
    mKeeperAnim->PlayLabel(false, "slap");
    // The next slap comes after a tuned number of keeper anim endings, between 5 and 20 by
    // default.
    mSpeechCountdown = RandomIntRange(GetTuningInt(0, TUNING_KEY, 5), GetTuningInt(0, TUNING_KEY, 20));
}

// ---------------------------------------------------------------------------
// The speech bubble

void ShellStore::Say(std::u16string text)
{
    mSpeechText = std::move(text);
    mSpeechFont = mApp->GetFont(kSpeechFont);
    // Without the font there is nothing to measure or draw the text with:
    // no bubble, but the keeper still talks.
    mSpeechState = mSpeechFont ? SPEECH_OPENING : SPEECH_NONE;
    // PlaceSpeech dereferences the font, so it runs only when the font exists. The scale and grow
    // flag are still reset, and UpdateSpeech ignores them while the state is NONE.
    mSpeechScale = kSpeechStartScale;
    if (mSpeechFont)
        PlaceSpeech();
    mSpeechGrowing = true;
    if (mKeeperAnim)
        mKeeperAnim->PlayLabel(false, StrFormat("talk%d", static_cast<int>(RandomInt(2)) + 1));
    mSpeechHold = kSpeechHoldSeconds;
    // The sound plays whether or not a bubble can be shown.
    PlaySpeechSound();
}

void ShellStore::PlaceSpeech()
{
    const float s = ScreenScale();
    // With a shop 800 wide and default tunings, the bubble is 240 wide and centred at x 160, which
    // puts its left edge at 40.
    const int width = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.3f) * static_cast<float>(mWidth));
    const float centreX = GetTuningFloat(0, TUNING_KEY, 0.2f) * static_cast<float>(mWidth);
    const int centreY = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.475f) * static_cast<float>(mHeight));
    mApp->GetSystem().GetGraphicsDevice()->SetFont(mSpeechFont);
    // The bubble's spacing is the font's own offset plus a tuned -25, scaled to the screen.
    mSpeechLineSpacing = static_cast<int>(
        static_cast<float>(mSpeechFont->GetLineSpacingOffset()) + GetTuningFloat(0, TUNING_KEY, -25.0f) * s);

    // The font's spacing is swapped only for the measuring call and then restored, so other users
    // of the font keep theirs. measured receives the text's rectangle within an area of the
    // bubble's width.
    const int savedSpacing = mSpeechFont->GetLineSpacingOffset();
    mSpeechFont->SetLineSpacingOffset(mSpeechLineSpacing);
    Rect measured;
    const Rect area(0, 0, width, mHeight);
    mSpeechFont->DrawStringInRect(measured, mApp->GetSystem().GetGraphicsDevice(), mSpeechText, area,
        Color(0, 0, 0, 255), area, true, false, false);
    mSpeechFont->SetLineSpacingOffset(savedSpacing);

    const int textHeight = measured.height;
    mSpeechRect = Rect(static_cast<int>(centreX) - width / 2, centreY - textHeight / 2, width, textHeight);
    // The bubble is centred on centreY but its top never sits above 200 × s. With s = 1, centreY
    // 285 and a text height of 200, y would be 185 and becomes 200.
    const float highestTop = GetTuningFloat(0, TUNING_KEY, 200.0f) * s;
    if (highestTop > static_cast<float>(mSpeechRect.y))
        mSpeechRect.y = static_cast<int>(highestTop);
}

void ShellStore::PlaySpeechSound()
{
    SoundManager* sounds = mApp->GetSystem().GetSoundManager();
    if (!sounds)
        return;
    // Any speech sound of this shop still playing is stopped first, so lines never overlap.
    sounds->StopSound(SoundId());
    const std::string path = StrFormat("sounds/mudgillspeech%d", RandomIntRange(1, 6));
    if (SoundInstance* sound = mApp->PlaySound(path, 1.0f, false, true, false))
        sound->SetSoundId(SoundId());
}

int32_t ShellStore::SoundId() const
{
    const auto address = reinterpret_cast<uintptr_t>(this);
    // The shop's address is folded to 32 bits, so all of one shop's speech sounds share one id.
    const auto id = static_cast<int32_t>(address ^ (address >> 32));
    // 0 would stop every sound.
    return id != 0 ? id : 1;
}

void ShellStore::UpdateSpeech()
{
    const float dt = mApp->GetSystem().GetUpdateInterval();
    switch (mSpeechState) {
    // With dt 0.01, growing takes 20 steps of 0.05 from 0.25 to 1.25, and settling takes about 9
    // steps of 0.03.
    case SPEECH_OPENING:
        if (mSpeechGrowing) {
            mSpeechScale += dt * kSpeechGrowRate;
            if (mSpeechScale >= kSpeechOvershoot)
                mSpeechGrowing = false;
        } else if (mSpeechScale > 1.0f) {
            mSpeechScale -= dt * kSpeechSettleRate;
            if (mSpeechScale <= 1.0f) {
                mSpeechScale = 1.0f;
                mSpeechState = SPEECH_OPEN;
            }
        }
        break;
    // OPEN lasts exactly one update.
    case SPEECH_OPEN:
        mSpeechState = SPEECH_HOLDING;
        break;
    case SPEECH_HOLDING:
        mSpeechHold -= dt;
        if (mSpeechHold <= 0.0f)
            mSpeechState = SPEECH_CLOSING;
        break;
    case SPEECH_CLOSING:
        // Reaching NONE lets StepEffect end a heart speech and lets AnimDone count down toward a
        // slap again.
        mSpeechScale -= dt * kSpeechCloseRate;
        if (mSpeechScale <= 0.0f)
            mSpeechState = SPEECH_NONE;
        break;
    default:
        break;
    }
}

} // namespace AppLib
