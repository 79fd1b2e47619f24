#include "src/legs/heart.h"

namespace AppLib {

HeartUI::HeartUI(BaseGame* /*board*/) { }

} // namespace AppLib
