/*
 * Shows the boss warning banner as a board object: an anim whose "line1", "line2", "bossname" and
 * "warning" placements are drawn as pictures rendered from the texts, plus two scrolling warning
 * tapes. SetTexts renders each text once into its own picture. AddedToBoard plays the warning
 * sound, holds the board's boss title and starts a short delay. Once the delay runs out, Update
 * opens the tapes and scrolls them. The anim's end starts a kill delay, and in its last second the
 * tapes and texts fade out together; RemovedFromBoard releases the title.
 */
#include "src/bosses/bosswarningui.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/stringtable.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr const char* kTapeFont = "FONT_BOSS_WARNING_TAPE";
constexpr const char* kTapeTextKey = "bosstapewarning";
const Color kWhite { 255, 255, 255, 255 };
// Packed corner colours of the gradient: red at the top, yellow at the
// bottom.
constexpr uint32_t kGradientTop = 0xFFFF0000u;
constexpr uint32_t kGradientBottom = 0xFFFFFF00u;

SystemManager& System()
{
    return gGameApp->GetSystem();
}

// Every open batch of the device closed for a shader switch, and opened
// again when it goes.
class BatchPause {
public:
    explicit BatchPause(IGraphicsDevice* device)
        : mDevice(device)
    {
        // The number of batches closed is counted so that the destructor reopens exactly that
        // many, leaving the device's batch depth as it found it.
        while (mDevice->InBatch()) {
            mDevice->DecBatchCount();
            ++mClosed;
        }
    }
    ~BatchPause()
    {
        for (int i = 0; i < mClosed; ++i)
            mDevice->IncBatchCount();
    }
    BatchPause(const BatchPause&) = delete;
    BatchPause& operator=(const BatchPause&) = delete;

private:
    IGraphicsDevice* mDevice;
    int mClosed = 0;
};

} // namespace

BossWarningUI::BossWarningUI() = default;

BossWarningUI::~BossWarningUI() = default;

// ---------------------------------------------------------------------------
// Texts

void BossWarningUI::SetTexts(
    const std::u16string& line1, const std::u16string& line2, const std::u16string& bossName)
{
    // Each call replaces all four pictures. An empty text leaves its picture null, so its
    // placement then draws nothing. The "warning" picture always comes from the localized
    // "warning" key.
    mLine1 = line1;
    mLine2 = line2;
    mBossName = bossName;
    mLine1Image.reset(MakeTextImage("FONT_ANNOUNCEMENT", false, line1));
    mLine2Image.reset(MakeTextImage("FONT_ANNOUNCEMENT", false, line2));
    mBossNameImage.reset(MakeTextImage("FONT_MEGA", true, bossName));
    mWarningImage.reset(MakeTextImage("FONT_SUPERMEGA", true, GetLocalizedString("warning")));
}

// Returns a new picture that the caller owns, or null without a font, a device or a text. The
// picture is 1.25 times the measured text, and the text sits centred with its baseline at 0.85 of
// the height. For example, text 200 x 40 gives a 250 x 50 picture, drawn at x = 125 - 100 = 25
// with baseline 42.
Image* BossWarningUI::MakeTextImage(const std::string& fontId, bool gradient, const std::u16string& text)
{
    Font* font = gGameApp->GetFont(fontId);
    IGraphicsDevice* device = System().GetGraphicsDevice();
    if (!font || !device || text.empty())
        return nullptr;
    device->SetFont(font);
    const int width = font->StringWidth(text);
    const int height = font->GetHeight();
    const auto imageWidth
        = static_cast<int>(static_cast<float>(width) * GetTuningFloat(0, TUNING_KEY, 1.25f));
    const auto imageHeight
        = static_cast<int>(static_cast<float>(height) * GetTuningFloat(0, TUNING_KEY, 1.25f));
    // A text the font gives no size would make a picture of no pixels.
    if (imageWidth <= 0 || imageHeight <= 0)
        return nullptr;

    auto* image = new Image(device);
    image->SetName("boss text image");
    image->InitRenderTarget(imageWidth, imageHeight, false);
    // The current target is restored once the text is drawn, so drawing elsewhere carries on where
    // it was.
    Image* previousTarget = device->GetRenderTarget();
    device->SetRenderTarget(image);
    // The width above was measured without the spacing; the picture's
    // margin takes it.
    const int savedSpacing = font->GetCharSpacing();
    font->SetCharSpacing(static_cast<int>(GetTuningFloat(0, TUNING_KEY, 3.0f) * ScreenScale()));
    device->Clear(0);
    if (gradient) {
        device->mUseCornerColors = 1;
        device->mCornerColors[0] = kGradientTop;
        device->mCornerColors[1] = kGradientTop;
        device->mCornerColors[2] = kGradientBottom;
        device->mCornerColors[3] = kGradientBottom;
    } else {
        device->SetColor(kWhite);
    }
    device->DrawString(text,
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(imageWidth)
            - static_cast<float>(width / 2)),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.85f) * static_cast<float>(imageHeight)));
    // Corner colours are switched off and the colour reset before the target goes back, so later
    // drawing is not tinted.
    device->mUseCornerColors = 0;
    device->SetColor(kWhite);
    device->SetRenderTarget(previousTarget);
    image->ReadBackBits();
    font->SetCharSpacing(savedSpacing);
    return image;
}

