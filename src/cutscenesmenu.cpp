/*
 * Builds the movies page each time it joins the widget tree and plays replays on top of it.
 * AddedToManager deletes old children and makes the back button and one entry per table row,
 * linked for pad focus and tab order. Clicking an entry goes to Play, which pauses the music,
 * makes a Cutscene or CreditsScreen with mScreenDoneOnEnd off and gives it the focus. Update polls
 * the replay's mDone, and EndCutscene deletes it, purges unused anims, refocuses the last entry
 * and resumes the music. Entries are enabled only for cutscenes the profile has seen.
 */
#include "src/cutscenesmenu.h"

#include "appframework/animlib/anim.h"
#include "appframework/focuslinks.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/musicinterface.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/credits.h"
#include "src/cutscene.h"
#include "src/gameapp.h"
#include "src/playerprofile.h"

#include <string>

namespace AppLib {

namespace {

// One table row: the cutscene's anim name, which is also its key among seen cutscenes, and the
// string-table key of its label.
struct CutsceneRow {
    const char* name;
    const char* labelKey;
};

// Button id k is row k - 1.
constexpr CutsceneRow kCutscenes[CutscenesMenu::kCutsceneCount] = {
    { "images/cutscenes/cutscene1.swf", "New York City" },
    { "images/cutscenes/sydney_cutscene.swf", "Sydney" },
    { "images/cutscenes/tokyo_cutscene.swf", "Tokyo" },
    { "images/cutscenes/awards_cutscene.swf", "Paris" },
    { "images/cutscenes/DC_cutscene.swf", "Washington DC" },
    { "endcredits", "endcredits" },
};
// Matches the credits row's name; for it, Play builds the credits screen instead of a Cutscene.
constexpr const char* kCreditsName = "endcredits";
constexpr const char* kBackAnim = "images/lab/button_done.m5k";
constexpr const char* kBackFont = "FONT_BUTTON_LAB_BIG";
constexpr const char* kEntryAnim = "images/ui/button_option.m5k";
constexpr const char* kEntryFont = "FONT_BUTTON_LAB_SMALL";
constexpr const char* kTitleFont = "FONT_COMPENDIUM_HUGE";
constexpr char16_t kEscape = 27;
const Color kWhite(255, 255, 255, 255);

} // namespace

CutscenesMenu::CutscenesMenu(GameApp* app)
    : mApp(app)
{
    SystemManager& system = app->GetSystem();
    Resize(0, 0, system.GetScreenWidth(), system.GetScreenHeight());
}

CutscenesMenu::~CutscenesMenu()
{
    // Deletes the direct children that are left, including a replay still playing.
    RemoveAllWidgets(true, false);
}

void CutscenesMenu::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // Rebuilt from scratch on every join: the previous visit's buttons are deleted first, so the
    // labels show cutscenes seen since.
    RemoveAllWidgets(true, false);
    mCutscene = nullptr;
    mBackButton = nullptr;
    MakeBackButton();
    MakeEntries();
}

void CutscenesMenu::MakeBackButton()
{
    const float s = ScreenScale();
    mBackButton = new AnimButtonWidget(kBackButtonId, this);
    Font* font = mApp->GetFont(kBackFont);
    if (font)
        mBackButton->SetFont(font);
    mBackButton->LoadAnim(kBackAnim);
    mBackButton->mLabel = GetLocalizedString("back");
    // The label is pushed down by a tuned fraction of the font's line spacing (default 0), and not
    // at all without a font.
    mBackButton->mInsets.y
        = font ? static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.0f) * static_cast<float>(font->GetLineSpacing())) : 0;
    mBackButton->mLabelColor = kWhite;
    mBackButton->SetColor(0, kWhite);
    mBackButton->SetColor(1, kWhite);
    const Rect button = mBackButton->GetRect();
    // Top-right corner: a tuned gap from the right edge and a scaled tuned gap from the top.
    mBackButton->Resize(mWidth - button.width - GetTuningInt(0, TUNING_KEY, 20),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 20.0f) * s), button.width, button.height);
    AddWidget(mBackButton);
}

