/*
 * Builds baked anims record by record into an AnimLib::Anim, whose library owns the pictures made
 * from canvases, and writes them with the anim's own writer. NewFrame must come before any record,
 * since Append rejects a record with no frame. Stills are kept through two process-wide tables:
 * KeepStillsOf sets which anims and labels to keep, and each Write whose path ends in one of them
 * paints that frame with Cairo and stores the picture and the named points for WrittenAnimStill.
 * For that reason KeepStillsOf has to run before the anims are written.
 */
#include "toolkit/anims.h"

#include "appframework/image.h"
#include "appframework/nullgraphicsdevice.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace SampleContent {

namespace {

// The device the anims' pictures belong to: it makes no textures, so the
// pictures keep their pixels in memory for the writer.
IGraphicsDevice* PictureDevice()
{
    static NullGraphicsDevice device;
    return &device;
}

uint8_t Byte(float value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The stills to keep, and those kept.
std::set<StillOfAnim>& StillsToKeep()
{
    // Function-local statics live for the whole run; KeepStillsOf replaces this set as a whole.
    static std::set<StillOfAnim> stills;
    return stills;
}
// Grows with each matching Write, keyed by anim and label; a later write of the same key replaces
// the earlier still.
std::map<StillOfAnim, AnimStill>& Stills()
{
    static std::map<StillOfAnim, AnimStill> stills;
    return stills;
}

// Whether the file on disk is the content path's.
bool IsWrittenFor(const std::string& diskPath, const std::string& path)
{
    // Write passes its disk path first and the kept still's content path second. With
    // "/out/anims/fish.m5k" against "anims/fish.m5k", the tail matches and is preceded by '/', so
    // the result is true. "/out/bigfish.m5k" against "fish.m5k" fails on the 'g', and equal
    // strings fail because the disk path must be strictly longer.
    return diskPath.size() > path.size()
        && diskPath.compare(diskPath.size() - path.size(), path.size(), path) == 0
        && diskPath[diskPath.size() - path.size() - 1] == '/';
}

// Paints the picture's premultiplied pixels through the matrix at the
// opacity.
void PaintPicture(cairo_t* cr, const Image& picture, const Matrix3& matrix, double opacity)
{
    const std::vector<uint32_t>& bits = picture.GetBits();
    // The surface borrows the picture's pixel vector without copying, with rows taken as packed
    // width * 4 bytes apart. It is destroyed at the end, before the picture can go away.
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bits.data())), CAIRO_FORMAT_ARGB32,
        picture.GetWidth(), picture.GetHeight(), picture.GetWidth() * 4);
    // Save and restore keep this record's transform from leaking into the next record painted on
    // the same context.
    cairo_save(cr);
    cairo_matrix_t transform;
    // The anim's matrix is row-major (x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5). Cairo's order
    // is xx, yx, xy, yy, x0, y0, hence m[3] before m[1].
    cairo_matrix_init(
        &transform, matrix.m[0], matrix.m[3], matrix.m[1], matrix.m[4], matrix.m[2], matrix.m[5]);
    cairo_transform(cr, &transform);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
    cairo_surface_destroy(source);
}

} // namespace

// Both rectangles are the stage at the origin; mRect's size is also the size Write paints stills
// at.
AnimBuilder::AnimBuilder(int width, int height, int framesPerSecond)
    : mAnim(std::make_unique<AnimLib::Anim>())
{
    mAnim->mKind = AnimLib::ANIM_KIND_BAKED;
    mAnim->mLibrary = new AnimLib::AnimLibrary();
    mAnim->mRect = Rect(0, 0, width, height);
    mAnim->mStageRect = Rect(0, 0, width, height);
    mAnim->mFrameRate = static_cast<float>(framesPerSecond);
    mAnim->mDefaultFrameRate = mAnim->mFrameRate;
}

AnimBuilder::~AnimBuilder() = default;

