/*
 * Tests the SWF reader by writing movies byte by byte with the swf_writer helpers and loading them
 * with SwfMovie::Load. The fixture makes a temporary folder current for each test and restores the
 * previous one afterwards. Read writes the bytes under a name and answers the loaded movie, or
 * null when loading fails. ReadTags wraps tags in a default header with a chosen frame count, and
 * Messages exposes what the fake system was told. The tests go from the header and tag loop
 * through frame contents, sounds, bitmaps and shapes to truncated files.
 */
#include "appframework/animlib/swfmovie.h"

#include "appframework/animlib/swfshape.h"
#include "appframework/bitmap.h"
#include "appframework/platform/files.h"
#include "support/anim_fixtures.h"
#include "support/file_layer.h"
#include "support/image_fixtures.h"
#include "support/m5k_fixtures.h"
#include "support/swf_writer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AnimLib::SwfActionKind;
using AnimLib::SwfMovie;

// Movies in a fresh folder that is the current one, read through a file
// layer of their own; sounds land on the fake system's sound manager.
class SwfMovieTest : public ::testing::Test {
protected:
    SwfMovieTest()
        : mSavedFolder(Platform::GetCurrentFolder())
    {
        EXPECT_TRUE(Platform::SetCurrentFolder(mDir.Path().string()));
    }
    // The body runs before mDir is destroyed, so the folder is no longer current when it is
    // removed.
    ~SwfMovieTest() override { Platform::SetCurrentFolder(mSavedFolder); }

    // Writes the file and reads it; null when the reader refuses it.
    std::unique_ptr<SwfMovie> Read(const std::string& bytes, const std::string& name = "movie.swf")
    {
        mDir.Write(name, bytes);
        auto movie = std::make_unique<SwfMovie>();
        if (!movie->Load(false, true, name))
            return nullptr;
        return movie;
    }
    // A movie of the tags with the default header.
    std::unique_ptr<SwfMovie> ReadTags(const std::string& tags, uint16_t frameCount = 1)
    {
        SwfHeaderFields header;
        header.frameCount = frameCount;
        // Every other header field keeps its default, which the tests below rely on, for example a
        // width of 100.
        return Read(SwfFile(header, tags));
    }
    std::vector<std::string>& Messages() { return mScoped.system.messages; }

    TempDir mDir;
    std::string mSavedFolder;
    ScopedFileLayer mLayer;
    ScopedAnimSystem mScoped;
};

std::vector<SwfActionKind> Kinds(const AnimLib::SwfFrame& frame)
{
    std::vector<SwfActionKind> kinds;
    for (const AnimLib::SwfActionRecord& action : frame.actions)
        kinds.push_back(action.kind);
    return kinds;
}

std::vector<uint32_t> Pixels(const ImageLib::Bitmap& bitmap)
{
    // Copies width x height 32-bit pixels, starting at mBits.
    return std::vector<uint32_t>(bitmap.mBits.get(), bitmap.mBits.get() + bitmap.mWidth * bitmap.mHeight);
}

// ---------------------------------------------------------------------------
// Header, frames and the tag loop

TEST_F(SwfMovieTest, TheHeaderReadsTheSameFromBothSignatures)
{
    for (bool compressed : { false, true }) {
        SCOPED_TRACE(compressed ? "CWS" : "FWS");
        SwfHeaderFields header;
        header.x = -10;
        header.y = 5;
        header.width = 320.5f;
        header.height = 240;
        header.frameRate = 24.5f;
        header.frameCount = 2;
        header.compressed = compressed;
        auto movie = Read(
            SwfFile(header, SwfSetBackgroundColor(10, 20, 30) + SwfShowFrame() + SwfShowFrame() + SwfEnd()));
        ASSERT_NE(movie, nullptr);
        // Only the first three bytes of mSignature are compared.
        EXPECT_EQ(std::string(movie->mSignature, 3), compressed ? "CWS" : "FWS");
        EXPECT_EQ(movie->mVersion, 10);
        EXPECT_EQ(movie->mFrameRect.x, -10);
        EXPECT_EQ(movie->mFrameRect.y, 5);
        EXPECT_EQ(movie->mFrameRect.w, 320.5f);
        EXPECT_EQ(movie->mFrameRect.h, 240);
        EXPECT_EQ(movie->mFrameRate, 24.5f);
        EXPECT_EQ(movie->mFrameCount, 2);
        EXPECT_EQ(movie->mBackgroundColor.r, 10);
        EXPECT_EQ(movie->mBackgroundColor.g, 20);
        EXPECT_EQ(movie->mBackgroundColor.b, 30);
        // The tag gives only red, green and blue; alpha comes back as 255.
        EXPECT_EQ(movie->mBackgroundColor.a, 255);
        EXPECT_EQ(movie->mFileName, "movie.swf");
        // The root timeline carries character id -1, unlike the sprites nested under it.
        EXPECT_EQ(movie->mRootTimeline->characterId, -1);
        EXPECT_EQ(movie->mRootTimeline->frames.size(), 2u);
    }
}

TEST_F(SwfMovieTest, AnySignatureButCAndZIsUncompressed)
{
    const std::string body = SwfHeaderBody(SwfHeaderFields()) + SwfShowFrame() + SwfEnd();
    // A signature starting with 'G' is neither 'C' nor 'Z', so the body is read as plain bytes.
    auto movie = Read(SwfFileRaw("GWS\x08", 0, body));
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->mFrameRect.w, 100);
    EXPECT_EQ(movie->mRootTimeline->frames.size(), 1u);
}

