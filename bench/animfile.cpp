// Baked animation loading: an ".m5k" file of one 2048 x 2048 atlas (256
// sprites of 128 x 128 pixels: shaded, soft-edged blobs with a little
// noise), 200 sub-images and 200 frames loaded into an anim, pixels inflated
// into the atlas image in memory. The peer decodes the same atlas pixels
// from a PNG file with libpng into a buffer of 32-bit pixels. Both files stay
// in the page cache, so both measure decoding, not the disk.

#include "bench/comparison.h"

#include "appframework/animlib/anim.h"
#include "appframework/bitmap.h"
#include "appframework/image.h"
#include "appframework/pngfile.h"
#include "support/anim_fixtures.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kAtlasSide = 2048;
constexpr int kCell = 128;
constexpr int kSprites = 200;

struct Files {
    std::string folder;
    std::string anim;
    std::string png;
};

Files gFiles;

// Premultiplied 0xAARRGGBB pixels of the atlas.
std::vector<uint32_t> AtlasPixels()
{
    // Pixels outside every blob stay 0, fully transparent; of the 16 x 16 = 256 cells, all are
    // drawn, though only the first kSprites become sprites.
    std::vector<uint32_t> pixels(size_t(kAtlasSide) * kAtlasSide, 0);
    uint32_t noise = 7;
    for (int y = 0; y < kAtlasSide; ++y) {
        for (int x = 0; x < kAtlasSide; ++x) {
            // Cells are numbered row by row, 16 to a row: for x = 300, y = 130 the cell is 1 * 16
            // + 2 = 18.
            const int cell = (y / kCell) * (kAtlasSide / kCell) + x / kCell;
            const float dx = static_cast<float>(x % kCell - kCell / 2) / (kCell * 0.45f);
            // Each blob is an ellipse where distance < 1: half-width 0.45 * 128 = 57.6 pixels,
            // half-height from 0.25 * 128 = 32 up to 0.41 * 128 = 52.48 pixels, stepping with cell
            // % 5.
            const float dy
                = static_cast<float>(y % kCell - kCell / 2) / (kCell * (0.25f + (cell % 5) * 0.04f));
            const float distance = std::sqrt(dx * dx + dy * dy);
            if (distance >= 1.0f)
                continue;
            // The generator advances only for pixels inside a blob, so the noise depends on the
            // scan order; noise >> 29 adds 0 to 7 to each channel.
            noise = noise * 1664525u + 1013904223u;
            const float shade = 1.0f - 0.6f * distance;
            // Alpha is 1 wherever distance <= 5/6, so only the outer sixth of the radius fades
            // out.
            const float alpha = std::min(1.0f, (1.0f - distance) * 6.0f);
            const auto channel = [&](int base) {
                // The cell * 37 offset gives each cell its own colour. Clamping at 255 and then
                // scaling by alpha premultiplies, so no channel byte exceeds the alpha byte, since
                // both are truncated products with alpha.
                const float value = static_cast<float>((base + cell * 37) % 256) * shade + (noise >> 29);
                return static_cast<uint32_t>(std::min(255.0f, value) * alpha);
            };
            pixels[size_t(y) * kAtlasSide + x] = (static_cast<uint32_t>(alpha * 255) << 24)
                | (channel(200) << 16) | (channel(120) << 8) | channel(40);
        }
    }
    return pixels;
}

// The anim: the atlas, a sub-image per sprite and a frame per sprite
// (a named group with the sprite moved, turned and tinted, and an event on
// every tenth frame).
bool WriteAnim(const std::vector<uint32_t>& pixels, IGraphicsDevice* device)
{
    AnimLib::Anim anim;
    anim.mKind = AnimLib::ANIM_KIND_BAKED;
    anim.mLibrary = new AnimLib::AnimLibrary();
    anim.mRect = Rect(0, 0, 256, 256);
    anim.mStrings = { "body", "step" };
    anim.mLabels["idle"] = { 0, 100 };
    anim.mLabels["walk"] = { 100, 100 };
    auto atlas = std::make_unique<Image>(device);
    atlas->SetBits(pixels.data(), kAtlasSide, kAtlasSide, false);
    atlas->SetFlags(Image::kPremultipliedAlpha);
    // The pointer is taken before the move so that every sprite can refer to the atlas.
    Image* atlasImage = atlas.get();
    anim.mLibrary->AddImage(1, std::move(atlas));
    const int perRow = kAtlasSide / kCell;
    for (int i = 0; i < kSprites; ++i) {
        auto sprite = std::make_unique<Image>(device);
        // Texture coordinates are fractions of the atlas: sprite 17 sits in column 1, row 1, so
        // left = top = 128 / 2048 = 0.0625 and side = 0.0625.
        const float left = static_cast<float>(i % perRow * kCell) / kAtlasSide;
        const float top = static_cast<float>(i / perRow * kCell) / kAtlasSide;
        const float side = static_cast<float>(kCell) / kAtlasSide;
        // The corners are (x, y) pairs: top-left, top-right, bottom-right, bottom-left.
        const float corners[8] = { left, top, left + side, top, left + side, top + side, left, top + side };
        sprite->SetTexCoords(corners);
        sprite->SetSize(kCell, kCell);
        sprite->SetAtlas(atlasImage);
        Image* spriteImage = sprite.get();
        // Id 1 is the atlas, so the sprites take ids 2 to 201.
        anim.mLibrary->AddImage(static_cast<uint16_t>(2 + i), std::move(sprite));

        AnimLib::AnimFrame frame;
        AnimLib::AnimObjectRecord group = GroupStart("body");
        // The group's offset cycles through 0 to 6 in x and 0 to 2 in y.
        group.mMatrix = Translation(static_cast<float>(i % 7), static_cast<float>(i % 3));
        frame.push_back(group);
        // The -64 offsets are half a cell.
        AnimLib::AnimObjectRecord drawn = ImageRecord(spriteImage, -64, -64);
        drawn.mMatrix.Rotate(static_cast<float>(i) * 0.01f);
        drawn.mFlags |= AnimLib::OBJ_MUL_COLOR_SCOPED;
        // Each frame's multiply colour differs in its lowest byte: frame 5 gets 0xFFFFFFFA.
        drawn.mMulColor = 0xFFFFFFFF - static_cast<uint32_t>(i);
        frame.push_back(drawn);
        frame.push_back(GroupEnd());
        // Frames 0, 10, ..., 190 each carry one event, 20 in all.
        if (i % 10 == 0)
            frame.push_back(EventRecord("step"));
        anim.mFrames.push_back(frame);
    }
    return anim.WriteM5k(gFiles.anim);
}

