#pragma once

#include "appframework/color.h"
#include "appframework/imageref.h"
#include "appframework/matrix3.h"
#include "appframework/rect.h"
#include "appframework/systemmanager.h"
#include "appframework/vec2.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IGraphicsDevice;
class Image;

namespace AppLib {
class SoundInstance;
class SoundManager;
} // namespace AppLib

namespace Pak {
class PakInterface;
}

namespace AnimLib {

class Anim;
class AnimDrawableObject;
class AnimManager;
class AnimShape;
class AnimSprite;
class AnimSpriteInstance;
class BaseShape;
class SwfMovie;
struct DisplaySlot;

// What an anim holds.
enum AnimKind {
    ANIM_KIND_EMPTY = 0, // nothing loaded: draws nothing, never stops
    ANIM_KIND_IMAGE = 1, // one image cut into a grid of cells
    ANIM_KIND_MOVIE = 2, // a movie played through a tree of sprite instances
    ANIM_KIND_BAKED = 3, // frames of object records
};

// A rectangle in floats.
struct FRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// Bits of AnimObjectRecord::mFlags.
enum : uint32_t {
    OBJ_ADD_COLOR = 0x1, // constant 1 := mAddColor before the record; not restored
    OBJ_MUL_COLOR = 0x2, // constant 0 := mMulColor before the record; not restored
    OBJ_END = 0x4, // the playing label ends at this frame
    OBJ_MATRIX = 0x8, // mMatrix is meaningful
    OBJ_EVENT = 0x10, // mEvent holds an event text
    OBJ_NAME = 0x20, // mName holds an instance name
    OBJ_SOUND = 0x40, // play the library's sound mSoundId
    OBJ_GROUP_START = 0x80, // a named group starts
    OBJ_GROUP_END = 0x100, // the innermost group ends
    OBJ_IMAGE = 0x200, // mImage is drawn
    OBJ_POINTS = 0x400, // mPoints holds an outline
    OBJ_ADD_COLOR_SCOPED = 0x800, // as OBJ_ADD_COLOR, restored after the record
    OBJ_MUL_COLOR_SCOPED = 0x1000, // as OBJ_MUL_COLOR, restored after the record
};

// One drawn object, event, sound or marker of a baked frame. Colour words
// hold the bytes r, g, b, a from the low byte up.
struct AnimObjectRecord {
    uint32_t mFlags = 0;
    std::string mEvent;
    // The instance name, or the group's name on a group start.
    std::string mName;
    // Not owned: the template's library holds it.
    Image* mImage = nullptr;
    // Placement in the anim's space.
    Matrix3 mMatrix;
    // Outline in the record's own space.
    std::vector<Vec2> mPoints;
    // Pixel-shader constant 0.
    uint32_t mMulColor = 0xFFFFFFFF;
    // Pixel-shader constant 1.
    uint32_t mAddColor = 0;
    // A library sound id, used as 16 bits.
    uint32_t mSoundId = 0xFFFFFFFF;
};

using AnimFrame = std::vector<AnimObjectRecord>;

// The frames a label names.
struct AnimLabelRange {
    uint16_t mFirstFrame = 0;
    uint16_t mFrameCount = 0;
};

// What a template loaded: images, movie characters (sprite and shape
// definitions) and sounds, each by a 16-bit id and owned here. Destroying
// the library deletes the characters, then the sounds, then the images.
class AnimLibrary {
public:
    static constexpr uint16_t kNoId = 0xFFFF;

    AnimLibrary();
    ~AnimLibrary();
    AnimLibrary(const AnimLibrary&) = delete;
    AnimLibrary& operator=(const AnimLibrary&) = delete;

