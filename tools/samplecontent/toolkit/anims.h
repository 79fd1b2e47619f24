#pragma once

#include "appframework/animlib/anim.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace SampleContent {

class Canvas;

// Builds a baked anim in code and writes it as an ".m5k" file with the
// animation library's own writer. Pictures come from canvases; frames are
// lists of records that place them, fade them and mark events and the end
// of a label. Throws std::runtime_error.
class AnimBuilder {
public:
    // An anim whose stage is width x height, played at the frame rate.
    AnimBuilder(int width, int height, int framesPerSecond);
    ~AnimBuilder();
    AnimBuilder(const AnimBuilder&) = delete;
    AnimBuilder& operator=(const AnimBuilder&) = delete;

    // Keeps the canvas's picture; answers its id for Place.
    uint16_t AddPicture(const Canvas& canvas);

    // Starts a new frame; the records below go into it.
    void NewFrame();
    // Draws the picture with its top-left at (x, y), scaled about its
    // centre, with its colour and alpha multiplied by opacity (0 to 1).
    void Place(uint16_t picture, float x, float y, float scale = 1.0f, float opacity = 1.0f);
    // Place, with the instance name the anim's listener sees.
    void PlaceNamed(const std::string& name, uint16_t picture, float x, float y);
    // Place, inside a group of the name that holds only the picture: hiding
    // the name hides the picture (a named picture outside a group is drawn
    // whether its name is hidden or not).
    void PlaceHideable(const std::string& name, uint16_t picture, float x, float y);
    // A named point of the frame, such as the anim's "center" or the "tip"
    // where shots leave; its matrix scales by the scale (a placement whose
    // owner draws something there at that size).
    void Marker(const std::string& name, float x, float y, float scale = 1.0f);
    // A named rectangle of the frame (the anim's object rectangle of the
    // name), drawn as nothing.
    void Area(const std::string& name, float x, float y, float width, float height);
    // Area, placed at its middle (x, y): the placement's own point is the
    // rectangle's centre.
    void CentredArea(const std::string& name, float x, float y, float width, float height);
    // The records up to GroupEnd form the named group. Its matrix places it
    // at the point at the scale: an empty group is a placement whose owner
    // draws something there, or hides it (which hides the whole group).
    void GroupStart(const std::string& name, float x = 0, float y = 0, float scale = 1.0f);
    void GroupEnd();
    // An event the anim's listener receives when the frame plays.
    void Event(const std::string& text);
    // Marks the frame as the end of the label playing.
    void End();
    // A named vector outline of the points, in the anim's coordinates; it
    // is not drawn (the game reads it, as the collision shape "collision").
    void Shape(const std::string& name, const std::vector<Vec2>& points);

    // Paints the pictures of the frame onto the canvas as the game draws
    // them, each through its matrix at its opacity, leaving out the
    // pictures and the groups (with everything in them) of the names given,
    // as the game leaves out the objects it hides.
    void PaintFrame(int frame, Canvas& canvas, const std::vector<std::string>& leftOut) const;

    // Names the frames from first on, count of them.
    void Label(const std::string& name, int firstFrame, int frameCount);
    int FrameCount() const;

    // Writes the ".m5k" file (on disk). An anim whose stills are kept
    // (KeepStillsOf) also leaves them (WrittenAnimStill).
    void Write(const std::string& path);

private:
    AnimLib::AnimObjectRecord& Append(uint32_t flags);
    // The first frame of the first of the labels the anim has; frame 0
    // when it has none of them.
    int FirstFrameOfAny(const std::vector<std::string>& labels) const;
    // The points of the frame's named records (markers, groups and named
    // pictures), the first of each name.
    std::map<std::string, Vec2> NamedPoints(int frame) const;
    // Puts the text in the anim's string table unless it is there.
    void UseString(const std::string& text);

    std::unique_ptr<AnimLib::Anim> mAnim;
    uint16_t mNextPicture = 1;
};

// A still the icons are drawn from: the anim's, by its content path, at
// the first frame of the label (at rest, see AnimStill, for none).
struct StillOfAnim {
    std::string anim;
    std::string label;
    bool operator<(const StillOfAnim& other) const
    {
        return anim != other.anim ? anim < other.anim : label < other.label;
    }
};

// The stills the icons are drawn from (the items' and the enemies' own
// art). Set before their anims are written: only these are kept, as
// painting every anim's would slow the generator.
void KeepStillsOf(const std::set<StillOfAnim>& stills);

// An anim's look: its stage as a frame shows it, without its "bubble", its
// "glow" and its damaged stages ("damage1", "damage2"), and the points of
// that frame's named records (the placements where the anim's owner puts
// its parts), in the stage's pixels. At rest the frame is the first of
// "idle" (else of "swimright", else the anim's first).
struct AnimStill {
    std::unique_ptr<Canvas> picture;
    std::map<std::string, Vec2> places;
};

// The still kept (KeepStillsOf) of an anim written; null for one no such
// anim was written for.
const AnimStill* WrittenAnimStill(const StillOfAnim& still);

// The pictures of an armoured body's three damage stages (0 to 2), each
// drawn by draw on a canvas of the size.
using DamageStages = std::array<uint16_t, 3>;
DamageStages AddDamageStages(
    AnimBuilder& anim, int width, int height, const std::function<void(Canvas&, int stage)>& draw);
// The stages in the current frame as the groups "damage0" to "damage2",
// each its picture with its top left at (x, y), the stage's top left by
// default: the game shows one.
void PlaceDamageStages(AnimBuilder& anim, const DamageStages& stages, float x = 0, float y = 0);

} // namespace SampleContent
