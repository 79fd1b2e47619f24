// Anim drawing, hidden objects and the named-object queries.

#include "appframework/animlib/anim.h"

#include "appframework/animlib/animsprite.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/tuning.h"

#include <algorithm>
#include <limits>

namespace AnimLib {

namespace {

// The pixel-shader registers of the colour transform.
constexpr int kMulRegister = 0;
// The multiply colour goes to register 0 and the add colour to register 1; DrawBakedFrame reads
// and writes both through these names.
constexpr int kAddRegister = 1;

// The four bytes r, g, b, a of a colour word, each times scale / 255
// (truncated), as fractions of 255.
void ColorConstant(uint32_t word, int scale, float (&out)[4])
{
    for (int i = 0; i < 4; ++i) {
        const int channel = static_cast<int>((word >> (8 * i)) & 0xFF);
        // Byte i comes from the low end, so out[0] is the lowest byte. Integer division truncates
        // before the final division: a channel of 255 at scale 128 gives 128, then 128/255 ≈
        // 0.502. A scale of 255 leaves every channel as it is.
        out[i] = static_cast<float>(channel * scale / 255) / 255.0f;
    }
}

// The transform of a record when drawn through the draw matrix.
Matrix3 WorldMatrix(const Matrix3& drawMatrix, const Matrix3& recordMatrix)
{
    // The tuning value picks the multiplication order. Any nonzero value puts the draw matrix on
    // the left; 0 puts the record's matrix on the left.
    if (GetTuningInt(0, TUNING_KEY, 1) != 0)
        return drawMatrix * recordMatrix;
    return recordMatrix * drawMatrix;
}

// The records of the frame from the first one named name on, up to (not
// including) a later record that has another name: the object and the
// children of its group.
template <typename Visit>
bool VisitNamedObject(const AnimFrame& records, const std::string& name, Visit visit)
{
    auto record = std::find_if(
        records.begin(), records.end(), [&](const AnimObjectRecord& r) { return r.mName == name; });
    for (; record != records.end(); ++record) {
        // Records with an empty name that follow the match still belong to the run. The walk ends
        // with false at the first different non-empty name. It ends with true as soon as visit
        // returns true.
        if (record->mName != name && !record->mName.empty())
            return false;
        if (visit(*record))
            return true;
    }
    return false;
}

} // namespace

void Anim::Draw(IGraphicsDevice* device, const Matrix3* transform, const void* /*unused*/)
{
    // The previous mInDraw is kept and restored at the end, so a Draw nested inside another draw
    // does not clear the outer flag.
    const bool outerDraw = mInDraw;
    mInDraw = true;
    Matrix3 toOrigin;
    toOrigin.Translate(-GetOrigin()->x, -GetOrigin()->y);
    // drawMatrix is transform times toOrigin, so a point first has the origin subtracted and then
    // takes the caller's transform. The origin itself lands where the transform puts (0,0).
    const Matrix3 drawMatrix = (transform ? *transform : Matrix3()) * toOrigin;
    // The device's premultiplied-alpha state is saved here and restored after the switch whatever
    // the kind.
    const bool premultiplied = device->IsPremultipliedAlpha();
    switch (mKind) {
    case ANIM_KIND_IMAGE:
        if (Image* image = mImage.Get()) {
            // An image anim follows its own image's flag. Movie and baked anims always draw
            // premultiplied.
            device->SetPremultipliedAlpha((image->GetFlags() & Image::kPremultipliedAlpha) != 0, false);
            device->DrawImageMatrixAt(image, drawMatrix, 0, 0);
        }
        break;
    case ANIM_KIND_MOVIE:
        device->SetPremultipliedAlpha(true, false);
        if (mRootSpriteInstance)
            mRootSpriteInstance->Draw(device, &drawMatrix, 1, nullptr);
        break;
    case ANIM_KIND_BAKED:
        device->SetPremultipliedAlpha(true, false);
        DrawBakedFrame(device, drawMatrix);
        break;
    case ANIM_KIND_EMPTY:
        break;
    }
    device->SetPremultipliedAlpha(premultiplied, false);
    mInDraw = outerDraw;
    FinishCall();
}

void Anim::DrawBakedFrame(IGraphicsDevice* device, const Matrix3& drawMatrix)
{
    // mCurFrame is truncated to an integer frame; nothing is drawn when FrameAt gives null.
    const AnimFrame* records = FrameAt(static_cast<int32_t>(mCurFrame));
    if (!records)
        return;
    // Listener callbacks are made only when a listener is set and callbacks are enabled; hidden
    // names are honoured either way.
    const bool callbacks = mListener && mCallbacksEnabled;
    std::vector<std::string> groupNames;
    // Set by a hidden or suppressed name: records are passed over up to the
    // next group end, whatever groups lie between.
    bool skip = false;
    for (const AnimObjectRecord& record : *records) {
        const uint32_t flags = record.mFlags;
        if (skip) {
            if (!(flags & OBJ_GROUP_END))
                continue;
            // The group-end record that ends the skip is itself processed in full, so its colour,
            // image and end callback still apply.
            skip = false;
        }
        AnimCallbackInfo info;
        info.color = device->GetColor();
        int alpha = 255;
        // The saved constants are read only when the matching flag is set. The scoped restore
        // below tests a flag inside that same mask, so it never writes values that were not read.
        float previousMul[4] = {};
        float previousAdd[4] = {};
        if (flags & (OBJ_MUL_COLOR | OBJ_MUL_COLOR_SCOPED)) {
            // The multiply colour's alpha byte scales every channel of both colours. For example,
            // 0x80FFFFFF gives alpha 128, so each colour channel is 128/255 ≈ 0.502 and alpha is
            // 64/255. Without a multiply colour, alpha stays 255 and the add colour is used
            // unscaled.
            alpha = static_cast<int>(record.mMulColor >> 24);
            float mul[4];
            ColorConstant(record.mMulColor, alpha, mul);
            device->GetPixelShaderConstant(kMulRegister, previousMul, 4);
            device->SetPixelShaderConstants(kMulRegister, mul, 4);
        }
        if (flags & (OBJ_ADD_COLOR | OBJ_ADD_COLOR_SCOPED)) {
            float add[4];
            ColorConstant(record.mAddColor, alpha, add);
            device->GetPixelShaderConstant(kAddRegister, previousAdd, 4);
            device->SetPixelShaderConstants(kAddRegister, add, 4);
        }
        if (flags & OBJ_GROUP_START)
            groupNames.push_back(record.mName);
        const Matrix3 world = WorldMatrix(drawMatrix, record.mMatrix);
        info.name = record.mName.c_str();
        info.image = record.mImage;
        info.anim = this;
        info.matrix = &world;
        // Only records flagged OBJ_NAME with a non-empty name are tested against mHiddenNames and
        // offered to BeginNamedDraw.
        if ((flags & OBJ_NAME) && !record.mName.empty()) {
            if (std::find(mHiddenNames.begin(), mHiddenNames.end(), record.mName) != mHiddenNames.end()) {
                skip = true;
            } else if (callbacks) {
                mListener->BeginNamedDraw(device, &info);
                if (info.mode == AnimCallbackInfo::kSuppress) {
                    skip = true;
                    continue;
                }
            }
        }
        // The listener sees info before and after the child is drawn; the mode and image it leaves
        // in info decide whether and what is drawn.
        if (record.mImage) {
            if (callbacks)
                mListener->PreDrawChild(device, &info);
            // The listener may hand another image to draw in its place.
            if (info.mode == AnimCallbackInfo::kDraw && info.image)
                device->DrawImageMatrixAt(info.image, world, 0, 0);
            if (callbacks)
                mListener->PostDrawChild(device, &info);
        }
        if (flags & OBJ_MUL_COLOR_SCOPED)
            device->SetPixelShaderConstants(kMulRegister, previousMul, 4);
        if (flags & OBJ_ADD_COLOR_SCOPED)
            device->SetPixelShaderConstants(kAddRegister, previousAdd, 4);
        if ((flags & OBJ_GROUP_END) && callbacks && !groupNames.empty()) {
            // The name is copied into a local before pop_back, so info.name still points at live
            // text during EndNamedDraw.
            const std::string name = groupNames.back();
            groupNames.pop_back();
            info.name = name.c_str();
            mListener->EndNamedDraw(device, &info);
        }
        // The device colour goes back to its value from before this record, undoing any change a
        // callback made.
        device->SetColor(info.color);
    }
}

void Anim::DrawAt(IGraphicsDevice* device, int32_t x, int32_t y, float scale, float angle)
{
    Matrix3 matrix;
    matrix.Translate(static_cast<float>(x), static_cast<float>(y));
    matrix.Scale(scale, scale);
    matrix.Rotate(angle);
    Draw(device, &matrix);
}

// A movie forwards the call to its root instance. A baked anim removes the first matching hidden
// name. Image and empty anims ignore the call.
void Anim::ShowObject(const std::string& name)
{
    if (mKind == ANIM_KIND_MOVIE && mRootSpriteInstance)
        mRootSpriteInstance->ShowObject(name);
    if (mKind != ANIM_KIND_BAKED)
        return;
    const auto found = std::find(mHiddenNames.begin(), mHiddenNames.end(), name);
    if (found != mHiddenNames.end())
        mHiddenNames.erase(found);
}

void Anim::HideObject(const std::string& name)
{
    if (mKind == ANIM_KIND_MOVIE && mRootSpriteInstance)
        mRootSpriteInstance->HideObject(name);
    if (mKind != ANIM_KIND_BAKED)
        return;
    // Removing any existing entry first keeps each name listed at most once.
    ShowObject(name);
    mHiddenNames.push_back(name);
}

void Anim::ApplyCenterMarker()
{
    Matrix3 center;
    // Elements 2 and 5 hold the translation, as GetObjectPos also reads it, so the centre is set
    // to the marker's position in the current frame.
    if (mUseCenter && GetObjectMatrix("center", &center))
        SetCenter(center.m[2], center.m[5]);
}

bool Anim::GetObjectMatrix(const std::string& name, Matrix3* out) const
{
    if (mKind == ANIM_KIND_MOVIE) {
        Matrix3 matrix;
        if (!mRootSpriteInstance || !mRootSpriteInstance->FindObject(name, &matrix))
            return false;
        *out = matrix;
        return true;
    }
    // Image and empty anims have no objects, so the lookup fails.
    const AnimFrame* records = mKind == ANIM_KIND_BAKED ? FrameAt(static_cast<int32_t>(mCurFrame)) : nullptr;
    if (!records)
        return false;
    // Any record whose name matches is accepted here, even without OBJ_NAME. GetNamedObjectMatrix
    // below requires the flag.
    for (const AnimObjectRecord& record : *records) {
        if (record.mName == name) {
            *out = record.mMatrix;
            return true;
        }
    }
    return false;
}

bool Anim::GetNamedObjectMatrix(const std::string& name, Matrix3* out) const
{
    if (mKind == ANIM_KIND_MOVIE) {
        Matrix3 matrix;
        if (!mRootSpriteInstance || !mRootSpriteInstance->FindNamedObjectMatrix(name, &matrix))
            return false;
        *out = matrix;
        return true;
    }
    const AnimFrame* records = mKind == ANIM_KIND_BAKED ? FrameAt(static_cast<int32_t>(mCurFrame)) : nullptr;
    if (!records)
        return false;
    for (const AnimObjectRecord& record : *records) {
        if ((record.mFlags & OBJ_NAME) && record.mName == name) {
            *out = record.mMatrix;
            return true;
        }
    }
    return false;
}

bool Anim::GetObjectPos(Vec2* out, const std::string& name) const
{
    Matrix3 matrix;
    if (!GetObjectMatrix(name, &matrix))
        return false;
    *out = { matrix.m[2], matrix.m[5] };
    return true;
}

bool Anim::GetObjectRect(const std::string& name, FRect* out) const
{
    if (mKind == ANIM_KIND_MOVIE) {
        Matrix3 matrix;
        DisplaySlot* slot = mRootSpriteInstance ? mRootSpriteInstance->FindObject(name, &matrix) : nullptr;
        if (!slot || !slot->drawable)
            return false;
        FRect bounds;
        slot->drawable->GetBounds(&bounds);
        // Rotation is not taken into account.
        const Vec2 corner = matrix.TransformPoint({ bounds.x, bounds.y });
        *out = { corner.x, corner.y, bounds.w * matrix.m[0], bounds.h * matrix.m[4] };
        return true;
    }
    const AnimFrame* records = mKind == ANIM_KIND_BAKED ? FrameAt(static_cast<int32_t>(mCurFrame)) : nullptr;
    if (!records)
        return false;
    return VisitNamedObject(*records, name, [&](const AnimObjectRecord& record) {
        if (record.mPoints.empty())
            return false;
        float minX = std::numeric_limits<float>::max();
        float minY = std::numeric_limits<float>::max();
        float maxX = std::numeric_limits<float>::lowest();
        float maxY = std::numeric_limits<float>::lowest();
        for (const Vec2& point : record.mPoints) {
            const Vec2 p = record.mMatrix.TransformPoint(point);
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        *out = { minX, minY, maxX - minX + 1, maxY - minY + 1 };
        return true;
    });
}

const AnimFrame* Anim::GetShowingBakedFrame() const
{
    return mKind == ANIM_KIND_BAKED ? FrameAt(static_cast<int32_t>(mCurFrame)) : nullptr;
}

bool Anim::GetObjectPoints(
    const std::string& name, std::vector<Vec2>* outPoints, Matrix3* outMatrix, AnimSpriteInstance* from) const
{
    if (mKind == ANIM_KIND_MOVIE)
        return GetMovieObjectPoints(name, outPoints, outMatrix, from);
    const AnimFrame* records = GetShowingBakedFrame();
    if (!records)
        return false;
    // Identity is loaded first so that a name with no records leaves identity. Each visited record
    // overwrites the matrix even when it has no points, so on failure it holds the last record's
    // matrix.
    outMatrix->LoadIdentity();
    return VisitNamedObject(*records, name, [&](const AnimObjectRecord& record) {
        *outMatrix = record.mMatrix;
        if (record.mPoints.empty())
            return false;
        outPoints->clear();
        for (const Vec2& point : record.mPoints)
            outPoints->push_back(record.mMatrix.TransformPoint(point));
        return true;
    });
}

bool Anim::GetMovieObjectPoints(
    const std::string& name, std::vector<Vec2>* outPoints, Matrix3* outMatrix, AnimSpriteInstance* from) const
{
    if (!mRootSpriteInstance)
        return false;
    // With no start instance the search starts at the root from identity. A given start instance
    // keeps the caller's outMatrix as the matrix gathered so far.
    if (!from) {
        from = mRootSpriteInstance;
        outMatrix->LoadIdentity();
    }
    Matrix3 path;
    DisplaySlot* slot = from->FindObject(name, &path);
    AnimDrawableObject* drawable = slot ? slot->drawable.get() : nullptr;
    // A clip stands for the first shape inside it: at each level the first
    // slot that holds something.
    while (drawable && drawable->AsSpriteInstance()) {
        AnimSpriteInstance* clip = drawable->AsSpriteInstance();
        DisplaySlot* first = nullptr;
        // The first slot is taken in mDisplayList's iteration order; empty slots are skipped.
        for (auto& [depth, child] : clip->mDisplayList) {
            if (child.drawable) {
                first = &child;
                break;
            }
        }
        if (!first)
            return false;
        *outMatrix = *outMatrix * first->matrix;
        drawable = first->drawable.get();
    }
    AnimShapeInstance* shape = drawable ? drawable->AsShapeInstance() : nullptr;
    if (!shape)
        return false;
    *outMatrix = *outMatrix * path;
    const std::vector<Vec2>* points = shape->GetPoints();
    if (!points || points->empty())
        return false;
    outPoints->clear();
    for (const Vec2& point : *points)
        outPoints->push_back(outMatrix->TransformPoint(point));
    return true;
}

} // namespace AnimLib
