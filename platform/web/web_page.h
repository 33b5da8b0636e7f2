// The page around the game's canvas: the notices it shows instead of the game.
#pragma once

#include <string>

// Replaces the game with a message (a start-up failure); the page keeps it until reloaded.
void ShowPageMessage(const std::string& message);
// What the page asks to be watched instead of a game: "" for nothing, a table row ("1"
// for the best run) or the path of a replay file the page has written (a shared link, an
// opened file). Asked once, after start-up.
std::string PageReplayRequest();
// The race the page plays (page_race.js: a #race= link), checked; "" for free play.
std::string PageRace();
// For tests only: the path of a replay file that a test handed the page (the global
// murkhollowTestFeed, set before the game starts) to be fed to the game as its input until
// it is over; "" for none, always so for players.
std::string PageTestFeed();
// The page's replay cannot be played: the page says why, and the game is played instead.
void PageReplayRefused(const std::string& problem);
// The watched replay's frames are over: the game's finishing time (-1 when it was not
// finished) and the frames played, shown on the page (murkhollowShare.watched).
void PageReplayWatched(int finish_ms, int frames);
// The watched replay diverges (the game went another way): the page says where and how
// beside the canvas (murkhollowShare.diverged).
void PageReplayDiverged(const std::string& what);
// The game has ended: a short page with a button that starts it again.
void ShowEndPage();
// False while the browser has yet to show the last frame drawn: a frame drawn now would
// only replace it unseen, and drawing costs the most where the browser draws in software.
bool PageMayDraw();
// A frame has been drawn: the browser shows it at its next update of the page.
void PageFrameDrawn();
// Notes the time of one of the game's frames for the page's frame log.
void LogGameFrame();
