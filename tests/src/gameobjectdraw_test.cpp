// How a game object draws itself: its tint, its children, its cloak, its
// sort key and the still pictures it renders of itself, read from the
// world's graphics device call log.

#include "src/gameobject.h"

#include "appframework/image.h"
#include "src/gameapp.h"
#include "src/games/cloakpictures.h"
#include "src/games/depthdrawlist.h"
#include "src/particle.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/image_fixtures.h"
#include "support/recording_graphics_device.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

// Path of the normal map the cloak shader samples. It has no extension here; the content adds it
// as a ".png" entry, and the cloak test looks it up by this bare name through GetImageIfPresent.
constexpr const char* kNormalMap = "images/shaders/distort_normals";

// Starts from the default content. When asked, it adds a blank 8x8 PNG at the normal map's path.
// Without that entry, ObjectDrawingWithoutNormalMapTest expects a cloaked object to skip the
// shader path and draw plainly.
std::map<std::string, std::string> DrawContent(bool withNormalMap)
{
    std::map<std::string, std::string> content = GameWorld::DefaultContent();
    if (withNormalMap)
        content[std::string(kNormalMap) + ".png"] = BlankPng(8, 8);
    return content;
}

// Packs four floats into one shader register as the device log records them. EXPECT_EQ then
// compares all four channels exactly, so expected values must be exactly representable, such as
// 0.5 or 1.25.
std::vector<float> Register(float x, float y, float z, float w)
{
    return { x, y, z, w };
}

// The fixture holds a world, four white 4x2 images built on the world's device, and the top-level
// objects each test must delete.
class ObjectDrawingTest : public ::testing::Test {
protected:
    // Defaults to giving the world the normal map. The fixture without a normal map passes false.
    explicit ObjectDrawingTest(bool withNormalMap = true)
        : world(DrawContent(withNormalMap))
    {
        // Eight pixels fill each 4x2 image exactly (4 * 2 = 8). Changing the SetBits size means
        // changing this count too.
        const std::vector<uint32_t> pixels(8, 0xFFFFFFFF);
        for (Image* image : { &a, &b, &c, &d })
            image->SetBits(pixels.data(), 4, 2, false);
    }
    // Deletes only the objects recorded in owned. DeleteQueued then flushes whatever the object
    // manager queued for deletion, so nothing queued outlives the world.
    ~ObjectDrawingTest() override
    {
        for (GameObject* object : owned)
            delete object;
        AppLib::GameObjectManager::Get()->DeleteQueued();
    }

    // An object showing the image through a baked anim whose stage is
    // width x height.
    template <typename T = ProbeObject>
    T* NewShowing(Image* image, int zOrder = 30, int width = 4, int height = 2)
    {
        // The new object is not put in owned. The caller must either add it as a child or push it
        // itself.
        auto* object = new T();
        auto animTemplate = MakeBakedTemplate({ { ImageRecord(image, 0, 0) } });
        animTemplate->mRect = Rect(0, 0, width, height);
        // The counter gives each baked template its own name, so every object in a test shows its
        // own stage size and image.
        const std::string name = "test/draw" + std::to_string(++mAnims);
        world.AddAnim(name, std::move(animTemplate));
        object->SetAnimByName(name);
        object->SetZOrder(zOrder);
        return object;
    }
    // A top-level object the test deletes at its end.
    ProbeObject* NewTopLevel(Image* image, int width = 4, int height = 2)
    {
        // Every top-level object gets zOrder 30, which sits above the child zOrders of 5 and -1
        // used below.
        ProbeObject* object = NewShowing(image, 30, width, height);
        owned.push_back(object);
        return object;
    }

    // Keeps only the image draws from the device log. Each test clears the log first, so these are
    // the draws of the step under test.
    std::vector<DeviceCall> Draws() const { return device.CallsOf("DrawImageMatrixAt"); }
    std::vector<Image*> DrawnImages() const
    {
        std::vector<Image*> images;
        for (const DeviceCall& call : Draws())
            images.push_back(call.image);
        return images;
    }

    GameWorld world;
    // Members are initialised in declaration order. This reference and the images after it need
    // world to be built first, so world must stay declared above them.
    RecordingGraphicsDevice& device = *world.device;
    Image a { world.device };
    Image b { world.device };
    Image c { world.device };
    Image d { world.device };
    std::vector<GameObject*> owned;

private:
    // Counts the anims made so far; it only feeds the unique names in NewShowing.
    int mAnims = 0;
};

