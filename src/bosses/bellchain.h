#pragma once

#include "appframework/imageref.h"
#include "src/gameobject.h"
#include "src/ropephysics.h"

#include <memory>
#include <vector>

namespace AppLib {

class Particle;

// The chain between the walking building's bell arm and its bell: a child
// of the arm (never in the board's object list itself) holding a point
// rope whose first point is pinned to the arm ("chainorigin" of its anim)
// and whose last is pinned to the bell, and one link sprite per point.
// The arm and the bell switch its mode:
// - slack (mTaut and mFrozen clear): the rope is stepped every tick and
//   damped so that it swings and falls but never bounces up;
// - frozen (after the bell strikes the ground): the rope is stepped and
//   left as it moves;
// - taut (while the bell is pulled back): the points are laid in a line
//   from the bell towards the arm, and those that would reach past the arm
//   are unlinked and not drawn.
// A point's linked flag is also whether its link is drawn. Rope points and
// links lie in board coordinates. Not registered: the bell arm makes it.
class BellChain : public GameObject {
public:
    // Deletes the links it still holds.
    ~BellChain() override;

    // The two link images "images/bosses/whitehouse/link1" and "link2"; a
    // link is half the first one's width long. The chain has no anim.
    void Load() override;
    // One tick of the chain in its mode; nothing once the links have been
    // released or before the rope is built. Replaces the object update.
    void Update() override;
    // Each linked point's link, turned towards the next point (the last one
    // along the line from the bell to the arm) and scaled by the chain's
    // world scale, drawn at the point. The transform is not used.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;
    // The position, then the start point moved there.
    void SetPos(Vec2 pos) override;

    // A new rope of 30 points over a floor at y 600, its last point falling,
    // and a link of the two images in turn for each point (any links held
    // before are deleted). Called when the arm joins the board.
    void Build();
    // Pins the first point on the point (relative to the chain's world
    // position). The first time, the whole rope moves there at rest.
    void SetStartPoint(Vec2 point);
    // Pins the last point on the point scaled by the chain's world scale.
    // The first time, the points are laid evenly on the line from the start
    // point.
    void SetEndPoint(Vec2 point);
    // Every point linked again.
    void RelinkAll();
    // The links go to the chain's board as particles (layer 33) that fall a
    // little, spin, shrink and fade; off a board they are deleted. From then
    // on the chain neither updates nor draws. A second call does nothing.
    void ReleaseLinks();

    // Relative to the chain's world position; the end already scaled.
    Vec2 mStartAnchor;
    Vec2 mEndAnchor;
    bool mStartAnchored = false;
    bool mEndAnchored = false;
    // Pixels between neighbouring points.
    float mLinkLength = 0;
    std::unique_ptr<Rope> mRope;
    bool mTaut = false;
    bool mFrozen = false;
    ImageRef mLinkImages[2];
    // Link i belongs to rope point i; owned until released.
    std::vector<Particle*> mLinks;

private:
    // The steps of Update in the two kinds of mode.
    void LayTaut();
    void StepSlack();
    void DeleteLinks();
};

} // namespace AppLib
