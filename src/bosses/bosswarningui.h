#pragma once

#include "appframework/rect.h"
#include "src/gameobject.h"

#include <memory>
#include <string>

class Image;

namespace AppLib {

// The full-screen warning that announces a boss: the banner anim
// "images/ui/bosswarning.m5k" shows two announcement lines, the boss's name
// and a large "warning" word at its placements "line1", "line2",
// "bossname" and "warning" (the last two zoomed by the anim), while two
// yellow tapes slide in from the left (upper) and the right (lower) with
// the localised "bosstapewarning" scrolling along them. Each "warningflash"
// event of the anim flashes the warning word white.
//
// A boss makes it during its entrance: SetTexts, depth 39 (drawn over the
// heads-up display, in screen space), the centre of the board, then
// BaseGame::AddObject; the board owns it from then on. Joining plays the
// huge-wave sound and holds the board's boss title on screen until the
// banner leaves. The tapes start 0.5 s after it joins; when the anim has
// played through, the banner leaves 3 s later, its tapes and texts fading
// out in the last second. Not registered.
class BossWarningUI : public GameObject {
public:
    BossWarningUI();
    // Frees the four text pictures.
    ~BossWarningUI() override;

    // The anim played through: the banner leaves in 3 s.
    void AnimDone(AnimLib::Anim* anim) override;
    // "warningflash" flashes the warning word at full strength.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // Draws the text picture of the four placements named above in place
    // of their own art (a placement without a picture shows nothing);
    // other placements are the anim's.
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    // The banner anim from its first frame, once, at 1.5 times its speed.
    void Load() override;
    // The object's joining; the anim unless loaded, the sound, the boss
    // title held, and the tapes' start delay.
    void AddedToBoard(BaseGame* board) override;
    // The boss title is released, then the object leaves.
    void RemovedFromBoard(BaseGame* board) override;
    // The object update (the kill delay among it), the centre of the
    // board, the flash fading over a second, then the tapes: their start,
    // reveal or fade, and the scrolling of their texts.
    void Update() override;
    // The anim at the banner's position, then the tapes once started; the
    // colour is white afterwards.
    void Draw(IGraphicsDevice* device) override;

    // Stores the texts and makes their pictures, and the warning word's,
    // anew (the old ones are freed).
    void SetTexts(const std::u16string& line1, const std::u16string& line2, const std::u16string& bossName);
    // The text in the font, spaced out, centred in a render-target picture
    // a quarter larger than the text each way; with the gradient each
    // glyph is shaded from red at its top to yellow at its bottom, else it
    // is white. The caller owns the picture. Null for a font no manifest
    // declares, an empty text or one of no size.
    static Image* MakeTextImage(const std::string& fontId, bool gradient, const std::u16string& text);

    std::u16string mLine1;
    std::u16string mLine2;
    std::u16string mBossName;
    // The pictures of the warning word and of the three texts; null for none.
    std::unique_ptr<Image> mWarningImage;
    std::unique_ptr<Image> mLine1Image;
    std::unique_ptr<Image> mLine2Image;
    std::unique_ptr<Image> mBossNameImage;
    // The tapes show and scroll.
    bool mStarted = false;
    // Seconds until the tapes start.
    float mStartDelay = 0;
    // The share of the board's width the tapes show, 0 to 1.
    float mReveal = 0;
    // Scroll offsets of the upper and the lower tape's text, pixels: the
    // upper one stays within one text width left of 0, the lower one within
    // one text width left of 0 as well, moving the other way.
    float mTapeScroll1 = 0;
    float mTapeScroll2 = 0;
    // Opacity of the four text pictures, 0 to 1.
    float mTextAlpha = 1.0f;
    // Strength of the white flash over the warning word, 0 to 1.
    float mFlash = 0;

private:
    // Steps of Update and Draw.
    void UpdateReveal();
    void UpdateScroll();
    void DrawTapes(IGraphicsDevice* device);
    // One tape at the height, shown over the revealed share of the board's
    // width from its left or right edge, its text repeated from the offset
    // every text width (no text for a width of 0 or less).
    void DrawTape(IGraphicsDevice* device, bool fromRight, int y, float offset, const std::u16string& text,
        int textWidth);
    // The picture that stands in for the placement; false for a placement
    // the banner leaves to the anim. The picture may be null.
    bool PictureOf(const std::string& placement, Image** picture, bool* zoomed);
    // The warning word once more through the brighten shader, at the
    // flash's strength.
    void DrawFlash(IGraphicsDevice* device, Image* image, const Rect& where);
};

} // namespace AppLib