bool WritePng(const std::vector<uint32_t>& pixels)
{
    ImageLib::Bitmap bitmap;
    bitmap.mWidth = kAtlasSide;
    bitmap.mHeight = kAtlasSide;
    // The bitmap gets its own copy of the pixels.
    bitmap.mBits = std::make_unique<uint32_t[]>(pixels.size());
    std::copy(pixels.begin(), pixels.end(), bitmap.mBits.get());
    return ImageLib::SavePNG(gFiles.png, bitmap);
}

void LoadOurs(benchmark::State& state)
{
    for (auto _ : state) {
        // Each iteration builds and destroys a fresh anim, so the time covers loading and
        // teardown.
        AnimLib::Anim anim;
        if (!anim.LoadM5k(false, gFiles.anim)) {
            state.SkipWithError("the anim did not load");
            return;
        }
        // Touching the atlas pixels keeps the decoding from being optimized away.
        benchmark::DoNotOptimize(anim.mLibrary->GetImage(1)->GetBits().data());
    }
}

// libpng reading the whole atlas into 32-bit 0xAARRGGBB pixels.
bool DecodePng(const std::string& path, std::vector<uint32_t>& pixels)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any error after this point; the read structures and the file are
    // released and the decode reports failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // These transforms turn any PNG into 8-bit RGBA, with alpha 0xFF added when the file has none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Blue, green, red, alpha byte order reads as 0xAARRGGBB in a uint32_t on a little-endian
    // machine.
    png_set_bgr(png);
    // The transforms take effect only after this update, before the rows are read.
    png_read_update_info(png, info);
    pixels.resize(size_t(width) * height);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(pixels.data() + size_t(y) * width);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return true;
}

void LoadPeer(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<uint32_t> pixels;
        if (!DecodePng(gFiles.png, pixels)) {
            state.SkipWithError("the PNG file did not decode");
            return;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}

// Reads a file once, so that it is in the page cache.
void WarmUp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chunk(1 << 20);
    // The loop runs until a read delivers no bytes; gcount > 0 keeps the last, partial chunk.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) { }
}

} // namespace

int main(int argc, char** argv)
{
    gFiles.folder = (std::filesystem::temp_directory_path() / "krelstorm_bench_anim").string();
    std::filesystem::create_directories(gFiles.folder);
    gFiles.anim = gFiles.folder + "/atlas.m5k";
    gFiles.png = gFiles.folder + "/atlas.png";
    // The status stays 1 unless the comparisons run.
    int status = 1;
    {
        // Images on a device that keeps pixels in memory only.
        ScopedAnimSystem scoped;
        const std::vector<uint32_t> pixels = AtlasPixels();
        std::vector<uint32_t> decoded;
        // The equality check proves the PNG round trip keeps the premultiplied pixels exactly, so
        // both sides decode identical atlas data.
        if (WriteAnim(pixels, scoped.system.device) && WritePng(pixels) && DecodePng(gFiles.png, decoded)
            && decoded == pixels) {
            // Both files are read once so that the timed loads find them in the page cache.
            WarmUp(gFiles.anim);
            WarmUp(gFiles.png);
            std::printf("m5k file %ju bytes, PNG file %ju bytes\n",
                static_cast<uintmax_t>(std::filesystem::file_size(gFiles.anim)),
                static_cast<uintmax_t>(std::filesystem::file_size(gFiles.png)));
            Bench::RegisterComparison("anim_m5k", LoadOurs, LoadPeer);
            status = Bench::RunComparisons(argc, argv, [](const Bench::ComparisonReporter& reporter) {
                Bench::PrintComparison(reporter, "anim_m5k",
                    "Baked anim load, 2048 x 2048 atlas and 200 frames, from .m5k",
                    "libpng decoding the atlas");
            });
        } else {
            std::fprintf(stderr, "animfile: the files could not be written\n");
        }
    }
    // The folder is removed whatever the outcome.
    std::filesystem::remove_all(gFiles.folder);
    return status;
}
