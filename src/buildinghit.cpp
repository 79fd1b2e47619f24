// The building's hits and destruction: damage levels shown by shake
// labels, glass, debris, explosions and people thrown out of the windows,
// then the blast that starts the collapse and tells the board.

#include "src/building.h"

#include "appframework/animlib/anim.h"
#include "appframework/console.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/krelhead.h"
#include "src/objectfactory.h"
#include "src/person.h"

#include <vector>

namespace AppLib {

namespace {

constexpr uint32_t kMaxDebris = 15;
constexpr float kCollapseBlastDelay = 0.75f;
constexpr float kJumperDrop = 20.0f;
constexpr uint32_t kRunnerKinds = 3;
constexpr float kDeathBlastRise = 200.0f;
constexpr float kDeathShake = 0.005f;
constexpr float kDeathShakeTime = 0.25f;
// Shorter than the "collapse" label: the ruin settles before its last frames.
constexpr float kCollapseEndLead = 1.5f;

} // namespace

void EnemyBuilding::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // The head itself never damages a building.
    if (mHitPoints <= 0 || damage <= 0 || (mBoard && attacker && attacker == mBoard->mPlayer))
        return;
    // Smoke bursts from the hit point on every hit that gets through, fatal or not.
    mHitPoints -= damage;
    const Vec2 at { x, y };
    EmitSmoke(static_cast<int>(RandomInt(kMaxDebris)), &at);
    // On the killing hit, the glass breaks and Die runs. The 0.75 s delay then holds back
    // UpdateCollapse's random explosions, while Die's own burst goes off at once. The board is
    // owed one more wave advance.
    if (mHitPoints <= 0) {
        mGlassBreaking = true;
        Die(GetKillCredit(attacker));
        mCollapseBlastDelay = kCollapseBlastDelay;
        if (mBoard)
            ++mBoard->mWaveAdvancesLeft;
    } else {
        mHitFlashTime = GetHitCooldown();
        PlaySound("SOUND_ROCK_CRUMBLE", RandomFloatRange(0.0f, 20.0f), false, true);
        ShowDamageLevel(GetDamageLevel());
    }
    // The base hit runs last, so it sees hit points already lowered.
    GameObject::TakeHit(attacker, damage, x, y);
}

void EnemyBuilding::ShowDamageLevel(int level)
{
    // Only a new level breaks glass, picks how many people jump, bursts explosions and re-arms the
    // shake. A repeat hit at the same level only retries the shake.
    const bool changed = level != mShownLevel;
    if (changed) {
        mGlassBreaking = true;
        mJumperCount = RandomIntRange(1, 3);
        PlayGlassSound(0.0f);
        mShownLevel = level;
        const int blasts = RandomIntRange(2, 4);
        for (int i = 0; i < blasts; ++i)
            CollapseExplosion(false);
        mDamageShakePlaying = false;
    }
    // The label comes from the level shown, e.g. level 1 gives "damage1shake". It starts only if
    // none is playing; AnimDone clears that flag when it ends.
    const std::string shake = StrFormat("damage%dshake", mShownLevel);
    if (!mDamageShakePlaying && mAnim && mAnim->HasLabel(shake)) {
        PlayAnim(shake, false);
        mDamageShakePlaying = true;
    }
    if (changed)
        ThrowJumpers();
}

