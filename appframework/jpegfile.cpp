#include "appframework/jpegfile.h"

#include "appframework/bitmap.h"
#include "appframework/imagefile.h"

// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace ImageLib {
namespace {

constexpr size_t kSourceBufferSize = 4096;

// libjpeg's standard error manager whose fatal-error routine jumps back to
// the setjmp of the decoding or encoding function instead of ending the
// process. The manager comes first: the library's pointer to it is turned
// back into the trap.
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void LeaveOnFatalError(j_common_ptr info)
{
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<JpegErrorTrap*>(info->err)->jump, 1);
}

jpeg_error_mgr* TrapErrors(JpegErrorTrap& trap)
{
    jpeg_error_mgr* manager = jpeg_std_error(&trap.manager);
    manager->error_exit = LeaveOnFatalError;
    return manager;
}

// A decoder's source of bytes: a file of the layer, or bytes in memory when
// there is no file. It lives in the decoder's permanent memory pool and is
// freed with the decoder. The manager comes first, as above.
struct JpegSource {
    jpeg_source_mgr manager;
    ImageFile* file;
    const uint8_t* data;
    size_t size;
    size_t position;
    bool atStart;
    JOCTET buffer[kSourceBufferSize];
};

JpegSource& SourceOf(j_decompress_ptr info)
{
    return *reinterpret_cast<JpegSource*>(info->src);
}

size_t ReadIntoBuffer(JpegSource& source)
{
    if (source.file)
        return source.file->Read(source.buffer, kSourceBufferSize);
    const size_t count = std::min(kSourceBufferSize, source.size - source.position);
    std::memcpy(source.buffer, source.data + source.position, count);
    source.position += count;
    return count;
}

void InitSource(j_decompress_ptr info)
{
    JpegSource& source = SourceOf(info);
    source.atStart = true;
    source.position = 0;
}

// No data at all is fatal; data that ends early is warned about and closed
// with an end-of-image marker, so that decoding yields what it has.
boolean FillInputBuffer(j_decompress_ptr info)
{
    JpegSource& source = SourceOf(info);
    size_t count = ReadIntoBuffer(source);
    if (count == 0) {
        if (source.atStart)
            ERREXIT(info, JERR_INPUT_EMPTY);
        WARNMS(info, JWRN_JPEG_EOF);
        source.buffer[0] = 0xFF;
        source.buffer[1] = JPEG_EOI;
        count = 2;
    }
    source.manager.next_input_byte = source.buffer;
    source.manager.bytes_in_buffer = count;
    source.atStart = false;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr& manager = SourceOf(info).manager;
    auto remaining = static_cast<size_t>(count);
    while (remaining > manager.bytes_in_buffer) {
        remaining -= manager.bytes_in_buffer;
        FillInputBuffer(info);
    }
    manager.next_input_byte += remaining;
    manager.bytes_in_buffer -= remaining;
}

void TerminateSource(j_decompress_ptr) { }

void AttachSource(j_decompress_ptr info, ImageFile* file, const uint8_t* data, size_t size)
{
    void* memory = (*info->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(JpegSource));
    auto* source = static_cast<JpegSource*>(memory);
    source->manager.init_source = InitSource;
    source->manager.fill_input_buffer = FillInputBuffer;
    source->manager.skip_input_data = SkipInputData;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = TerminateSource;
    source->manager.next_input_byte = nullptr;
    source->manager.bytes_in_buffer = 0;
    source->file = file;
    source->data = data;
    source->size = size;
    source->position = 0;
    source->atStart = true;
    info->src = &source->manager;
}

// libjpeg reports fatal errors by jumping back to the setjmp of the decoding
// or encoding function. Everything that must outlive such a jump lives in
// these states, owned by the caller, and their destructors release it.
struct JpegReadState {
    JpegReadState() = default;
    ~JpegReadState() { jpeg_destroy_decompress(&decompressor); }
    JpegReadState(const JpegReadState&) = delete;
    JpegReadState& operator=(const JpegReadState&) = delete;

    JpegErrorTrap trap;
    jpeg_decompress_struct decompressor {};
    // The input: a file, or else the bytes.
    ImageFile* file = nullptr;
    const uint8_t* data = nullptr;
    size_t size = 0;
    std::unique_ptr<uint32_t[]> pixels;
};

struct JpegWriteState {
    JpegWriteState() = default;
    ~JpegWriteState() { jpeg_destroy_compress(&compressor); }
    JpegWriteState(const JpegWriteState&) = delete;
    JpegWriteState& operator=(const JpegWriteState&) = delete;

    OutputStream file;
    JpegErrorTrap trap;
    jpeg_compress_struct compressor {};
    std::vector<JSAMPLE> row;
};

