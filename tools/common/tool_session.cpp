/*
 * Runs the demo's scene without a window, so that a tool can take pictures of it. open() must
 * succeed before a frame is rendered: it finds the assets, makes the scratch folder, settles the
 * settings, opens the context and builds the scene, in that order. takeCapture puts a screenshot
 * into the scratch folder; from there placeCapture moves it to the tool's output file, while
 * renderPicture reads it back as an image and deletes it.
 */
#include "tools/common/tool_session.h"

#include <GL/gl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/data_folder.h"
#include "app/settings_file.h"
#include "platform/file_handle.h"
#include "platform/virtual_keys.h"
#include "scene/screenshot.h"
#include "tools/common/output_path.h"

namespace fs = std::filesystem;

std::string absolutePath(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    // The path is tidied as text alone, without following links: "/a/./b/../c" becomes "/a/c".
    return error ? path : absolute.lexically_normal().string();
}

std::string resolveDataFolder(const std::string& requested, std::string& error) {
    const std::string folder = findDataFolder(requested, error);
    // An empty folder is passed on as it is, because open() takes it for failure.
    return folder.empty() ? folder : absolutePath(folder);
}

std::string dataFolderProblem(const std::string& requested) {
    std::string error;
    // Only the reason is wanted here, so the folder found is dropped; with nothing requested there
    // is no problem to tell.
    if (!requested.empty()) {
        findDataFolder(requested, error);
    }
    return error;
}

std::string twinRefusal(const RendererState& rendering) {
    if (!rendering.refusalShown) {
        return "the shader twin could not be built (why is said above)";
    }
    // glGetString gives null when no context is current, and a null pointer must not be appended
    // to a string.
    const GLubyte* version = glGetString(GL_VERSION);
    return std::string("the shader twin needs GLSL 1.20, which this OpenGL (") +
           (version != nullptr ? reinterpret_cast<const char*>(version) : "of no version") +
           ") lacks";
}

ToolSession::ToolSession() = default;

ToolSession::~ToolSession() {
    if (contextOpen) {
        // The scene goes while its context is still open. Left to the members' own destruction, it
        // would go after this body, with the context already closed.
        built.reset();
        platformInUse.closeContext();
    }
}

SceneContext ToolSession::sceneContext() {
    return SceneContext{platformInUse, settingsInUse, languageInUse, inputInUse,
                        demoInUse,     capsInUse,     report};
}

bool ToolSession::open(const SessionRequest& request, std::string& error) {
    assets = resolveDataFolder(request.dataFolder, error);
    if (assets.empty()) {
        return false;
    }
    // Without captures the scratch folder stays unmade, which takeCapture later checks.
    if (request.captures == SessionCaptures::Taken &&
        !scratch.makeIn(request.scratchFolderIn, ".lumivale-capture", error)) {
        return false;
    }

    // The shell's start-up, minus the window: settings, then the request's overrides. The
    // scene takes the settings' size as a full-screen demo does, whatever the pbuffer's.
    Settings& settings = settingsInUse;
    readSettingsFile((fs::path(assets) / "init.txt").c_str(), settings, languageInUse);
    // A width of 0 keeps the file's size; the requested height counts only together with a width.
    if (request.width > 0) {
        settings.width = request.width;
        settings.height = request.height;
    }
    if (request.languageGiven) {
        languageInUse = request.language;
    }
    // Checked after the overrides, so a size from the request is held to the same limits as one
    // from the file.
    if (settings.width < 1 || settings.height < 1 || settings.width > maxPictureSide ||
        settings.height > maxPictureSide) {
        error = "the picture size " + std::to_string(settings.width) + "x" +
                std::to_string(settings.height) + " from data/init.txt is unusable (give --size)";
        return false;
    }
    settings.fullscreen = true;

    // With a picture 640 wide and a minimum of 800, the context is 800 wide while settings.width
    // stays 640.
    const int contextWidth = std::max(settings.width, request.minimumContextWidth);
    const int contextHeight = std::max(settings.height, request.minimumContextHeight);
    if (!platformInUse.openContext(contextWidth, contextHeight)) {
        error = "no headless OpenGL context: " + platformInUse.lastError;
        return false;
    }
    // Set before the scene is built, so that the destructor closes the context also when the
    // building fails.
    contextOpen = true;
    sceneFiles = sceneFilesIn(assets);
    // The request's files replace the folder's own before the scene is built from them.
    overrideAssets(sceneFiles, request.assets);
    sceneFiles.screenshotFolder = scratch.path();
    sceneFiles.screenshotNotice = ScreenshotNotice::KeepFailure;
    built = std::make_unique<Scene>(sceneContext(), sceneFiles);
    // The constructor returns no status, so a failed load shows only in report; its messages are
    // joined as "caption: text; caption: text".
    if (report.failed()) {
        error = "the scene could not be built from " + assets;
        for (size_t i = 0; i < report.messages.size(); ++i) {
            const LoadMessage& message = report.messages[i];
            error += (i == 0 ? ": " : "; ") + message.caption + ": " + message.text;
        }
        return false;
    }
    return true;
}

