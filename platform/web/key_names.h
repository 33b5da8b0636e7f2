// What the browser's key names mean to the game, apart from the browser so that the rules
// can be tested anywhere.
#pragma once

// The control key a key name stands for (KEY_BACKSPACE, KEY_ENTER, KEY_ESCAPE), or 0.
int ControlKey(const char* key);
// The character (16-bit code) a key press types, or -1 when it types none: named keys
// such as "Shift" or "Dead", and shortcuts with Ctrl or Meta.
int TypedChar(const char* key, bool ctrl, bool alt, bool meta);
