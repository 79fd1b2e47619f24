/*
 * Tests reading and writing the ".m5k" baked-anim file through Anim::LoadM5k and Anim::WriteM5k,
 * along with the sign-magnitude fixed-point word used for its numbers. M5kTest makes a temporary
 * folder the current one for each test, so the relative names passed to Write are the names the
 * loader opens. It also collects user messages and log lines from the fake system. Files are
 * assembled with the M5kBytes writer: a 36-byte header, then tagged, length-prefixed chunks. The
 * cases cover a sample loaded field by field, its playback, write-then-read round trips, cut and
 * damaged files, extension handling and duplicate image ids.
 */
#include "appframework/animlib/anim.h"

#include "appframework/animlib/m5kfile.h"
#include "appframework/image.h"
#include "appframework/platform/files.h"
#include "support/anim_fixtures.h"
#include "support/file_layer.h"
#include "support/m5k_fixtures.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AnimLib::Anim;
using AnimLib::AnimObjectRecord;

TEST(M5kFixedTest, SignMagnitudeWordsBothWays)
{
    // The sign sits in the top bit, with the magnitude below it holding 16 fraction bits. For
    // example, 1.5 is 1.5 x 65536 = 0x18000, and -0.5 is the sign bit on 0x8000. -32767.5 uses
    // every magnitude bit.
    struct Case {
        float value;
        uint32_t word;
    };
    const Case cases[] = {
        { -0.5f, 0x80008000 },
        { 1.5f, 0x00018000 },
        { 0.0f, 0 },
        { -1.0f, 0x80010000 },
        { 10.25f, 0x000A4000 },
        { -32767.5f, 0xFFFF8000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(AnimLib::M5kFixed::FromFloat(c.value).word, c.word);
        // Each word reads back to exactly its value, since every value here is a multiple of
        // 1/65536.
        EXPECT_EQ(AnimLib::M5kFixed { c.word }.ToFloat(), c.value);
        EXPECT_EQ(M5kFixedWordOf(c.value), c.word) << "the tests' writer agrees";
    }
    // 0.1 x 65536 is 6553.6, which is kept as 6553, or 0x1999.
    EXPECT_EQ(AnimLib::M5kFixed::FromFloat(0.1f).word, 0x00001999u) << "the fraction is truncated";
}

// Files in a fresh folder that is the current one, read through a file layer
// of their own; images and sounds land on the fake system's device and sound
// manager.
class M5kTest : public ::testing::Test {
protected:
    // The previous folder is read in the initializer list, before the body switches folders; a
    // failed switch is reported with EXPECT and does not stop the test.
    M5kTest()
        : mSavedFolder(Platform::GetCurrentFolder())
    {
        EXPECT_TRUE(Platform::SetCurrentFolder(mDir.Path().string()));
    }
    // The destructor body runs before any member is destroyed, so the earlier folder is current
    // again before mDir goes away.
    ~M5kTest() override { Platform::SetCurrentFolder(mSavedFolder); }

    // Writes the file and answers its name.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        mDir.Write(name, bytes);
        // The name stays relative and resolves inside mDir because that folder is current.
        return name;
    }
    std::vector<std::string>& Messages() { return mScoped.system.messages; }
    std::vector<std::string>& LogLines() { return mScoped.system.logLines; }

    // Declared first, so the folder exists before the constructor body makes it current, and it
    // outlives the other members.
    TempDir mDir;
    std::string mSavedFolder;
    ScopedFileLayer mLayer;
    ScopedAnimSystem mScoped;
};

void ExpectMatrix(const Matrix3& matrix, const std::vector<float>& elements)
{
    // All nine elements are compared as one vector, so a failure prints the whole matrix.
    EXPECT_EQ(std::vector<float>(matrix.m, matrix.m + 9), elements);
}

