#include "families/families.h"
#include "support/swf_writer.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

constexpr const char* kCityLevel = "level_city";
constexpr int kFrameRate = 12;
// Where the Power Lines street's billboards may start: past the early pole
// and the 200 pixels a billboard clears around it, on views up to 2,000
// pixels wide.
constexpr int kPowerLinesBillboardsFrom = 2000;
const Outline kInk { Hex(0x1E1E24), 2 };
const Fill kBoothWall { Hex(0xE8E4D8), Hex(0xB8B2A0) };
const Fill kRoof { Hex(0x3A5A8C), Hex(0x24406A) };
const Fill kBarrier { Hex(0xF04030), Hex(0xC02418) };
const Fill kUniform { Hex(0x2E4A7A), Hex(0x1C3054) };
const Fill kSkin { Hex(0xF0C8A0), Hex(0xD8A880) };

// ---------------------------------------------------------------------------
// The booth

constexpr int kBoothWidth = 150;
constexpr int kBoothHeight = 130;

// A guard's hut with a window, a flat roof and a striped barrier arm; the
// smashed one is a heap of its walls under the bent roof.
void DrawBooth(Canvas& canvas, bool smashed)
{
    if (smashed) {
        canvas.Box(8, 96, 100, 30, 4, kBoothWall, kInk);
        canvas.Box(30, 80, 70, 18, 3, kRoof, kInk);
        canvas.Box(96, 112, 50, 10, 3, kBarrier, kInk);
        canvas.Box(20, 104, 14, 10, 2, Solid(Hex(0x8AB4D8)), kInk);
        return;
    }
    canvas.Box(14, 30, 80, 96, 4, kBoothWall, kInk);
    canvas.Box(6, 18, 96, 16, 3, kRoof, kInk);
    canvas.Box(28, 46, 52, 30, 3, Solid(Hex(0x8AB4D8)), kInk);
    canvas.Box(94, 70, 54, 10, 3, kBarrier, kInk);
    for (int stripe = 0; stripe < 3; ++stripe)
        canvas.Box(102 + stripe * 16, 70, 6, 10, 0, Solid(Hex(0xFFFFFF)));
    canvas.Label("CHECKPOINT", 54, 98, 11, Typeface::SansBold, Solid(Hex(0x24406A)));
}

// "checkpoint.m5k": "idle" (standing) and "smashed", the booth's foot at
// the anim's origin.
void WriteBooth(Content& content)
{
    AnimBuilder anim(kBoothWidth, kBoothHeight, kFrameRate);
    for (const bool smashed : { false, true }) {
        Canvas canvas(kBoothWidth, kBoothHeight);
        DrawBooth(canvas, smashed);
        const uint16_t picture = anim.AddPicture(canvas);
        const int first = anim.FrameCount();
        anim.NewFrame();
        // The stage's middle is the anim's origin: the booth stands on it.
        anim.Place(picture, 0, -kBoothHeight / 2.0f);
        anim.End();
        anim.Label(smashed ? "smashed" : "idle", first, 1);
    }
    anim.Write(content.files.Claim("images/city/dc/checkpoint.m5k"));
}

// ---------------------------------------------------------------------------
// The guard

constexpr int kGuardWidth = 44;
constexpr int kGuardHeight = 96;

// A guard in uniform and cap, legs apart or together.
void DrawGuard(Canvas& canvas, bool stride)
{
    const double spread = stride ? 10 : 3;
    canvas.Box(22 - spread - 4, 62, 9, 32, 3, kUniform, kInk);
    canvas.Box(22 + spread - 4, 62, 9, 32, 3, kUniform, kInk);
    canvas.Box(10, 30, 24, 36, 5, kUniform, kInk);
    canvas.Disc(22, 20, 10, kSkin, kInk);
    canvas.Box(11, 6, 22, 8, 3, Solid(Hex(0x1C3054)), kInk);
    canvas.Disc(22, 44, 2.5, Solid(Hex(0xF0D048)));
}

// "runner_guard.m5k".
void WriteGuard(Content& content)
{
    WriteUniformRunner(content, "images/city/common/runner_guard.m5k", kGuardWidth, kGuardHeight, DrawGuard);
}

// ---------------------------------------------------------------------------
// The cutscene

