// Damage looks of game objects, and the values the compendium and the item
// tables read from them. An object shows its damage through its animation:
// either sequences "damage0", "damage1", ... of which the one of the
// current damage level plays, or child objects of those names of which only
// the current level's is shown. The level rises by one each time another
// share of the maximum hit points is lost.

#include "src/gameobject.h"

#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"

#include <algorithm>

namespace AppLib {

namespace {

const std::string& EmptyString()
{
    static const std::string empty;
    return empty;
}

} // namespace

// ---------------------------------------------------------------------------
// Damage looks

int GameObject::GetDamageAnimCount()
{
    return static_cast<int>(mDamageAnims.size());
}

const std::string& GameObject::GetDamageAnimName(int index)
{
    if (index < 0 || index >= GetDamageAnimCount())
        return EmptyString();
    return mDamageAnims[static_cast<size_t>(index)];
}

int GameObject::GetDamageLayerCount()
{
    return static_cast<int>(mDamageLayers.size());
}

const std::string& GameObject::GetDamageLayerName(int index)
{
    if (index < 0 || index >= GetDamageLayerCount())
        return EmptyString();
    return mDamageLayers[static_cast<size_t>(index)];
}

int GameObject::GetDamageLevel()
{
    if (mMaxHitPoints < mHitPoints)
        mMaxHitPoints = mHitPoints;
    // An object without a maximum has taken no share of it.
    if (mMaxHitPoints <= 0)
        return 0;
    const int stages = std::max(GetDamageAnimCount(), GetDamageLayerCount());
    return static_cast<int>(
        static_cast<double>(mMaxHitPoints - mHitPoints) * stages / static_cast<double>(mMaxHitPoints));
}

int LostThirds(GameObject& object)
{
    object.mMaxHitPoints = std::max(object.mMaxHitPoints, object.mHitPoints);
    // Without a maximum there is no share to lose, and nothing to divide by.
    if (object.mMaxHitPoints <= 0)
        return 0;
    const float lost = static_cast<float>(object.mMaxHitPoints - object.mHitPoints) * 3.0f;
    return static_cast<int>(lost / static_cast<float>(object.mMaxHitPoints));
}

int ThreeStageDamageLevel(GameObject& object)
{
    return std::clamp(LostThirds(object), 0, 2);
}

void GameObject::UpdateDamageAnim(bool force)
{
    const int level = GetDamageLevel();
    if (!force && level == mDamageLevel)
        return;
    mDamageLevel = level;
    if (GetDamageAnimCount() >= 1) {
        // Past the last stage the empty name plays.
        PlayAnim(GetDamageAnimName(level), true);
        return;
    }
    if (!mAnim)
        return;
    const int layers = GetDamageLayerCount();
    for (int i = 0; i < layers; ++i) {
        if (i == level)
            mAnim->ShowObject(GetDamageLayerName(i));
        else
            mAnim->HideObject(GetDamageLayerName(i));
    }
}

// ---------------------------------------------------------------------------
// Compendium and item-table data

int GameObject::GetDamagePerSecond()
{
    return 0;
}

int GameObject::GetShotDamage()
{
    return 0;
}

int GameObject::GetCompendiumCategory()
{
    return 0;
}

float GameObject::GetToughness()
{
    // In hearts: the hit points of one of the player's hearts.
    return static_cast<float>(GetHitPoints()) / static_cast<float>(GetTuningInt(0, TUNING_KEY, 20));
}

std::u16string GameObject::GetToughnessText()
{
    const float toughness = GetToughness();
    const int whole = static_cast<int>(toughness);
    std::u16string text = toughness - static_cast<float>(whole) > 0.1f
        ? WStrFormat(u"%.1f", static_cast<double>(toughness))
        : WStrFormat(u"%d", whole);
    return text + GetLocalizedString(GetParmsGroup() + "_compendium_toughness");
}

std::u16string GameObject::GetSpeedText()
{
    const char* band;
    if (mBaseSpeed <= GetTuningFloat(0, TUNING_KEY, 0.3f))
        band = "speed_veryslow";
    else if (mBaseSpeed <= GetTuningFloat(0, TUNING_KEY, 0.45f))
        band = "speed_slow";
    else if (mBaseSpeed <= GetTuningFloat(0, TUNING_KEY, 0.6f))
        band = "speed_normal";
    else if (mBaseSpeed <= GetTuningFloat(0, TUNING_KEY, 0.9f))
        band = "speed_slightlyfast";
    else if (mBaseSpeed <= GetTuningFloat(0, TUNING_KEY, 1.2f))
        band = "speed_fast";
    else
        band = "speed_veryfast";
    return GetLocalizedString(band);
}

Vec2 GameObject::GetPreviewScale()
{
    return mPreviewScale;
}

float GameObject::GetHealthFraction()
{
    if (mMaxHitPoints <= 0)
        return 0.0f;
    return static_cast<float>(GetHitPoints()) / static_cast<float>(mMaxHitPoints);
}

} // namespace AppLib