TEST_F(M5kTest, TheSampleLoadsToTheExactFields)
{
    // Written under anims/ so that mName can be seen to keep the path exactly as passed, folder
    // included.
    const std::string path = Write("anims/sample.m5k", SampleM5k().Bytes());
    Anim anim;
    ASSERT_TRUE(anim.LoadM5k(false, path));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(anim.mKind, AnimLib::ANIM_KIND_BAKED);
    EXPECT_EQ(anim.mName, path);
    EXPECT_EQ(anim.mCenterFlags, 1u);
    EXPECT_EQ(anim.mRect.x, -10);
    EXPECT_EQ(anim.mRect.y, -20);
    EXPECT_EQ(anim.mRect.width, 320);
    EXPECT_EQ(anim.mRect.height, 240);
    EXPECT_EQ(anim.mStageRect.width, 320);
    EXPECT_EQ(anim.mFrameRate, 30);
    EXPECT_EQ(anim.mDefaultFrameRate, 30);

    const AnimLib::AnimLibrary& library = *anim.mLibrary;
    ASSERT_EQ(library.GetImages().size(), 4u);
    // Image 1 is the atlas: it owns the 8 x 4 pixels and is kept in format 5 with premultiplied
    // alpha, while images 2 and 3 only point into it.
    Image* atlas = library.GetImage(1);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetName(), path + " atlas");
    EXPECT_EQ(atlas->GetWidth(), 8);
    EXPECT_EQ(atlas->GetHeight(), 4);
    EXPECT_EQ(atlas->GetBits(), SampleAtlasPixels());
    EXPECT_EQ(atlas->GetFlags(), Image::kPremultipliedAlpha);
    EXPECT_EQ(atlas->GetFormat(), 5);
    EXPECT_EQ(atlas->GetAtlas(), nullptr);
    // Texture coordinates as four (u, v) corners: image 2 covers u 0 to 0.5 and image 3 covers u
    // 0.5 to 1, each at full height, so each is 4 x 4 pixels.
    const float left[8] = { 0, 0, 0.5f, 0, 0.5f, 1, 0, 1 };
    const float right[8] = { 0.5f, 0, 1, 0, 1, 1, 0.5f, 1 };
    for (const auto& [id, corners] : { std::pair { 2, left }, std::pair { 3, right } }) {
        SCOPED_TRACE(id);
        Image* half = library.GetImage(static_cast<uint16_t>(id));
        ASSERT_NE(half, nullptr);
        EXPECT_EQ(half->GetAtlas(), atlas);
        EXPECT_EQ(std::vector<float>(half->GetTexCoords(), half->GetTexCoords() + 8),
            std::vector<float>(corners, corners + 8));
        EXPECT_EQ(half->GetWidth(), 4);
        EXPECT_EQ(half->GetHeight(), 4);
        EXPECT_TRUE(half->GetBits().empty());
    }
    // Image 7 holds its own raw pixels, in format 0 with no flags.
    Image* raw = library.GetImage(7);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->GetBits(), SampleRawPixels());
    EXPECT_EQ(raw->GetFormat(), 0);
    EXPECT_EQ(raw->GetFlags(), 0);

    ASSERT_EQ(anim.mLabels.size(), 2u);
    // idle covers frames 0 and 1; hit starts at frame 2.
    EXPECT_EQ(anim.mLabels.at("idle").mFirstFrame, 0);
    EXPECT_EQ(anim.mLabels.at("idle").mFrameCount, 2);
    EXPECT_EQ(anim.mLabels.at("hit").mFirstFrame, 2);
    EXPECT_EQ(anim.mStrings, std::vector<std::string>({ "playsound splash", "arm", "hit", "gun" }));

    // The fake system's sound manager makes FakeSoundInstance objects, and the cast exposes the
    // format and data that were loaded.
    auto* sound = dynamic_cast<FakeSoundInstance*>(library.GetSound(5));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->format.channels, 2);
    EXPECT_EQ(sound->format.bitsPerSample, 16);
    EXPECT_EQ(sound->format.sampleRate, 22050u);
    EXPECT_EQ(std::string(sound->data.begin(), sound->data.end()), SampleSoundData());
    // The sound's name is the path with its id appended.
    EXPECT_EQ(sound->name, path + "5");
    EXPECT_EQ(anim.mSoundIds, std::vector<uint16_t>({ 5 }));

    ASSERT_EQ(anim.mFrames.size(), 3u);
    const AnimLib::AnimFrame& first = anim.mFrames[0];
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].mFlags, 0xABu);
    EXPECT_EQ(first[0].mAddColor, 0x04030201u);
    EXPECT_EQ(first[0].mMulColor, 0x80FF8040u);
    // The -0.5 in the matrix comes from a sign-magnitude word in the file.
    ExpectMatrix(first[0].mMatrix, { 1.5f, -0.5f, 10, 0, 1, 20, 0, 0, 1 });
    EXPECT_EQ(first[0].mName, "arm");
    EXPECT_EQ(first[0].mImage, nullptr);
    EXPECT_EQ(first[1].mFlags, 0x1E08u);
    EXPECT_EQ(first[1].mAddColor, 0x10u);
    EXPECT_EQ(first[1].mMulColor, 0xFFFFFFFFu);
    ExpectMatrix(first[1].mMatrix, { 1, 0, 2, 0, 1, 3, 0, 0, 1 });
    EXPECT_EQ(first[1].mImage, library.GetImage(2));
    ASSERT_EQ(first[1].mPoints.size(), 3u);
    EXPECT_EQ(first[1].mPoints[2].x, 4);
    EXPECT_EQ(first[1].mPoints[2].y, 4);
    EXPECT_EQ(first[2].mFlags, AnimLib::OBJ_GROUP_END);
    EXPECT_EQ(first[3].mEvent, "playsound splash");
    EXPECT_EQ(first[3].mSoundId, 5u);
    EXPECT_TRUE(first[3].mName.empty());
    const AnimLib::AnimFrame& second = anim.mFrames[1];
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].mImage, raw);
    EXPECT_EQ(second[0].mMatrix.m[2], -1.25f);
    EXPECT_EQ(second[1].mEvent, "hit");
    const AnimLib::AnimFrame& third = anim.mFrames[2];
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[0].mName, "gun");
    EXPECT_EQ(third[0].mImage, library.GetImage(3));
    ExpectMatrix(third[0].mMatrix, { 1, 0, 0, 0, 1, 0, 0, 0, 1 });
    // The last frame ends with the end-marker record.
    EXPECT_EQ(third[1].mFlags, AnimLib::OBJ_END);
}

