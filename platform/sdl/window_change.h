// What SDL's events mean for the picture in the window: whether the window system may
// have lost it, or the window went out of sight or came back.
#pragma once

#include <SDL.h>

#include "platform/still_frames.h"

// Called by the backend's event pump for each event. When in doubt a window event counts
// as a lost picture: one frame drawn too many costs little, a stale picture is wrong.
void NoteWindowChange(const SDL_Event& event, StillFrames& frames);
