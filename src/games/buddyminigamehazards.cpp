// What falls onto the buddy next: a single mine, a homing missile, a
// pattern of zapper sections (a row with gaps, a column, a line rising to
// either side), or once per level near the end of the last wave the closing
// mine field, a funnel narrowing into a winding channel lined with mines
// and filled with shells. Patterns lengthen the pause to the next spawn.

#include "src/games/buddyminigame.h"

#include "appframework/mtrandom.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/games/buddyminigameshell.h"
#include "src/games/buddyminigamezapper.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// Single hazards start this far above the board (x screen scale).
constexpr float kSingleTop = -100.0f;
// The closing field comes once the last wave has less time left.
constexpr float kClosingTime = 10.0f;
// A roll picks a pattern from these: the row only, until the
// second-to-last wave, when the column and both lines join.
const std::vector<int> kEarlyPatterns = { 0, 0 };
const std::vector<int> kLatePatterns = { 0, 0, 1, 3, 2 };
// The zapper patterns' places: the row's two gaps among its first nine,
// the lines' half width and step.
constexpr int kRowGapPlaces = 9;
constexpr int kHalfWidth = 38;
constexpr int kLineStep = 71;
constexpr int kLineCount = 5;
// The channel's rows and the columns its opening keeps to.
constexpr int kChannelRows = 8;
constexpr int kFirstOpening = 1;
constexpr int kLastOpening = 8;

// The hazard joins the board as a live wave member once the board adds it.
void QueueWaveMember(BaseGame& board, GameObject& object)
{
    object.AddGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER);
    board.AddObject(&object, false);
}

} // namespace

void BuddyMiniGame::SpawnHazards()
{
    const int wave = GetWaveNum();
    const bool roll = RandomInt(15) == 0 && wave >= 1;
    const float fall = FallSpeed();
    if (IsClosingTime()) {
        SpawnClosingField(fall);
        return;
    }
    if (roll) {
        const std::vector<int>& patterns = wave >= GetLastWaveNum() - 1 ? kLatePatterns : kEarlyPatterns;
        switch (patterns[RandomInt(static_cast<uint32_t>(patterns.size()))]) {
        case 0:
            SpawnZapperRow(fall);
            break;
        case 1:
            SpawnZapperColumn(fall);
            break;
        case 2:
            SpawnZapperRisingRight(fall);
            break;
        default:
            SpawnZapperRisingLeft(fall);
            break;
        }
        return;
    }
    if (RandomInt(30) == 0 && wave >= 4)
        SpawnHomingMissile();
    else
        SpawnSingleMine(fall);
}

bool BuddyMiniGame::IsClosingTime()
{
    const int lastWave = mGame->mLastWaveNum;
    const bool onLastWave
        = mGame->IsUnderwater() && lastWave != 0 && gGameApp->mProfile->GetWaveNum() >= lastWave;
    return !mFinalFieldSpawned && onLastWave && mWaveTimer < kClosingTime;
}

void BuddyMiniGame::SpawnSingleMine(float fall)
{
    GameObject* mine = GetObjectFactory().CreateObjectByName("minefalling", true, false);
    if (!mine)
        return;
    mine->SetPosXY(static_cast<float>(RandomIntRange(0, mGame->mWidth)), kSingleTop * ScreenScale());
    mine->SetTargetSpeed(fall);
    mine->SetScaleUniform(RandomFloatRange(0.8f, 1.5f));
    QueueWaveMember(*mGame, *mine);
}

void BuddyMiniGame::SpawnHomingMissile()
{
    GameObject* missile = GetObjectFactory().CreateObjectByName("homingmissile", true, false);
    if (!missile)
        return;
    const float scale = ScreenScale();
    missile->SetPosXY(static_cast<float>(RandomIntRange(0, mGame->mWidth)), kSingleTop * scale);
    const float speed
        = scale * (RandomFloat(1.0f) + 0.5f * static_cast<float>(GetWaveNum()) + 1.0f) * 0.6f;
    missile->SetTargetSpeed(speed);
    missile->SetSpeed(speed);
    missile->SetAngle(1.5f * kPi);
    QueueWaveMember(*mGame, *missile);
    missile->PlaySound("SOUND_MISSILE", 0.0f, false, true);
}

void BuddyMiniGame::SpawnZapper(float x, float y, float fall, float drawAngle)
{
    GameObject* made = GetObjectFactory().CreateObjectByName("zappersection", true, false);
    auto* zapper = dynamic_cast<ZapperSection*>(made);
    if (!zapper) {
        delete made;
        return;
    }
    const float scale = ScreenScale();
    zapper->SetPosXY(x * scale, y * scale);
    zapper->SetTargetSpeed(fall);
    zapper->mDrawAngle = drawAngle;
    QueueWaveMember(*mGame, *zapper);
}

