// Font descriptors: the input is one descriptor, loaded both in the command
// language ("font.txt") and in the XML form ("font.xml"), by an application
// whose resource manager reads test image files: "main.img" beside the
// descriptor for the command language, "font" (the descriptor's path without
// its extension) for the XML form. Loading must end, loaded or not, and a
// loaded descriptor must answer glyph look-ups.

#include "fuzzworkspace.h"

#include "appframework/appbase.h"
#include "appframework/fontdata.h"
#include "appframework/resourcemanager.h"
#include "support/borrowing_app.h"
#include "support/test_images.h"

namespace {

void LoadDescriptor(const std::string& path)
{
    CountingImageDevice device;
    AppLib::ResourceManager manager(&device, nullptr);
    manager.SetImageFileLoader(TestImageLoader());
    AppWithBorrowedResources app;
    app.mResourceManager = &manager;
    AppLib::FontData font;
    FuzzRequire(font.LoadFontFile(&app, path), "a new descriptor loads once");
    if (!font.mLoaded)
        return;
    for (const AppLib::FontLayerDef& layer : font.mLayers) {
        for (uint32_t code = 0; code < 256; ++code)
            font.FindGlyph(layer, font.MapChar(code));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzWorkspace& workspace = FuzzWorkspace::Get();
    workspace.WriteFile("fonts/main.img", TestImageFile(32, 24));
    workspace.WriteFile("fonts/font", TestImageFile(64, 64));
    LoadDescriptor(workspace.WriteFile("fonts/font.txt", data, size));
    LoadDescriptor(workspace.WriteFile("fonts/font.xml", data, size));
    return 0;
}
