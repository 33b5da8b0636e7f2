// The real backend: an SDL2 window with an OpenGL 1.1 context, SDL input events, and the
// system's monotonic clock. The program entry installs it with SetBackend before anything
// else runs; one per process.
#pragma once

#include <memory>

#include "platform/backend.h"

std::unique_ptr<Backend> MakeSdlBackend();
