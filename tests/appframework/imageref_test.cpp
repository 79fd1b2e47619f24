/*
 * Tests ImageRef, a counted handle to an ImageRefData record: construction, copies and Assign add
 * to the record's atomic count, while Release, reassignment and destruction take from it and leave
 * the handle null. A null handle ignores Release.
 */
#include "appframework/imageref.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace TEST_FILE_SCOPE {

// Handles never look into the image, so any address stands for one.
Image* FakeImage()
{
    static int stand;
    return reinterpret_cast<Image*>(&stand);
}

TEST(ImageRef, NewRecordAndNullHandle)
{
    ImageRefData data;
    EXPECT_EQ(data.mImage, nullptr);
    EXPECT_EQ(data.mRefCount.load(), 0);
    EXPECT_EQ(data.mOwner, nullptr);
    EXPECT_EQ(data.mFlag, 1);
    ImageRef null;
    EXPECT_EQ(null.Get(), nullptr);
    null.Release();
    ImageRef fromNull(nullptr);
    EXPECT_EQ(fromNull.Get(), nullptr);
}

TEST(ImageRef, CopiesCountAndReleasesUncount)
{
    ImageRefData data;
    data.mImage = FakeImage();
    {
        ImageRef first(&data);
        EXPECT_EQ(data.mRefCount.load(), 1);
        ImageRef copy(first);
        EXPECT_EQ(data.mRefCount.load(), 2);
        EXPECT_EQ(copy.Get(), FakeImage());
        copy.Release();
        EXPECT_EQ(data.mRefCount.load(), 1);
        EXPECT_EQ(copy.Get(), nullptr);
        // Releasing a handle that is already null leaves the count alone.
        copy.Release();
        EXPECT_EQ(data.mRefCount.load(), 1);
    }
    // Leaving the scope destroys first, which gives back its count.
    EXPECT_EQ(data.mRefCount.load(), 0);
}

TEST(ImageRef, AssignmentMovesTheCount)
{
    ImageRefData a;
    ImageRefData b;
    ImageRef handle(&a);
    ImageRef other(&b);
    // Assignment gives back a's count and takes one on b, which is now held by both other and
    // handle.
    handle = other;
    EXPECT_EQ(a.mRefCount.load(), 0);
    EXPECT_EQ(b.mRefCount.load(), 2);

    const ImageRef& self = handle;
    // Self-assignment keeps the count at 2, neither dropping it nor adding to it.
    handle = self;
    EXPECT_EQ(b.mRefCount.load(), 2);

    handle.Assign(&a);
    EXPECT_EQ(a.mRefCount.load(), 1);
    EXPECT_EQ(b.mRefCount.load(), 1);
    handle.Assign(nullptr);
    EXPECT_EQ(a.mRefCount.load(), 0);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST(ImageRef, CountsStayExactAcrossThreads)
{
    ImageRefData data;
    ImageRef shared(&data);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&data] {
            for (int i = 0; i < 20000; ++i) {
                ImageRef handle(&data);
                ImageRef copy = handle;
                copy.Release();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Each iteration adds two counts and gives both back, 160000 adds across the four threads, so
    // only shared's count is left.
    EXPECT_EQ(data.mRefCount.load(), 1);
}

} // namespace