    // Null when absent.
    Image* GetImage(uint16_t id) const;
    // The id of the image (a linear search); kNoId when absent.
    uint16_t GetImageId(const Image* image) const;
    // Keeps the image under the id unless the id already holds one, in which
    // case the given image is deleted; true when it was kept.
    bool AddImage(uint16_t id, std::unique_ptr<Image> image);
    const std::map<uint16_t, std::unique_ptr<Image>>& GetImages() const { return mImages; }
    // Takes the image of the id out of the library; null when absent.
    std::unique_ptr<Image> RemoveImage(uint16_t id);

    // Null when absent.
    AnimDrawableObject* GetCharacter(uint16_t id) const;
    // Keeps the character under its own id, replacing (deleting) an older one.
    void AddCharacter(std::unique_ptr<AnimDrawableObject> character);

    // Null when absent.
    AppLib::SoundInstance* GetSound(uint16_t id) const;
    // Keeps the sound under the id unless the id already holds one, in which
    // case the given sound is deleted; true when it was kept.
    bool AddSound(uint16_t id, std::unique_ptr<AppLib::SoundInstance> sound);
    // Takes the sound of the id out of the library; null when absent.
    std::unique_ptr<AppLib::SoundInstance> RemoveSound(uint16_t id);
    const std::map<uint16_t, std::unique_ptr<AppLib::SoundInstance>>& GetSounds() const { return mSounds; }

private:
    std::map<uint16_t, std::unique_ptr<Image>> mImages;
    std::map<uint16_t, std::unique_ptr<AnimDrawableObject>> mCharacters;
    std::map<uint16_t, std::unique_ptr<AppLib::SoundInstance>> mSounds;
};

// What an anim hands its listener's sound and draw operations. Only the
// fields an operation names are meaningful.
struct AnimCallbackInfo {
    // Values of mode.
    static constexpr int32_t kSuppress = 1;
    static constexpr int32_t kDraw = 2;

