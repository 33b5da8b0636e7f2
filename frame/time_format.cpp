#include "frame/time_format.h"

#include <climits>

Text FormatTime(int ms) {
  // Only an edited table holds negative times: shown as the positive time with a sign.
  if (ms < 0) return u"-" + FormatTime(ms == INT_MIN ? INT_MAX : -ms);
  const int m = ms / 60000, s = (ms / 1000) % 60, c = (ms / 10) % 100;
  Text text;
  if (m != 0) text += IntToText(m) + u":";
  if (s < 10) text += u"0";
  text += IntToText(s) + u".";
  if (c < 10) text += u"0";
  text += IntToText(c);
  return text;
}
