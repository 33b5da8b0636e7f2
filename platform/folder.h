// Whole files and folders: what the replay bookkeeping needs beside the line streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The whole file, when it exists, is readable and holds at most limit bytes; otherwise
// false with the reason in error.
bool ReadWholeFile(const std::string& path, size_t limit, std::vector<uint8_t>& out, std::string& error);
// The names of the plain files in the folder (none when it does not exist).
std::vector<std::string> FileNamesIn(const std::string& folder);
// Deletes the file; false with the reason when it cannot.
bool RemoveFile(const std::string& path, std::string& error);
// Called with the path each time RemoveFile has deleted a file (the browser build deletes
// its stored copy too); none by default.
void SetRemovedFileHook(void (*hook)(const std::string& path));
