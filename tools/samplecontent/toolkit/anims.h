#pragma once

#include "appframework/animlib/anim.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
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
    // them, each through its matrix at its opacity, leaving out the groups
    // of the names given with everything in them.
    void PaintFrame(int frame, Canvas& canvas, const std::vector<std::string>& leftOut) const;

    // Names the frames from first on, count of them.
    void Label(const std::string& name, int firstFrame, int frameCount);
    int FrameCount() const;

    // Writes the ".m5k" file (on disk). An anim of the creature's limbs,
    // helmets and buddies (under "images/krel/") also leaves its still
    // (WrittenAnimStill).
    void Write(const std::string& path);

private:
    AnimLib::AnimObjectRecord& Append(uint32_t flags);
    // The first frame of the first of the labels the anim has; frame 0
    // when it has none of them.
    int FirstFrameOfAny(const std::vector<std::string>& labels) const;
    // Puts the text in the anim's string table unless it is there.
    void UseString(const std::string& text);

    std::unique_ptr<AnimLib::Anim> mAnim;
    uint16_t mNextPicture = 1;
};

// The still of the anim written at the content path (under
// "images/krel/"): its stage as the first frame of "idle" (else of
// "swimright", else its first frame) shows it, without its "bubble" and its
// "glow"; null for a path no anim of that folder was written to. The items'
// icons are drawn from these, in the items' own art.
const Canvas* WrittenAnimStill(const std::string& path);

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
