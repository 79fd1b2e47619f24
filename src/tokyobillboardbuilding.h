#pragma once

#include "src/building.h"

#include <string>
#include <utility>
#include <vector>

class Image;

namespace AppLib {

// A destructible city building that carries a lamp billboard, registered
// as "TokyoBillboardBuilding": a grid of orange lamps five high, drawn in
// place of the animation's placement "billboard", on which two localised
// slogans ("tokyobillboard1", "tokyobillboard2") and a clock showing the
// time in Tokyo scroll from right to left in turn, 20 lamp columns a
// second. The lamps know the capital letters, the digits, the space and
// ! , . ? : only; anything else is left out. Without a "billboard" shape
// in its animation it is a plain building. Hits, destruction and collapse
// are the building's; it never draws bulbs. Main thread only.
class TokyoBillboardBuilding : public EnemyBuilding {
public:
    // The hour (0 to 23) and minute of the current UTC time.
    using UtcClock = std::pair<int, int> (*)();

    // The building, and the three messages (the clock's is a placeholder
    // built afresh each time it comes up).
    TokyoBillboardBuilding();
    // Deletes the two render targets.
    ~TokyoBillboardBuilding() override;

    // The billboard over the placement "billboard" (which is not drawn
    // itself); nothing for other placements, so no bulbs.
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    // The building's update, then one lamp column of scrolling every
    // 0.05 s while the billboard has its targets.
    void Update() override;
    // Binds the animation, shows its first frame and, when it has the
    // shape "billboard", makes the lamp and socket targets of its size and
    // lays the sockets ("images/city/tokyo/light_hole") over the latter.
    void SetAnimByName(std::string name) override;

    // Appends the character's five-by-five glyph and a blank column to the
    // rows; a character the lamps do not know adds nothing.
    void AppendGlyph(int character);
    // Eighteen spaces, "tokyotime", ": <h>:<mm>" and five spaces: the hour
    // in Tokyo (UTC + 9), on a 12-hour clock (0 shown as 12) for English
    // players and a 24-hour one for the others.
    std::u16string ClockText();

    // Where the clock is read; tests put their own in.
    static UtcClock sUtcClock;

    // Owned render targets "tokyo billboard rt" (the lit lamps) and
    // "tokyo billboard overlay" (the sockets); null without the shape.
    Image* mLampTarget = nullptr;
    Image* mOverlayTarget = nullptr;
    // Bounds of the "billboard" shape: x, y, width, height.
    float mBillboardRect[4] = { 0, 0, 0, 0 };
    // Seconds to the next scroll step.
    float mScrollTimer = 0;
    // The five lamp rows, top to bottom: '*' lit, ' ' dark; cell 0 is the
    // leftmost column shown.
    std::vector<char> mDotRows[5];
    std::vector<std::u16string> mMessages;
    // The message scrolling now; 0 is the clock.
    int mMessageIndex = 0;

private:
    // Steps of SetAnimByName, Update and BeginNamedDraw.
    void MakeTargets();
    void LaySockets();
    void ScrollStep();
    void DrawLamps(IGraphicsDevice* device);
};

// The current UTC time of the computer: hour and minute.
std::pair<int, int> ReadUtcClock();

} // namespace AppLib
