/*
 * Fills the localised progress text's number field with the sublevel's index plus one.
 */
#include "src/progressname.h"

#include "appframework/strformat.h"
#include "appframework/stringtable.h"

std::u16string SublevelProgressName(const LevelsManager::Sublevel& sublevel, int sublevelNum)
{
    return FillNumberField(GetLocalizedString(sublevel.mProgressBarText), sublevelNum + 1);
}
