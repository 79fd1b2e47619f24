#pragma once

#include "src/gameobject.h"

#include <string>

namespace AppLib {

// A big blast in the credits' scene: plays its anim once from the first
// frame and dies at its end. The credits screen deletes it then. Without
// its anim it never ends.
class CreditsExplosion : public GameObject {
public:
    CreditsExplosion();
    ~CreditsExplosion() override;

    // Dead, its parent told.
    void AnimDone(AnimLib::Anim* anim) override;

protected:
    explicit CreditsExplosion(const std::string& animName);
};

} // namespace AppLib
