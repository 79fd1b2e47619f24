// Anim playback: labels, frames and the advance by time with its events and
// sounds.

#include "appframework/animlib/anim.h"

#include "appframework/animlib/animsprite.h"
#include "appframework/appbase.h"
#include "appframework/image.h"
#include "appframework/soundinstance.h"
#include "appframework/soundmanager.h"
#include "appframework/textutil.h"

#include <algorithm>
#include <limits>

namespace AnimLib {

namespace {

// Events that begin with this word play a sound resource.
const char kPlaySound[] = "playsound";
// Length without the terminating null, so the prefix test in FireEvent compares only the word's
// letters; an event such as "playsoundx" also matches.
constexpr size_t kPlaySoundLength = sizeof(kPlaySound) - 1;

} // namespace

// Returns the baked frame's object records, or null for a negative index or one at or past the
// frame count, so callers can pass any frame number without checking its range first.
const AnimFrame* Anim::FrameAt(int32_t frame) const
{
    const std::vector<AnimFrame>& frames = GetFrames();
    if (frame < 0 || static_cast<size_t>(frame) >= frames.size())
        return nullptr;
    return &frames[static_cast<size_t>(frame)];
}

// The label is stored even when it is not found or the kind cannot play labels.
bool Anim::PlayLabel(bool loop, const std::string& label)
{
    mCurLabel = label;
    // Movie anims look the label up on the root sprite instance; baked anims use their own label
    // map. Any other kind, or a movie without a root instance, returns false.
    if (mKind == ANIM_KIND_MOVIE && mRootSpriteInstance) {
        const int32_t frame = mRootSpriteInstance->FindLabel(label);
        if (frame < 0)
            return false;
        GotoFrame(frame, loop);
        ApplyCenterMarker();
        return true;
    }
    if (mKind != ANIM_KIND_BAKED)
        return false;
    const int32_t frame = FindLabel(label);
    if (frame < 0)
        return false;
    GotoFrame(frame, loop);
    return true;
}

void Anim::GotoFrame(int32_t frame, bool loop)
{
    if (mKind == ANIM_KIND_BAKED) {
        // An out-of-range baked frame stops the anim and skips the forced update below, so nothing
        // fires.
        if (!FrameAt(frame)) {
            mStopped = true;
            return;
        }
        // A previous frame of -1 differs from any real frame, so the forced Update below fires the
        // target frame's records: with no time the step is 0, the frame stays at, say, 7, and 7
        // differs from -1.
        mPrevFrame = -1.0f;
        mStopped = false;
        mLoop = loop;
        // Looping returns here, to the label's first frame, not to frame 0.
        mLabelStart = frame;
        mHoldingLabelStart = false;
        mCurFrame = static_cast<float>(frame);
    } else if (mKind == ANIM_KIND_MOVIE && mRootSpriteInstance && frame >= 0) {
        mRootSpriteInstance->mLoop = loop;
        mRootSpriteInstance->GotoFrame(frame);
    }
    // Counts as part of an update, so that a listener that releases the
    // anim from the forced update does not free it under this call.
    const bool outerUpdate = mInUpdate;
    mInUpdate = true;
    // A zero-time forced update applies the new frame at once and recomputes the bounds.
    Update(0.0f, true);
    ApplyCenterMarker();
    mInUpdate = outerUpdate;
    FinishCall();
}

void Anim::SetFrame(int32_t frame)
{
    if (mKind == ANIM_KIND_MOVIE) {
        if (mRootSpriteInstance)
            mRootSpriteInstance->SeekFrame(static_cast<float>(frame));
    } else if (mKind == ANIM_KIND_BAKED) {
        // Only the play head moves: no records fire here, and mPrevFrame keeps its value, so the
        // next Update compares against it to decide whether a frame was reached.
        mCurFrame = static_cast<float>(frame);
        mHoldingLabelStart = false;
    } else if (mKind == ANIM_KIND_IMAGE) {
        const Image* image = mImage.Get();
        // Image anims pick a cell of the image's grid: with 4 columns and 2 rows the last cell is
        // 7, so a frame of 10 shows cell 7.
        const int32_t lastCell = image ? image->GetColumns() * image->GetRows() - 1 : 0;
        mImageCell = std::min(frame, lastCell);
    }
}

void Anim::Rewind()
{
    if (mKind == ANIM_KIND_BAKED) {
        mCurFrame = 0.0f;
        mPrevFrame = -1.0f;
        mHoldingLabelStart = false;
    } else if (mKind == ANIM_KIND_MOVIE && mRootSpriteInstance) {
        mRootSpriteInstance->Rewind();
    }
}

void Anim::Stop()
{
    // Any anim with baked frames stops by its flag; otherwise the root sprite instance, if there
    // is one, is told to stop.
    if (!GetFrames().empty())
        mStopped = true;
    else if (mRootSpriteInstance)
        mRootSpriteInstance->Stop();
}

bool Anim::IsStopped() const
{
    if (mKind == ANIM_KIND_MOVIE && mRootSpriteInstance)
        return mRootSpriteInstance->mStopped;
    // Image and empty anims, and movies without a root instance, report stopped.
    return mKind == ANIM_KIND_BAKED ? mStopped : true;
}

int32_t Anim::GetFrame() const
{
    if (mKind == ANIM_KIND_MOVIE && mRootSpriteInstance)
        return mRootSpriteInstance->GetFrame();
    // Baked play heads are fractional; 5.7 reads as frame 5.
    return static_cast<int32_t>(mCurFrame);
}

int32_t Anim::FindLabel(const std::string& label) const
{
    if (mKind == ANIM_KIND_MOVIE)
        return mRootSprite ? mRootSprite->FindLabel(label) : -1;
    if (mKind != ANIM_KIND_BAKED)
        return -1;
    const auto found = GetLabelMap().find(label);
    // A label missing from the baked label map gives -1, the value PlayLabel treats as not found.
    return found == GetLabelMap().end() ? -1 : found->second.mFirstFrame;
}

int32_t Anim::GetFrameCount(const std::string& label) const
{
    if (mKind == ANIM_KIND_MOVIE)
        return mRootSprite ? mRootSprite->GetFrameCount(label) : 0;
    if (mKind != ANIM_KIND_BAKED)
        return 0;
    // An empty label asks for the whole anim's length.
    if (label.empty())
        return static_cast<int32_t>(GetFrames().size());
    const auto found = GetLabelMap().find(label);
    return found == GetLabelMap().end() ? 0 : found->second.mFrameCount;
}

void Anim::GetLabels(std::vector<std::string>* out) const
{
    if (mKind == ANIM_KIND_MOVIE && mRootSprite)
        mRootSprite->GetLabels(out);
    if (mKind != ANIM_KIND_BAKED)
        return;
    for (const auto& entry : GetLabelMap())
        out->push_back(entry.first);
}

float Anim::GetLabelDuration(const std::string& label) const
{
    // Guards the division: a rate of zero or less gives 0 seconds. At 24 frames a second a label
    // of 12 frames lasts 0.5 s.
    if (mFrameRate <= 0)
        return 0;
    return static_cast<float>(GetFrameCount(label)) / mFrameRate;
}

void Anim::Update(float seconds, bool force)
{
    // Time becomes frames here: 0.5 s at 24 frames a second and speed 2 gives 24 frames to run.
    const float delta = seconds * mFrameRate * mSpeed;
    const bool outerUpdate = mInUpdate;
    mInUpdate = true;
    // Stays true except for a baked anim that RunFrames finds stopped; then the bounds, the centre
    // marker and the self-delete check below are all skipped.
    bool measured = true;
    switch (mKind) {
    case ANIM_KIND_BAKED:
        measured = RunFrames(delta, force);
        if (measured) {
            ComputeBakedBounds();
            // Bounds are kept relative to the origin.
            mBounds.x -= GetOrigin()->x;
            mBounds.y -= GetOrigin()->y;
        }
        break;
    case ANIM_KIND_IMAGE:
        mBounds = { -GetOrigin()->x, -GetOrigin()->y, static_cast<float>(mRect.width),
            static_cast<float>(mRect.height) };
        break;
    case ANIM_KIND_MOVIE:
        if (mRootSpriteInstance) {
            mRootSpriteInstance->Advance(delta, force);
            mRootSpriteInstance->GetBounds(&mBounds);
            mBounds.x -= GetOrigin()->x;
            mBounds.y -= GetOrigin()->y;
        }
        break;
    case ANIM_KIND_EMPTY:
        break;
    }
    if (measured)
        ApplyCenterMarker();
    mInUpdate = outerUpdate;
    // A template that lost its last copy outside any cache goes away here.
    if (measured && !mInUpdate && !mInDraw && mTemplate == this && mUnused && !mManager && mRefCount < 1) {
        delete this;
        return;
    }
    FinishCall();
}

bool Anim::RunFrames(float delta, bool force)
{
    const int32_t count = static_cast<int32_t>(GetFrames().size());
    // Each pass moves at most one frame. With force and no time, one pass of step 0 still runs so
    // the current frame's records can fire.
    while (delta > 0 || force) {
        if (mStopped && !force)
            return false;
        // A held label start neither advances nor fires until GotoFrame, SetFrame or Rewind clears
        // the hold.
        if (mHoldingLabelStart)
            return true;
        float step = std::min(1.0f, delta);
        // Frames fire only when the integer frame changes: from 3.0 with 2.5 frames, the passes
        // reach 4, 5 and 5.5, firing 4 and 5 but not 5 again.
        const int32_t previous = static_cast<int32_t>(mPrevFrame);
        mCurFrame += step;
        const int32_t reached = static_cast<int32_t>(mCurFrame);
        bool ended = false;
        if (mCurFrame >= static_cast<float>(count)) {
            ended = true;
            mCurFrame = static_cast<float>(count - 1);
        }
        // FireFrame also sets ended when a record carries OBJ_END, so a label can finish before
        // the last frame.
        if (previous != reached)
            FireFrame(static_cast<int32_t>(mCurFrame), ended);
        if (ended) {
            if (mLoop) {
                // A label of one frame (the end marker on its start) with
                // frames after it holds: its next frame is another label's.
                mHoldingLabelStart
                    = static_cast<int32_t>(mCurFrame) == mLabelStart && mLabelStart + 1 < count;
                mCurFrame = static_cast<float>(mLabelStart);
            } else {
                mStopped = true;
                // Zeroing both ends the loop after this pass and keeps the play head where the
                // stop happened.
                step = 0;
                delta = 0;
                if (mListener && mCallbacksEnabled)
                    mListener->AnimDone(this);
            }
        }
        delta -= step;
        // After a loop this is the label start, so the label start's own records do not fire again
        // as playback returns to it; the next fire is the frame after it.
        mPrevFrame = mCurFrame;
        force = false;
    }
    return true;
}

void Anim::FireFrame(int32_t frame, bool& ended)
{
    // Out-of-range frames fire nothing.
    const AnimFrame* records = FrameAt(frame);
    if (!records)
        return;
    for (const AnimObjectRecord& record : *records) {
        if (record.mFlags & OBJ_END)
            ended = true;
        if (record.mFlags & OBJ_SOUND)
            PlayRecordSound(record.mSoundId);
        if (record.mFlags & OBJ_EVENT)
            FireEvent(record.mEvent);
    }
    ApplyCenterMarker();
}

void Anim::PlayRecordSound(uint32_t soundId)
{
    // Sound ids are cut to 16 bits for the library lookup. Nothing plays when the library lacks
    // the sound, sounds are off, or no sound manager or instance is available.
    AppLib::SoundInstance* sound = mLibrary ? mLibrary->GetSound(static_cast<uint16_t>(soundId)) : nullptr;
    if (!sound || !mSoundsEnabled)
        return;
    AppLib::SoundManager* manager = GetAnimSystem()->GetSoundManager();
    AppLib::SoundInstance* playing = manager ? manager->GetInstanceForStream(sound) : nullptr;
    if (!playing)
        return;
    playing->SetVolume(1.0f);
    // The played instance carries this anim's serial as its sound id.
    playing->SetSoundId(mSerial);
    playing->Play(false, true);
}

void Anim::FireEvent(const std::string& event)
{
    // Events without the prefix go to the listener's AnimEvent unchanged.
    if (event.compare(0, kPlaySoundLength, kPlaySound) != 0) {
        if (mListener && mCallbacksEnabled)
            mListener->AnimEvent(this, event);
        return;
    }
    // "playsound <name>": the sound resource SOUND_<NAME>, played only for
    // an anim whose listener hears of it. A third word changes nothing.
    std::vector<std::string> words;
    SplitString(event, words, " ");
    // A bare "playsound" with no name, or an anim without an active listener, plays nothing.
    if (words.size() < 2 || !mListener || !mCallbacksEnabled)
        return;
    // For example "playsound click" becomes SOUND_CLICK.
    const std::string soundId = "SOUND_" + StringToUpper(words[1]);
    AnimCallbackInfo info;
    info.anim = this;
    // soundName points into the local string, which lives until this method returns. The listener
    // may adjust pan, pitch and volume in info, or clear soundName so that nothing plays.
    info.soundName = soundId.c_str();
    mListener->AnimSound(this, &info);
    if (AppLib::gAppBase && info.soundName)
        AppLib::gAppBase->PlaySoundFile(
            info.soundName, info.pan, info.pitch, info.volume, false, true, false);
}

void Anim::ComputeBakedBounds()
{
    const AnimFrame* records = FrameAt(static_cast<int32_t>(mCurFrame));
    bool found = false;
    // A negative size marks the box as empty when the frame has no record with an image.
    FRect box { 0, 0, -4, -4 };
    if (records) {
        for (const AnimObjectRecord& record : *records) {
            if (!record.mImage)
                continue;
            const float w = static_cast<float>(record.mImage->GetWidth());
            const float h = static_cast<float>(record.mImage->GetHeight());
            float minX = std::numeric_limits<float>::max();
            float minY = std::numeric_limits<float>::max();
            float maxX = std::numeric_limits<float>::lowest();
            float maxY = std::numeric_limits<float>::lowest();
            // Each image's four corners go through its matrix and the axis-aligned box around them
            // is kept; an image 10 by 20 scaled by 2 and moved to (5, 5) gives the box (5, 5, 20,
            // 40).
            for (const Vec2& corner : { Vec2 { 0, 0 }, Vec2 { w, 0 }, Vec2 { w, h }, Vec2 { 0, h } }) {
                const Vec2 p = record.mMatrix.TransformPoint(corner);
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x);
                maxY = std::max(maxY, p.y);
            }
            if (!found) {
                box = { minX, minY, maxX - minX, maxY - minY };
                found = true;
                continue;
            }
            // The far edges are taken before x and y move, since box.w and box.h are measured from
            // the old corner.
            const float right = std::max(box.x + box.w, maxX);
            const float bottom = std::max(box.y + box.h, maxY);
            box.x = std::min(box.x, minX);
            box.y = std::min(box.y, minY);
            box.w = right - box.x;
            box.h = bottom - box.y;
        }
    }
    mBounds = box;
}

} // namespace AnimLib
