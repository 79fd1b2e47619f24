/*
 * Implements the behaviour shared by player-side objects. A head keeps a list of attached buddies
 * by both pointer and id, sends commands to them, moves them with itself and disposes of them when
 * it goes. Every buddy access goes through GetBuddies, which first drops any entry whose id no
 * longer finds the same live object. This keeps the pointer and id vectors aligned index for
 * index. A hit passes the immunity, kill, invulnerability and flash checks before the base hit
 * handling, then costs at most one heart's worth of points.
 */
#include "src/playerobject.h"

#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobjectmanager.h"
#include "src/games/basegame.h"
#include "src/legs/playerbuddy.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <algorithm>

namespace AppLib {

namespace {

// Z order given to each buddy by AddBuddy.
constexpr int kBuddyDepth = 34;

} // namespace

PlayerObject::PlayerObject()
{
    // The per-heart cap is read once, at construction; RestoreHitPoints reads the tuning value
    // itself instead of using this field.
    mHitPointsPerHeart = GetTuningInt(0, TUNING_KEY, 20);
    mInvulnerable = false;
}

PlayerObject::~PlayerObject()
{
    // Buddies the board has already deleted are pruned by GetBuddies first, so only live ones are
    // dismissed.
    RemoveAllBuddies();
}

PlayerObject* PlayerObject::AsPlayerObject()
{
    return this;
}

PlayerBuddy* PlayerObject::AsPlayerBuddy()
{
    return nullptr;
}

void PlayerObject::LoadParms()
{
    GameObject::LoadParms();
}

// ---------------------------------------------------------------------------
// Board, update and hits

void PlayerObject::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    // GetBuddies returns a copy, so the loop walks a snapshot of the pruned list.
    for (PlayerObject* buddy : GetBuddies()) {
        // Only a buddy on no board is added, so one already placed is never added twice.
        if (!buddy->mBoard)
            board->AddObject(buddy, true);
        // Example: with the head at x=100, a buddy at (40, 60) moves to (100, 60).
        buddy->SetPosXY(mPos.x, buddy->mPos.y);
    }
}

void PlayerObject::Update()
{
    GameObject::Update();
    // Counts down by the system's update interval each step; it may go below 0, which the > 0
    // checks treat as expired.
    if (mHitImmunityTime > 0)
        mHitImmunityTime -= gGameApp->GetSystem().GetUpdateInterval();
}

void PlayerObject::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // Checked before GameObject::TakeHit, so an ignored hit has no effect at all.
    if (mHitImmunityTime > 0 || IsKilled() || IsInvulnerable() || mHitFlashTime > 0)
        return;
    GameObject::TakeHit(attacker, damage, x, y);
    // Zero damage still runs the base handling but costs no points, starts no flash and plays no
    // sound.
    if (damage == 0)
        return;
    // One hit never takes more than one heart.
    const int loss = std::min(damage, mHitPointsPerHeart);
    // Setting the flash here makes the mHitFlashTime check above block further hits until it ends.
    mHitFlashTime = GetHitCooldown();
    // Example: with 20 per heart, 35 damage against 50 points takes 20 and leaves 30; 5 damage
    // against 3 points leaves 0 through the max.
    SetHitPoints(std::max(0, mHitPoints - loss));
    // The pitch is drawn between two tuning floats whose defaults are -2 and 2.
    gGameApp->PlaySoundFile("SOUND_HURT", 0.0f,
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)), 1.0f,
        false, true, false);
}

void PlayerObject::RestoreHitPoints()
{
    // Example: 3 hearts with the tuning default of 20 give 60 hit points; the count comes from the
    // application's profile, not from mProfile.
    SetHitPoints(gGameApp->mProfile->GetHeartCount() * GetTuningInt(0, TUNING_KEY, 20));
}

// ---------------------------------------------------------------------------
// Messages

std::string PlayerObject::DoCommand(const std::string& command)
{
    // Buddies are asked first, in list order, so a buddy's non-empty reply takes precedence even
    // for "recharge".
    for (PlayerObject* buddy : GetBuddies()) {
        std::string reply = buddy->DoCommand(command);
        if (!reply.empty())
            return reply;
    }
    if (command == "recharge")
        return "ok";
    return GameObject::DoCommand(command);
}

