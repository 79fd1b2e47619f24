// The ocean game mode's world, once per game step: the player slid to the
// centre of the screen, ambient sea life streamed in from the side as the
// level scrolls, and the water effects (drifting specks, sunbeams, caustic
// light patches), each moving with the scroll so that they read as layers
// at different depths.

#include "src/games/oceangame.h"

#include "appframework/animlib/anim.h"
#include "appframework/console.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "src/playerobject.h"
#include "src/sunbeam.h"
#include "src/waterspeck.h"

#include <algorithm>

namespace AppLib {

namespace {

// The particle layers of the specks and the sunbeams.
constexpr int kSpeckLayer = 33;
// Turns a pixel width into a float so tuning fractions can scale it; for example, 0.003 of 1024 is
// 3.072 pixels.
constexpr int kSunbeamLayer = 30;

float Width(int width)
{
    return static_cast<float>(width);
}

} // namespace

// ---------------------------------------------------------------------------
// The step

void OceanGame::Tick()
{
    // The base step runs every time, but the scroll and everything it feeds stop while mFreezeTime
    // is above 0. The qualified call runs OceanGame's own UpdateParallax even where a derived mode
    // overrides it.
    BaseGame::Tick();
    if (mFreezeTime <= 0.0f)
        OceanGame::UpdateParallax(mParallaxSpeed);
}

void OceanGame::UpdateGameMode()
{
    if (!mPlayer)
        return;
    // Each call slides the player toward the centre by a fixed fraction of the width, and snaps it
    // onto the centre on the call that reaches or passes it. With a width of 1024 and a tuning of
    // 0.003 the step is 3.072, so a player at x 500 arrives on the fourth call: 512.29 is snapped
    // to 512.
    const int centre = mWidth / 2;
    const float step = GetTuningFloat(0, TUNING_KEY, 0.003f) * Width(mWidth);
    Vec2 at = mPlayer->GetPos();
    if (at.x < static_cast<float>(centre)) {
        at.x += step;
        if (at.x >= static_cast<float>(centre)) {
            PlayerArrived();
            at.x = static_cast<float>(centre);
        }
    } else if (at.x > static_cast<float>(centre)) {
        at.x -= step;
        if (at.x <= static_cast<float>(centre)) {
            PlayerArrived();
            at.x = static_cast<float>(centre);
        }
    } else {
        // A player already exactly at the centre is not moved and does not trigger PlayerArrived.
        return;
    }
    mPlayer->SetPosXY(at.x, at.y);
}

void OceanGame::PlayerArrived()
{
    // The whirlpool is added only when it exists, is on no board and is not already queued, so
    // repeated arrivals never add it twice.
    const bool waiting
        = std::find(mPendingObjects.begin(), mPendingObjects.end(), mWhirlpool) != mPendingObjects.end();
    if (mWhirlpool && !mWhirlpool->mBoard && !waiting)
        AddObject(mWhirlpool, true);
    if (PlayerObject* player = mPlayer->AsPlayerObject())
        player->SetAttackEnabled(true, false);
}

void OceanGame::UpdateParallax(float speed)
{
    BaseGame::UpdateParallax(speed);
    // Sea life streams on every scroll step; the three water effects run only while mDoWaterFx is
    // set.
    StreamSeaLife(speed);
    if (!mDoWaterFx)
        return;
    EmitWaterSpeck(speed);
    EmitSunbeams(speed);
    EmitCausticPatches(speed);
}

// ---------------------------------------------------------------------------
// Ambient sea life

void OceanGame::StreamSeaLife(float speed)
{
    if (!mNpcsEnabled)
        return;
    // Each entry's next point moves left with the scroll, scaled by mSpeedScale. Once the point is
    // within 1.25 widths, one member is placed, so an entry places at most one member per step.
    // With a width of 1024 the threshold is 1280.
    const float placeFrom = GetTuningFloat(0, TUNING_KEY, 1.25f) * Width(mWidth);
    for (NpcSpawnInfo& entry : mNpcEntries) {
        // A count of 0 or less marks an entry that has placed all its members or was dropped.
        if (entry.mMaxCount <= 0)
            continue;
        entry.mNextX = static_cast<int>(
            static_cast<float>(entry.mNextX) - GetTuningFloat(0, TUNING_KEY, 0.5f) * mSpeedScale * speed);
        if (static_cast<float>(entry.mNextX) <= placeFrom)
            PlaceSeaLifeMember(entry);
    }
}

// An entry that names no class, or a class the factory cannot make, would
// fail at every step: it is dropped (its count left at 0) and said once.
void OceanGame::PlaceSeaLifeMember(NpcSpawnInfo& entry)
{
    GameObject* member = nullptr;
    if (!entry.mClassNames.empty()) {
        const uint32_t pick = RandomInt(static_cast<uint32_t>(entry.mClassNames.size()));
        member = GetObjectFactory().CreateObjectByName(entry.mClassNames[pick], true, false);
    }
    if (!member) {
        Console::Printf(gConsole, "OceanGame: an npc entry without a class that can be made is dropped");
        mApp->GetSystem().LogLine("OceanGame: an npc entry without a class that can be made is dropped");
        entry.mMaxCount = 0;
        return;
    }
    if (!entry.mImages.empty()) {
        const uint32_t pick = RandomInt(static_cast<uint32_t>(entry.mImages.size()));
        member->SetAnimByName(mLevelFolder + entry.mImages[pick]);
    }
    // Both bounds below 0 ask for the top of the member's picture; the entry
    // keeps it for its later members. Without a picture they stay.
    if (entry.mMinY < 0 && entry.mMaxY < 0) {
        if (AnimLib::Anim* anim = member->GetAnim()) {
            entry.mMinY = static_cast<int>(anim->mBounds.y);
            entry.mMaxY = entry.mMinY;
        }
    }
    // Members scatter up to the spread past the entry's next point; with the tuning as written the
    // spread is 150 scaled by ScreenScale. y is drawn between the entry's bounds.
    const int spread = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 150.0f) * ScreenScale());
    const int x = entry.mNextX + static_cast<int>(RandomInt(static_cast<uint32_t>(std::max(0, spread))));
    const int y = RandomIntRange(entry.mMinY, entry.mMaxY);
    member->SetPosXY(static_cast<float>(x), static_cast<float>(y));
    member->AddGameFlags(GameObject::GAMEFLAG_NPC);
    AddObject(member, true);
    // Advancing the next point by the spacing and lowering mMaxCount make mMaxCount the number of
    // members still to come.
    entry.mNextX += RandomIntRange(entry.mMinSpacing, entry.mMaxSpacing);
    --entry.mMaxCount;
}

