// The ".m5k" baked-animation file: reading through the file layer and
// writing to disk.

#include "appframework/animlib/anim.h"

#include "appframework/animlib/m5kfile.h"
#include "appframework/bitmap.h"
#include "appframework/image.h"
#include "appframework/pakinterface.h"
#include "appframework/pathutil.h"
#include "appframework/pngfile.h"
#include "appframework/soundinstance.h"
#include "appframework/soundmanager.h"
#include "appframework/strformat.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace AnimLib {

namespace {

// Written as the file's first two bytes and checked first on load.
constexpr uint16_t kVersion = 1;
constexpr char kMagic[4] = { 'A', 'N', 'I', 'M' };
// The header is a 2-byte version, 4 magic bytes and zeros, except for a 32-bit body size at byte
// 12 that WriteFile fills in last. Loading does not check that size.
constexpr int kHeaderSize = 36;
constexpr int kHeaderBodySizeOffset = 12;
// Bytes of the "HDR " body after the stage rectangle.
constexpr int kHdrReserved = 24;
constexpr uint16_t kNoAtlas = 0xFFFF;
constexpr uint16_t kFormatRaw = 0;
constexpr uint16_t kFormatZlib = 5;
// Inflating never yields more than about 1032 bytes per byte of input.
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr uint64_t kMaxU16 = 0xFFFF;
// Compressed bytes read at a time while inflating.
constexpr uint32_t kInflatePiece = 256 * 1024;

uint32_t ReadLittle(const uint8_t* bytes, int count)
{
    // bytes[count-1] is shifted in first, so {0x34, 0x12} with count 2 gives 0x1234. At most 4
    // bytes fit the result.
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// Reads the fields of an ".m5k" file from the file layer. Every read must
// deliver all its bytes, and nothing larger than the rest of the file is
// allocated.
class M5kReader {
public:
    M5kReader(Pak::PFileHandle* file, int64_t size)
        : mFile(file)
        , mSize(size)
    {
    }

    // The position counts only reads made through this reader, so every read of the file during a
    // load goes through it.
    int64_t Remaining() const { return mSize - mPosition; }

    bool Bytes(void* out, uint64_t count)
    {
        // A negative remainder counts as zero, and count is checked before it is narrowed to 32
        // bits, so any request past the end fails.
        if (count > static_cast<uint64_t>(std::max<int64_t>(Remaining(), 0)))
            return false;
        const int32_t read = ReadM5kBytes(out, static_cast<uint32_t>(count), mFile);
        // A short read fails the field, and the position moves only on success.
        if (read < 0 || static_cast<uint64_t>(read) != count)
            return false;
        mPosition += read;
        return true;
    }
    template <typename T> bool Integer(T& out)
    {
        uint8_t bytes[sizeof(T)];
        if (!Bytes(bytes, sizeof(T)))
            return false;
        // Signed fields such as the Rect members take the 32-bit pattern, so 0xFFFFFFFF read into
        // an int32_t gives -1.
        out = static_cast<T>(ReadLittle(bytes, sizeof(T)));
        return true;
    }
    bool Fixed(float& out)
    {
        // ReadFixed reads straight through the file layer, so the 4-byte bound is checked here and
        // the position is moved by hand.
        if (Remaining() < 4 || !ReadFixed(mFile, &out))
            return false;
        mPosition += 4;
        return true;
    }
    bool String(std::string& out)
    {
        uint16_t count = 0;
        // The u16 length is checked against the rest of the file before the string is resized.
        if (!Integer(count) || count > Remaining())
            return false;
        out.resize(count);
        return Bytes(out.data(), count);
    }
    // Moves past count bytes.
    bool Skip(uint32_t count)
    {
        // The seek is relative to the current position (origin 1). count is at most the remainder,
        // so it fits the int32_t that FSeek takes.
        if (count > Remaining() || GetAnimFileSystem()->FSeek(mFile, static_cast<int32_t>(count), 1) != 0)
            return false;
        mPosition += count;
        return true;
    }

private:
    Pak::PFileHandle* mFile;
    int64_t mSize;
    int64_t mPosition = 0;
};

// Loads one file into a reset anim; every step answers false when the file
// is refused.
class M5kLoader {
public:
    M5kLoader(Anim& anim, M5kReader& reader, bool dumpImages)
        : mAnim(anim)
        , mReader(reader)
        , mDumpImages(dumpImages)
    {
    }

    bool Load()
    {
        if (!ReadHeader())
            return false;
        for (;;) {
            char tag[4];
            // A clean end needs zero bytes left. One to three stray bytes make ReadTag return that
            // count, and the load is refused.
            const int32_t read = mReader.Remaining() > 0 ? ReadTag(tag) : 0;
            if (read == 0)
                return true;
            uint32_t length = 0;
            if (read != 4 || !mReader.Integer(length))
                return Damaged("a chunk tag or length is cut short");
            if (!ReadChunk(std::string(tag, 4), length))
                return false;
        }
    }

private:
    int32_t ReadTag(char (&tag)[4])
    {
        const int64_t left = mReader.Remaining();
        if (left < 4) {
            char partial[4];
            // The partial bytes are consumed so that the position stays in step before the caller
            // refuses the file.
            mReader.Bytes(partial, static_cast<uint64_t>(left));
            return static_cast<int32_t>(left);
        }
        return mReader.Bytes(tag, 4) ? 4 : -1;
    }

    bool ReadHeader()
    {
        uint8_t header[kHeaderSize] = {};
        // The available bytes are read even from a file shorter than 36, so that the version and
        // magic checks give their own messages first. The zero-filled rest then fails those checks
        // or the "cut short" test.
        const int64_t available = std::min<int64_t>(kHeaderSize, mReader.Remaining());
        const bool whole
            = mReader.Bytes(header, static_cast<uint64_t>(available)) && available == kHeaderSize;
        if (ReadLittle(header, 2) != kVersion) {
            Message("Invalid version number in %s");
            return false;
        }
        if (std::memcmp(header + 2, kMagic, 4) != 0) {
            Message("Invalid file type in %s");
            return false;
        }
        return whole || Damaged("the header is cut short");
    }

    bool ReadChunk(const std::string& tag, uint32_t length)
    {
        // Known chunks parse their own bodies and never compare what they read with length. Only
        // unknown chunks use length, to skip over their bodies.
        if (tag == "HDR ")
            return ReadHdr() || Damaged("its HDR chunk is cut short");
        if (tag == "TEXS")
            return ReadTexs();
        if (tag == "NAMS")
            return ReadNams() || Damaged("its NAMS chunk is cut short");
        if (tag == "STRS")
            return ReadStrs() || Damaged("its STRS chunk is cut short");
        if (tag == "SNDS")
            return ReadSnds() || Damaged("its SNDS chunk is cut short");
        if (tag == "FRMS")
            return ReadFrms();
        if (tag == "TEST")
            return ReadTest() || Damaged("its TEST chunk is cut short");
        return mReader.Skip(length) || Damaged("an unknown chunk is cut short");
    }

    bool ReadRect(Rect& rect)
    {
        // The fields are read in x, y, width, height order, each at its own type's size, matching
        // WriteRect.
        return mReader.Integer(rect.x) && mReader.Integer(rect.y) && mReader.Integer(rect.width)
            && mReader.Integer(rect.height);
    }

    bool ReadHdr()
    {
        uint16_t unused = 0;
        uint16_t frameRate = 0;
        uint8_t reserved[kHdrReserved];
        // Layout: u16 unused, centre flags, rect, u16 frame rate, stage rect, then 24 reserved
        // bytes, the same order WriteHdr uses.
        if (!mReader.Integer(unused) || !mReader.Integer(mAnim.mCenterFlags) || !ReadRect(mAnim.mRect)
            || !mReader.Integer(frameRate) || !ReadRect(mAnim.mStageRect)
            || !mReader.Bytes(reserved, kHdrReserved))
            return false;
        mAnim.mFrameRate = static_cast<float>(frameRate);
        mAnim.mDefaultFrameRate = mAnim.mFrameRate;
        return true;
    }

    bool ReadTexs()
    {
        uint32_t count = 0;
        if (!mReader.Integer(count))
            return Damaged("its TEXS chunk is cut short");
        // Images drawn from an atlas, with their atlas's id, resolved once
        // every image is known.
        std::vector<std::pair<Image*, uint16_t>> inAtlases;
        for (uint32_t i = 0; i < count; ++i) {
            uint16_t id = 0;
            uint16_t atlasId = 0;
            uint16_t format = 0;
            uint16_t flags = 0;
            uint16_t width = 0;
            uint16_t height = 0;
            if (!mReader.Integer(id) || !mReader.Integer(atlasId) || !mReader.Integer(format)
                || !mReader.Integer(flags) || !mReader.Integer(width) || !mReader.Integer(height))
                return Damaged("its TEXS chunk is cut short");
            IGraphicsDevice* device = GetAnimSystem()->GetGraphicsDevice();
            if (!device) {
                GetAnimSystem()->ShowMessage("!img");
                return false;
            }
            auto image = std::make_unique<Image>(device);
            image->SetName(mAnim.mName + " atlas");
            // An image outside any atlas holds its own pixels, read only for the raw and zlib
            // formats; for any other format no pixel bytes are read. An image inside an atlas
            // stores eight texture coordinates instead.
            if (atlasId == kNoAtlas) {
                if ((format == kFormatRaw || format == kFormatZlib)
                    && !ReadPixels(*image, format, width, height))
                    return false;
                if (mDumpImages)
                    DumpImage(*image, id);
            } else if (!ReadCorners(*image, width, height)) {
                return Damaged("its TEXS chunk is cut short");
            }
            image->SetFlags(flags);
            image->SetFormat(format);
            Image* kept = image.get();
            // Atlas links are kept only for images the library accepted. They are resolved after
            // the loop because an atlas may appear later in the chunk than the images that use it.
            if (mAnim.mLibrary->AddImage(id, std::move(image)) && atlasId != kNoAtlas)
                inAtlases.emplace_back(kept, atlasId);
        }
        for (const auto& [image, atlasId] : inAtlases)
            image->SetAtlas(mAnim.mLibrary->GetImage(atlasId));
        return true;
    }

    bool ReadCorners(Image& image, uint16_t width, uint16_t height)
    {
        float corners[8];
        for (float& corner : corners) {
            if (!mReader.Fixed(corner))
                return false;
        }
        image.SetTexCoords(corners);
        image.SetSize(width, height);
        return true;
    }

    // The pixels of an image that holds its own: exactly width x height x 4
    // bytes, raw or inflated.
    bool ReadPixels(Image& image, uint16_t format, uint16_t width, uint16_t height)
    {
        uint32_t count = 0;
        if (!mReader.Integer(count))
            return Damaged("its TEXS chunk is cut short");
        // The product is 64-bit, so 65535 x 65535 (about 4.3 billion pixels) does not wrap before
        // the size checks.
        const uint64_t pixels = uint64_t(width) * uint64_t(height);
        const uint64_t bytes = pixels * 4;
        // Size and compression checks come before any allocation.
        if (pixels > ImageLib::kMaxBitmapPixels)
            return Damaged("an image is too large");
        if (count > mReader.Remaining())
            return Damaged("image data is cut short");
        if (format == kFormatRaw && count != bytes)
            return Damaged("raw image data does not match the image's size");
        // A 256x256 image needs 262144 bytes, so a compressed count of 253 or fewer is refused,
        // since 254 x 1032 + 64 is the first bound that reaches it.
        if (format == kFormatZlib && bytes > uint64_t(count) * kMaxInflateRatio + 64)
            return Damaged("compressed image data is too short for the image's size");
        try {
            // Pixels are stored as little-endian 32-bit words.
            std::vector<uint32_t> bits(static_cast<size_t>(pixels));
            // For raw data count equals the vector's size in bytes, so the read fills it exactly.
            if (format == kFormatRaw && !mReader.Bytes(bits.data(), count))
                return Damaged("its TEXS chunk is cut short");
            if (format == kFormatZlib && !Inflate(count, bits.data(), bytes))
                return Damaged("compressed image data does not inflate to the image's size");
            image.AdoptBits(std::move(bits), width, height);
        } catch (const std::bad_alloc&) {
            GetAnimSystem()->ShowMessage("!bits");
            return false;
        }
        return true;
    }

    // Inflates the next count bytes of the file, one zlib stream, into
    // exactly size bytes, reading a piece at a time.
    bool Inflate(uint32_t count, void* out, uint64_t size)
    {
        z_stream stream {};
        if (inflateInit(&stream) != Z_OK)
            return false;
        // The piece buffer is at most 256 KiB whatever the count.
        std::vector<Bytef> piece(std::min<uint32_t>(count, kInflatePiece));
        // zlib wants somewhere to write even when there is nothing to write.
        Bytef spare = 0;
        stream.next_out = size > 0 ? static_cast<Bytef*>(out) : &spare;
        stream.avail_out = static_cast<uInt>(size);
        uint32_t left = count;
        int result = Z_OK;
        // The loop ends at Z_STREAM_END, at Z_BUF_ERROR when input or output runs out, at any
        // error, or on a failed read, which leaves result at Z_OK and so fails the check below.
        while (result == Z_OK) {
            if (stream.avail_in == 0 && left > 0) {
                const uint32_t take = std::min<uint32_t>(left, kInflatePiece);
                if (!mReader.Bytes(piece.data(), take))
                    break;
                left -= take;
                stream.next_in = piece.data();
                stream.avail_in = take;
            }
            // Z_BUF_ERROR: the stream goes on past the input or the image.
            result = inflate(&stream, Z_NO_FLUSH);
        }
        // Both the end marker and exactly size output bytes are needed; a stream that ends early
        // gives fewer bytes and fails.
        const bool whole = result == Z_STREAM_END && stream.total_out == size;
        inflateEnd(&stream);
        // Bytes of the count after the stream's end are passed over.
        return whole && mReader.Skip(left);
    }

    void DumpImage(const Image& image, uint16_t id)
    {
        const std::vector<uint32_t>& bits = image.GetBits();
        if (bits.empty())
            return;
        ImageLib::Bitmap bitmap;
        bitmap.mWidth = image.GetWidth();
        bitmap.mHeight = image.GetHeight();
        bitmap.mBits = std::make_unique<uint32_t[]>(bits.size());
        std::copy(bits.begin(), bits.end(), bitmap.mBits.get());
        ImageLib::SavePNG(GetFileName(mAnim.mName, true) + StrFormat("_atlas%d.png", id), bitmap);
    }

    bool ReadNams()
    {
        uint32_t count = 0;
        if (!mReader.Integer(count))
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            std::string name;
            AnimLabelRange range;
            // Each entry is a string, a u16 first frame and a u16 frame count. A repeated name
            // overwrites the earlier entry.
            if (!mReader.String(name) || !mReader.Integer(range.mFirstFrame)
                || !mReader.Integer(range.mFrameCount))
                return false;
            mAnim.mLabels[name] = range;
        }
        return true;
    }

    bool ReadStrs()
    {
        uint32_t count = 0;
        if (!mReader.Integer(count))
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            std::string text;
            if (!mReader.String(text))
                return false;
            // Table order is kept because FRMS records refer to strings by position; only strings
            // already loaded can be referred to.
            mAnim.mStrings.push_back(std::move(text));
        }
        return true;
    }

