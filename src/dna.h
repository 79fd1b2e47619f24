#pragma once

#include "appframework/catmullromspline.h"
#include "appframework/imageref.h"
#include "src/coin.h"

#include <string>
#include <vector>

class Image;

namespace AppLib {

class BaseGame;

// The picture of an award by its name: "shells" and "choose" have their
// own; a tentacle, any buddy and a limb (its name less a lower-case "leg")
// share one per kind. Empty for an empty name.
std::string GetAwardIconPath(const std::string& awardName);

// The award ball: the object that stands for the item a sublevel awards,
// drawn as a short double helix of small balls turning about a horizontal
// axis, with the award's icon in front. The board makes one for every level
// it sets up and flies it to the middle of the screen when the level is
// won; the award screens and the shell shop show one.
//
// It is a coin of COIN_DNA for the flight towards mTarget and the sparkle
// list, but has no animation, is never collected and never marks itself
// dead. Two looks: active, the compact ball of the level (20 % of the helix
// at a fixed small scale); inactive, the revealed helix, which pops in
// along mPopCurve within one second unless mPopIn is off. Main thread only.
class DNA : public Coin {
public:
    // One ball of the helix.
    struct Ball {
        // One of the two ball pictures; null when it did not load.
        Image* image = nullptr;
        // Place along the helix axis, before scaling.
        float axisPos = 0;
        // sin(phase) x amplitude x the ball's y scale, and cos(phase), 1
        // nearest to the viewer; set every step.
        float height = 0;
        float depth = 0;
        // Screen position, set every step.
        float x = 0;
        float y = 0;
        float amplitude = 0;
        // Turning angle, radians.
        float phase = 0;
        // The ball on the other strand of the same rung.
        Ball* partner = nullptr;
    };

    // compact: the closer spacing of the balls along the axis. The ball
    // starts active, with every ball placed.
    DNA(BaseGame* board, bool compact);
    ~DNA() override;

    // The flight, the sparkles, the scale of the look and the helix's
    // turn; no collection.
    void Update() override;
    // DrawBack while the helix shows, then DrawFront.
    void Draw(IGraphicsDevice* device) override;

    // Active: the compact look, and the pop-in starts over. Inactive: the
    // revealed helix.
    void SetActive(bool active);
    // The icon of the award (GetAwardIconPath); none for an empty name.
    void SetAwardIcon(const std::string& awardName);
    // The middle mVisibleFraction of the balls, farthest first, each
    // nearer ball after its rung's yellow line. Positions are absolute: the
    // drawing origin is zeroed and restored.
    void DrawBack(IGraphicsDevice* device);
    // The icon centred on the ball; the drawing origin and the
    // premultiplied-alpha mode are restored.
    void DrawFront(IGraphicsDevice* device);

    // The helix in rung pairs: strand A's ball, then its partner; owned.
    std::vector<Ball*> mBalls;
    ImageRef mBallImageA;
    ImageRef mBallImageB;
    ImageRef mIcon;
    bool mShowRungs = true;
    bool mShowHelix = true;
    bool mPopIn = true;
    bool mActive = true;
    // The share of the balls drawn, from the middle of the helix.
    float mVisibleFraction = 1.0f;
    // Control points (time, scale, 0) walked at equal steps.
    CatmullRomSpline mPopCurve;
    // 0 to 1 along mPopCurve.
    float mPopTime = 0;

private:
    void BuildHelix(bool compact);
    void UpdateScale();
    void UpdateBalls();
    void DrawBall(IGraphicsDevice* device, const Ball& ball);
};

// Whether a is farther from the viewer than b.
bool CompareBallDepth(const DNA::Ball* a, const DNA::Ball* b);

} // namespace AppLib
