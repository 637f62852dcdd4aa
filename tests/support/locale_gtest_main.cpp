// SPDX-License-Identifier: MIT
// The main of the GoogleTest programs: like gtest_main, but the tests run under the locale of the environment
// (as the Qt programs do), so that running the suite under another LC_ALL shows what depends on it.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
