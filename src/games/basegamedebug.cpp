// The playing field's developer read-outs: the diagnostics page (level,
// wave and frame rate), the debug text (ground line, player position, held
// mouse buttons, the active pad, the build stamp), the panel describing one
// object, and the debug views drawn over the world while the application's
// draw-debug switch is on.
//
// Text needs its font: without "FONT_CONSOLE" or "FONT_DEBUG_SMALL" the
// boxes and lines are drawn and the text is left out.

#include "src/games/basegame.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/joystickmanager.h"
#include "appframework/strformat.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace AppLib {

namespace {

// The diagnostics page looks up its font by this name, and the debug text and object panel use the
// next one. When GetFont returns null, each of them draws its boxes and lines but leaves the text
// out.
constexpr const char* kConsoleFont = "FONT_CONSOLE";
constexpr const char* kDebugFont = "FONT_DEBUG_SMALL";
// Every drawing below ends by setting this colour, so the drawing that follows starts from plain
// white.
const Color kWhite { 255, 255, 255, 255 };

// The panel's label for a collision type.
const char16_t* CollisionTypeName(int type)
{
    switch (type) {
    case GameObject::COLLISION_NONE:
        return u"NONE";
    case GameObject::COLLISION_RADIAL:
        return u"RADIAL";
    case GameObject::COLLISION_POLY:
        return u"POLY";
    default:
        return u"???";
    }
}

// The object panel's lines, label and value, in order.
std::vector<std::pair<std::u16string, std::u16string>> ObjectLines(GameObject& object)
{
    // Read once so that both shown coordinates come from the same call.
    const Vec2 collisionPos = object.GetCollisionPos();
    // The rows appear in this order. The flag fields print as eight hex digits, so flags 0x1A show
    // as "0000001a".
    return {
        { u"name:", StringToWString(object.GetInfoGroup()) },
        { u"id:", WStrFormat(u"%d", object.mId) },
        { u"flags:", WStrFormat(u"%08x", object.mFlags) },
        { u"collideflags:", WStrFormat(u"%08x", object.mCollideFlags) },
        { u"damageflags:", WStrFormat(u"%08x", object.mDamageFlags) },
        { u"cancollide:", object.CanCollide(false) ? u"TRUE" : u"FALSE" },
        { u"hp:", WStrFormat(u"%d", object.GetHitPoints()) },
        { u"zorder:", WStrFormat(u"%d", object.GetZOrder()) },
        { u"coll type:", CollisionTypeName(object.GetCollisionType()) },
        { u"coll pos:",
            WStrFormat(
                u"%.01f,%.01f", static_cast<double>(collisionPos.x), static_cast<double>(collisionPos.y)) },
        { u"coll radius:", WStrFormat(u"%.01f", static_cast<double>(object.GetCollisionRadius())) },
    };
}

void DrawText(IGraphicsDevice* device, const std::u16string& text, float x, float y)
{
    // The float coordinates are cut toward zero, so 12.9 draws at 12 and -0.5 at 0.
    device->DrawString(text, static_cast<int>(x), static_cast<int>(y));
}

} // namespace

// ---------------------------------------------------------------------------
// The diagnostics page

