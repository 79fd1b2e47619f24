#include "appframework/pngfile.h"

#include "appframework/bitmap.h"
#include "appframework/imagefile.h"

#include <png.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace ImageLib {
namespace {

constexpr size_t kBytesPerPixel = 4;

// The largest buffer libpng may allocate for itself while reading: enough
// for a row of the widest image it reads (PNG_USER_WIDTH_MAX pixels of 8
// bytes), its decompressor and any sensible ancillary chunk. libpng reads a
// text chunk whole into a zeroed buffer of the size the chunk claims, before
// it knows the file holds that much, so without a limit a damaged file of a
// few bytes costs gigabytes; a file with a chunk over the limit is refused
// instead (libpng then loses its place in the file).
constexpr png_alloc_size_t kMaxLibpngAllocation = png_alloc_size_t(16) << 20;

png_voidp LimitedAllocate(png_structp, png_alloc_size_t size)
{
    return size <= kMaxLibpngAllocation ? std::malloc(size) : nullptr;
}

void Release(png_structp, png_voidp block)
{
    std::free(block);
}

// libpng reports errors by jumping back to the setjmp of the decoding or
// encoding function. Everything that must outlive such a jump lives in these
// states, owned by the caller, and their destructors release it.
struct PngReadState {
    explicit PngReadState(const std::string& path)
        : file(path)
    {
    }
    ~PngReadState() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReadState(const PngReadState&) = delete;
    PngReadState& operator=(const PngReadState&) = delete;

    ImageFile file;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::unique_ptr<uint32_t[]> pixels;
};

struct PngWriteState {
    ~PngWriteState() { png_destroy_write_struct(&png, &info); }

    OutputStream file;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

void ReadThroughFileLayer(png_structp png, png_bytep data, size_t length)
{
    auto* file = static_cast<ImageFile*>(png_get_io_ptr(png));
    if (file->Read(data, length) != length)
        png_error(png, "Read Error");
}

// Asks for rows of 4 bytes a pixel, blue, green, red, alpha, whatever the
// file holds.
void RequestBgraRows(png_structp png)
{
    png_set_expand(png); // palette to RGB, gray below 8 bits to 8, transparency chunk to alpha
    png_set_strip_16(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER); // opaque alpha where the file has none
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
}

uint32_t* RowOf(uint32_t* pixels, png_uint_32 width, png_uint_32 row)
{
    return pixels + size_t(row) * width;
}

bool DecodePng(PngReadState& state)
{
    if (setjmp(png_jmpbuf(state.png)))
        return false;
    png_set_read_fn(state.png, &state.file, ReadThroughFileLayer);
    png_read_info(state.png, state.info);
    state.width = png_get_image_width(state.png, state.info);
    state.height = png_get_image_height(state.png, state.info);
    RequestBgraRows(state.png);
    const int passes = png_set_interlace_handling(state.png);
    png_read_update_info(state.png, state.info);
    if (png_get_rowbytes(state.png, state.info) != state.width * kBytesPerPixel)
        return false;
    state.pixels = AllocateBitmapPixels(state.width, state.height);
    if (!state.pixels)
        return false;
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 row = 0; row < state.height; ++row) {
            auto* target = reinterpret_cast<png_bytep>(RowOf(state.pixels.get(), state.width, row));
            png_read_row(state.png, target, nullptr);
        }
    }
    // The text entries may follow the image data.
    png_read_end(state.png, state.info);
    return true;
}

// The number at the start of the text as the C library reads one (blanks,
// an optional sign, digits; 0 when there are none), held to 32 bits.
int32_t LeadingInteger(const char* text)
{
    return static_cast<int32_t>(std::clamp<long long>(std::strtoll(text, nullptr, 10), INT32_MIN, INT32_MAX));
}

// The offsets and the cel grid from the text entries whose keyword starts
// with x, y, c or r. A grid without cels would make every cel size a division
// by zero, so a grid value below 1 gives 1.
void ApplyTextEntries(png_structp png, png_infop info, Bitmap& bitmap)
{
    png_textp entries = nullptr;
    const int count = png_get_text(png, info, &entries, nullptr);
    for (int i = 0; i < count; ++i) {
        const char* keyword = entries[i].key;
        if (keyword == nullptr || keyword[0] == '\0')
            continue;
        const int32_t value = LeadingInteger(keyword + 1);
        switch (keyword[0]) {
        case 'x':
            bitmap.mOffsetX = value;
            break;
        case 'y':
            bitmap.mOffsetY = value;
            break;
        case 'c':
            bitmap.mColumns = std::max(value, 1);
            break;
        case 'r':
            bitmap.mRows = std::max(value, 1);
            break;
        default:
            break;
        }
    }
}

// The four text entries of a written file: offsets, then the cel grid, the
// number in the keyword and the text empty.
void SetTextEntries(png_structp png, png_infop info, const Bitmap& bitmap)
{
    const char* formats[] = { "x%d", "y%d", "c%d", "r%d" };
    const int32_t values[] = { bitmap.mOffsetX, bitmap.mOffsetY, bitmap.mColumns, bitmap.mRows };
    char keywords[4][16];
    char emptyText[1] = { '\0' };
    png_text entries[4] = {};
    for (int i = 0; i < 4; ++i) {
        std::snprintf(keywords[i], sizeof keywords[i], formats[i], values[i]);
        entries[i].compression = PNG_TEXT_COMPRESSION_NONE;
        entries[i].key = keywords[i];
        entries[i].text = emptyText;
    }
    png_set_text(png, info, entries, 4);
}

bool EncodePng(PngWriteState& state, const Bitmap& bitmap)
{
    if (setjmp(png_jmpbuf(state.png)))
        return false;
    png_init_io(state.png, state.file.get());
    png_color_8 significantBits = {};
    significantBits.red = significantBits.green = significantBits.blue = significantBits.alpha = 8;
    png_set_sBIT(state.png, state.info, &significantBits);
    png_set_bgr(state.png);
    const auto width = static_cast<png_uint_32>(bitmap.mWidth);
    const auto height = static_cast<png_uint_32>(bitmap.mHeight);
    png_set_IHDR(state.png, state.info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    SetTextEntries(state.png, state.info, bitmap);
    png_write_info(state.png, state.info);
    for (png_uint_32 row = 0; row < height; ++row)
        png_write_row(state.png, reinterpret_cast<png_const_bytep>(RowOf(bitmap.GetBits(), width, row)));
    png_write_end(state.png, state.info);
    return true;
}

} // namespace

std::unique_ptr<Bitmap> LoadPNG(const std::string& path)
{
    PngReadState state(path);
    if (!state.file.IsOpen())
        return nullptr;
    state.png = png_create_read_struct_2(
        PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr, nullptr, LimitedAllocate, Release);
    if (state.png)
        state.info = png_create_info_struct(state.png);
    if (!state.info || !DecodePng(state))
        return nullptr;
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->mWidth = static_cast<int32_t>(state.width);
    bitmap->mHeight = static_cast<int32_t>(state.height);
    bitmap->mBits = std::move(state.pixels);
    ApplyTextEntries(state.png, state.info, *bitmap);
    return bitmap;
}

bool SavePNG(const std::string& path, const Bitmap& bitmap)
{
    if (!HasPixels(bitmap))
        return false;
    PngWriteState state;
    state.file = CreateOutputFile(path);
    if (!state.file)
        return false;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (state.png)
        state.info = png_create_info_struct(state.png);
    if (!state.info || !EncodePng(state, bitmap))
        return false;
    return CloseOutputFile(std::move(state.file));
}

} // namespace ImageLib
