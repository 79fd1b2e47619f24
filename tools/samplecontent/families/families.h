#pragma once

#include "appframework/vec2.h"
#include "content/content.h"
#include "toolkit/anims.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace SampleContent {

class Canvas;

// The families of content. Each adds the files of one kind of content to
// the folder and what they need to the tables (resources, texts,
// parameters, levels, store entries). The generator runs them in the order
// of Families(); one that reads what others added comes after them.
//
// No family writes shader files: the graphics device draws every shader
// path the start-up loads ("shaders/basic.o" and the rest) with a built-in
// GLSL program of that name, and a text file at such a path would replace
// the built-in program.

// Image fonts: FONT_CONSOLE, FONT_DEBUG_SMALL, FONT_MAIN, FONT_BUTTON,
// FONT_MENU, FONT_MENU_SMALL, FONT_MENU_BIG, the animated buttons' FONT_BUTTON_LAB (the
// button face), FONT_BUTTON_LAB_SMALL, FONT_BUTTON_LAB_SMALLER and
// FONT_SUBSCRIPT, the playing field's banner font FONT_ANNOUNCEMENT, and
// the boss warning's FONT_SUPERMEGA and FONT_BOSS_WARNING_TAPE, the lab's
// FONT_BUTTON_LAB_BIG and the blimp sign's LED face FONT_BLIMP.
void AddFonts(Content& content);
// One more bold image font of the size and foot shade, outlined in dark
// blue when outlineWidth is above 0, declared under the id in the group.
void AddBoldFont(Content& content, const char* group, const char* id, const char* descriptor, int pixelSize,
    uint32_t footShade, int outlineWidth);
// The pictures the start-up fetches and cannot do without: the sketch and
// paper textures and the controller buttons.
void AddStartupImages(Content& content);
// The title screen's winter decorations, shown from the 20th to the 31st
// of December.
void AddTitleImages(Content& content);
// The title screen: its anim "images/ui/loadscreen.m5k" ("load" with the
// event "sound", "idle"; the object "hat"), the menu's button anims
// ("regular", "highlight"; the big button is the lab's), the mode buttons' pictures, SOUND_KRELSTORM,
// the song "music/titlescreen" and the menu's texts.
void AddTitleScreen(Content& content);
// The start-up logo, a Flash movie the game bakes where it lies on disk.
void AddLogo(Content& content);
// Sound effects (the buttons' clicks, the award's SOUND_DNA_AWARD) and
// music (the level's "music/music", the boss's "music/boss").
void AddSounds(Content& content);
// The script groups and the application's parameters.
void AddGameRules(Content& content);
// The texts of the item queries: damage grades and the tentacle's name.
void AddItemTexts(Content& content);
// What every animated button draws besides its anim: the focus glow
// frame, the sale tag, the hint box, and the sold-out text.
void AddButtonExtras(Content& content);
// The ocean level: two sublevels with their music, level script, awards
// and a boss, the level's shell awards and the texts they show.
void AddOceanLevel(Content& content);
// The city level after the ocean level: the sublevel "Downtown" played on
// the city mode and "Harbour Street" on the city intro mode (road tiles,
// the crossing under the buildings, back buildings, decorations, sky,
// skyline and clouds; the buildings' records; planes and tanks), the blocks
// between buildings, the roll-right hint's arrow and text and the siren.
void AddCityLevel(Content& content);
// A short street without buildings (one wave, four blocks, shells as its
// award) made from "Downtown" and put just before the city's last, winning
// sublevel; its boss slot names the class given, with the boss music.
// Answers the new sublevel for the caller's own settings.
XmlElement& AddCityBossStreet(
    Content& content, const std::string& name, const std::string& progressText, const std::string& bossClass);
// The city's destructible buildings: short, tall and DNA kinds with their
// shell looks ("idle", the blinking "bulbs" drawn at the roof's
// "lightbulbs", "damage0shake" to "damage2shake" shedding "glass" and with
// the windows "jumper0" to "jumper2", "collapse" on the tall kind only, the
// debris "particle0" and "particle1"), the crater (grows once, then its
// "embers"), and the sounds SOUND_GLASS1, SOUND_GLASS2 and
// SOUND_ROCK_CRUMBLE. The sinking's ground flash is the playing field's
// "images/explosion/explosion.m5k".
void AddCityBuildings(Content& content);
// A breakable building of the city buildings' look at the path: at rest
// under "damage0", the shakes with glass, "collapse", three kinds of debris
// ("particle0" to "particle2"); width and height of its front in pixels,
// its body and shade colours as 0xRRGGBB.
void WriteBreakableBuilding(
    Content& content, const std::string& path, int width, int height, uint32_t body, uint32_t shade);
