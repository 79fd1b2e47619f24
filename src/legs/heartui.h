#pragma once

#include "appframework/vec2.h"
#include "src/gameobject.h"

#include <vector>

namespace AppLib {

class BaseGame;
class Heart;

// The row of hearts in the top-left corner of the playing field that shows
// the player head's health: 20 hit points a heart, 10 a half.
//
// The owner writes mDisplayedHitPoints and mFillTarget together when health
// falls or is reset (the row shows the change at once), raises mFillTarget
// alone for a counted fill (half a heart a step), and sets mExtraHearts to
// show hearts beyond the heart count for a while: they blink faster and
// faster and go. When health drops the hearts that still hold something
// pulse, and each heart that empties throws a falling fragment onto the
// board's pickup layer; at one heart or less the first heart pulses as a
// warning.
//
// A free-standing object: never on the board, updated once per game step
// and drawn by its owner, which makes it after the profile exists. It owns
// its hearts. Main thread only.
class HeartUI : public GameObject {
public:
    // The board takes the fragments; null (the shell shop) throws none.
    explicit HeartUI(BaseGame* board);
    // Deletes every heart.
    ~HeartUI() override;

    // One step: the fill, the hearts made up to the count, the layout when
    // the shown value changed or a heart was added, every heart's anim and
    // the blinking of the extra hearts.
    void Update() override;
    // Each visible heart at its place, the row's position moving the
    // device origin; blinking hearts faded to alpha 166.
    void Draw(IGraphicsDevice* device) override;

    // ---------------------------------------------------------------------
    // Own virtual operations, in their fixed order.

    // Where heart number index sits relative to the row: from 50 pixels in,
    // 45 apart, 50 down on a screen 768 high, each length whole pixels. An
    // index past the last heart gives the last heart's place; a negative one
    // is left of the first.
    virtual void GetHeartPos(Vec2* out, int index);
    // How many hearts the player has: the profile's "heartcount", at most
    // its "maxhearts".
    virtual int GetHeartCount();

    // ---------------------------------------------------------------------
    // Members.

    // The row, left to right; owned.
    std::vector<Heart*> mHearts;
    // Hit points the row shows.
    int mDisplayedHitPoints = 0;
    // The value the hearts were last laid out for; -1 before the first
    // layout.
    int mShownHitPoints = -1;
    // Hit points the row counts up to.
    int mFillTarget = 0;
    // Not owned; null for none.
    BaseGame* mFragmentBoard = nullptr;
    // Hearts shown beyond the heart count until their blinking ends.
    int mExtraHearts = 0;

private:
    // Steps of Update. FillStep answers whether the shown value grew;
    // AddMissingHearts whether it appended a heart.
    bool FillStep();
    bool AddMissingHearts();
    void LayOut();
    void LayOutHeart(int index, int halves, bool dropped);
    void UpdateHeart(Heart* heart);
    void DropFinishedExtraHearts();
    // The fragment a heart throws when it empties.
    void ThrowFragment(int index);
};

} // namespace AppLib
