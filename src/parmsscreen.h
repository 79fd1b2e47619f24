#pragma once

#include "appframework/widget.h"

namespace AppLib {

// The tuning screen, in its least form: the screen flow only takes it out
// of the widgets.
class ParmsScreen : public Widget { };

} // namespace AppLib
