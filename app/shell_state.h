#pragma once
// Program-wide flags of the shell.

// Set by any loader that fails while the scene is being built; never cleared.
extern bool loadFailed;
// False while the window is minimised.
extern bool windowActive;
