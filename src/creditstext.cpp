// The credits' sections: banners at the credits anim's marker and timed
// text blocks (update steps 8 and 10, draw step 8).
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "src/credits.h"
#include "src/gameapp.h"

#include <algorithm>
#include <string>

namespace AppLib {

namespace {

constexpr const char* kMarker = "creditmarker";
constexpr const char* kGradientFont = "FONT_BUTTON_LAB_BIG";
constexpr const char* kLineFont = "FONT_BUTTON_LAB";
const Color kRed { 255, 0, 0 };
const Color kYellow { 255, 255, 0 };
const Color kWhite { 255, 255, 255 };

std::u16string Text(const std::string& key)
{
    return GetLocalizedString(key);
}

uint32_t ScaledColor(Color color, float alpha)
{
    color.Scale(alpha);
    return color.ToInt();
}

int Alpha255(float alpha)
{
    return static_cast<int>(alpha * 255.0f);
}

// Without a font the spacing is 0, and lines stack only by their tuned gaps.
int LineSpacing(IGraphicsDevice* device)
{
    const Font* font = device->GetFont();
    return font ? font->GetLineSpacing() : 0;
}

} // namespace

// A row whose start time is 0 or below never fires, since UpdateTimedSections skips timers already
// at or under 0.
void CreditsScreen::ResetSectionTimers()
{
    for (CreditsSection& section : gCreditsSections)
        section.mTimer = section.mStartTime;
}

BannerMessage* CreditsScreen::AddBanner(const std::u16string& text, const char* fontId, Color first, Color second)
{
    // Banners start centered across and 32% down the screen; the callers move them afterwards.
    mBanners.push_back(BannerMessage::Announcement(fontId, text, first, second,
        GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(mWidth),
        GetTuningFloat(0, TUNING_KEY, 0.32f) * static_cast<float>(mHeight)));
    return &mBanners.back();
}

// One appearance of the marker shows one section, however many frames it
// lasts; past the table's last row nothing shows.
void CreditsScreen::UpdateSectionBanners()
{
    Vec2 marker;
    if (!mCreditsAnim || !mCreditsAnim->GetObjectPos(&marker, kMarker)) {
        // Arming while the marker is absent makes its next appearance count once.
        mMarkerArmed = true;
        return;
    }
    if (!mMarkerArmed)
        return;
    mMarkerArmed = false;
    if (mSectionIndex >= kCreditsSectionCount)
        return;
    ShowSectionBanners(gCreditsSections[static_cast<size_t>(mSectionIndex)],
        { static_cast<float>(mWidth / 2) + marker.x, static_cast<float>(mHeight / 2) + marker.y });
    // mSectionIndex is shared with UpdateTimedSections, so banners and timed blocks advance the
    // same counter.
    ++mSectionIndex;
}

void CreditsScreen::ShowSectionBanners(const CreditsSection& section, Vec2 at)
{
    const float pitch = GetTuningFloat(0, TUNING_KEY, 1.0f);
    mApp->PlaySoundFile("SOUND_HUGEWAVE", 0.0f, RandomFloatRange(-pitch, pitch), 1.0f, false, true, false);
    const std::string sectionKey = section.mKey;
    const float s = ScreenScale();
    BannerMessage* title = AddBanner(Text(sectionKey + "_title"), "FONT_MEGA", kRed, kYellow);
    title->mX = at.x;
    title->mY = at.y;
    BannerMessage* name = AddBanner(Text(sectionKey + "_name"), "FONT_MEGA", kWhite, kWhite);
    name->mX = at.x;
    name->mY = at.y + GetTuningFloat(0, TUNING_KEY, 70.0f) * s;
    const std::u16string subName = Text(sectionKey + "_subname");
    // Without a sub-name, only the title and name banners appear.
    if (subName.empty())
        return;
    BannerMessage* sub = AddBanner(subName, "FONT_BUTTON_BIG", kWhite, kWhite);
    sub->mX = at.x;
    sub->mY = at.y + GetTuningFloat(0, TUNING_KEY, 120.0f) * s;
}

// A row whose timer runs out becomes the shown block, replacing any other;
// the block fades in, holds for its duration and fades out.
void CreditsScreen::UpdateTimedSections(float dt)
{
    for (CreditsSection& section : gCreditsSections) {
        if (section.mTimer <= 0.0f)
            continue;
        section.mTimer -= dt;
        if (section.mTimer > 0.0f)
            continue;
        // mTimedSection serves only as a shown flag by its sign; the key and place come from the
        // row. When several rows run out in one update, the last one in the table wins.
        mTimedSection = mSectionIndex;
        ++mSectionIndex;
        mTimedSectionAlpha = 0.0f;
        mTimedSectionTime = section.mDuration;
        mTimedSectionPos = { section.mX, section.mY };
        mTimedSectionKey = section.mKey;
    }
    if (mTimedSection < 0)
        return;
    mTimedSectionTime -= dt;
    const float rate = GetTuningFloat(0, TUNING_KEY, 1.0f) * dt;
    // With duration 3 and a rate of 1 per second, alpha reaches 1 after 1 s and holds to 3 s. It
    // then falls to 0 and clears the block near 4 s. A duration under 1 s never reaches full
    // alpha.
    if (mTimedSectionTime > 0.0f) {
        mTimedSectionAlpha = std::min(1.0f, mTimedSectionAlpha + rate);
        return;
    }
    mTimedSectionAlpha -= rate;
    if (mTimedSectionAlpha <= 0.0f)
        mTimedSection = -1;
}

void CreditsScreen::DrawGradientText(IGraphicsDevice* device, const std::u16string& text, float x, float y, float alpha)
{
    device->SetColorRGBA(255, 255, 255, Alpha255(alpha));
    device->SetFontByName(kGradientFont);
    device->mUseCornerColors = 1;
    device->SetDrawMode(0);
    // The first two corners are red and the last two yellow, each dimmed by alpha.
    device->mCornerColors[0] = ScaledColor(kRed, alpha);
    device->mCornerColors[1] = ScaledColor(kRed, alpha);
    device->mCornerColors[2] = ScaledColor(kYellow, alpha);
    device->mCornerColors[3] = ScaledColor(kYellow, alpha);
    const int width = device->StringWidth(text);
    // Centered on x: a 200-pixel-wide string at x 400 starts at 300.
    device->DrawString(text, static_cast<int>(x) - width / 2, static_cast<int>(y));
    // Turned off so later text draws in the plain color.
    device->mUseCornerColors = 0;
}

// The heading, then the lines key + "0", "1" ... up to the first empty
// one: "!text" a shaded sub-heading, anything else (a lone "!" too) a
// plain white line.
void CreditsScreen::DrawTimedSection(IGraphicsDevice* device)
{
    const float alpha = mTimedSectionAlpha;
    const float x = mTimedSectionPos.x;
    float y = mTimedSectionPos.y;
    const float gap = GetTuningFloat(0, TUNING_KEY, 10.0f);
    DrawGradientText(device, Text(mTimedSectionKey), x, y, alpha);
    // This step uses the heading font's spacing, since the line font is set only afterwards.
    y += static_cast<float>(LineSpacing(device)) + gap;
    device->SetFontByName(kLineFont);
    for (int n = 0;; ++n) {
        const std::u16string line = Text(mTimedSectionKey + std::to_string(n));
        if (line.empty())
            break;
        if (line.size() >= 2 && line[0] == u'!') {
            DrawGradientText(device, line.substr(1), x, y, alpha);
            // DrawGradientText left the heading font set. The line font is restored before the
            // spacing is read, so sub-headings advance by the line font's spacing.
            device->SetFontByName(kLineFont);
            y += static_cast<float>(LineSpacing(device)) + gap;
            continue;
        }
        device->SetColorRGBA(255, 255, 255, Alpha255(alpha));
        const int width = device->StringWidth(line);
        device->DrawString(line, static_cast<int>(x) - width / 2, static_cast<int>(y));
        // Plain lines stack tighter, at line spacing minus 5, against plus 10 after headings.
        y += static_cast<float>(LineSpacing(device)) + GetTuningFloat(0, TUNING_KEY, -5.0f);
    }
}

} // namespace AppLib
