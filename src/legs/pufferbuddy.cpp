#include "src/legs/pufferbuddy.h"

#include "src/objectfactory.h"

namespace AppLib {

namespace {

const ObjectClassRegistrar sPufferRegistrar("Puffer", []() -> GameObject* { return new PufferBuddy(); });

} // namespace

PufferBuddy::PufferBuddy() = default;

} // namespace AppLib
