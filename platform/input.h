// Polled input; each query first handles the waiting window messages.
#pragma once

#include "platform/input_state.h"

// Mouse position in client-area pixels (0, 0 before the first movement).
int MouseX();
int MouseY();
// Left-button presses since the last asking; asking clears the count.
int MouseHits();
// Presses of the key since the last asking (auto-repeat does not count); asking clears it.
int KeyHits(int key);
// The oldest typed character (16-bit code), or 0 when none is waiting.
int GetChar();

// The input state the backend feeds (the headless backend's scripts write into it).
InputState& CurrentInput();
