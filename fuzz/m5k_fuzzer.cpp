// Baked animations: the input is an ".m5k" file, read from the disk through
// the file layer, its images made on a recording device and its sounds on a
// fake sound manager. A refused file leaves the anim empty, holding a new
// library with nothing in it; a file that loads is a baked anim whose records
// draw only images of its library, and every frame of it plays and draws.

#include "fuzzworkspace.h"

#include "appframework/animlib/anim.h"
#include "support/anim_fixtures.h"

#include <algorithm>

namespace {

// The system the animation library works with, once per process.
AnimTestSystem& System()
{
    FuzzWorkspace::Get();
    static ScopedAnimSystem scoped;
    // Images as large as a file may declare, without ending the process.
    scoped.system.device->maxTextureSize = 65535;
    return scoped.system;
}

void PlayAndDraw(AnimLib::Anim& anim, IGraphicsDevice* device)
{
    RecordingAnimListener listener;
    AnimLib::Anim* copy = new AnimLib::Anim(&anim);
    copy->mListener = &listener;
    const int32_t frames = std::min<int32_t>(copy->GetFrameCount(""), 64);
    for (int32_t frame = 0; frame < frames; ++frame) {
        copy->GotoFrame(frame, false);
        copy->Draw(device, nullptr);
        copy->Update(0.5f);
    }
    copy->Release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AnimTestSystem& system = System();
    const std::string path = FuzzWorkspace::Get().WriteFile("anim.m5k", data, size);
    AnimLib::Anim anim;
    if (!anim.LoadM5k(false, path)) {
        FuzzRequire(anim.mKind == AnimLib::ANIM_KIND_EMPTY && anim.mFrames.empty() && anim.mLabels.empty()
                && anim.mStrings.empty() && anim.mSoundIds.empty(),
            "a refused file leaves the anim empty");
        FuzzRequire(anim.mLibrary != nullptr && anim.mLibrary->GetImages().empty()
                && anim.mLibrary->GetSounds().empty(),
            "a refused file leaves an empty library");
    } else {
        FuzzRequire(
            anim.mKind == AnimLib::ANIM_KIND_BAKED && anim.mLibrary != nullptr, "a loaded file is baked");
        for (const AnimLib::AnimFrame& frame : anim.mFrames) {
            for (const AnimLib::AnimObjectRecord& record : frame) {
                FuzzRequire(
                    !record.mImage || anim.mLibrary->GetImageId(record.mImage) != AnimLib::AnimLibrary::kNoId,
                    "records draw only images of the library");
            }
        }
        PlayAndDraw(anim, system.device);
    }
    system.device->ClearLog();
    system.sound.instances.clear();
    system.messages.clear();
    system.logLines.clear();
    return 0;
}
