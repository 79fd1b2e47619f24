// The level map between sublevels: construction from the profile and the
// levels data, the creature's walk, drawing and input.

#include "src/levelmap.h"

#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/musicinterface.h"
#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/krelhead.h"
#include "src/livesui.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr const char* kFlagAnim = "images/maps/checkpoint_flag.m5k";
constexpr const char* kTargetAnim = "images/maps/target.m5k";
constexpr const char* kMusic = "music/levelmap_music";
constexpr const char* kFont = "FONT_BUTTON_BIG";
// Names of objects inside the map anim's frame that give the target's and the route's positions.
constexpr const char* kTargetPlacement = "target_placement";
constexpr const char* kPathPlacement = "path_placement";

// Map space is 1024 x 768; its middle is drawn at the screen's centre.
constexpr float kMapSpaceWidth = 1024.0f;
// Used as the creature's place when the route has no nodes.
const Vec2 kMapSpaceMiddle { 512.0f, 384.0f };

const Color kBlack(0, 0, 0, 255);
const Color kWhite(255, 255, 255, 255);

// A plain object showing the named anim from its top-left corner, on its
// first frame and looping.
GameObject* MakeSceneObject(const std::string& animName)
{
    auto* object = new GameObject();
    object->SetAnimByName(animName);
    // With the origin at 0, 0, SetPos places the object's top-left corner.
    object->SetAnimOrigin(0.0f, 0.0f);
    object->PlayAnimIndex(0, true);
    return object;
}

// The position of the named object in the anim's current frame; (0, 0)
// when the frame has none or there is no anim.
Vec2 PlacementIn(GameObject* object, const std::string& name)
{
    Vec2 position;
    if (AnimLib::Anim* anim = object->GetAnim())
        anim->GetObjectPos(&position, name);
    return position;
}

// The point the share t of the way from a to b.
Vec2 Between(const Vec2& a, const Vec2& b, float t)
{
    // Worked example: a = (0, 0), b = (100, 40), t = 0.5 gives (50, 20).
    return { a.x + t * (b.x - a.x), a.y + t * (b.y - a.y) };
}

} // namespace

// ---------------------------------------------------------------------------
// The flag

LevelMap::Flag::Flag()
{
    SetAnimByName(kFlagAnim);
}

void LevelMap::Flag::AnimDone(AnimLib::Anim* /*anim*/)
{
    PlayAnim("wave", true);
}

// ---------------------------------------------------------------------------
// Construction

LevelMap::LevelMap(GameApp* app)
    : mApp(app)
{
    // The profile is read once here; later changes to it do not move the map.
    PlayerProfile& profile = *mApp->mProfile;
    const int level = profile.GetLevelNum();
    const int sublevel = profile.GetSublevelNum();
    const int lastLevel = profile.GetLastLevelPlayed();
    const int lastSublevel = profile.GetLastSublevelPlayed();

    MakeCreature();
    SystemManager& system = mApp->GetSystem();
    Resize(0, 0, system.GetScreenWidth(), system.GetScreenHeight());
    mWalkSpeed = 1.0f;
    mApp->StopMusic(0.0f);
    system.StartTimedLog("Loading music '%s'", kMusic);
    GameApp::LoadMusic(kMusic, mMusicId);
    system.EndTimedLog();

    // The order matters: the route must exist before its nodes are collected. The nodes must exist
    // before Node, MakeFlags and StartWalk use them.
    MakeScene(level, sublevel);
    CollectPathNodes();
    mWalkTo = Node(sublevel);
    mLives = new LivesUI();
    // The counter is kept out of collisions; it is only drawn.
    mLives->SetCollidable(false);
    MakeFlags(level, sublevel, lastSublevel);
    // StartWalk starts from the mWalkTo set above.
    StartWalk(level, sublevel, lastLevel, lastSublevel);
}

void LevelMap::MakeCreature()
{
    GameObject* made = GetObjectFactory().CreateObjectByName("Krelhead", true, false);
    // Anything the factory made that is not a Krelhead is deleted, and mHead stays null. Every
    // later use checks mHead.
    mHead = dynamic_cast<Krelhead*>(made);
    if (!mHead) {
        delete made;
        return;
    }
    mHead->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    mHead->SyncLimbsWithProfile(true, true, true);
    mHead->SetAttackEnabled(false, false);
    mHead->SetSoundMuted(true, true);
}

void LevelMap::MakeScene(int level, int sublevel)
{
    const LevelsManager& levels = *mApp->mLevelsManager;
    mMap = MakeSceneObject(levels.GetLevelMapAnim(level));
    mTarget = MakeSceneObject(kTargetAnim);
    // The placement is read from the frame the map is currently showing, frame 0 after
    // MakeSceneObject.
    mTarget->SetPos(PlacementIn(mMap, kTargetPlacement));
    mPath = new GameObject();
    mPath->SetAnimByName(levels.GetLevelMapPathAnim(level));
    mPath->SetAnimOrigin(0.0f, 0.0f);
    // The route's label counts from 1, so sublevel 0 shows "path1". The nodes read next come from
    // this label's frame.
    mPath->PlayAnim(StrFormat("path%d", sublevel + 1), true);
    mPath->SetPos(PlacementIn(mMap, kPathPlacement));
}

