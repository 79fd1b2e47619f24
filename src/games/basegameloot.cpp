// The loot of the playing field: the pickups a destroyed object drops, the
// making of one pickup with its value booked in the profile at once, the
// profile's switch for shells as loot, and the player's shots joining the
// board.

#include "src/games/basegame.h"

#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/coin.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/basegamelistener.h"
#include "src/krelhead.h"
#include "src/legs/heartui.h"
#include "src/livesui.h"
#include "src/moneybag.h"
#include "src/playerprofile.h"
#include "src/shellbank.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace AppLib {

namespace {

// The loot codes of an object's loot list.
enum LootCode : int {
    // A loot list holds these codes; LOOT_ROLLED is decided by RollPickup, and every other code
    // goes through FixedPickup.
    LOOT_ROLLED = 1,
    LOOT_GOLD = 2,
    LOOT_SILVER = 3,
    LOOT_NOTHING = 4,
    LOOT_HALF_HEART = 5,
    LOOT_DIAMOND = 6,
    LOOT_SILVER_SHELL = 7,
    LOOT_GOLD_SHELL = 8,
    LOOT_BLUE_SHELL = 9,
    LOOT_FULL_HEART = 10,
    LOOT_EXTRA_LIFE = 11,
};

// No pickup.
constexpr int kNoPickup = -1;

// The fixed pickup of a loot code other than the roll; kNoPickup for
// nothing.
int FixedPickup(int code)
{
    // LOOT_ROLLED, LOOT_NOTHING and any unknown code all fall to the default and give kNoPickup;
    // the roll is handled by DropLoot before this is called.
    switch (code) {
    case LOOT_GOLD:
        return COIN_GOLD;
    case LOOT_SILVER:
        return COIN_SILVER;
    case LOOT_HALF_HEART:
        return COIN_HALF_HEART;
    case LOOT_DIAMOND:
        return COIN_DIAMOND;
    case LOOT_SILVER_SHELL:
        return COIN_SILVER_SHELL;
    case LOOT_GOLD_SHELL:
        return COIN_GOLD_SHELL;
    case LOOT_BLUE_SHELL:
        return COIN_BLUE_SHELL;
    case LOOT_FULL_HEART:
        return COIN_FULL_HEART;
    case LOOT_EXTRA_LIFE:
        return COIN_EXTRA_LIFE;
    default:
        return kNoPickup;
    }
}

bool IsShell(int kind)
{
    // Counts every kind whose value lies from COIN_SILVER_SHELL to COIN_BLUE_SHELL inclusive, so
    // it depends on the order of those kinds in CoinKind.
    return kind >= COIN_SILVER_SHELL && kind <= COIN_BLUE_SHELL;
}

bool IsHeart(int kind)
{
    return kind == COIN_FULL_HEART || kind == COIN_HALF_HEART;
}

} // namespace

// ---------------------------------------------------------------------------
// Drops

void BaseGame::DropLoot(GameObject* destroyed)
{
    if (!destroyed)
        return;
    // Outside an active wave only objects that always drop loot give any.
    if (!IsWaveActive() && !destroyed->AlwaysDropsLoot())
        return;
    const bool shells = HasShellLoot();
    // Read once, before any pickup is made, so shells booked by MakePickup during this drop cannot
    // change the blue-shell threshold for later entries of the same list.
    const int totalShells = mApp->mProfile->GetInt("totalshells", 0);
    const float difficulty = static_cast<float>(destroyed->mDifficulty);
    // Every entry is decided before any pickup is made.
    std::vector<std::pair<int, bool>> pickups;
    const std::vector<int>& loot = destroyed->mLootKinds;
    for (size_t i = 0; i < loot.size(); ++i) {
        const int kind
            = loot[i] == LOOT_ROLLED ? RollPickup(difficulty, shells, totalShells) : FixedPickup(loot[i]);
        // firstEntry marks index 0 of the loot list, not of the pickups, so if the first entry
        // yields nothing, no pickup sound plays for this object.
        if (kind != kNoPickup)
            pickups.emplace_back(kind, i == 0);
    }
    for (const auto& [kind, firstEntry] : pickups)
        DropPickup(static_cast<CoinKind>(kind), destroyed, firstEntry);
    // A second call drops nothing.
    destroyed->mLootKinds.clear();
}

