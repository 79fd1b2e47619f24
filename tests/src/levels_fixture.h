#pragma once

#include "src/levelsmanager.h"
#include "support/file_layer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

// Levels files written into a folder of the test's own and read from disk
// through a file layer of its own, as the game reads them.
class LevelsFileTest : public ::testing::Test {
protected:
    // Writes a file of the folder and answers its path.
    std::string Write(const std::string& name, const std::string& text) const
    {
        return folder.Write(name, text);
    }
    // Writes "levels.xml" and loads it.
    bool LoadText(const std::string& text) { return levels.Load(Write("levels.xml", text)); }
    // One level holding one sublevel written as given (its attributes and
    // content, after "<sublevel"), loaded into a fresh manager; the sublevel,
    // or null.
    const LevelsManager::Sublevel* LoadSublevel(const std::string& sublevelElement)
    {
        levels = LevelsManager();
        LoadText("<level>\n<sublevel " + sublevelElement + "\n</level>\n");
        return levels.GetSublevel(0, 0);
    }

    ScopedFileLayer files;
    TempDir folder;
    LevelsManager levels;
};
