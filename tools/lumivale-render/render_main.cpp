// lumivale-render: one frame of any demo state, or a contact sheet of a view, drawn by the
// demo's own scene on a headless context and written as its F12 screenshot would be.

#include <cstdio>
#include <filesystem>
#include <string>

#include "image/image.h"
#include "scene/demo_state.h"
#include "tools/common/command_line.h"
#include "tools/common/output_path.h"
#include "tools/common/picture_output.h"
#include "tools/common/tool_session.h"
#include "tools/lumivale-render/contact_sheet.h"
#include "tools/lumivale-render/render_options.h"

namespace {

const char* const toolName = "lumivale-render";

int fail(const std::string& reason) {
    return toolFailure(toolName, reason);
}

// The frame as the F12 path writes it. A BMP is that file itself; a PNG is the same pixels.
bool writeHeldFrame(ToolSession& session, const RenderOptions& options, const std::string& outFile,
                    std::string& error) {
    if (options.outFormat == PictureFormat::Bmp) {
        return options.withText ? session.renderWithText(outFile, error)
                                : session.renderScreenshot(outFile, error);
    }
    Image frame;
    std::string reason;
    if (!session.renderPicture(
            options.withText ? ToolSession::CaptureText::Kept : ToolSession::CaptureText::Left,
            frame, reason)) {
        error = "cannot write " + outFile + ": " + reason;
        return false;
    }
    return writePictureFile(frame, outFile, options.outFormat, error);
}

// The help page shows while H is held, as in the demo.
bool writeFrame(ToolSession& session, const RenderOptions& options, const std::string& outFile,
                std::string& error) {
    session.input().keys['H'] = options.helpPage ? 1 : 0;
    const bool written = writeHeldFrame(session, options, outFile, error);
    session.input().keys['H'] = 0;
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    RenderOptions options;
    std::string error;
    const bool accepted = parseRenderOptions(argc, argv, options, error);
    if (const std::optional<int> status =
            answerWithoutWork(toolName, accepted, error, options.request, renderUsage)) {
        return *status;
    }
    const std::string dataProblem = dataFolderProblem(options.dataFolder);
    if (!dataProblem.empty()) {
        return reportUsageError(toolName, dataProblem);
    }
    const std::string outFile = absolutePath(options.outFile);
    if (!checkOutputFile(outFile, error)) {
        return fail(error);
    }

    SessionRequest request;
    request.dataFolder = options.dataFolder;
    request.assets = options.assets;
    if (options.sizeGiven) {
        request.width = options.width;
        request.height = options.height;
    } else if (options.sheet) {
        request.width = defaultSheetCellWidth;
        request.height = defaultSheetCellHeight;
    }
    // The captures are made beside the output: no TMPDIR, and a BMP is moved in place whole.
    request.captures = SessionCaptures::Taken;
    request.scratchFolderIn = std::filesystem::path(outFile).parent_path().string();
    request.languageGiven = options.languageGiven;
    request.language = options.language;
    if (options.sheet) {
        request.minimumContextWidth = 800;
        request.minimumContextHeight = 600;
    }

    ToolSession session;
    if (options.frameRate > 0) {
        session.headless().useSteadyClock(options.frameRate);
    }
    if (!session.open(request, error)) {
        return fail(error);
    }
    const DemoState requested = requestedState(options);
    session.demo() = requested;
    // The first of these frames builds the globe's normal map at the state's strength.
    session.settle();
    if (session.loadFailed()) {
        return fail("the normal map could not be rebuilt at strength " +
                    std::to_string(session.demo().dot3Strength));
    }
    // The scene falls back to fixed function when the twin cannot be built; a picture asked of
    // the twin must not quietly be the fixed one.
    const RendererChoice renderer = requested.rendering.choice;
    if (session.demo().rendering.choice != renderer) {
        return fail(std::string("the ") + rendererName(renderer) +
                    " renderer is not available here: " + twinRefusal(session.demo().rendering));
    }
    // Without cube maps the scene draws the recipes as they are; a picture asked with a fix
    // must not quietly be one without.
    if (usesCubeMap(requested.fixes.choice) && !session.caps().hasCubeMap) {
        return fail(std::string("the fixes '") + fixName(requested.fixes.choice) +
                    "' need GL_ARB_texture_cube_map, which this OpenGL lacks");
    }

    if (options.sheet) {
        Image sheet;
        const DemoState base = session.demo();
        if (!drawContactSheet(session, base, sheet, error)) {
            return fail("cannot write " + outFile + ": " + error);
        }
        if (!writePictureFile(sheet, outFile, options.outFormat, error)) {
            return fail(error);
        }
    } else if (!writeFrame(session, options, outFile, error)) {
        return fail(error);
    }
    std::printf("%s\n", outFile.c_str());
    return 0;
}
