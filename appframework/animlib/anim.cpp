// The anim object: kinds, templates and copies, the library.

#include "appframework/animlib/anim.h"

#include "appframework/animlib/animsprite.h"
#include "appframework/image.h"
#include "appframework/pakinterface.h"
#include "appframework/soundinstance.h"
#include "appframework/soundmanager.h"

#include <algorithm>
#include <atomic>

namespace AnimLib {

namespace {

// Init takes a new serial for each anim, template or copy, and again on each Reset. StopSounds
// uses it to stop only this anim's sounds.
std::atomic<int32_t> sNextSerial { 0 };
// Set by SetAnimSystem; while it is null, the global system manager is used.
SystemManager* sAnimSystem = nullptr;

} // namespace

SystemManager* GetAnimSystem()
{
    return sAnimSystem ? sAnimSystem : SYS();
}

void SetAnimSystem(SystemManager* system)
{
    sAnimSystem = system;
}

Pak::PakInterface* GetAnimFileSystem()
{
    return Pak::GetPakInterface();
}

// ---------------------------------------------------------------------------
// Library

AnimLibrary::AnimLibrary() = default;

// Releases the owned characters, sounds and images in that order.
AnimLibrary::~AnimLibrary()
{
    mCharacters.clear();
    mSounds.clear();
    mImages.clear();
}

Image* AnimLibrary::GetImage(uint16_t id) const
{
    const auto found = mImages.find(id);
    return found == mImages.end() ? nullptr : found->second.get();
}

// A linear search by pointer; kNoId when the image is not held.
uint16_t AnimLibrary::GetImageId(const Image* image) const
{
    for (const auto& [id, held] : mImages) {
        if (held.get() == image)
            return id;
    }
    return kNoId;
}

// operator[] inserts an empty slot for a new id. An occupied id keeps its image, and the offered
// one is destroyed with the argument.
bool AnimLibrary::AddImage(uint16_t id, std::unique_ptr<Image> image)
{
    std::unique_ptr<Image>& slot = mImages[id];
    if (slot)
        return false;
    slot = std::move(image);
    return true;
}

std::unique_ptr<Image> AnimLibrary::RemoveImage(uint16_t id)
{
    const auto found = mImages.find(id);
    if (found == mImages.end())
        return nullptr;
    std::unique_ptr<Image> image = std::move(found->second);
    mImages.erase(found);
    return image;
}

AnimDrawableObject* AnimLibrary::GetCharacter(uint16_t id) const
{
    const auto found = mCharacters.find(id);
    return found == mCharacters.end() ? nullptr : found->second.get();
}

// Unlike AddImage, this replaces and destroys an existing character with the same id. The
// character must not be null, since its id is read first.
void AnimLibrary::AddCharacter(std::unique_ptr<AnimDrawableObject> character)
{
    const uint16_t id = character->GetCharacterId();
    mCharacters[id] = std::move(character);
}

AppLib::SoundInstance* AnimLibrary::GetSound(uint16_t id) const
{
    const auto found = mSounds.find(id);
    return found == mSounds.end() ? nullptr : found->second.get();
}

bool AnimLibrary::AddSound(uint16_t id, std::unique_ptr<AppLib::SoundInstance> sound)
{
    std::unique_ptr<AppLib::SoundInstance>& slot = mSounds[id];
    if (slot)
        return false;
    slot = std::move(sound);
    return true;
}

std::unique_ptr<AppLib::SoundInstance> AnimLibrary::RemoveSound(uint16_t id)
{
    const auto found = mSounds.find(id);
    if (found == mSounds.end())
        return nullptr;
    std::unique_ptr<AppLib::SoundInstance> sound = std::move(found->second);
    mSounds.erase(found);
    return sound;
}

// ---------------------------------------------------------------------------
// Construction, templates and copies

Anim::Anim()
{
    Init();
}

Anim::Anim(ImageRef image)
{
    Init();
    SetImage(image);
}

// A copy takes the source's template, not the source, so a copy of a copy still points at the
// first template. The template's count is raised, and the library and root sprite pointers are
// shared.
Anim::Anim(const Anim* source)
{
    Init();
    if (!source)
        return;
    Anim* sourceTemplate = source->mTemplate;
    mTemplate = sourceTemplate;
    ++sourceTemplate->mRefCount;
    const Anim& t = *sourceTemplate;
    mRect = t.mRect;
    mStageRect = t.mStageRect;
    mContentRect = t.mContentRect;
    mName = t.mName;
    mFrameRate = t.mFrameRate;
    mDefaultFrameRate = t.mDefaultFrameRate;
    mBackgroundColor = t.mBackgroundColor;
    mLibrary = t.mLibrary;
    mImage = t.mImage;
    mCurFrame = t.mCurFrame;
    // Keeps the same one-frame gap between previous and current frame that Init sets up.
    mPrevFrame = t.mCurFrame - 1.0f;
    mOrigin = t.mOrigin;
    mSpeed = t.mSpeed;
    mRootSprite = t.mRootSprite;
    mKind = t.mKind;
    mBounds = t.mBounds;
    mCenterFlags = t.mCenterFlags;
    // A baked copy starts stopped and takes its loop flag from the template.
    if (mKind == ANIM_KIND_BAKED) {
        mStopped = true;
        mLoop = t.mLoop;
    }
    // A movie copy gets its own root instance, looping as the source object does rather than as
    // the template.
    if (mKind == ANIM_KIND_MOVIE && mRootSprite)
        StartRootInstance(source->IsLooping());
}

// Advances the new instance to frame 0 with sounds and looping off. The anim becomes its listener
// only afterwards, so events of that first advance are not delivered here. Finally the instance is
// stopped with the wanted loop flag.
void Anim::StartRootInstance(bool loop)
{
    mRootSpriteInstance = static_cast<AnimSpriteInstance*>(mRootSprite->CreateInstance());
    AnimSpriteInstance& root = *mRootSpriteInstance;
    root.SetAnim(this);
    // The display list of frame 0, without its sounds.
    root.mSoundsEnabled = false;
    root.mStopped = false;
    root.mLoop = false;
    root.Advance(0, true);
    root.mSoundsEnabled = true;
    root.mListener = this;
    root.mLoop = loop;
    root.mStopped = true;
}

Anim::~Anim()
{
    Reset();
}

// Sets the fields to the empty-kind defaults and makes the object its own template with no
// references.
void Anim::Init()
{
    mSerial = sNextSerial++;
    mCenterFlags = 0;
    mKind = ANIM_KIND_EMPTY;
    mUnused = false;
    mSoundsEnabled = true;
    mRecording = false;
    mInUpdate = false;
    mInDraw = false;
    mRefCount = 0;
    mTemplate = this;
    mManager = nullptr;
    mRootSprite = nullptr;
    mRootSpriteInstance = nullptr;
    mAlphaEnabled = true;
    mRect = Rect();
    mContentRect = FRect();
    mBounds = FRect();
    mFrameRate = 60.0f;
    mDefaultFrameRate = 60.0f;
    mBackgroundColor = Color();
    mOrigin = Vec2();
    mCurFrame = 0.0f;
    mPrevFrame = -1.0f;
    mSpeed = 1.0f;
    mListener = nullptr;
    mCallbacksEnabled = true;
    mUseCenter = true;
    mImageCell = 0;
    mStopped = true;
    mLoop = false;
    mLabelStart = 0;
    mHoldingLabelStart = false;
    mName.clear();
    mCurLabel.clear();
}

// Only a template owns its library and root sprite. It removes its sounds from the library,
// destroying each returned sound, and then deletes both. Init at the end makes the object an empty
// template again.
void Anim::Reset()
{
    delete mRootSpriteInstance;
    mRootSpriteInstance = nullptr;
    if (mTemplate == this) {
        if (mLibrary) {
            for (uint16_t id : mSoundIds)
                mLibrary->RemoveSound(id);
        }
        delete mRootSprite;
        delete mLibrary;
    }
    // A copy's library and root sprite are its template's.
    mRootSprite = nullptr;
    mLibrary = nullptr;
    mSoundIds.clear();
    mTemplate = nullptr;
    mStrings.clear();
    mLabels.clear();
    mFrames.clear();
    Init();
}

// The rect is one cell of the image at the image's offset: a 256x128 image with 4 columns and 2
// rows gives a 64x64 cell. The centre is set at half the full image, (128, 64) in that example. A
// null image gives a zero rect.
void Anim::SetImage(ImageRef image)
{
    mImage = image;
    mKind = ANIM_KIND_IMAGE;
    const Image* picture = mImage.Get();
    const int width = picture ? picture->GetWidth() : 0;
    const int height = picture ? picture->GetHeight() : 0;
    const int cellWidth = picture ? width / picture->GetColumns() : 0;
    const int cellHeight = picture ? height / picture->GetRows() : 0;
    mRect = Rect(
        picture ? picture->GetOffsetX() : 0, picture ? picture->GetOffsetY() : 0, cellWidth, cellHeight);
    mBounds = { static_cast<float>(mRect.x), static_cast<float>(mRect.y), static_cast<float>(mRect.width),
        static_cast<float>(mRect.height) };
    SetCenter(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
}

Anim* Anim::Clone() const
{
    return new Anim(this);
}

// A template is never deleted here; at zero references it is only marked unused. A copy drops its
// template's reference, then deletes itself, or leaves that to FinishCall when it is inside an
// update or draw. Once deletion is pending, further calls do nothing.
void Anim::Release()
{
    if (mDeletePending)
        return;
    --mRefCount;
    if (mRefCount > 0)
        return;
    if (mTemplate == this) {
        mUnused = true;
        return;
    }
    if (mTemplate)
        mTemplate->Release();
    if (mInUpdate || mInDraw) {
        mDeletePending = true;
        return;
    }
    delete this;
}

bool Anim::FinishCall()
{
    // Deletes the object only when deletion is pending and neither the update nor the draw flag is
    // set. True means this object is gone.
    if (mInUpdate || mInDraw || !mDeletePending)
        return false;
    delete this;
    return true;
}

bool Anim::IsLooping() const
{
    // Baked anims keep their own loop flag, and movies keep it on the root instance. A movie
    // without one reports false, and SetLoop and SetSoundsEnabled do nothing for it.
    if (mKind == ANIM_KIND_BAKED)
        return mLoop;
    if (mKind == ANIM_KIND_MOVIE && mRootSpriteInstance)
        return mRootSpriteInstance->mLoop;
    return false;
}

void Anim::SetLoop(bool loop)
{
    if (mKind == ANIM_KIND_BAKED)
        mLoop = loop;
    else if (mKind == ANIM_KIND_MOVIE && mRootSpriteInstance)
        mRootSpriteInstance->mLoop = loop;
}

void Anim::SetSoundsEnabled(bool enabled)
{
    if (mKind == ANIM_KIND_BAKED)
        mSoundsEnabled = enabled;
    else if (mKind == ANIM_KIND_MOVIE && mRootSpriteInstance)
        mRootSpriteInstance->mSoundsEnabled = enabled;
}

// For example, 30 frames over 0.5 seconds gives 60 frames a second. A duration of zero or less
// leaves the rate unchanged.
void Anim::SetFrameRateForDuration(int32_t frames, float seconds)
{
    if (seconds > 0)
        mFrameRate = static_cast<float>(frames) / seconds;
}

float Anim::GetRadius() const
{
    // Half the longer side of the bounds: 40 by 100 gives 50.
    return std::max(mBounds.w, mBounds.h) * 0.5f;
}

void Anim::StopSounds()
{
    if (AppLib::SoundManager* sound = GetAnimSystem()->GetSoundManager())
        sound->StopSound(mSerial);
}

// ---------------------------------------------------------------------------
// Notifications of a movie's sprite instances, and recording

namespace {

// The colours in force before each recorded group: constant 1 and constant
// 0 as colour words, restored by the group's end.
struct RecordedColors {
    uint32_t add = 0;
    uint32_t mul = 0xFFFFFFFF;
};
// One entry for each recorded group still open. BeginDrawChild pushes and EndDrawChild pops, and
// the stack is shared by all anims.
std::vector<RecordedColors> sColorStack;

// A pixel-shader constant as a colour word, each float times 255,
// truncated.
uint32_t ConstantWord(IGraphicsDevice* device, int index)
{
    float values[4] = {};
    GetShaderConstant(device, index, values);
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word |= (static_cast<uint32_t>(static_cast<int32_t>(values[i] * 255.0f)) & 0xFF) << (8 * i);
    return word;
}

} // namespace

// Appends a blank record to the last frame's list and returns it. Null when not recording or when
// no frame has been started.
AnimObjectRecord* Anim::NewRecord()
{
    if (!mRecording || mFrames.empty())
        return nullptr;
    return &mFrames.back().emplace_back();
}

Matrix3 Anim::RecordedMatrix(const Matrix3& matrix) const
{
    // Prefixes a translation by the negated origin, so recorded matrices are relative to the
    // anim's origin.
    Matrix3 toOrigin;
    toOrigin.Translate(-GetOrigin()->x, -GetOrigin()->y);
    return toOrigin * matrix;
}

void Anim::InstanceDone(AnimSpriteInstance*)
{
    // The listener is told only while callbacks are enabled, whether or not the anim is recording.
    if (mListener && mCallbacksEnabled)
        mListener->AnimDone(this);
    if (AnimObjectRecord* record = NewRecord()) {
        record->mFlags = OBJ_END;
        // Recording runs on to the last frame.
        if (mRootSpriteInstance)
            mRootSpriteInstance->mStopped = false;
    }
}

void Anim::InstanceEvent(AnimSpriteInstance*, std::string event)
{
    if (mListener && mCallbacksEnabled)
        mListener->AnimEvent(this, event);
    if (AnimObjectRecord* record = NewRecord()) {
        record->mFlags = OBJ_EVENT;
        record->mEvent = event;
    }
}

namespace {

AnimCallbackInfo ChildInfo(
    Anim* anim, AnimDrawableObject* child, const char* name, const Matrix3* matrix, DisplaySlot* slot)
{
    AnimCallbackInfo info;
    info.name = name;
    info.characterId = child ? child->GetCharacterId() : 0;
    info.anim = anim;
    info.matrix = matrix;
    info.slot = slot;
    info.child = child;
    return info;
}

bool IsCenter(const char* name)
{
    return name && std::string(name) == "center";
}

} // namespace

// The listener may change info.mode, which is returned as it stands. While recording, each child
// opens a group record with its origin-relative matrix, optional name and slot colours. It also
// pushes the colours in force before it, so EndDrawChild can restore them. A "center" child only
// sets bit value 1 of mCenterFlags and is suppressed.
int32_t Anim::BeginDrawChild(IGraphicsDevice* device, AnimSpriteInstance*, AnimDrawableObject* child,
    const char* name, const Matrix3* matrix, DisplaySlot* slot)
{
    AnimCallbackInfo info = ChildInfo(this, child, name, matrix, slot);
    if (mListener && mCallbacksEnabled)
        mListener->BeginNamedDraw(device, &info);
    if (!mRecording || mFrames.empty())
        return info.mode;
    // The centre marker only moves the origin; it is not baked.
    if (IsCenter(name)) {
        mCenterFlags |= 1;
        return AnimCallbackInfo::kSuppress;
    }
    // Cannot be null here, since the recording and frame checks above passed.
    AnimObjectRecord& record = *NewRecord();
    record.mFlags = OBJ_MATRIX | OBJ_GROUP_START;
    record.mMatrix = RecordedMatrix(*matrix);
    if (name) {
        record.mFlags |= OBJ_NAME;
        record.mName = name;
    }
    // Defaults stand in for channels the slot does not set. The entry is pushed anyway, so pushes
    // and pops stay paired.
    RecordedColors before;
    if (slot) {
        record.mAddColor = slot->addColor;
        record.mMulColor = slot->mulColor;
        if (slot->hasAddColor) {
            record.mFlags |= OBJ_ADD_COLOR;
            before.add = ConstantWord(device, kAddColorRegister);
        }
        if (slot->hasMulColor) {
            record.mFlags |= OBJ_MUL_COLOR;
            before.mul = ConstantWord(device, kMulColorRegister);
        }
    }
    sColorStack.push_back(before);
    return info.mode;
}

int32_t Anim::EndDrawChild(IGraphicsDevice* device, AnimSpriteInstance*, AnimDrawableObject* child,
    const char* name, const Matrix3* matrix, DisplaySlot* slot)
{
    AnimCallbackInfo info = ChildInfo(this, child, name, matrix, slot);
    if (mListener && mCallbacksEnabled)
        mListener->EndNamedDraw(device, &info);
    // Always returns kDraw. A "center" child pushed nothing, so it returns before popping.
    if (IsCenter(name) || !mRecording || mFrames.empty() || sColorStack.empty())
        return AnimCallbackInfo::kDraw;
    const RecordedColors before = sColorStack.back();
    sColorStack.pop_back();
    AnimObjectRecord& record = *NewRecord();
    record.mFlags = OBJ_GROUP_END;
    // The group's end puts back the colours in force before it.
    if (slot && slot->hasAddColor) {
        record.mFlags |= OBJ_ADD_COLOR;
        record.mAddColor = before.add;
    }
    if (slot && slot->hasMulColor) {
        record.mFlags |= OBJ_MUL_COLOR;
        record.mMulColor = before.mul;
    }
    return AnimCallbackInfo::kDraw;
}

int32_t Anim::InstanceSound(uint32_t soundId)
{
    // Only records the sound id and always returns 0.
    if (AnimObjectRecord* record = NewRecord()) {
        record->mFlags = OBJ_SOUND;
        record->mSoundId = soundId;
    }
    return 0;
}

// Records one drawn shape with its origin-relative matrix, scoped slot colours, image and points,
// and counts each image use. The mode is set to suppress only when a record was made, so the shape
// is captured instead of drawn.
void Anim::RecordShape(IGraphicsDevice* device, AnimCallbackInfo* info)
{
    if (mListener && mCallbacksEnabled)
        mListener->PreDrawChild(device, info);
    AnimObjectRecord* record = NewRecord();
    if (!record)
        return;
    record->mFlags = OBJ_MATRIX;
    record->mMatrix = RecordedMatrix(*info->matrix);
    if (const DisplaySlot* slot = info->slot) {
        if (slot->hasAddColor) {
            record->mFlags |= OBJ_ADD_COLOR_SCOPED;
            record->mAddColor = slot->addColor;
        }
        if (slot->hasMulColor) {
            record->mFlags |= OBJ_MUL_COLOR_SCOPED;
            record->mMulColor = slot->mulColor;
        }
    }
    record->mImage = info->image;
    if (info->image) {
        record->mFlags |= OBJ_IMAGE;
        ++mImageUseCounts[info->image];
    }
    if (info->points && !info->points->empty()) {
        record->mFlags |= OBJ_POINTS;
        record->mPoints = *info->points;
    }
    info->mode = AnimCallbackInfo::kSuppress;
}

} // namespace AnimLib
