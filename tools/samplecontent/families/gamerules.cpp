#include "families/families.h"

#include <string>

namespace SampleContent {

void AddGameRules(Content& content)
{
    // Run once at start-up, before any profile is loaded.
    content.levels.ScriptGroup("globals").Set("appstart", "setappparm contentset sample");

    // Each game type's profile starts from its "init" script, with the
    // level maps between levels on, three hearts to a run and shells among
    // the loot from the first run on. The row of hearts holds six: the
    // shell shop adds hearts to a run's start up to five, and Open Water
    // awards one more; a heart past the row would count without showing.
    // A new game leaves a run that the title screen can continue, and a
    // compendium of the starting items and the enemies met to look at. A
    // won level notes its game type.
    const char* const kMaps = ";set showlevelmaps 1;set starthearts 3;set maxhearts 6;set shellloot 1";
    // The lab sells an extra life in every game type but endless, whose lab
    // offers one by chance instead.
    const char* const kLabLives = ";set storecontinues 1";
    // A new game and every won level roll a fresh offer for the lab. A run
    // tried again after a game over is a run as much as a new game's: the
    // title offers to continue it, and its lab does not sell the lost
    // run's offer again.
    const char* const kRunToContinue = "set continuegame 1;set rerolllabitems 1;set showcompendium 1";
    const char* const kRunTriedAgain = "set continuegame 1;set rerolllabitems 1";
    content.levels.ScriptGroup("normal")
        .Set("init",
            std::string("set startlives 3;set continues 3;set startingcash 0;set startinglegcount 2") + kMaps
                + kLabLives)
        .Set("newgame", kRunToContinue)
        .Set("TryAgain", kRunTriedAgain)
        .Set("finishedlevel", "set lastfinishedgametype normal;set rerolllabitems 1");
    content.levels.ScriptGroup("hard")
        .Set("init",
            std::string("set startlives 2;set continues 1;set startingcash 0;set startinglegcount 2") + kMaps
                + kLabLives)
        .Set("newgame", kRunToContinue)
        .Set("TryAgain", kRunTriedAgain)
        .Set("finishedlevel", "set lastfinishedgametype hard;set rerolllabitems 1");
    content.levels.ScriptGroup("endless")
        .Set("init",
            std::string("set startlives 3;set continues 0;set startingcash 0;set startinglegcount 2") + kMaps)
        .Set("newgame", kRunToContinue)
        .Set("TryAgain", kRunTriedAgain)
        .Set("finishedlevel", "set lastfinishedgametype endless;set rerolllabitems 1");
    content.levels.ScriptGroup("adventure")
        .Set("init",
            std::string("set startlives 5;set continues 5;set startingcash 100;set startinglegcount 2")
                + kMaps + kLabLives)
        .Set("newgame", kRunToContinue)
        .Set("TryAgain", kRunTriedAgain)
        .Set("finishedlevel", "set lastfinishedgametype adventure;set rerolllabitems 1");

    // The application's own switches.
    content.parms.Add("Game", "Sound repeat tolerance (ms)", "250");
    content.parms.Add("Game", "Cutscenes", "true");
    content.parms.Add("Game", "Level maps", "true");
    content.parms.Add("Game", "Draw HUD", "true");
}

} // namespace SampleContent
