#pragma once

#include "appframework/color.h"
#include "appframework/platform/gpu.h"
#include "appframework/rect.h"

#include <cstdint>
#include <string>
#include <vector>

class IGraphicsTexture;
class Image;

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

    // Moves the drawing origin.
    virtual void Translate(int dx, int dy) = 0;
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
};
