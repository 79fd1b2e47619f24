#include "families/families.h"

namespace SampleContent {

void AddGameRules(Content& content)
{
    // Run once at start-up, before any profile is loaded.
    content.levels.ScriptGroup("globals").Set("appstart", "setappparm contentset sample");

    // Each game type's profile starts from its "init" script.
    content.levels.ScriptGroup("normal").Set(
        "init", "set startlives 3;set continues 3;set startingcash 0;set startinglegcount 2");
    content.levels.ScriptGroup("hard").Set(
        "init", "set startlives 2;set continues 1;set startingcash 0;set startinglegcount 2");
    content.levels.ScriptGroup("endless").Set(
        "init", "set startlives 3;set continues 0;set startingcash 0;set startinglegcount 2");
    content.levels.ScriptGroup("adventure")
        .Set("init", "set startlives 5;set continues 5;set startingcash 100;set startinglegcount 2");

    // The application's own switches.
    content.parms.Add("Game", "Sound repeat tolerance (ms)", "250");
    content.parms.Add("Game", "Cutscenes", "true");
    content.parms.Add("Game", "Level maps", "true");
    content.parms.Add("Game", "Draw HUD", "true");
}

} // namespace SampleContent
