// Object trees: transforms through parents, adding and removing children,
// board membership and the drop shadow, on the skeleton board.

#include "src/gameobject.h"

#include "appframework/image.h"
#include "src/gameobjectmanager.h"
#include "src/games/basegame.h"
#include "support/anim_fixtures.h"
#include "support/game_world.h"
#include "support/image_fixtures.h"
#include "support/recording_graphics_device.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::GameObjectManager;
using AppLib::GameObjectShadow;

// Exercises trees of game objects on a BaseGame board. It checks how a child's world position,
// angle and scale are built through its parents, how AddChild refuses loops and moves a child
// between parents, how dead children are removed during a parent's update, how a shadowed object
// gains and loses its GameObjectShadow along with its board membership, and how Draw orders
// children by z order. The fixture builds its GameWorld from TreeContent, so that image loads find
// generated PNGs. Probes built with the deleted list write their ids there when freed, and freeing
// goes through GameObjectManager: QueueDelete first, then DeleteQueued.
constexpr float kHalfPi = static_cast<float>(M_PI / 2);
constexpr const char* kShadowImage = "images/vehicles/gigatank_shadow";

std::map<std::string, std::string> TreeContent()
{
    auto content = GameWorld::DefaultContent();
    // An odd size: the shadow's origin is the image's centre in whole pixels.
    content[std::string(kShadowImage) + ".png"] = BlankPng(33, 17);
    // The wide image is 100 by 40, which gives a radius of 50 in the radius test.
    content["images/test/wide.png"] = BlankPng(100, 40);
    return content;
}

