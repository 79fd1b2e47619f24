#pragma once

#include "src/gameobject.h"

#include <vector>

class IGraphicsDevice;
class Image;

namespace AppLib {

class BaseGame;
class Particle;

// The slime the head leaves on a street: one object that owns every slime
// blob of the level. The blobs are particles kept in the trail's own list,
// not on a board layer; each frame the trail paints all of them into an
// off-screen strip (the board's width, 150 x s pixels high, named
// "slime rt") and lays that strip over the road at half opacity, so that
// overlapping blobs blend into one shade.
//
// The head makes the trail when it joins a street board (at (0, ground -
// 100 s), depth 28) and kills it when it leaves. Blob coordinates: x is a
// board x, y is relative to the trail's own y.
class SlimeTrail : public GameObject {
public:
    // No blobs, no strip.
    SlimeTrail();
    // Deletes the blobs and the strip.
    ~SlimeTrail() override;

    // Binds the blob anim "images/city/common/trail_blobs.m5k", joins the
    // board, makes the strip and takes part in no collision.
    void AddedToBoard(BaseGame* board) override;
    // One step of every blob, in place of the object update; a dead blob,
    // or one off screen for more than 5 seconds, is deleted first.
    void Update() override;
    // The blobs into the strip, the strip over the board at alpha 128.
    // Nothing without a strip (the trail has not joined a board).
    void Draw(IGraphicsDevice* device) override;

    // One blob at (x, y): one of the anim's three shapes "0", "1" and "2",
    // frozen on its first frame, black, scaled 0.75 to 1.25, growing slowly
    // and creeping down with its growth, fading out over 260 to 1000 steps.
    // Nothing without the blob anim.
    void AddBlob(float x, float y);

    // The blobs in draw order; owned.
    std::vector<Particle*> mBlobs;
    // The strip; owned; null until the trail joins a board.
    Image* mRenderTarget = nullptr;
};

} // namespace AppLib
