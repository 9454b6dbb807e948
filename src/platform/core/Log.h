#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

/// The engine's information log: one line per message on stdout. The most recent lines are kept
/// so tests and tools can read what was written without capturing the stream.
class Log {
public:
    /// Writes `line` and a newline to stdout (unless echo is off) and keeps it.
    static void Info(const std::string& line);

    /// The kept lines, oldest first; at most `kKeptLines`, older ones are dropped.
    static std::vector<std::string> Lines();
    /// Every line written since the last Clear, including dropped ones.
    static size_t Count();
    /// How many kept lines equal `line` exactly.
    static size_t CountOf(const std::string& line);
    static void Clear();

    /// Headless tools that print machine-read output on stdout may silence the echo; lines are
    /// kept either way.
    static void SetEcho(bool echo);
    static bool Echo();

    static constexpr size_t kKeptLines = 256;
};

}  // namespace platform