uint16_t AnimBuilder::AddPicture(const Canvas& canvas)
{
    auto image = std::make_unique<Image>(PictureDevice());
    // The device makes no texture, so the upload that follows fails; the
    // pixels stay in memory, which is all the writer reads.
    image->AdoptBits(canvas.PremultipliedPixels(), canvas.Width(), canvas.Height());
    if (image->GetWidth() != canvas.Width() || !image->HasBitsOfItsSize())
        throw std::runtime_error("a picture of an anim lost its pixels");
    image->SetFlags(Image::kPremultipliedAlpha);
    // Ids start at 1 and rise by one per picture, so id 0 never names a picture; buttonanims
    // relies on this for "no mark".
    const uint16_t id = mNextPicture++;
    mAnim->mLibrary->AddImage(id, std::move(image));
    return id;
}

void AnimBuilder::NewFrame()
{
    mAnim->mFrames.emplace_back();
}

AnimLib::AnimObjectRecord& AnimBuilder::Append(uint32_t flags)
{
    if (mAnim->mFrames.empty())
        throw std::runtime_error("a record before the first frame of an anim");
    // The reference points into the last frame's vector, so callers that add more records re-fetch
    // with back() rather than keeping it.
    AnimLib::AnimObjectRecord& record = mAnim->mFrames.back().emplace_back();
    record.mFlags = flags;
    return record;
}

void AnimBuilder::Place(uint16_t picture, float x, float y, float scale, float opacity)
{
    // The lookup is also the check that the id came from AddPicture on this builder.
    Image* image = mAnim->mLibrary->GetImage(picture);
    if (image == nullptr)
        throw std::runtime_error("an anim places a picture it does not have");
    AnimLib::AnimObjectRecord& record
        = Append(AnimLib::OBJ_IMAGE | AnimLib::OBJ_MATRIX | AnimLib::OBJ_MUL_COLOR_SCOPED);
    record.mImage = image;
    // Scaled about the picture's centre: x' = s x + x + w (1 - s) / 2.
    const float width = static_cast<float>(image->GetWidth());
    const float height = static_cast<float>(image->GetHeight());
    // Worked example with a 100-pixel-wide picture, scale 0.5 and x = 10: m2 = 10 + 100 * 0.5 / 2
    // = 35. The picture then spans 35..85, centred at 60, as the unscaled 10..110 is.
    record.mMatrix.m[0] = scale;
    record.mMatrix.m[2] = x + width * (1 - scale) / 2;
    record.mMatrix.m[4] = scale;
    record.mMatrix.m[5] = y + height * (1 - scale) / 2;
    // A multiplying colour of white with the opacity as its alpha (bytes r,
    // g, b, a from the low byte up); the drawing scales it by that alpha
    // for pictures whose colour is multiplied by alpha, as these are.
    record.mMulColor = (uint32_t { Byte(opacity) } << 24) | 0x00FFFFFFu;
}

void AnimBuilder::PlaceNamed(const std::string& name, uint16_t picture, float x, float y)
{
    // Place appended the record and UseString appends none, so back() of the last frame is that
    // picture, which then gets the name.
    Place(picture, x, y);
    UseString(name);
    AnimLib::AnimObjectRecord& record = mAnim->mFrames.back().back();
    record.mFlags |= AnimLib::OBJ_NAME;
    record.mName = name;
}

void AnimBuilder::PlaceHideable(const std::string& name, uint16_t picture, float x, float y)
{
    // The name sits on the group start, not on the picture, so PaintFrame skips the picture
    // through its group depth.
    GroupStart(name);
    Place(picture, x, y);
    GroupEnd();
}

void AnimBuilder::Marker(const std::string& name, float x, float y, float scale)
{
    UseString(name);
    // Carries no image, so PaintFrame never paints it; NamedPoints reports its (x, y) and ignores
    // the scale.
    AnimLib::AnimObjectRecord& record = Append(AnimLib::OBJ_NAME | AnimLib::OBJ_MATRIX);
    record.mName = name;
    record.mMatrix.m[0] = scale;
    record.mMatrix.m[4] = scale;
    record.mMatrix.m[2] = x;
    record.mMatrix.m[5] = y;
}

void AnimBuilder::Area(const std::string& name, float x, float y, float width, float height)
{
    UseString(name);
    AnimLib::AnimObjectRecord& record = Append(AnimLib::OBJ_NAME | AnimLib::OBJ_MATRIX | AnimLib::OBJ_POINTS);
    record.mName = name;
    // Only the translation is set; for width 40 and height 20 the points run from (0, 0) to (39,
    // 19).
    record.mMatrix.m[2] = x;
    record.mMatrix.m[5] = y;
    // The object rectangle spans the outline's extremes inclusively.
    record.mPoints = { { 0, 0 }, { width - 1, 0 }, { width - 1, height - 1 }, { 0, height - 1 } };
}