uint32_t OpaquePixel(uint32_t red, uint32_t green, uint32_t blue)
{
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

// One decoded scanline of gray or red, green, blue samples as opaque pixels.
void ConvertScanline(const JSAMPLE* samples, int components, JDIMENSION width, uint32_t* pixels)
{
    for (JDIMENSION x = 0; x < width; ++x, samples += components) {
        pixels[x] = components == 1 ? OpaquePixel(samples[0], samples[0], samples[0])
                                    : OpaquePixel(samples[0], samples[1], samples[2]);
    }
}

bool DecodeJpeg(JpegReadState& state)
{
    jpeg_decompress_struct& decompressor = state.decompressor;
    decompressor.err = TrapErrors(state.trap);
    if (setjmp(state.trap.jump))
        return false;
    jpeg_create_decompress(&decompressor);
    AttachSource(&decompressor, state.file, state.data, state.size);
    jpeg_read_header(&decompressor, TRUE);
    jpeg_calc_output_dimensions(&decompressor);
    const int components = decompressor.output_components;
    if (components != 1 && components != 3)
        return false;
    state.pixels = AllocateBitmapPixels(decompressor.output_width, decompressor.output_height);
    if (!state.pixels)
        return false;
    jpeg_start_decompress(&decompressor);
    const JDIMENSION width = decompressor.output_width;
    JSAMPARRAY scanline = (*decompressor.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&decompressor), JPOOL_IMAGE, width * JDIMENSION(components), 1);
    while (decompressor.output_scanline < decompressor.output_height) {
        uint32_t* target = state.pixels.get() + size_t(decompressor.output_scanline) * width;
        if (jpeg_read_scanlines(&decompressor, scanline, 1) != 1)
            return false;
        ConvertScanline(scanline[0], components, width, target);
    }
    jpeg_finish_decompress(&decompressor);
    return true;
}

std::unique_ptr<Bitmap> DecodeToBitmap(JpegReadState& state)
{
    if (!DecodeJpeg(state))
        return nullptr;
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->mWidth = static_cast<int32_t>(state.decompressor.output_width);
    bitmap->mHeight = static_cast<int32_t>(state.decompressor.output_height);
    bitmap->mBits = std::move(state.pixels);
    return bitmap;
}

bool EncodeJpeg(JpegWriteState& state, const Bitmap& bitmap, int quality)
{
    jpeg_compress_struct& compressor = state.compressor;
    compressor.err = TrapErrors(state.trap);
    if (setjmp(state.trap.jump))
        return false;
    jpeg_create_compress(&compressor);
    compressor.image_width = static_cast<JDIMENSION>(bitmap.mWidth);
    compressor.image_height = static_cast<JDIMENSION>(bitmap.mHeight);
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, quality, TRUE);
    jpeg_stdio_dest(&compressor, state.file.get());
    jpeg_start_compress(&compressor, TRUE);
    const size_t width = compressor.image_width;
    state.row.resize(width * 3);
    for (JDIMENSION y = 0; y < compressor.image_height; ++y) {
        const uint32_t* pixels = bitmap.GetBits() + y * width;
        for (size_t x = 0; x < width; ++x) {
            state.row[x * 3] = static_cast<JSAMPLE>(pixels[x] >> 16);
            state.row[x * 3 + 1] = static_cast<JSAMPLE>(pixels[x] >> 8);
            state.row[x * 3 + 2] = static_cast<JSAMPLE>(pixels[x]);
        }
        JSAMPROW rowPointer = state.row.data();
        jpeg_write_scanlines(&compressor, &rowPointer, 1);
    }
    jpeg_finish_compress(&compressor);
    return true;
}

} // namespace

std::unique_ptr<Bitmap> LoadJPEG(const std::string& path)
{
    ImageFile file(path);
    if (!file.IsOpen())
        return nullptr;
    JpegReadState state;
    state.file = &file;
    return DecodeToBitmap(state);
}

std::unique_ptr<Bitmap> LoadJPEGFromMemory(const uint8_t* data, size_t size)
{
    if (data == nullptr || size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return nullptr;
    JpegReadState state;
    state.data = data;
    state.size = size;
    return DecodeToBitmap(state);
}

bool SaveJPEG(const std::string& path, const Bitmap& bitmap, int quality)
{
    if (!HasPixels(bitmap))
        return false;
    JpegWriteState state;
    state.file = CreateOutputFile(path);
    if (!state.file || !EncodeJpeg(state, bitmap, quality))
        return false;
    return CloseOutputFile(std::move(state.file));
}

} // namespace ImageLib
