#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/color.h"
#include "appframework/matrix3.h"
#include "appframework/vec2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IGraphicsDevice;
class Image;

namespace AnimLib {

class AnimShapeInstance;
struct SwfTimeline;

// The base of everything a movie anim draws: sprite and shape definitions
// (held by a template's library under their character ids) and the
// instances made of them. Every operation here does what its comment says
// and nothing more; the kinds override what they need.
class AnimDrawableObject {
public:
    // Without an id (kNoId); the library is not owned.
    explicit AnimDrawableObject(AnimLibrary* library);
    virtual ~AnimDrawableObject() = default;
    AnimDrawableObject(const AnimDrawableObject&) = delete;
    AnimDrawableObject& operator=(const AnimDrawableObject&) = delete;

    // Moves the play head by frames (nothing here).
    virtual void Advance(float /*frames*/, bool /*force*/) { }
    // Draws through the matrix (nothing here).
    virtual void Draw(
        IGraphicsDevice* /*device*/, const Matrix3* /*matrix*/, int32_t /*flag*/, const char* /*name*/)
    {
    }
    // This object as a sprite or shape instance; null for other kinds.
    virtual AnimSpriteInstance* AsSpriteInstance() { return nullptr; }
    virtual AnimShapeInstance* AsShapeInstance() { return nullptr; }
    // Null in every kind.
    virtual void* GetExtra() { return nullptr; }
    virtual void SetParent(AnimDrawableObject* parent) { mParent = parent; }
    virtual void ClearParent() { mParent = nullptr; }
    // A new instance of a definition, owned by the caller; null here.
    virtual AnimDrawableObject* CreateInstance() { return nullptr; }
    virtual uint16_t GetCharacterId() { return mCharacterId; }
    // Fills out with the object's bounds and answers it; (-1, -1, -1, -1)
    // here.
    virtual FRect* GetBounds(FRect* out);
    virtual void SetRatio(float ratio) { mRatio = ratio; }
    virtual void SetAnim(Anim* anim) { mAnim = anim; }

    // Morph ratio.
    float mRatio = 0;
    uint16_t mCharacterId = AnimLibrary::kNoId;
    AnimLibrary* mLibrary;
    AnimDrawableObject* mParent = nullptr;
    // The anim that owns the object.
    Anim* mAnim = nullptr;
    // The display slot that holds the object.
    DisplaySlot* mSlot = nullptr;
};

// What a frame action does (the movie reader's kinds): 2 stops, 4 raises a
// text event, 5 starts a sound; 0, 1 (play) and 3 (next frame) do nothing.
enum AnimFrameActionKind : uint8_t {
    ANIM_ACTION_NONE = 0,
    ANIM_ACTION_PLAY = 1,
    ANIM_ACTION_STOP = 2,
    ANIM_ACTION_NEXT_FRAME = 3,
    ANIM_ACTION_TEXT_EVENT = 4,
    ANIM_ACTION_START_SOUND = 5,
};

struct AnimFrameAction {
    uint8_t kind = ANIM_ACTION_NONE;
    std::string text;
    uint16_t soundId = 0;
};

// One placement of one frame. Colour words hold the bytes r, g, b, a from
// the low byte up.
struct AnimPlaceRecord {
    uint16_t depth = 0;
    // kNoId: the record changes the object already at the depth.
    uint16_t characterId = AnimLibrary::kNoId;
    bool hasMatrix = false;
    Matrix3 matrix;
    bool hasColorTransform = false;
    // Any of the additive red, green or blue bytes is not 0.
    bool hasAddColor = false;
    uint32_t addColor = 0;
    uint32_t mulColor = 0xFFFFFFFF;
    bool hasName = false;
    std::string name;
    bool hasRatio = false;
    float ratio = 0;
};

struct AnimSpriteFrame {
    // Empty when none.
    std::string label;
    std::vector<AnimPlaceRecord> places;
    std::vector<uint16_t> removals;
    std::vector<AnimFrameAction> actions;
};

// One depth of a sprite instance's display list.
struct DisplaySlot {
    // Null while the depth is empty.
    std::unique_ptr<AnimDrawableObject> drawable;
    Matrix3 matrix;
    bool hasMulColor = false;
    bool hasAddColor = false;
    uint32_t addColor = 0;
    uint32_t mulColor = 0xFFFFFFFF;
    // The instance name; empty when none.
    std::string name;

    // Deletes the drawable and puts every field back to its default.
    void Clear();
};

// A movie clip's definition: its frames as lists of changes to a display
// list plus frame actions. The root sprite of a movie anim (owned by the
// template) or a nested clip (owned by the library, under its character
// id).
class AnimSprite : public AnimDrawableObject {
public:
    explicit AnimSprite(AnimLibrary* library);

