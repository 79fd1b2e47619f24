/*
 * Keeps a texture's size and pixels, and puts them on the device's GPU once the device can use
 * one. Until then, SetBits writes into a full-size pending copy. UpdateGpuTexture, reached through
 * Init and GetGpuTexture, creates the GPU texture on first need, uploads the pending pixels once
 * and frees them. GetBits reads from the GPU when it is usable and otherwise returns the pending
 * copy.
 */
#include "appframework/drivers/windows/graphicstexture.h"

#include "appframework/drivers/windows/graphicsdriver.h"
#include "appframework/fatalerror.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"

#include <algorithm>
#include <atomic>

namespace {

// Shared by all textures; the pre-increment from 0 makes the first texture number 1.
std::atomic<int> gTexturesMade { 0 };

} // namespace

GraphicsTexture::GraphicsTexture(GraphicsDevice* device)
    : mDevice(device)
    , mCreationNumber(++gTexturesMade)
{
}

GraphicsTexture::~GraphicsTexture()
{
    Platform::Gpu* gpu = mDevice ? mDevice->GetGpu() : nullptr;
    if (mGpuTexture && gpu)
        gpu->DestroyTexture(mGpuTexture);
}

bool GraphicsTexture::Init(int width, int height, bool renderTarget)
{
    if (!mDevice)
        return false;
    // The size is stored even when no GPU is usable, so a later GetGpuTexture can still create the
    // texture.
    mWidth = width;
    mHeight = height;
    mRenderTarget = renderTarget;
    SYS()->LogLine("GraphicsTexture::Init1");
    mDevice->Lock();
    if (mDevice->CanUseGpu())
        UpdateGpuTexture();
    mDevice->Unlock();
    SYS()->LogLine("GraphicsTexture::Init2");
    return true;
}

void GraphicsTexture::UpdateGpuTexture()
{
    Platform::Gpu* gpu = mDevice->GetGpu();
    // A zero or negative size makes no texture and leaves mGpuTexture at 0; a failed creation
    // dumps GPU leaks and ends the program.
    if (!mGpuTexture && mWidth > 0 && mHeight > 0) {
        mGpuTexture = gpu->CreateTexture(mWidth, mHeight, mRenderTarget);
        if (!mGpuTexture) {
            mDevice->DumpGpuLeaks();
            ExitWithMessage(WStrFormat(
                u"GraphicsTexture::Init: Unable to create image of size %d x %d", mWidth, mHeight));
        }
    }
    if (mGpuTexture && !mPendingPixels.empty()) {
        gpu->WriteTexture(mGpuTexture, mPendingPixels.data(), mWidth, mWidth, mHeight);
        // Swapping with an empty vector frees the storage, and an empty vector marks that nothing
        // is pending.
        std::vector<uint32_t>().swap(mPendingPixels);
    }
}

Platform::Gpu::TextureId GraphicsTexture::GetGpuTexture()
{
    if (mDevice->CanUseGpu())
        UpdateGpuTexture();
    return mGpuTexture;
}

bool GraphicsTexture::SetBits(const uint32_t* pixels, int x, int y, int width, int height)
{
    if (!pixels)
        return false;
    // The region is clipped to the texture size; for example, a 300 x 200 image written into a 256
    // x 256 texture copies 256 columns by 200 rows.
    const int rows = std::min(height, mHeight);
    const int columns = std::min(width, mWidth);
    if (rows <= 0 || columns <= 0)
        return true;
    // The region starts at column x, row y of the caller's image, whose rows are width pixels
    // apart.
    const uint32_t* source = pixels + static_cast<ptrdiff_t>(y) * width + x;
    if (mDevice->CanUseGpu()) {
        const Platform::Gpu::TextureId texture = GetGpuTexture();
        return texture && mDevice->GetGpu()->WriteTexture(texture, source, width, columns, rows);
    }
    // The first write made without a GPU allocates a zeroed buffer of the full texture size.
    if (mPendingPixels.empty())
        mPendingPixels.assign(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight), 0);
    for (int row = 0; row < rows; ++row)
        std::copy_n(
            source + static_cast<ptrdiff_t>(row) * width, columns, mPendingPixels.begin() + row * mWidth);
    return true;
}

bool GraphicsTexture::GetBits(std::vector<uint32_t>& pixels)
{
    if (mDevice->CanUseGpu()) {
        const Platform::Gpu::TextureId texture = GetGpuTexture();
        return texture && mDevice->GetGpu()->ReadTexture(texture, pixels);
    }
    // With no GPU and nothing written yet, there are no pixels to return.
    if (mPendingPixels.empty())
        return false;
    pixels = mPendingPixels;
    return true;
}
