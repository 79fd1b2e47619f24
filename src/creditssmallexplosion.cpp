/*
 * Builds its anim name by appending "2" or nothing at random, then runs as the base explosion
 * does.
 */
#include "src/creditssmallexplosion.h"

#include "appframework/mtrandom.h"

namespace AppLib {

namespace {

constexpr const char* kRichBlastAnim = "images/explosion/explosion_rich";

} // namespace

CreditsSmallExplosion::CreditsSmallExplosion()
    : CreditsExplosion(std::string(kRichBlastAnim) + (RandomBool() ? "2" : ""))
{
}

CreditsSmallExplosion::~CreditsSmallExplosion() = default;

} // namespace AppLib
