// The browser backend: a WebGL canvas, HTML5 input events and the page's clock. The frame
// loop stays a blocking loop: the frame timer's wait sleeps with Asyncify, which hands
// control back to the browser so that it shows the frame and delivers events.
#pragma once

#include <memory>

#include "platform/backend.h"

std::unique_ptr<Backend> MakeWebBackend();