TEST_F(ObjectDrawingTest, TheTintOfAFrozenOrFlashedObjectLastsForItAndItsChildrenThenTheRegistersComeBack)
{
    // Each row sets the tint inputs on the parent only. tinted says whether the two draws should
    // carry mul and add; otherwise they keep the registers that were loaded before the draw.
    const struct {
        const char* name;
        float freeze;
        float flashTime;
        float flashPeak;
        float flashStrength;
        float decloakFade;
        bool tinted;
        std::vector<float> mul;
        std::vector<float> add;
    } cases[] = {
        { "frozen and flashed", 0.25f, 0.3f, 0.3f, 1.0f, 0, true, Register(0.5f, 1, 1, 1),
            Register(1.0f, 1.25f, 1.5f, 0) },
        { "frozen for long", 2.0f, 0, 0, 1.0f, 0, true, Register(0, 1, 1, 1), Register(0, 0.5f, 1, 0) },
        { "half a strong flash", 0, 0.15f, 0.3f, 2.0f, 0, true, Register(1, 1, 1, 1), Register(1, 1, 1, 0) },
        { "a flash without a peak", 0, 0.2f, 0, 1.0f, 0, true, Register(1, 1, 1, 1), Register(0, 0, 0, 0) },
        { "decloaking at once", 0.25f, 0.3f, 0.3f, 1.0f, 0.5f, false, {}, {} },
        { "plain", 0, 0, 0, 1.0f, 0, false, {}, {} },
    };
    // The first four values go to register 0 (multiply) and the last four to register 1 (add).
    // They are loaded before every row so the test can check the draw restores them afterwards.
    const float before[8] = { 0.9f, 0.8f, 0.7f, 0.6f, 0.1f, 0.2f, 0.3f, 0.4f };
    // Each row makes a fresh parent and child. Objects from earlier rows stay in owned but are
    // never drawn, because only this row's object is passed to Draw.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ProbeObject* object = NewTopLevel(&a);
        object->AddChild(NewShowing(&b, 5));
        object->mFreezeTime = test.freeze;
        object->mHitFlashTime = test.flashTime;
        object->mHitFlashPeak = test.flashPeak;
        object->mHitFlashStrength = test.flashStrength;
        object->mDecloakFade = test.decloakFade;
        device.SetPixelShaderConstants(0, before, 8);
        // The current shader is set to brighten so the test can check Draw leaves the app's choice
        // untouched.
        world.app->mCurrentShader = AppLib::SHADER_BRIGHTEN;
        // Clearing here drops the register and shader setup from the log, so the SetPixelShader
        // count covers only Draw.
        device.ClearLog();

        object->Draw(&device);
        const std::vector<DeviceCall> draws = Draws();
        // There are two draws: the parent's own picture and its child's, which the parent draws
        // with it.
        ASSERT_EQ(draws.size(), 2u);
        for (const DeviceCall& draw : draws) {
            // The parent's tint also reaches the child's draw. In the half-flash row, 0.15 of the
            // 0.3 peak times strength 2 adds 1 to each colour channel while alpha add stays 0. In
            // the row without a peak, the tint still applies but adds nothing. A non-zero decloak
            // fade suppresses the tint even though freeze and flash are set.
            EXPECT_EQ(draw.mulColor, test.tinted ? test.mul : Register(0.9f, 0.8f, 0.7f, 0.6f));
            EXPECT_EQ(draw.addColor, test.tinted ? test.add : Register(0.1f, 0.2f, 0.3f, 0.4f));
        }
        // Whether or not a tint was applied, both registers read the values loaded before the
        // draw.
        EXPECT_EQ(device.PixelConstant(0), Register(0.9f, 0.8f, 0.7f, 0.6f));
        EXPECT_EQ(device.PixelConstant(1), Register(0.1f, 0.2f, 0.3f, 0.4f));
        // The saved shader is selected again only after a tint.
        EXPECT_EQ(device.CallsOf("SetPixelShader").size(), test.tinted ? 1u : 0u);
        EXPECT_EQ(world.app->mCurrentShader, AppLib::SHADER_BRIGHTEN);
    }
}

