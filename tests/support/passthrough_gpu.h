/*
 * Forwards every Platform::Gpu call unchanged to the wrapped GPU and returns that GPU's result, so
 * a wrapper with no overrides behaves exactly like the device it holds. A subclass overrides only
 * the calls it wants to watch. It can reach the wrapped device through Inner(), or by calling the
 * base method so the call still goes through. The wrapper shares no state of its own with the
 * inner GPU. The wrapped GPU is set once at construction and must not be null, because no method
 * checks it before dereferencing.
 */
#pragma once

#include "appframework/platform/gpu.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A GPU that passes every call on to another one, which it owns. Tests and
// benchmarks derive from it to watch or record the calls they care about
// and override only those.
class PassThroughGpu : public Platform::Gpu {
public:
    // Takes sole ownership of the wrapped GPU, which is destroyed together with this wrapper.
    explicit PassThroughGpu(std::unique_ptr<Platform::Gpu> gpu)
        : mGpu(std::move(gpu))
    {
    }

    int GetMaxTextureSize() override { return mGpu->GetMaxTextureSize(); }
    // The inner GPU writes the size straight into the caller's w and h; nothing is cached here.
    void GetBackBufferSize(int& w, int& h) override { mGpu->GetBackBufferSize(w, h); }
    void SetVSync(bool on) override { mGpu->SetVSync(on); }
    Platform::GpuStatus TestDevice() override { return mGpu->TestDevice(); }
    bool Reset() override { return mGpu->Reset(); }
    uint32_t GetAvailableTextureMemory() override { return mGpu->GetAvailableTextureMemory(); }
    bool DrawToBackBuffer(TextureId s, int x, int y, int w, int h) override
    {
        return mGpu->DrawToBackBuffer(s, x, y, w, h);
    }
    Platform::GpuStatus Present() override { return mGpu->Present(); }
    TextureId CreateTexture(int w, int h, bool rt) override { return mGpu->CreateTexture(w, h, rt); }
    void DestroyTexture(TextureId t) override { mGpu->DestroyTexture(t); }
    bool WriteTexture(TextureId t, const uint32_t* p, int s, int c, int r) override
    {
        return mGpu->WriteTexture(t, p, s, c, r);
    }
    // The caller's vector is passed on by reference, so the inner GPU fills it directly.
    bool ReadTexture(TextureId t, std::vector<uint32_t>& p) override { return mGpu->ReadTexture(t, p); }
    bool SetRenderTarget(TextureId t) override { return mGpu->SetRenderTarget(t); }
    void Clear(uint32_t argb) override { mGpu->Clear(argb); }
    bool StretchCopy(TextureId s, TextureId d) override { return mGpu->StretchCopy(s, d); }
    bool ReadPixels(TextureId t, std::vector<uint32_t>& p) override { return mGpu->ReadPixels(t, p); }
    void SetBlend(Platform::BlendFactor s, Platform::BlendFactor d) override { mGpu->SetBlend(s, d); }
    void SetScissor(int x, int y, int w, int h) override { mGpu->SetScissor(x, y, w, h); }
    void SetSamplerWrap(int stage, bool u, bool v) override { mGpu->SetSamplerWrap(stage, u, v); }
    void BindTexture(int stage, TextureId t) override { mGpu->BindTexture(stage, t); }
    // The error text e goes to the inner GPU by reference, so anything it writes there reaches the
    // caller.
    ProgramId CreatePixelProgram(const std::string& b, std::string& e) override
    {
        return mGpu->CreatePixelProgram(b, e);
    }
    void DestroyPixelProgram(ProgramId p) override { mGpu->DestroyPixelProgram(p); }
    void BindPixelProgram(ProgramId p) override { mGpu->BindPixelProgram(p); }
    void SetPlainForm(ProgramId p, const float* v, int c) override { mGpu->SetPlainForm(p, v, c); }
    bool SetConstants(Platform::ShaderStage s, int r, const float* v, int c) override
    {
        return mGpu->SetConstants(s, r, v, c);
    }
    bool GetConstants(Platform::ShaderStage s, int r, float* v, int c) override
    {
        return mGpu->GetConstants(s, r, v, c);
    }
    bool SetIntegerConstant(Platform::ShaderStage s, int r, const int v[4]) override
    {
        return mGpu->SetIntegerConstant(s, r, v);
    }
    bool Draw(Platform::Primitive p, const Platform::Vertex* v, int c) override
    {
        return mGpu->Draw(p, v, c);
    }
    BufferId CreateVertexBuffer() override { return mGpu->CreateVertexBuffer(); }
    void DestroyVertexBuffer(BufferId b) override { mGpu->DestroyVertexBuffer(b); }
    bool SetVertexBufferData(BufferId b, const Platform::Vertex* v, int c) override
    {
        return mGpu->SetVertexBufferData(b, v, c);
    }
    void BindVertexStream(BufferId b) override { mGpu->BindVertexStream(b); }
    bool DrawStream(Platform::Primitive p, int f, int c) override { return mGpu->DrawStream(p, f, c); }
    // Group pushes and pops pass through in the order they arrive; their nesting is left entirely
    // to the inner GPU.
    void PushGroup(const std::string& n) override { mGpu->PushGroup(n); }
    void PopGroup() override { mGpu->PopGroup(); }
    void Marker(const std::string& n) override { mGpu->Marker(n); }

protected:
    // Lets subclasses reach the wrapped GPU directly, for example to make extra calls that skip
    // their own overrides.
    Platform::Gpu& Inner() { return *mGpu; }

private:
    // Every forwarding method dereferences this pointer.
    std::unique_ptr<Platform::Gpu> mGpu;
};
