#include "tools/common/tool_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/data_folder.h"
#include "app/settings_file.h"
#include "platform/virtual_keys.h"
#include "scene/screenshot.h"

namespace fs = std::filesystem;

std::string absolutePath(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

std::string resolveDataFolder(const std::string& requested, std::string& error) {
    const std::string folder = findDataFolder(requested, error);
    return folder.empty() ? folder : absolutePath(folder);
}

ToolSession::ToolSession() = default;

ToolSession::~ToolSession() {
    if (contextOpen) {
        built.reset();
        platformInUse.closeContext();
    }
    std::error_code ignored;
    if (!scratch.empty()) {
        fs::remove_all(scratch, ignored);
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
    std::string pattern = (fs::temp_directory_path() / "lumivale-tool-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot create a scratch folder " + pattern + ": " + std::strerror(errno);
        return false;
    }
    scratch = pattern;

    // The shell's start-up, minus the window: settings, then the request's overrides. The
    // scene takes the settings' size as a full-screen demo does, whatever the pbuffer's.
    Settings& settings = settingsInUse;
    readSettingsFile((fs::path(assets) / "init.txt").c_str(), settings, languageInUse);
    if (request.width > 0) {
        settings.width = request.width;
        settings.height = request.height;
    }
    if (request.languageGiven) {
        languageInUse = request.language;
    }
    if (settings.width < 1 || settings.height < 1 || settings.width > maxPictureSide ||
        settings.height > maxPictureSide) {
        error = "the picture size " + std::to_string(settings.width) + "x" +
                std::to_string(settings.height) + " from data/init.txt is unusable (give --size)";
        return false;
    }
    settings.fullscreen = true;

    const int contextWidth = std::max(settings.width, request.minimumContextWidth);
    const int contextHeight = std::max(settings.height, request.minimumContextHeight);
    if (!platformInUse.openContext(contextWidth, contextHeight)) {
        error = "no headless OpenGL context: " + platformInUse.lastError;
        return false;
    }
    contextOpen = true;
    sceneFiles = sceneFilesIn(assets);
    overrideAssets(sceneFiles, request.assets);
    sceneFiles.screenshotFolder = scratch;
    built = std::make_unique<Scene>(sceneContext(), sceneFiles);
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

bool ToolSession::moveCapture(const std::string& capture, const std::string& outFile,
                              std::string& error) {
    std::error_code failure;
    if (capture.empty() || !fs::exists(capture, failure)) {
        error = "the frame's screenshot could not be written in " + scratch;
        return false;
    }
    fs::rename(capture, outFile, failure);
    if (failure) {
        // Another file system: copy, then drop the capture.
        failure.clear();
        fs::copy_file(capture, outFile, fs::copy_options::overwrite_existing, failure);
        fs::remove(capture);
    }
    if (failure) {
        error = "cannot write " + outFile + ": " + failure.message();
        return false;
    }
    return true;
}

bool ToolSession::renderScreenshot(const std::string& outFile, std::string& error) {
    const std::string capture = nextScreenshotName(scratch);
    inputInUse.keys[VK_F12] = 1;
    renderFrame();
    inputInUse.keys[VK_F12] = 0;
    return moveCapture(capture, outFile, error);
}

bool ToolSession::renderWithText(const std::string& outFile, std::string& error) {
    renderFrame();
    // The swap of a pbuffer keeps its picture, so the capture reads the finished frame.
    const std::string capture =
        captureScreenshot(scratch, settingsInUse.width, settingsInUse.height);
    return moveCapture(capture, outFile, error);
}
