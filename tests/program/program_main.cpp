// Whole-program tests: the path of the binary under test follows the gtest options.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/program/program_fixture.h"

namespace {
std::string binary;
}

const std::string& programPath() { return binary; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s [gtest options] PROGRAM\n", argv[0]);
        return 2;
    }
    binary = argv[1];
    int result = RUN_ALL_TESTS();
    // A filter that names no test must not pass for one that ran.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test matches the filter\n");
        return 1;
    }
    return result;
}