TEST_F(SwfMovieTest, TheFramesKeptFollowTheDeclaredCount)
{
    struct Case {
        uint16_t declared;
        int showFrames;
        bool labelAfterLast;
        size_t frames;
    };
    // Three ShowFrames leave a fourth frame open. It is dropped when it is empty and past the
    // declared count, as in { 3, 3 } and { 1, 3 }, and kept when a declared 5 covers it.
    const Case cases[] = {
        { 3, 3, false, 3 }, // the empty frame opened by the last ShowFrame goes
        { 1, 3, false, 3 }, { 5, 3, false, 4 }, // within the declared count, it stays
        { 3, 3, true, 4 }, // a labelled frame is not empty
        { 0, 0, false, 0 }, // no frame at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.declared << " declared, " << c.showFrames << " shown");
        std::string tags;
        for (int i = 0; i < c.showFrames; ++i)
            tags += SwfShowFrame();
        if (c.labelAfterLast)
            tags += SwfFrameLabel("tail");
        auto movie = ReadTags(tags + SwfEnd(), c.declared);
        ASSERT_NE(movie, nullptr);
        EXPECT_EQ(movie->mRootTimeline->frames.size(), c.frames);
    }
}

TEST_F(SwfMovieTest, ARectOfZeroBitsLeavesTheFrameRectangleAtZero)
{
    // A rectangle with a field size of 0 carries no coordinates, followed by a frame rate of 12
    // and a count of 1.
    const std::string body
        = SwfBits().RectBits(0, 0, 0, 0, 0).Fixed8(12).U16(1).Bytes() + SwfShowFrame() + SwfEnd();
    auto movie = Read(SwfFileRaw("FWS\x0A", 0, body));
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->mFrameRect.x, 0);
    EXPECT_EQ(movie->mFrameRect.w, 0);
    EXPECT_EQ(movie->mFrameRate, 12) << "the fields after it are read in step";
    EXPECT_EQ(movie->mFrameCount, 1);
}

TEST_F(SwfMovieTest, LzmaMoviesAreRefusedWithAMessage)
{
    // The 'Z' signature is refused whatever follows; it yields one message and no movie.
    EXPECT_EQ(Read(SwfFileRaw("ZWS\x0D", 100, std::string(40, 'x')), "lzma.swf"), nullptr);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
        "LZMA compression on Flash file 'lzma.swf' not supported... cmon people.  Change the 'Compress "
        "movie' "
        "setting in the ADVANCED publishing settings to 'Deflate'");
}

