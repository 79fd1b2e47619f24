/*
 * Holds the table of content families, each pairing a readable name with the function that adds
 * its files, strings and settings to a Content. The table is built once and handed out by
 * reference, keeping the order written, so any caller walking it front to back meets the families
 * in that order.
 */
#include "families/families.h"

namespace SampleContent {

// Returns a function-local static, so the reference stays valid until the program ends, and C++
// builds it once, even when first called from several threads.
const std::vector<Family>& Families()
{
    // Each entry is a name and its adding function; the names are not checked here for duplicates.
    static const std::vector<Family> families = {
        { "fonts", AddFonts },
        { "start-up images", AddStartupImages },
        { "title images", AddTitleImages },
        { "title screen", AddTitleScreen },
        { "logo", AddLogo },
        { "sounds", AddSounds },
        { "game rules", AddGameRules },
        { "item texts", AddItemTexts },
        { "button extras", AddButtonExtras },
        { "ocean level", AddOceanLevel },
        { "city level", AddCityLevel },
        { "street", AddStreet },
        { "ocean background", AddOceanBackground },
        { "playing field", AddPlayingField },
        { "shadows", AddShadows },
        { "enemy effects", AddEnemyEffects },
        { "player head", AddHead },
        { "player creature", AddPlayerCreature },
        { "submarine", AddSub },
        { "vehicles", AddVehicles },
        { "loot", AddLoot },
        { "waves", AddWaves },
        { "heads-up display", AddHud },
        { "store table", AddStoreTable },
        { "dialogs", AddDialogs },
        { "hud counters", AddHudCounters },
        { "ocean", AddOcean },
        { "shooters", AddShooters },
        { "limbs", AddLimbs },
        { "dnasub", AddDnaSub },
        { "movers", AddMovers },
        { "specials", AddSpecials },
        { "head damage", AddHeadDamage },
        { "award screen", AddAwardScreen },
        { "buddy award", AddBuddyAward },
        { "shell award", AddShellAward },
        { "end of game", AddEndOfGame },
        { "medals screen", AddMedalsScreen },
        { "bosses", AddBosses },
        { "shooter mini-boss", AddShooterMiniBoss },
        { "lab", AddLab },
        { "lab offer", AddLabOffer },
        { "lab purchases", AddLabPurchases },
        { "level map", AddLevelMap },
        { "death screen", AddDeathScreen },
        { "interludes", AddInterludes },
        { "shell shop", AddShellShop },
        { "props", AddProps },
    };
    // Every call returns the same object, so callers share one table and never copy it.
    return families;
}

} // namespace SampleContent
