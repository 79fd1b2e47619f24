#pragma once

#include "src/bosses/centipedeboss.h"

namespace AppLib {

// The centipede boss whose vulnerable segments and opened heads cloak
// until the player's head comes within their decloak distance; registered
// as "CloakedCentipedeBoss", with parameters of its own.
class CloakedCentipedeBoss : public CentipedeBoss {
public:
    CloakedCentipedeBoss();
};

} // namespace AppLib
