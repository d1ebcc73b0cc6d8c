#pragma once
// The demo's way of telling load failures: each message in a box (also on standard error, as
// every box is), and one failure flag that the first failure sets. The flag describes the scene
// being built: it starts clear with each build, so a failure of an earlier scene (a run-time
// regeneration, say) cannot fail a later one.

#include <cstdio>
#include <string>

#include "platform/load_report.h"
#include "platform/platform.h"

class DialogReport : public LoadReport {
  public:
    explicit DialogReport(Platform& platform) : platform(platform) {}

    void failure(const LoadMessage& message) override {
        show(message);
        anyFailure = true;
    }
    void warning(const LoadMessage& message) override { show(message); }
    // Before the box that follows it, so the reason is on the terminal while the box is up.
    void note(const std::string& line) override {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
    void markFailed() override { anyFailure = true; }
    bool failed() const override { return anyFailure; }
    // A new scene is about to be built.
    void startScene() { anyFailure = false; }

  private:
    void show(const LoadMessage& message) {
        platform.messageBox(message.caption, message.text, MessageButtons::Ok, message.icon,
                            message.owner);
    }

    Platform& platform;
    bool anyFailure = false;
};