TEST_F(M5kTest, ALoadedSamplePlaysItsEventsAndSounds)
{
    const std::string path = Write("sample.m5k", SampleM5k().Bytes());
    Anim anim;
    ASSERT_TRUE(anim.LoadM5k(false, path));
    RecordingAnimListener listener;
    Anim* copy = new Anim(&anim);
    copy->mListener = &listener;
    // At 30 frames a second, 1/15 s covers two frames, which is all of idle: frame 0's sound
    // event, then frame 1's hit event, then the label finishes.
    ASSERT_TRUE(copy->PlayLabel(false, "idle"));
    copy->Update(1.0f / 15);
    EXPECT_EQ(listener.log, std::vector<std::string>({ "sound:SOUND_SPLASH", "event:hit", "done" }));
    ASSERT_EQ(mScoped.system.sound.instances.size(), 1u);
    // The played instance streams the library's own sound 5 rather than a separate copy.
    EXPECT_EQ(mScoped.system.sound.instances[0]->stream, anim.mLibrary->GetSound(5));
    // Released through Release, as every copy made with new is in these tests.
    copy->Release();
}

// The anims' data compared field by field; images by their ids.
void ExpectSameAnims(const Anim& a, const Anim& b)
{
    EXPECT_EQ(a.mCenterFlags, b.mCenterFlags);
    EXPECT_EQ(a.mRect.x, b.mRect.x);
    EXPECT_EQ(a.mRect.height, b.mRect.height);
    EXPECT_EQ(a.mStageRect.width, b.mStageRect.width);
    EXPECT_EQ(a.mFrameRate, b.mFrameRate);
    EXPECT_EQ(a.mStrings, b.mStrings);
    ASSERT_EQ(a.mLabels.size(), b.mLabels.size());
    for (const auto& [name, range] : a.mLabels) {
        ASSERT_EQ(b.mLabels.count(name), 1u) << name;
        EXPECT_EQ(b.mLabels.at(name).mFirstFrame, range.mFirstFrame);
        EXPECT_EQ(b.mLabels.at(name).mFrameCount, range.mFrameCount);
    }
    const AnimLib::AnimLibrary& libraryA = *a.mLibrary;
    const AnimLib::AnimLibrary& libraryB = *b.mLibrary;
    ASSERT_EQ(libraryA.GetImages().size(), libraryB.GetImages().size());
    for (const auto& [id, image] : libraryA.GetImages()) {
        SCOPED_TRACE(id);
        const Image* other = libraryB.GetImage(id);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->GetWidth(), image->GetWidth());
        EXPECT_EQ(other->GetHeight(), image->GetHeight());
        EXPECT_EQ(other->GetFlags(), image->GetFlags());
        EXPECT_EQ(other->GetBits(), image->GetBits());
        EXPECT_EQ(std::vector<float>(other->GetTexCoords(), other->GetTexCoords() + 8),
            std::vector<float>(image->GetTexCoords(), image->GetTexCoords() + 8));
        // Atlas links are compared by id, since the two libraries hold different Image objects.
        EXPECT_EQ(libraryB.GetImageId(other->GetAtlas()), libraryA.GetImageId(image->GetAtlas()));
    }
    ASSERT_EQ(libraryA.GetSounds().size(), libraryB.GetSounds().size());
    for (const auto& [id, sound] : libraryA.GetSounds()) {
        const auto* mine = dynamic_cast<const FakeSoundInstance*>(sound.get());
        const auto* theirs = dynamic_cast<const FakeSoundInstance*>(libraryB.GetSound(id));
        ASSERT_NE(mine, nullptr);
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(theirs->data, mine->data);
        EXPECT_EQ(theirs->format.channels, mine->format.channels);
        EXPECT_EQ(theirs->format.sampleRate, mine->format.sampleRate);
        EXPECT_EQ(theirs->format.bitsPerSample, mine->format.bitsPerSample);
    }
    ASSERT_EQ(a.mFrames.size(), b.mFrames.size());
    for (size_t f = 0; f < a.mFrames.size(); ++f) {
        ASSERT_EQ(a.mFrames[f].size(), b.mFrames[f].size()) << "frame " << f;
        for (size_t r = 0; r < a.mFrames[f].size(); ++r) {
            SCOPED_TRACE("frame " + std::to_string(f) + " record " + std::to_string(r));
            const AnimObjectRecord& x = a.mFrames[f][r];
            const AnimObjectRecord& y = b.mFrames[f][r];
            EXPECT_EQ(y.mFlags, x.mFlags);
            EXPECT_EQ(y.mEvent, x.mEvent);
            EXPECT_EQ(y.mName, x.mName);
            EXPECT_EQ(libraryB.GetImageId(y.mImage), libraryA.GetImageId(x.mImage));
            EXPECT_EQ(std::vector<float>(y.mMatrix.m, y.mMatrix.m + 9),
                std::vector<float>(x.mMatrix.m, x.mMatrix.m + 9));
            ASSERT_EQ(y.mPoints.size(), x.mPoints.size());
            for (size_t p = 0; p < x.mPoints.size(); ++p) {
                EXPECT_EQ(y.mPoints[p].x, x.mPoints[p].x);
                EXPECT_EQ(y.mPoints[p].y, x.mPoints[p].y);
            }
            EXPECT_EQ(y.mMulColor, x.mMulColor);
            EXPECT_EQ(y.mAddColor, x.mAddColor);
            EXPECT_EQ(y.mSoundId, x.mSoundId);
        }
    }
}

