#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/buttonanims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

// The shop's stage, drawn centred on the screen: a point of a 1366 x 768
// screen lies at the same stage coordinates.
constexpr int kStageWidth = 1366;
constexpr int kStageHeight = 768;
constexpr int kFramesPerSecond = 15;
// The shelf's planks under the four rows of buttons the shop lays out
// (rows from y 65, 158 apart, each 25 further left, buttons 120 high).
constexpr double kShelfLeft = 770;
constexpr double kFirstPlankY = 192;
constexpr double kPlankStep = 158;
// The shelf slides in from the right over the entrance.
constexpr float kShelfSlide = 620;
constexpr int kEntranceFrames = 12;
constexpr int kIdleFrames = 30;
// Where the keeper stands: behind the counter, left of the middle, his
// eyes below the speech bubble that opens above his mouth.
constexpr double kKeeperX = 330;
constexpr double kKeeperY = 470;
// The list buttons' size, the upgrade buttons' (the lab's big button).
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 120;

// ---------------------------------------------------------------------------
// The shop

// The back of the shop: deep water through a round window and a sandy
// floor.
void DrawShopBack(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    canvas.FillAll({ Hex(0x1C4A5E), Hex(0x0B2330) });
    canvas.Disc(330, 230, 150, { Hex(0x3D8FB0), Hex(0x185A78) }, { Hex(0x8A6A3A), 14 });
    for (int ray = 0; ray < 4; ++ray) {
        cairo_move_to(cr, 230 + ray * 60, 110);
        cairo_line_to(cr, 260 + ray * 60, 110);
        cairo_line_to(cr, 200 + ray * 70, 360);
        cairo_line_to(cr, 180 + ray * 70, 360);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 0.8, 0.95, 1.0, 0.12);
    cairo_fill(cr);
    canvas.Box(0, 650, kStageWidth, kStageHeight - 650, 0, { Hex(0xC9A66B), Hex(0x8C6B3A) });
}

// The counter the keeper leans on, in front of him: its top at
// (kCounterLeft, kCounterTop) of the stage.
constexpr double kCounterLeft = 60;
constexpr double kCounterTop = 480;
void DrawCounter(Canvas& canvas)
{
    const double x = 70 - kCounterLeft;
    const double y = 486 - kCounterTop;
    canvas.Box(x + 20, y + 14, 480, 170, 18, { Hex(0x9A6B3C), Hex(0x5E3C1C) }, { Hex(0x2E1A0A), 4 });
    canvas.Box(x, y, 520, 30, 10, { Hex(0xC08A50), Hex(0x8A5A2C) }, { Hex(0x2E1A0A), 3 });
    canvas.Label("SHELL SHOP", x + 260, y + 104, 44, Typeface::SansBold, { Hex(0xFFE6A0), Hex(0xE0A040) },
        { Hex(0x2E1A0A), 4 });
}

// The shelf: four planks stepping left from row to row, and a post at the
// right.
void DrawShelf(Canvas& canvas)
{
    for (int row = 0; row < 4; ++row) {
        const double x = kShelfLeft - 25 * row;
        const double y = kFirstPlankY + kPlankStep * row;
        canvas.Box(x, y, kStageWidth - x, 18, 4, { Hex(0xB07A44), Hex(0x6E4420) }, { Hex(0x2E1A0A), 2 });
    }
    canvas.Box(kStageWidth - 30, 40, 26, 660, 6, { Hex(0x8A5A2C), Hex(0x5E3C1C) }, { Hex(0x2E1A0A), 2 });
}

