/*
 * Owns the GPU that a factory makes and drives each frame through it. Redraw resets the drawing
 * state and targets an offscreen screen image, callers draw, and Present scales that image,
 * centred, into the back buffer, shows it and ends the frame. Images register under serial numbers
 * in a locked map, so losing or resetting the GPU can drop every texture and mark its pixels for
 * re-upload; shaders are kept and lose only their programs. Lock and Unlock bracket a frame
 * through the busy flag that Clear checks. Shared render targets are cached by size and tag until
 * no reference to them remains.
 */
#include "appframework/drivers/windows/graphicsdriver.h"

#include "appframework/bitmap.h"
#include "appframework/drivers/windows/graphicspixelshader.h"
#include "appframework/drivers/windows/graphicstexture.h"
#include "appframework/drivers/windows/graphicsvertexshader.h"
#include "appframework/fatalerror.h"
#include "appframework/platform/recordinggpu.h"
#include "appframework/platform/threads.h"
#include "appframework/platform/window.h"
#include "appframework/pngfile.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"

#include <algorithm>

namespace {

using Platform::BlendFactor;
using Platform::Gpu;
using Platform::GpuStatus;

constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr int kWhiteImageSize = 32;
// Tries at making a GPU, a second apart, before giving up.
constexpr int kDeviceAttempts = 3;
constexpr uint32_t kDeviceRetryMilliseconds = 1000;
// Pause of a frame start that finds the device still lost.
constexpr uint32_t kLostDeviceMilliseconds = 500;

std::unique_ptr<Gpu> MakeOpenGlGpu(Platform::Window* window, bool vsync, std::string& error)
{
    // A missing window fails with a message in error and never reaches the platform GPU call.
    if (!window) {
        error = "there is no window";
        return nullptr;
    }
    std::unique_ptr<Gpu> gpu = Platform::CreateGpu(*window, vsync, error);
    if (!gpu)
        return nullptr;
    // Frames that repeat the last one shown (an idle menu) are not drawn
    // again.
    int displayWidth = 0;
    int displayHeight = 0;
    int refreshRate = 0;
    Platform::GetDesktopDisplayMode(displayWidth, displayHeight, refreshRate);
    // The real GPU is wrapped together with the window, the vsync flag and the desktop refresh
    // rate.
    return std::make_unique<Platform::RecordingGpu>(std::move(gpu), window, vsync, refreshRate);
}

// The picture of the virtual size centred in the client area as large as
// it fits with its aspect ratio kept.
Rect CentreInClientArea(int width, int height, int clientWidth, int clientHeight)
{
    // A zero or negative virtual size gives an empty rectangle.
    if (width <= 0 || height <= 0)
        return Rect();
    const double scale
        = std::min(static_cast<double>(clientWidth) / width, static_cast<double>(clientHeight) / height);
    const int shownWidth = static_cast<int>(width * scale);
    const int shownHeight = static_cast<int>(height * scale);
    return Rect((clientWidth - shownWidth) / 2, (clientHeight - shownHeight) / 2, shownWidth, shownHeight);
}

// Where Present puts a source picture in the back buffer: as large as it
// fits with its aspect ratio kept, centred.
Rect FitInBackBuffer(int sourceWidth, int sourceHeight, int backWidth, int backHeight)
{
    const float scaleX = static_cast<float>(backWidth) / static_cast<float>(sourceWidth);
    const float scaleY = static_cast<float>(backHeight) / static_cast<float>(sourceHeight);
    int shownWidth = backWidth;
    int shownHeight = backHeight;
    // Example: 800x600 into 1280x1024 gives scaleX 1.6 and scaleY about 1.707, so the height
    // becomes 960, the width stays 1280, and the picture sits at (0, 32).
    if (scaleY >= scaleX)
        shownHeight = static_cast<int>(static_cast<float>(sourceHeight) * scaleX);
    else
        shownWidth = static_cast<int>(static_cast<float>(sourceWidth) * scaleY);
    shownHeight = std::min(shownHeight, backHeight);
    return Rect(backWidth / 2 - shownWidth / 2, backHeight / 2 - shownHeight / 2, shownWidth, shownHeight);
}

uint32_t Premultiplied(uint32_t color)
{
    const uint32_t alpha = color >> 24;
    const double factor = alpha / 255.0;
    const auto scaled = [color, factor](int shift) {
        // Example: alpha 0x80 gives a factor of about 0.502, so a red of 100 becomes 50 and
        // 0x80640000 becomes 0x80320000.
        return static_cast<uint32_t>(((color >> shift) & 0xFF) * factor) << shift;
    };
    return (alpha << 24) | scaled(16) | scaled(8) | scaled(0);
}

} // namespace

