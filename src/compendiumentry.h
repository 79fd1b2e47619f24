#pragma once

#include <string>

namespace AppLib {

// What the compendium knows about one thing the player can meet: a limb, a
// helmet or a buddy of the creature folder, or an enemy class of the
// enemies folder. A folder builds its entries when it joins the widget
// tree and keeps them by value; its stamps point at the stored copies.
// Fields a folder does not use stay empty or zero.
struct CompendiumEntry {
    // Creature folder: the item is unlocked; enemies folder: the enemy is
    // unlocked or has been seen.
    bool mDiscovered = false;
    // The large picture of the detail page.
    std::string mImagePath;
    // The item's class name; the enemy's class name in lower case.
    std::string mName;
    std::u16string mDisplayName;
    std::u16string mDescription;
    std::u16string mSpecialText;
    // Enemies only.
    std::u16string mMovementText;
    // Items only: the words shown after the damage figures.
    std::u16string mDamageText;
    // Items only.
    int mPrice = 0;
    // Items only: hit points of one attack, damage per second in hearts,
    // hit points of one shot.
    int mDamagePerAttack = 0;
    float mDamageRating = 0.0f;
    int mDamagePerShot = 0;
    // Enemies only: the class's base speed and hit points.
    float mSpeed = 0.0f;
    int mHitPoints = 0;
    // Helmets: hit points in hearts; enemies: their toughness text.
    std::u16string mToughnessText;
    // Enemies only.
    std::u16string mSpeedText;
    // Enemies only: 0 base, 3 vehicles, 4 buildings and monuments, 5 mini
    // bosses, 6 bosses.
    int mCategory = 0;
    // Enlarges or shrinks the picture on its stamp.
    float mScale = 1.0f;
};

} // namespace AppLib