// "images/shellshop/ShellShop.m5k": the back, then the shelf, whose
// position the object "shelf" gives (0 at rest; the shop moves its
// buttons with it). "entrance" slides the shelf in, "idle" holds it.
void WriteShopAnim(Content& content)
{
    AnimBuilder anim(kStageWidth, kStageHeight, kFramesPerSecond);
    Canvas back(kStageWidth, kStageHeight);
    DrawShopBack(back);
    Canvas shelf(kStageWidth, kStageHeight);
    DrawShelf(shelf);
    const uint16_t backId = anim.AddPicture(back);
    const uint16_t shelfId = anim.AddPicture(shelf);
    const int frames = kEntranceFrames + kIdleFrames;
    for (int i = 0; i < frames; ++i) {
        const float left = i < kEntranceFrames ? 1.0f - static_cast<float>(i + 1) / kEntranceFrames : 0.0f;
        const float offset = kShelfSlide * left * left;
        anim.NewFrame();
        anim.Marker("center", kStageWidth / 2.0f, kStageHeight / 2.0f);
        anim.Place(backId, 0, 0);
        anim.Marker("shelf", offset, 0);
        anim.Place(shelfId, offset, 0);
        if (i == frames - 1)
            anim.End();
    }
    anim.Label("entrance", 0, kEntranceFrames);
    anim.Label("idle", kEntranceFrames, kIdleFrames);
    // The game names it "ShellShop.m5k"; the archive ignores case.
    anim.Write(content.files.Claim("images/shellshop/shellshop.m5k"));
}

// ---------------------------------------------------------------------------
// The keeper

// Mudgill the catfish, facing the player: a round olive head with long
// whiskers, big eyes and a wide mouth; the mouth open when talking.
void DrawCatfish(Canvas& canvas, bool mouthOpen)
{
    cairo_t* cr = canvas.Context();
    const double cx = canvas.Width() / 2.0;
    canvas.Box(cx - 90, 120, 180, 180, 70, { Hex(0x7A8A3C), Hex(0x4A5A20) }, { Hex(0x1E2608), 4 });
    canvas.Disc(cx, 110, 100, { Hex(0x9AAA4C), Hex(0x6A7A2C) }, { Hex(0x1E2608), 4 });
    for (const double side : { -1.0, 1.0 }) {
        canvas.Disc(cx + side * 42, 80, 22, Solid(Hex(0xFFFFF0)), { Hex(0x1E2608), 3 });
        canvas.Disc(cx + side * 38, 84, 10, Solid(Hex(0x101010)));
    }
    for (const double side : { -1.0, 1.0 }) {
        cairo_move_to(cr, cx + side * 30, 140);
        cairo_curve_to(cr, cx + side * 110, 150, cx + side * 130, 200, cx + side * 150, 250);
        cairo_move_to(cr, cx + side * 40, 150);
        cairo_curve_to(cr, cx + side * 90, 190, cx + side * 100, 230, cx + side * 95, 280);
    }
    cairo_set_source_rgb(cr, 0.2, 0.24, 0.08);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    if (mouthOpen) {
        canvas.Box(cx - 45, 130, 90, 40, 18, Solid(Hex(0x5A1A1A)), { Hex(0x1E2608), 3 });
    } else {
        cairo_move_to(cr, cx - 50, 145);
        cairo_curve_to(cr, cx - 20, 165, cx + 20, 165, cx + 50, 145);
        cairo_stroke(cr);
    }
}

// "images/shellshop/catfishmudgill.m5k", the keeper behind his counter:
// "entrance" rises from behind it, "idle" bobs gently, "talk1" and "talk2"
// move the mouth, "slap" bobs hard, "blink_idle" and "register" as idle;
// "center" at the keeper's place on the stage.
void WriteKeeperAnim(Content& content)
{
    constexpr int kWidth = 320;
    constexpr int kHeight = 300;
    AnimBuilder anim(kStageWidth, kStageHeight, kFramesPerSecond);
    Canvas closed(kWidth, kHeight);
    DrawCatfish(closed, false);
    Canvas open(kWidth, kHeight);
    DrawCatfish(open, true);
    Canvas counter(540, 200);
    DrawCounter(counter);
    const uint16_t closedId = anim.AddPicture(closed);
    const uint16_t openId = anim.AddPicture(open);
    const uint16_t counterId = anim.AddPicture(counter);
    const float left = static_cast<float>(kKeeperX - kWidth / 2.0);
    const float top = static_cast<float>(kKeeperY - kHeight / 2.0);
    int frame = 0;
    auto addFrame = [&](uint16_t picture, float rise) {
        anim.NewFrame();
        anim.Marker("center", kStageWidth / 2.0f, kStageHeight / 2.0f);
        anim.Place(picture, left, top + rise);
        anim.Place(counterId, static_cast<float>(kCounterLeft), static_cast<float>(kCounterTop));
        ++frame;
    };
    for (int i = 0; i < kEntranceFrames; ++i)
        addFrame(closedId, 160.0f * (1.0f - static_cast<float>(i + 1) / kEntranceFrames));
    for (int i = 0; i < kIdleFrames; ++i)
        addFrame(closedId, static_cast<float>(5 * std::sin(2 * M_PI * i / kIdleFrames)));
    for (int i = 0; i < 8; ++i)
        addFrame(i % 2 ? closedId : openId, 0);
    // The slap: the keeper bobs hard on the counter with his mouth open.
    for (int i = 0; i < 6; ++i)
        addFrame(openId, i % 2 ? 8.0f : -14.0f);
    anim.End();
    anim.Label("entrance", 0, kEntranceFrames);
    anim.Label("idle", kEntranceFrames, kIdleFrames);
    anim.Label("blink_idle", kEntranceFrames, kIdleFrames);
    anim.Label("register", kEntranceFrames, kIdleFrames);
    anim.Label("talk1", kEntranceFrames + kIdleFrames, 8);
    anim.Label("talk2", kEntranceFrames + kIdleFrames, 8);
    anim.Label("slap", kEntranceFrames + kIdleFrames + 8, 6);
    anim.Write(content.files.Claim("images/shellshop/catfishmudgill.m5k"));
}

