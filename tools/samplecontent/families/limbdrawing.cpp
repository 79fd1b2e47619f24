/*
 * Builds limb animation frames. A pose bends a centre line, and a caller's drawing paints along
 * that line. Each frame is split into a back picture and a front picture, the front placed as
 * "separator", so a head's layers can sit between the two. Labels are runs of such frames with
 * optional events on chosen frames, fed by the pose makers Sway, Still and Bends and by Opened.
 * WriteShooter combines these into "idle", "fire" and an optional "ground" label; the other
 * helpers register sounds, texts and a bubble picture with the content.
 */
#include "families/limbdrawing.h"

#include <cmath>

namespace SampleContent {

namespace {

// The back part of a limb (under the head's later layers) ends here; the
// front part (over the whole head) begins a little before, so the two
// meet without a seam.
constexpr double kBackEnd = 62;
constexpr double kFrontStart = 54;

} // namespace

void AddLimbFrame(AnimBuilder& anim, const Pose& pose, const LimbDrawing& draw, const LimbMarkers& markers)
{
    // The line is computed once, so both parts and the "tip" marker share exactly the same points.
    const LimbLine line = CentreLine(pose);
    uint16_t parts[2] = {};
    for (int part = 0; part < 2; ++part) {
        Canvas canvas(kLimbWidth, kLimbHeight);
        cairo_t* cr = canvas.Context();
        // Part 0 keeps x from 0 to 62 and part 1 keeps x from 54 to the right edge; the drawing
        // runs in full both times, and the clip alone decides what each picture keeps.
        if (part == 0)
            cairo_rectangle(cr, 0, 0, kBackEnd, kLimbHeight);
        else
            cairo_rectangle(cr, kFrontStart, 0, kLimbWidth - kFrontStart, kLimbHeight);
        cairo_clip(cr);
        draw(canvas, pose, line);
        parts[part] = anim.AddPicture(canvas);
    }
    anim.NewFrame();
    anim.Place(parts[0], 0, 0);
    // The front picture goes in second, under the name "separator", after the unnamed back
    // picture.
    anim.PlaceNamed("separator", parts[1], 0, 0);
    // The last line point has t = 1, so the tip marker always sits at x = kLimbLength.
    anim.Marker("tip", static_cast<float>(line.back().first), static_cast<float>(line.back().second));
    if (markers)
        markers(anim, line);
}

// The limb's centre line, from the root to the tip.
LimbLine CentreLine(const Pose& pose)
{
    constexpr int kSteps = 32;
    LimbLine points;
    // Gives 33 points with t from 0 to 1 inclusive.
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        // The wave term is multiplied by t, so the root stays at kLimbRootY, and the sine spans
        // 0.8 of a cycle over the limb. The bend adds t²·bend·kLimbLength: with bend 0.25 the tip
        // moves a quarter of the limb's length in positive y.
        const double y = kLimbRootY + pose.wave * t * std::sin(2 * M_PI * 0.8 * t + pose.phase)
            + pose.bend * t * t * kLimbLength;
        points.emplace_back(t * kLimbLength, y);
    }
    return points;
}

