/*
 * Runs the tuning screen's menu. AddedToManager lays out one centred button per tab plus a DONE
 * button, and button clicks, number keys and gamepad buttons all end in KeyChar or a focus change.
 * Opening a page builds a fresh ParmsPage over the same store, fills it for its tab, puts it above
 * the screen and hides the screen. The screen listens to its page and passes every change on to
 * its own listeners. Update drives the open page, and once the page asks to close it deletes it
 * and shows the menu again; at most one page exists at a time.
 */
#include "src/parmsscreen.h"

#include "appframework/graphicsdevice.h"
#include "appframework/systemmanager.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/parmspage.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr char16_t kEscape = 27;
constexpr char16_t kBackquote = 96;
constexpr char16_t kFirstPageKey = u'1';
constexpr char16_t kLastPageKey = u'4';

// Page numbers as OpenPage receives them: key '1' and button id 0 open page 1.
enum Tab { kItemsTab = 1, kEnemiesTab = 2, kGameTab = 3 };

constexpr const char* kButtonFont = "FONT_MAIN";
// Indexed by button id.
const char16_t* const kTabLabels[ParmsScreen::kTabCount]
    = { u"1 -  Krel", u"2 -  Enemies", u"3 -  Misc game" };
constexpr const char16_t* kDoneLabel = u"DONE";
const Color kLabel(255, 255, 255, 255);
// The buttons' faces and edges, dark enough for the white labels: deep
// blue, lighter under the pointer or the focus.
const Color kFace(35, 72, 138, 255);
const Color kFaceOver(60, 104, 170, 255);
const Color kLightEdge(124, 168, 232, 255);
const Color kDarkEdge(16, 32, 42, 255);
const Color kShade(22, 50, 90, 255);

// Button sizes as shares of the screen's width and height, the tabs' top,
// and the steps between buttons in button heights.
constexpr float kButtonWidthShare = 0.175f;
constexpr float kButtonHeightShare = 0.1f;
constexpr float kFirstTabShare = 0.1f;
constexpr float kTabStep = 1.5f;
constexpr float kDoneStep = 2.0f;

// Gamepad buttons.
constexpr int kPadBack = 1;
// Any of these moves focus to the last shown tab, and the matching downs move it to the first.
constexpr int kPadUps[] = { 16, 20, 24 };
constexpr int kPadDowns[] = { 17, 21, 25 };

bool IsOneOf(int button, const int (&buttons)[3])
{
    return std::find(std::begin(buttons), std::end(buttons), button) != std::end(buttons);
}

// Same fallback order as the page uses.
SystemManager& System(WidgetManager* manager)
{
    if (manager)
        return manager->GetSystem();
    return gAppBase ? gAppBase->GetSystem() : *SYS();
}

} // namespace

ParmsScreen::ParmsScreen(ParmStore* store)
    : mParmStore(store)
{
}

ParmsScreen::~ParmsScreen()
{
    // The page is deleted separately from the buttons, after being detached from its parent.
    ClosePage();
    DeleteChildren();
}

void ParmsScreen::AddListener(ParmsListener* listener)
{
    // Registering a listener again moves it to the end.
    RemoveListener(listener);
    mListeners.push_back(listener);
}

void ParmsScreen::RemoveListener(ParmsListener* listener)
{
    const auto found = std::find(mListeners.begin(), mListeners.end(), listener);
    if (found != mListeners.end())
        mListeners.erase(found);
}

// The screen registers itself on each page it opens, so page changes arrive here.
void ParmsScreen::ParmsChanged(ParmEntry* changed)
{
    // By index: a listener may add or remove listeners while it is told.
    for (size_t i = 0; i < mListeners.size(); ++i)
        mListeners[i]->ParmsChanged(changed);
}

// ---------------------------------------------------------------------------
// Buttons

void ParmsScreen::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // Old buttons are deleted first, so rejoining the manager does not duplicate them.
    DeleteChildren();
    SystemManager& system = System(manager);
    const int screenWidth = system.GetScreenWidth();
    const int screenHeight = system.GetScreenHeight();
    // Example on 1280 by 720: buttons 224 by 72 at x 528, tabs at y 72, 180 and 288, and DONE at
    // 396 plus 144, that is 540.
    const int width = static_cast<int>(kButtonWidthShare * static_cast<float>(screenWidth));
    const int height = static_cast<int>(kButtonHeightShare * static_cast<float>(screenHeight));
    const int x = screenWidth / 2 - width / 2;
    int y = static_cast<int>(kFirstTabShare * static_cast<float>(screenHeight));
    for (int tab = 0; tab < kTabCount; ++tab) {
        AddButton(tab, kTabLabels[tab], x, y, width, height);
        y = static_cast<int>(static_cast<float>(y) + kTabStep * static_cast<float>(height));
    }
    y = static_cast<int>(static_cast<float>(y) + kDoneStep * static_cast<float>(height));
    AddButton(kDoneButtonId, kDoneLabel, x, y, width, height);
}