void AnimBuilder::CentredArea(const std::string& name, float x, float y, float width, float height)
{
    Area(name, x, y, width, height);
    AnimLib::AnimObjectRecord& record = mAnim->mFrames.back().back();
    // The rectangle is re-centred on the placement point. Width 41 gives left -20 and right 20;
    // width 40 gives -20 to 19, so an even size leans left and up by a pixel.
    const float left = -std::floor(width / 2.0f);
    const float top = -std::floor(height / 2.0f);
    record.mPoints = { { left, top }, { left + width - 1, top }, { left + width - 1, top + height - 1 },
        { left, top + height - 1 } };
}

void AnimBuilder::GroupStart(const std::string& name, float x, float y, float scale)
{
    UseString(name);
    // A group start has no image of its own; its translation is what NamedPoints reports for the
    // group's name.
    AnimLib::AnimObjectRecord& record
        = Append(AnimLib::OBJ_GROUP_START | AnimLib::OBJ_NAME | AnimLib::OBJ_MATRIX);
    record.mName = name;
    record.mMatrix.m[0] = scale;
    record.mMatrix.m[2] = x;
    record.mMatrix.m[4] = scale;
    record.mMatrix.m[5] = y;
}

void AnimBuilder::GroupEnd()
{
    // The end carries no name; PaintFrame pairs it with the most recent start by depth.
    Append(AnimLib::OBJ_GROUP_END);
}

void AnimBuilder::UseString(const std::string& text)
{
    // A negative index means absent, so each text enters the table once however many records use
    // it.
    if (mAnim->FindString(text) < 0)
        mAnim->mStrings.push_back(text);
}

void AnimBuilder::Event(const std::string& text)
{
    UseString(text);
    Append(AnimLib::OBJ_EVENT).mEvent = text;
}

void AnimBuilder::End()
{
    Append(AnimLib::OBJ_END);
}

void AnimBuilder::Shape(const std::string& name, const std::vector<Vec2>& points)
{
    UseString(name);
    // The matrix keeps the record's default, and there is no image, so the outline is never
    // painted.
    AnimLib::AnimObjectRecord& record = Append(AnimLib::OBJ_NAME | AnimLib::OBJ_MATRIX | AnimLib::OBJ_POINTS);
    record.mName = name;
    record.mPoints = points;
}

void AnimBuilder::Label(const std::string& name, int firstFrame, int frameCount)
{
    // For a 3-frame anim, (2, 1) passes and (2, 2) throws because 2 + 2 > 3. Labelling a name
    // again replaces its range.
    if (firstFrame < 0 || frameCount < 1 || firstFrame + frameCount > FrameCount())
        throw std::runtime_error("the label " + name + " names frames the anim does not have");
    mAnim->mLabels[name]
        = AnimLib::AnimLabelRange { static_cast<uint16_t>(firstFrame), static_cast<uint16_t>(frameCount) };
}

int AnimBuilder::FrameCount() const
{
    return static_cast<int>(mAnim->mFrames.size());
}

int AnimBuilder::FirstFrameOfAny(const std::vector<std::string>& labels) const
{
    // Labels are tried in the order given, not in frame order; Write uses this for "idle" before
    // "swimright".
    for (const std::string& label : labels) {
        const auto found = mAnim->mLabels.find(label);
        if (found != mAnim->mLabels.end())
            return found->second.mFirstFrame;
    }
    return 0;
}

std::map<std::string, Vec2> AnimBuilder::NamedPoints(int frame) const
{
    std::map<std::string, Vec2> points;
    // No bounds check here: in Write, PaintFrame has already rejected an out-of-range frame.
    // emplace keeps the first record of each name.
    for (const AnimLib::AnimObjectRecord& record : mAnim->mFrames[static_cast<size_t>(frame)]) {
        if (record.mFlags & AnimLib::OBJ_NAME)
            points.emplace(record.mName, Vec2 { record.mMatrix.m[2], record.mMatrix.m[5] });
    }
    return points;
}

