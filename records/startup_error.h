// A file the game cannot run without is missing or broken: start-up stops with a
// message naming the file and what is wrong.
#pragma once

#include <stdexcept>
#include <string>

class StartupError : public std::runtime_error {
 public:
  explicit StartupError(const std::string& what) : std::runtime_error(what) {}
};
