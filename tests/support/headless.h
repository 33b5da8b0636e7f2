// Test support: installs a fresh headless backend and resets the drawing and input state,
// so each test starts like the program does. Files are found relative to the build
// directory, where gfx/ is copied.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics.h"
#include "platform/headless/headless_backend.h"
#include "platform/input.h"

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<HeadlessBackend>(100000);
    backend = owned.get();
    SetBackend(std::move(owned));
    ResetDrawState();
    CurrentInput() = InputState{};
  }

  HeadlessBackend* backend = nullptr;
};

// The source tree and the build tree, for fixture files and the copied gfx/.
inline const char* SourceDir() { return MURKHOLLOW_SOURCE_DIR; }
inline const char* BinaryDir() { return MURKHOLLOW_BINARY_DIR; }
