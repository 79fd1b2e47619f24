// The Flash movie reader: the header, the tag loop and the timeline tags.

#include "appframework/animlib/swfmovie.h"

#include "appframework/animlib/swfshape.h"
#include "appframework/bitmap.h"
#include "appframework/buffer.h"
#include "appframework/soundinstance.h"
#include "appframework/soundmanager.h"
#include "appframework/strformat.h"

#include <zlib.h>

#include <algorithm>

namespace AnimLib {

namespace {

// The header holds three signature bytes, one version byte and a u32 file length.
constexpr size_t kHeaderSize = 8;
// Inflated bytes are taken a piece at a time, so that a length the data
// does not fill costs no more memory than the data gives.
constexpr size_t kInflatePiece = 1024 * 1024;

enum TagCode : uint16_t {
    TAG_END = 0,
    TAG_SHOW_FRAME = 1,
    TAG_DEFINE_SHAPE = 2,
    TAG_DEFINE_BITS = 6,
    TAG_JPEG_TABLES = 8,
    TAG_SET_BACKGROUND_COLOR = 9,
    TAG_DEFINE_TEXT = 11,
    TAG_DO_ACTION = 12,
    TAG_DEFINE_SOUND = 14,
    TAG_START_SOUND = 15,
    TAG_SOUND_STREAM_HEAD = 18,
    TAG_DEFINE_BITS_LOSSLESS = 20,
    TAG_DEFINE_BITS_JPEG2 = 21,
    TAG_DEFINE_SHAPE2 = 22,
    TAG_PLACE_OBJECT2 = 26,
    TAG_REMOVE_OBJECT2 = 28,
    TAG_DEFINE_SHAPE3 = 32,
    TAG_DEFINE_BITS_JPEG3 = 35,
    TAG_DEFINE_BITS_LOSSLESS2 = 36,
    TAG_DEFINE_SPRITE = 39,
    TAG_FRAME_LABEL = 43,
    TAG_SOUND_STREAM_HEAD2 = 45,
    TAG_DEFINE_MORPH_SHAPE = 46,
    TAG_SCRIPT_LIMITS = 65,
    TAG_FILE_ATTRIBUTES = 69,
    TAG_SYMBOL_CLASS = 76,
    TAG_DO_ABC = 82,
    TAG_DEFINE_SHAPE4 = 83,
    TAG_DEFINE_MORPH_SHAPE2 = 84,
    TAG_DEFINE_SCENE_AND_FRAME_LABEL_DATA = 86,
    TAG_DEFINE_BINARY_DATA = 87,
    TAG_START_SOUND2 = 89,
};

enum ActionCode : uint8_t {
    ACTION_NEXT_FRAME = 0x04,
    ACTION_PLAY = 0x06,
    ACTION_STOP = 0x07,
    ACTION_GET_URL = 0x83,
    ACTION_PUSH = 0x96,
};
// Action codes above this one are followed by a u16 length.
constexpr uint8_t kLastShortAction = 0x80;
// The push type of a string.
constexpr uint8_t kPushString = 0;

// DefineSound's sample rates by their 2-bit index.
constexpr int kSoundRates[4] = { 5500, 11025, 22050, 44100 };
// The sound formats taken: uncompressed PCM, native and little-endian.
constexpr uint32_t kSoundPcm = 0;
constexpr uint32_t kSoundPcmLittleEndian = 3;

const char kLzmaMessage[] = "LZMA compression on Flash file '%s' not supported... cmon people.  Change the "
                            "'Compress movie' setting in the ADVANCED publishing settings to 'Deflate'";

// The inflated body of a compressed movie, at most capacity bytes; as many
// bytes as the data gives.
std::vector<uint8_t> InflateBody(const uint8_t* source, size_t size, size_t capacity)
{
    std::vector<uint8_t> body;
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return body;
    stream.next_in = const_cast<Bytef*>(source);
    stream.avail_in = static_cast<uInt>(size);
    int result = Z_OK;
    // The loop stops at the end of the stream, at any zlib error, or once capacity is filled. With
    // a capacity of 3.5 MiB it grows by 1 MiB three times and then by the last half MiB.
    while (result == Z_OK && body.size() < capacity) {
        const size_t had = body.size();
        body.resize(had + std::min(kInflatePiece, capacity - had));
        stream.next_out = body.data() + had;
        stream.avail_out = static_cast<uInt>(body.size() - had);
        result = inflate(&stream, Z_NO_FLUSH);
        // Trims the part of the piece that inflate left unfilled, so body holds only the bytes
        // actually produced.
        body.resize(body.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    return body;
}

} // namespace

void SwfTimeline::DropTrailingEmptyFrame()
{
    // IsEmpty ignores actions, so a trailing frame that holds only actions is removed together
    // with them.
    if (!frames.empty() && frames.back()->IsEmpty())
        frames.pop_back();
}

SwfMovie::SwfMovie() = default;

SwfMovie::~SwfMovie() = default;

bool SwfMovie::Load(bool dumpImages, bool alphaEnabled, const std::string& fileName)
{
    SystemManager* system = GetAnimSystem();
    mDumpImages = dumpImages;
    mAlphaEnabled = alphaEnabled;
    // The dump folder is wiped and recreated on every Load. It is given a trailing '/' so that
    // names can be appended to it directly.
    if (mDumpImages && !mDumpFolder.empty()) {
        system->Deltree(mDumpFolder);
        system->MkDir(mDumpFolder);
        if (mDumpFolder.back() != '/')
            mDumpFolder += '/';
    }
    AppLib::Buffer buffer;
    if (!system->ReadFileToBuffer(fileName, buffer, true))
        return false;
    mFileName = fileName;
    // An empty file fails here instead of reaching the header reads.
    if (buffer.GetDataLen() == 0)
        return false;
    SwfReader header(buffer.GetDataPtr(), static_cast<size_t>(buffer.GetDataLen()));
    // A header read that runs past the data leaves its field at the zero default.
    header.Bytes(mSignature, 3);
    header.U8(mVersion);
    header.U32(mFileLength);

    std::vector<uint8_t> inflated;
    const uint8_t* body = header.Here();
    size_t bodySize = header.BytesLeft();
    // 'C' marks a zlib body and 'Z' an LZMA body. Any other first byte is read as an uncompressed
    // body.
    if (mSignature[0] == 'C') {
        if (mFileLength < kHeaderSize || mFileLength > kMaxMovieLength)
            return false;
        // The file length counts the 8 header bytes, so a declared length of 1000 allows at most
        // 992 inflated bytes.
        inflated = InflateBody(body, bodySize, mFileLength - kHeaderSize);
        if (inflated.empty())
            return false;
        body = inflated.data();
        bodySize = inflated.size();
    } else if (mSignature[0] == 'Z') {
        system->ShowMessage(StrFormat(kLzmaMessage, fileName.c_str()));
        return false;
    }

    SwfReader reader(body, bodySize);
    // Each later field is read only if the one before it was; otherwise the frame count stays 0.
    if (reader.Rect(mFrameRect) && reader.Fixed8(mFrameRate))
        reader.U16(mFrameCount);
    mRootTimeline = std::make_unique<SwfTimeline>();
    mRootTimeline->frameCount = mFrameCount;
    // Frame 0 exists before any tag is read, and each ShowFrame opens the next one. A movie with
    // two ShowFrames therefore ends with three frames.
    mRootTimeline->frames.push_back(std::make_unique<SwfFrame>());
    const bool parsed = ParseTags(reader, mRootTimeline.get());
    // With a frameCount of 2 and three frames, the third is dropped if it is empty. The parse
    // result is returned either way.
    if (mRootTimeline->frames.size() > mFrameCount)
        mRootTimeline->DropTrailingEmptyFrame();
    return parsed;
}

bool SwfMovie::ParseTags(SwfReader& reader, SwfTimeline* target)
{
    // Keeps the rule that frame always points at a frame of target.
    if (target->frames.empty())
        target->frames.push_back(std::make_unique<SwfFrame>());
    SwfFrame* frame = target->frames.back().get();
    // The enclosing limit is the whole data for the root timeline and the DefineSprite body for a
    // sprite. It is restored after each tag.
    const uint64_t outerEnd = reader.End();
    while (!reader.AtEnd()) {
        uint16_t header = 0;
        if (!reader.U16(header))
            break;
        // The top 10 bits hold the tag code and the low 6 bits the length; a length of 0x3F means
        // a u32 length follows. For example, 0x0040 is ShowFrame with length 0.
        const uint16_t code = header >> 6;
        uint32_t length = header & 0x3F;
        if (length == 0x3F && !reader.U32(length))
            break;
        // The body, cut at the end of the data (or of the enclosing tag).
        const size_t bodyEnd = reader.BytePos() + std::min<size_t>(length, reader.BytesLeft());
        // Handlers cannot read past this tag's body, and afterwards the loop seeks to bodyEnd
        // however much they consumed.
        reader.SetEnd(uint64_t(bodyEnd) * 8);
        switch (code) {
        case TAG_END:
            // An End tag finishes this timeline after restoring the outer limit. A sprite's own
            // End returns control to the loop that read its DefineSprite.
            reader.SetEnd(outerEnd);
            reader.SeekByte(bodyEnd);
            return true;
        case TAG_SHOW_FRAME:
            target->frames.push_back(std::make_unique<SwfFrame>());
            frame = target->frames.back().get();
            break;
        case TAG_DEFINE_SHAPE:
        case TAG_DEFINE_SHAPE2:
        case TAG_DEFINE_SHAPE3:
        case TAG_DEFINE_SHAPE4: {
            // The version handed to ReadDefineShape: 0 for the first form, otherwise the number in
            // the tag's name.
            const int version = code == TAG_DEFINE_SHAPE ? 0
                : code == TAG_DEFINE_SHAPE2              ? 2
                : code == TAG_DEFINE_SHAPE3              ? 3
                                                         : 4;
            std::unique_ptr<Shape> shape = ReadDefineShape(reader, version);
            const uint16_t id = shape->mId;
            // A later definition with the same id replaces the earlier one.
            mShapes[id] = std::move(shape);
            break;
        }
        case TAG_DEFINE_MORPH_SHAPE:
        case TAG_DEFINE_MORPH_SHAPE2: {
            std::unique_ptr<MorphShape> shape
                = ReadDefineMorphShape(reader, code == TAG_DEFINE_MORPH_SHAPE ? 1 : 2);
            const uint16_t id = shape->mId;
            mShapes[id] = std::move(shape);
            break;
        }
        case TAG_DEFINE_BITS:
            // This handler alone also receives the declared length, not only the bounded reader.
            ReadDefineBits(reader, length);
            break;
        case TAG_SET_BACKGROUND_COLOR:
            reader.RGB(mBackgroundColor);
            break;
        case TAG_DO_ACTION:
            ReadDoAction(reader, *frame);
            break;
        case TAG_DEFINE_SOUND:
            ReadDefineSound(reader);
            break;
        case TAG_START_SOUND: {
            SwfActionRecord action;
            action.kind = SWF_ACTION_START_SOUND;
            // The action is kept only when its sound id could be read.
            if (reader.U16(action.soundId))
                frame->actions.push_back(action);
            break;
        }
        case TAG_DEFINE_BITS_LOSSLESS:
            ReadDefineBitsLossless(reader);
            break;
        case TAG_DEFINE_BITS_JPEG2:
            ReadDefineBitsJpeg2(reader);
            break;
        case TAG_DEFINE_BITS_JPEG3:
            ReadDefineBitsJpeg3(reader);
            break;
        case TAG_DEFINE_BITS_LOSSLESS2:
            ReadDefineBitsLossless2(reader);
            break;
        case TAG_PLACE_OBJECT2:
            ReadPlaceObject2(reader, *frame);
            break;
        case TAG_REMOVE_OBJECT2: {
            uint16_t depth = 0;
            if (reader.U16(depth))
                frame->removals.push_back(depth);
            break;
        }
        case TAG_DEFINE_SPRITE:
            // The sprite's frames go into its own timeline; target only gains it as a child.
            ReadDefineSprite(reader, target);
            break;
        case TAG_FRAME_LABEL: {
            std::string label;
            // An empty or unreadable label leaves any label the frame already had.
            if (reader.String(label) && !label.empty())
                frame->label = label;
            break;
        }
        case TAG_DO_ABC:
            // The script blocks themselves are of no use here.
            mScriptVersion = 3;
            break;
        default:
            // JPEG tables (the JPEG data must be complete in itself), text,
            // stream sound heads, the second StartSound, script limits, file
            // attributes, symbol classes, scene data, binary data and every
            // unknown tag: nothing to keep.
            break;
        }
        // Restoring the limit before seeking matters, because SeekByte clamps to the current end.
        reader.SetEnd(outerEnd);
        reader.SeekByte(bodyEnd);
    }
    return true;
}

void SwfMovie::ReadDoAction(SwfReader& reader, SwfFrame& frame)
{
    for (;;) {
        uint8_t code = 0;
        // A zero code ends the action list, and so does running out of data.
        if (!reader.U8(code) || code == 0)
            return;
        uint16_t length = 0;
        // Codes of 0x80 and below carry no length, so length stays 0 and next is the current
        // position.
        if (code > kLastShortAction && !reader.U16(length))
            return;
        // Whatever an action reads, the next one starts after its length.
        const size_t next = reader.BytePos() + std::min<size_t>(length, reader.BytesLeft());
        SwfActionRecord action;
        switch (code) {
        case ACTION_NEXT_FRAME:
            action.kind = SWF_ACTION_NEXT_FRAME;
            break;
        case ACTION_PLAY:
            action.kind = SWF_ACTION_PLAY;
            break;
        case ACTION_STOP:
            action.kind = SWF_ACTION_STOP;
            break;
        // The URL and target are read and dropped. The record becomes a text event with empty
        // text.
        case ACTION_GET_URL: {
            std::string url;
            std::string target;
            reader.String(url);
            reader.String(target);
            action.kind = SWF_ACTION_TEXT_EVENT;
            break;
        }
        case ACTION_PUSH: {
            // If the type byte is missing, 0xFF remains and no string is read.
            uint8_t type = 0xFF;
            reader.U8(type);
            // Only the first pushed value is examined, and only a string becomes a text event.
            if (type == kPushString) {
                action.kind = SWF_ACTION_TEXT_EVENT;
                reader.String(action.text);
            }
            break;
        }
        default:
            break;
        }
        // Every action adds a record, unknown codes included; those keep the kind SWF_ACTION_NONE.
        frame.actions.push_back(std::move(action));
        reader.SeekByte(next);
    }
}

void SwfMovie::ReadDefineSound(SwfReader& reader)
{
    uint16_t id = 0;
    if (!reader.U16(id))
        return;
    // The bit fields after the id are a 4-bit format, a 2-bit rate index, and one bit each for
    // 16-bit and stereo samples.
    const uint32_t format = reader.UBits(4);
    const int rate = kSoundRates[reader.UBits(2)];
    const bool sixteenBits = reader.UBits(1) != 0;
    const bool stereo = reader.UBits(1) != 0;
    uint32_t samples = 0;
    // Only the two PCM formats are kept; any other sound is skipped once its header has been read.
    if (!reader.U32(samples) || (format != kSoundPcm && format != kSoundPcmLittleEndian))
        return;
    // The data is what the tag holds, at most what the sample count asks.
    const uint64_t wanted = uint64_t(samples) * (sixteenBits ? 2 : 1) * (stereo ? 2 : 1);
    const size_t size = static_cast<size_t>(std::min<uint64_t>(wanted, reader.BytesLeft()));
    AppLib::SoundManager* sounds = GetAnimSystem()->GetSoundManager();
    if (!sounds)
        return;
    std::unique_ptr<AppLib::SoundInstance> sound(sounds->CreateStreamBuffer(
        stereo ? 2 : 1, rate, sixteenBits ? 16 : 8, reader.Here(), static_cast<uint32_t>(size)));
    if (sound)
        mSounds[id] = std::move(sound);
}

void SwfMovie::ReadPlaceObject2(SwfReader& reader, SwfFrame& frame)
{
    // The flags are read from the high bit down: clip actions, clip depth, name, ratio, color
    // transform, matrix, character, move.
    reader.AlignToByte();
    if (reader.AtEnd())
        return;
    reader.UBits(1); // clip actions: not read
    const bool hasClipDepth = reader.UBits(1) != 0;
    const bool hasName = reader.UBits(1) != 0;
    const bool hasRatio = reader.UBits(1) != 0;
    const bool hasColorTransform = reader.UBits(1) != 0;
    const bool hasMatrix = reader.UBits(1) != 0;
    const bool hasCharacter = reader.UBits(1) != 0;
    reader.UBits(1); // move: the character id tells
    // The record is added before its fields are read, so a truncated tag still leaves a record
    // holding defaults.
    SwfPlaceRecord& place = frame.places.emplace_back();
    reader.U16(place.depth);
    // Without this flag the id stays kNoCharacter, meaning the object at the depth is changed.
    if (hasCharacter)
        reader.U16(place.characterId);
    place.hasMatrix = hasMatrix;
    if (hasMatrix)
        reader.Matrix(place.matrix);
    place.hasColorTransform = hasColorTransform;
    if (hasColorTransform)
        reader.ColorTransform(place.colorTransform);
    place.hasRatio = hasRatio;
    uint16_t ratio = 0;
    // For example, a ratio of 32768 gives about 0.5, and 65535 gives 1.
    if (hasRatio && reader.U16(ratio))
        place.ratio = static_cast<float>(ratio) / 65535.0f;
    place.hasName = hasName;
    if (hasName)
        reader.String(place.name);
    if (hasClipDepth)
        reader.U16(place.clipDepth);
}

void SwfMovie::ReadDefineSprite(SwfReader& reader, SwfTimeline* parent)
{
    // Too deep a sprite is skipped whole, because the tag loop seeks past its body afterwards.
    if (mSpriteNesting >= kMaxSpriteNesting)
        return;
    auto sprite = std::make_unique<SwfTimeline>();
    uint16_t id = 0;
    reader.U16(id);
    reader.U16(sprite->frameCount);
    sprite->characterId = id;
    sprite->frames.push_back(std::make_unique<SwfFrame>());
    ++mSpriteNesting;
    // Nested tags are read from the same reader, whose end is already this DefineSprite body. The
    // sprite's End tag, or the end of that body, returns control here.
    ParseTags(reader, sprite.get());
    --mSpriteNesting;
    if (sprite->frames.size() > sprite->frameCount)
        sprite->DropTrailingEmptyFrame();
    parent->children.push_back(std::move(sprite));
}

} // namespace AnimLib
