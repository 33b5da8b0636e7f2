// Closing, from its own handler, the connection a request came on, once the answer is
// written: for a client too slow to be kept. The HTTP library gives handlers no socket,
// so the connection is found among the process's sockets by its two ends.
#pragma once

#include <httplib.h>

// Makes the connection read as ended, so the library closes it after the answer instead
// of reading the client's next bytes as another request. False when it was not found.
bool DropAfterAnswer(const httplib::Request& request);