// ---------------------------------------------------------------------------
// The board

void BossWarningUI::Load()
{
    SetAnimByName("images/ui/bosswarning.m5k");
    if (!mAnim)
        return;
    mAnim->GotoFrame(0, false);
    // The banner's anim plays at 1.5 times normal speed.
    mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 1.5f);
}

void BossWarningUI::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    // An object added without a Load still gets its anim here.
    if (!mAnim)
        Load();
    gGameApp->PlaySound("SOUND_HUGEWAVE", 1.0f, false, true, false);
    if (board)
        board->SetBossTitleHeld(true);
    // The tapes and the reveal wait this 0.5 s; Update counts it down and sets mStarted.
    mStartDelay = GetTuningFloat(0, TUNING_KEY, 0.5f);
}

void BossWarningUI::RemovedFromBoard(BaseGame* board)
{
    if (board)
        board->SetBossTitleHeld(false);
    GameObject::RemovedFromBoard(board);
}

void BossWarningUI::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event == "warningflash")
        mFlash = 1.0f;
}

void BossWarningUI::AnimDone(AnimLib::Anim* /*anim*/)
{
    // The banner stays 3 s after its anim ends. UpdateReveal uses the last second of that to fade
    // out.
    SetKillDelay(GetTuningFloat(0, TUNING_KEY, 3.0f));
}

// ---------------------------------------------------------------------------
// Update

void BossWarningUI::Update()
{
    GameObject::Update();
    if (mBoard)
        SetPosXY(static_cast<float>(mBoard->mWidth / 2), static_cast<float>(mBoard->mHeight / 2));
    const float step = StepSeconds();
    // A "warningflash" event sets the flash to 1, and it fades at 1 a second, so the flash lasts
    // one second.
    if (mFlash > 0)
        mFlash = std::max(0.0f, mFlash - GetTuningFloat(0, TUNING_KEY, 1.0f) * step);
    if (mStartDelay > 0) {
        mStartDelay -= step;
        if (mStartDelay <= 0)
            mStarted = true;
    }
    if (!mStarted)
        return;
    UpdateReveal();
    UpdateScroll();
}

void BossWarningUI::UpdateReveal()
{
    // At 4 a second, the reveal goes from 0 to 1, or back, in a quarter of a second.
    const float rate = GetTuningFloat(0, TUNING_KEY, 4.0f) * StepSeconds();
    // Sliding in while the banner stays; fading with the texts in the last
    // second before it goes.
    if (mKillDelay == 0) {
        mReveal = std::min(1.0f, mReveal + rate);
        return;
    }
    if (mKillDelay < GetTuningFloat(0, TUNING_KEY, 1.0f))
        mReveal = std::max(0.0f, mReveal - rate);
    // The text alpha only follows the reveal once the kill delay is running; before that it keeps
    // its earlier value.
    mTextAlpha = mReveal;
}

void BossWarningUI::UpdateScroll()
{
    Font* font = gGameApp->GetFont(kTapeFont);
    const float width = font ? static_cast<float>(font->StringWidth(GetLocalizedString(kTapeTextKey))) : 0.0f;
    // The upper tape moves right and the lower one left, at 50 pixels a second. Each offset wraps
    // by one text width, so it stays within a text width at or left of 0. For example, width 200,
    // offset -10 and step 20 give 10, which wraps to -190.
    const float step = GetTuningFloat(0, TUNING_KEY, 50.0f) * StepSeconds();
    mTapeScroll1 += step;
    if (mTapeScroll1 > 0)
        mTapeScroll1 -= width;
    mTapeScroll2 -= step;
    if (mTapeScroll2 < -width)
        mTapeScroll2 += width;
}

// ---------------------------------------------------------------------------
// Drawing

void BossWarningUI::Draw(IGraphicsDevice* device)
{
    // The anim at the banner's position; its placements call
    // BeginNamedDraw.
    GameObject::Draw(device);
    if (mStarted && mBoard)
        DrawTapes(device);
    device->SetColor(kWhite);
}

