// Sine and cosine of angles in degrees: every sway, hop and blink of the playfield is
// given in degrees. Used by the monsters, helpers, tokens and the game screen.
//
// Our own, not the C library's: the desktop and browser builds link different libraries
// whose sin and cos may differ in the last bit, and a position one bit off can decide a
// hit, so a recorded game would play differently on the other build. These use only
// exact reductions and a fixed polynomial in + and *, so every build gets the same bits.
// Exact at every multiple of 90 degrees.
#pragma once

double SinDeg(double degrees);
double CosDeg(double degrees);