int BaseGame::RollPickup(float difficulty, bool shells, int totalShells)
{
    // With mCoinChanceMult 1 and difficulty 40 a pickup comes when the roll of RandomFloat(80.0f)
    // is below 40. IsRescueDrop is called only when that test fails.
    if (!(mCoinChanceMult * difficulty > RandomFloat(80.0f)) && !IsRescueDrop())
        return kNoPickup;
    // Difficulty 40 gives share 0.5: the gold-coin test is then 100 against a roll of
    // RandomFloat(1000.0f), and the gold-shell test is 5.
    const float share = difficulty / 80.0f;
    // Blue shells need shell loot on and a profile total of at least the tuned count (50 by
    // default) before they can be rolled.
    if (shells && totalShells >= GetTuningInt(0, TUNING_KEY, 50)
        && GetBlueShellChanceMult() * share >= RandomFloat(1000.0f))
        return COIN_BLUE_SHELL;
    if (shells && GetGoldShellChanceMult() * share * 10.0f >= RandomFloat(1000.0f))
        return COIN_GOLD_SHELL;
    if (share * 200.0f >= RandomFloat(1000.0f))
        return COIN_GOLD;
    // A silver shell comes when RandomInt(20) returns 0; otherwise the roll falls through to a
    // silver coin.
    if (shells && RandomInt(20) == 0)
        return COIN_SILVER_SHELL;
    return COIN_SILVER;
}

bool BaseGame::IsRescueDrop()
{
    // A player short of money on the second wave with only two limbs gets
    // a drop one time in two.
    const PlayerProfile* profile = mApp->mProfile;
    // The rescue applies only when the player is a Krelhead.
    const auto* head = dynamic_cast<Krelhead*>(mPlayer);
    // RandomFloat is called last, so the random draw is taken only when every other condition
    // holds.
    return profile && head && profile->GetWaveNum() == 2 && profile->GetMoney() < 50
        && head->mLimbs.size() == 2 && RandomFloat(2.0f) < 1.0f;
}

void BaseGame::DropPickup(CoinKind kind, GameObject* destroyed, bool firstEntry)
{
    const Vec2 at = destroyed->GetWorldPos();
    const float spread = GetTuningFloat(0, TUNING_KEY, 0.5f) * destroyed->GetRadius();
    // Only x is moved from world to view space by the view origin; both axes are scattered by up
    // to half the object's radius with the default tuning.
    const float x = at.x - GetViewOrigin().x + RandomFloatRange(-spread, spread);
    const float y = at.y + RandomFloatRange(-spread, spread);
    Coin* coin = SpawnCoin(kind, destroyed, true, x, y);
    PlayerProfile& profile = *mApp->mProfile;
    // Shells open the shell bank; any other pickup adds its value to infiniteLivesLoot, and
    // nothing is added when SpawnCoin made no coin.
    if (IsShell(kind)) {
        if (mShellBank)
            mShellBank->Open();
    } else if (coin) {
        profile.SetInt("infiniteLivesLoot", profile.GetInt("infiniteLivesLoot", 0) + coin->mValue);
    }
    // One sound for a destroyed object at most: its first entry's.
    if (firstEntry)
        PlayPickupSound(kind);
}

