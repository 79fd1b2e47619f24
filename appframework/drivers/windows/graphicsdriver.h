#pragma once

#include "appframework/critsect.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/platform/clock.h"
#include "appframework/platform/gpu.h"
#include "appframework/platform/presentpacing.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class GraphicsPixelShader;
class GraphicsVertexShader;

// The graphics device over the platform's GPU layer. Until Init has made a
// GPU on a window it draws nothing: Redraw answers false.
//
// Every frame is drawn into the screen image of the virtual resolution;
// Present stretches it into the window's back buffer with its aspect ratio
// kept. The device knows every live Image (its registry), so that it can
// drop their textures when it makes its GPU again; they upload again from
// their pixels, or reload by name, when next used. It lists the shaders it
// made for the same reason.
//
// Every operation is one GPU draw of vertices from memory (the GPU joins
// consecutive draws that share their state into one submission). Drawing
// runs on the main thread between Redraw and Present.
class GraphicsDevice final : public IGraphicsDevice {
public:
    // Makes the GPU of a window; null with the reason in error.
    using GpuFactory = std::function<std::unique_ptr<Platform::Gpu>(
        Platform::Window* window, bool vsync, std::string& error)>;

    // A device on the platform's OpenGL GPU.
    GraphicsDevice();
    // A device on GPUs from the factory (tests pass fakes), timing its
    // presents by the clock.
    explicit GraphicsDevice(GpuFactory factory, Platform::Clock& clock = Platform::SystemClock());
    ~GraphicsDevice() override;
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // The GPUs made from the next Init on come from the factory (a benchmark
    // watches the game's drawing through it).
    void SetGpuFactory(GpuFactory factory) { mGpuFactory = std::move(factory); }

    // When no GPU can be made on the window after a few tries, the process
    // ends with a message.
    bool Init(Platform::Window* window, int width, int height, bool windowed, bool use32BitColor,
        bool vsync) override;
    bool Redraw() override;
    bool Present() override;
    IGraphicsTexture* CreateTexture() override;

    Image* LoadImage(const std::string& path, Image* target) override;
    Image* CreateImageFromBitmap(ImageLib::Bitmap* bitmap, Image* target) override;
    IGraphicsPixelShader* CreatePixelShader(const std::string& path) override;
    IGraphicsVertexShader* CreateVertexShader(const std::string& path) override;

    void DrawImageStretched(Image* image, int x, int y, int width, int height) override;
    void DrawImageDual(Image* image0, Image* image1, const Rect& destination, const Rect& source0,
        const Rect& source1) override;
    void DrawImage(Image* image, const Rect& destination, const Rect& source) override;
    void DrawImageRect(Image* image, const Rect& destination) override;
    void DrawImageSrc(Image* image, int x, int y, const Rect& source) override;
    void DrawImageAt(Image* image, int x, int y) override;
    void DrawImageMirror(Image* image, int x, int y, bool mirror) override;
    void DrawImageBox(const Rect& source, const Rect& destination, Image* image) override;
    void DrawImageBoxRect(const Rect& destination, Image* image) override;
    void DrawImageCelRect(Image* image, const Rect& destination, int column, int row) override;
    void DrawImageCel(Image* image, int x, int y, int column, int row) override;
    void DrawImageCelIndexRect(Image* image, const Rect& destination, int cel) override;
    void DrawImageCelIndex(Image* image, int x, int y, int cel) override;
    void DrawImageRotated(Image* image, int x, int y, float angle, const Rect& source, float centreX,
        float centreY, float scale) override;
    void DrawImageRotatedCentered(
        Image* image, int x, int y, float angle, const Rect& source, bool centred, float scale) override;
    void DrawImageRotatedCel(Image* image, int x, int y, float angle, bool centred, float scale) override;
    void DrawImageTransformed(
        Image* image, const Matrix3& matrix, const Vertex (&corners)[4], int x, int y) override;
    void DrawImageMatrix(Image* image, const Matrix3& matrix, const Rect& source, int x, int y) override;
    void DrawImageMatrixAt(Image* image, const Matrix3& matrix, int x, int y) override;
    void DrawTrianglesTex(Image* image0, Image* image1, const Vertex* vertices, int triangleCount) override;

