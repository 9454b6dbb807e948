/*
 * Writes log lines to stdout while echo is on and keeps the latest ones in a single state shared
 * by all callers.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <deque>
#include <iostream>

namespace platform {

namespace {

struct LogState {
    std::deque<std::string> lines;
    size_t count = 0;
    bool echo = true;
};

LogState& State() {
    // Built on first use, so logging also works from other static initializers.
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(const std::string& line) {
    LogState& s = State();
    if (s.echo) std::cout << line << '\n' << std::flush;
    if (s.lines.size() == kKeptLines) s.lines.pop_front();
    s.lines.push_back(line);
    ++s.count;
}

std::vector<std::string> Log::Lines() {
    const LogState& s = State();
    return {s.lines.begin(), s.lines.end()};
}

size_t Log::Count() { return State().count; }

size_t Log::CountOf(const std::string& line) {
    const LogState& s = State();
    return static_cast<size_t>(std::count(s.lines.begin(), s.lines.end(), line));
}

void Log::Clear() {
    State().lines.clear();
    State().count = 0;
}

void Log::SetEcho(bool echo) { State().echo = echo; }

bool Log::Echo() { return State().echo; }

}  // namespace platform
