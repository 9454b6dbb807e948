#pragma once
#include <string>
#include <vector>

namespace platform {

/// The error report: one line per caught engine error, on stderr, also kept for tests.
class ErrorReport {
public:
    /// Writes "error: <object> <Component>.<callback>: <Kind>: <message>".
    void Report(const std::string& object, const std::string& component, const std::string& callback,
                const std::string& kind, const std::string& message);
    /// A failure with no component context (an unawaited list run, a delayed call).
    void Report(const std::string& where, const std::string& kind, const std::string& message);

    const std::vector<std::string>& lines() const { return lines_; }
    size_t count() const { return count_; }
    void Clear() {
        lines_.clear();
        count_ = 0;
    }
    bool echoToStderr = true;  ///< tests may silence the stream; lines are kept either way

private:
    void Add(std::string line);
    std::vector<std::string> lines_;
    size_t count_ = 0;
};

}  // namespace platform
