// The character name entry takes for a typed code.
#pragma once

// Codes up to 255 as they are (the font's characters and the control codes). A code above
// 255 gives the font's character that its canonical Unicode decomposition starts with
// ("č" gives "c", "ǖ" gives "ü"), or 0 when there is none ("Ł", "€"), so that it is
// ignored: it never becomes a control code or another letter. Gameover.Run calls it.
int NameChar(int code);
