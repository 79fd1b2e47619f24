#pragma once

#include "src/vehicles/nuclearsub.h"

// The blast the player's head answers a hit with once the player owns the
// retaliation upgrade: the nuclear blast with its own picture. Made by
// name ("RetaliationExplosion"), it counts for no medal; the head gives it
// its flags, masks, place and size.
class RetaliationExplosion : public AppLib::NuclearExplosion {
public:
    ~RetaliationExplosion() override;

    // "images/explosion/retaliation.m5k", played once: the blast goes when
    // it ends.
    void Load() override;
};
