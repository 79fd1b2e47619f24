/*
 * Shows a fatal message through the system manager, then exits.
 */
#include "appframework/fatalerror.h"

#include "appframework/systemmanager.h"

#include <cstdlib>

void ExitWithMessage(const std::u16string& text)
{
    SYS()->ShowMessageW(text);
    std::exit(-1);
}
