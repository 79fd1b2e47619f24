#pragma once

#include "src/vehicles/vehicle.h"

#include <string>
#include <vector>

namespace AppLib {

class CentipedePart;

// The centipede sub, registered as "CentipedeSub": an invisible controller
// that the waves spawn like any vehicle. Joining the board it builds a
// chain of "Min Parts" to "Max Parts" CentipedeParts on its own place and
// hands them to the board; from then on it neither moves, draws nor
// collides. As parts are lost it speeds the survivors up, and with its
// last part gone it moves to where that part was and is removed.
//
// The board owns the parts; the sub only points at them, and forgets a
// part (its entry becomes null, the list never shrinks) as soon as it
// leaves. Leaving the board, or marked dead, the sub kills the parts it
// still has.
class CentipedeSub : public EnemyVehicle {
public:
    // 100 hit points that play no part: the sub is never hit.
    CentipedeSub();

    // "images/vehicles/centipedesub.m5k", never drawn.
    void Load() override;
    // The enemy's parameters, "Min Parts" and "Max Parts", and a radius of
    // 150 (screen-scaled).
    void LoadParms() override;
    // Builds the chain and queues it on the board, the lead last; the sub
    // stops colliding.
    void AddedToBoard(BaseGame* board) override;
    // Kills every part it still has, then leaves.
    void RemovedFromBoard(BaseGame* board) override;
    // Nothing: the parts move themselves.
    void Update() override;
    void Draw(IGraphicsDevice* device) override;
    // Kills every part it still has, whatever the flag, then stores it.
    void SetDead(bool dead) override;
    // Freezes every part it still has, not the sub.
    void Freeze(float seconds) override;
    // Stores the flags and gives them to every part it still has, so that
    // the parts carry the sub's wave bookkeeping.
    void SetGameFlags(uint32_t flags) override;
    // One part's toughness: its hit points over 20.
    float GetToughness() override;
    // "speed_slightlyfast".
    std::u16string GetSpeedText() override;
    // Nothing: its parts wrap.
    void WrapAhead() override;

    // A part leaves the chain: the part behind it leads its own chain, the
    // survivors' base speeds rise with fewer parts left, and with none
    // left the sub moves to the part and is marked dead. Nothing for a
    // part it no longer has.
    void RemovePart(CentipedePart* part);

    // Every part built, in chain order; null once gone.
    std::vector<CentipedePart*> mParts;
    // The parts not yet gone.
    int mPartCount = 0;
    // Parameters "Min Parts" and "Max Parts".
    int mMinParts;
    int mMaxParts;

private:
    // The survivors' factor on the sub's base speed.
    float SpeedFactor() const;
    // A new part made by name on the sub's place, owned by it; null when
    // the factory cannot make one.
    CentipedePart* MakePart(int index, CentipedePart* leader);
};

} // namespace AppLib