// ---------------------------------------------------------------------------
// Buttons and pictures

// A list button's plate: sea green with a faint double helix behind the
// item's icon, under the name.
void DrawListButtonBody(Canvas& canvas, uint32_t top, uint32_t bottom, uint32_t rim)
{
    canvas.Box(3, 3, kButtonWidth - 6, kButtonHeight - 6, 16, { Hex(top), Hex(bottom) }, { Hex(rim), 3 });
    cairo_t* cr = canvas.Context();
    for (const double phase : { 0.0, M_PI }) {
        for (int x = 12; x <= kButtonWidth - 12; x += 4) {
            const double y = 68 + 16 * std::sin(x * 0.07 + phase);
            if (x == 12)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// "images/shellshop/dna_button.m5k": "regular", "highlight", "pressed" and
// "dark"; the item's name on top, its picture under it.
void WriteListButton(Content& content)
{
    Canvas regular(kButtonWidth, kButtonHeight);
    DrawListButtonBody(regular, 0x4AC0A8, 0x1A7060, 0x0A2A24);
    Canvas highlight(kButtonWidth, kButtonHeight);
    DrawListButtonBody(highlight, 0x6AE0C8, 0x2A9080, 0xFFFFFF);
    Canvas pressed(kButtonWidth, kButtonHeight);
    DrawListButtonBody(pressed, 0x1A7060, 0x1A7060, 0x0A2A24);
    Canvas dark(kButtonWidth, kButtonHeight);
    DrawListButtonBody(dark, 0x6A7278, 0x40484E, 0x20282E);
    Canvas rim(kButtonWidth, kButtonHeight);
    DrawButtonRim(rim);
    WriteButtonAnim(content.files, "images/shellshop/dna_button.m5k", kButtonWidth, kButtonHeight,
        NameOverPicture(kButtonWidth, kButtonHeight),
        { { "regular", &regular, 1.0f }, { "highlight", &highlight, 1.0f }, { "pressed", &pressed, 0.94f },
            { "dark", &dark, 1.0f } },
        rim);
}

// The upgrade buttons' icons, 64 pixels square.
void WriteIcons(Content& content)
{
    constexpr int kSize = 64;
    constexpr double kMid = kSize / 2.0;
    Canvas nuke(kSize, kSize);
    nuke.Disc(kMid, kMid, 28, { Hex(0xFFE040), Hex(0xF08020) }, { Hex(0x402000), 2 });
    for (int blade = 0; blade < 3; ++blade) {
        cairo_t* cr = nuke.Context();
        const double angle = blade * 2 * M_PI / 3 - M_PI / 2;
        cairo_move_to(cr, kMid, kMid);
        cairo_arc(cr, kMid, kMid, 24, angle - 0.5, angle + 0.5);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.15, 0.1, 0.0);
        cairo_fill(cr);
    }
    nuke.Disc(kMid, kMid, 6, Solid(Hex(0xFFE040)));
    nuke.SavePng(content.files.Claim("images/ui/nuke.png"));

    Canvas radar(kSize, kSize);
    radar.Disc(kMid, kMid, 28, { Hex(0x104030), Hex(0x062018) }, { Hex(0x60FFB0), 3 });
    radar.Disc(kMid, kMid, 16, Solid(Hex(0x000000, 0.0)), { Hex(0x60FFB0, 0.6), 2 });
    radar.Disc(kMid + 10, kMid - 12, 4, Solid(Hex(0xFF6040)));
    radar.SavePng(content.files.Claim("images/ui/enemy_preview.png"));

    Canvas whirlpool(kSize, kSize);
    {
        cairo_t* cr = whirlpool.Context();
        for (double t = 0; t < 6 * M_PI; t += 0.1) {
            const double r = 2 + t * 1.45;
            const double x = kMid + r * std::cos(t);
            const double y = kMid + r * std::sin(t);
            if (t == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_set_source_rgb(cr, 0.5, 0.85, 1.0);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    whirlpool.SavePng(content.files.Claim("images/ui/whirlpool.png"));

    Canvas cash(kSize, kSize);
    cash.Box(6, 16, 52, 32, 5, { Hex(0x80D080), Hex(0x3A8A3A) }, { Hex(0x143A14), 2 });
    cash.Label("$", kMid, kMid, 28, Typeface::SansBold, Solid(Hex(0xF0FFF0)), { Hex(0x143A14), 2 });
    cash.SavePng(content.files.Claim("images/ui/cash.png"));

    Canvas slot(kSize, kSize);
    slot.Box(6, 12, 52, 40, 8, { Hex(0x5AC88A), Hex(0x1E7A4A) }, { Hex(0x0A2A18), 2 });
    slot.Label("+", kMid, kMid, 36, Typeface::SansBold, Solid(Hex(0xFFFFFF)));
    slot.SavePng(content.files.Claim("images/shellshop/lab_slot_icon.png"));

    Canvas heart(24, 24);
    {
        cairo_t* cr = heart.Context();
        cairo_move_to(cr, 12, 21);
        cairo_curve_to(cr, -2, 10, 6, 0, 12, 7);
        cairo_curve_to(cr, 18, 0, 26, 10, 12, 21);
        cairo_set_source_rgb(cr, 0.9, 0.15, 0.2);
        cairo_fill(cr);
    }
    heart.SavePng(content.files.Claim("images/ui/heart_small.png"));
}

// "images/shellshop/special_offer": a red ribbon under the next-heart
// offer, with a badge at its left end.
void WriteSpecialOffer(Content& content)
{
    // The shop writes the offer's yellow line over the ribbon, centred 35
    // pixels right of the tag's middle: the badge keeps to the left end.
    Canvas tag(470, 64);
    tag.Box(20, 10, 446, 52, 12, { Hex(0xE04040), Hex(0x901818) }, { Hex(0x400808), 3 });
    tag.Disc(44, 32, 30, { Hex(0xFFE060), Hex(0xE0A020) }, { Hex(0x400808), 3 });
    tag.Label("!", 44, 32, 36, Typeface::SansBold, Solid(Hex(0xB01010)));
    tag.SavePng(content.files.Claim("images/shellshop/special_offer.png"));
}

// ---------------------------------------------------------------------------
// Music, prices, lists and texts

// "music/shop": a jaunty loop in F major at 120 beats a minute, plucked
// over an oom-pah bass.
void WriteMusic(Content& content)
{
    constexpr double kBeat = 0.5;
    const int melody[16] = { 72, 74, 76, 77, 79, 77, 76, 74, 72, 76, 79, 84, 81, 79, 77, 76 };
    const int bass[4] = { 41, 46, 48, 41 };
    Sound music(16 * kBeat, 2);
    for (int step = 0; step < 16; ++step) {
        const double frequency = NoteFrequency(melody[step]);
        music.AddTone(step * kBeat, kBeat * 0.8, frequency, frequency, 0.25, Wave::Triangle, { 0.005, 0.2, 0.1 },
            0.2);
        const double low = NoteFrequency(bass[step / 4] + (step % 2 ? 7 : 0));
        music.AddTone(step * kBeat, kBeat * 0.5, low, low, 0.3, Wave::Sine, { 0.005, 0.1, 0.1 }, -0.2);
    }
    music.Normalise(0.6);
    music.WriteOgg(content.files.Claim("music/shop.ogg"), content.scratchFolder);
}

void AddPrices(Content& content)
{
    // A new run starts with two limbs, so the third is the first for sale.
    content.parms.AddGroup("Store",
        { { "Starting Legs 1 price", "0" }, { "Starting Legs 2 price", "0" },
            { "Starting Legs 3 price", "30" }, { "Starting Legs 4 price", "60" },
            { "Starting Legs 5 price", "100" }, { "Retaliation 1 price", "20" },
            { "Retaliation 2 price", "50" }, { "Retaliation 3 price", "90" }, { "lab 4 items price", "40" },
            { "lab 5 items price", "80" }, { "lab 6 items price", "120" }, { "Start Lives 1 price", "25" },
            { "Start Lives 2 price", "50" }, { "Start Lives 3 price", "90" }, { "Unlock leg 9 price", "60" },
            { "Unlock leg 10 price", "100" }, { "Unlock leg 11 price", "150" }, { "Radar price", "50" },
            { "Refresher price", "120" }, { "Whirlpool price", "40" } });
    // Each "$<amount>=<price>" offer is a text.
    const std::pair<const char*, const char*> startingCash[] = { { "Starting cash 0", "$100=15" },
        { "Starting cash 1", "$250=35" }, { "Starting cash 2", "$500=70" } };
    for (const auto& [name, offer] : startingCash)
        content.parms.AddText("Store", name, offer);
    XmlElement& globals = content.levels.ScriptGroup("globals");
    globals.Set("appstart", globals.Get("appstart") + ";setappparm maxstorehearts 5;setappparm maxstorelabslots 6");
}

// The shop's lists, each of items a new run does not have (a list of
// starting items would never show its button): the snakes one after the
// other, then the helmets the lab does not start with; the first heart
// level offers the snakes and six upgrades and the whirlpool, the second
// everything.
void AddLists(Content& content)
{
    XmlElement table("shellstore");
    table.Set("dna0", "sequence,snakeleg:20,cobraleg:35,kingcobraleg:50,supersnake:80");
    table.Set("dna1", "sequence,coral:30,scallop:35,conch:50,horseshoe:80");
    table.Set("heartlevel0", "dna0,startinglegs,retaliation,enemypreview,startingcash,startinglives,whirlpool");
    table.Set("heartlevel1",
        "dna0,dna1,startinglegs,retaliation,enemypreview,startingcash,labslots,refresher,startinglives,"
        "extralimb,whirlpool");
    content.levels.AddTable(table);
}

void AddTexts(Content& content)
{
    // "done", "extralimb" and "soldout" are other families'.
    const std::pair<const char*, const char*> texts[] = {
        { "tryagain", "TRY AGAIN" },
        { "startinglegsdesc", "Start every run with one more limb." },
        { "nukebuttondesc", "A blast answers every hit you take." },
        { "enemypreviewdesc", "See the coming enemies in the lab." },
        { "whirlpooldesc", "Summon a whirlpool." },
        { "startingcashdesc", "Start every run with more money." },
        { "labitembuttondesc", "One more item slot in the lab." },
        { "refresherbuttondesc", "Roll a fresh offer in the lab." },
        { "startlivesbuttondesc", "Start every run with one more life." },
        { "morelegsdesc", "Room for one more limb." },
        { "whirlpool", "Whirlpool" },
        { "refresher", "Refresher" },
        { "addstartingleg", "%d Limbs" },
        { "retaliation0", "Retaliation" },
        { "retaliation1", "Retaliation 2" },
        { "retaliation2", "Retaliation 3" },
        { "radar", "Radar" },
        { "startingcash", "%s Cash" },
        { "buylabitem", "%d Slots" },
        { "startlives", "%d Lives" },
        { "unlocklimb", "%d Limbs Max" },
    };
    for (const auto& [key, text] : texts)
        content.strings.Add(key, text);
}

} // namespace

void AddShellShop(Content& content)
{
    WriteShopAnim(content);
    WriteKeeperAnim(content);
    WriteListButton(content);
    WriteIcons(content);
    WriteSpecialOffer(content);
    WriteMusic(content);
    content.manifest.Add("Game", ResourceManifest::Kind::Image, "IMAGE_SHELL_CURRENCY_SYMBOL",
        "images/ui/shell_currency_symbol");
    AddPrices(content);
    AddLists(content);
    AddTexts(content);
}

} // namespace SampleContent
