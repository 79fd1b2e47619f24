/*
 * A crushable road sign made of two objects: the Billboard itself at depth 34, and a plain
 * back-piece GameObject at depth 30 that the billboard creates, puts on the board beside itself
 * and drives. AddedToBoard picks sign 1 or 2, and both pieces play the same "roadsign<n>" label.
 * Die plays "roadsign<n>_crush" on both pieces. RemovedFromBoard lets go of the back piece, so the
 * destructor only queues a back piece that never joined a board.
 */
#include "src/billboard.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/gameobjectmanager.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(Billboard);

namespace {

constexpr const char* kSignAnim = "images/city/common/billboards.m5k";
constexpr const char* kBackAnim = "images/city/common/Billboards2.m5k";
// The sign draws in front of the creature (depth 33), its back behind.
constexpr int kSignZOrder = 34;
constexpr int kBackZOrder = 30;

} // namespace

Billboard::Billboard()
    : mBackObject(new GameObject())
{
    mFlags |= FLAG_CLEARABLE | FLAG_SORT_BY_Y;
    mCollideFlags = FLAG_LIMB;
    mHitPoints = GetTuningInt(0, TUNING_KEY, 1);
    mMaxHitPoints = mHitPoints;
    mDamage = 0;
}

Billboard::~Billboard()
{
    if (mBackObject)
        GameObjectManager::Get()->QueueDelete(mBackObject);
}

void Billboard::Load()
{
    SetAnimByName(kSignAnim);
    mBackObject->SetAnimByName(kBackAnim);
}

void Billboard::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    // RandomInt(2) gives 0 or 1, so the index is 1 or 2, and index 2 uses the label "roadsign2".
    mSignIndex = static_cast<int>(RandomInt(2)) + 1;
    const std::string label = StrFormat("roadsign%d", mSignIndex);
    if (mAnim) {
        mAnim->PlayLabel(false, label);
        // A zero-time update shows the label's first frame before the first tick.
        mAnim->Update(0.0f, true);
    }
    mZOrder = kSignZOrder;
    // The sign's own depth is set even when there is no back piece or no board.
    if (!mBackObject || !board)
        return;
    mBackObject->SetPos(mPos);
    board->AddObject(mBackObject, false);
    mBackObject->SetCollidable(false);
    mBackObject->PlayAnim(label, true);
    mBackObject->SetZOrder(kBackZOrder);
}

void Billboard::RemovedFromBoard(BaseGame* board)
{
    if (mBackObject) {
        mBackObject->SetDead(true);
        mBackObject->SetVisible(false);
        // The pointer is nulled so that the destructor does not queue an object the board now
        // owns.
        mBackObject = nullptr;
    }
    GameObject::RemovedFromBoard(board);
}

void Billboard::BeginGame()
{
    if (!mBoard)
        return;
    const float x = mPos.x;
    // The same 200-pixel window around the sign's x is used for both calls; at x 1000 it spans 800
    // to 1200.
    mBoard->RemoveDecorationsInRange(
        x - GetTuningFloat(0, TUNING_KEY, 200.0f), x + GetTuningFloat(0, TUNING_KEY, 200.0f));
    mBoard->KillObjectsInRange(
        x - GetTuningFloat(0, TUNING_KEY, 200.0f), x + GetTuningFloat(0, TUNING_KEY, 200.0f), this);
}

void Billboard::Die(GameObject* /*killer*/)
{
    const std::string crush = StrFormat("roadsign%d_crush", mSignIndex);
    PlayAnim(crush, false);
    if (mBackObject)
        mBackObject->PlayAnim(crush, false);
    PlaySound("SOUND_CAR_CRUSH", 0.0f, false, true);
    // There is no base Die call, so the crushed sign stays on the board.
    SetCollidable(false);
}

} // namespace AppLib
