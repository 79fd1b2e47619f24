#pragma once

// The lab of the tests: a world with the lab's pictures, the head and a
// snail helmet, a scene with the creature's placement, the jars' markers
// and the zoom labels, a head that counts its updates and draws, buddies
// that note how they are drawn; the lab built, entered and disposed of as
// the application does. Header-only.

#include "appframework/mtrandom.h"
#include "src/animbuttonwidget.h"
#include "src/gameobjectmanager.h"
#include "src/glassjar.h"
#include "src/iteminfo.h"
#include "src/krelhead.h"
#include "src/krelhelmet.h"
#include "src/legpanel.h"
#include "src/legpanelbutton.h"
#include "src/legs/playerbuddy.h"
#include "src/store.h"
#include "support/anim_fixtures.h"
#include "support/fake_sound.h"
#include "support/game_world.h"
#include "support/helmet_anim.h"
#include "support/lab_pictures.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

constexpr const char* kSceneAnim = "images/lab/lab.m5k";
constexpr const char* kBuddyAnim = "test/buddy.m5k";
constexpr int kLabSoundId = 77;
constexpr int kHelmetHitPoints = 60;
// The scene's "krel" placement: at (100, -50), half size.
constexpr float kCreatureX = 100.0f;
constexpr float kCreatureY = -50.0f;
constexpr float kCreatureScale = 0.5f;

inline std::map<std::string, std::string> StoreContent()
{
    std::map<std::string, std::string> content = GameWorld::DefaultContent();
    LabPictures::AddTo(content);
    return content;
}

// A placement group at the point and scale, as a scene's "krel" is.
inline AnimLib::AnimObjectRecord PlacementRecord(const std::string& name, float x, float y, float scale)
{
    AnimLib::AnimObjectRecord record = GroupStart(name);
    record.mMatrix.m[0] = scale;
    record.mMatrix.m[4] = scale;
    record.mMatrix.m[2] = x;
    record.mMatrix.m[5] = y;
    return record;
}

// The scene: "krel", then the jars' markers "glass1" to "glass3"; the
// labels "zoomin" and "zoomout" (two frames each, after the first two, the
// second ending the anim, so that a label played runs out in a few
// updates).
inline std::unique_ptr<AnimLib::Anim> SceneTemplate(bool withCreature)
{
    AnimLib::AnimFrame frame;
    if (withCreature) {
        frame.push_back(PlacementRecord("krel", kCreatureX, kCreatureY, kCreatureScale));
        frame.push_back(GroupEnd());
    }
    for (int jar = 1; jar <= 3; ++jar)
        frame.push_back(MarkerRecord("glass" + std::to_string(jar), -400.0f + 50.0f * jar, 200));
    AnimLib::AnimFrame last = frame;
    last.push_back(EndRecord());
    return MakeBakedTemplate(
        { frame, frame, frame, last, frame, last }, { { "zoomin", { 2, 2 } }, { "zoomout", { 4, 2 } } });
}

// The head of the lab: it notes its updates while silent and while not,
// and its draws.
class WatchedHead : public AppLib::Krelhead {
public:
    void Update() override
    {
        ++(mSoundMuted ? mutedUpdates : soundingUpdates);
        AppLib::Krelhead::Update();
    }
    void Draw(IGraphicsDevice* device) override
    {
        ++draws;
        AppLib::Krelhead::Draw(device);
    }
    int mutedUpdates = 0;
    int soundingUpdates = 0;
    int draws = 0;
};

// A buddy of the tests, with a picture; it notes how it is drawn: by its
// jar (through a transform) or with the creature (at its place).
class JarBuddy : public AppLib::PlayerBuddy {
public:
    void Load() override { SetAnimByName(kBuddyAnim); }
    void DrawAt(IGraphicsDevice* /*device*/, const Matrix3* parentTransform) override
    {
        jarDraws.push_back(*parentTransform);
    }
    void Draw(IGraphicsDevice* /*device*/) override { ++ownDraws; }
    std::vector<Matrix3> jarDraws;
    int ownDraws = 0;
};

class StoreTest : public ::testing::Test {
protected:
    explicit StoreTest(const std::map<std::string, std::string>& content = StoreContent())
        : world(content)
        , anims(world)
    {
        LabPictures::Declare(world);
        anims.AddHead();
        anims.AddHelmet("images/krel/head/helmet_snail.m5k", 4);
        world.AddAnim(kBuddyAnim, MakeBakedTemplate({ { ImageRecord(&anims.picture, 0, 0) } }));
        world.AddAnim(kSceneAnim, SceneTemplate(true));
        world.SetParm("snail", "Hit points", std::to_string(kHelmetHitPoints));
        sounds.instancePerPlay = true;
        world.fakes.system.soundManager = &sounds;
        world.resources->AddLoadedSound("SOUND_LAB", kLabSoundId);
        world.Profile().ClearLegTypes();
        world.Profile().SetHeartCount(3);
        world.Profile().SetHitPoints(60);
    }
    ~StoreTest() override
    {
        Dispose();
        world.fakes.system.soundManager = nullptr;
    }