void BuddyMiniGame::SpawnZapperRow(float fall)
{
    const float scale = ScreenScale();
    const int y = static_cast<int>(-150.0f * scale);
    const int gap1 = static_cast<int>(RandomInt(kRowGapPlaces));
    const int gap2 = static_cast<int>(RandomInt(kRowGapPlaces));
    const int step = static_cast<int>(100.0f * scale);
    const int width = mGame->mWidth;
    const int places = width / step;
    const int x0 = width / 2 - (places * step) / 2 - step / 2;
    for (int i = 0; i < places; ++i) {
        if (i != gap1 && i != gap2)
            SpawnZapper(static_cast<float>(x0 + (i + 1) * step), static_cast<float>(y), fall, 0.0f);
    }
    mHazardTimer += PatternPause(150.0f);
}

void BuddyMiniGame::SpawnZapperColumn(float fall)
{
    const int x = static_cast<int>(RandomFloatRange(0.35f, 0.65f) * static_cast<float>(mGame->mWidth)
        - static_cast<float>(kHalfWidth));
    for (int k = 0; k < kLineCount; ++k)
        SpawnZapper(static_cast<float>(x), -50.0f - 100.0f * static_cast<float>(k + 1), fall, 0.5f * kPi);
    mHazardTimer += PatternPause(150.0f);
}

void BuddyMiniGame::SpawnZapperRisingRight(float fall)
{
    const int count = mGame->mWidth / 200;
    int x = static_cast<int>(RandomInt(static_cast<uint32_t>(count))) * 100 - kHalfWidth;
    int y = -50;
    for (int i = 0; i < count; ++i) {
        x += kLineStep;
        y -= kLineStep;
        SpawnZapper(static_cast<float>(x), static_cast<float>(y), fall, 0.25f * kPi);
    }
    mHazardTimer += PatternPause(100.0f);
}

void BuddyMiniGame::SpawnZapperRisingLeft(float fall)
{
    const int width = mGame->mWidth;
    int x = width / 2 + static_cast<int>(RandomInt(static_cast<uint32_t>(width / 200))) * 100 - kHalfWidth;
    int y = -50;
    for (int i = 0; i < kLineCount; ++i) {
        x -= kLineStep;
        y -= kLineStep;
        SpawnZapper(static_cast<float>(x), static_cast<float>(y), fall, 0.75f * kPi);
    }
    mHazardTimer += PatternPause(150.0f);
}

void BuddyMiniGame::SpawnFieldMine(float x, float y, float fall)
{
    GameObject* mine = GetObjectFactory().CreateObjectByName("minefalling", true, false);
    if (!mine)
        return;
    mine->SetPosXY(x, y);
    mine->SetTargetSpeed(fall);
    mine->SetSpeed(fall);
    QueueWaveMember(*mGame, *mine);
}

void BuddyMiniGame::SpawnClosingField(float fall)
{
    mFinalFieldSpawned = true;
    mPickupsEnabled = false;
    const float scale = ScreenScale();
    const int grid = static_cast<int>(100.0f * scale);
    const int width = mGame->mWidth;
    const int columns = width / grid;
    int y = static_cast<int>(-150.0f * scale);
    int gap = static_cast<int>(0.4f * static_cast<float>(columns)
        + static_cast<float>(RandomInt(static_cast<uint32_t>(columns / 4 + 1))));
    const int left = static_cast<int>(static_cast<float>(grid) - 38.0f * scale);
    const int right = width - 62;
    const auto mineAt = [&](int x) { SpawnFieldMine(static_cast<float>(x), static_cast<float>(y), fall); };

    // The funnel: two rows at the edges, then two stepping inward.
    for (int row = 0; row < 4; ++row) {
        const int inset = row < 2 ? 0 : (row - 1) * grid;
        mineAt(left + inset);
        mineAt(right - inset);
        y -= grid;
    }
    // The closing row, open only at the channel's mouth.
    for (int j = 0; j < columns; ++j) {
        if ((j >= 3 && j <= gap - 1) || (j >= gap + 2 && j <= columns - 3))
            mineAt(left + j * grid);
    }
    y -= grid;
    // The channel: walls beside a two-column opening that wanders by at
    // most a column a row, a shell between its two columns.
    for (int row = 0; row < kChannelRows; ++row) {
        if (row > 0)
            gap = std::clamp(gap + RandomIntRange(-1, 2), kFirstOpening, kLastOpening);
        for (int j = 0; j < columns; ++j) {
            const int x = left + j * grid;
            if (j == gap - 1 || j == gap + 2) {
                mineAt(x);
            } else if (j == gap) {
                if (ShellMine* shell = CreateShellMine()) {
                    shell->SetPos({ static_cast<float>(x + grid / 2) * scale, static_cast<float>(y) * scale });
                    shell->SetSpeed(fall);
                    shell->SetTargetSpeed(fall);
                }
            }
        }
        y -= grid;
    }
    mHazardTimer += PatternPause(1200.0f);
    mGame->mStopSpawning = true;
}

} // namespace AppLib
