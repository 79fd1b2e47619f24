// The playing field's objects: joining and leaving the board, the object
// pass of a step with its collision tests, and the look-ups and queries
// over the object list.
//
// Objects leave the board only through their dead flag: the pass that
// finds an object dead takes it off and queues it for deletion, and the
// object manager deletes it at its next update, after the step is done
// with it. Object updates and contact handlers may add objects (appended
// to the walk) but never take them off directly.

#include "src/games/basegame.h"

#include "src/gameobject.h"
#include "src/games/basegamelistener.h"

#include <algorithm>
#include <functional>

namespace AppLib {

namespace {

bool IsWaveMember(GameObject* object)
{
    return object->HasGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER);
}

bool IsLevelMember(GameObject* object)
{
    return object->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
}

// How many objects ahead of the walk their fields are fetched.
constexpr size_t kPrefetchAhead = 6;
// How many objects ahead the whole of an object that can collide is
// fetched, and its animation.
constexpr size_t kCollidableFetchAhead = 3;
constexpr size_t kAnimFetchAhead = 1;
// The object's lines fetched: the object model's and those of the first
// classes over it.
constexpr size_t kCollidableFetchBytes = sizeof(GameObject) + 128;
constexpr size_t kAnimFetchBytes = 512;

void FetchBytes(const void* start, size_t bytes)
{
    const auto* at = static_cast<const char*>(start);
    for (size_t offset = 0; offset < bytes; offset += 64)
        __builtin_prefetch(at + offset);
}

// Objects that can collide (vehicles, shots, the player) read most of
// themselves and their animation in their update, and lie among many
// that read a few lines (bubbles): the whole of each is fetched a little
// ahead, its animation when the object's own lines have come.
void FetchCollidableAhead(const BaseGame::ObjectList& objects, size_t i)
{
    if (i + kCollidableFetchAhead < objects.size()) {
        const GameObject* object = objects[i + kCollidableFetchAhead];
        if (object->mCollidable)
            FetchBytes(object, kCollidableFetchBytes);
    }
    if (i + kAnimFetchAhead < objects.size()) {
        const GameObject* object = objects[i + kAnimFetchAhead];
        if (object->mCollidable) {
            if (object->mAnim)
                FetchBytes(object->mAnim, kAnimFetchBytes);
            // The outline the update places, and the placed one.
            FetchBytes(object->mCollisionEdges.data(), object->mCollisionEdges.size() * sizeof(CollisionEdge));
            FetchBytes(object->mWorldEdges.data(), object->mWorldEdges.size() * sizeof(CollisionEdge));
        }
    }
}

// Bit of the flags of FindSegmentCollisions that tests every object.
constexpr int kTestEveryObject = 2;

// The depth the player's creature and its shots are drawn at.
constexpr int kPlayerShotDepth = 33;

// An object leaving the list and the place it was found at.
struct Leaving {
    size_t place;
    GameObject* object;
};

// Whether every leaving object is still where it was found, the places
// rising (a listener told of a leaving object may have changed the list).
bool StillInPlace(const BaseGame::ObjectList& objects, const std::vector<Leaving>& leaving)
{
    for (size_t k = 0; k < leaving.size(); ++k) {
        const Leaving& one = leaving[k];
        if (one.place >= objects.size() || objects[one.place] != one.object
            || (k > 0 && one.place <= leaving[k - 1].place))
            return false;
    }
    return true;
}

// Takes the leaving objects off the list, the others keeping their order:
// by their places in one sweep from the first when they are still there
// (true), else by looking each object up among the leaving ones.
bool EraseLeaving(BaseGame::ObjectList& objects, const std::vector<Leaving>& leaving)
{
    if (StillInPlace(objects, leaving)) {
        size_t kept = leaving.front().place;
        size_t next = 0;
        for (size_t at = kept; at < objects.size(); ++at) {
            if (next < leaving.size() && leaving[next].place == at)
                ++next;
            else
                objects[kept++] = objects[at];
        }
        objects.resize(kept);
        return true;
    }
    std::vector<GameObject*> sorted;
    for (const Leaving& one : leaving)
        sorted.push_back(one.object);
    std::sort(sorted.begin(), sorted.end(), std::less<GameObject*>());
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                      [&](GameObject* object) {
                          return std::binary_search(sorted.begin(), sorted.end(), object, std::less<GameObject*>());
                      }),
        objects.end());
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// Joining and leaving

