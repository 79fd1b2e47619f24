// Baking a movie anim into frames of object records, with its images packed
// into atlases.

#include "appframework/animlib/anim.h"

#include "appframework/animlib/animsprite.h"
#include "appframework/bitmap.h"
#include "appframework/image.h"
#include "appframework/pngfile.h"
#include "appframework/strformat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace AnimLib {

namespace {

// The grown rectangle that also covers the box.
FRect United(const FRect& a, const FRect& b)
{
    // The far edges are found before the near corner so that the width and height span both
    // rectangles; for example, {0,0,10,10} and {5,5,10,10} give {0,0,15,15}.
    const float right = std::max(a.x + a.w, b.x + b.w);
    const float bottom = std::max(a.y + a.h, b.y + b.h);
    const float x = std::min(a.x, b.x);
    const float y = std::min(a.y, b.y);
    return { x, y, right - x, bottom - y };
}

// Adds text only when it is not already present and keeps first-seen order. The search is linear,
// so each call costs the size of the table.
void AddString(std::vector<std::string>& strings, const std::string& text)
{
    if (std::find(strings.begin(), strings.end(), text) == strings.end())
        strings.push_back(text);
}

// The id for the k-th atlas: the one after the largest packed id, and the
// next free one when that is taken. 0xFFFF is never used: in a file it means
// "no atlas".
uint16_t AtlasId(const AnimLibrary& library, uint16_t largestId, size_t k)
{
    // For example, largestId 12 and k 1 give 14; if the library already holds 14 the loop tries
    // 15, and so on. The sum wraps within uint16_t.
    uint16_t id = static_cast<uint16_t>(largestId + 1 + k);
    while (id == AnimLibrary::kNoId || library.GetImage(id))
        id = static_cast<uint16_t>(id + 1);
    return id;
}

// Pixels are copied into a Bitmap marked premultiplied and saved as "atlas<id>.png". An atlas with
// no pixel bits writes nothing.
void DumpAtlas(const Image& atlas, uint16_t id)
{
    const std::vector<uint32_t>& pixels = atlas.GetBits();
    if (pixels.empty())
        return;
    ImageLib::Bitmap bitmap;
    bitmap.mWidth = atlas.GetWidth();
    bitmap.mHeight = atlas.GetHeight();
    bitmap.mBits = std::make_unique<uint32_t[]>(pixels.size());
    std::copy(pixels.begin(), pixels.end(), bitmap.mBits.get());
    bitmap.mPremultiplied = true;
    ImageLib::SavePNG(StrFormat("atlas%d.png", id), bitmap);
}

} // namespace

// Frames are recorded before the library is touched. Unused images are removed before packing so
// they take no atlas space. After baking, playback restarts at frame 0 with no previous frame.
void Anim::PackAtlases(bool dumpAtlases)
{
    if (mKind == ANIM_KIND_BAKED)
        return;
    RecordFrames();
    if (mLibrary) {
        RemoveUnusedImages();
        PackImages(dumpAtlases);
    }
    mKind = ANIM_KIND_BAKED;
    mCurFrame = 0;
    mPrevFrame = -1;
}