TEST_F(SwfMovieTest, MissingAndEmptyFilesAreRefused)
{
    SwfMovie movie;
    EXPECT_FALSE(movie.Load(false, true, "none.swf"));
    EXPECT_EQ(Read(""), nullptr);
    // Neither refusal sends a message.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SwfMovieTest, ACompressedMovieIsReadOnlyAsFarAsItsLengthAndItsDataGo)
{
    SwfHeaderFields header;
    header.frameCount = 9;
    const std::string body
        = SwfHeaderBody(header) + SwfShowFrame() + SwfShowFrame() + SwfShowFrame() + SwfEnd();
    // The declared length counts the 8 bytes of signature, version and length as well as the body.
    const uint32_t whole = static_cast<uint32_t>(8 + body.size());
    // A length of 7 is below those 8 bytes.
    EXPECT_EQ(Read(SwfFileRaw("CWS\x0A", 7, body)), nullptr) << "a length below the header's own";
    EXPECT_EQ(Read(SwfFileRaw("CWS\x0A", SwfMovie::kMaxMovieLength + 1, body)), nullptr) << "a huge length";
    EXPECT_EQ(Read(std::string("CWS\x0A") + SwfBits().U32(whole).Bytes() + "not zlib data"), nullptr)
        << "data that does not inflate";

    // A length that ends within the second ShowFrame: only what it covers.
    auto shorter = Read(SwfFileRaw("CWS\x0A", whole - 5, body));
    ASSERT_NE(shorter, nullptr);
    EXPECT_EQ(shorter->mRootTimeline->frames.size(), 2u);
    // Data cut short: the bytes inflated are parsed, the rest is not there.
    const std::string full = SwfFileRaw("CWS\x0A", whole, body);
    // Dropping the last 6 bytes of the compressed stream may or may not load; when it does, it
    // yields no more than the full file's 4 frames.
    auto cut = Read(full.substr(0, full.size() - 6));
    if (cut) {
        EXPECT_LE(cut->mRootTimeline->frames.size(), 4u);
    }
    auto complete = Read(full);
    ASSERT_NE(complete, nullptr);
    // Three ShowFrames plus the open frame, which the count of 9 keeps.
    EXPECT_EQ(complete->mRootTimeline->frames.size(), 4u);
}

TEST_F(SwfMovieTest, UnknownTagsLeaveNoTrace)
{
    const std::string plain = SwfShowFrame() + SwfEnd();
    std::string noise;
    for (uint16_t code : { 70, 73, 74, 75, 77, 88, 8, 11, 18, 45, 65, 69, 76, 82, 86, 87, 89, 1000 })
        noise += SwfTag(code, SwfBits().U16(1).U8(0x26).U16(3).Bytes());
    auto movie = ReadTags(noise + plain);
    ASSERT_NE(movie, nullptr);
    ASSERT_EQ(movie->mRootTimeline->frames.size(), 1u);
    const AnimLib::SwfFrame& frame = *movie->mRootTimeline->frames[0];
    EXPECT_TRUE(frame.places.empty());
    EXPECT_TRUE(frame.actions.empty());
    EXPECT_TRUE(movie->mShapes.empty());
    EXPECT_TRUE(movie->mBitmaps.empty());
    EXPECT_EQ(movie->mScriptVersion, 3) << "DoABC marks the script version";
}

TEST_F(SwfMovieTest, TagsAreReadInTheirLongFormAndATagRunningPastTheEndStopsThere)
{
    // The same label tag written in its long form, with its length after the short header, is
    // still read.
    auto longForm = ReadTags(SwfTag(43, SwfBits().String("idle").Bytes(), true) + SwfShowFrame() + SwfEnd());
    ASSERT_NE(longForm, nullptr);
    EXPECT_EQ(longForm->mRootTimeline->frames[0]->label, "idle");

    // The second label declares a body far past the end of the file; the movie still loads, and
    // only the first label is kept.
    auto past = ReadTags(SwfFrameLabel("a") + SwfTagDeclaring(43, 0x7FFFFFFF, "b"));
    ASSERT_NE(past, nullptr) << "the body is cut at the end of the data";
    EXPECT_EQ(past->mRootTimeline->frames[0]->label, "a") << "an unterminated label is not taken";
}

// ---------------------------------------------------------------------------
// Frame contents

TEST_F(SwfMovieTest, ActionsOfADoActionList)
{
    const std::string actions = SwfDoAction({ SwfActionStop(), SwfActionPlay(),
        SwfActionGetUrl("http://x", "_blank"), SwfActionPushString("abc"), SwfActionNextFrame() });
    // The actions go to frame 0, which the ShowFrame closes.
    auto movie = ReadTags(actions + SwfShowFrame() + SwfEnd());
    ASSERT_NE(movie, nullptr);
    const AnimLib::SwfFrame& frame = *movie->mRootTimeline->frames[0];
    EXPECT_EQ(Kinds(frame),
        std::vector<SwfActionKind>(
            { AnimLib::SWF_ACTION_STOP, AnimLib::SWF_ACTION_PLAY, AnimLib::SWF_ACTION_TEXT_EVENT,
                AnimLib::SWF_ACTION_TEXT_EVENT, AnimLib::SWF_ACTION_NEXT_FRAME }));
    EXPECT_EQ(frame.actions[2].text, "") << "a GetURL is an empty text event";
    EXPECT_EQ(frame.actions[3].text, "abc");
}

TEST_F(SwfMovieTest, OtherActionsAreNoneAndEveryActionEndsAtItsLength)
{
    // A push of a float whose bytes read as Stop codes, a push of a string
    // with a second value, an unknown long action and an unknown short one.
    const std::string floatPush = SwfActionPush(1, std::string(4, '\x07'));
    const std::string twoValues
        = SwfActionLong(0x96, SwfBits().U8(0).String("first").U8(0).String("second").Bytes());
    const std::string actions = SwfDoAction({ floatPush, twoValues,
        SwfActionLong(0x99, std::string(3, '\x07')), std::string(1, '\x0A'), SwfActionPlay() });
    auto movie = ReadTags(actions + SwfShowFrame() + SwfEnd());
    ASSERT_NE(movie, nullptr);
    const AnimLib::SwfFrame& frame = *movie->mRootTimeline->frames[0];
    // The Play at the end comes through intact, so each earlier action was skipped by exactly its
    // length.
    EXPECT_EQ(Kinds(frame),
        std::vector<SwfActionKind>({ AnimLib::SWF_ACTION_NONE, AnimLib::SWF_ACTION_TEXT_EVENT,
            AnimLib::SWF_ACTION_NONE, AnimLib::SWF_ACTION_NONE, AnimLib::SWF_ACTION_PLAY }));
    // Only the push's first string becomes the text.
    EXPECT_EQ(frame.actions[1].text, "first");
}

TEST_F(SwfMovieTest, StartSoundsRemovalsAndLabelsGoToTheCurrentFrame)
{
    // The StartSound before the first ShowFrame goes to frame 0; the removal and both labels go to
    // frame 1.
    auto movie = ReadTags(SwfStartSound(4) + SwfShowFrame() + SwfRemoveObject2(3) + SwfFrameLabel("die")
            + SwfFrameLabel("") + SwfShowFrame() + SwfEnd(),
        2);
    ASSERT_NE(movie, nullptr);
    const auto& frames = movie->mRootTimeline->frames;
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_EQ(frames[0]->actions.size(), 1u);
    EXPECT_EQ(frames[0]->actions[0].kind, AnimLib::SWF_ACTION_START_SOUND);
    EXPECT_EQ(frames[0]->actions[0].soundId, 4);
    EXPECT_EQ(frames[1]->removals, std::vector<uint16_t>({ 3 }));
    EXPECT_EQ(frames[1]->label, "die") << "an empty label replaces nothing";
}

TEST_F(SwfMovieTest, APlacementWithoutACharacterChangesTheDepth)
{
    SwfPlacement move;
    move.depth = 7;
    auto movie = ReadTags(SwfPlaceObject2(move) + SwfShowFrame() + SwfEnd());
    ASSERT_NE(movie, nullptr);
    ASSERT_EQ(movie->mRootTimeline->frames[0]->places.size(), 1u);
    const AnimLib::SwfPlaceRecord& place = movie->mRootTimeline->frames[0]->places[0];
    EXPECT_EQ(place.depth, 7);
    // With no character given, the id reads 0xFFFF and none of the optional flags are raised.
    EXPECT_EQ(place.characterId, 0xFFFF);
    EXPECT_FALSE(place.hasMatrix);
    EXPECT_FALSE(place.hasColorTransform);
    EXPECT_FALSE(place.hasName);
    // The matrix is left at identity.
    EXPECT_EQ(std::vector<float>(place.matrix.m, place.matrix.m + 9),
        std::vector<float>({ 1, 0, 0, 0, 1, 0, 0, 0, 1 }));
}

TEST_F(SwfMovieTest, APlacementReadsEveryField)
{
    SwfPlacement full;
    full.depth = 2;
    full.character = 12;
    full.matrix = std::vector<float> { 2, 0.5f, 0.25f, -0.75f, 10.5f, -3 };
    // Terms are signed; each is kept as the value minus 1, clamped at 0.
    full.multiply = std::vector<int32_t> { 256, 129, 0, -5 };
    full.add = std::vector<int32_t> { -10, 51, 1, 300 };
    full.ratio = 32768;
    full.name = "gun";
    full.clipDepth = 9;
    auto movie = ReadTags(SwfPlaceObject2(full) + SwfShowFrame() + SwfEnd());
    ASSERT_NE(movie, nullptr);
    const AnimLib::SwfPlaceRecord& place = movie->mRootTimeline->frames[0]->places[0];
    EXPECT_EQ(place.depth, 2);
    EXPECT_EQ(place.characterId, 12);
    EXPECT_TRUE(place.hasMatrix);
    // The six given values land in a row-major 3x3: the first, fourth and fifth make the top row,
    // the third, second and sixth the middle row, and the last row is 0 0 1.
    EXPECT_EQ(std::vector<float>(place.matrix.m, place.matrix.m + 9),
        std::vector<float>({ 2, -0.75f, 10.5f, 0.25f, 0.5f, -3, 0, 0, 1 }));
    EXPECT_TRUE(place.hasColorTransform);
    // Multiplies 256, 129, 0 and -5 become 255, 128, 0 and 0.
    EXPECT_EQ(std::vector<uint8_t>(place.colorTransform.multiply, place.colorTransform.multiply + 4),
        std::vector<uint8_t>({ 255, 128, 0, 0 }));
    // Adds -10, 51, 1 and 300 become 0, 50, 0 and 299, the last kept as its low byte.
    EXPECT_EQ(std::vector<uint8_t>(place.colorTransform.add, place.colorTransform.add + 4),
        std::vector<uint8_t>({ 0, 50, 0, 299 & 0xFF }));
    EXPECT_TRUE(place.hasRatio);
    // The 16-bit ratio is scaled to 0..1 by 65535.
    EXPECT_FLOAT_EQ(place.ratio, 32768.0f / 65535.0f);
    EXPECT_TRUE(place.hasName);
    EXPECT_EQ(place.name, "gun");
    EXPECT_EQ(place.clipDepth, 9);
}

TEST_F(SwfMovieTest, SpritesAreNestedTimelinesUpToALimit)
{
    // Sprite 7 holds sprite 8, a label on its first frame and a start sound on its second.
    const std::string inner = SwfDefineSprite(8, 1, SwfShowFrame() + SwfEnd());
    const std::string sprite = SwfDefineSprite(
        7, 2, inner + SwfFrameLabel("spin") + SwfShowFrame() + SwfStartSound(1) + SwfShowFrame() + SwfEnd());
    auto movie = ReadTags(sprite + SwfShowFrame() + SwfEnd());
    ASSERT_NE(movie, nullptr);
    ASSERT_EQ(movie->mRootTimeline->frames.size(), 1u) << "a sprite's frames are its own";
    ASSERT_EQ(movie->mRootTimeline->children.size(), 1u);
    const AnimLib::SwfTimeline& seven = *movie->mRootTimeline->children[0];
    EXPECT_EQ(seven.characterId, 7);
    EXPECT_EQ(seven.frameCount, 2);
    ASSERT_EQ(seven.frames.size(), 2u);
    EXPECT_EQ(seven.frames[0]->label, "spin");
    // The start sound after the first ShowFrame belongs to the sprite's second frame.
    EXPECT_EQ(seven.frames[1]->actions.size(), 1u);
    ASSERT_EQ(seven.children.size(), 1u);
    EXPECT_EQ(seven.children[0]->characterId, 8);
    EXPECT_EQ(seven.children[0]->frames.size(), 1u);

    // Sprites nested deeper than the limit are passed over.
    std::string deep = SwfShowFrame() + SwfEnd();
    // Each round wraps the previous movie in one more sprite, building kMaxSpriteNesting + 8
    // levels.
    for (int level = 0; level < SwfMovie::kMaxSpriteNesting + 8; ++level)
        deep = SwfDefineSprite(static_cast<uint16_t>(100 + level), 1, deep + SwfShowFrame() + SwfEnd());
    auto nested = ReadTags(deep + SwfShowFrame() + SwfEnd());
    ASSERT_NE(nested, nullptr);
    int levels = 0;
    // Counts levels by following the first child down until a timeline has none.
    for (const AnimLib::SwfTimeline* t = nested->mRootTimeline.get(); !t->children.empty();
         t = t->children[0].get())
        ++levels;
    EXPECT_EQ(levels, SwfMovie::kMaxSpriteNesting);
}

// ---------------------------------------------------------------------------
// Sounds

TEST_F(SwfMovieTest, SoundSizesFollowTheirFormat)
{
    struct Case {
        uint8_t format;
        uint8_t rateIndex;
        bool sixteenBits;
        bool stereo;
        uint32_t samples;
        size_t dataBytes;
        size_t expectedBytes; // 0: no sound
        int expectedRate;
    };
    const Case cases[] = {
        { 0, 0, false, false, 1000, 1000, 1000, 5500 }, { 3, 3, true, true, 1000, 4000, 4000, 44100 },
        { 3, 1, true, false, 10, 20, 20, 11025 }, { 0, 2, false, true, 10, 20, 20, 22050 },
        { 3, 2, true, true, 0xFFFFFFFF, 12, 12, 22050 }, // at most what the tag holds
        { 1, 0, false, false, 100, 100, 0, 0 }, // ADPCM is not taken
        { 2, 0, false, false, 100, 100, 0, 0 }, // nor MP3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << int(c.format) << ", " << c.samples << " samples");
        const std::string data(c.dataBytes, '\x11');
        auto movie
            = ReadTags(SwfDefineSound(5, c.format, c.rateIndex, c.sixteenBits, c.stereo, c.samples, data)
                + SwfShowFrame() + SwfEnd());
        ASSERT_NE(movie, nullptr);
        if (c.expectedBytes == 0) {
            EXPECT_TRUE(movie->mSounds.empty());
            continue;
        }
        ASSERT_EQ(movie->mSounds.count(5), 1u);
        // The fake system's sound instance keeps the bytes and the format it was given.
        auto* sound = static_cast<FakeSoundInstance*>(movie->mSounds.at(5).get());
        EXPECT_EQ(sound->data.size(), c.expectedBytes);
        EXPECT_EQ(sound->format.sampleRate, static_cast<uint32_t>(c.expectedRate));
        EXPECT_EQ(sound->format.channels, c.stereo ? 2 : 1);
        EXPECT_EQ(sound->format.bitsPerSample, c.sixteenBits ? 16 : 8);
    }
}

// ---------------------------------------------------------------------------
// Bitmaps

TEST_F(SwfMovieTest, LosslessPixelsAreStoredAsARGBBytes)
{
    for (int version : { 1, 2 }) {
        SCOPED_TRACE(version);
        auto movie = ReadTags(
            SwfDefineBitsLossless(12, 2, 1, { 0x80102030, 0xFF0000FF }, version) + SwfShowFrame() + SwfEnd());
        ASSERT_NE(movie, nullptr);
        ASSERT_EQ(movie->mBitmaps.count(12), 1u);
        const ImageLib::Bitmap& bitmap = *movie->mBitmaps.at(12);
        // The bitmap is named with its id in decimal.
        EXPECT_EQ(bitmap.mName, "12");
        EXPECT_EQ(bitmap.mWidth, 2);
        EXPECT_EQ(bitmap.mHeight, 1);
        // Both versions keep the given ARGB values unchanged.
        EXPECT_EQ(Pixels(bitmap), std::vector<uint32_t>({ 0x80102030, 0xFF0000FF }));
    }
    uint8_t bytes[4] = { 0x80, 0x10, 0x20, 0x30 };
    uint32_t pixel = 0;
    std::memcpy(&pixel, bytes, 4);
    // The bytes 80 10 20 30 in memory order are expected to come out as the value 0x80102030, with
    // the first byte as the high byte.
    AnimLib::SwapPixelBytes(&pixel, 1, 1);
    EXPECT_EQ(pixel, 0x80102030u);
}

TEST_F(SwfMovieTest, PaletteRowsArePaddedToFourBytes)
{
    // 3 x 2 with rows of 4 bytes: the fourth byte of a row is never read.
    const std::vector<uint8_t> indices = { 0, 1, 2, 0, 2, 1, 0, 1 };
    auto movie = ReadTags(SwfDefineBitsLosslessPalette(3, 3, 2, { 0x112233, 0x445566, 0x778899 }, indices)
        + SwfShowFrame() + SwfEnd());
    ASSERT_NE(movie, nullptr);
    ASSERT_EQ(movie->mBitmaps.count(3), 1u);
    // Row one uses indices 0 1 2 and row two 2 1 0; each row's padding byte is skipped, and every
    // palette colour gains an alpha of FF.
    EXPECT_EQ(Pixels(*movie->mBitmaps.at(3)),
        std::vector<uint32_t>({ 0xFF112233, 0xFF445566, 0xFF778899, 0xFF778899, 0xFF445566, 0xFF112233 }));
}

TEST_F(SwfMovieTest, APaletteOfSizeByteZeroHasOneColourAndIndicesBeyondItAreTransparent)
{
    const std::vector<uint8_t> indices = { 0, 1, 0xFF, 0 };
    auto movie
        = ReadTags(SwfDefineBitsLosslessPalette(3, 3, 1, { 0xABCDEF }, indices) + SwfShowFrame() + SwfEnd());
    ASSERT_NE(movie, nullptr);
    // Index 0 gives the single colour; indices 1 and 0xFF lie beyond it and come out as 0. The
    // fourth index is row padding.
    EXPECT_EQ(Pixels(*movie->mBitmaps.at(3)), std::vector<uint32_t>({ 0xFFABCDEF, 0, 0 }));
}

TEST_F(SwfMovieTest, APaletteImageInALossless2TagIsRefusedWithAMessage)
{
    auto movie = ReadTags(SwfDefineBitsLosslessPalette(3, 3, 2, { 0x112233 }, std::vector<uint8_t>(8, 0), 2)
        + SwfShowFrame() + SwfEnd());
    // The refused bitmap does not stop the rest of the movie from loading.
    ASSERT_NE(movie, nullptr) << "the movie still loads";
    EXPECT_TRUE(movie->mBitmaps.empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Indexed color 3x2 image found in animation 'movie.swf'... cmon people.");
}

TEST_F(SwfMovieTest, DamagedPixelDataKeepsWhatInflatedAndRefusesWhatCannotBe)
{
    // The deflated pixels of a 4 x 4 picture, cut to half: the rows that
    // inflate are kept, the rest is zero.
    std::string argb;
    for (int i = 0; i < 16; ++i)
        argb += std::string("\xFF\x10\x20\x30", 4);
    const std::string data = Deflate(argb);
    auto partial = ReadTags(SwfDefineBitsLosslessRaw(1, 5, 4, 4, data.substr(0, data.size() / 2), 1)
        + SwfDefineBitsLosslessRaw(2, 5, 4, 4, "not zlib", 1) + SwfShowFrame() + SwfEnd());
    ASSERT_NE(partial, nullptr);
    ASSERT_EQ(partial->mBitmaps.count(1), 1u);
    const std::vector<uint32_t> kept = Pixels(*partial->mBitmaps.at(1));
    EXPECT_EQ(kept.back(), 0u) << "the part that did not inflate is zero";
    ASSERT_EQ(partial->mBitmaps.count(2), 1u);
    // Data that does not inflate at all still yields a bitmap, with all 16 pixels at 0.
    EXPECT_EQ(Pixels(*partial->mBitmaps.at(2)), std::vector<uint32_t>(16, 0));

    auto refused = ReadTags(SwfDefineBitsLosslessRaw(3, 5, 65535, 65535, data, 1)
        + SwfDefineBitsLosslessRaw(4, 5, 0, 4, data, 1) + SwfDefineBitsLosslessRaw(5, 4, 4, 4, data, 1)
        + SwfDefineBitsLosslessRaw(6, 5, 2048, 2048, data, 1)
        + SwfDefineBitsLosslessRaw(7, 3, 2048, 2048, std::string(1, '\0') + data, 1) + SwfShowFrame()
        + SwfEnd());
    ASSERT_NE(refused, nullptr);
    EXPECT_TRUE(refused->mBitmaps.empty())
        << "too large, empty, 15-bit, and far larger than their data could inflate to";
}

TEST_F(SwfMovieTest, JpegBitmapsWithAndWithoutAnAlphaPlane)
{
    // A 2 x 2 picture, each of its pixels opaque white.
    const std::string jpeg = EncodeJpeg(2, 2, 1, { 255, 255, 255, 255 });
    ASSERT_FALSE(jpeg.empty());
    // Id 1 is DefineBits, 2 is JPEG2, 3 is JPEG3 with a four-byte alpha plane, 4 is JPEG3 with an
    // empty alpha plane, and 5 holds data that is not a JPEG.
    auto movie = ReadTags(SwfDefineBits(1, jpeg) + SwfDefineBitsJpeg2(2, jpeg)
        + SwfDefineBitsJpeg3(3, jpeg, std::string("\x00\x40\x80\xFF", 4)) + SwfDefineBitsJpeg3(4, jpeg, "")
        + SwfDefineBitsJpeg2(5, "not a jpeg") + SwfShowFrame() + SwfEnd());
    ASSERT_NE(movie, nullptr);
    for (uint16_t id : { 1, 2, 4 }) {
        SCOPED_TRACE(id);
        ASSERT_EQ(movie->mBitmaps.count(id), 1u);
        for (uint32_t pixel : Pixels(*movie->mBitmaps.at(id)))
            EXPECT_EQ(pixel >> 24, 0xFFu) << "the decoder's alpha";
    }
    ASSERT_EQ(movie->mBitmaps.count(3), 1u);
    std::vector<uint32_t> alpha;
    for (uint32_t pixel : Pixels(*movie->mBitmaps.at(3)))
        alpha.push_back(pixel >> 24);
    EXPECT_EQ(alpha, std::vector<uint32_t>({ 0x00, 0x40, 0x80, 0xFF }));
    // Id 3 shares id 2's colour; only the alpha differs.
    EXPECT_EQ(Pixels(*movie->mBitmaps.at(3))[0] & 0xFFFFFF, Pixels(*movie->mBitmaps.at(2))[0] & 0xFFFFFF);
    EXPECT_EQ(movie->mBitmaps.count(5), 0u) << "data without the FF D8 marker";
}

TEST_F(SwfMovieTest, TheLaterOfTwoBitmapsOfOneIdIsKept)
{
    auto movie = ReadTags(SwfDefineBitsLossless(6, 1, 1, { 0xFF000001 })
        + SwfDefineBitsLossless(6, 1, 1, { 0xFF000002 }) + SwfShowFrame() + SwfEnd());
    ASSERT_NE(movie, nullptr);
    // The second definition of id 6 replaces the first.
    EXPECT_EQ(Pixels(*movie->mBitmaps.at(6)), std::vector<uint32_t>({ 0xFF000002 }));
}

TEST_F(SwfMovieTest, DumpedBitmapsAreWrittenIntoTheDumpFolder)
{
    mDir.Write("hero.swf",
        SwfFile(
            SwfHeaderFields(), SwfDefineBitsLossless(9, 1, 1, { 0x40102030 }) + SwfShowFrame() + SwfEnd()));
    // A stale file in the dump folder, to show that the folder is emptied.
    mDir.Write("hero/stale.png", "old");
    SwfMovie movie;
    movie.mDumpFolder = "hero";
    // Load with true as its first argument writes each bitmap as a PNG into mDumpFolder.
    ASSERT_TRUE(movie.Load(true, false, "hero.swf"));
    EXPECT_FALSE(std::filesystem::exists(mDir.File("hero/stale.png"))) << "the folder is made afresh";
    EXPECT_TRUE(std::filesystem::exists(mDir.File("hero/charID9_DefineBitsLossless2.png")));
    // The alpha of 0x40 becomes 0xFF.
    EXPECT_EQ(Pixels(*movie.mBitmaps.at(9)), std::vector<uint32_t>({ 0xFF102030 }))
        << "without alpha, a dumped bitmap is made opaque";
}

// ---------------------------------------------------------------------------
// Shapes

TEST_F(SwfMovieTest, ShapesReadTheirStylesAndRecords)
{
    // Version 0 with an extended style count; a solid fill, then a bitmap
    // fill drawn at its size (scale 20 in the file).
    const std::string fills
        = SwfStyleCount(2, true) + SwfSolidFill(0, 1, 2, 3) + SwfBitmapFill(0x41, 4, 20, 40, 5, 6);
    // A line width of 40 in the file is read as 2, the same factor of 20 as the bitmap fill.
    const std::string lines = SwfStyleCount(1) + SwfBits().U16(40).RGB(9, 9, 9).Bytes();
    const std::string records = SwfShapeRecords(2, 1)
                                    .StyleChange(std::pair { 1.0f, 2.0f }, 2u, std::nullopt, 1u)
                                    .Line(10, 0)
                                    .Line(0, -3)
                                    .Line(4, 5)
                                    .Curve(10, 0, 0, 10)
                                    .Finish();
    auto movie
        = ReadTags(SwfDefineShape(0, 30, -1, -2, 50, 60, fills, lines, records) + SwfShowFrame() + SwfEnd());
    ASSERT_NE(movie, nullptr);
    ASSERT_EQ(movie->mShapes.count(30), 1u);
    const auto* shape = dynamic_cast<const AnimLib::Shape*>(movie->mShapes.at(30).get());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->mId, 30);
    EXPECT_EQ(shape->mBounds.x, -1);
    EXPECT_EQ(shape->mBounds.h, 60);
    ASSERT_EQ(shape->mFillStyles.size(), 2u);
    EXPECT_TRUE(shape->mFillStyles[0].hasColor);
    EXPECT_EQ(shape->mFillStyles[0].color.b, 3);
    const AnimLib::SwfFillStyle& bitmap = shape->mFillStyles[1];
    EXPECT_TRUE(bitmap.hasBitmap);
    EXPECT_EQ(bitmap.bitmapId, 4);
    EXPECT_EQ(bitmap.matrix.m[0], 1.0f) << "scale 20 is the bitmap at its size";
    EXPECT_EQ(bitmap.matrix.m[4], 2.0f);
    EXPECT_EQ(bitmap.matrix.m[2], 5.0f);
    EXPECT_EQ(bitmap.matrix.m[5], 6.0f);
    ASSERT_EQ(shape->mLineStyles.size(), 1u);
    EXPECT_EQ(shape->mLineStyles[0].width, 2);
    // Five records: the style change, three lines and the curve; the end of the records adds none.
    ASSERT_EQ(shape->mRecords.size(), 5u);
    const AnimLib::SwfShapeRecord& move = shape->mRecords[0];
    EXPECT_EQ(move.kind, AnimLib::SWF_RECORD_STYLE_CHANGE);
    EXPECT_EQ(move.x, 1);
    EXPECT_EQ(move.y, 2);
    EXPECT_EQ(move.fillStyle0, 2u);
    EXPECT_EQ(move.lineStyle, 1u);
    EXPECT_EQ(shape->mRecords[1].kind, AnimLib::SWF_RECORD_STRAIGHT_EDGE);
    EXPECT_EQ(shape->mRecords[2].y, -3);
    EXPECT_EQ(shape->mRecords[3].x, 4);
    EXPECT_EQ(shape->mRecords[3].y, 5);
    const AnimLib::SwfShapeRecord& curve = shape->mRecords[4];
    EXPECT_EQ(curve.kind, AnimLib::SWF_RECORD_CURVED_EDGE);
    EXPECT_EQ(curve.x, 10);
    EXPECT_EQ(curve.anchorY, 10);
}

TEST_F(SwfMovieTest, LineStylesOfEveryVersionKeepTheRecordsInStep)
{
    for (int version : { 2, 3, 4 }) {
        SCOPED_TRACE(version);
        SwfBits line;
        line.U16(60);
        if (version == 4) {
            // Miter join (with its limit) and a fill instead of a colour.
            line.Bits(0, 2).Bits(2, 2).Bits(1, 1).Bits(0, 3).Bits(0, 5).Bits(0, 1).Bits(0, 2).U16(0x0180);
            line.Raw(SwfSolidFill(4, 1, 2, 3, 4));
        } else if (version == 3) {
            line.RGBA(1, 2, 3, 4);
        } else {
            line.RGB(1, 2, 3);
        }
        const std::string records = SwfShapeRecords(0, 1)
                                        .StyleChange(std::pair { 3.0f, 4.0f }, std::nullopt, std::nullopt, 1u)
                                        .Finish();
        auto movie = ReadTags(SwfDefineShape(version, 1, 0, 0, 10, 10, SwfStyleCount(0),
                                  SwfStyleCount(1) + line.Bytes(), records)
            + SwfShowFrame() + SwfEnd());
        ASSERT_NE(movie, nullptr);
        const auto* shape = dynamic_cast<const AnimLib::Shape*>(movie->mShapes.at(1).get());
        ASSERT_EQ(shape->mLineStyles.size(), 1u);
        // A width of 60 reads as 3.
        EXPECT_EQ(shape->mLineStyles[0].width, 3);
        if (version == 4) {
            EXPECT_EQ(shape->mLineStyles[0].joinStyle, 2);
            EXPECT_EQ(shape->mLineStyles[0].miterLimit, 0x0180);
            ASSERT_NE(shape->mLineStyles[0].fill, nullptr);
            EXPECT_EQ(shape->mLineStyles[0].fill->color.a, 4);
        }
        ASSERT_EQ(shape->mRecords.size(), 1u);
        // The move to (3, 4) reads correctly only if the line style used exactly its own bytes, in
        // each version.
        EXPECT_EQ(shape->mRecords[0].x, 3);
        EXPECT_EQ(shape->mRecords[0].y, 4);
    }
}

TEST_F(SwfMovieTest, MorphShapesReadStartAndEndEdges)
{
    SwfBits morph;
    // Morph 40 has a start rectangle of 10 x 10 and an end rectangle of 20 x 20.
    morph.U16(40).Rect(0, 0, 10, 10).Rect(0, 0, 20, 20);
    const std::string fills
        = SwfStyleCount(1) + SwfBits().U8(0x41).U16(2).Translation(1, 2).Translation(3, 4).Bytes();
    const std::string lines = SwfStyleCount(0);
    const std::string start
        = SwfShapeRecords(1, 0).StyleChange(std::pair { 0.0f, 0.0f }, 1u).Line(10, 0).Finish();
    const std::string end
        = SwfShapeRecords(0, 0).StyleChange(std::pair { 0.0f, 0.0f }, std::nullopt).Line(20, 0).Finish();
    // The offset counts the fills, lines and start edges, so the end edges begin right after it.
    morph.U32(static_cast<uint32_t>(fills.size() + lines.size() + start.size()))
        .Raw(fills)
        .Raw(lines)
        .Raw(start)
        .Raw(end);
    auto movie = ReadTags(SwfTag(46, morph.Bytes()) + SwfShowFrame() + SwfEnd());
    ASSERT_NE(movie, nullptr);
    const auto* shape = dynamic_cast<const AnimLib::MorphShape*>(movie->mShapes.at(40).get());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->mEndBounds.w, 20);
    ASSERT_EQ(shape->mFillStyles.size(), 1u);
    EXPECT_TRUE(shape->mFillStyles[0].hasBitmap);
    EXPECT_EQ(shape->mFillStyles[0].startBitmapMatrix.m[2], 1);
    EXPECT_EQ(shape->mFillStyles[0].endBitmapMatrix.m[5], 4);
    // The start records end with a morph marker where the offset ends.
    ASSERT_GE(shape->mStartShape->mRecords.size(), 2u);
    EXPECT_EQ(shape->mStartShape->mRecords[1].x, 10);
    EXPECT_EQ(shape->mStartShape->mRecords.back().kind, AnimLib::SWF_RECORD_MORPH_MARKER)
        << "the start edges end where the offset says the end edges begin";
    ASSERT_EQ(shape->mEndShape->mRecords.size(), 2u);
    EXPECT_EQ(shape->mEndShape->mRecords[1].x, 20);
}