// The entries down the middle; each links up to the one above (the first
// to the back button, which is also its right neighbour).
void CutscenesMenu::MakeEntries()
{
    const float s = ScreenScale();
    PlayerProfile& profile = *mApp->mProfile;
    mButtons.clear();
    // The first entry starts a tuned fraction of the height down, a quarter by default.
    int y = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.25f) * static_cast<float>(mHeight));
    Widget* above = mBackButton;
    for (int id = 1; id <= kCutsceneCount; ++id) {
        auto* button = new AnimButtonWidget(id, this);
        if (Font* font = mApp->GetFont(kEntryFont))
            button->SetFont(font);
        button->SetAnim(AnimLib::GetAnim(kEntryAnim));
        button->mInsets.y = static_cast<int>(GetTuningFloat(0, TUNING_KEY, -4.0f) * s);
        button->SetColor(0, kWhite);
        button->SetColor(1, kWhite);
        // The button id is 1-based; table rows are 0-based.
        const CutsceneRow& row = kCutscenes[id - 1];
        // An unseen cutscene shows as a disabled "?".
        const bool seen = profile.HasSeenCutscene(row.name);
        button->mLabel = seen ? GetLocalizedString(row.labelKey) : std::u16string(u"?");
        button->SetDisabled(!seen);
        const Rect size = button->GetRect();
        button->Resize(mWidth / 2 - size.width / 2, y, size.width, size.height);
        button->mFocusUp = above;
        above->mFocusDown = button;
        if (id == 1) {
            button->mFocusRight = mBackButton;
            mBackButton->mFocusLeft = button;
        }
        AddWidget(button);
        mButtons.push_back(button);
        above = button;
        // The next row starts below this one by the button's height plus a scaled gap. For
        // example, 40-pixel buttons, a gap of 20 and scale 1, starting at y 192, put the rows at
        // 192, 252 and 312.
        y = static_cast<int>(static_cast<float>(size.height) + GetTuningFloat(0, TUNING_KEY, 20.0f) * s
            + static_cast<float>(y));
    }
    // Tab order is back first, then the entries from top to bottom.
    std::vector<Widget*> tabOrder = { mBackButton };
    tabOrder.insert(tabOrder.end(), mButtons.begin(), mButtons.end());
    LinkTabOrder(tabOrder);
}

void CutscenesMenu::RemovedFromManager(WidgetManager* manager)
{
    if (mBackButton) {
        // Queued for deferred deletion and taken out of the children, and the pointer is cleared.
        // The entries and any replay stay children until the destructor or the next join deletes
        // them.
        mApp->DeferDeleteWidget(mBackButton);
        RemoveWidget(mBackButton);
        mBackButton = nullptr;
    }
    Widget::RemovedFromManager(manager);
}

void CutscenesMenu::Update()
{
    Widget::Update();
    // Polled, not called back: because Play turned off mScreenDoneOnEnd, the replay's own end only
    // sets mDone.
    if (mCutscene && mCutscene->mDone)
        EndCutscene();
}

void CutscenesMenu::EndCutscene()
{
    RemoveWidget(mCutscene);
    delete mCutscene;
    mCutscene = nullptr;
    // Frees the anims the finished replay no longer holds.
    if (AnimLib::gAnimManager)
        AnimLib::gAnimManager->PurgeUnused();
    for (AnimButtonWidget* button : mButtons) {
        // The focus goes back to the entry that started the replay.
        if (button->mId == mLastChoice) {
            mApp->mWidgetManager->SetFocus(button);
            break;
        }
    }
    if (MusicInterface* music = mApp->GetSystem().GetMusicInterface())
        music->ResumeAllMusic();
}

void CutscenesMenu::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(0, 0, 0, 255);
    device->FillRect(0, 0, mWidth, mHeight);
    device->SetColorRGBA(255, 255, 255, 255);
    device->SetFontByName(kTitleFont);
    const std::u16string title = GetLocalizedString("movies");
    device->DrawString(title, mWidth / 2 - device->StringWidth(title) / 2,
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.2f) * static_cast<float>(mHeight)));
}

void CutscenesMenu::GotFocus()
{
    Widget::GotFocus();
    // The focus is passed down so that keys reach the replay while it plays.
    if (mCutscene)
        mApp->mWidgetManager->SetFocus(mCutscene);
    else if (mBackButton)
        mApp->mWidgetManager->SetFocus(mBackButton);
}

bool CutscenesMenu::KeyChar(char16_t character)
{
    // Only Escape is handled; every other key is declined.
    if (character != kEscape)
        return false;
    if (mCutscene)
        return mCutscene->KeyChar(character);
    ButtonClick(kBackButtonId);
    return true;
}

void CutscenesMenu::JoyButtonUp(int /*pad*/, int /*button*/) { }

void CutscenesMenu::ButtonClick(int id)
{
    if (id == kBackButtonId) {
        SetVisible(false);
        return;
    }
    // Ids outside 1 to 6 are ignored.
    if (id < 1 || id > kCutsceneCount)
        return;
    // An entry clicked during a replay ends it, through mDone and the next Update, instead of
    // starting another.
    if (mCutscene) {
        mCutscene->mDone = true;
        return;
    }
    Play(id);
}

void CutscenesMenu::Play(int id)
{
    mLastChoice = id;
    if (MusicInterface* music = mApp->GetSystem().GetMusicInterface())
        music->PauseAllMusic();
    const std::string name = kCutscenes[id - 1].name;
    if (name == kCreditsName)
        mCutscene = new CreditsScreen(mApp);
    else
        mCutscene = new Cutscene(mApp, name, true);
    // The menu ends the replay, not the screen flow.
    mCutscene->mScreenDoneOnEnd = false;
    // Tuned Z order (default 30) for the replay over the list.
    mCutscene->SetZOrder(GetTuningInt(0, TUNING_KEY, 30));
    AddWidget(mCutscene);
    mApp->mWidgetManager->SetFocus(mCutscene);
}

} // namespace AppLib
