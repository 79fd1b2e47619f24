// Flash movies: the input is a ".swf" file, read from the disk through the
// file layer, its images made on a recording device and its sounds on a fake
// sound manager. A movie that reads has a main timeline whose frames all
// exist and bitmaps whose pixels cover their whole size; a movie that loads
// as an anim plays its labels and frames, draws and answers queries, and
// bakes into an ".m5k" file that reads back.

#include "fuzzworkspace.h"

#include "appframework/animlib/anim.h"
#include "appframework/animlib/swfmovie.h"
#include "appframework/bitmap.h"
#include "support/anim_fixtures.h"

#include <algorithm>

namespace {

// The system the animation library works with, once per process.
AnimTestSystem& System()
{
    FuzzWorkspace::Get();
    static ScopedAnimSystem scoped;
    // Images as large as a movie may declare, without ending the process.
    scoped.system.device->maxTextureSize = 65535;
    return scoped.system;
}

void CheckTimeline(const AnimLib::SwfTimeline& timeline)
{
    for (const auto& frame : timeline.frames)
        FuzzRequire(frame != nullptr, "every frame exists");
    for (const auto& child : timeline.children)
        CheckTimeline(*child);
}

void ReadMovie(const std::string& path)
{
    AnimLib::SwfMovie movie;
    if (!movie.Load(false, true, path))
        return;
    FuzzRequire(movie.mRootTimeline != nullptr, "a loaded movie has a main timeline");
    CheckTimeline(*movie.mRootTimeline);
    for (const auto& [id, bitmap] : movie.mBitmaps)
        FuzzRequire(ImageLib::HasPixels(*bitmap), "every bitmap has its pixels");
}

void PlayAndDraw(AnimLib::Anim& anim, IGraphicsDevice* device)
{
    RecordingAnimListener listener;
    AnimLib::Anim* copy = new AnimLib::Anim(&anim);
    copy->mListener = &listener;
    std::vector<std::string> labels;
    copy->GetLabels(&labels);
    labels.resize(std::min<size_t>(labels.size(), 4));
    for (const std::string& label : labels) {
        copy->PlayLabel(label.size() % 2 == 0, label);
        copy->Update(0.1f);
        copy->Draw(device, nullptr);
    }
    copy->GotoFrame(0, true);
    for (int i = 0; i < 16; ++i) {
        copy->Update(0.1f);
        copy->Draw(device, nullptr);
    }
    AnimLib::FRect rect;
    std::vector<Vec2> points;
    Matrix3 matrix;
    copy->GetObjectRect("center", &rect);
    copy->GetObjectPoints("center", &points, &matrix);
    copy->Release();
}

// Bakes the movie; a baked movie that could be written reads back as the
// same frames.
void BakeAndReread(AnimLib::Anim& anim)
{
    const std::string path = FuzzWorkspace::Get().PathOf("baked.m5k");
    if (!anim.WriteM5k(path))
        return;
    FuzzRequire(anim.mKind == AnimLib::ANIM_KIND_BAKED, "writing bakes the movie");
    AnimLib::Anim baked;
    FuzzRequire(baked.LoadM5k(false, path), "a baked movie reads back");
    FuzzRequire(baked.mFrames.size() == anim.mFrames.size(), "with all its frames");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AnimTestSystem& system = System();
    const std::string path = FuzzWorkspace::Get().WriteFile("movie.swf", data, size);
    ReadMovie(path);
    AnimLib::Anim anim;
    if (anim.LoadAnim(false, false, path)) {
        FuzzRequire(anim.mKind == AnimLib::ANIM_KIND_MOVIE && anim.mRootSpriteInstance != nullptr,
            "a loaded movie is a movie anim with its root instance");
        PlayAndDraw(anim, system.device);
        BakeAndReread(anim);
    }
    system.device->ClearLog();
    system.sound.instances.clear();
    system.messages.clear();
    system.logLines.clear();
    return 0;
}
