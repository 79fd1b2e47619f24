/*
 * Provides the test doubles and builders that anim and drawing tests share. AnimTestSystem builds
 * a platform layer around a RecordingGraphicsDevice and collects messages and log lines.
 * RecordingAnimListener turns every anim callback into a text line and can silence named draws or
 * given images. The record builders and MakeBakedTemplate assemble baked anims frame by frame, and
 * PictureStore keeps the white pictures they point at. DrawsOf draws an anim once and replays the
 * device log, pairing each image draw with the colour constants in force at that moment.
 */
#include "support/anim_fixtures.h"

#include "appframework/image.h"
#include "appframework/strformat.h"
#include "appframework/textutil.h"
#include "support/sound_fixtures.h"

#include <cstdarg>

using AnimLib::AnimCallbackInfo;
using AnimLib::AnimObjectRecord;

// The recording device is created with new and handed to the platform services. The typed pointer
// is read back from the manager, and the static_cast holds because the device was made as a
// RecordingGraphicsDevice.
AnimTestSystem::AnimTestSystem()
    : WinSystemManager(WinSystemManager::PlatformServices {
        clock, events, desktop, pads, std::make_unique<SilentOutput>(), new RecordingGraphicsDevice })
    , device(static_cast<RecordingGraphicsDevice*>(WinSystemManager::GetGraphicsDevice()))
{
}

void AnimTestSystem::ShowMessageW(const std::u16string& text)
{
    // UTF-16 text is narrowed before it is stored, so tests compare plain strings.
    messages.push_back(WStringToString(text));
}

void AnimTestSystem::LogLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The line is formatted from the variadic arguments and stored, then the list is closed.
    logLines.push_back(StrVFormat(format, args));
    va_end(args);
}

// Every callback ends here. The line is logged first, then the optional hook runs, so the hook
// already sees it in the log.
void RecordingAnimListener::Note(AnimLib::Anim* anim, const std::string& line)
{
    log.push_back(line);
    if (onNote)
        onNote(anim, line);
}

void RecordingAnimListener::AnimDone(AnimLib::Anim* anim)
{
    Note(anim, "done");
}

void RecordingAnimListener::AnimEvent(AnimLib::Anim* anim, std::string event)
{
    Note(anim, "event:" + event);
}

void RecordingAnimListener::AnimSound(AnimLib::Anim* anim, AnimCallbackInfo* info)
{
    // A negative soundVolume leaves the anim's volume as it is; any other value overrides it
    // before the line is logged.
    if (soundVolume >= 0)
        info->volume = soundVolume;
    // A null sound name is logged as "(null)".
    Note(anim, std::string("sound:") + (info->soundName ? info->soundName : "(null)"));
}

void RecordingAnimListener::BeginNamedDraw(IGraphicsDevice*, AnimCallbackInfo* info)
{
    const std::string name = info->name ? info->name : "(null)";
    // A suppressed name silences that named draw, but the begin line is still logged.
    if (suppressed.count(name))
        info->mode = AnimCallbackInfo::kSuppress;
    Note(info->anim, "begin:" + name);
}

void RecordingAnimListener::EndNamedDraw(IGraphicsDevice*, AnimCallbackInfo* info)
{
    Note(info->anim, std::string("end:") + (info->name ? info->name : "(null)"));
}

void RecordingAnimListener::PreDrawChild(IGraphicsDevice*, AnimCallbackInfo* info)
{
    // Child draws are silenced by image pointer, not by name.
    if (skippedImages.count(info->image))
        info->mode = AnimCallbackInfo::kSuppress;
    Note(info->anim, std::string("pre:") + (info->name ? info->name : "(null)"));
}

void RecordingAnimListener::PostDrawChild(IGraphicsDevice*, AnimCallbackInfo* info)
{
    Note(info->anim, std::string("post:") + (info->name ? info->name : "(null)"));
}

AnimObjectRecord EventRecord(const std::string& text)
{
    AnimObjectRecord record;
    record.mFlags = AnimLib::OBJ_EVENT;
    record.mEvent = text;
    return record;
}

AnimObjectRecord EndRecord()
{
    AnimObjectRecord record;
    record.mFlags = AnimLib::OBJ_END;
    return record;
}

AnimObjectRecord SoundRecord(uint16_t soundId)
{
    AnimObjectRecord record;
    record.mFlags = AnimLib::OBJ_SOUND;
    record.mSoundId = soundId;
    return record;
}

AnimObjectRecord ImageRecord(Image* image, float x, float y, const std::string& name)
{
    AnimObjectRecord record;
    // Image records always carry a translation. The name flag is set only for a non-empty name.
    record.mFlags = AnimLib::OBJ_IMAGE | AnimLib::OBJ_MATRIX;
    record.mImage = image;
    record.mMatrix = Translation(x, y);
    if (!name.empty()) {
        record.mFlags |= AnimLib::OBJ_NAME;
        record.mName = name;
    }
    return record;
}

AnimObjectRecord GroupStart(const std::string& name)
{
    AnimObjectRecord record;
    // The matrix flag is set, but the matrix keeps its default value.
    record.mFlags = AnimLib::OBJ_GROUP_START | AnimLib::OBJ_MATRIX;
    if (!name.empty()) {
        record.mFlags |= AnimLib::OBJ_NAME;
        record.mName = name;
    }
    return record;
}

AnimObjectRecord GroupEnd()
{
    AnimObjectRecord record;
    record.mFlags = AnimLib::OBJ_GROUP_END;
    return record;
}

// A named point with a translation and no image.
AnimObjectRecord MarkerRecord(const std::string& name, float x, float y)
{
    AnimObjectRecord record;
    record.mFlags = AnimLib::OBJ_NAME | AnimLib::OBJ_MATRIX;
    record.mName = name;
    record.mMatrix = Translation(x, y);
    return record;
}

