#pragma once

// The drawing of the creature's limbs, shared by the limb families: every
// limb is a stage kLimbWidth x kLimbHeight with its root at the middle of
// the left edge, drawn in two parts split at the "separator" placement,
// with its "tip" marker at the end of its centre line.

#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace SampleContent {

constexpr int kLimbFrameRate = 30;
constexpr int kLimbWidth = 150;
constexpr int kLimbHeight = 90;
constexpr double kLimbRootY = kLimbHeight / 2.0;
constexpr double kLimbLength = 128;
constexpr const char* kLimbFolder = "images/krel/legs/";

// The pose of a limb in one frame: a wave along it (its phase, and its
// height at the tip) and a bend of the outer part (down for positive).
struct Pose {
    double phase = 0;
    double wave = 8;
    double bend = 0;
};

using LimbLine = std::vector<std::pair<double, double>>;

// The limb's centre line, from the root to the tip.
LimbLine CentreLine(const Pose& pose);

// A tapered body along the centre line: width from rootWidth at the root to
// tipWidth at the tip, filled from the top colour to the bottom one, with a
// dark rim.
void DrawBody(cairo_t* cr, const LimbLine& line, double rootWidth, double tipWidth, const Fill& fill);

// What one limb kind draws over its pose: the whole limb, on a canvas of
// the stage.
using LimbDrawing = std::function<void(Canvas&, const Pose&, const LimbLine&)>;

// Further markers a limb kind places on each frame, by the frame's centre
// line (the frog's "tonguestart").
using LimbMarkers = std::function<void(AnimBuilder&, const LimbLine&)>;

// One frame of a limb: its back part, then the front part placed as the
// "separator", the "tip" at the end of its centre line, and the markers
// when given. Records added to the anim afterwards belong to the same
// frame.
void AddLimbFrame(AnimBuilder& anim, const Pose& pose, const LimbDrawing& draw, const LimbMarkers& markers = nullptr);

// A label of limb frames, one per pose; the event, when named, on the
// frame of that index; the markers, when given, on every frame.
void AddLimbLabel(AnimBuilder& anim, const std::string& label, const std::vector<Pose>& poses,
    const std::function<LimbDrawing(size_t)>& drawing, const std::string& event = "", size_t eventFrame = 0,
    const LimbMarkers& markers = nullptr);

// The poses of a looping sway of the frames, and of a bend sweeping from
// down to up across them.
std::vector<Pose> Sway(int frames, double wave);
std::vector<Pose> Bends(int frames);
// The poses of frames held straight, with a slight wave.
std::vector<Pose> Still(size_t frames, double wave = 4);

// Each frame's own drawing, from the drawing of an opening (or phase) and
// one opening a frame.
std::function<LimbDrawing(size_t)> Opened(const std::vector<double>& openings,
    const std::function<void(Canvas&, const LimbLine&, double)>& draw);

// What a shooting limb draws along its centre line, opened by 0 (at rest)
// to 1 (its shot leaving).
using ShooterDrawing = std::function<void(Canvas&, const LimbLine&, double)>;

// A shooting limb in the file of the limb folder: a looping "idle" sway and
// a "fire" label whose jaws (or quills) open toward the frame of the
// "fire" event; with ground, also the "ground" frames of a limb that bends
// along the ground out of water.
void WriteShooter(Content& content, const std::string& file, const ShooterDrawing& draw, bool ground = false);

// The names and descriptions the store and the item tables show, by the
// kind's parameter group.
struct LimbText {
    const char* group;
    const char* name;
    const char* description;
};
void AddLimbTexts(Content& content, const std::vector<LimbText>& kinds);

// The clear bubble a buddy floats in out of the water (its anim's object
// "bubble"), filling the canvas.
void PaintBuddyBubble(Canvas& canvas);

// The sound, normalised, as a WAV file of the path declared under the id
// in the group "Game".
void AddLimbSound(Content& content, Sound& sound, const std::string& id, const std::string& path);

// The sound, normalised, as a WAV file of the path, heard by its path
// alone.
void AddPathSound(Content& content, Sound& sound, const std::string& path);

// AddLimbLabel with any number of events, each on the frame of its index,
// and with what extra, when given, adds to every frame after its limb.
void AddLimbLabelWithEvents(AnimBuilder& anim, const std::string& label, const std::vector<Pose>& poses,
    const std::function<LimbDrawing(size_t)>& drawing, const std::vector<std::pair<size_t, std::string>>& events,
    const std::function<void(AnimBuilder&, size_t)>& extra = nullptr);

} // namespace SampleContent
