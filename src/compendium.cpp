// The compendium's desk: its buttons, folders, song and toggle.

#include "src/compendium.h"

#include "appframework/focuslinks.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/mtrandom.h"
#include "appframework/musicinterface.h"
#include "appframework/resourcemanager.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/cutscene.h"
#include "src/cutscenesmenu.h"
#include "src/gameapp.h"
#include "src/medals.h"
#include "src/playerprofile.h"
#include "src/titlescreen.h"

namespace AppLib {

namespace {

constexpr char16_t kEnterCharacter = 13;
constexpr char16_t kSpaceCharacter = 32;
constexpr const char* kSong = "music/lab";
constexpr const char* kButtonFont = "FONT_BUTTON_LAB_BIG";
constexpr const char* kDoneAnim = "images/lab/button_done.m5k";
constexpr const char* kMoviesAnim = "images/ui/compendium/movies_button.m5k";
constexpr const char* kBackground = "images/ui/compendium/compendium_screen_bg";
constexpr const char* kTitle = "images/ui/compendium/compendium_title";
constexpr const char* kZpModeFlag = "ZPMODE";
constexpr const char* kClickSound = "SOUND_CLICK";
// The voice lines of the toggle turned on, under "sounds/".
constexpr const char* kVoiceLines[] = { "what", "okay", "yeah" };
constexpr char16_t kEscape = 27;
constexpr int kPadBack = 1;
constexpr int kEnterKey = 13;

const Color kWhite(255, 255, 255, 255);

// Truncates toward zero: a scaled length of 19.8 becomes 19, and -0.5 becomes 0.
int Trunc(float value)
{
    return static_cast<int>(value);
}

} // namespace

Compendium::Compendium(GameApp* app)
    : mApp(app)
{
    SystemManager& system = app->GetSystem();
    Resize(0, 0, system.GetScreenWidth(), system.GetScreenHeight());
    // Times the song's load in the log; LoadMusic writes the song's id into mMusicId.
    system.StartTimedLog("Loading music '%s'", kSong);
    GameApp::LoadMusic(kSong, mMusicId);
    system.EndTimedLog();
}

Compendium::~Compendium()
{
    // Without a music interface nothing is unloaded; the compendium owns its children and deletes
    // whatever children remain.
    if (MusicInterface* music = mApp->GetSystem().GetMusicInterface())
        music->UnloadMusic(mMusicId);
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/false);
}

// ---------------------------------------------------------------------------
// Building the desk

AnimButtonWidget* Compendium::MakeButton(int id, const char* anim)
{
    auto* button = new AnimButtonWidget(id, this);
    // Without the font, both SetFont and the label inset are skipped.
    if (Font* font = mApp->GetFont(kButtonFont)) {
        button->SetFont(font);
        // The inset is a tuning fraction of the font's line spacing, 0 by default; a fraction of
        // 0.25 on 40-pixel spacing gives 10.
        button->mLabelInsetTop
            = Trunc(GetTuningFloat(0, TUNING_KEY, 0.0f) * static_cast<float>(font->GetLineSpacing()));
    }
    button->LoadAnim(anim);
    button->mLabelColor = kWhite;
    button->SetColor(0, kWhite);
    button->SetColor(1, kWhite);
    return button;
}

// A folder button sized to its folder picture; a picture that does not
// load leaves it 0 x 0 (logged), still in the focus links.
Compendium::FolderButton* Compendium::MakeFolderButton(int id, const char* folderImage, const char* logoImage)
{
    auto* button = new FolderButton(id, this);
    mApp->GetImage(button->mFolderImage, folderImage, false, false);
    mApp->GetImage(button->mLogoImage, logoImage, false, true);
    if (const Image* folder = button->mFolderImage.Get())
        button->Resize(0, 0, folder->GetWidth(), folder->GetHeight());
    else
        mApp->GetSystem().LogLine("Compendium: no folder picture '%s'", folderImage);
    return button;
}

