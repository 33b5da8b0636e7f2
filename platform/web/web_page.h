// The page around the game's canvas: the notices it shows instead of the game.
#pragma once

#include <string>

// Replaces the game with a message (a start-up failure); the page keeps it until reloaded.
void ShowPageMessage(const std::string& message);
// The game has ended: a short page with a button that starts it again.
void ShowEndPage();
// Notes the time of a shown frame for the page's frame log (read by the benchmark).
void LogPresentedFrame();
