/*
 * Formats caught errors into single lines, both overloads ending in Add, which counts, echoes and
 * stores them.
 */
#include "platform/core/ErrorReport.h"

#include <cstdio>

namespace platform {

namespace {
constexpr size_t kKeptLines = 200;
}

void ErrorReport::Report(const std::string& object, const std::string& component, const std::string& callback,
                         const std::string& kind, const std::string& message) {
    Add("error: " + object + " " + component + "." + callback + ": " + kind + ": " + message);
}

void ErrorReport::Report(const std::string& where, const std::string& kind, const std::string& message) {
    Add("error: " + where + ": " + kind + ": " + message);
}

void ErrorReport::Add(std::string line) {
    // The count covers dropped lines too: after 250 reports it stands at 250, while lines_ holds
    // the latest 200, numbers 51 to 250.
    ++count_;
    if (echoToStderr) std::fprintf(stderr, "%s\n", line.c_str());
    // Keep memory bounded when a callback fails every frame.
    if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin());
    lines_.push_back(std::move(line));
}

}  // namespace platform
