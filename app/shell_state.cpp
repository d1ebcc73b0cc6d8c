/*
 * Gives the shell's global state its storage and starting values.
 */
#include "app/shell_state.h"

#include "app/input_state.h"

bool loadFailed = false;
bool windowActive = true;
Scene* currentScene = nullptr;
InputState inputState;
