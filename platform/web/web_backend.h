// The browser backend: a WebGL canvas, HTML5 input events and the page's clock. The frame
// loop stays a blocking loop: the frame timer's wait sleeps with Asyncify, which hands
// control back to the browser so that it shows the frame and delivers events. A frame
// skips its drawing while the browser has yet to show the one before, so a browser that
// cannot show 62.5 frames a second shows what it can and the game keeps its pace.
#pragma once

#include <memory>

#include "platform/backend.h"

std::unique_ptr<Backend> MakeWebBackend();
