// The programs that drive the running game (and the one that makes objects
// in the tests' game world), linked as one:
//
//     game_probes <probe> <the probe's own arguments>...
//
// runs the probe of the name as if it were a program of its own, with the
// probe's name as its program name.

#include <cstdio>
#include <cstring>

// Each probe's own entry point. It takes its arguments as a program's main would, with argv[0] the
// probe's name, and its return value becomes this program's exit status.
int BoardProbeMain(int argc, char** argv);
int BossProbeMain(int argc, char** argv);
int BetweenLevelsProbeMain(int argc, char** argv);
int BuddyProbeMain(int argc, char** argv);
int CityProbeMain(int argc, char** argv);
int CitybossProbeMain(int argc, char** argv);
int CreatureProbeMain(int argc, char** argv);
int EndingProbeMain(int argc, char** argv);
int EndlessProbeMain(int argc, char** argv);
int FlowProbeMain(int argc, char** argv);
int HoldProbeMain(int argc, char** argv);
int HopperProbeMain(int argc, char** argv);
int KeyFlowProbeMain(int argc, char** argv);
int LandmarkProbeMain(int argc, char** argv);
int LimbProbeMain(int argc, char** argv);
int LivesProbeMain(int argc, char** argv);
int MapProbeMain(int argc, char** argv);
int MedalsProbeMain(int argc, char** argv);
int MimeProbeMain(int argc, char** argv);
int MinigameProbeMain(int argc, char** argv);
int ObjectProbeMain(int argc, char** argv);
int OceanProbeMain(int argc, char** argv);
int PillbugProbeMain(int argc, char** argv);
int SeabossProbeMain(int argc, char** argv);
int ShopProbeMain(int argc, char** argv);
int SlowKeysProbeMain(int argc, char** argv);
int StoreProbeMain(int argc, char** argv);
int TankProbeMain(int argc, char** argv);
int TitleProbeMain(int argc, char** argv);
int TryAgainProbeMain(int argc, char** argv);
int WhitehouseProbeMain(int argc, char** argv);
int WonTitleProbeMain(int argc, char** argv);

namespace {

// One entry of the dispatch table: the name given as the first argument, paired with the entry
// point that runs it.
struct Probe {
    const char* name;
    int (*main)(int argc, char** argv);
};

// Listed alphabetically by name. The same order serves the linear lookup in main and the usage
// listing, so a new probe needs only its declaration above and one entry here.
constexpr Probe kProbes[] = {
    { "betweenlevels_probe", BetweenLevelsProbeMain },
    { "board_probe", BoardProbeMain },
    { "boss_probe", BossProbeMain },
    { "buddy_probe", BuddyProbeMain },
    { "city_probe", CityProbeMain },
    { "cityboss_probe", CitybossProbeMain },
    { "creature_probe", CreatureProbeMain },
    { "ending_probe", EndingProbeMain },
    { "endless_probe", EndlessProbeMain },
    { "flow_probe", FlowProbeMain },
    { "hold_probe", HoldProbeMain },
    { "hopper_probe", HopperProbeMain },
    { "keyflow_probe", KeyFlowProbeMain },
    { "landmark_probe", LandmarkProbeMain },
    { "limb_probe", LimbProbeMain },
    { "lives_probe", LivesProbeMain },
    { "map_probe", MapProbeMain },
    { "medals_probe", MedalsProbeMain },
    { "mime_probe", MimeProbeMain },
    { "minigame_probe", MinigameProbeMain },
    { "object_probe", ObjectProbeMain },
    { "ocean_probe", OceanProbeMain },
    { "pillbug_probe", PillbugProbeMain },
    { "seaboss_probe", SeabossProbeMain },
    { "shop_probe", ShopProbeMain },
    { "slowkeys_probe", SlowKeysProbeMain },
    { "store_probe", StoreProbeMain },
    { "tank_probe", TankProbeMain },
    { "title_probe", TitleProbeMain },
    { "tryagain_probe", TryAgainProbeMain },
    { "whitehouse_probe", WhitehouseProbeMain },
    { "wontitle_probe", WonTitleProbeMain },
};

} // namespace

int main(int argc, char** argv)
{
    // A probe name is looked for only when one was given, so argv[1] is never read when argc is 1.
    if (argc >= 2) {
        for (const Probe& probe : kProbes) {
            // The first entry whose name matches argv[1] exactly (case counts) wins. Dropping
            // argv[0] makes the probe's name its program name: "game_probes hold_probe craballey
            // out" calls HoldProbeMain with argc 3 and argv {"hold_probe", "craballey", "out"},
            // the count it checks for.
            if (std::strcmp(probe.name, argv[1]) == 0)
                return probe.main(argc - 1, argv + 1);
        }
    }
    // Reached with no probe named or with an unknown name. Nothing has run yet, so it lists every
    // name.
    std::fprintf(stderr, "usage: game_probes <probe> <arguments>...; the probes:\n");
    for (const Probe& probe : kProbes)
        std::fprintf(stderr, "  %s\n", probe.name);
    // Status 2, the same one the probes give for wrong arguments.
    return 2;
}