    void FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3) override;
    void FillRectR(const Rect& rect) override;
    void FillRect(int x, int y, int width, int height) override;
    void DrawRectR(const Rect& rect) override;
    void DrawRect(int x, int y, int width, int height) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;

    bool DrawPrimitiveUP(int type, int primitiveCount, const Vertex* vertices) override;
    bool DrawPrimitive(int type, int primitiveCount, int unused1, int unused2) override;
    bool DrawPrimitiveRange(int type, int primitiveCount, int firstVertex) override;
    bool SetStreamSource(int stream, IGraphicsVertexBuffer* buffer) override;
    IGraphicsVertexBuffer* CreateVertexBuffer() override;
    IGraphicsIndexBuffer* CreateIndexBuffer() override;

    void SetPixelShader(IGraphicsPixelShader* shader) override;
    IGraphicsPixelShader* GetPixelShader() override { return mPixelShader; }
    bool SetPixelShaderConstantI(int reg, int value) override;
    bool SetPixelShaderConstant(int reg, float value) override;
    bool SetPixelShaderConstants(int firstRegister, const float* values, int count) override;
    bool GetPixelShaderConstant(int firstRegister, float* values, int count) override;
    void SetVertexShader(IGraphicsVertexShader* shader) override;
    IGraphicsVertexShader* GetVertexShader() override { return mVertexShader; }
    bool SetVertexShaderConstantI(int reg, int value) override;
    bool SetVertexShaderConstant(int reg, float value) override;
    bool SetVertexShaderConstants(int firstRegister, const float* values, int count) override;
    bool GetVertexShaderConstant(int firstRegister, float* values, int count) override;

    bool SetTextureImage(int stage, Image* image) override;
    bool SetTexture(int stage, IGraphicsTexture* texture) override;
    void SetSamplerMode(int stage, bool wrapU, bool wrapV) override;

    void IncBatchCount() override { ++mBatchDepth; }
    void DecBatchCount() override { --mBatchDepth; }
    bool InBatch() override { return mBatchDepth > 0; }

    void SetColorARGB(uint32_t color) override;
    Color GetColor() override { return Color(mColor); }
    void SetColor2ARGB(uint32_t color) override { mPremultipliedColor = color; }
    Color GetColor2() override { return Color(mPremultipliedColor); }

    void SetFontByName(const std::string& name) override;
    void SetFont(AppLib::Font* font) override { mFont = font; }
    AppLib::Font* GetFont() override { return mFont; }
    void DrawStringInRect(const std::u16string& text, const Rect& rect, bool centreHorizontally,
        bool centreVertically) override;
    int DrawString(const std::u16string& text, int x, int y) override;
    Rect DrawStringInRectEx(const std::u16string& text, const Rect& rect, bool centreHorizontally,
        bool centreVertically, bool draw) override;
    int StringWidthNarrow(const std::string& text) override;
    int StringWidth(const std::u16string& text) override;
    int GetWrappedTextHeight(int width, const std::u16string& text) override;

    void Translate(int dx, int dy) override;
    void SetClipRectR(const Rect& rect) override;
    void SetClipRect(int x, int y, int width, int height) override;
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
    bool CopyRenderTargetToImage(Image* image) override;
    ImageRef GetSharedRenderTarget(int width, int height, int tag) override;
    void ReleaseUnusedRenderTargets() override;
    bool SaveScreenshot(const std::string& path) override;

    void SetDepthTest(bool on) override { mDepthTest = on; }
    void SetDepthCompare(bool on) override { mDepthCompare = on; }
    void ClearDepthRect(int, int, int, int) override { }

    void Lock() override;
    void Unlock() override;
    int GetMaxTextureWidth() override { return mMaxTextureWidth; }
    int GetMaxTextureHeight() override { return mMaxTextureHeight; }
    uint32_t GetAvailableTextureMem() override;

    bool IsWindowed() override { return mWindowed; }
    void Set32BitColor(bool use32BitColor) override { m32BitColor = use32BitColor; }
    void SetVSync(bool vsync) override { mVSync = vsync; }
    // The least time in milliseconds to leave between two frames, so that
    // they are not shown faster than the display refreshes where the
    // driver's presents do not keep that pace themselves; 0 when they do.
    uint32_t GetFramePacing() const { return mPacing.GetFrameInterval(); }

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

    // Makes the image drawable: the image, or its atlas when it is packed
    // into one, gets a texture (a render target a new cleared one, another
    // image its pixels uploaded or, failing that, its file loaded again by
    // its name), and the listener hears of the draw. False when the image is
    // null or cannot be made drawable.
    bool PrepareImage(Image* image);
    // The colour of untinted vertices: the premultiplied colour while
    // premultiplied alpha is on (with alpha 0 in additive mode), else the
    // current colour.
    uint32_t GetVertexColor() const;

    // Forget a shader being deleted; a bound one is unbound.
    void RemovePixelShader(GraphicsPixelShader* shader);
    void RemoveVertexShader(GraphicsVertexShader* shader);

    // The GPU; null before Init. Main thread.
    Platform::Gpu* GetGpu() { return mGpu.get(); }
    // Counts the GPUs the device has made: GPU objects (programs, buffers)
    // made under another count are gone.
    uint32_t GetGpuGeneration() const { return mGpuGeneration; }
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
    // Draws four corners (top-left, top-right, bottom-right, bottom-left)
    // as two triangles with the texture image on stage 0.
    void DrawQuad(Vertex (&corners)[4], Image* textureImage);
    // Sets the corner colours of an image draw.
    void ColourCorners(Vertex (&corners)[4]) const;
    // A vertex of an untextured draw: inside the white image.
    Vertex ShapeVertex(float x, float y) const;
    // Draws untextured vertices with the white image on stage 0, with the
    // bound pixel shader or, unless kept, without one; false when nothing
    // was drawn.
    bool DrawShape(int type, int primitiveCount, const Vertex* vertices, bool keepPixelShader);
    // The GPU primitive of a primitive type of the interface (0 to 4); false
    // for another type.
    static bool ToPrimitive(int type, Platform::Primitive& primitive);
    // The vertices that count primitives take.
    static int VertexCount(Platform::Primitive primitive, int primitiveCount);
    // Shows a shader error ("shader error" as title) on the device window.
    void ReportShaderError(const char* text);
    bool SetConstants(Platform::ShaderStage stage, int firstRegister, const float* values, int count);
    bool SetIntegerConstant(Platform::ShaderStage stage, int reg, int value);
    void DeleteShaders();
    // Reads the pixels SaveScreenshot writes; false when there are none.
    bool ReadScreenshotPixels(std::vector<uint32_t>& pixels, int& width, int& height);

    GpuFactory mGpuFactory;
    Platform::Clock& mClock;
    // Watches the presents of the current GPU.
    Platform::PresentPacing mPacing { 0 };
    std::unique_ptr<Platform::Gpu> mGpu;
    uint32_t mGpuThread = 0;
    uint32_t mGpuGeneration = 0;

    // Made with the first GPU; listed in mVertexShaders.
    GraphicsVertexShader* mDefaultVertexShader = nullptr;
    // Every shader the device made and nobody deleted yet.
    std::vector<GraphicsPixelShader*> mPixelShaders;
    std::vector<GraphicsVertexShader*> mVertexShaders;
    IGraphicsPixelShader* mPixelShader = nullptr;
    IGraphicsVertexShader* mVertexShader = nullptr;
    // The GPU texture last bound on each stage.
    Platform::Gpu::TextureId mStageTextures[2] = { 0, 0 };

    AppLib::Font* mFont = nullptr;
    // Copy of the vertices of the draw in progress; only grows.
    std::vector<Vertex> mVertexScratch;
    // Depth state as the game set it. The GPU has no depth buffer, so
    // nothing acts on it.
    bool mDepthTest = true;
    bool mDepthCompare = false;
    // Shared render targets by (width, height, tag); each record owns its
    // image.
    std::map<std::tuple<int, int, int>, std::unique_ptr<ImageRefData>> mSharedRenderTargets;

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