TEST_F(M5kTest, WritingAndReadingBackGivesTheSameAnim)
{
    Anim original;
    ASSERT_TRUE(original.LoadM5k(false, Write("sample.m5k", SampleM5k().Bytes())));
    // WriteM5k is given a full path inside mDir; once it succeeds, no written.m5k.tmp remains.
    ASSERT_TRUE(original.WriteM5k(mDir.File("written.m5k")));
    EXPECT_FALSE(std::filesystem::exists(mDir.File("written.m5k.tmp")));
    Anim copy;
    ASSERT_TRUE(copy.LoadM5k(false, "written.m5k"));
    ExpectSameAnims(original, copy);
    // Image 7 was raw, in format 0, in the sample, yet it reads back as format 5.
    for (const auto& [id, image] : copy.mLibrary->GetImages())
        EXPECT_EQ(image->GetFormat(), 5) << "every image is written compressed, image " << id;
}

// The tags of an ".m5k" file's chunks, walked by their lengths.
std::vector<std::string> ChunkTags(const std::string& bytes)
{
    std::vector<std::string> tags;
    // Chunks begin after the 36-byte header. Each is a 4-byte tag, then a 4-byte length copied in
    // host byte order, then that many body bytes. A wrong length makes at miss the file size, and
    // the check below fails.
    size_t at = 36;
    while (at + 8 <= bytes.size()) {
        tags.push_back(bytes.substr(at, 4));
        uint32_t length = 0;
        std::memcpy(&length, bytes.data() + at + 4, 4);
        at += 8 + length;
    }
    EXPECT_EQ(at, bytes.size()) << "the chunks fill the file";
    return tags;
}

