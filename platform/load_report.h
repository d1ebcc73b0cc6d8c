#pragma once
// Where loaders send what went wrong. A loader (image, texture, font, 3DS reader, model
// textures) only describes the problem; whoever gave it the report decides what to do with it:
// the demo shows a message box, tools and tests record the message.

#include <string>
#include <vector>

#include "platform/platform.h"

struct LoadMessage {
    std::string caption;
    std::string text;
    // Whether a dialog showing it belongs to the main window or stands alone.
    MessageOwner owner = MessageOwner::Window;
};

class LoadReport {
  public:
    virtual ~LoadReport() = default;
    // A load failed: the message is shown and the failure flag is set.
    virtual void failure(const LoadMessage& message) = 0;
    // A failure with nothing more to show: already described by an earlier message, or by none.
    virtual void markFailed() = 0;
    // Something worth saying that does not fail the load.
    virtual void warning(const LoadMessage& message) = 0;
    // Whether any failure arrived; set by the first one and never cleared.
    virtual bool failed() const = 0;
};

// Keeps every message in order; with echo, also prints each as "caption: text" on standard
// error, as the demo does with its message boxes.
class RecordingReport : public LoadReport {
  public:
    enum class Echo { Silent, StandardError };
    explicit RecordingReport(Echo echo = Echo::Silent) : echo(echo) {}

    void failure(const LoadMessage& message) override;
    void warning(const LoadMessage& message) override;
    void markFailed() override { anyFailure = true; }
    bool failed() const override { return anyFailure; }

    // Failures and warnings in arrival order.
    std::vector<LoadMessage> messages;

  private:
    void record(const LoadMessage& message);
    Echo echo;
    bool anyFailure = false;
};