void BaseGame::AddObject(GameObject* object, bool addNow)
{
    if (!object)
        return;
    if (IsUnderwater())
        object->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    if (addNow) {
        AppendObject(object);
        object->AddedToBoard(this);
    } else {
        mPendingObjects.push_back(object);
    }
    if (IsLevelMember(object))
        ++mActiveLevelMemberCount;
    if (IsWaveMember(object))
        ++mActiveWaveMemberCount;
    ++mClassCounts[object->GetInfoGroup()];
}

void BaseGame::AddPlayerShot(GameObject* shot, int /*unused*/)
{
    if (!shot)
        return;
    shot->SetZOrder(kPlayerShotDepth);
    AddObject(shot, false);
}

void BaseGame::AppendObject(GameObject* object)
{
    mObjects.push_back(object);
}

BaseGame::ObjectList::iterator BaseGame::RemoveObject(GameObject* object)
{
    const auto found = DetachObject(object, 0);
    if (found == mObjects.end())
        return found;
    mCollisionCandidates.Invalidate();
    return mObjects.erase(found);
}

BaseGame::ObjectList::iterator BaseGame::FindListed(GameObject* object, size_t from)
{
    const auto start = mObjects.begin() + static_cast<std::ptrdiff_t>(std::min(from, mObjects.size()));
    const auto after = std::find(start, mObjects.end(), object);
    if (after != mObjects.end())
        return after;
    const auto before = std::find(mObjects.begin(), start, object);
    return before != start ? before : mObjects.end();
}

BaseGame::ObjectList::iterator BaseGame::DetachObject(GameObject* object, size_t from)
{
    if (!object)
        return mObjects.end();
    if (object->AsEnemy() && IsPlaying())
        DropLoot(object);
    object->RemovedFromBoard(this);
    --mClassCounts[object->GetInfoGroup()];
    if (FindListed(object, from) == mObjects.end()) {
        // A pending object must not join later, nor be deleted again by
        // whoever empties the pending list after its remover deleted it.
        const auto pending = std::find(mPendingObjects.begin(), mPendingObjects.end(), object);
        if (pending != mPendingObjects.end())
            mPendingObjects.erase(pending);
        return mObjects.end();
    }
    // A copy: a listener may take itself off the list when told.
    const std::vector<BaseGameListener*> listeners = mListeners;
    for (BaseGameListener* listener : listeners)
        listener->ObjectRemoved(object);
    // Looked for again: a listener may have changed the list.
    return FindListed(object, from);
}

void BaseGame::RemoveDeadObjects()
{
    // The dead objects the walk met on the list come in list order, so
    // each is looked for from the place of the one before. They stay
    // listed (dead) until all are told, then go in one sweep.
    std::vector<Leaving> leaving;
    size_t place = 0;
    const size_t listed = mObjects.size();
    for (GameObject* dead : mDeadObjects) {
        const auto found = DetachObject(dead, place);
        if (found != mObjects.end()) {
            place = static_cast<size_t>(found - mObjects.begin());
            leaving.push_back({ place, dead });
        }
        if (dead == mWhirlpool)
            mWhirlpool = nullptr;
        QueueForDeletion(dead);
    }
    if (leaving.empty())
        return;
    // A listener told of a leaving object may have added to the list: the
    // candidates are then taken again.
    const bool grown = mObjects.size() != listed;
    if (!EraseLeaving(mObjects, leaving) || grown) {
        mCollisionCandidates.Invalidate();
        return;
    }
    // Most steps some bubbles leave: the candidates follow them out rather
    // than look at the flag of every object on the board again.
    std::vector<size_t> places;
    places.reserve(leaving.size());
    for (const Leaving& one : leaving)
        places.push_back(one.place);
    mCollisionCandidates.Drop(places);
}

