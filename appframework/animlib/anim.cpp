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

std::atomic<int32_t> sNextSerial { 0 };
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

uint16_t AnimLibrary::GetImageId(const Image* image) const
{
    for (const auto& [id, held] : mImages) {
        if (held.get() == image)
            return id;
    }
    return kNoId;
}

bool AnimLibrary::AddImage(uint16_t id, std::unique_ptr<Image> image)
{
    std::unique_ptr<Image>& slot = mImages[id];
    if (slot)
        return false;
    slot = std::move(image);
    return true;
}

AnimDrawableObject* AnimLibrary::GetCharacter(uint16_t id) const
{
    const auto found = mCharacters.find(id);
    return found == mCharacters.end() ? nullptr : found->second.get();
}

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
    mPrevFrame = t.mCurFrame - 1.0f;
    mOrigin = t.mOrigin;
    mSpeed = t.mSpeed;
    mRootSprite = t.mRootSprite;
    mKind = t.mKind;
    mBounds = t.mBounds;
    mCenterFlags = t.mCenterFlags;
    if (mKind == ANIM_KIND_BAKED) {
        mStopped = true;
        mLoop = t.mLoop;
    }
}

Anim::~Anim()
{
    Reset();
}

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
    mName.clear();
    mCurLabel.clear();
}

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
    if (mInUpdate || mInDraw || !mDeletePending)
        return false;
    delete this;
    return true;
}

bool Anim::IsLooping() const
{
    return mKind == ANIM_KIND_BAKED ? mLoop : false;
}

void Anim::SetLoop(bool loop)
{
    if (mKind == ANIM_KIND_BAKED)
        mLoop = loop;
}

void Anim::SetSoundsEnabled(bool enabled)
{
    if (mKind == ANIM_KIND_BAKED)
        mSoundsEnabled = enabled;
}

void Anim::SetFrameRateForDuration(int32_t frames, float seconds)
{
    if (seconds > 0)
        mFrameRate = static_cast<float>(frames) / seconds;
}

float Anim::GetRadius() const
{
    return std::max(mBounds.w, mBounds.h) * 0.5f;
}

void Anim::StopSounds()
{
    if (AppLib::SoundManager* sound = GetAnimSystem()->GetSoundManager())
        sound->StopSound(mSerial);
}

// ---------------------------------------------------------------------------
// Notifications of a movie's sprite instances

void Anim::InstanceDone(AnimSpriteInstance*)
{
    if (mListener && mCallbacksEnabled)
        mListener->AnimDone(this);
}

void Anim::InstanceEvent(AnimSpriteInstance*, std::string event)
{
    if (mListener && mCallbacksEnabled)
        mListener->AnimEvent(this, event);
}

int32_t Anim::BeginDrawChild(IGraphicsDevice* device, AnimSpriteInstance*, AnimDrawableObject* child,
    const char* name, const Matrix3* matrix, DisplaySlot* slot)
{
    AnimCallbackInfo info;
    info.name = name;
    info.characterId = child ? child->GetCharacterId() : 0;
    info.anim = this;
    info.matrix = matrix;
    info.slot = slot;
    info.child = child;
    if (mListener && mCallbacksEnabled)
        mListener->BeginNamedDraw(device, &info);
    return info.mode;
}

int32_t Anim::EndDrawChild(IGraphicsDevice* device, AnimSpriteInstance*, AnimDrawableObject* child,
    const char* name, const Matrix3* matrix, DisplaySlot* slot)
{
    AnimCallbackInfo info;
    info.name = name;
    info.characterId = child ? child->GetCharacterId() : 0;
    info.anim = this;
    info.matrix = matrix;
    info.slot = slot;
    info.child = child;
    if (mListener && mCallbacksEnabled)
        mListener->EndNamedDraw(device, &info);
    return AnimCallbackInfo::kDraw;
}

int32_t Anim::InstanceSound(uint32_t)
{
    return 0;
}

} // namespace AnimLib