    bool ReadSnds()
    {
        uint32_t count = 0;
        if (!mReader.Integer(count))
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            uint16_t id = 0;
            uint8_t notPcm = 0;
            uint8_t channels = 0;
            uint8_t bitsPerSample = 0;
            uint16_t sampleRate = 0;
            uint32_t size = 0;
            uint8_t reserved[3];
            // Each entry is a u16 id, three u8 fields, a u16 rate, a u32 size and 3 reserved
            // bytes, then size bytes of data, the layout WriteSnds uses.
            if (!mReader.Integer(id) || !mReader.Integer(notPcm) || !mReader.Integer(channels)
                || !mReader.Integer(bitsPerSample) || !mReader.Integer(sampleRate) || !mReader.Integer(size)
                || !mReader.Bytes(reserved, 3) || size > mReader.Remaining())
                return false;
            // size was checked against the rest of the file before this allocation.
            std::vector<uint8_t> data(size);
            if (!mReader.Bytes(data.data(), size))
                return false;
            AppLib::SoundManager* sounds = GetAnimSystem()->GetSoundManager();
            std::unique_ptr<AppLib::SoundInstance> sound(sounds
                    ? sounds->CreateStreamBuffer(channels, sampleRate, bitsPerSample, data.data(), size)
                    : nullptr);
            if (sound)
                sound->SetName(mAnim.mName + StrFormat("%d", id));
            // Without a sound manager a null sound is still added under the id, and the id is
            // still listed.
            mAnim.mLibrary->AddSound(id, std::move(sound));
            mAnim.mSoundIds.push_back(id);
        }
        return true;
    }

    bool ReadFrms()
    {
        uint32_t frameCount = 0;
        if (!mReader.Integer(frameCount))
            return Damaged("its FRMS chunk is cut short");
        for (uint32_t f = 0; f < frameCount; ++f) {
            uint32_t recordCount = 0;
            if (!mReader.Integer(recordCount))
                return Damaged("its FRMS chunk is cut short");
            AnimFrame frame;
            for (uint32_t r = 0; r < recordCount; ++r) {
                AnimObjectRecord record;
                if (!ReadRecord(record))
                    return false;
                frame.push_back(std::move(record));
            }
            // Frame and record counts are not capped, but every record read fails at the end of
            // the file, so an overstated count ends in refusal.
            mAnim.mFrames.push_back(std::move(frame));
        }
        return true;
    }

    // A string field: an index into the string table.
    bool ReadStringField(std::string& out)
    {
        uint16_t index = 0;
        if (!mReader.Integer(index))
            return Damaged("its FRMS chunk is cut short");
        // With three strings loaded, indices 0 to 2 are accepted, and 3 refuses the file.
        if (index >= mAnim.mStrings.size())
            return Damaged("a record names a string the table lacks");
        out = mAnim.mStrings[index];
        return true;
    }

    bool ReadRecord(AnimObjectRecord& record)
    {
        // After the flags, fields follow in this order: add colour, multiply colour, matrix,
        // event, name, sound, image, points. WriteRecord keeps the same order, and each field is
        // present only when its flag is set.
        uint32_t& flags = record.mFlags;
        if (!mReader.Integer(flags))
            return Damaged("its FRMS chunk is cut short");
        if ((flags & (OBJ_ADD_COLOR | OBJ_ADD_COLOR_SCOPED)) && !mReader.Integer(record.mAddColor))
            return Damaged("its FRMS chunk is cut short");
        if ((flags & (OBJ_MUL_COLOR | OBJ_MUL_COLOR_SCOPED)) && !mReader.Integer(record.mMulColor))
            return Damaged("its FRMS chunk is cut short");
        if (flags & OBJ_MATRIX) {
            for (float& element : record.mMatrix.m) {
                if (!mReader.Fixed(element))
                    return Damaged("its FRMS chunk is cut short");
            }
        }
        if ((flags & OBJ_EVENT) && !ReadStringField(record.mEvent))
            return false;
        if ((flags & OBJ_NAME) && !ReadStringField(record.mName))
            return false;
        uint16_t id = 0;
        if (flags & OBJ_SOUND) {
            if (!mReader.Integer(id))
                return Damaged("its FRMS chunk is cut short");
            record.mSoundId = id;
        }
        if (flags & OBJ_IMAGE) {
            if (!mReader.Integer(id))
                return Damaged("its FRMS chunk is cut short");
            // Ids resolve only against images already loaded, so a TEXS chunk must come before
            // FRMS, as WriteFile orders them.
            record.mImage = mAnim.mLibrary->GetImage(id);
        }
        if (flags & OBJ_POINTS) {
            uint16_t count = 0;
            if (!mReader.Integer(count))
                return Damaged("its FRMS chunk is cut short");
            for (uint16_t i = 0; i < count; ++i) {
                Vec2 point;
                if (!mReader.Fixed(point.x) || !mReader.Fixed(point.y))
                    return Damaged("its FRMS chunk is cut short");
                record.mPoints.push_back(point);
            }
        }
        return true;
    }

    // The values are read and dropped, only to check that the chunk holds them all.
    bool ReadTest()
    {
        uint32_t count = 0;
        if (!mReader.Integer(count))
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            float value = 0;
            if (!mReader.Fixed(value))
                return false;
        }
        return true;
    }

    // format takes one %s, filled with the anim's name.
    void Message(const char* format) { GetAnimSystem()->ShowMessage(StrFormat(format, mAnim.mName.c_str())); }

    // Logs why the file is refused; false.
    bool Damaged(const char* what)
    {
        // The reason is logged and false returned, so each step can end with "return
        // Damaged(...)".
        GetAnimSystem()->LogLine("Anim::LoadM5k: %s is damaged: %s", mAnim.mName.c_str(), what);
        return false;
    }

    Anim& mAnim;
    M5kReader& mReader;
    bool mDumpImages;
};