// The street's people and props under "images/city/common/": the runners
// "runner01" to "runner03" ("idle", "idle2", "run", "fall", "land"; the
// tinted placements "legs", "body", "hair", "skin"; the voice markers
// "male" in 01, "mime" in 03), the parked cars "city_car1" (with
// "crushed2") and "city_car2" ("crushed", pieces "particle1" to "3"), the
// truck "city_car9" ("idle", "crush1" to "crush3"), the shards of
// "glass" ("0" to "5") and the "hydrantsmash" anim; the screams, the crunch
// and the car alarm; the city sublevel's npc entries for "Person", "Car",
// "Truck" and "Hydrant". After the city level.
void AddStreet(Content& content);
// The ocean sublevels' background pictures, the watery tile and the two
// normal maps of the water and cloak shaders (IMAGE_SHADER_WATER_DISTORT
// in the group "Game", and "images/shaders/distort_normals").
void AddOceanBackground(Content& content);
// A normal map that tiles, written to the path: red and green swing gently
// about the middle (no offset) by the amount, in waves whose periods divide
// the size.
void WriteNormalMap(Content& content, const std::string& path, int size, int waves, double amount);
// What the playing field loads and reads: its pause button, the
// explosions' pictures (the resource group "basegame"), the hit overlay and
// its parameters.
void AddPlayingField(Content& content);
// The drop shadows of the player's head and the ground vehicles.
void AddShadows(Content& content);
// What enemies show and play when they are hit, frozen, uncloaked and
// destroyed (debris, trail smoke, sounds, a boss's big death blast), the
// submarine's parameters and the compendium's speed and toughness texts.
void AddEnemyEffects(Content& content);
// The player's head: its picture with the "collision" outline, the "tip"
// marker and the helmet's place "SNAILSHELL", over its webbing, with the
// land and ocean looks (the groups "webbing_city", "overlay_city",
// "webbing_ocean3and4", "overlay_ocean3and4"); the slime trail's blobs
// "images/city/common/trail_blobs.m5k", the asphalt grit, SOUND_ROLLING
// and the head's "Game" parameters (roll speed, speed, the ring's centre,
// the head drawing its limbs itself).
void AddHead(Content& content);
// The submarine: its damage stages "damage0" to "damage2", each with the
// "collision" outline and the "tip" marker at its bow, and the particle
// sequences "particle0" and "particle1" its smoke shows.
void AddSub(Content& content);
// The other vehicles of the ocean and the city: the plane, the heavy sub
// and heavy plane (damage stages, the "explode" frame with the chunks'
// markers, six chunks and debris), the mass cloaker; the parameters of
// "heavysub", "cloakedsub", "cloakedheavysub" and "cloaker" with their
// enemy-type values, and the compendium's names and texts.
void AddVehicles(Content& content);
// The pickups: the coins', diamond's, hearts' and shells' anims, the
// extra life's head, the sparkle, the award ball's beads, the award icons
// of the sample's awards and the pickups' sounds.
void AddLoot(Content& content);
// What the player's creature shares: the hurt sound.
void AddPlayerCreature(Content& content);
// The waves: the board's formation rule, the submarine's place in the
// waves, the giga and mega enemy tables, the three wave banners' texts and
// font, and the huge wave's sound.
void AddWaves(Content& content);
// The heads-up display (the money font, the progress bar with its head
// marker, the boss's panel), the explosions' animations, the bubbles,
// and a road sign with its face "sign", its font and its arrow.
void AddHud(Content& content);
// The store's achievements and statistics; after the levels.
void AddStoreTable(Content& content);
// The medals' names by medal key, as the store and the medals screen show
// them.
const std::map<std::string, std::string>& MedalTitles();
// The confirmation dialog's panel, its button anim and texts, the pause
// menu's confirmed entries and the big face of the delayed messages
// (FONT_MEGA).
void AddDialogs(Content& content);
// The heads-up display's counters: the money chest and the shell bank
// anims ("idle", "open", "open idle", "close"; the bank's "shell" object
// anchors its count) and the lives counter's head icon.
void AddHudCounters(Content& content);
// The ocean game mode's content, after the ocean level: every ocean
// sublevel played on the ocean mode with its caustic patches on the sea
// floor and its sunbeams, a Tokyo sublevel (award: a buddy not yet owned),
// a shooter school (the shooter submarine and the shot prompt's text), the
// sunken fleet (two waves, then the shooter mini-boss), the game's last
// sublevel after the city, whose award "WIN" ends the game, the pictures,
// the ambience sound and the buddy's award icon.
void AddOcean(Content& content);

// The armed and the nuclear vehicles: the shooter subs and their air
// forms, the tanks, the missile and giga tanks with the missile, the
// nuclear sub, balloon and tanker (the blast's anim is the heads-up
// display's), the glowing shot
// and its ember, their sounds, parameters and compendium texts; the
// sample's ocean sublevels list them among their enemies. After the ocean
// level.
void AddShooters(Content& content);

// The creature's limb kinds: the tentacle (its "ground" frames), the turtle
// leg, the four snakes and the porcupine leg, each with its "tip" and its
// "separator"; the venom shot, its droplet IMAGE_VENOM_BIT and the quill;
// the block, venom and quill sounds; the kinds' parameters and names; the
// store statistic of the turtle's blocks.
void AddLimbs(Content& content);
// The chicken, bee, firefly and penguin limbs with their shots, the egg's
// splash, their sounds, parameters and texts.
void AddCritterLimbs(Content& content);

