#include "src/bosses/megasplosion.h"

#include "appframework/graphicsdevice.h"
#include "src/bosses/boss.h"

namespace AppLib {

namespace {

constexpr int kDrawNormal = 0;
constexpr int kDrawAdditive = 1;

} // namespace

Megasplosion::Megasplosion() = default;

Megasplosion::~Megasplosion()
{
    UnlinkBoss();
}

void Megasplosion::Load()
{
    SetAnimByName("images/explosion/mega_explosion_overlay.m5k");
}

void Megasplosion::SetBoss(Boss* boss)
{
    mBossId = boss ? boss->mId : 0;
}

void Megasplosion::UnlinkBoss()
{
    if (auto* boss = dynamic_cast<Boss*>(FindLiveObject(mBossId))) {
        if (boss->mMegasplosion == this)
            boss->mMegasplosion = nullptr;
    }
    mBossId = 0;
}

void Megasplosion::RemovedFromBoard(BaseGame* board)
{
    // Whoever takes it off the board deletes it from now on.
    UnlinkBoss();
    GameObject::RemovedFromBoard(board);
}

void Megasplosion::Update()
{
    GameObject::Update();
    if (!mAnim || mAnim->IsStopped())
        SetDead(true);
}

void Megasplosion::Draw(IGraphicsDevice* device)
{
    device->SetDrawMode(kDrawAdditive);
    // The object's own draw: at the world position, without scale or turn.
    GameObject::Draw(device);
    device->SetDrawMode(kDrawNormal);
}

} // namespace AppLib