GraphicsDevice::GraphicsDevice()
    : GraphicsDevice(MakeOpenGlGpu)
{
}

GraphicsDevice::GraphicsDevice(GpuFactory factory, Platform::Clock& clock)
    : mGpuFactory(std::move(factory))
    , mClock(clock)
{
}

GraphicsDevice::~GraphicsDevice()
{
    // The device's own images are freed before the general sweep below.
    mWhiteImage.reset();
    for (auto& entry : mSharedRenderTargets)
        delete entry.second->mImage;
    mSharedRenderTargets.clear();
    mScreenImage.reset();
    mScratchRenderTarget.reset();
    // Whatever images are still alive go with the device.
    for (;;) {
        Image* image = nullptr;
        {
            AutoCrit hold(mImagesLock);
            if (mImages.empty())
                break;
            image = mImages.begin()->second;
        }
        image->ReleaseTexture();
        delete image;
    }
    // Shaders and the GPU go after every image, so the textures are released while the GPU still
    // exists.
    DeleteShaders();
    ReleaseDevice();
}

void GraphicsDevice::DeleteShaders()
{
    // Each shader unlists itself as it goes.
    while (!mPixelShaders.empty())
        delete mPixelShaders.back();
    while (!mVertexShaders.empty())
        delete mVertexShaders.back();
}

// ---------------------------------------------------------------------------
// Device creation and the frame

bool GraphicsDevice::Init(
    Platform::Window* window, int width, int height, bool windowed, bool use32BitColor, bool vsync)
{
    // A second Init drops the old GPU and its textures first.
    ReleaseDevice();
    mWidth = width;
    mHeight = height;
    mWindowed = windowed;
    m32BitColor = use32BitColor;
    mVSync = vsync;
    mWindow = window;
    mClipRect = Rect(0, 0, mWidth, mHeight);
    // Init has no failure path of its own: CreateDevice retries, then calls ExitWithMessage.
    CreateDevice();
    UpdateViewRect();
    CreateScreenTargets();
    {
        AutoCrit hold(mImagesLock);
        // Every registered image uploads its pixels again, because the new GPU holds none of the
        // old textures.
        for (auto& entry : mImages)
            entry.second->UploadBits();
    }
    mReady = true;
    return true;
}

void GraphicsDevice::CreateDevice()
{
    ReleaseDevice();
    mBackBufferWidth = mWidth;
    mBackBufferHeight = mHeight;
    // In full screen the back buffer takes the desktop size instead of the virtual size.
    if (!mWindowed)
        GetDesktopMode(mBackBufferWidth, mBackBufferHeight, mRefreshRate);
    std::string error;
    // Up to kDeviceAttempts tries, one second apart; the last failure shows the factory's error
    // text through ExitWithMessage.
    for (int attempt = 1;; ++attempt) {
        mGpu = mGpuFactory(mWindow, mVSync, error);
        if (mGpu)
            break;
        if (attempt == kDeviceAttempts)
            ExitWithMessage(
                WidenString(StrFormat("Unable to create the graphics device: %s", error.c_str())));
        SYS()->Sleep(kDeviceRetryMilliseconds);
    }
    // Recorded for CanUseGpu, which allows GPU calls only from this thread.
    mGpuThread = Platform::CurrentThreadId();
    ++mGpuGeneration;
    int displayWidth = 0;
    int displayHeight = 0;
    int refreshRate = 0;
    GetDesktopMode(displayWidth, displayHeight, refreshRate);
    mPacing = Platform::PresentPacing(refreshRate);
    mPacing.SetVSync(mVSync);
    // The new GPU has nothing bound, so the record of stage textures starts empty.
    std::fill(std::begin(mStageTextures), std::end(mStageTextures), 0);
    mMaxTextureWidth = mGpu->GetMaxTextureSize();
    mMaxTextureHeight = mMaxTextureWidth;
    // Forced, so the blend state reaches the new GPU even when the flag already matches.
    SetPremultipliedAlpha(true, true);
    mPixelShader = nullptr;
    // The default vertex shader is made once and kept across devices; ReleaseDeviceObjects drops
    // only its program.
    if (!mDefaultVertexShader)
        mDefaultVertexShader = static_cast<GraphicsVertexShader*>(CreateVertexShader("shaders/vs.o"));

    mWhiteImage = std::make_unique<Image>(this);
    mWhiteImage->SetName("white texture");
    const std::vector<uint32_t> white(kWhiteImageSize * kWhiteImageSize, kOpaqueWhite);
    mWhiteImage->SetBits(white.data(), kWhiteImageSize, kWhiteImageSize, false);
}

