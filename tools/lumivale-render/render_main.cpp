// lumivale-render: one frame of any demo state, or a contact sheet of a view, drawn by the
// demo's own scene on a headless context and written as its F12 screenshot would be.

#include <cstdio>
#include <string>

#include "app/settings.h"
#include "image/image.h"
#include "scene/demo_state.h"
#include "tools/lumivale-render/contact_sheet.h"
#include "tools/lumivale-render/render_options.h"
#include "tools/lumivale-render/tool_session.h"

namespace {

int fail(const std::string& reason) {
    std::fprintf(stderr, "lumivale-render: %s\n", reason.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    RenderOptions options;
    std::string error;
    if (!parseRenderOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "lumivale-render: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(renderUsage, stdout);
        return 0;
    }
    const std::string outFile = absolutePath(options.outFile);

    SessionRequest request;
    request.dataFolder = options.dataFolder;
    if (options.sizeGiven) {
        request.width = options.width;
        request.height = options.height;
    } else if (options.sheet) {
        request.width = 400;
        request.height = 300;
    }
    request.languageGiven = options.languageGiven;
    request.language = options.language;
    if (options.sheet) {
        request.minimumContextWidth = 800;
        request.minimumContextHeight = 600;
    }

    ToolSession session;
    if (!session.open(request, error)) {
        return fail(error);
    }
    demoState = requestedState(options);
    if (!session.applyNormalMapStrength(error)) {
        return fail(error);
    }
    session.settle();
    // The scene falls back to fixed function when the twin cannot be built; a picture asked of
    // the twin must not quietly be the fixed one.
    if (demoState.rendering.choice != options.renderer) {
        return fail(std::string("the ") + rendererName(options.renderer) +
                    " renderer is not available here (see the messages above)");
    }

    if (options.sheet) {
        Image sheet;
        const DemoState base = demoState;
        if (!drawContactSheet(session, base, sheet, error)) {
            return fail(error);
        }
        if (!writeBmp(sheet, outFile)) {
            std::remove(outFile.c_str());
            return fail("cannot write " + outFile);
        }
    } else {
        const bool written = options.withText ? session.renderWithText(outFile, error)
                                              : session.renderScreenshot(outFile, error);
        if (!written) {
            return fail(error);
        }
    }
    std::printf("%s\n", outFile.c_str());
    return 0;
}