TEST_F(M5kTest, AnAnimWithoutStringsSoundsOrFramesWritesOnlyTheFirstThreeChunks)
{
    Anim anim;
    // A rate with a fraction shows how the rate is stored on write.
    anim.mFrameRate = 29.97f;
    ASSERT_TRUE(anim.WriteM5k(mDir.File("empty.m5k")));
    const std::string bytes = ReadFileBytes(mDir.File("empty.m5k"));
    ASSERT_GE(bytes.size(), 36u);
    EXPECT_EQ(ChunkTags(bytes), std::vector<std::string>({ "HDR ", "TEXS", "NAMS" }));
    uint32_t bodySize = 0;
    // The word at offset 12 of the header holds the length of everything after the 36-byte header.
    std::memcpy(&bodySize, bytes.data() + 12, 4);
    EXPECT_EQ(bodySize, bytes.size() - 36);
    // The file opens with the version 1 as two bytes, then the magic ANIM.
    EXPECT_EQ(bytes.substr(0, 6),
        std::string("\x01\x00"
                    "ANIM",
            6));

    Anim back;
    ASSERT_TRUE(back.LoadM5k(false, "empty.m5k"));
    EXPECT_EQ(back.mFrameRate, 29) << "the rate is written truncated";
    // Changing the rate and then resetting it shows that the loaded 29 became the default rate,
    // not only the current one.
    back.mFrameRate = 10;
    back.ResetFrameRate();
    EXPECT_EQ(back.mFrameRate, 29) << "the loaded rate is the default rate";
}

TEST_F(M5kTest, WritingACopyWritesItsTemplate)
{
    Anim original;
    ASSERT_TRUE(original.LoadM5k(false, Write("sample.m5k", SampleM5k().Bytes())));
    // The copy is released before the file is read back, so the written file alone carries the
    // template's data.
    Anim* copy = original.Clone();
    ASSERT_TRUE(copy->WriteM5k("fromcopy.m5k"));
    copy->Release();
    Anim back;
    ASSERT_TRUE(back.LoadM5k(false, "fromcopy.m5k"));
    ExpectSameAnims(original, back);
}