constexpr int kStageWidth = 1366;
constexpr int kStageHeight = 768;
constexpr int kMovieRate = 30;
constexpr int kBeforeFrames = 40;
constexpr int kAfterFrames = 50;
constexpr int kPieceSize = 40;
constexpr int kPieceLooks = 8;
// Where the booth stands on the stage.
constexpr double kBoothLeft = 520;
constexpr double kGround = 600;
// The smash picture's top edge, the line the debris flies from.
constexpr int kDebrisLine = 260;

void DrawStreet(Canvas& canvas)
{
    canvas.FillAll({ Hex(0x9CCCF0), Hex(0xE0F0FA) });
    canvas.Box(0, kGround, kStageWidth, kStageHeight - kGround, 0, { Hex(0x6A6A72), Hex(0x4A4A52) });
    canvas.Box(0, kGround - 8, kStageWidth, 10, 0, Solid(Hex(0xB8B8B0)));
}

// The street with the booth standing (or in pieces) and the guard in it (or
// running); the creature's tentacle comes down on the smash.
void DrawScene(Canvas& canvas, int moment)
{
    DrawStreet(canvas);
    const double scale = 2.5;
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, kBoothLeft, kGround - kBoothHeight * scale);
    cairo_scale(cr, scale, scale);
    DrawBooth(canvas, moment > 0);
    cairo_restore(cr);
    if (moment == 1) {
        // The tentacle slams down on the roof.
        canvas.Box(kBoothLeft + 60, 0, 90, kGround - 200, 45, { Hex(0xE07AA0), Hex(0xC05080) }, kInk);
        for (int sucker = 0; sucker < 5; ++sucker)
            canvas.Disc(kBoothLeft + 105, 60 + sucker * 70, 10, Solid(Hex(0xF4C0D4)), kInk);
    }
    const double guardX = moment == 0 ? kBoothLeft + 120 : kBoothLeft + 480;
    cairo_save(cr);
    cairo_translate(cr, guardX, kGround - kGuardHeight * 2.0);
    cairo_scale(cr, 2.0, 2.0);
    DrawGuard(canvas, moment > 0);
    cairo_restore(cr);
    if (moment == 2)
        canvas.Label("HALT!", guardX + 40, kGround - 240, 48, Typeface::SansBold, Solid(Hex(0xFFFFFF)), kInk);
}

// One piece of debris: a splinter of wall, roof or barrier.
void DrawPiece(Canvas& canvas, int look)
{
    const Fill fills[] = { kBoothWall, kRoof, kBarrier, Solid(Hex(0x8AB4D8)) };
    const Fill& fill = fills[look % 4];
    const double width = 14 + (look % 3) * 8;
    const double height = 8 + (look % 2) * 8;
    canvas.Box((kPieceSize - width) / 2, (kPieceSize - height) / 2, width, height, 2, fill, kInk);
}

SwfPicture Picture(const Canvas& canvas)
{
    return { static_cast<uint16_t>(canvas.Width()), static_cast<uint16_t>(canvas.Height()),
        canvas.PremultipliedPixels() };
}

// "dc_cutscene.swf" (the game asks for "DC_cutscene.swf"; names match in
// any case): the booth with its guard, the tentacle's smash (the
// frame's picture, the stage below the debris line, is named "particles"
// and fires "smash": the debris flies from its top edge, the first two
// points of its outline), the ruin with the guard running; then the labels
// "particle0" to "particle7", one piece each at the stage's middle.
void WriteCutscene(Content& content)
{
    SwfPictureMovie movie;
    movie.width = kStageWidth;
    movie.height = kStageHeight;
    movie.frameRate = kMovieRate;
    movie.centreMarker = true;
    for (int moment = 0; moment < 3; ++moment) {
        // The smash shows the stage below the debris line only.
        const int top = moment == 1 ? kDebrisLine : 0;
        Canvas scene(kStageWidth, kStageHeight - top);
        cairo_translate(scene.Context(), 0, -top);
        DrawScene(scene, moment);
        movie.pictures.push_back(Picture(scene));
    }
    for (int look = 0; look < kPieceLooks; ++look) {
        Canvas piece(kPieceSize, kPieceSize);
        DrawPiece(piece, look);
        movie.pictures.push_back(Picture(piece));
    }
    for (int frame = 0; frame < kBeforeFrames; ++frame)
        movie.frames.emplace_back().picture = 0;
    SwfPictureFrame& smash = movie.frames.emplace_back();
    smash.picture = 1;
    smash.y = kDebrisLine;
    smash.name = "particles";
    smash.event = "smash";
    for (int frame = 0; frame < kAfterFrames; ++frame)
        movie.frames.emplace_back().picture = 2;
    movie.frames.back().stop = true;
    for (int look = 0; look < kPieceLooks; ++look) {
        SwfPictureFrame& piece = movie.frames.emplace_back();
        piece.picture = 3 + look;
        piece.x = (kStageWidth - kPieceSize) / 2.0f;
        piece.y = (kStageHeight - kPieceSize) / 2.0f;
        piece.label = "particle" + std::to_string(look);
        piece.stop = true;
    }
    content.files.WriteBytes("images/cutscenes/dc_cutscene.swf", WritePictureMovie(movie));
}