    // Instance or group name; null when none.
    const char* name = nullptr;
    // Character id of a movie child.
    int32_t characterId = 0;
    // The image about to be drawn.
    Image* image = nullptr;
    // The outline of a shape about to be drawn.
    const std::vector<Vec2>* points = nullptr;
    Anim* anim = nullptr;
    // The object's transform.
    const Matrix3* matrix = nullptr;
    // Movie children: the display slot and the drawable.
    DisplaySlot* slot = nullptr;
    AnimDrawableObject* child = nullptr;
    // kDraw before every call; the listener sets kSuppress to hide the object.
    int32_t mode = kDraw;
    // The device colour in force before the object; the anim puts the device
    // colour back to this value after the object.
    Color color;
    // Sounds: pitch in semitones, volume 0..1, pan (truncated to a whole
    // number when played) and the sound resource id to play.
    float pitch = 0;
    float volume = 1.0f;
    float pan = 0;
    const char* soundName = nullptr;
};

// An anim's calls to its owner. Each does nothing unless overridden, and is
// called only while the anim has the listener set and its callbacks on.
class AnimListener {
public:
    // A non-looping baked anim reached the end of its label, or a sprite
    // instance of a movie anim stopped without looping.
    virtual void AnimDone(Anim* /*anim*/) { }
    // An event record that is no "playsound" command, or a movie's frame
    // action text.
    virtual void AnimEvent(Anim* /*anim*/, std::string /*event*/) { }
    // Before a "playsound" event plays; may change pitch, volume and pan.
    virtual void AnimSound(Anim* /*anim*/, AnimCallbackInfo* /*info*/) { }
    // Before a named record or group (or a movie child) is drawn; mode
    // kSuppress hides it.
    virtual void BeginNamedDraw(IGraphicsDevice* /*device*/, AnimCallbackInfo* /*info*/) { }
    // At the end of a group (or after a movie child), with its name.
    virtual void EndNamedDraw(IGraphicsDevice* /*device*/, AnimCallbackInfo* /*info*/) { }
    // Before an image (or a movie shape) is drawn; a mode other than kDraw
    // skips a baked image.
    virtual void PreDrawChild(IGraphicsDevice* /*device*/, AnimCallbackInfo* /*info*/) { }
    // After an image's or shape's turn, drawn or not.
    virtual void PostDrawChild(IGraphicsDevice* /*device*/, AnimCallbackInfo* /*info*/) { }

protected:
    // Listeners are never deleted through this interface.
    ~AnimListener() = default;
};

// What a movie's sprite instance tells the anim that owns it. Each does
// nothing (and answers 0) unless overridden.
class AnimSpriteInstanceListener {
public:
    virtual void InstanceDone(AnimSpriteInstance* /*instance*/) { }
    virtual void InstanceEvent(AnimSpriteInstance* /*instance*/, std::string /*event*/) { }
    // 1 when the child is not to be drawn.
    virtual int32_t BeginDrawChild(IGraphicsDevice* /*device*/, AnimSpriteInstance* /*parent*/,
        AnimDrawableObject* /*child*/, const char* /*name*/, const Matrix3* /*matrix*/, DisplaySlot* /*slot*/)
    {
        return 0;
    }
    virtual int32_t EndDrawChild(IGraphicsDevice* /*device*/, AnimSpriteInstance* /*parent*/,
        AnimDrawableObject* /*child*/, const char* /*name*/, const Matrix3* /*matrix*/, DisplaySlot* /*slot*/)
    {
        return 0;
    }
    virtual int32_t InstanceSound(uint32_t /*soundId*/) { return 0; }

protected:
    ~AnimSpriteInstanceListener() = default;
};

// One playable animation: empty, an image cut into cells, a movie or baked
// frames of object records.
//
// Anims come as templates and copies. A template owns the loaded data
// (frames, labels, strings, library, root sprite) and counts its live copies
// in mRefCount; a copy shares its template's data and owns only its playback
// state. The cache (AnimManager) keeps one template per file and hands out
// copies; game code holds copies, plays labels on them, calls Update once per
// update step, draws them and gives them back with Release, never delete.
//
// Fields are public: the owner sets mListener, mCallbacksEnabled, mUseCenter
// and mSpeed directly and reads mRect, and the loaders and the movie runtime
// of this library fill the rest. Fields marked "template" are read through
// mTemplate. Main thread only.
class Anim final : public AnimSpriteInstanceListener {
public:
    // An empty anim.
    Anim();
    // An image anim of the image.
    explicit Anim(ImageRef image);
    // A copy of the source's template (a copy of a copy shares the first
    // template), which counts one more copy; an empty anim for null.
    explicit Anim(const Anim* source);
    ~Anim();
    Anim(const Anim&) = delete;
    Anim& operator=(const Anim&) = delete;

    // Sets every field to its default and takes a new serial number, except
    // the data containers, mStageRect, mLibrary, mSoundIds and mImage, which
    // are left alone.
    void Init();
    // Frees what this anim owns (for a template: its file's sounds, the
    // library and the root sprite), forgets the template's data and runs
    // Init: the anim is an empty template of itself again.
    void Reset();
    // Makes this an image anim: mRect is the image's offset and one cell's
    // size, and the origin is the middle of the whole image.
    void SetImage(ImageRef image);
    // A new copy whose own count stays 0.
    Anim* Clone() const;
    void AddRef() { ++mRefCount; }
    // Drops a reference. At 0 a template marks itself unused and stays; a
    // copy releases its template and deletes itself, or, inside its own
    // Update or Draw, at the end of the outermost such call.
    void Release();
    std::string GetName() const { return mName; }
    bool IsLooping() const;
    void SetLoop(bool loop);
    void SetSoundsEnabled(bool enabled);
    // Plays the frames in the seconds; nothing unless seconds > 0.
    void SetFrameRateForDuration(int32_t frames, float seconds);
    void ResetFrameRate() { mFrameRate = mDefaultFrameRate; }
    // Half the larger side of mBounds.
    float GetRadius() const;
    // Stops every playing sound this anim started from a sound record.
    void StopSounds();