// Writes the fields of an ".m5k" file; a failed write or a value its field
// cannot hold makes every later step fail.
class M5kWriter {
public:
    // The file is not closed here; the caller closes it.
    explicit M5kWriter(FILE* file)
        : mFile(file)
    {
    }

    bool Ok() const { return mOk; }
    void Fail() { mOk = false; }

    void Bytes(const void* bytes, size_t count)
    {
        // After a failure nothing more is written; a count of zero writes nothing.
        if (mOk && count > 0 && std::fwrite(bytes, 1, count, mFile) != count)
            mOk = false;
    }
    template <typename T> void Integer(T value)
    {
        uint8_t bytes[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
        Bytes(bytes, sizeof(T));
    }
    // A count or id in 16 bits; a larger value fails the write.
    void U16(uint64_t value)
    {
        // The write still goes on to Integer, which writes nothing once mOk is false.
        if (value > kMaxU16)
            mOk = false;
        Integer(static_cast<uint16_t>(value));
    }
    void Fixed(float value)
    {
        if (mOk && !WriteFixed(mFile, value))
            mOk = false;
    }
    void String(const std::string& text)
    {
        if (mOk && !WriteM5kString(mFile, text))
            mOk = false;
    }
    void Zeros(size_t count)
    {
        const std::vector<uint8_t> zeros(count, 0);
        Bytes(zeros.data(), count);
    }

    long Tell()
    {
        // After an earlier failure, or when ftell fails, the result is -1.
        const long position = mOk ? std::ftell(mFile) : -1;
        if (position < 0)
            mOk = false;
        return position;
    }
    // Writes value as a u32 at position and comes back to the end.
    void Patch(long position, uint32_t value)
    {
        // Seeks to position, writes the value, then seeks back to the end so that later writes
        // append.
        if (mOk && std::fseek(mFile, position, SEEK_SET) != 0)
            mOk = false;
        Integer(value);
        if (mOk && std::fseek(mFile, 0, SEEK_END) != 0)
            mOk = false;
    }

    void BeginChunk(const char* tag)
    {
        Bytes(tag, 4);
        // The chunk start is where the length field sits. EndChunk writes end - start - 4: a tag
        // at 36, length at 40 and body ending at 100 give 56. Only one chunk can be open at a
        // time.
        mChunkStart = Tell();
        Integer(uint32_t(0));
    }
    void EndChunk()
    {
        const long end = Tell();
        Patch(mChunkStart, static_cast<uint32_t>(end - mChunkStart - 4));
    }

private:
    FILE* mFile;
    bool mOk = true;
    long mChunkStart = 0;
};

void WriteRect(M5kWriter& out, const Rect& rect)
{
    out.Integer(rect.x);
    out.Integer(rect.y);
    out.Integer(rect.width);
    out.Integer(rect.height);
}

void WriteHdr(M5kWriter& out, const Anim& anim)
{
    out.BeginChunk("HDR ");
    // The reader drops this field.
    out.Integer(uint16_t(1));
    out.Integer(anim.mCenterFlags);
    WriteRect(out, anim.mRect);
    // The frame rate is truncated: 29.97 is written as 29.
    out.Integer(static_cast<uint16_t>(static_cast<int32_t>(anim.mFrameRate)));
    WriteRect(out, anim.mStageRect);
    out.Zeros(kHdrReserved);
    out.EndChunk();
}

void WriteTexs(M5kWriter& out, const AnimLibrary& library)
{
    out.BeginChunk("TEXS");
    // Every image is counted, atlases included; map order is free because atlas links are resolved
    // after the whole chunk is read.
    out.Integer(static_cast<uint32_t>(library.GetImages().size()));
    for (const auto& [id, image] : library.GetImages()) {
        const uint16_t atlasId = image->GetAtlas() ? library.GetImageId(image->GetAtlas()) : kNoAtlas;
        out.Integer(id);
        out.Integer(atlasId);
        // The format is always zlib, even for images inside an atlas, which write only their
        // corners.
        out.Integer(kFormatZlib);
        out.Integer(image->GetFlags());
        // A negative size is written as 0, and a size over 65535 fails the write.
        out.U16(static_cast<uint64_t>(std::max(image->GetWidth(), 0)));
        out.U16(static_cast<uint64_t>(std::max(image->GetHeight(), 0)));
        if (atlasId != kNoAtlas) {
            for (int i = 0; i < 8; ++i)
                out.Fixed(image->GetTexCoords()[i]);
            continue;
        }
        const std::vector<uint32_t>& bits = image->GetBits();
        // An image without exactly width x height pixel words fails the whole write. Packed images
        // freed their bits, but they take the atlas path above and never reach this check.
        if (bits.size() != size_t(image->GetWidth()) * size_t(image->GetHeight())) {
            out.Fail();
            return;
        }
        // Four bytes per pixel, compressed at level 9 into a buffer of compressBound's worst-case
        // size.
        const uLong size = static_cast<uLong>(bits.size() * 4);
        std::vector<Bytef> packed(compressBound(size));
        uLongf packedSize = static_cast<uLongf>(packed.size());
        if (compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(bits.data()), size, 9)
            != Z_OK) {
            out.Fail();
            return;
        }
        out.Integer(static_cast<uint32_t>(packedSize));
        out.Bytes(packed.data(), packedSize);
    }
    out.EndChunk();
}

