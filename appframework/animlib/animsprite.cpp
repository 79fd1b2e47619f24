// Sprite definitions and the playback of sprite instances.

#include "appframework/animlib/animsprite.h"

#include "appframework/animlib/swfmovie.h"
#include "appframework/graphicsdevice.h"
#include "appframework/soundinstance.h"
#include "appframework/soundmanager.h"
#include "appframework/tuning.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace AnimLib {

namespace {

// The four bytes as a colour word, r in the low byte.
uint32_t ColorWord(const uint8_t (&bytes)[4])
{
    // For example the bytes {1, 2, 3, 4} give 0x04030201.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// Copies a parsed place record field by field; only the colour transform changes form, its add and
// multiply bytes each packed into one word.
AnimPlaceRecord PlaceRecordOf(const SwfPlaceRecord& source)
{
    AnimPlaceRecord record;
    record.depth = source.depth;
    record.characterId = source.characterId;
    record.hasMatrix = source.hasMatrix;
    record.matrix = source.matrix;
    record.hasColorTransform = source.hasColorTransform;
    const uint8_t(&add)[4] = source.colorTransform.add;
    // The additive alpha alone does not count.
    record.hasAddColor = add[0] != 0 || add[1] != 0 || add[2] != 0;
    record.addColor = ColorWord(add);
    record.mulColor = ColorWord(source.colorTransform.multiply);
    record.hasName = source.hasName;
    record.name = source.name;
    record.hasRatio = source.hasRatio;
    record.ratio = source.ratio;
    return record;
}

// The sprite instances of the drawable's tree.
int32_t CountInstances(AnimDrawableObject* drawable)
{
    // Shapes and other non-sprite drawables count 0 and are not searched; a sprite holding two
    // child sprites and a shape counts 3.
    AnimSpriteInstance* instance = drawable ? drawable->AsSpriteInstance() : nullptr;
    if (!instance)
        return 0;
    int32_t count = 1;
    for (auto& [depth, slot] : instance->mDisplayList)
        count += CountInstances(slot.drawable.get());
    return count;
}

// Registers of the software stand-in for the device's constants.
constexpr int kSoftwareRegisters = 8;
// Stands in for the device's pixel shader constants when no device is given; indices outside 0 to
// 7 are ignored, and a read then leaves out unchanged.
float sSoftwareConstants[kSoftwareRegisters][4] = {};

} // namespace

// ---------------------------------------------------------------------------
// Drawable objects and slots

AnimDrawableObject::AnimDrawableObject(AnimLibrary* library)
    : mLibrary(library)
{
}

FRect* AnimDrawableObject::GetBounds(FRect* out)
{
    *out = { -1, -1, -1, -1 };
    return out;
}

void DisplaySlot::Clear()
{
    drawable.reset();
    matrix = Matrix3();
    hasMulColor = false;
    hasAddColor = false;
    addColor = 0;
    // All ones is the identity multiply, so a cleared slot draws colours unchanged.
    mulColor = 0xFFFFFFFF;
    name.clear();
}

int32_t TruncateToInt(float value)
{
    // NaN gives 0 and other values are clamped to the int32 range before the cast, since casting
    // an out-of-range float is undefined: 3e9 gives INT32_MAX, and -2.7 truncates toward zero to
    // -2.
    if (std::isnan(value))
        return 0;
    const double clamped = std::clamp(static_cast<double>(value), double(INT32_MIN), double(INT32_MAX));
    return static_cast<int32_t>(clamped);
}

void GetShaderConstant(IGraphicsDevice* device, int index, float (&out)[4])
{
    if (device) {
        device->GetPixelShaderConstant(index, out, 4);
        return;
    }
    if (index >= 0 && index < kSoftwareRegisters)
        std::memcpy(out, sSoftwareConstants[index], sizeof(out));
}

void SetShaderConstant(IGraphicsDevice* device, int index, const float (&values)[4])
{
    if (device) {
        device->SetPixelShaderConstants(index, values, 4);
        return;
    }
    if (index >= 0 && index < kSoftwareRegisters)
        std::memcpy(sSoftwareConstants[index], values, sizeof(values));
}

// ---------------------------------------------------------------------------
// Definitions

AnimSprite::AnimSprite(AnimLibrary* library)
    : AnimDrawableObject(library)
{
}

void AnimSprite::Build(const SwfTimeline& source)
{
    mCharacterId = static_cast<uint16_t>(source.characterId);
    for (const std::unique_ptr<SwfFrame>& frame : source.frames) {
        // Frames are appended in source order, so a frame's index here is the index FindLabel and
        // ApplyFrame use.
        AnimSpriteFrame& built = mFrames.emplace_back();
        built.label = frame->label;
        for (const SwfPlaceRecord& place : frame->places)
            built.places.push_back(PlaceRecordOf(place));
        built.removals = frame->removals;
        for (const SwfActionRecord& action : frame->actions)
            built.actions.push_back({ action.kind, action.text, action.soundId });
    }
    // Nested timelines become separate library characters sharing this sprite's anim, built depth
    // first; place records reach them by character id.
    for (const std::unique_ptr<SwfTimeline>& child : source.children) {
        auto sprite = std::make_unique<AnimSprite>(mLibrary);
        sprite->SetAnim(mAnim);
        sprite->Build(*child);
        if (mLibrary)
            mLibrary->AddCharacter(std::move(sprite));
    }
}

AnimDrawableObject* AnimSprite::CreateInstance()
{
    auto* instance = new AnimSpriteInstance(mLibrary);
    instance->SetAnim(mAnim);
    instance->mSprite = this;
    instance->mCharacterId = mCharacterId;
    return instance;
}

int32_t AnimSprite::FindLabel(const std::string& label) const
{
    // An empty label never matches, so unlabelled frames cannot be found; otherwise the first
    // frame with the label wins.
    if (label.empty())
        return -1;
    const auto found = std::find_if(
        mFrames.begin(), mFrames.end(), [&](const AnimSpriteFrame& frame) { return frame.label == label; });
    return found == mFrames.end() ? -1 : static_cast<int32_t>(found - mFrames.begin());
}

void AnimSprite::GetLabels(std::vector<std::string>* out) const
{
    for (const AnimSpriteFrame& frame : mFrames) {
        if (!frame.label.empty())
            out->push_back(frame.label);
    }
}

int32_t AnimSprite::GetFrameCount(const std::string& label) const
{
    const int32_t count = GetFrameCount();
    if (label.empty())
        return count;
    const int32_t first = FindLabel(label);
    if (first < 0)
        return 0;
    // The label runs through the first frame with a stop action, that frame included: a label at 4
    // with a stop at 6 counts 3 frames; without a stop it runs to the end.
    for (int32_t frame = first; frame < count; ++frame) {
        const std::vector<AnimFrameAction>& actions = mFrames[static_cast<size_t>(frame)].actions;
        if (std::any_of(actions.begin(), actions.end(),
                [](const AnimFrameAction& action) { return action.kind == ANIM_ACTION_STOP; }))
            return frame - first + 1;
    }
    return count - first;
}

AnimDrawableObject* CreateCharacterInstance(AnimLibrary* library, uint16_t id)
{
    AnimDrawableObject* character = library ? library->GetCharacter(id) : nullptr;
    return character ? character->CreateInstance() : nullptr;
}

// ---------------------------------------------------------------------------
// Instances: playback

AnimSpriteInstance::BusyScope::BusyScope(AnimSpriteInstance& instance)
    : mRoot(*instance.mRoot)
{
    // Counts on the root, so Advance calls anywhere in one tree share a single count.
    ++mRoot.mBusy;
}

AnimSpriteInstance::BusyScope::~BusyScope()
{
    // Only the outermost scope frees what was retired while the tree was busy: the list is swapped
    // into a local vector, destroyed when it goes out of scope, and the retired count starts again
    // from 0.
    if (--mRoot.mBusy > 0)
        return;
    std::vector<std::unique_ptr<AnimDrawableObject>> retired;
    retired.swap(mRoot.mRetired);
    mRoot.mRetiredInstances = 0;
}

AnimSpriteInstance::AnimSpriteInstance(AnimLibrary* library)
    : AnimDrawableObject(library)
{
}

AnimSpriteInstance::~AnimSpriteInstance()
{
    mDisplayList.clear();
    // Only nested instances are counted on their root, so only they give the count back.
    if (mRoot != this)
        --mRoot->mNestedInstances;
}

void AnimSpriteInstance::Init()
{
    mHiddenNames.clear();
    mSprite = nullptr;
    mDisplayList.clear();
    mCurFrame = 0;
    mDrawnFrame = -1;
    mFrame = 0;
    mLoop = true;
    mLoopFrame = 0;
    mListener = nullptr;
    mStopped = false;
    mSoundsEnabled = true;
    mClearOnLoop = false;
    mCallbacksEnabled = true;
}

uint16_t AnimSpriteInstance::GetCharacterId()
{
    return mSprite ? mSprite->GetCharacterId() : mCharacterId;
}

void AnimSpriteInstance::SetAnim(Anim* anim)
{
    mAnim = anim;
    for (auto& [depth, slot] : mDisplayList) {
        if (slot.drawable)
            slot.drawable->SetAnim(anim);
    }
}

void AnimSpriteInstance::Advance(float frames, bool force)
{
    const int32_t count = FrameCount();
    // Zero frames or a stopped instance do nothing, even when forced.
    if (count == 0 || mStopped)
        return;
    const BusyScope busy(*this);
    // At most one frame per pass: from 0 with 2.5 frames, the passes reach 1, 2 and 2.5, applying
    // frames 1 and 2.
    while (frames > 0 || force) {
        const float step = std::min(frames, 1.0f);
        mCurFrame += step;
        mFrame = static_cast<int32_t>(mCurFrame);
        bool ended = false;
        if (mFrame >= count) {
            if (mLoop) {
                Wrap();
            } else {
                mStopped = true;
                mFrame = count - 1;
                mCurFrame = static_cast<float>(mFrame);
                ended = true;
            }
        }
        // Children advance by the same step, so nested clips keep the parent's rate; nothing below
        // a stopped or ended instance moves.
        if (!mStopped && !ended) {
            for (auto& [depth, slot] : mDisplayList) {
                if (slot.drawable)
                    slot.drawable->Advance(step, force);
            }
        }
        // A frame's removals, places and actions apply once per integer frame; a mDrawnFrame of -1
        // makes the current frame apply again.
        if (mDrawnFrame != mFrame) {
            mDrawnFrame = mFrame;
            ApplyFrame(mFrame);
        }
        frames -= step;
        force = false;
        // A stop holds the play head where it happened, however much time
        // was left.
        if (mStopped)
            break;
    }
    // The listener hears of a stop after the loop, including one caused by a frame's stop action.
    if (mStopped && mListener && mCallbacksEnabled)
        mListener->InstanceDone(this);
}

void AnimSpriteInstance::Restart()
{
    mCurFrame = 0;
    mFrame = 0;
    mDrawnFrame = -1;
    mStopped = false;
    // The first frame is not applied here; the next Advance applies it because mDrawnFrame is -1.
    ClearDisplayList();
}

void AnimSpriteInstance::Wrap()
{
    const int32_t count = FrameCount();
    mDrawnFrame = -1;
    if (mClearOnLoop)
        ClearDisplayList();
    // When the loop frame is the current frame only the fraction is dropped; otherwise the tree is
    // rebuilt by replaying up to the loop frame, so with 10 frames and loop frame 3 frames 0 to 3
    // replay. A negative loop frame does neither, and the clamp below holds the last frame.
    if (mLoopFrame == mFrame) {
        mCurFrame = std::floor(mCurFrame);
        mFrame = static_cast<int32_t>(mCurFrame);
        mDrawnFrame = -1;
    } else if (mLoopFrame >= 0) {
        Restart();
        SeekFrame(static_cast<float>(std::min(mLoopFrame, count - 1)));
    }
    // A loop frame at or past the end holds the last frame.
    if (mFrame >= count) {
        mFrame = count - 1;
        mCurFrame = static_cast<float>(mFrame);
    }
}

void AnimSpriteInstance::ApplyFrame(int32_t index)
{
    if (!mSprite || index < 0 || index >= FrameCount())
        return;
    const AnimSpriteFrame& frame = mSprite->mFrames[static_cast<size_t>(index)];
    // Removals come before places, so a depth emptied and filled in the same frame ends up with
    // the new character; actions run last and see the frame's final display list.
    for (uint16_t depth : frame.removals) {
        const auto found = mDisplayList.find(depth);
        if (found != mDisplayList.end())
            ClearSlot(found->second);
    }
    for (const AnimPlaceRecord& place : frame.places)
        Place(place);
    for (const AnimFrameAction& action : frame.actions) {
        switch (action.kind) {
        case ANIM_ACTION_STOP:
            // A stop on a looping instance wraps instead of stopping.
            if (mLoop)
                Wrap();
            else
                mStopped = true;
            break;
        case ANIM_ACTION_TEXT_EVENT:
            if (mListener && mCallbacksEnabled)
                mListener->InstanceEvent(this, action.text);
            break;
        case ANIM_ACTION_START_SOUND:
            if (mListener && mCallbacksEnabled)
                mListener->InstanceSound(action.soundId);
            // The listener hears of the sound even when sounds are off; only playback depends on
            // mSoundsEnabled.
            if (mSoundsEnabled)
                PlaySound(action.soundId);
            break;
        default:
            break;
        }
    }
}

void AnimSpriteInstance::Place(const AnimPlaceRecord& record)
{
    // Indexing creates an empty slot for a new depth. A record without a character id only moves,
    // recolours, renames or sets the ratio of what the slot already holds.
    DisplaySlot& slot = mDisplayList[record.depth];
    if (record.characterId != AnimLibrary::kNoId) {
        ClearSlot(slot);
        slot.drawable = MakeChild(record.characterId, slot);
        // A new clip shows its first frame at once.
        if (slot.drawable)
            slot.drawable->Advance(0, true);
    }
    if (record.hasMatrix)
        slot.matrix = record.matrix;
    if (record.hasColorTransform) {
        // Any colour transform turns on the multiply colour; the add colour only when its red,
        // green or blue is nonzero.
        slot.hasMulColor = true;
        slot.hasAddColor = record.hasAddColor;
        slot.addColor = record.addColor;
        slot.mulColor = record.mulColor;
    }
    if (record.hasName)
        slot.name = record.name;
    if (record.hasRatio && slot.drawable)
        slot.drawable->SetRatio(record.ratio);
}

std::unique_ptr<AnimDrawableObject> AnimSpriteInstance::MakeChild(uint16_t characterId, DisplaySlot& slot)
{
    AnimDrawableObject* character = mLibrary ? mLibrary->GetCharacter(characterId) : nullptr;
    if (!character)
        return nullptr;
    const bool isSprite = dynamic_cast<AnimSprite*>(character) != nullptr;
    // Retired instances still await deletion, so they are not counted as live. Both limits apply
    // only to sprites; other characters are created regardless.
    const int32_t live = mRoot->mNestedInstances - mRoot->mRetiredInstances;
    if (isSprite && (mNesting >= kMaxNesting || live >= kMaxNestedInstances))
        return nullptr;
    std::unique_ptr<AnimDrawableObject> child(character->CreateInstance());
    if (!child)
        return nullptr;
    child->SetParent(this);
    // The child keeps a pointer to its slot in this instance's display list.
    child->mSlot = &slot;
    child->SetAnim(mAnim);
    if (AnimSpriteInstance* sprite = child->AsSpriteInstance()) {
        sprite->mListener = mListener;
        sprite->mRoot = mRoot;
        sprite->mNesting = mNesting + 1;
        // Each nested sprite instance counts on the root, and its destructor gives the count back.
        ++mRoot->mNestedInstances;
    }
    return child;
}

void AnimSpriteInstance::PlaySound(uint16_t soundId)
{
    AppLib::SoundInstance* sound = mLibrary ? mLibrary->GetSound(soundId) : nullptr;
    // The sound manager is asked only when the library has the sound.
    AppLib::SoundManager* manager = sound ? GetAnimSystem()->GetSoundManager() : nullptr;
    AppLib::SoundInstance* playing = manager ? manager->GetInstanceForStream(sound) : nullptr;
    if (!playing)
        return;
    playing->SetVolume(1.0f);
    playing->Play(false, true);
}

void AnimSpriteInstance::SeekFrame(float frame)
{
    const int32_t count = FrameCount();
    if (count == 0)
        return;
    const float target = std::clamp(frame, 0.0f, static_cast<float>(count - 1));
    // A target within 0.01 of the play head is skipped, except near frame 0, so seeking to the
    // start always replays.
    if (target > 0.01f && std::fabs(target - mCurFrame) < 0.01f)
        return;
    const bool stopped = mStopped;
    const bool loop = mLoop;
    // The replay runs with callbacks and looping off, so neither a stop action nor the end can
    // wrap back during it.
    mCallbacksEnabled = false;
    // A full replay from an empty display list.
    if (GetTuningInt(0, TUNING_KEY, 1) != 0)
        Restart();
    const bool sounds = mSoundsEnabled;
    mLoop = false;
    mSoundsEnabled = false;
    const int32_t last = static_cast<int32_t>(target);
    for (int32_t i = 0; i <= last; ++i) {
        // Only the target frame's sounds play.
        if (i == last)
            mSoundsEnabled = sounds;
        // Each pass starts half a frame before frame i; Advance(1, true) then lands on i + 0.5,
        // sees mFrame as i and mDrawnFrame as i - 1, and applies frame i. Seeking to 2.7 applies
        // frames 0, 1 and 2.
        mCurFrame = static_cast<float>(i) - 0.5f;
        mFrame = i;
        mDrawnFrame = i - 1;
        mStopped = false;
        Advance(1.0f, true);
    }
    mLoop = loop;
    // If the replay stopped and looping is on, the play head goes to the loop frame, else to the
    // exact target; the stopped flag from before the seek is then put back.
    mCurFrame = mStopped && mLoop ? static_cast<float>(std::min(mLoopFrame, count - 1)) : target;
    mFrame = static_cast<int32_t>(mCurFrame);
    mCallbacksEnabled = true;
    mStopped = stopped;
}

void AnimSpriteInstance::GotoFrame(int32_t frame)
{
    Restart();
    // Setting the loop frame first makes later wraps return to this frame.
    mLoopFrame = frame;
    SeekFrame(static_cast<float>(frame));
}

void AnimSpriteInstance::Rewind()
{
    Restart();
}

int32_t AnimSpriteInstance::FindLabel(const std::string& label) const
{
    return mSprite ? mSprite->FindLabel(label) : -1;
}

int32_t AnimSpriteInstance::GetFrameCount(const std::string& label) const
{
    return mSprite ? mSprite->GetFrameCount(label) : 0;
}

void AnimSpriteInstance::GetLabels(std::vector<std::string>* out) const
{
    if (mSprite)
        mSprite->GetLabels(out);
}

void AnimSpriteInstance::ClearDisplayList()
{
    for (auto& [depth, slot] : mDisplayList)
        ClearSlot(slot);
    // The slots stay in the list, emptied, and the current frame applies again on the next
    // Advance.
    mDrawnFrame = -1;
}

void AnimSpriteInstance::ClearSlot(DisplaySlot& slot)
{
    // While any Advance of the tree runs, the drawable moves to the root's retired list with its
    // nested sprite instances counted, so a clip removed mid-advance stays alive until the
    // outermost BusyScope ends.
    if (mRoot->mBusy > 0 && slot.drawable) {
        mRoot->mRetiredInstances += CountInstances(slot.drawable.get());
        mRoot->mRetired.push_back(std::move(slot.drawable));
    }
    slot.Clear();
}

} // namespace AnimLib