// A tapered body along the centre line: width from rootWidth at the root to
// tipWidth at the tip, filled from the top colour to the bottom one, with a
// dark rim.
void DrawBody(cairo_t* cr, const LimbLine& line, double rootWidth,
    double tipWidth, const Fill& fill)
{
    const size_t count = line.size();
    LimbLine upper;
    LimbLine lower;
    for (size_t i = 0; i < count; ++i) {
        // Each point's tangent comes from its two neighbours; the first and last points use
        // themselves as one neighbour, so the ends get a one-sided difference.
        const size_t a = i == 0 ? 0 : i - 1;
        const size_t b = i + 1 == count ? i : i + 1;
        const double dx = line[b].first - line[a].first;
        const double dy = line[b].second - line[a].second;
        const double norm = std::hypot(dx, dy);
        const double t = static_cast<double>(i) / static_cast<double>(count - 1);
        // The width tapers linearly along the line: rootWidth 20 and tipWidth 8 give a half width
        // of (20 − 12·0.5)/2 = 7 at the middle point.
        const double half = (rootWidth + (tipWidth - rootWidth) * t) / 2;
        // (−dy, dx) is the tangent turned a quarter turn, so upper and lower lie half a width on
        // either side.
        const double nx = -dy / norm * half;
        const double ny = dx / norm * half;
        upper.emplace_back(line[i].first + nx, line[i].second + ny);
        lower.emplace_back(line[i].first - nx, line[i].second - ny);
    }
    cairo_move_to(cr, upper.front().first, upper.front().second);
    for (const auto& [x, y] : upper)
        cairo_line_to(cr, x, y);
    // A round end at the tip.
    cairo_arc(cr, line.back().first, line.back().second, tipWidth / 2, 0, 2 * M_PI);
    // Walking the lower edge backwards continues the outline from the tip back to the root, so the
    // fill covers one closed shape.
    for (auto point = lower.rbegin(); point != lower.rend(); ++point)
        cairo_line_to(cr, point->first, point->second);
    cairo_close_path(cr);
    // The gradient is a fixed vertical band around the root line; it does not follow the bend.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, kLimbRootY - rootWidth, 0, kLimbRootY + rootWidth);
    cairo_pattern_add_color_stop_rgba(pattern, 0, fill.top.r, fill.top.g, fill.top.b, fill.top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, fill.bottom.r, fill.bottom.g, fill.bottom.b, fill.bottom.a);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
    cairo_set_source_rgba(cr, 0.12, 0.05, 0.16, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A label of limb frames, one per pose; the event, when named, on the
// frame of that index.
void AddLimbLabel(AnimBuilder& anim, const std::string& label, const std::vector<Pose>& poses,
    const std::function<LimbDrawing(size_t)>& drawing, const std::string& event, size_t eventFrame,
    const LimbMarkers& markers)
{
    // The label starts at whatever frame count the builder has reached, so several labels can be
    // added to one builder in sequence.
    const int first = anim.FrameCount();
    for (size_t i = 0; i < poses.size(); ++i) {
        AddLimbFrame(anim, poses[i], drawing(i), markers);
        // The event is added after its frame exists, so it attaches to frame i.
        if (!event.empty() && i == eventFrame)
            anim.Event(event);
        // End closes the run after its last frame; with no poses, no frame and no End are added,
        // and the label covers zero frames.
        if (i + 1 == poses.size())
            anim.End();
    }
    anim.Label(label, first, static_cast<int>(poses.size()));
}

// The poses of a looping sway of the frames, and of a bend sweeping from
// down to up across them.
std::vector<Pose> Sway(int frames, double wave)
{
    std::vector<Pose> poses;
    for (int i = 0; i < frames; ++i)
        poses.push_back({ 2 * M_PI * i / frames, wave, 0 });
    return poses;
}

std::vector<Pose> Still(size_t frames, double wave)
{
    return std::vector<Pose>(frames, Pose { 0, wave, 0 });
}

std::function<LimbDrawing(size_t)> Opened(const std::vector<double>& openings,
    const std::function<void(Canvas&, const LimbLine&, double)>& draw)
{
    // The openings and the draw function are copied into the closure, so it can outlive the
    // caller's vector; frame must index into openings.
    return [openings, draw](size_t frame) -> LimbDrawing {
        const double opening = openings[frame];
        return [draw, opening](Canvas& canvas, const Pose&, const LimbLine& line) { draw(canvas, line, opening); };
    };
}

std::vector<Pose> Bends(int frames)
{
    std::vector<Pose> poses;
    for (int i = 0; i < frames; ++i)
        poses.push_back({ 0, 2, 0.25 - 0.5 * i / (frames - 1) });
    return poses;
}

// A shooting limb: a looping "idle" sway and a "fire" label whose jaws (or
// quills) open toward the frame of the "fire" event.
void WriteShooter(Content& content, const std::string& file, const ShooterDrawing& draw, bool ground)
{
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    AddLimbLabel(anim, "idle", Sway(8, 6), [&](size_t) -> LimbDrawing {
        return [&](Canvas& canvas, const Pose&, const auto& line) { draw(canvas, line, 0); };
    });
    // The opening peaks at index 3, the same frame that carries the "fire" event.
    const double open[] = { 0.2, 0.5, 0.9, 1.0, 0.6, 0.3, 0.1, 0.0 };
    std::vector<Pose> strike;
    for (int i = 0; i < 8; ++i)
        strike.push_back({ 0, 4, -0.06 * open[i] });
    AddLimbLabel(
        anim, "fire", strike,
        [&](size_t frame) -> LimbDrawing {
            const double opening = open[frame];
            return [&draw, opening](
                       Canvas& canvas, const Pose&, const auto& line) { draw(canvas, line, opening); };
        },
        "fire", 3);
    if (ground) {
        AddLimbLabel(anim, "ground", Bends(5), [&](size_t) -> LimbDrawing {
            return [&](Canvas& canvas, const Pose&, const auto& line) { draw(canvas, line, 0); };
        });
    }
    anim.Write(content.files.Claim(kLimbFolder + file));
}

void AddLimbSound(Content& content, Sound& sound, const std::string& id, const std::string& path)
{
    sound.Normalise(0.75);
    // The given path has no extension; ".wav" is added for the file only, and the manifest keeps
    // the bare path.
    content.files.WriteText(path + ".wav", sound.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, id, path);
}

void AddPathSound(Content& content, Sound& sound, const std::string& path)
{
    sound.Normalise(0.75);
    content.files.WriteText(path + ".wav", sound.WavBytes());
}

void AddLimbTexts(Content& content, const std::vector<LimbText>& kinds)
{
    for (const LimbText& kind : kinds) {
        // Each kind adds three strings, and its name is stored twice: once plainly and once for
        // the compendium.
        content.strings.Add(std::string(kind.group) + "name", kind.name);
        content.strings.Add(std::string(kind.group) + "description", kind.description);
        content.strings.Add(std::string(kind.group) + "_compendium_name", kind.name);
    }
}

void PaintBuddyBubble(Canvas& canvas)
{
    // Both axes use the width as their centre: a 64-wide canvas gets a ring of radius 29 at (32,
    // 32) and a highlight of radius 4.8 at (19.2, 17.6).
    const double centre = canvas.Width() / 2.0;
    canvas.Disc(centre, centre, centre - 3, Solid(Hex(0xBFE8FF, 0.18)), { Hex(0xE8F8FF, 0.8), 3 });
    canvas.Disc(centre - centre * 0.4, centre - centre * 0.45, centre * 0.15, Solid(Hex(0xFFFFFF, 0.7)));
}

void AddLimbLabelWithEvents(AnimBuilder& anim, const std::string& label, const std::vector<Pose>& poses,
    const std::function<LimbDrawing(size_t)>& drawing, const std::vector<std::pair<size_t, std::string>>& events,
    const std::function<void(AnimBuilder&, size_t)>& extra)
{
    const int first = anim.FrameCount();
    for (size_t i = 0; i < poses.size(); ++i) {
        // No marker callback goes to the frame here; extra runs right after each frame, so
        // anything it adds lands on frame i.
        AddLimbFrame(anim, poses[i], drawing(i));
        if (extra)
            extra(anim, i);
        // Every event listed for frame i is added, several on one frame if they share an index.
        for (const auto& [frame, event] : events) {
            if (frame == i)
                anim.Event(event);
        }
        if (i + 1 == poses.size())
            anim.End();
    }
    anim.Label(label, first, static_cast<int>(poses.size()));
}

} // namespace SampleContent