TEST_F(M5kTest, AWriteThatCannotCompleteLeavesTheOlderFileAsItWas)
{
    const std::string older = Write("kept.m5k", "older contents");
    // The event string is absent from the anim's string table, which the file's records refer to
    // by index.
    auto anim = MakeBakedTemplate({ { EventRecord("not in the table") } });
    EXPECT_FALSE(anim->WriteM5k(older)) << "the reader would refuse the record's string index";
    EXPECT_EQ(ReadFileBytes(mDir.File("kept.m5k")), "older contents");
    EXPECT_FALSE(std::filesystem::exists(mDir.File("kept.m5k.tmp")));
    // A folder that does not exist also makes the write fail.
    EXPECT_FALSE(anim->WriteM5k(mDir.File("no/such/folder/x.m5k")));
}

TEST_F(M5kTest, AFileOfTheHeaderAloneIsAnEmptyBakedAnim)
{
    Anim anim;
    ASSERT_TRUE(anim.LoadM5k(false, Write("bare.m5k", HeaderOnlyM5k().Bytes())));
    EXPECT_EQ(anim.mKind, AnimLib::ANIM_KIND_BAKED);
    EXPECT_TRUE(anim.mFrames.empty());
    EXPECT_TRUE(anim.mLabels.empty());
    EXPECT_TRUE(anim.mLibrary->GetImages().empty());
    // With no chunks at all, the rate comes back as 60.
    EXPECT_EQ(anim.mFrameRate, 60);
}

TEST_F(M5kTest, NamesWithoutADotGetTheExtension)
{
    Write("anims/logo.m5k", HeaderOnlyM5k().Bytes());
    Write("v1.0/logo", HeaderOnlyM5k().Bytes());
    Anim anim;
    // The name has no dot, so .m5k is appended, and mName keeps the extended name.
    ASSERT_TRUE(anim.LoadM5k(false, "anims/logo"));
    EXPECT_EQ(anim.mName, "anims/logo.m5k");
    ASSERT_TRUE(anim.LoadM5k(false, "v1.0/logo")) << "a dot in a folder name counts";
    EXPECT_EQ(anim.mName, "v1.0/logo");
    // This anim is already loaded, yet a failed load resets it: a new empty library and the empty
    // kind.
    EXPECT_FALSE(anim.LoadM5k(false, "anims/none"));
    EXPECT_TRUE(Messages().empty()) << "a missing file is no message";
    ASSERT_NE(anim.mLibrary, nullptr) << "the load starts with a new, empty library";
    EXPECT_TRUE(anim.mLibrary->GetImages().empty());
    EXPECT_EQ(anim.mKind, AnimLib::ANIM_KIND_EMPTY);
}

TEST_F(M5kTest, TheFirstImageOfAnIdIsKept)
{
    // Two 1 x 1 raw images of 4 bytes each, both given id 4; only the first one's pixel survives.
    M5kBytes texs;
    texs.U32(2);
    for (uint32_t colour : { 0xFF0000FFu, 0xFF00FF00u })
        texs.U16(4).U16(0xFFFF).U16(0).U16(0).U16(1).U16(1).U32(4).U32(colour);
    Anim anim;
    ASSERT_TRUE(anim.LoadM5k(false, Write("twice.m5k", M5kBytes().Header().Chunk("TEXS", texs).Bytes())));
    ASSERT_EQ(anim.mLibrary->GetImages().size(), 1u);
    EXPECT_EQ(anim.mLibrary->GetImage(4)->GetBits(), std::vector<uint32_t>({ 0xFF0000FF }));
}

