#pragma once
// Program-wide flags of the shell.

class Scene;

// Set by any loader that fails while the scene is being built; never cleared.
extern bool loadFailed;
// False while the window is minimised.
extern bool windowActive;
// The one scene, owned by the shell; null while none exists (also while one is being rebuilt,
// so that a size change arriving meanwhile is ignored).
extern Scene* currentScene;
