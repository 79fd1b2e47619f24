/*
 * Keeps an image's pixels in memory beside its device texture, and packs images into shared atlas
 * images. Construction registers the image with its device; destruction drops the texture and
 * unregisters it. SetBits and AdoptBits store pixels, call Init again when the size changes, and
 * upload through UploadBits. ReadBackBits copies a render target's pixels back into memory.
 * BuildAtlas sizes atlases in 32-pixel steps up to 2048 and places bordered cells first-fit.
 * MakeAtlas then copies the pixels and points each image's texture coordinates into its atlas.
 */
#include "appframework/image.h"

#include "appframework/fatalerror.h"
#include "appframework/graphicsdevice.h"
#include "appframework/igraphicstexture.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr int kAtlasStep = 32;
constexpr int kAtlasLimit = 2048;
// From this size on a side, an image has no room for its border in an
// atlas of kAtlasLimit pixels.
constexpr int kUnborderedSide = kAtlasLimit - 2;

// One image's place in an atlas being built: its image plus a transparent
// border of one pixel all round.
struct AtlasCell {
    Image* image = nullptr;
    int x = 0;
    int y = 0;
    // Width and height include the border, so they are the image's size plus 2.
    int width = 0;
    int height = 0;
};

bool Overlaps(const AtlasCell& a, const AtlasCell& b)
{
    // Edges are half-open: a cell at x 0 of width 10 and one at x 10 do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The first cell of placed that the cell at its position overlaps, or null.
const AtlasCell* FirstOverlap(const AtlasCell& cell, const std::vector<AtlasCell>& placed)
{
    for (const AtlasCell& other : placed) {
        if (Overlaps(cell, other))
            return &other;
    }
    return nullptr;
}

// Finds the first free position for the cell, rows from the top and each
// row from the left; false when there is none.
bool PlaceCell(AtlasCell& cell, const std::vector<AtlasCell>& placed, int width, int height)
{
    for (cell.y = 0; cell.y <= height - cell.height; ++cell.y) {
        cell.x = 0;
        while (cell.x <= width - cell.width) {
            const AtlasCell* overlap = FirstOverlap(cell, placed);
            if (!overlap)
                return true;
            // Jumps past the blocking cell instead of moving one pixel. A blocker at x 0 of width
            // 34 moves the cell to x 34.
            cell.x = overlap->x + overlap->width;
        }
    }
    return false;
}

// Places the cells in order into an empty width x height area; the cells
// that found no room are returned.
std::vector<AtlasCell> PlaceCells(
    const std::vector<AtlasCell>& cells, std::vector<AtlasCell>& placed, int width, int height)
{
    // Each retry starts from an empty area. The cells that found no room keep their input order.
    placed.clear();
    std::vector<AtlasCell> left;
    // The cell is taken by value, so the position search never changes the caller's cells.
    for (AtlasCell cell : cells) {
        if (PlaceCell(cell, placed, width, height))
            placed.push_back(cell);
        else
            left.push_back(cell);
    }
    return left;
}

// Copies every placed image inside its border into a new atlas image and
// points the image's corner coordinates at it.
void MakeAtlas(const std::vector<AtlasCell>& placed, int width, int height, std::vector<Image*>& atlases,
    std::map<Image*, AtlasEntry>& entries, IGraphicsDevice* device)
{
    // All-zero pixels make the borders and the unused space transparent black.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    Image* atlas = new Image(device);
    atlas->SetName("atlas");
    for (const AtlasCell& cell : placed) {
        Image* image = cell.image;
        const int w = image->GetWidth();
        const int h = image->GetHeight();
        // Plus 1 skips the left and top border.
        const int px = cell.x + 1;
        const int py = cell.y + 1;
        const std::vector<uint32_t>& bits = image->GetBits();
        // An image whose stored pixels do not match its size stays transparent in the atlas but
        // still gets coordinates.
        if (bits.size() == static_cast<size_t>(w) * static_cast<size_t>(h)) {
            for (int row = 0; row < h; ++row)
                std::copy_n(bits.begin() + row * w, w, pixels.begin() + (py + row) * width + px);
        }
        const float left = static_cast<float>(px) / static_cast<float>(width);
        const float top = static_cast<float>(py) / static_cast<float>(height);
        // Right and bottom point at the last pixel's start. A 30-pixel image at px 1 in a 32-pixel
        // atlas gives left 1/32 and right 30/32.
        const float right = static_cast<float>(px + w - 1) / static_cast<float>(width);
        const float bottom = static_cast<float>(py + h - 1) / static_cast<float>(height);
        AtlasEntry entry;
        entry.atlas = atlas;
        // Corners run top-left, top-right, bottom-right, bottom-left.
        const float corners[8] = { left, top, right, top, right, bottom, left, bottom };
        std::copy_n(corners, 8, entry.texCoords);
        // An image listed twice keeps only its last entry.
        entries[image] = entry;
        image->SetTexCoords(corners);
    }
    atlas->SetBits(pixels.data(), width, height, false);
    atlases.push_back(atlas);
}

} // namespace