void WriteNams(M5kWriter& out, const std::map<std::string, AnimLabelRange>& labels)
{
    out.BeginChunk("NAMS");
    out.Integer(static_cast<uint32_t>(labels.size()));
    for (const auto& [name, range] : labels) {
        // A name over 65535 bytes fails the write in WriteM5kString.
        out.String(name);
        out.Integer(range.mFirstFrame);
        out.Integer(range.mFrameCount);
    }
    out.EndChunk();
}

void WriteStrs(M5kWriter& out, const std::vector<std::string>& strings)
{
    out.BeginChunk("STRS");
    out.Integer(static_cast<uint32_t>(strings.size()));
    for (const std::string& text : strings)
        out.String(text);
    out.EndChunk();
}

void WriteSnds(M5kWriter& out, const AnimLibrary& library)
{
    out.BeginChunk("SNDS");
    const auto& sounds = library.GetSounds();
    // Only non-null sounds are counted, matching the loop below, which skips null ones.
    out.Integer(static_cast<uint32_t>(std::count_if(
        sounds.begin(), sounds.end(), [](const auto& entry) { return entry.second != nullptr; })));
    for (const auto& [id, sound] : sounds) {
        if (!sound)
            continue;
        AppLib::SoundFormat format;
        std::vector<uint8_t> data;
        if (!sound->GetFormat(format) || !sound->GetSoundData(data)) {
            out.Fail();
            return;
        }
        out.Integer(id);
        out.Integer(static_cast<uint8_t>(format.notPcm ? 1 : 0));
        out.Integer(format.channels);
        out.Integer(format.bitsPerSample);
        // A sample rate over 65535, such as 96000, fails the write.
        out.U16(format.sampleRate);
        out.Integer(static_cast<uint32_t>(data.size()));
        out.Zeros(3);
        out.Bytes(data.data(), data.size());
    }
    out.EndChunk();
}

