/*
 * Builds a FrogLeg::AttachedObject as a copy of another object: its anim (cloned at the same frame
 * and origin, with the same hidden parts), pose, flags, hit points, electric and nuclear state,
 * and explosion settings. Collision goes through the owning limb, and the copy offers no collision
 * bounds of its own.
 */
#include "src/legs/frogattachedobject.h"

#include "appframework/animlib/anim.h"

using AppLib::GameObject;

FrogLeg::AttachedObject::AttachedObject(GameObject* source)
{
    CopyAnim(source);
    SetAngle(source->GetAngle());
    UpdateFacing(false);
    mFlags = source->mFlags;
    SetPos(source->GetPos());
    SetScale(source->GetScale());
    mElectric = source->IsElectric();
    SetExplosionLevel(source->GetExplosionLevel());
    SetExplosionScale(source->GetExplosionScale());
    // An electric copy loops its idle label, or frame 0 when the anim has none.
    if (mElectric && mAnim) {
        if (mAnim->HasLabel("idle"))
            mAnim->PlayLabel(true, "idle");
        else
            mAnim->GotoFrame(0, true);
    }
    mFlipY = source->GetFlipY();
    mNuclear = source->IsNuclear();
    if (mAnim && source->GetAnim()) {
        for (const std::string& hidden : source->GetAnim()->mHiddenNames)
            mAnim->HideObject(hidden);
    }
    SetHitPoints(source->GetHitPoints());
}

void FrogLeg::AttachedObject::CopyAnim(GameObject* source)
{
    AnimLib::Anim* original = source->GetAnim();
    if (!original)
        return;
    SetAnim(AnimLib::CloneAnim(original));
    if (!mAnim)
        return;
    // Drawn about the same point as the enemy was.
    const Vec2 origin = source->GetOrigin();
    SetAnimOrigin(origin.x, origin.y);
    // Loading and the damage-anim lookup run after the clone is set, so they see the copied anim.
    // The frame is then matched and applied with a zero-time update.
    GameObject::Load();
    GameObject::FindDamageAnims();
    mAnim->SetFrame(original->GetFrame());
    mAnim->Update(0.0f, true);
}

void FrogLeg::AttachedObject::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    Enemy::TakeHit(attacker, damage, x, y);
    // The damage look changes only while hit points remain.
    if (GetHitPoints() > 0)
        UpdateDamageAnim(false);
}

bool FrogLeg::AttachedObject::Intersects(GameObject* other, AppLib::Contact* out)
{
    // The owner goes through the live-object table: a limb deleted without
    // letting go must not be called.
    GameObject* limb = GetLiveOwner();
    return limb ? limb->Intersects(other, out) : false;
}

bool FrogLeg::AttachedObject::GetCollisionBounds(AppLib::CollisionBounds* /*out*/)
{
    return false;
}

bool FrogLeg::AttachedObject::IsShockable()
{
    // Electric copies are never shockable, whatever their flags.
    if (mElectric)
        return false;
    return (mFlags & FLAG_SHOCKABLE) != 0;
}

bool FrogLeg::AttachedObject::IsNuclear()
{
    return mNuclear;
}