class ObjectTreeTest : public ::testing::Test {
protected:
    GameObjectManager& Manager() { return *GameObjectManager::Get(); }
    bool OnBoard(const GameObject* object) const
    {
        return std::find(board.mObjects.begin(), board.mObjects.end(), object) != board.mObjects.end();
    }
    // An object of the info group "gigatank" that casts a shadow.
    ProbeObject* NewShadowed()
    {
        // Passing the deleted list makes the probe record its id there when it is freed.
        auto* object = new ProbeObject(&deleted);
        object->mClassName = "gigatank";
        object->mShadowImageName = kShadowImage;
        return object;
    }
    // Counts the logged lines that contain the text. Tests compare the count before and after a
    // call to see that the call logged exactly one line.
    size_t LogLinesWith(const std::string& text) const
    {
        const auto& lines = world.fakes.system.logged;
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
            [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    std::vector<int> deleted;
    // Outlives the board, which tells it of the objects it still holds.
    RemovalListener listener;
    GameWorld world { TreeContent() };
    AppLib::BaseGame board { world.app.get() };
};

// ---------------------------------------------------------------------------
// Transforms

TEST_F(ObjectTreeTest, AChildsWorldPositionGoesThroughTheParentsScaleMirrorAndTurn)
{
    // The parent sits at (100, 50), and the child's offset goes through scale, mirror and flip,
    // then the turn, then the parent's position. A quarter turn maps (10, 0) to (0, -10), giving
    // (100, 40). An x scale of 2 gives (20, 0) and so (120, 50). Mirroring negates x, giving (90,
    // 50). Flipping negates the y of (0, 10), giving (100, 40). Scaling and then turning gives (0,
    // -20), so (100, 30).
    const struct {
        const char* name;
        float angle;
        Vec2 scale;
        bool mirrorX;
        bool flipY;
        Vec2 child;
        Vec2 expected;
    } cases[] = {
        { "turned a quarter", kHalfPi, { 1, 1 }, false, false, { 10, 0 }, { 100, 40 } },
        { "scaled", 0, { 2, 1 }, false, false, { 10, 0 }, { 120, 50 } },
        { "mirrored", 0, { 1, 1 }, true, false, { 10, 0 }, { 90, 50 } },
        { "flipped", 0, { 1, 1 }, false, true, { 0, 10 }, { 100, 40 } },
        // Scaled first, then turned.
        { "scaled and turned", kHalfPi, { 2, 1 }, false, false, { 10, 0 }, { 100, 30 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject parent;
        parent.SetPosXY(100, 50);
        parent.SetAngle(c.angle);
        parent.SetScale(c.scale);
        parent.mMirrorX = c.mirrorX;
        parent.mFlipY = c.flipY;
        auto* child = new ProbeObject();
        parent.AddChild(child);
        child->SetPos(c.child);

        const Vec2 position = child->GetWorldPos();
        EXPECT_NEAR(position.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(position.y, c.expected.y, 1e-4f);
        EXPECT_EQ(child->GetPos().x, c.child.x) << "the position stays relative to the parent";
    }
}

TEST_F(ObjectTreeTest, AnglesAddAndScalesMultiplyUpTheTree)
{
    ProbeObject root;
    root.SetAngle(1.0f);
    root.SetScaleXY(2, 3);
    auto* child = new ProbeObject();
    root.AddChild(child);
    child->SetAngle(0.5f);
    child->SetScaleXY(0.5f, 2);

    // Angles add up the tree, 1 + 0.5 = 1.5, and scales multiply per axis: 2 × 0.5 = 1 and 3 × 2 =
    // 6.
    EXPECT_FLOAT_EQ(child->GetWorldAngle(), 1.5f);
    Vec2 scale;
    child->GetWorldScale(&scale);
    EXPECT_FLOAT_EQ(scale.x, 1.0f);
    EXPECT_FLOAT_EQ(scale.y, 6.0f);
}

TEST_F(ObjectTreeTest, TheRadiusIsHalfTheAnimsLargerSideTimesTheLargerScale)
{
    ProbeObject object;
    object.SetAnimByName("images/test/wide");
    ASSERT_NE(object.GetAnim(), nullptr);
    // Half of the anim's larger side, 100, is 50. Scaling x by 2 doubles it to 100, because the
    // larger of the scales 2 and 1 is used.
    EXPECT_FLOAT_EQ(object.GetRadius(), 50.0f);
    object.SetScaleXY(2, 1);
    EXPECT_FLOAT_EQ(object.GetRadius(), 100.0f);
}

TEST_F(ObjectTreeTest, PropertiesAreKeyedInLowerCase)
{
    ProbeObject object;
    // SetProperty lowers the key, so any casing of the name reads the value back. Reading an
    // unknown key returns an empty string and leaves an empty entry behind in mProperties.
    object.SetProperty("MusicName", "boss");
    EXPECT_EQ(object.GetProperty("musicname"), "boss");
    EXPECT_EQ(object.GetProperty("MUSICNAME"), "boss");
    EXPECT_EQ(object.GetProperty("bgtilename"), "");
    EXPECT_EQ(object.mProperties.count("bgtilename"), 1u) << "reading a missing key enters it";
}

// ---------------------------------------------------------------------------
// Children

TEST_F(ObjectTreeTest, AChildThatWouldCloseALoopIsRefusedAndLogged)
{
    ProbeObject root;
    auto* middle = new ProbeObject();
    root.AddChild(middle);
    auto* leaf = new ProbeObject();
    middle->AddChild(leaf);

    // Each refused call must add exactly one log line that mentions AddChild and must leave the
    // tree root, middle, leaf unchanged. A null child, the parent itself, any ancestor of the
    // parent, and the root placed under its grandchild are all refused.
    const struct {
        const char* name;
        GameObject* parent;
        GameObject* child;
    } cases[] = {
        { "null", leaf, nullptr },
        { "itself", leaf, leaf },
        { "its parent", leaf, middle },
        { "its grandparent", leaf, &root },
        { "the root under its grandchild", middle, &root },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t logged = LogLinesWith("AddChild");
        c.parent->AddChild(c.child);
        EXPECT_EQ(LogLinesWith("AddChild"), logged + 1);
        EXPECT_EQ(root.mChildren, std::vector<GameObject*> { middle });
        EXPECT_EQ(middle->mChildren, std::vector<GameObject*> { leaf });
        EXPECT_TRUE(leaf->mChildren.empty());
        EXPECT_EQ(root.mParent, nullptr);
    }
    // The tree is still a tree: these walks end.
    EXPECT_FLOAT_EQ(leaf->GetWorldPos().x, 0.0f);
    // root.Update reaches leaf through middle, so leaf is updated exactly once.
    root.Update();
    EXPECT_EQ(leaf->updates, 1);
}

TEST_F(ObjectTreeTest, AChildTakenFromAnotherParentIsListedOnlyByTheNewOne)
{
    auto* first = new ProbeObject(&deleted);
    auto* second = new ProbeObject(&deleted);
    auto* child = new ProbeObject(&deleted);
    first->AddChild(child);
    // Adding the child to second takes it off first's list and points its mParent at second, so
    // only second lists it.
    second->AddChild(child);
    EXPECT_TRUE(first->mChildren.empty());
    EXPECT_EQ(second->mChildren, std::vector<GameObject*> { child });
    EXPECT_EQ(child->mParent, second);

    // The first parent goes with all it holds; the child is not among it.
    const int firstId = first->mId;
    // Deleting first frees only first, because the child already left its list. The child still
    // updates under second afterwards.
    Manager().QueueDelete(first);
    Manager().DeleteQueued();
    EXPECT_EQ(deleted, std::vector<int> { firstId });
    second->Update();
    EXPECT_EQ(child->updates, 1);

    // Deleting second frees both it and its child, which makes three ids in all.
    Manager().QueueDelete(second);
    Manager().DeleteQueued();
    EXPECT_EQ(deleted.size(), 3u);
}

TEST_F(ObjectTreeTest, RemovingAChildThatIsNotListedStillTakesItOffTheBoard)
{
    auto* parent = new ProbeObject();
    board.AddObject(parent, true);
    ProbeObject stranger;
    // stranger is placed on the board and given parent as its mParent directly, but it is never
    // put in parent's mChildren.
    stranger.AddedToBoard(&board);
    listener.ListenTo(stranger);
    stranger.mParent = parent;

    // RemoveChild still tells the listeners once and clears mBoard and mParent. With false as the
    // second argument, the object is not queued for deletion.
    parent->RemoveChild(&stranger, false);
    EXPECT_EQ(listener.CountOf(&stranger), 1);
    EXPECT_EQ(stranger.mBoard, nullptr);
    EXPECT_EQ(stranger.mParent, nullptr);
    EXPECT_FALSE(Manager().IsQueued(&stranger));
}

// ---------------------------------------------------------------------------
// Dead children in the update

TEST_F(ObjectTreeTest, ADeadChildIsUpdatedInThePassThenRemovedOnceAndQueued)
{
    auto* parent = new ProbeObject();
    board.AddObject(parent, true);
    auto* child = new ProbeObject();
    parent->AddChild(child);
    listener.ListenTo(*child);
    child->onUpdate = [](ProbeObject& self) { self.SetDead(true); };

    // In a single parent update the child is updated and found dead. It is then taken off the
    // list, its listener is told once, its board is cleared and it is queued for deletion.
    parent->Update();
    EXPECT_EQ(child->updates, 1);
    EXPECT_TRUE(parent->mChildren.empty());
    EXPECT_EQ(listener.CountOf(child), 1);
    EXPECT_EQ(child->mBoard, nullptr);
    EXPECT_TRUE(Manager().IsQueued(child));
}

TEST_F(ObjectTreeTest, ADeadChildRemovedDuringTheWalkIsNotRemovedAgain)
{
    auto* parent = new ProbeObject();
    board.AddObject(parent, true);
    auto* dying = new ProbeObject();
    auto* sibling = new ProbeObject();
    parent->AddChild(dying);
    parent->AddChild(sibling);
    listener.ListenTo(*dying);
    dying->onUpdate = [](ProbeObject& self) { self.SetDead(true); };
    // The children are updated in list order, so dying dies first and sibling then removes it. The
    // parent's pass must see that dying is gone, and must neither remove it again nor tell its
    // listeners a second time.
    sibling->onUpdate = [&](ProbeObject&) { parent->RemoveChild(dying, true); };

    parent->Update();
    EXPECT_EQ(listener.CountOf(dying), 1) << "its listeners hear of the removal once";
    EXPECT_EQ(parent->mChildren, std::vector<GameObject*> { sibling });
    EXPECT_TRUE(Manager().IsQueued(dying));
}

TEST_F(ObjectTreeTest, ADeadChildMovedDuringTheWalkStaysWithItsNewParent)
{
    auto* parent = new ProbeObject();
    auto* other = new ProbeObject();
    board.AddObject(parent, true);
    board.AddObject(other, true);
    auto* dying = new ProbeObject();
    auto* sibling = new ProbeObject();
    parent->AddChild(dying);
    parent->AddChild(sibling);
    dying->onUpdate = [](ProbeObject& self) { self.SetDead(true); };
    // sibling moves dying to other during the walk, so parent's pass leaves it alone. dying keeps
    // its board and is not queued until other runs its own update.
    sibling->onUpdate = [&](ProbeObject&) { other->AddChild(dying); };

    parent->Update();
    EXPECT_EQ(parent->mChildren, std::vector<GameObject*> { sibling });
    EXPECT_EQ(other->mChildren, std::vector<GameObject*> { dying });
    EXPECT_EQ(dying->mParent, other);
    EXPECT_EQ(dying->mBoard, &board);
    EXPECT_FALSE(Manager().IsQueued(dying));

    // Its new parent removes it in its own update.
    other->Update();
    EXPECT_TRUE(other->mChildren.empty());
    EXPECT_TRUE(Manager().IsQueued(dying));
}

TEST_F(ObjectTreeTest, ChildrenAddedDuringTheWalkAreUpdatedInTheSamePass)
{
    ProbeObject parent;
    auto* first = new ProbeObject();
    parent.AddChild(first);
    ProbeObject* added = nullptr;
    // first adds a new child only once. The walk picks up children appended while it runs, so the
    // new child gets its first update in the same pass.
    first->onUpdate = [&](ProbeObject&) {
        if (!added) {
            added = new ProbeObject();
            parent.AddChild(added);
        }
    };
    parent.Update();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->updates, 1);
}

// ---------------------------------------------------------------------------
// The drop shadow

TEST_F(ObjectTreeTest, JoiningTheBoardMakesAnOwnedShadowAtTheImagesCentre)
{
    ProbeObject* tank = NewShadowed();
    board.AddObject(tank, true);

    // Joining the board creates the shadow: z order 27, a name taken from the last part of the
    // image path, the tank as its owner and its only listener, and a place on the board right
    // after the tank. The 33 by 17 image gives an origin of (16, 8), its centre rounded down to
    // whole pixels.
    GameObjectShadow* shadow = tank->mShadow;
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->GetZOrder(), 27);
    EXPECT_EQ(shadow->mName, "gigatank_shadow");
    EXPECT_EQ(shadow->mOwner, tank);
    EXPECT_EQ(shadow->GetOrigin().x, 16.0f);
    EXPECT_EQ(shadow->GetOrigin().y, 8.0f);
    EXPECT_EQ(board.mObjects, (std::vector<GameObject*> { tank, shadow }));
    EXPECT_EQ(shadow->mBoard, &board);
    EXPECT_EQ(shadow->mListeners.size(), 1u) << "the owner listens to its shadow";

    // The owner places it every step, at its world position plus the offset.
    tank->SetPosXY(300, 200);
    tank->mShadowOffset = { 0, 20 };
    tank->Update();
    // The world position (300, 200) plus the offset (0, 20) gives (300, 220).
    EXPECT_EQ(shadow->GetPos().x, 300.0f);
    EXPECT_EQ(shadow->GetPos().y, 220.0f);
}

TEST_F(ObjectTreeTest, LeavingTheBoardRemovesAndQueuesTheShadow)
{
    ProbeObject* tank = NewShadowed();
    board.AddObject(tank, true);
    GameObjectShadow* shadow = tank->mShadow;
    ASSERT_NE(shadow, nullptr);

    // Removing the tank clears its mShadow, takes the shadow off the board, queues the shadow and
    // detaches the listener. The tank itself is queued by hand afterwards.
    board.RemoveObject(tank);
    EXPECT_EQ(tank->mShadow, nullptr);
    EXPECT_FALSE(OnBoard(shadow));
    EXPECT_EQ(shadow->mBoard, nullptr);
    EXPECT_TRUE(Manager().IsQueued(shadow));
    EXPECT_TRUE(shadow->mListeners.empty());
    Manager().QueueDelete(tank);
}

TEST_F(ObjectTreeTest, TheBoardRemovingTheShadowClearsTheOwnersPointer)
{
    ProbeObject* tank = NewShadowed();
    board.AddObject(tank, true);
    GameObjectShadow* shadow = tank->mShadow;
    ASSERT_NE(shadow, nullptr);

    // Removing the shadow on its own clears tank->mShadow. So after the shadow is freed, the
    // tank's update and its removal find no shadow pointer to use.
    board.RemoveObject(shadow);
    Manager().QueueDelete(shadow);
    EXPECT_EQ(tank->mShadow, nullptr);
    Manager().DeleteQueued();
    // The owner touches no freed shadow while it moves and leaves.
    tank->Update();
    board.RemoveObject(tank);
    Manager().QueueDelete(tank);
}

TEST_F(ObjectTreeTest, AChildAddedTwiceIsHeldOnceAtTheEndWithANewShadow)
{
    auto* parent = new ProbeObject();
    board.AddObject(parent, true);
    ProbeObject* child = NewShadowed();
    auto* other = new ProbeObject();
    parent->AddChild(child);
    parent->AddChild(other);
    GameObjectShadow* firstShadow = child->mShadow;
    ASSERT_NE(firstShadow, nullptr);
    listener.ListenTo(*child);

    // Adding a child that is already held moves it to the end of the list. It leaves the board, so
    // one removal is heard, and then joins again. Joining makes a fresh shadow, while the old
    // shadow is taken off the board and queued.
    parent->AddChild(child);
    EXPECT_EQ(parent->mChildren, (std::vector<GameObject*> { other, child }));
    EXPECT_EQ(listener.CountOf(child), 1) << "it left the board before it joined again";
    EXPECT_EQ(child->mBoard, &board);
    ASSERT_NE(child->mShadow, nullptr);
    EXPECT_NE(child->mShadow, firstShadow);
    EXPECT_TRUE(OnBoard(child->mShadow));
    EXPECT_FALSE(OnBoard(firstShadow));
    EXPECT_TRUE(Manager().IsQueued(firstShadow));
}

TEST_F(ObjectTreeTest, NoShadowWithoutItsImageOrABoard)
{
    ProbeObject* missing = NewShadowed();
    missing->mShadowImageName = "images/vehicles/nothing_here";
    // A shadow image that does not load gives no shadow, so the board holds only the object.
    board.AddObject(missing, true);
    EXPECT_EQ(missing->mShadow, nullptr);
    EXPECT_EQ(board.mObjects.size(), 1u);

    // A parent off the board passes no board to its child.
    ProbeObject parent;
    ProbeObject* child = NewShadowed();
    parent.AddChild(child);
    EXPECT_EQ(child->mShadow, nullptr);
    EXPECT_EQ(child->mBoard, nullptr);
}

// ---------------------------------------------------------------------------
// Drawing

class ObjectDrawTest : public ObjectTreeTest {
protected:
    ObjectDrawTest()
    {
        // Each of the four images gets a 4 by 2 bitmap of 0xFFFFFFFF pixels. The draw tests tell
        // the images apart by pointer, not by their contents.
        const std::vector<uint32_t> pixels(8, 0xFFFFFFFF);
        for (Image* image : { &a, &b, &c, &d })
            image->SetBits(pixels.data(), 4, 2, false);
    }
    // An object showing a one-image anim of the image.
    ProbeObject* NewShowing(Image* image, int zOrder)
    {
        auto* object = new ProbeObject();
        // Each call registers a new anim name, numbered by mAnims, so no two objects share an
        // anim.
        const std::string name = "test/draw" + std::to_string(++mAnims);
        world.AddAnim(name, MakeBakedTemplate({ { ImageRecord(image, 0, 0) } }));
        object->SetAnimByName(name);
        object->SetZOrder(zOrder);
        return object;
    }
    std::vector<Image*> Drawn() const
    {
        // Collects the images in the order of the DrawImageMatrixAt calls, which is the order in
        // which they were drawn.
        std::vector<Image*> images;
        for (const DeviceCall& call : device.CallsOf("DrawImageMatrixAt"))
            images.push_back(call.image);
        return images;
    }

    RecordingGraphicsDevice device;
    Image a { &device };
    Image b { &device };
    Image c { &device };
    Image d { &device };

private:
    int mAnims = 0;
};

TEST_F(ObjectDrawTest, ChildrenBelowZeroAreDrawnBehindTheOthersInFrontInListOrder)
{
    // Expected order c, a, b, d. behind, with z order -1, is drawn before the parent, and the two
    // children at z order 5 follow in list order. hidden is skipped, so d appears once, for
    // alsoFront.
    ProbeObject* parent = NewShowing(&a, 30);
    ProbeObject* front = NewShowing(&b, 5);
    ProbeObject* behind = NewShowing(&c, -1);
    ProbeObject* alsoFront = NewShowing(&d, 5);
    ProbeObject* hidden = NewShowing(&d, 0);
    hidden->mVisible = false;
    for (ProbeObject* child : { front, behind, alsoFront, hidden })
        parent->AddChild(child);
    parent->SetPosXY(100, 50);
    // During the parent's own draw the shake offset (2.7, -1.2) moves the device origin by its
    // truncated values, (2, -1). The origin is back at (0, 0) after the draw.
    parent->mShakeOffset = { 2.7f, -1.2f };

    parent->Draw(&device);
    EXPECT_EQ(Drawn(), (std::vector<Image*> { &c, &a, &b, &d }));
    // Call 1 is the parent's own draw, and entries 2 and 5 of its matrix hold the translation
    // (100, 50).
    const DeviceCall own = device.CallsOf("DrawImageMatrixAt")[1];
    EXPECT_EQ(own.matrix.m[2], 100.0f);
    EXPECT_EQ(own.matrix.m[5], 50.0f);
    EXPECT_EQ(own.originX, 2) << "the shake moves the device origin, truncated";
    EXPECT_EQ(own.originY, -1);
    EXPECT_EQ(device.mOriginX, 0);
    EXPECT_EQ(device.mOriginY, 0);
    const Color color = device.GetColor();
    EXPECT_EQ(color.r + color.g + color.b + color.a, 4 * 255) << "opaque white";

    device.ClearLog();
    parent->mVisible = false;
    parent->Draw(&device);
    EXPECT_TRUE(Drawn().empty()) << "an invisible object draws no child either";
    // The parent is on no board, so the test deletes it itself and then flushes whatever the
    // manager has queued.
    delete parent;
    Manager().DeleteQueued();
}

} // namespace
