// Building an anim from a Flash movie: the movie read, its bitmaps made
// images, its shapes turned into drawable paths, its sprites into
// definitions, and a root instance to play it.

#include "appframework/animlib/anim.h"

#include "appframework/animlib/animsprite.h"
#include "appframework/animlib/swfmovie.h"
#include "appframework/animlib/swfshape.h"
#include "appframework/bitmap.h"
#include "appframework/image.h"
#include "appframework/pathutil.h"
#include "appframework/soundinstance.h"
#include "appframework/strformat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace AnimLib {

namespace {

// A fill style as the path conversion sees it, plain or morph.
struct PathFill {
    bool isBitmap = false;
    bool hasBitmap = false;
    uint16_t bitmapId = 0;
    bool hasMatrix = false;
    Matrix3 matrix;
    Matrix3 endMatrix;
};

// Builds one PathFill per style in the same order, so a record's 1-based fill index N maps to
// fills[N - 1]; the end matrix is the flattened start matrix, so a plain shape's bitmap transform
// is the same at both ends.
std::vector<PathFill> PathFills(const std::vector<SwfFillStyle>& styles)
{
    std::vector<PathFill> fills;
    for (const SwfFillStyle& style : styles) {
        PathFill& fill = fills.emplace_back();
        fill.isBitmap = style.IsBitmap();
        fill.hasBitmap = style.hasBitmap;
        fill.bitmapId = style.bitmapId;
        fill.hasMatrix = style.hasMatrix;
        fill.matrix = style.matrix;
        // A plain shape's bitmap is drawn without its rotation and skew.
        fill.matrix.m[1] = 0;
        fill.matrix.m[3] = 0;
        fill.endMatrix = fill.matrix;
    }
    return fills;
}

// Unlike the plain-shape overload, the morph bitmap matrices are kept whole, rotation and skew
// included, with separate start and end values.
std::vector<PathFill> PathFills(const std::vector<SwfMorphFillStyle>& styles)
{
    std::vector<PathFill> fills;
    for (const SwfMorphFillStyle& style : styles) {
        PathFill& fill = fills.emplace_back();
        fill.isBitmap = style.type >= SWF_FILL_BITMAP_FIRST && style.type <= SWF_FILL_BITMAP_LAST;
        fill.hasBitmap = style.hasBitmap;
        fill.bitmapId = style.bitmapId;
        // hasMatrix follows hasBitmap here, so a morph fill without a bitmap makes Pass reset the
        // target's matrices to identity.
        fill.hasMatrix = style.hasBitmap;
        fill.matrix = style.startBitmapMatrix;
        fill.endMatrix = style.endBitmapMatrix;
    }
    return fills;
}

// Turns shape records into paths, pass by pass; the bounds run over every
// pass.
class PathBuilder {
public:
    // mMin and mMax live across calls to Pass, which lets the bounds of a morph cover both its
    // start and end records.
    PathBuilder(const AnimLibrary* library, AnimShape& target)
        : mLibrary(library)
        , mTarget(target)
    {
    }

