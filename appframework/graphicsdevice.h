#pragma once

#include "appframework/color.h"
#include "appframework/imageref.h"
#include "appframework/matrix3.h"
#include "appframework/platform/gpu.h"
#include "appframework/rect.h"

#include <cstdint>
#include <string>
#include <vector>

class IGraphicsIndexBuffer;
class IGraphicsPixelShader;
class IGraphicsTexture;
class IGraphicsVertexBuffer;
class IGraphicsVertexShader;
class Image;

namespace AppLib {
class Font;
}

namespace ImageLib {
class Bitmap;
}

namespace Platform {
class Window;
}

// The one vertex format of the device (32 bytes): x, y, z, colour
// 0xAARRGGBB, texture coordinates u, v (stage 0) and s, t (stage 1).
using Vertex = Platform::Vertex;

// The one drawing interface of the program. The game draws in a fixed
// virtual resolution: every frame goes into an off-screen screen image of
// that size, which Present shows stretched into the window with its aspect
// ratio kept. A frame is drawn between a Redraw that answered true and the
// Present that ends it. Main thread only, except Lock, Unlock, AddImage,
// RemoveImage and CreateTexture, which the loading thread may call too.
class IGraphicsDevice {
public:
    // Calls from the device to the application; each does nothing unless
    // overridden.
    class GraphicsDeviceListener {
    public:
        // What an image draw hands to BeforeDrawImage.
        struct DrawImageRecord {
            IGraphicsDevice* device = nullptr;
            Image* image = nullptr;
            uint32_t reserved[3] = { 0, 0, 0 };
        };

        // An image draw found its image ready and is about to draw it.
        virtual void BeforeDrawImage(const DrawImageRecord& /*record*/) { }
        // The frame's drawing is done; full-screen effects may be drawn into
        // the current render target before the picture is shown.
        virtual void BeforePresent() { }
        // The device was reset; its screen targets are about to be made
        // again. Shaders should be bound again here.
        virtual void DeviceReset() { }

    protected:
        // Listeners are never deleted through this interface.
        ~GraphicsDeviceListener() = default;
    };

    virtual ~IGraphicsDevice() = default;

    // Frame

    // (Re)creates the device on the window for a virtual resolution of
    // width x height. Images keep their pixels and names and upload again.
    virtual bool Init(
        Platform::Window* window, int width, int height, bool windowed, bool use32BitColor, bool vsync)
        = 0;
    // Starts a frame on the screen image, cleared to opaque black; false when
    // nothing may be drawn this time.
    virtual bool Redraw() = 0;
    // Ends the frame and shows it.
    virtual bool Present() = 0;

    // A new, empty texture.
    virtual IGraphicsTexture* CreateTexture() = 0;

    // Images from files and bitmaps

    // Loads an image file into the target, or into a new image (owned by the
    // caller) when the target is null, named by the path; null when the file
    // does not load.
    virtual Image* LoadImage(const std::string& path, Image* target) = 0;
    // Gives the target, or a new image when it is null, the bitmap's pixels,
    // offsets, cel grid and premultiplied flag. An image without a name is
    // named "bitmap img " followed by the bitmap's name.
    virtual Image* CreateImageFromBitmap(ImageLib::Bitmap* bitmap, Image* target) = 0;

    // Shaders

    // A new shader (owned by the caller) loaded from the path; it is returned
    // even when loading failed, and then binds as no shader.
    virtual IGraphicsPixelShader* CreatePixelShader(const std::string& path) = 0;
    virtual IGraphicsVertexShader* CreateVertexShader(const std::string& path) = 0;

    // Image draws. Positions are pixels of the current render target; the
    // origin is added to integer positions, and image corners lie half a
    // pixel up and left so that texel centres meet pixel centres. Images
    // are tinted by the vertex colour, or by the corner colours while
    // mUseCornerColors is set. A null image draws nothing.

