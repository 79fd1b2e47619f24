#pragma once

namespace AppLib {

// Learns that the first city level's cutscene ended, naturally or skipped.
// Known as DCCutscene::Listener; a header of its own so that the cutscene
// base can hold a listener without knowing the booth's cutscene.
class DCCutsceneListener {
public:
    virtual ~DCCutsceneListener() = default;

    // Called once, when the cutscene ends. Nothing by default.
    virtual void DCCutsceneDone() { }
};

} // namespace AppLib
