/*
 * Builds Flash movies for tests from the swf_writer.h tag helpers. Each function joins tag strings
 * in stream order and hands them, with header fields, to SwfFile. Definitions (bitmaps, shapes,
 * sprites, sounds) come before the placements that name their ids, and each sprite carries its own
 * tag list closed by SwfEnd. SampleMoviePixels feeds the same pixel lists to the movie and to the
 * tests that check decoded bitmaps.
 */
#include "support/movie_fixtures.h"

#include "support/image_fixtures.h"
#include "support/swf_writer.h"

std::vector<uint32_t> SampleMoviePixels(int bitmap)
{
    // Bitmap 1 has 8 pixels for its 4 x 2 size. Any other number, 7 included, falls to the last
    // list of 4.
    switch (bitmap) {
    case 1:
        return { 0xFF102030, 0x80402010, 0xFF000000, 0x00000000, 0xFFFFFFFF, 0xFF0000FF, 0x40404040,
            0xFF00FF00 };
    case 2:
        return { 0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC };
    default:
        return { 0xFF010101, 0xFF020202, 0xFF030303, 0xFF040404 };
    }
}

std::string SampleMovie(bool compressed)
{
    std::string tags = SwfSetBackgroundColor(10, 20, 30);
    tags += SwfDefineBitsLossless(1, 4, 2, SampleMoviePixels(1));
    tags += SwfDefineBitsLossless(2, 2, 2, SampleMoviePixels(2));
    tags += SwfDefineBitsLossless(7, 2, 2, SampleMoviePixels(7));
    tags += SwfBitmapRectShape(10, 1, 4, 2);
    tags += SwfBitmapRectShape(11, 2, 2, 2);
    SwfPlacement armMove;
    armMove.depth = 1;
    // No character is set, so this placement moves what already sits at depth 1 of the sprite. The
    // last two matrix entries are the translation (1, 0).
    armMove.matrix = std::vector<float> { 1, 1, 0, 0, 1, 0 };
    tags += SwfDefineSprite(20, 2,
        SwfPlaceCharacter(1, 11) + SwfShowFrame() + SwfPlaceObject2(armMove) + SwfShowFrame() + SwfEnd());
    tags += SwfDefineSprite(21, 1, SwfPlaceCharacter(1, 11) + SwfShowFrame() + SwfEnd());
    tags += SwfDefineSound(3, 0, 0, false, false, 4, "\x80\x90\xA0\xB0");

    // Frame 0.
    tags += SwfFrameLabel("idle");
    SwfPlacement body;
    body.depth = 1;
    body.character = 10;
    body.matrix = std::vector<float> { 1, 1, 0, 0, 10, 20 };
    body.name = "body";
    tags += SwfPlaceObject2(body);
    SwfPlacement arm;
    arm.depth = 2;
    arm.character = 20;
    arm.matrix = std::vector<float> { 1, 1, 0, 0, 30, 5 };
    arm.multiply = std::vector<int32_t> { 256, 128, 64, 256 };
    arm.add = std::vector<int32_t> { 21, 1, 1, 1 };
    arm.name = "arm";
    tags += SwfPlaceObject2(arm);
    SwfPlacement center;
    center.depth = 3;
    center.character = 21;
    center.matrix = std::vector<float> { 1, 1, 0, 0, 5, 6 };
    center.name = "center";
    tags += SwfPlaceObject2(center);
    tags += SwfDoAction({ SwfActionPushString("hello") });
    tags += SwfStartSound(3);
    // Each SwfShowFrame closes one root frame. There are five, matching header.frameCount.
    tags += SwfShowFrame();
    // Frame 1.
    SwfPlacement bodyMove;
    bodyMove.depth = 1;
    bodyMove.matrix = std::vector<float> { 1, 1, 0, 0, 12, 20 };
    tags += SwfPlaceObject2(bodyMove);
    tags += SwfShowFrame();
    // Frame 2.
    tags += SwfDoAction({ SwfActionStop() });
    tags += SwfShowFrame();
    // Frame 3.
    tags += SwfFrameLabel("die");
    tags += SwfRemoveObject2(2);
    tags += SwfDoAction({ SwfActionPushString("boom") });
    tags += SwfShowFrame();
    // Frame 4.
    tags += SwfDoAction({ SwfActionStop() });
    tags += SwfShowFrame();
    tags += SwfEnd();

    SwfHeaderFields header;
    header.x = 0.5f;
    header.y = 0;
    header.width = 99.2f;
    header.height = 50;
    header.frameRate = 30;
    header.frameCount = 5;
    header.compressed = compressed;
    return SwfFile(header, tags);
}