void WriteRecord(M5kWriter& out, const Anim& anim, const AnimObjectRecord& record)
{
    const uint32_t flags = record.mFlags;
    out.Integer(flags);
    if (flags & (OBJ_ADD_COLOR | OBJ_ADD_COLOR_SCOPED))
        out.Integer(record.mAddColor);
    if (flags & (OBJ_MUL_COLOR | OBJ_MUL_COLOR_SCOPED))
        out.Integer(record.mMulColor);
    if (flags & OBJ_MATRIX) {
        for (float element : record.mMatrix.m)
            out.Fixed(element);
    }
    // The reader refuses an index its table lacks: such a record is not
    // written at all.
    for (const auto& [flag, text] :
        { std::pair { OBJ_EVENT, &record.mEvent }, std::pair { OBJ_NAME, &record.mName } }) {
        if (!(flags & flag))
            continue;
        // FindString gives -1 for a missing string; the failed writer then writes nothing for the
        // index.
        const int32_t index = anim.FindString(*text);
        if (index < 0)
            out.Fail();
        out.U16(static_cast<uint64_t>(std::max(index, 0)));
    }
    if (flags & OBJ_SOUND)
        out.Integer(static_cast<uint16_t>(record.mSoundId));
    if (flags & OBJ_IMAGE)
        out.Integer(record.mImage ? anim.mLibrary->GetImageId(record.mImage) : kNoAtlas);
    if (flags & OBJ_POINTS) {
        // More than 65535 points fail the write.
        out.U16(record.mPoints.size());
        for (const Vec2& point : record.mPoints) {
            out.Fixed(point.x);
            out.Fixed(point.y);
        }
    }
}

