#pragma once
// The program's folder for answers worth keeping between runs, and the two ways its files are
// read and written. Nothing kept there is needed: a file that cannot be read or written only
// costs the work that made it.

#include <string>

// $XDG_CACHE_HOME/lumivale when XDG_CACHE_HOME is an absolute path (the XDG base-directory
// rule), else $HOME/.cache/lumivale; empty when neither variable helps.
std::string userCacheFolder();

// The whole of a regular file of at most maxBytes (opened without blocking, so a FIFO or a
// device in its place is no file); false when there is none, it is larger, or reading fails.
bool readCacheFile(const std::string& path, std::string& text, size_t maxBytes = 4096);

// text as the file name in folder: the folder is made if missing (0700, and its parents), the
// text written to a temporary file beside the target and renamed over it once complete, so a
// reader sees the old file or the new one, never a part. False when any step fails; nothing
// is left behind then.
bool writeCacheFile(const std::string& folder, const std::string& name, const std::string& text);
