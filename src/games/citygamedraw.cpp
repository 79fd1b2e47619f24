// The city game mode's drawing: the street under the board's world, the
// clouds at their layer, the roll-right hint over the heads-up display and
// the right wall among the debug read-outs.

#include "src/games/citygame.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/matrix3.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/particle.h"

namespace AppLib {

namespace {

constexpr const char* kCloudsLayer = "clouds";
constexpr const char* kHintFont = "FONT_MEGA";
constexpr const char* kHintText = "rollright";
const Color kWhite { 255, 255, 255, 255 };

// Draws the visible objects of the list, last first.
void DrawListBackwards(IGraphicsDevice* device, const std::vector<GameObject*>& list)
{
    for (auto object = list.rbegin(); object != list.rend(); ++object) {
        if (*object && (*object)->mVisible)
            (*object)->Draw(device);
    }
}

} // namespace

void CityGame::DrawWorld(IGraphicsDevice* device)
{
    // Pass 0: tiles with the blocks' first lists; 1: back buildings; 2:
    // decorations. Within a pass the blocks go from right to left.
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = mLastVisibleBlock; i >= mFirstVisibleBlock && i >= 0; --i) {
            CityBlock& block = *mBlocks[static_cast<size_t>(i)];
            if (!block.mShowTile)
                continue;
            if (pass == 0 && block.mTile) {
                Matrix3 at;
                at.Translate(static_cast<float>(block.mX), static_cast<float>(block.mY));
                block.mTile->Draw(device, &at);
            }
            if (!block.mShowObjects)
                continue;
            const std::vector<GameObject*>* lists[] = { &block.mObjects, &block.mBackBuildings, &block.mDecorations };
            DrawListBackwards(device, *lists[pass]);
        }
    }
    BaseGame::DrawWorld(device);
}

bool CityGame::DrawSpecialLayer(IGraphicsDevice* device, BackgroundLayer* layer)
{
    if (layer->mName != kCloudsLayer)
        return BaseGame::DrawSpecialLayer(device, layer);
    for (Particle* cloud : mClouds)
        cloud->Draw(device);
    return true;
}

void CityGame::DrawHUD(IGraphicsDevice* device)
{
    BaseGame::DrawHUD(device);
    if (!mShowRollRightHint || mHintBlinkOn != 1)
        return;
    const float width = static_cast<float>(mWidth);
    const float height = static_cast<float>(mHeight);
    if (Image* arrow = mArrowSignImage.Get()) {
        device->DrawImageAt(arrow, mWidth - GetTuningInt(0, TUNING_KEY, 300),
            static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.15f) * height));
    }
    device->SetFont(mApp->GetFont(kHintFont));
    device->SetColor(kWhite);
    const std::u16string text = GetLocalizedString(kHintText);
    const int x = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.675f) * width) - device->StringWidth(text) / 2;
    device->DrawString(text, x, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.32f) * height));
}

void CityGame::DrawDebugInfo(IGraphicsDevice* device)
{
    BaseGame::DrawDebugInfo(device);
    if (!mRightWall)
        return;
    device->SetColorRGB(255, 0, 255);
    device->FillRect(static_cast<int>(mRightWall->GetPos().x), GetTuningInt(0, TUNING_KEY, 300),
        GetTuningInt(0, TUNING_KEY, 8), GetTuningInt(0, TUNING_KEY, 400));
    device->SetColor(kWhite);
}

} // namespace AppLib