    // Playback

    // Plays the label from its first frame (again, when it is playing);
    // false for a label that does not exist, which only mCurLabel notes.
    bool PlayLabel(bool loop, const std::string& label);
    // Jumps to the frame, plays on from it and fires its records at once; a
    // baked frame out of range stops playback and fires nothing.
    void GotoFrame(int32_t frame, bool loop);
    // Moves to the frame without firing anything. A baked anim keeps any
    // value; every use of it ignores a frame out of range.
    void SetFrame(int32_t frame);
    // Back to frame 0 without firing anything.
    void Rewind();
    void Stop();
    bool IsStopped() const;
    int32_t GetFrame() const;
    // The label's first frame; -1 when there is no such label.
    int32_t FindLabel(const std::string& label) const;
    bool HasLabel(const std::string& label) const { return FindLabel(label) != -1; }
    // The label's frame count, every frame for the empty label; 0 for a
    // label that does not exist.
    int32_t GetFrameCount(const std::string& label) const;
    // Appends the label names (a baked anim's in ascending order).
    void GetLabels(std::vector<std::string>* out) const;
    // Seconds the label plays at mFrameRate (mSpeed not counted).
    float GetLabelDuration(const std::string& label) const;
    std::string GetCurrentLabel() const { return mCurLabel; }
    // Advances by the seconds (times mFrameRate and mSpeed): every frame
    // crossed fires its events and sounds in order; the end of a label loops
    // or stops with AnimDone. A stopped anim moves only when forced, and a
    // forced update fires the current frame even without time.
    void Update(float seconds, bool force = false);

    // Drawing and named objects

    // Draws the current frame through the transform (identity for null),
    // with the origin subtracted first.
    void Draw(IGraphicsDevice* device, const Matrix3* transform, const void* unused = nullptr);
    // Draws moved by (x, y), then scaled, then turned by angle radians.
    void DrawAt(IGraphicsDevice* device, int32_t x, int32_t y, float scale, float angle);
    void ShowObject(const std::string& name);
    // Records (and groups) of the name are not drawn.
    void HideObject(const std::string& name);
    // Moves the origin to the object named "center" when mUseCenter is set.
    void ApplyCenterMarker();
    // The transform of the first object of the name in the current frame,
    // in the anim's own space (origin not subtracted); false and out
    // unchanged when there is none.
    bool GetObjectMatrix(const std::string& name, Matrix3* out) const;
    // As GetObjectMatrix, among objects that carry an instance name.
    bool GetNamedObjectMatrix(const std::string& name, Matrix3* out) const;
    bool GetObjectPos(Vec2* out, const std::string& name) const;
    // The box of the outline of the named object (or its group).
    bool GetObjectRect(const std::string& name, FRect* out) const;
    // The outline of the named object (or its group) transformed into the
    // anim's space, with the matrix that did it. A baked anim sets outMatrix
    // to identity even when it finds nothing.
    // The records of the frame showing, for a baked anim; null for a movie
    // or out of range. The records stay where they are while the anim's
    // library lives, so the address tells whether the frame has changed.
    const AnimFrame* GetShowingBakedFrame() const;
    bool GetObjectPoints(const std::string& name, std::vector<Vec2>* outPoints, Matrix3* outMatrix,
        AnimSpriteInstance* from = nullptr) const;

    // The ".m5k" file

    // Loads the file (".m5k" appended when the name holds no '.') through
    // the file layer into this anim and makes it a baked template. A file
    // that cannot be opened or is refused leaves the anim empty: a wrong
    // version or type is shown in a message box, a damaged file is logged.
    // With dumpImages, every texture is saved as a PNG file as well.
    bool LoadM5k(bool dumpImages, std::string fileName);
    // Writes this anim (a copy: its template) to the file on disk, baking
    // it first (PackAtlases) unless it is baked already. The file is
    // replaced only when every byte was written; false when it could not
    // be, or when a record names a string the string table lacks.
    bool WriteM5k(const std::string& fileName);
    // The index of the first equal string of the template's table; -1 when
    // none.
    int32_t FindString(const std::string& text) const;

