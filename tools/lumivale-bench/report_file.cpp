/*
 * Fixes the absolute path of the report in choose(), which has to succeed before write() puts the
 * text there.
 */
#include "tools/lumivale-bench/report_file.h"

#include <filesystem>
#include <system_error>

#include "tools/common/output_path.h"

bool ReportFile::choose(const std::string& name, std::string& error) {
    std::error_code ignored;
    std::string absolute = std::filesystem::absolute(name, ignored).string();
    // absolute() gives an empty path on failure; the name as given is then checked instead.
    if (absolute.empty()) {
        absolute = name;
    }
    if (!checkOutputFile(absolute, error)) {
        return false;
    }
    path = absolute;
    return true;
}

bool ReportFile::write(const std::string& text, std::string& error) const {
    return writeOutputBytes(path, text.data(), text.size(), error);
}
