// The window and 2D drawing as the game uses them. Every call goes to the backend in use.
#pragma once

#include <string>

#include "platform/draw_state.h"
#include "platform/image.h"

// The caption of the window, the one open now and those opened later.
void AppTitle(const std::string& title);
// The icon of the window opened later: a copy of the image's first frame, so the image
// need not outlive the call; nullptr for none.
void AppIcon(const TImage* icon);
// Opens the window (width x height, windowed, centred, fixed size); false when it fails.
bool Graphics(int width, int height);
// Whether the window's close box was used since the last asking; asking clears it.
bool AppTerminate();

// Colour channels are clamped to 0-255, alpha to 0-1.
void SetColor(int r, int g, int b);
void SetAlpha(float alpha);
float GetAlpha();
// Setting the mode that is already current does nothing.
void SetBlend(int blend);
int GetBlend();
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
// Added to the position of everything drawn afterwards.
void SetOrigin(float x, float y);
void SetClsColor(int r, int g, int b);
// The drawing state now.
const DrawState& CurrentDrawState();
// Back to the defaults, as before start-up (for tests that run many games in one process).
void ResetDrawState();

// Fills the back buffer with the clear colour.
void Cls();
// Shows the back buffer at once.
void Flip();
// Draws a frame so that the image's handle lands on (x, y) plus the origin, scaled.
void DrawImage(TImage& image, float x, float y, int frame = 0);
// A filled rectangle from (x, y) plus the origin, width x height times the scale.
void DrawRect(float x, float y, float width, float height);

// A message the player must see (start-up failures): stderr, and a message box where a display is.
// Ctrl+C or `kill` while the box shows ends the program with STARTUP_FAILURE_STATUS.
void ShowError(const std::string& message);
// The exit status of a program that stopped at start-up.
constexpr int STARTUP_FAILURE_STATUS = 1;
