// The broad phase of the collision pass against the walk over every pair:
// the same seeded boards, crowded with circles and polygons that move, turn,
// have owners and children, some with locked shapes, some whose transform
// is left marked dirty with their polygon up to date, and whose updates
// move, add, remove, kill and turn other objects collidable in the middle
// of the pass, must hand every object the same contacts in the same order
// both ways.

#include "src/games/basegame.h"

#include "appframework/mtrandom.h"
#include "src/gameobjectmanager.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::CollisionBounds;
using AppLib::Contact;
using AppLib::GameObject;

// One contact as its object was handed it.
struct Seen {
    int step = 0;
    int other = -1;
    float x = 0;
    float y = 0;
    bool canDamage = false;
    bool collides = false;

    bool operator==(const Seen& b) const
    {
        return step == b.step && other == b.other && x == b.x && y == b.y && canDamage == b.canDamage
            && collides == b.collides;
    }
};

class ScatterObject;

// One run of a scenario: its random numbers, its objects by ordinal (null
// once deleted) and the contacts each was handed.
struct Run {
    explicit Run(uint32_t seed, bool withBounds)
        : random(seed)
        , bounded(withBounds)
    {
    }

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    bool Chance(float share) { return Uniform(0, 1) < share; }
    // A live object of the run, or null.
    ScatterObject* Pick()
    {
        const auto index = std::uniform_int_distribution<size_t>(0, objects.size() - 1)(random);
        return objects[index];
    }

    std::mt19937 random;
    // Whether the objects tell their bounds: false walks every pair.
    bool bounded;
    TestBoard* board = nullptr;
    int step = 0;
    std::vector<ScatterObject*> objects;
    std::map<int, std::vector<Seen>> seen;
    // Events of the updates that change other objects.
    int events = 0;
};

int OrdinalOf(GameObject* object);

// A circle or polygon that drifts and turns, notes the contacts it is
// handed and, in its update, now and then changes another object.
class ScatterObject : public ProbeObject {
public:
    ScatterObject(Run& run, bool polygon)
        : mRun(run)
        , mOrdinal(static_cast<int>(run.objects.size()))
    {
        run.objects.push_back(this);
        // Drawn in both runs alike; only the bounded run heeds it.
        const bool boundless = run.Chance(0.05f);
        mBounded = run.bounded && !boundless;
        if (polygon) {
            SetAnimByName(run.Chance(0.5f) ? "test/hull" : "test/wedge");
            SetScaleUniform(run.Uniform(0.3f, 1.5f));
            // A locked shape's next update goes by the dirty mark a rebuild
            // in the pass clears.
            if (run.Chance(0.1f)) {
                UpdateBounds();
                LockCollisionShape(true);
            }
        } else {
            SetRadius(run.Uniform(4.0f, 60.0f));
        }
        SetAngle(run.Uniform(0.0f, 6.28f));
        mVelocity = { run.Uniform(-6.0f, 6.0f), run.Uniform(-6.0f, 6.0f) };
        mSpin = run.Uniform(-0.1f, 0.1f);
        mSteady = run.Chance(0.4f);
        SetFlags(1u << std::uniform_int_distribution<int>(0, 3)(run.random));
        SetCollideFlags(std::uniform_int_distribution<uint32_t>(0, 15)(run.random), false);
        SetDamageFlags(std::uniform_int_distribution<uint32_t>(0, 15)(run.random));
        if (run.Chance(0.05f))
            mCollisionType = COLLISION_NONE;
        if (run.Chance(0.1f))
            SetCollidable(false);
    }
    ~ScatterObject() override
    {
        mRun.objects[static_cast<size_t>(mOrdinal)] = nullptr;
        // An owner that is gone owns nothing: its memory may hold a new
        // object in one run and not in the other.
        for (ScatterObject* object : mRun.objects) {
            if (object && object->mOwner == this)
                object->SetOwner(nullptr);
        }
    }

    bool GetCollisionBounds(CollisionBounds* out) override
    {
        return mBounded && GameObject::GetCollisionBounds(out);
    }

    void HandleContacts(std::vector<Contact>& list) override
    {
        for (const Contact& contact : list) {
            mRun.seen[mOrdinal].push_back(
                { mRun.step, OrdinalOf(contact.other), contact.x, contact.y, contact.canDamage, contact.collides });
        }
    }

    void Update() override
    {
        if (mSteady) {
            // Moves before its update and sets its angle again unchanged
            // after it, as enemies do: its transform is marked dirty while
            // its polygon stands as the update rebuilt it.
            SetPos({ mPos.x + mVelocity.x, mPos.y + mVelocity.y });
            SetAngle(mAngle + mSpin);
            ProbeObject::Update();
            SetAngle(mAngle);
        } else {
            ProbeObject::Update();
            SetPos({ mPos.x + mVelocity.x, mPos.y + mVelocity.y });
            SetAngle(mAngle + mSpin);
        }
        // Back into the field.
        if (mPos.x < -100 || mPos.x > 1100)
            mVelocity.x = -mVelocity.x;
        if (mPos.y < -100 || mPos.y > 800)
            mVelocity.y = -mVelocity.y;
        if (mRun.Chance(0.15f))
            ActOnAnother();
    }

    int Ordinal() const { return mOrdinal; }

private:
    void ActOnAnother();

    Run& mRun;
    int mOrdinal;
    bool mBounded = true;
    bool mSteady = false;
    Vec2 mVelocity;
    float mSpin = 0;
};

int OrdinalOf(GameObject* object)
{
    auto* scatter = dynamic_cast<ScatterObject*>(object);
    return scatter ? scatter->Ordinal() : -1;
}

