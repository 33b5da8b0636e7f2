// The game finds its files next to its executable.
#include "platform/program_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "support/headless.h"

TEST(ExecutableDirectory, IsTheDirectoryOfTheRunningTestBinary) {
  char expected[PATH_MAX];
  ASSERT_NE(realpath((std::string(BinaryDir()) + "/tests").c_str(), expected), nullptr);
  EXPECT_EQ(ExecutableDirectory(), expected);
}