TEST_F(ObjectDrawingTest, ChildrenDrawByZOrderAndAnAdditiveChildLeavesTheModeAsItFoundIt)
{
    // The parent is at z 30. The particle at -1 draws ahead of the parent's own picture, and the
    // two children at 5 draw after it in the order they were added.
    ProbeObject* parent = NewTopLevel(&a);
    auto* spark = NewShowing<AppLib::Particle>(&b, -1);
    spark->mAdditive = true;
    parent->AddChild(NewShowing(&c, 5));
    parent->AddChild(spark);
    parent->AddChild(NewShowing(&d, 5));
    parent->SetPosXY(100, 50);

    // With entry mode 1 the particle's additive mode equals the mode found. The mode checks then
    // only pass if nothing leaks between siblings.
    for (int entryMode : { 0, 1 }) {
        SCOPED_TRACE(entryMode);
        // Clearing after setting the mode keeps the SetDrawMode call out of Ops.
        device.SetDrawMode(entryMode);
        device.ClearLog();
        parent->Draw(&device);
        EXPECT_EQ(DrawnImages(), (std::vector<Image*> { &b, &a, &c, &d }));
        const std::vector<DeviceCall> draws = Draws();
        // The draws are in the order b, a, c, d, so index 0 is the additive particle.
        EXPECT_EQ(draws[0].drawMode, 1) << "the particle draws additive";
        for (size_t i = 1; i < draws.size(); ++i)
            EXPECT_EQ(draws[i].drawMode, entryMode) << "every later sibling keeps the mode found";
        EXPECT_EQ(device.GetDrawMode(), entryMode);
        // Only the top-level object's own picture is one batch.
        EXPECT_EQ(device.Ops(),
            (std::vector<std::string> { "DrawImageMatrixAt", "IncBatchCount", "DrawImageMatrixAt",
                "DecBatchCount", "DrawImageMatrixAt", "DrawImageMatrixAt" }));
    }
}