    // Walks the records with a pen position. The fills are taken by value, so a record's new
    // styles replace them only for this pass. A new path opens only when the fill index changes to
    // a bitmap style with a nonzero bitmap id; until then points are dropped, and later points of
    // other fills go into whatever path is still open.
    void Pass(const std::vector<SwfShapeRecord>& records, std::vector<PathFill> fills,
        std::vector<std::unique_ptr<ShapePath>>& paths)
    {
        Vec2 pen;
        // Starting at -1 makes the first style change count as a change even when its fill index
        // is 0.
        int64_t currentFill = -1;
        ShapePath* path = nullptr;
        Vec2 lastDirection;
        // Counts only this pass's points; it is written to mPointCount at the end, so for a morph
        // the end pass's count is the one kept.
        int32_t count = 0;
        bool first = true;
        const auto append = [&](const Vec2& point) {
            if (!path)
                return;
            path->points.push_back(point);
            mMin = { std::min(mMin.x, point.x), std::min(mMin.y, point.y) };
            mMax = { std::max(mMax.x, point.x), std::max(mMax.y, point.y) };
            ++count;
        };
        for (const SwfShapeRecord& record : records) {
            switch (record.kind) {
            case SWF_RECORD_STYLE_CHANGE: {
                if (record.newStyles)
                    fills = PathFills(record.newStyles->fillStyles);
                // fillStyle0 wins and fillStyle1 is the fallback; 0 means no fill.
                const uint32_t fill = record.fillStyle0 != 0 ? record.fillStyle0 : record.fillStyle1;
                pen = { record.x, record.y };
                // An index past the list gives no style, for example fill 3 with only 2 fills.
                const PathFill* style = fill != 0 && fill <= fills.size() ? &fills[fill - 1] : nullptr;
                if (fill != currentFill) {
                    currentFill = fill;
                    if (style && style->isBitmap && style->bitmapId != 0) {
                        paths.push_back(std::make_unique<ShapePath>());
                        path = paths.back().get();
                    }
                }
                if (style) {
                    // Matrices are set on the whole target, so the last style change of the last
                    // pass decides them.
                    mTarget.mMatrix = style->hasMatrix ? style->matrix : Matrix3();
                    mTarget.mEndMatrix = style->hasMatrix ? style->endMatrix : Matrix3();
                    if (style->hasBitmap && path) {
                        // Without a library the path keeps its bitmap id but gets a null image.
                        path->image = mLibrary ? mLibrary->GetImage(style->bitmapId) : nullptr;
                        path->bitmapId = style->bitmapId;
                    }
                }
                // A style change moves the pen to absolute coordinates, and that point starts the
                // run.
                append(pen);
                break;
            }
            case SWF_RECORD_STRAIGHT_EDGE: {
                // Edge records are deltas from the pen.
                pen = { pen.x + record.x, pen.y + record.y };
                const float length = std::sqrt(record.x * record.x + record.y * record.y);
                const Vec2 direction = length > 0 ? Vec2 { record.x / length, record.y / length } : Vec2();
                // Collinear points merge into one edge.
                if (!first && path && !path->points.empty()
                    && direction.x * lastDirection.x + direction.y * lastDirection.y > 0.99f)
                    path->points.pop_back();
                lastDirection = direction;
                append(pen);
                break;
            }
            case SWF_RECORD_CURVED_EDGE:
                // A curve becomes one straight segment to its anchor.
                pen = { pen.x + record.x + record.anchorX, pen.y + record.y + record.anchorY };
                append(pen);
                break;
            case SWF_RECORD_MORPH_MARKER:
                break;
            }
            first = false;
        }
        // mBounds uses every point appended so far, earlier passes included, with no margin.
        mTarget.mPointCount = count;
        mTarget.mBounds = Extent(0);
    }

    // mMin starts at the largest float and mMax at the lowest, so min <= max holds only after at
    // least one point was appended.
    bool HasPoints() const { return mMin.x <= mMax.x; }
    // The extent of every point, grown by margin; all 0 without points.
    FRect Extent(float margin) const
    {
        if (!HasPoints())
            return FRect();
        // The margin grows only width and height: min (2,3), max (10,8), margin 1 gives {2, 3, 9,
        // 6}.
        return { mMin.x, mMin.y, mMax.x - mMin.x + margin, mMax.y - mMin.y + margin };
    }

private:
    const AnimLibrary* mLibrary;
    AnimShape& mTarget;
    Vec2 mMin { std::numeric_limits<float>::max(), std::numeric_limits<float>::max() };
    Vec2 mMax { std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest() };
};

} // namespace