std::string ClipMovie(uint16_t frameCount, uint16_t spriteFrames, const std::vector<int>& stopFrames,
    const std::vector<int>& soundFrames)
{
    std::string sprite;
    for (int i = 0; i < spriteFrames; ++i) {
        std::vector<std::string> actions = { SwfActionPushString("s" + std::to_string(i)) };
        // A frame listed twice gets two stop actions. Numbers outside 0 to spriteFrames - 1 match
        // no frame and are ignored.
        for (int stop : stopFrames) {
            if (stop == i)
                actions.push_back(SwfActionStop());
        }
        sprite += SwfDoAction(actions);
        for (int sound : soundFrames) {
            if (sound == i)
                sprite += SwfStartSound(2);
        }
        sprite += SwfShowFrame();
    }
    // Sound 2 is defined before the sprite whose frames start it.
    std::string tags = SwfDefineSound(2, 0, 0, false, false, 2, "\x01\x02");
    tags += SwfDefineSprite(5, spriteFrames, sprite + SwfEnd());
    SwfPlacement clip;
    clip.depth = 1;
    clip.character = 5;
    clip.name = "clip";
    tags += SwfPlaceObject2(clip);
    // The clip is placed before the first frame closes. With frameCount 0, the root holds the
    // placement and no frame.
    for (int i = 0; i < frameCount; ++i)
        tags += SwfShowFrame();
    tags += SwfEnd();
    SwfHeaderFields header;
    header.frameCount = frameCount;
    return SwfFile(header, tags);
}

std::string MorphAndJpegMovie()
{
    std::string tags = SwfDefineBitsLossless(1, 2, 2, SampleMoviePixels(2));
    // One 2 x 2 RGB JPEG, with all 12 samples set to 200, feeds all three JPEG tags. If libjpeg
    // refuses, an empty string goes in their place.
    const std::string jpeg = EncodeJpeg(2, 2, 3, std::vector<uint8_t>(12, 200));
    tags += SwfDefineBitsJpeg2(2, jpeg);
    tags += SwfDefineBitsJpeg3(3, jpeg, std::string("\x10\x20\x30\x40", 4));
    tags += SwfDefineBits(4, jpeg);

    SwfBits morph;
    // Character id 30, then the start and end bounds.
    morph.U16(30).Rect(0, 0, 10, 10).Rect(0, 0, 20, 20);
    const std::string fills = SwfStyleCount(1)
        + SwfBits().U8(0x41).U16(1).Matrix(20, 20, 0, 0, 0, 0).Matrix(40, 40, 0, 0, 0, 0).Bytes();
    const std::string lines
        = SwfStyleCount(1) + SwfBits().U16(20).U16(40).RGBA(1, 2, 3, 4).RGBA(5, 6, 7, 8).Bytes();
    const std::string start = SwfShapeRecords(1, 1)
                                  .StyleChange(std::pair { 0.0f, 0.0f }, 1u)
                                  .Line(10, 0)
                                  .Curve(0, 5, 0, 5)
                                  .Finish();
    const std::string end
        = SwfShapeRecords(0, 0).StyleChange(std::pair { 0.0f, 0.0f }, std::nullopt).Line(20, 0).Finish();
    // This count is the size of the fill styles, line styles and start edges, which is where the
    // end edges begin. Resizing any of those three parts changes it.
    morph.U32(static_cast<uint32_t>(fills.size() + lines.size() + start.size()))
        .Raw(fills)
        .Raw(lines)
        .Raw(start)
        .Raw(end);
    // Tag code 46 is DefineMorphShape in the SWF format.
    tags += SwfTag(46, morph.Bytes());

    SwfPlacement place;
    place.depth = 1;
    place.character = 30;
    place.ratio = 0;
    place.name = "blob";
    tags += SwfPlaceObject2(place);
    tags += SwfShowFrame();
    SwfPlacement half;
    half.depth = 1;
    // No character is set, so this only changes the ratio of the morph at depth 1. 32768 of the 0
    // to 65535 range is about halfway between the two shapes.
    half.ratio = 32768;
    tags += SwfPlaceObject2(half);
    tags += SwfShowFrame();
    tags += SwfEnd();
    SwfHeaderFields header;
    header.frameCount = 2;
    header.compressed = true;
    return SwfFile(header, tags);
}