TEST_F(ObjectDrawingTest, ACloakedObjectRipplesThroughTheCloakShaderFromTheSharedTarget)
{
    // The cloak shader must be set on the app before Draw, because the shader checks compare
    // against this handle.
    world.app->mCloakShader = device.CreatePixelShader("shaders/cloak.o");
    const struct {
        const char* name;
        bool decloaking;
        float fade;
        float fadeStart;
        bool soundPlayed;
        int alpha;
        float strength;
        float tint;
    } cases[] = {
        { "cloaked", false, 0, 0, false, 146, 0.5f, 0 },
        { "decloaking with its sound", true, 0.5f, 1.0f, true, 255, 0.25f, 0.5f },
        { "decloaking silently", true, 0.25f, 1.0f, false, 255, 0.125f, 0 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ProbeObject* object = NewTopLevel(&a, 60, 20);
        object->mFlags |= GameObject::FLAG_CLOAKED;
        object->mDecloaking = test.decloaking;
        object->mDecloakFade = test.fade;
        object->mDecloakFadeStart = test.fadeStart;
        object->mDecloakSoundPlayed = test.soundPlayed;
        // An update count of 250 is the value that scrolls the normal map in the quad's s and t
        // coordinates checked below.
        object->mUpdateCount = 250;
        object->SetPosXY(100, 50);
        // The shake moves only the on-screen quad. The picture inside the target stays unshaken.
        object->mShakeOffset = { 3.0f, 0 };
        // The current shader is set to basic so the test can check the cloak's shader switch does
        // not change the app's current shader.
        world.app->mCurrentShader = AppLib::SHADER_BASIC;
        device.ClearLog();
        object->Draw(&device);

        const std::vector<DeviceCall> targets = device.CallsOf("GetSharedRenderTarget");
        ASSERT_EQ(targets.size(), 1u);
        // The target is 100 by 60, like the quad below, for a stage of 60 by 20.
        EXPECT_EQ(targets[0].x, 100);
        EXPECT_EQ(targets[0].y, 60);
        Image* rt = targets[0].image;
        const std::vector<DeviceCall> setTargets = device.CallsOf("SetRenderTarget");
        ASSERT_EQ(setTargets.size(), 2u);
        EXPECT_EQ(setTargets[0].image, rt);
        // Exactly two target switches happen: into the shared target, then back to the screen,
        // which was the target before Draw.
        EXPECT_EQ(setTargets[1].image, device.GetScreenImage()) << "the saved target comes back";
        // The target is cleared to zero, fully transparent, before the picture goes in.
        EXPECT_EQ(device.CallsOf("Clear").at(0).argb, 0u);
        // Into the target: centred, unshaken, at the cloak's alpha.
        const DeviceCall picture = Draws().at(0);
        EXPECT_EQ(picture.color >> 24, static_cast<uint32_t>(test.alpha));
        EXPECT_EQ(picture.originX, 0);
        // Adding the origin back gives the picture's place in the target: its centre (50, 30) of
        // the 100 by 60 target.
        EXPECT_EQ(picture.matrix.m[2] + object->GetOrigin().x, 50.0f);
        EXPECT_EQ(picture.matrix.m[5] + object->GetOrigin().y, 30.0f);

        const std::vector<DeviceCall> shaders = device.CallsOf("SetPixelShader");
        // Two shader selections happen: the cloak shader for the quad, then the saved shader
        // reselected.
        ASSERT_EQ(shaders.size(), 2u);
        EXPECT_EQ(shaders[0].pixelShader, world.app->mCloakShader);
        EXPECT_EQ(world.app->mCurrentShader, AppLib::SHADER_BASIC);
        EXPECT_EQ(
            device.PixelConstant(4), Register(test.strength, test.strength, test.strength, test.strength));
        EXPECT_EQ(device.PixelConstant(3), Register(test.tint, test.tint, test.tint, 0));
        const std::vector<DeviceCall> samplers = device.CallsOf("SetSamplerMode");
        // Stage 0 samples the target clamped. Stage 1 wraps while the scrolling normal map is
        // drawn and is set back to clamped afterwards.
        ASSERT_EQ(samplers.size(), 3u);
        EXPECT_TRUE(samplers[0].stage == 0 && !samplers[0].wrapU && !samplers[0].wrapV);
        EXPECT_TRUE(samplers[1].stage == 1 && samplers[1].wrapU && samplers[1].wrapV);
        EXPECT_TRUE(samplers[2].stage == 1 && !samplers[2].wrapU && !samplers[2].wrapV);
        const std::vector<DeviceCall> textures = device.CallsOf("SetTextureImage");
        // Stage 0 holds the picture just drawn into the target, and stage 1 holds the normal map
        // found by its bare path.
        ASSERT_EQ(textures.size(), 2u);
        EXPECT_EQ(textures[0].image, rt);
        EXPECT_EQ(textures[1].image, world.app->GetImageIfPresent(kNormalMap).Get());

        // One quad over the target's place, centred on the object, shaken,
        // with the normal map scrolled a quarter of the way (250 of 200).
        const std::vector<DeviceCall> quads = device.CallsOf("DrawPrimitiveUP");
        ASSERT_EQ(quads.size(), 1u);
        // The quad is sent as one call with primitive type 1 and two triangles.
        EXPECT_EQ(quads[0].primitive, 1);
        EXPECT_EQ(quads[0].primitiveCount, 2);
        const struct {
            float x, y, u, v, s, t;
        } corners[] = {
            { 52.5f, 19.5f, 0, 0, 0.25f, 0.125f },
            { 152.5f, 19.5f, 1, 0, 0.75f, 0.125f },
            { 52.5f, 79.5f, 0, 1, 0.25f, 1.125f },
            { 152.5f, 79.5f, 1, 1, 0.75f, 1.125f },
        };
        ASSERT_EQ(quads[0].vertices.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const Vertex& vertex = quads[0].vertices[i];
            EXPECT_FLOAT_EQ(vertex.x, corners[i].x) << i;
            EXPECT_FLOAT_EQ(vertex.y, corners[i].y) << i;
            EXPECT_EQ(vertex.z, 1.0f);
            EXPECT_EQ(vertex.color, 0xFFFFFFFFu);
            EXPECT_EQ(vertex.u, corners[i].u);
            EXPECT_EQ(vertex.v, corners[i].v);
            EXPECT_FLOAT_EQ(vertex.s, corners[i].s);
            EXPECT_FLOAT_EQ(vertex.t, corners[i].t);
        }
        // The device's origin and colour alpha are back to their defaults, so the cloak's alpha
        // does not leak into later draws.
        EXPECT_EQ(device.mOriginX, 0);
        EXPECT_EQ(device.GetColor().a, 255);
    }
}

TEST_F(ObjectDrawingTest, CloakedPicturesDrawnBeforeTheFrameEachHaveATargetAndServeOnlyTheStateTheyWereDrawnIn)
{
    ProbeObject* first = NewTopLevel(&a, 60, 20);
    ProbeObject* second = NewTopLevel(&b, 60, 20);
    ProbeObject* plain = NewTopLevel(&c, 60, 20);
    // The decloaking object is only a child of plain. Prepare must therefore find cloaked objects
    // among the children of listed objects, not only among the list itself.
    ProbeObject* decloaking = NewShowing(&d, 30, 60, 20);
    plain->AddChild(decloaking);
    for (ProbeObject* object : { first, second, decloaking })
        object->mFlags |= GameObject::FLAG_CLOAKED;
    decloaking->mDecloaking = true;
    // All three objects go into one bucket of the list Prepare walks. Their insertion order is the
    // order the targets are expected in.
    AppLib::DepthDrawList list;
    list.SetBucketCount(1);
    for (ProbeObject* object : { first, second, plain })
        list.Insert(object);
    world.app->mCurrentShader = AppLib::SHADER_BASIC;
    // Prepare is entered in additive mode with alpha 40, so the checks can show it draws in mode 0
    // and restores both afterwards.
    device.SetDrawMode(1);
    device.SetColorRGBA(10, 20, 30, 40);
    device.ClearLog();

    AppLib::CloakPictures pictures;
    pictures.Prepare(&device, &list, 1);

    // One target a cloaked object, told apart by its tag, each cleared and
    // drawn into at the object's cloak alpha in the normal mode.
    const std::vector<DeviceCall> targets = device.CallsOf("GetSharedRenderTarget");
    ASSERT_EQ(targets.size(), 3u);
    // The tags of the three targets run consecutively, starting above 1.
    EXPECT_GT(targets[0].intValue, 1) << "apart from the targets drawn at once";
    EXPECT_EQ(targets[1].intValue, targets[0].intValue + 1);
    EXPECT_EQ(targets[2].intValue, targets[0].intValue + 2);
    EXPECT_EQ(device.CallsOf("Clear").size(), 3u);
    const std::vector<DeviceCall> draws = Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(DrawnImages(), (std::vector<Image*> { &a, &b, &d }));
    EXPECT_EQ(draws[0].color >> 24, 146u);
    EXPECT_EQ(draws[2].color >> 24, 255u) << "a decloaking object is drawn opaque";
    for (const DeviceCall& draw : draws)
        EXPECT_EQ(draw.drawMode, 0);
    EXPECT_EQ(device.GetRenderTarget(), device.GetScreenImage());
    // The colour and the render target are restored as well: alpha 40 and the screen.
    EXPECT_EQ(device.GetDrawMode(), 1) << "the device is left as found";
    EXPECT_EQ(device.GetColor().a, 40);

    // Each object finds its own picture while the device is in the state
    // it was drawn in.
    device.SetDrawMode(0);
    // These are mode 0 and alpha 146, the state first and second were drawn in. Find compares
    // against the device state at the time it is called.
    device.SetColorRGBA(255, 255, 255, 146);
    EXPECT_EQ(pictures.Find(first, &device), targets[0].image);
    EXPECT_EQ(pictures.Find(second, &device), targets[1].image);
    EXPECT_EQ(pictures.Find(plain, &device), nullptr);
    // The decloaking object's picture was drawn at alpha 255, so an ask made at alpha 146 does not
    // match it.
    EXPECT_EQ(pictures.Find(decloaking, &device), nullptr) << "drawn opaque, asked for at the cloak's alpha";
    device.SetDrawMode(1);
    EXPECT_EQ(pictures.Find(first, &device), nullptr) << "another draw mode";
    device.SetDrawMode(0);
    // Changing the colour registers alone is enough for Find to miss.
    const float tint[8] = { 1, 0, 0, 1, 0, 0, 0, 0 };
    device.SetPixelShaderConstants(0, tint, 8);
    EXPECT_EQ(pictures.Find(first, &device), nullptr) << "other colour registers";
    pictures.Clear();
    // These are plain registers, so the last miss comes only from Clear having dropped the
    // pictures.
    const float plainRegisters[8] = { 1, 1, 1, 1, 0, 0, 0, 0 };
    device.SetPixelShaderConstants(0, plainRegisters, 8);
    EXPECT_EQ(pictures.Find(first, &device), nullptr) << "cleared";
}

class CloakedOnBoardTest : public ::testing::Test {
protected:
    // Content is static so it can run in the initialiser of world, before the fixture has any
    // other state. It is the board content plus the normal map.
    static std::map<std::string, std::string> Content()
    {
        std::map<std::string, std::string> content = BoardWorld::BoardContent();
        content[std::string(kNormalMap) + ".png"] = BlankPng(8, 8);
        return content;
    }

    BoardWorld world { Content() };
    // The board reference must follow world, whose initialisation creates the board.
    TestBoard& board = *world.board;
};

TEST_F(CloakedOnBoardTest, ACloakedObjectDrawsFromThePicturePreparedBeforeTheFrame)
{
    auto* object = new ProbeObject();
    world.AddAnim("test/cloaked", MakeBakedTemplate({}));
    object->SetAnimByName("test/cloaked");
    object->mFlags |= GameObject::FLAG_CLOAKED;
    board.AddObject(object, true);
    AppLib::DepthDrawList list;
    list.SetBucketCount(1);
    list.Insert(object);
    RecordingGraphicsDevice& device = *world.device;
    // The third argument matches the one the fixture tests pass to Prepare.
    board.mCloakPictures.Prepare(&device, &list, 1);
    // The log entries are copied out here, so prepared stays valid after ClearLog.
    const std::vector<DeviceCall> prepared = device.CallsOf("GetSharedRenderTarget");
    ASSERT_EQ(prepared.size(), 1u);
    device.ClearLog();

    object->Draw(&device);

    EXPECT_TRUE(device.CallsOf("GetSharedRenderTarget").empty()) << "no picture drawn in the frame";
    EXPECT_TRUE(device.CallsOf("SetRenderTarget").empty());
    const std::vector<DeviceCall> textures = device.CallsOf("SetTextureImage");
    ASSERT_FALSE(textures.empty());
    // The prepared target's image is the first texture bound, so the frame reuses that picture
    // instead of drawing a new one.
    EXPECT_EQ(textures[0].image, prepared[0].image);
    EXPECT_EQ(device.CallsOf("DrawPrimitiveUP").size(), 1u);

    // Once the pictures are cleared, the same Draw falls back to fetching a target during the
    // frame.
    board.mCloakPictures.Clear();
    device.ClearLog();
    object->Draw(&device);
    EXPECT_EQ(device.CallsOf("GetSharedRenderTarget").size(), 1u) << "without it, drawn in the frame";
}

class ObjectDrawingWithoutNormalMapTest : public ObjectDrawingTest {
protected:
    // Builds the same fixture, but with no normal map in the content.
    ObjectDrawingWithoutNormalMapTest()
        : ObjectDrawingTest(false)
    {
    }
};

TEST_F(ObjectDrawingWithoutNormalMapTest, ACloakedObjectIsDrawnPlainlyAtItsAlpha)
{
    ProbeObject* object = NewTopLevel(&a, 60, 20);
    object->mFlags |= GameObject::FLAG_CLOAKED;
    object->Draw(&device);
    // Only the batched draw of the object's own picture happens, with no target, shader or quad.
    EXPECT_EQ(
        device.Ops(), (std::vector<std::string> { "IncBatchCount", "DrawImageMatrixAt", "DecBatchCount" }));
    EXPECT_EQ(Draws()[0].color >> 24, 146u);
}

TEST_F(BoardTest, TheSortKeyAddsTheHeightOnTheBoardForObjectsSortedByY)
{
    // Each row is tried on the board fixture. An object off the board, or not sorted by Y, keeps
    // its bare depth. In the rows, y 384 adds 0.5 to depth 0 and y 192 adds 0.25 to depth 1.
    const struct {
        bool sortByY;
        bool onBoard;
        float y;
        int depth;
        float key;
    } cases[] = {
        { true, true, 384, 0, 0.5f },
        { false, true, 384, 0, 0.0f },
        { true, true, 192, 1, 1.25f },
        { true, false, 384, 2, 2.0f },
    };
    for (const auto& test : cases) {
        auto object = std::make_unique<ProbeObject>();
        if (test.sortByY)
            object->mFlags |= GameObject::FLAG_SORT_BY_Y;
        object->mDepth = test.depth;
        object->SetPosXY(10, test.y);
        if (test.onBoard)
            board.AddObject(object.get(), true);
        EXPECT_FLOAT_EQ(object->GetSortDepth(), test.key);
        // The object is taken off the board before the unique_ptr deletes it at the end of the
        // iteration.
        if (test.onBoard)
            board.RemoveObject(object.get());
    }
}

TEST_F(ObjectDrawingTest, ACachedImageIsARenderTargetOfTheAnimsSizeNamedAfterTheObject)
{
    ProbeObject* coin = NewTopLevel(&a);
    coin->mClassName = "coin";
    // The call passes nullptr as the device, yet the draw and the target switches still show up in
    // the world device's log.
    std::unique_ptr<Image> image(coin->CreateCachedImage(nullptr));
    ASSERT_NE(image, nullptr);
    // The name is the class name followed by " cache rt". The size is the anim's 4x2 stage.
    EXPECT_EQ(image->GetName(), "coin cache rt");
    EXPECT_EQ(image->GetWidth(), 4);
    EXPECT_EQ(image->GetHeight(), 2);
    const std::vector<DeviceCall> targets = device.CallsOf("SetRenderTarget");
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].image, image.get());
    EXPECT_EQ(targets[1].image, device.GetScreenImage());
    // One draw goes into the image between the two target switches, and the second switch restores
    // the screen.
    EXPECT_EQ(Draws().size(), 1u);

    // Without an anim nothing is drawn and nothing made; an anim of no
    // size gets one pixel.
    ProbeObject bare;
    device.ClearLog();
    // An object with no anim returns nullptr from CreateCachedImage, and StampImage on it logs no
    // device call at all.
    EXPECT_EQ(bare.CreateCachedImage(&device), nullptr);
    bare.StampImage(image.get());
    EXPECT_TRUE(device.calls.empty());
    ProbeObject* empty = NewTopLevel(&a);
    // The anim has one frame with no records, so its stage has no size. The cached image for it is
    // 1x1.
    world.AddAnim("test/nothing", MakeBakedTemplate({ {} }));
    empty->SetAnimByName("test/nothing");
    std::unique_ptr<Image> dot(empty->CreateCachedImage(&device));
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->GetWidth(), 1);
    EXPECT_EQ(dot->GetHeight(), 1);
}