void Compendium::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // k scales tuning lengths written for a 768-line screen; the x offsets from the right edge are
    // not scaled, but the y positions are.
    const float k = ScreenScale();

    mDoneButton = MakeButton(BUTTON_DONE, kDoneAnim);
    mDoneButton->mLabel = GetLocalizedString("done");
    // With the defaults on a 768-line screen, the done button sits 20 pixels from the right edge
    // at y 20, and the movies button sits below it at y 350.
    mDoneButton->Move(mWidth - mDoneButton->mWidth - GetTuningInt(0, TUNING_KEY, 20),
        Trunc(GetTuningFloat(0, TUNING_KEY, 20.0f) * k));
    mMoviesButton = MakeButton(BUTTON_MOVIES, kMoviesAnim);
    mMoviesButton->Move(mWidth - mMoviesButton->mWidth - GetTuningInt(0, TUNING_KEY, 20),
        Trunc(GetTuningFloat(0, TUNING_KEY, 350.0f) * k));
    AddWidget(mMoviesButton);
    mApp->GetImage(mTitleImage, kTitle, false, true);

    mKrelFolderButton = MakeFolderButton(BUTTON_KREL_FOLDER,
        "images/ui/compendium/compendium_folder_krelstorm_regular", "images/ui/compendium/compendium_krelstormlogo");
    mKrelFolderButton->Move(mWidth / 2 - mKrelFolderButton->mWidth - GetTuningInt(0, TUNING_KEY, 20),
        mHeight - mKrelFolderButton->mHeight - GetTuningInt(0, TUNING_KEY, 40));
    mEnemiesFolderButton = MakeFolderButton(BUTTON_ENEMIES_FOLDER,
        "images/ui/compendium/compendium_folder_enemies_regular", "images/ui/compendium/compendium_enemieslogo");
    mEnemiesFolderButton->Move(mWidth / 2 + GetTuningInt(0, TUNING_KEY, 20), mKrelFolderButton->mY);
    AddWidget(mDoneButton);
    AddWidget(mKrelFolderButton);
    AddWidget(mEnemiesFolderButton);

    // Both folder panels are full-screen children, created now and hidden at once; OpenFolder
    // shows them.
    mKrelPanel = new KrelPanel(mApp);
    mKrelPanel->Resize(0, 0, mWidth, mHeight);
    AddWidget(mKrelPanel);
    mKrelPanel->SetVisible(false);
    mEnemiesPanel = new EnemiesPanel(mApp);
    mEnemiesPanel->Resize(0, 0, mWidth, mHeight);
    AddWidget(mEnemiesPanel);
    mEnemiesPanel->SetVisible(false);
    mApp->GetImage(mBackgroundImage, kBackground, false, false);

    // The toggle must exist before LinkDeskFocus runs, because that links to mZpModeButton.
    MakeZpModeToggle();
    LinkDeskFocus();
    PlaySong();
    // mFocusReturn starts on done, so GotFocus sends the focus there until a folder is opened.
    mFocusReturn = mDoneButton;
    manager->SetFocus(mDoneButton);
}

void Compendium::LinkDeskFocus()
{
    mDoneButton->mFocusDown = mMoviesButton;
    mDoneButton->mFocusLeft = mEnemiesFolderButton;
    mMoviesButton->mFocusUp = mDoneButton;
    mMoviesButton->mFocusLeft = mEnemiesFolderButton;
    mKrelFolderButton->mFocusRight = mEnemiesFolderButton;
    mEnemiesFolderButton->mFocusUp = mDoneButton;
    mEnemiesFolderButton->mFocusLeft = mKrelFolderButton;
    mEnemiesFolderButton->mFocusRight = mMoviesButton;
    // The switch in the bottom left corner, left of the creature's folder.
    mKrelFolderButton->mFocusLeft = mZpModeButton;
    mZpModeButton->mFocusRight = mKrelFolderButton;
    // The toggle is linked into the focus and tab order whether or not it is shown.
    LinkTabOrder({ mKrelFolderButton, mEnemiesFolderButton, mMoviesButton, mDoneButton, mZpModeButton });
}

void Compendium::PlaySong()
{
    // Other music is paused before the song plays, and RemovedFromManager resumes it.
    if (MusicInterface* music = mApp->GetSystem().GetMusicInterface())
        music->PauseAllMusic();
    mApp->PlayMusic(mMusicId);
}

