#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The device texture behind an Image: one level of 32-bit 0xAARRGGBB
// pixels, stored and passed row by row from the top. Made empty by
// IGraphicsDevice::CreateTexture, sized once by Init.
class IGraphicsTexture {
public:
    virtual ~IGraphicsTexture() = default;

    // Copies a block of width x height pixels (rows width pixels apart) into
    // the texture from its top-left corner, clipped to the texture; reading
    // starts at pixel y * width + x of the block. False when the texture
    // cannot take them.
    virtual bool SetBits(const uint32_t* pixels, int x, int y, int width, int height) = 0;
    // The whole texture, width x height pixels from the top row.
    virtual bool GetBits(std::vector<uint32_t>& /*pixels*/) { return false; }
    virtual bool Init(int width, int height, bool renderTarget) = 0;
    // The size given to Init.
    virtual int GetWidth() { return mWidth; }
    virtual int GetHeight() { return mHeight; }
    // A name for diagnostics.
    virtual void SetName(std::string name) = 0;
    virtual std::string GetName() = 0;

    bool IsRenderTarget() const { return mRenderTarget; }

protected:
    int mWidth = 0;
    int mHeight = 0;
    bool mRenderTarget = false;
};
