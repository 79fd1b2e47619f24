/*
 * Builds the cloaked manta with two cloaked bulbs, pins the bulbs to the anim objects "ball0" and
 * "ball1" after every update, and decloaks the manta when the player touches it or the last bulb
 * leaves the board. The bulbs are made with the manta and deleted by it until it joins a board.
 * From then on they are queued on the board, and the manta only marks them dead. While on a board
 * the manta is one of its listeners, so ObjectRemoved tells it when each bulb is gone.
 */
#include "src/vehicles/manta.h"

#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(CloakedManta);

namespace {

constexpr const char* kMantaAnim = "images/vehicles/manta.m5k";

} // namespace

MantaWeakSpot::MantaWeakSpot()
{
    mCollideFlags = FLAG_LIMB | FLAG_PLAYER_SHOT;
    SetDamageFlags(FLAG_LIMB | FLAG_PLAYER_SHOT);
    mFlags |= FLAG_NOT_EDIBLE;
    mFlags |= FLAG_CLOAKED;
    SetHitPoints(GetTuningInt(0, TUNING_KEY, 20));
}

void MantaWeakSpot::Load()
{
    SetAnimByName(kMantaAnim);
    PlayAnim("bulb", true);
}

CloakedManta::CloakedManta()
{
    mFlags |= FLAG_CLOAKED;
    mBaseSpeed = 0.45f;
    mTargetSpeed = 0.45f;
    mDifficulty = 45;
    mFlipNormals = true;
    SetRightOfWay(GetTuningFloat(0, TUNING_KEY, 1.5f));
    // One bulb per slot, so mWeakSpotCount ends at 2 and counts down in ObjectRemoved.
    for (MantaWeakSpot*& bulb : mWeakSpots) {
        bulb = new MantaWeakSpot();
        ++mWeakSpotCount;
    }
}

CloakedManta::~CloakedManta()
{
    if (mBoard)
        mBoard->RemoveListener(this);
    for (MantaWeakSpot*& bulb : mWeakSpots) {
        // On a board the bulb was handed to it, so it is only marked dead for the board to remove;
        // off a board the manta still holds it and deletes it.
        if (bulb && mBoard)
            bulb->SetDead(true);
        else
            delete bulb;
        bulb = nullptr;
    }
}

void CloakedManta::Load()
{
    SetAnimByName(kMantaAnim);
    for (MantaWeakSpot* bulb : mWeakSpots)
        bulb->Load();
    PlaceWeakSpots();
}

void CloakedManta::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    for (MantaWeakSpot* bulb : mWeakSpots)
        board->AddObject(bulb, false);
    // The bulbs are in place before the first draw.
    Update();
    // Removing before appending keeps the manta on the listener list just once, even if it joins
    // again.
    board->RemoveListener(this);
    board->mListeners.push_back(this);
}

void CloakedManta::RemovedFromBoard(BaseGame* board)
{
    board->RemoveListener(this);
    for (MantaWeakSpot*& bulb : mWeakSpots) {
        if (bulb)
            bulb->SetDead(true);
        bulb = nullptr;
    }
    EnemyVehicle::RemovedFromBoard(board);
}

bool CloakedManta::TouchesPlayer()
{
    GameObject* player = mBoard ? mBoard->mPlayer : nullptr;
    if (!player)
        return false;
    Contact contact;
    // An overlap alone is not enough: the contact must name the player itself.
    return Intersects(player, &contact) && contact.other == player;
}

void CloakedManta::Update()
{
    EnemyVehicle::Update();
    if (!mDecloaking && (mFlags & FLAG_CLOAKED) && TouchesPlayer())
        Decloak(false, true, false);
    PlaceWeakSpots();
}

void CloakedManta::PlaceWeakSpots()
{
    const Vec2 world = GetWorldPos();
    for (int i = 0; i < 2; ++i) {
        MantaWeakSpot* bulb = mWeakSpots[i];
        if (!bulb)
            continue;
        Vec2 offset;
        AnimObjectOffset(StrFormat("ball%d", i), false, { 0, 0 }, &offset);
        bulb->mAngle = mAngle;
        bulb->MarkTransformDirty();
        bulb->UpdateFacing(false);
        bulb->mPos = { world.x + offset.x, world.y + offset.y };
        bulb->MarkTransformDirty();
    }
}

void CloakedManta::ObjectRemoved(GameObject* object)
{
    for (MantaWeakSpot*& bulb : mWeakSpots) {
        if (bulb != object)
            continue;
        bulb = nullptr;
        --mWeakSpotCount;
        // While a bulb remains the manta stays cloaked and inedible; only the last removal clears
        // FLAG_NOT_EDIBLE and decloaks it audibly.
        if (mWeakSpotCount > 0)
            continue;
        EnemyVehicle::ClearFlags(FLAG_NOT_EDIBLE);
        if (!mDecloaking && (mFlags & FLAG_CLOAKED))
            Decloak(true, false, false);
    }
}

} // namespace AppLib
