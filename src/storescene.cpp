// The lab's scene: the decorations it plays, what the lab draws at the
// scene's named placements (the creature with the bubbles of every jar, the
// panel of the state, the decorations, the buddy jars), the ends of its
// zoom labels, the jars themselves and the click catcher's callback.

#include "src/store.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"
#include "src/glassjar.h"
#include "src/iteminfo.h"
#include "src/krelhead.h"
#include "src/enemyinfopanel.h"
#include "src/legpanel.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AppLib {

namespace {

constexpr float kTwoPi = static_cast<float>(2.0 * M_PI);

// The decorations: the file of each (in the order they load) with its
// index, and the scene placement of each index.
struct DecorationFile {
    int index;
    const char* path;
};
constexpr DecorationFile kDecorationFiles[] = {
    { 0, "images/lab/selector_glow.m5k" },
    { 1, "images/lab/buttons.m5k" },
    { 3, "images/lab/electricity.m5k" },
    { 4, "images/lab/light.m5k" },
    { 5, "images/lab/pinkball.m5k" },
    { 2, "images/lab/cone.m5k" },
};
constexpr const char* kDecorationPlacements[Store::kDecorationCount] = { "selector_glow", "buttons_marker",
    "cone_marker", "electricity_marker", "light_marker", "pinkball_marker" };

constexpr const char* kCreaturePlacement = "krel";
constexpr const char* kPanelPlacement = "legpanel";
// A jar's placement: the prefix and one digit, the jar's index.
constexpr const char* kJarPrefix = "glass";
constexpr size_t kJarPrefixLength = 5;

bool SameName(const char* placement, const char* name)
{
    return SameNameIgnoringCase(placement, name);
}

// The jar index a "glass" placement names: its sixth character as a digit
// (negative, or past 9, for anything else); -1 for another placement.
int JarIndexOf(const char* placement)
{
    if (std::strlen(placement) < kJarPrefixLength
        || !SameNameIgnoringCase(std::string(placement, kJarPrefixLength), kJarPrefix))
        return -1;
    return placement[kJarPrefixLength] - '0';
}

} // namespace

void Store::LoadDecorations()
{
    SystemManager& system = mApp->GetSystem();
    system.StartTimedLog("Store::Store() loading mDecorationAnims");
    for (const DecorationFile& file : kDecorationFiles)
        mDecorationAnims[static_cast<size_t>(file.index)] = AnimLib::GetAnim(file.path);
    system.EndTimedLog();
}

// ---------------------------------------------------------------------------
// The jars

void Store::RebuildUI()
{
    mUnlockedBuddies = UnlockedItemsOfType(ItemInfo::TYPE_BUDDY);
    for (GlassJar* jar : mGlassJars)
        delete jar;
    mGlassJars.clear();
    mGlassJars.push_back(new GlassJar());
    for (size_t i = 1; i <= mUnlockedBuddies.size(); ++i) {
        auto* jar = new GlassJar();
        jar->mBuddy = GetObjectFactory().CreateObjectByName(mUnlockedBuddies[i - 1], true, false);
        jar->mShowBuddy = true;
        jar->mMarkerName = kJarPrefix + std::to_string(i);
        jar->mBobPhase = RandomFloat(kTwoPi);
        jar->mSwayPhase = RandomFloat(kTwoPi);
        jar->mIndex = static_cast<int>(i);
        mGlassJars.push_back(jar);
    }
    UpdateGlassJars();
}

void Store::UpdateGlassJars()
{
    const PlayerProfile::StringList owned = mApp->mProfile->GetOwnedBuddies();
    for (GlassJar* jar : mGlassJars) {
        const bool isOwned = jar->mBuddy
            && std::find(owned.begin(), owned.end(), StringToLower(jar->mBuddy->GetInfoGroup())) != owned.end();
        jar->mShowBuddy = !isOwned;
    }
}

// ---------------------------------------------------------------------------
// The scene's placements and labels

void Store::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    if (!info->name)
        return;
    if (SameName(info->name, kCreaturePlacement)) {
        DrawCreatureAndBubbles(device);
        info->mode = AnimLib::AnimCallbackInfo::kSuppress;
        return;
    }
    if (SameName(info->name, kPanelPlacement)) {
        // The placement is the backing of the state's panel: it shows with
        // the panel, and in the states without one.
        if (IsPanelState()) {
            const Widget* panel = mState == STORE_STATE_ENEMY_PANEL ? mEnemyInfoPanel : mLegPanel;
            if (!panel || !panel->mVisible)
                info->mode = AnimLib::AnimCallbackInfo::kSuppress;
        }
        return;
    }
    for (int i = 0; i < kDecorationCount; ++i) {
        if (!SameName(info->name, kDecorationPlacements[i]))
            continue;
        if (AnimLib::Anim* decoration = mDecorationAnims[static_cast<size_t>(i)])
            decoration->Draw(device, info->matrix);
        return;
    }
    const int jar = JarIndexOf(info->name);
    if (jar >= 0 && jar < static_cast<int>(mGlassJars.size()))
        mGlassJars[static_cast<size_t>(jar)]->Draw(device, *info->matrix);
}

bool Store::IsPanelState() const
{
    return mState == STORE_STATE_LAB_VIEW || mState == STORE_STATE_SHOPPING
        || mState == STORE_STATE_ENEMY_PANEL || mState == STORE_STATE_DRAGGING
        || mState == STORE_STATE_PLACING_LIMB;
}

void Store::DrawCreatureAndBubbles(IGraphicsDevice* device)
{
    if (mKrelhead && mKrelhead->mVisible) {
        mKrelhead->Draw(device);
        for (PlayerObject* buddy : mKrelhead->mBuddies) {
            if (buddy)
                buddy->Draw(device);
        }
    }
    for (GlassJar* jar : mGlassJars)
        jar->DrawBubbles(device);
}

void Store::AnimDone(AnimLib::Anim* anim)
{
    const std::string label = anim->GetCurrentLabel();
    if (label == "zoomout") {
        mState = STORE_STATE_LAB_VIEW;
        if (mWidgetManager)
            mWidgetManager->SetFocus(mDoneButton);
        mZooming = false;
    } else if (anim == mBGAnim->GetAnim() && label == "zoomin") {
        mZooming = false;
    }
}

void Store::CatchAllClicked()
{
    if (!mZooming && mState != STORE_STATE_ENEMY_PANEL)
        ButtonClick(kCatchAllId);
}

} // namespace AppLib
