// Opens the game window and shows a push button, a slider, a dialog and the
// open console over a screen cleared to a known colour, then saves a
// screenshot of the third frame to the path given as the only argument and
// ends. Every text is drawn with an image font the program writes first
// (a PNG and its descriptor, declared as "FONT_CONSOLE" in a resource
// manifest) into a folder "showcase_font" beside the screenshot.
//
// Exit status 0 when the screenshot was written; otherwise non-zero, with
// the reason on standard error.
#include "widget_showcase.h"

#include "appframework/appbase.h"
#include "appframework/bitmap.h"
#include "appframework/buttonwidget.h"
#include "appframework/console.h"
#include "appframework/dialog.h"
#include "appframework/drivers/windows/winmain.h"
#include "appframework/drivers/windows/winsystem.h"
#include "appframework/graphicsdevice.h"
#include "appframework/pngfile.h"
#include "appframework/resourcemanager.h"
#include "appframework/slider.h"
#include "appframework/widgetmanager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace WidgetShowcase;

constexpr int kFramesBeforeScreenshot = 3;
constexpr int kConsoleZOrder = 100;

// Glyphs of the fixture font: every letter and digit is a solid block.
constexpr int kGlyphWidth = 6;
constexpr int kGlyphHeight = 10;
constexpr int kGlyphAdvance = 8;
const std::string kGlyphCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string gScreenshotPath;
std::string gFailure;

