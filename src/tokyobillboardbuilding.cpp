/*
 * Draws a scrolling lamp sign over the "billboard" placement of a building's animation.
 * SetAnimByName measures the placement's points, makes two render targets of that size and paints
 * the grid of empty sockets into the overlay target once. Update runs down a timer, and each
 * ScrollStep drops the leftmost column of the five dot rows. When the rows run empty, ScrollStep
 * refills them glyph by glyph from the next message in turn: slogan, slogan, clock. BeginNamedDraw
 * repaints the lit lamps into the lamp target, draws it and the socket overlay centred on the
 * placement, and suppresses the placement's own drawing. The targets exist only after
 * SetAnimByName has found the placement, and every later step checks for them.
 */
#include "src/tokyobillboardbuilding.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/language.h"
#include "appframework/stringtable.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace AppLib {

REGISTER_OBJECT_CLASS(TokyoBillboardBuilding);

namespace {

constexpr int kRows = 5;
constexpr const char* kSocketImage = "images/city/tokyo/light_hole";
constexpr const char* kLampImage = "images/city/tokyo/light_lit";
constexpr const char* kPlacement = "billboard";

// The lamps' alphabet, and each character's glyph: five rows, top to
// bottom, 0x10 the leftmost lamp of a row.
constexpr const char kAlphabet[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ!,.?:0123456789";
// Indexed by a character's offset in kAlphabet, so the two must keep the same order; each row uses
// only its low five bits.
constexpr unsigned char kGlyphs[][kRows] = {
    { 0x00, 0x00, 0x00, 0x00, 0x00 }, // space
    { 0x04, 0x0A, 0x1F, 0x11, 0x11 }, // A
    { 0x1E, 0x11, 0x1E, 0x11, 0x1E }, // B
    { 0x0E, 0x11, 0x10, 0x11, 0x0E }, // C
    { 0x1E, 0x11, 0x11, 0x11, 0x1E }, // D
    { 0x1F, 0x10, 0x1C, 0x10, 0x1F }, // E
    { 0x1F, 0x10, 0x1C, 0x10, 0x10 }, // F
    { 0x0E, 0x10, 0x13, 0x11, 0x0E }, // G
    { 0x11, 0x11, 0x1F, 0x11, 0x11 }, // H
    { 0x0E, 0x04, 0x04, 0x04, 0x0E }, // I
    { 0x01, 0x01, 0x01, 0x11, 0x0E }, // J
    { 0x11, 0x12, 0x18, 0x12, 0x11 }, // K
    { 0x10, 0x10, 0x10, 0x10, 0x1F }, // L
    { 0x1B, 0x1B, 0x15, 0x11, 0x11 }, // M
    { 0x11, 0x19, 0x15, 0x13, 0x11 }, // N
    { 0x0E, 0x11, 0x11, 0x11, 0x0E }, // O
    { 0x1E, 0x11, 0x1F, 0x10, 0x10 }, // P
    { 0x0E, 0x11, 0x15, 0x13, 0x0F }, // Q
    { 0x1E, 0x11, 0x1E, 0x12, 0x11 }, // R
    { 0x0E, 0x10, 0x0E, 0x01, 0x0E }, // S
    { 0x1F, 0x04, 0x04, 0x04, 0x04 }, // T
    { 0x11, 0x11, 0x11, 0x11, 0x0E }, // U
    { 0x11, 0x11, 0x11, 0x04, 0x04 }, // V
    { 0x11, 0x11, 0x11, 0x15, 0x0A }, // W
    { 0x11, 0x0A, 0x0C, 0x0A, 0x11 }, // X
    { 0x11, 0x0A, 0x04, 0x04, 0x04 }, // Y
    { 0x1F, 0x02, 0x04, 0x08, 0x1F }, // Z
    { 0x04, 0x04, 0x04, 0x00, 0x04 }, // !
    { 0x00, 0x00, 0x00, 0x02, 0x04 }, // ,
    { 0x00, 0x00, 0x00, 0x00, 0x04 }, // .
    { 0x0E, 0x11, 0x06, 0x00, 0x04 }, // ?
    { 0x00, 0x04, 0x00, 0x04, 0x00 }, // :
    { 0x0E, 0x11, 0x11, 0x11, 0x0E }, // 0
    { 0x04, 0x0C, 0x04, 0x04, 0x0E }, // 1
    { 0x0E, 0x13, 0x06, 0x0C, 0x1F }, // 2
    { 0x0E, 0x11, 0x06, 0x11, 0x0E }, // 3
    { 0x06, 0x0A, 0x1F, 0x02, 0x02 }, // 4
    { 0x1F, 0x10, 0x1E, 0x01, 0x1E }, // 5
    { 0x0E, 0x10, 0x1E, 0x11, 0x0E }, // 6
    { 0x1F, 0x01, 0x06, 0x0C, 0x08 }, // 7
    { 0x0E, 0x11, 0x0E, 0x11, 0x0E }, // 8
    { 0x0E, 0x11, 0x0F, 0x01, 0x1E }, // 9
};
// Catches a glyph added or dropped without its character; the -1 leaves out the string's
// terminator.
static_assert(sizeof(kGlyphs) / sizeof(kGlyphs[0]) == sizeof(kAlphabet) - 1, "one glyph a character");

// A slogan between the blanks that let it scroll in and leave a gap.
std::u16string Slogan(const std::string& key)
{
    // Each blank becomes six dark columns in AppendGlyph, so 60 dark columns come before the
    // slogan and 60 after it.
    const std::u16string blanks(10, u' ');
    return blanks + GetLocalizedString(key) + blanks;
}

} // namespace

// gmtime_r converts without the machine's time zone, so the result is UTC wherever it runs.
std::pair<int, int> ReadUtcClock()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc {};
    gmtime_r(&now, &utc);
    return { utc.tm_hour, utc.tm_min };
}

