#pragma once
// The demo's own scene on a headless context, for the command-line tools: the same start-up
// (settings, capability checks, every asset load) and the same frames, with no window.
//
// The session owns what the demo's shell would own: the settings, the language, the key table,
// the demo state, the capabilities and the load report. The scene reads its assets from the
// chosen data folder. A session that takes screenshots has the scene write them into a
// scratch folder of its own in the folder of the tool's output, so the caller's folder never
// receives a stray screenNNN.bmp, no TMPDIR is needed, and a capture reaches its name by a
// rename on one file system.

#include <cstdint>
#include <memory>
#include <string>

#include "gl/gl_caps.h"
#include "platform/headless_platform.h"
#include "platform/input_state.h"
#include "platform/load_report.h"
#include "platform/settings.h"
#include "scene/demo_state.h"
#include "scene/scene.h"
#include "scene/screenshot.h"
#include "tools/common/scratch_folder.h"

// The largest side of a picture a session draws or a tool writes: the largest viewport and
// texture llvmpipe offers. A 16384 x 16384 picture holds 768 MiB of pixels.
constexpr int maxPictureSide = 16384;

enum class SessionCaptures { None, Taken };

// A screenshot's file, at most a picture of the largest side squared.
constexpr uint64_t maxCaptureBytes = 54 + 3 * uint64_t(maxPictureSide) * maxPictureSide;

struct SessionRequest {
    std::string dataFolder;  // empty: ./data, else the data/ beside the program
    AssetOverrides assets;   // files in place of the data folder's own
    int width = 0;           // 0: the settings file's size
    int height = 0;
    bool languageGiven = false;
    Language language = Language::English;
    // The pbuffer may be larger than the picture (a contact sheet draws its labels at the
    // text plane's own scale); the scene still draws width x height like a full-screen demo.
    int minimumContextWidth = 0;
    int minimumContextHeight = 0;
    // Whether the tool takes screenshots (renderScreenshot, renderWithText), and the folder
    // its scratch folder for them goes in (empty: the working folder).
    SessionCaptures captures = SessionCaptures::None;
    std::string scratchFolderIn;
};

// The asset folder as an absolute path: the one asked for, else ./data when it holds the assets,
// else the data/ folder beside this program (findDataFolder). Empty with the reason when there
// is none.
std::string resolveDataFolder(const std::string& requested, std::string& error);

// What is wrong with a --data DIR that names no folder, empty when it names one (or none is
// given). The demo and every tool take it as a usage error (status 2) before any work.
std::string dataFolderProblem(const std::string& requested);

// Why the shader twin a session's frames asked for fell back to fixed function, in words for
// the tool's own message: the scene's report has said it on standard error already (a missing
// GLSL 1.20, a program's log, GL's refusal), and the tool's last line says it again.
std::string twinRefusal(const RendererState& rendering);

// The path as an absolute one, for messages that must name a file unambiguously.
std::string absolutePath(const std::string& path);

class ToolSession {
  public:
    ToolSession();
    // Destroys the scene while its context is current, then the context, then the scratch
    // folder with whatever is left in it (also when a signal ends the tool: ScratchFolder).
    ~ToolSession();
    ToolSession(const ToolSession&) = delete;
    ToolSession& operator=(const ToolSession&) = delete;

    // Settings from data/init.txt with the request's overrides, the context, then the scene.
    // False with a one-line reason, which names the scene's own messages when it failed; they
    // have also gone to standard error as they came, with the note of any unreadable file.
    bool open(const SessionRequest& request, std::string& error);

    Scene& scene() { return *built; }
    HeadlessPlatform& headless() { return platformInUse; }
    Settings& settings() { return settingsInUse; }
    Language language() const { return languageInUse; }
    DemoState& demo() { return demoInUse; }
    InputState& input() { return inputInUse; }
    const GlCaps& caps() const { return capsInUse; }
    // True once any load of the scene, at construction or later, has failed.
    bool loadFailed() const { return report.failed(); }
    // The context and files of the session's scene, for tools that build scenes of their own.
    SceneContext sceneContext();
    const SceneFiles& files() const { return sceneFiles; }
    const std::string& dataFolder() const { return assets; }

    // One demo frame with F12 held: the scene's own screenshot, moved to outFile. Under the
    // rules of every output: a failure leaves outFile as it was and says "cannot write OUT:
    // REASON". Only for a session opened with SessionCaptures::Taken.
    bool renderScreenshot(const std::string& outFile, std::string& error);
    // One demo frame with its texts, written by the same capture afterwards.
    bool renderWithText(const std::string& outFile, std::string& error);
    // Either frame's screenshot as the file holds it (rows bottom-up, blue first); false with
    // the reason alone.
    enum class CaptureText { Left, Kept };
    bool renderPicture(CaptureText text, Image& picture, std::string& reason);
    // One demo frame and the swap that ends it, as the main loop runs it.
    void renderFrame();
    // The frames a demo always shows before anyone can press F12. The cameras renormalise their
    // basis every frame, and the first renormalisation may still move it by a rounding step.
    void settle();

  private:
    bool takeCapture(CaptureText text, ScreenshotOutcome& capture);
    bool placeCapture(const ScreenshotOutcome& capture, const std::string& outFile,
                      std::string& error);

    HeadlessPlatform platformInUse;
    Settings settingsInUse;
    Language languageInUse = Language::English;
    InputState inputInUse;
    DemoState demoInUse;
    GlCaps capsInUse;
    // The scene's messages go to standard error as the demo's dialogs do.
    RecordingReport report{RecordingReport::Echo::StandardError};
    SceneFiles sceneFiles;
    std::unique_ptr<Scene> built;
    bool contextOpen = false;
    ScratchFolder scratch;
    std::string assets;
};