TEST_F(M5kTest, AFileCutAnywhereLoadsOnlyWhereAChunkEnds)
{
    const M5kBytes sample = SampleM5k();
    // The only valid cut points are each chunk's end and the bare 36-byte header; every other
    // length, 0 included, must be refused.
    std::vector<size_t> cleanEnds = sample.chunkEnds;
    cleanEnds.push_back(36);
    for (size_t size = 0; size <= sample.Size(); ++size) {
        SCOPED_TRACE(size);
        Anim anim;
        const bool clean = std::find(cleanEnds.begin(), cleanEnds.end(), size) != cleanEnds.end();
        // Each size is written over the same cut.m5k and read by a fresh Anim.
        EXPECT_EQ(anim.LoadM5k(false, Write("cut.m5k", sample.Bytes().substr(0, size))), clean);
        if (!clean) {
            EXPECT_EQ(anim.mKind, AnimLib::ANIM_KIND_EMPTY);
            EXPECT_TRUE(anim.mFrames.empty());
            EXPECT_TRUE(anim.mStrings.empty());
            ASSERT_NE(anim.mLibrary, nullptr);
            EXPECT_TRUE(anim.mLibrary->GetImages().empty()) << "nothing of a refused file stays";
        }
    }
}

// A file of the header and the chunk.
std::string WithChunk(const std::string& tag, const M5kBytes& body)
{
    return M5kBytes().Header().Chunk(tag, body).Bytes();
}

// A "TEXS" chunk of one image with its own pixels.
M5kBytes OneImage(uint16_t format, uint16_t width, uint16_t height, uint32_t count, const std::string& data)
{
    // The image count 1 comes first. Then the image's id 1, the format, the width, the height, the
    // byte count and the data, with two fixed fields between; the byte count may disagree with the
    // data on purpose.
    return M5kBytes().U32(1).U16(1).U16(0xFFFF).U16(format).U16(0).U16(width).U16(height).U32(count).Raw(
        data);
}

// A "TEXS" chunk of one image with its own compressed pixels.
M5kBytes Packed(uint16_t width, uint16_t height, const std::string& data)
{
    // The byte count is the compressed length, not the pixel size.
    return OneImage(5, width, height, static_cast<uint32_t>(data.size()), data);
}

// Frames of one record with the flags and the string index, after a table of
// one string.
std::string WithIndex(uint32_t flags, uint16_t index)
{
    // The table holds one string, so 0 is the only valid index.
    return M5kBytes()
        .Header()
        .Chunk("STRS", M5kBytes().U32(1).Text("only"))
        .Chunk("FRMS", M5kBytes().U32(1).U32(1).U32(flags).U16(index))
        .Bytes();
}

