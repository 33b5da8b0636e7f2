/*
 * Turns a typed code into the character name entry takes, by looking it up in a sorted table.
 */
#include "screens/name_char.h"

#include <algorithm>
#include <iterator>

#include "screens/base_letter_table.h"

int NameChar(int code) {
  if (code <= 255) return code;
  // The binary search needs BASE_LETTERS sorted by code; a code not in the table gives 0.
  const auto* found = std::lower_bound(std::begin(BASE_LETTERS), std::end(BASE_LETTERS), code,
                                       [](const BaseLetterPair& pair, int key) { return pair.code < key; });
  return found != std::end(BASE_LETTERS) && found->code == code ? found->base : 0;
}