bool PlayerObject::IsBuddyAttackReady(int index)
{
    const std::vector<PlayerObject*> buddies = GetBuddies();
    // A dead owner reports not ready without asking the buddy.
    if (index < 0 || index >= static_cast<int>(buddies.size()) || mHitPoints <= 0)
        return false;
    return buddies[static_cast<size_t>(index)]->DoCommand("attackready") == "ok";
}

// ---------------------------------------------------------------------------
// Buddies

std::vector<PlayerObject*> PlayerObject::GetBuddies()
{
    ForgetDeletedBuddies();
    return mBuddies;
}

void PlayerObject::ForgetDeletedBuddies()
{
    // Walks backwards so that erasing index i does not shift the indices still to be visited.
    for (size_t i = mBuddies.size(); i-- > 0;) {
        // A buddy is kept only while the lookup by its stored id returns that very pointer.
        if (FindLiveObject(mBuddyIds[i]) != mBuddies[i]) {
            // Both vectors are erased at the same index to keep them aligned.
            mBuddies.erase(mBuddies.begin() + static_cast<std::ptrdiff_t>(i));
            mBuddyIds.erase(mBuddyIds.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void PlayerObject::SetPosWithBuddies(float x, float y)
{
    SetPosXY(x, y);
    for (PlayerObject* buddy : GetBuddies()) {
        // Only real buddy objects are repositioned; any other player object in the list stays
        // where it is.
        if (PlayerBuddy* placed = buddy->AsPlayerBuddy())
            placed->PlaceNearOwner();
    }
}

void PlayerObject::AddBuddyByName(std::string className)
{
    for (PlayerObject* buddy : GetBuddies()) {
        if (buddy->GetInfoGroup() == className)
            return;
    }
    GameObject* created = GetObjectFactory().CreateObjectByName(className, true, false);
    PlayerObject* player = created ? created->AsPlayerObject() : nullptr;
    // The created object must be both a player object and a buddy; anything else is deleted here
    // without being attached.
    if (player && player->AsPlayerBuddy())
        AddBuddy(player);
    else
        delete created;
}

void PlayerObject::AddBuddy(PlayerObject* buddy)
{
    const std::vector<PlayerObject*> buddies = GetBuddies();
    if (!buddy || std::find(buddies.begin(), buddies.end(), buddy) != buddies.end())
        return;
    mBuddies.push_back(buddy);
    // The id is stored alongside so that ForgetDeletedBuddies can later notice the buddy's
    // deletion.
    mBuddyIds.push_back(buddy->mId);
    buddy->SetAttached(true);
    buddy->SetZOrder(kBuddyDepth);
}

void PlayerObject::RemoveAllBuddies()
{
    for (PlayerObject* buddy : GetBuddies())
        Dismiss(buddy);
    // The lists are emptied right after dismissal, so no buddy is dismissed twice through this
    // object.
    mBuddies.clear();
    mBuddyIds.clear();
}

void PlayerObject::Dismiss(PlayerObject* buddy)
{
    // A buddy that left the board may already wait in the deletion queue
    // (the board queues everything it clears): queueing never deletes twice.
    if (buddy->mBoard)
        buddy->SetDead(true);
    else if (GameObjectManager* objects = GameObjectManager::Get())
        objects->QueueDelete(buddy);
}

// ---------------------------------------------------------------------------
// The player's input and switches

void PlayerObject::SetProfile(PlayerProfile* profile)
{
    mProfile = profile;
}

void PlayerObject::RollLeft() { }

void PlayerObject::RollRight() { }

void PlayerObject::StopRolling() { }

void PlayerObject::Attack() { }

void PlayerObject::SetAttached(bool attached)
{
    mAttached = attached;
}

void PlayerObject::SetAttackEnabled(bool enable, bool /*flash*/)
{
    mAttackEnabled = enable;
}

bool PlayerObject::AllowsSpawning()
{
    return true;
}

} // namespace AppLib
