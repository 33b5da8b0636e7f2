// The player's own folder for data a program keeps between runs, for a game installed
// for everyone: its own folder belongs to root, so each player's files live in their home.
#pragma once

#include <string>

// The data folder by the usual desktop rule: xdg_data_home when it is an absolute path,
// else home + "/.local/share" when home is an absolute path; empty when neither is (no
// place to keep anything). Either argument may be null (the variable is not set).
std::string UserDataDirectory(const char* xdg_data_home, const char* home);

// The same from this process's XDG_DATA_HOME and HOME.
std::string UserDataDirectory();

// Makes the folder and any missing folders above it, each readable by its owner only
// (the player's data is nobody else's business). True when the folder exists afterwards.
bool MakeFolders(const std::string& path);
