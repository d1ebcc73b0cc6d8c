#pragma once
// The demo's own scene on a headless context, for the command-line tools: the same start-up
// (settings, capability checks, every asset load) and the same frames, with no window.
//
// The scene reads its assets from data/ and writes screenshots into the working folder, so a
// session works in a scratch folder of its own whose data/ points at the chosen asset folder;
// the caller's folder never receives a stray screenNNN.bmp.

#include <memory>
#include <string>

#include "app/settings.h"
#include "platform/headless_platform.h"

class Scene;

// The largest side of a picture a session draws or a tool writes: the largest viewport and
// texture llvmpipe offers. A 16384 x 16384 picture holds 768 MiB of pixels.
constexpr int maxPictureSide = 16384;

struct SessionRequest {
    std::string dataFolder;  // empty: ./data, else the data/ beside the program
    int width = 0;           // 0: the settings file's size
    int height = 0;
    bool languageGiven = false;
    Language language = Language::English;
    // The pbuffer may be larger than the picture (a contact sheet draws its labels at the
    // text plane's own scale); the scene still draws width x height like a full-screen demo.
    int minimumContextWidth = 0;
    int minimumContextHeight = 0;
};

// The asset folder as an absolute path: the one asked for, else ./data, else the data/ folder
// beside this program. Empty with the reason when there is none.
std::string resolveDataFolder(const std::string& requested, std::string& error);

// Turns a path given on the command line into one that stays valid after the session changes
// the working folder.
std::string absolutePath(const std::string& path);

class ToolSession {
  public:
    ToolSession();
    // Destroys the scene while its context is current, then the context, then the scratch
    // folder with whatever is left in it, and returns to the caller's folder.
    ~ToolSession();
    ToolSession(const ToolSession&) = delete;
    ToolSession& operator=(const ToolSession&) = delete;

    // Settings from data/init.txt with the request's overrides, the context, then the scene.
    // False with a one-line reason; the scene's own messages have gone to standard error.
    bool open(const SessionRequest& request, std::string& error);

    Scene& scene() { return *built; }
    HeadlessPlatform& headless() { return platformInUse; }
    const std::string& dataFolder() const { return assets; }
    const std::string& workFolder() const { return scratch; }

    // One demo frame with F12 held: the scene's own screenshot, moved to outFile.
    bool renderScreenshot(const std::string& outFile, std::string& error);
    // One demo frame with its texts, written by the same capture afterwards.
    bool renderWithText(const std::string& outFile, std::string& error);
    // One demo frame and the swap that ends it, as the main loop runs it.
    void renderFrame();
    // The frames a demo always shows before anyone can press F12. The cameras renormalise their
    // basis every frame, and the first renormalisation may still move it by a rounding step.
    void settle();
    // The globe's normal map rebuilt at the state's dot3Strength by the demo's own step (a held
    // M in mode 2), so a state reached by key presses can be drawn directly. Nothing is done at
    // the start-up strength of 1.
    bool applyNormalMapStrength(std::string& error);

  private:
    bool moveCapture(const std::string& capture, const std::string& outFile, std::string& error);

    HeadlessPlatform platformInUse;
    Scene* built = nullptr;
    bool contextOpen = false;
    std::string previousFolder;
    std::string scratch;
    std::string assets;
};