// The award carriers: the DNA sub and the shell sub (the looping "swim"
// with the "collision" outline and the object "dna" in their domes), the
// shell they carry ("idle"), the DNA explosion's ring picture (its sound
// is the nuclear vehicles'), the carriers' parameters ("dnasub") and the
// compendium's names and texts. After the shooters.
void AddDnaSub(Content& content);

// What the head's hurt needs: the five helmets' anims (the wear stages
// "damage0" to "damage3", "explode" and the smoke's "particle0") and their
// groups ("Hit points", "Price"), the retaliation blast's anim and its
// group, which drops no loot.
void AddHeadDamage(Content& content);

// The award screen: its animation (the groups "glow", "placement",
// "award" and "button", the stamp "alreadyowned", the label "fadeout"), the
// present's anim with its event "poof", the heart's award icon, the
// present's rattle, the award music, the screen's and its big button's
// fonts and texts.
void AddAwardScreen(Content& content);
// What the bosses share: the death overlay
// "images/explosion/mega_explosion_overlay.m5k" (one label, its "explode"
// event early on), the warning banner "images/ui/bosswarning.m5k" with its
// placements "warning", "line1", "line2" and "bossname" and its
// "warningflash" events, and the banner's texts ("warning",
// "bosstapewarning", "ahugeenemy", "isapproaching", "crabbossname"). The
// banner's fonts are the fonts family's, the huge-wave sound it plays the
// waves', the death blast's SOUND_EXPLOSION_BIG1 the enemy effects'.
void AddBosses(Content& content);
// The shooter mini-boss: its anim "images/bosses/shooterminiboss/
// shooterminiboss.m5k" (the looping "swim" and the "shoot" with its "fire"
// event, the damage objects "damage0" to "damage2", the "collision"
// outline, the "tip" at its gun's muzzle, the debris "particle0" and
// "particle1"), SOUND_SPAWNER_SPAWN, the group "shooterminiboss", the
// banner text "largeenemy" and its compendium texts. The ocean family's
// "Sunken Fleet" names it as its boss.
void AddShooterMiniBoss(Content& content);
// The robot creature boss: its head "images/bosses/krelboss/
// krelboss_head.m5k" ("idle", the one-shot "roar", the damage objects
// "damage0" to "damage2", the "collision" outline), its legs' anims
// "robotentacle.m5k" ("idle"), "krelboss_shooter.m5k" and
// "krelboss_spawner.m5k" ("idle", "load", "pause", "fire" with its "fire"
// event and the "tip"), "krelboss_saw.m5k" ("fire"), the chainsaw sounds
// SOUND_CHAINSAW_LOOP and SOUND_CHAINSAW_IDLE_LOOP, the groups
// "robokrelboss", "robotentacle", "roboshooterleg", "robospawnerleg",
// "robochainsawleg" and "robokrelspawn" (the spawner legs' robots), and the
// compendium texts of the boss and its robots. The ocean family's "Robot
// Reef" names it as its boss.
void AddRoboKrelBoss(Content& content);
// The unarmed movers of the sea and their air forms: the speedy and
// superfast subs, the sharks (the armoured ones with the damage objects
// "damage0" to "damage2"), the piranhas, the ambulances and the cuttlefish
// (its "flap" event), each with its looping "swim", "collision" outline and
// debris "particle0" and "particle1"; SOUND_SPEEDY and "sounds/ambulance";
// their parameters and compendium texts. The ocean sublevels list them,
// and the first sends the ambulance. After the ocean level.
void AddMovers(Content& content);
// The special vehicles and figures: the mega and giga subs and their air
// forms (armoured: damage stages, "explode", six chunks with their markers,
// debris), the nautilus (its "tip" at the gun), the triplane, the blimp
// sign (one slow pass of the balloon with its banner "textback", the
// "center" in the stage's middle) and its texts "blimpcaption" and
// "blimpmessage", the sailor ("flail", "gasp", "drown"); their parameters
// and compendium texts. The Deep lists the mega sub and the nautilus.
// After the ocean level.
void AddSpecials(Content& content);
// The segmented enemies: the centipede's part anim
// "images/vehicles/centipedesub.m5k" ("idle", "open", "opening" once, the
// "collision" outline, debris "particle0") and the L-sub's
// "images/vehicles/lsub.m5k" ("idle", "head", "segment", "tail",
// "collision"); the groups "centipedesub", "centipedepart" and "lsub" and
// their compendium texts. Tokyo Bay lists both. After the ocean family.
void AddSegmented(Content& content);