// Loads the movie, then builds in order: root sprite, images, shapes, sounds, and finally a root
// instance advanced to frame 0. On a load failure it sets mLastError and returns false before the
// anim's rect, name or sprites change.
bool Anim::LoadAnim(bool dumpImages, bool /*unusedFlag*/, std::string fileName)
{
    SystemManager* system = GetAnimSystem();
    SwfMovie movie;
    // A library is created only for an anim that is its own template and has none yet.
    if (!mLibrary && mTemplate == this)
        mLibrary = new AnimLibrary();
    // Any dot counts, so "intro" becomes "intro.swf" while "dir.v2/intro" is left as it is.
    if (fileName.find('.') == std::string::npos)
        fileName += ".swf";
    const uint32_t started = system->GetTickCount();
    movie.mDumpFolder = GetFileName(fileName, true);
    system->LogLine("Anim::LoadAnim: '%s'  IsAlphaEnabled()=%d  dumpimages=%d", fileName.c_str(),
        mAlphaEnabled ? 1 : 0, dumpImages ? 1 : 0);
    if (!movie.Load(dumpImages, mAlphaEnabled, fileName)) {
        mLastError = StrFormat("Error loading SWF file '%s'", fileName.c_str());
        return false;
    }
    system->LogLine("Anim::LoadAnim: Process finished");

    const FRect& frame = movie.mFrameRect;
    // The origin is truncated and the size rounded up, so a width of 550.4 gives 551.
    mRect = Rect(TruncateToInt(frame.x), TruncateToInt(frame.y), TruncateToInt(std::ceil(frame.w)),
        TruncateToInt(std::ceil(frame.h)));
    mStageRect = mRect;
    mBackgroundColor = movie.mBackgroundColor;
    mName = fileName;

    // A movie loaded into an anim that held one already replaces it.
    delete mRootSpriteInstance;
    mRootSpriteInstance = nullptr;
    // The old root sprite is deleted only when this anim is its own template.
    if (mTemplate == this)
        delete mRootSprite;
    mRootSprite = new AnimSprite(mLibrary);
    mRootSprite->SetAnim(this);
    mRootSprite->Build(*movie.mRootTimeline);
    system->LogLine("Anim::LoadAnim: mRootSprite Init() finished");

    // Images go into the library before the shapes are built, so PathBuilder's GetImage can find
    // them by bitmap id.
    AddMovieImages(movie);
    system->LogLine("Anim::LoadAnim: processing shapes");
    for (const auto& [id, source] : movie.mShapes) {
        auto shape = std::make_unique<AnimShape>(mLibrary);
        shape->SetAnim(this);
        shape->mCharacterId = id;
        shape->mIsMorph = dynamic_cast<MorphShape*>(source.get()) != nullptr;
        BuildShapePaths(source.get(), shape.get());
        // Without a library the shape is freed at the end of this iteration.
        if (mLibrary)
            mLibrary->AddCharacter(std::move(shape));
    }
    system->LogLine("Anim::LoadAnim: processed %d shapes", static_cast<int>(movie.mShapes.size()));
    for (auto& [id, sound] : movie.mSounds) {
        if (mLibrary)
            mLibrary->AddSound(id, std::move(sound));
    }
    system->LogLine("Anim::LoadAnim: processed %d sounds", static_cast<int>(movie.mSounds.size()));
    // The sounds were moved into the library; clearing drops the moved-from entries.
    movie.mSounds.clear();

    mRootSpriteInstance = static_cast<AnimSpriteInstance*>(mRootSprite->CreateInstance());
    mRootSpriteInstance->Rewind();
    system->LogLine("Anim::LoadAnim: mRootSpriteInstance restarted");
    system->LogLine("Anim::Anim loaded SWF for '%s' in %.3f secs", fileName.c_str(),
        static_cast<double>(system->GetTickCount() - started) / 1000.0);

    mFrameRate = movie.mFrameRate;
    mDefaultFrameRate = movie.mFrameRate;
    mKind = ANIM_KIND_MOVIE;
    // The display list of frame 0, without its sounds.
    mRootSpriteInstance->mSoundsEnabled = false;
    mRootSpriteInstance->mLoop = false;
    mRootSpriteInstance->Advance(0, true);
    // Sounds are turned back on so that later advances play them.
    mRootSpriteInstance->mSoundsEnabled = true;
    return true;
}

// Makes each movie bitmap a premultiplied-alpha Image keyed by its character id, the same id shape
// fills look up. It does nothing without a graphics device or a library.
void Anim::AddMovieImages(const SwfMovie& movie)
{
    SystemManager* system = GetAnimSystem();
    IGraphicsDevice* device = system->GetGraphicsDevice();
    // Images need a device to belong to.
    if (!device || !mLibrary)
        return;
    int32_t count = 0;
    for (const auto& [id, bitmap] : movie.mBitmaps) {
        system->LogLine("Anim::LoadAnim: image %d", count);
        auto image = std::make_unique<Image>(device);
        system->LogLine("Anim::LoadAnim: Creating image %d", count);
        system->LogLine("Anim::LoadAnim: Pre SetBits");
        image->SetBits(bitmap->GetBits(), bitmap->mWidth, bitmap->mHeight, false);
        system->LogLine("Anim::LoadAnim: Post SetBits");
        // mName holds the file name by now, giving names like "intro.swf logo".
        image->SetName(mName + " " + bitmap->mName);
        image->SetFlags(image->GetFlags() | Image::kPremultipliedAlpha);
        mLibrary->AddImage(id, std::move(image));
        system->LogLine("Anim::LoadAnim: image %d added to library", count);
        ++count;
    }
}

// One builder serves both morph passes, so the extent spans the start and end records. Both passes
// begin from the same morph fill list.
void Anim::BuildShapePaths(BaseShape* source, AnimShape* target)
{
    PathBuilder builder(mLibrary, *target);
    if (auto* morph = dynamic_cast<MorphShape*>(source)) {
        builder.Pass(morph->mStartShape->mRecords, PathFills(morph->mFillStyles), target->mPaths);
        builder.Pass(morph->mEndShape->mRecords, PathFills(morph->mFillStyles), target->mEndPaths);
    } else if (auto* shape = dynamic_cast<Shape*>(source)) {
        builder.Pass(shape->mRecords, PathFills(shape->mFillStyles), target->mPaths);
    }
    // Each shape with points replaces mContentRect, so after LoadAnim it holds the last such
    // shape's extent, grown by 1.
    if (builder.HasPoints())
        mContentRect = builder.Extent(1);
}

} // namespace AnimLib