void BossWarningUI::DrawTapes(IGraphicsDevice* device)
{
    device->SetFont(gGameApp->GetFont(kTapeFont));
    const std::u16string text = GetLocalizedString(kTapeTextKey);
    const int textWidth = device->StringWidth(text);
    const float scale = ScreenScale();
    // The two tapes sit 230 and 500 screen-scaled pixels down the board; the second one opens from
    // the right.
    DrawTape(device, false, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 230.0f) * scale), mTapeScroll1,
        text, textWidth);
    DrawTape(device, true, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 500.0f) * scale), mTapeScroll2,
        text, textWidth);
}

void BossWarningUI::DrawTape(
    IGraphicsDevice* device, bool fromRight, int y, float offset, const std::u16string& text, int textWidth)
{
    const int boardWidth = mBoard->mWidth;
    // The clip shows only the revealed share of the board. With width 1000 and reveal 0.5, 500
    // pixels show: from 0 for the left tape, and from 500 for the right one.
    const int revealed = static_cast<int>(static_cast<float>(boardWidth) * mReveal);
    const float scale = ScreenScale();
    device->SetClipRect(fromRight ? boardWidth - revealed : 0, 0, revealed, mBoard->mHeight);
    device->SetColorRGBA(255, 255, 0, 255);
    device->FillRect(0, y, boardWidth, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 18.0f) * scale));
    device->SetColorRGBA(0, 0, 0, 255);
    // A text of no width would never move on along the tape.
    if (textWidth > 0) {
        const auto baseline
            = static_cast<int>(static_cast<float>(y) + GetTuningFloat(0, TUNING_KEY, 19.0f) * scale);
        // The offset is never above 0, so copies laid one text width apart cover the band from its
        // left edge to the board's right edge.
        for (int x = static_cast<int>(offset); x < boardWidth; x += textWidth)
            device->DrawString(text, x, baseline);
    }
    device->ClearClipRect();
}

bool BossWarningUI::PictureOf(const std::string& placement, Image** picture, bool* zoomed)
{
    *zoomed = placement == "bossname" || placement == "warning";
    if (placement == "line1")
        *picture = mLine1Image.get();
    else if (placement == "line2")
        *picture = mLine2Image.get();
    else if (placement == "bossname")
        *picture = mBossNameImage.get();
    else if (placement == "warning")
        *picture = mWarningImage.get();
    else
        return false;
    return true;
}

void BossWarningUI::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    if (!info->name || !info->matrix)
        return;
    const std::string placement = info->name;
    Image* picture = nullptr;
    bool zoomed = false;
    // Any other placement is left to the anim to draw as usual.
    if (!PictureOf(placement, &picture, &zoomed))
        return;
    // The anim's own drawing of a known placement is always suppressed, even when its picture is
    // null.
    info->mode = AnimLib::AnimCallbackInfo::kSuppress;
    if (!picture)
        return;
    const Matrix3& transform = *info->matrix;
    // m[0] of the placement's matrix serves as the zoom, and m[5] as the picture's vertical
    // centre.
    const float zoom = zoomed ? transform.m[0] : 1.0f;
    const float width = static_cast<float>(picture->GetWidth()) * zoom;
    const float height = static_cast<float>(picture->GetHeight()) * zoom;
    // The picture is centred on the screen's horizontal middle, whatever the placement's x.
    const Rect where(static_cast<int>(static_cast<float>(System().GetScreenWidth() / 2) - width / 2),
        static_cast<int>(transform.m[5] - height / 2), static_cast<int>(width), static_cast<int>(height));
    device->SetColorRGBA(255, 255, 255, static_cast<int>(mTextAlpha * 255.0f));
    device->DrawImageStretched(picture, where.x, where.y, where.width, where.height);
    if (placement == "warning" && mFlash > 0)
        DrawFlash(device, picture, where);
    device->SetColor(kWhite);
}

void BossWarningUI::DrawFlash(IGraphicsDevice* device, Image* image, const Rect& where)
{
    const int savedShader = gGameApp->mCurrentShader;
    // The pause ends at the close of this method, after the shader is put back, so the batches
    // reopen under the saved shader.
    BatchPause pause(device);
    gGameApp->SetShader(SHADER_BRIGHTEN);
    device->SetColorRGBA(255, 255, 255, static_cast<int>(mFlash * 255.0f));
    device->DrawImageStretched(image, where.x, where.y, where.width, where.height);
    gGameApp->SetShader(savedShader);
}

} // namespace AppLib