void WriteFrms(M5kWriter& out, const Anim& anim)
{
    out.BeginChunk("FRMS");
    out.Integer(static_cast<uint32_t>(anim.mFrames.size()));
    for (const AnimFrame& frame : anim.mFrames) {
        out.Integer(static_cast<uint32_t>(frame.size()));
        for (const AnimObjectRecord& record : frame)
            WriteRecord(out, anim, record);
    }
    out.EndChunk();
}

// Header and chunks, the header's body size filled in last.
bool WriteFile(FILE* file, const Anim& anim)
{
    M5kWriter out(file);
    out.Integer(kVersion);
    out.Bytes(kMagic, 4);
    // The header is version, magic and 30 zeros, so the body starts at byte 36.
    out.Zeros(kHeaderSize - 6);
    const long bodyStart = out.Tell();
    WriteHdr(out, anim);
    AnimLibrary noImages;
    // A local empty library stands in when the anim has none, so a TEXS chunk with count 0 is
    // still written.
    const AnimLibrary& library = anim.mLibrary ? *anim.mLibrary : noImages;
    WriteTexs(out, library);
    WriteNams(out, anim.mLabels);
    // STRS is written before FRMS, so record indices resolve when the file is loaded.
    if (!anim.mStrings.empty())
        WriteStrs(out, anim.mStrings);
    if (std::any_of(library.GetSounds().begin(), library.GetSounds().end(),
            [](const auto& entry) { return entry.second != nullptr; }))
        WriteSnds(out, library);
    if (!anim.mFrames.empty())
        WriteFrms(out, anim);
    const long end = out.Tell();
    // The header's size field gets the body length, the file size minus 36.
    out.Patch(kHeaderBodySizeOffset, static_cast<uint32_t>(end - bodyStart));
    return out.Ok();
}

} // namespace

