#pragma once
// The --json file of a bench run. Its name is checked before the run, so that a path that
// cannot be written is known at once and not after minutes of timing; the file itself is
// written only when the figures are there, as every output is, so a run that fails or is
// stopped leaves whatever was under the name as it was.

#include <string>

class ReportFile {
  public:
    // Checks that a file can be written at path; false with a reason that names the file.
    bool choose(const std::string& path, std::string& error);
    bool isChosen() const { return !path.empty(); }
    // Writes the whole text in place of the file; false with a reason that names it.
    bool write(const std::string& text, std::string& error) const;

  private:
    std::string path;  // absolute, as the messages name it
};