void ToolSession::renderFrame() {
    built->renderFrame();
    platformInUse.swapBuffers();
}

void ToolSession::settle() {
    for (int frame = 0; frame < 2; ++frame) {
        renderFrame();
    }
}

bool ToolSession::placeCapture(const ScreenshotOutcome& capture, const std::string& outFile,
                               std::string& error) {
    // Tested here so that renderScreenshot and renderWithText can pass a failed capture straight
    // on.
    if (!capture.failure.empty()) {
        error = "cannot write " + outFile + ": " + capture.failure;
        return false;
    }
    std::string problem = replacementProblem(outFile);
    // The rename is tried only when outFile may be replaced; within one file system it puts the
    // finished file in place in one step.
    if (problem.empty() && std::rename(capture.name.c_str(), outFile.c_str()) == 0) {
        return true;
    }
    // With problem empty the rename was tried and errno is its own. EXDEV alone is no failure yet:
    // it leads to the copy below.
    if (problem.empty() && errno != EXDEV) {
        problem = std::strerror(errno);
    }
    if (!problem.empty()) {
        std::remove(capture.name.c_str());
        error = "cannot write " + outFile + ": " + problem;
        return false;
    }
    // On another file system than the scratch folder: the same bytes, written in place there.
    std::vector<uint8_t> bytes;
    const bool read = readRegularFile(capture.name, maxCaptureBytes, bytes, problem);
    // Deleted before the result is looked at, so the capture stays behind in neither case; bytes
    // already holds what was read.
    std::remove(capture.name.c_str());
    if (!read) {
        error = "cannot write " + outFile + ": the screenshot " + capture.name +
                " does not read back: " + problem;
        return false;
    }
    return writeOutputBytes(outFile, bytes.data(), bytes.size(), error);
}

bool ToolSession::takeCapture(CaptureText text, ScreenshotOutcome& capture) {
    if (!scratch.made()) {
        capture.failure = "the session was opened to take no screenshots";
        return false;
    }
    // Kept reads the picture after the whole frame is done; Left has the scene take it during the
    // frame, through a pressed F12.
    if (text == CaptureText::Kept) {
        renderFrame();
        // The swap of a pbuffer keeps its picture, so the capture reads the finished frame.
        capture = writeScreenshot(scratch.path(), settingsInUse.width, settingsInUse.height);
    } else {
        // The frame hands no name back, so the name is worked out before it runs.
        capture.name = nextScreenshotName(scratch.path());
        // Set beforehand, so a frame that ignores the key leaves this text and counts as a
        // failure; success needs it emptied.
        built->screenshotFailure = "the frame took no screenshot";
        inputInUse.keys[VK_F12] = 1;
        renderFrame();
        // Released again, or the next frame would find the key still pressed.
        inputInUse.keys[VK_F12] = 0;
        capture.failure = built->screenshotFailure;
    }
    return capture.failure.empty();
}

bool ToolSession::renderScreenshot(const std::string& outFile, std::string& error) {
    ScreenshotOutcome capture;
    takeCapture(CaptureText::Left, capture);
    return placeCapture(capture, outFile, error);
}

bool ToolSession::renderWithText(const std::string& outFile, std::string& error) {
    ScreenshotOutcome capture;
    takeCapture(CaptureText::Kept, capture);
    return placeCapture(capture, outFile, error);
}

bool ToolSession::renderPicture(CaptureText text, Image& picture, std::string& reason) {
    ScreenshotOutcome capture;
    if (!takeCapture(text, capture)) {
        reason = capture.failure;
        return false;
    }
    picture = readBmp(capture.name);
    // Only the file goes; capture.name is still there for the message below.
    std::remove(capture.name.c_str());
    if (picture.empty()) {
        reason = "the screenshot " + capture.name + " does not read back";
        return false;
    }
    return true;
}