// Shown only to a player who has achieved nearly every medal; the test
// runs only here, as the desk is built.
void Compendium::MakeZpModeToggle()
{
    mZpModeButton = new TitleRadioButton(BUTTON_ZPMODE, this);
    // The check mark comes from the profile flag, which reads as false when unset.
    mZpModeButton->mChecked = mApp->mProfile->GetBool(kZpModeFlag, false);
    mZpModeButton->Resize(10, mHeight - 40, 30, 30);
    AddWidget(mZpModeButton);
    mZpModeButton->SetVisible(false);
    // Counts the achieved medals over all kNumMedals; with the default threshold of 8, the toggle
    // shows once at least 8 are achieved.
    int achieved = 0;
    for (int i = 0; i < kNumMedals; ++i)
        achieved += mApp->mProfile->IsMedalAchieved(GetMedalInfo(i)->mName) ? 1 : 0;
    if (achieved >= GetTuningInt(0, TUNING_KEY, 8))
        mZpModeButton->SetVisible(true);
}

void Compendium::PlayClick()
{
    // gGameApp is a global and may be null, in which case no sound plays; this is static, so it
    // cannot use mApp.
    if (gGameApp)
        gGameApp->PlaySound(kClickSound, 1.0f, false, true, false);
}

template <typename Child> void Compendium::DisposeChild(Child*& member)
{
    if (!member)
        return;
    // The child is queued for deletion before it leaves the children, and the member is cleared so
    // a second call does nothing.
    mApp->DeferDeleteWidget(member);
    RemoveWidget(member);
    member = nullptr;
}

void Compendium::RemovedFromManager(WidgetManager* manager)
{
    // Only the desk buttons and the toggle are disposed of here; the movies button, the folder
    // panels and any movies list stay children until the destructor deletes them.
    DisposeChild(mDoneButton);
    DisposeChild(mKrelFolderButton);
    DisposeChild(mEnemiesFolderButton);
    DisposeChild(mZpModeButton);
    Widget::RemovedFromManager(manager);
    // The song is unloaded here and the paused music resumed; without a music interface both steps
    // are skipped.
    if (MusicInterface* music = mApp->GetSystem().GetMusicInterface()) {
        music->UnloadMusic(mMusicId);
        music->ResumeAllMusic();
    }
    if (ResourceManager* resources = mApp->mResourceManager)
        resources->CleanUnusedResources();
}

// ---------------------------------------------------------------------------
// Buttons

void Compendium::ButtonClick(int id)
{
    switch (id) {
    case BUTTON_DONE:
        // mIsScreen decides where done goes: to the screen flow, or to a flag that the embedding
        // host polls.
        if (mIsScreen)
            mApp->ScreenDone(this);
        else
            mCloseRequested = true;
        break;
    case BUTTON_KREL_FOLDER:
        OpenFolder(mKrelPanel, mKrelFolderButton);
        break;
    case BUTTON_ENEMIES_FOLDER:
        OpenFolder(mEnemiesPanel, mEnemiesFolderButton);
        break;
    case BUTTON_MOVIES:
        if (!mMoviesMenu)
            OpenMoviesMenu();
        break;
    case BUTTON_ZPMODE:
        ToggleZpMode();
        break;
    default:
        break;
    }
}

void Compendium::OpenFolder(Panel* folder, FolderButton* button)
{
    if (folder)
        folder->SetVisible(true);
    // Remembered so that when the closed folder gives the focus back to its parent, GotFocus moves
    // it to this folder's button.
    mFocusReturn = button;
}

void Compendium::OpenMoviesMenu()
{
    mMoviesMenu = new CutscenesMenu(mApp);
    mMoviesMenu->Resize(0, 0, mWidth, mHeight);
    // A tuning z-order, 20 by default, lifts the list over the desk's children.
    mMoviesMenu->mZOrder = GetTuningInt(0, TUNING_KEY, 20);
    AddWidget(mMoviesMenu);
    if (mWidgetManager)
        mWidgetManager->SetFocus(mMoviesMenu);
}