// The shield subs with their pieces, the force-field sub with its field
// and bulbs, the cloaked manta with its bulbs, the mini pillbug and the
// turtle sub: their anims, parameters and compendium texts. The Deep lists
// them. After the ocean level.
void AddShieldedVehicles(Content& content);
// The swarms: the spawns "images/vehicles/mech_spawn.m5k",
// "mech_flyingspawn", "mech_swarmspawn", "mech_flyingswarmspawn", the
// spawner sub "mech_spawner" (with its "tip"), the squid sub "mech_squid"
// (looping "swim" with a "flap" event) and its ink "mech_squid_ink"
// ("SPLAT", "IDLE", "FADE"); the groups of the swarms, the spawns, the
// spawner sub and the squid sub with their compendium texts. Tokyo Bay
// lists a scattering swarm, the spawner sub and the squid sub. After the
// ocean family.
void AddSwarms(Content& content);
// The lab store: its scene "images/lab/lab.m5k" (the lab view looping,
// "zoomin", "zoomout"; the placements of the creature, the panel, the six
// decorations and the three buddy jars; the panels' outlines), the six
// decoration anims, the hint arrow, the lab's button anims and the refresh
// icon, the looping SOUND_LAB, the song "music/lab", the buttons' texts and
// the "Store" prices of extra limbs and buddies.
void AddLab(Content& content);
// The lab's offer: the slots' pictures ("images/lab/unfilledslot", the
// extra slot's "images/lab/extra_slot_outline.m5k"), the slot machine's and
// the door's sounds, the slot texts, the sale parameters and the starting
// store items (four limbs and the snail helmet). After the lab.
void AddLabOffer(Content& content);

// The lab's purchase sounds ("SOUND_UPGRADE", "SOUND_LEG_GROW",
// "sounds/arm_attach", "sounds/goesto11") and the placement text.
void AddLabPurchases(Content& content);

// The level maps of the ocean and the city level: their charts
// "images/maps/ocean_map.m5k" and "images/maps/city_map.m5k" (placements
// "target_placement", "path_placement"), the target marker, the checkpoint
// flag ("rise", "wave"), the map music, FONT_BUTTON_BIG and the map's
// texts. "Tokyo Bay" is no checkpoint. After both levels.
void AddLevelMap(Content& content);
// The death screen: its animation "images/ui/deathscreen.m5k" (the sea
// floor, the group "bgdone", the headings "en" and "sp"), the particles
// "images/shellshop/shellshop_particles.m5k" ("idle"), the spend button
// "images/ui/tryagain.m5k", "music/funeral", FONT_MENU_SEMISMALL and the
// screen's texts.
void AddDeathScreen(Content& content);
// The short screens between levels (the lives screen's head is the
// loot's, its FONT_BUTTON_LAB_HUGE the medals screen's): the enemy
// chooser's preview scales of its first choices, its sounds and texts,
// and the armoured and cloaked subs offered on Open Water; The Deep's
// cutscene, a movie, and the cutscene's "skip" text. After the ocean and
// city levels.
void AddInterludes(Content& content);
// The enemy chooser's offers: each sublevel that offers enemy choices also
// offers every kind its level brings up to it (the kinds a run may have
// met and chosen there). After every family that adds enemies to the
// sublevels.
void AddChooserOffers(Content& content);

// The shell shop: its scene "images/shellshop/ShellShop.m5k" ("entrance",
// "idle"; the object "shelf" its buttons ride on), the keeper
// "images/shellshop/catfishmudgill.m5k", the list button
// "images/shellshop/dna_button.m5k", the upgrade icons, the special offer's
// tag, "images/ui/heart_small", "IMAGE_SHELL_CURRENCY_SYMBOL" (the medals
// screen's picture), the song "music/shop", the "Store" prices, the app
// parameters "maxstorehearts" and "maxstorelabslots", the levels data's
// "shellstore" lists and the texts. After the game rules and the death
// screen (whose particles the shop shows).
void AddShellShop(Content& content);

// The shell shop's keeper talking and its purchases shown: the keeper's
// voice "sounds/mudgillspeech1" to "5", the speech bubble's
// "IMAGE_ROUNDED_RECT" and "IMAGE_SPEECH_TAIL", "FONT_SPEECH", the shell
// counter's "images/ui/shellbacking", the welcome, slap and heart lines and
// the next-heart offer's texts. After the shell shop.
void AddShellShopTalk(Content& content);

// The buddy's award screen: the hatching scene "images/awardscreen/buddy
// screen.m5k" (its event "hatch", the placeholder "buddy_placement"), the
// glow, the puffer's award anim and the screen's texts.
void AddBuddyAward(Content& content);
// A buddy's picture on the award screen that gives it:
// "images/awardscreen/buddyaward_<buddy>.m5k", the picture about the
// origin, bobbing as it loops, and the screen's name and description texts
// of the buddy (the description's first line in the huge font).
void AddBuddyAwardPicture(Content& content, const std::string& buddy, const Canvas& picture, const std::string& name,
    const std::string& headline, const std::string& description);

// The shell award screen: its animation (the group "separator"), the bag
// ("idle", "pop" with its event "pop", the object and group "shellpos"),
// the bag's glow, the embossed shell tile, SOUND_POOF2 and the texts.
void AddShellAward(Content& content);

// The medals screen: its backdrop, the tiles' backings (plain and
// collected), the placeholder and the nine medals' pictures, the shell
// icon, the collect and page buttons' anims, the song
// "music/medalsscreen", the heading's FONT_BUTTON_LAB_HUGE and every
// medal's name, description and award.
void AddMedalsScreen(Content& content);

// The end of the game: the creature's laugh "images/credits/krel_laugh.m5k"
// (about four seconds), the confetti and the congratulations.
void AddEndOfGame(Content& content);

