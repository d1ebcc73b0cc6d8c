#pragma once
// The default settings file, data/init.txt.

#include <string>

// Every key with its default value and a slash comment saying what it does: an 800 x 600
// window, 24 colour bits, the full-screen question at start-up, English texts.
std::string defaultSettingsText();
