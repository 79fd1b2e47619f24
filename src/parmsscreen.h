#pragma once

#include "appframework/widget.h"

#include <algorithm>
#include <vector>

class ParmEntry;

namespace AppLib {

// Told after the tuning screen changed a parameter.
class ParmsListener {
public:
    // The entry that changed; nothing in the base.
    virtual void ParmsChanged(ParmEntry* /*changed*/) { }

protected:
    // Listeners are never deleted through this interface.
    ~ParmsListener() = default;
};

// The tuning screen, in its least form: the screen flow only takes it out
// of the widgets, and it keeps the list of those told about changes.
class ParmsScreen : public Widget {
public:
    // Lists the listener once, at the end.
    void AddListener(ParmsListener* listener)
    {
        RemoveListener(listener);
        mListeners.push_back(listener);
    }
    // Erases the listener's first occurrence; nothing when it is absent.
    void RemoveListener(ParmsListener* listener)
    {
        const auto found = std::find(mListeners.begin(), mListeners.end(), listener);
        if (found != mListeners.end())
            mListeners.erase(found);
    }

    // Not owned.
    std::vector<ParmsListener*> mListeners;
};

} // namespace AppLib
