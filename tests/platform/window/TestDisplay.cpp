#include "TestDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" const char* __lsan_default_suppressions();

namespace window_test {

namespace {

pid_t server = -1;

void StopServer() {
    if (server <= 0) return;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    server = -1;
}

std::string StartXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe for Xvfb";
    pid_t child = fork();
    if (child < 0) return "cannot fork Xvfb";
    if (child == 0) {
        close(fds[0]);
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        std::string fd = std::to_string(fds[1]);
        // -displayfd: Xvfb picks a free display and writes its number, so parallel tests never clash.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    server = child;
    std::atexit(StopServer);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    close(fds[0]);
    if (number.empty()) {
        StopServer();
        return "Xvfb did not start (is it installed?)";
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return "";
}

}  // namespace

std::string SanitizerEnvironment() {
    static const std::string assignment = [] {
        std::string path = std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") +
                           "/quillmoor-lsan-" + std::to_string(getpid()) + ".supp";
        if (FILE* f = std::fopen(path.c_str(), "w")) {
            std::fputs(__lsan_default_suppressions(), f);
            std::fclose(f);
        }
        return "LSAN_OPTIONS=suppressions=" + path;
    }();
    return assignment;
}

std::string EnsureDisplay() {
    static const std::string result = [] {
        const char* display = std::getenv("DISPLAY");
        if (display != nullptr && *display != '\0') return std::string();
        return StartXvfb();
    }();
    return result;
}

}  // namespace window_test

// Sanitizer builds: SDL talks to the session bus through libdbus, which keeps a buffer it never
// frees; that is not ours to fix and would fail every window test at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