TEST_F(M5kTest, DamagedFilesAreRefusedAndLeaveTheAnimEmpty)
{
    const std::string fourBytes(4, '\x01');
    const std::string sixteenBytes(16, '\x7F');
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    // Pixels take four bytes each, so a 2 x 2 image needs 16 bytes. That refuses 20 and 12 raw
    // bytes, 4 inflated bytes for 2 x 2, and 16 for 2 x 1, which needs 8. Only the version and
    // magic errors show a message naming the file.
    const std::vector<Case> all = {
        { "wrong version", M5kBytes().Header(2).Bytes(), "Invalid version number in bad.m5k" },
        { "wrong magic", M5kBytes().Header(1, "MINA").Bytes(), "Invalid file type in bad.m5k" },
        { "raw pixels longer than the image", WithChunk("TEXS", OneImage(0, 2, 2, 20, std::string(20, 'x'))),
            "" },
        { "raw pixels shorter than the image", WithChunk("TEXS", OneImage(0, 2, 2, 12, std::string(12, 'x'))),
            "" },
        { "compressed pixels of a smaller image", WithChunk("TEXS", Packed(2, 2, Deflate(fourBytes))), "" },
        { "compressed pixels of a larger image", WithChunk("TEXS", Packed(2, 1, Deflate(sixteenBytes))), "" },
        { "compressed pixels that do not inflate", WithChunk("TEXS", Packed(2, 2, "not zlib")), "" },
        { "compressed data far too short for its image", WithChunk("TEXS", Packed(2048, 2048, "12345678")),
            "" },
        { "an image beyond the size limit", WithChunk("TEXS", Packed(65535, 65535, Deflate(sixteenBytes))),
            "" },
        { "a byte count beyond the file", WithChunk("TEXS", OneImage(5, 2, 2, 0xFFFFFFFF, "")), "" },
        { "an event index beyond the strings", WithIndex(AnimLib::OBJ_EVENT, 1), "" },
        { "a name index beyond the strings", WithIndex(AnimLib::OBJ_NAME, 0xFFFF), "" },
        { "a chunk longer than the file", M5kBytes().Header().Raw("ABCD").U32(100).Raw("xyz").Bytes(), "" },
        { "frames beyond the file", WithChunk("FRMS", M5kBytes().U32(0xFFFFFFFF)), "" },
        { "sound data beyond the file",
            WithChunk("SNDS", M5kBytes().U32(1).U16(1).U8(0).U8(1).U8(8).U16(8000).U32(1000).Zeros(3)), "" },
    };
    for (const Case& c : all) {
        SCOPED_TRACE(c.what);
        // Messages and log lines are cleared per case, since the fake system keeps them across
        // loads.
        Messages().clear();
        LogLines().clear();
        Anim anim;
        EXPECT_FALSE(anim.LoadM5k(false, Write("bad.m5k", c.bytes)));
        EXPECT_EQ(anim.mKind, AnimLib::ANIM_KIND_EMPTY);
        ASSERT_NE(anim.mLibrary, nullptr);
        EXPECT_TRUE(anim.mLibrary->GetImages().empty());
        EXPECT_TRUE(anim.mFrames.empty());
        if (!c.message.empty()) {
            EXPECT_EQ(Messages(), std::vector<std::string>({ c.message }));
        } else {
            EXPECT_TRUE(Messages().empty());
            // Every damage other than version or magic gives exactly one log line and no message.
            ASSERT_EQ(LogLines().size(), 1u);
            EXPECT_NE(LogLines()[0].find("bad.m5k is damaged"), std::string::npos) << LogLines()[0];
        }
    }
}

TEST_F(M5kTest, UnknownChunksAreSkippedByTheirLength)
{
    // The unknown chunk comes first, so a label loaded from the NAMS chunk after it shows the
    // reader stepped over it by its length.
    const std::string bytes = M5kBytes()
                                  .Header()
                                  .Chunk("ZZZZ", M5kBytes().Raw("HDR is not here"))
                                  .Chunk("NAMS", M5kBytes().U32(1).Text("go").U16(0).U16(1))
                                  .Bytes();
    Anim anim;
    ASSERT_TRUE(anim.LoadM5k(false, Write("skip.m5k", bytes)));
    EXPECT_EQ(anim.mLabels.count("go"), 1u);
}

TEST_F(M5kTest, DumpedTexturesArePngFilesInTheWorkingFolder)
{
    Anim anim;
    // true asks for the texture dump. Files are named from the file's stem, sample, plus the image
    // id, and land in the current folder rather than under anims/.
    ASSERT_TRUE(anim.LoadM5k(true, Write("anims/sample.m5k", SampleM5k().Bytes())));
    EXPECT_TRUE(std::filesystem::exists(mDir.File("sample_atlas1.png")));
    // Image 7, which holds its own raw pixels, is dumped as well as the atlas.
    EXPECT_TRUE(std::filesystem::exists(mDir.File("sample_atlas7.png")));
    EXPECT_FALSE(std::filesystem::exists(mDir.File("sample_atlas2.png"))) << "a sub-image has no pixels";
}

} // namespace
