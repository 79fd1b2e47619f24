#pragma once

#include "appframework/critsect.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/platform/gpu.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

// The graphics device over the platform's GPU layer. Until Init has made a
// GPU on a window it draws nothing: Redraw answers false.
//
// Every frame is drawn into the screen image of the virtual resolution;
// Present stretches it into the window's back buffer with its aspect ratio
// kept. The device knows every live Image (its registry), so that it can
// drop their textures when it makes its GPU again; they upload again from
// their pixels, or reload by name, when next used.
class GraphicsDevice final : public IGraphicsDevice {
public:
    // Makes the GPU of a window; null with the reason in error.
    using GpuFactory = std::function<std::unique_ptr<Platform::Gpu>(
        Platform::Window* window, bool vsync, std::string& error)>;

    // A device on the platform's OpenGL GPU.
    GraphicsDevice();
    // A device on GPUs from the factory (tests pass fakes).
    explicit GraphicsDevice(GpuFactory factory);
    ~GraphicsDevice() override;
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // When no GPU can be made on the window after a few tries, the process
    // ends with a message.
    bool Init(Platform::Window* window, int width, int height, bool windowed, bool use32BitColor,
        bool vsync) override;
    bool Redraw() override;
    bool Present() override;
    IGraphicsTexture* CreateTexture() override;

    void IncBatchCount() override { ++mBatchDepth; }
    void DecBatchCount() override { --mBatchDepth; }
    bool InBatch() override { return mBatchDepth > 0; }

    void SetColorARGB(uint32_t color) override;
    Color GetColor() override { return Color(mColor); }
    void SetColor2ARGB(uint32_t color) override { mPremultipliedColor = color; }
    Color GetColor2() override { return Color(mPremultipliedColor); }

    void Translate(int dx, int dy) override;
    void ClearClipRect() override;
    Rect GetClipRect() override { return mClipRect; }
    bool SetReservedValue(int value) override;
    int GetDrawMode() override { return mDrawMode; }
    void SetDrawMode(int mode) override;

    void BeginPerfEvent(const std::string& name) override;
    void EndPerfEvent() override;
    void SetPerfMarker(const std::string& name) override;

    bool SetRenderTarget(Image* image) override;
    Image* GetRenderTarget() override { return mRenderTarget; }
    bool Clear(uint32_t color) override;
    bool ReadRenderTargetBits(Image* image, std::vector<uint32_t>& pixels) override;
    Image* GetScratchRenderTarget() override { return mScratchRenderTarget.get(); }
    Image* GetScreenImage() override { return mScreenImage.get(); }

    void Lock() override;
    void Unlock() override;
    int GetMaxTextureWidth() override { return mMaxTextureWidth; }
    int GetMaxTextureHeight() override { return mMaxTextureHeight; }
    uint32_t GetAvailableTextureMem() override;

    bool IsWindowed() override { return mWindowed; }
    void Set32BitColor(bool use32BitColor) override { m32BitColor = use32BitColor; }
    void SetVSync(bool vsync) override { mVSync = vsync; }

    void AddImage(Image* image) override;
    void RemoveImage(Image* image) override;

    void SetPremultipliedAlpha(bool premultiplied, bool force) override;
    int GetWidth() override { return mWidth; }
    int GetHeight() override { return mHeight; }
    void GetDesktopMode(int& width, int& height, int& refreshRate) override;
    void SetListener(GraphicsDeviceListener* listener) override { mListener = listener; }
    void GetScreenRect(Rect& rect) override;

    // Drops every image's texture and the GPU (and its context); Init makes
    // them again. Call it before the window goes.
    void ReleaseDevice();
    // Reads the client area again and centres the picture in it with its
    // aspect ratio kept (mViewRect); after a resize.
    void UpdateViewRect();

    // The GPU; null before Init. Main thread.
    Platform::Gpu* GetGpu() { return mGpu.get(); }
    // Whether the calling thread may use the GPU now.
    bool CanUseGpu() const;
    bool IsDeviceLost() const { return mDeviceLost; }
    // Number of images in the registry.
    size_t GetImageCount();

private:
    void CreateDevice();
    void ReleaseDeviceObjects();
    void CreateScreenTargets();
    // Loads the projection from render-target pixels to clip space into
    // vertex registers c0 to c3.
    void SetupProjection();
    void ApplyBlend();
    // After a lost device: true once the device may draw again.
    bool RecoverLostDevice();
    // The GPU texture of an image of this device; 0 when it has none.
    Platform::Gpu::TextureId GpuTextureOf(Image* image);

    GpuFactory mGpuFactory;
    std::unique_ptr<Platform::Gpu> mGpu;
    uint32_t mGpuThread = 0;

    int mWidth = 0;
    int mHeight = 0;
    int mBackBufferWidth = 0;
    int mBackBufferHeight = 0;
    int mRefreshRate = 0;
    Platform::Window* mWindow = nullptr;
    int mClientWidth = 0;
    int mClientHeight = 0;
    bool mWindowed = true;
    int mDrawMode = 0;
    uint32_t mColor = 0xFFFFFFFF;
    uint32_t mPremultipliedColor = 0xFFFFFFFF;
    bool mReady = false;
    Rect mClipRect;
    int mReservedValue = 0;
    std::unique_ptr<Image> mScreenImage;
    std::unique_ptr<Image> mScratchRenderTarget;
    Image* mRenderTarget = nullptr;
    std::unique_ptr<Image> mWhiteImage;

    // Registry of live images by serial number. The loading thread makes
    // images too, hence the lock.
    CritSect mImagesLock;
    std::map<int, Image*> mImages;
    int mNextImageSerial = 1;

    CritSect mLock; // guards mBusy
    bool mBusy = false;
    int mMaxTextureWidth = 0;
    int mMaxTextureHeight = 0;
    bool mDeviceLost = false;
    int mBatchDepth = 0;
    GraphicsDeviceListener* mListener = nullptr;
    Platform::BlendFactor mSourceBlend = Platform::BlendFactor::One;
    Platform::BlendFactor mDestinationBlend = Platform::BlendFactor::InverseSourceAlpha;
};
