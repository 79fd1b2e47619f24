#pragma once

#include "src/person.h"

#include <string>

namespace AppLib {

// The guard who runs from the smashed checkpoint booth, registered as
// "DCGuard": a person drawn in its animation's own colours who screams
// with the male voices. Main thread only.
class DCGuard : public Person {
public:
    DCGuard();
    ~DCGuard() override;

    // The person's animation; then no part tints and the male voice.
    void SetAnimByName(std::string name) override;
};

} // namespace AppLib
