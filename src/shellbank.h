#pragma once

#include "src/openingcounter.h"

// The shell counter of the heads-up display ("images/ui/shellbank.m5k"):
// it opens while shells arrive, stays open a few seconds after the last
// one, and prints mShellCount beside the anim's "shell" object.
//
// The counter's anim is drawn by the bank itself, with the count.
class ShellBank : public OpeningCounter {
public:
    // Takes the anim, which plays "idle" looping.
    ShellBank();
    ~ShellBank() override;

    // Takes the anim again, plays "idle" looping and listens to it.
    void Load() override;
    // The anim in white at the world position, then the count with commas
    // in the score font, spaced out, beside the "shell" object. Without
    // the score font only the anim is drawn.
    void Draw(IGraphicsDevice* device) override;

    // The number shown; written by the owner or the arriving shells, never
    // changed by the bank.
    int mShellCount = 0;

protected:
    float StayOpenTime() override;

private:
    void DrawCount(IGraphicsDevice* device);
};