Image::Image()
    : Image(SYS()->GetGraphicsDevice())
{
}

Image::Image(IGraphicsDevice* device)
    : mDevice(device)
{
    // Every image, whichever constructor made it, stays in the device's registry until its
    // destructor.
    mDevice->AddImage(this);
}

Image::~Image()
{
    // The texture is released before the image leaves the registry.
    mTexture.reset();
    mDevice->RemoveImage(this);
}

bool Image::Init(int width, int height, bool renderTarget)
{
    // The new size is set first, so HasBitsOfItsSize compares the stored pixels against it.
    mWidth = width;
    mHeight = height;
    // Pixels of another size no longer belong to the image: an upload would
    // read them as the new size.
    if (!HasBitsOfItsSize())
        FreeBits();
    mFormat = mDevice->Is32BitColor() ? 0 : 1;
    SYS()->LogLine("Image::Init  releasing subtextures");
    mTexture.reset();
    // A side above the device's maximum goes to ExitWithMessage before any texture is made.
    if (width > mDevice->GetMaxTextureWidth() || height > mDevice->GetMaxTextureHeight())
        ExitWithMessage(WStrFormat(u"Image::Init: Unable to create image of size %d x %d", width, height));
    mTexture.reset(mDevice->CreateTexture());
    if (!mTexture)
        return false;
    if (renderTarget)
        mFlags |= kRenderTarget;
    if (!mName.empty())
        mTexture->SetName(mName);
    return mTexture->Init(width, height, renderTarget);
}

bool Image::InitRenderTarget(int width, int height, bool clear)
{
    if (!Init(width, height, true))
        return false;
    if (clear) {
        Image* previous = mDevice->GetRenderTarget();
        mDevice->SetRenderTarget(this);
        mDevice->Clear(0);
        // Restores the caller's target, so the clear does not redirect later drawing.
        mDevice->SetRenderTarget(previous);
    }
    return true;
}

bool Image::SetBits(const uint32_t* pixels, int width, int height, bool /*flag*/)
{
    // Negative sizes are refused. A null pixel pointer is accepted only for an empty size, such as
    // 0 x 5, which stores no pixels.
    if (width < 0 || height < 0 || (!pixels && width > 0 && height > 0))
        return false;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    try {
        mBits.assign(pixels, pixels + count);
    } catch (const std::bad_alloc&) {
        ExitWithMessage(
            WidenString(StrFormat("Unable to allocate more memory for %d x %d image", width, height)));
    }
    // Passes the caller's pixels, so the upload reads them directly rather than the copy.
    return FitAndUpload(width, height, pixels);
}

