// The lab's step, in its least form until its states arrive: the intro
// ends at once in the shop; the focus rests on a lab button; the scene,
// the arrow and the decorations play; the creature stands at the scene's
// "krel" placement; the jars bob and bubble.

#include "src/store.h"

#include "appframework/animlib/anim.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/glassjar.h"
#include "src/krelhead.h"

namespace AppLib {

void Store::Update()
{
    Widget::Update();
    const float dt = mApp->GetSystem().GetUpdateInterval();
    KeepFocus();
    mBGAnim->Update();
    mBouncingArrow->Update();
    UpdateDecorations(dt);
    PlaceCreature();
    AnimateGlassJars(dt);
    if (mState == STORE_STATE_INTRO)
        mState = STORE_STATE_SHOPPING;
}

void Store::KeepFocus()
{
    if (!mWidgetManager)
        return;
    Widget* focus = mWidgetManager->mFocusWidget;
    if (focus && focus != this)
        return;
    if (mDoneButton->mVisible)
        mWidgetManager->SetFocus(mDoneButton);
    else if (mAddLegButton->mVisible)
        mWidgetManager->SetFocus(mAddLegButton);
}

void Store::UpdateDecorations(float dt)
{
    mDecorationTimer -= dt;
    if (mDecorationTimer <= 0.0f) {
        if (AnimLib::Anim* chosen = mDecorationAnims[RandomInt(kDecorationCount)])
            chosen->GotoFrame(0, false);
        mDecorationTimer = RandomFloatRange(5.0f, 10.0f);
    }
    for (AnimLib::Anim* decoration : mDecorationAnims) {
        if (decoration)
            decoration->Update(dt, false);
    }
}

void Store::PlaceCreature()
{
    if (!mKrelhead)
        return;
    // Without the marker the creature stands unscaled at the scene's
    // position, a little lower.
    Matrix3 marker;
    if (AnimLib::Anim* scene = mBGAnim->GetAnim())
        scene->GetNamedObjectMatrix("krel", &marker);
    const Vec2 scenePos = mBGAnim->GetPos();
    const Vec2 before = mKrelhead->GetPos();
    mKrelhead->SetPosXY(scenePos.x + marker.m[2],
        scenePos.y + marker.m[5] + GetTuningFloat(0, TUNING_KEY, 50.0f) * ScreenScale());
    mKrelhead->SetScale({ marker.m[0], marker.m[4] });
    mKrelhead->Update();
    // The buddies follow the creature's move.
    const Vec2 after = mKrelhead->GetPos();
    for (PlayerObject* buddy : mKrelhead->mBuddies) {
        if (!buddy)
            continue;
        const Vec2 at = buddy->GetPos();
        buddy->SetPos({ at.x + after.x - before.x, at.y + after.y - before.y });
        buddy->Update();
    }
}

void Store::AnimateGlassJars(float dt)
{
    JarSurroundings around;
    around.scene = mBGAnim->GetAnim();
    around.sceneOrigin = mBGAnim->GetPos();
    if (mKrelhead) {
        around.head = mKrelhead->GetPos();
        around.headRadius = mKrelhead->mHeadRadius;
    }
    for (GlassJar* jar : mGlassJars)
        jar->Update(dt, around);
}

} // namespace AppLib
