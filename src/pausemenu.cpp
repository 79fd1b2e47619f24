#include "src/pausemenu.h"

#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/parmsscreen.h"

namespace {

constexpr const char* kButtonFont = "FONT_MENU";
constexpr int kButtonWidth = 320;
constexpr int kButtonHeight = 56;
// Below the caption, above the hint.
constexpr int kFirstButtonTop = 420;
constexpr int kButtonGap = 16;

const Color kLabel(240, 240, 220);
const Color kBody(40, 70, 100);
const Color kBodyOver(120, 200, 230);

} // namespace

PauseMenu::PauseMenu(AppLib::GameApp* app)
    : PlaceholderScreen(app, u"PAUSED", Color(0, 0, 0, 160))
{
    mTuningButton = AddButton(kTuningButtonId, kFirstButtonTop);
    mTuningButton->mLabel = u"TUNING";
    mDebugDrawButton = AddButton(kDebugDrawButtonId, kFirstButtonTop + kButtonHeight + kButtonGap);
    RefreshLabels();
}

PauseMenu::~PauseMenu()
{
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/false);
}

AppLib::ButtonWidget* PauseMenu::AddButton(int id, int top)
{
    auto* button = new AppLib::ButtonWidget(id, this);
    button->SetFont(mApp->GetFont(kButtonFont));
    button->SetColor(AppLib::ButtonWidget::kColorLabel, kLabel);
    button->SetColor(AppLib::ButtonWidget::kColorBody, kBody);
    button->SetColor(AppLib::ButtonWidget::kColorBodyOver, kBodyOver);
    button->Resize((mWidth - kButtonWidth) / 2, top, kButtonWidth, kButtonHeight);
    AddWidget(button);
    return button;
}

void PauseMenu::RefreshLabels()
{
    mDebugDrawButton->mLabel = mApp->mDrawDebug ? u"DEBUG DRAW: ON" : u"DEBUG DRAW: OFF";
}

void PauseMenu::ButtonClick(int id)
{
    if (id == kTuningButtonId && mWidgetManager && mApp->mParmsScreen) {
        mWidgetManager->AddWidget(mApp->mParmsScreen);
        mWidgetManager->SetFocus(mApp->mParmsScreen);
    } else if (id == kDebugDrawButtonId) {
        AppLib::GameApp::SetDrawDebug(!mApp->mDrawDebug);
        RefreshLabels();
    }
}

void PauseMenu::Finish()
{
    mFinished = false;
    mApp->KillPauseMenu();
}
