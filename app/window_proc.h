#pragma once
// The window procedure: records input in the key table, keeps the active flag and hands size
// changes to the scene. Every reaction to a key happens later, in the frame.

#include "app/shell.h"
#include "platform/platform.h"

void windowProc(Shell& shell, const WindowMessage& message);

// After a frame (and whatever the loop itself read of the keys): the releases of taps that frame
// has now seen take effect.
void releaseSeenTaps(Shell& shell);

// Asks the main loop to end: the next message it fetches is a quit carrying exitCode.
void postQuitMessage(Shell& shell, int exitCode);
// Takes the posted quit, if any, as the next message.
bool takePostedQuit(Shell& shell, WindowMessage& message);