// The bought whirlpool: its swirl "images/ocean/whirlpool.m5k" (one
// looping sequence), "sounds/whirlpool_warp", the text "warpdesc", Open
// Water's start script offering it on The Deep with its target and cash,
// and "whirlpoolunlocked" in every game type's "init". After the ocean and
// the game rules.
void AddWhirlpool(Content& content);
// The ocean's ambient fish: "images/ocean/common/seabass.m5k" and
// "images/ocean/common/greatwhiteshark.m5k" ("swim" facing left, "turn",
// "swim away" facing right), and Tokyo Bay's npc entries placing three sea
// bass and a mini shark. After the ocean.
void AddAmbientFish(Content& content);
// The lab's enemy panel: the boss's plate
// "images/lab/enemy_panel_button", the texts
// "enemiesonlevel" and "back", and the sunken fleet's mini-boss hidden until
// met ("hidepreviewifunseen"). After the ocean family.
void AddEnemyPanel(Content& content);
// The street props: billboards, cones, electric poles and flower boxes on
// the city streets, the Tokyo sublevel with its lamp billboard tower, and
// ambient fish in the Tokyo waters.
void AddProps(Content& content);
// The city's fliers: the missile's bullseye
// "images/bosses/tankboss/tankboss_bullseye.m5k" (appearing once, then
// "pulse") and its crater pieces "..._crater_particle1" to "5"; the drone
// "images/vehicles/drone.m5k" ("idle", "shoot" with "fire", the
// "beam_placement" and "tip", the layers "damage0" to "damage2", "explode"
// with seven chunk markers, "chunk0" to "chunk6", debris) and its one-shot
// beam "images/vehicles/drone_beam.m5k" with "SOUND_DRONE_BEAM"; the groups
// "missile", "drone" and "droneshot" and the texts. Downtown's waves bring
// rocket tanks and drones, and its enemy choices offer the drone. After the
// city level.
void AddMissileAndDrone(Content& content);

// The flame and bubble limbs (flamelimbs.cpp): the dragon with its jaw,
// flame sprite, spark and roar; the elephant's trunk and its bubble; the
// narwhal with its stabbing horn and its stab; their parameters and texts.
void AddFlameAndBubbleLimbs(Content& content);

struct Family {
    const char* name;
    void (*add)(Content& content);
    // The anims' stills (WrittenAnimStill) the family draws from; null for
    // a family that draws from none.
    std::set<StillOfAnim> (*stillsDrawnFrom)() = nullptr;
};

const std::vector<Family>& Families();

// The mini jelly "images/vehicles/mech_jellyfish.m5k" ("swim", "puff"),
// its shock "generic_shock.m5k" and burst "mech_jellyfish_explode.m5k",
// SOUND_ZAP1, its parameters and texts; Tokyo Bay's waves bring it. After
// the ocean family, which makes Tokyo Bay.
void AddMiniJelly(Content& content);
// The treasure sub and plane ("treasure_sub.m5k", "treasure_plane.m5k",
// with the damage stages "damage0" to "damage2"), "sounds/treasuresub" and
// "sounds/treasuresub_boom", their parameters and texts; Tokyo Bay's
// treasure, and the odds of a super one in every game type's profile.
void AddTreasureSub(Content& content);
// The puffer buddy: "images/krel/buddies/pufferbuddy.m5k" with its labels
// and the "bubble" and "zzz" objects, the sleep marks
// "images/krel/buddies/puffer_z.m5k", the icon
// "images/minigames/pufferbuddy_icon", "SOUND_PUFF",
// "sounds/buddy_recharge" and the group "pufferbuddy".
void AddBuddies(Content& content);
// The eel buddy: "images/krel/buddies/eelbuddy.m5k" with its labels and
// the "bubble" and "zzz" objects, its shock effect
// "images/krel/buddies/eelbuddy_shock.m5k", the icon
// "images/minigames/eelbuddy_icon", the group "eelbuddy" and its texts.
// After the buddies (the sleep marks) and the mini jelly (SOUND_ZAP1).
void AddEelBuddy(Content& content);
// The starfish buddy: "images/krel/buddies/starfishbuddy.m5k" with its
// labels and objects, its punch's "starfish_explosion.m5k" (with
// "particle0" and "particle1"), the icon
// "images/minigames/starfishbuddy_icon", "SOUND_KARATE1" to
// "SOUND_KARATE5", "SOUND_KARATE_WHOOSH", "SOUND_PUNCH1", the group
// "starfishbuddy" and its texts. After the buddies (the sleep marks).
void AddStarfishBuddy(Content& content);
// The frog limb "images/krel/legs/tentacle_frog.m5k" ("idle", "fire" with
// its event, "shoot", "close", "ground"; "tonguestart", "tip",
// "separator"), IMAGE_FROGTONGUE, SOUND_CROAK, "sounds/frog_tongue", the
// group "frogleg", its texts and the statistic "stat_frogkills".
void AddFrogLimb(Content& content);

