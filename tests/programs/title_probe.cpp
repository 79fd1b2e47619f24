// Runs the game as its program does, on the data archive of the working
// folder, until the title screen shows uncovered after the start-up logo
// and the loading; once its menu buttons have popped in it saves the
// title screen as "title.png" in the folder given as the only argument.
// Then the holiday season begins: after a few seconds of falling snow the
// screen is saved again as "holiday.png" (the santa hat on the game's
// name), and the probe quits as the title screen's quit button does.
//
// Exit status: the game's own (0 after a normal end), or 1 when the title
// screen did not show in time or a screenshot was not written, with the
// reason on standard error.
#include "probe_app.h"
#include "src/titlescreen.h"

#include <string>

namespace {

// Updates of the title screen before the first picture: the buttons pop in
// within 0.6 seconds.
constexpr int kMenuUpdates = 80;
// Updates of holiday snow before the second.
constexpr int kSnowUpdates = 400;
// Updates after the loading before the title screen must be up: the logo
// plays a few seconds.
constexpr int kTitleDeadline = 3000;

class TitleProbe : public ProbeApp {
public:
    void Update() override
    {
        GameApp::Update();
        if (!mLoadingTakenOver || mDone || ShotPending())
            return;
        ++mUpdatesLoaded;
        if (!TitleShows()) {
            if (mUpdatesLoaded > kTitleDeadline)
                Fail("the title screen did not show");
            return;
        }
        ++mTitleUpdates;
        if (mTitleUpdates == kMenuUpdates)
            SaveShot("title.png");
        else if (mTitleUpdates == kMenuUpdates + kSnowUpdates)
            SaveShot("holiday.png");
    }

private:
    const char* ProbeName() const override { return "title_probe"; }

    bool TitleShows()
    {
        return mTitleScreen && mWidgetManager->HasWidget(mTitleScreen) && !mTitleScreen->mLoading
            && mFadeFX->IsIdle();
    }

    void Saved(const std::string& shot) override
    {
        if (shot == "title.png")
            mHolidayMode = 1;
        else
            Finish();
    }

    int mTitleUpdates = 0;
};

} // namespace

int TitleProbeMain(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "title_probe <folder>", []() -> AppLib::AppBase* { return new TitleProbe(); });
}