// ---------------------------------------------------------------------------
// Water effects

void OceanGame::EmitWaterSpeck(float speed)
{
    // At most one speck is emitted per step, with the chance the tuning gives (7.5% as written).
    if (RandomFloat(1.0f) >= GetTuningFloat(0, TUNING_KEY, 0.075f))
        return;
    auto* speck = new WaterSpeck();
    // Size and nearness at once: a larger speck is nearer, so it moves
    // faster and may sink lower.
    const float s
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.25f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    const float width = Width(mWidth);
    const float height = static_cast<float>(mHeight);
    // The speck starts past the edge the scroll brings content in from: to the right of the screen
    // when mSpeedScale is positive, to the left otherwise. The velocity's sign follows mSpeedScale
    // the same way.
    const float x = mSpeedScale > 0.0f
        ? width * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.1f), GetTuningFloat(0, TUNING_KEY, 1.5f))
        : width
            * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.5f), GetTuningFloat(0, TUNING_KEY, -0.1f));
    // Larger specks get a smaller top margin and, above s 0.8, a lower floor. With a height of
    // 768, s 1 gives a top of 19.97 and y in 58.4 to 709.6; s 0.25 gives a top of 42.4 and y in
    // 80.8 to 514.4.
    const float top
        = GetTuningFloat(0, TUNING_KEY, 0.065f) * height - GetTuningFloat(0, TUNING_KEY, 0.039f) * height * s;
    const float bottom = s > GetTuningFloat(0, TUNING_KEY, 0.8f) ? GetTuningFloat(0, TUNING_KEY, 0.95f)
                                                                 : GetTuningFloat(0, TUNING_KEY, 0.725f);
    const float y
        = RandomFloatRange(top + GetTuningFloat(0, TUNING_KEY, 0.05f) * height, bottom * height - top);
    speck->SetPosXY(x, y);
    speck->SetScaleUniform(s);
    // Opacity grows with size and is capped at 1; at s 1 it is 0.75.
    speck->mAlpha = std::min(1.0f, GetTuningFloat(0, TUNING_KEY, 0.75f) * s);
    speck->mVelocity.x
        = -(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.75f), GetTuningFloat(0, TUNING_KEY, 1.0f))
            * mSpeedScale * speed * s);
    speck->mVelocity.y
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.01f), GetTuningFloat(0, TUNING_KEY, 0.01f));
    speck->mScaleRate = 0.0f;
    AddParticle(speck, kSpeckLayer);
}

