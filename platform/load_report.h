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
    MessageIcon icon = MessageIcon::None;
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
    // One line for standard error alone, never a box: why a file that is there could not be
    // read. It comes before the message the loader then gives, which keeps its own text.
    virtual void note(const std::string& line) = 0;
    // Whether any failure arrived; set by the first one and never cleared.
    virtual bool failed() const = 0;
};

// Keeps every message and note in order; with echo, also prints each message as
// "caption: text" and each note as it is on standard error, as the demo does.
class RecordingReport : public LoadReport {
  public:
    enum class Echo { Silent, StandardError };
    explicit RecordingReport(Echo echo = Echo::Silent) : echo(echo) {}

    void failure(const LoadMessage& message) override;
    void warning(const LoadMessage& message) override;
    void note(const std::string& line) override;
    void markFailed() override { anyFailure = true; }
    bool failed() const override { return anyFailure; }

    // Failures and warnings in arrival order.
    std::vector<LoadMessage> messages;
    // The notes, in arrival order.
    std::vector<std::string> notes;

  private:
    void record(const LoadMessage& message);
    Echo echo;
    bool anyFailure = false;
};