void GraphicsDevice::CreateScreenTargets()
{
    // Cleared before the old screen image is replaced, so the target never points at a deleted
    // image.
    mRenderTarget = nullptr;
    mScreenImage = std::make_unique<Image>(this);
    mScreenImage->SetName("screenimage");
    mScreenImage->InitRenderTarget(mWidth, mHeight, false);
    mScratchRenderTarget = std::make_unique<Image>(this);
    mScratchRenderTarget->SetName("scratchrendertarget");
    mScratchRenderTarget->InitRenderTarget(mWidth, mHeight, false);
    // Setting the target also loads the projection for its size.
    SetRenderTarget(mScreenImage.get());
}

void GraphicsDevice::ReleaseDeviceObjects()
{
    {
        AutoCrit hold(mImagesLock);
        for (auto& entry : mImages) {
            // Each texture is dropped and its pixels marked dirty, so a later UploadBits can
            // rebuild it on a new or reset GPU.
            entry.second->ReleaseTexture();
            entry.second->MarkBitsDirty();
        }
    }
    // The shaders stay, to be made again when next bound.
    for (GraphicsPixelShader* shader : mPixelShaders)
        shader->ReleaseProgram();
    for (GraphicsVertexShader* shader : mVertexShaders)
        shader->ReleaseProgram();
    // Forgets the bound vertex shader, since its program is gone.
    mVertexShader = nullptr;
}

void GraphicsDevice::ReleaseDevice()
{
    ReleaseDeviceObjects();
    mGpu.reset();
}

bool GraphicsDevice::CanUseGpu() const
{
    // False without a GPU, and false on any thread other than the one that created it.
    return mGpu && Platform::CurrentThreadId() == mGpuThread;
}

bool GraphicsDevice::Redraw()
{
    if (!mReady || !mGpu)
        return false;
    // A lost device is tested and reset if possible before drawing; otherwise the frame is
    // skipped.
    if (mDeviceLost && !RecoverLostDevice())
        return false;
    // Sets the busy mark for the frame; Present calls the matching Unlock.
    Lock();
    // No pixel shader: the GPU's built-in stage multiplies the stage-0
    // texture by the vertex colour.
    mGpu->BindPixelProgram(0);
    mPixelShader = nullptr;
    mVertexShader = nullptr;
    SetVertexShader(mDefaultVertexShader);
    // Wrapping is off for sampler 0 and on for sampler 1.
    mGpu->SetSamplerWrap(0, false, false);
    mGpu->SetSamplerWrap(1, true, true);
    mDrawMode = 0;
    // The back buffer is not cleared here: Present fills all of it.
    SetRenderTarget(mScreenImage.get());
    Clear(kOpaqueBlack);
    SetColorARGB(kOpaqueWhite);
    SetColor2ARGB(kOpaqueWhite);
    SetPremultipliedAlpha(true, true);
    ClearClipRect();
    return true;
}

