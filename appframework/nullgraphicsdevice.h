/*
 * Every override is inline, keeps no state and ignores its arguments, so calls may come in any
 * order from any caller. Calls that only have to succeed, such as Init, Redraw, Present, the
 * primitive, stream and shader-constant setters, Clear and SetReservedValue, answer true. Calls
 * that would hand back a resource or pixel data (textures, shaders, buffers, render targets,
 * screenshots, constant reads) answer null or false. Every other size, width, height and colour
 * query answers zero or a default value.
 */
#pragma once

#include "appframework/graphicsdevice.h"

// A graphics device that draws nothing and answers every question with a
// neutral value; it makes no textures, so its images keep their pixels in
// memory only. Tools that build images without a window (the sample-content
// generator) draw on it, and test fakes derive from it and override what
// they watch.
class NullGraphicsDevice : public IGraphicsDevice {
public:
    // The one size this device reports other than zero, answered for both the width and the height
    // limit.
    static constexpr int kMaxTextureSize = 4096;

    // Succeeds without looking at the window or the size and mode flags, so the device can be
    // started with a null window.
    bool Init(Platform::Window*, int, int, bool, bool, bool) override { return true; }
    bool Redraw() override { return true; }
    bool Present() override { return true; }
    // No texture is made, and the two image loaders below return no image and leave the passed
    // image as it was.
    IGraphicsTexture* CreateTexture() override { return nullptr; }
    Image* LoadImage(const std::string&, Image*) override { return nullptr; }
    Image* CreateImageFromBitmap(ImageLib::Bitmap*, Image*) override { return nullptr; }
    // The shader and buffer factories all answer null, and the matching Get calls answer null
    // whatever was set.
    IGraphicsPixelShader* CreatePixelShader(const std::string&) override { return nullptr; }
    IGraphicsVertexShader* CreateVertexShader(const std::string&) override { return nullptr; }
    // All image drawing is dropped, whatever image, rectangle or matrix is passed, null included.
    void DrawImageStretched(Image*, int, int, int, int) override { }
    void DrawImageDual(Image*, Image*, const Rect&, const Rect&, const Rect&) override { }
    void DrawImage(Image*, const Rect&, const Rect&) override { }
    void DrawImageRect(Image*, const Rect&) override { }
    void DrawImageSrc(Image*, int, int, const Rect&) override { }
    void DrawImageAt(Image*, int, int) override { }
    void DrawImageMirror(Image*, int, int, bool) override { }
    void DrawImageBox(const Rect&, const Rect&, Image*) override { }
    void DrawImageBoxRect(const Rect&, Image*) override { }
    void DrawImageCelRect(Image*, const Rect&, int, int) override { }
    void DrawImageCel(Image*, int, int, int, int) override { }
    void DrawImageCelIndexRect(Image*, const Rect&, int) override { }
    void DrawImageCelIndex(Image*, int, int, int) override { }
    void DrawImageRotated(Image*, int, int, float, const Rect&, float, float, float) override { }
    void DrawImageRotatedCentered(Image*, int, int, float, const Rect&, bool, float) override { }
    void DrawImageRotatedCel(Image*, int, int, float, bool, float) override { }
    void DrawImageTransformed(Image*, const Matrix3&, const Vertex (&)[4], int, int) override { }
    void DrawImageMatrix(Image*, const Matrix3&, const Rect&, int, int) override { }
    void DrawImageMatrixAt(Image*, const Matrix3&, int, int) override { }
    void DrawTrianglesTex(Image*, Image*, const Vertex*, int) override { }
    void FillTriangle(float, float, float, float, float, float) override { }
    void FillRectR(const Rect&) override { }
    void FillRect(int, int, int, int) override { }
    void DrawRectR(const Rect&) override { }
    void DrawRect(int, int, int, int) override { }
    void DrawLine(int, int, int, int) override { }
    // The primitive calls report success without drawing anything.
    bool DrawPrimitiveUP(int, int, const Vertex*) override { return true; }
    bool DrawPrimitive(int, int, int, int) override { return true; }
    bool DrawPrimitiveRange(int, int, int) override { return true; }
    bool SetStreamSource(int, IGraphicsVertexBuffer*) override { return true; }
    IGraphicsVertexBuffer* CreateVertexBuffer() override { return nullptr; }
    IGraphicsIndexBuffer* CreateIndexBuffer() override { return nullptr; }
    void SetPixelShader(IGraphicsPixelShader*) override { }
    IGraphicsPixelShader* GetPixelShader() override { return nullptr; }
    bool SetPixelShaderConstantI(int, int) override { return true; }
    bool SetPixelShaderConstant(int, float) override { return true; }
    bool SetPixelShaderConstants(int, const float*, int) override { return true; }
    // Answers false and writes nothing into the buffer, so its contents must not be read after the
    // call; the vertex variant below behaves the same.
    bool GetPixelShaderConstant(int, float*, int) override { return false; }
    void SetVertexShader(IGraphicsVertexShader*) override { }
    IGraphicsVertexShader* GetVertexShader() override { return nullptr; }
    bool SetVertexShaderConstantI(int, int) override { return true; }
    bool SetVertexShaderConstant(int, float) override { return true; }
    bool SetVertexShaderConstants(int, const float*, int) override { return true; }
    bool GetVertexShaderConstant(int, float*, int) override { return false; }
    // Binding a texture or an image fails, unlike the shader-constant setters, which report
    // success.
    bool SetTextureImage(int, Image*) override { return false; }
    bool SetTexture(int, IGraphicsTexture*) override { return false; }
    void SetSamplerMode(int, bool, bool) override { }
    // Batch depth is not counted: InBatch answers false however often IncBatchCount was called.
    void IncBatchCount() override { }
    void DecBatchCount() override { }
    bool InBatch() override { return false; }
    // Colours are not stored: GetColor and GetColor2 answer a default Color whatever was set.
    void SetColorARGB(uint32_t) override { }
    Color GetColor() override { return Color(); }
    void SetColor2ARGB(uint32_t) override { }
    Color GetColor2() override { return Color(); }
    // No font is kept, so GetFont is null even right after SetFont.
    void SetFontByName(const std::string&) override { }
    void SetFont(AppLib::Font*) override { }
    AppLib::Font* GetFont() override { return nullptr; }
    // Text takes up no room: every width and height is 0, DrawString answers 0 and
    // DrawStringInRectEx a default Rect.
    void DrawStringInRect(const std::u16string&, const Rect&, bool, bool) override { }
    int DrawString(const std::u16string&, int, int) override { return 0; }
    Rect DrawStringInRectEx(const std::u16string&, const Rect&, bool, bool, bool) override { return Rect(); }
    int StringWidthNarrow(const std::string&) override { return 0; }
    int StringWidth(const std::u16string&) override { return 0; }
    int GetWrappedTextHeight(int, const std::u16string&) override { return 0; }
    void Translate(int, int) override { }
    // The clip is not tracked; GetClipRect answers a default Rect after any SetClipRect.
    void SetClipRectR(const Rect&) override { }
    void SetClipRect(int, int, int, int) override { }
    void ClearClipRect() override { }
    Rect GetClipRect() override { return Rect(); }
    bool SetReservedValue(int) override { return true; }
    int GetDrawMode() override { return 0; }
    void SetDrawMode(int) override { }
    void BeginPerfEvent(const std::string&) override { }
    void EndPerfEvent() override { }
    void SetPerfMarker(const std::string&) override { }
    // Render targets can neither be set nor read back; ReadRenderTargetBits leaves the vector as
    // it was.
    bool SetRenderTarget(Image*) override { return false; }
    Image* GetRenderTarget() override { return nullptr; }
    bool Clear(uint32_t) override { return true; }
    bool ReadRenderTargetBits(Image*, std::vector<uint32_t>&) override { return false; }
    Image* GetScratchRenderTarget() override { return nullptr; }
    Image* GetScreenImage() override { return nullptr; }
    bool CopyRenderTargetToImage(Image*) override { return false; }
    // A default ImageRef for any requested size.
    ImageRef GetSharedRenderTarget(int, int, int) override { return ImageRef(); }
    void ReleaseUnusedRenderTargets() override { }
    bool SaveScreenshot(const std::string&) override { return false; }
    void SetDepthTest(bool) override { }
    void SetDepthCompare(bool) override { }
    void ClearDepthRect(int, int, int, int) override { }
    // Locking does nothing, as there is no state for a lock to guard.
    void Lock() override { }
    void Unlock() override { }
    int GetMaxTextureWidth() override { return kMaxTextureSize; }
    int GetMaxTextureHeight() override { return kMaxTextureSize; }
    // No texture memory is reported as available.
    uint32_t GetAvailableTextureMem() override { return 0; }
    // Answers windowed even though Init kept no window.
    bool IsWindowed() override { return true; }
    void Set32BitColor(bool) override { }
    void SetVSync(bool) override { }
    // The screen is 0 by 0, matching the zeros GetDesktopMode writes.
    int GetWidth() override { return 0; }
    int GetHeight() override { return 0; }
    void GetDesktopMode(int& width, int& height, int& refreshRate) override
    {
        // All three outputs are written, so callers get zeros rather than leftover values.
        width = height = refreshRate = 0;
    }
    // The listener is dropped, so nothing is ever reported to it.
    void SetListener(GraphicsDeviceListener*) override { }
    void GetScreenRect(Rect& rect) override { rect = Rect(); }
};
