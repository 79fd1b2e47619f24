#include "src/statusmessage.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "src/gameapp.h"

StatusMessage::StatusMessage(const std::u16string& text, AppLib::Font* font, int x, int y, float seconds)
    : mFont(font)
    , mText(text)
    , mHoldTime(seconds)
    , mX(static_cast<float>(x))
    , mY(static_cast<float>(y))
{
}

void StatusMessage::Update()
{
    if (mDone)
        return;
    mHoldTime -= AppLib::gGameApp->GetSystem().GetUpdateInterval();
    if (mHoldTime <= 0.0f)
        mDone = true;
}

void StatusMessage::Draw(IGraphicsDevice* device, bool /*flag*/)
{
    if (!mFont || mDone)
        return;
    device->SetFont(mFont);
    const int width = device->StringWidth(mText);
    device->DrawString(mText, static_cast<int>(mX) - width / 2, static_cast<int>(mY) + mFont->GetAscent());
}