void LevelMap::CollectPathNodes()
{
    // Cleared so that a second call replaces the nodes instead of appending to them.
    mNodes.clear();
    AnimLib::Anim* route = mPath->GetAnim();
    if (!route)
        return;
    const Vec2 origin = mPath->GetPos();
    // Nodes must be numbered without gaps; a missing "node2" hides "node3" and beyond.
    for (int i = 0;; ++i) {
        Vec2 node;
        if (!route->GetObjectPos(&node, StrFormat("node%d", i)))
            return;
        // Node positions are relative to the route anim, so the route's position is added to move
        // them into map space.
        mNodes.push_back({ origin.x + node.x, origin.y + node.y });
    }
}

Vec2 LevelMap::Node(int index) const
{
    if (mNodes.empty())
        return kMapSpaceMiddle;
    // Worked example with 3 nodes: index 5 gives node 2 and index -1 gives node 0.
    return mNodes[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(mNodes.size()) - 1))];
}

// The sublevel just reached raises its flag, earlier ones wave and later
// ones wait unseen; a checkpoint without a node of its own has none.
void LevelMap::MakeFlags(int level, int sublevel, int lastSublevel)
{
    LevelsManager& levels = *mApp->mLevelsManager;
    // Sublevel 0 never gets a flag, and neither does any sublevel whose index reaches past the
    // collected nodes.
    const int count = std::min(mApp->GetSublevelCount(level), static_cast<int>(mNodes.size()));
    for (int i = 1; i < count; ++i) {
        const LevelsManager::Sublevel* data = levels.GetSublevel(level, i);
        if (!data || !data->mCheckpoint)
            continue;
        auto* flag = new Flag();
        flag->SetPos(mNodes[static_cast<size_t>(i)]);
        // Worked example: sublevel 3 after last 2 rises. Sublevel 3 after last 4 (walking back)
        // waves.
        if (i == sublevel && sublevel > lastSublevel)
            flag->PlayAnim("rise", false);
        else if (i > sublevel)
            flag->mVisible = false;
        else
            flag->PlayAnim("wave", true);
        mFlags.push_back(flag);
    }
}

// Within the same level the creature walks to the current node: back from
// the node last played, or the second half of the way from the one before.
// Otherwise it stands at its node.
void LevelMap::StartWalk(int level, int sublevel, int lastLevel, int lastSublevel)
{
    const float walkingSpeed = GetTuningFloat(0, TUNING_KEY, 2.0f);
    mWalkFrom = mWalkTo;
    // By default the creature stands on its node and the walk is already finished.
    mWalkT = 1.0f;
    if (lastLevel != level || sublevel == lastSublevel)
        return;
    if (sublevel < lastSublevel)
        mWalkFrom = Node(lastSublevel);
    else
        mWalkFrom = Between(Node(sublevel - 1), mWalkTo, 0.5f);
    mWalkT = 0.0f;
    // The walking speed applies only when a walk actually starts.
    mWalkSpeed = walkingSpeed;
}

LevelMap::~LevelMap()
{
    // Without a music interface the song is not unloaded.
    if (MusicInterface* music = mApp->GetSystem().GetMusicInterface())
        music->UnloadMusic(mMusicId);
    for (Flag* flag : mFlags)
        delete flag;
    mFlags.clear();
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/false);
    delete mTarget;
    delete mMap;
    delete mPath;
    delete mHead;
    delete mLives;
}

// ---------------------------------------------------------------------------
// The step

void LevelMap::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // A failed or skipped load leaves -1, and nothing is played.
    if (mMusicId != -1)
        mApp->PlayMusic(mMusicId);
    if (mHead) {
        const float scale = GetTuningFloat(0, TUNING_KEY, 0.5f);
        mHead->SetScale({ scale, GetTuningFloat(0, TUNING_KEY, 0.5f) });
    }
}

void LevelMap::Update()
{
    Widget::Update();
    mMap->Update();
    mPath->Update();
    mTarget->Update();
    mLives->Update();
    if (mWalkT < 1.0f) {
        // Worked example: speed 2, factor 0.5 and 1/60 s steps add 1/60 a tick, so the walk takes
        // 60 ticks, or 1 s.
        mWalkT += StepSeconds() * mWalkSpeed * GetTuningFloat(0, TUNING_KEY, 0.5f);
        // Clamped so that the creature stops exactly on the node.
        mWalkT = std::min(mWalkT, 1.0f);
    }
    if (mHead) {
        mHead->SetPos(Between(mWalkFrom, mWalkTo, mWalkT));
        mHead->Update();
    }
    for (Flag* flag : mFlags)
        flag->Update();
}