    AppLib::Store* Build()
    {
        store = new AppLib::Store(world.app.get());
        return store;
    }
    // Built and added to the tree.
    AppLib::Store* Enter()
    {
        Build();
        manager.AddWidget(store);
        return store;
    }
    // Entered, then updated until the lab has zoomed into its shop (at
    // most two seconds of updates).
    AppLib::Store* EnterShop()
    {
        Enter();
        for (int update = 0; update < 200 && (store->mState == AppLib::STORE_STATE_INTRO || store->mZooming);
             ++update)
            manager.UpdateFrame();
        return store;
    }
    // Out of the tree and deleted, as the application does, with the scene
    // objects it queued for deletion.
    void Dispose()
    {
        if (!store)
            return;
        manager.RemoveWidget(store);
        delete store;
        store = nullptr;
        AppLib::GameObjectManager::Get()->DeleteQueued();
    }
    WatchedHead* Head() { return dynamic_cast<WatchedHead*>(store->mKrelhead); }
    AppLib::KrelHelmet* Helmet() { return dynamic_cast<AppLib::KrelHelmet*>(store->mKrelhead->mHelmet); }

    // Buddy kinds the item table knows, each registered for the test.
    void AddBuddyKinds(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            buddyClasses.push_back(
                std::make_unique<ScopedObjectClass>(name, []() -> AppLib::GameObject* { return new JarBuddy(); }));
            AppLib::ItemInfo item;
            item.mType = AppLib::ItemInfo::TYPE_BUDDY;
            item.mName = name;
            world.app->mItems.push_back(item);
        }
    }
    JarBuddy* BuddyIn(size_t jar) { return dynamic_cast<JarBuddy*>(store->mGlassJars[jar]->mBuddy); }

    // The lab's scene draws a placement of the name through the transform.
    AnimLib::AnimCallbackInfo Placement(const char* name, const Matrix3& transform)
    {
        AnimLib::AnimCallbackInfo info;
        info.name = name;
        info.matrix = &transform;
        store->BeginNamedDraw(world.device, &info);
        return info;
    }

    GameWorld world;
    HelmetAnims anims;
    FakeSoundManager sounds;
    AppLib::WidgetManager& manager = *world.app->mWidgetManager;
    ScopedObjectClass headClass { "Krelhead", []() -> AppLib::GameObject* { return new WatchedHead(); } };
    std::vector<std::unique_ptr<ScopedObjectClass>> buddyClasses;
    AppLib::Store* store = nullptr;
};

constexpr int kDoorSoundId = 81;
constexpr int kStopSoundId = 82;
constexpr int kTickSoundId = 83;
// The slot buttons' sizes.
constexpr int kLimbSlotWidth = 170;
constexpr int kLimbSlotHeight = 110;
constexpr int kBigSlotWidth = 180;
constexpr int kBigSlotHeight = 90;

// The lab with an offer: limb kinds "limba" to "limbd", helmets "helma"
// and "helmb", the buddy "TestBuddyA", the slot buttons' pictures, the
// door and slot machine sounds, the prices of a third and fourth limb, and
// a profile past its first lap.
class LabOfferTest : public StoreTest {
protected:
    LabOfferTest()
    {
        for (const char* name : { "limba", "limbb", "limbc", "limbd" })
            AddKind(name, AppLib::ItemInfo::TYPE_LIMB, 0);
        for (const char* name : { "helma", "helmb" })
            AddKind(name, AppLib::ItemInfo::TYPE_HELMET, 0);
        AddBuddyKinds({ "TestBuddyA" });
        AddButtonAnim("images/lab/button_selector.m5k", limbSlotPicture, kLimbSlotWidth, kLimbSlotHeight);
        AddButtonAnim("images/lab/button_bigger.m5k", bigSlotPicture, kBigSlotWidth, kBigSlotHeight);
        world.resources->AddLoadedSound("SOUND_DOOR_SLIDE", kDoorSoundId);
        world.resources->AddLoadedSound("SOUND_SLOTMACHINE_DONE", kStopSoundId);
        world.resources->AddLoadedSound("SOUND_SLOTMACHINE_TICK", kTickSoundId);
        world.SetParm("Store", "Add leg 3 price", "100");
        world.SetParm("Store", "Add leg 4 price", "200");
        world.Profile().SetGameLapsCompleted(1);
    }

    void AddKind(const std::string& name, int type, int price)
    {
        AppLib::ItemInfo item;
        item.mType = type;
        item.mName = name;
        item.mPrice = price;
        item.mPreviewScale = 1.0f;
        world.app->mLegs.push_back(item);
    }
    void SetPrice(const std::string& name, int price) { world.app->FindItem(name)->mPrice = price; }
    // A button's anim: one picture of the size, blank.
    void AddButtonAnim(const std::string& path, Image& picture, int width, int height)
    {
        const std::vector<uint32_t> pixels(static_cast<size_t>(width * height), 0);
        picture.SetBits(pixels.data(), width, height, false);
        world.AddAnim(path, MakeBakedTemplate({ { ImageRecord(&picture, 0, 0) } }));
    }
    void Unlock(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            world.Profile().AddUnlockedItem(name);
    }
    std::vector<std::string> Roll(uint32_t seed, bool spin = false)
    {
        SeedRandom(seed);
        store->RollLabItems(spin);
        return store->mLabItems;
    }
    // The next draw of the generator after the roll: equal to the one after
    // exactly the expected draws only when the roll drew nothing else.
    uint32_t NextDraw() { return RandomInt(1000000); }
    std::vector<AppLib::LegPanelButton*> Slots()
    {
        std::vector<AppLib::LegPanelButton*> slots;
        for (AppLib::AnimButtonWidget* button : store->mLegPanel->mButtons)
            slots.push_back(dynamic_cast<AppLib::LegPanelButton*>(button));
        return slots;
    }
    size_t PlayedCount(int soundId) const { return sounds.Played(soundId).size(); }

    Image limbSlotPicture { world.device };
    Image bigSlotPicture { world.device };
};