// ClockText always reads the time through this pointer, so replacing it changes the time the sign
// shows.
TokyoBillboardBuilding::UtcClock TokyoBillboardBuilding::sUtcClock = &ReadUtcClock;

TokyoBillboardBuilding::TokyoBillboardBuilding()
{
    // Entry 0 is only a placeholder: ScrollStep builds the clock text afresh whenever the index
    // comes round to 0. The three entries make the cycle slogan 1, slogan 2, clock.
    mMessages = { u"  ", Slogan("tokyobillboard1"), Slogan("tokyobillboard2") };
}

TokyoBillboardBuilding::~TokyoBillboardBuilding()
{
    // Both are null until SetAnimByName finds the placement, and deleting null does nothing.
    delete mLampTarget;
    delete mOverlayTarget;
}

// ---------------------------------------------------------------------------
// Set-up

void TokyoBillboardBuilding::SetAnimByName(std::string name)
{
    EnemyBuilding::SetAnimByName(name);
    if (!mAnim)
        return;
    // Updates the new anim once so the points read below come from an updated frame.
    mAnim->Update(StepSeconds(), true);
    std::vector<Vec2> points;
    Matrix3 matrix;
    // Without the placement, or with no points, nothing is made and the targets stay as they were.
    if (!mAnim->GetObjectPoints(kPlacement, &points, &matrix) || points.empty())
        return;
    // Bounding box of the points; the starting values assume every coordinate lies within ±100000.
    float minX = 100000.0f;
    float minY = 100000.0f;
    float maxX = -100000.0f;
    float maxY = -100000.0f;
    for (const Vec2& point : points) {
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
        maxX = std::max(maxX, point.x);
        maxY = std::max(maxY, point.y);
    }
    mBillboardRect[0] = minX;
    mBillboardRect[1] = minY;
    // The +1 counts both edge pixels: points spanning x 10 to 50 and y 20 to 30 give the rect 10,
    // 20, 41, 11.
    mBillboardRect[2] = maxX - minX + 1.0f;
    mBillboardRect[3] = maxY - minY + 1.0f;
    // Targets come first because LaySockets draws into mOverlayTarget and reads its size.
    MakeTargets();
    LaySockets();
}

