#pragma once
// A tool's output file: checked before the work that fills it starts, so that a long render or
// conversion never ends with nowhere to put its result, and written as the demo writes its
// screenshots, so that a failure loses nothing.

#include <cstddef>
#include <functional>
#include <string>

// True when a file can be created (or replaced) at path: its folder exists and may be written
// to, and the name is free or holds a regular file that may be written (a folder, a link or
// any other kind of file under the name is left alone). Otherwise false with a reason that
// names the path.
bool checkOutputFile(const std::string& path, std::string& error);

// Writes path through write, which fills the temporary file it is given and returns whether
// every byte got there; the file takes path's place only then (replaceFile). A failure leaves
// whatever was under path as it was, removes the temporary file, also when SIGINT, SIGTERM
// or SIGHUP ends the tool meanwhile, and gives "cannot write PATH: REASON" in error.
bool writeOutputFile(const std::string& path,
                     const std::function<bool(const std::string& temporary)>& write,
                     std::string& error);

// The same for size bytes from data, written as they are.
bool writeOutputBytes(const std::string& path, const void* data, size_t size, std::string& error);
