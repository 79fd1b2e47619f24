#include "src/compendium.h"

#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"

namespace AppLib {

Compendium::Compendium(GameApp* app)
    : PlaceholderScreen(app, u"COMPENDIUM", Color(40, 40, 70))
{
}

Compendium::~Compendium()
{
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/false);
}

void Compendium::AddedToManager(WidgetManager* manager)
{
    PlaceholderScreen::AddedToManager(manager);
    mKrelPanel = new KrelPanel(mApp);
    mKrelPanel->Resize(0, 0, mWidth, mHeight);
    mKrelPanel->mVisible = false;
    AddWidget(mKrelPanel);
    mKrelPanel->SetVisible(true);
}

void Compendium::RemovedFromManager(WidgetManager* manager)
{
    if (mKrelPanel) {
        RemoveWidget(mKrelPanel);
        mApp->DeferDeleteWidget(mKrelPanel);
        mKrelPanel = nullptr;
    }
    PlaceholderScreen::RemovedFromManager(manager);
}

void Compendium::Update()
{
    PlaceholderScreen::Update();
    if (mKrelPanel && !mKrelPanel->mVisible && !mFinished) {
        mFinished = true;
        Finish();
    }
}

void Compendium::GotFocus()
{
    PlaceholderScreen::GotFocus();
    if (mWidgetManager && mKrelPanel && mKrelPanel->mVisible && mKrelPanel->mDoneButton)
        mWidgetManager->SetFocus(mKrelPanel->mDoneButton);
}

} // namespace AppLib