void BaseGame::RemoveAllEnemies(bool includeLevelMembers)
{
    for (size_t i = 0; i < mObjects.size(); ++i) {
        GameObject* object = mObjects[i];
        if (!includeLevelMembers && IsLevelMember(object))
            continue;
        if (object->mFlags & GameObject::FLAG_LARGE)
            continue;
        if (object->AsEnemy() && object->AsEnemyVehicle()) {
            // Dies without a killer and drops nothing.
            object->mLootKinds.clear();
            object->Die(nullptr);
            object->SetDead(true);
        } else if (object->AsProjectile() && (object->mFlags & GameObject::FLAG_ENEMY_SHOT)) {
            object->SetDead(true);
        }
    }
    // Enemies and their shots still waiting never join; nothing else refers
    // to them.
    ObjectList staying;
    for (GameObject* pending : mPendingObjects) {
        if (pending->AsEnemy() || (pending->mFlags & GameObject::FLAG_ENEMY_SHOT))
            QueueForDeletion(pending);
        else
            staying.push_back(pending);
    }
    mPendingObjects.swap(staying);
    mSubAllowanceRemaining = 0;
}

// ---------------------------------------------------------------------------
// The object pass

void BaseGame::UpdateObjects()
{
    ContactMap contacts;
    mDeadObjects.clear();
    int waveMembers = 0;
    int levelMembers = 0;
    int groundMembers = 0;
    int largeObjects = 0;

    // By index, the length read again each time: objects added at once
    // during the walk are reached in it too.
    mBroadPhase.BeginPass();
    for (size_t i = 0; i < mObjects.size(); ++i) {
        GameObject* object = mObjects[i];
        if (i + kPrefetchAhead < mObjects.size())
            mObjects[i + kPrefetchAhead]->PrefetchWalkedFields();
        FetchCollidableAhead(mObjects, i);
        if (object->IsDead()) {
            if (IsLevelMember(object) || (IsWaveMember(object) && mLevelMemberTotal == 0))
                mWinPoint = object->GetPos();
            mDeadObjects.push_back(object);
            continue;
        }
        if (IsWaveMember(object)) {
            ++waveMembers;
            if (object->IsGroundVehicle())
                ++groundMembers;
        }
        if (IsLevelMember(object))
            ++levelMembers;
        const bool large = object->IsLarge();
        object->Update();
        CollideObject(object, contacts, static_cast<int>(i) + 1);
        if (large)
            ++largeObjects;
    }
    mBroadPhase.EndPass();

    for (auto& [object, list] : contacts)
        object->HandleContacts(list);

    RemoveDeadObjects();

    // By index: an object joining may add more that wait, which join too.
    for (size_t i = 0; i < mPendingObjects.size(); ++i) {
        GameObject* joining = mPendingObjects[i];
        AppendObject(joining);
        joining->TransformCollisionEdges();
        joining->AddedToBoard(this);
        if (IsWaveMember(joining))
            ++waveMembers;
        if (IsLevelMember(joining))
            ++levelMembers;
    }
    mPendingObjects.clear();

    mActiveWaveMemberCount = waveMembers;
    mActiveLevelMemberCount = levelMembers;
    mActiveGroundMemberCount = groundMembers;
    mActiveLargeCount = largeObjects;

    if (levelMembers == 0 && IsPlaying() && mPlayer && mPlayer->GetHitPoints() > 0
        && (!IsUnderwater() || IsLevelComplete()))
        StartLevelWin(mWinPoint.x, mWinPoint.y);
}

void BaseGame::CollideObject(GameObject* object, ContactMap& contacts, int firstIndex)
{
    if (object->CanCollide(false)) {
        // Objects that are not collidable test nothing with anyone, nor do
        // objects too far apart to touch.
        mBroadPhase.ForEachNear(mObjects, static_cast<size_t>(firstIndex), object, mCollisionCandidates,
            [&](GameObject* other) {
                if (!other->IsDead())
                    CollidePair(object, other, contacts);
            });
    }
    // The child count read again after each child.
    for (size_t c = 0; c < object->mChildren.size(); ++c) {
        GameObject* child = object->mChildren[c];
        if (child->IsDead())
            mDeadObjects.push_back(child);
        else
            CollideObject(child, contacts, firstIndex);
    }
}

