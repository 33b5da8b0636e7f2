// The page around the game's canvas: the notices it shows instead of the game.
#pragma once

#include <string>

// Replaces the game with a message (a start-up failure); the page keeps it until reloaded.
void ShowPageMessage(const std::string& message);
// The game has ended: a short page with a button that starts it again.
void ShowEndPage();
// False while the browser has yet to show the last frame drawn: a frame drawn now would
// only replace it unseen, and drawing costs the most where the browser draws in software.
bool PageMayDraw();
// A frame has been drawn: the browser shows it at its next update of the page.
void PageFrameDrawn();
// Notes the time of one of the game's frames for the page's frame log.
void LogGameFrame();
