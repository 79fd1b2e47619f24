#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/drivers/windows/winsystem.h"
#include "support/fake_platform.h"
#include "support/fake_sound.h"
#include "support/recording_graphics_device.h"

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// The fakes an AnimTestSystem stands on; a base of it so that they are made
// before the system manager and outlive it.
struct AnimTestPlatform {
    FakeClock clock;
    FakeEvents events;
    FakeDesktop desktop;
    FakePads pads;
};

// A system manager on fakes for the animation library: images are made on
// its recording device, sounds on its fake sound manager, and it notes the
// messages it shows and the lines it logs instead of showing or writing them.
class AnimTestSystem : private AnimTestPlatform, public WinSystemManager {
public:
    AnimTestSystem();

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowMessageW(const std::u16string& text) override;
    void LogLine(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    AppLib::SoundManager* GetSoundManager() override { return &sound; }
    // Null while withoutDevice is set.
    IGraphicsDevice* GetGraphicsDevice() override
    {
        return withoutDevice ? nullptr : WinSystemManager::GetGraphicsDevice();
    }

    // Answers that there is no graphics device (images made on device go on
    // working).
    bool withoutDevice = false;
    // Owned by the system manager.
    RecordingGraphicsDevice* const device;
    FakeSoundManager sound;
    std::vector<std::string> messages;
    std::vector<std::string> logLines;
};

// Makes the animation library use an AnimTestSystem for the object's
// lifetime.
class ScopedAnimSystem {
public:
    ScopedAnimSystem() { AnimLib::SetAnimSystem(&system); }
    ~ScopedAnimSystem() { AnimLib::SetAnimSystem(nullptr); }
    ScopedAnimSystem(const ScopedAnimSystem&) = delete;
    ScopedAnimSystem& operator=(const ScopedAnimSystem&) = delete;

    AnimTestSystem system;
};

// Notes every callback an anim makes as a line: "done", "event:<text>",
// "sound:<sound id>", "begin:<name>", "end:<name>", "pre:<name>",
// "post:<name>". It can suppress named objects, skip images and change
// the sounds, and runs a hook after each note.
class RecordingAnimListener : public AnimLib::AnimListener {
public:
    virtual ~RecordingAnimListener() = default;

    void AnimDone(AnimLib::Anim* anim) override;
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    void AnimSound(AnimLib::Anim* anim, AnimLib::AnimCallbackInfo* info) override;
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    void EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    void PreDrawChild(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    void PostDrawChild(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;

    std::vector<std::string> log;
    // Names whose BeginNamedDraw answers "suppress".
    std::set<std::string> suppressed;
    // Images whose PreDrawChild answers "do not draw".
    std::set<const Image*> skippedImages;
    // When set, AnimSound changes the volume to it.
    float soundVolume = -1;
    // Runs after each note, with the anim when the callback has it.
    std::function<void(AnimLib::Anim*, const std::string&)> onNote;

private:
    void Note(AnimLib::Anim* anim, const std::string& line);
};

// Records of baked frames.
AnimLib::AnimObjectRecord EventRecord(const std::string& text);
AnimLib::AnimObjectRecord EndRecord();
AnimLib::AnimObjectRecord SoundRecord(uint16_t soundId);
// The image placed by a translation; named when the name is not empty.
AnimLib::AnimObjectRecord ImageRecord(Image* image, float x, float y, const std::string& name = "");
// A group start, named (OBJ_NAME) when the name is not empty.
AnimLib::AnimObjectRecord GroupStart(const std::string& name);
AnimLib::AnimObjectRecord GroupEnd();
// A named marker placed by a translation, without an image.
AnimLib::AnimObjectRecord MarkerRecord(const std::string& name, float x, float y);
// A named outline (a vector shape of the points, in its own space) placed
// by a translation, without an image.
AnimLib::AnimObjectRecord ShapeRecord(
    const std::string& name, std::vector<Vec2> points, float x = 0, float y = 0);
// A named outline placed by a translation whose object rectangle
// (Anim::GetObjectRect) is (x, y, width, height).
AnimLib::AnimObjectRecord AreaRecord(const std::string& name, float x, float y, float width, float height);

// A baked template of the frames and labels, with an empty library.
std::unique_ptr<AnimLib::Anim> MakeBakedTemplate(
    std::vector<AnimLib::AnimFrame> frames, std::map<std::string, AnimLib::AnimLabelRange> labels = {});

// A baked template of the labels in order, each framesEach frames long,
// every frame holding the records, the label's last frame ending it.
std::unique_ptr<AnimLib::Anim> LabelledFrames(
    const std::vector<std::string>& labels, const AnimLib::AnimFrame& records, int framesEach = 1);

// White pictures for the anims a test builds, each of its size, kept until
// the store goes.
class PictureStore {
public:
    explicit PictureStore(IGraphicsDevice* device)
        : mDevice(device)
    {
    }
    Image* Make(int width, int height);
    // A button's anim of the size: "regular", "highlight" and "pressed", one
    // frame each, with an 8 x 8 object of the name in every frame when one
    // is given.
    std::unique_ptr<AnimLib::Anim> ButtonAnim(int width, int height, const std::string& object = "");

private:
    IGraphicsDevice* mDevice;
    std::vector<std::unique_ptr<Image>> mPictures;
};

// Frames 0 to count - 1, each with one event "f<n>".
std::vector<AnimLib::AnimFrame> NumberedFrames(int count);

// A translation matrix.
Matrix3 Translation(float x, float y);

// One image draw as the device saw it: the image's size, the matrix's nine
// elements and the two colour registers in force (the multiplying colour,
// constant 0, and the adding one, constant 1).
struct SeenDraw {
    int width = 0;
    int height = 0;
    std::vector<float> matrix;
    std::vector<float> mul;
    std::vector<float> add;

    bool operator==(const SeenDraw& other) const
    {
        return width == other.width && height == other.height && matrix == other.matrix && mul == other.mul
            && add == other.add;
    }
};
std::ostream& operator<<(std::ostream& out, const SeenDraw& draw);

// Draws the anim through the identity matrix on the device, its colour
// registers first set to no change, and lists its image draws.
std::vector<SeenDraw> DrawsOf(AnimLib::Anim& anim, RecordingGraphicsDevice& device);