bool Image::AdoptBits(std::vector<uint32_t>&& pixels, int width, int height)
{
    // The vector must hold exactly width x height pixels. Otherwise it is returned untouched with
    // false.
    if (width < 0 || height < 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    mBits = std::move(pixels);
    return FitAndUpload(width, height, nullptr);
}

bool Image::FitAndUpload(int width, int height, const uint32_t* pixels)
{
    // The texture is made again only on a size change; the same size reuses it. Init keeps mBits,
    // which already match the new size.
    if (width != mWidth || height != mHeight) {
        SYS()->LogLine("Image::Init %dx%d", width, height);
        if (!Init(width, height, false))
            return false;
    }
    SYS()->LogLine("Image::SetBits %dx%d", width, height);
    UploadBits(pixels);
    return true;
}

void Image::UploadBits(const uint32_t* pixels)
{
    // Explicit pixels win. Otherwise stored pixels are used, but only when they match the current
    // size.
    const uint32_t* source = pixels ? pixels : (HasBitsOfItsSize() ? mBits.data() : nullptr);
    if (!source || mWidth == 0 || mHeight == 0)
        return;
    // Recreates a texture dropped by ReleaseTexture from the stored size.
    if (!mTexture)
        Init(mWidth, mHeight, false);
    // mBitsDirty is cleared only after a successful upload.
    if (mTexture && mTexture->SetBits(source, 0, 0, mWidth, mHeight))
        mBitsDirty = false;
}

void Image::ReadBackBits()
{
    // Only render targets are read back, and not while mBitsDirty is set.
    if (!(mFlags & kRenderTarget) || mBitsDirty)
        return;
    std::vector<uint32_t> pixels;
    // The stored pixels change only on a successful read.
    if (mDevice->ReadRenderTargetBits(this, pixels))
        mBits.swap(pixels);
}

void Image::ReleaseTexture()
{
    mTexture.reset();
}

void Image::SetName(const std::string& name)
{
    mName = name;
    if (mTexture)
        mTexture->SetName(name);
}

void Image::SetCelGrid(int rows, int columns)
{
    // Counts below 1 become 1; 0 rows gives 1.
    mRows = std::max(rows, 1);
    mColumns = std::max(columns, 1);
}

void Image::SetOffset(int x, int y)
{
    mOffsetX = x;
    mOffsetY = y;
}

bool Image::HasBitsOfItsSize() const
{
    // A 4 x 3 image needs exactly 12 stored pixels.
    return !mBits.empty() && mWidth > 0 && mHeight > 0
        && mBits.size() == static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight);
}

void Image::SetSize(int width, int height)
{
    mWidth = width;
    mHeight = height;
}

void Image::FreeBits()
{
    // Swapping with an empty vector frees the memory, which clear would keep.
    std::vector<uint32_t>().swap(mBits);
}

void Image::SetTexCoords(const float (&texCoords)[8])
{
    std::copy_n(texCoords, 8, mTexCoords);
}

void Image::BuildAtlas(
    const std::vector<Image*>& images, std::vector<Image*>& atlases, std::map<Image*, AtlasEntry>& entries)
{
    std::vector<AtlasCell> batch;
    int largestWidth = 0;
    int largestHeight = 0;
    for (Image* image : images) {
        // Images with a side of 2046 or more never enter an atlas or entries.
        if (image->mWidth >= kUnborderedSide || image->mHeight >= kUnborderedSide)
            continue;
        batch.push_back({ image, 0, 0, image->mWidth + 2, image->mHeight + 2 });
        largestWidth = std::max(largestWidth, image->mWidth);
        largestHeight = std::max(largestHeight, image->mHeight);
    }
    // Each pass builds one atlas from the batch; its leftovers form the next batch.
    while (!batch.empty()) {
        int width = kAtlasStep;
        int height = kAtlasStep;
        // Start sides are the smallest multiples of 32 that hold the largest image of the whole
        // input; a largest width of 40 starts at 64.
        while (width < largestWidth)
            width += kAtlasStep;
        while (height < largestHeight)
            height += kAtlasStep;
        std::vector<AtlasCell> placed;
        std::vector<AtlasCell> left = PlaceCells(batch, placed, width, height);
        while (!left.empty()) {
            // The shorter side grows; on a tie the width grows. So 64 x 64 becomes 96 x 64, then
            // 96 x 96.
            if (height < width)
                height += kAtlasStep;
            else
                width += kAtlasStep;
            if (width > kAtlasLimit || height > kAtlasLimit) {
                // Both sides are at the limit: the last try makes a full
                // atlas, the rest starts the next one.
                width = kAtlasLimit;
                height = kAtlasLimit;
                break;
            }
            left = PlaceCells(batch, placed, width, height);
        }
        // The atlas uses the device of the batch's first image.
        MakeAtlas(placed, width, height, atlases, entries, batch.front().image->mDevice);
        // Any single cell is at most 2047 pixels a side, so it fits an empty 2048 atlas. Each pass
        // therefore places at least one cell, and the loop ends.
        batch.swap(left);
    }
}