void BaseGame::DrawDiagnostics(IGraphicsDevice* device)
{
    const float width = static_cast<float>(mWidth);
    const float height = static_cast<float>(mHeight);
    // Vertical offsets are scaled by the screen height over 768. On a 1080-high screen the factor
    // is 1.40625, so a 20-unit offset lands 28 pixels down.
    const float scale = static_cast<float>(mApp->GetSystem().GetScreenHeight()) / 768.0f;
    device->SetColor(Color(0, 0, 0, GetTuningInt(0, TUNING_KEY, 230)));
    // The panel's place and size are fractions of the board. With the default tunings on a
    // 1024×768 board it sits at x 819, y 0 and measures 204×76.
    const Rect panel(static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.8f) * width),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.0f) * height),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.2f) * width),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.1f) * height));
    device->FillRectR(panel);

    device->SetColorRGB(
        GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 0));
    if (Font* font = mApp->GetFont(kConsoleFont)) {
        device->SetFont(font);
        const float x = static_cast<float>(panel.x) + GetTuningFloat(0, TUNING_KEY, 0.01f) * width;
        const float y = static_cast<float>(panel.y);
        // Without a profile the wave shows as 0.
        const int wave = mApp->mProfile ? mApp->mProfile->GetWaveNum() : 0;
        // Level and sublevel are shown one-based, so mLevelNum 0 with mSublevelNum 2 reads "LEVEL:
        // 1-3".
        DrawText(device, WStrFormat(u"LEVEL: %d-%d", mLevelNum + 1, mSublevelNum + 1), x,
            y + GetTuningFloat(0, TUNING_KEY, 20.0f) * scale);
        DrawText(device, WStrFormat(u"WAVE:  %d", wave), x, y + GetTuningFloat(0, TUNING_KEY, 40.0f) * scale);
        DrawText(device, WStrFormat(u"FPS:   %d", mApp->GetSystem().GetFPS()), x,
            y + GetTuningFloat(0, TUNING_KEY, 60.0f) * scale);
    }
    device->SetColor(kWhite);
}

// ---------------------------------------------------------------------------
// The debug text

void BaseGame::DrawDebugInfo(IGraphicsDevice* device)
{
    const float width = static_cast<float>(mWidth);
    const float height = static_cast<float>(mHeight);
    // This repeats GetViewOrigin's left edge, clamped at 0. A camera at x 300 on a 1024-wide board
    // gives 300 - 512 = -212, which becomes 0.
    const float viewX = std::max(0.0f, mCameraPos.x - static_cast<float>(mWidth / 2));
    if (!IsUnderwater()) {
        const int ground = GetGroundY();
        device->SetColorRGBA(GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255),
            GetTuningInt(0, TUNING_KEY, 0), GetTuningInt(0, TUNING_KEY, 255));
        // The line runs from viewX to viewX + width. Under the world pass's shift of -viewX, that
        // covers exactly the screen's width.
        device->DrawLine(static_cast<int>(viewX), ground, static_cast<int>(viewX + width), ground);
        device->SetColor(kWhite);
    }
    // Without the small font, only the ground line is drawn: the player text, pad read-out and
    // stamp are all skipped.
    Font* font = mApp->GetFont(kDebugFont);
    if (!font)
        return;
    if (mPlayer)
        DrawPlayerDebugText(device, font);

    const JoystickManager* pads = mApp->GetSystem().GetJoystickManager();
    // An active pad below 0 means no pad is in use, and then nothing is shown.
    if (pads && pads->mActivePad > -1) {
        const int pad = pads->mActivePad;
        const JoystickState& state = pads->GetJoystickState(pad);
        device->SetFont(font);
        device->SetColor(kWhite);
        DrawText(device,
            WStrFormat(u"JOYSTICK #%d:  LSTICK %.2f,%.2f   RSTICK %.2f,%.2f   BUTTONS %08x", pad,
                static_cast<double>(state.mLeftX), static_cast<double>(state.mLeftY),
                static_cast<double>(state.mRightX), static_cast<double>(state.mRightY), state.mButtons),
            GetTuningFloat(0, TUNING_KEY, 0.1f) * width, GetTuningFloat(0, TUNING_KEY, 0.8f) * height);
    }

    device->SetFont(font);
    device->SetColorRGB(
        GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255));
    // The stamp holds __DATE__ and __TIME__ as they were when this file was compiled.
    const std::string stamp = StrFormat("VER %s - %s", __DATE__, __TIME__);
    const float stampWidth = static_cast<float>(device->StringWidthNarrow(stamp));
    // The stamp is centred on the view. With viewX 0, width 1024 and a 300-wide stamp, it starts
    // at 512 - 150 = 362. Its width is measured on the narrow string before conversion.
    DrawText(device, StringToWString(stamp),
        viewX + GetTuningFloat(0, TUNING_KEY, 0.5f) * width
            + GetTuningFloat(0, TUNING_KEY, -0.5f) * stampWidth,
        GetTuningFloat(0, TUNING_KEY, 0.025f) * height);
}

