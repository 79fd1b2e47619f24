#pragma once

#include "src/creditsexplosion.h"

namespace AppLib {

// A small blast on a collapsing building of the credits: one of the two
// rich explosions at even chance, ending as the big one does.
class CreditsSmallExplosion : public CreditsExplosion {
public:
    CreditsSmallExplosion();
    ~CreditsSmallExplosion() override;
};

} // namespace AppLib