bool GraphicsDevice::RecoverLostDevice()
{
    // NotReset releases the device objects, resets the GPU, tells the listener, remakes the screen
    // targets and clears the lost flag. A failed reset, Lost or Failed each sleep 500 ms and
    // return false, so the next Redraw tries again.
    switch (mGpu->TestDevice()) {
    case GpuStatus::Ok:
        return true;
    case GpuStatus::NotReset:
        ReleaseDeviceObjects();
        if (!mGpu->Reset())
            break;
        if (mListener)
            mListener->DeviceReset();
        CreateScreenTargets();
        mDeviceLost = false;
        return true;
    case GpuStatus::Lost:
    case GpuStatus::Failed:
        break;
    }
    SYS()->Sleep(kLostDeviceMilliseconds);
    return false;
}

bool GraphicsDevice::Present()
{
    if (mListener)
        mListener->BeforePresent();
    const Gpu::TextureId source = GpuTextureOf(mScreenImage.get());
    // Unlock is still called on this early return, so the Lock taken in Redraw stays balanced.
    if (!mGpu || !source) {
        Unlock();
        return false;
    }
    int backWidth = 0;
    int backHeight = 0;
    mGpu->GetBackBufferSize(backWidth, backHeight);
    // The screen image is fitted to the back-buffer size as read at this moment.
    mViewRect = FitInBackBuffer(mScreenImage->GetWidth(), mScreenImage->GetHeight(), backWidth, backHeight);
    // In full screen the system viewport follows the fitted rectangle.
    if (!IsWindowed())
        SYS()->SetViewport(mViewRect.x, mViewRect.y, mViewRect.width, mViewRect.height);
    mGpu->DrawToBackBuffer(source, mViewRect.x, mViewRect.y, mViewRect.width, mViewRect.height);
    const GpuStatus status = mGpu->Present();
    // The present time goes to the pacing record made in CreateDevice.
    mPacing.NotePresent(mClock.Milliseconds());
    Unlock();
    switch (status) {
    case GpuStatus::Ok:
        return true;
    case GpuStatus::Lost:
        // Only flags the loss; the next Redraw tries to recover.
        mDeviceLost = true;
        return false;
    case GpuStatus::NotReset:
        // Device objects are released and the GPU is reset at once, and the result of Reset is
        // returned.
        ReleaseDeviceObjects();
        return mGpu->Reset();
    case GpuStatus::Failed:
        break;
    }
    return false;
}

void GraphicsDevice::UpdateViewRect()
{
    if (!mGpu)
        return;
    // The window has no high-density scaling: its client area and its back
    // buffer have the same size.
    mGpu->GetBackBufferSize(mClientWidth, mClientHeight);
    // Stores the client size and the centred picture rectangle.
    mViewRect = CentreInClientArea(mWidth, mHeight, mClientWidth, mClientHeight);
}

void GraphicsDevice::GetScreenRect(Rect& rect)
{
    if (IsWindowed())
        rect = Rect(mBackBufferWidth / 2 - mWidth / 2, mBackBufferHeight / 2 - mHeight / 2, mWidth, mHeight);
    else
        rect = Rect(0, 0, mWidth, mHeight);
}

void GraphicsDevice::GetDesktopMode(int& width, int& height, int& refreshRate)
{
    Platform::GetDesktopDisplayMode(width, height, refreshRate);
}

IGraphicsTexture* GraphicsDevice::CreateTexture()
{
    SYS()->LogLine("GraphicsDevice::CreateTexture1");
    IGraphicsTexture* texture = new GraphicsTexture(this);
    SYS()->LogLine("GraphicsDevice::CreateTexture3");
    return texture;
}

uint32_t GraphicsDevice::GetAvailableTextureMem()
{
    return mGpu ? mGpu->GetAvailableTextureMemory() : 0;
}

void GraphicsDevice::Lock()
{
    AutoCrit hold(mLock);
    // Clear reads mBusy to learn whether a frame already holds the busy mark.
    mBusy = true;
}

void GraphicsDevice::Unlock()
{
    AutoCrit hold(mLock);
    mBusy = false;
}

// ---------------------------------------------------------------------------
// Image registry

void GraphicsDevice::AddImage(Image* image)
{
    if (!image)
        return;
    AutoCrit hold(mImagesLock);
    // An image added twice loses its old entry and gets a fresh serial.
    RemoveImage(image);
    image->SetSerial(mNextImageSerial++);
    mImages[image->GetSerial()] = image;
}

