// The playing field's drawing, in its least form: the objects of the depth
// layers 0 to 39, each layer followed by its particle layer, in camera
// space, with the player head in layer 33. The background layers, the
// water, the heads-up display and the overlays come with the board's full
// drawing.

#include "src/games/basegame.h"

#include "appframework/graphicsdevice.h"

namespace AppLib {

namespace {

// The depth layer the player head is drawn in.
constexpr int kPlayerLayer = 33;

} // namespace

void BaseGame::Draw(IGraphicsDevice* device)
{
    LinkObjectsForDrawing();
    if (mPlayer)
        mDrawLists[kPlayerLayer].Insert(mPlayer);
    const int viewX = static_cast<int>(GetViewOrigin().x);
    device->Translate(-viewX, 0);
    for (int layer = 0; layer <= kLastDrawnLayer; ++layer) {
        mDrawLists[layer].Draw(device);
        if (mParticlesOn)
            mParticleLayers[layer].Draw(device);
    }
    device->Translate(viewX, 0);
    device->SetDrawMode(0);
    device->SetColorRGBA(255, 255, 255, 255);
}

} // namespace AppLib
