// The message box of a start-up failure, which Ctrl+C and `kill` can end.
#pragma once

#include <SDL.h>

#include <string>

// Shows the message in an error box and returns once the player dismisses it. SIGINT or
// SIGTERM meanwhile closes the box and ends the program at once with exit_status, as a
// terminal user or a session manager expects. Called by the backend's ShowError.
void ShowErrorBox(const char* title, const std::string& message, SDL_Window* parent, int exit_status);
