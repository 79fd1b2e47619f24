/*
 * Keeps the listener list that ForEachListener walks, in insertion order with each listener
 * present at most once.
 */
#include "appframework/systemmanager.h"

#include <algorithm>

void SystemManager::AddListener(Listener* listener)
{
    RemoveListener(listener);
    mListeners.push_back(listener);
}

void SystemManager::RemoveListener(Listener* listener)
{
    const auto found = std::find(mListeners.begin(), mListeners.end(), listener);
    if (found != mListeners.end())
        mListeners.erase(found);
}
