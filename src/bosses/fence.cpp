/*
 * Builds the breakable fence beside the walking building. Construction makes the bottom piece, and
 * joining a board places that piece and a fence hopper. The first accepted hit runs Die, which
 * plays both breaks and sends the hopper running. mState then moves from intact to breaking, and
 * to broken when the fence's own anim ends.
 */
#include "src/bosses/fence.h"

#include "appframework/animlib/anim.h"
#include "appframework/tuning.h"
#include "src/breakableprop.h"
#include "src/decoration.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/person.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(Fence);

namespace {

constexpr const char* kFenceAnim = "images/bosses/whitehouse/mechforce_fence.m5k";
constexpr const char* kBottomAnim = "images/bosses/whitehouse/mechforce_fence_bottom.m5k";
// Where the hopper stands from the fence, px at a 768-pixel screen.
constexpr int kHopperOffsetX = 130;
constexpr int kHopperOffsetY = 40;

} // namespace

Fence::Fence()
    : mBottom(new GameObject())
{
    // Uses the shared breakable-prop set-up at depth 30; the bottom piece is drawn at 34.
    SetUpBreakableProp(*this, 30);
    mBottom->SetZOrder(34);
}

Fence::~Fence()
{
    delete mBottom;
}

void Fence::Load()
{
    mBottom->SetAnimByName(kBottomAnim);
    SetAnimByName(kFenceAnim);
    GameObject::Load();
    PlayAnim("idle", true);
}

void Fence::LoadParms() { }

void Fence::Push(float /*dx*/, float /*dy*/, bool /*add*/) { }

void Fence::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    if (!board)
        return;
    if (mBottom) {
        PlaceBottomPiece(*this, *mBottom, *board, "break", "bottomfence");
        mBottom->SetVisible(false);
    }
    // The intact fence is the first frame of "break".
    if (mAnim)
        mAnim->Stop();
    PlaceHopper(*board);
}

void Fence::PlaceHopper(BaseGame& board)
{
    GameObject* hopper = GetObjectFactory().CreateObjectByName("dcfencehopper", true, false);
    if (!hopper)
        return;
    const float scale = ScreenScale();
    // The offsets are tuned and scaled by the screen: at a scale of 1.5 the defaults put the
    // hopper 195 px right of the fence and 60 px below it.
    hopper->SetPos({ mPos.x + static_cast<float>(GetTuningInt(0, TUNING_KEY, kHopperOffsetX)) * scale,
        mPos.y + static_cast<float>(GetTuningInt(0, TUNING_KEY, kHopperOffsetY)) * scale });
    board.AddObject(hopper, false);
    // Only the id is kept, so Die looks the hopper up again instead of holding a pointer the board
    // may already have deleted.
    mHopperId = hopper->mId;
}

void Fence::RemovedFromBoard(BaseGame* board)
{
    LetBottomPieceGo(mBottom);
    GameObject::RemovedFromBoard(board);
}

// ---------------------------------------------------------------------------
// Hits and breaking

bool Fence::CanBeHitBy(GameObject* attacker)
{
    return BreakablePropCanBeHitBy(*this, attacker);
}

void Fence::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // A fence that has already broken ignores further hits, so Die runs only once.
    if (mHitPoints <= 0 || !CanBeHitBy(attacker))
        return;
    GameObject::TakeHit(attacker, damage, x, y);
    // Any accepted hit empties the hit points, whatever its damage, so one hit always breaks the
    // fence.
    mHitPoints = 0;
    Die(attacker);
}

void Fence::Die(GameObject* /*killer*/)
{
    PlayAnim("break", false);
    if (mBottom) {
        mBottom->SetVisible(true);
        mBottom->PlayAnim("break", false);
    }
    // Once breaking, the fence no longer takes part in collisions.
    SetCollidable(false);
    EmitDebrisRing(*this);
    PlaySound("SOUND_ELECTRICPOLE_COLLAPSE", 0.0f, false, true);
    mState = STATE_BREAKING;
    if (!mBoard)
        return;
    // A hopper that has left the board is simply not found.
    if (auto* hopper = dynamic_cast<Person*>(mBoard->GetObjectById(mHopperId)))
        hopper->Run();
}

void Fence::AnimDone(AnimLib::Anim* anim)
{
    // Only the end of the fence's own anim counts; the bottom piece's anim belongs to a separate
    // object.
    if (anim == mAnim && mState == STATE_BREAKING)
        mState = STATE_BROKEN;
}

void Fence::BeginGame()
{
    KillDecorationsNear(*this);
}

} // namespace AppLib
