// A millisecond count as the clock shows it: [m:]ss.hh, always truncated.
#pragma once

#include "platform/text.h"

Text FormatTime(int ms);
