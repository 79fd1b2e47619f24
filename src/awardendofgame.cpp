// The award screen at the end of the game (the award "WIN"): confetti rains
// over the screen animation, big texts congratulate the player (on the
// first win with how many runs it took), the creature laughs in the middle,
// and when the laugh ends the screen ends itself; the screen flow then
// shows the credits and the title. The done button stays hidden, so the
// player cannot end it sooner.

#include "src/awardscreen.h"

#include "appframework/animlib/anim.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/imageref.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "src/confettipiece.h"
#include "src/gameapp.h"
#include "src/playerprofile.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr const char* kLaughAnim = "images/credits/krel_laugh.m5k";
constexpr const char* kConfettiImage = "images/title/confetti";
constexpr const char* kFont = "FONT_MEGA";
constexpr const char* kWinsKey = "wins";

const Color kWhite(255, 255, 255, 255);

} // namespace

void AwardScreen::SetupEndOfGame()
{
    mEndOfGame = true;
    mFeatureAnim = AnimLib::GetAnim(kLaughAnim);
    if (!mFeatureAnim)
        return;
    mFeatureAnim->mListener = this;
    mFeatureAnim->GotoFrame(0, false);
}

void AwardScreen::CountWin()
{
    mApp->mProfile->AddInt(kWinsKey, 1);
}

// ---------------------------------------------------------------------------
// The step

void AwardScreen::UpdateConfetti()
{
    SystemManager& system = mApp->GetSystem();
    const int width = system.GetScreenWidth();
    const int height = system.GetScreenHeight();
    if (static_cast<int>(mConfetti.size()) < GetTuningInt(0, TUNING_KEY, 500)
        && RandomInt(static_cast<uint32_t>(GetTuningInt(0, TUNING_KEY, 2))) == 0)
        mConfetti.push_back(new ConfettiPiece(width, height));
    // A piece that leaves is replaced at its index by the next one.
    for (size_t i = 0; i < mConfetti.size();) {
        ConfettiPiece* piece = mConfetti[i];
        if (piece->IsOut(width, height)) {
            delete piece;
            mConfetti.erase(mConfetti.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        piece->Move();
        ++i;
    }
}

void AwardScreen::DeleteConfetti()
{
    for (ConfettiPiece* piece : mConfetti)
        delete piece;
    mConfetti.clear();
}

// ---------------------------------------------------------------------------
// Drawing

void AwardScreen::DrawEndOfGame(IGraphicsDevice* device)
{
    DrawConfetti(device);
    device->SetColor(kWhite);
    Font* font = mApp->GetFont(kFont);
    if (!font)
        return;
    device->SetFont(font);
    SystemManager& system = mApp->GetSystem();
    const int width = system.GetScreenWidth();
    const int height = system.GetScreenHeight();
    const auto middle = GetTuningFloat(0, TUNING_KEY, 0.49f) * static_cast<float>(width);

    const std::u16string title = GetLocalizedString("endofgame");
    device->DrawString(title, static_cast<int>(middle - static_cast<float>(device->StringWidth(title) / 2)),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.15f) * static_cast<float>(height)));
    const Rect below(
        0, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.7f) * static_cast<float>(height)), width, height);
    device->DrawStringInRectEx(GetLocalizedString("endofgame2"), below, true, false, true);
    const std::u16string runs = RunCountLine();
    if (!runs.empty())
        device->DrawString(runs, static_cast<int>(middle - static_cast<float>(device->StringWidth(runs) / 2)),
            static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.875f) * static_cast<float>(height)));
}

void AwardScreen::DrawConfetti(IGraphicsDevice* device)
{
    ImageRef image;
    mApp->GetImage(image, kConfettiImage, true, false);
    Image* picture = image.Get();
    if (!picture)
        return;
    for (const ConfettiPiece* piece : mConfetti) {
        device->SetColor(piece->color);
        device->DrawImageMatrixAt(picture, piece->Transform(), 0, 0);
    }
}

std::u16string AwardScreen::RunCountLine()
{
    const PlayerProfile& profile = *mApp->mProfile;
    if (profile.GetInt(kWinsKey, 0) != 1)
        return std::u16string();
    const int failedRuns = profile.GetFailedRuns();
    if (failedRuns == 0)
        return GetLocalizedString("winoneruncount");
    return FillNumberField(GetLocalizedString("winruncount"), failedRuns + 1);
}

} // namespace AppLib