// ---------------------------------------------------------------------------
// Drawing

void LevelMap::Draw(IGraphicsDevice* device)
{
    device->SetColor(kBlack);
    // Clears the whole widget, so any part the map does not cover stays black.
    device->FillRect(0, 0, mWidth, mHeight);
    device->SetColor(kWhite);

    // Worked example: a 1280-pixel-wide screen gives a scale of 1.25.
    const float scale = static_cast<float>(mWidth) / kMapSpaceWidth;
    Matrix3 mapSpace;
    // Map middle to the origin, then scale, then to the screen centre. At 1280 x 720, map point
    // (0, 0) lands at (0, -120). A height of 768 * 1.25 = 960 is cropped top and bottom.
    mapSpace.Translate(GetTuningFloat(0, TUNING_KEY, -512.0f), GetTuningFloat(0, TUNING_KEY, -384.0f));
    mapSpace.Scale(scale, scale);
    mapSpace.Translate(static_cast<float>(mWidth / 2), static_cast<float>(mHeight / 2));
    device->PushTransform(mapSpace, true);
    device->SetFont(mApp->GetFont(kFont));
    // Drawing order sets the layering: map, route, flags, target, then the creature on top.
    mMap->Draw(device);
    mPath->Draw(device);
    for (Flag* flag : mFlags)
        flag->Draw(device);
    mTarget->Draw(device);
    if (mHead)
        mHead->Draw(device);
    // Popped before the counter and texts, which are placed in screen pixels.
    device->PopTransform();

    if (mApp->mProfile->GetShowLivesUI())
        DrawLivesCounter(device);
    DrawTexts(device);
}

// Both of the counter's places are where it is drawn: it stays put.
void LevelMap::DrawLivesCounter(IGraphicsDevice* device)
{
    const float k = ScreenScale();
    // Worked example: width 1280 and a counter 200 wide give x = 640 - 100 - 60 = 480; y is 630
    // scaled.
    const Vec2 place { GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(mWidth)
            - 0.5f * mLives->mScreenRect.w - GetTuningFloat(0, TUNING_KEY, 60.0f),
        GetTuningFloat(0, TUNING_KEY, 630.0f) * k };
    mLives->mShownPos = place;
    mLives->mHiddenPos = place;
    mLives->Draw(device);
}

void LevelMap::DrawTexts(IGraphicsDevice* device)
{
    device->SetFont(mApp->GetFont(kFont));
    const float k = ScreenScale();
    PlayerProfile& profile = *mApp->mProfile;
    // Reads "levelnum" afresh each draw, with 0 when it is absent.
    const int level = profile.GetInt("levelnum", 0);
    const LevelsManager& levels = *mApp->mLevelsManager;
    // A level outside the levels data falls back to the localized title and the level name.
    const bool known = level >= 0 && level < static_cast<int>(levels.mLevels.size());

    std::u16string title = known ? levels.mLevels[static_cast<size_t>(level)].mMissionTitle : u"";
    if (title.empty())
        title = GetLocalizedString("mission");
    // The subtitle sits 50 scaled pixels below the title's 103.
    const int titleY = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 103.0f) * k);
    DrawCentred(device, title, titleY);

    std::u16string subtitle = known ? levels.mLevels[static_cast<size_t>(level)].mMissionSubtitle : u"";
    if (subtitle.empty())
        subtitle = mApp->GetLevelName(level);
    DrawCentred(device, subtitle, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 50.0f) * k + titleY));

    // Without a widget manager, or in any mode other than gamepad, the mouse prompt is shown.
    const bool pad = mWidgetManager && mWidgetManager->mInputMode == WidgetManager::kInputGamepad;
    DrawCentred(device, GetLocalizedString(pad ? "clicktocontinuejoy" : "clicktocontinue"),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.95f) * static_cast<float>(mHeight)));
}

void LevelMap::DrawCentred(IGraphicsDevice* device, const std::u16string& text, int y)
{
    // Worked example: width 1280 and a 300-wide string give x = 640 - 150 = 490.
    const float x = GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(mWidth)
        - static_cast<float>(device->StringWidth(text) / 2);
    device->DrawString(text, static_cast<int>(x), y);
}

// ---------------------------------------------------------------------------
// Input

bool LevelMap::KeyDown(int /*virtualKey*/)
{
    // Every key press reaches ScreenDone, with no check of which key it was.
    mApp->ScreenDone(this);
    return true;
}

void LevelMap::MouseUp(int /*x*/, int /*y*/, int /*button*/)
{
    // Mouse releases go through KeyDown, and pad releases go through MouseUp, so all three end in
    // ScreenDone.
    KeyDown(0);
}

void LevelMap::JoyButtonUp(int /*pad*/, int /*button*/)
{
    MouseUp(0, 0, 0);
}

} // namespace AppLib
