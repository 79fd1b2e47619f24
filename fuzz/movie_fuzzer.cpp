// Flash movies: the input is a ".swf" file, read from the disk through the
// file layer, its sounds made on a fake sound manager. A movie that loads
// has a main timeline whose frames all exist, and bitmaps whose pixels cover
// their whole size.

#include "fuzzworkspace.h"

#include "appframework/animlib/swfmovie.h"
#include "appframework/bitmap.h"
#include "support/anim_fixtures.h"

namespace {

// The system the animation library works with, once per process.
AnimTestSystem& System()
{
    FuzzWorkspace::Get();
    static ScopedAnimSystem scoped;
    return scoped.system;
}

void CheckTimeline(const AnimLib::SwfTimeline& timeline)
{
    for (const auto& frame : timeline.frames)
        FuzzRequire(frame != nullptr, "every frame exists");
    for (const auto& child : timeline.children)
        CheckTimeline(*child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AnimTestSystem& system = System();
    const std::string path = FuzzWorkspace::Get().WriteFile("movie.swf", data, size);
    AnimLib::SwfMovie movie;
    if (movie.Load(false, true, path)) {
        FuzzRequire(movie.mRootTimeline != nullptr, "a loaded movie has a main timeline");
        CheckTimeline(*movie.mRootTimeline);
        for (const auto& [id, bitmap] : movie.mBitmaps)
            FuzzRequire(ImageLib::HasPixels(*bitmap), "every bitmap has its pixels");
    }
    system.sound.instances.clear();
    system.messages.clear();
    system.logLines.clear();
    return 0;
}
