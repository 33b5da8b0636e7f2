#include "platform/still_frames.h"

void StillFrames::Presented() {
  if (!drawing_) return;
  shown_.swap(calls_);
  calls_.clear();
  drawing_ = false;
  lost_ = false;
}

void StillFrames::SetHidden(bool hidden) {
  if (hidden_ && !hidden) lost_ = true;
  hidden_ = hidden;
}
