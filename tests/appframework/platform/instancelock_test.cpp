/*
 * Checks that an instance lock on a file admits one holder at a time and frees the file when that
 * holder is destroyed, and that a path below a plain file is reported as unavailable.
 */
#include "appframework/platform/instancelock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using Platform::InstanceLock;

TEST(InstanceLock, OneHolderAtATimeUntilItLetsGo)
{
    TempDir folder;
    const std::string path = folder.File("new/folder/instance.lock");
    // Both objects live in one process, so a lock counts as held even against another object of
    // the same program.
    InstanceLock second;
    {
        InstanceLock first;
        ASSERT_EQ(first.Acquire(path), InstanceLock::Result::Acquired) << "the folder is made when missing";
        EXPECT_EQ(second.Acquire(path), InstanceLock::Result::HeldElsewhere);
    }
    EXPECT_EQ(second.Acquire(path), InstanceLock::Result::Acquired);
}

TEST(InstanceLock, AFileThatCannotBeMadeIsReportedAsUnavailable)
{
    TempDir folder;
    folder.Write("plain", "not a folder");
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(folder.File("plain/instance.lock")), InstanceLock::Result::Unavailable);
}

} // namespace
