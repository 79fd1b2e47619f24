// Runs the game as its program does, on the data archive of the working
// folder, until the title screen shows uncovered after the start-up logo
// and the loading; then, a fixed number of updates later, saves a
// screenshot of the title screen to the path given as the only argument and
// quits as the title screen's quit button does.
//
// Exit status: the game's own (0 after a normal end), or 1 when the title
// screen did not show in time or the screenshot was not written, with the
// reason on standard error.
#include "probe_app.h"

#include <string>

namespace {

// Updates of the title screen before the screenshot.
constexpr int kTitleUpdates = 30;
// Updates after the loading before the title screen must be up: the logo
// plays a few seconds.
constexpr int kTitleDeadline = 3000;

class TitleProbe : public ProbeApp {
public:
    void Update() override
    {
        GameApp::Update();
        if (!mLoadingTakenOver)
            return;
        ++mUpdatesLoaded;
        if (mTitleScreen && mFadeFX->IsIdle()) {
            if (++mTitleUpdates == kTitleUpdates)
                SaveShot("title");
        } else if (mUpdatesLoaded > kTitleDeadline)
            Fail("the title screen did not show");
    }

private:
    const char* ProbeName() const override { return "title_probe"; }
    std::string ShotPath(const std::string&) const override { return gProbeOutput; }
    void Saved(const std::string&) override { Finish(); }

    int mUpdatesLoaded = 0;
    int mTitleUpdates = 0;
};

} // namespace

int main(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "title_probe <screenshot.png>", []() -> AppLib::AppBase* { return new TitleProbe(); });
}