    // Cel 0 stretched over the rectangle.
    virtual void DrawImageStretched(Image* image, int x, int y, int width, int height) = 0;
    // One quad with image0 on texture stage 0 and image1 on stage 1, each
    // through its own source rectangle, for the bound pixel shader to mix.
    virtual void DrawImageDual(
        Image* image0, Image* image1, const Rect& destination, const Rect& source0, const Rect& source1)
        = 0;
    // The source rectangle of the image drawn over the destination.
    virtual void DrawImage(Image* image, const Rect& destination, const Rect& source) = 0;
    // The whole image over the destination.
    virtual void DrawImageRect(Image* image, const Rect& destination) = 0;
    // The source rectangle unscaled at (x, y).
    virtual void DrawImageSrc(Image* image, int x, int y, const Rect& source) = 0;
    // The whole image unscaled at (x, y).
    virtual void DrawImageAt(Image* image, int x, int y) = 0;
    // The whole image at (x, y); mirrored, it extends to the left of x.
    virtual void DrawImageMirror(Image* image, int x, int y, bool mirror) = 0;
    // A nine-patch of the source: corners unscaled, edges and centre
    // stretched over the destination.
    virtual void DrawImageBox(const Rect& source, const Rect& destination, Image* image) = 0;
    virtual void DrawImageBoxRect(const Rect& destination, Image* image) = 0;
    // One cel of the image's grid; a column or row outside it draws nothing.
    virtual void DrawImageCelRect(Image* image, const Rect& destination, int column, int row) = 0;
    virtual void DrawImageCel(Image* image, int x, int y, int column, int row) = 0;
    // Cel n lies in column n mod columns and row n / columns.
    virtual void DrawImageCelIndexRect(Image* image, const Rect& destination, int cel) = 0;
    virtual void DrawImageCelIndex(Image* image, int x, int y, int cel) = 0;
    // The source scaled, turned by angle radians about the centre point (in
    // source pixels) and placed with that point at (x, y).
    virtual void DrawImageRotated(Image* image, int x, int y, float angle, const Rect& source, float centreX,
        float centreY, float scale)
        = 0;
    // As DrawImageRotated about the source's centre when centred is set,
    // else about its top-left corner.
    virtual void DrawImageRotatedCentered(
        Image* image, int x, int y, float angle, const Rect& source, bool centred, float scale)
        = 0;
    virtual void DrawImageRotatedCel(Image* image, int x, int y, float angle, bool centred, float scale) = 0;
    // The caller's four corners (top-left, top-right, bottom-right,
    // bottom-left, with texture coordinates over the image) transformed by
    // the matrix and placed at (x, y).
    virtual void DrawImageTransformed(
        Image* image, const Matrix3& matrix, const Vertex (&corners)[4], int x, int y)
        = 0;
    // The source through the matrix, which applies after the origin and the
    // transform stack; the source's top-left corner lies at (x, y) before the
    // matrix.
    virtual void DrawImageMatrix(Image* image, const Matrix3& matrix, const Rect& source, int x, int y) = 0;
    virtual void DrawImageMatrixAt(Image* image, const Matrix3& matrix, int x, int y) = 0;
    // A triangle list of the caller's vertices, unchanged but for the
    // transform stack, with image0 on stage 0 and image1 (may be null) on
    // stage 1.
    virtual void DrawTrianglesTex(Image* image0, Image* image1, const Vertex* vertices, int triangleCount)
        = 0;

