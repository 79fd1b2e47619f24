#include "src/gameapp.h"

#include "appframework/achievementmanager.h"
#include "appframework/imagelib.h"
#include "appframework/joystickmanager.h"
#include "appframework/numparse.h"
#include "appframework/pakinterface.h"
#include "appframework/pathutil.h"
#include "appframework/resourcemanager.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/widgetmanager.h"
#include "src/gameobjectmanager.h"
#include "src/levelsmanager.h"
#include "src/medals.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "src/statuswidget.h"

#include <cstdlib>
#include <iterator>

namespace AppLib {

GameApp* gGameApp = nullptr;

namespace {

constexpr const char* kMainArchive = "data.qzd";
constexpr const char* kProductName = "Krelstorm";
constexpr const char* kParmsFile = "properties/parms.txt";
constexpr const char* kStringsFile = "properties/strings_en.txt";
constexpr const char* kLevelsFile = "properties/levels.xml";
constexpr const char* kGlobalsGroup = "globals";
constexpr const char* kAppStartScript = "appstart";
constexpr int kParmsScreenZOrder = 1000;
constexpr int kStatusWidgetZOrder = 11000;

} // namespace

GameApp::GameApp()
    : GameApp(*SYS(), kMainArchive)
{
}

GameApp::GameApp(SystemManager& system, const std::string& archivePath)
    : AppBase(system)
{
    gGameApp = this;
    if (JoystickManager* pads = mSystem.GetJoystickManager())
        pads->mPollingEnabled = true;
    mOwnsObjectManager = GameObjectManager::Create(mSystem);
    NameTheProduct();
    OpenDataArchive(archivePath);
    // The save file also goes to the store platform's cloud storage.
    mSystem.SetUseCloud(true);
    SetUpScreenAndWindow();
    SetAppDataDir(mSystem.GetAppDataFolder());
    LoadGameData();
    MakeParmsScreen();
    ReadEnemyLists();
    MakeStatusWidget();
    LoadGame();
    mParmsScreen->AddListener(this);
    RegisterAppParms();
    ImageLib::SetPremultiplyOnLoad(true);
}

void GameApp::NameTheProduct()
{
    mProductName = kProductName;
    // The compiler's date ("Mmm dd yyyy") and time ("hh:mm:ss"), a space
    // apart.
    mSystem.SetBuildString(std::string("build ") + __DATE__ + " " + __TIME__);
    mSystem.SetWindowTitleW(StringToWString(mProductName + " - " + mSystem.GetBuildString()));
    // Also the name of the program's folder in the user's data folder.
    mSystem.SetRegistryKey(mProductName);
}

void GameApp::OpenDataArchive(const std::string& archivePath)
{
    if (!mSystem.AddPakFile(archivePath)) {
        mSystem.ShowMessage("Error loading main data file");
        std::exit(1); // a failed start must not look like success to a launcher
    }
    // From now on content comes from the archive alone.
    Pak::GetPakInterface()->SetDefaultSource(Pak::SOURCE_ARCHIVE_ONLY);
}

void GameApp::SetUpScreenAndWindow()
{
    mSystem.SetScreenSize(kScreenWidth, kScreenHeight);
    mSystem.SetWindowRect(-1, -1, kScreenWidth, kScreenHeight);
    mSystem.SetFullscreen(false);
    mSystem.LoadSettings();

    // Whatever the settings say, the window keeps the screen's shape.
    int x = 0, y = 0, width = 0, height = 0;
    mSystem.GetWindowRect(x, y, width, height);
    const double aspect = static_cast<double>(mSystem.GetScreenWidth()) / mSystem.GetScreenHeight();
    mSystem.SetWindowRect(x, y, width, static_cast<int>(width / aspect));
}

void GameApp::LoadGameData()
{
    mParmStore = std::make_unique<ParmStore>();
    mParmStore->LoadParmsFile(kParmsFile);
    LoadLocalizedStrings(kStringsFile);

    mLevelsManager = std::make_unique<LevelsManager>();
    mLevelsManager->SetRunState(
        { [this] { return mGameType; }, [this] { return mProfile ? mProfile->GetInt("startwave", 0) : 0; } });
    mLevelsManager->Load(kLevelsFile);

    // The start-up script may set profile values: it gets a profile to set
    // them in, which the reset of the game data then replaces.
    mOwnProfile = NewProfile();
    mProfile = mOwnProfile.get();
    const std::string appStart = mLevelsManager->GetScript(kGlobalsGroup, kAppStartScript);
    if (!appStart.empty())
        RunScript(appStart, nullptr);
}

void GameApp::MakeParmsScreen()
{
    // Shown by the pause menu, over every screen but the console.
    mParmsScreen = new ParmsScreen(mParmStore.get());
    mParmsScreen->Resize(0, 0, kScreenWidth, kScreenHeight);
    mParmsScreen->SetZOrder(kParmsScreenZOrder);
}

void GameApp::MakeStatusWidget()
{
    // In front of everything, hidden until the developer shows it.
    mStatusWidget = new StatusWidget();
    mStatusWidget->mMouseVisible = false;
    mStatusWidget->Resize(0, 0, kScreenWidth, kScreenHeight);
    mStatusWidget->SetZOrder(kStatusWidgetZOrder);
    mWidgetManager->AddWidget(mStatusWidget);
    mStatusWidget->SetVisible(false);
}

std::unique_ptr<PlayerProfile> GameApp::NewProfile()
{
    auto profile = std::make_unique<PlayerProfile>(mParmStore.get());
    profile->SetMedalCheck([] { GameApp::CheckLegMedals(); });
    return profile;
}

// ---------------------------------------------------------------------------
// Application parameters

void GameApp::SetAppParm(const std::string& name, const std::string& value)
{
    mAppParms[StringToLower(name)] = value;
}

std::string GameApp::GetAppParm(const std::string& name)
{
    return mAppParms[StringToLower(name)];
}

int GameApp::GetAppParmInt(const std::string& name)
{
    return StringToInt(GetAppParm(name));
}

// ---------------------------------------------------------------------------
// Game types

std::string GameApp::GetGameTypeName(int type)
{
    static const char* const kNames[] = { "adventure", "normal", "hard", "endless" };
    if (type < 0 || type >= static_cast<int>(std::size(kNames)))
        return std::string();
    return kNames[type];
}

void GameApp::SetGameProfile(const std::string& name)
{
    mGameType = StringToLower(name);
    const std::string profileName = GetGameTypeName(GAMETYPE_NORMAL);
    const auto found = mProfiles.find(profileName);
    if (found == mProfiles.end()) {
        // The current profile stays.
        mSystem.ShowMessage("Unable to set game profile to type '" + profileName + "'");
        return;
    }
    mProfile = found->second.get();
}

// ---------------------------------------------------------------------------
// Medals, achievements and statistics

namespace {

// Set in place of the process's achievements manager; null for none.
IAchievementManager* gAchievementsInstead = nullptr;

IAchievementManager& Achievements()
{
    if (gAchievementsInstead)
        return *gAchievementsInstead;
    return *AchievementManager::Get();
}

} // namespace

void GameApp::SetAchievementManager(IAchievementManager* manager)
{
    gAchievementsInstead = manager;
}

IAchievementManager* GameApp::GetAchievementManager()
{
    if (gAchievementsInstead)
        return gAchievementsInstead;
    return AchievementManager::Get();
}

void GameApp::CheckLegMedals()
{
    if (gGameApp && gGameApp->mProfile)
        AppLib::CheckLegMedals(*gGameApp->mProfile, Achievements());
}

void GameApp::UnlockAchievement(const std::string& name)
{
    AppLib::UnlockAchievement(Achievements(), name);
}

void GameApp::IncrementStat(const std::string& name, int delta)
{
    AppLib::IncrementStat(Achievements(), name, delta);
}

bool GameApp::SetStatInt(const std::string& name, int value)
{
    return AppLib::SetStatInt(Achievements(), name, value);
}

bool GameApp::GetStatInt(const std::string& name, int* value)
{
    return AppLib::GetStatInt(Achievements(), name, value);
}

float ScreenScale()
{
    return static_cast<float>(gGameApp->GetSystem().GetScreenHeight()) / 768.0f;
}

float StepSeconds()
{
    return gGameApp->GetSystem().GetUpdateInterval();
}

} // namespace AppLib