    // Takes the timeline's frames (and its id as the character id) and
    // builds the timeline's sprites as nested definitions in the library,
    // given this sprite's anim.
    void Build(const SwfTimeline& source);
    AnimDrawableObject* CreateInstance() override;
    // The index of the first frame of the label; -1 for an empty label or
    // none.
    int32_t FindLabel(const std::string& label) const;
    // Appends the non-empty frame labels in frame order.
    void GetLabels(std::vector<std::string>* out) const;
    int32_t GetFrameCount() const { return static_cast<int32_t>(mFrames.size()); }
    // The label's frames up to and including the first stop at or after its
    // first frame (else to the last frame); every frame for the empty label;
    // 0 for a label that does not exist.
    int32_t GetFrameCount(const std::string& label) const;

    std::vector<AnimSpriteFrame> mFrames;
};

// A new instance of the library's character of that id (owned by the
// caller); null when the id is not in the library.
AnimDrawableObject* CreateCharacterInstance(AnimLibrary* library, uint16_t id);

// A playing instance of a sprite definition: a display list by depth and a
// play head. Instances nest: a placed sprite gets its own instance, with
// the owning anim as its listener. Every instance of a movie anim reports to
// that anim (InstanceDone, InstanceEvent, InstanceSound, and the draw
// notifications of nested instances). Main thread only.
class AnimSpriteInstance : public AnimDrawableObject {
public:
    // Nested instances deeper than this, or more than kMaxNestedInstances
    // under one root, are not made: the placement leaves its depth empty.
    // This keeps a movie whose clips place themselves finite.
    static constexpr int32_t kMaxNesting = 32;
    static constexpr int32_t kMaxNestedInstances = 1024;

    explicit AnimSpriteInstance(AnimLibrary* library);
    // Deletes every slot with its drawable.
    ~AnimSpriteInstance() override;

    // Every field of the play state to its default.
    void Init();
    // Moves the play head by frames, one frame at most per step: each frame
    // reached applies its changes and actions, and every child advances
    // with it. The end loops (mLoop) or stops, and a stop reports
    // InstanceDone once. With force, the current frame is applied even
    // without time.
    void Advance(float frames, bool force) override;
    // Rebuilds the display list of the frame by replaying frames 0 to it,
    // with no events and only that frame's sounds.
    void SeekFrame(float frame);
    // Restarts at the frame, which becomes the loop frame.
    void GotoFrame(int32_t frame);
    void Rewind();
    void Stop() { mStopped = true; }
    int32_t GetFrame() const { return static_cast<int32_t>(mCurFrame); }
    int32_t FindLabel(const std::string& label) const;
    // The sprite's GetFrameCount; 0 without a sprite.
    int32_t GetFrameCount(const std::string& label) const;
    void GetLabels(std::vector<std::string>* out) const;
    // Empties every depth (deleting the drawables); no frame drawn.
    void ClearDisplayList();

    // Drawing, bounds and searches

    // Draws every slot in depth order through its matrix and colour
    // transform; hidden names are passed over.
    void Draw(IGraphicsDevice* device, const Matrix3* parent, int32_t flag, const char* name) override;
    // The union of the children's bounds; (0, 0, -4, -4) without children.
    FRect* GetBounds(FRect* out) override;
    // The name is hidden here or in an ancestor instance.
    bool IsHidden(const std::string& name) const;
    void ShowObject(const std::string& name);
    void HideObject(const std::string& name);
    // The first slot of the name, depth first (empty slots too); matrix is
    // multiplied by the slots' matrices down to it. Null when none.
    DisplaySlot* FindObject(const std::string& name, Matrix3* matrix);
    // out := identity, then FindNamedSlot.
    bool FindNamedObjectMatrix(const std::string& name, Matrix3* out);
    // As FindObject among slots that hold a drawable; matrix becomes the
    // transform down to the slot found.
    bool FindNamedSlot(const std::string& name, Matrix3* matrix);

    AnimSpriteInstance* AsSpriteInstance() override { return this; }
    uint16_t GetCharacterId() override;
    // Stores the anim and passes it to every slot's drawable.
    void SetAnim(Anim* anim) override;

    // Names not drawn here or in any descendant.
    std::vector<std::string> mHiddenNames;
    // Not owned.
    AnimSprite* mSprite = nullptr;
    // Slots by depth, drawn in depth order.
    std::map<uint16_t, DisplaySlot> mDisplayList;
    float mCurFrame = 0;
    // The frame whose changes were applied last; -1 none.
    int32_t mDrawnFrame = -1;
    int32_t mFrame = 0;
    // Wrap at the end instead of stopping.
    bool mLoop = true;
    // Where a loop wraps to: the frame last asked of GotoFrame.
    int32_t mLoopFrame = 0;
    // The owning anim, for the root and every nested instance; not owned.
    AnimSpriteInstanceListener* mListener = nullptr;
    bool mStopped = false;
    bool mSoundsEnabled = true;
    bool mClearOnLoop = false;
    bool mCallbacksEnabled = true;

private:
    int32_t FrameCount() const { return mSprite ? mSprite->GetFrameCount() : 0; }
    // Back to frame 0 with an empty display list, playing.
    void Restart();
    // The end of the frames, or a stop action, while looping: stays on the
    // frame or restarts at the loop frame (at most the last frame).
    void Wrap();
    void ApplyFrame(int32_t frame);
    void Place(const AnimPlaceRecord& record);
    // A new child for a placement, or null when it may not be made.
    std::unique_ptr<AnimDrawableObject> MakeChild(uint16_t characterId, DisplaySlot& slot);
    void PlaySound(uint16_t soundId);
    void DrawSlot(IGraphicsDevice* device, const Matrix3& parent, int32_t flag, DisplaySlot& slot);
    // Clears the slot. While the tree advances or draws, the drawable is
    // kept alive until that ends: a listener told of an event may rewind or
    // restart the anim, emptying slots whose objects are still at work.
    void ClearSlot(DisplaySlot& slot);

