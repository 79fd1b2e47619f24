#pragma once

#include "src/cutscene.h"
#include "src/games/dccutscenelistener.h"
#include "src/particlemanager.h"

#include <string>

namespace AppLib {

// The cutscene of the first city level's checkpoint booth: a cutscene shown
// as a child widget of the board while the board stands still, in which the
// booth is smashed. Its "smash" event throws debris of its own, drawn over
// it. Its end (natural or skipped) marks it done, tells the listener once
// and records it as seen; unlike a screen cutscene it neither reports to
// the screen flow nor stops the sounds: the booth decides what follows.
//
// Owned by the booth, which shows and hides it. Main thread only.
class DCCutscene : public Cutscene {
public:
    using Listener = DCCutsceneListener;

    // The base cutscene of the running application (its anim rewound and
    // started only when startNow is set), with an empty debris layer.
    DCCutscene(std::string name, bool startNow);
    // Empties the debris layer, then the base's destruction.
    ~DCCutscene() override;

    // The base update (the anim advances), then the debris.
    void Update() override;
    // The base draw, then the debris on top.
    void Draw(IGraphicsDevice* device) override;
    // Done, the listener told, recorded as seen.
    void AnimDone(AnimLib::Anim* anim) override;
    // "smash" throws 20 pieces of debris along the anim's object
    // "particles"; other events do nothing.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;

    // The debris thrown by "smash"; owned.
    ParticleManager mParticles;

private:
    void ThrowDebris(const Vec2& from, const Vec2& to);
};

} // namespace AppLib
