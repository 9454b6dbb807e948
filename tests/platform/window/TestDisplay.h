#pragma once
#include <string>

namespace window_test {

/// Gives window tests an X display: the one DISPLAY names, else a private Xvfb started for this
/// test process (stopped when it exits), so the tests run the same on a desk and in CI.
/// Returns "" when a display is set, else why none could be started.
std::string EnsureDisplay();

/// The same leak suppressions for a `quillmoor` started from a test (sanitizer builds), as an
/// environment assignment to put before its command.
std::string SanitizerEnvironment();

}  // namespace window_test
