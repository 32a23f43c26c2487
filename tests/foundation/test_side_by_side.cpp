// Work shared out in parts side by side.
#include <gtest/gtest.h>

#include "foundation/side_by_side.h"

#include <atomic>
#include <stdexcept>
#include <string>

using namespace kvist;

// Every part runs once, also when some of them throw, and the exception thrown again is the one of
// the first part in part order that threw, whichever finished first.
TEST(SideOmSideTest, EveryPartRunsAndTheFirstPartsErrorComesBack) {
    for (size_t dele : {size_t(1), size_t(2), size_t(5)}) {
        std::vector<std::atomic<int>> koert(dele);
        try {
            SideOmSide(dele, [&](size_t d) {
                ++koert[d];
                if (d % 2 == 1) throw std::runtime_error("del " + std::to_string(d));
            });
            EXPECT_EQ(dele, 1u);
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "del 1") << dele;
        }
        for (size_t d = 0; d < dele; ++d)
            EXPECT_EQ(koert[d].load(), 1) << dele << " parts, part " << d;
    }
    EXPECT_GE(AntalProcessorer(), 1u);
}
