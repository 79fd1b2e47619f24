/*
 * Implements each pure call of IGraphicsDevice with a fixed answer and keeps no state between
 * calls. Setters and drawing calls do nothing, most success checks return true, and queries return
 * zero, null, empty or default values.
 */
#pragma once

#include "appframework/graphicsdevice.h"

// A graphics device that draws nothing and answers every question with a
// neutral value; it makes no textures, so its images keep their pixels in
// memory only. Test fakes derive from it and override what they watch.
class NullGraphicsDevice : public IGraphicsDevice {
public:
    // Reported as both the largest texture width and the largest texture height.
    static constexpr int kMaxTextureSize = 4096;

    bool Init(Platform::Window*, int, int, bool, bool, bool) override { return true; }
    bool Redraw() override { return true; }
    bool Present() override { return true; }
    IGraphicsTexture* CreateTexture() override { return nullptr; }
    void IncBatchCount() override { }
    void DecBatchCount() override { }
    // Batch counts are not kept, so this stays false even after IncBatchCount.
    bool InBatch() override { return false; }
    void SetColorARGB(uint32_t) override { }
    Color GetColor() override { return Color(); }
    void SetColor2ARGB(uint32_t) override { }
    Color GetColor2() override { return Color(); }
    void Translate(int, int) override { }
    void ClearClipRect() override { }
    Rect GetClipRect() override { return Rect(); }
    bool SetReservedValue(int) override { return true; }
    int GetDrawMode() override { return 0; }
    void SetDrawMode(int) override { }
    void BeginPerfEvent(const std::string&) override { }
    void EndPerfEvent() override { }
    void SetPerfMarker(const std::string&) override { }
    // Every target is refused and GetRenderTarget stays null, so code that sets a target and reads
    // it back sees neither.
    bool SetRenderTarget(Image*) override { return false; }
    Image* GetRenderTarget() override { return nullptr; }
    bool Clear(uint32_t) override { return true; }
    // Returns false without touching the vector.
    bool ReadRenderTargetBits(Image*, std::vector<uint32_t>&) override { return false; }
    Image* GetScratchRenderTarget() override { return nullptr; }
    Image* GetScreenImage() override { return nullptr; }
    void Lock() override { }
    void Unlock() override { }
    int GetMaxTextureWidth() override { return kMaxTextureSize; }
    int GetMaxTextureHeight() override { return kMaxTextureSize; }
    // No texture memory is ever reported as available.
    uint32_t GetAvailableTextureMem() override { return 0; }
    bool IsWindowed() override { return true; }
    void Set32BitColor(bool) override { }
    void SetVSync(bool) override { }
    // Zero whatever size Init was given, since Init ignores its arguments.
    int GetWidth() override { return 0; }
    int GetHeight() override { return 0; }
    void GetDesktopMode(int& width, int& height, int& refreshRate) override
    {
        width = height = refreshRate = 0;
    }
    void SetListener(GraphicsDeviceListener*) override { }
    void GetScreenRect(Rect& rect) override { rect = Rect(); }
};
