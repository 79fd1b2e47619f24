#pragma once

#include "appframework/buttonwidget.h"
#include "appframework/widget.h"
#include "src/statrow.h"

#include <string>
#include <vector>

namespace AppLib {

class IAchievementManager;

// The phases of the statistics view's request cycle.
enum StatsState {
    // The lists may be shown; a pending refresh starts the requests.
    STATS_READY = 0,
    // The player's statistics were requested.
    STATS_WAIT_USER = 1,
    // The global statistics were requested.
    STATS_WAIT_GLOBAL = 2,
    // No achievements manager; final.
    STATS_UNAVAILABLE = 4,
};

// The store statistics the view lists besides the level deaths, in order,
// closed by a null entry: 48 "stat_damagedby_<enemy>", the same 48 enemies
// as "stat_spawned_<enemy>", 25 "stat_shellshop_<item>" and four general
// counters.
extern const char* const gStatNames[];

// The statistics viewer of the pause menu: one category at a time, the
// global totals of all players (or, after "u", the player's own values) of
// how often each enemy kind hurt the player, how many of each were
// spawned, the shell shop's sales, the deaths by level and stage and four
// general counters. Keys choose the category ("[", "]", "0" to "4"), switch
// the values ("u"), ask again ("r") and hide the view (Escape); the wheel
// scrolls the long lists. It asks the achievements manager for the values
// once as soon as it is in the widget tree, whether shown or hidden, and
// polls until the answers are in. Unscaled screen pixels. Main thread only.
class StatsScreen : public Widget, public ButtonListener {
public:
    // The categories' indices.
    enum Category {
        CATEGORY_DAMAGED_BY = 0,
        CATEGORY_SPAWNED = 1,
        CATEGORY_SHELL_SHOP = 2,
        CATEGORY_LEVEL_DEATHS = 3,
        CATEGORY_MISC = 4,
    };

    // Sized to the screen; a refresh pending, no list.
    StatsScreen();
    ~StatsScreen() override;

    void RemovedFromManager(WidgetManager* manager) override;
    // Moves the request cycle on.
    void Update() override;
    void Draw(IGraphicsDevice* device) override;
    // Every character is handled.
    bool KeyChar(char16_t character) override;
    void MouseWheel(int notches) override;

    // Empties the five lists and fills them with the values read now.
    void BuildRows();
    // The category's title and list; the scroll back to the first row.
    void ShowCategory(int category);

    bool mRequestStats = true;
    std::vector<StatRow> mDamagedBy;
    std::vector<StatRow> mSpawned;
    std::vector<StatRow> mMisc;
    std::vector<StatRow> mShellShop;
    std::vector<StatRow> mLevelDeaths;
    int mCategory = 0;
    // One of the five lists; null until the first rows are built.
    std::vector<StatRow>* mCurrentList = nullptr;
    std::string mCategoryTitle;
    bool mShowUser = false;
    // Flipped by "o"; the lists keep the table's order whatever it says.
    bool mOrderToggle = false;
    // The first row drawn.
    int mScroll = 0;
    StatsState mState = STATS_READY;

protected:
    // The achievements manager the values come from; null when there is
    // none.
    virtual IAchievementManager* StatsSource();

private:
    StatRow MakeRow(const std::string& name, const std::string& statKey);
    void AdvanceRequests(IAchievementManager& stats);
    void DrawRows(IGraphicsDevice* device);
    void DrawHelp(IGraphicsDevice* device);
};

} // namespace AppLib