// At fixed places on the screen, whatever the drawing origin.
void BaseGame::DrawPlayerDebugText(IGraphicsDevice* device, Font* font)
{
    const float width = static_cast<float>(mWidth);
    const float height = static_cast<float>(mHeight);
    // Subtracting the origin undoes any translation in effect. With mOriginX -300, x becomes 512 +
    // 300 = 812, which the shift brings back to screen x 512.
    const float originX = static_cast<float>(device->mOriginX);
    const float originY = static_cast<float>(device->mOriginY);
    device->SetFont(font);
    device->SetColorRGB(0, 255, 0);
    const Vec2 position = mPlayer->GetPos();
    DrawText(device,
        WStrFormat(u"KREL AT %.1f,%.1f", static_cast<double>(position.x), static_cast<double>(position.y)),
        GetTuningFloat(0, TUNING_KEY, 0.5f) * width - originX,
        GetTuningFloat(0, TUNING_KEY, 0.05f) * height - originY);
    // Held mouse buttons are labelled at 40% and 60% of the width, on the same row.
    if (mLeftMouseHeld)
        DrawText(device, u"LEFT", GetTuningFloat(0, TUNING_KEY, 0.4f) * width - originX,
            GetTuningFloat(0, TUNING_KEY, 0.1f) * height - originY);
    if (mRightMouseHeld)
        DrawText(device, u"RIGHT", GetTuningFloat(0, TUNING_KEY, 0.6f) * width - originX,
            GetTuningFloat(0, TUNING_KEY, 0.1f) * height - originY);
}

// ---------------------------------------------------------------------------
// The object panel

void BaseGame::DrawObjectDebugInfo(IGraphicsDevice* device, GameObject* object, int x, int y)
{
    // A null object draws no panel at all.
    if (!object)
        return;
    const float scale = static_cast<float>(mApp->GetSystem().GetScreenHeight()) / 768.0f;
    const int width = static_cast<int>(static_cast<float>(GetTuningInt(0, TUNING_KEY, 200)) * scale);
    const int height = static_cast<int>(static_cast<float>(GetTuningInt(0, TUNING_KEY, 250)) * scale);
    // The panel starts offset (30, -15) from the point, scaled like its size. At scale 1 it is
    // 200×250.
    int left = static_cast<int>(
        static_cast<float>(x) + static_cast<float>(GetTuningInt(0, TUNING_KEY, 30)) * scale);
    int top = static_cast<int>(
        static_cast<float>(y) + static_cast<float>(GetTuningInt(0, TUNING_KEY, -15)) * scale);
    // A panel that would reach the bottom is raised to end at the board's edge. With mHeight 768,
    // y 700 and scale 1, top goes from 685 to 518.
    if (top + height >= mHeight)
        top = mHeight - height;
    // Beyond the right edge the panel goes to the other side of the point.
    if (left + width >= mWidth)
        left = static_cast<int>(static_cast<float>(x)
            - static_cast<float>(GetTuningInt(0, TUNING_KEY, 50)) * scale - static_cast<float>(width));

    // The grey fill shows only as a frame, because the black fill below covers the inside.
    device->SetColorRGB(
        GetTuningInt(0, TUNING_KEY, 200), GetTuningInt(0, TUNING_KEY, 200), GetTuningInt(0, TUNING_KEY, 200));
    device->FillRect(left, top, width, height);
    device->SetColorRGB(
        GetTuningInt(0, TUNING_KEY, 0), GetTuningInt(0, TUNING_KEY, 0), GetTuningInt(0, TUNING_KEY, 0));
    const int border = GetTuningInt(0, TUNING_KEY, 4);
    // The inner fill is inset by the border on every side, so a 200×250 panel with border 4 leaves
    // a 192×242 black area.
    device->FillRect(left + border, top + border, width - 2 * border, height - 2 * border);

    if (Font* font = mApp->GetFont(kDebugFont)) {
        device->SetFont(font);
        device->SetColorRGB(GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255),
            GetTuningInt(0, TUNING_KEY, 255));
        const int textX = left + border + GetTuningInt(0, TUNING_KEY, 2);
        const int textY = top + border + GetTuningInt(0, TUNING_KEY, 2);
        const int lineHeight = font->GetLineSpacing();
        const int lineGap = GetTuningInt(0, TUNING_KEY, 2);
        int line = 0;
        for (const auto& [label, value] : ObjectLines(*object)) {
            // The first row sits one line height below textY, and each later row sits lineHeight +
            // lineGap further down. With spacing 14 and gap 2, rows fall at textY + 14, + 30 and +
            // 46.
            const int lineY = textY + lineHeight + line * (lineHeight + lineGap);
            device->DrawString(label, textX, lineY);
            // Values start at half the panel width, so long labels can run into them.
            device->DrawString(value, textX + width / 2, lineY);
            ++line;
        }
    }
    device->SetColor(kWhite);
}

