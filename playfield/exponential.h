// e to the power x, for the tokens' fading hops. Our own for the same reason as SinDeg
// (playfield/degrees.h): the C libraries of the desktop and browser builds may round
// their exp differently, and every build must put a token in the same place.
#pragma once

double Exp(double x);