void GraphicsDevice::RemoveImage(Image* image)
{
    if (!image)
        return;
    AutoCrit hold(mImagesLock);
    const auto found = mImages.find(image->GetSerial());
    // The entry is erased only when the serial maps to this very image.
    if (found != mImages.end() && found->second == image)
        mImages.erase(found);
    // A removed image can no longer be the render target.
    if (mRenderTarget == image)
        mRenderTarget = nullptr;
}

size_t GraphicsDevice::GetImageCount()
{
    AutoCrit hold(mImagesLock);
    return mImages.size();
}

// ---------------------------------------------------------------------------
// Render targets

Gpu::TextureId GraphicsDevice::GpuTextureOf(Image* image)
{
    // Gives 0 for a null image, an image without a texture, or a texture of another type.
    auto* texture = dynamic_cast<GraphicsTexture*>(image ? image->GetTexture() : nullptr);
    return texture ? texture->GetGpuTexture() : 0;
}

bool GraphicsDevice::SetRenderTarget(Image* image)
{
    if (!image || !mGpu)
        return false;
    // An image without a texture gets one now, at its own size.
    if (!image->GetTexture())
        image->Init(image->GetWidth(), image->GetHeight(), true);
    const Gpu::TextureId texture = GpuTextureOf(image);
    // On failure the previous target and projection stay in place.
    if (!texture || !mGpu->SetRenderTarget(texture))
        return false;
    mRenderTarget = image;
    SetupProjection();
    return true;
}

void GraphicsDevice::SetupProjection()
{
    const float width = static_cast<float>(mRenderTarget ? mRenderTarget->GetWidth() : mWidth);
    const float height = static_cast<float>(mRenderTarget ? mRenderTarget->GetHeight() : mHeight);
    // Rows of scale (2 / w, -2 / h, 1) x translate (-w / 2, -h / 2, 0):
    // pixel (x, y) goes to clip (2x / w - 1, 1 - 2y / h).
    const float rows[16] = { 2.0f / width, 0, 0, -1, 0, -2.0f / height, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1 };
    // Example for 800x600: pixel (0, 0) maps to clip (-1, 1) and pixel (800, 600) maps to (1, -1).
    mGpu->SetConstants(Platform::ShaderStage::Vertex, 0, rows, 16);
}

bool GraphicsDevice::Clear(uint32_t color)
{
    if (!mGpu)
        return false;
    // Inside a frame, between Redraw and Present, the busy mark is already set; a clear outside a
    // frame sets and clears the mark itself.
    const bool framed = mBusy;
    if (!framed)
        Lock();
    mGpu->Clear(color);
    if (!framed)
        Unlock();
    return true;
}

bool GraphicsDevice::ReadRenderTargetBits(Image* image, std::vector<uint32_t>& pixels)
{
    if (!mGpu)
        return false;
    // A null image reads the back buffer.
    if (!image)
        return mGpu->ReadPixels(Gpu::kBackBuffer, pixels);
    // Only images that were made as render targets and have a texture can be read.
    if (!image->GetTexture() || !(image->GetFlags() & Image::kRenderTarget))
        return false;
    const Gpu::TextureId texture = GpuTextureOf(image);
    return texture && mGpu->ReadPixels(texture, pixels);
}

bool GraphicsDevice::CopyRenderTargetToImage(Image* image)
{
    if (!image || !mGpu)
        return false;
    // The current render target is the source; with no current target the copy returns false.
    const Gpu::TextureId source = GpuTextureOf(mRenderTarget);
    // A destination without a texture becomes a render target of its own size.
    if (!image->GetTexture())
        image->InitRenderTarget(image->GetWidth(), image->GetHeight(), true);
    const Gpu::TextureId destination = GpuTextureOf(image);
    return source && destination && mGpu->StretchCopy(source, destination);
}

ImageRef GraphicsDevice::GetSharedRenderTarget(int width, int height, int tag)
{
    // One record per (width, height, tag); operator[] creates an empty record the first time a key
    // is seen.
    std::unique_ptr<ImageRefData>& record = mSharedRenderTargets[std::make_tuple(width, height, tag)];
    if (!record) {
        record = std::make_unique<ImageRefData>();
        record->mImage = new Image(this);
        record->mImage->SetName("shared render target");
        record->mImage->InitRenderTarget(width, height, false);
    }
    return ImageRef(record.get());
}

