/*
 * Registers Decoration with the object factory and gives it its behaviour: a clearable, y-sorted
 * object that collides with nothing and restarts its animation at frame 0 each time one is bound.
 * KillDecorationsNear walks the clearer's board and marks dead the decorations within the tuned
 * reach.
 */
#include "src/decoration.h"

#include "appframework/animlib/anim.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(Decoration);

Decoration::Decoration()
{
    mFlags |= FLAG_CLEARABLE | FLAG_SORT_BY_Y;
    SetCollideFlags(0, true);
    SetCollidable(false);
}

Decoration::~Decoration() = default;

void Decoration::SetAnimByName(std::string name)
{
    GameObject::SetAnimByName(name);
    if (mAnim)
        mAnim->GotoFrame(0, true);
}

void Decoration::LoadParms() { }

void KillDecorationsNear(GameObject& clearer)
{
    if (!clearer.mBoard)
        return;
    const float reach = GetTuningFloat(0, TUNING_KEY, 200.0f) * ScreenScale();
    const float x = clearer.GetPos().x;
    for (GameObject* object : clearer.mBoard->mObjects) {
        // Only the horizontal distance counts, so a decoration far above or below the clearer
        // still dies when its x is close.
        if (dynamic_cast<Decoration*>(object) && std::fabs(object->GetPos().x - x) < reach)
            object->SetDead(true);
    }
}

} // namespace AppLib