void OceanGame::EmitSunbeams(float speed)
{
    // Nothing happens without sunbeam images. Otherwise a burst starts with the tuned chance, 35%
    // per step as written.
    if (mSunbeamImages.empty() || RandomFloat(1.0f) >= GetTuningFloat(0, TUNING_KEY, 0.35f))
        return;
    const float width = Width(mWidth);
    // The beams of one event start together and drift together.
    const float x
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.9f), GetTuningFloat(0, TUNING_KEY, 1.25f)) * width;
    const float vx
        = -(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.3f), GetTuningFloat(0, TUNING_KEY, 0.4f))
            * mSpeedScale * speed);
    // Beams of one burst differ only in image, alpha rate and stretch. Their x, velocity and left
    // and right limits (0.2 and 0.8 of the width) are shared, and each beam starts fully
    // transparent.
    const int count = GetTuningInt(0, TUNING_KEY, 1);
    for (int i = 0; i < count; ++i) {
        const uint32_t pick = RandomInt(static_cast<uint32_t>(mSunbeamImages.size()));
        auto* beam = new Sunbeam(mSunbeamImages[pick]);
        beam->mLeftX = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.2f) * width);
        beam->mRightX = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.8f) * width);
        beam->mAlpha = 0.0f;
        beam->mAlphaRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.001f), GetTuningFloat(0, TUNING_KEY, 0.01f));
        beam->SetPosXY(x, 0.0f);
        beam->mVelocity.x = vx;
        const float scaleX
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.3f), GetTuningFloat(0, TUNING_KEY, 0.5f));
        const float scaleY
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 2.5f));
        beam->SetScaleXY(scaleX, scaleY);
        beam->UpdateBounds();
        AddParticle(beam, kSunbeamLayer);
    }
}

void OceanGame::EmitCausticPatches(float speed)
{
    if (mCausticImages.empty())
        return;
    // Up to `most` patches are emitted per step; with a frequency of 0.05 and the tuning as
    // written, `most` is 1 + 5 = 6. A negative `most` is clamped to 0 before the draw.
    const int most = static_cast<int>(
        GetTuningFloat(0, TUNING_KEY, 1.0f) + mCaustics.mFrequency * GetTuningFloat(0, TUNING_KEY, 100.0f));
    const int count = static_cast<int>(RandomInt(static_cast<uint32_t>(std::max(0, most))));
    for (int i = 0; i < count; ++i)
        EmitCausticPatch(speed);
}