    // Movies

    // Reads the Flash movie (".swf" appended when the name holds no '.')
    // and makes this a movie anim (kind 2) of its own template: the
    // movie's bitmaps become the library's images, its shapes and sprites
    // the library's characters, its sounds the library's sounds, and a root
    // instance plays the main timeline. With dumpImages the bitmaps are also
    // saved into a folder named after the movie. The second flag is not
    // used. False, with mLastError set, when the movie cannot be read.
    bool LoadAnim(bool dumpImages, bool unusedFlag, std::string fileName);
    // Bakes a movie anim into a baked one (kind 3); a baked anim is left as
    // it is. The movie plays frame by frame and every frame's drawing is
    // recorded as object records (events, sounds and end markers too), with
    // the labels of the movie, the strings the records use and a rectangle
    // that covers every frame and the origin. Images no frame drew leave the
    // library (each reported on the standard error stream); the others are
    // packed into atlases, added under the ids after the largest image id
    // (the next free id where one is taken), and drawn from them. An image
    // too large for an atlas keeps its own pixels. With dumpAtlases, every
    // atlas is also written as "atlas<id>.png" in the working folder. Uses
    // the system manager's graphics device for the colour registers, or
    // registers kept in software without one.
    void PackAtlases(bool dumpAtlases);
    // Called by a shape instance of a movie just before it draws: tells the
    // listener (PreDrawChild) and, while recording, stores the shape as a
    // record of the last frame and sets the info's mode so that it is not
    // drawn.
    void RecordShape(IGraphicsDevice* device, AnimCallbackInfo* info);
    // Turns a movie's shape record into the drawable paths of the target:
    // every region filled with a bitmap becomes an outline of its pen
    // positions (a curve counts by its end point) with the bitmap's image
    // from the library. Sets the target's bounds and mContentRect to the
    // extent of the points.
    void BuildShapePaths(BaseShape* source, AnimShape* target);

    // Origin hooks: SetCenter moves the origin, which every drawn and
    // measured position has subtracted.
    virtual void SetCenter(float x, float y) { SetOrigin(x, y); }
    virtual void SetOrigin(float x, float y) { mOrigin = { x, y }; }
    virtual const Vec2* GetOrigin() const { return &mOrigin; }

    // Sprite-instance notifications of a movie's root instance, passed on
    // to the listener.
    void InstanceDone(AnimSpriteInstance* instance) override;
    void InstanceEvent(AnimSpriteInstance* instance, std::string event) override;
    int32_t BeginDrawChild(IGraphicsDevice* device, AnimSpriteInstance* parent, AnimDrawableObject* child,
        const char* name, const Matrix3* matrix, DisplaySlot* slot) override;
    int32_t EndDrawChild(IGraphicsDevice* device, AnimSpriteInstance* parent, AnimDrawableObject* child,
        const char* name, const Matrix3* matrix, DisplaySlot* slot) override;
    int32_t InstanceSound(uint32_t soundId) override;

    // The template's frames, labels and strings.
    const std::vector<AnimFrame>& GetFrames() const { return mTemplate->mFrames; }
    const std::map<std::string, AnimLabelRange>& GetLabelMap() const { return mTemplate->mLabels; }
    const std::vector<std::string>& GetStrings() const { return mTemplate->mStrings; }

