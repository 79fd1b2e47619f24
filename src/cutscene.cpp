#include "src/cutscene.h"

#include "appframework/graphicsdevice.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"

namespace AppLib {

namespace {

constexpr int kSkipWidth = 120;
constexpr int kSkipHeight = 40;
constexpr int kSkipMargin = 20;
// Each letterbox bar covers this part of the screen's height.
constexpr int kLetterboxDivisor = 8;

} // namespace

Cutscene::Cutscene(GameApp* app, const std::string& animPath, bool startNow)
    : mApp(app)
{
    const int width = app->GetSystem().GetScreenWidth();
    const int height = app->GetSystem().GetScreenHeight();
    Resize(0, 0, width, height);
    mAnim = AnimLib::GetAnim(animPath);
    if (mAnim)
        mAnim->mListener = this;
    else
        app->GetSystem().LogLine("Cutscene: no animation %s", animPath.c_str());

    mSkipButton = new ButtonWidget(kSkipButtonId, this);
    mSkipButton->mLabel = u"SKIP";
    mSkipButton->SetFont(app->GetFont("FONT_BUTTON"));
    mSkipButton->Resize(
        width - kSkipWidth - kSkipMargin, height - kSkipHeight - kSkipMargin, kSkipWidth, kSkipHeight);
    AddWidget(mSkipButton);
    if (startNow)
        Start();
}

Cutscene::~Cutscene()
{
    RemoveWidget(mSkipButton);
    delete mSkipButton;
    if (mAnim) {
        mAnim->mListener = nullptr;
        mAnim->Release();
    }
    if (AnimLib::gAnimManager)
        AnimLib::gAnimManager->PurgeUnused();
}

void Cutscene::Start()
{
    mStarted = true;
    if (mAnim)
        mAnim->GotoFrame(0, false);
}

void Cutscene::Update()
{
    Widget::Update();
    if (!mStarted)
        Start();
    if (!mAnim) {
        Finish();
        return;
    }
    mAnim->Update(mApp->GetSystem().GetUpdateInterval());
}

void Cutscene::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(0, 0, 0, 255);
    device->FillRect(0, 0, mWidth, mHeight);
    device->SetColorRGBA(255, 255, 255, 255);
    if (mAnim) {
        // The animation's stage centred on the screen.
        const Rect& stage = mAnim->mRect;
        mAnim->DrawAt(
            device, (mWidth - stage.width) / 2 - stage.x, (mHeight - stage.height) / 2 - stage.y, 1.0f, 0.0f);
    }
    if (mLetterbox) {
        const int bar = mHeight / kLetterboxDivisor;
        device->SetColorRGBA(0, 0, 0, 255);
        device->FillRect(0, 0, mWidth, bar);
        device->FillRect(0, mHeight - bar, mWidth, bar);
        device->SetColorRGBA(255, 255, 255, 255);
    }
}

void Cutscene::MouseDown(int x, int y, int button, int clickCount)
{
    Widget::MouseDown(x, y, button, clickCount);
    if (mClickAnywhereSkips)
        Finish();
}

void Cutscene::AnimDone(AnimLib::Anim* /*anim*/)
{
    Finish();
}

void Cutscene::ButtonClick(int id)
{
    if (id == kSkipButtonId)
        Finish();
}

void Cutscene::Finish()
{
    if (mFinished)
        return;
    mFinished = true;
    mApp->ScreenDone(this);
}

} // namespace AppLib