TEST_F(ObjectDrawingTest, StampingDrawsTheDisplayFrameScaledWithItsBoundsAtTheCorner)
{
    auto* object = new ProbeObject();
    owned.push_back(object);
    world.AddAnim(
        "test/frames", MakeBakedTemplate({ { ImageRecord(&a, 0, 0) }, { ImageRecord(&b, 10, 6) } }));
    object->SetAnimByName("test/frames");
    object->mDisplayValue = 1;
    object->mPreviewScale = { 0.5f, 0.25f };
    object->mFlags |= GameObject::FLAG_CLOAKED;
    Image target(&device);
    target.InitRenderTarget(8, 8, true);
    device.ClearLog();
    object->StampImage(&target);

    const std::vector<DeviceCall> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, &b);
    // The cloak flag changes only the stamped alpha, to 128, rather than taking the shader path.
    EXPECT_EQ(draws[0].color >> 24, 128u) << "a cloaked object stamps half-transparent";
    const AnimLib::Anim* anim = object->GetAnim();
    const Vec2 origin = *anim->GetOrigin();
    EXPECT_FLOAT_EQ(draws[0].matrix.m[0], 0.5f);
    EXPECT_FLOAT_EQ(draws[0].matrix.m[4], 0.25f);
    // The translation is the scale times the record's position minus the anim origin, less the
    // anim's bounds corner. With scale 0.5, that gives 0.5 * (10 - origin.x) - bounds.x.
    EXPECT_FLOAT_EQ(draws[0].matrix.m[2], 0.5f * (10 - origin.x) - anim->mBounds.x);
    EXPECT_FLOAT_EQ(draws[0].matrix.m[5], 0.25f * (6 - origin.y) - anim->mBounds.y);
    // The alpha is set back to 255 after the half-transparent stamp.
    EXPECT_EQ(device.GetColor().a, 255);
    std::vector<std::string> markers;
    for (const DeviceCall& call : device.CallsOf("SetPerfMarker"))
        markers.push_back(call.name);
    EXPECT_EQ(markers,
        (std::vector<std::string> { "GameObject::StampImage() : beginning",
            "GameObject::StampImage : drawing anim", "GameObject::StampImage : restoring old render target",
            "GameObject::StampImage : ending" }));
    EXPECT_EQ(device.GetRenderTarget(), device.GetScreenImage());
}

} // namespace