void TokyoBillboardBuilding::MakeTargets()
{
    // Frees the targets of an earlier anim, so calling SetAnimByName again does not leak them.
    delete mLampTarget;
    delete mOverlayTarget;
    IGraphicsDevice* device = gGameApp->GetSystem().GetGraphicsDevice();
    // Fractional sizes are truncated; the rect's +1 keeps even a single-point shape one pixel
    // wide.
    const int width = static_cast<int>(mBillboardRect[2]);
    const int height = static_cast<int>(mBillboardRect[3]);
    mLampTarget = new Image(device);
    mLampTarget->SetName("tokyo billboard rt");
    mLampTarget->InitRenderTarget(width, height, true);
    mOverlayTarget = new Image(device);
    mOverlayTarget->SetName("tokyo billboard overlay");
    mOverlayTarget->InitRenderTarget(width, height, true);
}

// Neighbouring sockets overlap by a pixel across and touch down the grid.
// A socket picture that is missing, or too narrow or flat to step by, lays
// no grid rather than loop for ever.
void TokyoBillboardBuilding::LaySockets()
{
    const ImageRef holeRef = gGameApp->GetImageIfPresent(kSocketImage);
    Image* hole = holeRef.Get();
    if (!hole)
        return;
    // For an 8-by-6 socket picture, sockets go at x 0, 7, 14… and y 0, 6, 12… The last row and
    // column may run past the target's edge.
    const int stepX = hole->GetWidth() - 1;
    const int stepY = hole->GetHeight();
    if (stepX < 1 || stepY < 1)
        return;
    IGraphicsDevice* device = gGameApp->GetSystem().GetGraphicsDevice();
    // The device's current target is put back afterwards so the frame in progress goes on drawing
    // into it.
    Image* saved = device->GetRenderTarget();
    device->SetRenderTarget(mOverlayTarget);
    for (int y = 0; y < mOverlayTarget->GetHeight(); y += stepY) {
        for (int x = 0; x < mOverlayTarget->GetWidth(); x += stepX)
            device->DrawImageAt(hole, x, y);
    }
    device->SetRenderTarget(saved);
}

// ---------------------------------------------------------------------------
// Scrolling

void TokyoBillboardBuilding::AppendGlyph(int character)
{
    // The range check keeps out 0, which strchr would match with kAlphabet's terminator, and any
    // char16_t beyond 127. Lowercase letters are not in kAlphabet, so they are skipped too.
    const char* found = character > 0 && character < 128 ? std::strchr(kAlphabet, character) : nullptr;
    if (!found)
        return;
    // The match's offset is the glyph's index: 'A' sits at 1, so it uses kGlyphs[1].
    const unsigned char* glyph = kGlyphs[found - kAlphabet];
    for (int row = 0; row < kRows; ++row) {
        // Each row gains five cells, leftmost bit first, then one blank spacer. So every character
        // adds six columns to all five rows, and the rows stay equal in length.
        for (int bit = 0x10; bit != 0; bit >>= 1)
            mDotRows[row].push_back((glyph[row] & bit) ? '*' : ' ');
        mDotRows[row].push_back(' ');
    }
}

std::u16string TokyoBillboardBuilding::ClockText()
{
    auto [hour, minute] = sUtcClock();
    // Shifts to UTC + 9 within the day: UTC 20 gives 5, and UTC 15 gives 0.
    hour = (hour + 9) % 24;
    // Language index 0 gets a 12-hour clock: 0 becomes 12 and 17 becomes 5.
    if (GetUserLanguageIndex() == 0) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    // The 18 leading spaces add 108 dark columns before the text; %02d pads the minute, so 7 shows
    // as 07.
    return std::u16string(18, u' ') + GetLocalizedString("tokyotime") + WStrFormat(u": %d:%02d     ", hour, minute);
}

void TokyoBillboardBuilding::Update()
{
    EnemyBuilding::Update();
    // Without the placement there are no targets, so nothing scrolls.
    if (!mLampTarget)
        return;
    // The timer starts at 0, so the first update with targets steps at once; a long frame still
    // yields only one step.
    mScrollTimer -= StepSeconds();
    if (mScrollTimer <= 0)
        ScrollStep();
}