// ---------------------------------------------------------------------------
// Damaged movies

// A movie with every kind of tag the reader understands.
std::string EveryTagMovie(bool compressed)
{
    // Places sprite 20, scaled and named "hero", with half alpha.
    SwfPlacement place;
    place.character = 20;
    place.matrix = std::vector<float> { 1, 1, 0, 0, 5, 5 };
    place.multiply = std::vector<int32_t> { 256, 256, 256, 128 };
    place.name = "hero";
    // Two bitmaps, a shape over bitmap 1, a sprite that places it, a placement, a label, actions
    // and a sound, spread over two frames.
    const std::string tags = SwfSetBackgroundColor(1, 2, 3)
        + SwfDefineBitsLossless(1, 2, 2, std::vector<uint32_t>(4, 0xFF00FF00))
        + SwfDefineBitsLosslessPalette(2, 3, 2, { 0x010203 }, std::vector<uint8_t>(8, 0))
        + SwfBitmapRectShape(10, 1, 2, 2)
        + SwfDefineSprite(20, 1, SwfPlaceCharacter(1, 10) + SwfShowFrame() + SwfEnd())
        + SwfPlaceObject2(place) + SwfFrameLabel("idle")
        + SwfDoAction({ SwfActionStop(), SwfActionPlay(), SwfActionPushString("abc") })
        + SwfDefineSound(3, 0, 0, false, false, 4, "abcd") + SwfStartSound(3) + SwfShowFrame()
        + SwfRemoveObject2(1) + SwfShowFrame() + SwfEnd();
    SwfHeaderFields header;
    header.frameCount = 2;
    header.compressed = compressed;
    return SwfFile(header, tags);
}

TEST_F(SwfMovieTest, EveryTruncationOfAMovieReadsWithoutHarm)
{
    for (bool compressed : { false, true }) {
        const std::string whole = EveryTagMovie(compressed);
        auto full = Read(whole);
        ASSERT_NE(full, nullptr);
        // The whole file reads with both its frames and all of its bitmaps, shapes and sounds.
        EXPECT_EQ(full->mRootTimeline->frames.size(), 2u);
        EXPECT_EQ(full->mBitmaps.size(), 2u);
        EXPECT_EQ(full->mShapes.size(), 1u);
        EXPECT_EQ(full->mSounds.size(), 1u);
        // Every prefix of the file, from 0 bytes up to one byte short, is read; no result is
        // checked, only that each read returns.
        for (size_t size = 0; size < whole.size(); ++size)
            Read(whole.substr(0, size));
    }
}

} // namespace