// The urchin buddy: "images/krel/buddies/UrchinBuddy.m5k" with its labels
// (the attack anims' frames each a "fire" event) and objects "bubble" and
// "zzz", "images/krel/buddies/urchin_quill.m5k", the icon
// "images/minigames/urchinbuddy_icon", the group "urchinbuddy" and its
// item texts.
void AddUrchinBuddy(Content& content);

// The nautilus buddy: "images/krel/buddies/NautilusBuddy.m5k" with its
// labels and objects "bubble" and "zzz", "images/krel/buddies/swirl.png",
// "images/krel/buddies/whirlpool_particle", the icon
// "images/minigames/nautilusbuddy_icon", "SOUND_TALLYHO", the group
// "nautilusbuddy" and its item texts.
void AddNautilusBuddy(Content& content);

// The melee limbs: the pelican that swallows enemies and spits them back,
// the sawshark, the lobster and crab pincers and the angler's lure; their
// sounds, parameters and texts, and the lab's offer of them.
void AddMeleeLimbs(Content& content);

// The guard limbs: the goldfish ("goldfish.m5k", its "goldfish_bubble.m5k"),
// the snapping turtle ("tentacle_snappingturtle.m5k", "SOUND_TURTLE_SNAP"),
// the t-rex ("t_rex.m5k") and the dolphin ("tentacle_dolphin.m5k"); their
// parameters and texts.
void AddGuardLimbs(Content& content);

// The first tutorial: the ocean level's first sublevel is played on
// "FirstTutorialGame", with the texts "firsttutorial" and
// "firsttutorialjoy". After the ocean family, which sets every ocean
// sublevel's mode.
void AddFirstTutorial(Content& content);

// A man of the street drawn in his own colours (a uniform, a suit) as a
// runner of the size: "idle", "idle2", "run", "fall", "land", each ending
// on its last frame, the "male" voice marker in every frame; the drawing
// stands still or strides. Written to the path.
void WriteUniformRunner(Content& content, const std::string& path, int width, int height,
    const std::function<void(Canvas&, bool stride)>& draw);

// The first city level's checkpoint: the booth "images/city/dc/checkpoint.m5k"
// ("idle", "smashed"), its guard "images/city/common/runner_guard.m5k" (a
// runner in its own colours), the cutscene movie
// "images/cutscenes/DC_cutscene.swf" (the "smash" event on the picture
// "particles", the debris labels "particle0" to "particle7"), and two city
// sublevels before the game-winning last one: "Checkpoint" on
// "DCFirstCityGame" and "Power Lines" on "ElectricPoleTutorialGame" (its
// pole entry named "electricpole"). After the city, props and ocean
// families.
void AddCheckpoint(Content& content);
// The compendium: the desk, its title, the two folders with their logos,
// the movies button, the folders' backgrounds, the stamps' cards and
// glows, the enemy cards, the pad focus frame "images/ui/glowy_square",
// the fonts FONT_COMPENDIUM, FONT_COMPENDIUM_SMALL, FONT_COMPENDIUM_TINY
// and FONT_COMPENDIUM_BIG, the toggle's voice lines, the compendium
// texts of the items the creature folder lists, the lists of the
// enemies folder ("compendium" "enemy_sorting", "city_enemies",
// "ocean_enemies"), and the pages' labels.
// Last: it leaves the pictures other families wrote alone.
void AddCompendium(Content& content);
// An enemy group's "<group>_compendium_toughness", the words after the
// hearts its card shows, by the "Hit points" the group was given before:
// " heart" when the card reads 1, " hearts" otherwise.
void AddToughnessText(Content& content, const std::string& group);
// The pause menu: its back-to-game, check ("checkmark"), sound and music
// ("no") button anims, the sliders' IMAGE_SLIDER_BG and IMAGE_SLIDER_THUMB,
// the fonts FONT_MENU_HUGE and FONT_BUTTON_LAB_TINY, its labels, and the
// store statistics of the statistics view. After the store table.
void AddPauseMenu(Content& content);

// The end credits: the story anim "images/credits/credits.m5k" (its
// events, the credit marker's five appearances, the buildings' path
// points), the arms "images/credits/arms.m5k", the submarine and the
// bubble, the land battle's breakable buildings and statue, the swings'
// and growls' sounds, the sections' texts; the movies page's title font,
// texts and the cutscenes no level plays yet.
void AddCredits(Content& content);
// The buddy minigames' hazards and pickups: "images/minigames/"
// "minefalling.m5k", "zappersection.m5k" (four crackling frames),
// "heart_powerup.m5k", "energy_powerup.m5k" and the silver, gold and blue
// "..shell_powerup.m5k" (each centred on a "center" marker; the mine and
// shells with a "particle0" debris piece), "sounds/bubble_pop", the buddy
// heart meter's frame "images/ui/buddyheartmeter", the groups of the six
// classes; and four sublevels at the end of the ocean level, one for each
// buddy minigame (3 waves, "fiveshelloddspct", "drawprogress"), with the
// minigames' groups and the puffer tutorial's texts. After the ocean
// family (the sublevels take the ocean's backdrop), the shooters (the
// homing missile's anim and SOUND_MISSILE), the loot (the sparkle) and the
// mini jelly (SOUND_ZAP1).
void AddMinigames(Content& content);
// The centipede boss: the segments' anim "images/bosses/centipedeboss/
// centipedeboss.m5k" ("armored", "hittable", "open" and "tail idle"
// looping, "opening" and "tail opening" once, the "collision" outline), the
// groups "centipedeboss", "cloakedcentipedeboss" and "centipedebosspart",
// and their compendium texts. The ocean family's "Centipede Deep" names it
// as its boss.
void AddCentipedeBoss(Content& content);

