#pragma once

#include "src/gameobject.h"

#include <string>

class Image;

namespace AppLib {

// A road sign of the city: a sign animation whose face carries one or two
// lines of text (and optionally an arrow). The sign renders its text once
// into a copy of the face picture (a render target) and lets its animation
// draw that copy in place of the plain face: every drawn child whose
// instance name starts with "sign" (in any case) gets it. The face is drawn
// again when its render target loses its pixels. The sign scrolls by its
// speed and is marked dead half a board width past the left edge.
class RoadSign : public GameObject {
public:
    // Binds the animation of the name and listens to it.
    explicit RoadSign(const std::string& animName);
    // The face picture goes with the sign.
    ~RoadSign() override;

    // Swaps the plain face for the one with the text.
    void PreDrawChild(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    // The object update, then the scroll.
    void Update() override;

    // The lines of the sign; an empty second line makes a one-line sign.
    void SetText(const std::string& firstLine, const std::string& secondLine);
    void SetScrollSpeed(float pixelsPerStep);
    void SetShowArrow(bool show);

    // Pixels added to x each step.
    float mScrollSpeed = 0;
    std::string mTextLines[2];
    // The face with the text; owned.
    Image* mFaceImage = nullptr;
    // The face must be drawn again.
    bool mFaceDirty = true;
    bool mShowArrow = false;

private:
    // The plain face, the text with its shadow, and the arrow, into the
    // face image.
    void DrawFace(IGraphicsDevice* device, Image* plainFace);
};

} // namespace AppLib
