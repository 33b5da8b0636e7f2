// Where the program's own files are: the game reads everything relative to the
// directory of its executable and makes that the current directory at start-up.
#pragma once

#include <string>

// The directory holding the running executable, symbolic links resolved; empty when
// the system cannot tell.
std::string ExecutableDirectory();
