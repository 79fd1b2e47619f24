#pragma once

// The Flash movie reader: a movie file read into a description of its frame
// rectangle, rate and frame count, its bitmaps, shapes and sounds by
// character id, and the tree of timelines (the main timeline and one per
// sprite) whose frames list placements, removals, actions and labels. Only
// the part of the format the game's movies use is understood; every other
// tag is skipped. Movies are outside input: every read is bounded by the
// tag body it belongs to.

#include "appframework/animlib/anim.h"
#include "appframework/animlib/swfreader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ImageLib {
class Bitmap;
}

namespace AppLib {
class SoundInstance;
}

namespace AnimLib {

class BaseShape;

// What a frame action does.
enum SwfActionKind : uint8_t {
    SWF_ACTION_NONE = 0,
    SWF_ACTION_PLAY = 1,
    SWF_ACTION_STOP = 2,
    SWF_ACTION_NEXT_FRAME = 3,
    SWF_ACTION_TEXT_EVENT = 4,
    SWF_ACTION_START_SOUND = 5,
};

struct SwfActionRecord {
    SwfActionKind kind = SWF_ACTION_NONE;
    std::string text;
    uint16_t soundId = 0;
};

// One PlaceObject2 tag.
struct SwfPlaceRecord {
    static constexpr uint16_t kNoCharacter = 0xFFFF;

    uint16_t depth = 0;
    // kNoCharacter when the tag changes the object already at the depth.
    uint16_t characterId = kNoCharacter;
    bool hasMatrix = false;
    bool hasColorTransform = false;
    bool hasRatio = false;
    Matrix3 matrix;
    SwfColorTransform colorTransform;
    // The morph position, 0 to 1.
    float ratio = 0;
    bool hasName = false;
    std::string name;
    uint16_t clipDepth = 0;
};

struct SwfFrame {
    // Empty when none.
    std::string label;
    std::vector<SwfPlaceRecord> places;
    std::vector<uint16_t> removals;
    std::vector<SwfActionRecord> actions;

    bool IsEmpty() const { return label.empty() && places.empty() && removals.empty(); }
};

// The main timeline (character id -1) or one sprite.
struct SwfTimeline {
    int32_t characterId = -1;
    // As declared by the header or the sprite's tag.
    uint16_t frameCount = 0;
    std::vector<std::unique_ptr<SwfFrame>> frames;
    // Sprites defined while this timeline was read.
    std::vector<std::unique_ptr<SwfTimeline>> children;

    // Removes the last frame (with its actions) when it has no label, no
    // placements and no removals.
    void DropTrailingEmptyFrame();
};

// One movie read by Load; the caller owns it.
class SwfMovie {
public:
    // Movies larger than this, once inflated, are refused.
    static constexpr uint32_t kMaxMovieLength = 256u * 1024 * 1024;
    // Sprites defined inside deeper sprites than this are skipped.
    static constexpr int kMaxSpriteNesting = 32;

    SwfMovie();
    // Deletes every bitmap, shape and sound still held and the timelines.
    ~SwfMovie();
    SwfMovie(const SwfMovie&) = delete;
    SwfMovie& operator=(const SwfMovie&) = delete;

    // Reads the file (through the system manager: the archive first, then
    // the disk). False when it cannot be read, is LZMA-compressed (shown in
    // a message box), or is compressed with a length outside 8 to
    // kMaxMovieLength or data that does not inflate.
    bool Load(bool dumpImages, bool alphaEnabled, const std::string& fileName);
    // Parses tags into the target timeline until an End tag or the end of
    // the reader's data; always true.
    bool ParseTags(SwfReader& reader, SwfTimeline* target);

    std::string mFileName;
    // Where bitmaps are dumped: the movie's file name without folders and
    // extension, set by the caller.
    std::string mDumpFolder;
    bool mSaveDumpsAsJpeg = false;
    int32_t mJpegQuality = 80;
    char mSignature[3] = { 0, 0, 0 };
    uint8_t mVersion = 0;
    uint32_t mFileLength = 0;
    FRect mFrameRect;
    float mFrameRate = 0;
    uint16_t mFrameCount = 0;
    std::map<uint16_t, std::unique_ptr<ImageLib::Bitmap>> mBitmaps;
    std::unique_ptr<SwfTimeline> mRootTimeline;
    std::map<uint16_t, std::unique_ptr<BaseShape>> mShapes;
    bool mDumpImages = false;
    bool mTrace = false;
    Color mBackgroundColor;
    // When false, dumped bitmaps are made opaque.
    bool mAlphaEnabled = true;
    // 1, or 3 once a DoABC tag was seen.
    int32_t mScriptVersion = 1;
    // Owned until handed on.
    std::map<uint16_t, std::unique_ptr<AppLib::SoundInstance>> mSounds;

private:
    // The handlers of the tag loop, each reading one tag body.
    void ReadDoAction(SwfReader& reader, SwfFrame& frame);
    void ReadDefineSound(SwfReader& reader);
    void ReadPlaceObject2(SwfReader& reader, SwfFrame& frame);
    void ReadDefineSprite(SwfReader& reader, SwfTimeline* parent);
    void ReadDefineBits(SwfReader& reader, size_t length);
    void ReadDefineBitsJpeg2(SwfReader& reader);
    void ReadDefineBitsJpeg3(SwfReader& reader);
    void ReadDefineBitsLossless(SwfReader& reader);
    void ReadDefineBitsLossless2(SwfReader& reader);
    // Keeps the bitmap under its id, named by it, and dumps it when asked.
    void AddBitmap(uint16_t id, std::unique_ptr<ImageLib::Bitmap> bitmap, const char* dumpFormat);
    // Writes a bitmap into the dump folder as a PNG file.
    bool SaveMovieBitmap(const std::string& name, ImageLib::Bitmap& bitmap);

    // Sprites being read inside one another.
    int mSpriteNesting = 0;
};

// Turns pixels stored as the bytes A, R, G, B into 0xAARRGGBB values, in
// place.
void SwapPixelBytes(uint32_t* pixels, uint32_t width, uint32_t height);

} // namespace AnimLib
