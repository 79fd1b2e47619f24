#pragma once

#include <string>
#include <vector>

// One list of the levels data's "shellstore" table as the shell shop reads
// it: item names (or, in a heart-level list, the shop keys of buttons) in
// the order written, lower-cased, and whether they are sold in that order.
struct ShellItemList {
    std::vector<std::string> mItems;
    // "sequence": the first entry still locked is sold; "random" (the
    // default): any entry still locked.
    bool mSequential = false;
};