    // Shapes in the vertex colour; no half-pixel shift: FillRect (x, y, w, h)
    // covers pixels x to x + w - 1.
    virtual void FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3) = 0;
    virtual void FillRectR(const Rect& rect) = 0;
    virtual void FillRect(int x, int y, int width, int height) = 0;
    virtual void DrawRectR(const Rect& rect) = 0;
    // The outline through the four corners (x, y) to (x + w, y + h).
    virtual void DrawRect(int x, int y, int width, int height) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;

    // Vertex lists. Primitive types: 0 triangle list, 1 triangle strip, 2
    // line list, 3 line strip, 4 point list. From memory, after the
    // transform stack; a type outside 0 to 4 draws nothing and answers true.
    virtual bool DrawPrimitiveUP(int type, int primitiveCount, const Vertex* vertices) = 0;
    // From the bound vertex buffer, from vertex 0 or the given first vertex,
    // without the transform stack; another type fails.
    virtual bool DrawPrimitive(int type, int primitiveCount, int unused1, int unused2) = 0;
    virtual bool DrawPrimitiveRange(int type, int primitiveCount, int firstVertex) = 0;
    // Binds the buffer (null for none) to the stream; stream 0 only.
    virtual bool SetStreamSource(int stream, IGraphicsVertexBuffer* buffer) = 0;
    // New, empty buffers owned by the caller.
    virtual IGraphicsVertexBuffer* CreateVertexBuffer() = 0;
    virtual IGraphicsIndexBuffer* CreateIndexBuffer() = 0;

    // Shader binding and constants. Binding is ignored while InBatch holds.
    // Constants are registers of four floats; they keep their values across
    // shader changes. The float forms handle exactly count floats (at most
    // 512 when setting): a last register given in part keeps its other
    // components.
    virtual void SetPixelShader(IGraphicsPixelShader* shader) = 0;
    virtual IGraphicsPixelShader* GetPixelShader() = 0;
    // All four components of the register := value.
    virtual bool SetPixelShaderConstantI(int reg, int value) = 0;
    virtual bool SetPixelShaderConstant(int reg, float value) = 0;
    virtual bool SetPixelShaderConstants(int firstRegister, const float* values, int count) = 0;
    virtual bool GetPixelShaderConstant(int firstRegister, float* values, int count) = 0;
    // Null binds the device's default vertex shader.
    virtual void SetVertexShader(IGraphicsVertexShader* shader) = 0;
    virtual IGraphicsVertexShader* GetVertexShader() = 0;
    virtual bool SetVertexShaderConstantI(int reg, int value) = 0;
    virtual bool SetVertexShaderConstant(int reg, float value) = 0;
    virtual bool SetVertexShaderConstants(int firstRegister, const float* values, int count) = 0;
    virtual bool GetVertexShaderConstant(int firstRegister, float* values, int count) = 0;

    // Texture stages (0 and 1). The image form makes the image drawable and
    // binds its texture (its atlas's when it is packed into one).
    virtual bool SetTextureImage(int stage, Image* image) = 0;
    virtual bool SetTexture(int stage, IGraphicsTexture* texture) = 0;
    // Addressing of a stage: wrap or clamp per axis.
    virtual void SetSamplerMode(int stage, bool wrapU, bool wrapV) = 0;

    // Batching: while the count is above 0, shader binding is ignored.
    virtual void IncBatchCount() = 0;
    virtual void DecBatchCount() = 0;
    virtual bool InBatch() = 0;

    // Colours. The current colour (mColor) and the colour used for vertices
    // while premultiplied alpha is on (derived from it, or set on its own by
    // the SetColor2 forms). Packed colours are 0xAARRGGBB.
    virtual void SetColor(const Color& color);
    virtual void SetColorRGB(int r, int g, int b);
    // Uses the low 8 bits of each channel.
    virtual void SetColorRGBA(int r, int g, int b, int a);
    virtual void SetColorARGB(uint32_t color) = 0;
    virtual Color GetColor() = 0;
    virtual void SetColor2(const Color& color);
    virtual void SetColor2RGB(int r, int g, int b);
    virtual void SetColor2RGBA(int r, int g, int b, int a);
    virtual void SetColor2ARGB(uint32_t color) = 0;
    virtual Color GetColor2() = 0;

    // Text through the current font (not owned; may be null), in the
    // current colour, within the clip rectangle.

    // The font of the resource id "FONT_" + the name in upper case (the name
    // as it is when it begins with "FONT_"); null when there is none.
    virtual void SetFontByName(const std::string& name) = 0;
    virtual void SetFont(AppLib::Font* font) = 0;
    virtual AppLib::Font* GetFont() = 0;
    // Lays the text out in the rectangle and draws it.
    virtual void DrawStringInRect(
        const std::u16string& text, const Rect& rect, bool centreHorizontally, bool centreVertically)
        = 0;
    // Draws the text with its baseline at y; answers 0.
    virtual int DrawString(const std::u16string& text, int x, int y) = 0;
    // Lays the text out in the rectangle, draws it when asked and answers
    // the area it covers; the empty rectangle without a font.
    virtual Rect DrawStringInRectEx(const std::u16string& text, const Rect& rect, bool centreHorizontally,
        bool centreVertically, bool draw)
        = 0;
    virtual int StringWidthNarrow(const std::string& text) = 0;
    // 0 without a font.
    virtual int StringWidth(const std::u16string& text) = 0;
    // The height of the text laid out (not drawn) in lines of the width.
    virtual int GetWrappedTextHeight(int width, const std::u16string& text) = 0;

    // Moves the drawing origin.
    virtual void Translate(int dx, int dy) = 0;
    // Narrows the clip rectangle to its intersection with the rectangle
    // (render-target pixels, no origin); clips only narrow until
    // ClearClipRect. An empty intersection lets nothing be drawn.
    virtual void SetClipRectR(const Rect& rect) = 0;
    virtual void SetClipRect(int x, int y, int width, int height) = 0;
    // Clip rectangle back to the whole virtual resolution.
    virtual void ClearClipRect() = 0;
    virtual Rect GetClipRect() = 0;
    virtual bool SetReservedValue(int value) = 0;
    // 0 normal blending, 1 additive.
    virtual int GetDrawMode() = 0;
    virtual void SetDrawMode(int mode) = 0;

    // Markers for graphics debuggers.
    virtual void BeginPerfEvent(const std::string& name) = 0;
    virtual void EndPerfEvent() = 0;
    virtual void SetPerfMarker(const std::string& name) = 0;

    // Render targets

    // Draws go into the image from now on; an image without a texture gets
    // one. False for null or an image that cannot be a target; the current
    // target then stays.
    virtual bool SetRenderTarget(Image* image) = 0;
    virtual Image* GetRenderTarget() = 0;
    // Fills the current render target (within the clip) with the colour.
    virtual bool Clear(uint32_t color) = 0;
    // The pixels of a render-target image, or of the back buffer for null,
    // width x height from the top row.
    virtual bool ReadRenderTargetBits(Image* image, std::vector<uint32_t>& pixels) = 0;
    // The render target of the virtual size for full-screen effects.
    virtual Image* GetScratchRenderTarget() = 0;
    // The image every frame is drawn into.
    virtual Image* GetScreenImage() = 0;
    // Stretches the whole current render target over the whole image, which
    // gets a texture (a cleared render target) when it has none.
    virtual bool CopyRenderTargetToImage(Image* image) = 0;
    // A render target of the size named "shared render target", one per
    // (width, height, tag); the handle counts a reference.
    virtual ImageRef GetSharedRenderTarget(int width, int height, int tag) = 0;
    // Deletes the shared render targets nobody holds a handle to.
    virtual void ReleaseUnusedRenderTargets() = 0;
    // Writes the frame as an RGBA PNG file: in a window the current render
    // target as drawn, in full screen the shown picture, opaque. True when
    // the file was written.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    // Depth state. The device has no depth buffer: these are only kept.
    virtual void SetDepthTest(bool on) = 0;
    virtual void SetDepthCompare(bool on) = 0;
    virtual void ClearDepthRect(int x, int y, int width, int height) = 0;

    // The transform stack. PushTransform pushes top x matrix (the new matrix
    // acts first on points) when concatenate is set and the stack is not
    // empty, else the matrix itself; PopTransform does nothing on an empty
    // stack; GetTransform is the top, or the identity when the stack is empty.
    virtual void PushTransform(const Matrix3& matrix, bool concatenate);
    virtual void PopTransform();
    virtual Matrix3 GetTransform();

    // Called by the widget tree around each container's drawing.
    virtual void BeginWidgetDraw() { }
    virtual void EndWidgetDraw() { }

    // Mark a frame or a clear in progress; they exclude nothing.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual int GetMaxTextureWidth() = 0;
    virtual int GetMaxTextureHeight() = 0;
    virtual uint32_t GetAvailableTextureMem() = 0;

    // Display mode
    virtual bool IsWindowed() = 0;
    // Used by the next device creation unless Init is told otherwise.
    virtual void Set32BitColor(bool use32BitColor) = 0;
    virtual bool Is32BitColor() { return m32BitColor; }
    virtual void SetVSync(bool vsync) = 0;
    virtual bool GetVSync() { return mVSync; }

    // The registry of live images: AddImage gives the image a new serial
    // number (dropping an older entry of it), RemoveImage forgets it. Null is
    // ignored.
    virtual void AddImage(Image* /*image*/) { }
    virtual void RemoveImage(Image* /*image*/) { }

    // Where the picture lies in the window's client area.
    virtual Rect GetViewRect() { return mViewRect; }
    virtual void SetViewRect(const Rect& rect) { mViewRect = rect; }
    // Whether vertex colours and blending assume premultiplied alpha; the
    // state is applied when the flag changes or force is set.
    virtual void SetPremultipliedAlpha(bool premultiplied, bool /*force*/)
    {
        mPremultipliedAlpha = premultiplied;
    }
    virtual bool IsPremultipliedAlpha() { return mPremultipliedAlpha; }
    // The virtual resolution.
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    // The desktop's current display mode.
    virtual void GetDesktopMode(int& width, int& height, int& refreshRate) = 0;
    // The listener is not owned and may be null.
    virtual void SetListener(GraphicsDeviceListener* listener) = 0;
    // Where the virtual screen lies in the back buffer.
    virtual void GetScreenRect(Rect& rect) = 0;
    virtual void DumpGpuLeaks() { }

    // Drawing origin added to the integer coordinates of rectangle, line and
    // axis-aligned image draws. The system manager zeroes it before every
    // frame.
    int mOriginX = 0;
    int mOriginY = 0;
    // Back-buffer colour depth: 32-bit when set, 16-bit otherwise.
    bool m32BitColor = true;
    // Presentation waits for the vertical blank when set.
    bool mVSync = false;
    Rect mViewRect;
    bool mPremultipliedAlpha = false;
    // While non-zero, image draws colour their corners (top-left, top-right,
    // bottom-right, bottom-left) with mCornerColors instead of the current
    // colour.
    int mUseCornerColors = 0;
    uint32_t mCornerColors[4] = { 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF };

protected:
    std::vector<Matrix3> mTransformStack;
};