// ---------------------------------------------------------------------------
// Fixed-point numbers and file helpers

M5kFixed M5kFixed::FromFloat(float value)
{
    // Sign and magnitude: bit 31 holds the sign, the integer part sits above bit 16, and the
    // fraction is truncated to 1/65536. For example, -1.5 gives sign, integer 1 and fraction
    // 0x8000, so the word is 0x80018000.
    const bool negative = value < 0;
    const float magnitude = std::fabs(value);
    // Magnitudes from 65536 on (and NaN) keep the largest integer part the
    // 16 bits above the fraction can hold.
    const uint32_t integer = magnitude < 65536.0f ? static_cast<uint32_t>(magnitude) : 0xFFFF;
    const uint32_t fraction = magnitude < 65536.0f
        ? static_cast<uint32_t>((magnitude - static_cast<float>(integer)) * 65536.0f)
        : 0;
    return { (negative ? 0x80000000u : 0u) | (integer << 16) | (fraction & 0xFFFF) };
}

float M5kFixed::ToFloat() const
{
    // Only 15 integer bits are read back; 0x00028000 gives 2.5.
    const float fraction = static_cast<float>(word & 0xFFFF) * (1.0f / 65536.0f);
    const float value = static_cast<float>((word >> 16) & 0x7FFF) + fraction;
    return (word & 0x80000000u) ? -value : value;
}