void GraphicsDevice::ReleaseUnusedRenderTargets()
{
    for (auto entry = mSharedRenderTargets.begin(); entry != mSharedRenderTargets.end();) {
        // Records with a reference count of zero lose their image, and erase returns the next
        // entry.
        if (entry->second->mRefCount == 0) {
            delete entry->second->mImage;
            entry = mSharedRenderTargets.erase(entry);
        } else {
            ++entry;
        }
    }
}

bool GraphicsDevice::SaveScreenshot(const std::string& path)
{
    ImageLib::Bitmap bitmap;
    std::vector<uint32_t> pixels;
    if (!ReadScreenshotPixels(pixels, bitmap.mWidth, bitmap.mHeight))
        return false;
    // The pixels are copied into the bitmap's own array.
    bitmap.mBits = std::make_unique<uint32_t[]>(pixels.size());
    std::copy(pixels.begin(), pixels.end(), bitmap.mBits.get());
    return ImageLib::SavePNG(path, bitmap);
}

bool GraphicsDevice::ReadScreenshotPixels(std::vector<uint32_t>& pixels, int& width, int& height)
{
    // In a window, the current target as drawn, alpha included; in full
    // screen, the picture shown (the screen image), opaque.
    Image* source = IsWindowed() ? mRenderTarget : mScreenImage.get();
    if (!source || !ReadRenderTargetBits(source, pixels))
        return false;
    width = source->GetWidth();
    height = source->GetHeight();
    if (!IsWindowed()) {
        // Every pixel's alpha is forced to 0xFF.
        for (uint32_t& pixel : pixels)
            pixel |= kOpaqueBlack;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Drawing state

void GraphicsDevice::SetColorARGB(uint32_t color)
{
    mColor = color;
    // The premultiplied copy is kept alongside the plain colour.
    mPremultipliedColor = Premultiplied(color);
}

void GraphicsDevice::Translate(int dx, int dy)
{
    mOriginX += dx;
    mOriginY += dy;
}

void GraphicsDevice::ClearClipRect()
{
    mClipRect = Rect(0, 0, mWidth, mHeight);
    // The scissor covers the whole virtual size.
    if (mGpu)
        mGpu->SetScissor(0, 0, mWidth, mHeight);
}

bool GraphicsDevice::SetReservedValue(int value)
{
    mReservedValue = value;
    return true;
}

void GraphicsDevice::SetDrawMode(int mode)
{
    if (mode == mDrawMode)
        return;
    mDrawMode = mode;
    // Mode 0 blends with inverse source alpha and mode 1 uses destination factor One. Any other
    // mode is recorded but keeps the current blend.
    if (mode == 0)
        mDestinationBlend = BlendFactor::InverseSourceAlpha;
    else if (mode == 1)
        mDestinationBlend = BlendFactor::One;
    else
        return;
    ApplyBlend();
}

void GraphicsDevice::SetPremultipliedAlpha(bool premultiplied, bool force)
{
    if (premultiplied == IsPremultipliedAlpha() && !force)
        return;
    mPremultipliedAlpha = premultiplied;
    // Premultiplied colours take source factor One, while plain colours are scaled by their alpha.
    mSourceBlend = premultiplied ? BlendFactor::One : BlendFactor::SourceAlpha;
    ApplyBlend();
}

void GraphicsDevice::ApplyBlend()
{
    // Without a GPU the factors are only stored; the forced SetPremultipliedAlpha in CreateDevice
    // applies them to a new GPU.
    if (mGpu)
        mGpu->SetBlend(mSourceBlend, mDestinationBlend);
}

void GraphicsDevice::BeginPerfEvent(const std::string& name)
{
    // Perf groups and markers are skipped when no GPU exists.
    if (mGpu)
        mGpu->PushGroup(name);
}

void GraphicsDevice::EndPerfEvent()
{
    if (mGpu)
        mGpu->PopGroup();
}

void GraphicsDevice::SetPerfMarker(const std::string& name)
{
    if (mGpu)
        mGpu->Marker(name);
}