AnimObjectRecord ShapeRecord(const std::string& name, std::vector<Vec2> points, float x, float y)
{
    AnimObjectRecord record = MarkerRecord(name, x, y);
    record.mFlags |= AnimLib::OBJ_POINTS;
    record.mPoints = std::move(points);
    return record;
}

AnimObjectRecord AreaRecord(const std::string& name, float x, float y, float width, float height)
{
    // The anim's object rectangle spans its outline's extremes inclusively.
    return ShapeRecord(
        name, { { 0, 0 }, { width - 1, 0 }, { width - 1, height - 1 }, { 0, height - 1 } }, x, y);
}

// Each label gets framesEach copies of the records, with an end record added to the last copy. Its
// range starts at the frame count so far. For example, labels a and b with 2 frames each give a at
// 0 and b at 2, with end records in frames 1 and 3.
std::unique_ptr<AnimLib::Anim> LabelledFrames(
    const std::vector<std::string>& labels, const AnimLib::AnimFrame& records, int framesEach)
{
    std::vector<AnimLib::AnimFrame> frames;
    std::map<std::string, AnimLib::AnimLabelRange> ranges;
    for (const std::string& label : labels) {
        ranges[label] = { static_cast<uint16_t>(frames.size()), static_cast<uint16_t>(framesEach) };
        for (int i = 0; i < framesEach; ++i) {
            AnimLib::AnimFrame frame = records;
            if (i == framesEach - 1)
                frame.push_back(EndRecord());
            frames.push_back(frame);
        }
    }
    return MakeBakedTemplate(std::move(frames), ranges);
}

// The store keeps each picture, so the returned pointer stays valid as long as the store does. The
// pixels are opaque white.
Image* PictureStore::Make(int width, int height)
{
    auto image = std::make_unique<Image>(mDevice);
    const std::vector<uint32_t> pixels(static_cast<size_t>(width * height), 0xFFFFFFFF);
    image->SetBits(pixels.data(), width, height, false);
    mPictures.push_back(std::move(image));
    return mPictures.back().get();
}

// Makes three one-frame states, regular, highlight and pressed, each with the body picture. When
// an object name is given, a named 8x8 mark is drawn over it.
std::unique_ptr<AnimLib::Anim> PictureStore::ButtonAnim(int width, int height, const std::string& object)
{
    Image* body = Make(width, height);
    Image* mark = object.empty() ? nullptr : Make(8, 8);
    std::vector<AnimLib::AnimFrame> frames;
    std::map<std::string, AnimLib::AnimLabelRange> labels;
    for (const char* label : { "regular", "highlight", "pressed" }) {
        labels[label] = { static_cast<uint16_t>(frames.size()), 1 };
        AnimLib::AnimFrame frame = { ImageRecord(body, 0, 0) };
        if (mark)
            frame.push_back(ImageRecord(mark, 0, 0, object));
        frames.push_back(frame);
    }
    return MakeBakedTemplate(std::move(frames), std::move(labels));
}

std::unique_ptr<AnimLib::Anim> MakeBakedTemplate(
    std::vector<AnimLib::AnimFrame> frames, std::map<std::string, AnimLib::AnimLabelRange> labels)
{
    // The anim is marked as baked and given the frames, the labels and a new library.
    auto anim = std::make_unique<AnimLib::Anim>();
    anim->mKind = AnimLib::ANIM_KIND_BAKED;
    anim->mFrames = std::move(frames);
    anim->mLabels = std::move(labels);
    anim->mLibrary = new AnimLib::AnimLibrary();
    return anim;
}

std::vector<AnimLib::AnimFrame> NumberedFrames(int count)
{
    // Each frame holds the single event "f" plus its index, so a listener can see which frames
    // ran.
    std::vector<AnimLib::AnimFrame> frames(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        frames[static_cast<size_t>(i)].push_back(EventRecord("f" + std::to_string(i)));
    return frames;
}

Matrix3 Translation(float x, float y)
{
    Matrix3 matrix;
    matrix.Translate(x, y);
    return matrix;
}

std::ostream& operator<<(std::ostream& out, const SeenDraw& draw)
{
    return out << draw.width << "x" << draw.height << " at " << draw.matrix[2] << "," << draw.matrix[5];
}

// Sets shader registers 0 and 1 to multiply by 1 and add 0, clears the log, then draws once with
// the identity matrix. Because those set calls were cleared from the log, the tracked registers
// start from the same values. Replaying the log then pairs each image draw with the latest
// constants.
std::vector<SeenDraw> DrawsOf(AnimLib::Anim& anim, RecordingGraphicsDevice& device)
{
    const float mul[4] = { 1, 1, 1, 1 };
    const float add[4] = { 0, 0, 0, 0 };
    device.SetPixelShaderConstants(0, mul, 4);
    device.SetPixelShaderConstants(1, add, 4);
    device.ClearLog();
    const Matrix3 identity;
    anim.Draw(&device, &identity);
    std::vector<SeenDraw> seen;
    std::vector<float> registers[2] = { std::vector<float>(mul, mul + 4), std::vector<float>(add, add + 4) };
    for (const DeviceCall& call : device.calls) {
        if (call.op == "SetPixelShaderConstants" && (call.reg == 0 || call.reg == 1))
            registers[call.reg] = call.values;
        if (call.op == "DrawImageMatrixAt")
            seen.push_back({ call.image->GetWidth(), call.image->GetHeight(),
                std::vector<float>(call.matrix.m, call.matrix.m + 9), registers[0], registers[1] });
    }
    return seen;
}