// Records the first failure and ends the main loop; false.
bool Fail(const std::string& reason)
{
    if (gFailure.empty())
        gFailure = reason;
    SYS()->Quit();
    return false;
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

// The glyph image: one opaque white block.
bool WriteGlyphImage(const std::string& path)
{
    ImageLib::Bitmap bitmap;
    bitmap.mWidth = kGlyphWidth;
    bitmap.mHeight = kGlyphHeight;
    bitmap.mBits = std::make_unique<uint32_t[]>(kGlyphWidth * kGlyphHeight);
    std::fill_n(bitmap.mBits.get(), kGlyphWidth * kGlyphHeight, 0xFFFFFFFFu);
    return ImageLib::SavePNG(path, bitmap);
}

// The descriptor: one layer that draws every glyph character as the block
// and advances past it; the space only advances.
std::string FontDescriptor()
{
    std::ostringstream characters;
    std::ostringstream rects;
    std::ostringstream widths;
    for (const char character : kGlyphCharacters) {
        characters << " '" << character << "'";
        rects << " (0 0 " << kGlyphWidth << " " << kGlyphHeight << ")";
        widths << " " << kGlyphAdvance;
    }
    std::ostringstream descriptor;
    descriptor << "CreateLayer Main;\n"
               << "LayerSetImage Main 'glyphs.png';\n"
               << "LayerSetImageMap Main (" << characters.str() << ") (" << rects.str() << ");\n"
               << "LayerSetCharWidths Main (" << characters.str() << " ' ') (" << widths.str() << " "
               << kGlyphAdvance << ");\n"
               << "LayerSetAscent Main " << kGlyphHeight << ";\n"
               << "LayerSetLineSpacingOffset Main 4;\n";
    return descriptor.str();
}

// Writes the font and a manifest declaring it as "FONT_CONSOLE" into the
// folder; the manifest's path, empty on failure.
std::string WriteFontFixture(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string descriptor = (folder / "font.txt").string();
    const std::string manifest = (folder / "resources.xml").string();
    const bool written = WriteGlyphImage((folder / "glyphs.png").string())
        && WriteText(descriptor, FontDescriptor())
        && WriteText(manifest,
            "<ResourceManifest>\n<Resources id=\"Showcase\">\n<Font id=\"FONT_CONSOLE\" path=\"" + descriptor
                + "\"/>\n</Resources>\n</ResourceManifest>\n");
    return written ? manifest : std::string();
}

class WidgetShowcaseApp : public AppLib::AppBase {
public:
    ~WidgetShowcaseApp() override
    {
        // Removing the dialog takes its buttons out of the tree too.
        for (AppLib::Widget* widget : mShown)
            mWidgetManager->RemoveWidget(widget);
    }

    void Init() override
    {
        SYS()->SetScreenSize(kScreenWidth, kScreenHeight);
        SYS()->SetWindowRect(-1, -1, kScreenWidth, kScreenHeight);
        SYS()->SetFullscreen(false);
        AppBase::Init();
        if (!static_cast<WinSystemManager*>(SYS())->GetMainWindow()) {
            Fail("no window");
            return;
        }
        if (!LoadFont())
            return;
        ShowButton();
        ShowSlider();
        ShowDialog();
        ShowConsole();
    }

    void Draw(IGraphicsDevice* device) override
    {
        device->Clear(kBackground);
        AppBase::Draw(device);
        if (++mFrames != kFramesBeforeScreenshot)
            return;
        if (device->SaveScreenshot(gScreenshotPath))
            SYS()->Quit();
        else
            Fail("could not save the screenshot to " + gScreenshotPath);
    }

private:
    bool LoadFont()
    {
        const std::string manifest
            = WriteFontFixture(std::filesystem::path(gScreenshotPath).parent_path() / "showcase_font");
        if (manifest.empty())
            return Fail("could not write the font fixture");
        if (!mResourceManager->ParseResourcesFile(manifest) || !mResourceManager->LoadResources("Showcase"))
            return Fail("could not load the font: " + mResourceManager->GetErrorText());
        mFont = GetFont("FONT_CONSOLE");
        return mFont || Fail("the manifest declared no font \"FONT_CONSOLE\"");
    }

    void ShowButton()
    {
        mButton = std::make_unique<AppLib::ButtonWidget>(1, nullptr);
        mButton->mLabel = u"BUTTON";
        mButton->SetFontByName("console");
        mButton->SetColor(AppLib::ButtonWidget::kColorBody, Color(kButtonBody));
        mButton->SetColor(AppLib::ButtonWidget::kColorBodyOver, Color(kButtonBody));
        Place(mButton.get(), kButton);
    }

    void ShowSlider()
    {
        mSlider = std::make_unique<AppLib::Slider>(nullptr, nullptr, 2, nullptr);
        mSlider->SetValue(kSliderValue, false);
        Place(mSlider.get(), kSlider);
    }

    void ShowDialog()
    {
        mDialog = std::make_unique<AppLib::Dialog>(
            nullptr, nullptr, 3, false, u"SHOWCASE", u"", u"", AppLib::Dialog::kOkCancel);
        mDialog->SetHeaderFont(mFont);
        mDialog->SetButtonFont(mFont);
        mDialog->SetColor(AppLib::Dialog::kColorBody, Color(kDialogBody));
        mDialog->SetColor(AppLib::Dialog::kColorBorder, Color(kDialogBorder));
        mDialog->SetColor(AppLib::Dialog::kColorHeader, Color(kDialogHeader));
        Place(mDialog.get(), kDialog);
    }

    void ShowConsole()
    {
        mConsole = std::make_unique<AppLib::Console>();
        for (const char* line : { "WIDGET SHOWCASE", "BUTTON SLIDER DIALOG", "CONSOLE OPEN" })
            AppLib::Console::Printf(mConsole.get(), "%s", line);
        mConsole->SetZOrder(kConsoleZOrder);
        Place(mConsole.get(), kConsole);
    }

    void Place(AppLib::Widget* widget, const Box& box)
    {
        widget->Resize(box.x, box.y, box.width, box.height);
        mWidgetManager->AddWidget(widget);
        mShown.push_back(widget);
    }

    AppLib::Font* mFont = nullptr;
    std::unique_ptr<AppLib::ButtonWidget> mButton;
    std::unique_ptr<AppLib::Slider> mSlider;
    std::unique_ptr<AppLib::Dialog> mDialog;
    std::unique_ptr<AppLib::Console> mConsole;
    // The widgets added to the tree, in the order they were added.
    std::vector<AppLib::Widget*> mShown;
    int mFrames = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: widget_showcase <screenshot.png>\n");
        return 2;
    }
    gScreenshotPath = argv[1];
    const int status = RunApplication([]() -> AppLib::AppBase* { return new WidgetShowcaseApp(); });
    if (!gFailure.empty()) {
        std::fprintf(stderr, "%s\n", gFailure.c_str());
        return 1;
    }
    return status;
}