void EnemyBuilding::ThrowJumpers()
{
    if (!mAnim || !mBoard)
        return;
    // Window points are measured from the anim's origin, as the glass's is.
    const Vec2 world = GetWorldPos();
    const Vec2 origin = *mAnim->GetOrigin();
    std::vector<Vec2> windows;
    Vec2 window;
    // Windows are counted up as "jumper0", "jumper1", … until one is missing. Each is moved into
    // world space by taking away the anim's origin: world (400,600), window (30,-200), origin
    // (50,0) give (380,400).
    while (mAnim->GetObjectPos(&window, StrFormat("jumper%d", static_cast<int>(windows.size()))))
        windows.push_back({ world.x + window.x - origin.x, world.y + window.y - origin.y });
    const float drop = kJumperDrop * ScreenScale();
    // Each person takes a different window, since a used one is erased, so fewer windows than
    // mJumperCount cap the count.
    for (int i = 0; i < mJumperCount && !windows.empty(); ++i) {
        GameObject* made = GetObjectFactory().CreateObjectByName("person", true, false);
        auto* person = dynamic_cast<Person*>(made);
        if (!person) {
            delete made;
            return;
        }
        person->SetAnimByName(StrFormat("images/city/common/runner%02u", RandomInt(kRunnerKinds) + 1));
        const size_t k = RandomInt(static_cast<uint32_t>(windows.size()));
        person->SetPos({ windows[k].x, windows[k].y + drop });
        windows.erase(windows.begin() + static_cast<long>(k));
        mBoard->AddObject(person, true);
        person->Fall();
    }
}

void EnemyBuilding::Die(GameObject* killer)
{
    // mDeathState makes destruction happen once, however many hits or calls arrive.
    if (mDeathState >= 1)
        return;
    if (GameObject* blast = Explode(1.0f, 0.1f, 2))
        blast->SetPos({ mPos.x, mPos.y - kDeathBlastRise * ScreenScale() });
    if (mBoard)
        mBoard->mWinPoint = GetWorldPos();
    GameObject::Die(killer);
    PlayGlassSound(0.0f);
    mHitFlashTime = 0;
    if (mBoard)
        mBoard->ShakeScreen(kDeathShake * static_cast<float>(mBoard->mHeight), kDeathShakeTime);
    ClearCollideFlags(FLAG_PLAYER_SHOT, true);
    SetDamageFlags(0);
    const int blasts = RandomIntRange(2, 4);
    mSmokeTrails = RandomIntRange(1, 3);
    for (int i = 0; i < blasts; ++i)
        CollapseExplosion(false);
    if (HasCollapseLabel()) {
        PlayAnim("collapse", false);
        // The ruin is made 1.5 s before the label ends, e.g. after 2.5 s of a 4 s collapse.
        mCollapseEndTimer = mAnim->GetLabelDuration("collapse") - kCollapseEndLead;
    }
    mCollapsing = true;
    if (mBoard) {
        mBoard->SetBuildingCount(mBoard->mBuildingCount - 1);
        if (auto* head = dynamic_cast<Krelhead*>(mBoard->mPlayer))
            head->mSlimeTrailOn = false;
        if (mIsFinalBuilding && mBoard->mPlayer)
            mBoard->mPlayer->SetInvulnerable(true);
    }
    // Rewinding the crater starts it; its end then switches it to "embers" in AnimDone.
    if (mCraterAnim)
        mCraterAnim->GotoFrame(0, false);
    // Fixed here so the crater stays put while the building sinks below it.
    mFallenAt = mPos;
    mDeathState = 1;
}

void EnemyBuilding::CollapseExplosion(bool /*unused*/)
{
    // Three blasts in four leave no trails. The fourth emits 2 to 5 trails from within 20 of the
    // blast, or of the building when Explode gives none. The flag is raised only for that burst,
    // so GetExplosionPoint uses the smoke point just then.
    mForceSmokeTrails = true;
    GameObject* blast = Explode(1.0f, 1.5f, 1);
    if (RandomInt(4) != 0) {
        mSmokeTrails = 0;
        return;
    }
    mSmokeTrails = RandomIntRange(2, 5);
    const Vec2 from = blast ? blast->GetPos() : GetWorldPos();
    mSmokePoint = { from.x + RandomFloatRange(-20.0f, 20.0f), from.y + RandomFloatRange(-20.0f, 20.0f) };
    mEmitAtSmokePoint = true;
    EmitSmoke(mSmokeTrails, nullptr);
    mEmitAtSmokePoint = false;
}

} // namespace AppLib