    // Counts an advance or draw at work in the tree while it lives; the
    // last to end frees the drawables cleared meanwhile.
    class BusyScope {
    public:
        explicit BusyScope(AnimSpriteInstance& instance);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        AnimSpriteInstance& mRoot;
    };

    // The root of this instance's tree (itself for a root) and its count of
    // nested sprite instances.
    AnimSpriteInstance* mRoot = this;
    int32_t mNesting = 0;
    int32_t mNestedInstances = 0;
    // Root: advances and draws at work in the tree, and the drawables
    // cleared meanwhile with the nested instances among them, which no
    // longer count against the limit.
    int32_t mBusy = 0;
    std::vector<std::unique_ptr<AnimDrawableObject>> mRetired;
    int32_t mRetiredInstances = 0;
};

// One drawable region of a shape: an outline filled with a bitmap image.
struct ShapePath {
    // Not owned: the library holds it. Null when the bitmap was not found.
    Image* image = nullptr;
    uint16_t bitmapId = AnimLibrary::kNoId;
    // The outline in the shape's space.
    std::vector<Vec2> points;
    // Not used for drawing.
    Color color;
};

// A movie shape as the runtime draws it: the bitmap-filled paths of the
// shape (the start paths of a morph) with the bitmap fill's matrix.
class AnimShape : public AnimDrawableObject {
public:
    explicit AnimShape(AnimLibrary* library);

    // A new AnimShapeInstance of this shape, given this shape's anim.
    AnimDrawableObject* CreateInstance() override;
    FRect* GetBounds(FRect* out) override;
    // The points of every path in path order, gathered into one buffer
    // shared by every shape: valid until the next call of any shape's
    // GetPoints. Main thread only.
    virtual const std::vector<Vec2>* GetPoints();

    std::vector<std::unique_ptr<ShapePath>> mPaths;
    // A morph's end paths, one per start path.
    std::vector<std::unique_ptr<ShapePath>> mEndPaths;
    // The bitmap fill's matrix: maps the image's pixels into the shape's
    // space; a morph's end matrix.
    Matrix3 mMatrix;
    Matrix3 mEndMatrix;
    bool mIsMorph = false;
    // Bounds of the outline points.
    FRect mBounds;
    // Points of the last conversion pass.
    int32_t mPointCount = 0;
};

// A placed shape: draws the images of its shape's paths with the bitmap
// matrix, reports its outline and carries a morph ratio.
class AnimShapeInstance : public AnimDrawableObject {
public:
    // Copies the shape's paths and matrix and takes its anim and id; the
    // shape may be null.
    AnimShapeInstance(AnimLibrary* library, AnimShape* shape);

    // Draws each path's image through parent x the bitmap matrix, after the
    // anim's RecordShape (its listener may suppress or swap the image):
    // flag 1 draws the image, 2 its outline in cyan lines, other values
    // nothing.
    void Draw(IGraphicsDevice* device, const Matrix3* parent, int32_t flag, const char* name) override;
    AnimShapeInstance* AsShapeInstance() override { return this; }
    uint16_t GetCharacterId() override;
    // The shape's bounds; (0, 0, -8, -8) without a shape.
    FRect* GetBounds(FRect* out) override;
    // For a morph, every path's points (the start points, whatever the
    // ratio: the end paths are made as long as the start paths).
    void SetRatio(float ratio) override;
    // The morph points of a morph; the shape's first path's points
    // otherwise (empty without any).
    virtual const std::vector<Vec2>* GetPoints();

    // Not owned.
    AnimShape* mShape;
    std::vector<std::unique_ptr<ShapePath>> mPaths;
    Matrix3 mMatrix;
    std::vector<Vec2> mMorphPoints;
};

// The value truncated toward zero into the range of an int32_t; NaN gives
// 0. Movie coordinates can lie far outside that range.
int32_t TruncateToInt(float value);

// The pixel-shader registers of a colour transform.
constexpr int kMulColorRegister = 0;
constexpr int kAddColorRegister = 1;

// One pixel-shader constant of four floats, read from or written to the
// device; without a device, a small table of registers kept in software
// stands in, so that movies can be recorded without one.
void GetShaderConstant(IGraphicsDevice* device, int index, float (&out)[4]);
void SetShaderConstant(IGraphicsDevice* device, int index, const float (&values)[4]);

} // namespace AnimLib
