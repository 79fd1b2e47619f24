/*
 * Gives each confetti piece random start values when it is built, moves it by fixed steps on each
 * update, tells when it has left the screen, and builds the matrix it is drawn with. The colour
 * table is private to this file: the constructor picks from it at random, and ConfettiColor reads
 * it by index.
 */
#include "src/confettipiece.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = 3.14159265f;

const Color kConfettiColors[kConfettiColorCount] = {
    Color(255, 0, 255),
    Color(255, 255, 0),
    Color(255, 0, 0),
    Color(0, 255, 255),
    Color(0, 255, 0),
    Color(0, 0, 255),
    Color(0, 255, 255),
};

} // namespace

const Color& ConfettiColor(int index)
{
    // There is no range check, so the index must lie from 0 to kConfettiColorCount - 1.
    return kConfettiColors[index];
}

// Each member is drawn in its own statement so that the random numbers come
// in the order of the fields.
ConfettiPiece::ConfettiPiece(int screenWidth, int screenHeight)
{
    x = static_cast<float>(RandomInt(static_cast<uint32_t>(screenWidth)));
    // Every piece starts at the same height, a fraction of the screen height. With a fraction of
    // -0.2 and a 720-pixel screen that is -144, above the top edge.
    y = GetTuningFloat(0, TUNING_KEY, -0.2f) * static_cast<float>(screenHeight);
    vx = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.1f), GetTuningFloat(0, TUNING_KEY, 0.1f));
    vy = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 2.0f));
    phaseX = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -1.0f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    phaseY = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -1.0f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    phaseSpeedX
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.01f), GetTuningFloat(0, TUNING_KEY, 0.01f));
    phaseSpeedY
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.01f), GetTuningFloat(0, TUNING_KEY, 0.01f));
    size = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.2f), GetTuningFloat(0, TUNING_KEY, 0.5f));
    angle = RandomFloat(kPi);
    spin = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.05f), GetTuningFloat(0, TUNING_KEY, 0.05f));
    // The index is drawn over all seven entries, so the duplicated cyan comes up twice as often as
    // the other colours.
    color = kConfettiColors[RandomInt(kConfettiColorCount)];
}

void ConfettiPiece::Move()
{
    x += vx;
    y += vy;
    phaseX += phaseSpeedX;
    phaseY += phaseSpeedY;
    angle += spin;
}

bool ConfettiPiece::IsOut(int screenWidth, int screenHeight) const
{
    const auto width = static_cast<float>(screenWidth);
    const auto height = static_cast<float>(screenHeight);
    // The top edge is not tested, because pieces start above it.
    return y > GetTuningFloat(0, TUNING_KEY, 1.25f) * height
        || x < GetTuningFloat(0, TUNING_KEY, -0.25f) * width
        || x > GetTuningFloat(0, TUNING_KEY, 1.25f) * width;
}

Matrix3 ConfettiPiece::Transform() const
{
    Matrix3 transform;
    // As a phase passes a quarter turn, its cosine falls to zero and then below, so that side
    // thins to a sliver and then mirrors.
    transform.Scale(size * std::cos(phaseX), size * std::cos(phaseY));
    transform.Rotate(angle);
    transform.Translate(x, y);
    return transform;
}

} // namespace AppLib