// ---------------------------------------------------------------------------
// The debug views

void BaseGame::DrawDebugViews(IGraphicsDevice* device)
{
    // Every layer's buckets are walked along mDrawNext. The player is skipped here and drawn
    // after, so its debug view is drawn once and over the rest.
    for (int layer = 0; layer <= kLastDrawnLayer; ++layer) {
        const DepthDrawList& list = mDrawLists[layer];
        for (int bucket = 0; bucket < list.GetBucketCount(); ++bucket) {
            for (GameObject* object = list.FirstIn(bucket); object; object = object->mDrawNext) {
                if (object != mPlayer)
                    object->DrawDebug(device);
            }
        }
    }
    if (mPlayer)
        mPlayer->DrawDebug(device);
    // When called from the world pass, this runs under the world's -viewX shift, which is why
    // DrawDebugInfo works in world x.
    DrawDebugInfo(device);

    if (!mWidgetManager)
        return;
    const int mouseX = mWidgetManager->mLastMouseX;
    const int mouseY = mWidgetManager->mLastMouseY;
    const float viewX = GetViewOrigin().x;
    // The mouse's screen x becomes world x by adding viewX. Y needs no change because the view's
    // top is always at 0.
    GameObject* hovered = TopmostObjectAt({ viewX + static_cast<float>(mouseX), static_cast<float>(mouseY) });
    if (!hovered)
        return;
    // The panel stands beside the pointer on the screen, so that it keeps
    // to the board's edges wherever the camera is.
    const int shift = static_cast<int>(viewX);
    // The world pass has the device shifted by -viewX. Adding it back lets the panel use the raw
    // mouse coordinates, and the reverse shift afterwards restores the world translation for what
    // follows.
    device->Translate(shift, 0);
    DrawObjectDebugInfo(device, hovered, mouseX, mouseY);
    device->Translate(-shift, 0);
}

// Objects are searched in reverse draw order: last layer first, last bucket first, and each
// bucket's chain from its tail back along mDrawPrev. The first object containing the point is
// therefore the one drawn last, on top. Returns null when none contains it.
GameObject* BaseGame::TopmostObjectAt(const Vec2& point)
{
    for (int layer = kLastDrawnLayer; layer >= 0; --layer) {
        const DepthDrawList& list = mDrawLists[layer];
        for (int bucket = list.GetBucketCount() - 1; bucket >= 0; --bucket) {
            GameObject* last = list.FirstIn(bucket);
            // A bucket gives only its first object, so the tail is found by walking mDrawNext to
            // the end.
            while (last && last->mDrawNext)
                last = last->mDrawNext;
            for (GameObject* object = last; object; object = object->mDrawPrev) {
                // The point is in world coordinates, the same space the objects are placed in.
                if (object->ContainsPoint(point))
                    return object;
            }
        }
    }
    return nullptr;
}

} // namespace AppLib