bool IsOnBoard(TestBoard& board, GameObject* object)
{
    return std::find(board.mObjects.begin(), board.mObjects.end(), object) != board.mObjects.end();
}

// A new object somewhere in the field; some are owned by another, some
// have children of their own.
ScatterObject* MakeObject(Run& run, int depth = 0)
{
    auto* object = new ScatterObject(run, run.Chance(0.5f));
    object->SetPosXY(run.Uniform(0.0f, 1000.0f), run.Uniform(0.0f, 700.0f));
    if (ScatterObject* owner = run.Pick(); owner && owner != object && run.Chance(0.2f))
        object->SetOwner(owner);
    if (depth < 2 && run.Chance(0.2f)) {
        ScatterObject* child = MakeObject(run, depth + 1);
        child->SetPosXY(run.Uniform(-80.0f, 80.0f), run.Uniform(-80.0f, 80.0f));
        object->AddChild(child);
    }
    return object;
}

void ScatterObject::ActOnAnother()
{
    ScatterObject* target = mRun.Pick();
    const int action = std::uniform_int_distribution<int>(0, 9)(mRun.random);
    ++mRun.events;
    if (!target || target == this)
        return;
    TestBoard& board = *mRun.board;
    switch (action) {
    case 0:
        target->SetPosXY(mRun.Uniform(0.0f, 1000.0f), mRun.Uniform(0.0f, 700.0f));
        break;
    case 1:
        target->SetCollidable(!target->mCollidable);
        break;
    case 2:
        target->SetDead(true);
        break;
    case 3:
        // Taken off at once, as a remover would.
        if (IsOnBoard(board, target)) {
            board.RemoveObject(target);
            AppLib::GameObjectManager::Get()->QueueDelete(target);
        }
        break;
    case 4:
        board.AddObject(MakeObject(mRun), true);
        break;
    case 5:
        board.AddObject(MakeObject(mRun), false);
        break;
    case 6:
        if (!target->IsDead())
            target->AddChild(MakeObject(mRun, 2));
        break;
    case 7:
        if (!target->mChildren.empty())
            target->RemoveChild(target->mChildren.front(), true);
        break;
    case 8:
        target->SetScaleUniform(mRun.Uniform(0.3f, 1.5f));
        break;
    default:
        target->SetAngle(mRun.Uniform(0.0f, 6.28f));
        break;
    }
}

// A polygon anim: its one frame carries the outline as "collision".
std::unique_ptr<AnimLib::Anim> OutlineAnim(std::vector<Vec2> outline, int width, int height)
{
    std::vector<AnimLib::AnimFrame> frames { { ShapeRecord("collision", std::move(outline)), EndRecord() } };
    auto anim = MakeBakedTemplate(std::move(frames), { { "idle", { 0, 1 } } });
    anim->mRect = { 0, 0, width, height };
    return anim;
}

// Runs the scenario of the seed and answers what each object was handed.
std::map<int, std::vector<Seen>> Play(uint32_t seed, bool bounded, int* events = nullptr)
{
    BoardWorld world({}, [](GameWorld& w) {
        w.AddAnim("test/hull",
            OutlineAnim({ { 0, 32 }, { 32, 0 }, { 128, 0 }, { 160, 32 }, { 128, 64 }, { 32, 64 } }, 160, 64));
        w.AddAnim("test/wedge", OutlineAnim({ { 0, 0 }, { 90, 45 }, { 0, 90 } }, 90, 90));
    });
    SeedRandom(seed);
    Run run(seed, bounded);
    run.board = world.board;
    for (int i = 0; i < 60; ++i)
        world.board->AddObject(MakeObject(run), true);
    for (run.step = 0; run.step < 40; ++run.step)
        world.Update();
    if (events)
        *events = run.events;
    world.DeleteBoard();
    return run.seen;
}

// The first difference of the two, or "" when they are the same.
std::string FirstDifference(const std::map<int, std::vector<Seen>>& near, const std::map<int, std::vector<Seen>>& all)
{
    std::ostringstream out;
    for (const auto& [ordinal, list] : all) {
        const auto found = near.find(ordinal);
        const std::vector<Seen> none;
        const std::vector<Seen>& other = found == near.end() ? none : found->second;
        for (size_t i = 0; i < std::max(list.size(), other.size()); ++i) {
            if (i < list.size() && i < other.size() && list[i] == other[i])
                continue;
            out << "object " << ordinal << ", contact " << i << ": every pair ";
            if (i < list.size())
                out << "step " << list[i].step << " with " << list[i].other;
            else
                out << "nothing";
            out << ", broad phase ";
            if (i < other.size())
                out << "step " << other[i].step << " with " << other[i].other;
            else
                out << "nothing";
            return out.str();
        }
    }
    if (near.size() != all.size())
        return "the broad phase handed contacts to objects that got none";
    return "";
}

TEST(CollisionBroadPhaseTest, DeliversTheContactsOfTheWalkOverEveryPairInItsOrder)
{
    for (const uint32_t seed : { 1u, 2u, 3u, 4u, 5u, 6u }) {
        SCOPED_TRACE(seed);
        int events = 0;
        const auto all = Play(seed, false, &events);
        const auto near = Play(seed, true);
        size_t contacts = 0;
        for (const auto& [ordinal, list] : all)
            contacts += list.size();
        // The boards are crowded and busy enough to show a fault.
        ASSERT_GT(contacts, 500u);
        ASSERT_GT(events, 200);
        EXPECT_EQ(FirstDifference(near, all), "");
    }
}

} // namespace
