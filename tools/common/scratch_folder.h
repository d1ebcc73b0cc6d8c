#pragma once
// A folder of a tool's own for files it makes on the way (captures, files to time reads on),
// removed with whatever is in it on every end of the tool: a return, a failure, SIGINT,
// SIGTERM or SIGHUP. No tool needs TMPDIR: a folder beside the tool's output is made there,
// and the rest fall back from TMPDIR to /tmp.

#include <memory>
#include <string>
#include <vector>

#include "tools/common/removed_on_signal.h"

class ScratchFolder {
  public:
    ScratchFolder() = default;
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Makes parent/NAME-XXXXXX (a fresh name, readable by this user only). False with the
    // reason, which names parent, when it cannot be made. A signal cannot leave the folder
    // behind only while the calling thread is the process's one: the ending signals are held
    // back in that thread alone, and another one (llvmpipe starts some with the first GL
    // context) could take a signal between the folder's making and its registration. So a
    // scratch folder is made before any context is opened.
    bool makeIn(const std::string& parent, const std::string& name, std::string& error);
    // The same in the first of parents that takes it; the reason names each one tried.
    bool makeInFirstOf(const std::vector<std::string>& parents, const std::string& name,
                       std::string& error);

    bool made() const { return !folder.empty(); }
    const std::string& path() const { return folder; }

  private:
    std::string folder;
    std::unique_ptr<RemovedOnSignal> removal;
};

// Where a tool without an output folder keeps its scratch folder: TMPDIR when it is set and
// not empty, then /tmp.
std::vector<std::string> temporaryFolders();