// ---------------------------------------------------------------------------
// The sublevels

// A copy of the city's Downtown street under another name, mode, progress
// text and award, placed before the game-winning last sublevel.
XmlElement& AddStreetVariant(Content& content, const std::string& name, const std::string& game,
    const std::string& progressText, const std::string& award)
{
    XmlElement* level = content.levels.FindLevel(kCityLevel);
    const XmlElement* downtown = content.levels.FindSublevel(kCityLevel, "Downtown");
    if (!level || !downtown || level->children.empty())
        throw std::runtime_error("the checkpoint family needs the city's Downtown");
    XmlElement street = *downtown;
    street.Set("name", name).Set("game", game).Set("progressbartext", progressText);
    for (XmlElement& child : street.children) {
        if (child.name == "award")
            child.Set("name", award);
    }
    return *level->children.insert(level->children.end() - 1, std::move(street));
}

} // namespace

void AddCheckpoint(Content& content)
{
    WriteBooth(content);
    WriteGuard(content);
    WriteCutscene(content);
    // Their DNA buildings hold limbs the lab cannot offer before.
    AddStreetVariant(content, "Checkpoint", "DCFirstCityGame", "progress_checkpoint", "superchickenleg");
    XmlElement& lines = AddStreetVariant(
        content, "Power Lines", "ElectricPoleTutorialGame", "progress_power_lines", "queenbeeleg");
    // The tutorial's early pole comes from the street's pole entry, named
    // in the exact letters it looks for. A billboard clears the props within
    // 200 pixels of it as the game begins: the street's billboards start
    // beyond the early pole's reach (it stands at 0.8 of the view's width).
    for (XmlElement& child : lines.children) {
        if (child.name != "npc")
            continue;
        if (child.Get("name") == "ElectricPole")
            child.Set("name", "electricpole");
        else if (child.Get("name") == "Billboard")
            child.Set("minx", kPowerLinesBillboardsFrom);
    }
    content.strings.Add("progress_checkpoint", "THE CHECKPOINT");
    content.strings.Add("progress_power_lines", "POWER LINES");
}

void WriteUniformRunner(Content& content, const std::string& path, int width, int height,
    const std::function<void(Canvas&, bool stride)>& draw)
{
    AnimBuilder anim(width, height, kFrameRate);
    std::vector<uint16_t> poses;
    for (const bool stride : { false, true }) {
        Canvas canvas(width, height);
        draw(canvas, stride);
        poses.push_back(anim.AddPicture(canvas));
    }
    const struct {
        const char* label;
        std::vector<int> frames;
    } labels[] = {
        { "idle", { 0, 0 } },
        { "idle2", { 0, 0 } },
        { "run", { 1, 0, 1, 0 } },
        { "fall", { 1 } },
        { "land", { 0 } },
    };
    for (const auto& label : labels) {
        const int first = anim.FrameCount();
        for (size_t i = 0; i < label.frames.size(); ++i) {
            anim.NewFrame();
            anim.Place(poses[static_cast<size_t>(label.frames[i])], 0, 0);
            anim.Marker("male", width / 2.0f, 4);
            if (i + 1 == label.frames.size())
                anim.End();
        }
        anim.Label(label.label, first, static_cast<int>(label.frames.size()));
    }
    anim.Write(content.files.Claim(path));
}

} // namespace SampleContent
