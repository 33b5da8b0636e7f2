// Random integers, uniform over an inclusive range from 0. The same seed gives the same
// numbers on every machine: the generator and the range reduction are our own.
#pragma once

#include <cstdint>

void SeedRnd(uint32_t seed);

// A number from 0 to max inclusive (0 when max is not positive).
int RandInt(int max);

// The generator's whole state: what a recorded game starts from, saved and restored
// whole so that a game played again draws the same numbers.
uint64_t RndState();
void SetRndState(uint64_t state);