// The crab boss: under "images/bosses/crabboss/" the body "CrabBody.m5k"
// (placements "leftleg", "rightleg", "eye_placement", "rockets_placement",
// "beam_placement", "ground", "center", the spinning "pupil", "damage0" to
// "damage2"; "idle", "legup", "stomp", "death"), the legs (their
// "groundtrack" and "stomppoint"; "stomp" and "opposite stomp" with
// "prestomp" then "stomp"), the eye ("hit", "death", "dead") and
// "crabpupil", the beam and the rocket pod ("launch" event, "missile1",
// "missile2"); the crater "images/bosses/tankboss/tankboss_crater.m5k";
// SOUND_MECH_HUM1; the group "crabboss" and its
// names; and the city sublevel "Crab Alley" before the winning one. After
// the city, checkpoint and bosses families.
void AddCrabBoss(Content& content);
// A boss's missile pod at the path, of the size: "idle", "arm" (the lids
// opening), "armed idle", "launch" (the event "launch" on its third frame)
// and "reload", with "missile1" and "missile2" at the points; each frame's
// picture drawn by draw with how far the lids are open (0 to 1) and
// whether the tubes are loaded.
void WriteMissilePod(Content& content, const std::string& path, int width, int height, Vec2 missile1, Vec2 missile2,
    const std::function<void(Canvas&, double open, bool loaded)>& draw);
// The mime boss of the city: "images/bosses/mimeboss/mimeboss.m5k" (its
// hidden "IDLE", the peek, fight, gesture, attack and death labels with
// "smash", "baguette_smash" and "preexplode", "explode" with "chunk0" to
// "chunk5", the face's "faceparticle0" to "faceparticle4", the placements
// and the "face" and "baguette_collision" shapes), its treads, backpack,
// zap missile, "images/bosses/boss_target.m5k", SOUND_SHATTER, the groups
// "mimeboss" and "zapmissile", its names, and the street "Mime Street".
void AddMimeBoss(Content& content);
// The landmark bosses: the opera house "images/bosses/sydney_collapse.m5k"
// (its first frame, "damage1shake", "damage2shake", "collapse") and the
// statue "images/bosses/statue.m5k" ("damage0" to "damage2" played once,
// the three shakes, "collapse"), both with the "center" at the foot, the
// "collision" outline, windows "jumper0" and "jumper1" and three kinds of
// debris; the groups "operahouse" and "statueofliberty" and their names;
// and the city sublevels "Opera Quay" and "Liberty Pier" before the
// winning one. After the city and bosses families.
void AddLandmarks(Content& content);
// The spawner mini-boss: its anim
// "images/bosses/spawnerminiboss/spawnerminiboss.m5k" ("swim", "shoot" with
// "fire", "death", the damage groups "damage0" to "damage2", the
// "collision" outline, the bow's "tip", the debris "particle0" and
// "particle1"), the group "spawnerminiboss" and its names. The ocean
// family gives it the sublevel "Spawner Shoals".
void AddSpawnerMiniBoss(Content& content);