void OceanGame::EmitCausticPatch(float speed)
{
    // Band 0 is the upper band; band 1 lies below it, on the next particle
    // layer, in front.
    const int band = static_cast<int>(RandomInt(2));
    const uint32_t pick = RandomInt(static_cast<uint32_t>(mCausticImages.size()));
    auto* patch = new Particle(mCausticImages[pick]);
    const float height = static_cast<float>(mHeight);
    const float x = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.1f), GetTuningFloat(0, TUNING_KEY, 1.2f))
        * Width(mWidth);
    // The band height is cut to whole pixels. With a height of 768, 0.08 gives 61, so band 0 spans
    // 637.44 to 698.44 and band 1 spans 698.44 to 759.44, before mYOffset is added.
    const float bandHeight
        = static_cast<float>(static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.08f) * height));
    const float bandTop
        = GetTuningFloat(0, TUNING_KEY, 0.83f) * height + static_cast<float>(band) * bandHeight;
    const float y = RandomFloatRange(bandTop, bandTop + bandHeight) + mCaustics.mYOffset;
    patch->SetPosXY(x, y);
    const float scaleY = RandomFloatRange(mCaustics.mScaleYMin, mCaustics.mScaleYMax);
    const float scaleX = RandomFloatRange(mCaustics.mScaleXMin, mCaustics.mScaleXMax);
    patch->SetScaleXY(scaleX, scaleY);
    patch->SetLifetime(0.0f);
    patch->mAlpha = GetTuningFloat(0, TUNING_KEY, 0.001f);
    // The lower band adds one more mLayerDiff to both alpha bounds, so it can shine brighter.
    const float extra = static_cast<float>(band + 1) * mCaustics.mLayerDiff;
    const float peak = RandomFloatRange(mCaustics.mAlphaMin + extra, mCaustics.mAlphaMax + extra);
    // rel measures y, offset included, from the band's top in band heights; a zero-height band
    // passes 0.
    patch->mMaxAlpha = CausticPatchPeak(peak, bandHeight > 0.0f ? (y - bandTop) / bandHeight : 0.0f);
    patch->mAdditive = GetTuningInt(0, TUNING_KEY, 1) != 0;
    patch->mAlphaRate = RandomFloatRange(mCaustics.mDAlphaMin, mCaustics.mDAlphaMax);
    patch->mParticleFlags = Particle::FLAG_BOUNCE_ALPHA;
    const int layer = mCausticsLayer + band;
    // The drift is offset by the scroll of the patch's own layer, so each band moves with its
    // layer.
    patch->mVelocity.x = RandomFloatRange(mCaustics.mXDriftMin, mCaustics.mXDriftMax)
        - LayerScrollScale(layer) * mSpeedScale * speed;
    patch->mVelocity.y = RandomFloatRange(mCaustics.mYDriftMin, mCaustics.mYDriftMax);
    patch->mScaleRate = 0.0f;
    AddParticle(patch, layer);
}

float OceanGame::CausticPatchPeak(float peak, float rel)
{
    // This fades patches near their band's top. At rel equal to the fade band (0.35 as written) or
    // more, the peak is kept. Below that, the peak falls linearly toward 0, and under half the
    // fade band it is also squared. For example, a peak of 0.6 at rel 0.1 gives 0.6 × 0.25 / 0.35
    // = 0.429, which is squared to 0.184.
    const float fadeBand = GetTuningFloat(0, TUNING_KEY, 0.35f);
    if (rel >= fadeBand)
        return peak;
    peak = peak * (fadeBand - rel) / fadeBand;
    if (rel < GetTuningFloat(0, TUNING_KEY, 0.5f) * fadeBand)
        peak = peak * peak;
    return peak;
}

float OceanGame::LayerScrollScale(int index)
{
    // With no layers, every scroll scale is 1. An index outside the list reads the nearest end
    // layer; for example, layer 9 of 5 layers reads layer 4.
    if (mLayers.empty())
        return 1.0f;
    const int last = static_cast<int>(mLayers.size()) - 1;
    return mLayers[static_cast<size_t>(std::clamp(index, 0, last))]->mScrollScale;
}

} // namespace AppLib