void AnimBuilder::PaintFrame(int frame, Canvas& canvas, const std::vector<std::string>& leftOut) const
{
    if (frame < 0 || frame >= FrameCount())
        throw std::runtime_error("a still of a frame the anim does not have");
    cairo_t* cr = canvas.Context();
    // Inside a group left out, the depth of its nesting.
    int skipped = 0;
    for (const AnimLib::AnimObjectRecord& record : mAnim->mFrames[static_cast<size_t>(frame)]) {
        const bool named = (record.mFlags & AnimLib::OBJ_NAME)
            && std::find(leftOut.begin(), leftOut.end(), record.mName) != leftOut.end();
        // A named start that is left out opens a skip at depth 1; any start inside a skip deepens
        // it. For example, left-out group, then nested group, then two ends: 1, 2, 1, 0. An end
        // outside a skip stays at 0.
        if (record.mFlags & AnimLib::OBJ_GROUP_START)
            skipped += skipped > 0 || named ? 1 : 0;
        if (record.mFlags & AnimLib::OBJ_GROUP_END) {
            skipped = std::max(0, skipped - 1);
            continue;
        }
        // A picture placed with PlaceNamed under a left-out name is dropped through `named`, even
        // outside any group.
        if (skipped == 0 && !named && record.mImage)
            PaintPicture(cr, *record.mImage, record.mMatrix, (record.mMulColor >> 24) / 255.0);
    }
    cairo_surface_mark_dirty(canvas.Surface());
}

void AnimBuilder::Write(const std::string& path)
{
    for (const StillOfAnim& kept : StillsToKeep()) {
        if (!IsWrittenFor(path, kept.anim))
            continue;
        // An empty label means "at rest", which needs no label to exist; a named label must exist.
        if (!kept.label.empty() && mAnim->mLabels.count(kept.label) == 0)
            throw std::runtime_error(
                "the anim " + kept.anim + " has no label " + kept.label + " for its still");
        const int frame
            = FirstFrameOfAny(kept.label.empty() ? std::vector<std::string> { "idle", "swimright" }
                                                 : std::vector<std::string> { kept.label });
        // operator[] creates the entry or overwrites one from an earlier Write of the same anim
        // and label.
        AnimStill& still = Stills()[kept];
        still.picture = std::make_unique<Canvas>(mAnim->mRect.width, mAnim->mRect.height);
        // Every damage stage except "damage0" is left out, so stills show the undamaged body.
        PaintFrame(frame, *still.picture, { "bubble", "glow", "damage1", "damage2" });
        still.places = NamedPoints(frame);
    }
    // Stills are already stored when this fails, and the error is thrown after them.
    if (!mAnim->WriteM5k(path))
        throw std::runtime_error("cannot write the anim " + path);
}

void KeepStillsOf(const std::set<StillOfAnim>& stills)
{
    // Replaces any earlier set rather than adding to it.
    StillsToKeep() = stills;
}

const AnimStill* WrittenAnimStill(const StillOfAnim& still)
{
    const auto found = Stills().find(still);
    // Null also for a kept still whose anim has not been written yet.
    return found == Stills().end() ? nullptr : &found->second;
}

DamageStages AddDamageStages(
    AnimBuilder& anim, int width, int height, const std::function<void(Canvas&, int stage)>& draw)
{
    DamageStages stages {};
    for (int stage = 0; stage < 3; ++stage) {
        Canvas canvas(width, height);
        draw(canvas, stage);
        // The stages are added in order 0, 1, 2, so their ids are consecutive.
        stages[static_cast<size_t>(stage)] = anim.AddPicture(canvas);
    }
    return stages;
}

void PlaceDamageStages(AnimBuilder& anim, const DamageStages& stages, float x, float y)
{
    for (int stage = 0; stage < 3; ++stage) {
        // Gives "damage0", "damage1" and "damage2", the names PaintFrame's still painting hides
        // the last two of.
        anim.GroupStart("damage" + std::to_string(stage));
        anim.Place(stages[static_cast<size_t>(stage)], x, y);
        anim.GroupEnd();
    }
}

} // namespace SampleContent