void Compendium::ToggleZpMode()
{
    // The new state is the profile flag flipped, not the button's check mark, and both are then
    // set to it.
    const bool on = !mApp->mProfile->GetBool(kZpModeFlag, false);
    mApp->mProfile->SetBool(kZpModeFlag, on);
    mZpModeButton->mChecked = on;
    if (on)
        mApp->PlaySound(std::string("sounds/") + kVoiceLines[RandomInt(3)], 1.0f, false, true, false);
}

// ---------------------------------------------------------------------------
// Per update and drawing

void Compendium::Update()
{
    Widget::Update();
    // The list hides itself when it is finished; this deletes it on the next update.
    if (mMoviesMenu && !mMoviesMenu->mVisible)
        DeleteMoviesMenu();
}

void Compendium::DeleteMoviesMenu()
{
    // It is removed before deletion is queued and the member is cleared, so KeyChar and
    // JoyButtonDown stop routing to it; the focus then returns to the movies button.
    RemoveWidget(mMoviesMenu);
    mApp->DeferDeleteWidget(mMoviesMenu);
    mMoviesMenu = nullptr;
    if (mWidgetManager)
        mWidgetManager->SetFocus(mMoviesButton);
}

void Compendium::Draw(IGraphicsDevice* device)
{
    device->SetColor(kWhite);
    if (Image* background = mBackgroundImage.Get())
        device->DrawImageAt(background, 0, 0);
    if (Image* title = mTitleImage.Get())
        device->DrawImageAt(
            title, mWidth / 2 - title->GetWidth() / 2, Trunc(GetTuningFloat(0, TUNING_KEY, 0.05f) * static_cast<float>(mHeight)));
}

void Compendium::GotFocus()
{
    Widget::GotFocus();
    // Forwarding needs both a manager and a target; the focus then lands on done or on the button
    // of the last folder opened.
    if (mWidgetManager && mFocusReturn)
        mWidgetManager->SetFocus(mFocusReturn);
}

// ---------------------------------------------------------------------------
// Input

bool Compendium::KeyChar(char16_t character)
{
    // Input goes first to a shown creature folder, then to the enemies folder, then to the movies
    // list, and whatever they answer is returned.
    if (mKrelPanel && mKrelPanel->mVisible)
        return mKrelPanel->KeyChar(character);
    if (mEnemiesPanel && mEnemiesPanel->mVisible)
        return mEnemiesPanel->KeyChar(character);
    if (mMoviesMenu && mMoviesMenu->mVisible)
        return mMoviesMenu->KeyChar(character);
    // Enter or Space on the shown mode switch flips it, as a click does.
    const bool press = character == kEnterCharacter || character == kSpaceCharacter;
    // The toggle must hold the focus and be shown, so a hidden toggle ignores Enter and Space.
    if (press && mWidgetManager && mWidgetManager->mFocusWidget == mZpModeButton && mZpModeButton->mVisible) {
        ButtonClick(BUTTON_ZPMODE);
        return true;
    }
    // Only Escape acts as done; every other character is declined.
    if (character != kEscape)
        return false;
    ButtonClick(BUTTON_DONE);
    return true;
}

bool Compendium::KeyDown(int /*virtualKey*/)
{
    return false;
}

void Compendium::MouseUp(int /*x*/, int /*y*/, int /*button*/)
{
    KeyDown(kEnterKey);
}

void Compendium::JoyButtonUp(int /*pad*/, int button)
{
    MouseUp(0, 0, button);
}

void Compendium::JoyButtonDown(int pad, int button)
{
    // Every button but back goes to the base widget's handling.
    if (button != kPadBack) {
        Widget::JoyButtonDown(pad, button);
        return;
    }
    // Back first leaves a shown movies list; only when none is shown does it act as done.
    if (mMoviesMenu && mMoviesMenu->mVisible)
        LeaveMoviesMenu();
    else
        ButtonClick(BUTTON_DONE);
}

void Compendium::LeaveMoviesMenu()
{
    // A movie playing ends and the list stays; otherwise the list goes.
    if (mMoviesMenu->mCutscene)
        mMoviesMenu->mCutscene->mDone = true;
    else
        mMoviesMenu->SetVisible(false);
}

} // namespace AppLib
