/*
 * Formats milliseconds as [m:]ss.cc, for example 83456 → 1:23.45 and 5070 → 05.07.
 */
#include "app/time_format.h"

Text FormatTime(int ms) {
  const int m = ms / 60000, s = (ms / 1000) % 60, c = (ms / 10) % 100;
  Text text;
  if (m != 0) text += IntToText(m) + u":";
  if (s < 10) text += u"0";
  text += IntToText(s) + u".";
  if (c < 10) text += u"0";
  text += IntToText(c);
  return text;
}
