#include "src/bosses/mimeface.h"

#include "appframework/animlib/anim.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/bosses/boss.h"
#include "src/bosses/mimeboss.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/particle.h"

namespace AppLib {

namespace {

constexpr int kPieceLayer = 35;
constexpr int kMostPieces = 5;

} // namespace

MimeFace::MimeFace()
{
    SetCollisionName("face");
    mDamage = GetTuningInt(0, TUNING_KEY, 20);
    mFlags |= FLAG_NOT_EDIBLE;
}

void MimeFace::Update()
{
    GameObject::Update();
}

void MimeFace::DrawAt(IGraphicsDevice* /*device*/, const Matrix3* /*parentTransform*/) { }

void MimeFace::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (auto* boss = dynamic_cast<MimeBoss*>(mParent))
        boss->TakePartHit(attacker, damage, x, y);
}

void MimeFace::Shatter()
{
    gGameApp->PlaySound("SOUND_SHATTER", 1.0f, false, true, false);
    if (!mAnim || !mBoard)
        return;
    for (int i = 0; i < kMostPieces; ++i) {
        const std::string label = StrFormat("faceparticle%d", i);
        // A missing label would leave the last piece's frame in place.
        if (!mAnim->HasLabel(label))
            return;
        PlayAnim(label, false);
        mAnim->Update(0, true);
        Vec2 placement;
        if (!mAnim->GetObjectPos(&placement, "faceplacement"))
            return;
        // The piece is drawn about its own origin: the face's point of the
        // piece's frame comes to lie on the face's position.
        const Vec2 origin = GetOrigin();
        const Vec2 at { mPos.x - (placement.x - origin.x), mPos.y - (placement.y - origin.y) };
        mBoard->AddParticle(MakeAnimChunk(*this, label, at, mPos, *mBoard), kPieceLayer);
    }
}

} // namespace AppLib
