#pragma once

#include "src/gameobject.h"

namespace AppLib {

class CreditsScreen;

// A breakable building of the credits' land battle. The credits screen
// makes it, sets its anim, hit points, place and side, and hits it; while
// its glass-burst flag is set it throws glass at every new frame of its
// anim that shows a "glass" object, and each blow throws debris from its
// "particle" sequences. The pieces go into the screen's pending objects.
// Never dies: a collapsed building sinks and stays in the lists.
class CreditsBuilding : public GameObject {
public:
    // The screen that keeps its pieces; not owned, never null.
    explicit CreditsBuilding(CreditsScreen* screen);
    ~CreditsBuilding() override;

    void Update() override;
    // Mirrored on the right-hand path.
    void Draw(IGraphicsDevice* device) override;
    // Throws count debris pieces from the point (the explosion point for
    // null): the first half upwards, the rest along the building's angle.
    void EmitSmoke(int count, const Vec2* at) override;

    // (maximum - hit points) / 33: 0 up to the 6th blow of 5 on 100 hit
    // points, 1 from the 7th, 2 from the 14th.
    int CreditsDamageLevel() const;

    bool mGlassBurst = false;
    // The anim frame that last threw glass, or -1.
    int mLastGlassFrame = -1;
    CreditsScreen* mOwnerScreen;
    bool mMirrored = false;

private:
    void BurstGlass();
    void ThrowGlass(Vec2 at, float screenWidth, float screenHeight);
    void ThrowDebris(int index, int count, Vec2 at);
};

} // namespace AppLib
