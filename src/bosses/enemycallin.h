#pragma once

#include <functional>
#include <string>

namespace AppLib {

class BaseGame;

// A boss's call-in of enemies in runs: each time its timer runs out it
// makes a check, and of every twenty checks the first ten call one enemy
// in through the board's spawner while the next ten call none. Only the
// first "Boss planes with loot" enemies it calls in keep their loot.
//
// The boss owns it, counts it down (Update) while its call-in runs, and
// gives it the class of each enemy and the wait after each check: the
// class is asked for only on a check that calls one in (so its random
// numbers are drawn only then), the wait after every check.
class EnemyCallIn {
public:
    // The class of the next enemy, as the factory names it.
    using ChooseClass = std::function<std::string()>;
    // Seconds to the next check.
    using DrawDelay = std::function<float()>;

    EnemyCallIn(ChooseClass chooseClass, DrawDelay drawDelay);

    // One game step: the timer counts down; when it has run out (at 0 or
    // below) the check follows, then the next wait. A class the factory
    // cannot make calls nothing in, but the check counts.
    void Update(BaseGame& board);

    // Checks in a run of twenty that call an enemy in, and the run's length.
    static constexpr int kCallingChecks = 10;
    static constexpr int kChecksPerRun = 20;

    // Seconds to the next check; the first comes at the first update.
    float mTimer = 0;
    // Checks made in the current run, 0 to 19.
    int mCheck = 0;
    // Enemies called in so far.
    int mCalledIn = 0;

private:
    void CallIn(BaseGame& board);

    ChooseClass mChooseClass;
    DrawDelay mDrawDelay;
};

} // namespace AppLib