void TokyoBillboardBuilding::ScrollStep()
{
    // Row 0 stands for all five, since AppendGlyph grows them together. The index advances before
    // the text is chosen, so starting from 0 the first message shown is slogan 1.
    if (mDotRows[0].empty()) {
        mMessageIndex = (mMessageIndex + 1) % static_cast<int>(mMessages.size());
        // The clock is read only when its turn comes, so it shows the time at which it starts to
        // scroll.
        const std::u16string text = mMessageIndex == 0 ? ClockText() : mMessages[static_cast<size_t>(mMessageIndex)];
        for (const char16_t character : text)
            AppendGlyph(character);
    }
    // Dropping the front cell moves the picture one lamp column left. If the new text added no
    // glyphs, the rows stay empty and the next step moves on to the following message.
    for (std::vector<char>& row : mDotRows) {
        if (!row.empty())
            row.erase(row.begin());
    }
    // The timer is reset rather than added to, so time a frame overshoots is lost.
    mScrollTimer = GetTuningFloat(0, TUNING_KEY, 0.05f);
}

// ---------------------------------------------------------------------------
// Drawing

void TokyoBillboardBuilding::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    // Only the placement is replaced, and only once both targets exist; every other child draws as
    // usual.
    if (!info || !info->name || std::strcmp(info->name, kPlacement) != 0 || !mLampTarget || !mOverlayTarget)
        return;
    // The placement's origin under its matrix gives the billboard's screen centre; without a
    // matrix it falls back to 0,0.
    const Vec2 centre = info->matrix ? info->matrix->TransformPoint({ 0.0f, 0.0f }) : Vec2 {};
    // The lamps are repainted on every draw and drawn before the overlay, so the sockets lie on
    // top of them.
    DrawLamps(device);
    const float s = ScreenScale();
    const int x0 = static_cast<int>(centre.x - 0.5f * mBillboardRect[2]);
    const int y0 = static_cast<int>(centre.y - 0.5f * mBillboardRect[3]);
    // The lamps sit 4 units right of and 5 units below the overlay's corner, scaled to the screen.
    device->DrawImageAt(mLampTarget, static_cast<int>(static_cast<float>(x0) + 4.0f * s),
        static_cast<int>(static_cast<float>(y0) + 5.0f * s));
    device->DrawImageAt(mOverlayTarget, x0, y0);
    info->mode = AnimLib::AnimCallbackInfo::kSuppress;
}

// The lit lamps, tinted orange, into the lamp target on black.
void TokyoBillboardBuilding::DrawLamps(IGraphicsDevice* device)
{
    Image* saved = device->GetRenderTarget();
    // The drawing offset is zeroed so that lamp cells land on target pixels; it is restored
    // together with the target.
    const int originX = device->mOriginX;
    const int originY = device->mOriginY;
    device->mOriginX = 0;
    device->mOriginY = 0;
    device->SetRenderTarget(mLampTarget);
    device->SetColorRGBA(0, 0, 0, 255);
    device->FillRect(0, 0, mLampTarget->GetWidth(), mLampTarget->GetHeight());
    device->SetColorRGBA(255, 128, 0, 255);
    const ImageRef lampRef = gGameApp->GetImageIfPresent(kLampImage);
    // Without the lamp picture the board stays black.
    if (Image* lamp = lampRef.Get()) {
        const int stepX = lamp->GetWidth() - 1;
        const int stepY = lamp->GetHeight();
        for (int row = 0; row < kRows; ++row) {
            for (size_t i = 0; i < mDotRows[row].size(); ++i) {
                if (mDotRows[row][i] == '*')
                    device->DrawImageAt(lamp, static_cast<int>(i) * stepX, row * stepY);
            }
        }
    }
    device->SetColorRGBA(0, 0, 0, 255);
    device->SetRenderTarget(saved);
    device->mOriginX = originX;
    device->mOriginY = originY;
    // Leaves the device colour white for the draws that follow.
    device->SetColorRGBA(255, 255, 255, 255);
}

} // namespace AppLib