    // For an image anim: the image's offset and one cell's size; for a movie
    // or baked anim, the stage rectangle as stored.
    Rect mRect;
    // A second stage rectangle, filled by the loaders; Init leaves it.
    Rect mStageRect;
    // The extent of the whole movie.
    FRect mContentRect;
    // Bounds of the current frame minus the origin, recomputed by Update.
    FRect mBounds;
    // Movie: the root sprite definition (owned by the template).
    AnimSprite* mRootSprite = nullptr;
    Color mBackgroundColor;
    // Movie: this anim's own playing instance of the root sprite (owned).
    AnimSpriteInstance* mRootSpriteInstance = nullptr;
    // Not owned.
    AnimListener* mListener = nullptr;
    // The file the anim was loaded from, or the image's name.
    std::string mName;
    std::string mLastError;
    // Frames per second of Update, and the rate as loaded.
    float mFrameRate = 60.0f;
    float mDefaultFrameRate = 60.0f;
    // Template: owned; a copy points to its template's.
    AnimLibrary* mLibrary = nullptr;
    // Template: the sounds its file added to the library, freed by Reset.
    std::vector<uint16_t> mSoundIds;
    // Subtracted from every drawn and measured position.
    Vec2 mOrigin;
    // Image anims: the image.
    ImageRef mImage;
    // Baked: the current frame (fractional) and the one whose records fired
    // last.
    float mCurFrame = 0.0f;
    float mPrevFrame = -1.0f;
    bool mAlphaEnabled = true;
    // Playback speed factor.
    float mSpeed = 1.0f;
    // The label last asked of PlayLabel.
    std::string mCurLabel;
    // No listener operation is called while false.
    bool mCallbacksEnabled = true;
    // The origin follows the object named "center" while true.
    bool mUseCenter = true;
    // The cache that made this anim; null for anims made elsewhere.
    AnimManager* mManager = nullptr;
    // The template; a template points to itself.
    Anim* mTemplate = this;
    // Template: live copies. Copy: references held by callers.
    int32_t mRefCount = 0;
    // Image anims: the selected cell.
    int32_t mImageCell = 0;
    // Template: its last reference was released.
    bool mUnused = false;
    // Baked: sound records play.
    bool mSoundsEnabled = true;
    // Bit 0: a child named "center" was met while recording.
    uint32_t mCenterFlags = 0;
    // True while Update, or Draw, runs.
    bool mInUpdate = false;
    bool mInDraw = false;
    // Template: the baked frames.
    std::vector<AnimFrame> mFrames;
    // Template: labels by name (exact compare).
    std::map<std::string, AnimLabelRange> mLabels;
    // While true, a movie's instance hooks append records to the last frame.
    bool mRecording = false;
    // Baked: wrap to mLabelStart at the end of the label.
    bool mLoop = false;
    int32_t mLabelStart = 0;
    // Baked: a looping label of one frame wrapped and holds that frame, as
    // the frame after its start belongs to another label.
    bool mHoldingLabelStart = false;
    bool mStopped = true;
    // Baked: instance names not drawn.
    std::vector<std::string> mHiddenNames;
    AnimKind mKind = ANIM_KIND_EMPTY;
    // Template: the strings of a baked anim.
    std::vector<std::string> mStrings;
    // Template, while recording: how many records use each image.
    std::map<Image*, int32_t> mImageUseCounts;
    // Unique per anim made; sounds started from sound records carry it.
    int32_t mSerial = 0;

private:
    // Reset, then a new, empty library: a load starts from this, and a
    // failed load leaves it so.
    void ResetWithEmptyLibrary();
    // A movie copy's own instance of the root sprite, showing frame 0,
    // stopped, with the loop flag given.
    void StartRootInstance(bool loop);
    // While recording, a new record at the end of the last frame; null
    // otherwise.
    AnimObjectRecord* NewRecord();
    // The matrix as recorded: in the anim's space, the origin subtracted.
    Matrix3 RecordedMatrix(const Matrix3& matrix) const;
    // The frame records of frame, or null when it is out of range.
    const AnimFrame* FrameAt(int32_t frame) const;
    // The baked frame loop of Update; false when it stopped at once.
    bool RunFrames(float delta, bool force);
    // Fires the records of the frame; sets ended at an end marker.
    void FireFrame(int32_t frame, bool& ended);
    void FireEvent(const std::string& event);
    void PlayRecordSound(uint32_t soundId);
    void ComputeBakedBounds();
    // The movie's bitmaps as images of the library (premultiplied), named
    // after the anim and the bitmap's id.
    void AddMovieImages(const SwfMovie& movie);
    // The steps of PackAtlases: the frames, labels, strings and rectangle;
    // images no frame drew taken out; the rest packed.
    void RecordFrames();
    void RemoveUnusedImages();
    void PackImages(bool dumpAtlases);
    bool GetMovieObjectPoints(const std::string& name, std::vector<Vec2>* outPoints, Matrix3* outMatrix,
        AnimSpriteInstance* from) const;
    void DrawBakedFrame(IGraphicsDevice* device, const Matrix3& drawMatrix);
    // Deletes the anim when a release or an unused template asked for it and
    // no Update or Draw of it runs any more; true when it did.
    bool FinishCall();

