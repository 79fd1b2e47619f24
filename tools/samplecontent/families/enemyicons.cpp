#include "appframework/textutil.h"
#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/icons.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace SampleContent {

namespace {

std::string Vehicle(const std::string& name)
{
    return "images/vehicles/" + name + ".m5k";
}

std::string Boss(const std::string& name)
{
    return "images/bosses/" + name + ".m5k";
}

// One anim's still in a kind's look, at the first frame of its label (at
// rest for none). The first piece's still lays the look out: each piece has
// its middle (its "center" marker where it has one, the point the game
// centres a part's anim on) at the first still's placement of the name (at
// the first still's middle for none), moved by (dx, dy), scaled and turned
// by the angle (degrees, clockwise) about its middle. Pieces behind are
// drawn first, the others after them, each group in order.
struct Piece {
    std::string anim;
    std::string label;
    std::string place;
    double dx = 0.0;
    double dy = 0.0;
    double scale = 1.0;
    double angle = 0.0;
    bool behind = false;

    Piece Moved(double x, double y) const
    {
        Piece moved = *this;
        moved.dx += x;
        moved.dy += y;
        return moved;
    }
    Piece Scaled(double factor) const
    {
        Piece scaled = *this;
        scaled.scale *= factor;
        return scaled;
    }
    Piece Turned(double degrees) const
    {
        Piece turned = *this;
        turned.angle += degrees;
        return turned;
    }
    Piece Behind() const
    {
        Piece back = *this;
        back.behind = true;
        return back;
    }
};

Piece Art(const std::string& anim, const std::string& label = "")
{
    Piece piece;
    piece.anim = anim;
    piece.label = label;
    return piece;
}

// A part the first piece's anim places at its placement of the name.
Piece PartAt(const std::string& place, const std::string& anim, const std::string& label = "")
{
    Piece piece = Art(anim, label);
    piece.place = place;
    return piece;
}

// How a kind looks in play: the pieces of the objects it shows, and
// whether it comes cloaked (a rippling ghost of itself).
struct EnemyLook {
    const char* kind;
    std::vector<Piece> pieces;
    bool cloaked = false;
};

// The look of a kind whose one anim shows it whole.
EnemyLook Single(const char* kind, const std::string& anim, bool cloaked = false)
{
    return { kind, { Art(anim) }, cloaked };
}

// A swarm's members where the swarm keeps them, heading right: the leader,
// the two outer ones half a spacing ahead and a spacing to either side,
// the inner ones a quarter ahead and half to either side.
EnemyLook Swarm(const char* kind, const std::string& member)
{
    constexpr double kSpacing = 60.0;
    const Piece leader = Art(member);
    return { kind,
        { leader, leader.Moved(0.5 * kSpacing, kSpacing), leader.Moved(0.5 * kSpacing, -kSpacing),
            leader.Moved(0.25 * kSpacing, 0.5 * kSpacing), leader.Moved(0.25 * kSpacing, -0.5 * kSpacing) } };
}

// A chain heading right: the lead first, each link after it a step further
// behind, weaving up and down by the sway, the last by half of it.
std::vector<Piece> Chain(const std::vector<Piece>& links, double step, double sway)
{
    std::vector<Piece> chain { links.front() };
    for (size_t i = 1; i < links.size(); ++i) {
        const double weave = (i % 2 == 1 ? sway : -sway) * (i + 1 == links.size() ? 0.5 : 1.0);
        chain.push_back(links[i].Moved(-step * static_cast<double>(i), weave).Behind());
    }
    return chain;
}

// The centipede boss's chain: armoured segments and the tail.
EnemyLook CentipedeBoss(const char* kind, bool cloaked)
{
    const Piece segment = Art(Boss("centipedeboss/centipedeboss"));
    const Piece tail = Art(Boss("centipedeboss/centipedeboss"), "tail idle");
    return { kind, Chain({ segment, segment, segment, segment, tail }, 95.0, 14.0), cloaked };
}

// The L-sub as it goes, heading right: its head, three links shrinking
// towards the tail and the tail, a spacing apart (the sub itself shows
// nothing).
std::vector<Piece> LSubChain()
{
    constexpr double kSpacing = 30.0;
    const std::string anim = Vehicle("lsub");
    std::vector<Piece> chain { Art(anim, "head") };
    for (int link = 1; link <= 3; ++link)
        chain.push_back(Art(anim, "segment").Moved(-kSpacing * link, 0.0).Scaled(1.0 - 0.1 * link).Behind());
    chain.push_back(Art(anim, "tail").Moved(-kSpacing * 4, 0.0).Behind());
    return chain;
}

// A double shield vehicle with its inner and outer shields before its bow
// (the shield sub carries one, at its joint).
EnemyLook DoubleShielded(const char* kind, const std::string& anim)
{
    return { kind,
        { Art(anim), PartAt("tip_innershield", Vehicle("shield_inner")),
            PartAt("tip_outershield", Vehicle("shield_outer")) } };
}

const std::vector<EnemyLook>& EnemyLooks()
{
    static const std::vector<EnemyLook> looks = {
        Single("sub", Vehicle("sub")),
        Single("plane", Vehicle("city_plane")),
        Single("cloakedsub", Vehicle("sub"), true),
        Single("cloakedplane", Vehicle("city_plane"), true),
        Single("shootersub", Vehicle("shooter_sub")),
        Single("shooterplane", Vehicle("city_shooterplane")),
        Single("doubleshootersub", Vehicle("doubleshootersub")),
        Single("doubleshooterplane", Vehicle("doubleshooter_plane")),
        Single("heavysub", Vehicle("vehicle_heavysub")),
        Single("heavyplane", Vehicle("city_heavyplane")),
        Single("cloakedheavysub", Vehicle("vehicle_heavysub"), true),
        Single("cloakedheavyplane", Vehicle("city_heavyplane"), true),
        Single("speedysub", Vehicle("speedysub")),
        Single("speedyplane", Vehicle("city_fastplane")),
        Single("superfastsub", Vehicle("superfast_sub")),
        Single("superfastplane", Vehicle("superfast_plane")),
        Single("megasub", Vehicle("vehicle_megasub")),
        Single("megaplane", Vehicle("city_megaplane")),
        Single("gigasub", Vehicle("gigasub")),
        Single("gigaplane", Vehicle("gigaplane")),
        Single("nuclearsub", Vehicle("vehicle_nukesub")),
        Single("nuclearplane", Vehicle("city_nukeballoon")),
        Single("ambulancesub", Vehicle("sub_ambulance")),
        Single("ambulanceplane", Vehicle("city_plane_ambulance")),
        Single("treasuresub", Vehicle("treasure_sub")),
        Single("treasureplane", Vehicle("treasure_plane")),
        Single("sharksub", Vehicle("mech_shark")),
        Single("heavysharksub", Vehicle("mech_heavyshark")),
        Single("sharkplane", Vehicle("mech_flyingshark")),
        Single("heavysharkplane", Vehicle("mech_heavyflyingshark")),
        Single("piranhasub", Vehicle("mech_piranha")),
        Single("piranhaplane", Vehicle("city_piranhaplane")),
        { "lsub", LSubChain() },
        { "lplane", LSubChain() },
        { "shieldsub", { Art(Vehicle("shieldsub1")), PartAt("shieldjoint", Vehicle("shield1")) } },
        DoubleShielded("doubleshieldsub", Vehicle("shield_sub2")),
        DoubleShielded("doubleshieldplane", Vehicle("doubleshieldplane")),
        Single("forcefieldsub", Vehicle("forcefield_sub")),
        Single("dnasub", Vehicle("dna_sub")),
        Single("shellsub", Vehicle("shell_sub")),
        Single("tank", Vehicle("city_tank")),
        Single("missiletank", Vehicle("city_rockettank_ed")),
        Single("gigatank", Vehicle("giga_tank")),
        Single("nucleartanker", Vehicle("nuclear_tanker")),
        Single("drone", Vehicle("drone")),
        Single("triplane", Vehicle("city_triplebiplane")),
        Single("cloakedmanta", Vehicle("manta"), true),
        Single("cuttlefishheavy", Vehicle("mech_cuttlefish")),
        Single("squidsub", Vehicle("mech_squid")),
        Single("nautilussub", Vehicle("mech_nautilus")),
        { "turtlesub", { Art(Vehicle("mech_seaturtle"), "idle while out") } },
        { "minipillbug", { Art(Vehicle("mech_minipillbug"), "swim") } },
        Single("minijelly", Vehicle("mech_jellyfish")),
        Single("cloaker", Vehicle("masscloaker")),
        Single("spawnersub", Vehicle("mech_spawner")),
        { "centipedesub", Chain(std::vector<Piece>(4, Art(Vehicle("centipedesub"))), 56.0, 10.0) },
        Swarm("swarm", Vehicle("mech_spawn")),
        Swarm("flyingswarm", Vehicle("mech_flyingspawn")),
        Swarm("scatteringswarm", Vehicle("mech_swarmspawn")),
        Swarm("flyingscatteringswarm", Vehicle("mech_flyingswarmspawn")),
        Single("shooterminiboss", Boss("shooterminiboss/shooterminiboss")),
        Single("spawnerminiboss", Boss("spawnerminiboss/spawnerminiboss")),
        Single("pillbugboss", Boss("boss1/boss1")),
        CentipedeBoss("centipedeboss", false),
        CentipedeBoss("cloakedcentipedeboss", true),
        // The bosses of several objects, each part where the body places it.
        { "crabboss",
            { Art(Boss("crabboss/crabbody")), PartAt("leftleg", Boss("crabboss/crableftleg")).Behind(),
                PartAt("rightleg", Boss("crabboss/crabrightleg")).Behind(),
                PartAt("eye_placement", Boss("crabboss/crabeye")),
                PartAt("rockets_placement", Boss("crabboss/crab_rockets")) } },
        { "tankboss",
            { Art(Boss("tankboss/tankboss_body"), "IDLE"),
                PartAt("TREAD_PLACEMENT0", Boss("tankboss/tankboss_treads"), "IDLE"),
                PartAt("TREAD_PLACEMENT1", Boss("tankboss/tankboss_treads"), "IDLE"),
                PartAt("EYE_PLACEMENT", Boss("tankboss/tankboss_eye")),
                PartAt("ARM_PLACEMENT", Boss("tankboss/tankboss_arm")),
                PartAt("KNIFEBLOCK_PLACEMENT", Boss("tankboss/tankboss_knifeblock")) } },
        { "mimeboss",
            { Art(Boss("mimeboss/mimeboss")),
                PartAt("innertrack_placement", Boss("mimeboss/mimeboss_innertread")).Behind(),
                PartAt("backpack", Boss("mimeboss/mimeboss_backpack")).Behind(),
                PartAt("outertrack_placement", Boss("mimeboss/mimeboss_outertread")) } },
        { "hopperboss",
            { Art(Boss("hopper/hopperboss")), PartAt("armplacement", Boss("hopper/hopperboss_arm")),
                PartAt("doorplacement", Boss("hopper/hopperboss_door")),
                Art(Boss("hopper/hopperboss_leg")).Behind() } },
        { "whitehouse",
            { Art(Boss("whitehouse/mechforce1_body")), PartAt("head_placement", Boss("whitehouse/head")),
                PartAt("eagle_placement", Boss("whitehouse/mechforce1_eagle")),
                PartAt("launcher_placement", Boss("whitehouse/mechforce1_launcher")),
                PartAt("innerarm_placement", Boss("whitehouse/arm")).Behind(),
                PartAt("outerarm_placement", Boss("whitehouse/arm")) } },
        // The robot creature as it comes: its head and the two tentacles
        // it starts with, hanging down to either side.
        { "robokrelboss",
            { Art(Boss("krelboss/krelboss_head")),
                Art(Boss("krelboss/robotentacle")).Moved(-55.0, 60.0).Turned(135.0).Behind(),
                Art(Boss("krelboss/robotentacle")).Moved(55.0, 60.0).Turned(45.0).Behind() } },
        Single("eiffel", Boss("eiffel")),
        Single("imperialpalace", Boss("imperialpalace")),
        Single("operahouse", Boss("sydney_collapse")),
        Single("statueofliberty", Boss("statue")),
    };
    return looks;
}

const AnimStill& StillOf(const Piece& piece)
{
    const AnimStill* still = WrittenAnimStill({ piece.anim, piece.label });
    if (!still)
        throw std::runtime_error("no still of " + piece.anim + " " + piece.label);
    return *still;
}

Vec2 MiddleOf(const AnimStill& still)
{
    const auto centre = still.places.find("center");
    if (centre != still.places.end())
        return centre->second;
    return { static_cast<float>(still.picture->Width()) / 2.0f,
        static_cast<float>(still.picture->Height()) / 2.0f };
}

// Where a piece goes in the look: the look's point its middle lands on,
// its middle in its still, its scale and its turn (radians).
struct Placing {
    Vec2 at;
    Vec2 middle;
    double scale;
    double angle;
};

Placing PlacingOf(const Piece& piece, const AnimStill& ground)
{
    Vec2 anchor = MiddleOf(ground);
    if (!piece.place.empty()) {
        const auto found = ground.places.find(piece.place);
        if (found == ground.places.end())
            throw std::runtime_error(piece.anim + " goes at the missing placement " + piece.place);
        anchor = found->second;
    }
    return { { anchor.x + static_cast<float>(piece.dx), anchor.y + static_cast<float>(piece.dy) },
        MiddleOf(StillOf(piece)), piece.scale, piece.angle * M_PI / 180.0 };
}

// From the piece's still to the look, moved by the shift.
cairo_matrix_t MatrixOf(const Placing& placing, Vec2 shift)
{
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, placing.at.x + shift.x, placing.at.y + shift.y);
    cairo_matrix_rotate(&matrix, placing.angle);
    cairo_matrix_scale(&matrix, placing.scale, placing.scale);
    cairo_matrix_translate(&matrix, -placing.middle.x, -placing.middle.y);
    return matrix;
}