// The hopper boss: under "images/bosses/hopper/" the body "hopperboss.m5k"
// ("idle", "up" with "jump", "falling", "down" with "smash", "dying",
// "explode" and "chunk0" to "chunk5"; the objects "armplacement",
// "doorplacement", "door_center", "center", "damage0" to "damage2",
// "collision"), its door ("up", "down"), arm ("idle", "up", "throw" with
// "fire", "down", "destroyed"; "tip") and front leg, "minihopper.m5k"
// ("idle", "up" with "jump", "down", "falling"), the boomerang
// "hopperboss_boomarang.m5k" ("explode"); "sounds/kongaroo_jump" and
// SOUND_BOOMERANG_LOOP; the groups "hopperboss", "minihopper" and
// "boomerang", "hopperbossname" and the compendium names; and the city
// sublevel "Hopper Heights" before the winning one. After the crab boss
// family (its crater and hum).
void AddHopperBoss(Content& content);
// The walking building "WhiteHouse" (images/bosses/whitehouse/): the body
// with its placements, legs' shapes, walk with "stomp", "death" and the
// chunks of "explode"; the rise, the eagle, the launcher ("fire" at
// "tip"), the head and arms, the stomp's dust and debris, the arena's grass
// tile; the bell arm "bellarm.m5k" (its "bell_placement" swung in "wiggle"
// and thrown onto the street in "throw" with "detach" and "recoil",
// "chainorigin" in the throw only), the bell "mechforce1_bell.m5k" ("bong"
// in "throw", the pieces of "explode" with their markers), the chain's
// links "link1" and "link2", SOUND_BELL_BONG and SOUND_BELL_CHAIN; its
// names; the street "Mansion Row" that ends with it.
void AddWhiteHouse(Content& content);
// The tank boss: under "images/bosses/tankboss/" the body
// "tankboss_body.m5k" (the named placements "ARM_PLACEMENT",
// "EYE_PLACEMENT", "KNIFEBLOCK_PLACEMENT", "TREAD_PLACEMENT0" and "1",
// "damage0" to "damage2"; "IDLE", "SLAM", "death" with "preexplode",
// "explode" with "chunk0marker" to "chunk5marker", "chunk0" to "chunk5"),
// the treads ("IDLE", "DRIVE", "reverse drive"), the eye ("idle", "hit",
// "death"), the arm (its slam cycle, "smash" and "smashpos"), the knife
// block ("launch1" to "launch4" with "fire", "firepos0" to "2",
// "hat_placement", "SLAM"), the hat ("exhaust", "slam exhaust", the group
// "smoke") and the hatchet ("fly", "ground"); SOUND_MECHANICAL_ARM,
// SOUND_CLEAVER_LAUNCH and "sounds/freshmeat"; the groups "tankboss",
// "eye", "mallet", "knifeblock", "hat", "hatchet", "tankbossname" and its
// compendium texts; the city sublevel "Tank Boulevard". Also the landmark
// bosses: "images/bosses/Eiffel.m5k" and "images/bosses/ImperialPalace.m5k"
// (a "center" marker, the building labels, "collision"), their squares'
// tiles "eiffel_square.m5k" and "palace_square.m5k" in the city's folder,
// the groups "eiffel" and "imperialpalace", and the sublevels "Eiffel
// Square" and "Palace Square". After the crab boss.
void AddTankBoss(Content& content);

// The pillbug boss: its anim "images/bosses/boss1/boss1.m5k" ("swim",
// "ball" to "balldone", "ball idle", "ballreverse" to "ballreversedone",
// "mouthshoot" with its "fire", "shock", "death"; the damage objects
// "damage0" to "damage2", the hatch places "Mech_hatch_center" and
// "head_hatch_center", the "collision" outline, the mouth's "tip"), the
// hatch anims "boss1_mech_hatch.m5k" and "boss1_head_hatch.m5k" ("open"
// and "close"), the group "pillbugboss", the banner text "giganticenemy"
// and its compendium texts. The ocean family's "Pillbug Lair" names it as
// its boss.
void AddPillbugBoss(Content& content);

// The endless mode: Tokyo Bay as its background (The Deep lists one base
// enemy, Tokyo Bay and the shooter school two), a row of lava vents
// ("LavaHole") on Tokyo Bay's sea floor with their pictures (the vent rock,
// "images/ocean/WhiteSpeckParticle", "images/ocean/tokyo/tokyo_ocean5_overlay",
// "images/shaders/heat_distortion_column"), the endless script group's
// extra-life odds, mega and giga waves and new background each run, and the
// wave counter's text "wavenum".
void AddEndless(Content& content);

// What the run brings as it goes on, once every sublevel exists: the kinds
// each sublevel adds to its waves (every air form, the triplane and the
// flying swarms over the city; the plain swarm and the cloaked kinds under
// water), the city's ambulance and treasure planes, and the cities'
// title-card movies where the run reaches those cities. Before the enemy
// chooser's offers, which list the kinds the waves bring.
void AddRunProgression(Content& content);

// The icons of every limb, helmet and buddy the game can show, drawn from
// the item's own anim (ItemIconAnims names them): "images/awardscreen/awards/award_<key>" and
// "images/awardscreen/awards_halfsize/award_<key>" for limbs and helmets
// (under the keys the game forms from the class's name and from its
// lower-case name), "images/items/buddies/<class>" and
// "images/items_halfsize/buddies/<class>" for buddies. After the families
// of those anims; it leaves the award pictures other families wrote alone.
void AddItemIcons(Content& content);
std::set<StillOfAnim> ItemIconAnims();

// The icons of every enemy kind the screens show, drawn from the art the
// kind shows in play (EnemyIconAnims names the anims): the still of the
// anim its class loads, with its parts where the kind is several objects
// in play (the bosses' legs, treads and eyes, a swarm's members in
// formation, a chain of segments), ghostly for the cloaked kinds.
// "images/items/vehicles/<kind>" (the compendium's enemy card and the enemy
// chooser) and "images/items_halfsize/vehicles/<kind>" (the compendium's
// stamp and the lab's enemy panel). After every family that writes an
// enemy's anim, the compendium's enemy list and the levels' enemies, all
// of which it checks it has an icon for.
void AddEnemyIcons(Content& content);
std::set<StillOfAnim> EnemyIconAnims();

// The routes of the level maps, "images/maps/ocean_path.m5k" and
// "images/maps/city_path.m5k": a label "path<n>" per sublevel and a stop
// "node<n>" for every sublevel, in play order. Last, once every family has
// added its sublevels.
void AddLevelMapRoutes(Content& content);

} // namespace SampleContent
