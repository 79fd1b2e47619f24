#pragma once

#include <cstdint>
#include <string>

namespace AppLib {

// The localised texts the compendium shows for a class. Each is the text
// of a key made of the class's parameters group and a suffix
// ("<group>_compendium_name" and so on; the name's key uses the info
// group), except the toughness, which the object itself words.
struct CompendiumTexts {
    std::u16string mName;
    std::u16string mDescription;
    std::u16string mSpecial;
    std::u16string mDps;
    std::u16string mMovement;
    std::u16string mToughness;
};

// What the store, the shops, the compendium and the award screens know of
// one limb, helmet or buddy class, read from a sample object after loading.
struct ItemInfo {
    enum Type {
        TYPE_LIMB = 0,
        TYPE_HELMET = 1,
        TYPE_BUDDY = 2,
        // What the item queries answer for a name that no table holds.
        TYPE_NONE = 3,
    };

    int mType = TYPE_LIMB;
    // The registered class name, as the object factory lists it.
    std::string mName;
    // The object's description text (its "Description" text, not its name
    // text), and its name text in mDescription: the screens read them so.
    std::u16string mDisplayName;
    std::u16string mDescription;
    // The object's second copy of its name text.
    std::u16string mLabel;
    std::u16string mReserved;
    // The object's "Price" parameter.
    int mPrice = 0;
    // Limbs and helmets: damage per second, the melee damage and the damage
    // of one shot; 0 for buddies.
    int mDamage = 0;
    int mBaseDamage = 0;
    int mShotDamage = 0;
    CompendiumTexts mCompendiumTexts;
    // The x part of the object's preview scale.
    float mPreviewScale = 1.0f;
};

// What the wave planner and the compendium know of one enemy class: its
// spawning parameters (read from the class's parameters group, and added
// to the parameter store with their defaults when missing) and what the
// compendium shows.
struct EnemyTypeInfo {
    std::string mClassName;
    std::string mParmsGroup;
    uint32_t mFlags = 0;
    // "min first wave" and "max first wave"; -1 when not set.
    int mMinFirstWave = -1;
    int mMaxFirstWave = -1;
    // "appearance weight".
    int mAppearanceWeight = 0;
    // The object's difficulty; 0 for an object that is no Enemy.
    int mDifficulty = 0;
    // "max formation".
    int mMaxFormation = 0;
    // "use scaled weight".
    bool mUseScaledWeight = false;
    // The lower-cased class name stands in a list of the giga or the mega
    // enemy lists.
    bool mGiga = false;
    bool mMega = false;
    int mCompendiumCategory = 0;
    // "sorting".
    int mSorting = 0;
    CompendiumTexts mCompendiumTexts;
    int mHitPoints = 0;
    int mReserved[4] = { 0, 0, 0, 0 };
    // The object's "Speed".
    float mBaseSpeed = 0.0f;
    std::u16string mReservedText;
    std::u16string mSpeedText;
    // The x part of the object's preview scale.
    float mPreviewScale = 1.0f;
};

} // namespace AppLib
