#include "src/awardscreen.h"

#include "appframework/textutil.h"

#include <utility>

namespace AppLib {

namespace {

constexpr const char* kEndOfGameAward = "WIN";

} // namespace

AwardScreen::AwardScreen(GameApp* app)
    : AwardScreen(app, u"AWARD", Color(90, 80, 20))
{
}

AwardScreen::AwardScreen(GameApp* app, std::u16string caption, const Color& background)
    : PlaceholderScreen(app, std::move(caption), background)
{
}

void AwardScreen::SetupAward(const std::string& award, bool isNew)
{
    mAwardName = award;
    mNewAward = isNew;
    mEndOfGame = award == kEndOfGameAward;
    mCaption = StringToWString(StringToUpper(award));
}

BuddyAwardScreen::BuddyAwardScreen(GameApp* app)
    : AwardScreen(app, u"NEW BUDDY", Color(20, 80, 90))
{
}

ShellAwardScreen::ShellAwardScreen(GameApp* app)
    : AwardScreen(app, u"SHELLS", Color(90, 60, 80))
{
}

} // namespace AppLib
