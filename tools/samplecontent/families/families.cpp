#include "families/families.h"

namespace SampleContent {

const std::vector<Family>& Families()
{
    static const std::vector<Family> families = {
        { "fonts", AddFonts },
        { "start-up images", AddStartupImages },
        { "title images", AddTitleImages },
        { "logo", AddLogo },
        { "sounds", AddSounds },
        { "game rules", AddGameRules },
        { "item texts", AddItemTexts },
        { "button extras", AddButtonExtras },
        { "ocean level", AddOceanLevel },
        { "city level", AddCityLevel },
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
        { "head damage", AddHeadDamage },
        { "award screen", AddAwardScreen },
        { "bosses", AddBosses },
        { "lab", AddLab },
        { "lab offer", AddLabOffer },
    };
    return families;
}

} // namespace SampleContent