    // A copy released inside its own Update or Draw.
    bool mDeletePending = false;
};

// The process's cache of template anims by name. Game code asks it for an
// anim by name (GetAnim) and receives a new copy of the cached template,
// which it gives back with Anim::Release; a name loads from its ".m5k" file,
// else its ".swf" movie, else an image of that name, once, and templates no
// copy uses are freed by PurgeUnused. The first manager made is the one the
// free functions below use. It takes part in the system manager's listener
// list and does nothing on its notifications. Main thread only.
class AnimManager final : public SystemManager::Listener {
public:
    // The device is not owned.
    explicit AnimManager(IGraphicsDevice* device);
    // Frees every template, also those copies still point to: copies must be
    // released first.
    ~AnimManager();
    AnimManager(const AnimManager&) = delete;
    AnimManager& operator=(const AnimManager&) = delete;

    // A new copy (holding one reference) of the template of the name, loaded
    // on first request; null when nothing loads. Names are compared ignoring
    // ASCII case. A failed name is tried again on every request.
    Anim* GetAnim(const std::string& name);
    // A new copy (holding one reference) of the image anim of the image,
    // kept under the image's name; null for a null handle.
    Anim* GetAnimFromImage(ImageRef image);
    // Deletes every template no copy uses.
    void PurgeUnused();
    // Prints each template's name and count on the console.
    void DumpRefs();
    // Loads the name and keeps its template for the manager's whole life;
    // false when nothing loads.
    bool Preload(const std::string& name);
    // A new copy of the source that holds no reference.
    Anim* CopyAnim(const Anim* source);

    // Templates by key: the requested name in lower case, or an image's name.
    std::map<std::string, Anim*> mTemplates;
    bool mLoadFlag = false;
    // Loaders save the textures they read as PNG files.
    bool mDumpImages = false;
    IGraphicsDevice* mDevice;

private:
    // The system manager the manager listens to: the library's when it was
    // made.
    SystemManager* mSystem;
    // The copies Preload holds.
    std::vector<Anim*> mPreloaded;
};

// The first manager made while there was none; null without one.
extern AnimManager* gAnimManager;

// The process-wide manager's GetAnim and GetAnimFromImage; null without a
// manager.
Anim* GetAnim(const std::string& name);
Anim* GetAnimFromImage(ImageRef image);
// A new copy of the source that holds no reference (one Release frees it);
// null without a manager or for a null source.
Anim* CloneAnim(const Anim* source);

// The system manager whose services the animation library uses: its
// graphics device for the images files hold, its sound manager, message box
// and log. SYS() unless one was set; setting null returns to SYS().
SystemManager* GetAnimSystem();
void SetAnimSystem(SystemManager* system);

// The process-wide file layer through which anims read.
Pak::PakInterface* GetAnimFileSystem();

} // namespace AnimLib
