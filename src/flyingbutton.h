#pragma once

#include "appframework/vec2.h"
#include "src/animbuttonwidget.h"
#include "src/particlemanager.h"

// An animated button that glides to its place on the screen and can pop
// into view after a delay with a chime and a burst of sparkles: the title
// menu builds its main buttons of it. Apart from that it is an ordinary
// animated button (clicked, highlighted, labelled and drawn as one).
//
// Positions are in the parent's coordinates; the sparkles are in the
// button's own (its top-left corner is (0, 0)) and are drawn over it. The
// glide never ends by itself: while mFlying is set every update pulls the
// button a tenth of the way to mTarget, so a caller that moves it by other
// means sees it pulled back. Main thread only.
class FlyingButtonWidget : public AppLib::AnimButtonWidget {
public:
    // Made idle: not flying, no pop-in pending, visible. The caller gives it
    // its anim, font and label as for any animated button.
    FlyingButtonWidget(int id, AppLib::ButtonListener* listener);
    // The particle layer deletes its sparkles.
    ~FlyingButtonWidget() override;

    // The animated button's own step, the sparkles, the glide and the
    // pop-in, in that order.
    void Update() override;
    // The button (nothing while its start delay runs), then the sparkles
    // over it.
    void Draw(IGraphicsDevice* device) override;

    // Starts the glide from the start to the target; the widget stands at
    // the start (truncated to whole pixels) at once.
    void SetFlight(float startX, float startY, float targetX, float targetY);
    // Hides the button now and arms the pop-in after the seconds, with the
    // chime and the sparkles.
    void ShowAfterDelay(float seconds);

    // Where the button glides to, and its exact place on the way; the
    // widget's position is the place truncated.
    Vec2 mTarget;
    Vec2 mFlightPos;
    // Seconds left before the button pops into view; 0 or less: no pop-in
    // pending.
    float mShowDelay = 0.0f;
    // The pop-in plays the chime and throws the sparkles. Never cleared by
    // the button: a pop-in armed again sparkles again.
    bool mShowWithEffect = false;
    bool mFlying = false;
    // The sparkles, in the button's coordinates; updated while the button
    // is hidden too.
    AppLib::ParticleManager mParticles;

private:
    void Glide();
    // Shows the button glowing behind a short start delay, with the chime
    // and the sparkles when mShowWithEffect is set.
    void PopIn();
    // The burst from the button's centre: each sparkle with its glow copy.
    void ThrowSparkles();
};