void Anim::RecordFrames()
{
    AnimSpriteInstance* root = mRootSpriteInstance;
    // Sounds are turned off on the root so that stepping through every frame for recording plays
    // nothing.
    mRecording = true;
    if (root)
        root->mSoundsEnabled = false;

    std::vector<std::string> labels;
    if (mRootSprite)
        mRootSprite->GetLabels(&labels);
    for (const std::string& label : labels) {
        AnimLabelRange& range = mLabels[label];
        // A label gets 0xFFFF as its first frame when there is no root instance or the instance
        // has no sprite.
        range.mFirstFrame = static_cast<uint16_t>(root && root->mSprite ? root->FindLabel(label) : 0xFFFF);
        range.mFrameCount = static_cast<uint16_t>(GetFrameCount(label));
    }
    // The loop below runs this many times and runs not at all without a root instance; an anim
    // without a root sprite records no frames.
    const int32_t count = mRootSprite ? mRootSprite->GetFrameCount() : 0;

    if (root) {
        root->mListener = this;
        root->Rewind();
        // Each advance by one frame lands in the middle of the next frame.
        root->mCurFrame = -0.5f;
    }
    mStrings.clear();

    // The add colour is reset to zero and the multiply colour to one, so recorded draws start from
    // an untinted colour state.
    IGraphicsDevice* device = GetAnimSystem()->GetGraphicsDevice();
    const float noAdd[4] = { 0, 0, 0, 0 };
    const float noMul[4] = { 1, 1, 1, 1 };
    SetShaderConstant(device, kAddColorRegister, noAdd);
    SetShaderConstant(device, kMulColorRegister, noMul);

    FRect bounds;
    const Matrix3 identity;
    for (int32_t i = 0; i < count && root; ++i) {
        // An empty frame is appended before drawing, because the records made by the draw land in
        // mFrames.back().
        mFrames.emplace_back();
        root->Advance(1, true);
        ApplyCenterMarker();
        FRect frame;
        root->GetBounds(&frame);
        // Bounds are made relative to the origin, which matches Draw translating by the negative
        // origin.
        frame.x -= GetOrigin()->x;
        frame.y -= GetOrigin()->y;
        bounds = United(bounds, frame);
        // Drawn while recording, every child becomes a record.
        root->Draw(device, &identity, 1, nullptr);
        for (const AnimObjectRecord& record : mFrames.back()) {
            if (record.mFlags & OBJ_NAME)
                AddString(mStrings, record.mName);
            if (record.mFlags & OBJ_EVENT)
                AddString(mStrings, record.mEvent);
        }
    }
    // Width and height are rounded up with ceil before conversion, so a width of 10.1 becomes 11.
    mRect = Rect(TruncateToInt(bounds.x), TruncateToInt(bounds.y), TruncateToInt(std::ceil(bounds.w)),
        TruncateToInt(std::ceil(bounds.h)));
    mRecording = false;
}

void Anim::RemoveUnusedImages()
{
    std::vector<uint16_t> unused;
    for (const auto& [id, image] : mLibrary->GetImages()) {
        const auto uses = mImageUseCounts.find(image.get());
        // Images with no use-count entry, or a count of 0, are collected first and removed after
        // the loop, so the library is not changed while it is being iterated.
        if (uses == mImageUseCounts.end() || uses->second == 0)
            unused.push_back(id);
    }
    for (uint16_t id : unused) {
        std::fprintf(stderr, "removing unused image %d from library\n", id);
        // The use-count entry is erased before RemoveImage, while GetImage still returns the
        // image's pointer to use as the key.
        mImageUseCounts.erase(mLibrary->GetImage(id));
        mLibrary->RemoveImage(id);
    }
}

void Anim::PackImages(bool dumpAtlases)
{
    std::vector<Image*> images;
    // largestId ends as the id of the last image visited.
    uint16_t largestId = 0;
    for (const auto& [id, image] : mLibrary->GetImages()) {
        images.push_back(image.get());
        largestId = id;
    }
    if (images.empty())
        return;
    std::vector<Image*> atlases;
    std::map<Image*, AtlasEntry> entries;
    // BuildAtlas fills atlases with new images and fills entries with the atlas placement for each
    // image it packed.
    Image::BuildAtlas(images, atlases, entries);
    for (size_t k = 0; k < atlases.size(); ++k) {
        const uint16_t id = AtlasId(*mLibrary, largestId, k);
        if (dumpAtlases)
            DumpAtlas(*atlases[k], id);
        // The library takes ownership of each atlas through unique_ptr.
        mLibrary->AddImage(id, std::unique_ptr<Image>(atlases[k]));
    }
    // Images too large to pack keep their own pixels.
    for (auto& [image, entry] : entries) {
        // Each packed image points at its atlas and drops its own pixels and texture.
        image->SetAtlas(entry.atlas);
        image->FreeBits();
        image->ReleaseTexture();
    }
}

} // namespace AnimLib
