#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IGraphicsDevice;
class IGraphicsTexture;
class Image;

// Where Image::BuildAtlas put one image: its atlas and the texture
// coordinates of its corners (u, v of top-left, top-right, bottom-right,
// bottom-left).
struct AtlasEntry {
    Image* atlas = nullptr;
    float texCoords[8] = {};
};

// A drawable picture: 32-bit 0xAARRGGBB pixels in memory (rows from the
// top), the device texture that holds them, the texture coordinates of its
// corners, a grid of animation cels, offsets, flags and a name (for an
// image loaded from a file, its path, by which the device can load it
// again). An image packed into an atlas draws from the atlas's texture
// through its own corner coordinates.
//
// An image belongs to one device, which knows it by its serial number from
// construction to destruction. It has no lock: one thread at a time uses
// it. Whoever creates an image owns it; an atlas must outlive the images
// packed into it.
class Image {
public:
    // Flag bits.
    static constexpr uint16_t kPremultipliedAlpha = 4;
    static constexpr uint16_t kRenderTarget = 8;

    // An image of the system manager's graphics device.
    Image();
    // An image of the given device (not null).
    explicit Image(IGraphicsDevice* device);
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // (Re)creates the texture for a size; memory pixels of another size are
    // dropped. A size beyond the device's texture limits ends the process
    // with a message.
    bool Init(int width, int height, bool renderTarget);
    // Init as a render target; when clear is set, the new target is cleared
    // to transparent black and the device's previous target restored.
    bool InitRenderTarget(int width, int height, bool clear);
    // Replaces the memory pixels with a copy of width x height pixels and
    // uploads them, re-creating the texture when the size changes. The flag
    // has no effect.
    bool SetBits(const uint32_t* pixels, int width, int height, bool flag);
    // As SetBits, taking the vector's width x height pixels over instead of
    // copying them.
    bool AdoptBits(std::vector<uint32_t>&& pixels, int width, int height);
    // Writes the given pixels, or the memory pixels for null, into the whole
    // texture, creating it when there is none. Memory pixels that are not
    // exactly the image's size are never uploaded. The memory pixels count
    // as uploaded only when the texture took them.
    void UploadBits(const uint32_t* pixels = nullptr);
    // For a render target whose memory pixels are not newer than it, copies
    // the target's pixels into memory.
    void ReadBackBits();
    // Frees the texture; pixels and name stay, so the image can upload or
    // load again.
    void ReleaseTexture();
    // The memory pixels are newer than the texture.
    void MarkBitsDirty() { mBitsDirty = true; }

    // Packs the images (whose pixels are in memory) into as few new atlas
    // images as needed, at most 2048 x 2048 each, appends the atlases to
    // atlases and records an entry for every packed image. Changes nothing of
    // the packed images but their corner coordinates. An image 2046 pixels
    // or more on a side is not packed: it has no room for the transparent
    // border every packed image gets.
    static void BuildAtlas(const std::vector<Image*>& images, std::vector<Image*>& atlases,
        std::map<Image*, AtlasEntry>& entries);

    void SetName(const std::string& name);
    const std::string& GetName() const { return mName; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    // The cel grid; values below 1 count as 1.
    void SetCelGrid(int rows, int columns);
    int GetRows() const { return mRows; }
    int GetColumns() const { return mColumns; }
    void SetOffset(int x, int y);
    int GetOffsetX() const { return mOffsetX; }
    int GetOffsetY() const { return mOffsetY; }
    void SetFlags(uint16_t flags) { mFlags = flags; }
    uint16_t GetFlags() const { return mFlags; }
    void SetFormat(int format) { mFormat = format; }
    int GetFormat() const { return mFormat; }
    IGraphicsTexture* GetTexture() const { return mTexture.get(); }
    // The size of an image drawn from an atlas, which has neither pixels nor
    // a texture of its own.
    void SetSize(int width, int height);
    // The atlas this image draws from; null when it has its own texture.
    void SetAtlas(Image* atlas) { mAtlas = atlas; }
    Image* GetAtlas() const { return mAtlas; }
    // u, v of the corners: top-left, top-right, bottom-right, bottom-left.
    const float* GetTexCoords() const { return mTexCoords; }
    void SetTexCoords(const float (&texCoords)[8]);
    // The memory pixels, mWidth x mHeight; empty when there are none.
    const std::vector<uint32_t>& GetBits() const { return mBits; }
    // Frees the memory pixels (an image packed into an atlas needs none).
    void FreeBits();
    // The memory pixels are there and hold exactly the image's size.
    bool HasBitsOfItsSize() const;
    bool IsBitsDirty() const { return mBitsDirty; }
    // Number under which the device knows the image; -1 until it assigns one.
    int GetSerial() const { return mSerial; }
    void SetSerial(int serial) { mSerial = serial; }

private:
    // Makes the texture the size of the memory pixels (given in width and
    // height) and uploads them, or the given pixels.
    bool FitAndUpload(int width, int height, const uint32_t* pixels);

    IGraphicsDevice* mDevice;
    std::unique_ptr<IGraphicsTexture> mTexture;
    Image* mAtlas = nullptr;
    float mTexCoords[8] = { 0, 0, 1, 0, 1, 1, 0, 1 };
    int mOffsetX = 0;
    int mOffsetY = 0;
    // Pixel format code: 5 for a new image, 0 (32-bit) or 1 (16-bit) once
    // Init ran; loaders may store their own.
    int mFormat = 5;
    std::vector<uint32_t> mBits;
    int mSerial = -1;
    bool mBitsDirty = false;
    int mWidth = 0;
    int mHeight = 0;
    int mRows = 1;
    int mColumns = 1;
    uint16_t mFlags = 0;
    std::string mName;
};
