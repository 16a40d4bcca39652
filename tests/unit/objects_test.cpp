#include "platform/objects.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

// Each test runs in a process of its own under ctest, but the binary may also run them all
// in one; a child process gives the handle table a fresh start either way.
TEST(Handles, NoObjectGetsZeroAndTheFirstObjectOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int none = HandleFromObject(nullptr);
            int first = HandleFromObject(std::make_shared<TList>());
            int second = HandleFromObject(std::make_shared<TList>());
            std::exit(none == 0 && first == 1 && second == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Handles, KeepTheObjectAlive) {
    auto list = std::make_shared<TList>();
    std::weak_ptr<TList> watch = list;
    HandleFromObject(std::move(list));
    EXPECT_FALSE(watch.expired());
}

TEST(TListTest, StartsEmptyAndHoldsWhatIsAdded) {
    TList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Count(), 0u);
    list.AddLast(std::make_shared<TList>());
    list.AddLast(std::make_shared<TList>());
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_FALSE(list.IsEmpty());
}