void ParmsScreen::DeleteChildren()
{
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/false);
}

ButtonWidget* ParmsScreen::AddButton(int id, const char16_t* label, int x, int y, int width, int height)
{
    // The screen owns the button after AddWidget, and DeleteChildren deletes it.
    auto* button = new ButtonWidget(id, this);
    button->Resize(x, y, width, height);
    button->SetFont(gAppBase ? gAppBase->GetFont(kButtonFont) : nullptr);
    button->mLabel = label;
    button->SetColor(ButtonWidget::kColorLabel, kLabel);
    button->SetColor(ButtonWidget::kColorLabelOver, kLabel);
    button->SetColor(ButtonWidget::kColorBody, kFace);
    button->SetColor(ButtonWidget::kColorBodyOver, kFaceOver);
    button->SetColor(ButtonWidget::kColorLight, kLightEdge);
    button->SetColor(ButtonWidget::kColorDark, kDarkEdge);
    button->SetColor(ButtonWidget::kColorShade, kShade);
    AddWidget(button);
    return button;
}

void ParmsScreen::ButtonClick(int id)
{
    // Negative ids act as Escape. Tab ids become the keys from '1' onward, so id 1 gives '2' and
    // opens page 2. Other ids are ignored.
    if (id < 0)
        KeyChar(kEscape);
    else if (id < kTabCount)
        KeyChar(static_cast<char16_t>(kFirstPageKey + id));
}

// ---------------------------------------------------------------------------
// Input

bool ParmsScreen::KeyChar(char16_t character)
{
    if (character == kBackquote)
        return false;
    if (character == kEscape) {
        // With no game object, Escape is still consumed.
        if (gGameApp)
            gGameApp->HideParmsScreen();
    } else if (character >= kFirstPageKey && character <= kLastPageKey) {
        // Keys '1' to '4' give pages 1 to 4.
        OpenPage(character - kFirstPageKey + 1);
    }
    return true;
}

void ParmsScreen::JoyButtonDown(int /*pad*/, int button)
{
    // The back button acts as DONE even without a manager.
    if (button == kPadBack) {
        ButtonClick(kDoneButtonId);
        return;
    }
    if (!mWidgetManager)
        return;
    if (IsOneOf(button, kPadUps)) {
        // The shown button of the highest id: normally the last tab.
        for (int id = kTabCount - 1; id >= kDoneButtonId; --id) {
            Widget* target = GetWidgetById(id);
            if (target && target->mVisible) {
                mWidgetManager->SetFocus(target);
                break;
            }
        }
    } else if (IsOneOf(button, kPadDowns)) {
        // Id 0 is the first tab.
        if (Widget* first = GetWidgetById(0))
            mWidgetManager->SetFocus(first);
    }
}

void ParmsScreen::JoyButtonUp(int /*pad*/, int /*button*/) { }

void ParmsScreen::GotFocus()
{
    Widget::GotFocus();
    // While a page is open, focus passes to it so that keys reach it.
    if (mPage && mWidgetManager)
        mWidgetManager->SetFocus(mPage);
}

// ---------------------------------------------------------------------------
// Pages

void ParmsScreen::OpenPage(int index)
{
    // Deletes any previous page first.
    ClosePage();
    mPage = new ParmsPage(mParmStore);
    mPage->AddListener(this);
    if (index == kItemsTab)
        FillItemsTab(*mPage);
    else if (index == kEnemiesTab)
        FillEnemiesTab(*mPage);
    else if (index == kGameTab)
        FillGameTab(*mPage);
    // The page covers the whole screen, one z step above it.
    mPage->Resize(0, 0, mWidth, mHeight);
    mPage->SetZOrder(GetZOrder() + 1);
    if (mWidgetManager) {
        mWidgetManager->AddWidget(mPage);
        mWidgetManager->SetFocus(mPage);
    }
    // The hidden screen keeps updating and forwarding focus to the page.
    SetVisible(false);
}

void ParmsScreen::ClosePage()
{
    if (!mPage)
        return;
    // Detaching before deleting leaves the parent no pointer to the freed page.
    if (mPage->mParent)
        mPage->mParent->RemoveWidget(mPage);
    delete mPage;
    mPage = nullptr;
}

void ParmsScreen::Update()
{
    Widget::Update();
    if (!mPage)
        return;
    // The open page is updated from here each frame.
    if (!mPage->mClosed) {
        mPage->Update();
        return;
    }
    // After the page closes, the menu is shown again and takes back focus.
    ClosePage();
    SetVisible(true);
    if (mWidgetManager)
        mWidgetManager->SetFocus(this);
}

void ParmsScreen::Draw(IGraphicsDevice* device)
{
    // Draws nothing while a page is open.
    if (mPage)
        return;
    device->SetColorRGBA(0, 0, 0, 255);
    device->FillRect(0, 0, mWidth, mHeight);
    device->SetColorRGBA(255, 255, 255, 255);
}

} // namespace AppLib
