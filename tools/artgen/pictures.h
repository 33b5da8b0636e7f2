// Every picture the generator makes, and the list that names their files.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace artgen {

// Size of every monster picture: about 400 wide and 440 tall, centred on the monster's
// spot, with the feet near the bottom edge (the shadow lies 224 below the centre).
constexpr int MONSTER_W = 420;
constexpr int MONSTER_H = 440;
constexpr double MONSTER_FEET_Y = 426.0;  // where the creatures stand, picture rows

// The playfield and the HUD.
void DrawBackground(Canvas& canvas);
void DrawShadow(Canvas& canvas);       // monster shadow, multiplied into the picture
void DrawTokenShadow(Canvas& canvas);  // token shadow, multiplied into the picture
void DrawSpecial(Canvas& canvas);      // glow round the token slots, added to the picture
void DrawCountdown(Canvas& canvas);    // the digits 1, 2, 3 in 128x128 cells

// The seven monsters, one function per creature.
void DrawMireToad(Canvas& canvas);     // monster0: squat green toad with bulging eyes
void DrawStumpGolem(Canvas& canvas);   // monster1: hollow tree stump with lantern eyes
void DrawBogWraith(Canvas& canvas);    // monster2: violet one-eyed ghost with wisps
void DrawHornedFurball(Canvas& canvas);// monster3: shaggy blue ball with curled horns
void DrawMudCrab(Canvas& canvas);      // monster4: orange crab with raised claws
void DrawToadstool(Canvas& canvas);    // monster5: crimson-capped mushroom brute
void DrawAngler(Canvas& canvas);       // monster6: teal swamp angler with a glowing lure

// The two healers and the three tokens.
void DrawFireflyHealer(Canvas& canvas);  // helper0, the left side: a hopping firefly
void DrawPuffHealer(Canvas& canvas);     // helper1, the right side: a floating spore puff
void DrawAmberCoin(Canvas& canvas);      // token0: round amber coin
void DrawLeafGem(Canvas& canvas);        // token1: green drop-shaped gem
void DrawStarCrystal(Canvas& canvas);    // token2: violet four-pointed crystal

// The game's icon; drawn for any square canvas size.
void DrawIcon(Canvas& canvas);

// One file the generator writes.
struct Picture {
  std::string file;  // path below the output directory
  int width;         // pixels
  int height;        // pixels
  void (*draw)(Canvas&);
  PngKind kind;
};

// All files, in the order they are written.
std::vector<Picture> Catalogue();

// Writes a game frame drawn by the game itself from the pictures in gfx_dir (files it
// lacks come from the game's gfx/). `scene` is "play" (a busy wave with a special
// running), "lanes" or "lanes2" (every monster, helper and token) or "countdown".
bool WritePreview(const std::string& gfx_dir, const std::string& scene, const std::string& out_path,
                  std::string* error);

}  // namespace artgen
