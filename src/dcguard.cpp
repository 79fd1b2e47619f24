/*
 * Sets the guard's animation as a person does, then drops all part tints and makes its kind male.
 */
#include "src/dcguard.h"

#include "src/objectfactory.h"

#include <utility>

namespace AppLib {

REGISTER_OBJECT_CLASS(DCGuard);

DCGuard::DCGuard() = default;

DCGuard::~DCGuard() = default;

void DCGuard::SetAnimByName(std::string name)
{
    Person::SetAnimByName(std::move(name));
    mPartColors.clear();
    mKind = KIND_MALE;
}

} // namespace AppLib
