#pragma once
// Model files, and the files they name, are told apart by the ending of their names, in any
// case, as pictures are.

#include <string>

// The text after the last "." of the name's last part, lower-cased (A to Z only); empty
// without one ("\\" is not a separator).
std::string lowerEnding(const std::string& path);