void BaseGame::CollidePair(GameObject* a, GameObject* b, ContactMap& contacts)
{
    if (a == b)
        return;
    if (b->CanCollide(false) && (b->CanBeHitBy(a) || a->CanCollideWith(b, 0)))
        TouchPair(a, b, contacts);

    // Without a collision shape of its own, b may still have children that
    // have one.
    if (!b->mChildren.empty() && b->CanCollide(true)) {
        for (size_t c = 0; c < b->mChildren.size(); ++c)
            CollidePair(a, b->mChildren[c], contacts);
    }
}

void BaseGame::TouchPair(GameObject* a, GameObject* b, ContactMap& contacts)
{
    Contact first;
    bool touching = a->Intersects(b, &first);
    if (!touching) {
        const Vec2 bPoint = b->GetCollisionPos();
        const Vec2 aPoint = a->GetCollisionPos();
        if (a->ContainsPoint(bPoint)) {
            first.x = bPoint.x;
            first.y = bPoint.y;
            touching = true;
        } else if (b->ContainsPoint(aPoint)) {
            first.x = aPoint.x;
            first.y = aPoint.y;
            touching = true;
        }
        first.other = b;
    }
    if (!touching)
        return;
    contacts[a].push_back(first);
    const bool bDamages = b->CanDamage(a, 0);
    const bool bCollidesWithA = b->CanCollideWith(a, 0);
    if (bCollidesWithA || bDamages) {
        Contact second;
        second.x = first.x;
        second.y = first.y;
        second.other = a;
        second.canDamage = bDamages;
        second.collides = bCollidesWithA;
        contacts[b].push_back(second);
    }
}

bool BaseGame::FindCollisions(GameObject* object, std::vector<Contact>& contacts, int flags)
{
    for (size_t i = 0; i < mObjects.size(); ++i) {
        GameObject* other = mObjects[i];
        if (other == object || !other->CanCollideWith(object, flags))
            continue;
        Contact contact;
        if (object->Intersects(other, &contact))
            contacts.push_back(contact);
    }
    return !contacts.empty();
}

bool BaseGame::FindSegmentCollisions(
    GameObject* ignored, Vec2 from, Vec2 to, std::vector<Contact>& contacts, int flags)
{
    const bool filtered = ignored && !(flags & kTestEveryObject);
    for (size_t i = 0; i < mObjects.size(); ++i) {
        GameObject* other = mObjects[i];
        if (other == ignored)
            continue;
        if (filtered && !other->CanCollideWith(ignored, flags) && !ignored->CanCollideWith(other, flags))
            continue;
        other->IntersectSegment(from.x, from.y, to.x, to.y, &contacts);
    }
    return !contacts.empty();
}

void BaseGame::KillObjectsInRange(float x1, float x2, GameObject* spared)
{
    for (GameObject* object : mObjects) {
        if (object == spared || !(object->mFlags & GameObject::FLAG_CLEARABLE))
            continue;
        const float x = object->GetPos().x;
        if (x >= x1 && x <= x2)
            object->SetDead(true);
    }
}

// ---------------------------------------------------------------------------
// Look-ups

GameObject* BaseGame::FindObject(GameObject* object)
{
    const auto found = std::find(mObjects.begin(), mObjects.end(), object);
    return found == mObjects.end() ? nullptr : object;
}

GameObject* BaseGame::GetObjectById(int id)
{
    for (GameObject* object : mObjects) {
        if (object->mId == id)
            return object;
    }
    return nullptr;
}

void BaseGame::RemoveListener(BaseGameListener* listener)
{
    const auto found = std::find(mListeners.begin(), mListeners.end(), listener);
    if (found != mListeners.end())
        mListeners.erase(found);
}

} // namespace AppLib
