#pragma once

#include "appframework/appbase.h"

// An application whose mResourceManager the test sets to a manager it owns
// itself: the application gives it back instead of deleting it.
class AppWithBorrowedResources : public AppLib::AppBase {
public:
    ~AppWithBorrowedResources() override { mResourceManager = nullptr; }
};