bool ReadFixed(Pak::PFileHandle* file, float* out)
{
    uint8_t bytes[4];
    if (ReadM5kBytes(bytes, 4, file) != 4)
        return false;
    *out = M5kFixed { ReadLittle(bytes, 4) }.ToFloat();
    return true;
}

bool WriteFixed(FILE* file, float value)
{
    const uint32_t word = M5kFixed::FromFloat(value).word;
    // The low byte is written first.
    const uint8_t bytes[4] = { static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
        static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24) };
    return std::fwrite(bytes, 1, 4, file) == 4;
}

bool ReadM5kString(Pak::PFileHandle* file, std::string* out)
{
    uint8_t count[2];
    // out is cleared first. On a short read it keeps the bytes that did arrive and the result is
    // false.
    out->clear();
    if (ReadM5kBytes(count, 2, file) != 2)
        return false;
    const uint32_t length = ReadLittle(count, 2);
    std::string text(length, '\0');
    const int32_t read = length > 0 ? ReadM5kBytes(text.data(), length, file) : 0;
    out->assign(text, 0, static_cast<size_t>(std::max(read, 0)));
    return read == static_cast<int32_t>(length);
}

bool WriteM5kString(FILE* file, const std::string& text)
{
    // A string too long for the u16 length is refused before anything is written.
    if (text.size() > kMaxU16)
        return false;
    const uint8_t count[2] = { static_cast<uint8_t>(text.size()), static_cast<uint8_t>(text.size() >> 8) };
    if (std::fwrite(count, 1, 2, file) != 2)
        return false;
    return text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

int32_t ReadM5kBytes(void* buffer, uint32_t size, Pak::PFileHandle* file)
{
    Pak::PakInterface* files = GetAnimFileSystem();
    // Without a file system the result is -1, which every caller treats as a failed read.
    if (!files)
        return -1;
    // The element size is 1, so the result is a byte count.
    return files->FRead(buffer, 1, static_cast<int32_t>(size), file);
}

void CloseM5kFile(Pak::PFileHandle* file)
{
    Pak::PakInterface* files = GetAnimFileSystem();
    if (file && files)
        files->FClose(file);
}

// ---------------------------------------------------------------------------
// Anim

void Anim::ResetWithEmptyLibrary()
{
    Reset();
    mLibrary = new AnimLibrary();
}

bool Anim::LoadM5k(bool dumpImages, std::string fileName)
{
    ResetWithEmptyLibrary();
    // A name with no dot anywhere gets ".m5k"; a dot in a directory part counts, so "dir.v/file"
    // is left as it is.
    if (fileName.find('.') == std::string::npos)
        fileName += ".m5k";
    Pak::PakInterface* files = GetAnimFileSystem();
    Pak::PFileHandle* file = files ? files->FOpen(fileName, "rb") : nullptr;
    if (!file)
        return false;
    // The name is set before loading, so messages and image names use it.
    mName = fileName;
    // The size is found by seeking to the end (origin 2) and back to the start (0), so the reader
    // can bound every allocation by it.
    files->FSeek(file, 0, 2);
    const int64_t size = files->FTell(file);
    files->FSeek(file, 0, 0);
    M5kReader reader(file, size);
    const bool loaded = M5kLoader(*this, reader, dumpImages).Load();
    CloseM5kFile(file);
    if (!loaded) {
        // Nothing of a refused file stays, so the cache can try the movie.
        ResetWithEmptyLibrary();
        return false;
    }
    mKind = ANIM_KIND_BAKED;
    return true;
}

bool Anim::WriteM5k(const std::string& fileName)
{
    // A copy writes through its template, which holds the baked data.
    if (mTemplate && mTemplate != this)
        return mTemplate->WriteM5k(fileName);
    // A movie is baked first; an anim that is already baked is left as it is.
    PackAtlases(false);
    // Written beside the file and put in its place once complete, so that a
    // failed write leaves any older file as it was.
    const std::string temporary = fileName + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool written = WriteFile(file, *this);
    // The result of fclose counts, because buffered data may fail to flush when the file is
    // closed.
    written = std::fclose(file) == 0 && written;
    // On any failure the temporary file is removed.
    if (!written || std::rename(temporary.c_str(), fileName.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

int32_t Anim::FindString(const std::string& text) const
{
    const std::vector<std::string>& strings = GetStrings();
    const auto found = std::find(strings.begin(), strings.end(), text);
    // The first matching index is returned, or -1 when the string is absent; indices follow the
    // order of the STRS chunk.
    return found == strings.end() ? -1 : static_cast<int32_t>(found - strings.begin());
}

} // namespace AnimLib