void BaseGame::PlayPickupSound(CoinKind kind)
{
    // The pitch is drawn between the two tuned bounds, -3 and 3 by default.
    const float pitch
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -3.0f), GetTuningFloat(0, TUNING_KEY, 3.0f));
    if (IsShell(kind)) {
        const char* sound = kind == COIN_BLUE_SHELL ? "sounds/blueshell" : "sounds/shell";
        mApp->PlaySoundFile(sound, 0.0f, pitch, 1.0f, false, true, false);
        return;
    }
    mApp->PlaySoundFile("SOUND_POINTS", 0.0f, pitch, 1.0f, false, true, false);
    // Hearts play a second sound on top of the points sound.
    if (IsHeart(kind))
        mApp->PlaySound("SOUND_HAPPY", 1.0f, false, true, false);
}

// ---------------------------------------------------------------------------
// Pickups

Coin* BaseGame::SpawnCoin(CoinKind kind, GameObject* source, bool notifyListeners, float x, float y)
{
    // The award ball's kind, and anything beyond the table, makes no
    // pickup.
    Coin* coin = kind >= COIN_SILVER && kind < COIN_DNA ? MakePickup(kind, x, y) : nullptr;
    // Listeners are told even when no coin was made, as for the award ball's kind.
    if (notifyListeners) {
        // A copy: a listener may take itself off the list when told.
        const std::vector<BaseGameListener*> listeners = mListeners;
        for (BaseGameListener* listener : listeners)
            listener->CoinSpawned(source ? source->mId : -1, kind);
    }
    return coin;
}

Coin* BaseGame::MakePickup(CoinKind kind, float x, float y)
{
    auto* coin = new Coin(this, kind);
    PlayerProfile& profile = *mApp->mProfile;
    if (IsShell(kind)) {
        // The value is booked in the profile when the pickup is made, not when it is collected:
        // shells go to the total and to escrow.
        coin->mTarget = mShellBank ? mShellBank->GetPos() : Vec2 {};
        profile.SetInt("totalshells", profile.GetInt("totalshells", 0) + coin->mValue);
        profile.SetEscrowShells(profile.GetEscrowShells() + coin->mValue);
    } else if (IsHeart(kind)) {
        int hearts = 0;
        // The coin flies to the slot after the last full heart, and the hit points are raised at
        // once, capped at the maximum.
        GetPlayerHearts(nullptr, nullptr, &hearts);
        if (mHeartUI)
            mHeartUI->GetHeartPos(&coin->mTarget, hearts + 1);
        if (mPlayer)
            mPlayer->SetHitPoints(std::min(mPlayer->mMaxHitPoints, mPlayer->GetHitPoints() + coin->mValue));
    } else if (kind == COIN_EXTRA_LIFE) {
        mApp->PlaySound("SOUND_EXTRALIFE", 1.0f, false, true, false);
        // Offsets are written for a screen 768 pixels high, so a tuned 300 becomes 600 on a
        // 1536-pixel screen.
        const float scale = static_cast<float>(mApp->GetSystem().GetScreenHeight()) / 768.0f;
        const Vec2 lives = mLivesUI ? mLivesUI->GetPos() : Vec2 {};
        coin->mTarget = { lives.x + static_cast<float>(GetTuningInt(0, TUNING_KEY, 300)) * scale, lives.y };
    } else {
        coin->mTarget = mMoneyBag ? mMoneyBag->GetPos() : Vec2 {};
        profile.SetEscrowMoney(profile.GetEscrowMoney() + coin->mValue);
    }
    if (IsUnderwater())
        coin->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    // y is clamped to the board height so the coin never starts below it.
    coin->SetPosXY(x, std::min(y, static_cast<float>(mHeight)));
    mPickupLayer.Add(coin);
    return coin;
}

void BaseGame::SetShellLoot(bool on)
{
    mApp->mProfile->SetBool("shellloot", on);
}

bool BaseGame::HasShellLoot()
{
    return mApp->mProfile->GetBool("shellloot", false);
}

// Both chance multipliers return 1 here and scale the shell tests in RollPickup.
float BaseGame::GetBlueShellChanceMult()
{
    return 1.0f;
}

float BaseGame::GetGoldShellChanceMult()
{
    return 1.0f;
}

} // namespace AppLib