// The box the pieces cover in the look, as its top left and bottom right.
std::pair<Vec2, Vec2> BoxOf(const EnemyLook& look, const std::vector<Placing>& placings)
{
    Vec2 low { 0.0f, 0.0f };
    Vec2 high { 0.0f, 0.0f };
    bool first = true;
    for (size_t i = 0; i < placings.size(); ++i) {
        const Canvas& picture = *StillOf(look.pieces[i]).picture;
        const cairo_matrix_t matrix = MatrixOf(placings[i], { 0.0f, 0.0f });
        for (const auto& [x, y] : { std::pair { 0, 0 }, { picture.Width(), 0 }, { 0, picture.Height() },
                 { picture.Width(), picture.Height() } }) {
            double cornerX = x;
            double cornerY = y;
            cairo_matrix_transform_point(&matrix, &cornerX, &cornerY);
            const Vec2 corner { static_cast<float>(cornerX), static_cast<float>(cornerY) };
            low = first ? corner : Vec2 { std::min(low.x, corner.x), std::min(low.y, corner.y) };
            high = first ? corner : Vec2 { std::max(high.x, corner.x), std::max(high.y, corner.y) };
            first = false;
        }
    }
    return { low, high };
}

void PaintPiece(Canvas& canvas, const Canvas& picture, const Placing& placing, Vec2 shift)
{
    cairo_t* cr = canvas.Context();
    cairo_surface_flush(picture.Surface());
    const cairo_matrix_t matrix = MatrixOf(placing, shift);
    cairo_save(cr);
    cairo_transform(cr, &matrix);
    cairo_set_source_surface(cr, picture.Surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The kind as it shows in play, all its pieces in place.
std::unique_ptr<Canvas> ComposeLook(const EnemyLook& look)
{
    const AnimStill& ground = StillOf(look.pieces.front());
    std::vector<Placing> placings;
    for (const Piece& piece : look.pieces)
        placings.push_back(PlacingOf(piece, ground));
    const auto [low, high] = BoxOf(look, placings);
    auto canvas = std::make_unique<Canvas>(
        static_cast<int>(std::ceil(high.x - low.x)), static_cast<int>(std::ceil(high.y - low.y)));
    // The pieces behind the first, then the first and the rest in order.
    for (const bool behind : { true, false }) {
        for (size_t i = 0; i < placings.size(); ++i) {
            if (look.pieces[i].behind == behind)
                PaintPiece(*canvas, *StillOf(look.pieces[i]).picture, placings[i], { -low.x, -low.y });
        }
    }
    return canvas;
}

// A cloaked enemy as the game draws it: see-through (146 of 255) and
// rippled sideways by the cloak's distortion.
std::unique_ptr<Canvas> Cloaked(const Canvas& look)
{
    constexpr double kOpacity = 146.0 / 255.0;
    // Rows of this many pixels shift together, by up to twice the amplitude,
    // in this many waves from top to bottom.
    constexpr int kBand = 2;
    constexpr double kWaves = 3.0;
    const double amplitude = std::max(2.0, look.Height() * 0.025);
    auto ghost
        = std::make_unique<Canvas>(look.Width() + static_cast<int>(std::ceil(2 * amplitude)), look.Height());
    cairo_t* cr = ghost->Context();
    cairo_surface_flush(look.Surface());
    for (int band = 0; band < look.Height(); band += kBand) {
        const double shift = amplitude * (1.0 + std::sin(2.0 * M_PI * kWaves * band / look.Height()));
        cairo_save(cr);
        cairo_rectangle(cr, 0, band, ghost->Width(), kBand);
        cairo_clip(cr);
        cairo_set_source_surface(cr, look.Surface(), shift, 0);
        cairo_paint_with_alpha(cr, kOpacity);
        cairo_restore(cr);
    }
    return ghost;
}

std::unique_ptr<Canvas> LookInPlay(const EnemyLook& look)
{
    std::unique_ptr<Canvas> canvas = ComposeLook(look);
    return look.cloaked ? Cloaked(*canvas) : std::move(canvas);
}

// The icons' sizes: the compendium's card and the chooser show the full
// size, the compendium's stamps and the lab's panel the half size.
constexpr IconSize kIcon { 240, 120 };
constexpr IconSize kHalfIcon { 120, 60 };

void WriteIcon(Content& content, const Canvas& look, const std::string& path, IconSize size)
{
    Canvas icon(size.width, size.height);
    DrawFittedIcon(icon, look);
    icon.SavePng(content.files.Claim(path));
}

// The kinds the screens show: those the compendium lists, and those the
// levels name as enemies, choices and bosses.
std::set<std::string> KindsShown(Content& content)
{
    std::set<std::string> kinds;
    std::vector<std::string> names;
    if (const std::string* sorting = content.parms.Find("compendium", "enemy_sorting"))
        SplitString(*sorting, names, ",");
    for (const char* name : { "level_ocean", "level_city" }) {
        const XmlElement* level = content.levels.FindLevel(name);
        if (!level)
            throw std::runtime_error(std::string("the enemy icons need the level ") + name);
        for (const XmlElement& sublevel : level->children) {
            for (const XmlElement& child : sublevel.children) {
                if (child.name == "enemy" || child.name == "boss")
                    names.push_back(child.Get("name"));
                if (child.name == "enemychoices") {
                    SplitString(child.Get("enemies"), names, ",");
                    SplitString(child.Get("baseenemies"), names, ",");
                }
            }
        }
    }
    for (const std::string& name : names)
        kinds.insert(StringToLower(name));
    return kinds;
}

void CheckEveryKindShownHasALook(Content& content)
{
    std::set<std::string> drawn;
    for (const EnemyLook& look : EnemyLooks())
        drawn.insert(look.kind);
    for (const std::string& kind : KindsShown(content)) {
        if (drawn.count(kind) == 0)
            throw std::runtime_error("no icon for the enemy kind " + kind);
    }
}

} // namespace

std::set<StillOfAnim> EnemyIconAnims()
{
    std::set<StillOfAnim> stills;
    for (const EnemyLook& look : EnemyLooks()) {
        for (const Piece& piece : look.pieces)
            stills.insert({ piece.anim, piece.label });
    }
    return stills;
}

void AddEnemyIcons(Content& content)
{
    CheckEveryKindShownHasALook(content);
    for (const EnemyLook& look : EnemyLooks()) {
        const std::unique_ptr<Canvas> canvas = LookInPlay(look);
        const std::string name = look.kind + std::string(".png");
        WriteIcon(content, *canvas, "images/items/vehicles/" + name, kIcon);
        WriteIcon(content, *canvas, "images/items_halfsize/vehicles/" + name, kHalfIcon);
    }
}

} // namespace SampleContent
